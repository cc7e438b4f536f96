#pragma once

#include "platform/db/CommitPipeline.h"
#include "platform/db/Value.h"

#include <QString>

#include <utility>
#include <vector>

namespace mivo::db {
class DataSession;
}

namespace mivo::stock {

using FieldValues = std::vector<std::pair<const char*, db::Value>>;

// Appends one row through the session's commit pipeline (stamps, history) and returns its key.
// Throws DbError when the commit fails, so the caller's transaction rolls back whole.
qint64 insertRow(db::DataSession& session, const char* table, const FieldValues& values,
                 const db::CommitOptions& options = {});
// Sets fields of one live row by key through the pipeline; false when no live row has the key.
bool updateRow(db::DataSession& session, const char* table, const char* keyField, qint64 id,
               const FieldValues& values);
// Adds `amounts` to numeric fields of one live row by key, as the row is stored when the write
// happens, and sets `values` in the same write; false when no live row has the key.
bool addToRow(db::DataSession& session, const char* table, const char* keyField, qint64 id,
              const FieldValues& amounts, const FieldValues& values = {});

}  // namespace mivo::stock
