/*
 * Seals an FTP password into a marked text for storage and opens it again. Sealing XORs the text
 * with a key stream made from a stored key and a fresh nonce, then appends a checksum; opening
 * verifies the checksum before it decodes. Both directions need the same key from the global
 * settings.
 */
#include "masters/FtpPasswort.h"

#include "frame/core/GlobalSettings.h"

#include <QCryptographicHash>
#include <QMessageAuthenticationCode>
#include <QRandomGenerator>

namespace mivo::masters {

namespace {

// Tells sealed values from plain ones. With another mark, values already stored would be taken for
// plain text.
const QString kMarke = QStringLiteral("s1:");
const QString kSchluesselEintrag = QStringLiteral("ftpschluessel");
// Both lengths are part of the stored format: opening cuts the nonce and the checksum off by them.
constexpr int kNonce = 8;
constexpr int kTag = 8;

QByteArray zufall(int n) {
    QByteArray out(n, Qt::Uninitialized);
    for (int i = 0; i < n; ++i)
        out[i] = char(QRandomGenerator::system()->bounded(256));
    return out;
}

// The key is created on first use. If the entry is replaced later, values sealed before fail the
// checksum and open as empty.
QByteArray schluessel() {
    QString hex = frame::getglobsetting(kSchluesselEintrag).trimmed();
    if (hex.size() < 32) {
        hex = QString::fromLatin1(zufall(32).toHex());
        frame::saveglobsetting(kSchluesselEintrag, hex);
        // Read back: another workstation may have written its key first.
        const QString stored = frame::getglobsetting(kSchluesselEintrag).trimmed();
        if (stored.size() >= 32)
            hex = stored;
    }
    return QByteArray::fromHex(hex.toLatin1());
}

// Derives a separate key per purpose, so the stream and the checksum do not share one.
QByteArray ableiten(const QByteArray& key, const char* zweck) {
    return QMessageAuthenticationCode::hash(QByteArray(zweck), key, QCryptographicHash::Sha256);
}

// HMAC-SHA256 in counter mode as the key stream.
QByteArray strom(const QByteArray& key, const QByteArray& nonce, int laenge) {
    QByteArray out;
    // Each block gives 32 bytes, so 56 bytes of text take two blocks, cut from 64 to 56.
    for (quint32 block = 0; out.size() < laenge; ++block) {
        QByteArray eingabe = nonce;
        eingabe.append(char(block >> 24)).append(char(block >> 16)).append(char(block >> 8)).append(char(block));
        out += QMessageAuthenticationCode::hash(eingabe, key, QCryptographicHash::Sha256);
    }
    return out.left(laenge);
}

QByteArray pruefsumme(const QByteArray& key, const QByteArray& daten) {
    return QMessageAuthenticationCode::hash(daten, key, QCryptographicHash::Sha256).left(kTag);
}

}  // namespace

bool ftpPasswortVersiegelt(const QString& gespeichert) { return gespeichert.trimmed().startsWith(kMarke); }

QString ftpPasswortVersiegeln(const QString& klartext) {
    if (klartext.isEmpty())
        return {};
    const QByteArray key = schluessel();
    // 56 bytes of text seal to 99 characters: the width of adr_cftppwd.
    QString text = klartext.left(kFtpPasswortMax);
    // Counts bytes, not characters: an umlaut takes two in UTF-8. 8 + 56 + 8 bytes make 96 Base64
    // characters, plus 3 for the mark.
    while (text.toUtf8().size() > 56)
        text.chop(1);
    const QByteArray klar = text.toUtf8();
    // New for each call, so the same password seals to a different text every time and stored
    // values cannot be compared.
    const QByteArray nonce = zufall(kNonce);
    const QByteArray s = strom(ableiten(key, "ftp-strom"), nonce, int(klar.size()));
    QByteArray geheim(klar.size(), Qt::Uninitialized);
    for (int i = 0; i < klar.size(); ++i)
        geheim[i] = char(klar[i] ^ s[i]);
    const QByteArray rumpf = nonce + geheim;
    return kMarke + QString::fromLatin1((rumpf + pruefsumme(ableiten(key, "ftp-tag"), rumpf)).toBase64());
}

QString ftpPasswortOeffnen(const QString& gespeichert) {
    const QString text = gespeichert.trimmed();
    // A value without the mark is returned as it stands, trimmed.
    if (!ftpPasswortVersiegelt(text))
        return text;
    const QByteArray roh = QByteArray::fromBase64(text.mid(kMarke.size()).toLatin1());
    if (roh.size() < kNonce + kTag)
        return {};
    const QByteArray key = schluessel();
    const QByteArray rumpf = roh.left(roh.size() - kTag);
    // Covers nonce and sealed text. A mismatch gives an empty result, the same as an empty
    // password.
    if (pruefsumme(ableiten(key, "ftp-tag"), rumpf) != roh.right(kTag))
        return {};
    const QByteArray nonce = rumpf.left(kNonce);
    const QByteArray geheim = rumpf.mid(kNonce);
    const QByteArray s = strom(ableiten(key, "ftp-strom"), nonce, int(geheim.size()));
    QByteArray klar(geheim.size(), Qt::Uninitialized);
    for (int i = 0; i < geheim.size(); ++i)
        klar[i] = char(geheim[i] ^ s[i]);
    return QString::fromUtf8(klar);
}

}  // namespace mivo::masters
