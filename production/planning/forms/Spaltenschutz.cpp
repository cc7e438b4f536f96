/*
 * Paints the cells of its column light grey, whatever their content.
 */
#include "production/planning/forms/Spaltenschutz.h"

namespace mivo::production::planning::forms {

void Spaltenschutz::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const {
    QStyledItemDelegate::initStyleOption(option, index);
    // Set after the base call, which would otherwise replace it with the model's background.
    option->backgroundBrush = QBrush(QColor(235, 235, 235));
}

}  // namespace mivo::production::planning::forms
