#pragma once

#include "ui/base/BoundControl.h"

#include <QCheckBox>

namespace mivo::ui {

// Check box over a logical field or a number field holding 0/1.
class BaseCheckBox : public QCheckBox, public BoundControl {
    Q_OBJECT
public:
    explicit BaseCheckBox(const QString& text = {}, QWidget* parent = nullptr);
    void refreshFromCursor() override;
    void applyReadOnly(bool readOnly) override { setEnabled(!readOnly); }
signals:
    void userChanged();
};

}  // namespace mivo::ui
