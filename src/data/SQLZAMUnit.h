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

// --- record readers ---------------------------------------------------------

std::unique_ptr<TZAMInfo> getZAMInfo(TQuery &q);
