#pragma once

#include <QString>
#include <optional>

namespace mivo::db {
class Cursor;
class Database;
class DataSession;
}  // namespace mivo::db

namespace mivo::sales {

// The monthly completion quotas of a whole document, as the page "Quoten" lists them.

inline constexpr const char* kQuoten = "auftragquoten";

// Whether one of the document's quotas belongs to a position: then the document may no longer
// be quoted as a whole.
bool positionenQuotiert(db::Database& database, qint64 aufnid);
QString positionenQuotiertText();

// The document's own quotas (no position) in the session's cursor `auftragquoten`, ordered by
// year and month. An open cursor holding edits keeps them and is returned as it is.
db::Cursor& belegQuoten(db::DataSession& session, qint64 aufnid);

// What keeps quota or plan rows from being stored, checked before anything is written: a month
// outside 1 to 12 ("ungültiger Monat"), a year outside 1900 to 4000 ("ungültiges Jahr"), a
// negative percentage ("Negative Quoten sind nicht zulässig") or more than 100 % in all
// (`ueber100`). Looks at the cursor's shown rows; the fields are the month, year and percentage
// of its table.
bool monatGueltig(int monat);
bool jahrGueltig(int jahr);
std::optional<QString> quotenFehler(const db::Cursor& zeilen, const char* monat, const char* jahr, const char* proz,
                                    const QString& ueber100 = QStringLiteral("Quotierung überschreitet 100%"));
// The OK of the document form: the document quotas edited on its page, checked as above; none
// open or none changed passes.
std::optional<QString> belegQuotenFehler(db::DataSession& session);

}  // namespace mivo::sales
