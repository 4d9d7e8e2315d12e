// Every text of every shipped language is readable where the program shows
// it: each caption fits its control at the design size.

#include "MainWindowFixture.h"

#include "mainwindow/ConnectUnit.h"
#include "settings/INIUnit.h"
#include "widgets/Pictures.h"

#include <QLabel>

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

} // namespace

class TestLanguagesFit : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void splash_data() { addLanguageRows(); }
    void splash();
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

QTEST_MAIN(TestLanguagesFit)
#include "tst_languagesfit.moc"
