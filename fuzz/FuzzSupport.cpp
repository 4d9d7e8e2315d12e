/*
 * Gives the fuzz targets one shared process environment: a temporary folder, a Qt application
 * object and an open database, each a function-local static built at first use. File paths are
 * formed by workingFile, so they lead into that folder. A folder, database or file that cannot be
 * made ends in fuzzFailure, which aborts, so callers have no error value to check.
 */
#include "FuzzSupport.h"

#include "platform/DatabaseCreator.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>

namespace {

const QTemporaryDir &temporaryFolder()
{
    static QTemporaryDir folder;
    if (!folder.isValid())
        fuzzFailure(QStringLiteral("no temporary folder"));
    return folder;
}

} // namespace

void startFuzzing()
{
    // QCoreApplication keeps referring to argc and argv, so both must live as long as it does.
    static int argc = 1;
    static char name[] = "zam-fuzz";
    static char *argv[] = {name, nullptr};
    static QCoreApplication application(argc, argv);
    qputenv("ZAM_CONFIG_DIR", workingFile(QStringLiteral("config")).toLocal8Bit());
}

QString workingFile(const QString &name)
{
    return temporaryFolder().filePath(name);
}

// The old folder is read before the change, so the destructor can return to it.
InWorkingFolder::InWorkingFolder() : m_previous(QDir::currentPath())
{
    if (!QDir::setCurrent(temporaryFolder().path()))
        fuzzFailure(QStringLiteral("cannot enter the temporary folder"));
}

InWorkingFolder::~InWorkingFolder()
{
    QDir::setCurrent(m_previous);
}

QByteArray inputBytes(const uint8_t *data, size_t size)
{
    // The bytes are copied, so the result does not depend on the fuzzer's buffer.
    return QByteArray(reinterpret_cast<const char *>(data), qsizetype(size));
}

namespace {

QString newDatabaseFile()
{
    const QString file = workingFile(QStringLiteral("zam.db"));
    QString error;
    if (!createDatabase(file, DatabaseKind::Access, &error))
        fuzzFailure(error);
    return file;
}

} // namespace

TDatabase &fuzzDatabase()
{
    // Making the file sets up Qt's list of connections; the database made
    // after it is closed at exit before that list goes.
    static const QString file = newDatabaseFile();
    static TDatabase database;
    // Opens at the first call, and again if the database was closed since.
    if (!database.connected() && !database.openFile(file))
        fuzzFailure(database.lastError());
    return database;
}

FormAndText formAndText(const uint8_t *data, size_t size)
{
    const QString input = QString::fromUtf8(inputBytes(data, size));
    for (const DatabaseKind kind : {DatabaseKind::Access, DatabaseKind::MSSQLServer}) {
        // The name counts only together with its line feed; "access" alone stays statement text.
        const QString header = databaseKindName(kind) + QLatin1Char('\n');
        if (input.startsWith(header))
            return {kind, input.mid(header.size())};
    }
    return {DatabaseKind::Access, input};
}

void writeWorkingFile(const QString &name, const QByteArray &content)
{
    QFile file(workingFile(name));
    // Truncating drops the previous input's longer tail; the destructor closes the file before a
    // reader opens it.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(content) != content.size())
        fuzzFailure(QStringLiteral("cannot write %1").arg(name));
}

void fuzzFailure(const QString &what)
{
    std::fprintf(stderr, "FUZZ FAILURE: %s\n", qUtf8Printable(what));
    std::abort();
}
