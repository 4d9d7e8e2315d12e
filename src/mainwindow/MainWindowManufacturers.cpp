// The manufacturers tab. Its list and the two manufacturer combo boxes (the
// tree's filter and the printer panel's) hold the same lines in the same
// order; every change here is made to all three by line index.

#include "mainwindow/ZAMAnalyseMainUnit.h"

#include "data/Conversions.h"
#include "data/SQLZAMUnit.h"
#include "data/StoredRowChange.h"
#include "data/UnitVariables.h"
#include "platform/Dialogs.h"
#include "settings/INIUnit.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QToolButton>

void TZAMMainForm::connectManufacturerHandlers()
{
    connect(HerstellerListBox, &QListWidget::currentRowChanged, this, &TZAMMainForm::HerstellerListBoxClick);
    // What the user types is the name of the line selected then.
    connect(HerstAdminBezEdit, &QLineEdit::textEdited, this,
            [this] { herstellerEditId = selectedHerstellerId(); });
    connect(NeuHerstBitBtn, &QPushButton::clicked, this, &TZAMMainForm::NeuHerstBitBtnClick);
    connect(SaveHerstBitBtn, &QPushButton::clicked, this, &TZAMMainForm::SaveHerstBitBtnClick);
    connect(DeleteHerstBitBtn, &QPushButton::clicked, this, &TZAMMainForm::DeleteHerstBitBtnClick);
    connect(SpeedButton2, &QToolButton::clicked, this, &TZAMMainForm::SpeedButton2Click);
}

int TZAMMainForm::selectedHerstellerId() const
{
    const QListWidgetItem *line = HerstellerListBox->currentItem();
    return line ? getIDFromString(line->text()) : 0;
}

void TZAMMainForm::HerstellerListBoxClick()
{
    if (HerstellerListBox->currentRow() < 0)
        return;
    aktHersteller = getHersteller(query(), selectedHerstellerId());
    HerstAdminBezEdit->setText(aktHersteller->bezeichnung);
    herstellerEditId = aktHersteller->id;
}

void TZAMMainForm::NeuHerstBitBtnClick()
{
    // Shown only once stored: a refused insert leaves the manufacturer shown.
    auto made = std::make_unique<THersteller>();
    made->bezeichnung = MSG_NEW;
    saveHersteller(query(), *made, true);
    aktHersteller = std::move(made);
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
    const QString name = HerstAdminBezEdit->text();
    // Only a name shown or typed for the selected line is its new name; the
    // lines are selected without a click at start, after a deletion and by a
    // reload. An empty edit names nothing.
    if (line < 0 || name.trimmed().isEmpty() || herstellerEditId != selectedHerstellerId())
        return;
    aktHersteller = std::make_unique<THersteller>(
        changeStoredRow(query(), getHersteller, herstellerEditId, [&name](THersteller &h) { h.bezeichnung = name; }));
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
    aktHersteller = getHersteller(query(), selectedHerstellerId());
    // The catch-all manufacturer stays.
    if (aktHersteller->id == 1)
        return;
    bool printerGeloescht = false;
    deleteHersteller(query(), aktHersteller->id, printerGeloescht);
    kopierPuffer.forgetDeleted(query());

    {
        const QSignalBlocker quiet(HerstellerListBox);
        delete HerstellerListBox->takeItem(line);
        HerstellerListBox->setCurrentRow(line - 1);
    }
    // The line before is selected, not chosen: the edit names nothing.
    HerstAdminBezEdit->clear();
    for (QComboBox *combo : {HerstellerComboBox, PrintHerstComboBox}) {
        const QSignalBlocker quiet(combo);
        const int shown = combo->currentIndex();
        combo->removeItem(line);
        // The same manufacturer, or the line before when it showed the removed one.
        combo->setCurrentIndex(shown < line ? shown : shown - 1);
    }
    // Every shape of the tree can show the printers' outputs.
    if (printerGeloescht)
        SpeedButton1Click();
}

void TZAMMainForm::SpeedButton2Click()
{
    showHerstellerListe();
}
