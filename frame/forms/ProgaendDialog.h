#pragma once

#include <QDate>
#include <QDialog>
#include <QVector>
#include <functional>

namespace mivo::db {
class Database;
}

namespace mivo::frame {

struct ProgramChange {
    QDate datum;
    QString modul;
    QString text;
};

// The rows of `aenderungen` with a text, on or after `since` (all when empty), newest first;
// none when the installation has no such table.
QVector<ProgramChange> loadProgramChanges(db::Database& db, const QDate& since = {});

// The list of program changes `progaend`, read-only. "Drucken" hands the rows to the print
// routine when one is given. OK clears labort.
class ProgaendDialog : public QDialog {
    Q_OBJECT
public:
    ProgaendDialog(QVector<ProgramChange> changes, std::function<void(const QVector<ProgramChange>&)> print = {},
                   QWidget* parent = nullptr);
    bool labort() const { return labort_; }

private:
    bool labort_ = true;
};

}  // namespace mivo::frame
