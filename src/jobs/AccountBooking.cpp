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
    const double area = sheetsToArea(refPages);
    konto.flaeche += area;
    konto.blackFlaeche += getPapierFlaeche(paper, output.blackProzent) * area;
    konto.farbFlaeche += getPapierFlaeche(paper, output.cyanProzent + output.yellowProzent + output.magentaProzent) * area;
    konto.seiten += output.gedruckteSeiten;
    addKontoPapierformatSeiten(konto, paper.id, output.gedruckteSeiten);
    saveKonto(m_query, konto, false);
}

void TJobIntake::KontenAktualisieren(TOutput &output, const TPaperSize &paper)
{
    double kosten = 0;
    double seitenPreis = 0;
    int refSeiten = 0;
    double alterSeitenPreis = 0;
    berechneOutputKosten(m_query, output, kosten, seitenPreis, refSeiten, alterSeitenPreis, false, true);
    output.seitenPreis = seitenPreis;
    if (!virtuellerDrucker)
        saveOutput(m_query, output, false);
    if (output.gedruckteSeiten <= 0)
        return;

    auto book = [&](int id, int kind) {
        auto konto = getOrCreateKonto(m_query, id, kind);
        updateKonto(*konto, output, paper, kosten, refSeiten);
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
