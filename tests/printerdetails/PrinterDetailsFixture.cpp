/*
 * Puts the printer details window on a temporary database and fills that database with printers,
 * consumable types, installed units and used-up units. The add and install methods hand the row
 * builder a lambda that sets the fields a test cares about. A test adds its rows first, then calls
 * open, and clicks list lines after that, since their positions need a shown window.
 */
#include "PrinterDetailsFixture.h"

#include "data/SQLZAMUnit.h"
#include "data/UnitVariables.h"
#include "settings/INIUnit.h"

#include <QFile>
#include <QListWidget>
#include <QTest>

// A failed copy ends the process through qFatal, so no test runs without its texts. Language,
// paper format and reference size are globals, set again for each fixture.
PrinterDetailsFixture::PrinterDetailsFixture()
{
    if (!QFile::copy(QStringLiteral(ZAM_RESOURCES_DIR "/zam_messages.ini"),
                     db.folder().filePath(QStringLiteral("zam_messages.ini"))))
        qFatal("Cannot copy the message texts");
    iniLanguage = 1;
    readIniMessages();
    iniPaperFormat = 9;
    createCurrentElements();
    refPaperSize = getPaperSize(q(), 9, 0, 0);
    window.setDatabase(db.database());
}

PrinterDetailsFixture::~PrinterDetailsFixture()
{
    window.hide();
}

int PrinterDetailsFixture::addPrinter(const QString &name, bool farbe)
{
    return rows.printer(name, 1, 1, [&](TZAMPrinter &p) {
        p.farbDrucker = farbe;
        p.herstellerId = 1;
    });
}

int PrinterDetailsFixture::addType(int rolle, double preis, double swGrad, int kapazitaet, const QString &name)
{
    return rows.consumableType(rolle, name, [&](TVBM &v) {
        v.preis = preis;
        v.swGrad = swGrad;
        v.seitenKapazitaet = kapazitaet;
    });
}

TPrinterVBM PrinterDetailsFixture::install(int printerId, int vbmId, int kapazitaet, int klicks, double flaeche,
                                           const QList<double> &covered)
{
    return rows.install(printerId, vbmId, [&](TPrinterVBM &m) {
        m.erfahrungsKapazitaet = kapazitaet;
        m.klicks = klicks;
        m.druckFlaeche = flaeche;
        // value() yields 0 for a missing entry, so a list of one number sets black and leaves the
        // other colours at 0.
        m.blackFlaeche = covered.value(0);
        m.cyanFlaeche = covered.value(1);
        m.yellowFlaeche = covered.value(2);
        m.magentaFlaeche = covered.value(3);
        m.einbauDatum = encodeDateTime(2026, 1, 5, 9, 30, 0);
    });
}

int PrinterDetailsFixture::addUsedUp(int printerId, int vbmId, double flaeche, double black, int klicks,
                                     const QString &name)
{
    // The type must exist: its values are copied into the used-up record, whose kalkPreis and
    // kalkKapazitaet also start from the type's price and capacity.
    const auto v = getVBM(q(), vbmId);
    return rows
        .usedUp(printerId, name,
                [&](TVBMVerbraucht &t) {
                    t.rolleId = v->rolleId;
                    t.herstellerId = v->herstellerId;
                    t.seitenKapazitaet = v->seitenKapazitaet;
                    t.preis = v->preis;
                    t.swGrad = v->swGrad;
                    t.druckFlaeche = flaeche;
                    t.blackFlaeche = black;
                    t.klicks = klicks;
                    t.kalkPreis = v->preis;
                    t.kalkKapazitaet = v->seitenKapazitaet;
                    t.einbauDatum = encodeDate(2025, 3, 1);
                    t.ausbauDatum = encodeDateTime(2025, 9, 30, 14, 0, 0);
                })
        .id;
}

TPrinterDetailsForm &PrinterDetailsFixture::open(int printerId)
{
    aktPrinter = getPrinter(q(), printerId);
    window.show();
    return window;
}

void PrinterDetailsFixture::clickInstalled(int line)
{
    QListWidget *list = window.EingebVBMsListBox;
    const QRect rect = list->visualItemRect(list->item(line));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
}
