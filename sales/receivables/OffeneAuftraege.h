#pragma once

#include "output/ReportRun.h"
#include "platform/db/Decimal.h"

#include <QDate>
#include <QString>
#include <functional>
#include <optional>

namespace mivo::db {
class Database;
class DataSession;
}  // namespace mivo::db

namespace mivo::sales::offene {

inline const char* const kUeberschrift = "Druck Offene Aufträge";
inline const char* const kTitel = "Offene Aufträge";
inline const char* const kTitelRestbestand = "Restbestandsliste";
inline const char* const kReport = "reports\\offene_auftraege";
inline const char* const kReportRestbestand = "reports\\restbestand";
// The cursor of the rows, the report's data.
inline const char* const kCursor = "currechnung";

// What the date period of the current state applies to.
enum class Datumsart { Eingangsdatum = 1, Liefertermin = 2 };

// The choices of the open-orders dialog.
struct AuftragsAuswahl {
    int nstatus = 0;  // 0 open orders, 1 remaining-stock list
    bool datumFiltern = false;
    QDate von, bis;
    Datumsart datumsart = Datumsart::Eingangsdatum;
    qint64 kunde = 0;        // `auf_nadrid`; 0 = every customer
    QDate stichtag;          // before today: the key-date state
    bool werte = true;       // report value `lwerte`
    bool erledigteNichtPruefen = true;
    bool nachLiefertermin = false;
    bool produktionNichtPruefen = true;
    bool rechnungsstatusNichtPruefen = false;  // unticked: not fully invoiced counts as open too
    bool nurNullpreise = false;
    qint64 werk = 0;  // only orders filed in a folder of this plant; 0 = no restriction
};

// The key-date state: a key date before today. Otherwise the current state.
bool stichtagsStand(const AuftragsAuswahl& auswahl, const QDate& heute);

// The message for a period that cannot run (only with the filter on) or a chosen customer no
// longer there; none when both are fine. Shared with the delivery-notes list.
std::optional<QString> zeitraumKundeFehler(db::Database& database, bool datumFiltern, const QDate& von, const QDate& bis, qint64 kunde);

// What is wrong with the choices, as the German message to show; none when they can run.
std::optional<QString> auswahlFehler(db::Database& database, const AuftragsAuswahl& auswahl);

// What a run shows and asks on its way; every part may be empty.
struct Ablauf {
    std::function<void(const QString&)> status;   // a status text ("Daten werden abgefragt", ...)
    std::function<void(int, int)> fortschritt;    // running count and total of a recompute
    // The recompute question of the current state; empty asks through the message service.
    std::function<bool()> neuErmitteln;
};

struct Ergebnis {
    bool stichtag = false;
    int neuBerechnet = 0;   // orders recomputed (current state) or rebuilt in the copies
    db::Decimal gnRestwert;  // current state only
};

// The open order positions in the cursor `currechnung` of the session: every field of the
// order, `art_nnr`, `kunde`, the position's quantity, number, dates, texts, price and state
// quantities (at the key date in the key-date state, rebuilt in copies of the documents booked
// up to it), `offen`, `offen2`, `adt_nid` (and `kat_nwerid` with a plant).
Ergebnis suchen(db::DataSession& session, const AuftragsAuswahl& auswahl, const QDate& heute, const Ablauf& ablauf = {});

// Checks the choices, collects the rows and prints the open-orders or remaining-stock list
// with `ctitel`, `lwerte` (0 for a user who may not see sales prices), `cwerk`, `gnRestwert`,
// `dvon`, `dbis` and `dstich`, with the caller's output values and the runner's sales-price
// check off. False with the message shown when the choices cannot run (nothing printed).
bool drucken(db::DataSession& session, const AuftragsAuswahl& auswahl, const QDate& heute, const Ablauf& ablauf,
             output::PrintContext& context, const output::ReportArgs& ausgabe);

}  // namespace mivo::sales::offene
