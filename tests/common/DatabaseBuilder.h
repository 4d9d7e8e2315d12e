#pragma once

// Rows for a test database, written through the program's own writers, so
// that each row is what the program itself would store (the lowest free id,
// the defaults of a new row, the account of an element that keeps one).
//
//     DatabaseBuilder rows(db.query());
//     const int room = rows.room(rows.building(rows.location("Head office"), "North"), "Room 1");
//     const int laser = rows.printer("Laser 1", room, rows.costCentre("Sales"));
//     const int toner = rows.consumableType(roles::tonerBlack, "Black toner", [](TVBM &v) {
//         v.preis = 100;
//         v.seitenKapazitaet = 1000;
//     });
//     rows.install(laser, toner, [](TPrinterVBM &m) { m.erfahrungsKapazitaet = 1000; });
//     rows.usedUp(laser, "Old toner");
//     rows.paperSize(256, "Label", 100, 150);
//     rows.output(laser, user, computer, encodeDate(2026, 3, 2), encodeDate(2026, 3, 2), 15,
//                 [](TOutput &o) { o.blackProzent = 5; });
//
// Elements come back as their ids; units, outputs and other records come back
// whole, with their ids, for tests that change and save them again. `more`
// fills further fields before the row is written; any record with a writer
// goes in with add(saveX, fill).

#include "data/SQLZAMUnit.h"

#include <QString>
#include <functional>
#include <type_traits>

// Roles of consumable types (table L, the rows every database starts with).
namespace roles {
inline constexpr int tonerBlack = 2, tonerCyan = 3, tonerCmy = 6, tonerCmyk = 7, inkBlack = 8, drum = 14, fuser = 15,
                     other = 16;
}

class DatabaseBuilder
{
public:
    template <typename R>
    using Fill = std::function<void(R &)>;

    explicit DatabaseBuilder(TQuery &q) : m_query(q) {}

    // A record filled by `fill` and saved as a new row by `save` (saveStandort, ...).
    template <typename R>
    R add(void (*save)(TQuery &, R &, bool), const std::type_identity_t<Fill<R>> &fill = {})
    {
        R record;
        if (fill)
            fill(record);
        save(m_query, record, true);
        return record;
    }

    int location(const QString &name, const Fill<TStandort> &more = {});
    int building(int location, const QString &name, const Fill<TGebaeude> &more = {});
    int room(int building, const QString &name, const Fill<TRaum> &more = {});
    int costCentre(const QString &name, const Fill<TKostenstelle> &more = {});
    int manufacturer(const QString &name, const Fill<THersteller> &more = {});
    int userGroup(const QString &name, const Fill<TUserGruppe> &more = {});
    int user(int userGroup, const QString &name, const Fill<TUser> &more = {});
    int computer(int room, int costCentre, const QString &dnsName, const Fill<TComputer> &more = {});
    int printer(const QString &name, int room, int costCentre, const Fill<TZAMPrinter> &more = {});

    // A consumable type of the catalogue.
    int consumableType(int rolle, const QString &name, const Fill<TVBM> &more = {});
    // A unit of a consumable type installed in a printer.
    TPrinterVBM install(int printer, int consumableType, const Fill<TPrinterVBM> &more = {});
    // A used-up unit that a printer kept.
    TVBMVerbraucht usedUp(int printer, const QString &name, const Fill<TVBMVerbraucht> &more = {});
    TRouting routing(int printer, int user, const Fill<TRouting> &more = {});
    // A print job: who printed how many pages on which printer from which
    // computer, and when.
    TOutput output(int printer, int user, int computer, TDateTime start, TDateTime end, int pages,
                   const Fill<TOutput> &more = {});

    // The paper size of table Z with that id (a Windows paper code 1 to 68;
    // the database comes with all of them but 48 and 49) takes these values,
    // sizes in mm, and a display name as the delivered sizes have it.
    TPaperSize paperSize(int id, const QString &name, double width, double height);

private:
    TQuery &m_query;
};
