#pragma once

#include "platform/db/DataSession.h"
#include "platform/db/Decimal.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

namespace mivo::db {
class Database;
}

namespace mivo::sales::followup {

using db::Decimal;

// Document kinds the take-over treats apart.
namespace art {
inline constexpr int kAnfrage = 9, kAngebot = 10, kAuftrag = 11, kRechnung = 13, kLieferschein = 14, kGutschrift = 51,
                     kVorlage = 53, kBeschichtung = 114, kLager = 214, kProjekt = 777, kFall = 1111, kStamm = 1130,
                     kPackzettel = 1414, kProduktion = 2011;
}

// One row of the work list `curpos`: a source position, or a group row (gruppe != 0).
struct Zeile {
    int symbol = 1;  // 2: flagged by the stock check
    bool auswahl = true;
    QString position, poslv, text, bestellnr, zgnr;
    QDate datum;
    Decimal gesamtmenge, menge, menge2;  // the position's, open, to take
    Decimal leistungsstand = Decimal(100);
    QString bemerkung;
    Decimal bestand;
    bool lager = false, lager2 = false;
    qint64 artikel = 0;
    qint64 adtid = 0;   // source position; 0 on a group row
    qint64 pogid = 0;   // the position's group
    qint64 gruppe = 0;  // pog_nid of a group row
    bool stammpos = false;
    bool gruppenzeile() const { return gruppe != 0; }
};

// An invoice kind offered for an invoice target (print definitions of type 13).
struct Rechnungsart {
    QString text;
    int art = 0;        // auf_nrgtyp: 2 final, 3 down-payment
    int unterart = 0;   // afz_nrgtyp2
};

// The start arguments of `posueber`.
struct Aufruf {
    qint64 nid = 0;           // source
    qint64 nid2 = 0;          // existing target, 0: a new one
    int nstatus = 0;          // target kind (the target's own kind when nid2 is given)
    bool lalle = false;       // take every offered row without dialog
    qint64 einzelPosition = 0;  // single-position mode
    QString mvortext;
    QDate ddatum, dbuch;
    bool lnoshow = false;     // unattended
    std::optional<Decimal> importmenge;  // single-position mode: quantity instead of the whole one
};

// The dialog's check boxes (per-workstation settings, read at start).
struct Optionen {
    bool internAusblenden = false;
    bool nullmengen = false;
    bool posnummern = false;
    bool vortext = false, endtext = false;
    bool reduziert = false;
    bool stammpositionen = false;
};

// What the caller reads afterwards.
struct Ergebnis {
    bool ok = false;
    qint64 nauftrag = 0;  // the target
    qint64 nkat = 0;      // folder the new target was filed in
    QString ckey;
    bool labort = false;  // cancelled, or stopped before anything was written
    QString nummer;       // the new target's number
};

// Routines of neighbours the take-over reaches; a missing one is said once per run as
// "<name> nicht verfügbar" and its step is left out.
struct TakeOverDienste {
    // `bestandsprüfung(article)`: the available stock of an article posted from stock; nullopt: failed.
    std::function<std::optional<Decimal>(db::Database&, qint64 artikel)> bestandspruefung;
    // `copycalculation(source document, source position, target document, target position, header)`:
    // rows copied into the session's kalk_werte buffer.
    std::function<int(db::DataSession&, qint64, qint64, qint64, qint64, bool)> copycalculation;
    // The folder picker `ordner` for the target kind: key and id, nullopt when none was chosen.
    std::function<std::optional<std::pair<QString, qint64>>(int kind)> ordner;
    // `gettext(kind, flag field, language, invoice kind, sub-kind)`.
    std::function<QString(int kind, const QString& flag, qint64 language, int rgtyp, int unterart)> gettext;
    // `outstandinginvoices(address)`.
    std::function<void(qint64 adresse)> offeneRechnungen;
    // The pick list `auswahl` over several delivery notes: the ticked rows (indexes).
    std::function<std::vector<int>(const QString& caption, const QStringList& rows)> auswahl;
};
void setTakeOverDienste(TakeOverDienste dienste);
const TakeOverDienste& takeOverDienste();

// The take-over form `posueber` without widgets, in a data session of its own: start, work
// list, ticks and quantities, and OK, which asks every question first and then writes the
// target, its positions, the source's changes and the recomputed totals in one transaction.
class TakeOver {
public:
    explicit TakeOver(db::Database& database);
    ~TakeOver();
    TakeOver(const TakeOver&) = delete;
    TakeOver& operator=(const TakeOver&) = delete;

