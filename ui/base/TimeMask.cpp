/*
 * Turns typed text into a time by trying three patterns in turn, then checks the range once for
 * all of them.
 */
#include "ui/base/TimeMask.h"

#include <QRegularExpression>
#include <QTime>

namespace mivo::ui {

std::optional<QString> normalizeTimeText(const QString& text) {
    QString t = text;
    t.remove(QLatin1Char('_'));
    t = t.trimmed();
    if (t.isEmpty() || t == QLatin1String(":"))
        return QString();
    static const QRegularExpression separated(QStringLiteral("^(\\d{1,2})\\s*[:.,]\\s*(\\d{1,2})$"));
    // For "830" the first group gives a digit back, so 8 and 30 remain.
    static const QRegularExpression compact(QStringLiteral("^(\\d{1,2})(\\d{2})$"));
    // "8_:__" without its underscores is "8:" and reads as 08:00.
    static const QRegularExpression hoursOnly(QStringLiteral("^(\\d{1,2})\\s*:?$"));
    // Text that fits no pattern keeps -1 and so fails the range check below.
    int h = -1, m = -1;
    QRegularExpressionMatch match = separated.match(t);
    if (match.hasMatch()) {
        h = match.captured(1).toInt();
        m = match.captured(2).toInt();
    } else if ((match = compact.match(t)).hasMatch()) {
        h = match.captured(1).toInt();
        m = match.captured(2).toInt();
    } else if ((match = hoursOnly.match(t)).hasMatch()) {
        h = match.captured(1).toInt();
        m = 0;
    }
    if (h < 0 || h > 23 || m < 0 || m > 59)
        return std::nullopt;
    return QTime(h, m).toString(QStringLiteral("HH:mm"));
}

}  // namespace mivo::ui
