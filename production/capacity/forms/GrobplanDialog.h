#pragma once

#include "production/capacity/Grobplan.h"

#include <QDialog>
#include <functional>
#include <memory>

class QCheckBox;
class QSpinBox;

namespace mivo::db {
class DataSession;
class Database;
}  // namespace mivo::db

namespace mivo::production::capacity::forms {

// `grobplan(week, year, auto)`: "Auftrag verschieben nach" a week, for the marked rows of the
// list of capacity reservations (read at OK through `markiert`).
class GrobplanDialog : public QDialog {
    Q_OBJECT
public:
    GrobplanDialog(db::Database& db, const GrobplanVorgabe& vorgabe, std::function<std::vector<MarkierteReservierung>()> markiert,
                   QWidget* parent = nullptr);
    ~GrobplanDialog() override;

    QSpinBox* kw = nullptr;
    QSpinBox* jahr = nullptr;
    QCheckBox* alleGruppen = nullptr;
    QCheckBox* folgewochen = nullptr;
    GrobplanVorgabe vorgabe() const;
    // OK: moves and tells the count in the status line; false (the dialog stays) on a failure.
    bool ausfuehren();
    const GrobplanErgebnis& ergebnis() const { return ergebnis_; }

private:
    std::unique_ptr<db::DataSession> session_;
    std::function<std::vector<MarkierteReservierung>()> markiert_;
    GrobplanErgebnis ergebnis_;
};

// The default week: the ISO week of the date seven days after today, with its week-year.
GrobplanVorgabe grobplanVorgabe(const QDate& heute);

}  // namespace mivo::production::capacity::forms
