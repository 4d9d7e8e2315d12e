#pragma once

#include "data/ElementArt.h"
#include "data/Records.h"
#include "platform/SqlTranslator.h"

#include <memory>

// The elements the windows are working on. createCurrentElements() fills every
// one of them with an empty object; whoever loads another element of a kind
// replaces the object, so none of them is ever absent while the program runs.
extern std::unique_ptr<TOutput> aktOutput;
extern std::unique_ptr<TComputer> aktComputer;
extern std::unique_ptr<TZAMPrinter> aktPrinter;
extern std::unique_ptr<TUserGruppe> aktUserGruppe;
extern std::unique_ptr<TUser> aktUser;
extern std::unique_ptr<TStandort> aktStandort;
extern std::unique_ptr<TGebaeude> aktGebaeude;
extern std::unique_ptr<TRaum> aktRaum;
extern std::unique_ptr<TKostenstelle> aktKostenstelle;
extern std::unique_ptr<THersteller> aktHersteller;
extern std::unique_ptr<TVBM> aktVBM;
extern std::unique_ptr<TPrinterVBM> aktPrinterVBM;
extern std::unique_ptr<TVBMVerbraucht> aktVBMVerbraucht;
// The size whose sheets are the reference pages (setting PAPERFORMAT).
extern std::unique_ptr<TPaperSize> refPaperSize;
// The size in which the printer details and account windows show page counts.
extern std::unique_ptr<TPaperSize> showPaperSize;
// Present only during an account action.
extern std::unique_ptr<TKonto> aktKonto;

// The database kind: the SQL form the program writes its statements in. Set
// with setDatabaseKind, exactly one of them is true.
extern bool isAccess;
extern bool isMSSQLServer;

extern bool defaultsEinbeziehen;
extern bool demoCounting;
extern bool demoCostControl;
extern bool demoRouting;

class TDatabase;

void createCurrentElements();

// Sets the database kind: the flags above, by which the program writes its
// statements, and the form in which `database` reads them, together.
void setDatabaseKind(TDatabase &database, DatabaseKind kind);

// Sets the database kind for a while (a generation, a test) and puts the
// previous kind of the flags and of the database back when it ends.
class DatabaseKindScope
{
public:
    DatabaseKindScope(TDatabase &database, DatabaseKind kind);
    ~DatabaseKindScope();
    DatabaseKindScope(const DatabaseKindScope &) = delete;
    DatabaseKindScope &operator=(const DatabaseKindScope &) = delete;

private:
    TDatabase &m_database;
    DatabaseKind m_previousDatabaseKind;
    bool m_previousMSSQLServer;
};
