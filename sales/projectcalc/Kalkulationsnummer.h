#pragma once

#include <QString>

namespace mivo::db {
class Database;
}

namespace mivo::sales::projectcalc {

// The number of a new calculation of the project in revision `rev`: the trimmed project number,
// "/" and the highest count among that revision's numbers plus one, at least three digits. A
// number freed by a delete below the highest is not taken again.
QString naechsteKalkulationsnummer(db::Database& database, qint64 aufid, int rev);

// The count of a number "<project>/<count>", 0 when it is not of that form.
int kalkulationsZaehler(const QString& nummer, const QString& projektnummer);

}  // namespace mivo::sales::projectcalc
