#pragma once

#include "sales/receivables/Positionspruefung.h"

#include <QDate>
#include <QString>
#include <functional>
#include <utility>
#include <vector>

namespace mivo::db {
class Database;
}

namespace mivo::sales::offene {

// The key-date copies of one run of the open-orders list: `auftrag_loesch` with every field of
// the sales documents of kinds 11, 13, 14, 51 and 114 booked on or before the key date (an
// empty booking date counts as before), live and not cancelled (with `ohneProduktion` no
// production orders), and `auftragdetail_loesch` with every field of their live, uncancelled
// positions. Temporary tables of the connection, with look-up orders on the documents' id,
// cancelled flag, kind, call-off flag, address, number and deletion mark and on the positions'
// id, cancelled flag, document, order and call-off links and deletion mark. Dropped when the
// object goes, also after a failure. `status` (may be empty) hears "Wird Berechnet ...." and
// "Abfrage der Positionen ....".
class StichtagsKopien {
public:
    StichtagsKopien(db::Database& database, const QDate& stichtag, bool ohneProduktion,
                    const std::function<void(const QString&)>& status = {});
    ~StichtagsKopien();
    StichtagsKopien(const StichtagsKopien&) = delete;
    StichtagsKopien& operator=(const StichtagsKopien&) = delete;

    const Kopien& quelle() const { return quelle_; }
    static Kopien namen();

private:
    void verwerfen();
    db::Database& database_;
    Kopien quelle_;
};

// The orders (kind 11) in the copies whose quantities the documents booked after the key date
// changed: those with a copied position that a live position of an invoice, credit note,
// delivery note or coating delivery note booked after the key date names in its order-position
// link, and those whose number is the project number of such a late document. Each once, by
// id, with its number.
std::vector<std::pair<qint64, QString>> spaeteAuftraege(db::Database& database, const StichtagsKopien& kopien, const QDate& stichtag);

// Rebuilds the key-date quantities of those orders in the copies through the registered position
// check in key-date mode, a batch of orders per check (DbError without one, before anything is
// counted); `status` hears "Abfrage der Lieferscheine und
// Rechnungen ....", "Abfrage der abgerechneten Aufträge nach dem Stichtag...." and then
// "Neuberechnung <number>" for each order, `schritt` the running count and the total. Both may
// be empty. Returns the orders rebuilt.
int stichtagNeuBerechnen(db::Database& database, const StichtagsKopien& kopien, const QDate& stichtag,
                         const std::function<void(const QString&)>& status = {},
                         const std::function<void(int, int)>& schritt = {});

}  // namespace mivo::sales::offene
