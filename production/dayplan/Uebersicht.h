#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace mivo::db {
class Cursor;
}

namespace mivo::nav {
struct MenuBaumRow;
}

namespace mivo::production::dayplan {

// The result grid `uebersicht` without its window: a caller's cursor shown without its last
// column (the entry's id), headed by the column names with a capital first letter; a search
// that keeps the rows holding the text, case folded, in a character column.
class Uebersicht {
public:
    explicit Uebersicht(const db::Cursor& cursor);

    QStringList kopf() const;  // the shown columns
    int spalten() const;
    // The shown rows (indexes into the cursor) after the last search.
    const std::vector<int>& zeilen() const { return zeilen_; }
    QString text(int zeile, int spalte) const;
    void suchen(const QString& text);
    // The entry id of a shown row (its last column); 0 when none.
    qint64 id(int zeile) const;

private:
    const db::Cursor& cursor_;
    std::vector<int> zeilen_;
};

// The form a double click opens: the first registry row of the type code naming a form; empty
// for type 0 or none.
QString uebersichtFormular(const std::vector<nav::MenuBaumRow>& registry, int typ);

}  // namespace mivo::production::dayplan
