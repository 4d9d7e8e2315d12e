// zam-dbtool: creates Zamolin Analyser databases, as SQLite files or on a
// PostgreSQL server named by an alias of zam-aliases.ini in the working folder
// (the password is the one zam-analyser --set-db-password stored).
//
//   zam-dbtool create [--kind access|mssqlserver] FILE | --alias NAME
//   zam-dbtool generate [--kind access|mssqlserver] [--seed N] [--outputs N]
//                       [--start YYYY-MM-DD] [--months N] FILE | --alias NAME

#include "platform/DatabaseCreator.h"
#include "platform/PartialFile.h"
#include "jobs/DemoDatabase.h"
#include "settings/DbPassword.h"
#include "base/Errors.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTextStream>
#include <optional>

namespace {

// Progress and errors go to the error stream, so standard output carries just the closing result
// line.
QTextStream &err()
{
    static QTextStream stream(stderr);
    return stream;
}

// Reads a whole number within min and max, both included. Text such as "12x", a value too large
// for 64 bits and one outside the range all give nullopt, so the caller has a single failure to
// test.
std::optional<qint64> number(const QString &text, qint64 min, qint64 max)
{
    bool ok = false;
    const qint64 value = text.toLongLong(&ok);
    if (!ok || value < min || value > max)
        return std::nullopt;
    return value;
}

// The result is the process's exit code: 1 when the database could not be made. Code 2 is kept for
// wrong arguments, which main() finds before it calls this.
int create(const DatabaseLocation &location, DatabaseKind kind)
{
    QString error;
    if (!createDatabase(location, kind, &error)) {
        err() << "Cannot create " << location.describe() << ": " << error << "\n";
        return 1;
    }
    QTextStream(stdout) << "Created " << location.describe() << " (" << databaseKindName(kind) << ")\n";
    return 0;
}

int generate(const DatabaseLocation &location, const DemoOptions &options)
{
    QElapsedTimer timer;
    timer.start();
    QString error;
    // Remembers whether a progress line was begun, since a run that fails early may never report a
    // count.
    bool counted = false;
    const bool ok = generateDemoDatabase(location, options, &error, [&counted](int stored, int total) {
        // The carriage return goes back to the start of the line, so each count overwrites the
        // last. Without a line end the text needs an explicit flush to show.
        err() << "\r" << stored << " of " << total << " outputs" << Qt::flush;
        counted = true;
    });
    if (counted)
        err() << "\n"; // ends the count's line
    if (!ok) {
        err() << "Cannot generate " << location.describe() << ": " << error << "\n";
        return 1;
    }
    QTextStream out(stdout);
    out << "Generated " << location.describe() << " (" << databaseKindName(options.kind) << ", seed " << options.seed
        << ", " << options.outputs << " outputs";
    // Only a SQLite database has a file to measure. The division drops the remainder: 10000 bytes
    // are shown as 9 KiB.
    if (location.engine == DatabaseEngine::SQLite)
        out << ", " << QFileInfo(location.file).size() / 1024 << " KiB";
    out << ") in " << QString::number(timer.elapsed() / 1000.0, 'f', 1) << " s\n";
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("zam-dbtool"));
    // An interrupted run leaves no half-made file behind.
    removePartialFilesOnInterrupt();

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Creates Zamolin Analyser databases: an empty one (create) or one holding a demonstration "
        "organisation with its print jobs (generate)."));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("command"), QStringLiteral("create or generate"));
    parser.addPositionalArgument(QStringLiteral("file"), QStringLiteral("The database file to create (without --alias)."));
    // Default options supply the default texts below, so the command line follows DemoOptions when
    // its values change.
    const DemoOptions defaults;
    const QCommandLineOption kindOption(QStringLiteral("kind"),
                                        QStringLiteral("The SQL form of the database: access or mssqlserver."),
                                        QStringLiteral("kind"), QStringLiteral("access"));
    const QCommandLineOption seedOption(QStringLiteral("seed"),
                                        QStringLiteral("generate: the seed; the same seed gives the same rows."),
                                        QStringLiteral("N"), QString::number(defaults.seed));
    const QCommandLineOption outputsOption(QStringLiteral("outputs"),
                                           QStringLiteral("generate: the number of stored print jobs."),
                                           QStringLiteral("N"), QString::number(defaults.outputs));
    const QCommandLineOption startOption(QStringLiteral("start"), QStringLiteral("generate: the first day."),
                                         QStringLiteral("YYYY-MM-DD"),
                                         toQDateTime(defaults.start).date().toString(Qt::ISODate));
    const QCommandLineOption monthsOption(QStringLiteral("months"),
                                          QStringLiteral("generate: the months the history covers."),
                                          QStringLiteral("N"), QString::number(defaults.months));
    const QCommandLineOption aliasOption(
        QStringLiteral("alias"),
        QStringLiteral("The database behind this alias of zam-aliases.ini in the working folder, in place of a file "
                       "(a PostgreSQL database is made on its server when missing; one that exists must be empty)."),
        QStringLiteral("NAME"));
    parser.addOptions({kindOption, seedOption, outputsOption, startOption, monthsOption, aliasOption});
    // Ends the process itself on --help or an unknown option.
    parser.process(app);

    const QStringList args = parser.positionalArguments();
    // A missing argument gives an empty string here, which the check below turns away.
    const QString command = args.value(0);
    const bool byAlias = parser.isSet(aliasOption);
    // The command always counts as one argument; the file is the second, and must be absent when
    // an alias names the database.
    if (args.size() != (byAlias ? 1 : 2)
        || (command != QLatin1String("create") && command != QLatin1String("generate"))) {
        err() << parser.helpText();
        return 2;
    }
    // With an alias there is no second argument, and this location is replaced as a whole below.
    DatabaseLocation location = DatabaseLocation::sqliteFile(args.value(1));
    if (byAlias) {
        QString error;
        const std::optional<DatabaseLocation> named = resolveAlias(parser.value(aliasOption), &error);
        if (!named) {
            err() << error << "\n";
            return 2;
        }
        location = *named;
        // Fetching the password can fail with an exception, which would otherwise leave main(). It
        // ends with code 1, as the arguments themselves were right.
        try {
            location.password = dbPasswordFor(parser.value(aliasOption));
        } catch (const ZamError &e) {
            err() << e.message() << "\n";
            return 1;
        }
    }
    const QString kindText = parser.value(kindOption).toLower();
    // Other names are refused here, so the choice below can take everything but "access" as
    // mssqlserver. Case does not matter, as the text is already in lower case.
    if (kindText != QLatin1String("access") && kindText != QLatin1String("mssqlserver")) {
        err() << "Unknown database kind: " << kindText << "\n";
        return 2;
    }
    const DatabaseKind kind = kindText == QLatin1String("access") ? DatabaseKind::Access : DatabaseKind::MSSQLServer;
    // Leaves before the generate options are read, so create does not check them even when they
    // are given.
    if (command == QLatin1String("create"))
        return create(location, kind);

    // The limits make the later casts lossless: the seed's upper bound is the largest 32-bit
    // unsigned value, and ten million outputs and 240 months fit an int. Zero outputs are allowed,
    // zero months are not.
    const auto seed = number(parser.value(seedOption), 0, 0xFFFFFFFFLL);
    const auto outputs = number(parser.value(outputsOption), 0, 10000000);
    const auto months = number(parser.value(monthsOption), 1, 240);
    // A day that does not exist, such as 2023-02-30, gives an invalid date and is refused together
    // with the numbers.
    const QDate start = QDate::fromString(parser.value(startOption), Qt::ISODate);
    if (!seed || !outputs || !months || !start.isValid()) {
        err() << "generate: --seed, --outputs, --months take whole numbers and --start a date YYYY-MM-DD.\n";
        return 2;
    }
    DemoOptions options;
    options.kind = kind;
    options.seed = quint32(*seed);
    options.outputs = int(*outputs);
    // The date is rebuilt from its parts because DemoOptions keeps it in the form that
    // encodeDate() makes; toQDateTime() turned the default back for the help text.
    options.start = encodeDate(start.year(), start.month(), start.day());
    options.months = int(*months);
    return generate(location, options);
}
