#include "settings/SettingsUnit.h"

#include "settings/INIUnit.h"

TSettingsForm::TSettingsForm(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("SettingsForm"));
    setWindowTitle(QStringLiteral("ZAM ") + MSG_SETTINGS.str());
    setFixedSize(273, 359);
}
