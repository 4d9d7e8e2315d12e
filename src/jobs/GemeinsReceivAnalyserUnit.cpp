#include "jobs/GemeinsReceivAnalyserUnit.h"

#include "jobs/ConsumableRoles.h"
#include "data/Conversions.h"
#include "data/PaperArithmetic.h"
#include "data/SQLZAMUnit.h"

#include <cmath>

namespace {

double perPage(double preis, int kapazitaet)
{
    return kapazitaet > 0 ? preis / kapazitaet : 0.0;
}

double unitCost(const InstalledUnit &u, double preis, const TOutput &o, double flaeche)
{
    const TVBMRolle &r = u.rolle;
    auto colourCharge = [&](double coverage) {
        return valuePerCoveredArea(u.unit.erfahrungsKapazitaet, preis, u.vbm.swGrad, flaeche * coverage / 100);
    };
    double cost = 0;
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

void pageFigures(const TOutput &output, const TPaperSize &paper, double &flaeche, int &refSeiten)
{
    flaeche = sheetsToAreaBySize(output.gedruckteSeiten, paper.breite, paper.hoehe);
    refSeiten = areaToRefSheets(flaeche);
}

double seitenPreisOf(double kosten, int seiten)
{
    return seiten != 0 && kosten != 0 ? kosten / seiten : 0.0;
}

} // namespace

std::vector<InstalledUnit> readInstalledUnits(TQuery &q, int printerId)
{
    const QStringList types = getPrinterVBMTypListe(q, printerId);
    const QStringList links = getPrinterVBMLinkListe(q, printerId);
    std::vector<InstalledUnit> units;
    units.reserve(types.size());
    for (qsizetype i = 0; i < types.size(); ++i) {
        InstalledUnit u;
        u.vbm = *getVBM(q, getIDFromString(types.at(i)));
        u.rolle = *getVBMRolle(q, u.vbm.rolleId);
        if (i < links.size())
            u.unit = *getPrinterVBM(q, getIDFromString(links.at(i)));
        units.push_back(std::move(u));
    }
    return units;
}

double unitsCost(const std::vector<InstalledUnit> &units, const TOutput &output, double flaeche)
{
    double kosten = 0;
    for (const InstalledUnit &u : units)
        kosten += unitCost(u, u.vbm.preis + u.unit.uebertrag, output, flaeche);
    return kosten;
}

void berechneOutputKosten(TQuery &q, const TOutput &output, double &kosten, double &seitenPreis, int &refSeiten,
                          double &alterSeitenPreis, bool nurSeiten, bool preisUebernehmen)
{
    kosten = 0;
    seitenPreis = 0;
    const auto paper = getPaperSize(q, output.paperSizeId, output.papierHoehe, output.papierBreite);
    double flaeche = 0;
    pageFigures(output, *paper, flaeche, refSeiten);
    alterSeitenPreis = output.seitenPreis;
    if (nurSeiten)
        return;

    std::vector<InstalledUnit> units = readInstalledUnits(q, output.printerId);
    for (InstalledUnit &u : units) {
        // This job is still priced with the old carry-over; the new one counts
        // from the next computation on.
        const double preis = u.vbm.preis + u.unit.uebertrag;
        if (u.unit.uebertragAnstehend && preisUebernehmen) {
            u.unit.uebertrag = u.unit.wertKonto;
            u.unit.wertKonto = 0;
            u.unit.uebertragAnstehend = false;
            savePrinterVBM(q, u.unit, false);
        }
        kosten += unitCost(u, preis, output, flaeche);
    }
    seitenPreis = seitenPreisOf(kosten, output.gedruckteSeiten);
}

double getPapierFlaeche(const TPaperSize &paper, double x)
{
    return paper.breite / 1000 * (paper.hoehe / 1000) * x;
}

double getDurchschnittSWGrad(const TVBM &vbm, const TPrinterVBM &pvbm, const TVBMRolle &rolle)
{
    const bool measured = rolle.toner || rolle.tinte;
    auto share = [&](bool colour, double area) {
        return measured && colour && area > 0 ? area * 100 / pvbm.druckFlaeche : 0.0;
    };
    const double black = share(rolle.black, pvbm.blackFlaeche);
    const double cyan = share(rolle.cyan, pvbm.cyanFlaeche);
    const double yellow = share(rolle.yellow, pvbm.yellowFlaeche);
    const double magenta = share(rolle.magenta, pvbm.magentaFlaeche);

    double result = black;
    if (istDreiFarben(rolle)) {
        result = strictlyLargest({cyan, yellow, magenta}).value_or(result);
    } else {
        for (double colour : {cyan, yellow, magenta})
            if (colour > 0)
                result = colour;
    }
    if (istVierFarben(rolle))
        result = strictlyLargest({cyan, yellow, magenta, black}).value_or(result);
    // A unit with no printed area cannot give a share.
    return result > 0 && std::isfinite(result) ? result : vbm.swGrad;
}

bool hatFlagEins(QString &s)
{
    const bool eins = s.size() >= 2 && s.at(s.size() - 2) == QLatin1Char('1');
    s.chop(3);
    return eins;
}

int addPapierformatSlot(KontoFormatArray<int> &ids, KontoFormatArray<int> &seiten, int paperId, int pages)
{
    int slot = 1;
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

void checkKonto(TQuery &q, TKonto &konto, int id, int kind)
{
    if (konto.id != 0)
        return;
    konto.elementId = id;
    konto.kontoArt = kind;
    konto.startDatum = nowDateTime();
    saveKonto(q, konto, true);
}

std::unique_ptr<TKonto> getOrCreateKonto(TQuery &q, int elementId, int kontoArt)
{
    auto konto = getKonto(q, elementId, kontoArt);
    if (kontoArt > 0)
        checkKonto(q, *konto, elementId, kontoArt);
    return konto;
}

const TPaperSize &OutputCostCalculator::paperSize(int id, int hoehe, int breite)
{
    const auto key = std::make_tuple(id, hoehe, breite);
    auto it = m_paperSizes.find(key);
    if (it == m_paperSizes.end())
        it = m_paperSizes.emplace(key, *getPaperSize(m_query, id, hoehe, breite)).first;
    return it->second;
}

void OutputCostCalculator::berechne(const TOutput &output, double &kosten, double &seitenPreis, int &refSeiten,
                                    double &alterSeitenPreis, bool nurSeiten)
{
    kosten = 0;
    seitenPreis = 0;
    double flaeche = 0;
    pageFigures(output, paperSize(output.paperSizeId, output.papierHoehe, output.papierBreite), flaeche, refSeiten);
    alterSeitenPreis = output.seitenPreis;
    if (nurSeiten)
        return;
    auto units = m_units.find(output.printerId);
    if (units == m_units.end())
        units = m_units.insert(output.printerId, readInstalledUnits(m_query, output.printerId));
    kosten = unitsCost(*units, output, flaeche);
    seitenPreis = seitenPreisOf(kosten, output.gedruckteSeiten);
}
