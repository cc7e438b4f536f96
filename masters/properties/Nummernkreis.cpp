/*
 * Checks the settings of a number range and reads or changes the counter that belongs to it.
 * zaehlerSchluessel() builds the key under which zaehlerLesen() and zaehlerAendern() find the
 * counter's row. Problems the user can correct come back as German text, with an empty string for
 * success.
 */
#include "masters/properties/Nummernkreis.h"

#include "frame/data/CounterStore.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/LiveRows.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"

namespace mivo::masters::properties {

namespace Z = mivo::fields::ntabelle;

// Stops at the first problem found. Equal bounds are allowed and give a range of one number; empty
// masks pass too.
QString bereichPruefen(const Nummernbereich& b) {
    if (b.bis < b.von)
        return QStringLiteral("Die Nummer \"bis\" (%1) liegt unter \"von\" (%2). Bitte geben Sie einen gültigen Nummernbereich ein.")
            .arg(b.bis)
            .arg(b.von);
    if (b.maske.size() > kMaskeBreite)
        return QStringLiteral("Die Maske \"%1\" ist länger als %2 Zeichen.").arg(b.maske).arg(kMaskeBreite);
    if (b.maske2.size() > kMaskeBreite)
        return QStringLiteral("Die Storno-Maske \"%1\" ist länger als %2 Zeichen.").arg(b.maske2).arg(kMaskeBreite);
    if (b.typ < 1 || b.typ > 5)
        return QStringLiteral("Die Rücksetzregel %1 gibt es nicht.").arg(b.typ);
    return {};
}

// For the key "RE" and 5 March 2024, rule 2 gives "$RE202403" and rule 3 gives "$RE2024". An empty
// typ equals neither number, so it gets no suffix.
QString zaehlerSchluessel(const QString& key, std::optional<int> typ, const QDate& datum) {
    QString z = QStringLiteral("$") + key.trimmed();
    if (typ == 2)
        z += datum.toString(QStringLiteral("yyyyMM"));
    else if (typ == 3)
        z += datum.toString(QStringLiteral("yyyy"));
    return z;
}

std::optional<qint64> zaehlerLesen(db::Database& db, const QString& zaehlerKey) {
    const QVariant v = db.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND ", Z::nta_nwert, Z::kTable, Z::nta_ctabelle) +
                                     db::liveRows(db),
                                 {zaehlerKey});
    // A row holding NULL is reported like a missing one; a counter standing at 0 is a real value
    // and is returned.
    if (!v.isValid() || v.isNull())
        return std::nullopt;
    return v.toLongLong();
}

QString zaehlerAendern(db::Database& db, const QString& zaehlerKey, qint64 wert) {
    if (!zaehlerLesen(db, zaehlerKey))
        return QStringLiteral("Der Zähler \"%1\" ist nicht vorhanden; er wurde nicht geändert.").arg(zaehlerKey);
    try {
        // The callback ignores the current number it is given and returns the wanted one, so the
        // counter is set, not advanced.
        frame::withLockedCounter(db, zaehlerKey, [wert](qint64) { return std::optional<qint64>(wert); });
    } catch (const db::DbError& e) {
        if (e.kind() == db::DbErrorKind::Lock)
            return QStringLiteral("Der Zähler \"%1\" wird gerade von einem anderen Benutzer verwendet; er wurde nicht geändert.")
                .arg(zaehlerKey);
        return QStringLiteral("Der Zähler \"%1\" konnte nicht geändert werden: %2").arg(zaehlerKey, QString::fromUtf8(e.what()));
    }
    return {};
}

}  // namespace mivo::masters::properties
