#pragma once

#include "platform/db/TableMeta.h"

#include <QString>
#include <QVariantMap>
#include <vector>

namespace mivo::db {
class Database;
}

// The custom fields of an article folder: the definitions `afelder` and the folder's field table
// `zfelder<folder id>` (one row per article, key `nartid`, one column per definition).
namespace mivo::masters::properties {

struct Felddefinition {
    qint64 nid = 0;
    QString name;    // afe_cname
    QString typ;     // "Text", "Numerisch", "Datum", "Logisch", "Auswahl"
    QString kbez;    // afe_ckbez: the column
    QString auswahl; // afe_mauswahl: one choice per line
    int order = 0;
};

inline constexpr const char* kFelderFehler = "Felder konnten in Datenbank nicht angelegt werden";

QString feldtabelle(qint64 folderId);
// The folder's live definitions in their order.
std::vector<Felddefinition> felddefinitionen(db::Database& db, qint64 folderId);
// The column of a kind; false for a kind that does not exist.
bool feldSpalte(const QString& typ, db::FieldMeta& spalte);

// Creates or alters the field table after the definitions: a missing column is added, a column
// of another kind is changed to the new kind (values that read as the new kind are kept), columns
// of removed definitions stay; without definitions nothing changes. One transaction under the
// update lock; on any fault nothing changes and the German message (kFelderFehler, a line
// break, the reason) is returned; empty on success.
QString feldtabelleAufbauen(db::Database& db, qint64 folderId);

// The values of one article in the folder's field table by column; empty when it has no row.
QVariantMap feldwerteLesen(db::Database& db, qint64 folderId, qint64 artikelId);
// Writes the article's row (appended when missing) in one transaction; the German reason when it
// failed (nothing written), else empty. Only columns of the folder's definitions are written.
QString feldwerteSchreiben(db::Database& db, qint64 folderId, qint64 artikelId, const QVariantMap& werte);

// Passes the folder's definitions on to every descendant folder, replacing theirs, in one
// transaction; returns the German reason when it failed (nothing changed), else empty.
QString definitionenVererben(db::Database& db, qint64 folderId, const QString& folderKey, int user);

}  // namespace mivo::masters::properties
