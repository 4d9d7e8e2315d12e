// The three printer reports: details and account; details, counters and the
// consumable types installed; details, counters and the used-up units.

#include "reports/ZAMReportUnit.h"

#include "base/MessageTexts.h"
#include "base/NumberFormat.h"
#include "data/Conversions.h"
#include "data/ElementArt.h"
#include "data/PaperArithmetic.h"
#include "data/SQLZAMUnit.h"
#include "data/UnitVariables.h"
#include "reports/ListReportCourse.h"
#include "reports/ReportFrame.h"

namespace {

// Images beside the counters and beside the heading of the consumables.
constexpr int zaehlerImage = 10, verbrauchsmaterialImage = 11;

// The reserve of a printer's first line in each report.
constexpr int reservePrinters = 11, reserveMitVerbrauchsmaterial = 14;

// The first line and the printer's connection, share, serial number and
// number; gives the printer read.
std::unique_ptr<TZAMPrinter> printPrinterDetails(ReportWriter &report, TQuery &q, const QString &item, int reserve,
                                                 int &line, int &page)
{
    // printerImage takes the two flags off this text, so it has to run before the name is printed;
    // the id comes from the unchanged item.
    QString name = getEintragName(item);
    const int image = printerImage(name);
    printErsteZeile(report, line, page, MSG_PRINTER, name, image, reserve);
    auto printer = getPrinter(q, getIDFromString(item));
    const QString b0 = einzug(0);
    Zeilen zeile{report, line, page};
    zeile(b0 + MSG_CONNECTION + QLatin1Char(':') + printer->anschlussReal);
    zeile(b0 + MSG_SHARE + QLatin1Char(':') + printer->freigabe);
    zeile(b0 + QStringLiteral("S\\N:") + printer->seriennummer);
    zeile(b0 + MSG_CNSNO + QLatin1Char(':') + QString::number(printer->cnsNr));
    // Handed on so that the reports use its id and counters without a second read.
    return printer;
}

// The printer's counters since their start, and the heading of what follows
// them with its image.
void printZaehler(ReportWriter &report, const TZAMPrinter &printer, const QString &heading, int &line, int &page)
{
    const QString b1 = einzug(1);
    const TPaperSize &ref = *refPaperSize;
    Zeilen zeile{report, line, page};
    printTreeIcon(report, zeile(b1 + MSG_COUNTSTARTDATE + QLatin1Char(':') + reportDatumZeit(printer.zaehlerStartDatum)),
                  1, zaehlerImage);
    zeile(b1 + MSG_COUNTCLICK + QLatin1Char(':') + QString::number(printer.klickZaehler));
    // The printed area is converted into sheets of the reference paper size, which is named beside
    // the number because the count depends on it. refPaperSize has to be set before the report
    // runs.
    zeile(b1 + MSG_COUNTSITE + QLatin1Char(':')
          + QString::number(areaToSheets(printer.druckFlaeche, ref.breite, ref.hoehe)) + QStringLiteral("  ")
          + MSG_CALCULATINGBASIS + QStringLiteral(": ") + ref.anzeigeName);
    // Printed whether or not a consumable follows, since their list is read only afterwards.
    printTreeIcon(report, zeile.fett(einzug(2) + heading + QLatin1Char(':')), 2, verbrauchsmaterialImage);
}

// A price with its date.
QString preisText(int level, double preis, TDateTime datum)
{
    return einzug(level) + MSG_PRICE + QLatin1Char(':') + formatFixed(preis, 2) + QLatin1Char(' ') + MSG_CURRENCY
        + QStringLiteral("  ") + MSG_PRICE + QLatin1Char(' ') + MSG_DATE + QLatin1Char(':') + reportDatum(datum);
}

// The page capacity (for toner and ink with its coverage) and, for a
// capacity, the manufacturer's page price.
void printKapazitaet(Zeilen &zeile, int level, const TVBMRolle &rolle, int kapazitaet, double swGrad, double preis)
{
    const QString b = einzug(level);
    // Printed for a capacity of 0 too; only the price per page below is left out then.
    QString text = b + MSG_SITECAPACITY + QLatin1Char(':') + QString::number(kapazitaet);
    if (rolle.toner || rolle.tinte) {
        text += QLatin1Char(' ') + MSG_PAGES + QLatin1Char(' ') + MSG_BY + MSG_DENSITY + QLatin1Char(':')
            + formatFixed(swGrad, 2) + QStringLiteral(" %");
    }
    zeile(text);
    // The test also keeps 0 out of the division. A price of 60 for 12000 pages gives 0.005, an
    // amount that two decimal places could not show, hence the six.
    if (kapazitaet > 0)
        zeile(b + MSG_MANUFACTORERPAGEPRICE + QLatin1Char(':') + formatFixed(preis / kapazitaet, 6));
}

// Designation and role of a consumable, the first in bold.
void printBezeichnung(Zeilen &zeile, const QString &bezeichnung, const QString &herstellerNr, const TVBMRolle &rolle)
{
    const QString b2 = einzug(2);
    zeile.fett(b2 + MSG_DESIGNATION + QLatin1Char(':') + bezeichnung + QStringLiteral(" / ") + herstellerNr);
    zeile(b2 + MSG_SUPGROUP + QLatin1Char(':') + rolle.bezeichnung);
}

} // namespace

