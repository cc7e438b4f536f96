#pragma once

#include <QDialog>

class QComboBox;

namespace mivo::db {
class Database;
}

namespace mivo::frame {

// The business-unit chooser `ubereich`: the units of `werk`, the first preselected; OK only.
class UbereichDialog : public QDialog {
    Q_OBJECT
public:
    explicit UbereichDialog(db::Database& db, QWidget* parent = nullptr);
    int nbereich() const;  // id of the chosen unit, 0 when there is none
    QComboBox* units() const { return units_; }

private:
    QComboBox* units_ = nullptr;
};

int ubereich(db::Database& db, QWidget* parent = nullptr);

}  // namespace mivo::frame
