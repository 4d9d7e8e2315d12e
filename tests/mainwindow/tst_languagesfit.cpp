// Every text of every shipped language is readable where the program shows
// it: each caption fits its control at the design size.

#include "MainWindowFixture.h"

#include "DatabaseBuilder.h"
#include "demo/ClientWindow.h"
#include "demo/DemoOptionsWindow.h"
#include "demo/InstallationWindow.h"
#include "demo/PrintDialogWindow.h"
#include "demo/WorkPrincipleAnimation.h"
#include "mainwindow/ConnectUnit.h"
#include "mainwindow/InfoUnit.h"
#include "mainwindow/KontoInfoUnit.h"
#include "mainwindow/RoutingUnit.h"
#include "printerdetails/PrinterDetailsUnit.h"
#include "settings/INIUnit.h"
#include "settings/SettingsUnit.h"
#include "widgets/FormBuilder.h"
#include "widgets/ModalWindows.h"
#include "widgets/Pictures.h"
#include "widgets/TRadioGroup.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QStyleOptionComboBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTreeView>

#include <map>

namespace {

constexpr int shippedLanguages = 17;

void addLanguageRows()
{
    QTest::addColumn<int>("language");
    for (int language = 1; language <= shippedLanguages; ++language)
        QTest::newRow(QByteArray::number(language)) << language;
}

// The width that the text takes in the control's font.
int textWidth(const QWidget *control, const QString &text)
{
    return QFontMetrics(control->font()).horizontalAdvance(text);
}

// Where a label has room for its text: its contents without margin and
// indent, and left of what lies inside it (an OK tick, a number).
QRect textRoom(const QLabel *label)
{
    QRect room = label->contentsRect().adjusted(label->margin(), label->margin(), -label->margin(), -label->margin());
    int indent = label->indent();
    if (indent < 0 && label->frameWidth() > 0)
        indent = QFontMetrics(label->font()).horizontalAdvance(u'x') / 2;
    indent = std::max(indent, 0);
    if (label->alignment() & Qt::AlignLeft)
        room.setLeft(room.left() + indent);
    if (label->alignment() & Qt::AlignRight)
        room.setRight(room.right() - indent);
    for (const QWidget *inside : label->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        room.setRight(std::min(room.right(), inside->x() - 1));
    return room;
}

// Where a label would draw its whole text, in its own coordinates.
QRect textExtent(const QLabel *label)
{
    const QRect room = textRoom(label);
    const QFontMetrics metrics(label->font());
    const QStringList lines = label->text().split(u'\n');
    int width = 0;
    for (const QString &line : lines)
        width = std::max(width, metrics.horizontalAdvance(line));
    const int height = int(lines.size()) * metrics.lineSpacing();
    int left = room.left(), top = room.top();
    if (label->alignment() & Qt::AlignRight)
        left = room.right() + 1 - width;
    else if (label->alignment() & Qt::AlignHCenter)
        left = room.left() + (room.width() - width) / 2;
    if (label->alignment() & Qt::AlignBottom)
        top = room.bottom() + 1 - height;
    else if (label->alignment() & Qt::AlignVCenter)
        top = room.top() + (room.height() - height) / 2;
    return QRect(left, top, width, height);
}

// Where a label draws its text, in its parent's coordinates: what does not
// fit is cut, not drawn over its neighbours.
QRect drawnText(const QLabel *label)
{
    return textExtent(label).intersected(textRoom(label)).translated(label->pos());
}

// Labels that show their text as it is, without wrapping it.
bool plainText(const QLabel *label)
{
    return label->pixmap().isNull() && !label->objectName().isEmpty() && !label->wordWrap()
        && !label->text().isEmpty();
}

// Two texts collide where one runs into the other on a line they share.
bool collide(const QRect &text, const QRect &other)
{
    const int middle = text.center().y();
    return text.left() <= other.right() && other.left() <= text.right() && middle > other.top()
        && middle < other.bottom();
}

// The windows as the user sees them: what their handlers asked for is done,
// and what that asked for in turn (a layout asks for another one).
void settle()
{
    for (int round = 0; round < 4; ++round)
        QCoreApplication::processEvents();
}

// Every caption of the window that does not fit its control, as "name: text".
QStringList cutCaptions(QWidget &window)
{
    settle();
    QStringList cut;
    const auto check = [&cut](const QWidget *control, const QString &text, bool fits) {
        if (!text.isEmpty() && !fits)
            cut << control->objectName() + QStringLiteral(": ") + text;
    };
    for (const QLabel *label : window.findChildren<QLabel *>()) {
        if (!label->pixmap().isNull() || label->objectName().isEmpty())
            continue;
        const QString text = label->text();
        if (label->wordWrap()) {
            check(label, text, label->heightForWidth(label->width()) <= label->height());
        } else {
            // A text of several lines keeps its line breaks.
            const QRect room = textRoom(label), extent = textExtent(label);
            check(label, text,
                  extent.width() <= room.width() && (!text.contains(u'\n') || extent.height() <= room.height()));
        }
    }
    for (const QAbstractButton *button : window.findChildren<QAbstractButton *>()) {
        if (qobject_cast<const QCheckBox *>(button) || qobject_cast<const QRadioButton *>(button))
            check(button, button->text(), Form::checkableWidth(button) <= button->width());
        else if (qobject_cast<const QPushButton *>(button))
            check(button, button->text(),
                  textWidth(button, button->text()) + (button->icon().isNull() ? 0 : button->iconSize().width() + 4)
                          + 8 <= button->width());
    }
    for (const QGroupBox *box : window.findChildren<QGroupBox *>())
        check(box, box->title(), textWidth(box, box->title()) + 16 <= box->width());
    // A control that grew for its text still lies inside its box or page.
    for (const QWidget *control : window.findChildren<QWidget *>()) {
        const bool captioned = qobject_cast<const QLabel *>(control) || qobject_cast<const QAbstractButton *>(control)
            || qobject_cast<const QGroupBox *>(control);
        const QWidget *parent = control->parentWidget();
        const bool ours = !control->objectName().isEmpty() && !control->objectName().startsWith(QLatin1String("qt_"))
            && parent && !qobject_cast<const QTabBar *>(parent);
        if (captioned && ours && !parent->rect().contains(control->geometry()))
            cut << control->objectName() + QStringLiteral(" lies outside ") + parent->objectName();
    }
    // No text runs into another one or under a control beside it.
    QHash<const QLabel *, QRect> drawn;
    for (const QLabel *label : window.findChildren<QLabel *>()) {
        if (plainText(label))
            drawn.insert(label, drawnText(label));
    }
    for (auto text = drawn.cbegin(); text != drawn.cend(); ++text) {
        const QLabel *label = text.key();
        for (const QWidget *sibling : label->parentWidget()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            const auto *other = qobject_cast<const QLabel *>(sibling);
            if (sibling == label || sibling->objectName().isEmpty() || (other && !other->pixmap().isNull()))
                continue;
            const QRect taken = other ? drawn.value(other) : sibling->geometry();
            if (collide(text.value(), taken))
                cut << label->objectName() + QStringLiteral(" runs into ") + sibling->objectName() + QStringLiteral(": ")
                        + label->text();
        }
    }
    // A drop-down list shows its chosen line whole beside its arrow.
    for (const QComboBox *combo : window.findChildren<QComboBox *>()) {
        QStyleOptionComboBox option;
        option.initFrom(combo);
        const QRect field =
            combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo);
        check(combo, combo->currentText(), textWidth(combo, combo->currentText()) <= field.width());
    }
    for (const QTabWidget *tabs : window.findChildren<QTabWidget *>()) {
        // Every tab shows at once, without scroll arrows.
        const QTabBar *bar = tabs->tabBar();
        QStringList titles;
        for (int i = 0; i < bar->count(); ++i)
            titles << bar->tabText(i);
        check(tabs, titles.join(u'|'), bar->sizeHint().width() <= tabs->width());
    }
    return cut;
}

// The node whose text begins so, anywhere below `parent`.
QModelIndex nodeStartingWith(const QAbstractItemModel &model, const QModelIndex &parent, const QString &start)
{
    for (int row = 0; row < model.rowCount(parent); ++row) {
        const QModelIndex node = model.index(row, 0, parent);
        if (node.data().toString().startsWith(start))
            return node;
        const QModelIndex below = nodeStartingWith(model, node, start);
        if (below.isValid())
            return below;
    }
    return {};
}

// The program on an organisation whose colour laser has counted for years:
// every slot holds a unit, the counters, prices and accounts carry large
// values with many digits, and one big job of it is recorded.
class WorkedProgram
{
public:
    WorkedProgram()
    {
        o = f.addOrganisation();
        f.withDatabase([this](TQuery &q) { addColourLaser(q); });
        f.start();
    }

