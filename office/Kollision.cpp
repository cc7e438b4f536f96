/*
 * Finds the entries that overlap a period in two stages. A deliberately wide SQL condition picks
 * candidates by owner, kind and date, then a comparison in whole seconds decides on each of them.
 * The cursor is opened read-only in a session local to the call, so the search leaves no pending
 * changes with the caller. Hits are collected in cursor order and sorted at the end.
 */
#include "office/Kollision.h"

#include "office/AufgabeZeiten.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"

#include <algorithm>

namespace mivo::office {

namespace T = mivo::fields::aufgaben;

namespace {
QString n(const char* name) { return QString::fromLatin1(name); }

// Joins the date column and the first five characters of the time text. A time that cannot be read
// counts as midnight, while a missing date makes the result invalid, and the loop below skips such
// an entry.
QDateTime beginnVon(const db::Cursor& c) {
    const QTime zeit = uhrzeitLesen(c.value(n(T::auf_ctime)).toString().left(5)).value_or(QTime(0, 0));
    return QDateTime(c.value(n(T::auf_ddate)).toDate(), zeit);
}

bool zwischen(qint64 x, qint64 von, qint64 bis) { return x >= von && x <= bis; }
}  // namespace

std::vector<KollisionZeile> kollisionen(db::Database& db, qint64 besitzer, qint64 ohne, const QDateTime& beginn,
                                        const QDateTime& ende) {
    std::vector<KollisionZeile> out;
    db::DataSession s(db);
    const db::TableMeta& meta = s.tableMeta(n(T::kTable));
    // Only entries starting no later than the saved one ends and ending no earlier than a
    // minute before it starts can collide (an empty end counts as start plus 30 minutes); the
    // exact test follows below, since the start is a date and a time text.
    db::OpenSpec spec;
    spec.where = db::sqlText(u"{} = ? AND {} < 100 AND {} <> ? AND {} <= ? AND ({} >= ? OR {} <= ?)", T::auf_nuser, T::auf_ntyp,
                             T::auf_nid, T::auf_ddate, T::auf_tdateend, T::auf_tdateend);
    const db::FieldMeta& endeFeld = *meta.field(n(T::auf_tdateend));
    // The values follow the order of the placeholders. The last one, an empty date-time, belongs
    // to the `<=` test that admits entries without an end.
    spec.params = {besitzer, ohne, db::toStorage(db.engine(), *meta.field(n(T::auf_ddate)), db::Value(ende.date())),
                   db::toStorage(db.engine(), endeFeld, db::Value(beginn.addSecs(-60))),
                   db::toStorage(db.engine(), endeFeld, db::Value(QDateTime()))};
    spec.readOnly = true;
    db::Cursor& c = s.openTable(n(T::kTable), QStringLiteral("kandidaten"), spec);
    const qint64 S = beginn.toSecsSinceEpoch();
    // For a saved entry from 10:00 to 11:00, S is 10:00 and E1 is 10:59. A stored entry from 11:00
    // to 12:00 spans 11:00 to 11:59 and passes none of the four tests; one from 10:30 to 10:45
    // lies inside and is reported.
    const qint64 E1 = ende.toSecsSinceEpoch() - 60;
    for (bool ok = c.first(); ok && !c.eof(); ok = c.next()) {
        const QDateTime cb = beginnVon(c);
        if (!cb.isValid())
            continue;
        QDateTime ceZeit = c.value(n(T::auf_tdateend)).toDateTime();
        if (!ceZeit.isValid())
            ceZeit = cb.addSecs(30 * 60);
        const qint64 cs = cb.toSecsSinceEpoch();
        const qint64 ce1 = ceZeit.toSecsSinceEpoch() - 60;
        // The first two tests find a stored entry that covers an edge of the saved one, even when
        // it encloses it completely. The last two are needed for a stored entry lying wholly
        // inside the saved one.
        if (zwischen(S, cs, ce1) || zwischen(E1, cs, ce1) || zwischen(cs, S, E1) || zwischen(ce1, S, E1))
            out.push_back({cb.date(), c.value(n(T::auf_ctime)).toString().left(5), c.value(n(T::auf_cbetreff)).toString().trimmed(),
                           c.id()});
    }
    // The id comes last so that entries with the same date and time text keep a fixed order.
    std::sort(out.begin(), out.end(), [](const KollisionZeile& a, const KollisionZeile& b) {
        return std::tie(a.datum, a.uhrzeit, a.id) < std::tie(b.datum, b.uhrzeit, b.id);
    });
    return out;
}

}  // namespace mivo::office
