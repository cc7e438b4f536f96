/*
 * Holds the uniqueness checks for login names and badge ids, and the ISO week arithmetic for the
 * stored shift week. Both checks run through gleicherWert, which leaves out the person being
 * edited, so an unchanged value never clashes with its own row.
 */
#include "masters/persons/PersonRegeln.h"

#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"

namespace mivo::masters::persons {

namespace P = mivo::fields::person;

namespace {

// Callers must turn away a blank `wert` first, because it would match other rows whose field is
// blank.
bool gleicherWert(db::Database& db, const char* feld, const QString& wert, qint64 eigeneId) {
    // Both engines compare trimmed texts exactly (binary on SQLite, a deterministic collation
    // on PostgreSQL); the comparison here makes sure of it whatever the column's collation.
    QSqlQuery q = db.exec(db::sqlText(u"SELECT {} FROM {} WHERE row_deleted = %1 AND {} <> ? AND TRIM({}) = ?", feld, P::kTable,
                                      P::per_nid, feld)
                              .arg(db.falseLiteral()),
                          {eigeneId, wert.trimmed()});
    while (q.next())
        if (q.value(0).toString().trimmed() == wert.trimmed())
            return true;
    return false;
}

}  // namespace

bool loginVergeben(db::Database& db, const QString& login, qint64 eigeneId) {
    return !login.trimmed().isEmpty() && gleicherWert(db, P::per_cname, login, eigeneId);
}

bool karteVergeben(db::Database& db, const QString& karte, qint64 eigeneId, bool auchAlte) {
    if (karte.trimmed().isEmpty())
        return false;
    return gleicherWert(db, P::per_ccardid, karte, eigeneId) || (auchAlte && gleicherWert(db, P::per_ccard2, karte, eigeneId));
}

IsoWoche isoWoche(const QDate& tag) {
    IsoWoche w;
    w.woche = tag.weekNumber(&w.jahr);
    return w;
}

// Read on 10.01.2025, which is week 2 of 2025, a stored week 51 belongs to 2024 and a stored week
// 2 to 2025.
int wochenjahr(int woche, const QDate& heute) {
    const IsoWoche jetzt = isoWoche(heute);
    return woche > jetzt.woche ? jetzt.jahr - 1 : jetzt.jahr;
}

}  // namespace mivo::masters::persons
