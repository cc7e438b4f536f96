#pragma once

#include "platform/db/Database.h"

#include <QString>

namespace mivo::db {

// The condition of live rows in program SQL: `[alias.]"row_deleted" = <false>`.
inline QString liveRows(const Database& database, const char* alias = nullptr) {
    return (alias ? QString::fromUtf8(alias) + QLatin1Char('.') : QString()) + QStringLiteral("\"row_deleted\" = ") +
           database.falseLiteral();
}

}  // namespace mivo::db
