#pragma once

#include "ui/base/BaseTextBox.h"
#include "ui/base/LookupConfig.h"

#include <memory>

class QToolButton;

namespace mivo::ui {

class LookupSearch;

// A text box (in a grid row) with a look-up button over its right edge while it has the
// focus: the button opens the picker of `ntype` and writes the chosen entry's number
// (`cnummerfeld`) or else its shown field (`canzeigefeld`) into the box, as typed.
class GridTextBox : public BaseTextBox {
    Q_OBJECT
public:
    explicit GridTextBox(QWidget* parent = nullptr);
    ~GridTextBox() override;

    LookupSettings settings;  // ntype, ntype2, canzeigefeld, cnummerfeld, subtype

    QToolButton* lookupButton() const { return button_; }
    // The button's click. False when nothing was chosen.
    bool lookup();

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void placeButton();
    QToolButton* button_;
    std::unique_ptr<LookupSearch> search_;
    int configuredType_ = -1;
};

}  // namespace mivo::ui
