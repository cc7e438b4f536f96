#pragma once

#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace mivo::db {
class Cursor;
class DataSession;
}  // namespace mivo::db

// The free text blocks of a sales or purchase document (pre-text, end text, global text, ...):
// which field each block is, the captions of its pages, and inserting one block from the text
// master in the document's language.
namespace mivo::sales::panels {

struct Textblock {
    int seite;               // 1 to 8; page 1 holds "Vortext" and "Endtext"
    const char* caption;     // page caption, also the global setting naming it
    const char* label;       // the block's own label, empty on pages with one block
    int art;                 // text kind of the text master (`txt_ntyp`)
    const char* aufFeld;     // field of `auftrag`
    const char* besFeld;     // field of `bestell`
    int typcode() const { return 400 + art; }  // the navigator's picker for the kind
};

// The nine blocks in page order.
const std::vector<Textblock>& textbloecke();
// The block of a picker type code, or none.
const Textblock* blockZuTyp(int typcode);

// `ctyp` "bestell" edits the purchase document, any other value the sales document; the
// cursor alias is the table's name.
QString texteTabelle(const QString& ctyp);
QString blockFeld(const Textblock& block, const QString& ctyp);
QString spracheFeld(const QString& ctyp);

// The caption of pages 2 to 8 from the global setting named after it; none: the page goes.
std::optional<QString> seitenTitel(const Textblock& block);

inline constexpr const char* kAnhaengenFrage = "Diesen Text an vorhandenen Text anhängen";
inline constexpr const char* kAnhaengenTitel = "Anhängen";
inline constexpr const char* kArtFehlt = "nart nicht definiert";
inline constexpr const char* kCursorEinfuegen = "Texte an Cursorposition einfügen";

// Where the user stood in the block's box when picking: both given or neither.
struct Cursorstelle {
    int position = 0;  // characters before the cursor
    int laenge = 0;    // length of the box's text
};

// The block's text after the user's answer: appended text is put at the cursor (the old text
// padded to the box's length) or after a line break; without appending the new text alone.
QString blockZusammensetzen(const QString& alt, const QString& neu, bool anhaengen, const std::optional<Cursorstelle>& cursor);

// The text of master block `txtid` for the document row: the translation in `sprid` when one
// is given and not empty, else the master text; its merge fields filled from the document
// row, trimmed. Empty when the master has no such block; nullopt (the user was told) when a
// merge field cannot be computed.
std::optional<QString> bausteinText(db::DataSession& session, const db::Cursor& beleg, qint64 txtid, qint64 sprid);

// Puts one block of picker type `typcode` into the document row in `session` (the host's
// buffer, nothing is committed): `waehlen` is the navigator's picker for the type and gives
// the chosen block, 0 or less for none. A type outside the table goes to the error handler
// as "nart nicht definiert" before anything is picked. True when the field was written.
bool neutext(db::DataSession& session, const QString& ctyp, int typcode, const std::optional<Cursorstelle>& cursor,
             const std::function<qint64(int typcode)>& waehlen);

}  // namespace mivo::sales::panels
