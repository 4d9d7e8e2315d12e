/*
 * Shows the program settings in a dialog and writes them back to zam.ini. The constructor only
 * builds and places the controls; each show fills in the captions and the current values from the
 * global settings. OK copies the controls back into those globals and then has writeIniSettings
 * save them, closing the window only on success, while Cancel closes it without copying.
 * setDatabase must be called before the first show, because filling the paper size list reads
 * through the query made there.
 */
#include "settings/SettingsUnit.h"

#include "base/Errors.h"
#include "data/Conversions.h"
#include "data/SQLZAMUnit.h"
#include "platform/Dialogs.h"
#include "platform/Query.h"
#include "settings/INIUnit.h"
#include "settings/Languages.h"
#include "widgets/FormBuilder.h"
#include "widgets/Pictures.h"
#include "widgets/WindowPictures.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// The left margin of 8 and the width of 257 end at 265, which leaves 8 on the right of the 273
// wide window.
constexpr int rowLeft = 8, rowWidth = 257, labelHeight = 16, fieldHeight = 22;

QComboBox *dropDownList(QWidget *parent, QAnyStringView name, int y)
{
    auto *combo = Form::place<QComboBox>(parent, name, {rowLeft, y, rowWidth, fieldHeight});
    combo->setEditable(false);
    return combo;
}

// One row of the FTP box: a fixed caption and its edit.
QLineEdit *ftpRow(QGroupBox *box, QAnyStringView labelName, QAnyStringView editName, int y, const QString &caption,
                  QLabel *&label)
{
    // The caption is 16 high and the edit 22, so an offset of 3 centres them on each other.
    label = Form::caption(box, labelName, {10, y + 3, 86, labelHeight}, caption);
    return Form::place<QLineEdit>(box, editName, {98, y, 147, fieldHeight});
}

} // namespace

TSettingsForm::TSettingsForm(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("SettingsForm"));
    setWindowTitle(QStringLiteral("ZAM ") + MSG_SETTINGS.str());
    setFixedSize(273, 359);
    Form::setDialogLook(this);

    LanguageLabel = Form::caption(this, "LanguageLabel", {rowLeft, 8, rowWidth, labelHeight});
    LanguageComboBox = dropDownList(this, "LanguageComboBox", 24);
    PapierFormatLabel = Form::caption(this, "PapierFormatLabel", {rowLeft, 52, rowWidth, labelHeight});
    PapierFormComboBox = dropDownList(this, "PapierFormComboBox", 68);
    InstallDIRLabel = Form::caption(this, "InstallDIRLabel", {rowLeft, 96, rowWidth, labelHeight});
    InstallDIREdit = Form::place<QLineEdit>(this, "InstallDIREdit", {rowLeft, 112, rowWidth, fieldHeight});
    CheckBox1 = Form::place<QCheckBox>(this, "CheckBox1", {rowLeft, 140, rowWidth, 20});

    GroupBox1 = Form::place<QGroupBox>(this, "GroupBox1", {rowLeft, 166, rowWidth, 110});
    Edit1 = ftpRow(GroupBox1, "Label1", "Edit1", 20, QStringLiteral("FTP Server IP"), Label1);
    Edit2 = ftpRow(GroupBox1, "Label2", "Edit2", 48, QStringLiteral("User:"), Label2);
    Edit3 = ftpRow(GroupBox1, "Label3", "Edit3", 76, QStringLiteral("Password:"), Label3);
    Edit3->setEchoMode(QLineEdit::Password);

    Image1 = Form::picture(this, "Image1", Pictures::settingsPicture(devicePixelRatioF()), {14, 295});
    OKBitBtn = Form::okButton(this, "OKBitBtn", {80, 288, 185, 28});
    CancelBitBtn = Form::place<QPushButton>(this, "CancelBitBtn", {80, 322, 185, 28});
    CancelBitBtn->setIcon(Pictures::cancelGlyph());

    // Each call puts its second control right after its first, so the pairs form a chain and must
    // stay in this order.
    setTabOrder(LanguageComboBox, PapierFormComboBox);
    setTabOrder(PapierFormComboBox, InstallDIREdit);
    setTabOrder(InstallDIREdit, OKBitBtn);
    setTabOrder(OKBitBtn, CancelBitBtn);
    setTabOrder(CancelBitBtn, CheckBox1);
    setTabOrder(CheckBox1, Edit1);
    setTabOrder(Edit1, Edit2);
    setTabOrder(Edit2, Edit3);

    connect(OKBitBtn, &QPushButton::clicked, this, &TSettingsForm::OKBitBtnClick);
    connect(CancelBitBtn, &QPushButton::clicked, this, &TSettingsForm::CancelBitBtnClick);
}

