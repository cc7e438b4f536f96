#pragma once

#include "exchange/statistics/OffenePostenBestand.h"
#include "platform/db/Decimal.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace mivo::db {
class DataSession;
}
namespace mivo::frame {
class RecordLocks;
}

namespace mivo::exchange::statistics {

// Kinds of the sales documents the overview counts.
inline constexpr int kRechnung = 13, kLieferschein = 14, kGutschrift = 51, kBeschichtungslieferschein = 114;

// One open sales document as the computation began (`cur_auftrag`): the amount from
// getauftragswert and the remaining value as stored then (for delivery notes after the
// position check, when one ran).
struct OffenerBeleg {
    qint64 id = 0;
    int art = 0;
    QDate datum;
    QString nr, name;
    db::Decimal summe, restwert;
    bool auel = false;  // labour leasing
};

// One open incoming invoice (erg_nart 0) or credit note (1) (`cur_eingangsrg`); `bezahlt` the
// net sum booked on an invoice.
struct OffenerEingang {
    qint64 id = 0;
    int art = 0;
    QDate datum;
    QString nr, name;
    db::Decimal netto, bezahlt;
};

struct OffenePostenOptionen {
    // "Aktualisieren": the delivered and invoiced state of open delivery notes brought up to date first.
    bool positionspruefung = false;
    // Down-payment invoices cumulative: no remaining value is corrected.
    bool abschlagKumuliert = false;
    // The process's record locks: an invoice someone holds open is not corrected, and named.
    frame::RecordLocks* sperren = nullptr;
    int benutzer = 0;
    // The first progress window: value 1..5 and its caption, at the start of each step.
    std::function<void(int wert, const QString& text)> fortschritt;
};

struct OffenePosten {
    db::Decimal ausrg, tz, ausrg2, tz2, ls, bls, eingu, ausgu, einrg, lager, teilfertig;
    std::vector<OffenerBeleg> belege;
    std::vector<OffenerEingang> eingaenge;
    Bestandsbewertung bestand;
    // "Überzahlung bei Rechnung <nr>" with the incoming invoice's id (the table `fehler`).
    std::vector<std::pair<QString, qint64>> fehler;
    // Invoices whose remaining values were due for a correction that was not written: held
    // open elsewhere, or changed by someone else since they were read. One line each.
    QStringList nichtKorrigiert;
    int korrigiert = 0;
    QString hinweis;  // a neighbour that was not available

    db::Decimal saldo() const;
};

inline constexpr const char kBerechnungLaeuft[] = "Bitte warten ! Berechnung läuft!";

// The whole computation. Corrects `auf_nrestwert`/`auf_nrestwert2` of open invoices with bookings
// where they differ, each invoice through the session's commit (a change someone else made
// meanwhile is a conflict: that invoice is left as it is). Reads go to the database as stored.
OffenePosten offenePostenBerechnen(db::DataSession& session, const OffenePostenOptionen& optionen);

// The lists beside the lines.
enum class OffenePostenListe { Ausgangsrechnungen, AuelRechnungen, Lieferscheine, Beschichtungslieferscheine, GutschriftenKunden,
                               Eingangsrechnungen, GutschriftenLieferanten, Lagerbestand, Teilfertig };
// Builds the list table `details` (and the totals `cursummen` for the document lists; closed
// otherwise) in the session from the last computation; returns the list's type code.
int offenePostenDetails(db::DataSession& session, const OffenePosten& posten, OffenePostenListe liste);

}  // namespace mivo::exchange::statistics
