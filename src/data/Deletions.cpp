/*
 * Deletes elements together with what hangs on them. A location goes down through its buildings
 * and rooms to printers and computers, a cost centre to its printers and computers, a user group
 * to its users. Each level lists its children, hands them to their own delete function and then
 * removes its own row and account. The steps of a cascade share one query and one outermost
 * transaction, so an exception before the last commit leaves nothing of it stored.
 */
#include "data/SQLZAMUnit.h"

#include "data/Conversions.h"
#include "platform/Database.h"
#include "base/Errors.h"
#include "data/UnitVariables.h"

namespace {

// An empty condition empties the whole table, so a caller that puts its condition together at run
// time has to rule that out first, as deleteRoutings does.
void deleteRows(TQuery &q, const QString &table, const QString &condition = {})
{
    QString sql = QStringLiteral("DELETE FROM ") + table;
    if (!condition.isEmpty())
        sql += QStringLiteral(" WHERE ") + condition;
    execSQL(q, sql);
}

void deleteRows(TQuery &q, const QString &table, const QString &column, qint64 id)
{
    deleteRows(q, table, sqlEquals(column, id));
}

// A deletion of several statements is stored whole or not at all; nested
// cascades join the outermost transaction.
template <typename Work>
void inOneTransaction(TQuery &q, Work work)
{
    // An exception from work skips the commit here and, as it passes on, in every enclosing call.
    Transaction transaction(q.database());
    work();
    transaction.commit();
}

// The list is read whole before the first child goes, as each deletion reuses the query.
template <typename Delete>
void forEachItem(const QStringList &items, Delete deleteChild)
{
    for (const QString &item : items)
        deleteChild(getIDFromString(item));
}

// One kind of child of an element: how to list them and how to delete one.
struct Children
{
    // These are plain function pointers, so a list or delete function fits only if it takes
    // exactly a query and an int id.
    QStringList (*liste)(TQuery &, int);
    void (*deleteChild)(TQuery &, int);
};

// The children of an element, kind by kind, then its row and its account.
void deleteWithChildren(TQuery &q, int id, const QString &table, int kontoArt, std::initializer_list<Children> children)
{
    inOneTransaction(q, [&] {
        for (const Children &kind : children)
            forEachItem(kind.liste(q, id), [&](int child) { kind.deleteChild(q, child); });
        // The key column is the table's letter followed by 1, such as R1 for table R.
        deleteRows(q, table, table + QLatin1Char('1'), id);
        deleteKonto(q, id, kontoArt);
    });
}

} // namespace

void deleteOutput(TQuery &q, qint64 id)
{
    deleteRows(q, QStringLiteral("O"), QStringLiteral("O1"), id);
}

void deleteComputerOutputs(TQuery &q, int computerId)
{
    deleteRows(q, QStringLiteral("O"), QStringLiteral("C1"), computerId);
}

void deletePrinterOutputs(TQuery &q, int printerId)
{
    deleteRows(q, QStringLiteral("O"), QStringLiteral("P1"), printerId);
}

void deleteUserOutputs(TQuery &q, int userId)
{
    deleteRows(q, QStringLiteral("O"), QStringLiteral("U1"), userId);
}

void deleteAlleOutputs(TQuery &q)
{
    deleteRows(q, QStringLiteral("O"));
}

// The element's id alone is not enough: printer 5 and room 5 are told apart by the kind in A3.
void deleteKonto(TQuery &q, int elementId, int kontoArt)
{
    deleteRows(q, QStringLiteral("A"),
               sqlEquals(QStringLiteral("A2"), elementId) + QStringLiteral(" AND ") + sqlEquals(QStringLiteral("A3"), kontoArt));
}

// An id of 0 leaves that side open: (5, 0) deletes the routings of printer 5 for all users, (5, 7)
// only those that name both.
void deleteRoutings(TQuery &q, int printerId, int userId)
{
    QStringList conditions;
    if (printerId > 0)
        conditions << sqlEquals(QStringLiteral("N2"), printerId);
    if (userId > 0)
        conditions << sqlEquals(QStringLiteral("N3"), userId);
    // Without this check (0, 0) would reach deleteRows with an empty condition and clear table N.
    if (conditions.isEmpty() || printerId < 0 || userId < 0)
        throw SilentAbort();
    deleteRows(q, QStringLiteral("N"), conditions.join(QStringLiteral(" AND ")));
}

