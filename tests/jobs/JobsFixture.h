#pragma once

// A small organisation for the job tests: one location with a building and a
// room, a cost centre, a user group, and helpers to add printers, consumable
// types and installed units. The reference paper size is A4 and the settings
// and message texts the wear routine reads are set.

#include "settings/INIUnit.h"
#include "data/PaperArithmetic.h"
#include "data/SQLZAMUnit.h"
#include "TestFixture.h"
#include "data/UnitVariables.h"

#include <QTest>

namespace roles {
inline constexpr int tonerBlack = 2, tonerCyan = 3, tonerCmy = 6, tonerCmyk = 7, drum = 14, fuser = 15, other = 16;
}

class JobsFixture
{
public:
    explicit JobsFixture(DatabaseKind kind = DatabaseKind::Access) : db(kind)
    {
        createCurrentElements();
        refPaperSize = getPaperSize(q(), 9, 0, 0);
        iniMaxProzVBM = 30;
        iniSendInfoUser = true;
        MSG_SUP = QStringLiteral("SUP");
        MSG_PRINTER = QStringLiteral("Printer");
        MSG_AUTOCHANGED = QStringLiteral("changed automatically");
        MSG_CHECKSUPEXPLARGTHMANCAP = QStringLiteral("check");
        MSG_DBSUPSAVEDASUSED = QStringLiteral("used");

        TStandort standort;
        standort.bezeichnung = QStringLiteral("Head office");
        saveStandort(q(), standort, true);
        TGebaeude gebaeude;
        gebaeude.standortId = standort.id;
        gebaeude.bezeichnung = QStringLiteral("North");
        saveGebaeude(q(), gebaeude, true);
        TRaum raum;
        raum.gebaeudeId = gebaeude.id;
        raum.bezeichnung = QStringLiteral("Room 1");
        saveRaum(q(), raum, true);
        TKostenstelle kostenstelle;
        kostenstelle.bezeichnung = QStringLiteral("Sales");
        saveKostenstelle(q(), kostenstelle, true);
        TUserGruppe gruppe;
        gruppe.bezeichnung = QStringLiteral("Staff");
        saveUserGruppe(q(), gruppe, true);
        standortId = standort.id;
        gebaeudeId = gebaeude.id;
        raumId = raum.id;
        kostenstelleId = kostenstelle.id;
        gruppeId = gruppe.id;
    }

    TQuery &q() { return db.query(); }

    int addPrinter(const QString &name, bool ready = true, bool virtuell = false)
    {
        TZAMPrinter p;
        p.bezeichnung = name;
        p.anschluss = name + QStringLiteral(",LPT1:");
        p.raumId = raumId;
        p.kostenstelleId = kostenstelleId;
        p.kostenRechnungBereit = ready;
        p.virtuell = virtuell;
        savePrinter(q(), p, true);
        return p.id;
    }

    int addUser(const QString &name)
    {
        TUser u;
        u.userName = name;
        u.userGruppeId = gruppeId;
        saveUser(q(), u, true);
        return u.id;
    }

    int addVBM(int rolle, double preis, double swGrad, int kapazitaet, const QString &name = QStringLiteral("Unit"))
    {
        TVBM v;
        v.rolleId = rolle;
        v.preis = preis;
        v.swGrad = swGrad;
        v.seitenKapazitaet = kapazitaet;
        v.bezeichnung = name;
        saveVBM(q(), v, true);
        return v.id;
    }

    TPrinterVBM install(int printerId, int vbmId, int capacity)
    {
        TPrinterVBM m;
        m.printerId = printerId;
        m.vbmId = vbmId;
        m.erfahrungsKapazitaet = capacity;
        m.einbauDatum = encodeDate(2026, 1, 1);
        savePrinterVBM(q(), m, true);
        return m;
    }

    // Stores an output of `pages` A4 sheets (or of `paper`) on a printer.
    TOutput addOutput(int printerId, int pages, double black, double cyan = 0, double yellow = 0,
                      double magenta = 0, int paper = 9)
    {
        TOutput o;
        o.printerId = printerId;
        o.gedruckteSeiten = pages;
        o.paperSizeId = paper;
        o.blackProzent = black;
        o.cyanProzent = cyan;
        o.yellowProzent = yellow;
        o.magentaProzent = magenta;
        o.startZeit = o.endZeit = encodeDateTime(2026, 3, 2, 10, 0, 0);
        saveOutput(q(), o, true);
        return o;
    }

    int count(const QString &table) { return db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)).toInt(); }

    TestDatabase db;
    int standortId = 0, gebaeudeId = 0, raumId = 0, kostenstelleId = 0, gruppeId = 0;
};
