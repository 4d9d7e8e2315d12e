// The details of the selected tree node: one panel per kind of element.

#include "mainwindow/ZAMAnalyseMainUnit.h"

#include "mainwindow/OutputsTab.h"
#include "data/Conversions.h"
#include "platform/Dialogs.h"
#include "mainwindow/ElementTreeModel.h"
#include "jobs/GemeinsReceivAnalyserUnit.h"
#include "settings/INIUnit.h"
#include "base/NumberFormat.h"
#include "data/SQLZAMUnit.h"
#include "data/StoredRowChange.h"
#include "widgets/TRadioGroup.h"
#include "data/UnitVariables.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeView>

namespace {

// The list-report buttons that fit a kind while the reports follow the tree.
enum ReportButton : unsigned {
    // Shows the selected tree node in the panel of its kind and switches the menu items and report
    // buttons to match. TreeView1Click drives it: it remembers the node's id and kind, looks up
    // the kind in a table of panel, show method and button bits, and calls that show method. The
    // show methods load the element into a shared akt object and fill the edits from it; the save
    // handlers later work on that same object, so a panel must have been filled before it is
    // saved.
    rbPrinters = 1 << 0,
    rbConsumables = 1 << 1,
    rbComputers = 1 << 2,
    rbUsers = 1 << 3,
    rbUserGroups = 1 << 4,
    rbCostCentres = 1 << 5,
    rbRooms = 1 << 6,
    rbBuildings = 1 << 7,
    rbLocations = 1 << 8,
};

QString currencyText(double value)
{
    // OverwrSavDataButtonClick reads such a text back, so the six decimals also limit the
    // precision of the price it stores.
    return MSG_CURRENCY + QLatin1Char(' ') + formatFixed(value, 6);
}

QString percentText(double value)
{
    return formatGeneral(value) + QStringLiteral(" %");
}

QString yesNo(bool value)
{
    return value ? MSG_YES : MSG_NO;
}

// An edit shows the beginning of a text too long for it.
void showText(QLineEdit *edit, const QString &text)
{
    edit->setText(text);
    edit->setCursorPosition(0);
}

// N comes from the edits alone, because a braced list takes no part in the deduction. Too many
// texts fail to compile, but too few compile and leave the last edits empty.
template <std::size_t N>
void showTexts(const std::array<QLineEdit *, N> &edits, const std::array<QString, N> &texts)
{
    for (std::size_t i = 0; i < N; ++i)
        showText(edits[i], texts[i]);
}

} // namespace

// What a node of a kind shows: its panel, how the panel is filled and the
// report buttons that fit it.
struct TZAMMainForm::KindDetails
{
    // The table holds member pointers instead of widgets, so it depends on no form instance;
    // TreeView1Click applies them to its own form.
    QGroupBox *TZAMMainForm::*panel;
    void (TZAMMainForm::*show)();
    unsigned reportButtons;
};

// The entries are static, so the returned pointer stays valid after the call. Kinds that share a
// panel share an entry, and an unlisted kind gives nullptr, which callers must check.
const TZAMMainForm::KindDetails *TZAMMainForm::kindDetails(int kind)
{
    static const KindDetails output{&TZAMMainForm::OutputGroupBox, &TZAMMainForm::showOutputDaten, 0};
    static const KindDetails computer{&TZAMMainForm::ComputerGroupBox, &TZAMMainForm::showComputerDaten, rbComputers};
    static const KindDetails printer{&TZAMMainForm::PrinterGroupBox, &TZAMMainForm::showPrinterDaten,
                                     rbPrinters | rbConsumables};
    static const KindDetails userGruppe{&TZAMMainForm::UserGruppeGroupBox, &TZAMMainForm::showUserGruppeDaten,
                                        rbUsers | rbUserGroups};
    static const KindDetails user{&TZAMMainForm::UserGroupBox, &TZAMMainForm::showUserDaten, rbUsers | rbUserGroups};
    static const KindDetails standort{&TZAMMainForm::StoGroupBox, &TZAMMainForm::showStandortDaten,
                                      rbPrinters | rbConsumables | rbComputers | rbBuildings | rbLocations};
    static const KindDetails gebaeude{&TZAMMainForm::GebGroupBox, &TZAMMainForm::showGebaeudeDaten,
                                      rbPrinters | rbConsumables | rbComputers | rbRooms | rbBuildings};
    static const KindDetails raum{&TZAMMainForm::RaumGroupBox, &TZAMMainForm::showRaumDaten,
                                  rbPrinters | rbConsumables | rbComputers | rbRooms};
    static const KindDetails kostenstelle{&TZAMMainForm::KostGroupBox, &TZAMMainForm::showKostenstelleDaten,
                                          rbPrinters | rbConsumables | rbComputers | rbCostCentres};
    switch (kind) {
    case eaOutput:
    case eaOutputVirtuell:
        return &output;
    case eaComputer:
        return &computer;
    case eaPrinter:
    case eaPrinterVirtuell:
    case eaPrinterKostenRechnung:
        return &printer;
    case eaUserGruppe:
        return &userGruppe;
    case eaUser:
        return &user;
    case eaStandort:
        return &standort;
    case eaGebaeude:
        return &gebaeude;
    case eaRaum:
        return &raum;
    case eaKostenstelle:
        return &kostenstelle;
    default:
        return nullptr;
    }
}

