/*
 * Finds the customer number to show for a new address by asking the number range and checking each
 * answer against the main addresses, which are the rows with adr_nadrid 0. Numbers already held
 * are consumed until a free one turns up or the search ends with an empty text.
 */
#include "masters/VorlaeufigeNummer.h"

#include "frame/data/NumberRanges.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"

#include <QSet>

namespace mivo::masters {

namespace AD = mivo::fields::adresse;

bool kundenNummerVergeben(db::Database& db, const QString& nummer) {
    const QString n = nummer.trimmed();
    if (n.isEmpty())
        return false;
    // sqlText fills the braces first, then arg replaces %1 with the engine's literal for false.
    const QString sql = db::sqlText(u"SELECT COUNT(*) FROM {} WHERE {} = 0 AND TRIM({}) = ? AND \"row_deleted\" = %1",
                                    AD::kTable, AD::adr_nadrid, AD::adr_ckdnr)
                            .arg(db.falseLiteral());
    return db.scalar(sql, {n}).toLongLong() > 0;
}

QString vorlaeufigeKundenNummer(db::Database& db, const QString& ckey, const QVariant& zentrale) {
    if (ckey.trimmed().isEmpty())
        return {};
    // Every consumed number is one a main address holds, so there are never more steps than that.
    const qint64 vergeben =
        db.scalar(db::sqlText(u"SELECT COUNT(*) FROM {} WHERE {} = 0 AND {} <> '' AND \"row_deleted\" = %1", AD::kTable,
                              AD::adr_nadrid, AD::adr_ckdnr)
                      .arg(db.falseLiteral()))
            .toLongLong();
    QSet<QString> gesehen;
    // One step more than there are held numbers: if 100 and 101 are held, steps 0 and 1 consume
    // them and step 2 can still return 102.
    for (qint64 schritt = 0; schritt <= vergeben; ++schritt) {
        frame::NeueNummer frage;
        frage.ckey = ckey;
        frage.nzentrale = zentrale;
        const QString nummer = frame::neue_nummer(db, frage).trimmed();
        if (nummer.isEmpty() || !kundenNummerVergeben(db, nummer))
            return nummer;
        // A number that returns after being consumed shows that the range gives nothing new.
        if (gesehen.contains(nummer))
            return {};
        gesehen.insert(nummer);
        frame::NeueNummer verbrauch = frage;
        // The same request, now marked final, moves the range on; the first request leaves it
        // where it is.
        verbrauch.lentguelt = true;
        if (frame::neue_nummer(db, verbrauch).trimmed().isEmpty())
            return {};
    }
    return {};
}

}  // namespace mivo::masters
