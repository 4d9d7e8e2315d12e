/*
 * Adds outputs one at a time to running sums, from which averages and percentages are worked out
 * on request. Each output passes through the cost calculator first, because its areas and its
 * share of the colour or black pages depend on the reference pages found there. The outputs can
 * come from a batch reader that fetches a long id list in portions, restricted to the columns the
 * pricing and the sums need. Writing the sums to an account comes last, since it takes the start
 * date and all totals from what has been added so far.
 */
#include "jobs/OutputsAnalysis.h"

#include "data/Conversions.h"
#include "platform/Database.h"
#include "settings/INIUnit.h"
#include "data/PaperArithmetic.h"
#include "data/SQLZAMUnit.h"
#include "data/UnitVariables.h"

void PapierformatStatistik::clear()
{
    ids.fill(0);
    namen.fill(QString());
    seiten.fill(0);
}

void PapierformatStatistik::addPapierformatSeiten(int id, int pages, const QString &name)
{
    // Slots count from 1; a result of 0 means no slot, and then no name is stored.
    if (const int slot = addPapierformatSlot(ids, seiten, id, pages))
        namen[slot] = name;
}

QStringList PapierformatStatistik::lines() const
{
    // The slots fill from 1 without gaps, so the first id below 1 ends the list.
    QStringList result;
    for (int slot = 1; slot <= kontoFormatSlots && ids[slot] >= 1; ++slot)
        result << QString(MSG_COUNTCLICK) + QLatin1Char(':') + QString::number(seiten[slot]) + QLatin1Char(' ')
                + QString(MSG_PAPERSIZE) + QLatin1Char(':') + namen[slot];
    return result;
}

namespace {

double percentOfSheet(double weighted, double sheet)
{
    return sheet > 0 ? weighted / sheet : 0.0;
}

// What pricing an output and adding it to the sums read of it: the printer,
// the paper size with its height and width, the printed pages, the start
// time, the colour print, the coverages and the stored page price.
const QStringList &analysedColumns()
{
    static const QStringList columns = {
        QStringLiteral("O1"),  QStringLiteral("P1"),  QStringLiteral("Z1"),  QStringLiteral("O5"),
        QStringLiteral("O6"),  QStringLiteral("O7"),  QStringLiteral("O11"), QStringLiteral("O15"),
        QStringLiteral("O19"), QStringLiteral("O20"), QStringLiteral("O21"), QStringLiteral("O22"),
        QStringLiteral("O23")};
    return columns;
}

// In this format nn is the minutes, because mm is the month. saveAnalysisToKonto parses the text
// back, so the format must stay one that strToDateTime reads.
QString startText(TDateTime start)
{
    return dateToString(QStringLiteral("dd.mm.yyyy hh:nn:ss"), start);
}

} // namespace

OutputsAnalysis::OutputsAnalysis(TQuery &query, bool nurSeiten)
    : m_query(query), m_costs(query), m_nurSeiten(nurSeiten),
      m_referenzBlatt(refPaperSize ? getPapierFlaeche(*refPaperSize, 1) : 0.0)
{
}

OutputsAnalysis::Point OutputsAnalysis::addOutput(qint64 outputId)
{
    return addOutput(*getOutput(m_query, outputId));
}

