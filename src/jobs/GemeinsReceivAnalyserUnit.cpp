/*
 * Prices printed outputs by the consumables installed in their printer, and holds small helpers
 * for accounts and sums. The sheets become an area by their paper size, every unit adds a charge
 * by covered area or by page, and the sum divided by the pages is the page price. Both
 * berechneOutputKosten and OutputCostCalculator go through priceOutput: the first can also store
 * pending carry-overs, the second keeps units and paper sizes for as long as it lives.
 */
#include "jobs/GemeinsReceivAnalyserUnit.h"

#include "jobs/ConsumableRoles.h"
#include "jobs/UnitFigures.h"
#include "data/Conversions.h"
#include "data/PaperArithmetic.h"
#include "data/SQLZAMUnit.h"
#include "data/StoredRowChange.h"


namespace {

// A capacity of 0 or less costs nothing instead of being divided by; a price of 60 over 12000
// pages gives 0.005 a page.
double perPage(double preis, int kapazitaet)
{
    return kapazitaet > 0 ? preis / kapazitaet : 0.0;
}

double unitCost(const InstalledUnit &u, double preis, const TOutput &o, double flaeche)
{
    const TVBMRolle &r = u.rolle;
    // Coverage is in percent: 10 m2 at 5 % count as 0.5 m2 covered.
    auto colourCharge = [&](double coverage) {
        return valuePerCoveredArea(u.unit.erfahrungsKapazitaet, preis, u.vbm.swGrad, flaeche * coverage / 100);
    };
    double cost = 0;
    // A unit that combines the colours is charged once, for its dominant coverage; separate colour
    // flags are charged one by one and added up.
    if (istVierFarben(r) || istDreiFarben(r)) {
        cost += colourCharge(
            dominantCoverage(istVierFarben(r), o.blackProzent, o.cyanProzent, o.yellowProzent, o.magentaProzent));
    } else {
        if (r.black)
            cost += colourCharge(o.blackProzent);
        if (r.cyan)
            cost += colourCharge(o.cyanProzent);
        if (r.yellow)
            cost += colourCharge(o.yellowProzent);
        if (r.magenta)
            cost += colourCharge(o.magentaProzent);
    }
    // A drum with a colour is worn by coverage; without one, per page.
    if (r.drum && !hatFarbe(r))
        cost += o.gedruckteSeiten * perPage(preis, u.unit.erfahrungsKapazitaet);
    if (r.heizung || r.sonstige)
        cost += o.gedruckteSeiten * perPage(preis, u.unit.erfahrungsKapazitaet);
    return cost;
}

// The one pricing of an output on its sheet size; `units` are those installed
// in its printer, none when only the pages are asked for.
OutputKosten priceOutput(const TOutput &output, const TPaperSize &paper, const std::vector<InstalledUnit> *units)
{
    OutputKosten result;
    const double flaeche = sheetsToAreaBySize(output.gedruckteSeiten, paper.breite, paper.hoehe);
    result.refSeiten = areaToRefSheets(flaeche);
    result.alterSeitenPreis = output.seitenPreis;
    if (!units)
        return result;
    result.kosten = unitsCost(*units, output, flaeche);
    // Without pages or without cost the page price stays 0; a cost of 0.60 over 12 pages gives
    // 0.05.
    if (output.gedruckteSeiten != 0 && result.kosten != 0)
        result.seitenPreis = result.kosten / output.gedruckteSeiten;
    return result;
}

// A pending carry-over becomes the unit's carry-over and is stored. The units
// are the working copies of the change under way, read in its transaction and
// gone with it: they take the new values at once.
void uebertragUebernehmen(TQuery &q, std::vector<InstalledUnit> &units)
{
    for (InstalledUnit &u : units) {
        if (!u.unit.uebertragAnstehend)
            continue;
        // `wertKonto` has to be copied before it is cleared. Clearing the flag as well keeps the
        // next run from overwriting the carry-over with that 0.
        u.unit = storeEdits(q, u.unit, [](TPrinterVBM &m) {
            m.uebertrag = m.wertKonto;
            m.wertKonto = 0;
            m.uebertragAnstehend = false;
        });
    }
}

// Three statements for all units of a printer instead of three for each.
std::vector<InstalledUnit> installedUnits(TQuery &q, const QList<qint64> &typeIds, const QList<qint64> &unitIds)
{
    const std::vector<TVBM> types = getVBMs(q, typeIds);
    QList<qint64> roleIds;
    for (const TVBM &type : types)
        roleIds << type.rolleId;
    const std::vector<TVBMRolle> roles = getVBMRollen(q, roleIds);
    const std::vector<TPrinterVBM> installed = getPrinterVBMs(q, unitIds);
    std::vector<InstalledUnit> units(types.size());
    // The lists are joined by position, so the readers must give one record for each id, in the
    // order of the ids. With three types and two links the third entry has its type and role but a
    // default unit.
    for (size_t i = 0; i < units.size(); ++i) {
        units[i].vbm = types[i];
        units[i].rolle = roles[i];
        if (i < installed.size())
            units[i].unit = installed[i];
    }
    return units;
}

} // namespace

std::vector<InstalledUnit> readInstalledUnits(TQuery &q, int printerId)
{
    PrinterUnitRows rows = getPrinterUnits(q, printerId);
    std::vector<InstalledUnit> units(rows.units.size());
    for (size_t i = 0; i < units.size(); ++i)
        units[i] = {std::move(rows.types[i]), std::move(rows.roles[i]), std::move(rows.units[i])};
    return units;
}

