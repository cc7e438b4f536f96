/*
 * Finds a document's tender header in the document's session, opening the cursor on first use and
 * appending a row if none matches.
 */
#include "sales/panels/Gaebkopf.h"

#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "sales/documents/editor/SalesDocument.h"
#include "schema/Fields.h"

namespace mivo::sales::panels {

namespace {
namespace G = mivo::fields::aufgaeb;
QString n(const char* name) { return QString::fromLatin1(name); }
}  // namespace

db::Cursor& gaebkopf(SalesDocument& doc) {
    db::DataSession& s = doc.session();
    db::Cursor* c = s.cursor(n(G::kTable));
    if (!c)
        c = &s.openTable(n(G::kTable), n(G::kTable), db::OpenSpec::byKey(n(G::agb_naufid), doc.aufnid));
    // An appended row gets the document id at once, so the next call finds it instead of appending
    // a second.
    if (!c->locate([&](const db::Cursor& k) { return k.value(n(G::agb_naufid)).toInt() == doc.aufnid; })) {
        c->appendWithDefaults(true);
        c->setValue(n(G::agb_naufid), db::Value(doc.aufnid));
    }
    return *c;
}

}  // namespace mivo::sales::panels