void deleteAlleRoutings(TQuery &q)
{
    deleteRows(q, QStringLiteral("N"));
}

void deletePrinterVBM(TQuery &q, int id)
{
    deleteRows(q, QStringLiteral("M"), QStringLiteral("M1"), id);
}

void deletePrinterVBMVerbraucht(TQuery &q, int printerId)
{
    deleteRows(q, QStringLiteral("T"), QStringLiteral("P1"), printerId);
}

// Removes the installed units and the used-up ones of the printer; the types in table V stay, as
// other printers can refer to them.
void deletePrinterVBMs(TQuery &q, int printerId)
{
    inOneTransaction(q, [&] {
        deleteRows(q, QStringLiteral("M"), QStringLiteral("P1"), printerId);
        deletePrinterVBMVerbraucht(q, printerId);
    });
}

// The installed units of this type go first, in whatever printer they are, then the type itself.
void deleteVBM(TQuery &q, int id)
{
    inOneTransaction(q, [&] {
        deleteRows(q, QStringLiteral("M"), QStringLiteral("V1"), id);
        deleteRows(q, QStringLiteral("V"), QStringLiteral("V1"), id);
    });
}

// With an id of 0 or less nothing is stored, because deleteRoutings throws before the commit is
// reached. The same holds for deleteUser.
void deletePrinter(TQuery &q, int id)
{
    inOneTransaction(q, [&] {
        deletePrinterOutputs(q, id);
        deletePrinterVBMs(q, id);
        deleteRows(q, QStringLiteral("P"), QStringLiteral("P1"), id);
        deleteKonto(q, id, eaPrinter);
        deleteRoutings(q, id, 0);
    });
}

// Computers have neither an account nor routings, so two statements are enough.
void deleteComputer(TQuery &q, int id)
{
    inOneTransaction(q, [&] {
        deleteComputerOutputs(q, id);
        deleteRows(q, QStringLiteral("C"), QStringLiteral("C1"), id);
    });
}

void deleteUser(TQuery &q, int id)
{
    inOneTransaction(q, [&] {
        deleteUserOutputs(q, id);
        deleteRows(q, QStringLiteral("U"), QStringLiteral("U1"), id);
        deleteKonto(q, id, eaUser);
        deleteRoutings(q, 0, id);
    });
}

void deleteUserGruppe(TQuery &q, int id)
{
    deleteWithChildren(q, id, QStringLiteral("E"), eaUserGruppe, {{getUserListe, deleteUser}});
}

// A printer or computer refers to a cost centre by K1 and to a room by R1, so one deleted here is
// gone from its room as well.
void deleteKostenstelle(TQuery &q, int id)
{
    deleteWithChildren(q, id, QStringLiteral("K"), eaKostenstelle,
                       {{getKostenstellePrinterListe, deletePrinter}, {getKostenstelleComputerListe, deleteComputer}});
}

void deleteRaum(TQuery &q, int id)
{
    deleteWithChildren(q, id, QStringLiteral("R"), eaRaum,
                       {{getRaumPrinterListe, deletePrinter}, {getRaumComputerListe, deleteComputer}});
}

void deleteGebaeude(TQuery &q, int id)
{
    deleteWithChildren(q, id, QStringLiteral("G"), eaGebaeude, {{getRaumListe, deleteRaum}});
}

void deleteStandort(TQuery &q, int id)
{
    deleteWithChildren(q, id, QStringLiteral("S"), eaStandort, {{getGebaeudeListe, deleteGebaeude}});
}

void deleteHersteller(TQuery &q, int id, bool &printerGeloescht)
{
    // Set before any work, so that a manufacturer without printers reports false.
    printerGeloescht = false;
    inOneTransaction(q, [&] {
        deleteRows(q, QStringLiteral("T"), QStringLiteral("H1"), id);
        // Each printer takes its own installed units with it. The loop over the types below then
        // also removes units of this manufacturer's types from the printers of others.
        forEachItem(getHerstellerPrinterListe(q, id), [&](int printer) {
            deletePrinter(q, printer);
            printerGeloescht = true;
        });
        forEachItem(getVBMListeGefiltert(q, 0, id), [&](int vbm) { deleteVBM(q, vbm); });
        deleteRows(q, QStringLiteral("H"), QStringLiteral("H1"), id);
    });
}
