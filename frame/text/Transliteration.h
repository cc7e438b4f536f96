#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

namespace mivo::frame {

// German text in plain ASCII for exports and address interfaces: umlauts and ß spelled out,
// "-" as a blank, "Str."/"str." written out, slashes removed, blanks collapsed, trimmed.
// Target field "country": German country texts (and an empty one) become "GM", others empty;
// "gender": "Herr..." -> "M", "Frau..." -> "F", others empty.
QString amerikanisch(const QString& text, const QString& field = {});
// A date as the number yyyymmdd (0 for an empty date).
int amerikanisch(const QDate& date);
int amerikanisch(const QDateTime& dateTime);

// Comparison keys: transliterated, upper case, without blanks. vergleich2 first drops the
// titles "DR.", "PROF." and "MED." of a person's name.
QString vergleich(const QString& text, const QString& field = {});
QString vergleich2(const QString& text, const QString& field = {});

}  // namespace mivo::frame
