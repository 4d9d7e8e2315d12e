#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// Who and where the program runs: the identity a print client reports with
// each job. Every routine answers with a text and never shows a message; when
// the system cannot tell, the answer is the routine's fallback text.

inline const QString defaultSambaConfigFile = QStringLiteral("/etc/samba/smb.conf");

// The log-on name of the effective user; $USER when the user database does
// not know it; empty when neither does.
QString getWindowsUserName();

// The host name without its domain, at most 19 characters (the computer name
// of a client is never longer).
QString getComputerName();

// Distribution and kernel, e.g. "Debian GNU/Linux 12 (Linux 6.1.0)";
// "Unknown" when neither can be read.
QString getWindowsVersion();

// The workgroup of the [global] section of Samba's configuration; empty when
// the configuration names none, "(n/a)" when it cannot be read.
QString getWorkGroup(const QString &sambaConfigFile = defaultSambaConfigFile);

// The local host name and the first IPv4 address it resolves to ("a.b.c.d";
// empty when it resolves to none).
void getHostIP(QString &host, QString &ip);

// The IPv4 address of the network adapter (see activeInterface()); when the
// adapter has none, that of the host name; empty when there is none at all.
QString getLocalIP();

// The adapter's hardware address as "00-1A-2B-3C-4D-5E"; "Error" when there
// is no adapter or it has no such address.
QString getMACAddress();

// The DNS domain of this machine; failing that, the Samba workgroup; else empty.
QString getDomainName(const QString &sambaConfigFile = defaultSambaConfigFile);

// The program runs on a system of the NT line's kind (multi-user, networked).
bool isWinNT();

// ---- The parts of the routines that do not depend on the machine ----

struct NetworkInterface
{
    QString name;
    unsigned flags = 0; // IFF_UP, IFF_LOOPBACK, ...
    QByteArray mac;     // hardware address, empty when unknown
    QString ipv4;       // first IPv4 address, empty when none
};

// This machine's interfaces in the system's order.
QList<NetworkInterface> networkInterfaces();

// The client's adapter: the first interface that is up and not the loopback;
// nullptr when there is none.
const NetworkInterface *activeInterface(const QList<NetworkInterface> &interfaces);

// Six bytes as upper-case hex pairs joined by "-"; "Error" for anything that is
// not an adapter address (wrong length, all zero).
QString formatMacAddress(const QByteArray &mac);

// The workgroup from the text of a Samba configuration; empty when it names none.
QString sambaWorkGroup(const QString &configText);

// Builds the version text from the text of os-release and uname's system name
// and release.
QString describeOperatingSystem(const QString &osRelease, const QString &kernelName,
                                const QString &kernelRelease);

// The domain from the NIS domain name, the fully qualified host name and the
// workgroup, in that order of preference.
QString chooseDomainName(const QString &nisDomain, const QString &fqdn, const QString &workGroup);
