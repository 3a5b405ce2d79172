/*
 * Hashes and checks member passwords with scrypt through OpenSSL, in a '$'-separated text that
 * carries its own cost parameters, salt and hash. Make derives with the default parameters and a
 * random salt; Verify parses the stored text and re-derives with the parameters and length found
 * there, so rows made with other parameters still verify. Texts that do not parse fall back to a
 * clear-text comparison unless they carry the prefix.
 */
#include "app/PasswordHash.h"

#include <QByteArray>
#include <QStringList>

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

namespace nemosa {

namespace {

const QString kPrefix = QStringLiteral("$scrypt$");
constexpr int kDefaultLogN = 14; // N = 16384: about 16 MB and a few tens of milliseconds per check
constexpr int kR = 8;
constexpr int kP = 1;
constexpr int kSaltBytes = 16;
constexpr int kHashBytes = 32;

// Returns an empty array when scrypt fails, for example when the parameters exceed the memory
// limit; callers treat empty as failure.
QByteArray Derive(const QByteArray& password, const QByteArray& salt, int logN, int r, int p, int length) {
    QByteArray out(length, '\0');
    const quint64 n = quint64(1) << logN;
    // Memory limit a little above what the parameters need (128 * N * r bytes plus slack).
    const quint64 maxMem = 128ULL * n * quint64(r) * quint64(p) + (4ULL << 20);
    // With the defaults the limit is 128 × 16384 × 8 × 1 bytes, which is 16 MiB, plus 4 MiB.
    if (EVP_PBE_scrypt(password.constData(), size_t(password.size()),
                       reinterpret_cast<const unsigned char*>(salt.constData()), size_t(salt.size()), n,
                       quint64(r), quint64(p), maxMem, reinterpret_cast<unsigned char*>(out.data()),
                       size_t(out.size())) != 1)
        return QByteArray();
    return out;
}

bool SameBytes(const QByteArray& a, const QByteArray& b) {
    // Length differences return at once; only equal-length contents are compared in constant time.
    if (a.size() != b.size())
        return false;
    return CRYPTO_memcmp(a.constData(), b.constData(), size_t(a.size())) == 0;
}

struct Parsed {
    int logN = 0, r = 0, p = 0;
    QByteArray salt, hash;
    bool ok = false;
};

Parsed Parse(const QString& stored) {
    Parsed out;
    if (!stored.startsWith(kPrefix))
        return out;
    // "", "scrypt", "ln=14,r=8,p=1", salt, hash
    const QStringList parts = stored.split(QLatin1Char('$'));
    if (parts.size() != 5)
        return out;
    // Unknown keys are ignored and missing ones stay 0, which then fails the range check below.
    for (const QString& kv : parts[2].split(QLatin1Char(','))) {
        const QStringList pair = kv.split(QLatin1Char('='));
        if (pair.size() != 2)
            return out;
        bool ok = false;
        const int v = pair[1].toInt(&ok);
        if (!ok)
            return out;
        if (pair[0] == QStringLiteral("ln"))
            out.logN = v;
        else if (pair[0] == QStringLiteral("r"))
            out.r = v;
        else if (pair[0] == QStringLiteral("p"))
            out.p = v;
    }
    out.salt = QByteArray::fromBase64(parts[3].toLatin1());
    out.hash = QByteArray::fromBase64(parts[4].toLatin1());
    // The ranges bound the work a stored text can demand; for example, logN at most 20 caps N at
    // 1048576.
    out.ok = out.logN >= 1 && out.logN <= 20 && out.r >= 1 && out.r <= 32 && out.p >= 1 && out.p <= 16 &&
             !out.salt.isEmpty() && out.hash.size() >= 16 && out.hash.size() <= 64;
    return out;
}

} // namespace

QString PasswordHash::Make(const QString& password) {
    QByteArray salt(kSaltBytes, '\0');
    // Empty on a random-source or derivation failure.
    if (RAND_bytes(reinterpret_cast<unsigned char*>(salt.data()), kSaltBytes) != 1)
        return QString();
    const QByteArray hash = Derive(password.toUtf8(), salt, kDefaultLogN, kR, kP, kHashBytes);
    if (hash.isEmpty())
        return QString();
    return kPrefix + QStringLiteral("ln=%1,r=%2,p=%3$").arg(kDefaultLogN).arg(kR).arg(kP) +
           QString::fromLatin1(salt.toBase64()) + QLatin1Char('$') + QString::fromLatin1(hash.toBase64());
}

bool PasswordHash::IsHash(const QString& stored) {
    return Parse(stored).ok;
}

bool PasswordHash::Verify(const QString& password, const QString& stored) {
    // An empty stored password opens nothing, and a text that claims to be a hash but is damaged is
    // never taken for an old clear-text row (it would accept itself as the password).
    if (stored.isEmpty())
        return false;
    const Parsed parsed = Parse(stored);
    if (!parsed.ok) {
        if (stored.startsWith(kPrefix))
            return false;
        return SameBytes(password.toUtf8(), stored.toUtf8());
    }
    const QByteArray hash =
        Derive(password.toUtf8(), parsed.salt, parsed.logN, parsed.r, parsed.p, int(parsed.hash.size()));
    return !hash.isEmpty() && SameBytes(hash, parsed.hash);
}

} // namespace nemosa