    // The texts of the language, as after a change in the settings window.
    void useLanguage(int language)
    {
        if (language == m_language)
            return;
        f.writeSettings(QStringLiteral("access"), language);
        readIniSettings();
        readIniMessages();
        f.window().iniTextShow();
        m_language = language;
    }

    void clickNode(const QString &start)
    {
        const QModelIndex node = nodeStartingWith(*f.tree()->model(), {}, start);
        QVERIFY2(node.isValid(), qPrintable(start));
        f.clickNode(node.data().toString());
    }

    void selectColourLaser()
    {
        f.showTree(0, 1);
        clickNode(QString::number(colourLaser) + u':');
    }

    // Opens a window of class W through the main window's `open`; `work`
    // runs while it is shown.
    template <typename W>
    void whileOpen(const std::function<void()> &open, const std::function<void(W &)> &work)
    {
        bool opened = false;
        f.workModal<W>([&](W &window) {
            opened = true;
            work(window);
            return int(QDialog::Rejected);
        });
        open();
        QVERIFY2(opened, W::staticMetaObject.className());
    }

    MainWindowFixture f;
    Organisation o;
    int colourLaser = 0;
    qint64 bigJob = 0;

private:
    int m_language = 1;

    void addColourLaser(TQuery &q)
    {
        DatabaseBuilder rows(q);
        colourLaser = rows.printer("Colour laser", o.room1, o.sales, [this](TZAMPrinter &p) {
            p.herstellerId = o.kyocera;
            p.farbDrucker = true;
            p.kostenRechnungBereit = true;
            p.papierZaehler = 1876543;
            p.klickZaehler = 2345678;
            p.druckFlaeche = 123456.789;
            p.zaehlerStartDatum = encodeDateTime(2019, 11, 28, 14, 37, 52);
        });
        struct Unit
        {
            int rolle;
            const char *name;
            double preis;
            int kapazitaet;
        };
        const Unit units[] = {{roles::tonerBlack, "Toner black", 189.9, 17000}, {3, "Toner cyan", 236.45, 11500},
                              {4, "Toner yellow", 236.45, 11500},              {5, "Toner magenta", 236.45, 11500},
                              {roles::drum, "Drum unit", 412.37, 300000},      {roles::fuser, "Fuser", 527.13, 600000},
                              {roles::other, "Transfer belt", 318.77, 250000}, {roles::other, "Waste box", 27.93, 45000}};
        for (const Unit &unit : units) {
            const int type = rows.consumableType(unit.rolle, QString::fromLatin1(unit.name), [&](TVBM &v) {
                v.herstellerId = o.kyocera;
                v.herstellerNr = QStringLiteral("TK-8345");
                v.preis = unit.preis;
                v.seitenKapazitaet = unit.kapazitaet;
                v.swGrad = 5;
                v.preisDatum = encodeDate(2025, 12, 31);
            });
            // Units that have printed most of what they hold, at a few
            // percent of coverage, on A4 sheets and a few larger ones.
            const int klicks = unit.kapazitaet / 100 * 87 + 13;
            const double flaeche = klicks * 0.0651234;
            rows.install(colourLaser, type, [&](TPrinterVBM &m) {
                m.klicks = klicks;
                m.druckFlaeche = flaeche;
                m.blackFlaeche = flaeche * 0.058731;
                m.cyanFlaeche = flaeche * 0.034517;
                m.yellowFlaeche = flaeche * 0.029183;
                m.magentaFlaeche = flaeche * 0.031279;
                m.erfahrungsKapazitaet = unit.kapazitaet / 100 * 103;
                m.einbauDatum = encodeDateTime(2024, 10, 17, 13, 45, 59);
            });
            rows.usedUp(colourLaser, QStringLiteral("Used ") + QLatin1String(unit.name), [&](TVBMVerbraucht &t) {
                t.rolleId = unit.rolle;
                t.herstellerId = o.kyocera;
                t.seitenKapazitaet = unit.kapazitaet;
                t.preis = unit.preis;
                t.kalkPreis = unit.preis;
                t.kalkKapazitaet = unit.kapazitaet;
                t.swGrad = 5;
                t.klicks = klicks + unit.kapazitaet / 10;
                t.druckFlaeche = flaeche * 1.1;
                t.blackFlaeche = flaeche * 1.1 * 0.061234;
                t.einbauDatum = encodeDateTime(2022, 2, 23, 8, 12, 33);
                t.ausbauDatum = encodeDateTime(2024, 10, 17, 13, 45, 59);
                t.bemerkung = QStringLiteral("AUTO CHANGED");
            });
        }
        bigJob = rows.output(colourLaser, o.alice, o.pc07, encodeDateTime(2026, 4, 20, 9, 15, 0),
                             encodeDateTime(2026, 4, 20, 9, 21, 47), 12345,
                             [](TOutput &out) {
                                 out.papierSchacht = 259;
                                 out.seitenZahl = 2469;
                                 out.dokumentZahl = 5;
                                 out.paperSizeId = 8;
                                 out.papierHoehe = 420;
                                 out.papierBreite = 297;
                                 out.querFormat = true;
                                 out.absteigend = true;
                                 out.farbDruck = true;
                                 out.cyanProzent = 12.75;
                                 out.yellowProzent = 3.5;
                                 out.magentaProzent = 27.25;
                                 out.blackProzent = 96.125;
                                 out.seitenPreis = 0.0987654321;
                             })
                     .id;
        // Seven years of counting on the account.
        const auto konto = getKonto(q, colourLaser, eaPrinter);
        konto->startDatum = encodeDateTime(2019, 11, 28, 14, 37, 52);
        konto->kosten = 987654.3219;
        konto->flaeche = 123456.789;
        konto->seiten = 2345678;
        // 37.25 % black and 187.65 % colour on A4 sheets.
        konto->blackFlaeche = konto->flaeche * 0.21 * 0.297 * 37.25;
        konto->farbFlaeche = konto->flaeche * 0.21 * 0.297 * 187.65;
        konto->formatIds[1] = 9;
        konto->formatSeiten[1] = 1654321;
        konto->formatIds[2] = 8;
        konto->formatSeiten[2] = 691357;
        saveKonto(q, *konto, false);
    }
};

// A look at a window in one of the states it shows, named by `showing`.
using Look = std::function<void(QWidget &window, const QString &showing)>;
// Opens a window as the program opens it and looks at it in each state that
// shows other texts or figures.
using Opener = std::function<void(WorkedProgram &, const Look &)>;

// The main window with the details of every kind of element (a panel keeps
// its values while another one shows), the big job's among them, an analysis
// of the colour laser, and each tab once in front.
void openMainWindow(WorkedProgram &p, const Look &look)
{
    p.selectColourLaser();
    QTest::mouseClick(p.f.control<QPushButton>("RefreshOutputsDatenBitBtn"), Qt::LeftButton);
    p.clickNode(QString::number(p.bigJob) + u':');
    const struct
    {
        int top, devices;
        const char *node;
    } elements[] = {{1, 2, "2:Head office"}, {1, 2, "2:North"}, {1, 2, "2:Room 1"}, {1, 2, "2:PC07"},
                    {2, 1, "2:Sales"},       {3, 0, "2:Staff"}, {3, 0, "2:alice"}};
    for (const auto &element : elements) {
        p.f.showTree(element.top, element.devices);
        p.clickNode(QString::fromLatin1(element.node));
    }
    auto *pages = p.f.control<QTabWidget>("DetORVerwPageControl");
    for (int page = pages->count() - 1; page >= 0; --page) {
        pages->setCurrentIndex(page);
        QCoreApplication::processEvents();
    }
    look(p.f.window(), QStringLiteral("every element"));
}

// A line of a list clicked as the user clicks it.
void clickLine(QListWidget *list, int line)
{
    list->scrollToItem(list->item(line));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(line)).center());
}

