#include "sales/print/DruckbefehlText.h"

#include <QRegularExpression>
#include <QStringList>

namespace mivo::sales::print::befehltext {

bool hat(const QString& text, const char* marker) { return text.contains(QLatin1String(marker), Qt::CaseInsensitive); }

QString wort(const QString& text, int n) {
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    const QStringList words = text.trimmed().split(blanks, Qt::SkipEmptyParts);
    return n >= 0 && n < words.size() ? words[n] : QString();
}

}  // namespace mivo::sales::print::befehltext
