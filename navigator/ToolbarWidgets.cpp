/*
 * Builds the toolbar's widgets: a push button, or a row of options of which one is chosen. A
 * user's click and a call of setValue both end in value_ and paintOptions, so the colours follow
 * the stored value and not the buttons' checked state. Only the click path emits clicked.
 */
#include "navigator/ToolbarWidgets.h"

#include "navigator/services/EntryToolbar.h"

#include <algorithm>

#include <QButtonGroup>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QPushButton>

namespace mivo::navigator {

// Button ids start at 1, which leaves value 0 for "nothing chosen", the state at the start. The
// tips may be fewer than the captions, as value(i) gives an empty string past the end.
ToolbarOptionGroup::ToolbarOptionGroup(const QStringList& captions, const QStringList& tips, QWidget* parent) : QWidget(parent) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    group_ = new QButtonGroup(this);
    group_->setExclusive(true);
    for (int i = 0; i < captions.size(); ++i) {
        auto* b = new QPushButton(captions.at(i), this);
        b->setCheckable(true);
        b->setToolTip(tips.value(i));
        b->setObjectName(QStringLiteral("option%1").arg(i + 1));
        // The chosen option is set in bold: its caption keeps that room whichever is chosen.
        QFont fett = b->font();
        fett.setBold(true);
        // Extra width of the bold caption: if it takes 60 pixels in bold and 54 in normal type, 6
        // are added to the size hint.
        const int mehr = QFontMetrics(fett).horizontalAdvance(captions.at(i)) - b->fontMetrics().horizontalAdvance(captions.at(i));
        b->setMinimumWidth(b->sizeHint().width() + std::max(0, mehr));
        group_->addButton(b, i + 1);
        layout->addWidget(b);
        options_.push_back(b);
    }
    // idClicked is emitted for clicks, not for setChecked, which is why setValue can check a
    // button without telling clicked.
    connect(group_, &QButtonGroup::idClicked, this, [this](int id) {
        value_ = id;
        paintOptions();
        emit clicked(id);
    });
    paintOptions();
}

// A value without a button is stored all the same, and the options are then all painted as not
// chosen.
void ToolbarOptionGroup::setValue(int value) {
    value_ = value;
    if (QAbstractButton* b = option(value))
        b->setChecked(true);
    paintOptions();
}

// Value 1 is index 0; a value of 0 or above the number of options gives nullptr.
QAbstractButton* ToolbarOptionGroup::option(int value) const {
    return value >= 1 && value <= int(options_.size()) ? options_[std::size_t(value - 1)] : nullptr;
}

void ToolbarOptionGroup::paintOptions() {
    for (std::size_t i = 0; i < options_.size(); ++i)
        options_[i]->setStyleSheet(int(i) + 1 == value_ ? QStringLiteral("color: rgb(128,0,0); font-weight: bold;")
                                                        : QStringLiteral("color: rgb(0,0,128);"));
}

QWidget* makeToolbarWidget(const ToolbarMember& m, QWidget* parent) {
    const QString name = m.name.toLower();
    const QStringList captions = optionGroupCaptions(name);
    if (!captions.isEmpty())
        return new ToolbarOptionGroup(captions, optionGroupTips(name), parent);
    auto* button = new QPushButton(m.caption, parent);
    button->setCheckable(name == u"papierkorb");
    return button;
}

}  // namespace mivo::navigator
