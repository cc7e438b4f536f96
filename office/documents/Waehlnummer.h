#pragma once

#include <QString>
#include <optional>

namespace mivo::office::documents {

// A number reduced to what is dialled: digits, "*" and "+", trimmed. Empty when nothing is left.
QString waehlbar(const QString& nummer);

// The "callto:" address for a reduced number and the outside-line prefix: "+" stays, "00"
// becomes "+", a leading "0" "+49". nullopt when the number has no area code.
std::optional<QString> calltoAdresse(const QString& reduziert, const QString& vornummer);

// The number the telephony device dials: "+" becomes "00", a leading "0049" the trunk "0",
// the prefix in front when there is one.
QString geraetNummer(const QString& reduziert, const QString& vornummer);

}  // namespace mivo::office::documents