// The printer details of the colour laser: the catalogue type after opening,
// then each installed unit, then each used-up unit.
void openPrinterDetails(WorkedProgram &p, const Look &look)
{
    p.selectColourLaser();
    p.whileOpen<TPrinterDetailsForm>([&p] { p.f.control<QAction>("PrinterSUPs1")->trigger(); },
                                     [&look](TPrinterDetailsForm &window) {
                                         look(window, QStringLiteral("catalogue"));
                                         auto *tabs = window.findChild<QTabWidget *>(
                                             QStringLiteral("PrinterVBMPageControl"));
                                         for (int tab = 0; tab < tabs->count(); ++tab) {
                                             tabs->setCurrentIndex(tab);
                                             auto *list = tabs->widget(tab)->findChild<QListWidget *>();
                                             for (int line = 0; line < list->count(); ++line) {
                                                 clickLine(list, line);
                                                 look(window, list->item(line)->text());
                                             }
                                         }
                                         // The next opening as the first: installed units in front.
                                         tabs->setCurrentIndex(0);
                                     });
}

// A window that the main window opens modally from a menu item.
template <typename W>
Opener fromMenu(const char *menuItem)
{
    return [menuItem](WorkedProgram &p, const Look &look) {
        p.selectColourLaser();
        p.whileOpen<W>([&p, menuItem] { p.f.control<QAction>(menuItem)->trigger(); },
                       [&look](W &window) { look(window, QStringLiteral("opened")); });
    };
}

