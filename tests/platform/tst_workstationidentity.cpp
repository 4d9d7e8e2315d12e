// The workstation identity: the rules on fabricated data, and the routines on
// this machine.
#include "TestFixture.h"
#include "platform/WorkstationIdentity.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <net/if.h>
#include <pwd.h>
#include <unistd.h>

// Checks how a workstation describes itself: network adapter, MAC address, workgroup, operating
// system, domain and user. Most tests are tables: a slot ending in _data fills rows, and Qt Test
// then runs the slot of the same name once per row, which fetches its columns by name and compares
// one call's result. Those rows use made-up input, so they give the same answer on any machine.
// The last test calls the routines on the running machine, where it can check only the form of the
// answers and whether they agree with each other. The metatype declaration lets a list of
// interfaces be a table column.
Q_DECLARE_METATYPE(QList<NetworkInterface>)

namespace {

const unsigned up = IFF_UP | IFF_RUNNING;
const QByteArray someMac = QByteArray::fromHex("001a2b3c4d5e");

} // namespace

// The class has no fields and each test builds its own data, so a test can be run alone or in any
// order.
class TestWorkstationIdentity : public QObject
{
    Q_OBJECT

private slots:
    void adapterIsTheFirstUpAndNotLoopback_data();
    void adapterIsTheFirstUpAndNotLoopback();
    void macAddressFormat_data();
    void macAddressFormat();
    void workGroupFromSambaConfiguration_data();
    void workGroupFromSambaConfiguration();
    void workGroupWithoutConfiguration();
    void operatingSystemText_data();
    void operatingSystemText();
    void domainNamePreference_data();
    void domainNamePreference();
    void routinesOnThisMachine();
};

void TestWorkstationIdentity::adapterIsTheFirstUpAndNotLoopback_data()
{
    QTest::addColumn<QList<NetworkInterface>>("interfaces");
    QTest::addColumn<QString>("adapter");

    // Up, running and with an address, so nothing but IFF_LOOPBACK can rule it out.
    const NetworkInterface loopback{QStringLiteral("lo"), up | IFF_LOOPBACK, QByteArray(6, '\0'),
                                    QStringLiteral("127.0.0.1")};
    // Has a usable MAC address but neither the up nor the running flag, so an address alone must
    // not make it the active adapter.
    const NetworkInterface down{QStringLiteral("eth0"), IFF_BROADCAST, someMac, {}};
    const NetworkInterface wlan{QStringLiteral("wlan0"), up | IFF_BROADCAST, someMac,
                                QStringLiteral("192.168.1.20")};
    const NetworkInterface eth1{QStringLiteral("eth1"), up, QByteArray::fromHex("020000000001"),
                                QStringLiteral("10.0.0.2")};

    QTest::newRow("none") << QList<NetworkInterface>{} << QString();
    QTest::newRow("loopback only") << QList{loopback} << QString();
    QTest::newRow("down and loopback") << QList{loopback, down} << QString();
    // Both wlan0 and eth1 would do here; wlan0 is expected because it comes first. The next row
    // puts eth1 first and expects eth1.
    QTest::newRow("loopback skipped") << QList{loopback, down, wlan, eth1} << QStringLiteral("wlan0");
    QTest::newRow("order decides") << QList{eth1, wlan} << QStringLiteral("eth1");
}

void TestWorkstationIdentity::adapterIsTheFirstUpAndNotLoopback()
{
    QFETCH(QList<NetworkInterface>, interfaces);
    QFETCH(QString, adapter);

    // A null pointer means that no adapter fits, which the rows write as an empty name. The
    // fetched list stays alive until the name has been compared.
    const NetworkInterface *found = activeInterface(interfaces);
    QCOMPARE(found ? found->name : QString(), adapter);
}

void TestWorkstationIdentity::macAddressFormat_data()
{
    QTest::addColumn<QByteArray>("mac");
    QTest::addColumn<QString>("text");

    // The leading zero byte must still give two digits, 00, and the letters must be upper case.
    QTest::newRow("upper-case pairs") << someMac << QStringLiteral("00-1A-2B-3C-4D-5E");
    // Each byte is above 7F, so one treated as a signed number would not come out as two digits:
    // FF must stay FF.
    QTest::newRow("high bytes") << QByteArray::fromHex("fffefdfcfbfa") << QStringLiteral("FF-FE-FD-FC-FB-FA");
    QTest::newRow("none") << QByteArray() << QStringLiteral("Error");
    // Only six bytes make an address: three here and eight in the next row both give the error
    // text.
    QTest::newRow("too short") << QByteArray::fromHex("001a2b") << QStringLiteral("Error");
    QTest::newRow("too long") << QByteArray::fromHex("001a2b3c4d5e6f70") << QStringLiteral("Error");
    // The right length, but still refused: six zero bytes are what the loopback interface carries
    // in the adapter table above.
    QTest::newRow("all zero") << QByteArray(6, '\0') << QStringLiteral("Error");
}

void TestWorkstationIdentity::macAddressFormat()
{
    QFETCH(QByteArray, mac);
    QFETCH(QString, text);
    QCOMPARE(formatMacAddress(mac), text);
}

