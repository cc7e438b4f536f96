#pragma once

#include "platform/db/Decimal.h"

#include <QDate>
#include <QString>
#include <optional>

namespace mivo::db {
class Database;
}

namespace mivo::purchase::invoices {

// Which date the due dates count from (workstation setting `zahldatumBerechnenNach`).
enum class Basis { Eingangsdatum = 1, Rechnungsdatum = 2 };
Basis basisEinstellung();
void basisSpeichern(Basis basis);
QDate basisdatum(Basis basis, const QDate& eingangsdatum, const QDate& rechnungsdatum);

// The date `tage` days after the base date; invalid when the base date is empty.
QDate nachTagen(const QDate& basis, int tage);
// Days from the base date to the due date, 0 while either is empty.
int nettotage(const QDate& basis, const QDate& faellig);

// A purchase payment term (`skonto`); all 0 when there is no such row.
struct Zahlungsbedingung {
    db::Decimal prozent1, prozent2;
    int tage1 = 0, tage2 = 0, netto = 0;
};
Zahlungsbedingung zahlungsbedingung(db::Database& db, qint64 skoid);

// The transfer date (`settransferdate`) while global setting "Überweisen am automatisch" is
// "1": base date + step-1 days, else step-2 days, else the days to the due date; nothing
// when the setting is off, the base date is empty or no days are given.
std::optional<QDate> ueberweisungsdatum(const QDate& basis, int tage1, int tage2, const QDate& faellig);

// Purpose line 3 after a change of step 1: from the percentage or from a typed amount;
// empty for 0.
QString zweckSkontoProzent(const db::Decimal& prozent);
QString zweckSkontoBetrag(const db::Decimal& betrag);

// The deadline of a check task: two working days before the due date (Monday to Friday, no
// holiday of `feiertag`).
QDate pruefFrist(db::Database& db, const QDate& faellig);

}  // namespace mivo::purchase::invoices
