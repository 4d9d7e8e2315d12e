#pragma once

// What the seven list reports share: the course through their top-level list
// inside the page frame, and the lines that several of them print.

#include "platform/Query.h"
#include "platform/ReportWriter.h"

#include <QStringList>
#include <functional>

// The body lines of an element, each after the line advance: zeile(text),
// zeile.fett(text) in bold, zeile.leer() empty. The first two give the line on
// which the text begins (printZeile).
struct Zeilen
{
    ReportWriter &report;
    int &line;
    int &page;

    int operator()(const QString &text, int reserve = 0);
    int fett(const QString &text, int reserve = 0);
    void leer();
};

// Prints one element of the list from its first line on.
using ElementPrinter = std::function<void(const QString &item, int &line, int &page)>;

// Header, every element of the list followed by an empty line, final footer.
// While defaultsEinbeziehen is cleared an element whose id is 1 is left out;
// `leftOutLeavesEmptyLine` keeps its closing empty line.
void runListReport(ReportWriter &report, const QStringList &liste, bool leftOutLeavesEmptyLine,
                   const ElementPrinter &element);

// The first line of an element: label and name in bold, its image at level 0.
void printErsteZeile(ReportWriter &report, int &line, int &page, const QString &label, const QString &name, int image,
                     int reserve);

// The image of a printer item by the tree's rule (printerImage); strips the
// two flags from the text.
int printerImage(QString &item);

// A printer of a cost centre or room: number, name, connection and share,
// with its image beside it.
void printPrinterZeile(ReportWriter &report, TQuery &q, const QString &item, int level, int reserve, int &line,
                       int &page);
// A computer of a cost centre or room: DNS name and IP address, with its image.
void printComputerZeile(ReportWriter &report, TQuery &q, const QString &item, int level, int reserve, int &line,
                        int &page);