// A window of the program's set that the test shows on its own.
template <typename W>
Opener shown(std::unique_ptr<W> ZamWindows::*member)
{
    return [member](WorkedProgram &p, const Look &look) {
        W &window = *(p.f.windows.*member);
        window.show();
        look(window, QStringLiteral("shown"));
        window.hide();
    };
}

// Every window of the program that shows a text, by its name.
const std::map<QString, Opener> &windowOpeners()
{
    static const std::map<QString, Opener> openers{
        {QStringLiteral("ZAMMainForm"), openMainWindow},
        {QStringLiteral("PrinterDetailsForm"), openPrinterDetails},
        {QStringLiteral("KontoInfoForm"), fromMenu<TKontoInfoForm>("ZAMaccount1")},
        {QStringLiteral("RoutingForm"), fromMenu<TRoutingForm>("Routing1")},
        {QStringLiteral("SettingsForm"), fromMenu<TSettingsForm>("M1")},
        {QStringLiteral("InfoForm"), fromMenu<TInfoForm>("Info1")},
        {QStringLiteral("ConnectForm"), shown(&ZamWindows::ConnectForm)},
        {QStringLiteral("PasswordForm"), shown(&ZamWindows::PasswordForm)},
        {QStringLiteral("Form1"), shown(&ZamWindows::Form1)},
        {QStringLiteral("Form2"), shown(&ZamWindows::Form2)},
        {QStringLiteral("Form3"), shown(&ZamWindows::Form3)},
        {QStringLiteral("Form4"), shown(&ZamWindows::Form4)},
    };
    return openers;
}

