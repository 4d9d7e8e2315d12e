// The main window's texts in the chosen language, and the texts of its
// design that no language changes.

#include "MainWindowFixture.h"

#include "widgets/TChart.h"
#include "widgets/TRadioGroup.h"

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QTabWidget>

namespace {

// The caption of a control: a menu's title, an item's or a button's text,
// a box's title, a label's text.
QString caption(QObject *control)
{
    if (auto *menu = qobject_cast<QMenu *>(control))
        return menu->title();
    if (auto *action = qobject_cast<QAction *>(control))
        return action->text();
    if (auto *group = qobject_cast<QGroupBox *>(control))
        return group->title();
    if (auto *button = qobject_cast<QAbstractButton *>(control))
        return button->text();
    if (auto *label = qobject_cast<QLabel *>(control))
        return label->text();
    qFatal("No caption for %s", qPrintable(control->objectName()));
}

} // namespace

class TestMainWindowTexts : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void texts_data();
    void texts();
};

void TestMainWindowTexts::texts_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<int>("paperFormat");
    QTest::addColumn<QStringList>("captions"); // name=caption
    QTest::addColumn<QStringList>("shapeItems");
    QTest::addColumn<QString>("chartTitle");
    QTest::addColumn<QString>("refreshHint");
    QTest::newRow("English, A4") << 1 << 9
                                 << QStringList{"New1=New", "Standort1=Location", "Printer2=Printer", "Delete1=Edit",
                                                "Delete3=Delete", "Nodedetails1=Node details",
                                                "PrinterSUPs2=Consumables", "M1=Settings",
                                                "Verwaltung1=Administration", "Node1RadioGroup=Main node 1",
                                                "BaumDarstellungGroupBox=Tree view",
                                                "GesOutpKostLabel=Output Total costs:",
                                                "PrintLabel2=Connection Real", "PrintLabel7=Driver Version",
                                                "PrintCheckBox11=Virtual printer (direct printing allowed)",
                                                "Label7=(direct printing)",
                                                "AnzOutputsLabel=Number of outputs: 0  Clicks: 0",
                                                "PapierFormatLabel=A4 210 x 297 mm",
                                                "GesamtOutputsKostenWerteLabel=EUR 0,00", "Label6=0 % Colour",
                                                "GesOutpKostWertLabel=0"}
                                 << QStringList{"None", "Location", "Cost centre", "User group"} << "Outputs Costs"
                                 << "Refresh the tree";
    QTest::newRow("German, A5") << 2 << 11
                                << QStringList{"New1=Neu", "Standort1=Standort", "Delete1=Bearbeiten",
                                               "M1=Einstellungen", "Node1RadioGroup=Hauptknoten 1",
                                               "BaumDarstellungGroupBox=Baumdarstellung",
                                               "GesOutpKostLabel=Output Gesamtkosten:",
                                               "PapierFormatLabel=A5 148 x 210 mm", "Label6=0 % Farbe"}
                                << QStringList{"Keine", "Standort", "Kostenstelle", "Benutzergruppe"}
                                << "Outputs Kosten" << "Baum aktualisieren";
}

void TestMainWindowTexts::texts()
{
    QFETCH(int, language);
    QFETCH(int, paperFormat);
    QFETCH(QStringList, captions);
    QFETCH(QStringList, shapeItems);
    QFETCH(QString, chartTitle);
    QFETCH(QString, refreshHint);
    MainWindowFixture f;
    f.start();
    // A change in the settings window shows at once.
    f.writeSettings(QStringLiteral("access"), language, paperFormat);
    f.control<QAction>("M1")->trigger();

    for (const QString &entry : captions) {
        const QString name = entry.section(u'=', 0, 0);
        QCOMPARE(caption(f.control<QObject>(name.toLatin1().constData())), entry.section(u'=', 1));
    }
    QCOMPARE(f.control<TRadioGroup>("Node1RadioGroup")->items(), shapeItems);
    QCOMPARE(f.control<TChart>("KostenChart")->title(), chartTitle);
    QCOMPARE(f.control<QWidget>("SpeedButton1")->toolTip(), refreshHint);

    // The design's own texts stay whatever the language.
    const QStringList design = {"Button1=DEMO <<<<<  CLIENT SIMULATION >>>>>", "Routing1=Routing", "Routing2=Routing",
                                "Info1=Info", "InternetUpdate1=Internet Update", "OutputLabel19=CYAN",
                                "PrintLabel9=S / N", "RadioGroup1=RGB -> CMYK", "OutputGroupBox=Output",
                                "Label1=Rotation", "CheckBox2=defaults", "pdfRDBtn=PDF"};
    for (const QString &entry : design) {
        const QString name = entry.section(u'=', 0, 0);
        QCOMPARE(caption(f.control<QObject>(name.toLatin1().constData())), entry.section(u'=', 1));
    }
    QCOMPARE(f.control<TRadioGroup>("RadioGroup1")->items(),
             QStringList({"Exact (UCR)", "ICM/ICC (GCR) ", "ICM/ICC Ink", "ICM/ICC Laser"}));
    auto *tabs = f.control<QTabWidget>("DetORVerwPageControl");
    QCOMPARE(tabs->tabText(2), QStringLiteral("Outputs"));
    QCOMPARE(tabs->tabText(3), QStringLiteral("Reports"));
    QCOMPARE(f.control<QWidget>("SpeedButton5")->toolTip(), QStringLiteral("Report PDF"));
}

QTEST_MAIN(TestMainWindowTexts)
#include "tst_mainwindowtexts.moc"
