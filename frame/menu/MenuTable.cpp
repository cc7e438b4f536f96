#include "frame/menu/MenuTable.h"

#include "frame/menu/CsvLine.h"
#include "frame/menu/CsvTable.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <stdexcept>

namespace mivo::frame {
namespace {

[[noreturn]] void fail(const QString& source, int line, const QString& what) {
    throw std::runtime_error(QStringLiteral("Menütabelle %1, Zeile %2: %3").arg(source).arg(line).arg(what).toStdString());
}

}  // namespace

std::vector<MenuTableRow> parseMenuTable(const QString& text, const QString& sourceName) {
    std::vector<MenuTableRow> rows;
    readCsvTable(
        text, {"nr", "typ", "menutext", "name1"},
        [&](const CsvRecord& r) {
            MenuTableRow row;
            row.nr = r.get("nr").trimmed();
            row.typ = r.get("typ").trimmed().toUpper();
            row.menutext = r.get("menutext");
            row.name1 = r.get("name1").trimmed();
            row.umenu = r.get("umenu").trimmed();
            row.befehl = r.get("befehl").trimmed();
            row.key = r.get("key").trimmed();
            row.keytext = r.get("keytext").trimmed();
            row.ldisabled = csvLogical(r.get("ldisabled"));
            row.csystem = r.get("csystem").trimmed();
            if (row.typ != QLatin1String("D") && row.typ != QLatin1String("A") && row.typ != QLatin1String("U"))
                fail(sourceName, r.line, QStringLiteral("unbekannter Typ \"%1\" (erlaubt: D, A, U)").arg(row.typ));
            rows.push_back(row);
        },
        [&](int line, CsvProblem, const QString& what) { fail(sourceName, line, what); });
    return rows;
}

std::vector<MenuTableRow> readMenuTable(const QString& file) {
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error(
            QStringLiteral("Die Menütabelle %1 fehlt oder ist nicht lesbar. Sie wird mit dem Programm "
                           "geliefert und liegt im Ordner \"menu\" des Programmordners: Bitte "
                           "installieren Sie das Programm erneut oder prüfen Sie den Programmordner "
                           "(Eintrag Defpath in mivo.cfg).")
                .arg(QDir::toNativeSeparators(file))
                .toStdString());
    return parseMenuTable(QString::fromUtf8(f.readAll()), file);
}

}  // namespace mivo::frame
