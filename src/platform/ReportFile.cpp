/*
 * Writes a report under a temporary name and moves it to its real name at the end. The constructor
 * opens the temporary file, a caller writes through device(), and commit() closes it before
 * renaming. The destructor looks at m_committed to decide whether the temporary file must go.
 * Every error ends in fail(), which always throws.
 */
#include "platform/ReportFile.h"

#include "base/Errors.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <filesystem>
#include <system_error>

ReportFile::ReportFile(const QString &fileName) : m_fileName(fileName)
{
    // A name of its own, so that two runs never write into one file.
    for (int attempt = 0; attempt < 100; ++attempt) {
        const quint32 random = QRandomGenerator::global()->generate();
        m_written.setFileName(QStringLiteral("%1.%2.part").arg(fileName).arg(random, 8, 16, QLatin1Char('0')));
        if (m_written.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            return;
        // NewOnly refuses a name that is taken, which is worth another random number. When nothing
        // lies there, the cause is another one, such as a missing folder, and trying again would
        // not help.
        if (!m_written.exists())
            break;
    }
    fail(m_written.errorString());
}

ReportFile::~ReportFile()
{
    if (!m_committed)
        m_written.remove();
}

void ReportFile::close()
{
    if (!m_written.isOpen())
        return;
    m_written.close();
    // Buffered data goes out during close(), so a full disk may show only here.
    if (m_written.error() != QFileDevice::NoError)
        fail(m_written.errorString());
}

void ReportFile::commit()
{
    close();
    // Replaces an older file in one step, as the file system renames.
    std::error_code error;
    std::filesystem::rename(QFile::encodeName(m_written.fileName()).toStdString(),
                            QFile::encodeName(m_fileName).toStdString(), error);
    if (error)
        fail(QString::fromLocal8Bit(error.message()));
    // Set only after the rename, so a failed one still lets the destructor remove the temporary
    // file.
    m_committed = true;
}

void ReportFile::fail(const QString &reason)
{
    // The folder is examined first, because its absence explains more than the system's reason.
    const QFileInfo file(m_fileName);
    const QFileInfo folder(file.absolutePath());
    const QString folderPath = QDir::toNativeSeparators(folder.absoluteFilePath());
    if (!folder.exists()) {
        throw ZamError(QStringLiteral("The folder \"%1\" does not exist, so the report \"%2\" cannot be written.")
                           .arg(folderPath, file.fileName()));
    }
    if (!folder.isDir()) {
        throw ZamError(QStringLiteral("\"%1\" is not a folder, so the report \"%2\" cannot be written.")
                           .arg(folderPath, file.fileName()));
    }
    throw ZamError(QStringLiteral("The report \"%1\" cannot be written: %2")
                       .arg(QDir::toNativeSeparators(file.absoluteFilePath()), reason));
}
