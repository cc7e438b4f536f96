#pragma once

#include "sales/quotas/Quotenregeln.h"

#include <vector>

namespace mivo::db {
class Cursor;
}

namespace mivo::sales::quotas {

// Where a table keeps the values of a quota row: `auftragquoten` and `auftragplan`.
struct Felder {
    const char* monat;
    const char* jahr;
    const char* proz;
    const char* wert;
    const char* menge;
};
const Felder& quotenfelder();
const Felder& planfelder();

Zeile zeile(const db::Cursor& c, int row, const Felder& f);
void schreiben(db::Cursor& c, int row, const Zeile& z, const Felder& f);
// The cursor's shown rows in storage order (by key: the row added last comes last).
std::vector<Zeile> zeilen(const db::Cursor& c, const Felder& f);
// Which value a field name is; nullopt for month, year and others.
std::optional<Eingabe> eingabe(const QString& feld, const Felder& f);

}  // namespace mivo::sales::quotas
