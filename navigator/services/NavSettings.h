#pragma once

#include <QString>
#include <QVariant>

namespace mivo::navigator {

// The navigator's tenant-aware front ends of the workstation settings: with a tenant the
// path is "<tenant>" or "<tenant>\<path>"; reading falls back to the plain path with the
// caller's default, writing goes to the tenant path only.
QVariant getsetting(const QString& name, const QVariant& fallback, const QString& path = {});
bool savesetting(const QString& name, const QString& value, const QString& path = {});

// "lastused<type code>": the id as a ten-character right-aligned number.
bool saveLastUsed(int typeCode, qint64 id);

// The picker's search argument: "filter:<condition>" (any case) gives the whole rest as the
// condition; any other text is a start group.
struct SearchArgument {
    QString extfilter;
    QString startGroup;
};
SearchArgument parseSearchArgument(const QString& csuch);

// A "filter:" condition must be a valid expression; otherwise the German reason, and the
// picker lists nothing.
bool checkExtFilter(const QString& condition, QString* error);

}  // namespace mivo::navigator
