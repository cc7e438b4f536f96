#pragma once

#include "navigator/services/PeriodControls.h"

#include <QWidget>
#include <functional>

class QLineEdit;
class QPushButton;

namespace mivo::db {
class Database;
}

namespace mivo::navigator {

// The user box `user` with its button `cmduser`: whose entries a user-bound list shows.
// Enabled for the personnel department, user 1 and department heads; shown by the list
// builder for the lists that filter by user. Leaving the box or picking re-lists.
class UserFilter : public QWidget {
    Q_OBJECT
public:
    UserFilter(db::Database& db, QWidget* parent = nullptr);

    qint64 nuser() const { return nuser_; }
    void setNuser(qint64 id);  // 0: the logged-in user
    int typeCode = 0;          // the list's type (26 picks without groups)
    std::function<void()> relist;  // the window's aktualisieren
    QLineEdit* box() const { return box_; }
    QPushButton* button() const { return button_; }
    // Leaving the box: the filter is published and the list queried anew.
    void leave();
    void pick();

private:
    void typed(const QString& text);
    const std::vector<UserCandidate>& candidates();

    db::Database& db_;
    QLineEdit* box_ = nullptr;
    QPushButton* button_ = nullptr;
    qint64 nuser_ = 0;
    std::vector<UserCandidate> candidates_;
    bool loaded_ = false;
};

}  // namespace mivo::navigator
