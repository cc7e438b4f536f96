#pragma once

namespace mivo::db {
class Cursor;
}

namespace mivo::sales {
class SalesDocument;
}

namespace mivo::sales::panels {

// The document's tender header `aufgaeb` in the document's buffer (alias "aufgaeb"), current on
// the document's row; an empty one is appended when the document has none. It is saved or
// dropped with the document.
db::Cursor& gaebkopf(SalesDocument& doc);

}  // namespace mivo::sales::panels
