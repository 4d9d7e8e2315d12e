/*
 * Checks the places where the program leans on its own layer above Qt: a radio group that also
 * reports changes made from code, an event loop that outlives exceptions from event handlers, the
 * message boxes, and a pause that keeps handling events. Errors are thrown inside real event
 * delivery and collected by ScriptedDialogs, while the message box test opens real boxes and
 * answers them from a timer. All tests share the one ZamApplication created in main(), so whatever
 * a test installs globally it has to take back.
 */
#include "base/Errors.h"
#include "ScriptedDialogs.h"
#include "widgets/MessageBoxDialogs.h"
#include "widgets/TRadioGroup.h"
#include "widgets/Waits.h"
#include "widgets/ZamApplication.h"

#include <QAbstractButton>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

namespace {

// An object whose event handler fails the way an action of the program can.
class FailingHandler : public QObject
{
public:
    // Error must end in a message and Abort in silence, while Nothing is the normal case for
    // comparison.
    enum class Failure { Error, Abort, Nothing };
    explicit FailingHandler(Failure failure) : m_failure(failure) {}
    bool handled = false;

protected:
    bool event(QEvent *) override
    {
        // Set before anything is thrown, so the flag shows that the event arrived even when the
        // handler fails.
        handled = true;
        if (m_failure == Failure::Error)
            throw EngineError(QStringLiteral("no such table: X"));
        if (m_failure == Failure::Abort)
            throw SilentAbort();
        return true;
    }

private:
    Failure m_failure;
};

} // namespace

class TestGuiPlatform : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void radioGroupClicksOnEveryChange();
    void applicationShowsErrorsAndDropsAborts();
    void messageBoxesShowTheirKind_data();
    void messageBoxesShowTheirKind();
    void pauseKeepsTimersRunning();
};

void TestGuiPlatform::radioGroupClicksOnEveryChange()
{
    TRadioGroup group;
    // The group names its buttons after itself, followed by "Item" and the index. The name must
    // therefore be set before setItems() for the lookup of "Node2RadioGroupItem2" to succeed.
    group.setObjectName(QStringLiteral("Node2RadioGroup"));
    QSignalSpy clicks(&group, &TRadioGroup::itemClicked);

    group.setItems({QStringLiteral("none"), QStringLiteral("printers"), QStringLiteral("computers")});
    QCOMPARE(group.itemIndex(), -1);
    QCOMPARE(clicks.count(), 0);

    group.setItemIndex(0); // from code: the handler runs as for a click
    QCOMPARE(clicks.count(), 1);
    group.setItemIndex(0); // no change, no click
    QCOMPARE(clicks.count(), 1);

    group.show();
    auto *computers = group.findChild<QRadioButton *>(QStringLiteral("Node2RadioGroupItem2"));
    QVERIFY(computers);
    // Five pixels from the left edge at half height hits the round indicator, whatever the width
    // of the label.
    QTest::mouseClick(computers, Qt::LeftButton, {}, QPoint(5, computers->height() / 2));
    QCOMPARE(group.itemIndex(), 2);
    QCOMPARE(clicks.count(), 2);

    // New items drop the selection from 2 to -1, and this change alone does not count as a click.
    group.setItems({QStringLiteral("a"), QStringLiteral("b")});
    QCOMPARE(group.itemIndex(), -1);
    QCOMPARE(clicks.count(), 2);
    group.setItemIndex(5); // out of range: ignored
    QCOMPARE(group.itemIndex(), -1);
}

void TestGuiPlatform::applicationShowsErrorsAndDropsAborts()
{
    // Has to exist before the events are handled, because it receives the messages that would
    // otherwise open a box and block the test.
    ScriptedDialogs dialogs;
    FailingHandler failing(FailingHandler::Failure::Error);
    FailingHandler aborting(FailingHandler::Failure::Abort);
    FailingHandler working(FailingHandler::Failure::Nothing);

    // The event queue takes ownership of posted events and delivers them in this order. The
    // working handler comes last, so its flag proves that the loop survived both exceptions.
    QCoreApplication::postEvent(&failing, new QEvent(QEvent::User));
    QCoreApplication::postEvent(&aborting, new QEvent(QEvent::User));
    QCoreApplication::postEvent(&working, new QEvent(QEvent::User));
    QCoreApplication::processEvents();

    QVERIFY(failing.handled && aborting.handled && working.handled); // the loop went on
    QCOMPARE(dialogs.messages, QStringList({QStringLiteral("no such table: X")}));
}

