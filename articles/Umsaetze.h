#pragma once

#include "platform/db/Decimal.h"

#include <QDate>
#include <QString>
#include <optional>

namespace mivo::db {
class Cursor;
class DataSession;
}  // namespace mivo::db

namespace mivo::articles {

using db::Decimal;

// The lists of the turnover page: where an article is used and what it sold.
enum class UmsatzListe { Angebot, Auftrag, Bestellung, Statistik, Rechnungen, Lieferscheine };

// The page's switches and the user's price rights.
struct UmsatzSchalter {
    // "Auftrag"
    bool nurOffen = false;        // "nur offene Aufträge anzeigen" / "nur offene Bestellungen anzeigen"
    bool details = false;         // "Details anzeigen"
    bool prodAusblenden = false;  // "Produktionsaufträge ausblenden"
    bool abrufauftraege = false;  // global "Abrufaufträge statt Abrufe" = "1"
    // "Bestellung"
    bool beistell = false;  // "Beistelllieferscheine" instead of "Bestellungen"
    // "Umsatzstatistik": 11 orders, 14 delivery notes, 13 invoices with credit notes
    int statistikArt = 11;
    int jahr = 0;
    // Price rights: the money columns hold 0.
    bool keinVk = false;
    bool keinEk = false;
};

struct UmsatzSummen {
    std::optional<Decimal> menge;  // empty without rows
    std::optional<Decimal> wert;   // "Gesamt-VK" / "Gesamt-EK"
    QDate letzteLieferung;         // "Lieferscheine"
    int zeilen = 0;
};

// Builds the list into the session's local cursor `alias` (replaced when open): the visible
// columns first, then the hidden document id (`interne_id`) and, where the list has them,
// further hidden columns. Counts direct positions (master article) and component lines of
// calculations bound to positions. Money columns hold 0 under the price right.
UmsatzSummen umsatzListe(db::DataSession& session, const QString& alias, qint64 artikel, UmsatzListe liste,
                         const UmsatzSchalter& schalter);

// How many of the cursor's leading columns the grid shows.
int umsatzSichtbareSpalten(UmsatzListe liste, const UmsatzSchalter& schalter);

// The first three letters of a month's German name.
QString monatKurz(int monat);

}  // namespace mivo::articles
