#pragma once

#include <QWidget>
#include <array>
#include <functional>

class QCheckBox;

namespace mivo::navigator {

// The list window's option boxes 1, 3, 4 and 5 (`Basecheckbox1` …): the list builder shows
// them per type code with their captions and the kept states; a click by the user is handed
// to `clicked`, which keeps the state and re-lists.
class OptionBoxRow : public QWidget {
    Q_OBJECT
public:
    explicit OptionBoxRow(QWidget* parent = nullptr);

    // Box 1, 3, 4 or 5; null for any other number.
    QCheckBox* box(int n) const;
    // Shows the boxes of a list of `typeCode` with the request's states (index = box number).
    void showFor(int typeCode, bool right28, const std::array<bool, 6>& states);
    // No box shown: the window lists nothing, or not yet.
    void hideAll();

    std::function<void(int box, bool on)> clicked;

private:
    std::array<QCheckBox*, 6> boxes_{};
};

}  // namespace mivo::navigator
