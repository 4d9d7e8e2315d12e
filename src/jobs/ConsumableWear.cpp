/*
 * Decides after a booked job whether a unit has passed its capacity and what follows. The capacity
 * is first stretched to what was printed, up to a limit, and the value account is adjusted to the
 * new price per area or page. If the limit is passed or too little value is left, the unit is
 * archived, and m continues as its successor with the surplus. Units with a known coverage are
 * judged by area, others by pages.
 */
#include "jobs/JobIntake.h"

#include "jobs/ConsumableRoles.h"
#include "settings/INIUnit.h"
#include "data/PaperArithmetic.h"
#include "data/SQLZAMUnit.h"

#include <cmath>

namespace {

// Percentages of the printed area, not areas; a colour that is not booked stays 0.
struct Shares
{
    double black = 0, cyan = 0, yellow = 0, magenta = 0;
};

// The share of each colour of the role in the unit's printed area.
Shares sharesOf(const TPrinterVBM &m, const TVBMRolle &r)
{
    // An area of 30 in 600 printed gives 5; a colour outside the role, or a unit without printed
    // area, gives 0.
    auto share = [&](bool colour, double area) {
        return colour && area > 0 && m.druckFlaeche > 0 ? area * 100 / m.druckFlaeche : 0.0;
    };
    return {share(r.black, m.blackFlaeche), share(r.cyan, m.cyanFlaeche), share(r.yellow, m.yellowFlaeche),
            share(r.magenta, m.magentaFlaeche)};
}

double dominantShare(const Shares &s, bool vierFarben, bool dreiFarben)
{
    if (vierFarben || dreiFarben)
        return dominantCoverage(vierFarben, s.black, s.cyan, s.yellow, s.magenta);
    double d = 0;
    // For other roles the last share above 0 wins, not the largest, so black goes before the
    // colours.
    for (double share : {s.cyan, s.yellow, s.magenta, s.black})
        if (share > 0)
            d = share;
    return d;
}

// The reverse of sharesOf: a share of 5 in an area of 400 gives 20.
void setCoveredAreas(TPrinterVBM &m, double area, const Shares &s)
{
    m.blackFlaeche = area * s.black / 100;
    m.cyanFlaeche = area * s.cyan / 100;
    m.yellowFlaeche = area * s.yellow / 100;
    m.magentaFlaeche = area * s.magenta / 100;
}

double roundHalfEven(double x)
{
    // Halves go to the even neighbour in the default rounding mode: 1102.5 becomes 1102.
    return std::nearbyint(x);
}

// The unit keeps less than a tenth of its price: it counts as used up.
bool residualTooLow(double preis, double wertKonto)
{
    // Without a price there is nothing to keep.
    if (preis == 0)
        return false;
    // The account is negative as value is used: price 50 with -46 leaves 8 percent, too low; with
    // -40 it leaves 20.
    return preis + wertKonto < 0 || (preis + wertKonto) * 100 / preis < 10;
}

} // namespace

