#pragma once

#include "navigator/lists/QuickSearch.h"

#include <QWidget>
#include <vector>

class QListWidget;
class QListWidgetItem;
class QToolButton;

namespace mivo::navigator {

// The searched-columns toggle `suchopt` beside the search box and its list `Baselist1`: the
// list offers the columns of the shown list with a tick for each one the search box searches;
// a click on an entry switches it and keeps the choice per user and type code. The list
// builder hands in the offer on every build, which also releases the toggle.
class SearchOptions : public QObject {
    Q_OBJECT
public:
    // The toggle goes into the search row (`toggleParent`); the list floats over `window`.
    SearchOptions(QWidget* toggleParent, QWidget* window);

    QToolButton* toggle() const { return toggle_; }
    QListWidget* list() const { return list_; }
    void offer(int typeCode, int userId, std::vector<lists::OfferedField> fields);

private:
    void pressed(bool down);
    void entryClicked(QListWidgetItem* item);

    QToolButton* toggle_ = nullptr;
    QListWidget* list_ = nullptr;
    QWidget* window_ = nullptr;
    int typeCode_ = 0;
    int userId_ = 0;
    std::vector<lists::OfferedField> fields_;
};

}  // namespace mivo::navigator
