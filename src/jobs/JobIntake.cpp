/*
 * Takes a received print job into the database. storeJob finds or creates the computer, user and
 * printer, stores the output and lets bookJob book the wear of the units, the accounts and the
 * printer's counters, all in one transaction. zamDBzuordnung repeats that whole step while the
 * database is busy and sends the notices gathered in m_pendingNotices only afterwards. The flags
 * virtuellerDrucker and kostenRechnungAktiv are set anew for each job from its printer and decide
 * what is stored and booked.
 */
#include "jobs/JobIntake.h"

#include "jobs/ConsumableRoles.h"
#include "data/Conversions.h"
#include "platform/Database.h"
#include "jobs/GemeinsReceivAnalyserUnit.h"
#include "data/PaperArithmetic.h"
#include "data/SQLZAMUnit.h"
#include "platform/TurnWaiting.h"

namespace {

// Both names must match, in upper or lower case. Such a job still creates its computer, user and
// printer, but storeJob neither stores an output for it nor books it.
bool istPrinterDetection(const TOutput &output)
{
    return output.anwendung.str().toUpper() == QLatin1String("ZAMCLIENT")
        && output.dokumentName.str().toUpper() == QLatin1String("PRINTER DETECTION");
}

// The element found by its name; a name not known yet makes a new element, and
// no name at all, or one that would be stored empty (only double quotes, say),
// stands for the catch-all row 1.
template <typename MakeNew>
int foundOrNew(int found, const QString &name, MakeNew makeNew)
{
    if (found != 0)
        return found;
    return storedText(name).isEmpty() ? 1 : makeNew();
}

int newComputer(TQuery &q, const TZAMRecord &job)
{
    TComputer computer;
    computer.macAdresse = job.macAdresse;
    computer.dnsName = job.computerName;
    computer.betriebssystem = job.betriebssystem;
    computer.ipAdresse = job.ipAdresse;
    computer.arbeitsgruppe = job.arbeitsgruppe;
    computer.domaene = job.domaene;
    saveComputer(q, computer, true);
    return computer.id;
}

int newUser(TQuery &q, const TZAMRecord &job)
{
    TUser user;
    user.userName = job.userName;
    user.bemerkung = job.bemerkung;
    saveUser(q, user, true);
    return user.id;
}

// A new printer also gets a first unit of type 1, so that there is a row on which wear can be
// booked and by which jobs can be priced. The printer is saved first because the unit refers to
// its id.
int newPrinter(TQuery &q, const TZAMRecord &job, const TVBM &standardVBM)
{
    TZAMPrinter printer;
    printer.bezeichnung = job.printerName;
    printer.anschlussReal = job.anschlussReal;
    printer.aufloesung = job.aufloesung;
    printer.treiber = job.treiber;
    printer.qualitaet = job.qualitaet;
    printer.druckerOrt = job.druckerOrt;
    printer.treiberVersion = job.treiberVersion;
    printer.meldungen = job.meldungen;
    printer.farbDrucker = job.farbDrucker;
    printer.duplex = job.duplex;
    printer.freigabe = job.freigabe;
    printer.anschluss = job.anschluss;
    printer.zaehlerStartDatum = nowDateTime();
    printer.rgbCmykModus = printer.farbDrucker ? 1 : 0;
    // The manufacturer is looked up by the printer's name; when none is found, row 1 is used.
    const int hersteller = findHerstellerID(q, printer.bezeichnung);
    printer.herstellerId = hersteller != 0 ? hersteller : 1;
    savePrinter(q, printer, true);

    TPrinterVBM firstUnit;
    firstUnit.printerId = printer.id;
    firstUnit.vbmId = 1;
    firstUnit.einbauDatum = nowDateTime();
    // The experienced capacity starts at the page capacity of the standard type. Per-page pricing
    // divides by it, and at 0 such a unit would cost nothing.
    firstUnit.erfahrungsKapazitaet = standardVBM.seitenKapazitaet;
    savePrinterVBM(q, firstUnit, true);
    return printer.id;
}

TOutput outputOf(const TZAMRecord &job, int userId, int computerId, int printerId)
{
    TOutput o;
    o.userId = userId;
    o.computerId = computerId;
    o.printerId = printerId;
    o.paperSizeId = job.paperSizeId;
    o.papierSchacht = job.papierSchacht;
    o.seitenZahl = job.seitenZahl;
    o.dokumentZahl = job.dokumentZahl;
    o.gedruckteSeiten = job.gedruckteSeiten;
    o.papierHoehe = job.papierHoehe;
    o.papierBreite = job.papierBreite;
    o.druckQualitaet = job.qualitaet;
    o.anwendung = job.anwendung;
    o.dokumentName = job.dokumentName;
    o.startZeit = job.startZeit;
    o.endZeit = job.endZeit;
    o.querFormat = job.querFormat;
    o.absteigend = job.absteigend;
    // Black alone is no colour print.
    o.farbDruck = job.cyanProzent > 0 || job.magentaProzent > 0 || job.yellowProzent > 0;
    o.duplex = job.duplex;
    o.sortiert = job.sortiert;
    o.geheftet = job.geheftet;
    o.cyanProzent = job.cyanProzent;
    o.yellowProzent = job.yellowProzent;
    o.magentaProzent = job.magentaProzent;
    o.blackProzent = job.blackProzent;
    o.virtuell = job.virtuell;
    return o;
}

// What booking one job on a unit leaves for the wear check.
struct UnitBooking
{
    bool farbeGebucht = false;
    double gedeckteFlaeche = 0;
};

UnitBooking bookOnUnit(InstalledUnit &u, const TOutput &o, double flaeche)
{
    const TVBMRolle &r = u.rolle;
    TPrinterVBM &m = u.unit;
    // Clicks and area count only for units that take part: a black job of 10 pages adds 10 clicks
    // to a black toner and to a drum without a colour, but none to a cyan toner. Units with
    // `heizung` or `sonstige` take part in every job.
    const bool printsThisJob = (r.cyan && o.cyanProzent > 0) || (r.yellow && o.yellowProzent > 0)
        || (r.magenta && o.magentaProzent > 0) || (r.black && o.blackProzent > 0) || (r.drum && !hatFarbe(r))
        || r.heizung || r.sonstige;
    if (printsThisJob) {
        m.klicks += o.gedruckteSeiten;
        m.druckFlaeche += flaeche;
    }

    UnitBooking booking;
    auto covered = [&](double coverage) { return flaeche * coverage / 100; };
    const bool vier = istVierFarben(r);
    const bool drei = istDreiFarben(r);
    if (!vier && !drei) {
        // `area` is a reference into the unit, so adding to it in the loop changes the unit's own
        // counter although the array is const.
        const struct { bool flag; double coverage; double &area; } colours[] = {
            {r.black, o.blackProzent, m.blackFlaeche},
            {r.cyan, o.cyanProzent, m.cyanFlaeche},
            {r.yellow, o.yellowProzent, m.yellowFlaeche},
            {r.magenta, o.magentaProzent, m.magentaFlaeche},
        };
        for (const auto &colour : colours) {
            if (!colour.flag)
                continue;
            booking.farbeGebucht = true;
            colour.area += covered(colour.coverage);
            booking.gedeckteFlaeche = covered(colour.coverage);
        }
        return booking;
    }
    // A combined unit records the area of each of its colours, black only when it has four, but
    // reports the dominant coverage for the wear check, the same measure by which unitCost prices
    // it.
    booking.farbeGebucht = true;
    if (vier)
        m.blackFlaeche += covered(o.blackProzent);
    m.cyanFlaeche += covered(o.cyanProzent);
    m.yellowFlaeche += covered(o.yellowProzent);
    m.magentaFlaeche += covered(o.magentaProzent);
    booking.gedeckteFlaeche =
        covered(dominantCoverage(vier, o.blackProzent, o.cyanProzent, o.yellowProzent, o.magentaProzent));
    return booking;
}

} // namespace

