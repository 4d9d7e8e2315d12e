#pragma once

// Every SQL routine of the program. Each takes the caller's query, builds its
// statement in the SQL form of the database kind, runs it and copies the rows
// into new records or item lists that the caller owns.

#include "Query.h"
#include "Records.h"

#include <QStringList>
#include <memory>

// --- statement execution --------------------------------------------------

bool getBoolField(const TQuery &q, const QString &feld);
// Drops double quotes and stores empty text values as NULL; for a finished
// INSERT or UPDATE.
void prepareSQLString(QString &sql);
// Run a statement on `q`. An engine error reaches the caller; any other
// database error ends the current user action silently (SilentAbort).
void openSQL(TQuery &q, const QString &sql);
void execSQL(TQuery &q, const QString &sql);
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

// A text value in the text form of a statement: in single quotes, every
// single quote inside it doubled.
QString sqlText(const QString &text);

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
    // Every column with the value the record holds.
    static QList<ColumnValue> values(R &r);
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
std::unique_ptr<TZAMPrinter> getPrinter(TQuery &q, int id);
std::unique_ptr<TVBM> getVBM(TQuery &q, int id);
std::unique_ptr<TVBMVerbraucht> getVBMVerbraucht(TQuery &q, int id);
std::unique_ptr<TVBMRolle> getVBMRolle(TQuery &q, int id);
std::unique_ptr<TPrinterVBM> getPrinterVBM(TQuery &q, int id);
// By id when id >= 1, else the link between the printer and the user.
std::unique_ptr<TRouting> getRouting(TQuery &q, int id, int printerId, int userId);
// The account of an element of a kind, with the names of its paper sizes.
std::unique_ptr<TKonto> getKonto(TQuery &q, int elementId, int kontoArt);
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
