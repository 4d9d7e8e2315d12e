// The main window's controls at their design places, its menus and the
// layout that follows the window's size.

#include "mainwindow/ZAMAnalyseMainUnit.h"

#include "mainwindow/ElementTreeModel.h"
#include "mainwindow/OutputsTab.h"
#include "widgets/EmptySpaceClicks.h"
#include "widgets/FormBuilder.h"
#include "widgets/MenuShortcutsFirst.h"
#include "widgets/Pictures.h"
#include "widgets/TPageControl.h"
#include "widgets/TRadioGroup.h"
#include "data/UnitVariables.h"

#include <QActionGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeView>
#include <span>

namespace {

// Design size of the window, and the size from which the resize rule counts.
constexpr QSize designSize(775, 647);
// FormResize adds the window's difference from this size to the places given in the create
// functions. At the design size the difference is -1 by -7, so the tree, placed at 425 x 457, is
// laid out at 424 x 450.
constexpr QSize resizeBase(776, 654);

// Places of the detail panels' rows: a caption on the left, its edit on the right.
constexpr int captionLeft = 8, captionWidth = 100, fieldLeft = 112, fieldWidth = 185, rowPitch = 25;
// An edit ends at 112 + 185 = 297, which leaves 8 to the panel's right edge at 305, as much as the
// captions have on the left. Change these widths together or the margins no longer match.
constexpr int panelLeft = 4, panelWidth = 305, panelTop = 4;

// The prefix is read as Latin-1 and the number follows in decimal without padding: "PrintEdit" and
// 12 give "PrintEdit12".
QString numbered(const char *prefix, int n)
{
    return QLatin1String(prefix) + QString::number(n);
}

// The detail panels all get the same left and top corner and so lie on top of one another. They
// start hidden for that reason; showing one means hiding the one shown before.
QGroupBox *panel(QWidget *tab, const QString &name, int height)
{
    auto *box = Form::place<QGroupBox>(tab, name, {panelLeft, panelTop, panelWidth, height});
    box->hide();
    return box;
}

// A detail panel of captions and edits, one row each, with its save button.
QGroupBox *editPanel(QWidget *tab, const QString &boxName, const char *prefix, std::span<QLabel *> labels,
                     std::span<QLineEdit *> edits, QPushButton *&save)
{
    // The captions decide the number of rows. The edits must be at least as many, since the loop
    // indexes both spans without a check.
    const int rows = int(labels.size());
    // 24 above the rows and 36 below for the save button. With 4 rows the box is 160 high and the
    // button runs from 128 to 154.
    QGroupBox *box = panel(tab, boxName, 24 + rows * rowPitch + 36);
    for (int i = 0; i < rows; ++i) {
        const int y = 22 + i * rowPitch;
        // Object names count from 1 while the spans count from 0: with prefix "Comp" the first row
        // is CompLabel1 and CompEdit1. The caption sits 3 lower than its edit, which centres its
        // 16 pixels on the edit's 22.
        labels[i] = Form::caption(box, prefix + QStringLiteral("Label%1").arg(i + 1),
                                  {captionLeft, y + 3, captionWidth, 16});
        edits[i] = Form::place<QLineEdit>(box, prefix + QStringLiteral("Edit%1").arg(i + 1),
                                          {fieldLeft, y, fieldWidth, 22});
    }
    // Ends flush with the edits: 112 + 185 - 100 puts its left edge at 197 and its right edge at
    // 297.
    save = Form::place<QPushButton>(box, prefix + QStringLiteral("SaveBitBtn"),
                                    {fieldLeft + fieldWidth - 100, 28 + rows * rowPitch, 100, 26});
    return box;
}

} // namespace

