#pragma once

#include "masters/properties/Platzhalter.h"

#include <QString>
#include <optional>
#include <utility>

namespace mivo::db {
class Cursor;
class DataSession;
}  // namespace mivo::db
namespace mivo::expr {
class Scope;
}

// The long-text editor `text` on a field of the caller's row: loading a text module (kind 9)
// into it and keeping the text as a new module. It works in the caller's session and writes only
// the caller's buffer; the one thing it commits of its own is a new module.
namespace mivo::masters::properties {

inline constexpr int kTextbausteinArt = 9;
inline constexpr const char* kBausteinAlias = "texte";
inline constexpr const char* kAnhaengenFrage = "Diesen Text an vorhandenen Text anhängen";
inline constexpr const char* kAnhaengenTitel = "Anhängen";

// "alias.field" of a cursor open in the caller's session: the cursor and the field, or none.
struct TextQuelle {
    db::Cursor* cursor = nullptr;
    QString feld;
};
std::optional<TextQuelle> textQuelle(db::DataSession& session, const QString& csource);

// Yes: the current text without surrounding blanks, a carriage return and the block; No: the block.
QString bausteinAnfuegen(const QString& aktuell, const QString& block, bool anhaengen);
// A character field keeps at most its width; a memo field everything.
QString aufFeldbreite(const db::Cursor& cursor, const QString& feld, const QString& text);
// The name proposed for a new module: the first line, at most 50 characters.
QString namensvorschlag(const QString& text);

// Module `txtid`'s first-language text merged over the caller's row.
Mischung bausteinLaden(db::DataSession& session, qint64 txtid, const expr::Scope& felder);
// Appends a module of kind 9 with the text unmerged and the name (cut to 50) to the session's
// `texte` buffer, uncommitted; returns its key.
qint64 bausteinVormerken(db::DataSession& session, const QString& text, const QString& name);
// Whether the `texte` buffer holds a module not yet committed.
bool bausteinOffen(db::DataSession& session);

}  // namespace mivo::masters::properties
