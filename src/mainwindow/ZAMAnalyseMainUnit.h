#pragma once

#include "jobs/CopyBuffer.h"
#include "mainwindow/ElementTreeView.h"
#include "platform/Database.h"
#include "platform/Query.h"
#include "platform/ReportWriter.h"

#include <QMainWindow>
#include <array>
#include <functional>
#include <memory>
#include <optional>

class ElementTreeModel;
class OutputsTab;
class TRadioGroup;
class QAction;
class QActionGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QToolButton;

struct ZamWindows;

// The main window: the element tree on the left, the node details, the
// manufacturers, the outputs analysis and the reports on the tabs at the
// right. It owns the program's database connection and the query that the
// other windows borrow.
class TZAMMainForm : public QMainWindow
{
    Q_OBJECT

public:
    // `windows` are the program's other windows, which this one shows.
    explicit TZAMMainForm(const ZamWindows &windows, QWidget *parent = nullptr);
    ~TZAMMainForm() override;

    TQuery &query() { return *QueryForFunkt; }

    // The start-up; runs once, when the window is first shown.
    void FormShow();
    void M1Click();
    void Info1Click();
    void Routing1Click();
    void FormResize();

    // The tree (MainWindowTree.cpp).
    void showZAMTree();
    void showHerstellerListe();
    void SpeedButton1Click();
    // The node of that kind under which a new element belongs, from the
    // selected node; an invalid index when there is none.
    QModelIndex getZAMTreeElement(int kind) const;

    // The node details (MainWindowDetails.cpp).
    void TreeView1Click();
    void einAusschaltenReportButtons(bool printers, bool consumables, bool computers, bool users, bool userGroups,
                                     bool costCentres, bool rooms, bool buildings, bool locations);
    void OverwrSavDataButtonClick();

    // Saving the panels, New and Delete (MainWindowEditing.cpp).
    void StoSaveBitBtnClick();
    void GebSaveBitBtnClick();
    void RaumSaveBitBtnClick();
    void KostSaveBitBtnClick();
    void CompSaveBitBtnClick();
    void UserGruppeSaveBitBtnClick();
    void UserSaveBitBtnClick();
    void PrintSaveBitBtnClick();
    // The items of both New menus: a new element of that kind.
    void newElementClick(int kind);
    void Delete1Click();

    // Copy and move (MainWindowCopyMove.cpp).
    void Copy1Click();
    void Move1Click();

    // The manufacturers tab (MainWindowManufacturers.cpp).
    void HerstellerListBoxClick();
    void NeuHerstBitBtnClick();
    void SaveHerstBitBtnClick();
    void DeleteHerstBitBtnClick();
    void SpeedButton2Click();

    // The texts of the chosen language (MainWindowTexts.cpp).
    void iniTextShow();
    // Fits the texts of the chosen language into the controls (after iniTextShow).
    void fitTextsToControls();

    // The printer details window of a printer node (MainWindowPrinterDetails.cpp).
    void TreeView1DblClick();

    // The reports (MainWindowReports.cpp).
    // The writer's print event: the outputs report or the list report asked for.
    void RvNDRWriter1Print();
    void reportTypeSetzen(bool &pdf, bool &html);
    void CheckBox2Click();
    void TreeRefRepsCheckBoxClick();

    // The accounts (MainWindowAccounts.cpp).
    void ZAMaccount1Click();
    void ResetallZAMaccounts1Click();

    // One simulated print job, and the demonstration windows.
    void Button1Click();
    void Button2Click();
    void Button3Click();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // MainWindowFrame.cpp
    void createMenus();
    void createTreeArea(QWidget *area);
    void createDetailsTab(QWidget *tab);
    void createOutputPanel(QWidget *tab);
    void createPrinterPanel(QWidget *tab);
    void createManufacturerTab(QWidget *tab);
    void createReportsTab(QWidget *tab);
    void connectHandlers();

    // MainWindowOutputs.cpp
    void connectOutputsTab();
    void selectOutput(int id, int kind);

    // MainWindowPrinterDetails.cpp
    void connectPrinterDetailsHandlers();

    // MainWindowReports.cpp
    void connectReportHandlers();
    // A list-report button: the report of the code, as the radio buttons choose.
    void listReportClick(int code);
    // Runs the writer and delivers the report; the preview is shown modally.
    void runReport(bool html, bool pdf, const QString &name);

    // MainWindowAccounts.cpp
    void connectAccountHandlers();

    // MainWindowEditing.cpp
    void connectEditingHandlers();
    TreeShape treeShape() const;
    // The elements of the selected nodes, in the order of the selection.
    QList<TreeElement> selectedElements() const;
    // Gives the selected node, if any, its element's new text and image.
    void renameSelectedNode(const QString &text, int image);

