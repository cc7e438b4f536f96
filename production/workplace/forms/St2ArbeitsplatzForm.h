#pragma once

#include <QDate>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QTableWidget;

namespace mivo::db {
class Database;
}

namespace mivo::production::workplace::forms {

// `st2arbeitsplatz`: the order bill-of-material lines of one workplace's day plans of today,
// read only. The workplace is chosen in the box (at first the given one, else the user's);
// "nur offene" leaves out the lines already done.
class St2ArbeitsplatzForm : public QWidget {
    Q_OBJECT
public:
    St2ArbeitsplatzForm(db::Database& db, qint64 arbeitsplatz, bool nurOffene, const QDate& heute, QWidget* parent = nullptr);

    QComboBox& auswahl() const { return *auswahl_; }
    QCheckBox& nurOffene() const { return *nurOffene_; }
    QTableWidget& tabelle() const { return *tabelle_; }
    void aktualisieren();

private:
    db::Database& db_;
    QDate heute_;
    QComboBox* auswahl_ = nullptr;
    QCheckBox* nurOffene_ = nullptr;
    QTableWidget* tabelle_ = nullptr;
};

}  // namespace mivo::production::workplace::forms
