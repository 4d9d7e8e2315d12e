#include "SQLZAMUnit.h"

std::unique_ptr<TZAMInfo> getZAMInfo(TQuery &q)
{
    openSQL(q, QStringLiteral("SELECT * FROM I"));
    auto info = std::make_unique<TZAMInfo>();
    info->datenbankTyp = q.fieldByName(QStringLiteral("I4")).asString();
    return info;
}
