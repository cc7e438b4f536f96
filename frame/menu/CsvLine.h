#pragma once

#include <QString>
#include <QStringList>

namespace mivo::frame {

// Splits one line of a shipped table at semicolons outside quotes ("" is a quote inside a
// quoted field). False when a quote is left open.
bool splitCsvLine(const QString& line, QStringList& out);

// The shipped tables' logical field: "1", "T", ".T.", "true", "ja" (any case) are true.
bool csvLogical(const QString& text);

}  // namespace mivo::frame
