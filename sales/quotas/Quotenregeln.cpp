/*
 * Calculates quota and plan rows from plain values, without touching a cursor. New rows go through
 * naechste, which sums the existing ones and hands out either the full value or the remainder; its
 * three callers differ in rounding and in how they treat the quantity. The functions for typed
 * input take a row in which one field has just changed and recalculate the others from it in
 * place.
 */
#include "sales/quotas/Quotenregeln.h"

#include "sales/documents/SqlWerte.h"

namespace mivo::sales::quotas {

using db::Decimal;

namespace {
const Decimal kHundert(100);

// Callers test b for zero before they divide.
Decimal geteilt(const Decimal& a, const Decimal& b) { return checked(Decimal::div(a, b)); }
Decimal r2(const Decimal& d) { return rounded(d, 2); }

// The shared rule of the three kinds: the first row takes it all, a later one the rest.
Zeile naechste(const std::vector<Zeile>& zeilen, const Decimal& wert, const Decimal& menge, const QDate& datum) {
    const Summen s = summieren(zeilen);
    Zeile z;
    // The summed amounts decide, not the number of rows: rows that add up to 0 still lead to a row
    // with the full value in the month of the date.
    if (s.wert.isZero()) {
        const bool gesetzt = datum.isValid() && datum.year() > 1;  // the empty date reads as 0001-01-01
        z.monat = gesetzt ? datum.month() : 0;
        z.jahr = gesetzt ? datum.year() : 0;
        z.wert = wert;
        z.proz = kHundert;
        z.menge = menge;
        return z;
    }
    // Counts on from the row added last, even if another one has a later month: after June and
    // then March comes April.
    const Monat m = zeilen.empty() ? Monat{} : naechsterMonat({zeilen.back().monat, zeilen.back().jahr});
    z.monat = m.monat;
    z.jahr = m.jahr;
    // With a value of 1000 and one row of 400 at 40 %, this leaves 600 and 60 %. Rows above the
    // total give a negative rest.
    z.wert = minus(wert, s.wert);
    z.proz = minus(kHundert, s.proz);
    z.menge = minus(menge, s.menge);
    return z;
}
}  // namespace

Monat naechsterMonat(Monat m) {
    if (m.monat >= 12)
        return {1, m.jahr + 1};
    return {m.monat + 1, m.jahr};
}

Summen summieren(const std::vector<Zeile>& zeilen) {
    Summen s{Decimal(0), Decimal(0), Decimal(0)};
    for (const Zeile& z : zeilen) {
        s.proz = plus(s.proz, z.proz);
        s.wert = plus(s.wert, z.wert);
        s.menge = plus(s.menge, z.menge);
    }
    return s;
}

Zeile naechsteBelegquote(const std::vector<Zeile>& zeilen, const Decimal& auftragswert, const QDate& auftragsdatum) {
    Zeile z = naechste(zeilen, auftragswert, Decimal(0), auftragsdatum);
    // naechste subtracts the stored quantities from 0, so a row with a quantity would otherwise
    // make this one negative.
    z.menge = Decimal(0);
    return z;
}

Zeile naechstePositionsquote(const std::vector<Zeile>& zeilen, const Decimal& menge, const Decimal& vk, const QDate& datum) {
    return naechste(zeilen, r2(times(menge, vk)), menge, datum);
}

Zeile naechsterPlanmonat(const std::vector<Zeile>& zeilen, const Decimal& menge, const Decimal& vk, const QDate& datum) {
    Zeile z = naechste(zeilen, times(menge, vk), menge, datum);
    // Only the quantity is replaced here; amount and percentage stay the remainder, which may be
    // 0.
    if (!summieren(zeilen).wert.isZero() && summieren(zeilen).menge >= menge)
        z.menge = menge;
    return z;
}

void belegquoteNachEingabe(Zeile& z, Eingabe e, const Decimal& auftragswert) {
    if (e == Eingabe::Prozent)
        z.wert = r2(percentOf(auftragswert, z.proz));
    else if (e == Eingabe::Wert && !auftragswert.isZero())
        z.proz = r2(times(geteilt(z.wert, auftragswert), kHundert));
}

void positionsquoteNachEingabe(Zeile& z, Eingabe e, const Decimal& menge, const Decimal& vk) {
    const Decimal wert = r2(times(menge, vk));
    switch (e) {
    case Eingabe::Prozent:
        z.wert = r2(percentOf(times(menge, vk), z.proz));
        z.menge = r2(percentOf(menge, z.proz));
        break;
    case Eingabe::Wert:
        if (wert.isZero())
            break;
        z.proz = r2(times(geteilt(z.wert, wert), kHundert));
        // The quantity follows the rounded percentage, not the amount: 333.33 typed for 10 pieces
        // at 100 gives 33.33 % and 3.33 pieces.
        z.menge = r2(percentOf(menge, z.proz));
        break;
    case Eingabe::Menge:
        if (menge.isZero())
            break;
        z.wert = r2(times(z.menge, vk));
        z.proz = r2(times(geteilt(z.menge, menge), kHundert));
        break;
    }
}

// A typed percentage or amount leaves the quantity alone. A typed quantity sets the amount first
// and the percentage from that: 4 of 10 pieces at 5 give 20 and 40 %.
void planNachEingabe(Zeile& z, Eingabe e, const Decimal& menge, const Decimal& vk) {
    const Decimal wert = times(menge, vk);
    switch (e) {
    case Eingabe::Prozent: z.wert = r2(percentOf(wert, z.proz)); break;
    case Eingabe::Menge:
        z.wert = r2(times(z.menge, vk));
        if (!wert.isZero())
            z.proz = r2(times(geteilt(z.wert, wert), kHundert));
        break;
    case Eingabe::Wert:
        if (!wert.isZero())
            z.proz = r2(times(geteilt(z.wert, wert), kHundert));
        break;
    }
}

}  // namespace mivo::sales::quotas