void TestWorkstationIdentity::workGroupFromSambaConfiguration_data()
{
    QTest::addColumn<QByteArray>("config");
    QTest::addColumn<QString>("workGroup");

    QTest::newRow("debian default") << QByteArray("#======================= Global Settings =======================\n"
                                                  "[global]\n"
                                                  "## Browsing/Identification ###\n"
                                                  "   workgroup = WORKGROUP\n"
                                                  "   server string = %h server (Samba, Ubuntu)\n"
                                                  "[homes]\n"
                                                  "   comment = Home Directories\n")
                                    << QStringLiteral("WORKGROUP");
    QTest::newRow("comments ignored") << QByteArray("[global]\n"
                                                    "# workgroup = HASH\n"
                                                    "; workgroup = SEMICOLON\n"
                                                    "workgroup = REAL\n")
                                      << QStringLiteral("REAL");
    // The global section is there but names no workgroup, so the result is empty; the value under
    // [printers] must not leak into it.
    QTest::newRow("other section ignored") << QByteArray("[printers]\n"
                                                         "workgroup = PRINTERS\n"
                                                         "[Global]\n"
                                                         "security = user\n")
                                           << QString();
    // Case and blanks are ignored in section and parameter names, even inside them, so "Work
    // Group" equals "workgroup". The value keeps its case and inner blank and loses only the
    // blanks around it.
    QTest::newRow("names ignore case and blanks") << QByteArray("[ GLOBAL ]\n"
                                                                "  Work Group=Buchhaltung Nord  \n")
                                                  << QStringLiteral("Buchhaltung Nord");
    // Lines ahead of the first section header count as global, while the later value under [homes]
    // is ignored.
    QTest::newRow("before any section") << QByteArray("WORKGROUP = EARLY\n[homes]\nworkgroup = LATE\n")
                                        << QStringLiteral("EARLY");
    QTest::newRow("last one wins") << QByteArray("[global]\nworkgroup = ONE\n[global]\nworkgroup = TWO\n")
                                   << QStringLiteral("TWO");
    // A backslash at the end of a line joins the next one to it with nothing between: VERTRIEB and
    // _SUED become VERTRIEB_SUED.
    QTest::newRow("continued line") << QByteArray("[global]\nworkgroup = VERTRIEB\\\n_SUED\n")
                                    << QStringLiteral("VERTRIEB_SUED");
    QTest::newRow("no workgroup") << QByteArray("[global]\nnetbios name = PC07\n") << QString();
    // A file that can be read but says nothing gives an empty text, unlike a missing file, which
    // gives "(n/a)".
    QTest::newRow("empty file") << QByteArray() << QString();
}

void TestWorkstationIdentity::workGroupFromSambaConfiguration()
{
    QFETCH(QByteArray, config);
    QFETCH(QString, workGroup);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("smb.conf"));
    QVERIFY(writeFile(file, config));
    QCOMPARE(getWorkGroup(file), workGroup);
}

void TestWorkstationIdentity::workGroupWithoutConfiguration()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QCOMPARE(getWorkGroup(dir.filePath(QStringLiteral("missing.conf"))), QStringLiteral("(n/a)"));
    QCOMPARE(getWorkGroup(dir.path()), QStringLiteral("(n/a)")); // a folder is no file
}

void TestWorkstationIdentity::operatingSystemText_data()
{
    QTest::addColumn<QString>("osRelease");
    QTest::addColumn<QString>("kernelName");
    QTest::addColumn<QString>("kernelRelease");
    QTest::addColumn<QString>("text");

    const QString debian = QStringLiteral("PRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\n"
                                          "NAME=\"Debian GNU/Linux\"\n"
                                          "VERSION_ID=\"12\"\n"
                                          "ID=debian\n");
    const QString linuxKernel = QStringLiteral("Linux");

    // The name is built from NAME and VERSION_ID, so "(bookworm)" from PRETTY_NAME does not
    // appear. The kernel release is cut to its leading numbers: 6.1.0-18-amd64 becomes 6.1.0.
    QTest::newRow("debian") << debian << linuxKernel << QStringLiteral("6.1.0-18-amd64")
                            << QStringLiteral("Debian GNU/Linux 12 (Linux 6.1.0)");
    QTest::newRow("no version id") << QStringLiteral("NAME='Arch Linux'\nPRETTY_NAME=\"Arch Linux\"\n") << linuxKernel
                                   << QStringLiteral("6.8.1-arch1-1") << QStringLiteral("Arch Linux (Linux 6.8.1)");
    // The file holds a backslash before each inner quote; the quotes stay and the backslashes go.
    // A release of two numbers, 5.10, is kept as it is.
    QTest::newRow("pretty name only") << QStringLiteral("PRETTY_NAME=\"My \\\"Own\\\" OS\"\n") << linuxKernel
                                      << QStringLiteral("5.10") << QStringLiteral("My \"Own\" OS (Linux 5.10)");
    // With no leading number to cut to, the release is shown whole.
    QTest::newRow("unusual release kept") << debian << linuxKernel << QStringLiteral("custom")
                                          << QStringLiteral("Debian GNU/Linux 12 (Linux custom)");
    // Without a distribution name the kernel stands alone, with no brackets around it.
    QTest::newRow("no os-release") << QString() << linuxKernel << QStringLiteral("6.1.0") << QStringLiteral("Linux 6.1.0");
    QTest::newRow("no kernel") << debian << QString() << QString() << QStringLiteral("Debian GNU/Linux 12");
    QTest::newRow("nothing") << QString() << QString() << QString() << QStringLiteral("Unknown");
}

