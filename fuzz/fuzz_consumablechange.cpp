// The change of an installed consumable unit by a command text
// (;A1="...";A2="removal date";A3="unit";A4="printer";A5="remark";A6="computer";)
// on a database with one printer (id 2) and its black toner unit (id 1).
// Every change is rolled back, so each input meets the same rows.
//
// Input: a first line "access" or "mssqlserver" may name the SQL form, the
// rest is the command text.

#include "FuzzSupport.h"

#include "base/Errors.h"
#include "data/SQLZAMUnit.h"
#include "data/UnitVariables.h"
#include "jobs/JobIntake.h"
#include "platform/Database.h"

namespace {

TDatabase *database = nullptr;
TJobIntake *intake = nullptr;

void addPrinterWithUnit(TQuery &query)
{
    TZAMPrinter printer;
    printer.bezeichnung = QStringLiteral("Laser 1");
    printer.kostenRechnungBereit = true;
    savePrinter(query, printer, true);
    TVBM toner;
    toner.rolleId = 2; // black toner
    toner.preis = 100;
    toner.swGrad = 5;
    toner.seitenKapazitaet = 10000;
    toner.bezeichnung = QStringLiteral("TN-1");
    saveVBM(query, toner, true);
    TPrinterVBM unit;
    unit.printerId = printer.id;
    unit.vbmId = toner.id;
    unit.erfahrungsKapazitaet = 10000;
    unit.klicks = 2000;
    unit.druckFlaeche = 124.74;
    unit.blackFlaeche = 12.474;
    unit.wertKonto = -40;
    unit.einbauDatum = encodeDate(2026, 1, 1);
    savePrinterVBM(query, unit, true);
    if (printer.id != 2 || unit.id != 1)
        fuzzFailure(QStringLiteral("the seeds expect printer 2 and unit 1, not %1 and %2").arg(printer.id).arg(unit.id));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    startFuzzing();
    static ScopedClock clock(encodeDateTime(2026, 3, 15, 12, 0, 0));
    database = &fuzzDatabase();
    setDatabaseKind(*database, DatabaseKind::Access);
    static TQuery query(*database);
    createCurrentElements();
    refPaperSize = getPaperSize(query, 9, 0, 0);
    addPrinterWithUnit(query);
    static TJobIntake jobIntake(query);
    jobIntake.setNoticeSender([](const QString &, const QString &) {});
    intake = &jobIntake;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const FormAndText input = formAndText(data, size);
    setDatabaseKind(*database, input.kind);
    Transaction undone(*database); // left without commit: rolled back
    try {
        intake->vbmWechselDurchfueren(input.text);
    } catch (const ConversionError &) {
        // an unreadable date or number: the message the user sees
    }
    return 0;
}
