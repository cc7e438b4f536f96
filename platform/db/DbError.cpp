#include "platform/db/DbError.h"

namespace mivo::db {

DbError::DbError(DbErrorKind kind, const QString& message, const QString& nativeCode,
                 const QString& statement)
    : std::runtime_error(message.toStdString()),
      kind_(kind),
      message_(message),
      nativeCode_(nativeCode),
      statement_(statement) {}

}  // namespace mivo::db
