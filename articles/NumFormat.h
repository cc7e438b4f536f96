#pragma once

#include "platform/db/Decimal.h"

#include <QString>

namespace mivo::articles {

// Widths and lengths in texts: German grouping ("1.234"), a decimal comma, the decimals the
// number holds and no more (2.50 gives "2,5", 3 gives "3"), no blanks around.
QString numformat(const db::Decimal& number);

// The number rounded half away from zero to `decimals` and written the same German way with
// exactly that many decimals ("1.234,5" for 1234.45 at one decimal). Numbers of any size keep
// all their digits.
QString deutscheZahl(const db::Decimal& number, int decimals);

}  // namespace mivo::articles
