/*
 * Puts a centred notice into a page that has no content; the label is a child of the page, which
 * therefore deletes it.
 */
#include "ui/base/ContainerPage.h"

#include "frame/dialogs/NichtVerfuegbar.h"
#include "ui/base/BaseLabel.h"

namespace mivo::ui {

QLabel* containerFehlt(const QString& seite, QWidget* page, QLayout* layout) {
    auto* fehlt = new BaseLabel(frame::nichtVerfuegbarText(seite, QStringLiteral("%1 nicht verfügbar").arg(seite)), page);
    fehlt->setObjectName(QStringLiteral("nichtVerfuegbar"));
    fehlt->setAlignment(Qt::AlignCenter);
    layout->addWidget(fehlt);
    return fehlt;
}

}  // namespace mivo::ui
