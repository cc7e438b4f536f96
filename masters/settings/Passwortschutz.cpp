/*
 * Turns a clear text into a marked string for the settings file and back again. The key is a
 * random secret kept as a single row in the tenant database; it drives both the key stream that is
 * XORed with the text and the checksum over the result. After the marker comes the Base64 form of
 * checksum, nonce and cipher bytes, in that order, and both directions depend on this layout.
 */
#include "masters/settings/Passwortschutz.h"

#include "platform/db/Database.h"

#include <QCryptographicHash>
#include <QMessageAuthenticationCode>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <QVariant>

namespace mivo::masters::settings {

namespace {

const QString kTabelle = QStringLiteral("sys_geheimnis");
constexpr int kNonce = 16;
constexpr int kPruefsumme = 16;

QByteArray zufall(int n) {
    QByteArray b(n, Qt::Uninitialized);
    QRandomGenerator::system()->generate(b.begin(), b.end());
    return b;
}

QString lesen() { return QStringLiteral("SELECT \"wert\" FROM %1 WHERE \"id\" = 1").arg(db::Database::quote(kTabelle)); }

// IF NOT EXISTS covers another workstation creating the table between the check and this
// statement.
void tabelleAnlegen(db::Database& db) {
    if (!db.tableExists(kTabelle))
        db.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (\"id\" INTEGER NOT NULL PRIMARY KEY, \"wert\" VARCHAR(100) NOT NULL)")
                    .arg(db::Database::quote(kTabelle)));
}

// The tenant's secret, made by the first workstation that needs it; a second one racing it
// reads the row the first wrote.
QByteArray geheimnis(db::Database& db) {
    const QString t = db::Database::quote(kTabelle);
    tabelleAnlegen(db);
    QVariant v = db.scalar(lesen());
    if (!v.isValid()) {
        try {
            db.exec(QStringLiteral("INSERT INTO %1 (\"id\", \"wert\") VALUES (1, ?)").arg(t),
                    {QString::fromLatin1(zufall(32).toBase64())});
        } catch (...) {
            // Another workstation wrote it first.
        }
        // Read back instead of using the bytes just made: id 1 is the primary key, so only one
        // insert can win, and each workstation must go on with the stored secret.
        v = db.scalar(lesen());
    }
    return QByteArray::fromBase64(v.toString().toLatin1());
}

// Hashes key, nonce and a block counter into 32-byte pieces until there are enough: for 40 bytes
// two blocks give 64, cut to 40. Any change here makes stored passwords unreadable.
QByteArray strom(const QByteArray& schluessel, const QByteArray& nonce, int laenge) {
    QByteArray s;
    for (quint32 block = 0; s.size() < laenge; ++block) {
        QCryptographicHash h(QCryptographicHash::Sha256);
        h.addData(schluessel);
        h.addData(nonce);
        h.addData(QByteArray::number(block));
        s += h.result();
    }
    return s.left(laenge);
}

// XOR undoes itself, so the same call enciphers and deciphers. `b` must be at least as long as
// `a`; callers ensure this by asking strom() for that length.
QByteArray verknuepfen(const QByteArray& a, const QByteArray& b) {
    QByteArray r = a;
    for (int i = 0; i < r.size(); ++i)
        r[i] = char(r[i] ^ b[i]);
    return r;
}

QByteArray pruefsumme(const QByteArray& schluessel, const QByteArray& daten) {
    return QMessageAuthenticationCode::hash(daten, schluessel, QCryptographicHash::Sha256).left(kPruefsumme);
}

}  // namespace

bool istGeschuetzt(const QString& gespeichert) { return gespeichert.startsWith(kGeschuetztMarke); }

QString passwortSchuetzen(db::Database& db, const QString& klartext) {
    if (klartext.isEmpty())
        return {};
    const QByteArray k = geheimnis(db);
    // A new nonce for each call means the same password gives a different stored text each time,
    // so stored texts cannot be compared to see whether a password changed.
    const QByteArray nonce = zufall(kNonce);
    const QByteArray klar = klartext.toUtf8();
    const QByteArray chiffre = verknuepfen(klar, strom(k, nonce, int(klar.size())));
    const QByteArray daten = nonce + chiffre;
    return kGeschuetztMarke + QString::fromLatin1((pruefsumme(k, daten) + daten).toBase64());
}

QString passwortKlartext(db::Database& db, const QString& gespeichert) {
    if (!istGeschuetzt(gespeichert))
        return gespeichert;
    const QByteArray roh = QByteArray::fromBase64(gespeichert.mid(kGeschuetztMarke.size()).toLatin1());
    // Shorter data cannot hold checksum and nonce. A password of 5 UTF-8 bytes gives 16 + 16 + 5 =
    // 37 bytes.
    if (roh.size() < kPruefsumme + kNonce)
        return {};
    // Reading never makes a secret: without one nothing protected can be opened.
    if (!db.tableExists(kTabelle))
        return {};
    const QByteArray k = geheimnis(db);
    const QByteArray daten = roh.mid(kPruefsumme);
    // Checked before deciphering, since a wrong key would otherwise yield garbage instead of the
    // empty text.
    if (pruefsumme(k, daten) != roh.left(kPruefsumme))
        return {};
    const QByteArray chiffre = daten.mid(kNonce);
    return QString::fromUtf8(verknuepfen(chiffre, strom(k, daten.left(kNonce), int(chiffre.size()))));
}

void geheimnisKopieren(db::Database& von, db::Database& nach) {
    if (!von.tableExists(kTabelle))
        return;
    const QVariant v = von.scalar(lesen());
    if (!v.isValid())
        return;
    tabelleAnlegen(nach);
    // The target's own secret is replaced, so values protected with it no longer open. A source
    // without a secret returns earlier and leaves the target untouched.
    nach.exec(QStringLiteral("DELETE FROM %1").arg(db::Database::quote(kTabelle)));
    nach.exec(QStringLiteral("INSERT INTO %1 (\"id\", \"wert\") VALUES (1, ?)").arg(db::Database::quote(kTabelle)), {v});
}

}  // namespace mivo::masters::settings
