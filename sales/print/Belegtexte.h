#pragma once

#include "sales/print/Belegvorrat.h"
#include "sales/print/DruckKontext.h"
#include "platform/report/Rows.h"

#include <QDate>
#include <map>
#include <optional>

namespace mivo::db {
class DataSession;
}

namespace mivo::sales::print {

// The texts of a document print, each a set of named values in `kontext.print.values`. Queries
// run in the caller's session, so buffered edits print as shown.

// The user who prints (`nuserlogin`); the processor values start as the user's.
void benutzertexte(db::DataSession& session, DruckKontext& kontext);
// The document's processor (`nbearb`), for single-record prints that name one.
void bearbeitertexte(db::DataSession& session, DruckKontext& kontext);
// Own address by plant (`akt_nwerid`), firm values and the footer.
void eigeneAdresse(db::DataSession& session, DruckKontext& kontext);
// Letter salutation of `nadrid`, or of the contact address `nadrid3` when it has one. `gelesen`:
// the salutations a run has read so far by address (addresses do not change during a run).
void briefanrede(db::DataSession& session, DruckKontext& kontext, std::map<qint64, QString>* gelesen = nullptr);
// The stored positions of a document as a print counts them: those not cancelled, and of these
// the internal ones.
struct Positionszahl {
    int positionen = 0, interne = 0;
};
// Table of contents of a sales document's positions; first the document's header fields
// (`belegkopf`), as every sales document record of a run passes here. Returns the stored
// positions' count, read with the contents. `positionen`: the document's live stored positions
// in key order when the caller holds them (every column); else they are read.
Positionszahl inhaltsverzeichnis(db::DataSession& session, DruckKontext& kontext, qint64 naufid,
                                 const report::Rows* gelesen = nullptr, const report::Rows* positionen = nullptr);
// Order and its cost position (orders).
void kostenposition(db::DataSession& session, DruckKontext& kontext, qint64 naufid);
// The stored header fields of a document that `positionsmerkmale` and `zahlungsbedingungen`
// use, with the rate of its live VAT key (none without one).
struct Zahlkopf {
    QString ckonr, mzahltxt;
    QDate dldate, dversand, deing;
    db::Decimal nrab2, nwert, nsko;
    int nstatus = 0, nsktag = 0, nnetto = 0;
    std::optional<db::Decimal> satz;
};
// Read from the database; nullopt when the document does not exist. A caller running both
// reads it once and hands it to each.
std::optional<Zahlkopf> zahlkopf(db::DataSession& session, qint64 naufid);
// From a document's rows read ahead.
std::optional<Zahlkopf> zahlkopf(const Belegdaten& daten);
// Per-position flags and the last position taking the separate discount. `daten`: the
// document's rows read ahead (its positions are used); else the positions are read.
void positionsmerkmale(db::DataSession& session, DruckKontext& kontext, qint64 naufid);
void positionsmerkmale(db::DataSession& session, DruckKontext& kontext, qint64 naufid, const std::optional<Zahlkopf>& kopf,
                       const Belegdaten* daten = nullptr);
// Payment terms with amounts and, on invoices, dates. False when the VAT key has no rate (the
// message is shown): the print run ends.
bool zahlungsbedingungen(db::DataSession& session, DruckKontext& kontext, qint64 naufid);
bool zahlungsbedingungen(DruckKontext& kontext, const std::optional<Zahlkopf>& kopf);

// The header fields of a sales document the layouts print (number, dates, address block,
// texts, kind) or print by (the separate discount and the fixed-price flag, which alone let the
// discount line stand), each under its own field name, and the deduction values started empty. `gelesen`:
// the document's stored row (every column) when the caller holds it; else it is read.
void belegkopf(db::DataSession& session, DruckKontext& kontext, qint64 naufid, const report::Rows* gelesen = nullptr);

// The row source "belegpositionen" the document layouts print: the positions of
// `auftragdetail` in stored order; the run's condition ("adt_naufid=<id>" with its clauses on
// internal, cancelled and deduction positions) selects them.
inline const QString kBelegpositionen = QStringLiteral("belegpositionen");
void registerBelegpositionen();

}  // namespace mivo::sales::print
