#pragma once

#include <QComboBox>

namespace mivo::db {
class Database;
}

namespace mivo::production::weekplan::forms {

// The production groups to choose from (type code 33, shown by `fgr_cbez`), "" = none (0).
class Gruppenwahl : public QComboBox {
    Q_OBJECT
public:
    Gruppenwahl(db::Database& db, QWidget* parent = nullptr);
    qint64 gruppe() const { return currentData().toLongLong(); }
    void setGruppe(qint64 id);
};

}  // namespace mivo::production::weekplan::forms
