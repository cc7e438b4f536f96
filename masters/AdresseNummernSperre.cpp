#include "masters/AdresseNummernSperre.h"

#include "frame/data/CounterStore.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"

namespace mivo::masters {

void adressNummernSperren(db::Database& db) {
    if (!db.inTransaction())
        throw db::DbError(db::DbErrorKind::Other,
                          QStringLiteral("Die Adressnummern können nur innerhalb einer Transaktion gesperrt werden."));
    // The counter row serves as the lock row: inside the caller's transaction it stays locked
    // until that one ends (SQLite: the write lock of BEGIN IMMEDIATE; PostgreSQL: FOR UPDATE).
    frame::withLockedCounter(db, QStringLiteral("ADRESSE.NUMMERN"), [](qint64) { return std::optional<qint64>{}; });
}

}  // namespace mivo::masters
