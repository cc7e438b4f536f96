#pragma once

#include "office/Wiedervorlage.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariantMap>

#include <functional>
#include <optional>
#include <vector>

namespace mivo::db {
class DataSession;
}

// What filing serial letters writes besides the letter files: one follow-up entry per letter,
// its reminder, the addresses' last contact and the promotional material sent with them. Each
// run writes its rows in one transaction, so a failure leaves none of them behind.
namespace mivo::office::documents {

// One line of the material picker: quantity, name, the `material` row (0 when none was chosen).
struct Materialzeile {
    int menge = 0;
    QString material;
    qint64 nmatid = 0;
};

// The dialogs and the printer the letters reach, filled where the forms are registered. An
// empty member says in German that the function is not available, and the run writes nothing.
struct Serienbriefdienste {
    std::function<WiedervorlageAntwort(const WiedervorlageFrage&)> wiedervorlage;
    // The picker `materials`; nullopt when it was cancelled.
    std::function<std::optional<std::vector<Materialzeile>>(db::DataSession&)> materialien;
    std::function<bool(const QString& datei, const QString& drucker, QString& fehler)> drucken;
    // The print run's printer: empty the default, nullopt when the choice was cancelled.
    std::function<std::optional<QString>()> druckerWaehlen;
};
Serienbriefdienste& serienbriefdienste();

// A letter filed for an address.
struct AbgelegterBrief {
    qint64 adrid = 0;
    QString pfad;
};

// What the follow-up entries of a run carry.
struct Eintragswahl {
    QString betreff;  // full subject, "Schreiben: ..." or "Fax: ..."
    bool erinnern = false;
    QDateTime zeit;
    int person = 0;
    qint64 naufid = 0, nbesid = 0;
};

// `Anschreiben/ADR<address id>/Schreiben<yyyymmddhhmmss><endung>` below `ordner`.
QString briefpfad(const QString& ordner, qint64 adrid, const QDateTime& zeitstempel, const QString& endung);

// The entries (kind 101) and reminders of the letters and, with `kontakt`, the last contact of
// their addresses; one transaction, throws db::DbError when it fails. Returns the entries written.
int ablageEintragen(db::DataSession& session, const std::vector<AbgelegterBrief>& briefe, const Eintragswahl& wahl, bool kontakt,
                    const QDateTime& jetzt);

// The promotional material step: asks whether material went with the letters, opens the picker
// and writes one `matzuordnung` row per address of `daten` and picked line, in one transaction.
// Returns the rows written; a failure is told in German and writes none.
int materialSchritt(db::DataSession& session, const QList<QVariantMap>& daten, const QDate& heute);

// The address id of a row of `data`.
qint64 adressId(const QVariantMap& zeile);

inline const QString kNichtVerfuegbarWiedervorlage = QStringLiteral("Die Wiedervorlage ist nicht verfügbar.");

}  // namespace mivo::office::documents
