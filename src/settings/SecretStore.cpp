/*
 * Encrypts and decrypts short secrets with a key file in the user's configuration folder.
 * protectSecret creates the key if there is none and returns prefix plus Base64 text; revealSecret
 * recognises the prefix, takes the parts apart again and decrypts with the same key. Both load the
 * key afresh on each call that needs it, into an object that wipes itself. Losing or replacing the
 * key file makes the values stored with it undecryptable.
 */
#include "settings/SecretStore.h"

#include "base/Errors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <sodium.h>

namespace {

const QString protectedPrefix = QStringLiteral("zamsec1:");
constexpr auto ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

// The key in memory, wiped when it goes.
class SecretKey
{
public:
    SecretKey() { sodium_memzero(m_bytes, sizeof m_bytes); }
    ~SecretKey() { sodium_memzero(m_bytes, sizeof m_bytes); }
    SecretKey(const SecretKey &) = delete;
    SecretKey &operator=(const SecretKey &) = delete;
    unsigned char *data() { return m_bytes; }

private:
    unsigned char m_bytes[crypto_secretbox_KEYBYTES];
};

QString keyPath()
{
    return QDir(secretsFolder()).filePath(QStringLiteral("secret.key"));
}

// sodium_init returns 1 when the library is already initialised, so calling this before each
// operation is fine and only a negative result is an error.
void initialiseSodium()
{
    if (sodium_init() < 0)
        throw ZamError(QStringLiteral("The encryption library cannot be initialised."));
}

// Succeeds only when the file holds exactly the key length: a shorter file fails the count, a
// longer one the atEnd test.
bool readKey(SecretKey &key)
{
    QFile file(keyPath());
    if (!file.open(QIODevice::ReadOnly))
        return false;
    return file.read(reinterpret_cast<char *>(key.data()), crypto_secretbox_KEYBYTES) == crypto_secretbox_KEYBYTES
        && file.atEnd();
}

void createKey(SecretKey &key)
{
    const QString folder = secretsFolder();
    QDir parent = QFileInfo(folder).dir();
    if (!QFileInfo::exists(folder)
        && !(parent.mkpath(QStringLiteral(".")) && parent.mkdir(folder, ownerOnly | QFileDevice::ExeOwner)))
        throw ZamError(QStringLiteral("The folder %1 cannot be created.").arg(QDir::toNativeSeparators(folder)));
    randombytes_buf(key.data(), crypto_secretbox_KEYBYTES);
    QFile file(keyPath());
    // NewOnly makes the open fail when a key file has appeared meanwhile; overwriting it would
    // make values encrypted with that key undecryptable.
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly, ownerOnly)
        || file.write(reinterpret_cast<const char *>(key.data()), crypto_secretbox_KEYBYTES) != crypto_secretbox_KEYBYTES
        || !file.flush())
        throw ZamError(QStringLiteral("The key file %1 cannot be written.").arg(QDir::toNativeSeparators(keyPath())));
}

} // namespace

QString secretsFolder()
{
    const QString configured = qEnvironmentVariable("ZAM_CONFIG_DIR");
    if (!configured.isEmpty())
        return configured;
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
        .filePath(QStringLiteral("zamolin-analyser"));
}

QString protectSecret(const QString &plain)
{
    if (plain.isEmpty())
        return QString();
    initialiseSodium();
    SecretKey key;
    if (!readKey(key)) {
        // A key file that is there but unusable must not be replaced, as values stored earlier may
        // depend on it. Only a missing one leads to a new key.
        if (QFileInfo::exists(keyPath()))
            throw ZamError(QStringLiteral("The key file %1 cannot be read.").arg(QDir::toNativeSeparators(keyPath())));
        createKey(key);
    }
    const QByteArray message = plain.toUtf8();
    // The layout is nonce (24 bytes), MAC (16), then the encrypted text. A password of 10 bytes
    // gives 50 bytes, which are 68 Base64 characters and 76 with the prefix.
    QByteArray sealed(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + message.size(), Qt::Uninitialized);
    auto *nonce = reinterpret_cast<unsigned char *>(sealed.data());
    // A nonce must not repeat under the same key, so each call draws a new one; the same password
    // therefore gives a different stored text each time.
    randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES, reinterpret_cast<const unsigned char *>(message.constData()),
                          message.size(), nonce, key.data());
    return protectedPrefix + QString::fromLatin1(sealed.toBase64());
}

bool isProtectedSecret(const QString &stored)
{
    return stored.startsWith(protectedPrefix);
}

std::optional<QString> revealSecret(const QString &stored)
{
    if (!isProtectedSecret(stored))
        return stored;
    const auto decoded = QByteArray::fromBase64Encoding(stored.mid(protectedPrefix.size()).toLatin1(),
                                                        QByteArray::AbortOnBase64DecodingErrors);
    const QByteArray &sealed = decoded.decoded;
    constexpr qsizetype overhead = crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES;
    initialiseSodium();
    SecretKey key;
    // The length test must come before the subtraction below: 39 decoded bytes less the overhead
    // of 40 would give a negative message size.
    if (!decoded || sealed.size() < overhead || !readKey(key))
        return std::nullopt;
    const auto *nonce = reinterpret_cast<const unsigned char *>(sealed.constData());
    QByteArray message(sealed.size() - overhead, Qt::Uninitialized);
    if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char *>(message.data()), nonce + crypto_secretbox_NONCEBYTES,
                                   sealed.size() - crypto_secretbox_NONCEBYTES, nonce, key.data()) != 0)
        return std::nullopt;
    return QString::fromUtf8(message);
}
