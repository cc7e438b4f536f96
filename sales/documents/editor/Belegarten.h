#pragma once

namespace mivo::db {
class Cursor;
}

namespace mivo::sales {

class SalesDocument;

// The document types (`auftragsarten`) a sales document is classed by (`auf_naauid`).

inline constexpr const char* kBelegarten = "auftragsarten";

// The types as the picker lists them, ordered by id, read-only in the document's session.
db::Cursor& belegarten(SalesDocument& doc);

// The type may be changed while the document is neither read-only nor locked (`auf_lsperre`).
bool belegartWaehlbar(SalesDocument& doc, bool formLesend);

}  // namespace mivo::sales
