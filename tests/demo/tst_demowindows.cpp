// The demonstration windows: the options of the client simulation, the
// client's print sequence, the installation and the work-principle
// animation. Pauses and timer ticks are driven by the test, not by the clock.

#include "ScriptedDialogs.h"

#include "data/UnitVariables.h"
#include "demo/DemoOptionsWindow.h"
#include "demo/ClientWindow.h"
#include "demo/PrintDialogWindow.h"
#include "demo/InstallationWindow.h"
#include "demo/WorkPrincipleAnimation.h"
#include "widgets/ModalWindows.h"
#include "widgets/Waits.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <memory>

// Lets a shared window pointer be stored in a test data column. It has to stand at global scope
// and before the first use of the type with addColumn or QFETCH.
Q_DECLARE_METATYPE(std::shared_ptr<QWidget>)

namespace {

// The names of the controls among `names` that are shown (in their window).
QStringList shown(const QWidget &window, const QStringList &names)
{
    // Keeps the order of the names passed in, which the callers rely on when they compare whole
    // lists.
    QStringList result;
    for (const QString &name : names) {
        const QWidget *control = window.findChild<QWidget *>(name);
        // A misspelt or renamed control stops the run here; otherwise it would pass unnoticed as a
        // hidden one.
        if (!control)
            qFatal("No control %s", qPrintable(name));
        // Asks for the control's own state. isVisible() would be false for every child of a window
        // that is not on screen, and blinkTimers() looks at windows that are never shown.
        if (!control->isHidden())
            result << name;
    }
    return result;
}

// Every pause answered at once and noted with what the window shows then.
struct RecordedWaits
{
    explicit RecordedWaits(std::function<QString()> state)
    {
        // An entry is the pause and the state, as in "500 Label2 ImageSC1"; with nothing shown it
        // is "500 " with the space kept. The handler holds this object's address, so the object
        // must stay in place while pauses can occur.
        setWaitHandler([this, state](int milliseconds) { waits << QStringLiteral("%1 %2").arg(milliseconds).arg(state()); });
    }
    // Removes the handler together with the list it writes to, also when a failed comparison
    // leaves the test early.
    ~RecordedWaits() { setWaitHandler({}); }
    QStringList waits;
};

// The order here is the order of the names in the recorded pauses, so changing it changes the
// expected texts of printSequence().
const QStringList form1Sequence = {"Label2", "ImageSC1", "ImageSC2", "ImageSC3", "ImageSC4",
                                   "Image2", "Label3",   "Label4",   "Label5"};

// The controls that the steps show and hide. Image10 and Label5 are left out because the blink
// timer toggles them independently of the step.
QStringList form4Stage()
{
    return {"Image2",     "ImageD1",        "ImageD2",          "ImageD3",          "ImageD4",
            "ImageD5",    "CMYKLabel",      "ImageZeiger",      "RoutingLabel",     "CostContrlLabel",
            "ImageZeiger2", "ImageDruckerVor", "ImageDruckerNach", "ImageZeigerUnten", "CountingLabel",
            "Image3",     "LabelZAMDatei",  "Label1",           "Label4",           "Panel1",
            "Panel2",     "Panel3",         "Image5",           "Label3",           "Image8",
            "Image9",     "Image4",         "Label2",           "Image6",           "Image7"};
}

void runTo(TForm4 &form, int step)
{
    // Ticks by direct calls instead of waiting for the timer. The target must be below 40: the
    // tick after step 39 sets the step back to 0, so a higher target would never be reached. If
    // the step is already there, nothing happens.
    while (form.animationsSchritt() < step)
        form.Timer1Timer();
}

} // namespace

// There is no common clean-up, so each test that installs a wait or modal handler has to remove it
// itself, before its local variables go out of scope.
class TestDemoWindows : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void options_data();
    void options();
    void blinkTimers_data();
    void blinkTimers();
    void printSequence();
    void printDialogCloses();
    void installationProgress();
    void animationSteps_data();
    void animationSteps();
    void buttonDisabledUntilStep36();
    void restartsAfterStep40();
    void clickAfterStep36Restarts();
    void reopeningKeepsTheStep();
};

