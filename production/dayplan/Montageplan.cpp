/*
 * Finds the assembly plan entries that overlap a span of days and attaches the day plans of each.
 * montagefenster turns two free texts into the span, and montageeintraege takes it, reads the
 * entries with one query and then runs a second query per entry for its days. An invalid span ends
 * in an empty list without touching the database. Deleted rows are left out throughout.
 */
#include "production/dayplan/Montageplan.h"

#include "frame/text/PersonName.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "platform/db/StoredValues.h"
#include "schema/Fields.h"

#include <QSqlQuery>

namespace mivo::production::dayplan {

namespace M = mivo::fields::montageplan;
namespace G = mivo::fields::tagplan;
namespace B = mivo::fields::arbeitsschritte;
namespace P = mivo::fields::person;
namespace A = mivo::fields::auftrag;

namespace {

// Tries the formats in turn and takes the first that gives a real date; other text yields an
// invalid date, which montagefenster treats as no date.
QDate datum(const QString& text) {
    const QString t = text.trimmed();
    for (const QString& format : {QStringLiteral("dd.MM.yyyy"), QStringLiteral("d.M.yyyy"), QStringLiteral("dd.MM.yy"), QStringLiteral("yyyy-MM-dd")}) {
        QDate d = QDate::fromString(t, format);
        if (d.isValid()) {
            // Qt reads a two-digit year as 19yy, so "05.03.24" first becomes 1924 and is moved to
            // 2024 here.
            if (format == u"dd.MM.yy" && d.year() < 2000)
                d = d.addYears(100);
            return d;
        }
    }
    return {};
}

}  // namespace

Montagefenster montagefenster(const QString& dfert, const QString& dfert2) {
    const QDate a = datum(dfert), b = datum(dfert2);
    if (!a.isValid() || !b.isValid())
        return {a.isValid() ? a : b, a.isValid() ? a : b};
    // The two dates may come in either order; the earlier one becomes von, which the overlap test
    // of the query relies on.
    return {std::min(a, b), std::max(a, b)};
}

std::vector<Montageeintrag> montageeintraege(db::Database& db, const Montagefenster& fenster) {
    // An entry without an end (the empty date) lasts its start day.
    std::vector<Montageeintrag> out;
    if (!fenster.gueltig())
        return out;
    const QString f = db.falseLiteral();
    // An entry is hit when it starts by bis and ends on or after von. A missing end, or one before
    // the start, makes the start count instead. For a window from the 10th to the 12th, an entry
    // from the 8th to the 10th is found, one starting on the 11th without an end too, but not one
    // starting on the 8th without an end. The bound values follow the order of the question marks:
    // bis, von, von. The deleted test for the order sits in the join, so an entry whose order is
    // deleted stays, with an empty order number.
    QSqlQuery q = db.exec(db::sqlText(u"SELECT m.{}, m.{}, m.{}, m.{}, a.{}, p.{}, p.{} FROM {} m "
                                      u"LEFT JOIN {} a ON a.{} = m.{} AND a.\"row_deleted\" = %1 "
                                      u"LEFT JOIN {} p ON p.{} = m.{} "
                                      u"WHERE m.\"row_deleted\" = %1 AND m.{} <= ? "
                                      u"AND (m.{} >= ? OR ((m.{} IS NULL OR m.{} < m.{}) AND m.{} >= ?)) ORDER BY m.{}, m.{}",
                                      M::mop_nid, M::mop_cbez, M::mop_dstart, M::mop_dende, A::auf_cfaufnr, P::per_cnachname,
                                      P::per_cvorname, M::kTable, A::kTable, A::auf_nid, M::mop_naufid, P::kTable, P::per_nid, M::mop_nperid,
                                      M::mop_dstart, M::mop_dende, M::mop_dende, M::mop_dende, M::mop_dstart, M::mop_dstart, M::mop_dstart,
                                      M::mop_nid)
                              .arg(f),
                          {fenster.bis, fenster.von, fenster.von});
    while (q.next()) {
        Montageeintrag e;
        e.id = q.value(0).toLongLong();
        e.bezeichnung = q.value(1).toString().trimmed();
        e.start = db::storedDate(q.value(2));
        e.ende = db::storedDate(q.value(3));
        e.auftrag = q.value(4).toString().trimmed();
        e.mitarbeiter = frame::nachnameVorname(q.value(5).toString(), q.value(6).toString());
        out.push_back(std::move(e));
    }
    // The text is built once and run for each entry with its id. A day plan whose work step is
    // gone still appears, with an empty step name.
    const QString tage = db::sqlText(u"SELECT t.{}, t.{}, b.{} FROM {} t LEFT JOIN {} b ON b.{} = t.{} AND b.\"row_deleted\" = %1 "
                                     u"WHERE t.{} = ? AND t.\"row_deleted\" = %1 ORDER BY t.{}, t.{}",
                                     G::tag_nid, G::tag_dfert, B::arb_cbez, G::kTable, B::kTable, B::arb_nid, G::tag_narbid, G::tag_nmopid,
                                     G::tag_dfert, G::tag_nid)
                             .arg(f);
    for (Montageeintrag& e : out) {
        QSqlQuery t = db.exec(tage, {e.id});
        while (t.next())
            e.tagplaene.push_back({t.value(0).toLongLong(), db::storedDate(t.value(1)), t.value(2).toString().trimmed()});
    }
    return out;
}

}  // namespace mivo::production::dayplan
