/*
 * Builds a bare tool window of fixed size, without any controls.
 */
#include "jobs/PasswordUnit.h"

TPasswordForm::TPasswordForm(QWidget *parent)
    : QDialog(parent, Qt::Tool)
{
    setObjectName(QStringLiteral("PasswordForm"));
    setWindowTitle(QStringLiteral("Version Info"));
    setFixedSize(217, 153);
}
