#pragma once

#include <QString>
#include <QtGlobal>

#include <vector>

namespace mivo::db {
class Cursor;
class DataSession;
class Database;
}  // namespace mivo::db

namespace mivo::sales {

// `position4(nid, naufid, ncopy, nadtid)`: the short editor that makes a laser calculation of the
// article form a further position of the document.
struct Position4Aufruf {
    qint64 nid = 0;     // position; 0 = new
    qint64 naufid = 0;  // document
    qint64 ncopy = 0;   // article whose calculation the new position gets a copy of
    qint64 nadtid = 0;  // position whose fields a new position takes
};

// The number of a further position: the greatest number of the document (compared as text) read
// as a number plus 1, two digits with leading zeros ("01" without positions).
QString position4Nummer(db::Database& database, qint64 naufid);

// Opens the position in the session under the editor's aliases: a new one is appended with the
// source's fields (but not identity, document, week, year, dates, fix flag and number), the next
// number and the document's delivery date, commission, week, year and production start. A document
// filed in exactly one folder of its kind with a plant makes that plant current. False with
// "interner Fehler" when the document is missing (nothing is appended then).
bool position4Oeffnen(db::DataSession& session, const Position4Aufruf& aufruf);

// OK: the position committed, then the article form for a new laser calculation (kind 3) bound
// to it, copied from `ncopy`. False when the commit failed (told; the buffers stay).
bool position4Ok(db::DataSession& session, const Position4Aufruf& aufruf);

// `position5` / `position6`: the row of the navigator's proposal list `curerg` being edited; with
// `nid` 0 an empty row is appended (and taken back by a cancel of `position5`). False when the
// row is not in the list.
bool vorschlagszeileOeffnen(db::Cursor& liste, qint64 nid);

// `weiterepos` "Suchen": the rows of the caller's list in which a text column contains the text,
// ignoring case; an empty text gives every row.
std::vector<int> weitereposZeilen(const db::Cursor& liste, const QString& suchtext);

}  // namespace mivo::sales
