#pragma once

#include "jobs/GemeinsReceivAnalyserUnit.h"
#include "platform/Query.h"
#include "data/Records.h"

#include <QString>
#include <QStringList>

// Printed pages per paper size, in the order the sizes were first met.
struct PapierformatStatistik
{
    KontoFormatArray<int> ids{};
    KontoFormatArray<QString> namen{};
    KontoFormatArray<int> seiten{};

    void clear();
    // Adds pages to the slot of the size; a size not seen yet takes the first free slot.
    void addPapierformatSeiten(int id, int pages, const QString &name);
    // One line per size: MSG_COUNTCLICK:pages MSG_PAPERSIZE:name.
    QStringList lines() const;
};

// The sums of one analysis of outputs: reference pages, cost, printed pages,
// coverage weighted by area and the tally of paper sizes. Outputs are added
// one by one, so that the caller can show progress and stop between them.
class OutputsAnalysis
{
public:
    // `nurSeiten`: cost = printed pages x the page price stored with each
    // output; otherwise the cost with the consumables installed now.
    OutputsAnalysis(TQuery &query, bool nurSeiten);

    struct Point
    {
        int refSeiten = 0;
        double kosten = 0;
    };
    // Adds the output; gives its chart points.
    Point addOutput(const TOutput &output);
    // Reads the output by its id and adds it.
    Point addOutput(qint64 outputId);

    int outputs() const { return m_outputs; }
    int gesamtSeiten() const { return m_refSeiten; }        // reference pages
    double gesamtKosten() const { return m_kosten; }
    int klicksGesamt() const { return m_klicks; }           // printed pages
    int farbSeiten() const { return m_farbSeiten; }
    int swSeiten() const { return m_swSeiten; }
    double referenzFlaeche() const { return m_flaeche; }   // area of the reference pages, m2
    // Black and colour coverage weighted by area, percent x m2; 0 without any area.
    double schwaerzungSchwarz() const;
    double schwaerzungFarbe() const;
    // The reference pages times the area of one reference sheet.
    double gedruckteFlaeche() const;
    // The average coverages in percent of a reference sheet; 0 without any
    // area or without a reference size.
    double schwarzProzent() const;
    double farbProzent() const;
    // Start times of the first and the last output as "dd.mm.yyyy hh:nn:ss";
    // empty while no output was added.
    QString ersterOutputDatum() const;
    QString letzterOutputDatum() const;
    const PapierformatStatistik &papierformatStatistik() const { return m_tally; }

private:
    TQuery &m_query;
    OutputCostCalculator m_costs;
    bool m_nurSeiten;
    // The area of one reference sheet when the analysis began, m2.
    double m_referenzBlatt;
    int m_outputs = 0;
    int m_refSeiten = 0;
    double m_kosten = 0;
    int m_klicks = 0;
    int m_farbSeiten = 0;
    int m_swSeiten = 0;
    double m_flaeche = 0;
    double m_schwarz = 0;
    double m_farbe = 0;
    TDateTime m_ersterStart = zeroDate;
    TDateTime m_letzterStart = zeroDate;
    PapierformatStatistik m_tally;
};

// The outputs of a list of output ids, read in batches of consecutive ids
// instead of one statement each, with the fields the analysis reads. These are
// the values that reading each output by its id gives: the list is walked while
// the input is locked, and a stored output is never changed.
class OutputBatches
{
public:
    static constexpr int defaultBatchSize = 500;

    OutputBatches(TQuery &query, const QList<qint64> &ids, int batchSize = defaultBatchSize);
    // The output of id i (0 <= i < the number of ids); the batch that begins
    // with it is read when it lies outside the batch read last.
    const TOutput &output(qsizetype i);

private:
    TQuery &m_query;
    const QList<qint64> &m_ids;
    int m_batchSize;
    qsizetype m_first = 0; // the index of m_outputs[0]
    std::vector<TOutput> m_outputs;
};

// Writes the totals of an analysis into the account of an element, replacing
// what it held; creates the account when the element has none yet.
void saveAnalysisToKonto(TQuery &q, const OutputsAnalysis &analysis, int elementId, int kontoArt);
