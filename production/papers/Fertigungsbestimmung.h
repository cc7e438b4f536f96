#pragma once

#include "platform/db/Decimal.h"
#include "platform/report/Rows.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace mivo::db {
class Database;
class DataSession;
}
namespace mivo::output {
struct PrintContext;
struct ReportArgs;
}

namespace mivo::production::papers {

// One position of the order as the production-papers list shows it (`curpos`).
struct Papierzeile {
    bool auswahl = false;
    QString position, poslv, artikelnummer, produkt, text, zgnr;
    QDate lieferdatum;
    QString kostenart;
    db::Decimal menge;        // the quantity to produce; editable in the list
    db::Decimal gespeichert;  // the position's stored quantity
    db::Decimal inFertigung, gefertigt;
    bool abgeschlossen = false, prodstu = false;
    qint64 adtnid = 0, adrid = 0;
};

// The order's positions by position-number text; with `erledigteAusblenden` only those still to
// be produced (not finished, less in production than ordered, not in the proposal list).
std::vector<Papierzeile> papierzeilen(db::Database& db, qint64 aufnid, bool erledigteAusblenden);
// Struck through in the list: finished, all in production already, or in the proposal list.
bool durchgestrichen(const Papierzeile& z);
// The row contains the text in some text column, ignoring case (empty matches every row).
bool passtZuSuche(const Papierzeile& z, const QString& suche);

// A position of the run with its quantity to produce (`curpos_x`).
struct Laufposition {
    qint64 adtnid = 0;
    db::Decimal menge;
    QString rev;
};

// The regulations report table of the ticked rows: one row per position and target time of its
// calculation articles (a position without any gives one row with empty step columns), ordered by
// step and position; rows of an order without customer are left out.
struct Regelbericht {
    report::Rows rows;
    db::Decimal sumMenge, sumZeit;
    std::vector<Laufposition> lauf;  // the positions of the table, in position order
};
Regelbericht regelbericht(db::Database& db, qint64 aufnid, const std::vector<Papierzeile>& angehakt);
// The report `fertigungsbestimmung` over the table, with `sum_menge` and `sum_zeit`, to the
// output the arguments name.
bool regelberichtDrucken(const Regelbericht& b, output::PrintContext& druck, output::ReportArgs args);

// The production order of a position: the one naming it, or a new one (number from range "F2",
// else "F" and its id in 10 digits). Look-up and insert run under the position's row lock in
// one transaction, so two workstations printing the same position make one production order.
struct PositionsAuftrag {
    qint64 id = 0;
    QString nummer;
    bool neu = false;
};
std::optional<PositionsAuftrag> fertigungsauftragDerPosition(db::Database& db, qint64 adtnid);

// Adds each position's quantity to produce to its quantity in production, in one transaction.
void mengeInFertigungErhoehen(db::Database& db, const std::vector<Laufposition>& lauf);

// The choices of the production lists of one run; `gefragt` false until the first list asked.
struct Fertiglistenwahl {
    bool gefragt = false;
    bool material = true, zeiten = true;
    int sortierung = 5;  // 5 "nach Lohnkosten"
    QStringList kategorien;
    bool zeitenAmEnde = false;
};

// The neighbours the run calls. Empty: "<name> nicht verfügbar" and the run stops there.
struct Papierdienste {
    // The production list (or job tickets) of one position; false ends the run.
    std::function<bool(db::DataSession&, qint64 adtnid, const db::Decimal& menge, bool drucken, const QString& rev,
                       Fertiglistenwahl& wahl)>
        fertigliste;
    // The position form in its close-after-reset mode: the position's costing reset from its
    // master article; false when that did not happen.
    std::function<bool(qint64 adtnid)> kalkulationZuruecksetzen;
};
Papierdienste& papierdienste();

enum class Laufende { Gedruckt, KeineDaten, Abgebrochen };

// The print run of the production papers: kind 0 with the regulations report, kind 1 without;
// `drucken` prints to the printer, otherwise previews. Every ticked row counts, shown or not.
Laufende papierlauf(db::DataSession& session, qint64 aufnid, int art, const std::vector<Papierzeile>& zeilen, bool drucken,
                    output::PrintContext& druck);

}  // namespace mivo::production::papers
