// zam-dbtool: creates Zamolin Analyser databases.
//
//   zam-dbtool create [--kind access|mssqlserver] FILE
//   zam-dbtool generate [--kind access|mssqlserver] [--seed N] [--outputs N]
//                       [--start YYYY-MM-DD] [--months N] FILE

#include "platform/DatabaseCreator.h"
#include "jobs/DemoDatabase.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTextStream>
#include <optional>

namespace {

QTextStream &err()
{
    static QTextStream stream(stderr);
    return stream;
}

std::optional<qint64> number(const QString &text, qint64 min, qint64 max)
{
    bool ok = false;
    const qint64 value = text.toLongLong(&ok);
    if (!ok || value < min || value > max)
        return std::nullopt;
    return value;
}

int create(const QString &file, DatabaseKind kind)
{
    QString error;
    if (!createDatabase(file, kind, &error)) {
        err() << "Cannot create " << file << ": " << error << "\n";
        return 1;
    }
    QTextStream(stdout) << "Created " << file << " (" << databaseKindName(kind) << ")\n";
    return 0;
}

int generate(const QString &file, const DemoOptions &options)
{
    QElapsedTimer timer;
    timer.start();
    QString error;
    const bool ok = generateDemoDatabase(file, options, &error, [](int stored, int total) {
        err() << "\r" << stored << " of " << total << " outputs" << Qt::flush;
    });
    err() << "\n";
    if (!ok) {
        err() << "Cannot generate " << file << ": " << error << "\n";
        return 1;
    }
    QTextStream(stdout) << "Generated " << file << " (" << databaseKindName(options.kind) << ", seed "
                        << options.seed << ", " << options.outputs << " outputs, "
                        << QFileInfo(file).size() / 1024 << " KiB) in "
                        << QString::number(timer.elapsed() / 1000.0, 'f', 1) << " s\n";
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("zam-dbtool"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Creates Zamolin Analyser databases: an empty one (create) or one holding a demonstration "
        "organisation with its print jobs (generate)."));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("command"), QStringLiteral("create or generate"));
    parser.addPositionalArgument(QStringLiteral("file"), QStringLiteral("The database file to create."));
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
    parser.addOptions({kindOption, seedOption, outputsOption, startOption, monthsOption});
    parser.process(app);

    const QStringList args = parser.positionalArguments();
    const QString command = args.value(0);
    if (args.size() != 2 || (command != QLatin1String("create") && command != QLatin1String("generate"))) {
        err() << parser.helpText();
        return 2;
    }
    const QString kindText = parser.value(kindOption).toLower();
    if (kindText != QLatin1String("access") && kindText != QLatin1String("mssqlserver")) {
        err() << "Unknown database kind: " << kindText << "\n";
        return 2;
    }
    const DatabaseKind kind = kindText == QLatin1String("access") ? DatabaseKind::Access : DatabaseKind::MSSQLServer;
    if (command == QLatin1String("create"))
        return create(args.at(1), kind);

    const auto seed = number(parser.value(seedOption), 0, 0xFFFFFFFFLL);
    const auto outputs = number(parser.value(outputsOption), 0, 10000000);
    const auto months = number(parser.value(monthsOption), 1, 240);
    const QDate start = QDate::fromString(parser.value(startOption), Qt::ISODate);
    if (!seed || !outputs || !months || !start.isValid()) {
        err() << "generate: --seed, --outputs, --months take whole numbers and --start a date YYYY-MM-DD.\n";
        return 2;
    }
    DemoOptions options;
    options.kind = kind;
    options.seed = quint32(*seed);
    options.outputs = int(*outputs);
    options.start = encodeDate(start.year(), start.month(), start.day());
    options.months = int(*months);
    return generate(args.at(1), options);
}
