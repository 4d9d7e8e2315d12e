/*
 * Works out how much an installed consumable can still print and what a page costs, and turns this
 * into the bars of the printer's slots. Covered areas become percentages, one of them is chosen as
 * the coverage that decides, and the expected capacity is scaled by it; a unit without measured
 * coverage is judged by its clicks instead. The slot walk visits the units in list order and
 * carries markers along, so earlier units decide whether later ones are drawn and priced. Units
 * already used up are priced by the pages they really printed.
 */
#include "jobs/UnitFigures.h"

#include "base/NumberFormat.h"
#include "data/PaperArithmetic.h"
#include "data/UnitVariables.h"
#include "jobs/ConsumableRoles.h"

namespace {

bool istMehrfarbig(const TVBMRolle &rolle)
{
    return istDreiFarben(rolle) || istVierFarben(rolle);
}

double displayCoverage(double swGrad, const TPaperSize &showPaper)
{
    // The coverage stays unscaled only if a reference size exists and is the one shown.
    return refPaperSize && showPaper.id == refPaperSize->id ? swGrad : scaleToRefPaper(showPaper, swGrad);
}

// The bar of one colour of a multi-colour unit, from that colour's share.
BarLevel colourBar(const UnitFigures &f, const TPrinterVBM &m, double share)
{
    if (share > 0) {
        // A colour used more heavily than rated lasts for fewer pages: 10000 pages at a coverage
        // of 5 become 5000 at a share of 10, and after 1200 printed pages 3800 remain. Without a
        // share, the clicks are taken off the unscaled capacity.
        const double capacity = m.erfahrungsKapazitaet * f.displayCoverage / share;
        return {roundToInt(capacity), roundToInt(capacity - f.printedPages)};
    }
    return {m.erfahrungsKapazitaet, m.erfahrungsKapazitaet - m.klicks};
}

// The slot walk in progress: the bars drawn so far and the page price summed.
struct Walk
{
    const TPaperSize &showPaper;
    SlotDisplay display;

    // Draws one unit into `bar` (a multi-colour unit into its colour bars)
    // and adds its page price.
    void getVBMFullStand(const InstalledUnit &u, Slot bar)
    {
        const UnitFigures f = unitFigures(u, showPaper);
        const TVBMRolle &r = u.rolle;
        SlotBars &bars = display.bars;
        // Each call adds the unit's price, so drawing the same unit twice would count it twice;
        // the markers of the slot walk guard against this.
        display.summe += f.pagePrice;
        const bool drumMitFarbe = r.drum && (r.toner || r.tinte);
        if (!istMehrfarbig(r)) {
            bars[bar] = {roundToInt(f.capacity), roundToInt(f.rest)};
            if (drumMitFarbe)
                bars[slotDrum] = bars[slotBlack];
            return;
        }
        bars[slotCyan] = colourBar(f, u.unit, f.shares.cyan);
        bars[slotYellow] = colourBar(f, u.unit, f.shares.yellow);
        bars[slotMagenta] = colourBar(f, u.unit, f.shares.magenta);
        if (istVierFarben(r)) {
            bars[slotBlack] = colourBar(f, u.unit, f.shares.black);
            if (drumMitFarbe)
                bars[slotDrum] = bars[slotBlack];
        }
    }
};

} // namespace

CoverageShares coverageShares(const TVBMRolle &rolle, double druckFlaeche, double blackFlaeche, double cyanFlaeche,
                              double yellowFlaeche, double magentaFlaeche)
{
    // Only toner and ink have measured coverage. Drums, fusers and others get zero shares, which
    // sends unitFigures to the click count. An area of 0.3 on a printed area of 6 is a share of 5
    // percent.
    const bool measured = (rolle.toner || rolle.tinte) && druckFlaeche > 0;
    const auto share = [&](bool colour, double area) {
        return measured && colour && area > 0 ? area * 100 / druckFlaeche : 0.0;
    };
    return {share(rolle.black, blackFlaeche), share(rolle.cyan, cyanFlaeche), share(rolle.yellow, yellowFlaeche),
            share(rolle.magenta, magentaFlaeche)};
}

CoverageShares coverageShares(const TVBMRolle &rolle, const TPrinterVBM &unit)
{
    return coverageShares(rolle, unit.druckFlaeche, unit.blackFlaeche, unit.cyanFlaeche, unit.yellowFlaeche,
                          unit.magentaFlaeche);
}

double unitDominantCoverage(const TVBMRolle &rolle, const CoverageShares &s, bool vierFarbenSchritt)
{
    double result = s.black;
    if (istDreiFarben(rolle)) {
        result = strictlyLargest({s.cyan, s.yellow, s.magenta}).value_or(result);
    } else {
        // The last positive colour replaces black and the colours before it: black 5, cyan 3,
        // yellow 2 and magenta 0 give 2.
        for (double colour : {s.cyan, s.yellow, s.magenta})
            if (colour > 0)
                result = colour;
    }
    // With this step a four-colour unit takes the largest share instead, 5 for the shares 5, 3, 2
    // and 0. If strictlyLargest gives no value, the earlier result stands.
    if (vierFarbenSchritt && istVierFarben(rolle))
        result = strictlyLargest({s.cyan, s.yellow, s.magenta, s.black}).value_or(result);
    return result;
}

