#include "jobs/KontoFigures.h"

#include "data/Conversions.h"
#include "data/PaperArithmetic.h"
#include "jobs/GemeinsReceivAnalyserUnit.h"

#include <cmath>

KontoFigures kontoFigures(const TKonto &konto, const TPaperSize &paper, TDateTime now)
{
    KontoFigures f;
    f.monate = getMonthDiff(konto.startDatum, now);
    f.kostenProMonat = f.monate >= 1 ? konto.kosten / f.monate : konto.kosten;
    // The default rounding mode sends a half to the even neighbour.
    f.seitenProMonat = f.monate >= 1 ? int(std::nearbyint(double(konto.seiten) / f.monate)) : konto.seiten;
    f.blaetter = areaToSheets(konto.flaeche, paper.breite, paper.hoehe);
    f.seitenPreis = f.blaetter >= 1 ? konto.kosten / f.blaetter : 0;
    // The area fields hold sheet area times coverage in percent.
    const double blatt = getPapierFlaeche(paper, 1);
    if (konto.flaeche > 0 && blatt > 0) {
        f.schwarzDeckung = konto.blackFlaeche / konto.flaeche / blatt;
        f.farbDeckung = konto.farbFlaeche / konto.flaeche / blatt;
    }
    return f;
}
