/*
 * Gathers user, host, network and system details from the C library, /etc and /sys, and turns them
 * into short texts. The routines that ask the machine hand their raw answers to others that work
 * on their arguments alone, such as describeOperatingSystem() and chooseDomainName(). Address and
 * hardware address both come from the adapter that activeInterface() picks out of
 * networkInterfaces(). Nothing is kept between calls, so each call asks the system again.
 */
#include "platform/WorkstationIdentity.h"

#include "base/TText.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringList>

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netdb.h>
#include <netpacket/packet.h>
#include <pwd.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

namespace {

const QString notAvailable = QStringLiteral("(n/a)");

std::optional<QString> readTextFile(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return std::nullopt;
    return QString::fromUtf8(file.readAll());
}

QString hostName()
{
    char name[256] = {};
    // One byte less than the zeroed buffer holds is offered, so the text ends in a null even when
    // the name is cut.
    if (gethostname(name, sizeof name - 1) != 0)
        return {};
    return QString::fromLocal8Bit(name);
}

// What getaddrinfo answers for the host name; empty when it fails.
using AddressList = std::unique_ptr<addrinfo, decltype(&freeaddrinfo)>;
AddressList resolve(const QString &host, int flags)
{
    addrinfo hints = {};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = flags;
    addrinfo *result = nullptr;
    // After a failure the pointer is set to null, so that freeaddrinfo is not run on something
    // getaddrinfo never handed out.
    if (host.isEmpty() || getaddrinfo(host.toLocal8Bit().constData(), nullptr, &hints, &result) != 0)
        result = nullptr;
    return AddressList(result, &freeaddrinfo);
}

// The address must be of family AF_INET, since it is cast unchecked; resolve() asks for that
// family alone, and networkInterfaces() tests for it.
QString ipv4Text(const sockaddr *address)
{
    char text[INET_ADDRSTRLEN] = {};
    const auto *in = reinterpret_cast<const sockaddr_in *>(address);
    if (!inet_ntop(AF_INET, &in->sin_addr, text, sizeof text))
        return {};
    return QString::fromLatin1(text);
}

QString fullyQualifiedHostName()
{
    const QString host = hostName();
    // A name that already has a dot is taken as complete, which saves the resolver query.
    if (host.contains(QLatin1Char('.')))
        return host;
    const AddressList addresses = resolve(host, AI_CANONNAME);
    if (addresses && addresses->ai_canonname)
        return QString::fromLocal8Bit(addresses->ai_canonname);
    return host;
}

QString nisDomainName()
{
    char name[256] = {};
    if (getdomainname(name, sizeof name - 1) != 0)
        return {};
    return QString::fromLocal8Bit(name);
}

// "aa:bb:cc:dd:ee:ff" as the kernel shows it under /sys/class/net.
QByteArray sysfsHardwareAddress(const QString &interfaceName)
{
    const auto text = readTextFile(QStringLiteral("/sys/class/net/%1/address").arg(interfaceName));
    if (!text)
        return {};
    // fromHex skips whatever is no hex digit, so the colons need no removing: "00:1a:2b:3c:4d:5e"
    // gives six bytes.
    return QByteArray::fromHex(text->trimmed().toLatin1());
}

// Samba ignores case and every blank in section and parameter names.
QString sambaName(const QString &name)
{
    QString folded = name.toLower();
    folded.remove(QRegularExpression(QStringLiteral("\\s")));
    return folded;
}

// A value of os-release as the shell would read it: quotes and escapes removed.
QString unquoted(QString value)
{
    // The length test keeps a lone quote from counting as both the opening and the closing one.
    if (value.size() >= 2 && (value.front() == QLatin1Char('"') || value.front() == QLatin1Char('\''))
        && value.back() == value.front()) {
        value = value.mid(1, value.size() - 2);
        // Drops the backslash before a backslash, double quote, dollar sign or backtick; before
        // other characters it stays.
        value.replace(QRegularExpression(QStringLiteral("\\\\([\\\\\"$`])")), QStringLiteral("\\1"));
    }
    return value;
}

QString osReleaseValue(const QString &osRelease, const QString &key)
{
    // Only blanks may stand before the key, so NAME does not match the line PRETTY_NAME=. The key
    // goes into the pattern unescaped and must hold no special characters.
    const QRegularExpression line(QStringLiteral("^\\s*%1=(.*)$").arg(key),
                                  QRegularExpression::MultilineOption);
    const QRegularExpressionMatch match = line.match(osRelease);
    return match.hasMatch() ? unquoted(match.captured(1).trimmed()) : QString();
}

} // namespace

