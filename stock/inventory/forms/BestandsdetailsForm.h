#pragma once

#include "platform/db/Decimal.h"
#include "stock/inventory/Bestandspruefung.h"

#include <QDialog>

class QTabWidget;
class QTreeWidget;
class QPushButton;

namespace mivo::db {
class Database;
}

namespace mivo::stock::inventory::forms {

// `bestandsdetails(nartid, nmenge)` "Bestandsprüfung": the stock-kept components of the article
// over all levels for the requested quantity, hierarchical and summed; writes nothing.
class BestandsdetailsForm : public QDialog {
    Q_OBJECT
public:
    BestandsdetailsForm(db::Database& db, qint64 nartid, const db::Decimal& nmenge, QWidget* parent = nullptr);
    // False when the article does not exist: the form must not be shown.
    bool geoeffnet() const { return geoeffnet_; }

    // Rebuilds `bestand` and the tree of the current page.
    void aufbauen();
    // "Excel export" to `pfad` (the save dialog asks for it when empty).
    bool exportieren(QString pfad = {});

    QTabWidget* seiten = nullptr;
    QTreeWidget* hierarchie = nullptr;
    QTreeWidget* summen = nullptr;
    QPushButton* export_ = nullptr;
    QPushButton* ok = nullptr;
    qint64 nindex = 0;
    std::vector<Bestandsposten> bestand;

private:
    db::Database& db_;
    qint64 nartid_;
    db::Decimal nmenge_;
    bool geoeffnet_ = false;
};

}  // namespace mivo::stock::inventory::forms
