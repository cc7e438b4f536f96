/*
 * Lists the booking kinds 1 to a given limit in a combo box, greying out the locked ones.
 */
#include "time/bookings/forms/Buchungsarten.h"

#include "frame/core/Constants.h"
#include "ui/base/BaseCombo.h"

#include <QStandardItemModel>
#include <QStringList>
#include <QVariantList>

namespace mivo::time::bookings::forms {

void buchungsartenAnbieten(ui::BaseCombo& art, int bis) {
    QStringList arten;
    QVariantList werte;
    for (int k = 1; k <= bis; ++k) {
        arten << frame::aplantext(k);
        werte << k;
    }
    art.setRowSource(arten, werte);
    // Runs after setRowSource because it needs the finished items; kind k sits in row k - 1. With
    // another model type, nothing is disabled.
    if (auto* model = qobject_cast<QStandardItemModel*>(art.model()))
        for (int k = 1; k <= bis; ++k)
            if (QStandardItem* item = model->item(k - 1); item && frame::aplanGesperrt(k))
                item->setEnabled(false);
}

}  // namespace mivo::time::bookings::forms
