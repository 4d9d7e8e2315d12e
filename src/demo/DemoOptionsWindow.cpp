/*
 * Asks which parts of the demonstration to show and stores the answer in the global flags
 * demoCounting, demoCostControl and demoRouting. They are written only when OK is clicked; closing
 * the dialog otherwise leaves them as they were.
 */
#include "demo/DemoOptionsWindow.h"

#include "data/UnitVariables.h"
#include "widgets/FormBuilder.h"
#include "widgets/Pictures.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

namespace {

QCheckBox *option(QWidget *parent, QAnyStringView name, int y, const QString &text)
{
    auto *box = Form::place<QCheckBox>(parent, name, {76, y, 133, 20});
    box->setText(text);
    return box;
}

} // namespace

TPasswordForm::TPasswordForm(QWidget *parent)
    : QDialog(parent, Qt::Tool)
{
    setObjectName(QStringLiteral("PasswordForm"));
    setWindowTitle(QStringLiteral("Version Info"));
    setFixedSize(217, 153);
    Form::setDialogLook(this);

    Image1 = Form::picture(this, "Image1", Pictures::logoPicture(48, devicePixelRatioF()), {14, 16});
    CheckBox1 = option(this, "CheckBox1", 14, QStringLiteral("Counting"));
    // The boxes do not read the current flags: a new dialog starts with counting alone ticked,
    // even if other options were stored before.
    CheckBox1->setChecked(true);
    CheckBox2 = option(this, "CheckBox2", 40, QStringLiteral("Cost Control"));
    CheckBox3 = option(this, "CheckBox3", 66, QStringLiteral("Routing"));
    BitBtn1 = Form::okButton(this, "BitBtn1", {14, 113, 189, 28});
    connect(BitBtn1, &QPushButton::clicked, this, &TPasswordForm::BitBtn1Click);
}

void TPasswordForm::BitBtn1Click()
{
    demoCounting = CheckBox1->isChecked();
    demoCostControl = CheckBox2->isChecked();
    demoRouting = CheckBox3->isChecked();
    accept();
}
