#pragma once

#include "articles/bom/Preisanpassung.h"

#include <QDialog>

#include <memory>

class QTableWidget;

namespace mivo::db {
class Database;
class DataSession;
}

namespace mivo::ui {
class BaseButton;
class BaseTextBox;
}  // namespace mivo::ui

namespace mivo::articles::bom {

// `anpassung(owner[, the caller's session])`: the purchase prices of the owner's bill of
// material at a glance, changed line by line or all at once by a percentage. OK writes the
// new prices into the lines, recalculates them and saves the line table. Given the page's
// session it works in the page's line buffer; else it reads the owner's lines itself.
class AnpassungForm : public QDialog {
    Q_OBJECT
public:
    AnpassungForm(db::Database& db, qint64 owner, db::DataSession* aufrufer = nullptr, QWidget* parent = nullptr);
    ~AnpassungForm() override;

    bool geoeffnet() const { return geoeffnet_; }

    void accept() override;

    QTableWidget* grid = nullptr;
    ui::BaseTextBox* prozent = nullptr;
    ui::BaseButton* ok = nullptr;
    ui::BaseButton* abbrechen = nullptr;

    static constexpr int kNeu = 6;  // the editable column "neuer EK-Preis"

private:
    void zeigen();
    void prozentAnwenden();
    db::DataSession& session() { return *session_; }

    std::unique_ptr<db::DataSession> eigene_;
    db::DataSession* session_ = nullptr;
    qint64 owner_ = 0;
    std::vector<AnpassZeile> zeilen_;
    bool geoeffnet_ = false;
};

}  // namespace mivo::articles::bom
