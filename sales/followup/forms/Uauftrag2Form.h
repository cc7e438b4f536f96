#pragma once

#include "sales/followup/Vorgaengeliste.h"

#include <QDialog>
#include <functional>

class QCheckBox;
class QTableWidget;

namespace mivo::db {
class Database;
}

namespace mivo::ui {
class BaseButton;
}

namespace mivo::sales::followup::forms {

// Where the list's choices lead: the sales document form and the position form.
struct VorgaengeZiele {
    std::function<void(qint64 aufid)> belegOeffnen;
    std::function<void(qint64 adtid, qint64 aufid)> positionOeffnen;
};

// `uauftrag2`, the documents of a position: the documents of its linked positions and its own,
// newest first. "Vorgang" opens the chosen document (answer `nauftrag` its id), a double click
// the row's position; "Abbrechen" and the close box answer -1.
class Uauftrag2Form : public QDialog {
    Q_OBJECT
public:
    Uauftrag2Form(db::Database& database, qint64 adtid, int art, VorgaengeZiele ziele, QWidget* parent = nullptr);

    qint64 nauftrag() const { return nauftrag_; }
    const Vorgaengeliste& liste() const { return liste_; }

    QTableWidget* grid = nullptr;
    QCheckBox* alle = nullptr;  // "alle verw. Vorgänge anzeigen"
    ui::BaseButton* vorgang = nullptr;
    ui::BaseButton* abbrechen = nullptr;
    ui::BaseButton* neu = nullptr;
    ui::BaseButton* loeschen = nullptr;

    // The list read again for the check box's state.
    void aufbauen();

public slots:
    void reject() override;

private:
    void belegWaehlen();
    void positionWaehlen(int row);
    void knoepfe();

    db::Database& db_;
    const qint64 adtid_;
    const int art_;
    VorgaengeZiele ziele_;
    Vorgaengeliste liste_;
    qint64 nauftrag_ = -1;
};

}  // namespace mivo::sales::followup::forms
