#pragma once

#include "purchase/commands/Beistellschein.h"

#include <QDialog>

class QTableWidget;

namespace mivo::purchase::commands::forms {

// `posueber_beistell(order, folder key)`: the order's positions with a tick and the quantity to
// send; OK makes the supplied-material note and hands it back (`uebernahmeergebnis`).
class BeistellDialog : public QDialog {
    Q_OBJECT
public:
    BeistellDialog(qint64 besid, QString ckey, QWidget* parent = nullptr);
    QTableWidget* tabelle() const { return tabelle_; }
    // OK: false (with the message shown) when nothing was made.
    bool anlegen();

private:
    qint64 besid_ = 0;
    QString ckey_;
    std::vector<BeistellZeile> zeilen_;
    QTableWidget* tabelle_ = nullptr;
};

// `ubestell(order, folder key)`: the supplied-material notes already made from the order; one
// is opened, or a further one is made.
class BeistellListe : public QDialog {
    Q_OBJECT
public:
    BeistellListe(qint64 besid, QString ckey, QWidget* parent = nullptr);
    QTableWidget* tabelle() const { return tabelle_; }
    void oeffnen(int row);
    void neu();

private:
    qint64 besid_ = 0;
    QString ckey_;
    std::vector<Beistellschein> scheine_;
    QTableWidget* tabelle_ = nullptr;
};

}  // namespace mivo::purchase::commands::forms
