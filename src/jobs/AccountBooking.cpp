/*
 * Prices a job's output and books it on the accounts it belongs to. KontenAktualisieren computes
 * the cost, stores the price with the output, gathers the accounts and hands each to updateKonto,
 * which adds cost, weighted areas and pages and saves the account.
 */
#include "jobs/JobIntake.h"

#include "jobs/GemeinsReceivAnalyserUnit.h"
#include "data/PaperArithmetic.h"
#include "data/SQLZAMUnit.h"
#include "data/UnitVariables.h"

void addKontoPapierformatSeiten(TKonto &konto, int paperId, int pages)
{
    addPapierformatSlot(konto.formatIds, konto.formatSeiten, paperId, pages);
}

void TJobIntake::updateKonto(TKonto &konto, const TOutput &output, const TPaperSize &paper, double cost, int refPages)
{
    // Copied before the first addition, since saveChanges needs the state before and after.
    const TKonto stored = konto;
    konto.kosten += cost;
    const GewichteteFlaechen flaechen = gewichteteFlaechen(output, paper, refPages);
    konto.flaeche += flaechen.flaeche;
    konto.blackFlaeche += flaechen.schwarz;
    konto.farbFlaeche += flaechen.farbe;
    konto.seiten += output.gedruckteSeiten;
    addKontoPapierformatSeiten(konto, paper.id, output.gedruckteSeiten);
    saveChanges(m_query, stored, konto);
}

void TJobIntake::KontenAktualisieren(TOutput &output, const TPaperSize &paper, std::vector<InstalledUnit> &units,
                                     const TZAMPrinter &printer)
{
    const TOutput stored = output;
    const OutputKosten preis = berechneOutputKosten(m_query, output, paper, units, true);
    // Set in memory for a virtual printer too, but stored only for a real one.
    output.seitenPreis = preis.seitenPreis;
    if (!virtuellerDrucker)
        saveChanges(m_query, stored, output);
    // Checked after the price is stored: an output without printed pages keeps its price but books
    // nothing.
    if (output.gedruckteSeiten <= 0)
        return;

    // The accounts in the order of their booking: a virtual printer's job
    // only on the printer's.
    QList<QPair<int, int>> accounts;
    if (virtuellerDrucker) {
        accounts = {{output.printerId, eaPrinter}};
    } else {
        const AccountOwners owners = getAccountOwners(m_query, output.userId, printer.raumId);
        accounts = {{output.userId, eaUser},          {output.printerId, eaPrinter},
                    {owners.userGruppeId, eaUserGruppe}, {printer.kostenstelleId, eaKostenstelle},
                    {printer.raumId, eaRaum},          {owners.gebaeudeId, eaGebaeude},
                    {owners.standortId, eaStandort}};
    }
    // Read together; each kind is another account, so none is booked twice.
    std::vector<TKonto> konten = readKonten(m_query, accounts);
    // Account and owner are matched by position, so konten has to keep the order of the list. Each
    // account receives the full cost, not a share: a job of 0.30 adds 0.30 to all seven.
    for (size_t i = 0; i < konten.size(); ++i) {
        checkKonto(m_query, konten[i], accounts[qsizetype(i)].first, accounts[qsizetype(i)].second);
        updateKonto(konten[i], output, paper, preis.kosten, preis.refSeiten);
    }
}
