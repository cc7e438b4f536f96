/*
 * Lets the user pick which columns are searched. offer() stores the columns of a list and closes
 * the popup, pressed() fills and places it from fields_ when the toggle goes down, and
 * entryClicked() flips one entry and saves it. Row n of list_ stands for fields_[n], so both must
 * keep the same order.
 */
#include "navigator/SearchOptions.h"

#include <QListWidget>
#include <algorithm>
#include <QToolButton>

namespace mivo::navigator {

SearchOptions::SearchOptions(QWidget* toggleParent, QWidget* window) : QObject(window), window_(window) {
    toggle_ = new QToolButton(toggleParent);
    toggle_->setObjectName(QStringLiteral("suchopt"));
    toggle_->setArrowType(Qt::DownArrow);
    toggle_->setCheckable(true);
    toggle_->setFocusPolicy(Qt::NoFocus);  // not in the tab order
    toggle_->setToolTip(QStringLiteral("Suchfelder"));
    list_ = new QListWidget(window);
    list_->setObjectName(QStringLiteral("Baselist1"));
    list_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    list_->hide();
    connect(toggle_, &QToolButton::toggled, this, &SearchOptions::pressed);
    connect(list_, &QListWidget::itemClicked, this, &SearchOptions::entryClicked);
}

void SearchOptions::offer(int typeCode, int userId, std::vector<lists::OfferedField> fields) {
    typeCode_ = typeCode;
    userId_ = userId;
    fields_ = std::move(fields);
    // setChecked(false) emits toggled only if the toggle was down; the hide() after it makes the
    // end state the same either way.
    toggle_->setChecked(false);
    list_->hide();
}

void SearchOptions::pressed(bool down) {
    if (!down) {
        list_->hide();
        return;
    }
    list_->clear();
    for (const lists::OfferedField& f : fields_) {
        auto* item = new QListWidgetItem(f.caption, list_);
        item->setFlags(Qt::ItemIsEnabled);  // the click switches the tick, not the item's own box
        item->setCheckState(f.searched ? Qt::Checked : Qt::Unchecked);
    }
    // Directly under the toggle, as wide as its longest caption and at most 15 rows high.
    const QPoint under = toggle_->mapTo(window_, QPoint(0, toggle_->height()));
    // With 20 columns the height is that of 15 rows and the list scrolls; with none, the row
    // height is multiplied by 0 and the minimum of 20 takes over.
    const int rows = std::min(int(fields_.size()), 15);
    const int height = rows * list_->sizeHintForRow(0) + 2 * list_->frameWidth();
    const int width = list_->sizeHintForColumn(0) + 2 * list_->frameWidth() + 24;
    list_->setGeometry(under.x(), under.y(), width, std::max(height, 20));
    list_->show();
    list_->raise();
}

void SearchOptions::entryClicked(QListWidgetItem* item) {
    const int n = list_->row(item);
    if (n < 0 || n >= int(fields_.size()))
        return;
    lists::OfferedField& f = fields_[std::size_t(n)];
    // fields_ is changed too, so the tick is still right when the popup is filled again.
    f.searched = !f.searched;
    item->setCheckState(f.searched ? Qt::Checked : Qt::Unchecked);
    lists::SearchFields::save(typeCode_, userId_, f.name, f.searched);
}

}  // namespace mivo::navigator