// Expects the job to be counted in m already: its area and pages are taken back out below to find
// what lay within the old capacity. m is changed in memory; what is stored here are the archived
// units.
void TJobIntake::istVBMVerbraucht(const TVBM &vbm, const TZAMPrinter &printer, TPrinterVBM &m,
                                  const TVBMRolle &rolle, const TPaperSize &paper, bool vierFarben, bool dreiFarben,
                                  bool farbeGebucht, const QString &computerName, double gedeckteFlaeche,
                                  double flaeche, int seiten)
{
    // Taken before m changes, as the loop below overwrites the areas they come from. Without
    // booked colour they are all 0, which leads to counting by pages.
    const Shares shares = farbeGebucht ? sharesOf(m, rolle) : Shares{};
    const double d = dominantShare(shares, vierFarben, dreiFarben);
    // A capacity of 1000 with 10 percent allowed gives 1100.
    const double limit = vbm.seitenKapazitaet + vbm.seitenKapazitaet * double(iniMaxProzVBM) / 100;
    const double preis = vbm.preis + m.uebertrag;

    auto notice = [&](const QString &message) {
        notify(computerName, QStringLiteral("ZAM\r") + message + QLatin1Char('\r') + QString(MSG_SUP)
                                 + QLatin1Char(':') + vbm.bezeichnung.str() + QLatin1Char('\r') + QString(MSG_PRINTER)
                                 + QLatin1Char(':') + printer.bezeichnung.str());
    };
    // Archives m as it stands at the call, so the counters have to be set to the retiring unit's
    // values first.
    auto archive = [&] {
        TVBMVerbraucht used;
        makeVBMVerbraucht(vbm, m, used, nowDateTime(), MSG_AUTOCHANGED);
        saveVBMVerbraucht(m_query, used, true);
    };

    // Without a rated coverage the covered area cannot be compared with the
    // capacity: such a unit is counted by pages.
    if (d > 0 && vbm.swGrad > 0) {
        // The printed area that a capacity lasts for at coverage d: 1000 sheets rated at 5 last
        // for the area of 500 at 10.
        auto coveredArea = [&](int sheets) { return vbm.swGrad * sheetsToArea(sheets) / d; };
        auto cost = [&](int kapazitaet, double area) {
            return valuePerCoveredArea(kapazitaet, preis, vbm.swGrad, area);
        };
        // The part of this job's covered area that a stretch of printed area holds.
        auto coveredPart = [&](double area) { return flaeche > 0 ? gedeckteFlaeche * area / flaeche : 0.0; };

        const double rated = coveredArea(vbm.seitenKapazitaet);
        double k = coveredArea(m.erfahrungsKapazitaet);
        if (m.druckFlaeche <= k)
            return;
        // Capacity and account are kept because a stretch that leaves too little value is undone
        // below.
        const int m9Old = m.erfahrungsKapazitaet;
        const double m10Old = m.wertKonto;
        // With 520 sheets' area printed where 500 were expected, the capacity grows by 20 * 10 / 5
        // = 40 on paper of the same size.
        m.erfahrungsKapazitaet += areaToSheets((m.druckFlaeche - k) * d / vbm.swGrad, paper.breite, paper.hoehe);
        if (m.wertKonto >= 0)
            m.wertKonto = 0;
        bool usedUp = false;
        if (m.erfahrungsKapazitaet > limit) {
            m.erfahrungsKapazitaet = int(roundHalfEven(limit));
            usedUp = true;
        } else if (m.druckFlaeche > rated && iniSendInfoUser) {
            notice(MSG_CHECKSUPEXPLARGTHMANCAP);
        }

        const double kNew = coveredArea(m.erfahrungsKapazitaet);
        const double kOld = coveredArea(m9Old);
        // Of a job of 50 that ends 20 past the old capacity, 30 lay within it; beyond is what even
        // the new capacity does not hold.
        const double within = flaeche - (m.druckFlaeche - kOld);
        double beyond = std::max(0.0, m.druckFlaeche - kNew);
        const double c1 = sheetsToArea(m9Old) > 0 ? cost(m9Old, coveredPart(within)) : 0.0;
        // The whole job is priced at the new capacity; the part within the old one, at its old
        // price, and the part beyond the new one are taken off again.
        m.wertKonto -= cost(m.erfahrungsKapazitaet, gedeckteFlaeche) - c1
            - cost(m.erfahrungsKapazitaet, coveredPart(beyond));
        k = kNew;
        // The stretch is undone: the unit retires at its old capacity, and everything printed past
        // that goes to the successor.
        if (residualTooLow(vbm.preis, m.wertKonto)) {
            m.erfahrungsKapazitaet = m9Old;
            m.wertKonto = m10Old;
            usedUp = true;
            k = kOld;
            beyond = m.druckFlaeche - kOld;
        }
        if (!usedUp)
            return;

        bool more = false;
        // One job may use up several units. With k 500 and 1200 beyond, three units of 500 are
        // archived and m goes on with 200.
        do {
            // A capacity of no area retires the unit once.
            more = k > 0 && beyond > k;
            m.druckFlaeche = k;
            m.klicks = areaToSheets(k, paper.breite, paper.hoehe);
            setCoveredAreas(m, k, shares);
            archive();
            m.klicks = areaToSheets(beyond, paper.breite, paper.hoehe);
            m.druckFlaeche = beyond;
            m.einbauDatum = nowDateTime();
            setCoveredAreas(m, beyond, shares);
            // Only the last successor takes the account over as its carry-over, after the final
            // archiving has still seen it as the account.
            if (!more) {
                m.uebertrag = m.wertKonto;
                m.wertKonto = 0;
            }
            beyond -= k;
            if (iniSendInfoUser)
                notice(MSG_DBSUPSAVEDASUSED);
        } while (more);
        return;
    }

    // Tells whether the account passes to the successor at once or is only marked as pending.
    bool takeOver = false;
    if (m.klicks > m.erfahrungsKapazitaet) {
        const int m9Old = m.erfahrungsKapazitaet;
        const double m10Old = m.wertKonto;
        // Stretched straight to the pages printed, then cut to the limit if that is passed.
        m.erfahrungsKapazitaet = m.klicks;
        if (m.erfahrungsKapazitaet > limit) {
            m.erfahrungsKapazitaet = int(roundHalfEven(limit));
            if (m.wertKonto >= 0)
                m.wertKonto = 0;
        } else if (m.klicks > vbm.seitenKapazitaet && iniSendInfoUser) {
            notice(MSG_CHECKSUPEXPLARGTHMANCAP);
        }
        // A capacity of 0 gives a price of 0 instead of a division by zero.
        auto perPage = [&](int kapazitaet) { return kapazitaet > 0 ? preis / kapazitaet : 0.0; };
        const double pOld = perPage(m9Old);
        const double pNew = perPage(m.erfahrungsKapazitaet);
        const int extra = m.klicks - m9Old;
        const int within = seiten - extra;
        const int beyond = m.klicks - m.erfahrungsKapazitaet;
        // With a value of 51, capacity 1000 and a job of 50 ending at page 1020, the account loses
        // 50 * 0.05 - 30 * 0.051 = 0.97.
        m.wertKonto -= seiten * pNew - within * pOld - beyond * pNew;
        if (beyond > 0) {
            // The account is scaled from the kept pages to the full capacity: 1100 with 20 beyond
            // multiplies it by 1100 / 1080.
            const int kept = m.erfahrungsKapazitaet - beyond;
            m.wertKonto = kept > 0 ? m.wertKonto * m.erfahrungsKapazitaet / kept : 0.0;
            if (m.wertKonto == 0)
                takeOver = true;
        }
        // Back to the old capacity, which is below the page count, so the unit is retired further
        // down.
        if (residualTooLow(vbm.preis, m.wertKonto)) {
            takeOver = true;
            m.erfahrungsKapazitaet = m9Old;
            m.wertKonto = m10Old;
        }
    }
    if (m.erfahrungsKapazitaet >= m.klicks)
        return;

    const int capacity = m.erfahrungsKapazitaet;
    int rest = m.klicks - capacity;
    bool more = false;
    // At capacity 1000 and 2300 pages, two units of 1000 are archived and m goes on with 300.
    do {
        // A capacity of no pages retires the unit once.
        more = capacity > 0 && capacity < rest;
        m.klicks = capacity;
        m.druckFlaeche = sheetsToArea(capacity);
        // Units counted by pages have no usable colour shares, so their covered areas are cleared,
        // for the successor too.
        setCoveredAreas(m, 0, {});
        archive();
        m.klicks = rest;
        m.druckFlaeche = sheetsToAreaBySize(rest, paper.breite, paper.hoehe);
        m.einbauDatum = nowDateTime();
        if (!more) {
            // Otherwise the account stays where it is, and uebertragAnstehend records that its
            // carry-over is still to come.
            if (takeOver) {
                m.uebertrag = m.wertKonto;
                m.wertKonto = 0;
                m.uebertragAnstehend = false;
            } else {
                m.uebertragAnstehend = true;
            }
        }
        rest -= capacity;
        if (iniSendInfoUser)
            notice(MSG_DBSUPSAVEDASUSED);
    } while (more);
}
