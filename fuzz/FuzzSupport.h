#pragma once

#include "platform/Database.h"

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>

// What every fuzz target sets up before its first input: a Qt application
// object and a temporary folder to work in (the folder of the stored secrets
// lies in it too).
void startFuzzing();

// The path of a file in the temporary folder.
QString workingFile(const QString &name);

// Makes the temporary folder the working folder while it lives, where the
// readers look for their files; the fuzzer itself reads its inputs by paths
// that may be relative to the folder it was started in.
class InWorkingFolder
{
public:
    InWorkingFolder();
    ~InWorkingFolder();
    InWorkingFolder(const InWorkingFolder &) = delete;
    InWorkingFolder &operator=(const InWorkingFolder &) = delete;

private:
    QString m_previous;
};

QByteArray inputBytes(const uint8_t *data, size_t size);

// An input whose first line may name the SQL form ("access" or
// "mssqlserver"); Access when it names none.
struct FormAndText
{
    DatabaseKind kind;
    QString text;
};
FormAndText formAndText(const uint8_t *data, size_t size);

// A new database of the program's schema, zam.db in the temporary folder,
// opened; made at the first call.
TDatabase &fuzzDatabase();

// Writes `content` into the file `name` of the temporary folder.
void writeWorkingFile(const QString &name, const QByteArray &content);

// A finding: says what does not hold and stops the run, so the fuzzer keeps
// the input that showed it.
[[noreturn]] void fuzzFailure(const QString &what);