QString getWindowsUserName()
{
    // The strings of the entry lie in this buffer, so it has to live until the name has been
    // copied.
    std::vector<char> buffer(16384);
    passwd entry = {};
    passwd *found = nullptr;
    // An unknown user is no error for getpwuid_r: it returns 0 and leaves found null, hence both
    // tests.
    if (getpwuid_r(geteuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_name)
        return QString::fromLocal8Bit(found->pw_name);
    return qEnvironmentVariable("USER");
}

QString getComputerName()
{
    return leftCharacters(hostName().section(QLatin1Char('.'), 0, 0), 19);
}

QString getWindowsVersion()
{
    // The second path is tried only when the first file cannot be opened, not when it lacks a
    // value.
    auto osRelease = readTextFile(QStringLiteral("/etc/os-release"));
    if (!osRelease)
        osRelease = readTextFile(QStringLiteral("/usr/lib/os-release"));
    utsname system = {};
    if (uname(&system) != 0)
        system = {};
    return describeOperatingSystem(osRelease.value_or(QString()), QString::fromLocal8Bit(system.sysname),
                                   QString::fromLocal8Bit(system.release));
}

QString getWorkGroup(const QString &sambaConfigFile)
{
    const auto config = readTextFile(sambaConfigFile);
    return config ? sambaWorkGroup(*config) : notAvailable;
}

void getHostIP(QString &host, QString &ip)
{
    // The host name is set even when no address is found for it.
    host = hostName();
    const AddressList addresses = resolve(host, 0);
    ip = addresses ? ipv4Text(addresses->ai_addr) : QString();
}

QString getLocalIP()
{
    // The list needs a variable of its own, because the adapter found below points into it.
    const QList<NetworkInterface> interfaces = networkInterfaces();
    const NetworkInterface *adapter = activeInterface(interfaces);
    if (adapter && !adapter->ipv4.isEmpty())
        return adapter->ipv4;
    QString host;
    QString ip;
    getHostIP(host, ip);
    return ip;
}

QString getMACAddress()
{
    const QList<NetworkInterface> interfaces = networkInterfaces();
    const NetworkInterface *adapter = activeInterface(interfaces);
    return formatMacAddress(adapter ? adapter->mac : QByteArray());
}

QString getDomainName(const QString &sambaConfigFile)
{
    // An unreadable configuration counts as an empty one here, so that "(n/a)" is not given out as
    // a domain.
    const QString workGroup = sambaWorkGroup(readTextFile(sambaConfigFile).value_or(QString()));
    return chooseDomainName(nisDomainName(), fullyQualifiedHostName(), workGroup);
}

bool isWinNT()
{
    return true;
}

QList<NetworkInterface> networkInterfaces()
{
    ifaddrs *list = nullptr;
    if (getifaddrs(&list) != 0)
        return {};
    const std::unique_ptr<ifaddrs, decltype(&freeifaddrs)> owner(list, &freeifaddrs);

    QList<NetworkInterface> interfaces;
    // getifaddrs lists an entry per address, so one interface can turn up several times; entries
    // of the same name are merged, and the first hardware and IPv4 address found are kept.
    for (const ifaddrs *entry = list; entry; entry = entry->ifa_next) {
        const QString name = QString::fromLocal8Bit(entry->ifa_name);
        auto it = std::find_if(interfaces.begin(), interfaces.end(),
                               [&](const NetworkInterface &known) { return known.name == name; });
        if (it == interfaces.end())
            it = interfaces.insert(interfaces.end(), NetworkInterface{name, entry->ifa_flags, {}, {}});
        // An interface without an address still stays in the list, with its name and flags.
        if (!entry->ifa_addr)
            continue;
        if (entry->ifa_addr->sa_family == AF_PACKET && it->mac.isEmpty()) {
            const auto *link = reinterpret_cast<const sockaddr_ll *>(entry->ifa_addr);
            // The length the kernel reports can exceed the eight bytes of sll_addr, as with
            // InfiniBand's 20-byte addresses; the limit prevents reading past the field.
            const int length = qMin<int>(link->sll_halen, sizeof link->sll_addr);
            it->mac = QByteArray(reinterpret_cast<const char *>(link->sll_addr), length);
        } else if (entry->ifa_addr->sa_family == AF_INET && it->ipv4.isEmpty()) {
            it->ipv4 = ipv4Text(entry->ifa_addr);
        }
    }
    // Some sandboxes hide the link-layer entries; the kernel still shows the address.
    for (NetworkInterface &interface : interfaces) {
        if (interface.mac.isEmpty())
            interface.mac = sysfsHardwareAddress(interface.name);
    }
    return interfaces;
}

const NetworkInterface *activeInterface(const QList<NetworkInterface> &interfaces)
{
    for (const NetworkInterface &interface : interfaces) {
        if ((interface.flags & IFF_UP) && !(interface.flags & IFF_LOOPBACK))
            return &interface;
    }
    return nullptr;
}

QString formatMacAddress(const QByteArray &mac)
{
    // An empty array, which getMACAddress() passes when there is no adapter, fails the length
    // test.
    if (mac.size() != 6 || mac.count('\0') == mac.size())
        return QStringLiteral("Error");
    QStringList pairs;
    // The cast to quint8 keeps a byte such as 0xAB from being taken as negative where char is
    // signed.
    for (const char byte : mac)
        pairs << QStringLiteral("%1").arg(quint8(byte), 2, 16, QLatin1Char('0')).toUpper();
    return pairs.join(QLatin1Char('-'));
}

// Joins continued lines first, then follows the sections, noting whether the current one is
// global. When the parameter occurs more than once there, the last value wins.
QString sambaWorkGroup(const QString &configText)
{
    QString workGroup;
    bool inGlobal = true; // parameters before the first section are global
    QString logicalLine;
    for (const QString &physicalLine : configText.split(QLatin1Char('\n'))) {
        logicalLine += physicalLine;
        // "workgroup = OFF\" followed by "ICE" is read as "workgroup = OFFICE". This comes before
        // the test for comments, so a comment ending in a backslash takes the next line with it.
        if (logicalLine.endsWith(QLatin1Char('\\'))) { // continued on the next line
            logicalLine.chop(1);
            continue;
        }
        const QString line = logicalLine.trimmed();
        logicalLine.clear();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')) || line.startsWith(QLatin1Char(';')))
            continue;
        if (line.startsWith(QLatin1Char('['))) {
            // "[ Global ]" counts as well, since sambaName() folds case and removes blanks.
            inGlobal = sambaName(line.mid(1).section(QLatin1Char(']'), 0, 0)) == QLatin1String("global");
            continue;
        }
        // Only the first equals sign divides name from value; a line without one, or with nothing
        // before it, is passed over.
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (inGlobal && equals > 0 && sambaName(line.left(equals)) == QLatin1String("workgroup"))
            workGroup = line.mid(equals + 1).trimmed();
    }
    return workGroup;
}

QString describeOperatingSystem(const QString &osRelease, const QString &kernelName,
                                const QString &kernelRelease)
{
    QString distribution = osReleaseValue(osRelease, QStringLiteral("NAME"));
    const QString version = osReleaseValue(osRelease, QStringLiteral("VERSION_ID"));
    // The version is added to NAME only; PRETTY_NAME, the substitute, is used as it stands.
    if (distribution.isEmpty())
        distribution = osReleaseValue(osRelease, QStringLiteral("PRETTY_NAME"));
    else if (!version.isEmpty())
        distribution += QLatin1Char(' ') + version;

    // "6.1.0-18-amd64" -> "6.1.0": the build suffix says nothing to a reader.
    const QRegularExpressionMatch number =
        QRegularExpression(QStringLiteral("^\\d+(\\.\\d+)*")).match(kernelRelease);
    // A release that does not begin with a digit is kept whole.
    const QString release = number.hasMatch() ? number.captured() : kernelRelease;
    const QString kernel = QStringList{kernelName, release}.join(QLatin1Char(' ')).trimmed();

    if (distribution.isEmpty() && kernel.isEmpty())
        return QStringLiteral("Unknown");
    // One of the two is empty here, so joining them gives the other without empty parentheses.
    if (distribution.isEmpty() || kernel.isEmpty())
        return distribution + kernel;
    return QStringLiteral("%1 (%2)").arg(distribution, kernel);
}

QString chooseDomainName(const QString &nisDomain, const QString &fqdn, const QString &workGroup)
{
    // Linux reports "(none)" as long as no NIS domain is set, so that text counts as no answer.
    if (!nisDomain.isEmpty() && nisDomain != QLatin1String("(none)"))
        return nisDomain;
    // Everything after the first dot: "ws12.example.org" gives "example.org", and a name without a
    // dot gives nothing, which leads to the workgroup.
    const QString dnsDomain = fqdn.section(QLatin1Char('.'), 1);
    return dnsDomain.isEmpty() ? workGroup : dnsDomain;
}