void TestWorkstationIdentity::operatingSystemText()
{
    QFETCH(QString, osRelease);
    QFETCH(QString, kernelName);
    QFETCH(QString, kernelRelease);
    QFETCH(QString, text);
    QCOMPARE(describeOperatingSystem(osRelease, kernelName, kernelRelease), text);
}

void TestWorkstationIdentity::domainNamePreference_data()
{
    QTest::addColumn<QString>("nisDomain");
    QTest::addColumn<QString>("fqdn");
    QTest::addColumn<QString>("workGroup");
    QTest::addColumn<QString>("domain");

    QTest::newRow("nis domain") << QStringLiteral("corp.example") << QStringLiteral("pc07.lan.example")
                                << QStringLiteral("WG") << QStringLiteral("corp.example");
    // Linux reports "(none)" when no NIS domain is set, so it must count as unset. The domain then
    // is what follows the first dot of the full host name: pc07.lan.example gives lan.example.
    QTest::newRow("unset nis domain") << QStringLiteral("(none)") << QStringLiteral("pc07.lan.example")
                                      << QStringLiteral("WG") << QStringLiteral("lan.example");
    QTest::newRow("dns domain") << QString() << QStringLiteral("pc07.lan.example") << QString()
                                << QStringLiteral("lan.example");
    QTest::newRow("workgroup") << QStringLiteral("(none)") << QStringLiteral("pc07") << QStringLiteral("WG")
                               << QStringLiteral("WG");
    // There is a dot but nothing after it, so the host name yields no domain and the workgroup is
    // used.
    QTest::newRow("trailing dot only") << QString() << QStringLiteral("pc07.") << QStringLiteral("WG")
                                       << QStringLiteral("WG");
    QTest::newRow("nothing") << QStringLiteral("(none)") << QStringLiteral("pc07") << QString() << QString();
}

void TestWorkstationIdentity::domainNamePreference()
{
    QFETCH(QString, nisDomain);
    QFETCH(QString, fqdn);
    QFETCH(QString, workGroup);
    QFETCH(QString, domain);
    QCOMPARE(chooseDomainName(nisDomain, fqdn, workGroup), domain);
}

void TestWorkstationIdentity::routinesOnThisMachine()
{
    const QString computer = getComputerName();
    QVERIFY(computer.size() <= 19);
    QVERIFY(!computer.contains(QLatin1Char('.')));

    QString host;
    QString ip;
    getHostIP(host, ip);
    QVERIFY(!host.isEmpty());
    // The host name may be longer than the computer name, which has no dot and at most 19
    // characters, but must begin with it.
    QVERIFY(host.startsWith(computer));

    const QRegularExpression ipv4(QStringLiteral("^(\\d{1,3}\\.){3}\\d{1,3}$"));
    // A machine without a network may have no address. The pattern checks the form only, not that
    // each number is at most 255.
    QVERIFY(ip.isEmpty() || ipv4.match(ip).hasMatch());
    const QString localIp = getLocalIP();
    QVERIFY2(localIp.isEmpty() || ipv4.match(localIp).hasMatch(), qPrintable(localIp));

    const QString mac = getMACAddress();
    const QRegularExpression macForm(QStringLiteral("^([0-9A-F]{2}-){5}[0-9A-F]{2}$"));
    QVERIFY2(mac == QLatin1String("Error") || macForm.match(mac).hasMatch(), qPrintable(mac));
    const QList<NetworkInterface> interfaces = networkInterfaces();
    const NetworkInterface *adapter = activeInterface(interfaces);
    // The routine must agree with the steps tested above: list the interfaces, pick the active
    // one, format its address. Without an adapter the empty address gives "Error" on both sides.
    QCOMPARE(mac, formatMacAddress(adapter ? adapter->mac : QByteArray()));

    QVERIFY(!getWindowsVersion().isEmpty());
    // A user id may have no entry in the user database, as in some containers; the USER variable
    // then counts as a source. The name may be empty only if both are lacking.
    const bool userKnown = getpwuid(geteuid()) || !qEnvironmentVariableIsEmpty("USER");
    QCOMPARE(getWindowsUserName().isEmpty(), !userKnown);
    // The marker for a missing Samba configuration must not turn up as a domain name when the
    // workgroup is the last choice.
    QVERIFY(!getDomainName().contains(QLatin1String("(n/a)")));
    QVERIFY(isWinNT());
}

// Runs with a QCoreApplication, so the test needs no display. The include after it is required
// because the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(TestWorkstationIdentity)
#include "tst_workstationidentity.moc"
