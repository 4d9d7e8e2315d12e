#pragma once

// Every SQL routine of the program. Each takes the caller's query, builds its
// statement in the SQL form of the database kind, runs it and copies the rows
// into new records or item lists that the caller owns.

#include "platform/Query.h"
#include "data/Records.h"

#include <QPair>
#include <QStringList>
#include <memory>
#include <vector>

// --- statement execution --------------------------------------------------

bool getBoolField(const TQuery &q, const QString &feld);
// Drops double quotes and stores empty text values as NULL; for a finished
// INSERT or UPDATE.
void prepareSQLString(QString &sql);
// A text as a writer leaves it in the table: as storableText keeps it, and
// without double quotes (prepareSQLString); empty when it is stored as NULL.
// Lookups search for this form, so they find what the writers stored.
QString storedText(const QString &text);
// Run a statement on `q`. An engine error reaches the caller; any other
// database error ends the current user action silently (SilentAbort).
void openSQL(TQuery &q, const QString &sql);
void execSQL(TQuery &q, const QString &sql);
// Runs a SELECT and hands its rows to `each` without keeping them
// (TQuery::openEachRow); errors as openSQL.
void openSQLEachRow(TQuery &q, const QString &sql, const QStringList &felder,
                    const std::function<void(const TRow &row)> &each);
// The lowest free positive id of `tabelle` whose key column is `spalte`.
int getNextFreeID(TQuery &q, const QString &tabelle, const QString &spalte);

// --- item lists from the rows of an open query -----------------------------

QString flagMarke(bool flag); // "[1]" or "[0]"
QStringList rowsToIdTextListe(TQuery &q, const QString &idFeld, const QString &textFeld);
QStringList rowsToIdTextFlagsListe(TQuery &q, const QString &idFeld, const QString &textFeld,
                                   const QString &flag1Feld, const QString &flag2Feld);
QStringList rowsToIdTwoTextListe(TQuery &q, const QString &idFeld, const QString &text1Feld,
                                 const QString &text2Feld);
QStringList rowsToOutputsListe(TQuery &q);

// --- pieces of statements -------------------------------------------------------

// A text value in the text form of a statement: as storableText keeps it, in
// single quotes, every single quote inside it doubled.
QString sqlText(const QString &text);
// The condition "column= value" on an id or a whole number.
QString sqlEquals(const QString &column, qint64 value);
// "column= 1 OR column= 2 ...": a row whose column holds any of the values.
QString sqlEqualsAny(const QString &column, const QList<qint64> &values);

// --- the columns of the record tables -----------------------------------------

// A column and its value in the form of INSERT and UPDATE values (unquoted).
struct ColumnValue
{
    QString column;
    QString value;
};

// The table of record class R: every column, key first, in column order. It
// exists for every record class with a table (all but TZAMInfo).
template <typename R>
struct RecordColumns
{
    static QString key();   // the key column, the table's letter and "1"
    static QString table(); // the table's letter
    // Copies every column, the key too, from the row the query stands on.
    static void read(const TQuery &q, R &r);
    // Every row from the one the query stands on to the last; the columns are
    // found once, not for every row, and a column the result does not hold
    // keeps its zero value.
    static std::vector<R> readRows(TQuery &q);
    // Every column with the value the record holds.
    static QList<ColumnValue> values(R &r);
    // The key of `after`, then the columns whose values (in the form they are
    // written in) differ from those of `before`.
    static QList<ColumnValue> changedValues(R &before, R &after);
};

// --- record readers -------------------------------------------------------------
// A missing row gives an object of zero values: an element keeps the id asked
// for; an installed unit, a routing link or an account comes back with id 0.

