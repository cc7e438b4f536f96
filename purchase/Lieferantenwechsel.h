#pragma once

#include <QDate>
#include <QString>

#include <array>
#include <functional>
#include <optional>

namespace mivo::db {
class Cursor;
class DataSession;
class Database;
}

namespace mivo::purchase {

// `bestell_zahlb(payment term, language)`: the payment text (in the language where the term
// has one) and the cash-discount terms of the term into the current document row.
void bestellZahlb(db::Database& database, db::Cursor& bestell, qint64 skoid, qint64 sprid);

// `bestellnr()`: each article position takes the supplier's article number, long and short
// text and extra information where the supplier's price row has them; stored at once.
void bestellnr(db::Database& database, db::Cursor& bestell, db::Cursor& positionen);
// `preise_anpassen()`: each article position whose supplier price is found takes its prices,
// discount, surcharges, article number and packing unit; stored at once.
void preiseAnpassen(db::Database& database, db::Cursor& bestell, db::Cursor& positionen);

// The check-box dialog `checkboxen` with the title "Lieferantenwechsel": three texts (an empty
// one is not asked and keeps its preset) and presets; nullopt when cancelled.
using WechselDialog = std::function<std::optional<std::array<bool, 3>>(const std::array<QString, 3>& texte,
                                                                        const std::array<bool, 3>& vorgaben)>;

inline constexpr const char* kWechselBedingungen = "Zahlungs- und Lieferbedingungen und Texte überschreiben";
inline constexpr const char* kWechselPreise = "Preise des neuen Lieferanten in die Positionen eintragen";
inline constexpr const char* kWechselArtikel = "Artikel-Nr. und Positionstext anpassen";

// The change of supplier after the supplier box holds a new one: language, the three
// take-overs as chosen (all off when the dialog is cancelled), the VAT rate of the supplier's
// VAT kind, address block, shipping kind and delivery terms, contact cleared, currency.
// Prices reach the positions before the new currency factor is set.
void lieferantenwechsel(db::DataSession& session, db::Cursor& bestell, db::Cursor& positionen, const WechselDialog& dialog,
                        const QDate& heute = {});

}  // namespace mivo::purchase
