#pragma once

#include "platform/db/Decimal.h"

#include <QString>

#include <functional>
#include <optional>

namespace mivo::db {
class Cursor;
class DataSession;
class Database;
}  // namespace mivo::db

// The supplier prices page: the article's supplier rows in the form's buffer "artlief" (the
// current row is the one edited), their prices passed into the article's purchase price.
namespace mivo::articles::pages {

using db::Decimal;

inline const QString kArtlief = QStringLiteral("artlief");

// How the page commits: rows of a stored article are committed as they are edited; those of
// an article not stored yet stay buffered until the article form stores the article, so a
// cancel leaves nothing behind.
struct LieferantenSitzung {
    db::DataSession& session;
    bool artikelGespeichert = true;
    // Commits the changed rows of the alias (all of them or the current one) when the article
    // is stored; false when the commit failed (the buffer keeps the edits).
    bool festschreiben(const QString& alias, bool alle = false) const;
};

// "Hinzufügen": a new row of the article with price unit 1, the standard mark set exactly when
// no row of the article has it yet; committed and current. Its id.
qint64 lieferantHinzufuegen(const LieferantenSitzung& s, qint64 artid);

// "Kopieren": a copy of the current row (memo fields included, the id drawn anew) without the
// standard mark; it keeps the price unit so its unit price stays that of the original.
// Committed and current. 0 without a current row.
qint64 lieferantKopieren(const LieferantenSitzung& s);

// "Löschen" after Yes: the current row marked deleted (committed with the next commit of all
// rows) and the first remaining row of the article current.
void lieferantLoeschen(const LieferantenSitzung& s);

// "Standardlieferant" clicked, setting the box to `an`: the current row's net price becomes the
// article's purchase price `art_nek` (in the buffer "artikel"); `vkpreis` runs when the sales
// price follows costing or purchase price; every other row of the article loses the mark; the
// rows are committed. Whichever way the box goes, the article keeps at most one standard row.
void standardlieferantGeklickt(const LieferantenSitzung& s, bool an, const std::function<void()>& vkpreis);

// `währung`: the current row's currency from the currency id (0 when not found); false (nothing
// done) for an empty id.
bool waehrungSetzen(db::DataSession& session, qint64 waehrung);
// The supplier (or the row's supplier, for the outside-work lookup) was changed to a non-empty
// one: when that address has a currency other than the row's, the row takes it. True when it did.
bool lieferantenwaehrungUebernehmen(db::DataSession& session, qint64 lieferant);

// The refresh of the page: the current row priced and passed on (`preise_aktualisieren`,
// committed when the article is stored) and its previous net price recomputed. False without
// a current row (nothing computed).
bool lieferantAuffrischen(const LieferantenSitzung& s, QString& cmsg);

// The tooltip of the previous net price: "Legierungszuschlag <amount> per <unit>" with the
// previous alloy surcharge per unit (weight factor × arl_nlz2, two decimals) and the unit kind's
// name; empty for another unit kind or an amount not above 0.
QString legierungsTip(db::DataSession& session);

// The average over the supplier's purchase orders of the article that carry an order and a
// delivery date of the working days between them; none without such an order.
std::optional<Decimal> lieferzeitSchnitt(db::Database& database, qint64 artid, qint64 lieferant);

// The label of the foreign list price: "Listenpreis (<currency short name>)".
QString listenpreisLabel(db::Database& database, qint64 waehrung);
// The unit name after "Preis per": the article unit's name, "Stück" without one.
QString preisEinheit(db::Database& database, qint64 einheit);

}  // namespace mivo::articles::pages
