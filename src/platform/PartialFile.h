#pragma once

#include <QString>

// A file that is built under a temporary name beside its own and takes its
// own name only once it is whole (publish), so that the file is either
// missing or whole, whatever becomes of the process meanwhile. The temporary
// file, with the journal and the writers' turn file (WritersTurn) that its
// building makes beside it, is removed when the building fails, and, in a
// program that called removePartialFilesOnInterrupt(), when the program is
// interrupted or terminated; only a program killed outright leaves it behind
// ("NAME.partial-" and six letters).
class PartialFile
{
public:
    // Creates the temporary file beside `fileName`; false from isValid(),
    // with errorString(), when it cannot be created.
    explicit PartialFile(const QString &fileName);
    ~PartialFile();
    PartialFile(const PartialFile &) = delete;
    PartialFile &operator=(const PartialFile &) = delete;

    bool isValid() const { return !m_path.isEmpty(); }
    QString errorString() const { return m_error; }
    // The temporary file to build.
    const QString &path() const { return m_path; }
    // Writes the file to the disk and gives it its own name, which must still
    // be free (see whyNameIsTaken), in one step that never replaces what is
    // there and never copies (or, where the file system cannot give a name
    // so, over a reservation of its own: renameOverReservation). False, with
    // errorString(), when it cannot; the name's place is left as it was then.
    bool publish();

private:
    void remove();
    void removeCompanions();

    QString m_fileName;
    QString m_path;
    QString m_error;
    int m_slot = -1; // in the list of files an interruption removes
};

// Why a new database file may not take the name `fileName`, empty when it
// may: something is there already (a symbolic link too, even one that leads
// nowhere), or an earlier database of that name left its journal, write-ahead
// log or shared memory beside it, which SQLite would take for the new file's
// own and play back into it.
QString whyNameIsTaken(const QString &fileName);

// What an empty file at the name of a database is: on a file system that
// gives a file no name without replacing what is there, a making of the
// database killed the moment before its end leaves one.
QString emptyFileLeft();

// Lets an interruption (SIGINT, SIGHUP) or a termination (SIGTERM) of this
// program remove the partial files before the program ends as it would have.
void removePartialFilesOnInterrupt();