    // MainWindowCopyMove.cpp
    void connectCopyMoveHandlers();
    bool TreeView1StartDrag();
    void TreeView1DragOver();
    void TreeView1DragDrop(const QModelIndex &node);
    void TreeView1ContextPopup(const QPoint &pos);

    // MainWindowManufacturers.cpp
    void connectManufacturerHandlers();
    // The id of the selected line of the manufacturers' list; 0 when none is.
    int selectedHerstellerId() const;

    // MainWindowStartup.cpp
    void setDatabaseKindFromSettings();
    // Opens the database; false, with the reason when there is one, when it cannot.
    bool connectDatabase(QString &reason);
    bool checkDatabaseKind();
    void endProgram();

    // MainWindowTree.cpp
    using ChildLevel = std::function<void(int node)>;
    void addNodes(int parent, QStringList items, int kind, const ChildLevel &children = {});
    void addOutputNodes(int parent, const QList<qint64> &outputIds);
    void readOutputNodesWhenShown();
    void nodeSelectCheck(int node);
    int nodeId(int node) const;
    void setDeviceGroupingQuietly(int item);
    void showDeviceLevel(int node, void (TZAMMainForm::*printers)(int), void (TZAMMainForm::*computers)(int));
    std::optional<int> herstellerFilter() const;
    void showTreeOutputsHauptNode();
    void showTreePrinterHauptNode();
    void showTreeComputerHauptNode();
    void showTreeStandortHauptNode();
    void showTreeKostenstelleHauptNode();
    void showTreeUserGroupHauptNode();
    void showTreeGebaedeNode(int parent);
    void showTreeRaumNode(int parent);
    void showTreeRaumPrinterNode(int parent);
    void showTreeRaumComputerNode(int parent);
    void showTreeKostenStPrinterNode(int parent);
    void showTreeKostenStComputerNode(int parent);
    void showTreeUserNode(int parent);
    void showPrinterOutputsNode(int parent);
    void showComputerOutputsNode(int parent);
    void showUserOutputsNode(int parent);
    void Node2RadioGroupClick();
    void HerstSORTCheckBoxClick();
    void HerstellerComboBoxSelect();
    void TreeView1KeyPress(const QString &text);
    void setTreeMenusEnabled(bool enabled);
    void selectNode(const QModelIndex &index);
    QModelIndex selectedNode() const;
    int selectedImage() const;

    // MainWindowDetails.cpp
    struct KindDetails;
    static const KindDetails *kindDetails(int kind);
    void showOutputDaten();
    void showComputerDaten();
    void showPrinterDaten();
    void showUserGruppeDaten();
    void showUserDaten();
    void showStandortDaten();
    void showGebaeudeDaten();
    void showRaumDaten();
    void showKostenstelleDaten();
    // The nine panels, in the order the start-up hides them.
    std::array<QGroupBox *, 9> detailPanels() const;
    void hideDetailPanels();
    int selectedId() const;
    void TreeView1KeyUp(int key);

    const ZamWindows &m_windows;
    bool m_shown = false;

    TDatabase ZAMDatabase;
    std::unique_ptr<TQuery> QueryForFunkt;

    // The remembered selection that every rebuild of the tree selects again.
    int selectedNodeId = 0;
    int selectedNodeKind = 0;
    // The node of the remembered selection found by the running rebuild.
    int m_matchedNode = 0;
    // Set while a tree builder changes the device grouping itself.
    bool node2Guard = false;
    // What Copy chose and Move places; empty at start.
    CopyBuffer kopierPuffer;
    // The manufacturer whose name the name edit holds: the one last chosen,
    // or the selected line's once the user types.
    int herstellerEditId = 0;

    // Menus
    QMenu *New1, *Delete1, *Nodedetails1, *Verwaltung1;
    QAction *M1, *Info1;
    QAction *Delete2, *Copy1, *Move1, *PrinterSUPs1, *ZAMaccount1, *Routing1;
    QAction *Createprinterlistforclients1, *ResetallZAMaccounts1, *InternetUpdate1;
    QMenu *PopupMenu1, *Neu1;
    QAction *Delete3, *Copy2, *Move2, *PrinterSUPs2, *ZAMaccount2, *Routing2;
    // The items of the New menus in the order location, building, room,
    // cost centre, user group, user, computer, printer: Standort1 ..
    // Printer1 in the main menu, Standort2 .. Printer2 in the pop-up menu.
    std::array<QAction *, 8> newItems1, newItems2;
    QActionGroup *editItems, *nodeDetailsItems;

