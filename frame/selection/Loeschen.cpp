/*
 * Decides which columns the deletion and error lists show, and writes the error list to a file.
 * The export takes its columns from fehlerColumns, so list and file agree, and it leaves out rows
 * that are not visible.
 */
#include "frame/selection/Loeschen.h"

#include "platform/db/Cursor.h"

#include <QSaveFile>

namespace mivo::frame {
namespace {

QString csvField(QString text) {
    if (text.contains(QLatin1Char(';')) || text.contains(QLatin1Char('"')) || text.contains(QLatin1Char('\n')) ||
        text.contains(QLatin1Char('\r'))) {
        // Inner quotes are doubled before the outer ones are added, or those would be doubled too:
        // a;"b" becomes "a;""b""".
        text.replace(QLatin1Char('"'), QStringLiteral("\"\""));
        return QLatin1Char('"') + text + QLatin1Char('"');
    }
    return text;
}

}  // namespace

std::vector<DLoeschenChoice> dLoeschenChoices() {
    return {{1, QStringLiteral("Eintrag nur aus diesem Ordner entfernen")}, {2, QStringLiteral("Eintrag komplett löschen")}};
}

QString loeschenMissingText() { return QStringLiteral("Cursor 'curloeschen' nicht vorhanden"); }

std::vector<int> loeschenColumns(const db::Cursor& cursor, bool hideTwo) {
    std::vector<int> out;
    // Five fields show 0 to 3, or 0 to 2 with `hideTwo`. With too few fields the count is zero or
    // negative and the list stays empty.
    const int shown = cursor.fieldCount() - (hideTwo ? 2 : 1);
    for (int i = 0; i < shown; ++i)
        out.push_back(i);
    return out;
}

bool loeschenRowBold(const db::Cursor& cursor, int row) {
    const int f = cursor.fieldIndex(QStringLiteral("lfett"));
    return f >= 0 && !cursor.value(row, f).isEmpty();
}

std::vector<int> fehlerColumns(const db::Cursor& cursor) { return loeschenColumns(cursor, false); }

bool fehlermeldungenOpens(const db::Cursor* cursor) { return cursor && cursor->rowCount() > 0; }

QString exportFehler(const db::Cursor& cursor, const QString& file) {
    const std::vector<int> columns = fehlerColumns(cursor);
    QString text;
    QStringList line;
    for (int c : columns)
        line << csvField(cursor.fields()[std::size_t(c)].name);
    text += line.join(QLatin1Char(';')) + QStringLiteral("\r\n");
    for (int r = 0; r < cursor.rowCount(); ++r) {
        if (!cursor.isVisible(r))
            continue;
        line.clear();
        for (int c : columns)
            line << csvField(cursor.value(r, c).displayText());
        text += line.join(QLatin1Char(';')) + QStringLiteral("\r\n");
    }
    // QSaveFile replaces the target only in commit(), so a failed export leaves an existing file
    // as it was.
    QSaveFile out(file);
    // A byte-order mark lets spreadsheet programs read the umlauts as UTF-8.
    if (!out.open(QIODevice::WriteOnly) || out.write("\xEF\xBB\xBF") < 0 || out.write(text.toUtf8()) < 0 ||
        !out.commit())
        return QStringLiteral("Die Datei %1 konnte nicht geschrieben werden: %2").arg(file, out.errorString());
    return {};
}

}  // namespace mivo::frame
