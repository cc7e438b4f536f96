#pragma once

#include "platform/db/Decimal.h"

#include <QDate>
#include <QString>

#include <optional>

class QLineEdit;

namespace mivo::stock::levels::forms {

// Numbers and dates as the stock forms show and read them, as every bound box does; empty
// meaning 0 or no date. A text that is no number (date) reads as nothing.
QString zahlText(const db::Decimal& d, int stellen);
std::optional<db::Decimal> zahlLesen(const QString& text);
QString datumText(const QDate& d);
std::optional<QDate> datumLesen(const QString& text);  // an empty text gives an invalid date

}  // namespace mivo::stock::levels::forms
