#include "frame/login/PasswordHash.h"

#include <QCryptographicHash>
#include <QPasswordDigestor>
#include <QRandomGenerator>
#include <QStringList>

namespace mivo::frame {

namespace {
const QString kPrefix = QStringLiteral("$pbkdf2-sha256$");
constexpr int kSaltBytes = 16;
constexpr int kHashBytes = 32;
int g_iterations = 120000;

QByteArray derive(const QString& normalized, const QByteArray& salt, int iterations) {
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, normalized.toUtf8(), salt,
                                              iterations, kHashBytes);
}

// Constant-time comparison: the time taken does not tell how much of a guess matched.
bool sameBytes(const QByteArray& a, const QByteArray& b) {
    if (a.size() != b.size())
        return false;
    unsigned char diff = 0;
    for (int i = 0; i < a.size(); ++i)
        diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}
}  // namespace

int passwordHashIterations() { return g_iterations; }
void setPasswordHashIterations(int iterations) { g_iterations = qMax(1, iterations); }

QString normalizedPassword(const QString& entry) { return entry.trimmed().toUpper(); }

QString hashPassword(const QString& entry) {
    QByteArray salt(kSaltBytes, Qt::Uninitialized);
    QRandomGenerator::system()->generate(salt.begin(), salt.end());
    const QByteArray hash = derive(normalizedPassword(entry), salt, g_iterations);
    return kPrefix + QString::number(g_iterations) + QLatin1Char('$') +
           QString::fromLatin1(salt.toBase64()) + QLatin1Char('$') + QString::fromLatin1(hash.toBase64());
}

bool isPasswordHash(const QString& stored) { return stored.trimmed().startsWith(kPrefix); }

PasswordCheck verifyPassword(const QString& entry, const QString& stored) {
    PasswordCheck check;
    const QString e = normalizedPassword(entry);
    const QString s = stored.trimmed();
    if (!isPasswordHash(s)) {
        check.ok = s.toUpper() == e;
        check.needsRehash = check.ok;
        return check;
    }
    const QStringList parts = s.mid(kPrefix.size()).split(QLatin1Char('$'));
    if (parts.size() != 3)
        return check;
    bool numberOk = false;
    const int iterations = parts[0].toInt(&numberOk);
    const QByteArray salt = QByteArray::fromBase64(parts[1].toLatin1());
    const QByteArray want = QByteArray::fromBase64(parts[2].toLatin1());
    if (!numberOk || iterations <= 0 || salt.isEmpty() || want.size() != kHashBytes)
        return check;
    check.ok = sameBytes(derive(e, salt, iterations), want);
    check.needsRehash = check.ok && iterations < g_iterations;
    return check;
}

}  // namespace mivo::frame
