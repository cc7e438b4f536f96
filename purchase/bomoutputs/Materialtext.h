#pragma once

#include "platform/db/Decimal.h"

#include <QString>
#include <optional>

namespace mivo::db {
class Database;
}

namespace mivo::purchase::bomoutputs {

// `convmat`: thickness with one decimal in the workstation's number format and " mm ", then
// the trimmed grade, a blank and the surface text ("5,0 mm S235JR verzinkt").
QString convmat(const db::Decimal& ndick, const QString& cwerks, const QString& cobf);

// What `getmat` reads of the position: as the caller's session holds it, unsaved edits included.
struct Positionsmaterial {
    qint64 adt_nid = 0;
    QString cmaterial;   // the stored text
    bool lmatman = false;
    qint64 nartid3 = 0;  // material article
    qint64 nartid2 = 0;  // master article
};
// The position as stored; nullopt when there is none.
std::optional<Positionsmaterial> gespeichertePosition(db::Database& db, qint64 nadtid);

// `getmat`: the material text of a position worked out from its material or master article,
// else from the article bound to it (a laser article's sheet, or the one sheet its bill of
// material names); the stored text where it was set by hand or nothing else decides. Reads
// only. `kurzAlsBasis` is the global "Kurzbezeichnung als Basismaterial".
QString getmat(db::Database& db, const Positionsmaterial& position, bool lonlyname, bool kurzAlsBasis);
// The global setting "Kurzbezeichnung als Basismaterial" (default "0") is "1".
bool kurzAlsBasismaterial();
// The stored position, the setting read from the global settings; empty without a position.
QString getmat(db::Database& db, qint64 nadtid, bool lonlyname);

// The schema update's one-time fill: every live position whose worked-out text differs from
// its stored one gets it (up to the field's 60 characters). Runs in the caller's transaction.
void materialtexteFuellen(db::Database& db);

}  // namespace mivo::purchase::bomoutputs
