// The planning lists: production groups, capacity reservations and the day plans of work
// steps (41), of orders (4041) and of machines (-2043).
#include "platform/db/Database.h"
#include "schema/Fields.h"
#include "navigator/lists/ListCaseParts.h"
#include "navigator/lists/ListCases.h"
#include "navigator/lists/StoredCondition.h"

namespace mivo::navigator::lists {

namespace {

namespace F = mivo::fields;
namespace T = F::tagplan;
namespace AU = F::auftrag;
namespace AD = F::auftragdetail;
namespace I = F::istzeit;

// Name of the common table expression with the latest bookings, also used as its alias in the join
// and the columns.
const QString kBookings = QStringLiteral("curistzeit");

// Quotes alias and field separately. Needed wherever a table is addressed by an alias such as "b"
// or "werker1".
QString q2(const QString& alias, const char* field) {
    return db::Database::quote(alias) + u'.' + db::Database::quote(QString::fromUtf8(field));
}

void productionGroups(ListQuery& q, const ListRequest&, CaseState&) {
    ownField(q, F::fertgrp::fgr_nid);
    ownField(q, F::fertgrp::fgr_cbez);
}

// Lists capacity reservations with their order, customer and group. The customer hangs on the
// order's address, so the order has to be joined before the address.
void reservations(ListQuery& q, const ListRequest&, CaseState&) {
    namespace K = F::kapares;
    const QString A = QString::fromUtf8(AU::kTable);
    joinOn(q, true, AU::kTable, {}, q.table(), K::krs_naufid, AU::auf_nid);
    joinOn(q, false, F::adrmatch::kTable, {}, A, AU::auf_nadrid, F::adrmatch::adr_nid);
    joinOn(q, true, F::kapagrp::kTable, {}, q.table(), K::krs_nkgrid, F::kapagrp::kgr_nid);
    q.field(A, AU::auf_cfaufnr, QStringLiteral("Auftrag"));
    q.field(A, AU::auf_cbetreff, QStringLiteral("Bezeichnung"));
    q.field(QString::fromUtf8(F::adrmatch::kTable), F::adrmatch::adr_cmatch, QStringLiteral("Kunde"));
    q.field(A, AU::auf_dldate, QStringLiteral("Liefertermin"));
    // Dividing by 60.0 instead of 60 avoids integer division: 100 gives 1.67, not 1. The cast is
    // there because some databases, PostgreSQL among them, round to a number of places only for
    // numeric values.
    q.column(QStringLiteral("Geplant"), sql(QStringLiteral("round(CAST(%1 / 60.0 AS numeric), 2)").arg(q.ref(q.table(), K::krs_nzeit))),
             ColumnKind::Number);
    q.field(QString::fromUtf8(F::kapagrp::kTable), F::kapagrp::kgr_cbez, QStringLiteral("Gruppe"));
    ownField(q, K::krs_nkw);
    ownField(q, K::krs_njahr);
    q.field(A, AU::auf_nid, QStringLiteral("interne_aufid"));
    ownField(q, K::krs_nkgrid, "interne_kgrid");
}

// The latest booking per order (`byOrder`) or per day-plan row: its date and kind. The latest
// booking, not any one of them, gives the kind.
Sql latestBookings(const ListQuery& q, bool byOrder) {
    const QString key = byOrder ? q2(QStringLiteral("b"), I::ist_naufid) : q2(QStringLiteral("b"), I::ist_ntagid);
    const QString live = q.boolLiteral(false);
    return sql(QStringLiteral("SELECT \"k\", \"datum\", \"art\" FROM (SELECT %1 AS \"k\", %2 AS \"datum\", %3 AS \"art\", "
                              "ROW_NUMBER() OVER (PARTITION BY %1 ORDER BY %2 DESC, %4 DESC) AS \"rn\" FROM %5 \"b\" "
                              "WHERE \"b\".\"row_deleted\" = %6 AND %1 > 0) \"x\" WHERE \"rn\" = 1")
                   .arg(key, q2(QStringLiteral("b"), I::ist_ddatum), q2(QStringLiteral("b"), I::ist_nart),
                        q2(QStringLiteral("b"), I::ist_nid), db::Database::quote(QString::fromUtf8(I::kTable)), live));
}

// Builds one of three day-plan lists into the caller's query. Each variant adds its joins before
// the columns that read from them. The object holds only references and a pointer to its
// arguments, so it must not outlive the call that made it.
class DayPlans {
public:
    DayPlans(ListQuery& q, const ListRequest& r, CaseState& s) : q_(q), r_(r), s_(&s) {}