void TestDemoWindows::options_data()
{
    QTest::addColumn<QList<bool>>("clicks");
    QTest::addColumn<QList<bool>>("options");
    // Without a click the result is true, false, false, the state the boxes open with. Clicking
    // all three inverts it to false, true, true.
    QTest::newRow("confirmed unchanged") << QList<bool>{false, false, false} << QList<bool>{true, false, false};
    QTest::newRow("every option changed") << QList<bool>{true, true, true} << QList<bool>{false, true, true};
}

void TestDemoWindows::options()
{
    QFETCH(QList<bool>, clicks);
    QFETCH(QList<bool>, options);
    // The first two values are the opposite of what the untouched boxes give, so the test shows
    // that confirming writes the boxes into the globals and that the boxes do not start from them.
    demoCounting = false;
    demoCostControl = true;
    demoRouting = false;
    TPasswordForm window;
    QCOMPARE(window.windowTitle(), QStringLiteral("Version Info"));
    window.show();
    // Box names, captions, clicks and options belong together by index.
    const char *const boxes[] = {"CheckBox1", "CheckBox2", "CheckBox3"};
    const QStringList captions = {"Counting", "Cost Control", "Routing"};
    for (int i = 0; i < 3; ++i) {
        auto *box = window.findChild<QCheckBox *>(QLatin1String(boxes[i]));
        QCOMPARE(box->text(), captions.at(i));
        // Clicks close to the left edge, where the indicator sits, because a checkbox ignores
        // clicks beyond its indicator and text, and the centre of a wide one may lie there.
        if (clicks.at(i))
            QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
    }
    QTest::mouseClick(window.findChild<QPushButton *>(QStringLiteral("BitBtn1")), Qt::LeftButton);
    QVERIFY(!window.isVisible());
    // The extra parentheses keep the macro from splitting the braced list at its commas.
    QCOMPARE((QList<bool>{demoCounting, demoCostControl, demoRouting}), options);
}

void TestDemoWindows::blinkTimers_data()
{
    QTest::addColumn<std::shared_ptr<QWidget>>("window");
    QTest::addColumn<QString>("timer");
    QTest::addColumn<int>("interval");
    QTest::addColumn<QStringList>("blinking");
    // The windows are created while the table is filled and held by shared pointers, since widgets
    // cannot be copied into a row.
    QTest::newRow("client desktop") << std::shared_ptr<QWidget>(new TForm1) << "Timer1" << 300 << QStringList{"Image10"};
    QTest::newRow("print dialog") << std::shared_ptr<QWidget>(new TForm2) << "Timer1" << 300 << QStringList{"Panel1"};
    QTest::newRow("installation") << std::shared_ptr<QWidget>(new TForm3) << "Timer1" << 500 << QStringList{"Label1"};
    // This window blinks with Timer2, because its Timer1 drives the animation steps.
    QTest::newRow("work principle") << std::shared_ptr<QWidget>(new TForm4) << "Timer2" << 1000
                                    << QStringList{"Image10", "Label5"};
}

void TestDemoWindows::blinkTimers()
{
    QFETCH(std::shared_ptr<QWidget>, window);
    QFETCH(QString, timer);
    QFETCH(int, interval);
    QFETCH(QStringList, blinking);
    // The timers run from the start, the window hidden or not.
    auto *blinkTimer = window->findChild<QTimer *>(timer);
    QVERIFY(blinkTimer->isActive());
    QCOMPARE(blinkTimer->interval(), interval);
    QVERIFY(!window->isVisible());
    const QStringList before = shown(*window, blinking);
    // One tick, by the signal the timer sends.
    QMetaObject::invokeMethod(blinkTimer, "timeout", Qt::DirectConnection);
    const QStringList after = shown(*window, blinking);
    // One tick must turn each blinking control over, so those shown before and after add up to the
    // whole list: 0 + 1 or 1 + 0 for a single control. With two it holds whether they blink
    // together or in turn.
    QCOMPARE(after.size() + before.size(), blinking.size());
    // The second tick has to lead back to the starting state.
    QMetaObject::invokeMethod(blinkTimer, "timeout", Qt::DirectConnection);
    QCOMPARE(shown(*window, blinking), before);
}

