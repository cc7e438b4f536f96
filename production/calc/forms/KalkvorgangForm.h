#pragma once

#include <QDialog>
#include <memory>

class QTableWidget;
class QPushButton;

namespace mivo::db {
class Database;
class DataSession;
}  // namespace mivo::db

namespace mivo::production::calc::forms {

// `kalkvorgang(document[, position])`: the pre-calculation rows of the document (per position
// as the workstation's `nkpos` says; the given position's row chosen) with target and actual
// cost, difference and percentage, and "Drucken", which prints the document's pre-calculation.
class KalkvorgangForm : public QDialog {
    Q_OBJECT
public:
    KalkvorgangForm(db::Database& database, qint64 beleg, qint64 position = 0, QWidget* parent = nullptr);
    ~KalkvorgangForm() override;
    bool geoeffnet() const { return true; }
    void drucken();

    QTableWidget* zeilen = nullptr;
    QPushButton* druckenKnopf = nullptr;

private:
    std::unique_ptr<db::DataSession> session_;
    qint64 beleg_;
};

}  // namespace mivo::production::calc::forms
