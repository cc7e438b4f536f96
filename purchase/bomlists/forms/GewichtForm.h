#pragma once

#include <QDialog>

class QCheckBox;
class QDateEdit;

namespace mivo::db {
class Database;
}

namespace mivo::purchase::bomlists {

// `gewicht` ("Gewicht pro Werkstoff"): the period (the month before the one three days ahead),
// "Nur Summen drucken", "auch Artikel ohne Gewicht drucken"; OK prints the report and closes,
// or says "Keine Daten" and stays open.
class GewichtForm : public QDialog {
    Q_OBJECT
public:
    explicit GewichtForm(db::Database& db, QWidget* parent = nullptr);

    QDateEdit* von = nullptr;
    QDateEdit* bis = nullptr;
    QCheckBox* nurSummen = nullptr;
    QCheckBox* ohneGewicht = nullptr;

    void ok();

private:
    db::Database& db_;
};

}  // namespace mivo::purchase::bomlists