// Builds the window in an order that later steps rely on: the tree area makes the progress bar
// that the outputs tab is given, the pages exist before their controls are placed on them, and the
// handlers are connected once every control they name is there.
TZAMMainForm::TZAMMainForm(const ZamWindows &windows, QWidget *parent)
    : QMainWindow(parent), m_windows(windows), QueryForFunkt(std::make_unique<TQuery>(ZAMDatabase))
{
    setObjectName(QStringLiteral("ZAMMainForm"));
    setWindowTitle(QStringLiteral("Zamolin Analyser"));
    setWindowIcon(Pictures::applicationIcon());
    Form::setDialogLook(this);
    // Disabled texts in a grey that still reads on the silver, as while an
    // analysis runs.
    QPalette disabledGrey = palette();
    for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        disabledGrey.setColor(QPalette::Disabled, role, QColor(0x80, 0x80, 0x80));
    // Only the colours of the disabled state differ from the palette copied above. Child widgets
    // inherit them from the window unless they have a palette of their own.
    setPalette(disabledGrey);

    auto *client = new QWidget(this);
    client->setObjectName(QStringLiteral("ZAMMainFormClient"));
    setCentralWidget(client);
    createMenus();
    menuShortcutsFirst(this);
    createTreeArea(client);

    // FormResize repeats these numbers, so a change of place or size here has to be made there
    // too, or the first resize undoes it.
    DetORVerwPageControl = Form::place<TPageControl>(client, "DetORVerwPageControl", {440, 8, 321, 593});
    // The page is made without a parent; addTab puts it into the tab widget, which then owns it.
    // Pages appear in the order of these calls.
    const auto tab = [this](const char *name, const QString &caption) {
        auto *page = new QWidget;
        page->setObjectName(QLatin1String(name));
        DetORVerwPageControl->addTab(page, caption);
        return page;
    };
    DetORVerwTabSheet1 = tab("DetORVerwTabSheet1", {});
    DetORVerwTabSheet2 = tab("DetORVerwTabSheet2", {});
    // Takes the progress bar's pointer, so createTreeArea must have run before. Like the other
    // pages it gets its parent from addTab.
    OutputsTabSheet = new OutputsTab(ZAMDatabase, ProgressBar1);
    DetORVerwPageControl->addTab(OutputsTabSheet, QStringLiteral("Outputs"));
    TabSheet1 = tab("TabSheet1", QStringLiteral("Reports"));
    createDetailsTab(DetORVerwTabSheet1);
    createManufacturerTab(DetORVerwTabSheet2);
    createReportsTab(TabSheet1);

    // The demonstration buttons lie over the lower right corner of the tree.
    Button3 = Form::button(client, "Button3", {216, 392, 217, 25}, QStringLiteral("DEMO <<< CLIENT INSTALLATION >>>"));
    // Siblings made later are stacked higher, so these buttons have to be made after the tree to
    // be seen and clicked. They end at 216 + 217 = 433, the tree's right edge at its design place,
    // and the lowest ends at 465, its bottom edge.
    Button2 = Form::button(client, "Button2", {216, 416, 217, 25},
                           QStringLiteral("DEMO <<< Arbeitsprinzip / Workprinzip >>>"));
    Button1 = Form::button(client, "Button1", {216, 440, 217, 25},
                           QStringLiteral("DEMO <<<<<  CLIENT SIMULATION >>>>>"));

    connectHandlers();
    // Comes last because a resize leads to FormResize, which uses the tree, the group box, the
    // progress bar and the page control without checking that they exist.
    resize(designSize);
}

TZAMMainForm::~TZAMMainForm() = default;