void reportPrinters(ReportWriter &report, TQuery &q)
{
    // Passing true keeps the closing empty line of a printer with id 1 that is left out, so a gap
    // remains where it would have stood.
    runListReport(report, getPrinterListe(q), true, [&](const QString &item, int &line, int &page) {
        const auto printer = printPrinterDetails(report, q, item, reservePrinters, line, page);
        printKontoBlock(getKonto(q, printer->id, eaPrinter), 1, report, line, page);
    });
}

void reportPrintersWsups(ReportWriter &report, TQuery &q)
{
    runListReport(report, getPrinterListe(q), true, [&](const QString &item, int &line, int &page) {
        // The reserve of 14 holds one consumable with a capacity: four detail lines, four counter
        // lines, two for designation and role, one for the price, two for capacity and page price,
        // and the closing empty line. Further types follow without a reserve and may run over a
        // page break.
        const auto printer = printPrinterDetails(report, q, item, reserveMitVerbrauchsmaterial, line, page);
        printZaehler(report, *printer, MSG_PRINTERSUPS, line, page);
        Zeilen zeile{report, line, page};
        for (const QString &typ : getPrinterVBMTypListe(q, printer->id)) {
            // Each type needs two reads, the type itself and then its role, which supplies the
            // group name and decides whether the coverage is printed.
            const auto vbm = getVBM(q, getIDFromString(typ));
            const auto rolle = getVBMRolle(q, vbm->rolleId);
            printBezeichnung(zeile, vbm->bezeichnung, vbm->herstellerNr, *rolle);
            zeile(preisText(2, vbm->preis, vbm->preisDatum));
            printKapazitaet(zeile, 2, *rolle, vbm->seitenKapazitaet, vbm->swGrad, vbm->preis);
        }
    });
}

void reportPrintersWUsedSups(ReportWriter &report, TQuery &q)
{
    runListReport(report, getPrinterListe(q), true, [&](const QString &item, int &line, int &page) {
        const auto printer = printPrinterDetails(report, q, item, reserveMitVerbrauchsmaterial, line, page);
        printZaehler(report, *printer, MSG_USEDSUP, line, page);
        Zeilen zeile{report, line, page};
        const QString b2 = einzug(2), b3 = einzug(3);
        // A unit takes ten lines with both capacities set and eight with neither, if no text is
        // broken. Only the printer's first line has a reserve, so a page break can split a unit.
        for (const QString &unit : getVBMVerbrauchtListe(q, printer->id)) {
            const auto t = getVBMVerbraucht(q, getIDFromString(unit));
            const auto rolle = getVBMRolle(q, t->rolleId);
            printBezeichnung(zeile, t->bezeichnung, t->herstellerNr, *rolle);
            zeile(b2 + MSG_MANUFBASISDATA + QLatin1Char(':'));
            zeile(preisText(3, t->preis, t->preisDatum));
            printKapazitaet(zeile, 3, *rolle, t->seitenKapazitaet, t->swGrad, t->preis);
            zeile(b2 + MSG_CALCBASISDATA + QLatin1Char(':'));
            // Built here instead of by preisText, which would add a date.
            zeile(b3 + MSG_PRICE + QLatin1Char(':') + formatFixed(t->kalkPreis, 2) + QLatin1Char(' ') + MSG_CURRENCY);
            // Same steps as above with the calculated pair: a kalkPreis of 45 over a
            // kalkKapazitaet of 9000 gives 0.005 per page. The coverage is the same swGrad in both
            // blocks.
            printKapazitaet(zeile, 3, *rolle, t->kalkKapazitaet, t->swGrad, t->kalkPreis);
        }
    });
}
