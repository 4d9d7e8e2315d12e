#pragma once

// The printer details window on a temporary database with the program's
// message texts (language 1) and A4 as the reference and display size. Each
// test adds the printer and the units it needs and opens the window on it.

#include "DatabaseBuilder.h"
#include "ScriptedDialogs.h"
#include "TestFixture.h"
#include "data/Records.h"
#include "printerdetails/PrinterDetailsUnit.h"

#include <QList>
#include <QString>

// Square metres of one A4 sheet.
inline constexpr double a4Area = 0.21 * 0.297;

class PrinterDetailsFixture
{
public:
    PrinterDetailsFixture();
    ~PrinterDetailsFixture();

    TQuery &q() { return db.query(); }

    int addPrinter(const QString &name, bool farbe = false);
    int addType(int rolle, double preis, double swGrad, int kapazitaet, const QString &name = QStringLiteral("Unit"));
    // A unit of a type in a printer: capacity M9, clicks M2, printed area M3
    // and the covered areas black, cyan, yellow, magenta.
    TPrinterVBM install(int printerId, int vbmId, int kapazitaet, int klicks = 0, double flaeche = 0,
                        const QList<double> &covered = {});
    // A used-up unit of a type's values with printed area T11 and covered black T12.
    int addUsedUp(int printerId, int vbmId, double flaeche, double black, int klicks, const QString &name);

    // Opens the window on the printer.
    TPrinterDetailsForm &open(int printerId);
    // Selects a line of the installed list as a click does.
    void clickInstalled(int line);

    TestDatabase db;
    DatabaseBuilder rows{db.query()};
    ScriptedDialogs dialogs;
    TPrinterDetailsForm window;
};
