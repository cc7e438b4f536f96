#pragma once

#include "time/day/Stempelbuchung.h"

#include <QDialog>

#include <functional>

class QLabel;
class QPushButton;

namespace mivo::db {
class Database;
}

namespace mivo::time::day::forms {

// `azebde`: the attendance prompt of a user who books at a terminal; "Kommen" and "Gehen"
// book the moment into the user's day and close the window, "Später" closes it only.
class AzebdeForm : public QDialog {
    Q_OBJECT
public:
    using Uhr = std::function<QDateTime()>;
    AzebdeForm(db::Database& db, qint64 benutzer, Uhr uhr = {}, QWidget* parent = nullptr);

    QPushButton* kommen() const { return kommen_; }
    QPushButton* gehen() const { return gehen_; }
    QLabel* textLabel() const { return text_; }
    // Books come or go; on failure the German reason is shown and the window stays open.
    bool buchen(Stempel art);

private:
    db::Database& db_;
    qint64 benutzer_;
    Uhr uhr_;
    QLabel* text_ = nullptr;
    QPushButton* kommen_ = nullptr;
    QPushButton* gehen_ = nullptr;
};

}  // namespace mivo::time::day::forms