std::unique_ptr<TStandort> getStandort(TQuery &q, int id);
std::unique_ptr<TGebaeude> getGebaeude(TQuery &q, int id);
std::unique_ptr<TRaum> getRaum(TQuery &q, int id);
std::unique_ptr<TKostenstelle> getKostenstelle(TQuery &q, int id);
std::unique_ptr<THersteller> getHersteller(TQuery &q, int id);
std::unique_ptr<TComputer> getComputer(TQuery &q, int id);
std::unique_ptr<TUserGruppe> getUserGruppe(TQuery &q, int id);
std::unique_ptr<TUser> getUser(TQuery &q, int id);
std::unique_ptr<TOutput> getOutput(TQuery &q, qint64 id);
// The outputs of these ids in one statement, in the order of the ids: each as
// getOutput reads it, but with only the columns named (the key among them);
// every other field keeps its zero value.
std::vector<TOutput> getOutputs(TQuery &q, const QList<qint64> &ids, const QStringList &columns);
std::unique_ptr<TZAMPrinter> getPrinter(TQuery &q, int id);
std::unique_ptr<TVBM> getVBM(TQuery &q, int id);
std::unique_ptr<TVBMVerbraucht> getVBMVerbraucht(TQuery &q, int id);
std::unique_ptr<TVBMRolle> getVBMRolle(TQuery &q, int id);
std::unique_ptr<TPrinterVBM> getPrinterVBM(TQuery &q, int id);
// The rows of these ids in one statement, in the order of the ids; each as
// getVBM, getVBMRolle and getPrinterVBM read it, a missing one too.
std::vector<TVBM> getVBMs(TQuery &q, const QList<qint64> &ids);
std::vector<TVBMRolle> getVBMRollen(TQuery &q, const QList<qint64> &ids);
std::vector<TPrinterVBM> getPrinterVBMs(TQuery &q, const QList<qint64> &ids);
// The units installed in a printer, in the order of the two lists of its units
// (getPrinterVBMTypListe), each with its type and its type's role, from one
// statement; a missing role reads as zeros that keep the role's id.
struct PrinterUnitRows
{
    std::vector<TPrinterVBM> units;
    std::vector<TVBM> types;
    std::vector<TVBMRolle> roles;
};
PrinterUnitRows getPrinterUnits(TQuery &q, int printerId);
// The group of a user, the building of a room and the building's location,
// from one statement; 0 where a row is missing.
struct AccountOwners
{
    int userGruppeId = 0;
    int gebaeudeId = 0;
    int standortId = 0;
};
AccountOwners getAccountOwners(TQuery &q, int userId, int raumId);
// By id when id >= 1, else the link between the printer and the user.
std::unique_ptr<TRouting> getRouting(TQuery &q, int id, int printerId, int userId);
// The account of an element of a kind, with the names of its paper sizes.
std::unique_ptr<TKonto> getKonto(TQuery &q, int elementId, int kontoArt);
// The same without the display names of its paper sizes: what a booking,
// which writes the ids and pages, needs.
std::unique_ptr<TKonto> readKonto(TQuery &q, int elementId, int kontoArt);
// The accounts of these elements (element id, kind) in one statement, in
// their order; each as readKonto reads it, a missing one too.
std::vector<TKonto> readKonten(TQuery &q, const QList<QPair<int, int>> &elements);
// The display names of the paper sizes of an account as readKonto reads it
// (its list of paper sizes taken apart already).
void setKontoFormatNamen(TKonto &konto, TQuery &q);
// An id of 0 or above 68 gives the custom size 255 of the given height and
// width, without a statement.
std::unique_ptr<TPaperSize> getPaperSize(TQuery &q, int id, int hoehe, int breite);
std::unique_ptr<TZAMInfo> getZAMInfo(TQuery &q);

// --- record writers -------------------------------------------------------------
// `neu` inserts the record with the lowest free id and the defaults of a new
// row (written back into the object) and creates the account of an element
// that keeps one; otherwise every column but the key is updated.

void saveKonto(TQuery &q, TKonto &konto, bool neu);
// An account without an id yet becomes the account of element `id` of `kind`,
// counting from now, and is inserted; an account that has an id is not changed.
void checkKonto(TQuery &q, TKonto &konto, int id, int kind);
void saveStandort(TQuery &q, TStandort &standort, bool neu);
void saveGebaeude(TQuery &q, TGebaeude &gebaeude, bool neu);
void saveRaum(TQuery &q, TRaum &raum, bool neu);
void saveKostenstelle(TQuery &q, TKostenstelle &kostenstelle, bool neu);
void saveHersteller(TQuery &q, THersteller &hersteller, bool neu);
void saveComputer(TQuery &q, TComputer &computer, bool neu);
void saveUserGruppe(TQuery &q, TUserGruppe &gruppe, bool neu);
void saveUser(TQuery &q, TUser &user, bool neu);
void saveOutput(TQuery &q, TOutput &output, bool neu);
void savePrinter(TQuery &q, TZAMPrinter &printer, bool neu);
void savePrinterVBM(TQuery &q, TPrinterVBM &printerVBM, bool neu);
void saveVBM(TQuery &q, TVBM &vbm, bool neu);
void saveVBMVerbraucht(TQuery &q, TVBMVerbraucht &verbraucht, bool neu);
void saveRouting(TQuery &q, TRouting &routing, bool neu);
// Every account starts counting again now, with zero sums and no paper sizes.
void resetAlleKonten(TQuery &q);
// Updates the columns of `record` whose values differ from those of `stored`,
// the same row as it was read, in one statement (none when nothing changed).
// What another writer stored meanwhile in the other columns stays, so every
// action that changes a record read earlier stores it this way. For every
// record class with a table.
template <typename R>
void saveChanges(TQuery &q, const R &stored, R &record);
// An account writes its paper sizes as their list text first.
template <>
void saveChanges(TQuery &q, const TKonto &stored, TKonto &konto);

