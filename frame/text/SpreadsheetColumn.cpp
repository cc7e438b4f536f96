/*
 * Peels letters off from the right in a base 26 without zero: 28 gives "AB".
 */
#include "frame/text/SpreadsheetColumn.h"

namespace mivo::frame {

QString xlbereich(int n) {
    QString letters;
    while (n > 0) {
        --n;
        letters.prepend(QChar(u'A' + n % 26));
        n /= 26;
    }
    return letters;
}

}  // namespace mivo::frame