TSettingsForm::~TSettingsForm() = default;

void TSettingsForm::setDatabase(TDatabase &database)
{
    QueryForFunkt = std::make_unique<TQuery>(database);
}

void TSettingsForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    FormShow();
}

void TSettingsForm::FormShow()
{
    // The texts are set at each show and not just in the constructor, so a window that is shown
    // again picks up message texts loaded since.
    setWindowTitle(QStringLiteral("ZAM ") + MSG_SETTINGS.str());
    LanguageLabel->setText(MSG_LANGUAGE);
    PapierFormatLabel->setText(MSG_PAPERSIZE);
    InstallDIRLabel->setText(MSG_INSTALLDIR);
    OKBitBtn->setText(MSG_OK);
    CancelBitBtn->setText(MSG_CANCEL);
    CheckBox1->setText(MSG_ANIMATION);
    GroupBox1->setTitle(MSG_PRNTCREATIONLIST);
    InstallDIREdit->clear();
    // addItems appends, so without clearing the lists a second show would offer each entry twice.
    LanguageComboBox->clear();
    PapierFormComboBox->clear();

    // A failed read of the paper sizes leaves the rest of the window empty.
    const QStringList paperSizes = getPaperSizeListe(*QueryForFunkt);
    PapierFormComboBox->addItems(paperSizes);
    // Adding items to an empty list selects the first one. Without this reset, a paper format that
    // matches no entry would show as the first size, and OK would store that size.
    PapierFormComboBox->setCurrentIndex(-1);
    for (int i = 0; i < paperSizes.size(); ++i) {
        // iniPaperFormat holds the ID contained in the entry, not its position in the list, so the
        // entries have to be searched.
        if (getIDFromString(paperSizes.at(i)) == iniPaperFormat) {
            PapierFormComboBox->setCurrentIndex(i);
            break;
        }
    }

    LanguageComboBox->addItems(languageNames());
    // Language 2 selects index 1, "Deutsch". A value outside 1 to 17, such as 0, selects nothing,
    // and OK then leaves it as it is.
    LanguageComboBox->setCurrentIndex(iniLanguage >= 1 && iniLanguage <= languageCount ? iniLanguage - 1 : -1);

    InstallDIREdit->setText(iniInstallDir);
    CheckBox1->setChecked(iniAnimation);
    Edit1->setText(iniFtpIP);
    Edit2->setText(iniFtpUser);
    // A stored password that could not be decrypted appears as an empty field; if it stays empty,
    // writeIniSettings puts the stored form back into the file.
    Edit3->setText(iniFtpPasswd);
}

void TSettingsForm::OKBitBtnClick()
{
    // A list left without a choice keeps its setting.
    if (PapierFormComboBox->currentIndex() >= 0)
        iniPaperFormat = getIDFromString(PapierFormComboBox->currentText());
    if (LanguageComboBox->currentIndex() >= 0)
        iniLanguage = LanguageComboBox->currentIndex() + 1;
    // The globals must be set before the write, since writeIniSettings takes its values from them,
    // and from iniInstallDir also the folder of the file it writes.
    iniInstallDir = InstallDIREdit->text();
    iniAnimation = CheckBox1->isChecked();
    iniFtpIP = Edit1->text();
    iniFtpUser = Edit2->text();
    iniFtpPasswd = Edit3->text();
    try {
        writeIniSettings();
    } catch (const ZamError &error) {
        // The window stays open with what was entered, so it can be put right.
        dialogs().showMessage(error.message());
        return;
    }
    accept();
}

void TSettingsForm::CancelBitBtnClick()
{
    reject();
}
