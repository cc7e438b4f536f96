#pragma once

#include "articles/prices/Preisvergleich.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace mivo::db {
class DataSession;
class Database;
}  // namespace mivo::db

namespace mivo::articles::prices {

class ListenTabelle;

// `preisvgl` "Preisvergleich": the price requests and orders of a bill-of-material line;
// "Preis übernehmen" takes the current row's supplier, position and prices into the line.
class PreisvglDialog : public QDialog {
    Q_OBJECT
public:
    // `aufrufer`: the caller's session holding the line (its buffer gets the take-over), or null.
    PreisvglDialog(db::Database& db, qint64 stu_nid, qint64 bdt_nid, db::DataSession* aufrufer, QWidget* parent = nullptr);

    // False when the line or its positions are missing (told); the dialog is not shown then.
    bool geoeffnet() const { return geoeffnet_; }
    void aufbauen();
    bool preisUebernehmen();
    const Vergleich& vergleich() const { return vergleich_; }

    QLabel* ueberschrift = nullptr;
    QCheckBox* alle = nullptr;  // "alle Anfragen/Bestellungen zu diesem Artikel anzeigen"
    ListenTabelle* grid = nullptr;
    QRadioButton* oeffnenPosition = nullptr;
    QRadioButton* oeffnenBeleg = nullptr;
    QPushButton* btnUebernehmen = nullptr;

private:
    void zeileGewechselt();
    db::Database& db_;
    db::DataSession* aufrufer_;
    qint64 stu_nid_;
    VergleichStart start_;
    Vergleich vergleich_;
    bool geoeffnet_ = false;
};

}  // namespace mivo::articles::prices
