#include "masters/exchange/Kontaktordner.h"

#include "masters/exchange/Vcard.h"
#include "masters/exchange/VcardLeser.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "platform/ini/Cp1252.h"
#include "platform/os/Einlesegrenze.h"
#include "schema/Fields.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QSaveFile>

namespace mivo::masters::exchange {

namespace AD = mivo::fields::adresse;

namespace {

const QString kUnveraendert = QStringLiteral(" Sie bleibt unverändert.");

// The cards of the folder by their UID (the first UID line of a file). A file that is too large
// or no text is not read and so never replaced; `fehler` says which.
QHash<QString, QString> karten(const QString& ordner, QStringList& fehler) {
    QHash<QString, QString> out;
    const QDir dir(ordner);
    for (const QString& name : dir.entryList({QStringLiteral("*.vcf")}, QDir::Files)) {
        const QString pfad = dir.filePath(name);
        if (const std::optional<QString> zuGross = os::zuGrossZumEinlesen(pfad)) {
            fehler << *zuGross + kUnveraendert;
            continue;
        }
        QFile f(pfad);
        if (!f.open(QIODevice::ReadOnly))
            continue;
        VcardZeilen zeilen(f);
        QByteArray zeile;
        while (zeilen.naechste(zeile)) {
            const QByteArray z = zeile.trimmed();
            if (z.size() >= 4 && z.first(4).toUpper() == "UID:") {
                out.insert(QString::fromLatin1(z.mid(4)).trimmed(), pfad);
                break;
            }
        }
        if (!zeilen.fehler().isEmpty())
            fehler << QStringLiteral("Die Datei \"%1\" wird nicht eingelesen: %2").arg(name, zeilen.fehler()) + kUnveraendert;
    }
    return out;
}

}  // namespace

Kontaktexport kontakteExportieren(db::Database& db, const std::vector<qint64>& ids, const QString& ordner) {
    Kontaktexport out;
    if (!QDir().mkpath(ordner)) {
        out.fehler << QStringLiteral("Der Ordner „%1“ kann nicht angelegt werden.").arg(QDir::toNativeSeparators(ordner));
        return out;
    }
    const QHash<QString, QString> vorhanden = karten(ordner, out.fehler);
    QStringList geschrieben;
    for (qint64 id : ids) {
        const QString text = vcardText(db, id, true);
        if (text.isEmpty()) {
            out.fehler << QStringLiteral("Adresse %1 nicht gefunden").arg(id);
            continue;
        }
        const QString uid = QString::number(id);
        const bool alt = vorhanden.contains(uid);
        const QString kurz =
            db.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", AD::adr_cmatch, AD::kTable, AD::adr_nid), {id}).toString();
        const QString pfad = alt ? vorhanden.value(uid) : freierVcfName(ordner, kurz, geschrieben);
        QByteArray bytes;
        if (!ini::encodeCp1252(text, bytes))
            bytes = text.toUtf8();
        QSaveFile f(pfad);
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit()) {
            out.fehler << QStringLiteral("„%1“ konnte nicht geschrieben werden.").arg(QDir::toNativeSeparators(pfad));
            continue;
        }
        geschrieben << pfad;
        ++(alt ? out.aktualisiert : out.neu);
    }
    return out;
}

}  // namespace mivo::masters::exchange