    // Tree area
    ElementTreeView *TreeView1;
    ElementTreeModel *treeModel;
    QLabel *ImageREfrGrB;
    QGroupBox *BaumDarstellungGroupBox;
    TRadioGroup *Node1RadioGroup, *Node2RadioGroup;
    QComboBox *HerstellerComboBox;
    QCheckBox *HerstSORTCheckBox;
    QToolButton *SpeedButton1;
    QProgressBar *ProgressBar1;
    QPushButton *Button1, *Button2, *Button3;

    QTabWidget *DetORVerwPageControl;
    QWidget *DetORVerwTabSheet1, *DetORVerwTabSheet2, *TabSheet1;
    // The outputs tab owns its controls.
    OutputsTab *OutputsTabSheet;

    // Node details. Numbered controls are kept in arrays: OutputLabel[0] is
    // OutputLabel1, StoEdit[7] is StoEdit8.
    QGroupBox *OutputGroupBox, *ComputerGroupBox, *PrinterGroupBox, *UserGruppeGroupBox, *UserGroupBox,
        *StoGroupBox, *GebGroupBox, *RaumGroupBox, *KostGroupBox;
    std::array<QLabel *, 22> OutputLabel, OutputWLabel;
    QLabel *Label5, *Label7;
    QGroupBox *KostenGroupBox, *KostenGroupBox2;
    QLabel *BerechnungsgrundlageLabel1, *BerechnungsgrundlageLabel2, *BerechnungsgrundlageLabel3,
        *BerechnungsgrundlageLabel4;
    QLabel *GesOutpKostLabel, *GesOutpKostWertLabel, *AveragePagePriceLabel, *AveragePagePriceWrtLabel;
    QLabel *GesOutpKostLabel2, *GesOutpKostWertLabel2, *AveragePagePriceLabel2, *AveragePagePriceWrtLabel2;
    QPushButton *OverwrSavDataButton;

    std::array<QLabel *, 2> UserLabel;
    std::array<QLineEdit *, 2> UserEdit;
    QPushButton *UserSaveBitBtn;
    std::array<QLabel *, 1> UserGruppeLabel;
    std::array<QLineEdit *, 1> UserGruppeEdit;
    QPushButton *UserGruppeSaveBitBtn;
    std::array<QLabel *, 6> CompLabel;
    std::array<QLineEdit *, 6> CompEdit;
    QPushButton *CompSaveBitBtn;
    std::array<QLabel *, 8> StoLabel;
    std::array<QLineEdit *, 8> StoEdit;
    QPushButton *StoSaveBitBtn;
    std::array<QLabel *, 1> GebLabel;
    std::array<QLineEdit *, 1> GebEdit;
    QPushButton *GebSaveBitBtn;
    std::array<QLabel *, 1> RaumLabel;
    std::array<QLineEdit *, 1> RaumEdit;
    QPushButton *RaumSaveBitBtn;
    std::array<QLabel *, 3> KostLabel;
    std::array<QLineEdit *, 3> KostEdit;
    QPushButton *KostSaveBitBtn;

    QComboBox *PrintHerstComboBox;
    std::array<QLabel *, 12> PrintLabel;
    QLineEdit *PrintEdit1, *PrintEdit2, *PrintEdit3, *PrintEdit4, *PrintEdit5, *PrintEdit6, *PrintEdit7,
        *PrintEdit9, *PrintEdit10, *PrintEdit11, *PrintEdit12;
    QPlainTextEdit *PrintMemo8;
    QCheckBox *PrintCheckBox9, *PrintCheckBox10, *PrintCheckBox11, *PrintCheckBox12;
    TRadioGroup *RadioGroup1;
    QLabel *Image1;
    QPushButton *PrintSaveBitBtn;

    // Manufacturers
    QListWidget *HerstellerListBox;
    QLabel *HerstAdminBezLabel;
    QLineEdit *HerstAdminBezEdit;
    QPushButton *NeuHerstBitBtn, *SaveHerstBitBtn, *DeleteHerstBitBtn;
    QToolButton *SpeedButton2;

    // Reports. reportTyp is the code of the list report last asked for.
    ReportWriter RvNDRWriter1;
    int reportTyp = 0;
    QRadioButton *PreviewRDBtn, *pdfRDBtn, *htmlRDBtn;
    QCheckBox *CheckBox2, *TreeRefRepsCheckBox;
    QPushButton *showAllPrntsBtn, *showAllPrnsWSUPsBtn, *showAllPrnsWUsedSUPsBtn, *showAllCompsBtn,
        *showUserGroupsBtn, *showAllCostCntrsBtn, *showAllRomBulLocBitBtn;
    QPushButton *showAllRoomsBtn, *showAllBuildBtn, *showAllLocationsBtn, *showAllUsersBtn;
};
