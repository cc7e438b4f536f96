/*
 * Passes the text of a search entry to the search() of the bound grid, on Enter as well as on the
 * button, and returns its result. The grid is only pointed to, not owned.
 */
#include "ui/base/BaseLocate.h"

#include "ui/base/BaseButton.h"
#include "ui/base/GridExtra.h"

#include <QHBoxLayout>
#include <QLineEdit>

namespace mivo::ui {

BaseLocate::BaseLocate(QWidget* parent) : QWidget(parent) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    entry_ = new QLineEdit(this);
    button_ = new BaseButton(QStringLiteral("Suchen"), this);
    button_->setAlwaysEnabled(true);
    // A plain QLineEdit has no setAlwaysEnabled(), so the mark is set as a dynamic property.
    entry_->setProperty("lAlwaysEnabled", true);
    layout->addWidget(entry_, 1);
    layout->addWidget(button_);
    connect(button_, &QPushButton::clicked, this, [this] { locate(); });
    connect(entry_, &QLineEdit::returnPressed, this, [this] { locate(); });
}

bool BaseLocate::locate() {
    return bound_ && bound_->search(entry_->text());
}

}  // namespace mivo::ui