// Builds the menu bar and the popup menu from the same table of new items. Names are set for each
// action, but a text only where it is written out here; the others start with an empty text.
void TZAMMainForm::createMenus()
{
    struct NewItem
    {
        const char *name;
        QKeySequence shortcut;
    };
    // The position in this table ties both menus together: newItems1[i] and newItems2[i] stand for
    // the same kind. Entry 0 gives Standort1 with Ctrl+S in the bar and Standort2 in the popup.
    // Both member arrays need room for every entry, and a reordering here shifts the meaning of
    // their indexes.
    const NewItem newKinds[] = {
        {"Standort", QKeySequence(Qt::CTRL | Qt::Key_S)},    {"Gebaeude", QKeySequence(Qt::CTRL | Qt::Key_G)},
        {"Raum", QKeySequence(Qt::CTRL | Qt::Key_R)},        {"Kostenstelle", QKeySequence(Qt::CTRL | Qt::Key_K)},
        {"UserGruppe", QKeySequence(Qt::CTRL | Qt::Key_E)},  {"User", QKeySequence(Qt::CTRL | Qt::Key_U)},
        {"Computer", QKeySequence(Qt::CTRL | Qt::Key_M)},    {"Printer", QKeySequence(Qt::CTRL | Qt::Key_P)},
    };
    const auto item = [](QMenu *menu, const QString &name, const QKeySequence &shortcut = {}) {
        QAction *action = menu->addAction(QString());
        action->setObjectName(name);
        action->setShortcut(shortcut);
        return action;
    };
    // Without an owner the menu goes onto the menu bar and belongs to the window; with one it
    // becomes a submenu of that owner. The menu and its action get the same object name, so a
    // search by name must also give the type.
    const auto menu = [this](QMenu *owner, const char *name) {
        auto *m = new QMenu(owner ? static_cast<QWidget *>(owner) : this);
        m->setObjectName(QLatin1String(name));
        m->menuAction()->setObjectName(QLatin1String(name));
        if (owner)
            owner->addMenu(m);
        else
            menuBar()->addMenu(m);
        return m;
    };
    // An entry of the bar with no menu below it: clicking it triggers the action directly, which
    // is why M1 and Info1 are connected like ordinary items.
    const auto barItem = [this](const char *name) {
        QAction *action = menuBar()->addAction(QString());
        action->setObjectName(QLatin1String(name));
        return action;
    };
    // The shortcuts of a menu's items work only while the menu is enabled:
    // the group disables them with it and gives each its own state back.
    const auto itemGroup = [this](std::initializer_list<QAction *> actions) {
        auto *group = new QActionGroup(this);
        // A new action group is exclusive, which would let only one checkable action in it stay
        // checked. The group serves here just to enable and disable its actions together.
        group->setExclusionPolicy(QActionGroup::ExclusionPolicy::None);
        for (QAction *action : actions)
            group->addAction(action);
        return group;
    };

    New1 = menu(nullptr, "New1");
    for (std::size_t i = 0; i < std::size(newKinds); ++i)
        newItems1[i] = item(New1, numbered(newKinds[i].name, 1), newKinds[i].shortcut);
    Delete1 = menu(nullptr, "Delete1");
    Delete2 = item(Delete1, QStringLiteral("Delete2"));
    Copy1 = item(Delete1, QStringLiteral("Copy1"), QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_C));
    Move1 = item(Delete1, QStringLiteral("Move1"), QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_V));
    editItems = itemGroup({Delete2, Copy1, Move1});
    Nodedetails1 = menu(nullptr, "Nodedetails1");
    PrinterSUPs1 = item(Nodedetails1, QStringLiteral("PrinterSUPs1"), QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_P));
    ZAMaccount1 = item(Nodedetails1, QStringLiteral("ZAMaccount1"), QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_K));
    Routing1 = item(Nodedetails1, QStringLiteral("Routing1"), QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_R));
    Routing1->setText(QStringLiteral("Routing"));
    nodeDetailsItems = itemGroup({PrinterSUPs1, ZAMaccount1, Routing1});
    M1 = barItem("M1");
    Verwaltung1 = menu(nullptr, "Verwaltung1");
    Createprinterlistforclients1 = item(Verwaltung1, QStringLiteral("Createprinterlistforclients1"));
    ResetallZAMaccounts1 = item(Verwaltung1, QStringLiteral("ResetallZAMaccounts1"));
    InternetUpdate1 = item(Verwaltung1, QStringLiteral("InternetUpdate1"));
    InternetUpdate1->setText(QStringLiteral("Internet Update"));
    Info1 = barItem("Info1");
    Info1->setText(QStringLiteral("Info"));

    // Belongs to the window but is not added to the menu bar. Its items carry no shortcuts: the
    // keys already belong to the bar's items, and Qt triggers neither of two active actions that
    // share a key sequence.
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Neu1 = menu(PopupMenu1, "Neu1");
    for (std::size_t i = 0; i < std::size(newKinds); ++i)
        newItems2[i] = item(Neu1, numbered(newKinds[i].name, 2));
    Delete3 = item(PopupMenu1, QStringLiteral("Delete3"));
    Copy2 = item(PopupMenu1, QStringLiteral("Copy2"));
    Move2 = item(PopupMenu1, QStringLiteral("Move2"));
    PrinterSUPs2 = item(PopupMenu1, QStringLiteral("PrinterSUPs2"));
    ZAMaccount2 = item(PopupMenu1, QStringLiteral("ZAMaccount2"));
    Routing2 = item(PopupMenu1, QStringLiteral("Routing2"));
    Routing2->setText(QStringLiteral("Routing"));
}

