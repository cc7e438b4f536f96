#pragma once

#include <QString>

#include <functional>
#include <optional>

namespace mivo::db {
class Cursor;
class Database;
}

namespace mivo::purchase {

// Event kinds the purchasing writes into `journal`.
enum JournalArt : int {
    kJournalFreigabe = 121,
    kJournalGutschriftErwartet = 122,
    kJournalLiefertermin = 4001,
    kJournalZeugnis = 100,   // + the position's new certificate state (101..104)
    kJournalErstbewertung = 1,
};

struct BestellJournalEintrag {
    qint64 besid = 0;                 // jou_naufid: the document, or the position for the certificate events
    int dokumentArt = 0;              // `bes_nstatus` of the document: the reason dialog is for orders
    int art = 0;                      // jou_nstatus
    std::optional<QString> wert;      // jou_mbem; ".F." when none is passed
    qint64 adresse = 0;               // jou_nadrid of an address event
    QString begruendung;              // jou_mtext set by the program
};

// `journal(kind, value)`: writes the event at once in its own session, so it stays whatever
// becomes of the document's changes. For an order with global setting
// "Pflichteingabe JournalBestellung" "1" the reason dialog fills contact and reason first.
// Returns the new row's key; throws DbError when the row cannot be written.
qint64 bestellJournal(db::Database& database, const BestellJournalEintrag& eintrag);

// `journal(lntyp)` of the purchase position: one row of kind `art` (the certificate events
// 101..104) for the position, written at once.
qint64 positionsJournal(db::Database& database, qint64 bdtid, int art);
// `toolshow(ntyp)`: the position's rows of the kind in stored order, each as the creation time
// and the user's name, then the remark; empty values are left out, every line ends with CR.
QString positionsJournalText(db::Database& database, qint64 bdtid, int art);

// The reason dialog on the new journal row (contact `jou_cansprech`, reason `jou_mtext`); the
// forms register it. Without one the entry is stored without a reason.
void setBestellJournalBegruendung(std::function<void(db::Cursor& journal)> dialog);

}  // namespace mivo::purchase
