/*
 * Builds a check box with a value box that follows its tick, and reads the pair back as an
 * optional number.
 */
#include "articles/prices/forms/WertZeile.h"

#include "articles/prices/Artikelliste.h"
#include "frame/dialogs/MessageService.h"

#include <QGridLayout>

namespace mivo::articles::prices {

WertZeile WertZeile::anlegen(QGridLayout& raster, int zeile, const QString& titel, const QString& name, QWidget* parent) {
    WertZeile z;
    z.haken = new QCheckBox(titel, parent);
    z.haken->setObjectName(QStringLiteral("chk") + name);
    z.wert = new QLineEdit(QStringLiteral("0,00"), parent);
    z.wert->setObjectName(QStringLiteral("txt") + name);
    // Six characters have room for "999,99" but not for "1000,00".
    z.wert->setMaxLength(6);
    z.wert->setMaximumWidth(70);
    z.wert->setAlignment(Qt::AlignRight);
    // toggled fires only on a change, so the state matching the unticked box is set by hand.
    z.wert->setEnabled(false);
    QObject::connect(z.haken, &QCheckBox::toggled, z.wert, &QWidget::setEnabled);
    raster.addWidget(z.haken, zeile, 0);
    raster.addWidget(z.wert, zeile, 1);
    return z;
}

// ziel is emptied first, so no earlier value survives. True with an empty ziel means unticked;
// false means unreadable text, with the focus put on the box.
bool WertZeile::lesen(std::optional<db::Decimal>& ziel) const {
    ziel.reset();
    if (!haken->isChecked())
        return true;
    QString fehler;
    ziel = wertLesen(wert->text(), fehler);
    if (!ziel) {
        frame::basemsgbox(haken->text().trimmed() + QStringLiteral(": ") + fehler, frame::IconExclamation, QStringLiteral("mivo"));
        wert->setFocus();
        return false;
    }
    return true;
}

}  // namespace mivo::articles::prices