void TZAMMainForm::createTreeArea(QWidget *area)
{
    // Behind the tree: it shows while the tree is hidden for a rebuild.
    ImageREfrGrB = Form::caption(area, "ImageREfrGrB", {184, 200, 65, 57});
    // Drawn for the screen's pixel ratio at the time of construction.
    ImageREfrGrB->setPixmap(Pictures::refreshPicture(devicePixelRatioF()));
    ImageREfrGrB->setAlignment(Qt::AlignCenter);

    // An icon's position in this list is its image number, so the list is filled in ascending
    // order and without gaps.
    QList<QIcon> images;
    for (int i = 0; i < Pictures::nodeImageCount; ++i)
        images << Pictures::nodeIcon(i);
    treeModel = new ElementTreeModel(std::move(images), this);
    readOutputNodesWhenShown();
    TreeView1 = Form::place<ElementTreeView>(area, "TreeView1", {8, 8, 425, 457});
    TreeView1->setModel(treeModel);
    // Has to follow setModel, which gives the view a fresh selection model and would replace this
    // one. A selection model must also work on the very model the view shows.
    TreeView1->setSelectionModel(new SiblingSelectionModel(treeModel, TreeView1));
    TreeView1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    TreeView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    TreeView1->setHeaderHidden(true);
    // Lets the view measure one row and use its height for the rest, which keeps large trees
    // quick. It holds only as long as all rows are equally high.
    TreeView1->setUniformRowHeights(true);
    TreeView1->setIndentation(19);
    TreeView1->setIconSize({Pictures::nodeImageSize, Pictures::nodeImageSize});
    // The view shows no menu by itself with this policy; it emits customContextMenuRequested
    // instead.
    TreeView1->setContextMenuPolicy(Qt::CustomContextMenu);

    // Its place is repeated in FormResize, as are those of the tree and the progress bar; keep
    // both in step.
    BaumDarstellungGroupBox = Form::place<QGroupBox>(area, "BaumDarstellungGroupBox", {8, 472, 425, 105});
    Node1RadioGroup = Form::place<TRadioGroup>(BaumDarstellungGroupBox, "Node1RadioGroup", {8, 16, 236, 58});
    Node1RadioGroup->setColumns(2);
    Node2RadioGroup = Form::place<TRadioGroup>(BaumDarstellungGroupBox, "Node2RadioGroup", {250, 16, 167, 58});
    Node2RadioGroup->setColumns(2);
    HerstSORTCheckBox = Form::place<QCheckBox>(BaumDarstellungGroupBox, "HerstSORTCheckBox", {8, 78, 172, 20});
    HerstellerComboBox = Form::place<QComboBox>(BaumDarstellungGroupBox, "HerstellerComboBox", {186, 76, 185, 24});
    // The list before it ends at 186 + 185 = 371, 5 left of this button. FormResize and
    // fitTextsToControls count with the same 5.
    SpeedButton1 = Form::toolButton(BaumDarstellungGroupBox, "SpeedButton1", {376, 76, 24, 24},
                                    style()->standardIcon(QStyle::SP_BrowserReload));

    ProgressBar1 = Form::place<QProgressBar>(area, "ProgressBar1", {8, 584, 425, 16});
    ProgressBar1->setTextVisible(false);
    ProgressBar1->setValue(0);
}

// Only one of these panels can be seen at a time, as they share one place on the tab. The short
// prefix passed to editPanel names the controls: "Geb" gives GebLabel1, GebEdit1 and
// GebSaveBitBtn.
void TZAMMainForm::createDetailsTab(QWidget *tab)
{
    createOutputPanel(tab);
    createPrinterPanel(tab);
    ComputerGroupBox = editPanel(tab, QStringLiteral("ComputerGroupBox"), "Comp", CompLabel, CompEdit, CompSaveBitBtn);
    UserGruppeGroupBox = editPanel(tab, QStringLiteral("UserGruppeGroupBox"), "UserGruppe", UserGruppeLabel,
                                   UserGruppeEdit, UserGruppeSaveBitBtn);
    UserGroupBox = editPanel(tab, QStringLiteral("UserGroupBox"), "User", UserLabel, UserEdit, UserSaveBitBtn);
    StoGroupBox = editPanel(tab, QStringLiteral("StoGroupBox"), "Sto", StoLabel, StoEdit, StoSaveBitBtn);
    GebGroupBox = editPanel(tab, QStringLiteral("GebGroupBox"), "Geb", GebLabel, GebEdit, GebSaveBitBtn);
    RaumGroupBox = editPanel(tab, QStringLiteral("RaumGroupBox"), "Raum", RaumLabel, RaumEdit, RaumSaveBitBtn);
    KostGroupBox = editPanel(tab, QStringLiteral("KostGroupBox"), "Kost", KostLabel, KostEdit, KostSaveBitBtn);
}