void TZAMMainForm::TreeView1Click()
{
    OutputsTabSheet->disableSave();
    // Switched off before any early return; only a node with the printer panel switches them on
    // again below.
    PrinterSUPs1->setEnabled(false);
    PrinterSUPs2->setEnabled(false);
    const QModelIndex node = selectedNode();
    if (!node.isValid()) {
        hideDetailPanels();
        return;
    }
    ZAMaccount1->setEnabled(true);
    ZAMaccount2->setEnabled(true);
    // The remembered id and kind let a rebuild of the tree find this node again.
    selectedNodeId = getIDFromString(node.data(Qt::DisplayRole).toString());
    selectedNodeKind = node.data(ElementTreeModel::ImageIndexRole).toInt();

    const KindDetails *details = kindDetails(selectedNodeKind);
    if (!details)
        return;
    // Exactly the panel of this kind ends up visible, as each of the others compares unequal.
    for (QGroupBox *panel : detailPanels())
        panel->setVisible(panel == this->*details->panel);
    // Hidden before the new printer is loaded, so the picture of the previous one does not linger;
    // showPrinterDaten decides whether it returns.
    if (details->panel == &TZAMMainForm::PrinterGroupBox)
        Image1->hide();
    (this->*details->show)();
    if (details->panel == &TZAMMainForm::OutputGroupBox) {
        Label5->setVisible(selectedNodeKind == eaOutputVirtuell);
        Label7->setVisible(selectedNodeKind == eaOutputVirtuell);
    }
    if (details->panel == &TZAMMainForm::PrinterGroupBox) {
        PrinterSUPs1->setEnabled(true);
        PrinterSUPs2->setEnabled(true);
    }
    // Both items were enabled above for any valid node; kinds without an account take that back
    // here.
    if (!keepsAccount(selectedNodeKind)) {
        ZAMaccount1->setEnabled(false);
        ZAMaccount2->setEnabled(false);
    }
    if (TreeRefRepsCheckBox->isChecked()) {
        // Each masked bit converts to bool. A printer has 1 | 2 = 3, so b & rbPrinters is 1 and b
        // & rbConsumables is 2, both true, while b & rbComputers is 3 & 4 = 0 and switches that
        // button off.
        const unsigned b = details->reportButtons;
        einAusschaltenReportButtons(b & rbPrinters, b & rbConsumables, b & rbComputers, b & rbUsers, b & rbUserGroups,
                                    b & rbCostCentres, b & rbRooms, b & rbBuildings, b & rbLocations);
    }
}

// Must hold each panel that kindDetails names: TreeView1Click changes visibility only through this
// list, so a panel left out would neither appear nor disappear with the selection.
std::array<QGroupBox *, 9> TZAMMainForm::detailPanels() const
{
    return {KostGroupBox, RaumGroupBox, GebGroupBox, StoGroupBox, PrinterGroupBox, ComputerGroupBox,
            UserGruppeGroupBox, UserGroupBox, OutputGroupBox};
}

void TZAMMainForm::hideDetailPanels()
{
    for (QGroupBox *panel : detailPanels())
        panel->hide();
}

int TZAMMainForm::selectedId() const
{
    // Reads the node selected now, not selectedNodeId, which keeps its value when the selection
    // goes away.
    return getIDFromString(selectedNode().data(Qt::DisplayRole).toString());
}

