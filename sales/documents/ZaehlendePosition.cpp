/*
 * Decides whether a position counts towards the document's value, once on flags in memory and once
 * as SQL text; both test the same five flags, so a change to one rule belongs in the other too.
 */
#include "sales/documents/ZaehlendePosition.h"

#include "frame/core/GlobalSettings.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"

namespace mivo::sales {

namespace D = mivo::fields::auftragdetail;

bool zaehlt(const PositionsArt& art, bool mitOhne) {
    if (art.alternativ || art.storniert || art.intern || art.zwischensumme)
        return false;
    return mitOhne || !art.ohneBerechnung;
}

QString zaehlendeBedingung(db::Database& database, bool mitOhne) {
    const QString f = database.falseLiteral();
    // A single arg(f) fills all four %1, because QString::arg replaces every occurrence of the
    // lowest marker.
    QString sql = db::sqlText(u"{} = %1 AND {} = %1 AND {} = %1 AND {} = %1", D::adt_laktiv, D::adt_lstorno, D::adt_lintpos,
                              D::adt_lzwischen2)
                      .arg(f);
    if (!mitOhne)
        sql += db::sqlText(u" AND {} = %1", D::adt_lober).arg(f);
    return sql;
}

bool mitOhneBerechnung() {
    return frame::getglobsetting(QStringLiteral("auftragswertMitOhneBerechnung"), QStringLiteral("0")).trimmed() == u"1";
}

}  // namespace mivo::sales
