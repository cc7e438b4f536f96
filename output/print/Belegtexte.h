#pragma once

#include "output/print/DruckKontext.h"
#include "platform/report/Rows.h"

#include <QSqlRecord>
#include <map>
#include <optional>

namespace mivo::db {
class DataSession;
}

namespace mivo::output::print {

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
// positions' count, read with the contents.
Positionszahl inhaltsverzeichnis(db::DataSession& session, DruckKontext& kontext, qint64 naufid,
                        const report::Rows* gelesen = nullptr);
// Order and its cost position (orders).
void kostenposition(db::DataSession& session, DruckKontext& kontext, qint64 naufid);
// The stored header fields of a document that `positionsmerkmale` and `zahlungsbedingungen`
// read (with the rate of its VAT key); nullopt when the document does not exist. A caller running
// both reads it once and hands it to each.
std::optional<QSqlRecord> zahlkopf(db::DataSession& session, qint64 naufid);
// Per-position flags and the last position taking the separate discount.
void positionsmerkmale(db::DataSession& session, DruckKontext& kontext, qint64 naufid);
void positionsmerkmale(db::DataSession& session, DruckKontext& kontext, qint64 naufid, const std::optional<QSqlRecord>& kopf);
// Payment terms with amounts and, on invoices, dates. False when the VAT key has no rate (the
// message is shown): the print run ends.
bool zahlungsbedingungen(db::DataSession& session, DruckKontext& kontext, qint64 naufid);
bool zahlungsbedingungen(db::DataSession& session, DruckKontext& kontext, qint64 naufid, const std::optional<QSqlRecord>& kopf);

// The header fields of a sales document the layouts print (number, dates, address block,
// texts, kind), each under its own field name, and the deduction values started empty. `gelesen`:
// the document's stored row (every column) when the caller holds it; else it is read.
void belegkopf(db::DataSession& session, DruckKontext& kontext, qint64 naufid, const report::Rows* gelesen = nullptr);

// The row source "belegpositionen" the document layouts print: the positions of
// `auftragdetail` in stored order; the run's condition ("adt_naufid=<id>" with its clauses on
// internal, cancelled and deduction positions) selects them.
inline const QString kBelegpositionen = QStringLiteral("belegpositionen");
void registerBelegpositionen();

}  // namespace mivo::output::print
