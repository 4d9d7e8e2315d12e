/*
 * Runs a list report: header, each element through the callback it is given, and the last footer,
 * with line and page passed by reference so that every print call moves the same two counters. The
 * reports hand in a lambda that prints one element; the small print functions write single lines
 * and place an image beside them. Pages in between are ended by the line advance, not by the loop.
 */
#include "reports/ListReportCourse.h"

#include "base/MessageTexts.h"
#include "data/Conversions.h"
#include "data/ElementArt.h"
#include "data/SQLZAMUnit.h"
#include "data/UnitVariables.h"
#include "jobs/GemeinsReceivAnalyserUnit.h"
#include "reports/ReportFrame.h"
#include "reports/ZAMReportUnit.h"

int Zeilen::operator()(const QString &text, int reserve)
{
    return printZeile(report, line, page, text, reserve);
}

int Zeilen::fett(const QString &text, int reserve)
{
    return printFettZeile(report, line, page, text, reserve);
}

void Zeilen::leer()
{
    printLeerZeile(report, line, page);
}

void runListReport(ReportWriter &report, const QStringList &liste, bool leftOutLeavesEmptyLine,
                   const ElementPrinter &element)
{
    int line = 0;
    int page = 1;
    printReportKopf(report);
    for (const QString &item : liste) {
        const bool leftOut = getIDFromString(item) == 1 && !defaultsEinbeziehen;
        if (leftOut && !leftOutLeavesEmptyLine)
            continue;
        if (!leftOut)
            element(item, line, page);
        printLeerZeile(report, line, page);
    }
    printSeitenFuss(report, page);
}

void printErsteZeile(ReportWriter &report, int &line, int &page, const QString &label, const QString &name, int image,
                     int reserve)
{
    printTreeIcon(report, printFettZeile(report, line, page, einzug(0) + label + QLatin1Char(':') + name, reserve), 0,
                  image);
}

int printerImage(QString &item)
{
    // Two statements because each call takes the next flag off the text; as arguments of one call
    // their order would be unspecified in C++.
    const bool virtuell = hatFlagEins(item);
    const bool kostenRechnungBereit = hatFlagEins(item);
    return printerImage(virtuell, kostenRechnungBereit);
}

void printPrinterZeile(ReportWriter &report, TQuery &q, const QString &item, int level, int reserve, int &line,
                       int &page)
{
    // Works on a copy, as printerImage shortens its argument, while the id is read from the
    // untouched item.
    QString flags = item;
    const int image = printerImage(flags);
    const auto printer = getPrinter(q, getIDFromString(item));
    const QString text = einzug(level) + MSG_CNSNO + QLatin1Char(':') + QString::number(printer->cnsNr)
        + QStringLiteral(" - ") + printer->bezeichnung + QStringLiteral(" - ") + MSG_CONNECTION + QLatin1Char(':')
        + printer->anschlussReal + QLatin1Char(' ') + MSG_SHARE + QLatin1Char(':') + printer->freigabe;
    printTreeIcon(report, printZeile(report, line, page, text, reserve), level, image);
}

void printComputerZeile(ReportWriter &report, TQuery &q, const QString &item, int level, int reserve, int &line,
                        int &page)
{
    const auto computer = getComputer(q, getIDFromString(item));
    const QString text = einzug(level) + MSG_DNSNAME + QStringLiteral(": ") + computer->dnsName
        + QStringLiteral(" - ") + MSG_IPADDR + QStringLiteral(": ") + computer->ipAdresse;
    printTreeIcon(report, printZeile(report, line, page, text, reserve), level, eaComputer);
}
