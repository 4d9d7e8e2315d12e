// The printer details window shares its database with other workstations,
// whose job intakes book pages all day: what the window stores of a row it
// read earlier leaves what the others stored meanwhile as it is.

#include "PrinterDetailsFixture.h"

#include "data/SQLZAMUnit.h"
#include "data/UnitVariables.h"
#include "jobs/JobIntake.h"
#include "settings/INIUnit.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

namespace {

// Another workstation: a connection of its own to the same database.
class OtherWorkstation
{
public:
    explicit OtherWorkstation(TestDatabase &db)
    {
        if (!m_database.open(db.location()))
            qFatal("Cannot open the database again: %s", qPrintable(m_database.lastError()));
        m_database.setKind(db.database().kind());
        m_query = std::make_unique<TQuery>(m_database);
    }

    // A job of `pages` A4 pages on the printer, through the job intake.
    void print(const QString &printer, int pages)
    {
        TZAMRecord r;
        r.computerName = QStringLiteral("PC12");
        r.userName = QStringLiteral("jdoe");
        r.printerName = printer;
        r.anschlussReal = QStringLiteral("PC12,LPT1:");
        r.anschluss = printer + QStringLiteral(",LPT1:");
        r.anwendung = QStringLiteral("Editor");
        r.dokumentName = QStringLiteral("Letter");
        r.paperSizeId = 9;
        r.papierBreite = 210;
        r.papierHoehe = 297;
        r.gedruckteSeiten = r.seitenZahl = pages;
        r.blackProzent = 5;
        r.startZeit = r.endZeit = nowDateTime();
        TJobIntake intake(*m_query);
        intake.setNoticeSender([](const QString &, const QString &) {});
        intake.zamDBzuordnung(r, TVBM());
    }

    // A statement run on the engine directly.
    void exec(const QString &sql)
    {
        QSqlQuery query(m_database.connection());
        if (!query.exec(sql))
            qFatal("%s: %s", qPrintable(sql), qPrintable(query.lastError().text()));
    }

private:
    TDatabase m_database;
    std::unique_ptr<TQuery> m_query;
};

} // namespace

class TestPrinterDetailsWriters : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase_data() { addEngineColumn(); }
    void init() { skipUnavailableEngine(); }

    void keepsWhatOthersStoredMeanwhile_data();
    void keepsWhatOthersStoredMeanwhile();
};

void TestPrinterDetailsWriters::keepsWhatOthersStoredMeanwhile_data()
{
    QTest::addColumn<QString>("action");
    QTest::newRow("closing") << "closing";
    QTest::newRow("counter reset") << "counter reset";
    QTest::newRow("type saved") << "type saved";
}

void TestPrinterDetailsWriters::keepsWhatOthersStoredMeanwhile()
{
    QFETCH(QString, action);
    PrinterDetailsFixture f;
    const int printer = f.rows.printer(QStringLiteral("Laser 1"), 1, 1, [](TZAMPrinter &p) {
        p.anschluss = QStringLiteral("Laser 1,LPT1:");
        p.kostenRechnungBereit = true;
    });
    const int toner = f.addType(roles::tonerBlack, 100, 5, 10000, QStringLiteral("Toner"));
    const TPrinterVBM unit = f.install(printer, toner, 10000);
    TPrinterDetailsForm &w = f.open(printer);
    f.clickInstalled(0);

    // Meanwhile a job is printed, the printer moves to another cost centre
    // and the type's capacity is corrected.
    OtherWorkstation other(f.db);
    other.print(QStringLiteral("Laser 1"), 15);
    const int costCentre = f.rows.costCentre(QStringLiteral("Sales"));
    other.exec(QStringLiteral("UPDATE P SET K1 = %1 WHERE P1 = %2").arg(costCentre).arg(printer));
    other.exec(QStringLiteral("UPDATE V SET V2 = 20000 WHERE V1 = %1").arg(toner));

    if (action == QLatin1String("closing")) {
        w.close();
    } else if (action == QLatin1String("counter reset")) {
        f.dialogs.answers = {true, true};
        QTest::mouseClick(w.ResetPrinterZaehlerBitBtn, Qt::LeftButton);
    } else {
        w.PreisEdit->setText(QStringLiteral("90"));
        QTest::mouseClick(w.SaveBitBtn, Qt::LeftButton);
        QCOMPARE(getVBM(f.q(), toner)->preis, 90.0);
    }

    const auto p = getPrinter(f.q(), printer);
    QCOMPARE(p->kostenstelleId, costCentre);
    QCOMPARE(p->anschlussReal.str(), QStringLiteral("PC12,LPT1:"));
    QVERIFY(p->kostenRechnungBereit);
    const int pages = action == QLatin1String("counter reset") ? 0 : 15;
    QCOMPARE(p->klickZaehler, pages);
    QCOMPARE(p->papierZaehler, pages);
    QCOMPARE(getVBM(f.q(), toner)->seitenKapazitaet, 20000);
    QCOMPARE(getPrinterVBM(f.q(), unit.id)->klicks, 15);
    QCOMPARE(f.db.scalar(QStringLiteral("SELECT COUNT(*) FROM O")).toInt(), 1);
    // The window holds the printer as it stored it.
    if (action != QLatin1String("type saved"))
        QCOMPARE(aktPrinter->kostenstelleId, costCentre);
}

QTEST_MAIN(TestPrinterDetailsWriters)
#include "tst_printerdetailswriters.moc"
