#pragma once

#include "ui/base/BoundControl.h"

#include <QTreeWidget>

namespace mivo::ui {

// List with columns; bound, the chosen row's first-column value goes to the field.
class BaseList : public QTreeWidget, public BoundControl {
    Q_OBJECT
public:
    explicit BaseList(QWidget* parent = nullptr);
    void setColumns(const QStringList& headers);
    void addRow(const QStringList& cells, const QVariant& value = {});
    // Moves the current row up or down (mover bars); false at the edge.
    bool moveCurrent(int delta);
    void refreshFromCursor() override;
    void applyReadOnly(bool readOnly) override { setEnabled(!readOnly); }
signals:
    void userChanged();
};

}  // namespace mivo::ui
