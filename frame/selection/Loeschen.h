#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace mivo::db {
class Cursor;
class DataSession;
}

namespace mivo::frame {

// `d_loeschen`: remove an entry from this folder only, or delete it completely.
struct DLoeschenChoice {
    int nwahl;
    QString text;
};
std::vector<DLoeschenChoice> dLoeschenChoices();  // 1 preselected; "Abbrechen" gives 0

// `löschen` over the caller's `curloeschen`: the fields shown (the tick first), all but the
// last, or the last two with `hideTwo`. Null when the cursor is missing (the caller shows
// loeschenMissingText() and does not open).
QString loeschenMissingText();
std::vector<int> loeschenColumns(const db::Cursor& cursor, bool hideTwo);
bool loeschenRowBold(const db::Cursor& cursor, int row);  // a non-empty `lfett`

// `fehlermeldungen` over the caller's `fehler`: every field but the last. It does not open on
// an empty cursor.
std::vector<int> fehlerColumns(const db::Cursor& cursor);
bool fehlermeldungenOpens(const db::Cursor* cursor);
// The export: the shown columns as a semicolon-separated UTF-8 text file with a header line
// (opened by every spreadsheet program). Empty text when written, else the German message.
QString exportFehler(const db::Cursor& cursor, const QString& file);

}  // namespace mivo::frame
