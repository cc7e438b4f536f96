#pragma once

#include <QString>

#include <initializer_list>

class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QWidget;

namespace mivo::db {
class Database;
class DataSession;
}  // namespace mivo::db
namespace mivo::ui {
class BaseComboText;
class BaseTextBox;
class Binder;
}  // namespace mivo::ui

namespace mivo::articles::bom {

// The controls the bill-of-material pages (grid and tree), the line editor and the price area
// are built from, each made one way for all of them.

// The form's buffer of the edited bill's lines.
inline const QString kZeilenpuffer = QStringLiteral("stueckliste");

// The grid of a page's line controls as its build steps fill it, row by row.
struct Feldraster {
    QGridLayout* g;
    int z = 0;
};

// A caption in the program's label style.
QLabel* beschriftung(QWidget* parent, const char* text);

// A figure to read, not to type: read-only, right-aligned, passed over by Tab.
QLineEdit* anzeigefeld(QWidget* parent, const char* name);

// A box bound to field `feld` of the line buffer.
ui::BaseTextBox* zeilenfeld(QWidget* parent, ui::Binder& binder, const char* feld, const char* name);

// A lookup of registry type `typ` bound to field `feld` of the line buffer, showing
// `anzeige`; a type the registry does not know leaves it unbound and disabled. `text` names
// the buffer field that keeps a typed text without an entry (a drawing number, say).
struct Zeilennachschlag {
    const char* name;
    int typ;
    const char* anzeige;
    const char* feld;
    QString text = {};
};
// `gebunden`, when given, tells whether the registry knew the type.
ui::BaseComboText* zeilennachschlag(QWidget* parent, ui::Binder& binder, const Zeilennachschlag& n, bool* gebunden = nullptr);

// The units of measure not deleted, by name, into each box after an empty entry of id 0.
void einheitenFuellen(db::Database& db, std::initializer_list<QComboBox*> boxen);

// The four totals under a page's line list, over `curstueckliste`, in German notation; the
// material total stays as it is while purchase prices are hidden from the user.
struct Summenfelder {
    QLineEdit* material;
    QLineEdit* teile;
    QLineEdit* gewicht;
    QLineEdit* flaeche;
};
void summenZeigen(db::DataSession& session, const Summenfelder& felder);

}  // namespace mivo::articles::bom