// --- element lists ------------------------------------------------------------
// Items "id:text" in ascending order; a printer item ends with its flags
// ready-for-cost-calculation and virtual, "[1]" or "[0]" each.

QStringList getHerstellerListe(TQuery &q);
// The ids of every row of a table (named by its letter), ascending.
QList<int> getIdListe(TQuery &q, const QString &table);
QStringList getUserGruppeListe(TQuery &q);
QStringList getPaperSizeListe(TQuery &q);
QStringList getStandortListe(TQuery &q);
QStringList getKostenstelleListe(TQuery &q);
QStringList getComputerListe(TQuery &q);
QStringList getPrinterListe(TQuery &q);
// The printers that are not virtual, without flags.
QStringList getRoutingPrinterListe(TQuery &q);
QStringList getHerstellerPrinterListe(TQuery &q, int herstellerId);
QStringList getVBMListe(TQuery &q); // "id:name:manufacturer's number"
// All users for the group id -1.
QStringList getUserListe(TQuery &q, int userGruppeId);
QStringList getGebaeudeListe(TQuery &q, int standortId);
QStringList getRaumListe(TQuery &q, int gebaeudeId);
// Ordered by name.
QStringList getVBMVerbrauchtListe(TQuery &q, int printerId);
// The units installed in a printer, in the same order: "type id:name:number"
// and "unit id:name:number".
QStringList getPrinterVBMTypListe(TQuery &q, int printerId);
QStringList getPrinterVBMLinkListe(TQuery &q, int printerId);
QStringList getRaumPrinterListe(TQuery &q, int raumId);
QStringList getRaumHerstellerPrinterListe(TQuery &q, int raumId, int herstellerId);
QStringList getRaumComputerListe(TQuery &q, int raumId);
QStringList getKostenstellePrinterListe(TQuery &q, int kostenstelleId);
QStringList getKostenstelleHerstellerPrinterListe(TQuery &q, int kostenstelleId, int herstellerId);
QStringList getKostenstelleComputerListe(TQuery &q, int kostenstelleId);
// A role or manufacturer id of 0 does not filter.
QStringList getVBMListeGefiltert(TQuery &q, int rolleId, int herstellerId);

// --- output lists ---------------------------------------------------------------
// Items "id: (start - end) :pages[virtual]" ordered by start time. Only an
// ascending list with `mitZeitraum` is limited to outputsVon..outputsBis,
// both inclusive: MS SQL Server compares the start time with both bounds, to
// the second; Access the start time with the lower bound and the end time with
// the upper bound, each taken as a date at midnight.

extern TDateTime outputsVon;
extern TDateTime outputsBis;

QStringList getAlleOutputsListe(TQuery &q, bool aufsteigend, bool mitZeitraum);
QStringList getComputerOutputsListe(TQuery &q, int id, bool aufsteigend, bool mitZeitraum);
QStringList getPrinterOutputsListe(TQuery &q, int id, bool aufsteigend, bool mitZeitraum);
QStringList getUserOutputsListe(TQuery &q, int id, bool aufsteigend, bool mitZeitraum);
QStringList getEinOutputListe(TQuery &q, qint64 id, bool aufsteigend, bool mitZeitraum);
QStringList getStandortPrinterOutputsListe(TQuery &q, int id, bool aufsteigend, bool mitZeitraum);
QStringList getStandortComputerOutputsListe(TQuery &q, int id, bool aufsteigend, bool mitZeitraum);
QStringList getGebaeudePrinterOutputsListe(TQuery &q, int id, bool aufsteigend, bool mitZeitraum);
QStringList getGebaeudeComputerOutputsListe(TQuery &q, int id, bool aufsteigend, bool mitZeitraum);
QStringList getRaumPrinterOutputsListe(TQuery &q, int id, bool aufsteigend, bool mitZeitraum);
QStringList getRaumComputerOutputsListe(TQuery &q, int id, bool aufsteigend, bool mitZeitraum);
QStringList getKostenstellePrinterOutputsListe(TQuery &q, int id, bool aufsteigend, bool mitZeitraum);
QStringList getKostenstelleComputerOutputsListe(TQuery &q, int id, bool aufsteigend, bool mitZeitraum);
QStringList getUserGruppeOutputsListe(TQuery &q, int id, bool aufsteigend, bool mitZeitraum);

