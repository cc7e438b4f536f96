#pragma once

#include "platform/db/CommitPipeline.h"

#include <QString>

namespace mivo::frame {

// The change text of one written row, one entry per line, each line ending with a carriage
// return:
//  - a changed row: "ADR_CNAME:Meyer->Meier" for every field whose value changed (binary
//    fields and fields ending in _DLAEN left out);
//  - a new row: "neu/5" (buffered) or "neu/1" (written outside a buffer) directly followed by
//    "ADR_NID: ->4711" for every field that was set;
//  - a deleted or restored row: "gelöscht" or "wiederhergestellt" alone.
// Empty when nothing worth logging changed.
QString historyText(const db::RowChange& change);

// A value as the history writes it: as the user sees it, trimmed.
QString historyValue(const db::Value& value);

}  // namespace mivo::frame
