#pragma once

#include "platform/db/Decimal.h"

#include <QString>
#include <QStringList>

namespace mivo::db {
class Database;
class DataSession;
}  // namespace mivo::db

namespace mivo::articles::bom {

using db::Decimal;

// The rules of one bill-of-material line, shared by every page, list and total.

// Need per unit of the owner: a sub-line's quantity is per unit of its top-level line.
Decimal bedarf(const Decimal& nmenge, const Decimal& nmenge2, qint64 nstuid2);
// The weight that stands in totals and lists: the finished weight when it is set.
Decimal gewicht(const Decimal& ngew, const Decimal& ngew2);
// "Einzel-Gw": the weight over the divisor to 3 decimals; a divisor of 0 counts as 1.
Decimal einzelgewicht(const Decimal& ngew, const Decimal& nteiler);
// A cost type's surcharge rate in percent as the line's overhead factor: 1 + r / 100.
Decimal zuschlagFaktor(const Decimal& satz);
// An overhead factor of 0 counts as 1 wherever values are summed.
Decimal faktorOderEins(const Decimal& faktor);

// Keeps every sub-line of `stuid` in the session's buffer `alias` (the form's unfiltered line
// buffer) at the top-level line's quantity (`stu_nmenge2`); committed with the buffer.
void unterzeilenMengeSetzen(db::DataSession& session, const QString& alias, qint64 stuid, const Decimal& menge);

// What is wrong with the stored bill of material of `artnid`, one German text per fault
// (empty when every rule holds): sub-lines whose top-level line is
// missing or belongs to another article, sub-lines outside a calculation article, sub-lines
// whose `stu_nmenge2` differs from their top-level line's quantity, set times that name a line
// of another bill of material.
QStringList pruefen(db::Database& db, qint64 artnid);

}  // namespace mivo::articles::bom
