#pragma once

#include <QDate>
#include <QDialog>

class QLineEdit;
class QSpinBox;

namespace mivo::db {
class Cursor;
class DataSession;
}  // namespace mivo::db
namespace mivo::ui {
class BaseGrid;
}

namespace mivo::production::planning::forms {

// The rough-planning dialog: delivery date ("Liefertermin:") and lead time ("Durchlaufzeit"
// … "Wochen") with the calculation's hours per capacity group to tick. OK warns when the start
// lies before today and closes; "Abbrechen" leaves everything as it was.
class VerteilenDialog : public QDialog {
    Q_OBJECT
public:
    VerteilenDialog(db::DataSession& session, const QString& alias, const QDate& liefertermin, int wochen,
                    QWidget* parent = nullptr);
    QDate liefertermin() const;
    int wochen() const;
    QLineEdit* lieferfeld() const { return liefer_; }
    QSpinBox* wochenfeld() const { return wochen_; }
    ui::BaseGrid* grid() const { return grid_; }

    void accept() override;

private:
    QLineEdit* liefer_ = nullptr;
    QSpinBox* wochen_ = nullptr;
    ui::BaseGrid* grid_ = nullptr;
};

// The dialog as the rough-planning page's `verteilen` service: false when cancelled.
bool verteilen(QDate& liefertermin, int& wochen, db::Cursor& gruppen);

}  // namespace mivo::production::planning::forms