TJobIntake::TJobIntake(TQuery &query)
    : m_query(query),
      m_sendNotice([](const QString &computer, const QString &text) { netSendMessage(text, computer); })
{
}

void TJobIntake::zamDBzuordnung(const TZAMRecord &jobRecord, const TVBM &standardVBM)
{
    // storeJob may run several times, so it must not do anything a rollback cannot undo. Notices
    // therefore wait until it has succeeded; if it throws in the end, none is sent.
    retryWhileBusy(m_query.database(), patience, [&] { storeJob(jobRecord, standardVBM); });
    sendNotices();
}

void TJobIntake::storeJob(const TZAMRecord &jobRecord, const TVBM &standardVBM)
{
    // Drops what an attempt that failed has queued; otherwise its notices would go out twice.
    m_pendingNotices.clear();
    Transaction transaction(m_query.database(), intakeStatementLimit);

    virtuellerDrucker = false;
    const int computerId = foundOrNew(findComputerID(m_query, jobRecord.computerName), jobRecord.computerName,
                                      [&] { return newComputer(m_query, jobRecord); });
    const int userId = foundOrNew(findUserID(m_query, jobRecord.userName), jobRecord.userName,
                                  [&] { return newUser(m_query, jobRecord); });
    std::unique_ptr<TZAMPrinter> printer = findPrinter(m_query, jobRecord.printerName, jobRecord.anschlussReal,
                                                       jobRecord.freigabe, jobRecord.anschluss);
    // The search has failed already, hence the 0: a job with a printer name makes a new printer,
    // one without gets row 1. The record is then read back, since its flags are needed below.
    if (!printer)
        printer = getPrinter(m_query, foundOrNew(0, jobRecord.printerName,
                                                 [&] { return newPrinter(m_query, jobRecord, standardVBM); }));
    const int printerId = printer->id;
    virtuellerDrucker = printer->virtuell;
    kostenRechnungAktiv = printer->kostenRechnungBereit;

    TOutput output = outputOf(jobRecord, userId, computerId, printerId);
    const bool detection = istPrinterDetection(output);
    if (!virtuellerDrucker && !detection)
        saveOutput(m_query, output, true);
    // `virtuellerDrucker` is not asked here: a job on a virtual printer has no output row but is
    // still booked if its printer is ready for costing. bookJob must not rely on a stored output.
    if (kostenRechnungAktiv && !detection)
        bookJob(output, *printer);

    // An exception before this point takes back the new computer, user and printer too, so a
    // repeated attempt does not create them twice.
    transaction.commit();
}

