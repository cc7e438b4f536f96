#pragma once

#include <QBoxLayout>
#include <QPushButton>

namespace mivo::ui {

// Push button; `lAlwaysEnabled` keeps it usable in read-only forms.
class BaseButton : public QPushButton {
    Q_OBJECT
    Q_PROPERTY(bool lAlwaysEnabled READ alwaysEnabled WRITE setAlwaysEnabled)
public:
    explicit BaseButton(const QString& text = {}, QWidget* parent = nullptr);
    bool alwaysEnabled() const { return alwaysEnabled_; }
    void setAlwaysEnabled(bool on) { alwaysEnabled_ = on; }
    // Visibility is only touched when it differs (avoids needless relayouts and flicker).
    void setVisibleIfDifferent(bool visible);

private:
    bool alwaysEnabled_ = false;
};

// A button of `owner` placed in `row`, its click connected to `slot` (a member or a callable).
template <class Owner, class Slot>
BaseButton* addRowButton(QBoxLayout* row, Owner* owner, const QString& text, Slot slot) {
    auto* button = new BaseButton(text, owner);
    row->addWidget(button);
    QObject::connect(button, &QAbstractButton::clicked, owner, slot);
    return button;
}

}  // namespace mivo::ui
