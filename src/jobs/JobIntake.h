#pragma once

#include "platform/Query.h"
#include "data/Records.h"
#include "jobs/GemeinsReceivAnalyserUnit.h"
#include "jobs/ZAMRecord.h"

#include <QList>
#include <QPair>
#include <QString>
#include <chrono>
#include <functional>

// The intake of client job records: finds or creates the computer, user and
// printer of a job, stores the output, wears the printer's consumables down,
// books the cost on the accounts and grows the printer's counters. It also
// carries out a consumable change requested by a command text.
//
// Every job (and every change) is stored whole or not at all; the notices to
// the printing computer go out only after it has been stored. Nobody is there
// to repeat a job that meets a database other programs keep busy: it waits
// its turn, for up to `patience`.
class TJobIntake
{
public:
    static constexpr std::chrono::seconds patience{60};

    // Sends a notice text to a computer; "net send" unless replaced.
    using NoticeSender = std::function<void(const QString &computer, const QString &text)>;

    explicit TJobIntake(TQuery &query);
    void setNoticeSender(NoticeSender sender) { m_sendNotice = std::move(sender); }

    // Processes one job record. `standardVBM` gives the capacity of the first
    // unit of a newly found printer.
    void zamDBzuordnung(const TZAMRecord &jobRecord, const TVBM &standardVBM);

    // Decides, after a job was booked on a unit, whether the unit has printed
    // beyond its capacity; extends the capacity or retires the unit into the
    // history and restarts the row with the overflow. Changes `pvbm` in memory.
    void istVBMVerbraucht(const TVBM &vbm, const TZAMPrinter &printer, TPrinterVBM &pvbm, const TVBMRolle &rolle,
                          const TPaperSize &paper, bool vierFarben, bool dreiFarben, bool farbeGebucht,
                          const QString &computerName, double gedeckteFlaeche, double flaeche, int seiten);

    // Prices the output with the units installed in its printer as they
    // stand now, stores its page price and books it on the accounts of its
    // user, printer, user group, cost centre, room, building and location.
    void KontenAktualisieren(TOutput &output, const TPaperSize &paper, std::vector<InstalledUnit> &units,
                             const TZAMPrinter &printer);
    void updateKonto(TKonto &konto, const TOutput &output, const TPaperSize &paper, double cost, int refPages);

    // Changes an installed unit as a command text asks (attributes A2 removal
    // date, A3 unit, A4 printer, A5 remark, A6 computer to notify).
    void vbmWechselDurchfueren(const QString &text);

    // The flags of the printer of the last job.
    bool virtuellerDrucker = false;
    bool kostenRechnungAktiv = false;

private:
    // Stores one job in one transaction.
    void storeJob(const TZAMRecord &jobRecord, const TVBM &standardVBM);
    // Books a stored job on the consumables and accounts and grows the counters of `printer`, its printer.
    void bookJob(const TOutput &output, TZAMPrinter &printer);
    void notify(const QString &computer, const QString &text);
    void sendNotices();

    TQuery &m_query;
    NoticeSender m_sendNotice;
    QList<QPair<QString, QString>> m_pendingNotices; // computer, text
};

void addKontoPapierformatSeiten(TKonto &konto, int paperId, int pages);