void TestDemoWindows::printSequence()
{
    TForm1 client;
    TForm2 printDialog;
    client.setPrintDialog(printDialog);
    QStringList modal;
    // Stands in for the modal loop: it notes which dialog was opened and accepts it at once, so
    // the sequence goes on without a user.
    setModalHandler([&](QDialog &window) {
        modal << window.objectName();
        return int(QDialog::Accepted);
    });
    // Has to be in place before the click, as the whole sequence with its pauses runs inside that
    // click.
    RecordedWaits recorded([&] { return shown(client, form1Sequence).join(QLatin1Char(' ')); });
    client.show();
    QTest::mouseClick(client.findChild<QPushButton *>(QStringLiteral("Button1")), Qt::LeftButton);
    // Removed before the first comparison, since a failing one returns at once and would leave a
    // handler that refers to the local list.
    setModalHandler({});

    QCOMPARE(modal, QStringList{"Form2"});
    const QString costs = QStringLiteral("Image2 Label3 Label4 Label5");
    // Label2 accompanies the four pictures, which replace one another, with the last held for 2000
    // ms. After an empty second the cost controls appear and stay through two pauses. The pauses
    // add up to 12 seconds in a real run.
    QCOMPARE(recorded.waits, (QStringList{"500 ", "500 Label2 ImageSC1", "500 Label2 ImageSC2",
                                          "500 Label2 ImageSC3", "2000 Label2 ImageSC4", "1000 ", "500 " + costs,
                                          "6000 " + costs, "500 "}));
    QVERIFY(!client.isVisible());
    // The client finishes by accepting and closing itself, without a further click.
    QCOMPARE(client.result(), int(QDialog::Accepted));
}

void TestDemoWindows::printDialogCloses()
{
    TForm2 dialog;
    dialog.show();
    // The trailing spaces belong to the label's text and are compared too.
    QCOMPARE(dialog.findChild<QLabel *>(QStringLiteral("Label2"))->text(), QStringLiteral("Printer Name One          "));
    QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("BitBtn1")), Qt::LeftButton);
    QVERIFY(!dialog.isVisible());
}

namespace {

// Notes where the progress bar stands when the message comes.
class ProgressAtMessage : public ScriptedDialogs
{
public:
    // The bar is only borrowed, so the window that owns it must outlive this object.
    explicit ProgressAtMessage(const QProgressBar *bar) : m_bar(bar) {}
    void showMessage(const QString &text) override
    {
        // The base class goes first and keeps the text in its own list, which the test reads
        // later; this class adds only the bar's position.
        ScriptedDialogs::showMessage(text);
        positions << m_bar->value();
    }
    QList<int> positions;

private:
    const QProgressBar *m_bar;
};

} // namespace

void TestDemoWindows::installationProgress()
{
    TForm3 installation;
    auto *bar = installation.findChild<QProgressBar *>(QStringLiteral("ProgressBar1"));
    // Created after the window and before the click, so the bar outlives it and the closing
    // message finds it ready.
    ProgressAtMessage dialogs(bar);
    QList<int> positions;
    QList<int> pauses;
    setWaitHandler([&](int milliseconds) {
        pauses << milliseconds;
        positions << bar->value();
    });
    installation.show();
    QTest::mouseClick(installation.findChild<QPushButton *>(QStringLiteral("BitBtn1")), Qt::LeftButton);
    setWaitHandler({});

    // The round brackets matter: they make 101 entries of 50, whereas braces would make a list of
    // the two numbers 101 and 50.
    QCOMPARE(pauses, QList<int>(101, 50));
    QList<int> expected;
    // Both ends are included, which is why there are 101 pauses and not 100: the bar rests once at
    // 0 and once at 100.
    for (int position = 0; position <= 100; ++position)
        expected << position;
    QCOMPARE(positions, expected);
    QCOMPARE(bar->maximum(), 100);
    QCOMPARE(dialogs.messages, QStringList{"Ready! / Fertig!"});
    // The message comes while the bar is still full, and only afterwards is the bar set back to 0.
    QCOMPARE(dialogs.positions, QList<int>{100});
    QCOMPARE(bar->value(), 0);
    QVERIFY(!installation.isVisible());
}

