/*
 * Moves quota rows between a cursor and the Zeile values that the quota arithmetic works on. A
 * Felder set names the columns, so the same code serves both tables. Callers read with zeile or
 * zeilen, calculate, and put the result back with schreiben, which changes the cursor but does not
 * commit.
 */
#include "sales/quotas/Quotenzeilen.h"

#include "platform/db/Cursor.h"
#include "schema/Fields.h"

#include <algorithm>

namespace mivo::sales::quotas {

namespace {
namespace Q = mivo::fields::auftragquoten;
namespace P = mivo::fields::auftragplan;
QString n(const char* name) { return QString::fromUtf8(name); }
}  // namespace

const Felder& quotenfelder() {
    static const Felder f{Q::auq_nmonat, Q::auq_njahr, Q::auq_nproz, Q::auq_nwert, Q::auq_nmenge};
    return f;
}

const Felder& planfelder() {
    static const Felder f{P::aup_nmonat, P::aup_njahr, P::aup_nproz, P::aup_nwert, P::aup_nmenge};
    return f;
}

Zeile zeile(const db::Cursor& c, int row, const Felder& f) {
    Zeile z;
    z.monat = int(c.value(row, c.fieldIndex(n(f.monat))).toInt());
    z.jahr = int(c.value(row, c.fieldIndex(n(f.jahr))).toInt());
    z.proz = c.value(row, c.fieldIndex(n(f.proz))).toDecimal();
    z.wert = c.value(row, c.fieldIndex(n(f.wert))).toDecimal();
    z.menge = c.value(row, c.fieldIndex(n(f.menge))).toDecimal();
    return z;
}

void schreiben(db::Cursor& c, int row, const Zeile& z, const Felder& f) {
    auto setze = [&](const char* feld, const db::Value& v) {
        const int i = c.fieldIndex(n(feld));
        // Sets only the fields whose value differs, so a row that already holds these values is
        // left untouched.
        if (!(c.value(row, i) == v))
            c.setValue(row, i, v);
    };
    setze(f.monat, db::Value(z.monat));
    setze(f.jahr, db::Value(z.jahr));
    setze(f.proz, db::Value(z.proz));
    setze(f.wert, db::Value(z.wert));
    setze(f.menge, db::Value(z.menge));
}

std::vector<Zeile> zeilen(const db::Cursor& c, const Felder& f) {
    std::vector<std::pair<qint64, int>> reihe;
    const QString key = c.table() ? c.table()->keyField : QString();
    // Without a table or key field k is -1, and the cursor's own row order is used instead.
    const int k = key.isEmpty() ? -1 : c.fieldIndex(key);
    for (int r = 0; r < c.rowCount(); ++r)
        if (c.isVisible(r))
            reihe.push_back({k < 0 ? r : c.value(r, k).toInt(), r});
    // A cursor may be sorted by year and month, but naechste continues from the last element. If
    // June has key 5 and March key 7, the cursor shows March first, while this order ends with
    // March.
    std::stable_sort(reihe.begin(), reihe.end());
    std::vector<Zeile> out;
    for (const auto& [id, r] : reihe)
        out.push_back(zeile(c, r, f));
    return out;
}

// The comparison is case-sensitive, so feld must be spelled exactly as in the Felder set.
std::optional<Eingabe> eingabe(const QString& feld, const Felder& f) {
    if (feld == QLatin1String(f.proz))
        return Eingabe::Prozent;
    if (feld == QLatin1String(f.wert))
        return Eingabe::Wert;
    if (feld == QLatin1String(f.menge))
        return Eingabe::Menge;
    return std::nullopt;
}

}  // namespace mivo::sales::quotas
