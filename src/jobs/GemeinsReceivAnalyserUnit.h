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

// Prices one output with the units installed in its printer now: its cost, the
// cost per printed page, its pages counted in reference pages and the page
// price stored with it. `nurSeiten` stops after the pages; `preisUebernehmen`
// moves a pending carry-over of each unit into its carry-over and stores it.
void berechneOutputKosten(TQuery &q, const TOutput &output, double &kosten, double &seitenPreis, int &refSeiten,
                          double &alterSeitenPreis, bool nurSeiten, bool preisUebernehmen);

// The consumable cost of `output` with the units given, `flaeche` being its
// printed area in m2.
double unitsCost(const std::vector<InstalledUnit> &units, const TOutput &output, double flaeche);

// Width x height of one sheet in m2, times x.
double getPapierFlaeche(const TPaperSize &paper, double x);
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

// An account without an id yet becomes the account of element `id` of `kind`,
// counting from now, and is inserted; an account that has an id is not changed.
void checkKonto(TQuery &q, TKonto &konto, int id, int kind);
// The account of an element; one that is missing is created, counting from
// now, for a kind above 0. Id 0 when there is none.
std::unique_ptr<TKonto> getOrCreateKonto(TQuery &q, int elementId, int kontoArt);

// Prices many outputs in a row without writing anything: the units of a printer
// and the paper sizes are read once and reused for every later output.
class OutputCostCalculator
{
public:
    explicit OutputCostCalculator(TQuery &q) : m_query(q) {}

    void berechne(const TOutput &output, double &kosten, double &seitenPreis, int &refSeiten,
                  double &alterSeitenPreis, bool nurSeiten);
    const TPaperSize &paperSize(int id, int hoehe, int breite);

private:
    TQuery &m_query;
    QHash<int, std::vector<InstalledUnit>> m_units;
    std::map<std::tuple<int, int, int>, TPaperSize> m_paperSizes; // by id, height and width
};
