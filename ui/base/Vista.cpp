/*
 * Copies a form's look onto another widget, style first, since polishing by a new style may alter
 * palette and font.
 */
#include "ui/base/Vista.h"

#include <QWidget>

namespace mivo::ui {

void vista(QWidget* widget, const QWidget* form) {
    if (!widget || !form || widget == form)
        return;
    if (widget->style() != form->style())
        widget->setStyle(form->style());
    widget->setPalette(form->palette());
    widget->setFont(form->font());
}

}  // namespace mivo::ui
