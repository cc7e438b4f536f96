#include "schema/UpdateTrigger.h"

namespace mivo::schema {

namespace {
const QString kFormat = QStringLiteral("dd.MM.yyyy HH:mm");

QDateTime toMinute(const QDateTime& t) {
    return QDateTime(t.date(), QTime(t.time().hour(), t.time().minute()));
}
}  // namespace

QString programStamp(const QDateTime& programFileTime) { return programFileTime.toString(kFormat); }

bool updateDue(const QDateTime& programFileTime, const QString& storedStamp, const QString& cfgText, bool forced) {
    const QString firstLine = cfgText.section(QLatin1Char('\n'), 0, 0).trimmed().toUpper();
    if (firstLine == QLatin1String("NOUPDATE"))
        return false;
    if (forced)
        return true;
    QString stamp = storedStamp.trimmed();
    QDateTime stored = QDateTime::fromString(stamp, kFormat);
    if (!stored.isValid())  // older stamps carry seconds
        stored = QDateTime::fromString(stamp, QStringLiteral("dd.MM.yyyy HH:mm:ss"));
    if (!stored.isValid())
        return true;
    return toMinute(programFileTime) > toMinute(stored);
}

bool preUpdateDue(const QDateTime& programFileTime, const QString& workstationStamp) {
    return workstationStamp.trimmed() != programStamp(programFileTime);
}

}  // namespace mivo::schema
