// Statements of either SQL form against the program's own schema. What the
// translator accepts must reach the engine as one statement that takes
// exactly the parameters the translator binds; anything else must be refused
// as an engine error.
//
// Input: a first line "access" or "mssqlserver" names the form (Access when
// there is none), the rest is the statement.

#include "FuzzSupport.h"

#include "base/Errors.h"
#include "platform/Database.h"

#include <sqlite3.h>

#include <optional>
#include <utility>

namespace {

TDatabase *database = nullptr;
sqlite3 *engine = nullptr; // the same file, read only, to see what the engine sees

// The parameters of the first statement of `sql` and whether anything but
// blanks follows it; nothing when the engine refuses the statement.
std::optional<std::pair<int, bool>> engineView(const QByteArray &sql)
{
    sqlite3_stmt *prepared = nullptr;
    const char *tail = nullptr;
    if (sqlite3_prepare_v2(engine, sql.constData(), int(sql.size()), &prepared, &tail) != SQLITE_OK) {
        sqlite3_finalize(prepared);
        return std::nullopt;
    }
    const int parameters = prepared ? sqlite3_bind_parameter_count(prepared) : 0;
    sqlite3_finalize(prepared);
    const qsizetype rest = tail ? sql.size() - (tail - sql.constData()) : 0;
    return std::make_pair(parameters, !QByteArray(tail, rest).trimmed().isEmpty());
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    startFuzzing();
    database = &fuzzDatabase();
    if (sqlite3_open_v2(database->location().file.toUtf8().constData(), &engine, SQLITE_OPEN_READONLY, nullptr)
        != SQLITE_OK)
        fuzzFailure(QStringLiteral("cannot open the database for the engine's view"));
    // Statements on texts name the program's collation; preparing them needs
    // only its name, never a comparison.
    const auto neverCalled = [](void *, int, const void *, int, const void *) { return 0; };
    if (sqlite3_create_collation(engine, "ZAM_NOCASE", SQLITE_UTF8, nullptr, neverCalled) != SQLITE_OK)
        fuzzFailure(QStringLiteral("cannot name the collation for the engine's view"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const FormAndText input = formAndText(data, size);
    database->setKind(input.kind);
    TranslatedStatement translated;
    try {
        translated = database->translate(input.text);
    } catch (const EngineError &) {
        return 0; // refused with a message: what the user sees
    }
    const auto seen = engineView(translated.sql.toUtf8());
    if (!seen)
        return 0; // the engine refuses it: an engine error as well
    if (seen->first != translated.parameters.size())
        fuzzFailure(QStringLiteral("%1 parameters bound, the engine takes %2: %3")
                        .arg(translated.parameters.size()).arg(seen->first).arg(translated.sql));
    if (seen->second)
        fuzzFailure(QStringLiteral("more than one statement: %1").arg(translated.sql));
    return 0;
}