void TestGuiPlatform::messageBoxesShowTheirKind_data()
{
    QTest::addColumn<int>("kind"); // 0 message, 1 question, 2 warning
    QTest::addColumn<QMessageBox::StandardButton>("click");
    QTest::addColumn<QMessageBox::Icon>("icon");
    QTest::addColumn<bool>("answer");
    // A plain message gives no answer, so the expected value is simply the false that the result
    // starts with.
    QTest::newRow("message") << 0 << QMessageBox::Ok << QMessageBox::NoIcon << false;
    QTest::newRow("question, yes") << 1 << QMessageBox::Yes << QMessageBox::Question << true;
    QTest::newRow("question, no") << 1 << QMessageBox::No << QMessageBox::Question << false;
    QTest::newRow("warning, yes") << 2 << QMessageBox::Yes << QMessageBox::Warning << true;
    QTest::newRow("warning, no") << 2 << QMessageBox::No << QMessageBox::Warning << false;
}

void TestGuiPlatform::messageBoxesShowTheirKind()
{
    QFETCH(int, kind);
    QFETCH(QMessageBox::StandardButton, click);
    QFETCH(QMessageBox::Icon, icon);
    QFETCH(bool, answer);
    const QString text = QStringLiteral("<b>Drucker</b> \"HP\"");
    // No row expects this icon, so the test cannot pass if the timer never reached the box.
    QMessageBox::Icon shownIcon = QMessageBox::Critical;
    QString shownText;
    // The boxes block until they are answered, so the click has to be arranged beforehand. The
    // timer fires inside the box's own event loop, when the box is the active modal widget.
    QTimer::singleShot(0, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        QVERIFY(box);
        shownIcon = box->icon();
        shownText = box->text();
        QVERIFY(box->button(click));
        box->button(click)->click();
    });
    MessageBoxDialogs boxes;
    bool result = false;
    if (kind == 0)
        boxes.showMessage(text);
    else
        result = kind == 1 ? boxes.askYesNo(text) : boxes.askWarningYesNo(text);
    QCOMPARE(shownIcon, icon);
    QCOMPARE(shownText, text);
    QCOMPARE(result, answer);
}

void TestGuiPlatform::pauseKeepsTimersRunning()
{
    int ticks = 0;
    QTimer blink;
    blink.setInterval(10);
    connect(&blink, &QTimer::timeout, [&ticks] { ++ticks; });
    blink.start();
    QElapsedTimer clock;
    clock.start();
    // Long beside the timer's interval: a busy machine may let the test wait
    // a while for its turn, but not for most of the pause.
    waitPainting(600);
    // One millisecond is allowed for rounding between the two clocks.
    QVERIFY(clock.elapsed() >= 599);
    // About 60 ticks would fit into 600 ms. Three are enough to show that events were handled, and
    // leave room for a slow machine.
    QVERIFY(ticks >= 3);

    // A handler stands in for the time: far less than the pause passes.
    QList<int> pauses;
    setWaitHandler([&pauses](int milliseconds) { pauses << milliseconds; });
    clock.restart();
    waitPainting(5000);
    // The handler is global and refers to a local list, so it must be removed before the test
    // ends.
    setWaitHandler({});
    QCOMPARE(pauses, QList<int>{5000});
    QVERIFY(clock.elapsed() < 2500);
}

int main(int argc, char **argv)
{
    // The application object must exist before any widget and must be a ZamApplication, since its
    // handling of exceptions is under test. QTEST_MAIN would create a plain QApplication.
    ZamApplication app(argc, argv);
    TestGuiPlatform test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_guiplatform.moc"
