#pragma once

#include "sales/positions/editor/KleinePositionsdialoge.h"

#include <QDialog>

#include <memory>

class QLineEdit;
class QTableWidget;

namespace mivo::db {
class Cursor;
class DataSession;
class Database;
}  // namespace mivo::db

namespace mivo::ui {
class Binder;
}

namespace mivo::sales::forms {

// `position4`: the short position editor over a session of its own; OK stores the position and
// opens the article form for its laser calculation, Cancel writes nothing.
class Position4Dialog : public QDialog {
    Q_OBJECT
public:
    Position4Dialog(db::Database& database, const Position4Aufruf& aufruf, QWidget* parent = nullptr);
    ~Position4Dialog() override;
    bool geoeffnet() const { return geoeffnet_; }
    void accept() override;
    void reject() override;

private:
    std::unique_ptr<db::DataSession> session_;
    std::unique_ptr<ui::Binder> binder_;
    Position4Aufruf aufruf_;
    bool geoeffnet_ = false;
};

// `position5` (order proposal, `bestellung` true: with delivery date, supplier and Cancel) and
// `position6` (production proposal: no Cancel, the close box refused) on a row of the
// navigator's list in its session.
class VorschlagszeileDialog : public QDialog {
    Q_OBJECT
public:
    VorschlagszeileDialog(db::DataSession& session, const QString& alias, qint64 nid, bool bestellung, QWidget* parent = nullptr);
    ~VorschlagszeileDialog() override;
    void reject() override;

private:
    db::DataSession& session_;
    QString alias_;
    bool bestellung_;
    std::unique_ptr<ui::Binder> binder_;
};

// `weiterepos`: the caller's list with its first column as ticks and a search over its text
// columns; OK only (the close box is refused). The ticks are written into the list.
class WeitereposDialog : public QDialog {
    Q_OBJECT
public:
    WeitereposDialog(db::Cursor& liste, QWidget* parent = nullptr);
    void accept() override;
    void reject() override {}
    QLineEdit* suchen = nullptr;
    QTableWidget* tabelle = nullptr;

private:
    void filtern();
    db::Cursor& liste_;
};

}  // namespace mivo::sales::forms
