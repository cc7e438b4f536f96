/*
 * Proposes the number of a new position and copies header values of the document into it. The
 * proposal is worked out from the numbers already in the document and a step width, and the caller
 * may override it. Only the buffered position is written, by `kopfwerteUebernehmen`; the numbering
 * just reads.
 */
#include "sales/positions/editor/PositionVorgaben.h"

#include "frame/core/GlobalSettings.h"
#include "platform/db/Cursor.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "sales/positions/Positionsnummern.h"
#include "schema/Fields.h"

namespace mivo::sales {

namespace F = mivo::fields;
namespace P = F::auftragdetail;
namespace A = F::auftrag;

namespace {

// Gives an empty string when no undeleted position has the id.
QString nummerVon(db::Database& db, qint64 adtid) {
    return db.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND \"row_deleted\" = ", P::adt_npos, P::kTable, P::adt_nid) +
                         db.falseLiteral(),
                     {adtid})
        .toString()
        .trimmed();
}

}  // namespace

NeueNummer neuePositionsnummer(db::Database& db, const PositionAufruf& a, const NummerLage& lage) {
    const QStringList vorhandene = dokumentNummern(db, a.naufid);
    const int schritt = positionsSchritt(lage.kundenSchritt, frame::getglobsetting(QStringLiteral("schritte"), QStringLiteral("1")));
    NeueNummer nr;
    const bool unterposition = a.nadtid2 != 0;
    // A complaint copied from a position takes this branch even when it is a sub-position as well;
    // `cposlv` then still stays unset.
    if (a.reklamation && a.ncopy != 0)
        nr.npos = reklamationsnummer(vorhandene, nummerVon(db, a.ncopy));
    else if (unterposition)
        nr.npos = naechsteUnternummer(vorhandene, nummerVon(db, a.nadtid2), schritt);
    else
        nr.npos = naechsteHauptnummer(vorhandene, schritt);
    // Built from the proposal even when the caller names the number.
    if (!unterposition)
        nr.cposlv = nachtragsPosition(lage.belegArt, lage.nachtrag, frame::getglobsetting(QStringLiteral("sepposnrnachtrag"), QStringLiteral("0")),
                                      nr.npos);
    // With a proposal of 5 and a named number of 7, `npos` ends as 7 while `cposlv` was built from
    // 5. Blanks alone do not count as a name.
    if (!a.cNewNumber.trimmed().isEmpty())
        nr.npos = a.cNewNumber;
    return nr;
}

void kopfwerteUebernehmen(db::Cursor& position, const db::Cursor& beleg) {
    // Target first, source second. Values are copied unchecked, so an empty one in the document
    // also replaces what the position held.
    const std::pair<const char*, const char*> felder[] = {{P::adt_dldate, A::auf_dldate}, {P::adt_ckonr, A::auf_ckonr},
                                                          {P::adt_nkw, A::auf_nkw},       {P::adt_njahr, A::auf_njahr},
                                                          {P::adt_dfert, A::auf_dfert},   {P::adt_dbdate, A::auf_dbdate}};
    for (const auto& [ziel, quelle] : felder)
        position.setValue(QString::fromUtf8(ziel), beleg.value(QString::fromUtf8(quelle)));
}

}  // namespace mivo::sales
