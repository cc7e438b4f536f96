#include "ui/base/BaseLabelAdr.h"

#include "frame/dialogs/MessageService.h"

#include <QMouseEvent>

namespace mivo::ui {

BaseLabelAdr::BaseLabelAdr(const QString& caption, std::function<bool(const QString&)> lookup, QWidget* parent)
    : QLabel(caption, parent), lookup_(std::move(lookup)) {
    setCursor(Qt::PointingHandCursor);
}

bool BaseLabelAdr::activate() {
    if (lookup_ && lookup_(text()))
        return true;
    frame::basemsgbox(QStringLiteral("Keine Daten für das Zeichen ") + text(), frame::IconInformation,
                      QStringLiteral("Adresse"));
    return false;
}

void BaseLabelAdr::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        activate();
    QLabel::mouseReleaseEvent(event);
}

}  // namespace mivo::ui
