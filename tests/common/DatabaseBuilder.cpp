/*
 * Builds test rows in two ways. Most methods set the fields named by their arguments, let the
 * caller's `more` run, and pass the record through add() to the program's writer; paperSize()
 * writes its row with SQL of its own. Rows refer to each other by id and nothing here checks those
 * ids, so the parents come first: location, building, room, then the printer or computer in it.
 */
#include "DatabaseBuilder.h"

#include "platform/Database.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace {

// Runs the caller's filling after the builder's own.
template <typename R, typename Own>
DatabaseBuilder::Fill<R> filling(Own own, const DatabaseBuilder::Fill<R> &more)
{
    // The builder's fields are set first, so `more` sees them and may overwrite them. The callers'
    // lambdas hold their arguments by reference; that works because add() runs the fill before the
    // calling method returns, and a fill kept for later would refer to dead arguments.
    return [own, more](R &record) {
        own(record);
        if (more)
            more(record);
    };
}

} // namespace

int DatabaseBuilder::location(const QString &name, const Fill<TStandort> &more)
{
    // add() learns the record type from the writer alone, and the id is read from the record after
    // the writer has had it.
    return add(saveStandort, filling<TStandort>([&](TStandort &s) { s.bezeichnung = name; }, more)).id;
}

int DatabaseBuilder::building(int location, const QString &name, const Fill<TGebaeude> &more)
{
    return add(saveGebaeude, filling<TGebaeude>(
                                 [&](TGebaeude &g) {
                                     g.standortId = location;
                                     g.bezeichnung = name;
                                 },
                                 more))
        .id;
}

int DatabaseBuilder::room(int building, const QString &name, const Fill<TRaum> &more)
{
    return add(saveRaum, filling<TRaum>(
                             [&](TRaum &r) {
                                 r.gebaeudeId = building;
                                 r.bezeichnung = name;
                             },
                             more))
        .id;
}

int DatabaseBuilder::costCentre(const QString &name, const Fill<TKostenstelle> &more)
{
    return add(saveKostenstelle, filling<TKostenstelle>([&](TKostenstelle &k) { k.bezeichnung = name; }, more)).id;
}

int DatabaseBuilder::manufacturer(const QString &name, const Fill<THersteller> &more)
{
    return add(saveHersteller, filling<THersteller>([&](THersteller &h) { h.bezeichnung = name; }, more)).id;
}

int DatabaseBuilder::userGroup(const QString &name, const Fill<TUserGruppe> &more)
{
    return add(saveUserGruppe, filling<TUserGruppe>([&](TUserGruppe &e) { e.bezeichnung = name; }, more)).id;
}

int DatabaseBuilder::user(int userGroup, const QString &name, const Fill<TUser> &more)
{
    return add(saveUser, filling<TUser>(
                             [&](TUser &u) {
                                 u.userGruppeId = userGroup;
                                 u.userName = name;
                             },
                             more))
        .id;
}

// Room and cost centre are both plain ints, so swapping them compiles and links the row to the
// wrong elements.
int DatabaseBuilder::computer(int room, int costCentre, const QString &dnsName, const Fill<TComputer> &more)
{
    return add(saveComputer, filling<TComputer>(
                                 [&](TComputer &c) {
                                     c.raumId = room;
                                     c.kostenstelleId = costCentre;
                                     c.dnsName = dnsName;
                                 },
                                 more))
        .id;
}

// The name comes first here but last in computer().
int DatabaseBuilder::printer(const QString &name, int room, int costCentre, const Fill<TZAMPrinter> &more)
{
    return add(savePrinter, filling<TZAMPrinter>(
                                [&](TZAMPrinter &p) {
                                    p.bezeichnung = name;
                                    p.raumId = room;
                                    p.kostenstelleId = costCentre;
                                },
                                more))
        .id;
}

// `rolle` is the id of a role, such as roles::tonerBlack; it is stored as given.
int DatabaseBuilder::consumableType(int rolle, const QString &name, const Fill<TVBM> &more)
{
    return add(saveVBM, filling<TVBM>(
                            [&](TVBM &v) {
                                v.rolleId = rolle;
                                v.bezeichnung = name;
                            },
                            more))
        .id;
}

// Returns the whole record, so a test can change the unit and save it again. Each call adds
// another row, also for the same printer and type.
TPrinterVBM DatabaseBuilder::install(int printer, int consumableType, const Fill<TPrinterVBM> &more)
{
    return add(savePrinterVBM, filling<TPrinterVBM>(
                                   [&](TPrinterVBM &m) {
                                       m.printerId = printer;
                                       m.vbmId = consumableType;
                                   },
                                   more));
}

// Keeps only the printer and a name; no consumable type is linked unless `more` does it.
TVBMVerbraucht DatabaseBuilder::usedUp(int printer, const QString &name, const Fill<TVBMVerbraucht> &more)
{
    return add(saveVBMVerbraucht, filling<TVBMVerbraucht>(
                                      [&](TVBMVerbraucht &t) {
                                          t.printerId = printer;
                                          t.bezeichnung = name;
                                      },
                                      more));
}

TRouting DatabaseBuilder::routing(int printer, int user, const Fill<TRouting> &more)
{
    return add(saveRouting, filling<TRouting>(
                                [&](TRouting &n) {
                                    n.printerId = printer;
                                    n.userId = user;
                                },
                                more));
}

// The three ids are ints in the order printer, user, computer, and a mix-up compiles. The times
// are stored as given: an end before the start is not caught here.
TOutput DatabaseBuilder::output(int printer, int user, int computer, TDateTime start, TDateTime end, int pages,
                                const Fill<TOutput> &more)
{
    return add(saveOutput, filling<TOutput>(
                               [&](TOutput &o) {
                                   o.printerId = printer;
                                   o.userId = user;
                                   o.computerId = computer;
                                   o.startZeit = start;
                                   o.endZeit = end;
                                   o.gedruckteSeiten = pages;
                               },
                               more));
}

TPaperSize DatabaseBuilder::paperSize(int id, const QString &name, double width, double height)
{
    TPaperSize size;
    size.id = id;
    size.bezeichnung = name;
    // paperSize(256, "Label", 100, 150) gives "Label 100 x 150 mm".
    size.anzeigeName = QStringLiteral("%1 %2 x %3 mm").arg(name).arg(width).arg(height);
    size.breite = width;
    size.hoehe = height;
    // The program has no writer for paper sizes: the row goes to the engine directly.
    QSqlQuery sql(m_query.database().connection());
    // Works on the connection of m_query, so the row belongs to the same transaction as the others
    // if one is open. Values are bound by position and must follow the order of the question
    // marks. A failure ends the test program, since later checks would only fail for want of the
    // row.
    const auto run = [&sql, id](const QString &statement, const QVariantList &values) {
        sql.prepare(statement);
        for (const QVariant &value : values)
            sql.addBindValue(value);
        if (!sql.exec())
            qFatal("Cannot write the paper size %d: %s", id, qPrintable(sql.lastError().text()));
    };
    // Makes room for the new row, as the id may already be taken; if it is free, the statement
    // deletes nothing and still succeeds.
    run(QStringLiteral("DELETE FROM Z WHERE Z1 = ?"), {id});
    run(QStringLiteral("INSERT INTO Z (Z1, Z2, Z3, Z4, Z5) VALUES (?, ?, ?, ?, ?)"),
        {id, size.bezeichnung.str(), size.anzeigeName.str(), width, height});
    // The record as filled above, not read back from the table.
    return size;
}
