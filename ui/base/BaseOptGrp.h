#pragma once

#include "ui/base/BoundControl.h"

#include <QButtonGroup>
#include <QGroupBox>

class QRadioButton;

namespace mivo::ui {

// Option group: the bound field holds the 1-based number of the chosen option (0 = none).
class BaseOptGrp : public QGroupBox, public BoundControl {
    Q_OBJECT
public:
    explicit BaseOptGrp(const QString& title = {}, QWidget* parent = nullptr);
    QRadioButton* addOption(const QString& text);
    int value() const { return group_.checkedId() < 0 ? 0 : group_.checkedId(); }
    void setValue(int option);
    void refreshFromCursor() override;
    void applyReadOnly(bool readOnly) override;
signals:
    void userChanged();

private:
    QButtonGroup group_;
};

}  // namespace mivo::ui
