#pragma once

#include "platform/db/Decimal.h"

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

namespace mivo::sales::quotas {

// The arithmetic of completion quotas and turnover plans, apart from any table: one row is one
// month with a percentage, an amount and (for positions) a quantity.

struct Monat {
    int monat = 0;
    int jahr = 0;
    bool operator==(const Monat&) const = default;
};
// December is followed by January of the next year.
Monat naechsterMonat(Monat m);

struct Zeile {
    int monat = 0;
    int jahr = 0;
    db::Decimal proz;
    db::Decimal wert;
    db::Decimal menge;
};

struct Summen {
    db::Decimal proz;
    db::Decimal wert;
    db::Decimal menge;
};
Summen summieren(const std::vector<Zeile>& zeilen);

// The month a new row is for and its values. `zeilen` stand in storage order: the last one is
// the row added last.
// A document quota: the first takes the whole order value at 100 % in the month of the order
// date, a later one what is left, in the month after the last row.
Zeile naechsteBelegquote(const std::vector<Zeile>& zeilen, const db::Decimal& auftragswert, const QDate& auftragsdatum);
// A position quota: as the document's, on the position value ROUND(quantity × price, 2) and
// with the quantity left.
Zeile naechstePositionsquote(const std::vector<Zeile>& zeilen, const db::Decimal& menge, const db::Decimal& vk,
                             const QDate& auftragsdatum);
// A month of a position's turnover plan: on the unrounded position value; when the rows hold
// the whole quantity already, the new one takes the whole quantity again.
Zeile naechsterPlanmonat(const std::vector<Zeile>& zeilen, const db::Decimal& menge, const db::Decimal& vk,
                         const QDate& belegdatum);

// Which value the user typed; the row's other values follow it.
enum class Eingabe { Prozent, Wert, Menge };
// Document quota on the order value; with an order value of 0 a typed amount leaves the
// percentage as it is.
void belegquoteNachEingabe(Zeile& z, Eingabe e, const db::Decimal& auftragswert);
// Position quota on quantity and unit price (the position value rounded to 2 decimals).
void positionsquoteNachEingabe(Zeile& z, Eingabe e, const db::Decimal& menge, const db::Decimal& vk);
// Plan month on quantity and unit price (the unrounded position value).
void planNachEingabe(Zeile& z, Eingabe e, const db::Decimal& menge, const db::Decimal& vk);

inline const char* const kPlanUeber100 = "Planung überschreitet 100%";

}  // namespace mivo::sales::quotas
