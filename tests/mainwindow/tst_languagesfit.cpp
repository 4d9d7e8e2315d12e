// Every text of every shipped language is readable where the program shows
// it: each caption fits its control at the design size.

#include "MainWindowFixture.h"

#include "mainwindow/ConnectUnit.h"
#include "settings/INIUnit.h"
#include "widgets/FormBuilder.h"
#include "widgets/ModalWindows.h"
#include "widgets/Pictures.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>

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

// Every caption of the window that does not fit its control, as "name: text".
QStringList cutCaptions(QWidget &window)
{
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
            const QRect room = label->contentsRect();
            check(label, text, !text.contains(u'\n') && textWidth(label, text) <= room.width());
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

} // namespace

class TestLanguagesFit : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void splash_data() { addLanguageRows(); }
    void splash();
    void mainWindow_data() { addLanguageRows(); }
    void mainWindow();
    void designComesBackWithAShorterLanguage();
    void routingAndSettings_data() { addLanguageRows(); }
    void routingAndSettings();
};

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
    QStringList lines;
    for (const QWidget *control : f.window().findChildren<QWidget *>()) {
        // The tab bar's own scroll buttons are hidden and not ours.
        if (!control->objectName().isEmpty() && !control->objectName().startsWith(QLatin1String("qt_"))
            && !qobject_cast<const QTabBar *>(control->parentWidget()))
            lines << control->objectName() + QStringLiteral(" %1,%2 %3x%4 %5pt")
                                                 .arg(control->x())
                                                 .arg(control->y())
                                                 .arg(control->width())
                                                 .arg(control->height())
                                                 .arg(control->font().pointSizeF());
    }
    return lines;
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

QTEST_MAIN(TestLanguagesFit)
#include "tst_languagesfit.moc"
