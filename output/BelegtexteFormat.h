#pragma once

#include "platform/db/Decimal.h"

#include <QDate>
#include <QString>
#include <QVariant>

namespace mivo::output {

inline const QString kTrenner = QStringLiteral(" \u2022 ");  // blank, bullet, blank
inline const QString kZeilenumbruch = QStringLiteral("\r\n");

// "###,###,###.## €" trimmed: German grouping and two decimals, a blank and the euro sign.
QString betragEuro(const db::Decimal& betrag);
// "###,###,###.##" trimmed.
QString betragText(const db::Decimal& betrag);
// dd.MM.yyyy; empty for an empty date.
QString datumText(const QDate& datum);
// A bank code in groups "### ### ##" (digits right-aligned, trimmed).
QString blzText(qint64 blz);

// A stored date as both engines hand it back (a QDate or ISO text); invalid when empty.
QDate gespeichertesDatum(const QVariant& v);

}  // namespace mivo::output
