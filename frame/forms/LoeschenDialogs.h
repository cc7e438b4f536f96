#pragma once

#include <QDialog>
#include <QString>

class QButtonGroup;
class QTableView;

namespace mivo::db {
class Cursor;
class DataSession;
}

namespace mivo::frame {

class AuswahlModel;

// `d_loeschen`, captioned "Eintrag löschen": nwahl 1 (from this folder only, preselected),
// 2 (completely), 0 cancelled.
class DLoeschenDialog : public QDialog {
    Q_OBJECT
public:
    explicit DLoeschenDialog(QWidget* parent = nullptr);
    QButtonGroup* choice() const { return choice_; }
    int nwahl() const { return nwahl_; }

private:
    QButtonGroup* choice_ = nullptr;
    int nwahl_ = 0;
};
int d_loeschen(QWidget* parent = nullptr);

// `undoder`, captioned "Verknüpfung": ntype 1 or, 2 not, 3 and; the preset 0 when left by Escape.
class UndoderDialog : public QDialog {
    Q_OBJECT
public:
    explicit UndoderDialog(QWidget* parent = nullptr);
    int ntype() const { return ntype_; }

protected:
    void closeEvent(QCloseEvent* event) override;  // the close box does not close it

private:
    int ntype_ = 0;
};
int undoder(QWidget* parent = nullptr);

// `löschen` over the caller's `curloeschen` (captioned "Löschen" or the caller's text) and
// `fehlermeldungen` over `fehler`. Neither saves anything.
class LoeschenDialog : public QDialog {
    Q_OBJECT
public:
    LoeschenDialog(db::Cursor& cursor, const QString& caption, bool hideTwo, QWidget* parent = nullptr);
    QTableView* grid() const { return grid_; }

private:
    QTableView* grid_ = nullptr;
    AuswahlModel* model_ = nullptr;
};
// labort: true when cancelled, or when the cursor is missing (after the message).
bool loeschen(db::DataSession& session, const QString& caption = {}, bool hideTwo = false, QWidget* parent = nullptr);

class FehlermeldungenDialog : public QDialog {
    Q_OBJECT
public:
    FehlermeldungenDialog(db::Cursor& cursor, const QString& heading, QWidget* parent = nullptr);
    QTableView* grid() const { return grid_; }
    // "Excel-Export": the list as a text file for the spreadsheet program; false when cancelled or failed.
    bool exportTo(const QString& file);

private:
    db::Cursor& cursor_;
    QTableView* grid_ = nullptr;
};
// Opens only when `fehler` has rows; OK just closes.
void fehlermeldungen(db::DataSession& session, const QString& heading = {}, QWidget* parent = nullptr);

}  // namespace mivo::frame
