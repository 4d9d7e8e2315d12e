#pragma once

#include "jobs/UnitFigures.h"

#include <QDialog>
#include <QStringList>
#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QToolButton;
class QWidget;
class TDatabase;
class TQuery;
class TRadioGroup;

// The window in which the administrator looks after one printer (aktPrinter):
// its counters, the consumable units installed in it and used up, with their
// fill levels and page prices, and the catalogue of consumable types from
// which units are installed. Every change is stored at once; there is nothing
// to confirm or cancel.
//
// The details group in the middle shows either the catalogue type selected
// on the right (the right pointer is visible) or the unit selected in one of
// the lists on the left (the left pointer).
class TPrinterDetailsForm : public QDialog
{
    Q_OBJECT

public:
    explicit TPrinterDetailsForm(QWidget *parent = nullptr);
    ~TPrinterDetailsForm() override;

    // The database the window reads and writes; set before each show.
    void setDatabase(TDatabase &database);

    // Opening and the printer (PrinterDetailsUnits.cpp).
    void FormShow();
    void FormClose();
    void showPrinterDetails();
    void showHerstellerListe();
    void showPrinterVBMListe();
    void showVerbrauchteVBMListe();
    void PapierFormComboBoxSelect();
    void ResetPrinterZaehlerBitBtnClick();
    void PrinterVBMPageControlChange();
    void EingebVBMsListBoxKeyUp(int key);
    void GesamtVBMListBoxKeyUp(int key);

    // The units, their figures and the slots (PrinterDetailsFigures.cpp).
    void showEingebauteVBMRollen();
    void EingebVBMsListBoxClick();
    void VerbrVBMListBoxClick();

    // The catalogue and the details group (PrinterDetailsCatalogue.cpp).
    void showGesamteVBMListe();
    void GesamtVBMListBoxClick();
    void RolleVBMRadioGroupClick();
    void NachHerstSortCheckBoxClick();
    void NachRolleSortCheckBoxClick();
    void RolleRadioGroupClick();
    void SpeedButton1Click();
    void SpeedButton2Click();
    void SpeedButton3Click();
    void NewBitBtnClick();
    void SaveBitBtnClick();
    void DeleteGVBMBitBtnClick();

    // Installing, deleting and changing units (PrinterDetailsInstall.cpp).
    void vbmEinbauen();
    void DeleteBitBtnClick();
    void ResetBitBtnClick();

    // What a dragged catalogue line carries: the type's line, marked as
    // coming from this window's catalogue.
    static QString catalogueMimeType();
    QByteArray catalogueMarker() const;

    // The window's own list of the installed units, "unit id:name:number",
    // line for line beside EingebVBMsListBox.
    QStringList printerVBMLinkListe;
    // The dominant coverage of the installed unit shown last.
    double aktDurchschnittSWGrad = 0;
    // What the last slot walk drew.
    SlotDisplay slotDisplay;

    QLabel *PapierFormatLabel;
    QComboBox *PapierFormComboBox;
    QLabel *PrinterImage;
    QLabel *ColorLabelYN;
    QLabel *ZaehlerStartDatumLabel, *ZaehlerStandLabel, *ZaehlerstandPapierLabel, *ZaehlerSeitenNachQMLabel;
    QLabel *SeitenPreisGesLabel;
    QPushButton *ResetPrinterZaehlerBitBtn;

    // The slots in the order of Slot: panels, OK pictures and bars.
    QLabel *BlackPanel, *CyanPanel, *YellowPanel, *MagentaPanel, *DrumPanel, *HeizungPanel, *Sonst1Panel,
        *Sonst2Panel;
    QLabel *BlackOKImage, *CyanOKImage, *YellowOKImage, *MagentaOKImage, *DrumOKImage, *HeizungOKImage,
        *Sonst1OKImage, *Sonst2OKImage;
    QProgressBar *ProgressBlack, *ProgressCyan, *ProgressYellow, *ProgressMagenta, *ProgressDrum, *ProgressHeizung,
        *ProgressSonst1, *ProgressSonst2;
    QLabel *DrumNrLabel;

    QTabWidget *PrinterVBMPageControl;
    QWidget *EingVBMTabSheet, *VerbrVBMTabSheet;
    QListWidget *EingebVBMsListBox, *VerbrVBMListBox;
    QPushButton *DeleteBitBtn, *ResetBitBtn;

