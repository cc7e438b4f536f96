#pragma once

#include "platform/db/Decimal.h"

#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace mivo::db {
class Database;
class DataSession;
}  // namespace mivo::db

namespace mivo::purchase::takeover {

// The kind `bes_nstatus` of a document made for the target type code (any other code: 0).
int zielart(int zieltyp);
// The position field holding what was already taken over for the target: `bdt_nmenge5` for
// price requests, `bdt_nabruf` for an order made from a call-off order, else `bdt_nmenge3`.
const char* abzugsfeld(int zieltyp, int quelltyp);

// One source position as the take-over offers it.
struct Angebotszeile {
    qint64 bdtid = 0;
    QString position;   // bdt_npos
    QString bestellnr;  // bdt_cartnr
    QString text;       // the first 50 characters of bdt_mpos
    std::optional<db::Decimal> bestand;  // the article's stock; none without article
    db::Decimal menge;     // ordered
    db::Decimal mengeOrg;  // still open for the target (never below 0)
    db::Decimal menge2;    // to take over; the user's column

    bool teilweise() const { return menge != mengeOrg; }  // light red: partly taken before
    bool ausBestand() const { return bestand && menge2 <= *bestand; }  // green bold
};

struct Angebot {
    qint64 quelle = 0;
    int quellart = 0;  // bes_nstatus of the source
    int zieltyp = 0;
    int quelltyp = 0;  // the source form's type code (0 when not given)
    std::vector<Angebotszeile> zeilen;
};

// Opens the offer: every position of the source in position order with its open quantity.
// A missing source says "interner Fehler", a source without positions "Keine Positionen";
// both give none.
std::optional<Angebot> angebotOeffnen(db::Database& db, qint64 besid, int zieltyp, int quelltyp = 0);

// "Alles übernehmen": the full ordered quantities (not the open ones).
void allesUebernehmen(Angebot& angebot);
// "Alle Mengen auf 0 ".
void alleAufNull(Angebot& angebot);

struct Optionen {
    bool vortext = false;             // "Vortext übernehmen"
    bool endtext = false;             // "Endtext übernehmen"
    bool posnummernBehalten = false;  // "Positionsnummern beibehalten"
};

// The pickers the take-over asks; the form fills them with its windows, tests with answers.
struct Dialoge {
    // Folder picker for the target type code: the chosen folder key; none when nothing chosen.
    std::function<std::optional<QString>(int zieltyp)> ordner;
    // Multi-select of further suppliers for price requests; none when cancelled.
    std::function<std::optional<std::vector<qint64>>()> lieferanten;
    // Right check on the folder key; empty: the logged-in user's `berechtigung`.
    std::function<bool(const QString& key, int right)> recht;
};

struct Ergebnis {
    qint64 nbestell = 0;  // the document made last
    int anzahl = 0;       // positions taken into it
    QString ckey;         // the folder key chosen; the caller makes it its akt_ckey
    QString nummer;       // the number all documents of this take-over share
    std::vector<qint64> belege;  // every document made, in supplier order
};

// OK of the take-over. None when the dialog stays open (a question answered No, no folder, no
// right, no supplier, bad quantities) or when the write failed; the reason was told. All
// writes (the source's marks, headers, folders, positions, links, taken-over quantities) go in
// one transaction: a failure leaves nothing behind.
std::optional<Ergebnis> uebernehmen(db::Database& db, const Angebot& angebot, const Optionen& optionen,
                                    const Dialoge& dialoge);

// `bdtpos_prüfen`: brings the taken-over quantities of a source position up to date from the
// live positions naming it: `bdt_nmenge3` the sum over those naming it in `bdt_nparent3`,
// `bdt_nmenge5` over those naming it in `bdt_nparent2`, a family of price requests of one
// number counting once (its largest quantity). `komplett` is accepted for the callers that
// pass it and changes nothing here. Writes only when a value changes.
void bdtposPruefen(db::DataSession& session, qint64 bdtid, std::optional<bool> komplett = std::nullopt);

}  // namespace mivo::purchase::takeover
