#include "frame/menu/CsvLine.h"

namespace mivo::frame {

bool splitCsvLine(const QString& line, QStringList& out) {
    out.clear();
    QString field;
    bool quoted = false;
    for (int i = 0; i < line.size(); ++i) {
        const QChar c = line.at(i);
        if (quoted) {
            if (c == QLatin1Char('"')) {
                if (i + 1 < line.size() && line.at(i + 1) == QLatin1Char('"')) {
                    field += c;
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                field += c;
            }
        } else if (c == QLatin1Char('"')) {
            quoted = true;
        } else if (c == QLatin1Char(';')) {
            out << field;
            field.clear();
        } else {
            field += c;
        }
    }
    out << field;
    return !quoted;
}

bool csvLogical(const QString& text) {
    const QString t = text.trimmed().toLower();
    return t == QLatin1String("1") || t == QLatin1String("t") || t == QLatin1String(".t.") ||
           t == QLatin1String("true") || t == QLatin1String("ja");
}

}  // namespace mivo::frame
