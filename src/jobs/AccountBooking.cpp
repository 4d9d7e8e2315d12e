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
    konto.kosten += cost;
    const GewichteteFlaechen flaechen = gewichteteFlaechen(output, paper, refPages);
    konto.flaeche += flaechen.flaeche;
    konto.blackFlaeche += flaechen.schwarz;
    konto.farbFlaeche += flaechen.farbe;
    konto.seiten += output.gedruckteSeiten;
    addKontoPapierformatSeiten(konto, paper.id, output.gedruckteSeiten);
    saveKonto(m_query, konto, false);
}

void TJobIntake::KontenAktualisieren(TOutput &output, const TPaperSize &paper)
{
    const OutputKosten preis = berechneOutputKosten(m_query, output, false, true);
    output.seitenPreis = preis.seitenPreis;
    if (!virtuellerDrucker)
        saveOutput(m_query, output, false);
    if (output.gedruckteSeiten <= 0)
        return;

    auto book = [&](int id, int kind) {
        auto konto = getOrCreateKonto(m_query, id, kind);
        updateKonto(*konto, output, paper, preis.kosten, preis.refSeiten);
    };
    if (!virtuellerDrucker)
        book(output.userId, eaUser);
    book(output.printerId, eaPrinter);
    if (virtuellerDrucker)
        return;
    const auto user = getUser(m_query, output.userId);
    book(user->userGruppeId, eaUserGruppe);
    const auto printer = getPrinter(m_query, output.printerId);
    const auto raum = getRaum(m_query, printer->raumId);
    const auto gebaeude = getGebaeude(m_query, raum->gebaeudeId);
    book(printer->kostenstelleId, eaKostenstelle);
    book(raum->id, eaRaum);
    book(gebaeude->id, eaGebaeude);
    book(gebaeude->standortId, eaStandort);
}
