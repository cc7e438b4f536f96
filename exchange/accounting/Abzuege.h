#pragma once

#include "platform/db/Decimal.h"

#include <QString>
#include <vector>

namespace mivo::db {
class Database;
class DataSession;
}  // namespace mivo::db

namespace mivo::exchange::accounting {

// One line of a payment's deductions: every account that is not a bank account, in stored order.
struct Abzugszeile {
    qint64 konto = 0;
    QString bezeichnung;
    qint64 abzug = 0;  // the stored row, 0 when none
    db::Decimal betrag;
};

std::vector<Abzugszeile> abzugszeilen(db::Database& database, qint64 zahlung);
// OK: a row for every line that has one or whose amount is not 0 (a stored row set to 0 keeps 0),
// in one transaction. False with nothing written when a stored row is gone ("interner fehler").
bool abzuegeSpeichern(db::DataSession& session, qint64 zahlung, const std::vector<Abzugszeile>& zeilen);
db::Decimal abzugssumme(db::Database& database, qint64 zahlung);

}  // namespace mivo::exchange::accounting
