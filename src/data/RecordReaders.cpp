#include "data/SQLZAMUnit.h"

#include "data/Conversions.h"
#include "base/MessageTexts.h"

#include <QHash>

namespace {

// The first row that meets the condition; a missing row reads as zeros.
template <typename R>
std::unique_ptr<R> readRow(TQuery &q, const QString &condition)
{
    openSQL(q, QStringLiteral("SELECT * FROM ") + RecordColumns<R>::table() + QStringLiteral(" WHERE ") + condition);
    auto record = std::make_unique<R>();
    RecordColumns<R>::read(q, *record);
    return record;
}

// An element keeps the id asked for, found or not.
template <typename R>
std::unique_ptr<R> readElement(TQuery &q, qint64 id)
{
    auto record = readRow<R>(q, sqlEquals(RecordColumns<R>::key(), id));
    record->id = id;
    return record;
}

} // namespace

std::unique_ptr<TStandort> getStandort(TQuery &q, int id)
{
    return readElement<TStandort>(q, id);
}

std::unique_ptr<TGebaeude> getGebaeude(TQuery &q, int id)
{
    return readElement<TGebaeude>(q, id);
}

std::unique_ptr<TRaum> getRaum(TQuery &q, int id)
{
    return readElement<TRaum>(q, id);
}

std::unique_ptr<TKostenstelle> getKostenstelle(TQuery &q, int id)
{
    return readElement<TKostenstelle>(q, id);
}

std::unique_ptr<THersteller> getHersteller(TQuery &q, int id)
{
    return readElement<THersteller>(q, id);
}

std::unique_ptr<TComputer> getComputer(TQuery &q, int id)
{
    return readElement<TComputer>(q, id);
}

std::unique_ptr<TUserGruppe> getUserGruppe(TQuery &q, int id)
{
    return readElement<TUserGruppe>(q, id);
}

std::unique_ptr<TUser> getUser(TQuery &q, int id)
{
    return readElement<TUser>(q, id);
}

std::unique_ptr<TOutput> getOutput(TQuery &q, qint64 id)
{
    return readElement<TOutput>(q, id);
}

std::vector<TOutput> getOutputs(TQuery &q, const QList<qint64> &ids, const QStringList &columns)
{
    if (ids.isEmpty())
        return {};
    openSQL(q, QStringLiteral("SELECT ") + columns.join(QLatin1Char(',')) + QStringLiteral(" FROM O WHERE ")
                   + sqlEqualsAny(RecordColumns<TOutput>::key(), ids));
    QHash<qint64, TOutput> found;
    for (TOutput &output : RecordColumns<TOutput>::readRows(q))
        found.insert(output.id, std::move(output));
    std::vector<TOutput> outputs;
    outputs.reserve(ids.size());
    for (qint64 id : ids) {
        TOutput &output = outputs.emplace_back(found.value(id));
        output.id = id;
    }
    return outputs;
}

std::unique_ptr<TZAMPrinter> getPrinter(TQuery &q, int id)
{
    return readElement<TZAMPrinter>(q, id);
}

std::unique_ptr<TVBM> getVBM(TQuery &q, int id)
{
    return readElement<TVBM>(q, id);
}

std::unique_ptr<TVBMVerbraucht> getVBMVerbraucht(TQuery &q, int id)
{
    return readElement<TVBMVerbraucht>(q, id);
}

std::unique_ptr<TVBMRolle> getVBMRolle(TQuery &q, int id)
{
    return readElement<TVBMRolle>(q, id);
}

std::unique_ptr<TPrinterVBM> getPrinterVBM(TQuery &q, int id)
{
    return readRow<TPrinterVBM>(q, sqlEquals(QStringLiteral("M1"), id));
}

std::unique_ptr<TRouting> getRouting(TQuery &q, int id, int printerId, int userId)
{
    if (id >= 1)
        return readRow<TRouting>(q, sqlEquals(QStringLiteral("N1"), id));
    return readRow<TRouting>(q, sqlEquals(QStringLiteral("N2"), printerId) + QStringLiteral(" AND N3=")
                                    + QString::number(userId));
}

std::unique_ptr<TKonto> getKonto(TQuery &q, int elementId, int kontoArt)
{
    auto konto = readRow<TKonto>(q, sqlEquals(QStringLiteral("A2"), elementId) + QStringLiteral(" AND ")
                                        + sqlEquals(QStringLiteral("A3"), kontoArt));
    konto->elementId = elementId;
    konto->kontoArt = kontoArt;
    setKontoFormatNamen(*konto, q);
    return konto;
}

void setKontoFormatNamen(TKonto &konto, TQuery &q)
{
    readKontoListe(konto);
    for (int i = 1; i <= kontoFormatSlots && konto.formatIds[i] >= 1; ++i)
        konto.formatNamen[i] = getPaperSize(q, konto.formatIds[i], 0, 0)->anzeigeName;
}

std::unique_ptr<TPaperSize> getPaperSize(TQuery &q, int id, int hoehe, int breite)
{
    // Table Z holds the Windows paper codes 1 to 68; anything else is a custom size.
    if (id != 0 && id <= 68)
        return readElement<TPaperSize>(q, id);
    auto size = std::make_unique<TPaperSize>();
    size->id = 255;
    size->bezeichnung = MSG_UNKNOWN.str();
    size->anzeigeName = MSG_UNKNOWN.str() + QLatin1Char(' ') + QString::number(hoehe) + QLatin1Char('x')
        + QString::number(breite);
    size->breite = breite;
    size->hoehe = hoehe;
    return size;
}

std::unique_ptr<TZAMInfo> getZAMInfo(TQuery &q)
{
    openSQL(q, QStringLiteral("SELECT * FROM I"));
    auto info = std::make_unique<TZAMInfo>();
    info->datenbankTyp = q.fieldByName(QStringLiteral("I4")).asString();
    return info;
}