void TZAMMainForm::createOutputPanel(QWidget *tab)
{
    // The height is not known yet, so the panel starts with 0 and gets its real height at the end,
    // when y has passed all rows.
    OutputGroupBox = panel(tab, QStringLiteral("OutputGroupBox"), 0);
    OutputGroupBox->setTitle(QStringLiteral("Output"));

    // Caption above value; a row shares the panel's width among its fields.
    const std::initializer_list<int> rows[] = {{1, 2},   {3, 4},   {5, 6},   {7},      {8},      {9},
                                               {10},     {11, 12}, {13, 14}, {15, 16}, {17, 18}, {19, 20, 21, 22}};
    // Widths for the rows below: two fields get (289 - 8) / 2 = 140 each and start at 8 and 156;
    // four get (289 - 24) / 4 = 66, with the remainder of the division left free at the right.
    constexpr int left = 8, width = 289, gap = 8;
    int y = 20;
    for (const auto &row : rows) {
        const int cells = int(row.size());
        const int cellWidth = (width - (cells - 1) * gap) / cells;
        int x = left;
        for (int n : row) {
            // The numbers in the table are the ones in the object names, counted from 1, hence n -
            // 1 for the arrays. Both arrays need at least 22 places.
            OutputLabel[n - 1] = Form::caption(OutputGroupBox, numbered("OutputLabel", n), {x, y, cellWidth, 14});
            OutputWLabel[n - 1] = Form::value(OutputGroupBox, numbered("OutputWLabel", n), {x, y + 13, cellWidth, 15});
            x += cellWidth + gap;
        }
        // A caption of 14 and a value of 15 overlapping by one pixel fill 28. After the twelve
        // rows y is 20 + 12 * 28 = 356.
        y += 28;
    }

    // These two share one line. They start hidden, yet their 20 pixels stay reserved, so showing
    // them moves nothing below.
    Label5 = Form::value(OutputGroupBox, "Label5", {8, y + 2, 140, 15});
    Label7 = Form::caption(OutputGroupBox, "Label7", {152, y + 2, 145, 15});
    Label5->hide();
    Label7->hide();
    y += 20;

    // The cost with the consumables installed now beside the cost stored with the output.
    const auto costBox = [this, y](const char *name, int x, QLabel *&basis, QLabel *&basisText, QLabel *&total,
                                   QLabel *&totalValue, QLabel *&price, QLabel *&priceValue, int n) {
        // Builds one of the two boxes and hands its labels back through the reference parameters.
        // The boxes stand at 8 and 156, each 141 wide, so the pair ends at 297 like the rows
        // above.
        auto *box = Form::place<QGroupBox>(OutputGroupBox, name, {x, y, 141, 122});
        // Most labels of the first box have no number and those of the second end in 2. The
        // BerechnungsgrundlageLabel names run crosswise instead: 1 and 4 in the first box, 2 and 3
        // in the second.
        const QString suffix = n == 1 ? QString() : QString::number(n);
        basis = Form::caption(box, numbered("BerechnungsgrundlageLabel", n == 1 ? 1 : 2), {6, 16, 129, 14});
        basisText = Form::caption(box, numbered("BerechnungsgrundlageLabel", n == 1 ? 4 : 3), {6, 29, 129, 28});
        // The field is 28 high, room for two lines of 14; aligned to the top, a short text starts
        // right below the label above it.
        basisText->setWordWrap(true);
        basisText->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        total = Form::caption(box, "GesOutpKostLabel" + suffix, {6, 58, 129, 14});
        totalValue = Form::value(box, "GesOutpKostWertLabel" + suffix, {6, 71, 129, 15});
        price = Form::caption(box, "AveragePagePriceLabel" + suffix, {6, 88, 129, 14});
        priceValue = Form::value(box, "AveragePagePriceWrtLabel" + suffix, {6, 101, 129, 15});
        return box;
    };
    KostenGroupBox = costBox("KostenGroupBox", 8, BerechnungsgrundlageLabel1, BerechnungsgrundlageLabel4,
                             GesOutpKostLabel, GesOutpKostWertLabel, AveragePagePriceLabel, AveragePagePriceWrtLabel, 1);
    KostenGroupBox2 = costBox("KostenGroupBox2", 156, BerechnungsgrundlageLabel2, BerechnungsgrundlageLabel3,
                              GesOutpKostLabel2, GesOutpKostWertLabel2, AveragePagePriceLabel2,
                              AveragePagePriceWrtLabel2, 2);
    OverwrSavDataButton = Form::place<QPushButton>(OutputGroupBox, "OverwrSavDataButton",
                                                   {8, y + 128, 289, 26});
    // With y at 376 the boxes end at 498, the button runs from 504 to 530 and the panel becomes
    // 536 high. fitTextsToControls later changes this height by as much as the cost boxes change
    // theirs.
    OutputGroupBox->resize(panelWidth, y + 160);
}

