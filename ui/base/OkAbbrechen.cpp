/*
 * Builds the two standard button rows for a dialog. The buttons get `form` as parent, which then
 * owns them, while the returned structs hold plain pointers for connecting signals.
 */
#include "ui/base/OkAbbrechen.h"

#include "ui/base/BaseButton.h"

#include <QHBoxLayout>

namespace mivo::ui {

OkAbbrechen okAbbrechen(QBoxLayout* unter, QWidget* form) {
    OkAbbrechen k;
    k.zeile = new QHBoxLayout;
    // The stretch comes before the buttons and takes the spare width, which pushes them to the
    // right.
    k.zeile->addStretch(1);
    k.ok = new BaseButton(QStringLiteral("OK"), form);
    k.ok->setObjectName(QStringLiteral("ok"));
    k.abbrechen = new BaseButton(QStringLiteral("Abbrechen"), form);
    k.abbrechen->setObjectName(QStringLiteral("abbrechen"));
    k.zeile->addWidget(k.ok);
    k.zeile->addWidget(k.abbrechen);
    unter->addLayout(k.zeile);
    return k;
}

NeuLoeschen neuLoeschen(QBoxLayout* unter, QWidget* form) {
    NeuLoeschen k;
    auto* zeile = new QHBoxLayout;
    k.neu = new BaseButton(QStringLiteral("Neu"), form);
    k.neu->setObjectName(QStringLiteral("neu"));
    k.loeschen = new BaseButton(QStringLiteral("Löschen"), form);
    k.loeschen->setObjectName(QStringLiteral("loeschen"));
    zeile->addWidget(k.neu);
    zeile->addWidget(k.loeschen);
    // Added last, so the spare width lies to the right of the buttons.
    zeile->addStretch(1);
    unter->addLayout(zeile);
    return k;
}

}  // namespace mivo::ui