void TestDemoWindows::animationSteps_data()
{
    QTest::addColumn<int>("step");
    QTest::addColumn<QStringList>("stage");
    // The top edge shared by the file picture and its label. It moves down by 35 a step: 184 at
    // step 19, 289 at step 22, and 359 after five moves.
    QTest::addColumn<int>("fileTop");
    const QStringList printing = {"Image2", "ImageD1", "CMYKLabel", "ImageZeiger", "RoutingLabel", "CostContrlLabel",
                                  "ImageZeiger2"};
    // From step 13 the printer picture "before" is replaced by "after", so this set builds on the
    // common part and not on the one of step 12.
    const QStringList counting = printing + QStringList{"ImageDruckerNach", "ImageZeigerUnten", "CountingLabel"};
    const QStringList server = {"Label1", "Label4", "Panel1", "Panel2", "Panel3"};
    QTest::newRow("1") << 1 << QStringList{"Image2"} << 184;
    QTest::newRow("4: third stage") << 4 << QStringList{"Image2", "ImageD3"} << 184;
    QTest::newRow("6: fifth stage") << 6 << QStringList{"Image2", "ImageD5"} << 184;
    QTest::newRow("7: analysed") << 7 << QStringList{"Image2", "ImageD1", "CMYKLabel"} << 184;
    QTest::newRow("12: printer before") << 12 << printing + QStringList{"ImageDruckerVor"} << 184;
    QTest::newRow("13: printer after") << 13 << printing + QStringList{"ImageDruckerNach"} << 184;
    QTest::newRow("19: file and server") << 19 << counting + QStringList{"Image3", "LabelZAMDatei"} + server << 184;
    QTest::newRow("22: file moving") << 22 << counting + QStringList{"Image3", "LabelZAMDatei"} + server << 289;
    QTest::newRow("27: file at the server") << 27 << counting + QStringList{"Image3", "LabelZAMDatei"} + server
            + QStringList{"Image5", "Label3"} << 359;
    // The file picture and its label are hidden by now but keep their position, so 359 is still
    // expected.
    QTest::newRow("29: received") << 29 << counting + server + QStringList{"Image5", "Label3", "Image8", "Image9",
                                                                             "Image4", "Label2"} << 359;
    QTest::newRow("33: stored") << 33 << counting + server + QStringList{"Image5", "Label3", "Image8", "Image4",
                                                                           "Label2", "Image6", "Image7"} << 359;
    QTest::newRow("35: done") << 35 << counting + server + QStringList{"Image5", "Label3", "Image4", "Label2"} << 359;
}

void TestDemoWindows::animationSteps()
{
    QFETCH(int, step);
    QFETCH(QStringList, stage);
    QFETCH(int, fileTop);
    TForm4 animation;
    animation.show();
    // Opening the window shows none of the stage; the button starts the animation.
    QVERIFY(shown(animation, form4Stage()).isEmpty());
    QTest::mouseClick(animation.findChild<QPushButton *>(QStringLiteral("BitBtn1")), Qt::LeftButton);
    runTo(animation, step);
    const QStringList expected = shown(animation, stage);
    QCOMPARE(expected, stage);
    // The comparison above proves that each expected control is shown, and the equal count over
    // the whole stage proves that no other is. Together they fix the exact set without the rows
    // having to follow the order of form4Stage().
    QCOMPARE(shown(animation, form4Stage()).size(), stage.size());
    QCOMPARE(animation.findChild<QLabel *>(QStringLiteral("Image3"))->y(), fileTop);
    QCOMPARE(animation.findChild<QLabel *>(QStringLiteral("LabelZAMDatei"))->y(), fileTop);
}

