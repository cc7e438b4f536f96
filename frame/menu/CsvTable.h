#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <initializer_list>

namespace mivo::frame {

// One data line of a shipped table, its fields found by column name.
struct CsvRecord {
    int line = 0;  // counted from 1 in the file
    const QHash<QString, int>* columns = nullptr;
    QStringList fields;

    // The field of `column` (lower case), empty when the line is shorter or the column is absent.
    QString get(const char* column) const;
};

enum class CsvProblem {
    OpenQuote,      // the line is passed over
    MissingColumn,  // in the first line: reading stops
    TooManyFields,  // the line is passed over
};

// Walks a shipped table (semicolon-separated, see splitCsvLine): blank lines and lines starting
// with '#' are skipped, the first line names the columns (any order, any case) and must hold
// every one of `required`. `onRecord` gets each data line; `onProblem` gets the line, the kind
// and its German text ("Spalte \"x\" fehlt", ...), and may throw to stop at once.
void readCsvTable(const QString& text, std::initializer_list<const char*> required,
                  const std::function<void(const CsvRecord&)>& onRecord,
                  const std::function<void(int line, CsvProblem, const QString& what)>& onProblem);

}  // namespace mivo::frame
