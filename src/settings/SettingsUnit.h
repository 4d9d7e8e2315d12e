#pragma once

#include <QDialog>
#include <memory>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TDatabase;
class TQuery;

// The settings dialog: language, paper format, installation folder, chart
// animation and the FTP values of the printer-list creation. OK stores them
// in the settings and writes the settings file; Cancel changes nothing.
class TSettingsForm : public QDialog
{
    Q_OBJECT

public:
    explicit TSettingsForm(QWidget *parent = nullptr);
    ~TSettingsForm() override;

    // The database whose paper sizes the window lists; set before each show.
    void setDatabase(TDatabase &database);

    void FormShow();
    void OKBitBtnClick();
    void CancelBitBtnClick();

    QLabel *LanguageLabel;
    QComboBox *LanguageComboBox;
    QLabel *PapierFormatLabel;
    QComboBox *PapierFormComboBox;
    QLabel *InstallDIRLabel;
    QLineEdit *InstallDIREdit;
    QCheckBox *CheckBox1;
    QGroupBox *GroupBox1;
    QLabel *Label1, *Label2, *Label3;
    QLineEdit *Edit1, *Edit2, *Edit3;
    QLabel *Image1;
    QPushButton *OKBitBtn, *CancelBitBtn;

protected:
    void showEvent(QShowEvent *event) override;

private:
    std::unique_ptr<TQuery> QueryForFunkt;
};
