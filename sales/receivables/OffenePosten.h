#pragma once

#include "sales/receivables/Zahlungseinstellungen.h"
#include "sales/receivables/Zuordnungszeile.h"

#include <QDate>
#include <QString>
#include <vector>

namespace mivo::db {
class Database;
}

namespace mivo::sales {

// What the list of a payment is built from.
struct ListenAnfrage {
    qint64 zahId = 0;         // the payment; 0 lists nothing
    bool neu = false;         // the payment was opened as new
    qint64 ziel = 0;          // target document
    qint64 zahler = 0;        // zah_nadrid
    QDate datum;              // zah_ddatum
    qint64 zahNaufid = 0;     // zah_naufid as stored
    qint64 projid = 0;        // zah_nprojid
    QString mrg;              // zah_mrg
};

// The positive whole numbers of a picker's or zah_mrg's lines, in their order, once each.
std::vector<qint64> idListe(const QString& text);

// Builds `curgrid` from the stored documents and bookings, ordered by document date and number:
// the selection of a stored payment ticked, or the open items of the target, the order or the
// payer unticked; gross, tiers, due amount and what this and other payments booked.
std::vector<Zuordnungszeile> offenePostenAufbauen(db::Database& database, const ListenAnfrage& anfrage,
                                                  const Zahlungseinstellungen& e);

}  // namespace mivo::sales
