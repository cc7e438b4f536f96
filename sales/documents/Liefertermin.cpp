/*
 * A guard on the delivery date that shows its own refusal, so a caller only has to act on the
 * returned bool.
 */
#include "sales/documents/Liefertermin.h"

#include "frame/dialogs/MessageService.h"

#include <QString>

namespace mivo::sales {

bool lieferterminPruefen(int belegArt, const QDate& belegdatum, const QDate& datum) {
    // Delivery on the document date itself passes, as the comparison is >=.
    if (!datum.isValid() || belegArt != 11 || !belegdatum.isValid() || datum >= belegdatum)
        return true;
    frame::basemsgbox(QStringLiteral("Der Liefertermin darf nicht vor dem Auftragsdatum (%1) liegen.")
                          .arg(belegdatum.toString(QStringLiteral("dd.MM.yyyy"))),
                      frame::IconExclamation, QStringLiteral("Liefertermin"));
    return false;
}

}  // namespace mivo::sales