void TJobIntake::bookJob(const TOutput &constOutput, TZAMPrinter &printer)
{
    TOutput output = constOutput;
    // Copied before any step gets `printer`, so that saveChanges at the end can compare against
    // the state as read.
    const TZAMPrinter storedPrinter = printer;
    const auto paper = getPaperSize(m_query, output.paperSizeId, output.papierHoehe, output.papierBreite);
    std::vector<InstalledUnit> units = readInstalledUnits(m_query, output.printerId);
    const double flaeche = sheetsToAreaBySize(output.gedruckteSeiten, paper->breite, paper->hoehe);

    // The computer to notify is read only when there is something to tell it.
    const qsizetype noticesBefore = m_pendingNotices.size();
    for (InstalledUnit &u : units) {
        const TPrinterVBM stored = u.unit;
        const UnitBooking booking = bookOnUnit(u, output, flaeche);
        // Cleared before the wear check and not after it, so that a carry-over announced by the
        // check is still pending when the job is priced.
        u.unit.uebertragAnstehend = false;
        istVBMVerbraucht(u.vbm, printer, u.unit, u.rolle, *paper, istVierFarben(u.rolle), istDreiFarben(u.rolle),
                         booking.farbeGebucht, QString(), booking.gedeckteFlaeche, flaeche, output.gedruckteSeiten);
        saveChanges(m_query, stored, u.unit);
    }
    // Only notices queued by the loop above get the computer's name; those already in the list
    // keep theirs.
    if (m_pendingNotices.size() > noticesBefore) {
        const QString computerName = getComputer(m_query, output.computerId)->dnsName.str();
        for (qsizetype i = noticesBefore; i < m_pendingNotices.size(); ++i)
            m_pendingNotices[i].first = computerName;
    }

    // The job is priced with the units as they are stored now: read back,
    // their values are those the database holds, to the last digit.
    QList<qint64> unitIds;
    // The ids are collected after the wear check, from the units as it left them. The records read
    // back are matched by position, so they must come in the order of `unitIds`.
    for (const InstalledUnit &u : units)
        unitIds << u.unit.id;
    const std::vector<TPrinterVBM> stored = getPrinterVBMs(m_query, unitIds);
    for (size_t i = 0; i < units.size(); ++i)
        units[i].unit = stored[i];
    KontenAktualisieren(output, *paper, units, printer);

    // Raised only after KontenAktualisieren has had the printer, so this job's pages are not yet
    // in the counters it sees. Paper and clicks both grow by the printed pages.
    printer.papierZaehler += output.gedruckteSeiten;
    printer.klickZaehler += output.gedruckteSeiten;
    printer.druckFlaeche += flaeche;
    saveChanges(m_query, storedPrinter, printer);
}

void TJobIntake::notify(const QString &computer, const QString &text)
{
    m_pendingNotices.append({computer, text});
}

void TJobIntake::sendNotices()
{
    // The list is emptied before the first notice goes out, so a sender that throws leaves nothing
    // behind to be sent again.
    const auto notices = std::exchange(m_pendingNotices, {});
    for (const auto &[computer, text] : notices)
        m_sendNotice(computer, text);
}
