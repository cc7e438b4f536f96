#include "frame/menu/CsvTable.h"

#include "frame/menu/CsvLine.h"

namespace mivo::frame {

QString CsvRecord::get(const char* column) const {
    const int i = columns ? columns->value(QString::fromLatin1(column), -1) : -1;
    return i >= 0 && i < fields.size() ? fields.at(i) : QString();
}

void readCsvTable(const QString& text, std::initializer_list<const char*> required,
                  const std::function<void(const CsvRecord&)>& onRecord,
                  const std::function<void(int, CsvProblem, const QString&)>& onProblem) {
    const QStringList lines = text.split(QLatin1Char('\n'));
    QHash<QString, int> columns;
    CsvRecord record;
    record.columns = &columns;
    for (int n = 0; n < lines.size(); ++n) {
        QString line = lines.at(n);
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (line.trimmed().isEmpty() || line.trimmed().startsWith(QLatin1Char('#')))
            continue;
        record.line = n + 1;
        if (!splitCsvLine(line, record.fields)) {
            onProblem(record.line, CsvProblem::OpenQuote, QStringLiteral("Anführungszeichen nicht geschlossen"));
            continue;
        }
        if (columns.isEmpty()) {
            for (int i = 0; i < record.fields.size(); ++i)
                columns.insert(record.fields.at(i).trimmed().toLower(), i);
            for (const char* column : required) {
                if (!columns.contains(QString::fromLatin1(column))) {
                    onProblem(record.line, CsvProblem::MissingColumn,
                              QStringLiteral("Spalte \"%1\" fehlt").arg(QString::fromLatin1(column)));
                    return;
                }
            }
            continue;
        }
        if (record.fields.size() > columns.size()) {
            onProblem(record.line, CsvProblem::TooManyFields, QStringLiteral("mehr Felder als Spalten"));
            continue;
        }
        onRecord(record);
    }
}

}  // namespace mivo::frame
