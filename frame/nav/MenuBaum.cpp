#include "frame/nav/MenuBaum.h"

#include "frame/menu/CsvLine.h"
#include "frame/menu/CsvTable.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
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
    out = t.toInt(&ok);
    return ok;
}

}  // namespace

MenuBaumLoad parseMenuBaum(const QString& text, const QString& sourceName) {
    MenuBaumLoad load;
    frame::readCsvTable(
        text, {"key", "parent", "text", "nstatus", "csystem"},
        [&](const frame::CsvRecord& r) {
            MenuBaumRow row;
            row.line = r.line;
            row.key = r.get("key").trimmed();
            row.parent = r.get("parent").trimmed();
            row.text = r.get("text").trimmed();
            row.icon = r.get("icon").trimmed();
            row.formular = r.get("formular").trimmed();
            row.form2 = r.get("form2").trimmed();
            row.showform = r.get("showform").trimmed();
            row.formpara = r.get("formpara").trimmed();
            row.table = r.get("table").trimmed();
            row.katfield = r.get("katfield").trimmed();
            row.csystem = r.get("csystem").trimmed();
            row.filter = r.get("filter").trimmed();
            row.feld2 = r.get("feld2").trimmed();
            row.key2 = r.get("key2").trimmed();
            row.structkey = r.get("structkey").trimmed();
            row.chtml = r.get("chtml").trimmed();
            row.lprivate = frame::csvLogical(r.get("private"));
            for (const QString& w : r.get("weitere").split(QLatin1Char('|'), Qt::SkipEmptyParts))
                if (!w.trimmed().isEmpty())
                    row.weitere << w.trimmed();
            QString bad;
            if (!integer(r.get("pos"), row.pos))
                bad = QStringLiteral("\"pos\" ist keine ganze Zahl (\"%1\")").arg(r.get("pos").trimmed());
            else if (!integer(r.get("nstatus"), row.nstatus))
                bad = QStringLiteral("\"nstatus\" ist keine ganze Zahl (\"%1\")").arg(r.get("nstatus").trimmed());
            else if (!integer(r.get("status2"), row.status2))
                bad = QStringLiteral("\"status2\" ist keine ganze Zahl (\"%1\")").arg(r.get("status2").trimmed());
            else if (row.key.isEmpty() && !row.parent.isEmpty())
                bad = QStringLiteral("Knoten ohne Schlüssel");
            else if (row.text.isEmpty())
                bad = QStringLiteral("kein Text");
            if (!bad.isEmpty()) {
                load.messages << message(sourceName, r.line, bad);
                return;
            }
            load.rows.push_back(std::move(row));
        },
        [&](int line, frame::CsvProblem problem, const QString& what) {
            if (problem == frame::CsvProblem::MissingColumn)
                load.messages << QStringLiteral("Navigator-Register %1, Zeile %2: %3; das Register bleibt leer.")
                                     .arg(sourceName)
                                     .arg(line)
                                     .arg(what);
            else
                load.messages << message(sourceName, line, what);
        });
    return load;
}

MenuBaumLoad readMenuBaum(const QString& file) {
    // Opening a document asks the registry for its caption: the parsed file is kept for as
    // long as its size and time stand, so that a changed file is read anew.
    struct Gelesen {
        qint64 groesse = -1;
        QDateTime stand;
        MenuBaumLoad load;
    };
    static QMutex sperre;
    static QHash<QString, Gelesen> gelesen;
    const QFileInfo info(file);
    QMutexLocker locker(&sperre);
    if (const auto it = gelesen.constFind(file); it != gelesen.cend() && info.exists() && it->groesse == info.size() &&
                                                   it->stand == info.lastModified())
        return it->load;
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) {
        gelesen.remove(file);
        MenuBaumLoad load;
        load.messages << QStringLiteral("Navigator-Register %1 kann nicht gelesen werden.").arg(file);
        return load;
    }
    Gelesen neu{info.size(), info.lastModified(), parseMenuBaum(QString::fromUtf8(f.readAll()), file)};
    gelesen.insert(file, neu);
    return neu.load;
}

std::vector<MenuBaumRow> menuBaumForEdition(const std::vector<MenuBaumRow>& rows, int nsystem) {
    std::vector<MenuBaumRow> out;
    for (const MenuBaumRow& r : rows)
        if (nsystem >= 0 && nsystem < r.csystem.size() && r.csystem.at(nsystem) == QLatin1Char('1'))
            out.push_back(r);
    std::stable_sort(out.begin(), out.end(), [](const MenuBaumRow& a, const MenuBaumRow& b) { return a.pos < b.pos; });
    return out;
}

const MenuBaumRow* findType(const std::vector<MenuBaumRow>& rows, int nstatus) {
    for (const MenuBaumRow& r : rows)
        if (!r.parent.isEmpty() && r.nstatus == nstatus)
            return &r;
    return nullptr;
}

}  // namespace mivo::nav
