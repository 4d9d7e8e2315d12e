/*
 * Fills the window when it opens, keeps its lists and counters in step with the database, and
 * writes changes to the printer's own row. Opening runs from showEvent through FormShow, which
 * loads manufacturers and paper sizes before the printer, its unit lists and the catalogue. The
 * methods share the query made by setDatabase and the global aktPrinter, aktPrinterVBM and
 * showPaperSize. Lists are filled and selected in code with their signals held back where a
 * selection is set, so the details group changes only when a click handler is called explicitly.
 */
#include "printerdetails/PrinterDetailsUnit.h"

#include "base/MessageTexts.h"
#include "data/Conversions.h"
#include "data/PaperArithmetic.h"
#include "data/SQLZAMUnit.h"
#include "data/StoredRowChange.h"
#include "data/UnitVariables.h"
#include "platform/Database.h"
#include "platform/Dialogs.h"
#include "settings/INIUnit.h"
#include "widgets/TRadioGroup.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QTabWidget>

// Must run before the window is shown, since FormShow dereferences the query without a check. A
// later call replaces the query.
void TPrinterDetailsForm::setDatabase(TDatabase &database)
{
    QueryForFunkt = std::make_unique<TQuery>(database);
}

void TPrinterDetailsForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, for instance on restoring a minimised
    // window. Reloading then would throw away the user's selection and unsaved entries.
    if (!event->spontaneous())
        FormShow();
}

void TPrinterDetailsForm::done(int result)
{
    // Runs before the base class ends the dialog, however it is closed through done, because it
    // still reads the selection in the installed list.
    FormClose();
    QDialog::done(result);
}

int TPrinterDetailsForm::selectedLine(const QListWidget *list)
{
    const QListWidgetItem *item = list->currentItem();
    // Qt can keep a current item that is not selected, so the current row alone would not prove a
    // selection.
    return item && item->isSelected() ? list->currentRow() : -1;
}

// Any line out of range clears the current row, so callers may pass 0 for an empty list or -1 for
// no match. Signals are blocked, so a caller that wants the details to follow must call the click
// handler itself.
void TPrinterDetailsForm::selectLine(QListWidget *list, int line)
{
    const QSignalBlocker quiet(list);
    if (line >= 0 && line < list->count())
        list->setCurrentRow(line);
    else
        list->setCurrentRow(-1);
}

// Returns 0 when nothing is selected, so callers can test the id without looking at the line
// first.
int TPrinterDetailsForm::selectedId(const QListWidget *list)
{
    const int line = selectedLine(list);
    return line < 0 ? 0 : getIDFromString(list->item(line)->text());
}

int TPrinterDetailsForm::lineWithId(const QStringList &lines, int id)
{
    for (int line = 0; line < lines.size(); ++line) {
        if (getIDFromString(lines.at(line)) == id)
            return line;
    }
    return -1;
}

QStringList TPrinterDetailsForm::lineTexts(const QListWidget *list)
{
    QStringList texts;
    texts.reserve(list->count());
    for (int line = 0; line < list->count(); ++line)
        texts << list->item(line)->text();
    return texts;
}

void TPrinterDetailsForm::FormShow()
{
    setCaptions();
    {
        const QSignalBlocker quietPaper(PapierFormComboBox);
        PapierFormComboBox->clear();
    }
    EingebVBMsListBox->clear();
    // Nothing of the printer shown before stays, also when no type comes to
    // be shown.
    for (QLineEdit *edit : {BezeichnungEdit, HerstellerNrEdit, PreisEdit, PreisDatumMaskEdit, SeitenKapEdit,
                            SWGradEdit, SucheEdit})
        edit->clear();
    for (QCheckBox *box : {BlackVBMCheckBox, CyanVBMCheckBox, YellowVBMCheckBox, MagentaVBMCheckBox, MitDrumCheckBox})
        box->setChecked(false);
    GesamtVBMListBox->clear();

    showHerstellerListe();

    const QStringList papers = getPaperSizeListe(*QueryForFunkt);
    const QSignalBlocker quietPaper(PapierFormComboBox);
    PapierFormComboBox->addItems(papers);
    // A paper size that no line carries leaves the first line selected.
    int paperLine = 0;
    for (int line = 0; line < papers.size(); ++line) {
        if (getIDFromString(papers.at(line)) == iniPaperFormat) {
            paperLine = line;
            break;
        }
    }
    PapierFormComboBox->setCurrentIndex(papers.isEmpty() ? -1 : paperLine);
    // Has to come before showPrinterDetails, which divides the printed area by the dimensions in
    // showPaperSize.
    readShowPaperSize();

    showPrinterDetails();
    showGesamteVBMListe();
    GesamtVBMListBoxClick();
}

void TPrinterDetailsForm::showHerstellerListe()
{
    const QStringList hersteller = getHerstellerListe(*QueryForFunkt);
    // Both boxes get the same lines in the same order. Each ends on its first line, or on -1 when
    // there are no manufacturers.
    for (QComboBox *combo : {HerstellerComboBox, HerstellerVBMComboBox}) {
        const QSignalBlocker quiet(combo);
        combo->clear();
        combo->addItems(hersteller);
        combo->setCurrentIndex(hersteller.isEmpty() ? -1 : 0);
    }
}