    QLabel *ZeigerLinksImage, *ZeigerRechtsImage;

    QGroupBox *VBMDetailsGroupBox;
    QLabel *BezeichnungLabel, *HerstellerLabel, *HerstellerNrLabel, *PreisLabel, *PreisDatumLabel;
    QLineEdit *BezeichnungEdit, *HerstellerNrEdit, *PreisEdit, *PreisDatumMaskEdit;
    QComboBox *HerstellerVBMComboBox;
    TRadioGroup *RolleVBMRadioGroup;
    QCheckBox *MitDrumCheckBox, *BlackVBMCheckBox, *CyanVBMCheckBox, *YellowVBMCheckBox, *MagentaVBMCheckBox;
    QLabel *SeitenkapLabel, *SchwaerzGrLabel;
    QLineEdit *SeitenKapEdit, *SWGradEdit;
    QPushButton *SaveBitBtn;
    QLabel *HerstellerSeitenPreisLabel, *ErfahrungSeitenKapLabel;
    QFrame *VBMTerminalPanel;
    QLabel *CountStartDatumLabel, *RealKlicksLabel, *GedruckteSeitenLabel, *DurchschnitSWGradLabel,
        *SeitenPreisLabel, *RestKapazitaetLabel;

    QGroupBox *VBMListeGroupBox;
    QCheckBox *NachHerstSortCheckBox, *NachRolleSortCheckBox;
    QComboBox *HerstellerComboBox;
    TRadioGroup *RolleRadioGroup;
    QCheckBox *MitDrumGesVBMCheckBox, *BlackCheckBox, *CyanCheckBox, *YellowCheckBox, *MagentaCheckBox;
    QToolButton *SpeedButton1, *SpeedButton2, *SpeedButton3;
    QListWidget *GesamtVBMListBox;
    QPushButton *NewBitBtn, *DeleteGVBMBitBtn;
    QLineEdit *SucheEdit;

protected:
    void showEvent(QShowEvent *event) override;
    void done(int result) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // PrinterDetailsFrame.cpp
    void createPrinterArea();
    void createSlots();
    void createUnitLists();
    void createDetailsGroup();
    void createCatalogueGroup();
    void connectHandlers();
    void setCaptions();
    void placeSlots();

    // PrinterDetailsFit.cpp
    void fitTextsToControls();

    // PrinterDetailsFigures.cpp
    void showBareCaptions();
    void showSlots();
    // Which of the two pointers shows: a unit (left) or a catalogue type (right).
    bool showsUnit() const;
    void pointAtUnits(bool units);

    // PrinterDetailsUnits.cpp
    // The display paper size: the one PapierFormComboBox shows.
    void readShowPaperSize();
    // The printer's printed area in sheets of the display paper size.
    void showPrinterPages();
    // Changes the printer as it is stored now; aktPrinter takes the result
    // once it is stored.
    void changePrinter(const std::function<void(TZAMPrinter &)> &change);

    // PrinterDetailsCatalogue.cpp
    void showVBM(const TVBM &vbm, const TVBMRolle &rolle);
    void showHerstellerOf(int herstellerId);
    void showRolle(const TVBMRolle &rolle);
    void showPreisDatum(TDateTime datum);
    // Reads the details group back into a copy of aktVBM; none, with a
    // message naming the field, when a number cannot be read.
    std::optional<TVBM> readDetails();
    void appendCatalogueLine(const TVBM &vbm, const QString &herstellerNr);

    // PrinterDetailsInstall.cpp
    bool dropFromCatalogue(QEvent *event);
    void showManufacturerPagePrice(double preis, int kapazitaet);

    // The selected line of a list box; -1 for none.
    static int selectedLine(const QListWidget *list);
    static void selectLine(QListWidget *list, int line);
    static int selectedId(const QListWidget *list);
    // The first of the lines "id:..." that carries the id; -1 for none.
    static int lineWithId(const QStringList &lines, int id);
    // The texts of the lines of a list box, top to bottom.
    static QStringList lineTexts(const QListWidget *list);

    std::unique_ptr<TQuery> QueryForFunkt;
    // The line of HerstellerVBMComboBox selected for want of the shown type's
    // manufacturer; -1 when the type's manufacturer has its line or the user
    // chose one.
    int m_herstellerErsatzLine = -1;
};
