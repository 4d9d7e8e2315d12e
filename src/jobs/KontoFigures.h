#pragma once

#include "base/DateTime.h"
#include "data/Records.h"

// What the account window and the account block of the reports show of an
// account, counted in sheets of one paper size.
struct KontoFigures
{
    // Calendar months since the count started (getMonthDiff).
    int monate = 0;
    // Costs and clicks per month, the clicks rounded with a half to the even
    // number; within the first month the whole costs and clicks.
    double kostenProMonat = 0;
    int seitenProMonat = 0;
    // The sheets of the paper size that the printed area covers.
    int blaetter = 0;
    // The costs of one such sheet; 0 while the area covers no whole sheet.
    double seitenPreis = 0;
    // The covered black and colour areas in percent of the printed sheets; 0
    // without printed area or without a sheet area.
    double schwarzDeckung = 0;
    double farbDeckung = 0;
};

KontoFigures kontoFigures(const TKonto &konto, const TPaperSize &paper, TDateTime now);
