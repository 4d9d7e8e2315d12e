#pragma once

#include "platform/Query.h"
#include "data/Records.h"

#include <QHash>
#include <QString>
#include <map>
#include <memory>
#include <tuple>
#include <vector>

// A consumable unit installed in a printer, with its type and role.
struct InstalledUnit
{
    TVBM vbm;
    TVBMRolle rolle;
    TPrinterVBM unit;
};

// The units installed in a printer, in the order of their rows.
std::vector<InstalledUnit> readInstalledUnits(TQuery &q, int printerId);
// The units of the parallel item lists "type id:..." and "unit id:...".
std::vector<InstalledUnit> readInstalledUnits(TQuery &q, const QStringList &types, const QStringList &links);

// What pricing one output gives.
struct OutputKosten
{
    // The cost with the units installed in its printer now; 0 when only the
    // pages were asked for.
    double kosten = 0;
    // The cost per printed page.
    double seitenPreis = 0;
    // Its pages counted in reference pages.
    int refSeiten = 0;
    // The page price stored with it.
    double alterSeitenPreis = 0;
};

// Prices one output with the units installed in its printer now. `nurSeiten`
// stops after the pages; `preisUebernehmen` moves a pending carry-over of each
// unit into its carry-over and stores it.
OutputKosten berechneOutputKosten(TQuery &q, const TOutput &output, bool nurSeiten, bool preisUebernehmen);
// The same with the output's paper size and the units installed in its
// printer read already (the job intake has them at hand).
OutputKosten berechneOutputKosten(TQuery &q, const TOutput &output, const TPaperSize &paper,
                                  std::vector<InstalledUnit> &units, bool preisUebernehmen);

// The consumable cost of `output` with the units given, `flaeche` being its
// printed area in m2.
double unitsCost(const std::vector<InstalledUnit> &units, const TOutput &output, double flaeche);

// Width x height of one sheet in m2, times x.
double getPapierFlaeche(const TPaperSize &paper, double x);

// The area of an output's reference pages, and its black and its colour
// coverage weighted by that area and by its sheet (percent x m2): what the
// booking adds to an account and the analysis to its sums.
struct GewichteteFlaechen
{
    double flaeche = 0;
    double schwarz = 0;
    double farbe = 0;
};
GewichteteFlaechen gewichteteFlaechen(const TOutput &output, const TPaperSize &paper, int refSeiten);
// The coverage in percent at which a unit has been used so far; the type's
// rated coverage when nothing was measured.
double getDurchschnittSWGrad(const TVBM &vbm, const TPrinterVBM &pvbm, const TVBMRolle &rolle);
// Strips the trailing "[1]" or "[0]" of a list item; true for "[1]".
bool hatFlagEins(QString &s);

// Adds pages under a paper id in the parallel slot arrays of an account or a
// tally (slots from 1, an id of 0 or less ends the used ones): to the id's slot,
// or else to the first free slot. Gives the slot the id newly took; 0 when it
// had one already or no slot was free.
int addPapierformatSlot(KontoFormatArray<int> &ids, KontoFormatArray<int> &seiten, int paperId, int pages);

// The account of an element, without the names of its paper sizes; one that
// is missing is created, counting from now, for a kind above 0. Id 0 when
// there is none.
std::unique_ptr<TKonto> getOrCreateKonto(TQuery &q, int elementId, int kontoArt);

// Prices many outputs in a row without writing anything: the units of a printer
// and the paper sizes are read once and reused for every later output.
class OutputCostCalculator
{
public:
    explicit OutputCostCalculator(TQuery &q) : m_query(q) {}

    // As berechneOutputKosten, without taking over any carry-over.
    OutputKosten berechne(const TOutput &output, bool nurSeiten);
    const TPaperSize &paperSize(int id, int hoehe, int breite);

private:
    TQuery &m_query;
    QHash<int, std::vector<InstalledUnit>> m_units;
    std::map<std::tuple<int, int, int>, TPaperSize> m_paperSizes; // by id, height and width
};
