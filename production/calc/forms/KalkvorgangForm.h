#pragma once

#include <QDialog>

class QTableWidget;
class QPushButton;

namespace mivo::db {
class DataSession;
}

namespace mivo::production::calc::forms {

// `kalkvorgang(document[, position])`: the pre-calculation rows of the document (per position
// as the workstation's `nkpos` says; the given position's row chosen) with target and actual
// cost, difference and percentage, and "Drucken", which prints the document's pre-calculation.
class KalkvorgangForm : public QDialog {
    Q_OBJECT
public:
    KalkvorgangForm(db::DataSession& session, qint64 beleg, qint64 position = 0, QWidget* parent = nullptr);
    void drucken();

    QTableWidget* zeilen = nullptr;
    QPushButton* druckenKnopf = nullptr;

private:
    db::DataSession& session_;
    qint64 beleg_;
};

}  // namespace mivo::production::calc::forms
