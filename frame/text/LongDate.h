#pragma once

#include <QDate>
#include <QString>

namespace mivo::frame {

// "5. März 2025": day without leading zero, German month name, four-digit year. Independent of
// the system locale.
QString datumlang(const QDate& date = QDate::currentDate());

}  // namespace mivo::frame
