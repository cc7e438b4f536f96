/*
 * Turns the typed price unit into a number, has it checked and writes it to the position's buffer
 * only when no error text came back.
 */
#include "sales/positions/editor/Preiseinheit.h"

#include "frame/dialogs/MessageService.h"
#include "platform/db/Cursor.h"
#include "platform/db/Value.h"
#include "sales/positions/Stueckpreis.h"
#include "schema/Fields.h"

namespace mivo::sales {

bool preiseinheitAendern(PositionEdit& edit, const QString& eingabe) {
    bool zahl = false;
    const int vpe = eingabe.trimmed().toInt(&zahl);
    // An empty text, "1,5" or a number beyond int fails toInt(), so vpeFehler() judges whole
    // numbers only.
    const std::optional<QString> fehler =
        zahl ? vpeFehler(vpe) : QStringLiteral("„%1“ ist keine gültige VPE. Die VPE bleibt unverändert.").arg(eingabe.trimmed());
    if (fehler) {
        frame::basemsgbox(*fehler, frame::ButtonsOk | frame::IconStop);
        return false;
    }
    edit.position().setValue(QString::fromUtf8(fields::auftragdetail::adt_nvpe), db::Value(qint64(vpe)));
    return true;
}

}  // namespace mivo::sales
