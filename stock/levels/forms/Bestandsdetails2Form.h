#pragma once

#include "stock/levels/Bestandsdetails2.h"

#include <QDialog>

class QLabel;
class QTableWidget;

namespace mivo::db {
class Database;
}

namespace mivo::stock::levels::forms {

// `bestandsdetails2(article, mode)`: the document positions behind one of the stock page's
// figures, with their sum; read-only.
class Bestandsdetails2Form : public QDialog {
    Q_OBJECT
public:
    Bestandsdetails2Form(db::Database& db, qint64 artikel, Bestandsart art, QWidget* parent = nullptr);
    QTableWidget* liste = nullptr;
    QLabel* summe = nullptr;
};

}  // namespace mivo::stock::levels::forms
