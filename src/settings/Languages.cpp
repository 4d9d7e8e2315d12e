/*
 * Supplies the fixed list of language names, built once on first use.
 */
#include "settings/Languages.h"

const QStringList &languageNames()
{
    // The position is the setting's value less one: "Deutsch" at index 1 is LANGUAGE 2. Reordering
    // would change what stored settings mean.
    static const QStringList names = {
        QStringLiteral("English"),      QStringLiteral("Deutsch"),    QStringLiteral("Französisch"),
        QStringLiteral("Italienisch"),  QStringLiteral("Portugisisch"), QStringLiteral("Spanisch"),
        QStringLiteral("Dännisch"),     QStringLiteral("Hollandisch"), QStringLiteral("Finnisch"),
        QStringLiteral("Norwedisch"),   QStringLiteral("Pycckuu"),    QStringLiteral("Grichisch"),
        QStringLiteral("Polnisch"),     QStringLiteral("Tchechisch"), QStringLiteral("Ungarisch"),
        QStringLiteral("Slovenisch"),   QStringLiteral("Türkisch"),
    };
    return names;
}
