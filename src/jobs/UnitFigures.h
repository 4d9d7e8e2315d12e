#pragma once

#include "data/Records.h"
#include "jobs/GemeinsReceivAnalyserUnit.h"

#include <array>
#include <optional>
#include <vector>

// What the printer details window shows of a consumable unit: how many pages
// it printed, at which coverage, what a page costs with it, how much it has
// left, and the fill levels of the printer's slots. Computed on display only;
// pages are pages of the display paper size.

// The share of the unit's printed area that each colour covered, in percent.
// Only toner and ink are measured; a colour without covered area, or a unit
// that has printed nothing, has a share of 0.
struct CoverageShares
{
    double black = 0;
    double cyan = 0;
    double yellow = 0;
    double magenta = 0;
};

CoverageShares coverageShares(const TVBMRolle &rolle, double druckFlaeche, double blackFlaeche, double cyanFlaeche,
                              double yellowFlaeche, double magentaFlaeche);
CoverageShares coverageShares(const TVBMRolle &rolle, const TPrinterVBM &unit);

// The coverage by which a unit wears: black, replaced by the strictly largest
// of cyan, yellow and magenta for a three-colour role or else by the last of
// them above 0; for a four-colour role then by the strictly largest of all
// four, when `vierFarbenSchritt`. Not above 0: nothing was measured.
double unitDominantCoverage(const TVBMRolle &rolle, const CoverageShares &shares, bool vierFarbenSchritt = true);

// The figures of an installed unit.
struct UnitFigures
{
    int printedPages = 0;       // printed area in sheets of the display size
    double displayCoverage = 0; // the rated coverage restated for the display size
    CoverageShares shares;
    bool measured = false;      // a dominant coverage above 0 was measured
    double coverage = 0;        // the dominant coverage; the rated one when unmeasured
    double capacity = 0;        // effective capacity in display pages
    double pagePrice = 0;
    double rest = 0;            // pages left
    int usedPercent = 0;        // share of the capacity used
};

// `showPaper` is the display size; the reference size is *refPaperSize.
UnitFigures unitFigures(const InstalledUnit &u, const TPaperSize &showPaper);

// The figures of a used-up unit: its pages, its dominant coverage (without the
// four-colour step; the rated one when unmeasured) and its average page price.
struct UsedUpFigures
{
    int pages = 0;
    double coverage = 0;
    double averagePagePrice = 0;
};

UsedUpFigures usedUpFigures(const TVBMVerbraucht &t, const TVBMRolle &rolle, const TPaperSize &showPaper);

// The page price that the manufacturer's rating gives; none without a capacity.
std::optional<double> manufacturerPagePrice(double preis, int kapazitaet);

// The slots of the printer picture, in this order.
enum Slot { slotBlack, slotCyan, slotYellow, slotMagenta, slotDrum, slotHeizung, slotSonst1, slotSonst2, slotCount };

// A fill bar: position over maximum, both whole numbers; the position may lie
// outside 0..maximum.
struct BarLevel
{
    int maximum = 0;
    int position = 0;
    bool operator==(const BarLevel &) const = default;
};

using SlotBars = std::array<BarLevel, slotCount>;

// What the slot walk draws: which slots hold a unit (their OK pictures), the
// bars, the number of the drum shown, and the printer's current page price.
struct SlotDisplay
{
    std::array<bool, slotCount> ok{};
    SlotBars bars{};
    std::optional<int> drumNummer; // none: no drum lights the drum slot
    double summe = 0;
};

// Walks the installed units in list order and fills the slots. Bars start at
// position 0 with the maxima of `previous`. `selectedDrum` is the unit id of
// the drum shown last, 0 for none: then only that drum lights the drum slot.
SlotDisplay showEingebauteVBMRollen(const std::vector<InstalledUnit> &units, const TPaperSize &showPaper,
                                    int selectedDrum, const SlotBars &previous);
