/*
 * Turns the semicolon-free view of a register, plain CSV text, into rows and picks from them.
 * Reading a file ends in the same parser as text passed in directly, and problems come back as
 * messages beside the rows instead of stopping the caller. Rows leave the parser in file order;
 * choosing those for an edition and sorting them by position is a separate step on a copy. Type
 * lookup works on whichever row list it is given.
 */
#include "ui/main/services/MenuBaum.h"

#include "frame/menu/CsvLine.h"

#include <QFile>
#include <QHash>
#include <algorithm>

namespace mivo::nav {
namespace {

QString message(const QString& source, int line, const QString& what) {
    return QStringLiteral("Navigator-Register %1, Zeile %2: %3; die Zeile wird übergangen.")
        .arg(source)
        .arg(line)
        .arg(what);
}

// An integer field: empty is 0; anything else must be a whole number.
bool integer(const QString& text, int& out) {
    const QString t = text.trimmed();
    if (t.isEmpty()) {
        out = 0;
        return true;
    }
    bool ok = false;
    // On failure toInt also sets the output to 0, so only the return value tells bad text from a
    // real zero.
    out = t.toInt(&ok);
    return ok;
}

}  // namespace

MenuBaumLoad parseMenuBaum(const QString& text, const QString& sourceName) {
    MenuBaumLoad load;
    // Splitting comes before quote handling, so a quoted field cannot run over a line break.
    const QStringList lines = text.split(QLatin1Char('\n'));
    QHash<QString, int> columns;
    QStringList fields;
    for (int n = 0; n < lines.size(); ++n) {
        QString line = lines.at(n);
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (line.trimmed().isEmpty() || line.trimmed().startsWith(QLatin1Char('#')))
            continue;
        // Skipped blank and comment lines count too, so the number matches the line in the file.
        const int lineNo = n + 1;
        if (!frame::splitCsvLine(line, fields)) {
            load.messages << message(sourceName, lineNo, QStringLiteral("Anführungszeichen nicht geschlossen"));
            continue;
        }
        // The first line that gets this far is the header; its names are matched trimmed and in
        // lower case, so columns may stand in any order.
        if (columns.isEmpty()) {
            for (int i = 0; i < fields.size(); ++i)
                columns.insert(fields.at(i).trimmed().toLower(), i);
            for (const char* required : {"key", "parent", "text", "nstatus", "csystem"}) {
                if (!columns.contains(QString::fromLatin1(required))) {
                    load.messages << QStringLiteral("Navigator-Register %1, Zeile %2: Spalte \"%3\" fehlt; das Register bleibt leer.")
                                         .arg(sourceName)
                                         .arg(lineNo)
                                         .arg(QString::fromLatin1(required));
                    // Unlike a bad data line, a missing required column ends the parse, with no
                    // rows read yet.
                    return load;
                }
            }
            continue;
        }
        // Shorter lines pass: their missing trailing fields read as empty.
        if (fields.size() > columns.size()) {
            load.messages << message(sourceName, lineNo, QStringLiteral("mehr Felder als Spalten"));
            continue;
        }
        auto get = [&](const char* name) {
            // An absent optional column also gives an empty string, so a register without "pos"
            // gets 0 in each row.
            const int i = columns.value(QString::fromLatin1(name), -1);
            return i >= 0 && i < fields.size() ? fields.at(i) : QString();
        };
        MenuBaumRow row;
        row.line = lineNo;
        row.key = get("key").trimmed();
        row.parent = get("parent").trimmed();
        row.text = get("text").trimmed();
        row.icon = get("icon").trimmed();
        row.formular = get("formular").trimmed();
        row.form2 = get("form2").trimmed();
        row.table = get("table").trimmed();
        row.katfield = get("katfield").trimmed();
        row.csystem = get("csystem").trimmed();
        row.filter = get("filter").trimmed();
        row.feld2 = get("feld2").trimmed();
        row.key2 = get("key2").trimmed();
        row.lprivate = frame::csvLogical(get("private"));
        // Blank parts are dropped: "a| |b" gives "a" and "b".
        for (const QString& w : get("weitere").split(QLatin1Char('|'), Qt::SkipEmptyParts))
            if (!w.trimmed().isEmpty())
                row.weitere << w.trimmed();
        QString bad;
        // The chain stops at the first problem, so a line yields at most one message. An empty key
        // is accepted only when the parent is empty too.
        if (!integer(get("pos"), row.pos))
            bad = QStringLiteral("\"pos\" ist keine ganze Zahl (\"%1\")").arg(get("pos").trimmed());
        else if (!integer(get("nstatus"), row.nstatus))
            bad = QStringLiteral("\"nstatus\" ist keine ganze Zahl (\"%1\")").arg(get("nstatus").trimmed());
        else if (!integer(get("status2"), row.status2))
            bad = QStringLiteral("\"status2\" ist keine ganze Zahl (\"%1\")").arg(get("status2").trimmed());
        else if (row.key.isEmpty() && !row.parent.isEmpty())
            bad = QStringLiteral("Knoten ohne Schlüssel");
        else if (row.text.isEmpty())
            bad = QStringLiteral("kein Text");
        if (!bad.isEmpty()) {
            load.messages << message(sourceName, lineNo, bad);
            continue;
        }
        load.rows.push_back(std::move(row));
    }
    return load;
}

MenuBaumLoad readMenuBaum(const QString& file) {
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) {
        MenuBaumLoad load;
        load.messages << QStringLiteral("Navigator-Register %1 kann nicht gelesen werden.").arg(file);
        return load;
    }
    return parseMenuBaum(QString::fromUtf8(f.readAll()), file);
}

std::vector<MenuBaumRow> menuBaumForEdition(const std::vector<MenuBaumRow>& rows, int nsystem) {
    std::vector<MenuBaumRow> out;
    // The edition number is a zero-based index into csystem: with "011", edition 2 is kept and
    // edition 0 is not. A string too short for the index excludes the row.
    for (const MenuBaumRow& r : rows)
        if (nsystem >= 0 && nsystem < r.csystem.size() && r.csystem.at(nsystem) == QLatin1Char('1'))
            out.push_back(r);
    // Stability keeps file order among rows with equal pos, including those where it was left
    // empty.
    std::stable_sort(out.begin(), out.end(), [](const MenuBaumRow& a, const MenuBaumRow& b) { return a.pos < b.pos; });
    return out;
}

// Rows without a parent never match, and the first hit wins. The result points into the caller's
// vector, so it must not outlive that vector or a reallocation of it.
const MenuBaumRow* findType(const std::vector<MenuBaumRow>& rows, int nstatus) {
    for (const MenuBaumRow& r : rows)
        if (!r.parent.isEmpty() && r.nstatus == nstatus)
            return &r;
    return nullptr;
}

}  // namespace mivo::nav
