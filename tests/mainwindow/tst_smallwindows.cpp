/*
 * Builds the program's smaller windows and checks what a user would notice: captions, sizes, label
 * texts, title bar buttons, the tree's images and which buttons the Enter key can press. The
 * table-driven tests come in pairs, where a function ending in _data fills the rows and its
 * partner runs once for each row, fetching the columns by name. Windows are mostly built directly,
 * but the Enter test lets ZamWindows create them and then looks for each by object name. Object
 * names of windows and controls are therefore part of what these tests hold fixed.
 */
#include "EventWait.h"
#include "mainwindow/ConnectUnit.h"
#include "mainwindow/ZAMAnalyseMainUnit.h"
#include "mainwindow/ZamWindows.h"
#include "settings/INIUnit.h"
#include "mainwindow/InfoUnit.h"
#include "mainwindow/KontoInfoUnit.h"
#include "demo/DemoOptionsWindow.h"
#include "widgets/Pictures.h"
#include "reports/PreviewUnit.h"
#include "printerdetails/PrinterDetailsUnit.h"
#include "mainwindow/RoutingUnit.h"
#include "settings/SettingsUnit.h"
#include "demo/ClientWindow.h"
#include "demo/PrintDialogWindow.h"
#include "demo/InstallationWindow.h"
#include "demo/WorkPrincipleAnimation.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <memory>

// Lets a window travel as a column of test data. Row values are copied and a QWidget cannot be, so
// the rows share ownership and the last pointer to go deletes the window.
Q_DECLARE_METATYPE(std::shared_ptr<QWidget>)

class TestSmallWindows : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void splashShowsTextsAndAnimates();
    void aboutBoxHasItsTextsAndCloses();
    void windowShells_data();
    void windowShells();
    void toolWindowsHaveOnlyACloseButton_data();
    void toolWindowsHaveOnlyACloseButton();
    void nodeImagesAreDistinctAndNotBlank();
    void enterPressesOnlyHarmlessButtons_data();
    void enterPressesOnlyHarmlessButtons();
};

void TestSmallWindows::splashShowsTextsAndAnimates()
{
    // The message texts are globals, so they get known values before the splash is built and its
    // labels are compared with them.
    MSG_CONNECTINGTODB = QStringLiteral("Connecting to the database");
    MSG_PLEASEWAIT = QStringLiteral("Please wait...");
    TConnectForm splash;
    QCOMPARE(splash.size(), QSize(465, 141));
    QVERIFY(splash.windowFlags().testFlag(Qt::FramelessWindowHint));

    splash.show();
    QCOMPARE(splash.findChild<QLabel *>(QStringLiteral("Label3"))->text(), QStringLiteral("Connecting to the database"));
    QCOMPARE(splash.findChild<QLabel *>(QStringLiteral("Label4"))->text(), QStringLiteral("Please wait..."));
    QVERIFY(splash.findChild<QLabel *>(QStringLiteral("Image1")));

    auto *animation = splash.findChild<TAnimate *>(QStringLiteral("Animate1"));
    QVERIFY(animation->isActive());
    // The starting frame is not assumed to be 0; any change counts. The waiting check runs the
    // event loop, without which no timer could advance the animation.
    const int first = animation->frame();
    QTRY_VERIFY_WITH_TIMEOUT(animation->frame() != first, eventWaitMs);
    animation->stop();
    QVERIFY(!animation->isActive());
    // Stopping goes to a fixed frame, not to whichever one happened to be showing.
    QCOMPARE(animation->frame(), TAnimate::stopFrame());
}

void TestSmallWindows::aboutBoxHasItsTextsAndCloses()
{
    TInfoForm about;
    QCOMPARE(about.objectName(), QStringLiteral("InfoForm"));
    QCOMPARE(about.windowTitle(), QStringLiteral("Info"));
    QCOMPARE(about.size(), QSize(371, 308));
    const auto text = [&about](const char *name) { return about.findChild<QLabel *>(QLatin1String(name))->text(); };
    QCOMPARE(text("Label1"), QStringLiteral("Zamolin Server Analyser"));
    QCOMPARE(text("Label6"), QStringLiteral("ZAM is only for NT based OS !"));
    QCOMPARE(text("Label2"), QStringLiteral("Version: "));
    QCOMPARE(text("Label3"), QStringLiteral("Date:"));
    // These two labels need only hold some text, so their wording may change without touching the
    // test.
    QVERIFY(!text("Label4").isEmpty());
    QVERIFY(!text("Label5").isEmpty());

    // Shown first, because a window that was never visible would pass the last check without the
    // button having done anything.
    about.show();
    QVERIFY(about.isVisible());
    QTest::mouseClick(about.findChild<QPushButton *>(QStringLiteral("BitBtn1")), Qt::LeftButton);
    QVERIFY(!about.isVisible());
}

void TestSmallWindows::windowShells_data()
{
    QTest::addColumn<std::shared_ptr<QWidget>>("window");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QSize>("size");

    // Takes ownership of the new window. The name is both the row's tag and the object name the
    // window must have, since windowShells compares the two. All rows are filled before the first
    // is run, so the windows exist side by side for a while.
    const auto row = [](const char *name, QWidget *window, const QString &caption, QSize size) {
        QTest::newRow(name) << std::shared_ptr<QWidget>(window) << caption << size;
    };
    MSG_SETTINGS = QStringLiteral("Settings");
    row("PrinterDetailsForm", new TPrinterDetailsForm, QStringLiteral("Printer details"), {793, 681});
    row("SettingsForm", new TSettingsForm, QStringLiteral("ZAM Settings"), {273, 359});
    row("PreviewForm", new TPreviewForm, QStringLiteral("Preview"), {514, 610});
    row("KontoInfoForm", new TKontoInfoForm, QStringLiteral("Konto Info"), {330, 288});
    row("RoutingForm", new TRoutingForm, QStringLiteral("Routing"), {489, 475});
    row("PasswordForm", new TPasswordForm, QStringLiteral("Version Info"), {217, 153});
    row("Form1", new TForm1, QStringLiteral("Windows 2000/XP  (CLIENT)"), {640, 460});
    row("Form2", new TForm2, QString(), {389, 233});
    row("Form3", new TForm3, QString(), {433, 169});
    row("Form4", new TForm4, QStringLiteral("Form4"), {790, 540});
}