void TZAMMainForm::createPrinterPanel(QWidget *tab)
{
    // The height is fixed here rather than computed from the rows. The save button ends at 520, so
    // 28 remain before added rows would run out of the panel.
    PrinterGroupBox = panel(tab, QStringLiteral("PrinterGroupBox"), 548);
    PrintHerstComboBox = Form::place<QComboBox>(PrinterGroupBox, "PrintHerstComboBox", {8, 20, 289, 24});

    // The captions are made in number order with an empty place; the rows below set it, as their
    // order on the panel is a different one. The array must hold at least 12, the highest number
    // used in the table.
    for (int n = 1; n <= int(PrintLabel.size()); ++n)
        PrintLabel[n - 1] = Form::caption(PrinterGroupBox, numbered("PrintLabel", n), {});
    PrintLabel[8]->setText(QStringLiteral("S / N"));
    // Label n and edit n form a row; the rows in the panel's order.
    const std::pair<int, QLineEdit **> rows[] = {
        {1, &PrintEdit1}, {12, &PrintEdit12}, {2, &PrintEdit2}, {11, &PrintEdit11}, {3, &PrintEdit3},
        {4, &PrintEdit4}, {7, &PrintEdit7},   {5, &PrintEdit5}, {6, &PrintEdit6},   {9, &PrintEdit9},
        {10, &PrintEdit10},
    };
    int y = 50;
    // The table holds the addresses of the edit members, so the loop both creates each edit and
    // stores it in its member.
    for (const auto &[n, edit] : rows) {
        PrintLabel[n - 1]->setGeometry(captionLeft, y + 3, captionWidth, 16);
        *edit = Form::place<QLineEdit>(PrinterGroupBox, numbered("PrintEdit", n), {fieldLeft, y, fieldWidth, 22});
        // One pixel tighter than in the other panels: eleven rows of 24 take y from 50 to 314.
        y += rowPitch - 1;
    }
    // The share picture beside the share edit.
    PrintEdit11->setGeometry(PrintEdit11->geometry().adjusted(0, 0, -26, 0));
    // The edit was shortened by 26 and now ends at 271; the picture of 24 starts at 273 and ends
    // at 297, level with the other edits.
    Image1 = Form::caption(PrinterGroupBox, "Image1",
                           {fieldLeft + fieldWidth - 24, PrintEdit11->y() - 1, 24, 24});
    Image1->setPixmap(Pictures::sharePicture(devicePixelRatioF()));
    Image1->hide();

    // Caption 8 is missing from the table because its field is a text box of several lines, not a
    // line edit; it is placed here with its own height of 48.
    PrintLabel[7]->setGeometry(captionLeft, y + 3, captionWidth, 16);
    PrintMemo8 = Form::place<QPlainTextEdit>(PrinterGroupBox, "PrintMemo8", {fieldLeft, y, fieldWidth, 48});
    y += 52;
    PrintCheckBox9 = Form::place<QCheckBox>(PrinterGroupBox, "PrintCheckBox9", {8, y, 140, 20});
    PrintCheckBox10 = Form::place<QCheckBox>(PrinterGroupBox, "PrintCheckBox10", {156, y, 141, 20});
    PrintCheckBox11 = Form::place<QCheckBox>(PrinterGroupBox, "PrintCheckBox11", {8, y + 20, 289, 20});
    PrintCheckBox12 = Form::place<QCheckBox>(PrinterGroupBox, "PrintCheckBox12", {8, y + 40, 289, 20});
    y += 62;
    RadioGroup1 = Form::place<TRadioGroup>(PrinterGroupBox, "RadioGroup1", {8, y, 289, 62});
    RadioGroup1->setTitle(QStringLiteral("RGB -> CMYK"));
    RadioGroup1->setColumns(2);
    RadioGroup1->setItems({QStringLiteral("Exact (UCR)"), QStringLiteral("ICM/ICC (GCR) "), QStringLiteral("ICM/ICC Ink"),
                           QStringLiteral("ICM/ICC Laser")});
    PrintSaveBitBtn = Form::place<QPushButton>(PrinterGroupBox, "PrintSaveBitBtn",
                                               {fieldLeft + fieldWidth - 100, y + 66, 100, 26});
}

