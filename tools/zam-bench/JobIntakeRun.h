#pragma once

#include "jobs/ZAMRecord.h"
#include "platform/SqlTranslator.h"

#include <QString>
#include <vector>

class TQuery;

// Job records like those of the last `count` stored outputs: the same
// computer, user and printer, paper, pages, coverage and options, each
// started a second after the newest output.
std::vector<TZAMRecord> jobsLikeLastOutputs(TQuery &q, int count);

// A copy of `source` at `target`, replacing it; with `withoutOutputs` the
// copy keeps everything but the outputs. False, with `error`, when it fails.
bool copyDatabase(const QString &source, const QString &target, bool withoutOutputs, QString &error);

struct IntakeRun
{
    double seconds = 0;
    // Statements the engine ran, transactions included.
    qint64 statements = 0;
};

// Opens `file` anew and puts the jobs through the job intake, each job stored
// on its own as the program stores it.
IntakeRun runJobIntake(const QString &file, DatabaseKind kind, const std::vector<TZAMRecord> &jobs);