// Nine flags control ten buttons, since consumables governs both supply reports. The order must
// match the call in TreeView1Click; as all are bool, the compiler would not notice a swap.
void TZAMMainForm::einAusschaltenReportButtons(bool printers, bool consumables, bool computers, bool users,
                                               bool userGroups, bool costCentres, bool rooms, bool buildings,
                                               bool locations)
{
    showAllPrntsBtn->setEnabled(printers);
    showAllPrnsWSUPsBtn->setEnabled(consumables);
    showAllPrnsWUsedSUPsBtn->setEnabled(consumables);
    showAllCompsBtn->setEnabled(computers);
    showAllUsersBtn->setEnabled(users);
    showUserGroupsBtn->setEnabled(userGroups);
    showAllCostCntrsBtn->setEnabled(costCentres);
    showAllRoomsBtn->setEnabled(rooms);
    showAllBuildBtn->setEnabled(buildings);
    showAllLocationsBtn->setEnabled(locations);
}

void TZAMMainForm::showOutputDaten()
{
    // Kept beyond this call because OverwrSavDataButtonClick changes the price in this same
    // object.
    aktOutput = getOutput(query(), selectedId());
    const TOutput &o = *aktOutput;
    const QString paperSize = getPaperSize(query(), o.paperSizeId, o.papierHoehe, o.papierBreite)->anzeigeName;
    // The position decides the label: values[i] goes to OutputWLabel[i], so a new value needs its
    // label at the same place.
    const QString values[] = {
        QString::number(o.papierSchacht),
        QString::number(o.seitenZahl),
        QString::number(o.dokumentZahl),
        QString::number(o.gedruckteSeiten),
        QString::number(o.papierHoehe),
        QString::number(o.papierBreite),
        paperSize,
        o.druckQualitaet,
        o.anwendung,
        o.dokumentName,
        dateTimeText(o.startZeit),
        dateTimeText(o.endZeit),
        o.querFormat ? MSG_LANSCAPEFORMAT : MSG_PORTRAITFORMAT,
        o.absteigend ? MSG_DESCENDING : MSG_ASCENDING,
        yesNo(o.farbDruck),
        yesNo(o.duplex),
        yesNo(o.sortiert),
        yesNo(o.geheftet),
        percentText(o.cyanProzent),
        percentText(o.yellowProzent),
        percentText(o.magentaProzent),
        percentText(o.blackProzent),
    };
    // Catches a differing count at compile time, but not a differing order.
    static_assert(std::size(values) == std::tuple_size_v<decltype(OutputWLabel)>);
    for (std::size_t i = 0; i < std::size(values); ++i)
        OutputWLabel[i]->setText(values[i]);

    const OutputKosten preis = berechneOutputKosten(query(), o, false, false);
    GesOutpKostWertLabel->setText(currencyText(preis.kosten));
    AveragePagePriceWrtLabel->setText(currencyText(preis.seitenPreis));
    AveragePagePriceWrtLabel2->setText(currencyText(preis.alterSeitenPreis));
    // This total is calculated here from the printed pages: 10 pages at an alterSeitenPreis of
    // 0.05 give 0.5. The total above comes ready from berechneOutputKosten.
    GesOutpKostWertLabel2->setText(currencyText(o.gedruckteSeiten * preis.alterSeitenPreis));
}

void TZAMMainForm::showComputerDaten()
{
    aktComputer = getComputer(query(), selectedId());
    const TComputer &c = *aktComputer;
    // The order is that of the indexes in CompSaveBitBtnClick, from dnsName at 0 to domaene at 5.
    // Changing one side alone would save texts into the wrong columns.
    showTexts(CompEdit, {c.dnsName, c.macAdresse, c.betriebssystem, c.ipAdresse, c.arbeitsgruppe, c.domaene});
}