// Whether the control lies on a page behind another tab; such a page takes
// its place and size when its tab is chosen.
bool behindAnotherTab(const QWidget *control)
{
    for (const QWidget *page = control; page; page = page->parentWidget()) {
        const auto *stack = qobject_cast<const QStackedWidget *>(page->parentWidget());
        if (stack && stack->currentWidget() != page)
            return true;
    }
    return false;
}

// The place, size and font of every named control of the window, or of
// those in front only.
QStringList designOf(QWidget &window, bool frontOnly = false)
{
    QStringList lines;
    for (const QWidget *control : window.findChildren<QWidget *>()) {
        // The tab bar's own scroll buttons are hidden and not ours.
        if (!control->objectName().isEmpty() && !control->objectName().startsWith(QLatin1String("qt_"))
            && !qobject_cast<const QTabBar *>(control->parentWidget())
            && !(frontOnly && behindAnotherTab(control)))
            lines << control->objectName() + QStringLiteral(" %1,%2 %3x%4 %5pt")
                                                 .arg(control->x())
                                                 .arg(control->y())
                                                 .arg(control->width())
                                                 .arg(control->height())
                                                 .arg(control->font().pointSizeF());
    }
    return lines;
}

} // namespace

class TestLanguagesFit : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanupTestCase();
    void splash_data() { addLanguageRows(); }
    void splash();
    void mainWindow_data() { addLanguageRows(); }
    void mainWindow();
    void designComesBackWithAShorterLanguage();
    void routingAndSettings_data() { addLanguageRows(); }
    void routingAndSettings();
    void everyWindow_data();
    void everyWindow();
    void everyWindowComesBackToItsDesign();

