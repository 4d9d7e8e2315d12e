/*
 * Turns printed area into sheet counts and back, prices covered area, and copies a consumable's
 * data into its used-up record. The conversions share sheetsPerSquareMetre, whose 0 for an
 * unusable size comes out as a 0 result, and the reference-page ones also return 0 while
 * refPaperSize is null.
 */
#include "data/PaperArithmetic.h"

#include "base/NumberFormat.h"
#include "data/UnitVariables.h"

namespace {

// 0 for a size of 0 or less.
double sheetsPerSquareMetre(double breite, double hoehe)
{
    if (breite <= 0 || hoehe <= 0)
        return 0;
    // A4 of 210 x 297 mm gives 4.762 * 3.367, about 16.03 sheets.
    return (1000 / breite) * (1000 / hoehe);
}

double refPaperArea()
{
    return refPaperSize ? refPaperSize->breite * refPaperSize->hoehe : 0;
}

} // namespace

int areaToSheets(double flaeche, double breite, double hoehe)
{
    return roundToInt(sheetsPerSquareMetre(breite, hoehe) * flaeche);
}

double sheetsToArea(int n)
{
    return refPaperSize ? sheetsToAreaBySize(n, refPaperSize->breite, refPaperSize->hoehe) : 0;
}

int areaToRefSheets(double flaeche)
{
    return refPaperSize ? areaToSheets(flaeche, refPaperSize->breite, refPaperSize->hoehe) : 0;
}

double sheetsToAreaBySize(int n, double breite, double hoehe)
{
    const double perSquareMetre = sheetsPerSquareMetre(breite, hoehe);
    return perSquareMetre == 0 ? 0 : n / perSquareMetre;
}

double scaleToRefPaper(const TPaperSize &paper, double wert)
{
    const double refArea = refPaperArea();
    double percentOfRef = refArea > 0 ? paper.breite * paper.hoehe * 100 / refArea : 0;
    // A missing reference size or an empty paper ends up here, and 100 keeps the division below
    // defined. A3 against an A4 reference gives 200, so a wert of 5 becomes 2.5.
    if (percentOfRef == 0)
        percentOfRef = 100;
    return 100 * wert / percentOfRef;
}

double valuePerCoveredArea(int kapazitaet, double preis, double swGrad, double flaeche)
{
    // 1000 pages of A4 are 62.37 m2; at a swGrad of 5 they cover about 3.12 m2.
    const double coverable = sheetsToArea(kapazitaet) * swGrad / 100;
    return coverable == 0 ? 0 : preis * flaeche / coverable;
}

void makeVBMVerbraucht(const TVBM &vbm, const TPrinterVBM &pvbm, TVBMVerbraucht &t,
                       TDateTime datum, const QString &text)
{
    t.printerId = pvbm.printerId;
    t.rolleId = vbm.rolleId;
    t.herstellerId = vbm.herstellerId;
    t.seitenKapazitaet = vbm.seitenKapazitaet;
    t.bezeichnung = vbm.bezeichnung;
    t.herstellerNr = vbm.herstellerNr;
    t.preis = vbm.preis;
    t.swGrad = vbm.swGrad;
    t.preisDatum = vbm.preisDatum;
    t.einbauDatum = pvbm.einbauDatum;
    t.ausbauDatum = datum;
    t.klicks = pvbm.klicks;
    t.druckFlaeche = pvbm.druckFlaeche;
    t.blackFlaeche = pvbm.blackFlaeche;
    t.cyanFlaeche = pvbm.cyanFlaeche;
    t.yellowFlaeche = pvbm.yellowFlaeche;
    t.magentaFlaeche = pvbm.magentaFlaeche;
    t.bemerkung = text;
    // preis above keeps the plain price; this one includes the installed unit's carried amount.
    t.kalkPreis = vbm.preis + pvbm.uebertrag;
    t.kalkKapazitaet = pvbm.erfahrungsKapazitaet;
}
