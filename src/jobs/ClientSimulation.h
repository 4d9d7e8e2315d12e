#pragma once

#include "jobs/ZAMRecord.h"

#include <QString>

// The print client that this workstation plays in the demonstration: the job
// record it reports, built from the workstation's own identity and the
// values of one fixed print job, and the prompts a client shows its user.

// One job of 15 colour pages on A4, printed now from Microsoft Word to
// "Printername One" at this computer's LPT1.
TZAMRecord simulatedJobRecord();

// The routing rules' notice shown before the job.
QString routingSampleText();
// The cost control's question; only Yes lets the job go on.
QString costControlQuestion();