    db::DataSession& session() { return session_; }

    // Start steps; false (with "interner Fehler" shown) when source or target is missing.
    // In take-all and unattended mode the take-over has run when this returns (see ergebnis()).
    bool starten(const Aufruf& aufruf);

    std::vector<Zeile>& liste() { return liste_; }
    const std::vector<Zeile>& liste() const { return liste_; }
    Optionen optionen;
    const Aufruf& aufruf() const { return aufruf_; }
    int zielArt() const { return zielArt_; }
    int quellArt() const { return quellArt_; }
    bool wertSichtbar() const { return festpreis_; }
    Decimal gesamtwert() const { return gesamtwert_; }
    Decimal zuUebernehmenderWert;
    // The stock check's messages: position, text, open quantity, stock.
    struct Fehler { QString pos, meldung; Decimal menge, bestand; };
    const std::vector<Fehler>& fehler() const { return fehler_; }

    // Invoice kinds: shown when the target is an invoice and the source is not.
    const std::vector<Rechnungsart>& rechnungsarten() const { return rgart_; }
    bool rechnungsartSichtbar() const;
    int rechnungsart() const { return rgwahl_; }
    void waehleRechnungsart(int index);  // with its proposal from the last down-payment invoice
    bool fortschrittSichtbar() const;    // kinds 2 and 3
    // "Leistungsstand" left: every row's progress, and the value to take proposed.
    void setzeLeistungsstand(const Decimal& prozent);
    Decimal leistungsstand() const { return leistungsstand_; }

    void checkclick(int row);          // after the tick of the row changed
    void calculatequantity(int row);   // after the quantity to take of the row changed
    void nichtsUebernehmen();
    Ergebnis allesUebernehmen();

    // OK: the take-over. On a stop (no folder, no right, bad input, a failed write) nothing is
    // written and the form stays open (ok false).
    Ergebnis ok();
    Ergebnis ergebnis() const { return ergebnis_; }

    // Stores a check box's per-workstation setting (the form calls it on click).
    void speichereOption(const QString& name, bool wert);

private:
    struct Lauf;
    void listeBauen();
    void bestandPruefen();
    void schnappschuss();

    db::Database& db_;
    db::DataSession session_;
    Aufruf aufruf_;
    int zielArt_ = 0, quellArt_ = 0;
    bool festpreis_ = false;
    Decimal gesamtwert_;
    std::vector<Zeile> liste_;
    std::vector<std::pair<QString, Decimal>> schnappschuss_;
    QHash<qint64, Decimal> uebernommen_;  // uebernommeneMengen() as the list was built
    std::vector<Fehler> fehler_;
    std::vector<Rechnungsart> rgart_;
    int rgwahl_ = 0;
    Decimal leistungsstand_ = Decimal(100);
    Ergebnis ergebnis_;
};

// The quantity already done per source position for the target kind (uncancelled successors by
// the pair's link field; for a packing slip the packed quantities). Positions without an entry
// have nothing done.
QHash<qint64, Decimal> erledigteMengen(db::Database& database, qint64 quelle, int zielArt, int quellArt);
// What the successors of the target kind hold of each source position, by the pair's link field,
// whether or not the open quantity counts it (an invoice from an order offers the whole quantity
// again): compared before and inside a run, it tells what another workstation took meanwhile.
QHash<qint64, Decimal> uebernommeneMengen(db::Database& database, qint64 quelle, int quellArt, int zielArt);
// Both, read once where they are the same aggregate (a delivery note from an order).
struct ErledigtUndUebernommen {
    QHash<qint64, Decimal> erledigt, uebernommen;
};
ErledigtUndUebernommen erledigteUndUebernommeneMengen(db::Database& database, qint64 quelle, int zielArt, int quellArt);

}  // namespace mivo::sales::followup
