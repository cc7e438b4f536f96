#include "output/print/DruckbefehlText.h"

#include <QRegularExpression>
#include <QStringList>

namespace mivo::output::print::befehltext {

bool hat(const QString& text, const char* marker) { return text.contains(QLatin1String(marker), Qt::CaseInsensitive); }

QString wort(const QString& text, int n) {
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    const QStringList words = text.trimmed().split(blanks, Qt::SkipEmptyParts);
    return n >= 0 && n < words.size() ? words[n] : QString();
}

QString forBedingung(const QString& text) {
    const int from = text.indexOf(QLatin1String(" FOR "), 0, Qt::CaseInsensitive);
    if (from < 0)
        return {};
    const int start = from + 5;
    const int to = text.indexOf(QLatin1String(" TO "), start, Qt::CaseInsensitive);
    if (to < 0)
        return {};
    return text.mid(start, to - start).trimmed();
}

}  // namespace mivo::output::print::befehltext
