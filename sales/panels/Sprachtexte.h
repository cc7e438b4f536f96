#pragma once

#include <QString>

namespace mivo::sales {
class SalesDocument;
}

// The document language changed on the conditions page: the header texts and the positions'
// article texts taken again in that language, into the document's buffers.
namespace mivo::sales::panels {

// The language name as the questions use it: trimmed, lower case, "en" added ("Englisch"
// gives "englischen").
QString sprachwort(const QString& sprachname);

struct Sprachwechsel {
    bool kopfUebernommen = false;  // terms text and text blocks taken in the language
    int positionen = 0;            // positions whose texts were taken
};

// After the lookup "Sprache" was left with another language (`auf_nsprid` > 0; nothing without
// one). Asks whether the header texts are to be overwritten and, on yes, takes the payment term
// and the text blocks in the language. Then, whatever the answer, offers the positions' texts:
// a position whose article has texts in the language takes them; in the base language 1 an
// article without such a row takes the article master's texts. The second question is asked
// once, at the first position that has texts; any answer but yes stops there. Empty texts and
// a missing unit never overwrite what the position holds.
Sprachwechsel spracheGewechselt(SalesDocument& doc, const QString& sprachname);

}  // namespace mivo::sales::panels
