/*
 * Loads records from the database by id or by a pair of ids. Single reads go through readRow,
 * lists through readByIds or readKonten, which fetch their rows in one statement and return them
 * in the order asked for; the column mapping itself is left to RecordColumns. The caller's query
 * is reopened by each read, so its former result is gone, while the returned records are copies
 * that do not depend on it. A missing row gives a zeroed record and not a null pointer.
 */
#include "data/SQLZAMUnit.h"

#include "data/Conversions.h"
#include "base/MessageTexts.h"

#include <QHash>

namespace {

// The first row that meets the condition; a missing row reads as zeros.
template <typename R>
std::unique_ptr<R> readRow(TQuery &q, const QString &condition)
{
    // The statement sets no order, so a condition that fits several rows gives whichever the
    // database delivers first.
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
    // Because of this the id does not tell a caller whether the row exists.
    record->id = id;
    return record;
}

// The rows of these keys in one statement, in the order of the ids, with the
// columns named. A missing row reads as zeros; an element (`keepsId`) keeps
// the id asked for.
template <typename R>
std::vector<R> readByIds(TQuery &q, const QList<qint64> &ids, const QString &columns, bool keepsId)
{
    // Without ids the WHERE would have no condition after it, so no statement is run.
    if (ids.isEmpty())
        return {};
    using Columns = RecordColumns<R>;
    // The named columns must include the key: without it the records read an id of 0 and none of
    // them is found again below. Other columns left out read as NULL.
    openSQL(q, QStringLiteral("SELECT ") + columns + QStringLiteral(" FROM ") + Columns::table()
                   + QStringLiteral(" WHERE ") + sqlEqualsAny(Columns::key(), ids));
    QHash<qint64, R> found;
    for (R &record : Columns::readRows(q)) {
        // Copied out before the record is moved into the hash.
        const qint64 key = record.id;
        found.insert(key, std::move(record));
    }
    std::vector<R> records;
    records.reserve(size_t(ids.size()));
    for (qint64 id : ids) {
        // value() copies and leaves the hash as it is, so an id may be asked for twice: 7, 3, 7
        // gives three records, the first and last alike. For an id that was not found it returns a
        // default-made record.
        R &record = records.emplace_back(found.value(id));
        if (keepsId)
            record.id = id;
    }
    return records;
}

QString kontoCondition(int elementId, int kontoArt)
{
    return sqlEquals(QStringLiteral("A2"), elementId) + QStringLiteral(" AND ") + sqlEquals(QStringLiteral("A3"), kontoArt);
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

// `columns` has to contain O1, by which the rows are matched to the ids.
std::vector<TOutput> getOutputs(TQuery &q, const QList<qint64> &ids, const QStringList &columns)
{
    return readByIds<TOutput>(q, ids, columns.join(QLatin1Char(',')), true);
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

// Uses readRow, so a unit that is not there keeps the id 0 it was read with and the caller can
// tell; the element getters above would return the id asked for.
std::unique_ptr<TPrinterVBM> getPrinterVBM(TQuery &q, int id)
{
    return readRow<TPrinterVBM>(q, sqlEquals(QStringLiteral("M1"), id));
}

std::vector<TVBM> getVBMs(TQuery &q, const QList<qint64> &ids)
{
    return readByIds<TVBM>(q, ids, QStringLiteral("*"), true);
}

std::vector<TVBMRolle> getVBMRollen(TQuery &q, const QList<qint64> &ids)
{
    return readByIds<TVBMRolle>(q, ids, QStringLiteral("*"), true);
}

// As in getPrinterVBM, an id of 0 marks a unit that was not found; it still takes its place in the
// list.
std::vector<TPrinterVBM> getPrinterVBMs(TQuery &q, const QList<qint64> &ids)
{
    return readByIds<TPrinterVBM>(q, ids, QStringLiteral("*"), false);
}

// Fetches a printer's units with their types and roles in one statement. The three lists come from
// the same rows, so entry i of units, types and roles belongs together, and a type used by two
// units appears twice.
PrinterUnitRows getPrinterUnits(TQuery &q, int printerId)
{
    // The units of a type that is missing are left out, as the lists of the
    // printer's units leave them out.
    openSQL(q, QStringLiteral("SELECT M.*, V.*, L.* FROM (P INNER JOIN (V INNER JOIN M ON V.V1 = M.V1) ON P.P1 = M.P1) "
                              "LEFT JOIN L ON V.L1 = L.L1 WHERE P.P1 = ")
                   + QString::number(printerId) + QStringLiteral(" ORDER BY M.M1"));
    // A role's id is read from V's L1, which comes before L's own: a missing
    // role keeps its id.
    PrinterUnitRows rows;
    rows.units = RecordColumns<TPrinterVBM>::readRows(q);
    // readRows has run to the end of the result; without going back, the next list would be empty.
    q.first();
    rows.types = RecordColumns<TVBM>::readRows(q);
    q.first();
    rows.roles = RecordColumns<TVBMRolle>::readRows(q);
    return rows;
}

AccountOwners getAccountOwners(TQuery &q, int userId, int raumId)
{
    const QString user = QString::number(userId);
    const QString raum = QString::number(raumId);
    // The outer SELECT has no FROM, so it gives one row even if the user or the room does not
    // exist; the value that depends on it is then NULL. The site is reached through the room's
    // building.
    openSQL(q, QStringLiteral("SELECT (SELECT E1 FROM U WHERE U1 = %1) AS E1, (SELECT G1 FROM R WHERE R1 = %2) AS G1, "
                              "(SELECT G.S1 FROM R INNER JOIN G ON R.G1 = G.G1 WHERE R.R1 = %2) AS S1")
                   .arg(user, raum));
    return {q.fieldByName(QStringLiteral("E1")).asInteger(), q.fieldByName(QStringLiteral("G1")).asInteger(),
            q.fieldByName(QStringLiteral("S1")).asInteger()};
}

std::unique_ptr<TRouting> getRouting(TQuery &q, int id, int printerId, int userId)
{
    // An id of 1 or more decides alone, and printerId and userId are then ignored. Otherwise the
    // pair is looked up: 0, 4, 7 gives "N2= 4 AND N3=7".
    if (id >= 1)
        return readRow<TRouting>(q, sqlEquals(QStringLiteral("N1"), id));
    return readRow<TRouting>(q, sqlEquals(QStringLiteral("N2"), printerId) + QStringLiteral(" AND N3=")
                                    + QString::number(userId));
}

std::unique_ptr<TKonto> getKonto(TQuery &q, int elementId, int kontoArt)
{
    auto konto = readKonto(q, elementId, kontoArt);
    // Runs further statements on the same query, which is possible because the account has already
    // been copied out of it.
    setKontoFormatNamen(*konto, q);
    return konto;
}

std::unique_ptr<TKonto> readKonto(TQuery &q, int elementId, int kontoArt)
{
    auto konto = readRow<TKonto>(q, kontoCondition(elementId, kontoArt));
    // Set again for an account that has no row yet, so that the zeroed record still says whose it
    // is.
    konto->elementId = elementId;
    konto->kontoArt = kontoArt;
    readKontoListe(*konto);
    return konto;
}

// Like readKonto for many elements, and like it without the format names, which getKonto adds.
std::vector<TKonto> readKonten(TQuery &q, const QList<QPair<int, int>> &elements)
{
    if (elements.isEmpty())
        return {};
    QStringList any;
    for (const auto &[elementId, kontoArt] : elements)
        any << QLatin1Char('(') + kontoCondition(elementId, kontoArt) + QLatin1Char(')');
    openSQL(q, QStringLiteral("SELECT * FROM A WHERE ") + any.join(QStringLiteral(" OR ")));
    // The first row of each element, as readKonto takes it.
    QHash<QPair<int, int>, TKonto> found;
    for (TKonto &konto : RecordColumns<TKonto>::readRows(q)) {
        const QPair<int, int> element(konto.elementId, konto.kontoArt);
        // insert() would replace an earlier entry, leaving the last row of an element instead of
        // the first.
        if (!found.contains(element))
            found.insert(element, std::move(konto));
    }
    std::vector<TKonto> konten;
    konten.reserve(size_t(elements.size()));
    for (const auto &element : elements) {
        TKonto &konto = konten.emplace_back(found.value(element));
        konto.elementId = element.first;
        konto.kontoArt = element.second;
        readKontoListe(konto);
    }
    return konten;
}

void setKontoFormatNamen(TKonto &konto, TQuery &q)
{
    // Slots count from 1 and the first id below 1 ends the list, so ids of 9, 0, 8 get a name in
    // slot 1 only. Each name takes a read through getPaperSize, and an id above 68 gets the
    // unknown-size name with 0x0.
    for (int i = 1; i <= kontoFormatSlots && konto.formatIds[i] >= 1; ++i)
        konto.formatNamen[i] = getPaperSize(q, konto.formatIds[i], 0, 0)->anzeigeName;
}

std::unique_ptr<TPaperSize> getPaperSize(TQuery &q, int id, int hoehe, int breite)
{
    // Table Z holds the Windows paper codes 1 to 68; anything else is a custom size.
    if (id != 0 && id <= 68)
        return readElement<TPaperSize>(q, id);
    auto size = std::make_unique<TPaperSize>();
    // The id asked for is not kept: 300 comes back as 255 too. This branch leaves the query
    // untouched.
    size->id = 255;
    size->bezeichnung = MSG_UNKNOWN.str();
    // Height comes first, so a height of 420 and a breadth of 297 end in "420x297".
    size->anzeigeName = MSG_UNKNOWN.str() + QLatin1Char(' ') + QString::number(hoehe) + QLatin1Char('x')
        + QString::number(breite);
    size->breite = breite;
    size->hoehe = hoehe;
    return size;
}

// Takes the I4 column from the first row of table I.
std::unique_ptr<TZAMInfo> getZAMInfo(TQuery &q)
{
    openSQL(q, QStringLiteral("SELECT * FROM I"));
    auto info = std::make_unique<TZAMInfo>();
    info->datenbankTyp = q.fieldByName(QStringLiteral("I4")).asString();
    return info;
}
