/*
 * Builds a row of four check boxes once, hidden, and lets showFor() set their state, caption,
 * enabling and visibility per type code from the rules of lists::optionBoxes(). The box number is
 * the index throughout: in boxes_, in the rules and in the states. User clicks leave through
 * `clicked`.
 */
#include "navigator/OptionBoxRow.h"

#include "navigator/lists/OptionBoxes.h"
#include "navigator/services/OptionBoxClick.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QSignalBlocker>

namespace mivo::navigator {

OptionBoxRow::OptionBoxRow(QWidget* parent) : QWidget(parent) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    // Slots 0 and 2 have no caption and no box, so box 3 reads captions[3] without an offset.
    const std::array<const char*, 6> captions{nullptr, "erledigte Ausblenden", nullptr, "alle Anzeigen", "Freifelder anzeigen",
                                              "Gutschriften anzeigen"};
    for (int n : {1, 3, 4, 5}) {
        auto* b = new QCheckBox(QString::fromUtf8(captions[std::size_t(n)]), this);
        b->setObjectName(QStringLiteral("Basecheckbox%1").arg(n));
        b->setFocusPolicy(n == 1 ? Qt::NoFocus : Qt::StrongFocus);  // box 1 is not in the tab order
        b->hide();
        // Only the user's click: setting the kept state on a build must not re-list.
        connect(b, &QCheckBox::clicked, this, [this, n](bool on) {
            if (clicked)
                clicked(n, on);
        });
        row->addWidget(b);
        boxes_[std::size_t(n)] = b;
    }
}

QCheckBox* OptionBoxRow::box(int n) const { return n >= 0 && n < int(boxes_.size()) ? boxes_[std::size_t(n)] : nullptr; }

void OptionBoxRow::showFor(int typeCode, bool right28, const std::array<bool, 6>& states) {
    const std::array<lists::OptionBox, 6> rule = lists::optionBoxes(typeCode, right28);
    for (int n : {1, 3, 4, 5}) {
        QCheckBox* b = boxes_[std::size_t(n)];
        const QSignalBlocker quiet(b);
        b->setChecked(states[std::size_t(n)]);
        // A rule without a caption keeps the previous text, at first the one from the constructor.
        if (!rule[std::size_t(n)].caption.isEmpty())
            b->setText(rule[std::size_t(n)].caption);
        b->setEnabled(rule[std::size_t(n)].enabled);
        // Box 5 takes its visibility from creditBoxShown(); its caption and enabling still come
        // from the rule.
        b->setVisible(n == 5 ? creditBoxShown(typeCode) : rule[std::size_t(n)].visible);
    }
}

void OptionBoxRow::hideAll() {
    for (int n : {1, 3, 4, 5})
        boxes_[std::size_t(n)]->hide();
}

}  // namespace mivo::navigator
