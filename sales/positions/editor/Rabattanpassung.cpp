/*
 * Looks up the quantity-break discount of the position's master article and puts it into the
 * position's buffer. Without the mark or a master article it ends before any tier is read.
 */
#include "sales/positions/editor/Rabattanpassung.h"

#include "frame/dialogs/MessageService.h"
#include "platform/db/Cursor.h"
#include "platform/db/Value.h"
#include "sales/positions/Verkaufspreis.h"
#include "schema/Fields.h"

namespace mivo::sales {

namespace P = mivo::fields::auftragdetail;

bool rabattAnpassen(PositionEdit& edit) {
    if (!edit.staffel.marke)
        return false;
    db::Cursor& pos = edit.position();
    const auto feld = [](const char* f) { return QString::fromUtf8(f); };
    const qint64 stamm = pos.value(feld(P::adt_nartid2)).toInt();
    if (stamm <= 0)
        return false;
    const std::optional<Decimal> rabatt =
        staffelrabatt(artikelStaffeln(edit.database(), stamm), pos.value(feld(P::adt_nmenge)).toDecimal(),
                      pos.value(feld(P::adt_nrab)).toDecimal(), edit.staffel);
    // No value means there is nothing to change, so neither the buffer nor the message is touched.
    if (!rabatt)
        return false;
    // The number of decimals comes from the field's own definition, so the new value has the scale
    // of the column.
    const int stellen = pos.fields()[std::size_t(pos.fieldIndex(feld(P::adt_nrab)))].decimals;
    pos.setValue(feld(P::adt_nrab), db::Value::numeric(*rabatt, stellen));
    frame::basemsgbox(QStringLiteral("Rabatt wurde angepasst"), frame::IconInformation, QStringLiteral("mivo"), 1);
    return true;
}

}  // namespace mivo::sales