// The three buttons and the small tool button share a row from 8 to 305, the same span as the list
// and the edit. The list stays empty here.
void TZAMMainForm::createManufacturerTab(QWidget *tab)
{
    HerstellerListBox = Form::place<QListWidget>(tab, "HerstellerListBox", {8, 8, 297, 420});
    HerstAdminBezLabel = Form::caption(tab, "HerstAdminBezLabel", {8, 436, 297, 16});
    HerstAdminBezEdit = Form::place<QLineEdit>(tab, "HerstAdminBezEdit", {8, 454, 297, 22});
    NeuHerstBitBtn = Form::place<QPushButton>(tab, "NeuHerstBitBtn", {8, 484, 86, 26});
    SaveHerstBitBtn = Form::place<QPushButton>(tab, "SaveHerstBitBtn", {98, 484, 86, 26});
    DeleteHerstBitBtn = Form::place<QPushButton>(tab, "DeleteHerstBitBtn", {188, 484, 86, 26});
    SpeedButton2 = Form::toolButton(tab, "SpeedButton2", {280, 485, 25, 25},
                                    style()->standardIcon(QStyle::SP_BrowserReload));
}

void TZAMMainForm::createReportsTab(QWidget *tab)
{
    PreviewRDBtn = Form::place<QRadioButton>(tab, "PreviewRDBtn", {8, 8, 90, 20});
    PreviewRDBtn->setText(QStringLiteral("Preview"));
    pdfRDBtn = Form::place<QRadioButton>(tab, "pdfRDBtn", {104, 8, 90, 20});
    pdfRDBtn->setText(QStringLiteral("PDF"));
    // Radio buttons with the same parent exclude one another, so the three formats need no button
    // group as long as they all sit directly on this tab. PDF is the initial choice.
    pdfRDBtn->setChecked(true);
    htmlRDBtn = Form::place<QRadioButton>(tab, "htmlRDBtn", {200, 8, 90, 20});
    htmlRDBtn->setText(QStringLiteral("HTML"));
    CheckBox2 = Form::place<QCheckBox>(tab, "CheckBox2", {8, 34, 297, 20});
    CheckBox2->setText(QStringLiteral("defaults"));
    CheckBox2->setChecked(true);

    int y = 62;
    // Each pair holds the address of a button member and its object name; the order of the pairs
    // is the order on the tab, so moving a pair moves its button.
    for (auto [button, name] : {std::pair{&showAllPrntsBtn, "showAllPrntsBtn"},
                                {&showAllPrnsWSUPsBtn, "showAllPrnsWSUPsBtn"},
                                {&showAllPrnsWUsedSUPsBtn, "showAllPrnsWUsedSUPsBtn"},
                                {&showAllCompsBtn, "showAllCompsBtn"},
                                {&showUserGroupsBtn, "showUserGroupsBtn"},
                                {&showAllCostCntrsBtn, "showAllCostCntrsBtn"},
                                {&showAllRomBulLocBitBtn, "showAllRomBulLocBitBtn"}}) {
        *button = Form::place<QPushButton>(tab, name, {8, y, 297, 28});
        // 28 for the button and 5 for the gap. The seven buttons take y from 62 to 293, where the
        // hidden controls below are all put on one spot.
        y += 33;
    }
    // Not part of the window's layout: they stay hidden.
    TreeRefRepsCheckBox = Form::place<QCheckBox>(tab, "TreeRefRepsCheckBox", {8, y, 297, 20});
    TreeRefRepsCheckBox->hide();
    for (auto [button, name] : {std::pair{&showAllRoomsBtn, "showAllRoomsBtn"},
                                {&showAllBuildBtn, "showAllBuildBtn"},
                                {&showAllLocationsBtn, "showAllLocationsBtn"},
                                {&showAllUsersBtn, "showAllUsersBtn"}}) {
        *button = Form::place<QPushButton>(tab, name, {8, y, 297, 28});
        (*button)->hide();
    }
}