private:
    // One program serves every row of the tests of every window, switching
    // its language.
    WorkedProgram &program();
    std::unique_ptr<WorkedProgram> m_program;
};

void TestLanguagesFit::init()
{
    // The other tests start programs of their own in their own folders.
    if (!QByteArray(QTest::currentTestFunction()).startsWith("everyWindow"))
        m_program.reset();
}

void TestLanguagesFit::cleanupTestCase()
{
    m_program.reset();
}

void TestLanguagesFit::splash()
{
    QFETCH(int, language);
    MainWindowFixture f;
    f.writeSettings(QStringLiteral("access"), language);
    readIniSettings();
    readIniMessages();
    QCOMPARE(iniLanguage, language);

    TConnectForm splash;
    splash.show();
    const QRect mark = Pictures::splashMarkArea(splash.size());
    for (QLabel *label : {splash.Label3, splash.Label4}) {
        QVERIFY(!label->text().isEmpty());
        QVERIFY2(textWidth(label, label->text()) <= label->width(), qPrintable(label->text()));
        QVERIFY2(!label->geometry().intersects(mark), qPrintable(label->objectName()));
    }
}

// The main window at its design size, every tab and every detail panel.
void TestLanguagesFit::mainWindow()
{
    QFETCH(int, language);
    MainWindowFixture f;
    f.writeSettings(QStringLiteral("access"), language);
    f.addOrganisation();
    f.start();
    QCOMPARE(iniLanguage, language);
    // Each page once in front, so that every page has its size.
    auto *pages = f.control<QTabWidget>("DetORVerwPageControl");
    for (int page = pages->count() - 1; page >= 0; --page)
        pages->setCurrentIndex(page);
    const QStringList cut = cutCaptions(f.window());
    QVERIFY2(cut.isEmpty(), qPrintable(QStringLiteral("\n") + cut.join(u'\n')));
}

