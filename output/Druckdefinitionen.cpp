/*
 * Reads the table of standard printouts from a CSV file, checks it row by row and keeps the result
 * for the whole program. The list is loaded on first access, unless setzeStandarddefinitionen()
 * has supplied one before. Parsing stops at the first bad row with an exception naming file and
 * line; the access functions swallow it and go on with an empty list.
 */
#include "output/Druckdefinitionen.h"

#include "frame/core/AppContext.h"
#include "frame/menu/CsvLine.h"
#include "frame/menu/CsvTable.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <optional>
#include <stdexcept>

namespace mivo::output {
namespace {

[[noreturn]] void fail(const QString& source, int line, const QString& what) {
    throw std::runtime_error(
        QStringLiteral("Drucktabelle %1, Zeile %2: %3").arg(QDir::toNativeSeparators(source)).arg(line).arg(what).toStdString());
}

// An empty field counts as 0, so only columns checked further, such as nid, reject a missing
// value.
int whole(const frame::CsvRecord& r, const char* column, const QString& source) {
    const QString text = r.get(column).trimmed();
    if (text.isEmpty())
        return 0;
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!ok)
        fail(source, r.line, QStringLiteral("\"%1\" in Spalte \"%2\" ist keine ganze Zahl").arg(text, QString::fromLatin1(column)));
    return value;
}

// An empty optional means not loaded yet, which differs from a loaded list without rows.
std::optional<std::vector<Standarddefinition>>& store() {
    static std::optional<std::vector<Standarddefinition>> rows;
    return rows;
}

}  // namespace

// Each position of csystem stands for one edition: with "0110" editions 1 and 2 have the printout,
// 0 and 3 do not. Numbers beyond the text or below 0 are not included.
bool Standarddefinition::inEdition(int nsystem) const {
    return nsystem >= 0 && nsystem < csystem.size() && csystem.at(nsystem) == QLatin1Char('1');
}

std::vector<Standarddefinition> parseStandarddefinitionen(const QString& text, const QString& sourceName) {
    std::vector<Standarddefinition> rows;
    QSet<qint64> ids;
    frame::readCsvTable(
        text, {"nid", "status", "text", "befehl", "pos", "status2", "status3", "crep", "csystem"},
        [&](const frame::CsvRecord& r) {
            Standarddefinition d;
            d.nid = whole(r, "nid", sourceName);
            if (d.nid <= 0)
                fail(sourceName, r.line, QStringLiteral("die Nummer (nid) muss größer als 0 sein"));
            // The number has to be unique, because standarddefinition() returns the first row that
            // carries it.
            if (ids.contains(d.nid))
                fail(sourceName, r.line, QStringLiteral("die Nummer %1 steht schon in einer früheren Zeile").arg(d.nid));
            ids.insert(d.nid);
            d.status = whole(r, "status", sourceName);
            d.text = r.get("text").trimmed();
            d.befehl = r.get("befehl").trimmed();
            d.pos = whole(r, "pos", sourceName);
            d.status2 = whole(r, "status2", sourceName);
            d.status3 = whole(r, "status3", sourceName);
            // The file separates reports with a bar, the record with line feeds: "a| b" becomes
            // "a" and "b" on two lines.
            QStringList reports = r.get("crep").split(QLatin1Char('|'), Qt::SkipEmptyParts);
            for (QString& report : reports)
                report = report.trimmed();
            d.crep = reports.join(QLatin1Char('\n'));
            d.csystem = r.get("csystem").trimmed();
            for (QChar c : d.csystem)
                if (c != QLatin1Char('0') && c != QLatin1Char('1'))
                    fail(sourceName, r.line, QStringLiteral("csystem \"%1\" darf nur 0 und 1 enthalten").arg(d.csystem));
            d.nart = whole(r, "nart", sourceName);
            d.lnowerid = frame::csvLogical(r.get("lnowerid"));
            if (d.text.isEmpty() || d.befehl.isEmpty())
                fail(sourceName, r.line, QStringLiteral("Text und Befehl dürfen nicht leer sein"));
            rows.push_back(std::move(d));
        },
        [&](int line, frame::CsvProblem, const QString& what) { fail(sourceName, line, what); });
    return rows;
}

// Throws both for an unreadable file and for a bad row; the text is German and meant for the user.
std::vector<Standarddefinition> ladeStandarddefinitionen(const QString& file) {
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error(QStringLiteral("Die Drucktabelle %1 fehlt oder ist nicht lesbar. Sie wird mit dem Programm "
                                                "geliefert und liegt im Ordner \"menu\" des Programmordners.")
                                     .arg(QDir::toNativeSeparators(file))
                                     .toStdString());
    return parseStandarddefinitionen(QString::fromUtf8(f.readAll()), file);
}

QString standarddefinitionenDatei() {
    return QDir(frame::appContext().paths.cdefpath).filePath(QStringLiteral("menu/ausdrucke.csv"));
}

const std::vector<Standarddefinition>& standarddefinitionen() {
    auto& rows = store();
    if (!rows) {
        try {
            rows = ladeStandarddefinitionen(standarddefinitionenDatei());
        } catch (const std::exception&) {
            // The empty list counts as loaded, so the file is not tried again on the next call.
            rows.emplace();  // named at start; a list without them is what is left
        }
    }
    return *rows;
}

// Replaces the whole list; references and pointers handed out before must not be used afterwards.
void setzeStandarddefinitionen(std::vector<Standarddefinition> rows) { store() = std::move(rows); }

// Null when no row has the number. The pointer leads into the shared list, so it is not the
// caller's to delete.
const Standarddefinition* standarddefinition(qint64 nid) {
    for (const Standarddefinition& d : standarddefinitionen())
        if (d.nid == nid)
            return &d;
    return nullptr;
}

}  // namespace mivo::output