void TestSmallWindows::windowShells()
{
    QFETCH(std::shared_ptr<QWidget>, window);
    QFETCH(QString, caption);
    QFETCH(QSize, size);
    QCOMPARE(window->objectName(), QString::fromLatin1(QTest::currentDataTag()));
    QCOMPARE(window->windowTitle(), caption);
    QCOMPARE(window->size(), size);
}

void TestSmallWindows::toolWindowsHaveOnlyACloseButton_data()
{
    QTest::addColumn<std::shared_ptr<QWidget>>("window");
    QTest::newRow("Konto Info") << std::shared_ptr<QWidget>(new TKontoInfoForm);
    QTest::newRow("Info") << std::shared_ptr<QWidget>(new TInfoForm);
}

void TestSmallWindows::toolWindowsHaveOnlyACloseButton()
{
    QFETCH(std::shared_ptr<QWidget>, window);
    const Qt::WindowFlags flags = window->windowFlags();
    // The window type is a group of bits that partly overlap between types, so the whole value is
    // compared instead of testing for a single flag.
    QCOMPARE(window->windowType(), Qt::Tool);
    QVERIFY(flags.testFlag(Qt::WindowTitleHint));
    QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
    // The flags name the title bar's buttons themselves instead of leaving
    // them to the defaults of the window type.
    QVERIFY(flags.testFlag(Qt::CustomizeWindowHint));
    for (Qt::WindowType hint : {Qt::WindowMinimizeButtonHint, Qt::WindowMaximizeButtonHint,
                                Qt::WindowContextHelpButtonHint})
        QVERIFY(!flags.testFlag(hint));
    // Equal limits mean that the user cannot resize the window.
    QCOMPARE(window->minimumSize(), window->maximumSize());
}

void TestSmallWindows::nodeImagesAreDistinctAndNotBlank()
{
    const QList<QPixmap> images = Pictures::imageList();
    QCOMPARE(images.size(), Pictures::nodeImageCount);
    QList<QImage> seen;
    for (const QPixmap &pixmap : images) {
        QCOMPARE(pixmap.size(), QSize(16, 16));
        const QImage image = pixmap.toImage();
        // Made in the image's own size and format, because images of different formats compare
        // unequal whatever their pixels, and the next check would then prove nothing.
        QImage blank(image.size(), image.format());
        blank.fill(Qt::transparent);
        QVERIFY(image != blank);
        QVERIFY(!seen.contains(image));
        seen << image;
    }
    QCOMPARE(Pictures::nodeImage(3, 2).deviceIndependentSize(), QSizeF(16, 16));
    // The index just past the last image gives a null pixmap.
    QVERIFY(Pictures::nodeImage(Pictures::nodeImageCount).isNull());
}

void TestSmallWindows::enterPressesOnlyHarmlessButtons_data()
{
    // Enter in a field presses the window's default button, and a button that
    // Qt makes the default by itself (an auto-default one): only buttons that
    // confirm, save or go on, never one that deletes or resets.
    QTest::addColumn<QString>("window");
    QTest::addColumn<QStringList>("enterButtons");
    // The names in a list must stand in sorted order, as the test sorts what it finds:
    // CancelBitBtn before OKBitBtn. An empty list says that Enter presses no button in that
    // window.
    const auto row = [](const char *window, const QStringList &buttons) {
        QTest::newRow(window) << QString::fromLatin1(window) << buttons;
    };
    row("ZAMMainForm", {});
    row("ConnectForm", {});
    row("PrinterDetailsForm", {});
    row("SettingsForm", {QStringLiteral("CancelBitBtn"), QStringLiteral("OKBitBtn")});
    row("PreviewForm", {});
    row("KontoInfoForm", {QStringLiteral("BitBtn1")});
    row("PasswordForm", {QStringLiteral("BitBtn1")});
    row("InfoForm", {QStringLiteral("BitBtn1")});
    row("RoutingForm", {QStringLiteral("BitBtn1"), QStringLiteral("BitBtn2")});
    row("Form1", {QStringLiteral("Button1")});
    row("Form2", {QStringLiteral("BitBtn1")});
    row("Form3", {QStringLiteral("BitBtn1")});
    row("Form4", {QStringLiteral("BitBtn1")});
}

void TestSmallWindows::enterPressesOnlyHarmlessButtons()
{
    QFETCH(QString, window);
    ZamWindows windows;
    windows.create();
    QWidget *found = nullptr;
    // Runs through every top-level window and keeps the last one with the wanted name; found stays
    // null if there is none.
    for (QWidget *top : QApplication::topLevelWidgets())
        found = top->objectName() == window ? top : found;
    QVERIFY(found);
    QStringList enterButtons;
    // Searches at any depth, since buttons may sit inside panels or group boxes.
    for (const QPushButton *button : found->findChildren<QPushButton *>())
        if (button->isDefault() || button->autoDefault())
            enterButtons << button->objectName();
    enterButtons.sort();
    // Compares with the enterButtons column of the current row.
    QTEST(enterButtons, "enterButtons");
}

// Supplies the QApplication that widgets need before they can be built.
QTEST_MAIN(TestSmallWindows)
#include "tst_smallwindows.moc"
