#pragma once

#include <QDate>
#include <QDialog>

class QDateEdit;
class QLineEdit;
class QPushButton;

namespace mivo::db {
class Database;
}

namespace mivo::navigator::views {

class ZeitenplanView;

// The registry form `zeitenplan` ("Zeitenplan"): the time plan in a window of its own, by
// day (view 1 or below: a date picker) or by week (above 1: the week box with its arrows),
// drawn for the date chosen there.
class ZeitenplanFormular : public QDialog {
    Q_OBJECT
public:
    ZeitenplanFormular(db::Database& db, const QDate& tag, int ansicht, QWidget* parent = nullptr);

    void datumSetzen(const QDate& tag);
    QDate datum() const { return tag_; }
    ZeitenplanView* plan() const { return plan_; }
    QDateEdit* datumswahl() const { return datumswahl_; }
    QLineEdit* woche() const { return woche_; }
    QPushButton* zurueck() const { return zurueck_; }
    QPushButton* vor() const { return vor_; }

private:
    void zeichnen();

    db::Database& db_;
    QDate tag_;
    int ansicht_ = 1;
    ZeitenplanView* plan_ = nullptr;
    QDateEdit* datumswahl_ = nullptr;
    QLineEdit* woche_ = nullptr;
    QPushButton *zurueck_ = nullptr, *vor_ = nullptr;
};

}  // namespace mivo::navigator::views
