#include "platform/db/SqlText.h"

#include "platform/db/Database.h"

#include <stdexcept>

namespace mivo::db {

QString placeholders(qsizetype count) {
    QString out;
    out.reserve(count * 3);
    for (qsizetype i = 0; i < count; ++i)
        out += i == 0 ? QStringLiteral("?") : QStringLiteral(", ?");
    return out;
}

QString sqlTextOf(QStringView format, std::initializer_list<const char*> names) {
    QString out;
    out.reserve(format.size() + qsizetype(names.size()) * 16);
    auto next = names.begin();
    for (qsizetype i = 0; i < format.size(); ++i) {
        if (format[i] == QLatin1Char('{') && i + 1 < format.size() && format[i + 1] == QLatin1Char('}')) {
            if (next == names.end())
                throw std::logic_error("sqlText: more placeholders than names");
            out += Database::quote(QString::fromUtf8(*next++));
            ++i;
        } else {
            out += format[i];
        }
    }
    if (next != names.end())
        throw std::logic_error("sqlText: more names than placeholders");
    return out;
}

}  // namespace mivo::db