    // Every type code other than the two tested here gets the list of work steps.
    void run() {
        if (r_.typeCode == -2043)
            machines();
        else if (r_.typeCode == 4041)
            orders();
        else
            steps();
    }

private:
    QString rt(const char* f) const { return q_.ref(q_.table(), f); }
    void own(const char* f, const char* name = "") { ownField(q_, f, name); }
    // "gelieferte Ausblenden": orders not done and not cancelled.
    void orderConditions(Sql& on, const QString& order) const {
        if (!r_.box[1])
            return;
        on.text += QStringLiteral(" AND %1 AND %2").arg(q_.isFalse(q2(order, AU::auf_lber)).text, q_.isFalse(q2(order, AU::auf_lstorno)).text);
    }
    // Adds the latest booking as two columns. `to` must be the key that fits `byOrder`: an order
    // id if true, a day-plan row id if false. Without a booking the date stays null and the status
    // becomes 0.
    void bookings(bool byOrder, const QString& to) {
        q_.with(kBookings, latestBookings(q_, byOrder));
        q_.joinLookup(false, kBookings, sql(db::Database::quote(kBookings) + QStringLiteral(".\"k\" = ") + to));
        q_.column(QStringLiteral("Bearbeitung"), sql(db::Database::quote(kBookings) + QStringLiteral(".\"datum\"")), ColumnKind::DateTime);
        q_.column(QStringLiteral("intern_status"), sql(QStringLiteral("COALESCE(%1.\"art\", 0)").arg(db::Database::quote(kBookings))),
                  ColumnKind::Integer);
    }
    // The person table can be joined up to four times in one query, so each join needs its own
    // alias, werker1 to werker4.
    void worker(int n, const char* field) {
        const QString alias = QStringLiteral("werker%1").arg(n);
        joinOn(q_, false, F::person::kTable, alias, q_.table(), field, F::person::per_nid);
    }

    // One row per day-plan row, with only the first of its workers. The target time comes from
    // tag_nsoll2, whereas steps() reads tag_nsoll.
    void machines() {
        const QString a = A;
        Sql on = sql(q2(a, AU::auf_nid) + QStringLiteral(" = ") + rt(T::tag_naufid));
        orderConditions(on, a);
        q_.join(true, a, a, on);
        joinOn(q_, false, F::planung::kTable, {}, q_.table(), T::tag_nplaid, F::planung::pla_nid);
        joinOn(q_, false, F::adrmatch::kTable, {}, a, AU::auf_nadrid, F::adrmatch::adr_nid);
        worker(1, T::tag_nperid1);
        joinOn(q_, false, F::fertgrp::kTable, {}, q_.table(), T::tag_nfgrid, F::fertgrp::fgr_nid);
        own(T::tag_nsort, "Sortierung");
        q_.field(a, AU::auf_cfaufnr, QStringLiteral("projekt"));
        q_.field(QString::fromUtf8(F::adrmatch::kTable), F::adrmatch::adr_cmatch, QStringLiteral("Kunde"));
        q_.field(a, AU::auf_cbetreff, QStringLiteral("betreff"));
        own(T::tag_nsoll2, "Sollzeit");
        own(T::tag_dfert, "Fertigungsdatum");
        q_.field(QStringLiteral("werker1"), F::person::per_cname, QStringLiteral("werker"));
        q_.field(QString::fromUtf8(F::fertgrp::kTable), F::fertgrp::fgr_cbez, QStringLiteral("Gruppe"));
        own(T::tag_lerled, "intern_erledigt");
        // Looked up by order, so all day-plan rows of the same order show the same latest booking.
        bookings(true, q2(a, AU::auf_nid));
        q_.field(a, AU::auf_nid, QStringLiteral("interne_aufid"));
        q_.field(a, AU::auf_nadrid, QStringLiteral("interne_adrid"));
        own(T::tag_nfgrid, "interne_fgrid");
        own(T::tag_nraff, "interne_raff");
        own(T::tag_mbem, "intern_mbem");
    }