// The geometry of every named control, page by page in front.
QStringList geometries(MainWindowFixture &f)
{
    auto *pages = f.control<QTabWidget>("DetORVerwPageControl");
    for (int page = pages->count() - 1; page >= 0; --page) {
        pages->setCurrentIndex(page);
        QCoreApplication::processEvents(); // the page follows the tabs' height
    }
    return designOf(f.window());
}

// The texts applied again in English after German: every control is back at
// its English place, size and font.
void TestLanguagesFit::designComesBackWithAShorterLanguage()
{
    QStringList english;
    {
        MainWindowFixture f;
        f.start();
        english = geometries(f);
    }
    MainWindowFixture f;
    f.writeSettings(QStringLiteral("access"), 2);
    f.start();
    QVERIFY(geometries(f) != english);
    f.writeSettings(QStringLiteral("access"), 1);
    readIniSettings();
    readIniMessages();
    f.window().iniTextShow();
    QCOMPARE(geometries(f), english);
}

// The routing and the settings window, each as its menu item opens it.
void TestLanguagesFit::routingAndSettings()
{
    QFETCH(int, language);
    MainWindowFixture f;
    f.writeSettings(QStringLiteral("access"), language);
    f.addOrganisation();
    f.start();
    for (const char *menuItem : {"Routing1", "M1"}) {
        QStringList cut = {QStringLiteral("not opened")};
        setModalHandler([&cut](QDialog &window) {
            window.show();
            cut = cutCaptions(window);
            window.hide();
            return int(QDialog::Rejected);
        });
        f.control<QAction>(menuItem)->trigger();
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral("; "))));
    }
}

void TestLanguagesFit::everyWindow_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<int>("language");
    // Language by language, so that the program changes its language once
    // for all windows.
    for (int language = 1; language <= shippedLanguages; ++language) {
        for (const auto &[window, opener] : windowOpeners())
            QTest::addRow("%s %d", qPrintable(window), language) << window << language;
    }
}

// Each window of the program as it opens in the language, with the figures
// it writes into its labels at work: no caption, figure or tab is cut.
void TestLanguagesFit::everyWindow()
{
    QFETCH(QString, window);
    QFETCH(int, language);
    WorkedProgram &p = program();
    p.useLanguage(language);
    QCOMPARE(iniLanguage, language);
    QStringList cut;
    windowOpeners().at(window)(p, [&cut](QWidget &shown, const QString &showing) {
        for (const QString &caption : cutCaptions(shown))
            cut << showing + QStringLiteral(": ") + caption;
    });
    QVERIFY2(cut.isEmpty(), qPrintable(QStringLiteral("\n") + cut.join(u'\n')));
}

// Every window shown in English, then in two languages with long texts,
// then in English again: every control is back at its English place, size
// and font.
void TestLanguagesFit::everyWindowComesBackToItsDesign()
{
    WorkedProgram &p = program();
    // Window name -> what each of its controls shows, in each state.
    const auto designs = [&p](int language) {
        p.useLanguage(language);
        std::map<QString, QStringList> windows;
        for (const auto &[window, open] : windowOpeners()) {
            QStringList &lines = windows[window];
            open(p, [&lines](QWidget &shown, const QString &showing) {
                settle();
                for (const QString &line : designOf(shown, true))
                    lines << showing + QStringLiteral(": ") + line;
            });
        }
        return windows;
    };
    const auto english = designs(1);
    for (const int longer : {2, 11})
        designs(longer);
    const auto again = designs(1);
    for (const auto &[window, lines] : english)
        QCOMPARE(again.at(window), lines);
}

WorkedProgram &TestLanguagesFit::program()
{
    if (!m_program)
        m_program = std::make_unique<WorkedProgram>();
    return *m_program;
}

QTEST_MAIN(TestLanguagesFit)
#include "tst_languagesfit.moc"