OutputsAnalysis::Point OutputsAnalysis::addOutput(const TOutput &output)
{
    const OutputKosten preis = m_costs.berechne(output, m_nurSeiten);
    Point point;
    point.refSeiten = preis.refSeiten;
    // With nurSeiten, 10 printed pages at a stored page price of 0.05 cost 0.50, whatever units
    // are installed now. The reference pages come from the calculator in both modes.
    point.kosten = m_nurSeiten ? output.gedruckteSeiten * preis.alterSeitenPreis : preis.kosten;

    m_kosten += point.kosten;
    m_refSeiten += point.refSeiten;
    // Clicks are printed pages, but the colour and black counters grow by reference pages, so
    // those two add up to m_refSeiten and not to m_klicks.
    m_klicks += output.gedruckteSeiten;
    (output.farbDruck ? m_farbSeiten : m_swSeiten) += point.refSeiten;

    // First and last mean the order of adding, not the earliest and latest time; the caller has to
    // add the outputs by start time if the dates are to span a period.
    if (m_outputs == 0)
        m_ersterStart = output.startZeit;
    m_letzterStart = output.startZeit;
    ++m_outputs;

    const TPaperSize &paper = m_costs.paperSize(output.paperSizeId, output.papierHoehe, output.papierBreite);
    const GewichteteFlaechen flaechen = gewichteteFlaechen(output, paper, point.refSeiten);
    m_flaeche += flaechen.flaeche;
    m_schwarz += flaechen.schwarz;
    m_farbe += flaechen.farbe;
    m_tally.addPapierformatSeiten(paper.id, output.gedruckteSeiten, paper.anzeigeName);
    return point;
}

QString OutputsAnalysis::ersterOutputDatum() const
{
    return m_outputs > 0 ? startText(m_ersterStart) : QString();
}

QString OutputsAnalysis::letzterOutputDatum() const
{
    return m_outputs > 0 ? startText(m_letzterStart) : QString();
}

double OutputsAnalysis::schwaerzungSchwarz() const
{
    return m_flaeche > 0 ? m_schwarz / m_flaeche : 0.0;
}

double OutputsAnalysis::schwaerzungFarbe() const
{
    return m_flaeche > 0 ? m_farbe / m_flaeche : 0.0;
}

double OutputsAnalysis::gedruckteFlaeche() const
{
    return m_refSeiten * m_referenzBlatt;
}

double OutputsAnalysis::schwarzProzent() const
{
    // Divides by the sheet area a second time to get a plain percentage: a weighted coverage of
    // 0.3 on a sheet of 0.06 m2 is 5 percent.
    return percentOfSheet(schwaerzungSchwarz(), m_referenzBlatt);
}

double OutputsAnalysis::farbProzent() const
{
    return percentOfSheet(schwaerzungFarbe(), m_referenzBlatt);
}

// The id list is held by reference, so it must outlive this object and stay unchanged while it is
// read. A batch size below 1 becomes 1.
OutputBatches::OutputBatches(TQuery &query, const QList<qint64> &ids, int batchSize)
    : m_query(query), m_ids(ids), m_batchSize(std::max(1, batchSize))
{
}

const TOutput &OutputBatches::output(qsizetype i)
{
    // Meant for walking forwards: with batches of 500, ids 0 to 499 come from one read and id 500
    // starts the next, while a step back before m_first reads again. A new read invalidates
    // references returned earlier. The index arithmetic needs one output per id, in list order.
    if (i < m_first || i >= m_first + qsizetype(m_outputs.size())) {
        m_outputs = getOutputs(m_query, m_ids.mid(i, m_batchSize), analysedColumns());
        m_first = i;
    }
    return m_outputs[size_t(i - m_first)];
}

void saveAnalysisToKonto(TQuery &q, const OutputsAnalysis &analysis, int elementId, int kontoArt)
{
    // Read first: a date that cannot be read must not leave a new account behind.
    const TDateTime start = strToDateTime(analysis.ersterOutputDatum());
    Transaction transaction(q.database());
    auto konto = getOrCreateKonto(q, elementId, kontoArt);
    if (konto->id == 0)
        return;
    konto->startDatum = start;
    konto->kosten = analysis.gesamtKosten();
    konto->flaeche = analysis.gedruckteFlaeche();
    konto->seiten = analysis.klicksGesamt();
    // Stored as area times coverage, the form that kontoFigures divides by the area and the sheet
    // again to show percentages.
    konto->blackFlaeche = analysis.gedruckteFlaeche() * analysis.schwaerzungSchwarz();
    konto->farbFlaeche = analysis.gedruckteFlaeche() * analysis.schwaerzungFarbe();
    const PapierformatStatistik &tally = analysis.papierformatStatistik();
    konto->formatIds = tally.ids;
    konto->formatSeiten = tally.seiten;
    saveKonto(q, *konto, false);
    transaction.commit();
}
