#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace mivo::db {
class Cursor;
class Database;
class DataSession;
}  // namespace mivo::db

// The shipment of a sales document as its page "Versand" edits it: one `versand` row per
// document and its packages (`versanddetail`), both in the document's session under the
// tables' names. Nothing here commits: the shipment, its packages (added and deleted ones
// included) and their edits are saved by the document's OK and dropped by its cancel.
namespace mivo::sales::versand {

inline constexpr const char* kVersand = "versand";
inline constexpr const char* kPakete = "versanddetail";

// Builds the shipment of the document that is the current row of `auftrag`: the first live row
// of the document, or a new one (today, the customer as recipient, the document's two address
// blocks, the shipping method's forwarder block); in every case the document's shipping method
// and delivery terms; the packages restricted to the shipment and both totals. Returns the
// shipment's cursor on its row, the packages' cursor on the first package. Without `anlegen`
// (a read-only document, which could not save it) a missing shipment is not made and both
// cursors stay empty.
db::Cursor& versand(db::DataSession& session, const db::Cursor& auftrag, bool anlegen = true);

// The open shipment and its packages; throw db::DbError before `versand` ran.
db::Cursor& sendung(db::DataSession& session);
db::Cursor& pakete(db::DataSession& session);

// "Anzahl Verpackungen" and "Gesamtgewicht (kg)": the sums of count and gross weight over the
// shipment's live packages (0 without any). A field is written only when its sum differs.
void summen(db::DataSession& session);

// Appends a package (count 1) to the shipment, makes it current and brings the totals up to
// date. Returns its key.
qint64 paketHinzufuegen(db::DataSession& session);
// Marks the current package deleted and brings the totals up to date. False without one.
bool paketLoeschen(db::DataSession& session);

// The document's shipping method changed: the printout is reset and the forwarder's block is
// the new method's sender block (empty when the method has none or is gone).
void versandartGewechselt(db::DataSession& session, const db::Cursor& auftrag);

// An address picked for the delivery block: its postal block, empty when it has none.
void lieferanschriftGewaehlt(db::DataSession& session, qint64 adrid);

// The packagings typed before (stored packages), the most frequently used first, for the
// suggestions of the column "Verpackung".
QStringList verpackungen(db::Database& database);

// The tracking button: a tracking number and a tracking link of the document's method.
bool trackingMoeglich(db::DataSession& session, const db::Cursor& auftrag);
// The tracking link of the shipment; empty when `trackingMoeglich` is false.
QString trackingLink(db::DataSession& session, const db::Cursor& auftrag);
// Opens the tracking link in the browser; false when there is nothing to open or the browser
// could not be started. Writes nothing.
bool sendungVerfolgen(db::DataSession& session, const db::Cursor& auftrag);

}  // namespace mivo::sales::versand
