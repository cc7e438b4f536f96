#pragma once

#include "sales/positions/editor/PositionEdit.h"

namespace mivo::sales {

// The first line of a long text as short text: up to the first line break, word-wrapped after
// at most 50 characters (a word longer than that is cut), without blanks at its ends.
QString ersteZeile(const QString& langtext);

// Leaving the long-text box: with "Kurztext nicht überschreiben" at "0", an empty short text or
// a long text changed by typing takes the first line, unless that line is empty.
void kurztextNachLangtext(PositionEdit& edit, bool getippt);
// Leaving "Hinweistext für Fertigung": an empty short text takes the first line, whatever the setting.
void kurztextNachHinweistext(PositionEdit& edit);
// "Text bearbeiten": the memo editor on the position text, then the short text is its first
// line, also an empty one, whatever the setting. False when the editor is not available.
bool positionstextBearbeiten(PositionEdit& edit);

// The search button beside "Hinweistext für Fertigung": a production note (type 416) picked,
// its `<<expr>>` fields filled from the editor's position, side record and document through the
// expression language (nothing else is reachable), then appended after the question
// "Diesen Text an vorhandenen Text anhängen" or put in place of an empty note. A field that
// cannot be computed is told and nothing changes. True when the note changed.
bool hinweistextEinfuegen(PositionEdit& edit);
// The merge alone: the text with its fields filled; nullopt (told) when a field cannot be computed.
std::optional<QString> textMischen(PositionEdit& edit, const QString& text);

// Page "Texte": the headed texts `postexte` of the position in the editor's session (alias
// kPostexte), stored with the position. "Hinzufügen" appends a row for document and position;
// "Löschen" marks the current row deleted (nothing on an empty list) and moves to the first;
// `texthinzufuegen` replaces the current row's text by a picked text block (type 409), trimmed,
// without merging; false when nothing was picked or the text was not found.
inline constexpr const char* kPostexte = "postexte";
db::Cursor& postexte(PositionEdit& edit);
void textblockHinzufuegen(PositionEdit& edit);
bool textblockLoeschen(PositionEdit& edit);
bool texthinzufuegen(PositionEdit& edit);

}  // namespace mivo::sales
