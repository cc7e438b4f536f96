#pragma once

#include <QtGlobal>

namespace mivo::db {
class DataSession;
}

// Delivery terms (`lieferbedingungen`) and their long texts per further language (`lieferbdglng`).
namespace mivo::sales::lieferbedingungen {

inline constexpr int kTyp = 96;  // the navigator's type code of the delivery terms

// The buffered `lieferbdglng` row of the term and language in the session's cursor
// `lieferbdglng` (opened on the term's rows when not yet open), made current; appended with a
// new key when the term has none for that language, so that one row per language is made and
// it is saved or dropped with the session. Without `anlegen` (a read-only form) a missing row
// is not made: false.
bool sprachzeile(db::DataSession& session, qint64 lbdid, qint64 sprid, bool anlegen = true);

}  // namespace mivo::sales::lieferbedingungen
