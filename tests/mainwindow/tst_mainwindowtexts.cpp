// The main window's texts in the chosen language, and the texts of its
// design that no language changes.

#include "MainWindowFixture.h"

#include "widgets/TChart.h"
#include "widgets/TRadioGroup.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabBar>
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

// What the window shows, one line per named control and menu item: its
// texts, items, hint, font and whether it takes input; and the tree.
QStringList shownTexts(MainWindowFixture &f)
{
    QStringList lines;
    for (QWidget *control : f.window().findChildren<QWidget *>()) {
        // The tab bar's own scroll buttons are not ours.
        const QString name = control->objectName();
        if (name.isEmpty() || name.startsWith(QLatin1String("qt_")) || qobject_cast<QTabBar *>(control->parentWidget()))
            continue;
        QStringList shown;
        if (auto *label = qobject_cast<QLabel *>(control))
            shown << label->text();
        if (auto *button = qobject_cast<QAbstractButton *>(control))
            shown << button->text();
        if (auto *box = qobject_cast<QGroupBox *>(control))
            shown << box->title();
        if (auto *radio = qobject_cast<TRadioGroup *>(control))
            shown << radio->items();
        if (auto *edit = qobject_cast<QLineEdit *>(control))
            shown << edit->text();
        if (auto *combo = qobject_cast<QComboBox *>(control))
            shown << comboItems(combo) << QString::number(combo->currentIndex());
        if (auto *chart = qobject_cast<TChart *>(control))
            shown << chart->title() << chart->leftAxisTitle() << QString::number(chart->count());
        if (auto *tabs = qobject_cast<QTabWidget *>(control)) {
            for (int tab = 0; tab < tabs->count(); ++tab)
                shown << tabs->tabText(tab);
        }
        const QFont font = control->font();
        lines << name + QStringLiteral(": ") + shown.join(u'|') + QStringLiteral(" hint ") + control->toolTip()
                + QStringLiteral(" %1pt%2%3")
                      .arg(font.pointSizeF())
                      .arg(font.bold() ? QStringLiteral(" bold") : QString(),
                           control->isEnabled() ? QString() : QStringLiteral(" disabled"));
    }
    for (QMenu *menu : f.window().findChildren<QMenu *>())
        lines << menu->objectName() + QStringLiteral(": ") + menu->title();
    for (QAction *action : f.window().findChildren<QAction *>()) {
        if (!action->objectName().isEmpty())
            lines << action->objectName() + QStringLiteral(": ") + action->text()
                    + (action->isEnabled() ? QString() : QStringLiteral(" disabled"));
    }
    lines << f.treeLines() << QStringLiteral("selected: ") + f.selectedNodeText();
    return lines;
}

// The lines of one list that the other lacks, each marked with the side it is on.
QString differences(const QStringList &a, const QStringList &b)
{
    QStringList found;
    for (const QString &line : a) {
        if (!b.contains(line))
            found << QStringLiteral("< ") + line;
    }
    for (const QString &line : b) {
        if (!a.contains(line))
            found << QStringLiteral("> ") + line;
    }
    return found.join(u'\n');
}

// The organisation, Laser 1's outputs analysed on their stored page prices,
// which give a total cost long enough to need a smaller font, and then the
// settings closed on each language of `closedOn` in turn, the last one 1.
// Before that, the analysis ran in `language`.
void showAfterAnalysisIn(int language, const QList<int> &closedOn, QStringList &shown)
{
    MainWindowFixture f;
    const Organisation o = f.addOrganisation();
    f.exec(QStringLiteral("UPDATE O SET O23 = 12.34567890123456 WHERE O1 = %1").arg(o.colourJob));
    f.start();
    f.writeSettings(QStringLiteral("access"), language);
    f.control<QAction>("M1")->trigger();
    f.showTree(0, 1);
    f.clickNode(QStringLiteral("2:Laser 1"));
    f.control<QCheckBox>("CheckBox1")->setChecked(false);
    f.control<QTabWidget>("DetORVerwPageControl")->setCurrentWidget(f.control<QWidget>("OutputsTabSheet"));
    QTest::mouseClick(f.control<QPushButton>("RefreshOutputsDatenBitBtn"), Qt::LeftButton);
    // The long value took a smaller font beside the caption of this language.
    if (language != 1)
        QVERIFY(f.control<QLabel>("GesamtOutputsKostenWerteLabel")->font().pointSizeF()
                < f.control<QLabel>("GesamtOutputsKostenLabel")->font().pointSizeF());
    for (const int closing : closedOn) {
        f.writeSettings(QStringLiteral("access"), closing);
        f.control<QAction>("M1")->trigger();
    }
    shown = shownTexts(f);
}

} // namespace

class TestMainWindowTexts : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void texts_data();
    void texts();
    void noTextOrFigureOfTheLanguageBefore();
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

// After a change of language every control shows the new language, and every
// figure and font is that of the new one: as when the settings close without a change.
void TestMainWindowTexts::noTextOrFigureOfTheLanguageBefore()
{
    // A change of language forgets the analysis: so does the way there and
    // back that the window in language 1 all along takes.
    QStringList unchanged, russianBefore;
    showAfterAnalysisIn(1, {2, 1}, unchanged);
    showAfterAnalysisIn(11, {1}, russianBefore);
    if (QTest::currentTestFailed())
        return;
    QVERIFY2(russianBefore == unchanged, qPrintable(QStringLiteral("\n") + differences(russianBefore, unchanged)));
}

QTEST_MAIN(TestMainWindowTexts)
#include "tst_mainwindowtexts.moc"
