#pragma once

#include <QDialog>

class QTableWidget;
class QPushButton;

namespace mivo::db {
class Database;
}

namespace mivo::production::papers::forms {

// `ufauftrag(line id)`: the production orders of an order bill-of-material line (number,
// designation, in production since, finished on). OK or a double click answers the row's id,
// "Neu" 0, Abbrechen and closing -1. Saves nothing.
class FertigungsauftragAuswahlForm : public QDialog {
    Q_OBJECT
public:
    FertigungsauftragAuswahlForm(db::Database& db, qint64 stunid, QWidget* parent = nullptr);
    // 0 without production orders (nothing to show), else as chosen.
    qint64 antwort() const { return antwort_; }
    bool leer() const { return leer_; }

    QTableWidget* zeilen = nullptr;
    QPushButton *ok = nullptr, *neu = nullptr, *abbrechen = nullptr;

private:
    void waehlen();
    std::vector<qint64> ids_;
    qint64 antwort_ = -1;
    bool leer_ = false;
};

// Shows the picker modally unless the line has no production order; the answer as above.
qint64 ufauftrag(db::Database& db, qint64 stunid, QWidget* parent = nullptr);

}  // namespace mivo::production::papers::forms
