// The list reports of computers, of user groups with their users, of cost
// centres and of locations with their buildings and rooms.

#include "reports/ZAMReportUnit.h"

#include "base/MessageTexts.h"
#include "data/Conversions.h"
#include "data/SQLZAMUnit.h"
#include "data/UnitVariables.h"
#include "reports/ListReportCourse.h"
#include "reports/ReportFrame.h"

namespace {

// The reserves of the first lines: the lines an element takes at least.
constexpr int reserveComputer = 9, reserveUserProUser = 8, reserveKostenstelle = 15, reserveStandort = 41;
// Printers and computers of a room keep a few lines after them on the page.
constexpr int reserveRaumGeraet = 3;

// The printers and then the computers of a cost centre or a room, each group
// followed by an empty line.
void printGeraete(ReportWriter &report, TQuery &q, const QStringList &printers, const QStringList &computers,
                  int level, int reserve, int &line, int &page)
{
    // Both lists are complete before the first line is printed, so q is free for the record that
    // each line reads. The reserve goes to every device line: with 3, a device on line L starts a
    // new page unless L + 3 lines fit.
    for (const QString &printer : printers)
        printPrinterZeile(report, q, printer, level, reserve, line, page);
    // Comes out even with no printers, so a room without devices still gets this one empty line.
    printLeerZeile(report, line, page);
    for (const QString &computer : computers)
        printComputerZeile(report, q, computer, level, reserve, line, page);
}

// The designation, contact person and telephone of a cost centre or location.
void printKontaktZeilen(Zeilen &zeile, const QString &bezeichnung, const QString &ansprechpartner,
                        const QString &telefon)
{
    const QString b0 = einzug(0);
    zeile(b0 + MSG_DESIGNATION + QLatin1Char(':') + bezeichnung);
    zeile(b0 + MSG_PARTNER + QLatin1Char(':') + ansprechpartner);
    zeile(b0 + MSG_TELEFON + QLatin1Char(':') + telefon);
}

// A building or a room of a location: its name in bold with its image, an
// empty line and its account block at its level. Gives its id.
int printOrtsTeil(ReportWriter &report, TQuery &q, const QString &label, const QString &item, int art, int level,
                  int &line, int &page)
{
    Zeilen zeile{report, line, page};
    // The name is printed first because only its return value tells the line, after a possible
    // page break, that the image belongs on. art serves both as the image and as the kind of
    // account to read.
    printTreeIcon(report, zeile.fett(einzug(level) + label + QLatin1Char(':') + getEintragName(item)), level, art);
    zeile.leer();
    const int id = getIDFromString(item);
    printKontoBlock(getKonto(q, id, art), level, report, line, page);
    return id;
}

} // namespace

void reportComputers(ReportWriter &report, TQuery &q)
{
    runListReport(report, getComputerListe(q), false, [&](const QString &item, int &line, int &page) {
        // The reserve of 9 stands for the eight lines below and the empty line that runListReport
        // adds, so a computer stays on one page as long as none of its texts is broken over
        // several lines.
        printErsteZeile(report, line, page, MSG_COMPUTER, getEintragName(item), eaComputer, reserveComputer);
        // Building and location are reached through the room, so the order of these reads is
        // fixed. Each record is dereferenced without a test, so every id in the chain has to lead
        // to one.
        const auto computer = getComputer(q, getIDFromString(item));
        const auto raum = getRaum(q, computer->raumId);
        const auto gebaeude = getGebaeude(q, raum->gebaeudeId);
        const auto standort = getStandort(q, gebaeude->standortId);
        const auto kostenstelle = getKostenstelle(q, computer->kostenstelleId);
        const QString b0 = einzug(0);
        const QString separator = QStringLiteral(": ");
        Zeilen zeile{report, line, page};
        zeile(b0 + MSG_LOCATION + QLatin1Char(':') + raum->bezeichnung + QStringLiteral(" > ") + gebaeude->bezeichnung
              + QStringLiteral(" > ") + standort->bezeichnung);
        zeile(b0 + MSG_COSTCENTRE + QLatin1Char(':') + kostenstelle->bezeichnung);
        zeile(b0 + MSG_MACADDR + separator + computer->macAdresse);
        zeile(b0 + MSG_DNSNAME + separator + computer->dnsName);
        zeile(b0 + MSG_OPERATINGSYSTEM + separator + computer->betriebssystem);
        zeile(b0 + MSG_IPADDR + separator + computer->ipAdresse);
        zeile(b0 + MSG_WORKGROUP + separator + computer->arbeitsgruppe);
        zeile(b0 + MSG_DOMAIN + separator + computer->domaene);
    });
}

