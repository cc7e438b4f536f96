// The stock movement journal and its evaluations of issues and receipts per machine or per
// worker, the number ranges, the time terminals and the access-control models.
#include "platform/db/Database.h"
#include "schema/Fields.h"
#include "navigator/lists/ListCaseParts.h"
#include "navigator/lists/ListCases.h"
#include "navigator/lists/TypeCodes.h"

namespace mivo::navigator::lists {

namespace {

namespace F = mivo::fields;
namespace L = F::lagerbewegungen;
namespace A = F::artikel;
namespace W = F::arbeitsschritte;
namespace P = F::person;

// Names the prepared lookup, the join to it and the prefix of its columns in evaluation; all three
// have to agree.
const QString kSums = QStringLiteral("lagsummen");

// Quotes alias and field straight into SQL text. groupSums needs this because its aliases m, a, s
// and p exist only inside its own subquery and are not tables joined to the list query.
QString col(const char* alias, const char* field) {
    return db::Database::quote(QString::fromUtf8(alias)) + u'.' + db::Database::quote(QString::fromUtf8(field));
}

// The period of an evaluation: all dates, the year of the list date, or its month.
struct Span {
    // The end is exclusive, so consecutive periods neither overlap nor leave a gap. Code that
    // takes a Span tests `from` alone to tell a bounded period from an open one.
    QDate from, to;  // [from, to); invalid: every date
};
// Types that match neither group below, here -6100 and -6130, get the default Span with two
// invalid dates and so cover every date. An invalid list date falls back to today before the type
// is looked at.
Span spanOf(int type, QDate date) {
    if (!date.isValid())
        date = QDate::currentDate();
    if (isOneOf(type, {-6110, -6140}))
        return {QDate(date.year(), 1, 1), QDate(date.year() + 1, 1, 1)};
    // Adding a month to the first day also carries over the turn of the year: a list date of 15
    // December 2023 gives 2023-12-01 up to, but not including, 2024-01-01.
    if (isOneOf(type, {-6120, -6150})) {
        const QDate first(date.year(), date.month(), 1);
        return {first, first.addMonths(1)};
    }
    return {};
}

// Per group (machine or worker, and article) the sums of receipts and issues, and the group's
// latest movement (latest date, then the last recorded), which stands for the group in the
// list and gives its date, person and work step. Only movements with an article, a work step
// and a person count.
Sql groupSums(const ListQuery& q, bool perWorker, const Span& span) {
    const QString live = q.boolLiteral(false);
    const QString group = perWorker ? col("m", L::lag_nuser) : col("m", L::lag_narbid);
    // The article is part of the group, so a worker who moved three articles gives three rows. The
    // same partition serves the row number and both sums, which keeps the totals and the row they
    // are attached to in step.
    const QString partition = QStringLiteral("PARTITION BY %1, %2").arg(group, col("m", L::lag_nartid));
    const QString qty = col("m", L::lag_nmenge);
    // The sums are window functions without an ORDER BY, so each row carries the totals of its
    // whole group rather than a running total. The id as second sort key settles movements with
    // the same date, which gives exactly one row number 1 per group. Issues are stored as negative
    // quantities and stay negative in "abgang": movements of 10, 5 and -4 give 15 and -4.
    Sql inner = sql(QStringLiteral(
                        "SELECT %1 AS \"lastid\", ROW_NUMBER() OVER (%2 ORDER BY %3 DESC, %1 DESC) AS \"rn\", "
                        "SUM(CASE WHEN %4 > 0 THEN %4 ELSE 0 END) OVER (%2) AS \"zugang\", "
                        "SUM(CASE WHEN %4 < 0 THEN %4 ELSE 0 END) OVER (%2) AS \"abgang\" "
                        "FROM \"lagerbewegungen\" \"m\" "
                        "INNER JOIN \"artikel\" \"a\" ON %5 = %6 AND \"a\".\"row_deleted\" = %9 "
                        "INNER JOIN \"arbeitsschritte\" \"s\" ON %7 = %8 AND \"s\".\"row_deleted\" = %9 ")
                        .arg(col("m", L::lag_nid), partition, col("m", L::lag_dldate), qty, col("a", A::art_nid),
                             col("m", L::lag_nartid), col("s", W::arb_nid), col("m", L::lag_narbid), live));
    inner.text += QStringLiteral("INNER JOIN \"person\" \"p\" ON %1 = %2 AND \"p\".\"row_deleted\" = %3 WHERE \"m\".\"row_deleted\" = %3")
                      .arg(col("p", P::per_nid), col("m", L::lag_nuser), live);
    // The period is applied inside the subquery, before the windows are computed. Movements
    // outside it therefore add nothing to the sums and cannot become the group's latest movement.
    if (span.from.isValid()) {
        inner.text += QStringLiteral(" AND ");
        append(inner, dateRange(col("m", L::lag_dldate), span.from, span.to));
    }
    Sql out = sql(QStringLiteral("SELECT \"lastid\", \"zugang\", \"abgang\" FROM ("));
    append(out, inner);
    // SQL does not allow a window function in the WHERE of the query that computes it, so the
    // numbered rows are wrapped and the group's latest is picked from outside.
    out.text += QStringLiteral(") \"g\" WHERE \"rn\" = 1");
    return out;
}

// Turns the journal into one row per group. The list still reads the movement table, but the inner
// join to the prepared sums leaves only the movement that stands for each group; the other columns
// are read from that movement and the records it points to.
void evaluation(ListQuery& q, const ListRequest& r, CaseState& state) {
    const bool perWorker = isOneOf(r.typeCode, {-6130, -6140, -6150});
    state.replacesBaseFilter = true;
    const Span span = spanOf(r.typeCode, r.date);
    // A month is written as year and month, such as 202403, and a year as 2024. An evaluation over
    // every date leaves the text untouched.
    if (span.from.isValid())
        state.yearText = isOneOf(r.typeCode, {-6120, -6150}) ? span.from.toString(QStringLiteral("yyyyMM"))
                                                              : QString::number(span.from.year());
    q.with(kSums, groupSums(q, perWorker, span));
    // This join does the grouping: a movement whose id is not a "lastid" finds no partner and
    // drops out, so the listed table needs no GROUP BY.
    q.joinLookup(true, kSums, sql(db::Database::quote(kSums) + QStringLiteral(".\"lastid\" = ") + q.idRef()));
    joinOn(q, true, A::kTable, {}, q.table(), L::lag_nartid, A::art_nid);
    joinOn(q, true, W::kTable, {}, q.table(), L::lag_narbid, W::arb_nid);
    joinOn(q, true, P::kTable, {}, q.table(), L::lag_nuser, P::per_nid);
    const QString in = db::Database::quote(kSums) + QStringLiteral(".\"zugang\"");
    const QString out = db::Database::quote(kSums) + QStringLiteral(".\"abgang\"");
    // In the per-worker evaluation, date and work step describe only the latest movement, while
    // the sums may span several work steps. Per machine the same holds for the date and the
    // person.
    if (perWorker) {
        q.field(P::kTable, P::per_cname, QStringLiteral("Werker"));
        q.field(A::kTable, A::art_nnr);
        q.field(A::kTable, A::art_ckbez);
        q.field(A::kTable, A::art_nid, QStringLiteral("interne_artikel"));
        ownField(q, L::lag_nuser, "interne_nperid");
        ownField(q, L::lag_dldate, "interne_date");
    } else {
        q.field(W::kTable, W::arb_ckbez, QStringLiteral("Maschine"));
        ownField(q, L::lag_dldate, "interne_date");
        q.field(A::kTable, A::art_nnr);
        q.field(A::kTable, A::art_ckbez);
        ownField(q, L::lag_nuser, "interne_perid");
        ownField(q, L::lag_narbid, "interne_arbidd");
    }
    q.column(QStringLiteral("Zugang"), sql(QStringLiteral("COALESCE(%1, 0)").arg(in)), ColumnKind::Number);
    q.column(QStringLiteral("Abgang"), sql(QStringLiteral("COALESCE(%1, 0)").arg(out)), ColumnKind::Number);
    ownField(q, L::lag_nartid, "interne_nartid");
    if (perWorker)
        ownField(q, L::lag_narbid, "interne_narbid");
    // Adding is right here because issues already carry a minus sign: receipts of 15 and issues of
    // -4 leave 11. Subtracting would count the issues as receipts.
    const QString difference = QStringLiteral("(COALESCE(%1, 0) + COALESCE(%2, 0))").arg(in, out);
    q.column(QStringLiteral("Differenz"), sql(difference), ColumnKind::Number);
    // The quantity difference is valued at the article's price field and shown only to users who
    // may see purchase prices. The cast is needed because PostgreSQL rounds to a number of places
    // only for numeric values.
    if (r.purchasePriceVisible)
        q.column(QStringLiteral("Preis"),
                 sql(QStringLiteral("round(CAST(%1 * %2 AS numeric), 2)").arg(difference, q.ref(A::kTable, A::art_nek))),
                 ColumnKind::Number);
}

void stockMovements(ListQuery& q, const ListRequest& r, CaseState& state) {
    if (isOneOf(r.typeCode, {-6100, -6110, -6120, -6130, -6140, -6150})) {
        evaluation(q, r, state);
        return;
    }
    // Article and stock place are joined optionally, so a journal entry without either is still
    // listed with those columns empty. The evaluations above demand the article instead.
    joinOn(q, false, A::kTable, {}, q.table(), L::lag_nartid, A::art_nid);
    joinOn(q, false, F::lagerplatz::kTable, {}, q.table(), L::lag_nplatz, F::lagerplatz::lpl_nid);
    ownField(q, L::lag_nid);
    q.field(A::kTable, A::art_ckbez, QStringLiteral("Artikel"));
    ownField(q, L::lag_nmenge);
    ownField(q, L::lag_dldate);
    q.field(F::lagerplatz::kTable, F::lagerplatz::lpl_cbez);
}

void numberRanges(ListQuery& q, const ListRequest&, CaseState&) {
    namespace N = F::nummern;
    ownField(q, N::num_ckey, "Bezeichnung");
    ownField(q, N::num_cmaske, "Maske");
    ownField(q, N::num_nvon, "von");
    ownField(q, N::num_nbis, "bis");
}

void terminals(ListQuery& q, const ListRequest& r, CaseState&) {
    namespace D = F::datafox;
    // This type puts the place first and leaves out the network columns.
    if (r.typeCode == 223) {
        ownField(q, D::daf_cort, "Ort");
        ownField(q, D::daf_cbez, "Bezeichnung");
        return;
    }
    ownField(q, D::daf_cbez, "Bezeichnung");
    ownField(q, D::daf_cort, "Ort");
    ownField(q, D::daf_cip, "IP");
    ownField(q, D::daf_nport, "Port");
}

void accessModels(ListQuery& q, const ListRequest&, CaseState&) { ownField(q, F::zutrittsmodel::zum_cbez, "Bezeichnung"); }

}  // namespace

// The key is the listed table's name, so one function handles all type codes of its table and has
// to tell them apart itself, as stockMovements and terminals do.
std::vector<std::pair<QString, ListCase>> stockMovementCases() {
    return {{QString::fromUtf8(L::kTable), stockMovements},
            {QString::fromUtf8(F::nummern::kTable), numberRanges},
            {QString::fromUtf8(F::datafox::kTable), terminals},
            {QString::fromUtf8(F::zutrittsmodel::kTable), accessModels}};
}

}  // namespace mivo::navigator::lists
