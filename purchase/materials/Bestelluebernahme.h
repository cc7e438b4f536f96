#pragma once

#include "purchase/materials/Erfassungsliste.h"
#include "platform/db/Decimal.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace mivo::db {
class Database;
}

namespace mivo::purchase::materials {

// One row of `curpos`, the quantities of the position take-over dialog `posueber3`.
struct UebernahmeZeile {
    qint64 bdtid = 0;
    QString position;   // `bdt_npos`
    QString text;       // the first 50 characters of the position text
    db::Decimal menge;  // ordered
    db::Decimal menge2; // to take over; the only one the user edits
    db::Decimal mengeOrg;  // not yet billed: ordered less invoiced, not below 0
    // Partly billed before: drawn light red.
    bool teilweise() const { return menge != mengeOrg; }
};

// The positions of the purchase document in position order, each proposing its quantity not
// yet billed; nullopt when the document does not exist ("interner Fehler").
std::optional<std::vector<UebernahmeZeile>> posueber3Zeilen(db::Database& db, qint64 besid);

// "Alles übernehmen": every quantity becomes the ordered one; "Alle Mengen auf 0 ".
void allesUebernehmen(std::vector<UebernahmeZeile>& zeilen);
void alleMengenAufNull(std::vector<UebernahmeZeile>& zeilen);
// Complete when no quantity stays below what is not yet billed.
bool vollstaendig(const std::vector<UebernahmeZeile>& zeilen);
// "Pos. <n> Menge wird überschritten" for each quantity above what is not yet billed.
QStringList ueberschritteneMengen(const std::vector<UebernahmeZeile>& zeilen);

// OK of `posueber3`: a quantity above what is still unbilled would charge those costs twice,
// so it is asked first ("Trotzdem fortsetzen ?", No: nullopt, the dialog stays open); then,
// when the quantities are complete, "Ist die Bestellung damit vollständig berechnet". Returns
// the document's new `bes_lueber`, written by the take-over with its lines.
std::optional<bool> posueber3Bestaetigen(const std::vector<UebernahmeZeile>& zeilen);

// The freight of the purchase order not yet charged: `bes_nfracht` less quantity × price of
// the freight lines of that order (negative when more was charged).
db::Decimal offeneFracht(db::Database& db, qint64 besid);
// "Es sind <amount> Fracht noch nicht berechnet, übernehmen?", the amount as "###,###.## €".
QString frachtFrage(const db::Decimal& betrag);

// What the user decided before anything is written.
struct Uebernahme {
    Erfassungsmodus modus;
    qint64 besid = 0;
    std::vector<UebernahmeZeile> zeilen;
    bool lueber = false;         // from posueber3
    bool frachtUebernehmen = false;
    db::Decimal fracht;          // the open freight the question offered
    bool geprueft = false;       // "Möchten Sie die Bestellposition(en) auf geprüft setzen?"
};

struct UebernahmeErgebnis {
    bool ok = false;
    QString fehler;
    std::vector<qint64> zeilen;  // the new capture lines, freight last
};

// Writes the take-over in one transaction: a capture line per position with a quantity above
// 0, the freight line, `bes_lueber`, and for every taken position its invoiced quantity from
// the invoice lines (`bdt_nueber`), its checked mark and its invoice number ("diverse" for
// several). The positions are held first, so that two workstations taking over from one order
// count each other's lines once both are committed. A failure writes nothing.
UebernahmeErgebnis uebernehmen(db::Database& db, const Uebernahme& u);

// The whole "Übernehmen aus Bestellung" once the order and the quantities are chosen: the
// freight question when freight is open, the checked question, then `uebernehmen`. A failure
// is shown. "Bestellung nicht gefunden" when the order is gone.
UebernahmeErgebnis ausBestellungUebernehmen(db::Database& db, const Erfassungsmodus& modus, qint64 besid,
                                            const std::vector<UebernahmeZeile>& zeilen, bool lueber);

// The supplier and invoice number an invoice-mode take-over starts with (0 and empty otherwise).
struct Rechnungsvorgabe {
    qint64 lieferant = 0;
    QString rechnungsnr;
};
Rechnungsvorgabe rechnungsvorgabe(db::Database& db, const Erfassungsmodus& modus);

}  // namespace mivo::purchase::materials