UnitFigures unitFigures(const InstalledUnit &u, const TPaperSize &showPaper)
{
    const TPrinterVBM &m = u.unit;
    const double preis = u.vbm.preis;
    UnitFigures f;
    f.printedPages = areaToSheets(m.druckFlaeche, showPaper.breite, showPaper.hoehe);
    f.displayCoverage = displayCoverage(u.vbm.swGrad, showPaper);
    f.shares = coverageShares(u.rolle, m);
    const double d = unitDominantCoverage(u.rolle, f.shares);
    f.measured = d > 0;
    if (f.measured) {
        f.coverage = d;
        // A capacity of 10000 at coverage 5 with a measured 10 gives 5000 pages; at a price of 50
        // a page costs 0.01, and 1200 printed pages are 24 percent used. The rest turns negative
        // once the unit prints beyond its capacity.
        f.capacity = m.erfahrungsKapazitaet * f.displayCoverage / d;
        f.pagePrice = f.capacity > 0 ? preis / f.capacity : 0;
        f.rest = f.capacity - f.printedPages;
        f.usedPercent = f.capacity > 0 ? roundToInt(f.printedPages * 100.0 / f.capacity) : 0;
    } else {
        // Nothing measured: the rated coverage is reported, and clicks are set against the
        // capacity without scaling.
        f.coverage = u.vbm.swGrad;
        f.capacity = m.erfahrungsKapazitaet;
        f.pagePrice = m.erfahrungsKapazitaet > 0 ? preis / m.erfahrungsKapazitaet : 0;
        f.rest = m.erfahrungsKapazitaet - m.klicks;
        f.usedPercent = m.erfahrungsKapazitaet > 0 ? roundToInt(m.klicks * 100.0 / m.erfahrungsKapazitaet) : 0;
    }
    return f;
}

UsedUpFigures usedUpFigures(const TVBMVerbraucht &t, const TVBMRolle &rolle, const TPaperSize &showPaper)
{
    UsedUpFigures f;
    f.pages = areaToSheets(t.druckFlaeche, showPaper.breite, showPaper.hoehe);
    const CoverageShares shares =
        coverageShares(rolle, t.druckFlaeche, t.blackFlaeche, t.cyanFlaeche, t.yellowFlaeche, t.magentaFlaeche);
    // Passing false skips the four-colour step, so such a unit is judged by its last positive
    // colour and not by the largest share.
    const double d = unitDominantCoverage(rolle, shares, false);
    if (d > 0) {
        f.coverage = d;
        // Divides by what was really printed, so 50 over 4000 pages is 0.0125; with no pages the
        // whole price stands.
        f.averagePagePrice = f.pages > 0 ? t.preis / f.pages : t.preis;
    } else {
        f.coverage = t.swGrad;
        f.averagePagePrice = t.klicks > 0 ? t.preis / t.klicks : t.preis;
    }
    return f;
}

std::optional<double> manufacturerPagePrice(double preis, int kapazitaet)
{
    // No value, rather than 0, tells the caller that there is no page price; it also keeps a zero
    // capacity out of the division.
    if (kapazitaet < 1)
        return std::nullopt;
    return preis / kapazitaet;
}

SlotDisplay showEingebauteVBMRollen(const std::vector<InstalledUnit> &units, const TPaperSize &showPaper,
                                    int selectedDrum, const SlotBars &previous)
{
    Walk walk{showPaper, {}};
    SlotDisplay &d = walk.display;
    // A slot that no unit fills keeps its previous scale and shows an empty bar.
    for (int slot = 0; slot < slotCount; ++slot)
        d.bars[slot] = {previous[slot].maximum, 0};

    // Once set, a marker holds for the rest of the walk.
    bool mehrfarbigGezeichnet = false, blackGezeichnet = false, drumGezeichnet = false;
    int drumNummer = 0;
    for (const InstalledUnit &u : units) {
        const TVBMRolle &r = u.rolle;
        // One call draws all colours of the unit. The markers then keep the colour branches below
        // from drawing and pricing it again, though those still mark the places as taken.
        if (r.cyan && r.yellow && r.magenta) {
            walk.getVBMFullStand(u, slotCyan);
            mehrfarbigGezeichnet = true;
            blackGezeichnet = blackGezeichnet || r.black;
            drumGezeichnet = drumGezeichnet || r.drum;
        }
        if (r.black) {
            d.ok[slotBlack] = true;
            if (!blackGezeichnet)
                walk.getVBMFullStand(u, slotBlack);
            drumGezeichnet = drumGezeichnet || r.drum;
        }
        const std::initializer_list<std::pair<bool, Slot>> farben{{r.cyan, slotCyan}, {r.yellow, slotYellow}, {r.magenta, slotMagenta}};
        for (const auto &[flag, slot] : farben) {
            if (!flag)
                continue;
            d.ok[slot] = true;
            if (!mehrfarbigGezeichnet)
                walk.getVBMFullStand(u, slot);
            drumGezeichnet = drumGezeichnet || r.drum;
        }
        if (r.drum) {
            ++drumNummer;
            // Every drum is counted, but only the selected one is shown: with drums 7 and 9
            // installed and 9 selected, the number is 2. With 0 selected each drum matches, so the
            // last one's number remains. A drum already drawn with its toner or ink is not drawn
            // again.
            if (selectedDrum == 0 || u.unit.id == selectedDrum) {
                d.ok[slotDrum] = true;
                if (!drumGezeichnet)
                    walk.getVBMFullStand(u, slotDrum);
                d.drumNummer = drumNummer;
            }
        }
        if (r.heizung) {
            d.ok[slotHeizung] = true;
            walk.getVBMFullStand(u, slotHeizung);
        }
        if (r.sonstige) {
            // The first other unit takes the first place and later ones the second, where each
            // redraws the bar and adds its price.
            const Slot slot = d.ok[slotSonst1] ? slotSonst2 : slotSonst1;
            d.ok[slot] = true;
            walk.getVBMFullStand(u, slot);
        }
    }
    return d;
}
