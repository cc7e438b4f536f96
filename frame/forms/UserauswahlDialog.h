#pragma once

#include "frame/forms/UserauswahlTree.h"

#include <QDialog>

class QTreeWidget;
class QTreeWidgetItem;

namespace mivo::frame {

// The user picker `userauswahl`: a tree of users and groups, with check boxes in multiple
// choice. OK or a double click answers; cancel leaves labort set.
class UserauswahlDialog : public QDialog {
    Q_OBJECT
public:
    UserauswahlDialog(QVector<UserNode> roots, UserauswahlRequest request, QWidget* parent = nullptr);
    const UserauswahlAnswer& answer() const { return answer_; }
    QTreeWidget* tree() const { return tree_; }

private:
    void ok();
    void syncChecks(QTreeWidgetItem* item, UserNode& node);
    QVector<UserNode> roots_;
    UserauswahlRequest request_;
    UserauswahlAnswer answer_;
    QTreeWidget* tree_ = nullptr;
};

// Opens the picker; nullopt when it could not open (restricted to a filtered-out person).
std::optional<UserauswahlAnswer> userauswahl(db::Database& db, const UserauswahlRequest& request,
                                             QWidget* parent = nullptr);

}  // namespace mivo::frame
