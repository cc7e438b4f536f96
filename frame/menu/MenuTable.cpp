#include "frame/menu/MenuTable.h"

#include "frame/menu/CsvLine.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QStringList>
#include <stdexcept>

namespace mivo::frame {
namespace {

[[noreturn]] void fail(const QString& source, int line, const QString& what) {
    throw std::runtime_error(QStringLiteral("Menütabelle %1, Zeile %2: %3").arg(source).arg(line).arg(what).toStdString());
}

}  // namespace

std::vector<MenuTableRow> parseMenuTable(const QString& text, const QString& sourceName) {
    const QStringList lines = text.split(QLatin1Char('\n'));
    std::vector<MenuTableRow> rows;
    QHash<QString, int> columns;
    QStringList fields;
    for (int n = 0; n < lines.size(); ++n) {
        QString line = lines.at(n);
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (line.trimmed().isEmpty() || line.trimmed().startsWith(QLatin1Char('#')))
            continue;
        if (!splitCsvLine(line, fields))
            fail(sourceName, n + 1, QStringLiteral("Anführungszeichen nicht geschlossen"));
        if (columns.isEmpty()) {
            for (int i = 0; i < fields.size(); ++i)
                columns.insert(fields.at(i).trimmed().toLower(), i);
            for (const char* required : {"nr", "typ", "menutext", "name1"})
                if (!columns.contains(QString::fromLatin1(required)))
                    fail(sourceName, n + 1, QStringLiteral("Spalte \"%1\" fehlt").arg(QString::fromLatin1(required)));
            continue;
        }
        if (fields.size() > columns.size())
            fail(sourceName, n + 1, QStringLiteral("mehr Felder als Spalten"));
        auto get = [&](const char* name) {
            const int i = columns.value(QString::fromLatin1(name), -1);
            return i >= 0 && i < fields.size() ? fields.at(i) : QString();
        };
        MenuTableRow row;
        row.nr = get("nr").trimmed();
        row.typ = get("typ").trimmed().toUpper();
        row.menutext = get("menutext");
        row.name1 = get("name1").trimmed();
        row.umenu = get("umenu").trimmed();
        row.befehl = get("befehl").trimmed();
        row.key = get("key").trimmed();
        row.keytext = get("keytext").trimmed();
        row.ldisabled = csvLogical(get("ldisabled"));
        row.csystem = get("csystem").trimmed();
        if (row.typ != QLatin1String("D") && row.typ != QLatin1String("A") && row.typ != QLatin1String("U"))
            fail(sourceName, n + 1, QStringLiteral("unbekannter Typ \"%1\" (erlaubt: D, A, U)").arg(row.typ));
        rows.push_back(row);
    }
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