void TestDemoWindows::buttonDisabledUntilStep36()
{
    TForm4 animation;
    auto *button = animation.findChild<QPushButton *>(QStringLiteral("BitBtn1"));
    auto *timer = animation.findChild<QTimer *>(QStringLiteral("Timer1"));
    QCOMPARE(button->text(), QStringLiteral("APP - Print"));
    QVERIFY(!timer->isActive());
    animation.show();
    QTest::mouseClick(button, Qt::LeftButton);
    QVERIFY(timer->isActive());
    QCOMPARE(timer->interval(), 500);
    // The click only resets and starts the timer; the first step comes with the first tick.
    QCOMPARE(animation.animationsSchritt(), 0);
    // At step 35 the button is still locked, and the single tick to step 36 releases it.
    runTo(animation, 35);
    QVERIFY(!button->isEnabled());
    animation.Timer1Timer();
    QVERIFY(button->isEnabled());
}

void TestDemoWindows::restartsAfterStep40()
{
    TForm4 animation;
    animation.show();
    animation.BitBtn1Click();
    // Step 39 is the last one that can be observed, as the next tick shows step 0 and not 40.
    runTo(animation, 39);
    QVERIFY(!shown(animation, form4Stage()).isEmpty());
    animation.Timer1Timer();
    QCOMPARE(animation.animationsSchritt(), 0);
    QVERIFY(shown(animation, form4Stage()).isEmpty());
    // The automatic restart leaves the same state as a click: button locked, stage empty, timer
    // running.
    QVERIFY(!animation.findChild<QPushButton *>(QStringLiteral("BitBtn1"))->isEnabled());
    QVERIFY(animation.findChild<QTimer *>(QStringLiteral("Timer1"))->isActive());
    animation.Timer1Timer();
    QCOMPARE(shown(animation, form4Stage()), QStringList{"Image2"});
}

void TestDemoWindows::clickAfterStep36Restarts()
{
    TForm4 animation;
    animation.show();
    animation.BitBtn1Click();
    // Step 37 lies in the span from 36 to 39 in which the button accepts a click while the timer
    // is still running.
    runTo(animation, 37);
    QTest::mouseClick(animation.findChild<QPushButton *>(QStringLiteral("BitBtn1")), Qt::LeftButton);
    QCOMPARE(animation.animationsSchritt(), 0);
    QVERIFY(shown(animation, form4Stage()).isEmpty());
    animation.Timer1Timer();
    QCOMPARE(animation.animationsSchritt(), 1);
    QCOMPARE(shown(animation, form4Stage()), QStringList{"Image2"});
}

void TestDemoWindows::reopeningKeepsTheStep()
{
    TForm4 animation;
    animation.show();
    animation.BitBtn1Click();
    runTo(animation, 21);
    // Two moves from the start: 184 + 2 * 35 = 254.
    QCOMPARE(animation.findChild<QLabel *>(QStringLiteral("Image3"))->y(), 254);
    animation.hide();
    // A tick counts even while the window is hidden, which takes the step from 21 to 22.
    animation.Timer1Timer();
    animation.show();
    // An empty stage with the file back at its start, and the step goes on.
    QVERIFY(shown(animation, form4Stage()).isEmpty());
    QCOMPARE(animation.findChild<QLabel *>(QStringLiteral("Image3"))->y(), 184);
    QCOMPARE(animation.animationsSchritt(), 22);
    animation.Timer1Timer();
    QCOMPARE(animation.animationsSchritt(), 23);
    // The file moves on from its reset position, 184 + 35 = 219; without the reopening it would
    // stand at 324 in step 23.
    QCOMPARE(animation.findChild<QLabel *>(QStringLiteral("Image3"))->y(), 219);
}

// Real widgets are created and clicked, so this program needs the full application object.
QTEST_MAIN(TestDemoWindows)
#include "tst_demowindows.moc"