void reportUsersWgroups(ReportWriter &report, TQuery &q)
{
    runListReport(report, getUserGruppeListe(q), false, [&](const QString &item, int &line, int &page) {
        // Read before the first line because the number of users sets the reserve: three users
        // give 8 * 3 + 1 = 25, none gives 1. A reserve larger than a page causes one page break,
        // and the group then runs on over the following pages.
        const QStringList users = getUserListe(q, getIDFromString(item));
        printErsteZeile(report, line, page, MSG_USERGROUP, getEintragName(item), eaUserGruppe,
                        reserveUserProUser * int(users.size()) + 1);
        Zeilen zeile{report, line, page};
        for (const QString &user : users) {
            printTreeIcon(report, zeile.fett(einzug(1) + MSG_USER + QLatin1Char(':') + getEintragName(user)), 1, eaUser);
            printKontoBlock(getKonto(q, getIDFromString(user), eaUser), 2, report, line, page);
            // printKontoBlock already ends with an empty line, so two of them separate one user
            // from the next.
            zeile.leer();
        }
    });
}

void reportCostcentres(ReportWriter &report, TQuery &q)
{
    runListReport(report, getKostenstelleListe(q), false, [&](const QString &item, int &line, int &page) {
        // The reserve of 15 counts what follows the first line when there are no devices or paper
        // formats: three contact lines, ten of the account block, the empty line after it and the
        // one between printers and computers.
        printErsteZeile(report, line, page, MSG_COSTCENTRE, getEintragName(item), eaKostenstelle,
                        reserveKostenstelle);
        const int id = getIDFromString(item);
        const auto kostenstelle = getKostenstelle(q, id);
        Zeilen zeile{report, line, page};
        printKontaktZeilen(zeile, kostenstelle->bezeichnung, kostenstelle->ansprechpartner, kostenstelle->telefon);
        printKontoBlock(getKonto(q, id, eaKostenstelle), 1, report, line, page);
        zeile.leer();
        // Devices pass no reserve here, so they may fill the page to its last line before it
        // breaks.
        printGeraete(report, q, getKostenstellePrinterListe(q, id), getKostenstelleComputerListe(q, id), 1, 0, line,
                     page);
    });
}

void reportLocBuildRoom(ReportWriter &report, TQuery &q)
{
    runListReport(report, getStandortListe(q), false, [&](const QString &item, int &line, int &page) {
        printErsteZeile(report, line, page, MSG_LOCATION, getEintragName(item), eaStandort, reserveStandort);
        const int id = getIDFromString(item);
        const auto standort = getStandort(q, id);
        const QString b0 = einzug(0);
        Zeilen zeile{report, line, page};
        printKontaktZeilen(zeile, standort->bezeichnung, standort->ansprechpartner, standort->telefon);
        zeile(b0 + MSG_STREET + QLatin1Char(':') + standort->strasse);
        zeile(b0 + MSG_POSTALCODE + QLatin1Char(':') + standort->plz);
        zeile(b0 + MSG_PLACE + QLatin1Char(':') + standort->ort);
        zeile.leer();
        // Level 0 keeps the location's account in line with its address; buildings, rooms and
        // devices go in to levels 1, 2 and 3.
        printKontoBlock(getKonto(q, id, eaStandort), 0, report, line, page);

        const QStringList gebaeudeListe = getGebaeudeListe(q, id);
        zeile.leer();
        for (const QString &gebaeude : gebaeudeListe) {
            // The id comes back from printing the building, so its rooms can be listed only
            // afterwards. A location without buildings ends with the empty line above.
            const int gebaeudeId = printOrtsTeil(report, q, MSG_BUILDING, gebaeude, eaGebaeude, 1, line, page);
            const QStringList raumListe = getRaumListe(q, gebaeudeId);
            zeile.leer();
            for (const QString &raum : raumListe) {
                const int raumId = printOrtsTeil(report, q, MSG_AREA, raum, eaRaum, 2, line, page);
                zeile.leer();
                printGeraete(report, q, getRaumPrinterListe(q, raumId), getRaumComputerListe(q, raumId), 3,
                             reserveRaumGeraet, line, page);
                zeile.leer();
            }
        }
    });
}
