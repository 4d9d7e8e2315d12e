#pragma once

#include "base/DateTime.h"
#include "data/Records.h"

#include <QString>

// Areas in m2, paper lengths in mm. A reference page is one sheet of the
// reference paper size *refPaperSize, read at the time of each call. A size of
// 0 or less makes every result 0 instead of dividing by zero.

// Sheets of breite x hoehe that cover flaeche, a half rounded to the even neighbour.
int areaToSheets(double flaeche, double breite, double hoehe);
// The area of n reference pages.
double sheetsToArea(int n);
// The reference pages that cover flaeche, a half rounded to the even neighbour.
int areaToRefSheets(double flaeche);
// The area of n sheets of breite x hoehe.
double sheetsToAreaBySize(int n, double breite, double hoehe);
// A percentage rated on the reference size restated for `paper`
// (wert x reference area / paper area); wert itself when an area is 0.
double scaleToRefPaper(const TPaperSize &paper, double wert);
// The share of a consumable's price that the covered area flaeche uses up;
// 0 when the unit covers nothing.
double valuePerCoveredArea(int kapazitaet, double preis, double swGrad, double flaeche);

// Fills the used-up unit t (all but its id) from the type vbm and the installed unit pvbm.
void makeVBMVerbraucht(const TVBM &vbm, const TPrinterVBM &pvbm, TVBMVerbraucht &t,
                       TDateTime datum, const QString &text);
