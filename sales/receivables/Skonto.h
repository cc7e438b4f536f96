#pragma once

#include <QString>
#include <vector>

namespace mivo::db {
class Cursor;
class Database;
class DataSession;
}  // namespace mivo::db

namespace mivo::sales {

// Payment terms (`skonto`) and their texts per further language (`skontolng`).
namespace skonto {

inline constexpr int kTyp = 85;  // the navigator's type code of the terms
inline const char* const kOhneText = "Sie haben keinen Text für diese Skontobedingung eingegeben";

struct Sprache {
    qint64 id = 0;
    QString name;  // `spr_clang`, trimmed
};

// The live languages in table order; the first is the base language, whose text is `sko_mbem`.
std::vector<Sprache> sprachen(db::Database& database);

// True when the term's base text (`sko_mbem` of the cursor's current row) holds nothing but blanks.
bool textFehlt(const db::Cursor& skonto);

// The buffered `skontolng` row of the term and language in the session's cursor `skontolng`
// (opened on the term's rows when not yet open), made current; appended with a new key when
// the term has none for that language, so it is saved or dropped with the session. Without
// `anlegen` (a read-only form) a missing row is not made: false, and the cursor has no row.
bool sprachzeile(db::DataSession& session, qint64 skoid, qint64 sprid, bool anlegen = true);

// The payment text a document in language `sprid` takes from the term: the term's text in that
// language when it is a further language and the text is not empty, otherwise `sko_mbem`.
// Empty when the term does not exist.
QString zahlungstext(db::Database& database, qint64 skoid, qint64 sprid);

}  // namespace skonto
}  // namespace mivo::sales
