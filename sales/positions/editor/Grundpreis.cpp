/*
 * Checks a typed base price against the master article's minimum and writes it to the position
 * only if it passes.
 */
#include "sales/positions/editor/Grundpreis.h"

#include "frame/dialogs/MessageService.h"
#include "platform/db/DataSession.h"
#include "sales/positions/Stueckpreis.h"
#include "sales/positions/editor/Puffer.h"
#include "schema/Fields.h"

namespace mivo::sales {

namespace A = mivo::fields::artikel;
namespace P = mivo::fields::auftragdetail;

bool grundpreisEingeben(PositionEdit& edit, const Decimal& preis) {
    db::Cursor& pos = edit.position();
    const qint64 stamm = pos.value(QString::fromUtf8(P::adt_nartid2)).toInt();
    // The minimum is read through the editor's session. With a minimum of 50, a typed 49 shows the
    // message and leaves adt_nvko unchanged.
    const Decimal mindest =
        stamm == 0 ? Decimal(0) : puffer::wert(edit.session(), A::kTable, stamm, A::art_nmivk).toDecimal();
    if (const std::optional<QString> fehler = mindestpreisFehler(preis, mindest)) {
        frame::basemsgbox(*fehler, frame::IconStop, QStringLiteral("mivo"));
        return false;
    }
    pos.setValue(QString::fromUtf8(P::adt_nvko), preis);
    return true;
}

}  // namespace mivo::sales
