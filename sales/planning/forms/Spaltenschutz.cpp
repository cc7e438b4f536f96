/*
 * Paints cells light grey; the brush is set after the base call, which could otherwise overwrite
 * it.
 */
#include "sales/planning/forms/Spaltenschutz.h"

namespace mivo::sales::planning::forms {

void Spaltenschutz::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const {
    QStyledItemDelegate::initStyleOption(option, index);
    option->backgroundBrush = QBrush(QColor(235, 235, 235));
}

}  // namespace mivo::sales::planning::forms