void TZAMMainForm::showPrinterDaten()
{
    aktPrinter = getPrinter(query(), selectedId());
    const TZAMPrinter &p = *aktPrinter;
    // Cleared first, so a manufacturer missing from the list leaves none chosen instead of the one
    // of the previous printer.
    PrintHerstComboBox->setCurrentIndex(-1);
    for (int i = 0; i < PrintHerstComboBox->count(); ++i) {
        // Entries are matched by the id within their text, so neither the order nor the wording of
        // the names matters.
        if (getIDFromString(PrintHerstComboBox->itemText(i)) == p.herstellerId) {
            PrintHerstComboBox->setCurrentIndex(i);
            break;
        }
    }
    showText(PrintEdit1, p.bezeichnung);
    showText(PrintEdit2, p.anschlussReal);
    showText(PrintEdit11, p.freigabe);
    showText(PrintEdit12, p.anschluss);
    showText(PrintEdit3, p.aufloesung);
    showText(PrintEdit4, p.treiber);
    showText(PrintEdit5, p.qualitaet);
    showText(PrintEdit6, p.druckerOrt);
    showText(PrintEdit7, p.treiberVersion);
    PrintMemo8->setPlainText(p.meldungen);
    showText(PrintEdit9, p.seriennummer);
    showText(PrintEdit10, QString::number(p.cnsNr));
    PrintCheckBox9->setChecked(p.farbDrucker);
    PrintCheckBox10->setChecked(p.duplex);
    PrintCheckBox11->setChecked(p.virtuell);
    PrintCheckBox12->setChecked(p.kostenRechnungBereit);
    // A stored mode outside the list selects no button: with three items, 0 to 2 are accepted,
    // while -1 and 3 both give -1. PrintSaveBitBtnClick turns a -1 into 0.
    const bool knownMode = p.rgbCmykModus >= 0 && p.rgbCmykModus < RadioGroup1->items().size();
    RadioGroup1->setItemIndex(knownMode ? p.rgbCmykModus : -1);
    // The picture needs a freigabe of at least five characters; four or fewer keep it hidden.
    Image1->setVisible(p.freigabe.length() > 4);
}

void TZAMMainForm::showUserGruppeDaten()
{
    aktUserGruppe = getUserGruppe(query(), selectedId());
    showTexts(UserGruppeEdit, {aktUserGruppe->bezeichnung});
}

void TZAMMainForm::showUserDaten()
{
    aktUser = getUser(query(), selectedId());
    showTexts(UserEdit, {aktUser->userName, aktUser->bemerkung});
}

void TZAMMainForm::showStandortDaten()
{
    aktStandort = getStandort(query(), selectedId());
    const TStandort &s = *aktStandort;
    // StoSaveBitBtnClick reads the edits back by index in this order, bezeichnung at 0 to email at
    // 7.
    showTexts(StoEdit, {s.bezeichnung, s.ansprechpartner, s.strasse, s.plz, s.ort, s.telefon, s.fax, s.email});
}

void TZAMMainForm::showGebaeudeDaten()
{
    aktGebaeude = getGebaeude(query(), selectedId());
    showTexts(GebEdit, {aktGebaeude->bezeichnung});
}

void TZAMMainForm::showRaumDaten()
{
    aktRaum = getRaum(query(), selectedId());
    showTexts(RaumEdit, {aktRaum->bezeichnung});
}

void TZAMMainForm::showKostenstelleDaten()
{
    aktKostenstelle = getKostenstelle(query(), selectedId());
    const TKostenstelle &k = *aktKostenstelle;
    // KostSaveBitBtnClick relies on this order for its indexes 0 to 2.
    showTexts(KostEdit, {k.bezeichnung, k.ansprechpartner, k.telefon});
}

// Stores the displayed average page price in the output last shown, after two confirmations. It
// depends on showOutputDaten having filled both aktOutput and the label.
void TZAMMainForm::OverwrSavDataButtonClick()
{
    if (!dialogs().askWarningYesNo(MSG_NINDICVALSREFERTOACTINSSUPS + QLatin1Char('\n') + MSG_CONTINUE))
        return;
    if (!dialogs().askYesNo(MSG_AREYOUSURE))
        return;
    // The price as shown: rounded to its six decimals.
    const double seitenPreis = strToDouble(AveragePagePriceWrtLabel->text());
    saveEdits(query(), *aktOutput, [seitenPreis](TOutput &o) { o.seitenPreis = seitenPreis; });
    // Loads the output again and recalculates, so the labels follow the stored price.
    TreeView1Click();
}

// Delete and F5 act as commands. Any other key shows the details again, because it may have moved
// the selection, as the arrow keys do.
void TZAMMainForm::TreeView1KeyUp(int key)
{
    switch (key) {
    case Qt::Key_Delete:
        // Deletes through the Edit menu's item, which works only while the tree has nodes.
        if (Delete2->isEnabled())
            Delete2->trigger();
        break;
    case Qt::Key_F5:
        SpeedButton1Click();
        break;
    default:
        TreeView1Click();
        break;
    }
}
