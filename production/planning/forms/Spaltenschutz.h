#pragma once

#include <QStyledItemDelegate>

namespace mivo::production::planning::forms {

// A grid column that shows its values greyed and cannot be edited.
class Spaltenschutz : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget* createEditor(QWidget*, const QStyleOptionViewItem&, const QModelIndex&) const override { return nullptr; }

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
};

}  // namespace mivo::production::planning::forms
