#pragma once

#include "platform/db/Decimal.h"

#include <QDate>
#include <QString>
#include <optional>

namespace mivo::db {
class Database;
class DataSession;
}  // namespace mivo::db

namespace mivo::exchange::accounting {

// One cash-book entry as the form edits it; id 0 is written on OK.
struct Kassenbucheintrag {
    qint64 id = 0;
    QDate buchung;
    QString text;
    qint64 rechnung = 0, kunde = 0, lieferant = 0;
    db::Decimal ein, aus;
    bool gesperrt = false;
};

// The entries form one chain in creation order (key order, deleted ones left out): the opening
// balance of an entry is the stored balance of the one before it, 0.00 for the first.
db::Decimal kassenAnfangsbestand(db::Database& database, qint64 id);
db::Decimal kassenBestand(const db::Decimal& anfang, const Kassenbucheintrag& e);
// "Einnahmen" of an invoice: auf_nwert × (100 + its VAT rate) / 100, to cents.
db::Decimal kassenRechnungsbetrag(db::Database& database, qint64 rechnung);

// OK: the entry written (appended when new), its balance stored and the entry locked; a locked
// entry keeps its stored amounts and invoice. `anfang` is the opening balance typed after
// "Ändern", else the chain's. Every later entry's balance follows. One transaction; returns the
// entry's id.
qint64 kassenbuchSpeichern(db::DataSession& session, Kassenbucheintrag e, std::optional<db::Decimal> anfang = std::nullopt);

// After the form's own save of entry `id`: its balance (opening + receipt − payment out) stored,
// the entry locked, the later entries' balances following; one transaction. Returns the balance.
db::Decimal kassenbestandFestschreiben(db::DataSession& session, qint64 id, std::optional<db::Decimal> anfang = std::nullopt);

}  // namespace mivo::exchange::accounting
