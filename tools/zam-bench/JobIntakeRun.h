#pragma once

#include "jobs/ZAMRecord.h"
#include "platform/DatabaseLocation.h"
#include "platform/SqlTranslator.h"

#include <QString>
#include <vector>

class TQuery;

// Job records like those of the last `count` stored outputs: the same
// computer, user and printer, paper, pages, coverage and options, each
// started a second after the newest output.
std::vector<TZAMRecord> jobsLikeLastOutputs(TQuery &q, int count);

// A copy of `source` at `target` (a file, replaced; or a new database on the
// same server, made from `source` while nobody is connected to it); with
// `withoutOutputs` the copy keeps everything but the outputs. False, with
// `error`, when it fails.
bool copyDatabase(const DatabaseLocation &source, const DatabaseLocation &target, bool withoutOutputs, QString &error);

struct IntakeRun
{
    double seconds = 0;
    // Statements the engine ran, transactions included; -1 where it cannot tell (a server).
    qint64 statements = 0;
};

// Opens the database anew and puts the jobs through the job intake, each job
// stored on its own as the program stores it.
IntakeRun runJobIntake(const DatabaseLocation &location, DatabaseKind kind, const std::vector<TZAMRecord> &jobs);
