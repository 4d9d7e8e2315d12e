/*
 * Supplies the demonstration with a job record and two user prompts. The record mixes values asked
 * of this workstation at the time of the call with constants; the prompts are fixed texts, so
 * their printers and prices do not depend on the record or on any rule.
 */
#include "jobs/ClientSimulation.h"

#include "base/DateTime.h"
#include "platform/WorkstationIdentity.h"

#include <QStringList>

TZAMRecord simulatedJobRecord()
{
    // Asked once, because the name is also part of the port, as in "PC7,LPT1:".
    const QString computerName = getComputerName();
    const QString lpt1 = computerName + QStringLiteral(",LPT1:");
    TZAMRecord r;
    r.version = "1.0";
    r.macAdresse = getMACAddress();
    r.computerName = computerName;
    r.userName = getWindowsUserName();
    r.betriebssystem = getWindowsVersion();
    // Two clock readings in direct succession, so the simulated job takes practically no time.
    r.startZeit = nowDateTime();
    r.endZeit = nowDateTime();
    r.printerName = "Printername One";
    r.anschlussReal = lpt1;
    r.anwendung = "Microsoft Word";
    r.dokumentName = "ZAM - Bedienungsanleitung.doc";
    r.paperSizeId = 9;
    r.papierSchacht = 2;
    r.farbDrucker = true;
    r.seitenZahl = 15;
    r.dokumentZahl = 1;
    r.aufloesung = "600dpi";
    r.duplex = false;
    // The same 15 as seitenZahl, with one document; change them together to keep the record
    // consistent.
    r.gedruckteSeiten = 15;
    r.cyanProzent = 10;
    r.yellowProzent = 15;
    r.magentaProzent = 12;
    r.blackProzent = 32;
    r.meldungen = QStringLiteral("ONLINE");
    r.querFormat = false;
    r.treiber = "Prinerone.dll";
    r.absteigend = false;
    r.sortiert = false;
    r.geheftet = false;
    r.qualitaet = "BEST";
    r.druckerOrt = "Raum 32";
    r.treiberVersion = "1.00.23";
    // Height above width, in keeping with querFormat being false.
    r.papierHoehe = 297;
    r.papierBreite = 210;
    r.ipAdresse = getLocalIP();
    r.domaene = getDomainName();
    r.arbeitsgruppe = getWorkGroup();
    r.virtuell = false;
    r.anschluss = lpt1;
    return r;
}

QString routingSampleText()
{
    // The lines are joined, so an empty string gives a blank line and no line break follows the
    // last one.
    return QStringList{
        QStringLiteral("Routing Sample ..."),
        QString(),
        QStringLiteral("Laut Routing Regeln kann dieses Dokument"),
        QStringLiteral("nur auf folgenden Drucksystemen ausgedruckt werden:"),
        QString(),
        QStringLiteral("HP LaserJet 5000 im Raum 2"),
        QStringLiteral("Kyocera F1000 im Raum 3"),
    }.join(QLatin1Char('\n'));
}

QString costControlQuestion()
{
    // The offers are listed from the cheapest up; blanks align the prices, which holds only in a
    // font of fixed width.
    return QStringList{
        QStringLiteral("Der ausgewählte Drucker ist nicht der günstigste!"),
        QString(),
        QStringLiteral("1. Drucker SYZ          -  2,50 EUR"),
        QStringLiteral("2. Drucker QWE          -  3,60 EUR"),
        QStringLiteral("3. Epson 600Q ESC/P 2   -  7,80 EUR"),
        QStringLiteral("4. Drucker 123          -  9,60 EUR"),
        QString(),
        QStringLiteral("Trotzdem fortfahren ?"),
    }.join(QLatin1Char('\n'));
}