    // The day plan of orders: one row per sales order, marked when it has a day-plan row; the
    // node's condition over `tagplan` admits the orders with a row it admits, and the latest
    // of those rows (latest date, then the last recorded) gives the sort key.
    void orders() {
        // Replaces the caller's query through the reference, so whatever it held before is gone.
        // From here on the main table is the orders table and idRef() means the order id.
        q_ = ListQuery(q_.engine(), A, QString::fromUtf8(AU::auf_nid));
        // The menu filter and the node condition apply to `tagplan`, which is no longer the main
        // table. They are worked into the subquery below instead.
        s_->replacesBaseFilter = true;
        const QString live = q_.boolLiteral(false);
        // Serves only as the context in which the two stored conditions are resolved against
        // `tagplan`; it does not become part of the list itself.
        ListQuery plans(q_.engine(), QString::fromUtf8(T::kTable), QString::fromUtf8(T::tag_nid));
        Sql condition = storedCondition(plans, r_.registryFilter, QStringLiteral("im Filter des Menüeintrags \"%1\"").arg(r_.registryKey));
        const Sql node = storedCondition(plans, r_.nodeCondition.value_or(QString()), QStringLiteral("des Knotens \"%1\"").arg(r_.nodeText));
        // The brackets keep an OR inside either part from reaching across the AND. The parameters
        // are joined in the same order as the texts, so that each placeholder meets its own value.
        if (!node.text.isEmpty())
            condition = condition.text.isEmpty() ? node : Sql{QStringLiteral("(%1) AND (%2)").arg(condition.text, node.text), condition.params + node.params};
        const QString t = db::Database::quote(QString::fromUtf8(T::kTable));
        // The table keeps its own name here, without an alias, because the stored conditions were
        // resolved for it. An order with rows for 1 and 3 March takes the sort value of the 3rd;
        // on equal dates the higher id decides.
        Sql latest = sql(QStringLiteral("SELECT \"aufid\", \"sort\" FROM (SELECT %1 AS \"aufid\", %2 AS \"sort\", ROW_NUMBER() OVER "
                                        "(PARTITION BY %1 ORDER BY %3 DESC, %4 DESC) AS \"rn\" FROM %5 WHERE %5.\"row_deleted\" = %6")
                             .arg(q2(T::kTable, T::tag_naufid), q2(T::kTable, T::tag_nsort), q2(T::kTable, T::tag_dfert), q2(T::kTable, T::tag_nid), t, live));
        // The condition belongs inside the numbered subquery: rows it rejects must not get a
        // number, or a newer rejected row would hide an older admitted one.
        if (!condition.text.isEmpty()) {
            latest.text += QStringLiteral(" AND (");
            append(latest, condition);
            latest.text += u')';
        }
        // Closes the bracket opened in front of the inner SELECT, so the condition has to be
        // appended before this.
        latest.text += QStringLiteral(") \"x\" WHERE \"rn\" = 1");
        const QString kPlanned = QStringLiteral("curtagplan");
        q_.with(kPlanned, latest);
        // With a condition the join is mandatory and only orders with an admitted row remain.
        // Without one, orders that have no day-plan row stay in the list too.
        q_.joinLookup(!condition.text.isEmpty(), kPlanned, sql(db::Database::quote(kPlanned) + QStringLiteral(".\"aufid\" = ") + q_.idRef()));
        q_.where(sql(q_.ref(A, AU::auf_nstatus) + QStringLiteral(" = 11")));
        // The same two tests as in orderConditions(), but placed in WHERE, because the orders are
        // the main table here and have no join condition to extend.
        if (r_.box[1]) {
            q_.where(q_.isFalse(q_.ref(A, AU::auf_lber)));
            q_.where(q_.isFalse(q_.ref(A, AU::auf_lstorno)));
        }
        joinOn(q_, false, F::adrmatch::kTable, {}, A, AU::auf_nadrid, F::adrmatch::adr_nid);
        q_.column(QStringLiteral("Sortierung"), sql(QStringLiteral("COALESCE(%1.\"sort\", 0)").arg(db::Database::quote(kPlanned))),
                  ColumnKind::Integer);
        // The joined key is null exactly when the order has no matching day-plan row, so this
        // gives the mark for planned orders.
        q_.column(QStringLiteral("p1"), sql(QStringLiteral("(%1.\"aufid\" IS NOT NULL)").arg(db::Database::quote(kPlanned))), ColumnKind::Logical);
        q_.field(A, AU::auf_cfaufnr, QStringLiteral("Projekt"));
        q_.field(QString::fromUtf8(F::adrmatch::kTable), F::adrmatch::adr_cmatch, QStringLiteral("Kunde"));
        q_.field(A, AU::auf_cbetreff, QStringLiteral("Bezeichnung"));
        bookings(true, q_.idRef());
        q_.field(A, AU::auf_nid, QStringLiteral("interne_aufid"));
        q_.field(A, AU::auf_nadrid, QStringLiteral("interne_adrid"));
    }

