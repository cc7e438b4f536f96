/*
 * Hands out the document type list as a cursor of the document's own session and decides from the
 * document's current row whether the type may still be changed.
 */
#include "sales/documents/editor/Belegarten.h"

#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "sales/documents/editor/SalesDocument.h"
#include "schema/Fields.h"

namespace mivo::sales {

namespace {
namespace A = mivo::fields::auftrag;
namespace T = mivo::fields::auftragsarten;
QString n(const char* name) { return QString::fromUtf8(name); }
}  // namespace

db::Cursor& belegarten(SalesDocument& doc) {
    db::OpenSpec spec;
    spec.order = n(T::aau_nid);
    spec.readOnly = true;
    return doc.session().openTable(n(T::kTable), n(kBelegarten), spec);
}

bool belegartWaehlbar(SalesDocument& doc, bool formLesend) {
    db::Cursor& beleg = doc.auftrag();
    // The end test comes before the lock flag is read, so without a current row the answer is
    // simply no.
    return !formLesend && !doc.lreadonly && !beleg.eof() && !beleg.value(n(A::auf_lsperre)).toBool();
}

}  // namespace mivo::sales