// The ids of the outputs that the list of the same name above gives, in its
// order: all that a walk over the outputs needs. The tree reads its output
// nodes this way and their items only when it shows them; the outputs
// analysis walks them.
QList<qint64> getAlleOutputsIds(TQuery &q, bool aufsteigend, bool mitZeitraum);
QList<qint64> getComputerOutputsIds(TQuery &q, int id, bool aufsteigend, bool mitZeitraum);
QList<qint64> getPrinterOutputsIds(TQuery &q, int id, bool aufsteigend, bool mitZeitraum);
QList<qint64> getUserOutputsIds(TQuery &q, int id, bool aufsteigend, bool mitZeitraum);
QList<qint64> getEinOutputIds(TQuery &q, qint64 id, bool aufsteigend, bool mitZeitraum);
QList<qint64> getStandortPrinterOutputsIds(TQuery &q, int id, bool aufsteigend, bool mitZeitraum);
QList<qint64> getStandortComputerOutputsIds(TQuery &q, int id, bool aufsteigend, bool mitZeitraum);
QList<qint64> getGebaeudePrinterOutputsIds(TQuery &q, int id, bool aufsteigend, bool mitZeitraum);
QList<qint64> getGebaeudeComputerOutputsIds(TQuery &q, int id, bool aufsteigend, bool mitZeitraum);
QList<qint64> getRaumPrinterOutputsIds(TQuery &q, int id, bool aufsteigend, bool mitZeitraum);
QList<qint64> getRaumComputerOutputsIds(TQuery &q, int id, bool aufsteigend, bool mitZeitraum);
QList<qint64> getKostenstellePrinterOutputsIds(TQuery &q, int id, bool aufsteigend, bool mitZeitraum);
QList<qint64> getKostenstelleComputerOutputsIds(TQuery &q, int id, bool aufsteigend, bool mitZeitraum);
QList<qint64> getUserGruppeOutputsIds(TQuery &q, int id, bool aufsteigend, bool mitZeitraum);
// The output items of these outputs, in the order of the ids; an empty text
// for an output that no longer exists.
QStringList getOutputItems(TQuery &q, const QList<qint64> &ids);

// --- deletions --------------------------------------------------------------------
// Each removes its rows and everything that hangs on them, as one transaction.
// No id is protected: a cascade removes every child it finds, row 1 included.

void deleteOutput(TQuery &q, qint64 id);
void deleteComputerOutputs(TQuery &q, int computerId);
void deletePrinterOutputs(TQuery &q, int printerId);
void deleteUserOutputs(TQuery &q, int userId);
void deleteAlleOutputs(TQuery &q);
void deleteKonto(TQuery &q, int elementId, int kontoArt);
// The links between a printer and a user, all links of a printer (userId 0)
// or of a user (printerId 0); without either id the action ends silently.
void deleteRoutings(TQuery &q, int printerId, int userId);
void deleteAlleRoutings(TQuery &q);
void deletePrinterVBM(TQuery &q, int id);
void deletePrinterVBMVerbraucht(TQuery &q, int printerId);
// The installed and the used-up units of a printer.
void deletePrinterVBMs(TQuery &q, int printerId);
// The type and its units in every printer; used-up units made from it stay.
void deleteVBM(TQuery &q, int id);
void deletePrinter(TQuery &q, int id);
void deleteComputer(TQuery &q, int id);
void deleteUser(TQuery &q, int id);
void deleteUserGruppe(TQuery &q, int id);
void deleteKostenstelle(TQuery &q, int id);
void deleteRaum(TQuery &q, int id);
void deleteGebaeude(TQuery &q, int id);
void deleteStandort(TQuery &q, int id);
// Its used-up units, printers and consumable types; `printerGeloescht` tells
// whether a printer went with it.
void deleteHersteller(TQuery &q, int id, bool &printerGeloescht);

// --- lookups by natural keys ------------------------------------------------------
// The id of the first row the database returns, 0 when there is none. Texts
// compare as the database compares them (case is ignored).

int findComputerID(TQuery &q, const QString &dnsName);
int findUserID(TQuery &q, const QString &userName);
// By name and real connection, else share, else connection (empty ones are not
// looked for). Connections of the found printer holding fewer than two
// characters are filled in from the arguments.
int findPrinterID(TQuery &q, const QString &name, const QString &anschlussReal, const QString &freigabe,
                  const QString &anschluss);
// The same printer (of several, the one with the lowest id) as it is stored
// after the filling in; none when there is none.
std::unique_ptr<TZAMPrinter> findPrinter(TQuery &q, const QString &name, const QString &anschlussReal,
                                         const QString &freigabe, const QString &anschluss);
// The manufacturer named by the first word of the text; a text without a blank
// has no first word.
int findHerstellerID(TQuery &q, const QString &text);
int findVBMRolleID(TQuery &q, bool toner, bool tinte, bool drum, bool heizung, bool sonstige, bool black, bool cyan,
                   bool yellow, bool magenta);
// True when any printer has a unit of the type installed.
bool istVBMInstalliert(TQuery &q, int vbmId);
