/*
 * Builds the list form of a name; trimming first makes a blank-only first name count as missing.
 */
#include "frame/text/PersonName.h"

namespace mivo::frame {

QString nachnameVorname(const QString& nachname, const QString& vorname) {
    const QString n = nachname.trimmed(), v = vorname.trimmed();
    return v.isEmpty() ? n : n + QStringLiteral(", ") + v;
}

}  // namespace mivo::frame
