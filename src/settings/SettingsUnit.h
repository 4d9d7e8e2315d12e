#pragma once

#include <QDialog>

// The settings dialog: language, paper format, installation folder, chart
// animation and the FTP values of the printer-list creation.
class TSettingsForm : public QDialog
{
    Q_OBJECT

public:
    explicit TSettingsForm(QWidget *parent = nullptr);
};