std::vector<InstalledUnit> readInstalledUnits(TQuery &q, const QStringList &types, const QStringList &links)
{
    QList<qint64> typeIds, unitIds;
    for (const QString &type : types)
        typeIds << getIDFromString(type);
    // A unit without its link item stays empty.
    for (qsizetype i = 0; i < std::min(types.size(), links.size()); ++i)
        unitIds << getIDFromString(links.at(i));
    return installedUnits(q, typeIds, unitIds);
}

double unitsCost(const std::vector<InstalledUnit> &units, const TOutput &output, double flaeche)
{
    double kosten = 0;
    // The carry-over counts as part of the price: a price of 80 with a carry-over of 4 is spread
    // over the capacity as 84.
    for (const InstalledUnit &u : units)
        kosten += unitCost(u, u.vbm.preis + u.unit.uebertrag, output, flaeche);
    return kosten;
}

OutputKosten berechneOutputKosten(TQuery &q, const TOutput &output, bool nurSeiten, bool preisUebernehmen)
{
    const auto paper = getPaperSize(q, output.paperSizeId, output.papierHoehe, output.papierBreite);
    // Returns before the units are read, so `preisUebernehmen` has no effect together with
    // `nurSeiten`.
    if (nurSeiten)
        return priceOutput(output, *paper, nullptr);
    std::vector<InstalledUnit> units = readInstalledUnits(q, output.printerId);
    return berechneOutputKosten(q, output, *paper, units, preisUebernehmen);
}

OutputKosten berechneOutputKosten(TQuery &q, const TOutput &output, const TPaperSize &paper,
                                  std::vector<InstalledUnit> &units, bool preisUebernehmen)
{
    const OutputKosten result = priceOutput(output, paper, &units);
    // This job is priced with the old carry-over; the new one counts from the
    // next computation on.
    if (preisUebernehmen)
        uebertragUebernehmen(q, units);
    return result;
}

// Width and height are in millimetres: 210 x 297 gives 0.21 * 0.297 = 0.06237 m2 for x = 1.
double getPapierFlaeche(const TPaperSize &paper, double x)
{
    return paper.breite / 1000 * (paper.hoehe / 1000) * x;
}

GewichteteFlaechen gewichteteFlaechen(const TOutput &output, const TPaperSize &paper, int refSeiten)
{
    // The area comes from the reference pages, while the sheet factor comes from the output's own
    // paper. The three colours are added before weighting: 10, 20 and 5 percent count as 35.
    const double area = sheetsToArea(refSeiten);
    return {area, getPapierFlaeche(paper, output.blackProzent) * area,
            getPapierFlaeche(paper, output.cyanProzent + output.yellowProzent + output.magentaProzent) * area};
}

double getDurchschnittSWGrad(const TVBM &vbm, const TPrinterVBM &pvbm, const TVBMRolle &rolle)
{
    const double d = unitDominantCoverage(rolle, coverageShares(rolle, pvbm));
    return d > 0 ? d : vbm.swGrad;
}

bool hatFlagEins(QString &s)
{
    // The flag is the last character but one: "12:Name[1]" gives true and leaves "12:Name". Three
    // characters are cut without a look at the brackets, so the item must carry its flag.
    const bool eins = s.size() >= 2 && s.at(s.size() - 2) == QLatin1Char('1');
    s.chop(3);
    return eins;
}

int addPapierformatSlot(KontoFormatArray<int> &ids, KontoFormatArray<int> &seiten, int paperId, int pages)
{
    int slot = 1;
    // The first id of 0 or less ends the search, so used slots must have no gaps. With ids 4, 9, 0
    // paper 9 adds to slot 2 and gives 0, paper 5 takes slot 3 and gives 3.
    for (; slot <= kontoFormatSlots && ids[slot] > 0; ++slot) {
        if (ids[slot] == paperId) {
            seiten[slot] += pages;
            return 0;
        }
    }
    if (slot > kontoFormatSlots)
        return 0;
    ids[slot] = paperId;
    seiten[slot] = pages;
    return slot;
}

std::unique_ptr<TKonto> getOrCreateKonto(TQuery &q, int elementId, int kontoArt)
{
    auto konto = readKonto(q, elementId, kontoArt);
    if (kontoArt > 0)
        checkKonto(q, *konto, elementId, kontoArt);
    return konto;
}

const TPaperSize &OutputCostCalculator::paperSize(int id, int hoehe, int breite)
{
    // Height and width belong to the key because getPaperSize is asked with them too. References
    // given out stay valid while the calculator lives, as a std::map does not move its entries
    // when others are added.
    const auto key = std::make_tuple(id, hoehe, breite);
    auto it = m_paperSizes.find(key);
    if (it == m_paperSizes.end())
        it = m_paperSizes.emplace(key, *getPaperSize(m_query, id, hoehe, breite)).first;
    return it->second;
}

OutputKosten OutputCostCalculator::berechne(const TOutput &output, bool nurSeiten)
{
    const TPaperSize &paper = paperSize(output.paperSizeId, output.papierHoehe, output.papierBreite);
    if (nurSeiten)
        return priceOutput(output, paper, nullptr);
    // Units are kept per printer, so changes stored after the first output of a printer do not
    // show in later prices.
    auto units = m_units.find(output.printerId);
    if (units == m_units.end())
        units = m_units.insert(output.printerId, readInstalledUnits(m_query, output.printerId));
    // The pointer into the QHash is used at once and not kept: a later insert may move the
    // entries.
    return priceOutput(output, paper, &*units);
}
