#pragma once

#include "sales/positions/Posausfert.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QTableWidget;

namespace mivo::db {
class DataSession;
}

namespace mivo::sales::forms {

// `posausfert(nid)`, "Positionen aus Fertigung übernehmen": the bookings on the document's source
// positions; the ticked ones become hour positions with OK.
class PosausfertDialog : public QDialog {
public:
    PosausfertDialog(db::DataSession& session, qint64 naufid, QWidget* parent = nullptr);

    // Positions made by OK.
    const std::vector<qint64>& angelegt() const { return angelegt_; }
    QTableWidget* liste() const { return liste_; }
    QCheckBox* berechneteAusblenden() const { return ausblenden_; }
    QLineEdit* suchen() const { return suchen_; }
    void ok();

private:
    void gridneu();
    void zeigen();
    void auswahlUebernehmen();

    db::DataSession& session_;
    qint64 naufid_;
    std::vector<ZeitZeile> zeilen_;
    std::vector<ZeitZeile*> gezeigt_;
    std::vector<qint64> angelegt_;
    QTableWidget* liste_ = nullptr;
    QCheckBox* ausblenden_ = nullptr;
    QLineEdit* suchen_ = nullptr;
};

}  // namespace mivo::sales::forms
