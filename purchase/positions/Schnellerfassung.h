#pragma once

#include "purchase/positions/Positionsrechnung.h"

#include <QString>

#include <memory>
#include <set>

namespace mivo::articles {
class Kalkulation;
}
namespace mivo::db {
class Cursor;
class DataSession;
}  // namespace mivo::db
namespace mivo::stock {
struct StockContext;
}

namespace mivo::purchase::positions {

// The quick entry `preisvergleich` of a purchase document without widgets: every position of
// the document in the session's `bestelldetails` buffer, in number order, entered one after
// the other by article number, quantity and price. OK stores each new or changed position
// through the position's own save, as the position editor's OK does.
class Schnellerfassung {
public:
    explicit Schnellerfassung(db::DataSession& session);
    ~Schnellerfassung();
    Schnellerfassung(const Schnellerfassung&) = delete;
    Schnellerfassung& operator=(const Schnellerfassung&) = delete;

    // Opens the document's positions. False after "interner Fehler" when the document is not
    // found.
    bool oeffnen(qint64 besid);
    const Belegdaten& beleg() const { return beleg_; }
    QString titel;  // "Schnellerfassung", document number, supplier and kind
    db::Cursor& positionen();

    // "Neue Pos.": a new position after the highest number of the document (unsaved ones
    // included), started as the position editor starts one. Its id.
    qint64 neuePosition();
    // The article number of the current position's article (empty without one).
    QString artikelnummer() const;
    // A typed article number: the article is taken into the current position; none found
    // clears its article. False then ("Artikel nicht gefunden").
    bool artikelNummer(const QString& text);
    // A typed quantity: the supplier's price for it, as in the editor.
    void mengeGeaendert();
    // A typed price per price unit: the price counts as typed (OK offers it to the master data).
    void preisGetippt();
    // Every refresh of the current position: weight, price units, final price.
    void neuBerechnen();

    // OK: new positions left empty (no article, text, quantity or price) are dropped; one without
    // quantity is refused before anything is stored (message, it becomes the current one).
    // Then each new or changed position is stored by the position's save. False when one was
    // refused; the positions stored before it stay stored.
    bool ok(stock::StockContext& context);

private:
    db::DataSession& session_;
    Belegdaten beleg_;
    std::unique_ptr<articles::Kalkulation> kalkulation_;
    std::set<qint64> preisGetippt_;
    bool produkte_ = false;
};

}  // namespace mivo::purchase::positions
