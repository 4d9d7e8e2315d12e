#pragma once

// A small organisation for the job tests: one location with a building and a
// room, a cost centre, a user group, and helpers to add printers, consumable
// types and installed units. The reference paper size is A4 and the settings
// and message texts the wear routine reads are set.

#include "DatabaseBuilder.h"
#include "settings/INIUnit.h"
#include "data/PaperArithmetic.h"
#include "data/SQLZAMUnit.h"
#include "TestFixture.h"
#include "data/UnitVariables.h"

#include <QTest>

class JobsFixture
{
public:
    explicit JobsFixture(DatabaseKind kind = DatabaseKind::Access, DatabaseEngine engine = currentEngine())
        : db(kind, engine), rows(db.query())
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

        standortId = rows.location(QStringLiteral("Head office"));
        gebaeudeId = rows.building(standortId, QStringLiteral("North"));
        raumId = rows.room(gebaeudeId, QStringLiteral("Room 1"));
        kostenstelleId = rows.costCentre(QStringLiteral("Sales"));
        gruppeId = rows.userGroup(QStringLiteral("Staff"));
    }

    TQuery &q() { return db.query(); }

    int addPrinter(const QString &name, bool ready = true, bool virtuell = false)
    {
        return rows.printer(name, raumId, kostenstelleId, [&](TZAMPrinter &p) {
            p.anschluss = name + QStringLiteral(",LPT1:");
            p.kostenRechnungBereit = ready;
            p.virtuell = virtuell;
        });
    }

    int addUser(const QString &name) { return rows.user(gruppeId, name); }

    int addVBM(int rolle, double preis, double swGrad, int kapazitaet, const QString &name = QStringLiteral("Unit"))
    {
        return rows.consumableType(rolle, name, [&](TVBM &v) {
            v.preis = preis;
            v.swGrad = swGrad;
            v.seitenKapazitaet = kapazitaet;
        });
    }

    TPrinterVBM install(int printerId, int vbmId, int capacity)
    {
        return rows.install(printerId, vbmId, [&](TPrinterVBM &m) {
            m.erfahrungsKapazitaet = capacity;
            m.einbauDatum = encodeDate(2026, 1, 1);
        });
    }

    // Stores an output of `pages` A4 sheets (or of `paper`) on a printer.
    TOutput addOutput(int printerId, int pages, double black, double cyan = 0, double yellow = 0,
                      double magenta = 0, int paper = 9)
    {
        const TDateTime at = encodeDateTime(2026, 3, 2, 10, 0, 0);
        return rows.output(printerId, 0, 0, at, at, pages, [&](TOutput &o) {
            o.paperSizeId = paper;
            o.blackProzent = black;
            o.cyanProzent = cyan;
            o.yellowProzent = yellow;
            o.magentaProzent = magenta;
        });
    }

    int count(const QString &table) { return db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)).toInt(); }

    TestDatabase db;
    DatabaseBuilder rows;
    int standortId = 0, gebaeudeId = 0, raumId = 0, kostenstelleId = 0, gruppeId = 0;
};
