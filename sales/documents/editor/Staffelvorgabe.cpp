/*
 * Fills the nine tier quantities of a document in its buffer when the first one is still 0.
 */
#include "sales/documents/editor/Staffelvorgabe.h"

#include "platform/db/Cursor.h"
#include "sales/documents/editor/SalesDocument.h"
#include "schema/Fields.h"

namespace mivo::sales {

namespace A = mivo::fields::auftrag;

bool staffelnVorgeben(SalesDocument& doc) {
    db::Cursor& beleg = doc.auftrag();
    // The first tier alone decides: if it is 0, values in tiers 2 to 9 are overwritten too.
    if (!beleg.value(QString::fromUtf8(A::auf_nmenge1)).toDecimal().isZero())
        return false;
    static constexpr const char* kFelder[] = {A::auf_nmenge1, A::auf_nmenge2, A::auf_nmenge3, A::auf_nmenge4, A::auf_nmenge5,
                                              A::auf_nmenge6, A::auf_nmenge7, A::auf_nmenge8, A::auf_nmenge9};
    // Paired with kFelder by index, so both lists need nine entries in the same order: index 5
    // puts 10 into `auf_nmenge6`.
    static constexpr int kMengen[] = {1, 2, 3, 4, 5, 10, 15, 20, 25};
    for (int i = 0; i < 9; ++i)
        beleg.setValue(QString::fromUtf8(kFelder[i]), db::Value::numeric(db::Decimal(kMengen[i]), 3));
    return true;
}

}  // namespace mivo::sales
