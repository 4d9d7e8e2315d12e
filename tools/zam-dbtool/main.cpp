// zam-dbtool: creates Zamolin Analyser databases.
//
//   zam-dbtool create [--kind access|mssqlserver] FILE

#include "DatabaseCreator.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("zam-dbtool"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Creates Zamolin Analyser databases."));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("command"), QStringLiteral("create"));
    parser.addPositionalArgument(QStringLiteral("file"), QStringLiteral("The database file to create."));
    const QCommandLineOption kindOption(QStringLiteral("kind"),
                                        QStringLiteral("The SQL form of the database: access or mssqlserver."),
                                        QStringLiteral("kind"), QStringLiteral("access"));
    parser.addOption(kindOption);
    parser.process(app);

    QTextStream err(stderr);
    const QStringList args = parser.positionalArguments();
    if (args.size() != 2 || args.at(0) != QLatin1String("create")) {
        err << parser.helpText();
        return 2;
    }
    const QString kindText = parser.value(kindOption).toLower();
    if (kindText != QLatin1String("access") && kindText != QLatin1String("mssqlserver")) {
        err << "Unknown database kind: " << kindText << "\n";
        return 2;
    }
    const DatabaseKind kind = kindText == QLatin1String("access") ? DatabaseKind::Access : DatabaseKind::MSSQLServer;
    QString error;
    if (!createDatabase(args.at(1), kind, &error)) {
        err << "Cannot create " << args.at(1) << ": " << error << "\n";
        return 1;
    }
    QTextStream(stdout) << "Created " << args.at(1) << " (" << kindText << ")\n";
    return 0;
}
