#pragma once

#include "platform/db/Decimal.h"

#include <QString>
#include <optional>

namespace mivo::articles {

// A number as a German workstation writes it ("1.234,56", "12,5") or with a decimal point
// ("12.5"); empty text is 0, anything else that is no number gives none.
inline std::optional<db::Decimal> zahlAusText(QString t) {
    t = t.trimmed();
    if (t.isEmpty())
        return db::Decimal();
    t.remove(u' ');
    if (t.contains(u',')) {
        t.remove(u'.');
        t.replace(u',', u'.');
    }
    return db::Decimal::parse(t);
}

}  // namespace mivo::articles
