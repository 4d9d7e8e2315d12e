#include "platform/ReportFile.h"

#include "base/Errors.h"

#include <QDir>
#include <QFileInfo>

ReportFile::ReportFile(const QString &fileName) : m_file(fileName)
{
    if (!m_file.open(QIODevice::WriteOnly))
        fail();
}

void ReportFile::commit()
{
    if (!m_file.commit())
        fail();
}

void ReportFile::fail()
{
    const QFileInfo file(m_file.fileName());
    const QString path = QDir::toNativeSeparators(file.absoluteFilePath());
    if (!file.absoluteDir().exists()) {
        throw ZamError(QStringLiteral("The folder \"%1\" does not exist, so the report \"%2\" cannot be written.")
                           .arg(QDir::toNativeSeparators(file.absolutePath()), file.fileName()));
    }
    throw ZamError(QStringLiteral("The report \"%1\" cannot be written: %2").arg(path, m_file.errorString()));
}
