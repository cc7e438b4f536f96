#pragma once

#include <QString>
#include <QStringList>

namespace mivo::db {
class Cursor;
class Database;
class DataSession;
}  // namespace mivo::db

// Shipping methods (`versandart`) and their price steps as the shipping-method form edits them.
namespace mivo::sales::versandart {

inline constexpr int kTyp = 97;  // the navigator's type code of the shipping methods

// The folder of the shipping-paper templates below the program folder.
QString vorlagenordner(const QString& programmordner);
// The names of the template folder's files (without folder), in the listing's order; empty
// when the folder is missing or holds none.
QStringList versandpapiere(const QString& programmordner);

// Appends a price step of the method to the session's cursor `transportkosten`, with a new key;
// it is saved or dropped with the session. Returns its key.
qint64 preisstufeAnhaengen(db::DataSession& session, qint64 vsdid);
// Whether the cursor's current row is the last row it shows.
bool letzteZeile(const db::Cursor& cursor);

// The postal block (`ans_mans` of the `anschrift` row of kind 0) of an address; empty when it
// has none.
QString postanschrift(db::Database& database, qint64 adrid);

// The tracking-link template `vsd_mweb` of a live shipping method, trimmed; empty without one.
QString trackingVorlage(db::Database& database, qint64 vsdid);
// The template with "<<trackno>>" replaced by the trimmed number; "http://" in front when
// the result names neither "http://" nor "https://" (any case), so that the browser opens it.
QString trackingAdresse(const QString& vorlage, const QString& nummer);

}  // namespace mivo::sales::versandart
