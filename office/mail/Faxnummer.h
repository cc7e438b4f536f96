#pragma once

#include <QString>

namespace mivo::office::mail {

// A fax number as users type it in the canonical form "<country> (<area code>) <number>", e.g.
// "0511/123456" → "+49 (511) 123456". `mitNull` puts a "0" in front of the area code. An
// empty input stays empty; an international number written without blanks is split at "(".
QString faxnummer(const QString& eingabe, bool mitNull);

// The same with the global setting faxmit0.
QString faxnummer(const QString& eingabe);

}  // namespace mivo::office::mail
