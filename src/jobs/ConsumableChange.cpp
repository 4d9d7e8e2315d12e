/*
 * Carries out the change of a consumable that a client reports. vbmWechselDurchfueren takes the
 * fields from the message, checks that the unit belongs to the named printer, runs vbmWechseln
 * with retries and answers the client. vbmWechseln archives the unit as it was, lets
 * correctCapacity settle capacity and unused value, and only then clears the counters these steps
 * read.
 */
#include "jobs/ConsumableChange.h"
#include "jobs/JobIntake.h"

#include "data/Conversions.h"
#include "jobs/GemeinsReceivAnalyserUnit.h"
#include "settings/INIUnit.h"
#include "data/PaperArithmetic.h"
#include "data/SQLZAMUnit.h"
#include "data/StoredRowChange.h"
#include "data/UnitVariables.h"
#include "platform/TurnWaiting.h"

namespace {

// Restates the unit's capacity by what it really yielded and books the value
// it left unused into its carry-over.
void correctCapacity(TPrinterVBM &m, const TVBM &v, double d, double formerCarryOver)
{
    // The former capacity, needed for the prices below after the field has been changed, and as
    // the fallback at the end.
    const int k = m.erfahrungsKapazitaet;
    // Without a rated coverage the yield can only be counted in pages.
    if (d > 0 && v.swGrad > 0) {
        // The area the capacity should have covered at coverage d. Rated 5, measured 10 and 1000
        // sheets give the area of 500.
        const double shouldPrint = v.swGrad * sheetsToArea(k) / d;
        if (shouldPrint - m.druckFlaeche > 0)
            m.uebertrag += valuePerCoveredArea(k, v.preis + formerCarryOver, v.swGrad,
                                               (shouldPrint - m.druckFlaeche) * d / 100);
        // Having printed only 400 of those 500 sheets' area, the unit loses 100 * 10 / 5 = 200 and
        // is left with 800.
        m.erfahrungsKapazitaet += areaToRefSheets((m.druckFlaeche - shouldPrint) * d / v.swGrad);
    } else {
        // At a value of 50 for 1000 pages, 800 printed pages leave 200 * 0.05 = 10 to carry over;
        // 1100 pages take 5 off.
        const double perPage = k > 0 ? (v.preis + formerCarryOver) / k : 0.0;
        m.uebertrag += (k - m.klicks) * perPage;
        m.erfahrungsKapazitaet = m.klicks;
    }
    // A unit removed without having printed would learn a capacity of 0; it keeps the former one.
    if (m.erfahrungsKapazitaet == 0)
        m.erfahrungsKapazitaet = k;
}

} // namespace

TPrinterVBM vbmWechseln(TQuery &q, int unitId, TDateTime ausbauDatum, const QString &bemerkung)
{
    return changeStoredRow(q, getPrinterVBM, unitId, [&](TPrinterVBM &m) {
        if (m.id == 0)
            return;
        const auto vbm = getVBM(q, m.vbmId);
        // Archived first, while the counters, areas and account still are those of the removed
        // unit.
        TVBMVerbraucht used;
        makeVBMVerbraucht(*vbm, m, used, ausbauDatum, bemerkung);
        saveVBMVerbraucht(q, used, true);

        // Measured from the colour areas, so it has to be taken before they are cleared.
        const double coverage = getDurchschnittSWGrad(*vbm, m, *getVBMRolle(q, vbm->rolleId));
        // Part of the old unit's value, kept because the next line overwrites it; correctCapacity
        // then adds to the new carry-over.
        const double formerCarryOver = m.uebertrag;
        m.uebertrag = m.wertKonto;
        m.wertKonto = 0;
        correctCapacity(m, *vbm, coverage, formerCarryOver);

        m.klicks = 0;
        m.druckFlaeche = 0;
        m.einbauDatum = nowDateTime();
        m.blackFlaeche = m.cyanFlaeche = m.yellowFlaeche = m.magentaFlaeche = 0;
    });
}

void TJobIntake::vbmWechselDurchfueren(const QString &text)
{
    const TDateTime ausbauDatum = strToDateTime(getAttributWert(2, text));
    const int unitId = strToInteger(getAttributWert(3, text));
    const int printerId = strToInteger(getAttributWert(4, text));
    const QString bemerkung = getAttributWert(5, text);
    const QString computer = getAttributWert(6, text);

    m_pendingNotices.clear();
    aktPrinterVBM = getPrinterVBM(m_query, unitId);
    aktVBM = getVBM(m_query, aktPrinterVBM->vbmId);
    const TPrinterVBM &m = *aktPrinterVBM;
    const TVBM &v = *aktVBM;

    // An unknown unit, or one that stands in another printer, changes nothing; the client is told
    // to try again.
    if (m.id == 0 || m.printerId != printerId) {
        notify(computer, v.bezeichnung.str() + QLatin1Char('\r') + QString(MSG_SUPNOTCHANGED) + QLatin1Char('\r')
                             + QString(MSG_RESATRTCLIENTTRYAGAIN) + QLatin1Char('\r') + QString(MSG_NOTEPRINTLISTMISS));
        sendNotices();
        return;
    }

    // Each attempt runs vbmWechseln anew, which reads the row again. The confirmation is queued
    // only after this has returned.
    retryWhileBusy(m_query.database(), patience, [&] {
        takeWhenStored(m_query.database(), *aktPrinterVBM, vbmWechseln(m_query, unitId, ausbauDatum, bemerkung));
    });

    notify(computer, v.bezeichnung.str() + QLatin1Char('\r') + QString(MSG_ZAMSERVERCONFIRM) + QLatin1Char('\r')
                         + QString(MSG_SUPCHANGED));
    sendNotices();
}
