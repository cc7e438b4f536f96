#pragma once

#include "exchange/accounting/Dtaus.h"
#include "platform/db/Decimal.h"

#include <QDate>
#include <QString>
#include <QVector>

#include <vector>

namespace mivo::db {
class Database;
class DataSession;
}  // namespace mivo::db

namespace mivo::exchange::accounting {

// One incoming invoice of a transfer run (the cursor `dreba`).
struct Ueberweisung {
    DtausZeile zeile;  // payee, account, bank code, purpose lines, text key, amount
    QString rechnungsnr;
    QString bank;
    db::Decimal rechnungsbetrag, gutschrift, bezahlt, skonto, einbehalt, skontobetrag;
    qint64 nergid = 0;
    QDate datum;
};

// One of the own firm's accounts offered as sender (the cursor `bank`).
struct Absenderkonto {
    QString kontoart, absender, konto, blz, bank;
};

// The own firm's bank connections; one "Konto 1" row with empty account data when it has none.
std::vector<Absenderkonto> absenderkonten(db::Database& d);

// The run over the ticked incoming invoices: every invoice row (credit notes dropped) sorted by
// payee, with what is still to be paid; `fehler` holds the German refusal to open.
struct Ueberweisungslauf {
    std::vector<Ueberweisung> zeilen;
    db::Decimal summe;
    QString fehler;
    std::vector<const Ueberweisung*> offene() const;  // amount above 0
};
Ueberweisungslauf ueberweisungenLesen(db::Database& d, const QVector<qint64>& ids);

// After an edit of `skonto` or `einbehalt`: purpose line 3 and the amount from the whole gross.
void neuBerechnen(Ueberweisung& u);

// "BLZ fehlt" / "Konto fehlt" for the first row with an amount above 0 lacking one, or that no
// row has an amount above 0; empty when fine.
QString zeilenPruefen(const std::vector<Ueberweisung>& zeilen);

std::vector<DtausZeile> dtausZeilen(const std::vector<Ueberweisung>& zeilen);

// The cursor `curReport` of "Drucken": every row (also those with nothing left to pay) by payee
// and invoice date, for the report `dtaus`.
report::Rows ueberweisungsliste(const std::vector<Ueberweisung>& zeilen);
inline constexpr const char kUeberweisungsBericht[] = "dtaus";

// Books every row with an amount above 0 as paid on `datum`, all in one transaction: a refused
// booking is told and leaves every invoice of the run untouched (result 0). An invoice whose
// bookings reach its gross in whole currency units gets `datum` as its paid date. The result is
// the number of invoices booked.
int zahlungenBuchen(db::DataSession& session, const std::vector<Ueberweisung>& zeilen, const QDate& datum);

}  // namespace mivo::exchange::accounting
