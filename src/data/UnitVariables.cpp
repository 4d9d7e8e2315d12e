/*
 * Holds the global elements the windows work on and the flags that tell which SQL form to write.
 * createCurrentElements must run before an element is dereferenced, since the pointers start out
 * null. The two kind flags change only together, through setFlags, and a DatabaseKindScope
 * switches them and the database for its own lifetime.
 */
#include "data/UnitVariables.h"

#include "platform/Database.h"

std::unique_ptr<TOutput> aktOutput;
std::unique_ptr<TComputer> aktComputer;
std::unique_ptr<TZAMPrinter> aktPrinter;
std::unique_ptr<TUserGruppe> aktUserGruppe;
std::unique_ptr<TUser> aktUser;
std::unique_ptr<TStandort> aktStandort;
std::unique_ptr<TGebaeude> aktGebaeude;
std::unique_ptr<TRaum> aktRaum;
std::unique_ptr<TKostenstelle> aktKostenstelle;
std::unique_ptr<THersteller> aktHersteller;
std::unique_ptr<TVBM> aktVBM;
std::unique_ptr<TPrinterVBM> aktPrinterVBM;
std::unique_ptr<TVBMVerbraucht> aktVBMVerbraucht;
std::unique_ptr<TPaperSize> refPaperSize;
std::unique_ptr<TPaperSize> showPaperSize;
std::unique_ptr<TKonto> aktKonto;

bool isAccess = true;
bool isMSSQLServer = false;

bool defaultsEinbeziehen = false;
bool demoCounting = false;
bool demoCostControl = false;
bool demoRouting = false;

void createCurrentElements()
{
    aktOutput = std::make_unique<TOutput>();
    aktComputer = std::make_unique<TComputer>();
    aktPrinter = std::make_unique<TZAMPrinter>();
    aktUserGruppe = std::make_unique<TUserGruppe>();
    aktUser = std::make_unique<TUser>();
    aktStandort = std::make_unique<TStandort>();
    aktGebaeude = std::make_unique<TGebaeude>();
    aktRaum = std::make_unique<TRaum>();
    aktKostenstelle = std::make_unique<TKostenstelle>();
    aktHersteller = std::make_unique<THersteller>();
    aktVBM = std::make_unique<TVBM>();
    aktPrinterVBM = std::make_unique<TPrinterVBM>();
    aktVBMVerbraucht = std::make_unique<TVBMVerbraucht>();
    refPaperSize = std::make_unique<TPaperSize>();
    // aktKonto is not created here and stays null, so it needs a check before use.
    showPaperSize = std::make_unique<TPaperSize>();
}

namespace {

void setFlags(bool msSqlServer)
{
    isMSSQLServer = msSqlServer;
    isAccess = !msSqlServer;
}

} // namespace

void setDatabaseKind(TDatabase &database, DatabaseKind kind)
{
    database.setKind(kind);
    setFlags(kind == DatabaseKind::MSSQLServer);
}

// The initialiser list saves the old kind and flag before the body overwrites both.
DatabaseKindScope::DatabaseKindScope(TDatabase &database, DatabaseKind kind)
    : m_database(database), m_previousDatabaseKind(database.kind()), m_previousMSSQLServer(isMSSQLServer)
{
    setDatabaseKind(database, kind);
}

DatabaseKindScope::~DatabaseKindScope()
{
    // Both saved values go back separately. Calling setDatabaseKind instead would derive the flags
    // from the database's kind and lose a flag that differed from it before the scope.
    m_database.setKind(m_previousDatabaseKind);
    setFlags(m_previousMSSQLServer);
}