// Needs all controls and actions to exist. Initial values set while they were built ran none of
// these handlers.
void TZAMMainForm::connectHandlers()
{
    connect(M1, &QAction::triggered, this, &TZAMMainForm::M1Click);
    connect(Info1, &QAction::triggered, this, &TZAMMainForm::Info1Click);
    connect(Routing1, &QAction::triggered, this, &TZAMMainForm::Routing1Click);
    // The bar's item and the popup's item lead to the same handler.
    connect(Routing2, &QAction::triggered, this, &TZAMMainForm::Routing1Click);

    // A click on an item here does the same as the reload button connected below.
    connect(Node1RadioGroup, &TRadioGroup::itemClicked, this, &TZAMMainForm::SpeedButton1Click);
    connect(Node2RadioGroup, &TRadioGroup::itemClicked, this, &TZAMMainForm::Node2RadioGroupClick);
    // toggled is also emitted when code changes the box, so a setChecked that alters its state
    // runs the handler unless signals are blocked.
    connect(HerstSORTCheckBox, &QCheckBox::toggled, this, &TZAMMainForm::HerstSORTCheckBoxClick);
    // activated is emitted for a choice by the user, not when code sets the current index.
    connect(HerstellerComboBox, &QComboBox::activated, this, &TZAMMainForm::HerstellerComboBoxSelect);
    connect(SpeedButton1, &QToolButton::clicked, this, &TZAMMainForm::SpeedButton1Click);
    // The view itself receives the keys and its viewport the mouse, so the filter is needed on
    // both; eventFilter tells them apart by the watched object.
    TreeView1->installEventFilter(this);
    TreeView1->viewport()->installEventFilter(this);
    ignoreClicksInEmptySpace(TreeView1);

    connect(OverwrSavDataButton, &QPushButton::clicked, this, &TZAMMainForm::OverwrSavDataButtonClick);
    connect(Button1, &QPushButton::clicked, this, &TZAMMainForm::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TZAMMainForm::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TZAMMainForm::Button3Click);
    connectOutputsTab();
    connectAccountHandlers();
    connectPrinterDetailsHandlers();
    connectReportHandlers();
    connectEditingHandlers();
    connectCopyMoveHandlers();
    connectManufacturerHandlers();
}

// Watches the tree without consuming anything: each path ends in the base class, which lets the
// event go on. The handlers called here therefore run before the view deals with the same event.
bool TZAMMainForm::eventFilter(QObject *watched, QEvent *event)
{
    // A disabled tree takes no input, though its filter still sees the mouse.
    if (!TreeView1->isEnabled())
        return QMainWindow::eventFilter(watched, event);
    // The button is not checked, so releasing the right one counts as a click too.
    if (watched == TreeView1->viewport() && event->type() == QEvent::MouseButtonRelease) {
        // The view has handled the press: the clicked node is the selected one.
        TreeView1Click();
    } else if (watched == TreeView1 && event->type() == QEvent::KeyPress) {
        // Passes the typed text, which is empty for keys such as the arrows. The view has not yet
        // acted on the key, so the current node is still the one from before.
        TreeView1KeyPress(static_cast<QKeyEvent *>(event)->text());
    } else if (watched == TreeView1 && event->type() == QEvent::KeyRelease) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // A held key reports repeated releases marked as auto-repeat. Skipping them means that
        // moving through twenty nodes with Down held runs the handler once, for the node where the
        // key is let go.
        if (!key->isAutoRepeat())
            TreeView1KeyUp(key->key());
    }
    return QMainWindow::eventFilter(watched, event);
}

void TZAMMainForm::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    FormResize();
}

// Gives all extra width to the tree and what lies below it; the page control keeps its 321, moves
// right and grows only in height. A window of 876 x 754 gives 100 for both differences: the tree
// becomes 525 x 557 and the page control starts at 540 and is 693 high.
void TZAMMainForm::FormResize()
{
    // Negative when the window is smaller than resizeBase; the controls then shrink and move back
    // by the same rule.
    const int dw = width() - resizeBase.width();
    const int dh = height() - resizeBase.height();
    TreeView1->resize(425 + dw, 457 + dh);
    BaumDarstellungGroupBox->setGeometry(8, 472 + dh, 425 + dw, 105);
    // Must move before the list is resized, since the list's width is worked out from the button's
    // new x.
    SpeedButton1->move(376 + dw, SpeedButton1->y());
    // The list ends before the button; where it begins follows the filter's text.
    HerstellerComboBox->resize(SpeedButton1->x() - 5 - HerstellerComboBox->x(), HerstellerComboBox->height());
    ProgressBar1->setGeometry(8, 584 + dh, 425 + dw, 16);
    DetORVerwPageControl->setGeometry(440 + dw, 8, 321, 593 + dh);
    // Computed from the tree's new size, so it has to come after the tree's resize. With the tree
    // at 8, 8 and 425 x 457 the picture goes to 191, 203.
    ImageREfrGrB->move(TreeView1->x() + TreeView1->width() / 2 - 29, TreeView1->y() + TreeView1->height() / 2 - 33);
}
