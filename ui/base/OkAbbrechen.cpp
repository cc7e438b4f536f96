#include "ui/base/OkAbbrechen.h"

#include "ui/base/BaseButton.h"

#include <QHBoxLayout>

namespace mivo::ui {

OkAbbrechen okAbbrechen(QBoxLayout* unter, QWidget* form) {
    OkAbbrechen k;
    k.zeile = new QHBoxLayout;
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

}  // namespace mivo::ui
