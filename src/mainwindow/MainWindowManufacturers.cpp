// The manufacturers tab. Its list and the two manufacturer combo boxes (the
// tree's filter and the printer panel's) hold the same lines in the same
// order; every change here is made to all three by line index.

#include "mainwindow/ZAMAnalyseMainUnit.h"

#include "data/Conversions.h"
#include "data/SQLZAMUnit.h"
#include "data/UnitVariables.h"
#include "jobs/TreeShape.h"
#include "platform/Dialogs.h"
#include "settings/INIUnit.h"
#include "widgets/TRadioGroup.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QToolButton>

void TZAMMainForm::connectManufacturerHandlers()
{
    connect(HerstellerListBox, &QListWidget::currentRowChanged, this, &TZAMMainForm::HerstellerListBoxClick);
    connect(NeuHerstBitBtn, &QPushButton::clicked, this, &TZAMMainForm::NeuHerstBitBtnClick);
    connect(SaveHerstBitBtn, &QPushButton::clicked, this, &TZAMMainForm::SaveHerstBitBtnClick);
    connect(DeleteHerstBitBtn, &QPushButton::clicked, this, &TZAMMainForm::DeleteHerstBitBtnClick);
    connect(SpeedButton2, &QToolButton::clicked, this, &TZAMMainForm::SpeedButton2Click);
}

void TZAMMainForm::HerstellerListBoxClick()
{
    const int line = HerstellerListBox->currentRow();
    if (line < 0)
        return;
    aktHersteller = getHersteller(query(), getIDFromString(HerstellerListBox->item(line)->text()));
    HerstAdminBezEdit->setText(aktHersteller->bezeichnung);
}

void TZAMMainForm::NeuHerstBitBtnClick()
{
    aktHersteller = std::make_unique<THersteller>();
    aktHersteller->bezeichnung = MSG_NEW;
    saveHersteller(query(), *aktHersteller, true);
    const QString line = idTextEintrag(aktHersteller->id, aktHersteller->bezeichnung);
    {
        const QSignalBlocker quiet(HerstellerListBox);
        HerstellerListBox->addItem(line);
        HerstellerListBox->setCurrentRow(HerstellerListBox->count() - 1);
    }
    HerstellerListBoxClick();
    HerstAdminBezEdit->selectAll();
    HerstAdminBezEdit->setFocus();
    for (QComboBox *combo : {HerstellerComboBox, PrintHerstComboBox}) {
        const QSignalBlocker quiet(combo);
        const int shown = combo->currentIndex();
        combo->addItem(line);
        combo->setCurrentIndex(shown);
    }
}

void TZAMMainForm::SaveHerstBitBtnClick()
{
    const int line = HerstellerListBox->currentRow();
    if (line < 0)
        return;
    // The manufacturer of the selected line, whichever was chosen before.
    aktHersteller = getHersteller(query(), getIDFromString(HerstellerListBox->item(line)->text()));
    aktHersteller->bezeichnung = HerstAdminBezEdit->text();
    saveHersteller(query(), *aktHersteller, false);
    const QString text = idTextEintrag(aktHersteller->id, aktHersteller->bezeichnung);
    HerstellerListBox->item(line)->setText(text);
    for (QComboBox *combo : {HerstellerComboBox, PrintHerstComboBox}) {
        const QSignalBlocker quiet(combo);
        const int shown = combo->currentIndex();
        combo->setItemText(line, text);
        combo->setCurrentIndex(shown);
    }
    HerstellerListBoxClick();
}

void TZAMMainForm::DeleteHerstBitBtnClick()
{
    const int line = HerstellerListBox->currentRow();
    if (line < 0)
        return;
    if (!dialogs().askWarningYesNo(MSG_ATTENTIONDELETEMANUFACTURER + QLatin1Char('\n') + MSG_CONTINUE))
        return;
    aktHersteller = getHersteller(query(), getIDFromString(HerstellerListBox->item(line)->text()));
    // The catch-all manufacturer stays.
    if (aktHersteller->id == 1)
        return;
    bool printerGeloescht = false;
    deleteHersteller(query(), aktHersteller->id, printerGeloescht);

    {
        const QSignalBlocker quiet(HerstellerListBox);
        delete HerstellerListBox->takeItem(line);
        HerstellerListBox->setCurrentRow(line - 1);
    }
    for (QComboBox *combo : {HerstellerComboBox, PrintHerstComboBox}) {
        const QSignalBlocker quiet(combo);
        const int shown = combo->currentIndex();
        combo->removeItem(line);
        // The same manufacturer, or the line before when it showed the removed one.
        combo->setCurrentIndex(shown < line ? shown : shown - 1);
    }
    if (printerGeloescht && Node2RadioGroup->itemIndex() == devicesPrinters)
        SpeedButton1Click();
}

void TZAMMainForm::SpeedButton2Click()
{
    showHerstellerListe();
}
