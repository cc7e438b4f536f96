/*
 * Runs the folder dialog from the navigator's current key and reduces its result to cancelled, no
 * folder or a folder id.
 */
#include "office/forms/ProjektOrdnerwahl.h"

#include "frame/core/AppContext.h"
#include "masters/forms/OrdnerForm.h"

namespace mivo::office::forms {

std::optional<qint64> projektOrdnerWaehlen(int typ, QWidget* parent) {
    masters::OrdnerAufruf aufruf;
    aufruf.ntype = typ;
    aufruf.lordnerwahl = true;
    masters::OrdnerErgebnis vorher;
    vorher.ckey = frame::appContext().nav.akt_ckey;
    const masters::OrdnerErgebnis e = masters::ordner(aufruf, vorher, parent);
    if (e.labort)
        return std::nullopt;
    // Both a positive number and a non-blank key are needed; otherwise the navigator keeps its old
    // key.
    if (e.nwohin <= 0 || e.ckey.trimmed().isEmpty())
        return qint64(0);
    frame::appContext().nav.akt_ckey = e.ckey.trimmed();
    return e.nwohin;
}

}  // namespace mivo::office::forms