void TPrinterDetailsForm::showPrinterDetails()
{
    const TZAMPrinter &p = *aktPrinter;
    setWindowTitle(getHersteller(*QueryForFunkt, p.herstellerId)->bezeichnung.str() + QStringLiteral("  -  ")
                   + p.bezeichnung.str());

    ColorLabelYN->setText(QStringLiteral("Color:") + (p.farbDrucker ? MSG_YES : MSG_NO));
    for (QWidget *colour : std::initializer_list<QWidget *>{CyanPanel, YellowPanel, MagentaPanel, ProgressCyan,
                                                            ProgressYellow, ProgressMagenta})
        colour->setVisible(p.farbDrucker);
    placeSlots();

    ZaehlerStartDatumLabel->setText(MSG_COUNTSTARTDATE + QLatin1Char(':') + dateTimeText(p.zaehlerStartDatum));
    ZaehlerStandLabel->setText(MSG_COUNTCLICK + QLatin1Char(':') + QString::number(p.klickZaehler));
    ZaehlerstandPapierLabel->setText(MSG_COUNTPAPER + QLatin1Char(':') + QString::number(p.papierZaehler));
    showPrinterPages();

    showPrinterVBMListe();
    showVerbrauchteVBMListe();
}

// The visible list and printerVBMLinkListe are refilled together because deleting and resetting
// take the unit's id from the link list at the selected line. The selection falls back to the
// first line, so a caller that wants another unit must select it afterwards.
void TPrinterDetailsForm::showPrinterVBMListe()
{
    const int printerId = aktPrinter->id;
    EingebVBMsListBox->clear();
    EingebVBMsListBox->addItems(getPrinterVBMTypListe(*QueryForFunkt, printerId));
    printerVBMLinkListe = getPrinterVBMLinkListe(*QueryForFunkt, printerId);
    selectLine(EingebVBMsListBox, 0);
    showEingebauteVBMRollen();
}

void TPrinterDetailsForm::showVerbrauchteVBMListe()
{
    VerbrVBMListBox->clear();
    VerbrVBMListBox->addItems(getVBMVerbrauchtListe(*QueryForFunkt, aktPrinter->id));
    selectLine(VerbrVBMListBox, 0);
}

void TPrinterDetailsForm::readShowPaperSize()
{
    showPaperSize = getPaperSize(*QueryForFunkt, getIDFromString(PapierFormComboBox->currentText()), 0, 0);
}

void TPrinterDetailsForm::showPrinterPages()
{
    ZaehlerSeitenNachQMLabel->setText(
        MSG_COUNTSITE + QLatin1Char(':')
        + QString::number(areaToSheets(aktPrinter->druckFlaeche, showPaperSize->breite, showPaperSize->hoehe)));
}

void TPrinterDetailsForm::PapierFormComboBoxSelect()
{
    readShowPaperSize();
    showPrinterPages();
    // A unit shown is shown again in pages of the new size; a type has no pages.
    if (showsUnit())
        PrinterVBMPageControlChange();
}

// Asks twice, and a refusal at either question leaves everything untouched.
void TPrinterDetailsForm::ResetPrinterZaehlerBitBtnClick()
{
    if (!dialogs().askYesNo(MSG_DELETECOUNTER))
        return;
    if (!dialogs().askWarningYesNo(MSG_ATTENTIONSUPINFODELETE + QLatin1Char('\n') + MSG_CONTINUE))
        return;
    {
        // The counters and the history of used-up units go together.
        Transaction transaction(QueryForFunkt->database());
        deletePrinterVBMVerbraucht(*QueryForFunkt, aktPrinter->id);
        changePrinter([](TZAMPrinter &p) {
            p.papierZaehler = 0;
            p.klickZaehler = 0;
            p.druckFlaeche = 0;
            p.zaehlerStartDatum = nowDateTime();
        });
        transaction.commit();
    }
    // This shows the installed units and their slots anew as well. A unit
    // shown stays selected and is shown again, so that a change or a deletion
    // acts on the unit the details show.
    const int shownUnit = aktPrinterVBM->id;
    // Reselects the first installed unit, which is why the shown unit's id is taken beforehand and
    // looked up again below.
    showPrinterDetails();
    if (!showsUnit())
        return;
    if (const int line = lineWithId(printerVBMLinkListe, shownUnit); line >= 0)
        selectLine(EingebVBMsListBox, line);
    PrinterVBMPageControlChange();
}

void TPrinterDetailsForm::changePrinter(const std::function<void(TZAMPrinter &)> &change)
{
    // A counter reset may still fail after this change: the window keeps the
    // printer as stored until then.
    takeWhenStored(QueryForFunkt->database(), *aktPrinter,
                   changeStoredRow(*QueryForFunkt, getPrinter, aktPrinter->id, change));
}

void TPrinterDetailsForm::PrinterVBMPageControlChange()
{
    if (PrinterVBMPageControl->currentWidget() == EingVBMTabSheet)
        EingebVBMsListBoxClick();
    else
        VerbrVBMListBoxClick();
}

// Keys other than Delete show the selected unit again, so the details follow when the arrow keys
// move the selection.
void TPrinterDetailsForm::EingebVBMsListBoxKeyUp(int key)
{
    if (key == Qt::Key_Delete)
        DeleteBitBtnClick();
    else
        EingebVBMsListBoxClick();
}

void TPrinterDetailsForm::GesamtVBMListBoxKeyUp(int key)
{
    if (key == Qt::Key_Delete)
        DeleteGVBMBitBtnClick();
    else
        GesamtVBMListBoxClick();
}

// Only a selected installed unit with an id above 1 marks the printer. No selection gives 0 and
// changes nothing.
void TPrinterDetailsForm::FormClose()
{
    // A printer with a real consumable installed can be priced.
    if (selectedId(EingebVBMsListBox) > 1 && QueryForFunkt)
        changePrinter([](TZAMPrinter &p) { p.kostenRechnungBereit = true; });
}
