#include "data/SQLZAMUnit.h"

#include "data/SqlForms.h"
#include "data/StoredRowChange.h"

#include <type_traits>

namespace {

// The key of the first row that meets the condition; 0 when there is none.
int firstId(TQuery &q, const QString &table, const QString &condition)
{
    const QString key = table + QLatin1Char('1');
    openSQL(q, QStringLiteral("SELECT ") + key + QStringLiteral(" FROM ") + table + QStringLiteral(" WHERE ") + condition);
    return q.fieldByName(key).asInteger();
}

// The condition on `column`, which holds the record field of type Field, that
// finds `text` as the writer stores it: cut to the field's capacity first.
template <typename Field>
QString textEquals(const QString &column, const QString &text)
{
    return column + QStringLiteral(" = ") + sqlText(storedText(Field(text)));
}

QString flagEquals(const QString &column, bool flag)
{
    return column + QStringLiteral(" = ") + boolToSQL(flag);
}

// A connection of fewer than two characters counts as none and takes the one reported.
template <int N>
void fillIn(TText<N> &field, const QString &reported)
{
    if (field.length() < 2)
        field = reported;
}

} // namespace

int findComputerID(TQuery &q, const QString &dnsName)
{
    return firstId(q, QStringLiteral("C"), textEquals<decltype(TComputer::dnsName)>(QStringLiteral("C3"), dnsName));
}

int findUserID(TQuery &q, const QString &userName)
{
    return firstId(q, QStringLiteral("U"), textEquals<decltype(TUser::userName)>(QStringLiteral("U2"), userName));
}

std::unique_ptr<TZAMPrinter> findPrinter(TQuery &q, const QString &name, const QString &anschlussReal,
                                         const QString &freigabe, const QString &anschluss)
{
    std::unique_ptr<TZAMPrinter> printer;
    // P3, P21 and P22 have one capacity.
    using Connection = decltype(TZAMPrinter::anschlussReal);
    static_assert(std::is_same_v<Connection, decltype(TZAMPrinter::freigabe)>
                  && std::is_same_v<Connection, decltype(TZAMPrinter::anschluss)>);
    const auto lookFor = [&](const QString &column, const QString &value) {
        if (printer || value.isEmpty())
            return;
        openSQL(q, QStringLiteral("SELECT * FROM P WHERE ")
                       + textEquals<decltype(TZAMPrinter::bezeichnung)>(QStringLiteral("P2"), name)
                       + QStringLiteral(" AND ") + textEquals<Connection>(column, value) + QStringLiteral(" ORDER BY P1"));
        if (q.eof())
            return;
        printer = std::make_unique<TZAMPrinter>();
        RecordColumns<TZAMPrinter>::read(q, *printer);
    };
    lookFor(QStringLiteral("P3"), anschlussReal);
    lookFor(QStringLiteral("P21"), freigabe);
    lookFor(QStringLiteral("P22"), anschluss);
    if (!printer)
        return nullptr;

    // Read just now for the caller's change (a job intake), which goes on
    // with it: it takes the values filled in at once.
    *printer = storeEdits(q, *printer, [&](TZAMPrinter &p) {
        fillIn(p.anschlussReal, anschlussReal);
        fillIn(p.freigabe, freigabe);
        fillIn(p.anschluss, anschluss);
    });
    return printer;
}

int findPrinterID(TQuery &q, const QString &name, const QString &anschlussReal, const QString &freigabe,
                  const QString &anschluss)
{
    const auto printer = findPrinter(q, name, anschlussReal, freigabe, anschluss);
    return printer ? printer->id : 0;
}

int findHerstellerID(TQuery &q, const QString &text)
{
    const qsizetype blank = text.indexOf(QLatin1Char(' '));
    const QString word = blank < 0 ? QString() : text.left(blank);
    return firstId(q, QStringLiteral("H"), textEquals<decltype(THersteller::bezeichnung)>(QStringLiteral("H2"), word));
}

int findVBMRolleID(TQuery &q, bool toner, bool tinte, bool drum, bool heizung, bool sonstige, bool black, bool cyan,
                   bool yellow, bool magenta)
{
    const QStringList flags = {
        flagEquals(QStringLiteral("L3"), toner),   flagEquals(QStringLiteral("L4"), tinte),
        flagEquals(QStringLiteral("L9"), drum),    flagEquals(QStringLiteral("L10"), heizung),
        flagEquals(QStringLiteral("L11"), sonstige), flagEquals(QStringLiteral("L5"), black),
        flagEquals(QStringLiteral("L6"), cyan),    flagEquals(QStringLiteral("L7"), yellow),
        flagEquals(QStringLiteral("L8"), magenta),
    };
    return firstId(q, QStringLiteral("L"), flags.join(QStringLiteral(" AND ")));
}

bool istVBMInstalliert(TQuery &q, int vbmId)
{
    return firstId(q, QStringLiteral("M"), sqlEquals(QStringLiteral("V1"), vbmId)) > 0;
}