    // One row per day-plan row, reached through its order position to the order. The joins build
    // on each other: the position must be there before the order, and the order before the
    // customer.
    void steps() {
        const QString a = A, p = P;
        Sql position = sql(q2(p, AD::adt_nid) + QStringLiteral(" = ") + rt(T::tag_nadtid) + QStringLiteral(" AND ") +
                           q_.isFalse(q2(p, AD::adt_lstorno)).text);
        // Drops positions that are fully delivered: 10 ordered and 10 delivered goes, 10 and 4
        // stays. This uses the same switch that hides finished and cancelled orders.
        if (r_.box[1])
            position.text += QStringLiteral(" AND %1 <> %2").arg(q2(p, AD::adt_nmenge), q2(p, AD::adt_ngeliefert));
        q_.join(true, p, p, position);
        Sql order = sql(q2(a, AU::auf_nid) + QStringLiteral(" = ") + q2(p, AD::adt_naufid));
        orderConditions(order, a);
        q_.join(true, a, a, order);
        if (r_.box[4])
            q_.where(q_.isFalse(rt(T::tag_lerled)));
        joinOn(q_, false, F::planung::kTable, {}, q_.table(), T::tag_nplaid, F::planung::pla_nid);
        joinOn(q_, false, F::adrmatch::kTable, {}, a, AU::auf_nadrid, F::adrmatch::adr_nid);
        joinOn(q_, false, F::sollzeit::kTable, {}, q_.table(), T::tag_nsolid, F::sollzeit::sol_nid);
        joinOn(q_, false, F::arbeitsschritte::kTable, {}, q_.table(), T::tag_narbid, F::arbeitsschritte::arb_nid);
        // The place in this array decides the alias number, and the columns werker1 to werker4
        // further down rely on it.
        const char* workers[] = {T::tag_nperid1, T::tag_nperid2, T::tag_nperid3, T::tag_nperid4};
        for (int i = 0; i < 4; ++i)
            worker(i + 1, workers[i]);
        joinOn(q_, false, F::fertgrp::kTable, {}, q_.table(), T::tag_nfgrid, F::fertgrp::fgr_nid);
        own(T::tag_nsort, "Sortierung");
        q_.field(a, AU::auf_lkost, QStringLiteral("p3"));
        q_.field(p, AD::adt_lkomplett, QStringLiteral("p6"));
        // The rtrim removes trailing blanks from both parts, so "A100  " and "3 " become "A100 /
        // 3".
        q_.column(QStringLiteral("Auftragpos"),
                  sql(QStringLiteral("rtrim(%1) || ' / ' || rtrim(%2)").arg(q2(a, AU::auf_cfaufnr), q2(p, AD::adt_npos))), ColumnKind::Text);
        q_.field(QString::fromUtf8(F::adrmatch::kTable), F::adrmatch::adr_cmatch, QStringLiteral("Kunde"));
        q_.field(p, AD::adt_nmenge, QStringLiteral("gesamt"));
        const QString planned = q_.ref(QString::fromUtf8(F::planung::kTable), F::planung::pla_nmenge);
        // The row's own quantity takes precedence. If it is 0 or null the planned quantity is
        // shown, and 0 if there is no planning row: 5 and 20 give 5, 0 and 20 give 20.
        q_.column(QStringLiteral("Menge"),
                  sql(QStringLiteral("CASE WHEN %1 <> 0 THEN %1 ELSE COALESCE(%2, 0) END").arg(rt(T::tag_nmenge), planned)),
                  ColumnKind::Number);
        q_.field(p, AD::adt_cprodukt, QStringLiteral("Produkt"));
        q_.field(QString::fromUtf8(F::arbeitsschritte::kTable), F::arbeitsschritte::arb_cbez, QStringLiteral("Arbeitsschritt"));
        q_.field(p, AD::adt_czgnr, QStringLiteral("Zeichnung"));
        q_.field(p, AD::adt_cartnr, QStringLiteral("Artikelnummer"));
        own(T::tag_nsoll, "Sollzeit");
        own(T::tag_dfert, "Fertigungsdatum");
        own(T::tag_lqs);
        own(T::tag_lqs2);
        for (int i = 1; i <= 4; ++i)
            q_.field(QStringLiteral("werker%1").arg(i), F::person::per_cname, QStringLiteral("werker%1").arg(i));
        q_.field(QString::fromUtf8(F::fertgrp::kTable), F::fertgrp::fgr_cbez, QStringLiteral("Gruppe"));
        own(T::tag_lerled, "intern_erledigt");
        // With this option switched on, the list has no delivery date column.
        if (!r_.on(QStringLiteral("Optimierung Toblin")))
            q_.field(p, AD::adt_dldate, QStringLiteral("Lieferdatum"));
        // Unlike in the other two lists, the booking is looked up by day-plan row, so two steps of
        // one order can show different states.
        bookings(false, q_.idRef());
        q_.field(QString::fromUtf8(F::arbeitsschritte::kTable), F::arbeitsschritte::arb_nid, QStringLiteral("interne_arbid"));
        q_.field(QString::fromUtf8(F::sollzeit::kTable), F::sollzeit::sol_nid, QStringLiteral("interne_solid"));
        q_.field(p, AD::adt_nid, QStringLiteral("interne_adtid"));
        q_.field(a, AU::auf_nid, QStringLiteral("interne_aufid"));
        q_.field(a, AU::auf_nadrid, QStringLiteral("interne_adrid"));
        own(T::tag_nfgrid, "interne_fgrid");
        own(T::tag_nraff, "interne_raff");
        own(T::tag_mbem, "intern_mbem");
        q_.field(p, AD::adt_mpos, QStringLiteral("intern_mpos"));
    }

    const QString A = QString::fromUtf8(AU::kTable);
    const QString P = QString::fromUtf8(AD::kTable);
    ListQuery& q_;
    const ListRequest& r_;
    CaseState* s_;
};

// Gives the class the plain function form that the table below expects. The temporary lives until
// run() has returned.
void dayPlans(ListQuery& q, const ListRequest& r, CaseState& s) { DayPlans(q, r, s).run(); }

}  // namespace

// Pairs each main table with the function that builds its list. All three day-plan lists share the
// `tagplan` entry and are told apart only by the type code in DayPlans::run().
std::vector<std::pair<QString, ListCase>> planningCases() {
    return {{QString::fromUtf8(F::fertgrp::kTable), productionGroups},
            {QString::fromUtf8(F::kapares::kTable), reservations},
            {QString::fromUtf8(T::kTable), dayPlans}};
}

}  // namespace mivo::navigator::lists
