/*
 * Packs comma-separated codes into a width limit without cutting any code.
 */
#include "masters/AdressZustaendige.h"

namespace mivo::masters {

Zustaendige zustaendigeKuerzen(const QString& cseluser, int breite) {
    Zustaendige z;
    for (const QString& teil : cseluser.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QString code = teil.trimmed();
        if (code.isEmpty())
            continue;
        const QString mit = z.codes.isEmpty() ? code : z.codes + QLatin1Char(',') + code;
        // A later, shorter code may still fit: "AB,CDEFG,XY" with breite 5 gives "AB,XY" and
        // leaves out CDEFG.
        if (mit.size() <= breite)
            z.codes = mit;
        else
            z.weggelassen << code;
    }
    return z;
}

}  // namespace mivo::masters
