// The time plan against the bare engine, on a generated tenant: 500 positions of 100 orders,
// 5,000 plan rows spread over the 43 days, 20,000 bookings, 1,000 purchase positions.
//  - load: the reload of the time plan (plan rows, bookings, names, target times, chart rows
//    with their sums and sort, purchases) vs. the bare engine running the same queries and
//    reading every value (goal <= 1.5x);
//  - drawing: the time plan drawn again from what it loaded (header, markers, boxes with the
//    model queries, the scene), reported for the week and seven-week views.
#include "bench/support/BenchSupport.h"
#include "platform/db/Database.h"
#include "platform/os/LocalTimeZone.h"
#include "schema/Ddl.h"
#include "schema/Registry.h"
#include "time/Registration.h"
#include "navigator/views/ZeitenplanDaten.h"
#include "navigator/views/forms/ZeitenplanView.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QSqlRecord>
#include <benchmark/benchmark.h>
#include <cstdio>

using namespace mivo;

namespace {

// 4 March 2024 is a Monday. tag() and zeit() spell the same date inside their SQL, so a change
// here needs the same change there, or the rows fall outside the window that bare() reads.
const QDate kMontag(2024, 3, 4);

// One generated database per engine. The constructor creates the tables and indexes from the
// schema registry, then generate() fills them with row formulas over a running number i. No random
// values are used, so both engines hold the same data.
class Tenant {
public:
    explicit Tenant(db::Engine e) : scratch_(e, QStringLiteral("timeplan")) {
        db().setCatalog(&schema::Registry::instance());
        QElapsedTimer t;
        t.start();
        // Each name must be known to the registry, because the pointer that spec() returns is
        // dereferenced at once. A table used by generate() or by a query in bare() has to be in
        // this list.
        for (const char* name : {"auftrag", "auftragdetail", "adresse", "adrmatch", "tagplan", "istzeit", "person", "arbeitsschritte",
                                 "sollzeit", "bestell", "bestelldetails", "mengeneinheit", "kategorien", "katzuordnung", "arbeitszeit",
                                 "arbeitszeitdetails", "feiertag", "schicht", "maschinen", "arbeitszeitist"}) {
            const schema::TableSpec& spec = *schema::Registry::instance().spec(QString::fromUtf8(name));
            db().exec(schema::ddl::createTable(e, spec));
            for (const schema::IndexSpec& index : spec.indexes)
                db().exec(schema::ddl::createIndex(e, spec, index));
        }
        generate();
        std::fprintf(stderr, "%s: generated 500 positions, 5000 plan rows, 20000 bookings in %.1f s\n", bench::engineName(e).c_str(),
                     t.elapsed() / 1000.0);
    }
    db::Database& db() { return scratch_.db(); }
    bool pg() { return db().engine() == db::Engine::PostgreSQL; }
    void series(const QString& insert, const QString& select, qint64 n) { bench::insertSeries(db(), insert, select, n); }
    // Turns an SQL expression for a day offset into a date counted from the Monday: 'i % 60' gives
    // 9 March for i = 65. PostgreSQL has no date plus bigint, hence the cast to int. SQLite takes
    // the offset as a text modifier, and the brackets around it are needed because || binds
    // tighter than the modulo sign there.
    QString tag(const QString& days) {
        return pg() ? QStringLiteral("(DATE '2024-03-04' + (%1)::int)").arg(days)
                    : QStringLiteral("date('2024-03-04', '+' || (%1) || ' days')").arg(days);
    }
    // Same idea as tag() with an hour added, giving a full timestamp: days 4 and hour 8 become 8
    // March, 08:00.
    QString zeit(const QString& days, const QString& hour) {
        return pg() ? QStringLiteral("(TIMESTAMP '2024-03-04 00:00:00' + (%1) * INTERVAL '1 day' + (%2) * INTERVAL '1 hour')").arg(days, hour)
                    : QStringLiteral("datetime('2024-03-04 00:00:00', '+' || (%1) || ' days', '+' || (%2) || ' hours')").arg(days, hour);
    }
    // PostgreSQL keeps the condition as a boolean, while SQLite gets the number 0 or 1.
    QString flag(const QString& cond) { return pg() ? QStringLiteral("(%1)").arg(cond) : QStringLiteral("((%1) * 1)").arg(cond); }

    // Ids are tied together by arithmetic, so the row counts and the modulo values must change
    // together. Plan row i belongs to position 1 + (i - 1) % 500 and lies on day (i - 1) / 500 * 4
    // + i % 3, at most 36 + 2 = 38 and so inside the window. Booking i repeats both formulas with
    // its plan row 1 + (i - 1) / 4 in place of i: booking 2001 belongs to plan row 501, which is
    // position 1 on day 4, and to person 22, the first person of that plan row.
    void generate() {
        db::Transaction tx(db());
        series(QStringLiteral("INSERT INTO adrmatch (adr_nid, adr_cmatch)"), QStringLiteral("i, 'KUNDE ' || i"), 120);
        // The status 11 is what the position query in bare() filters on. Keep the space after each
        // modulo sign in these texts, since QString::arg can take a percent sign followed directly
        // by a digit for a place marker.
        series(QStringLiteral("INSERT INTO auftrag (auf_nid, auf_nstatus, auf_cfaufnr, auf_nadrid, auf_dldate, auf_lkost)"),
               QStringLiteral("i, 11, 'AU-' || i, 1 + i % 120, %1, %2").arg(tag(QStringLiteral("i % 60")), flag(QStringLiteral("i % 2 = 0"))),
               100);
        // Integer division puts five positions in a row into one order: i = 7 becomes position 2
        // of order 2, and i = 500 position 5 of order 100.
        series(QStringLiteral("INSERT INTO auftragdetail (adt_nid, adt_naufid, adt_npos, adt_cprodukt, adt_cmaterial, adt_nmenge, "
                              "adt_nsoll_te, adt_nsoll_tr, adt_dldate)"),
               QStringLiteral("i, 1 + (i - 1) / 5, '' || (1 + (i - 1) % 5), 'Produkt ' || i, 'S235', 1 + i % 4, 20, 30, %1")
                   .arg(tag(QStringLiteral("i % 43"))),
               500);
        // Plan rows and bookings pick persons with 1 + n % 40, so the ids 1 to 40 must all exist.
        // The last column ties each person to the single arbeitszeit row below.
        series(QStringLiteral("INSERT INTO person (per_nid, per_cname, per_cvorname, per_cnachname, per_nazeid)"),
               QStringLiteral("i, 'W' || i, 'Vorname' || i, 'Werker' || i, 1"), 40);
        series(QStringLiteral("INSERT INTO arbeitsschritte (arb_nid, arb_cbez)"), QStringLiteral("i, 'Schritt ' || i"), 20);
        // Plan rows refer to 1 + i % 1000, which covers exactly these ids.
        series(QStringLiteral("INSERT INTO sollzeit (sol_nid, sol_nmenge, sol_nte, sol_ntr)"), QStringLiteral("i, 1, 15, 20"), 1000);
        db().exec(QStringLiteral("INSERT INTO arbeitszeit (aze_nid, aze_cbez) VALUES (1, 'Tag')"));
        // The 8.5 hours are the nine from 07:00 to 16:00 less the half-hour break.
        db().exec(QStringLiteral("INSERT INTO arbeitszeitdetails (azd_nid, azd_nazeid, azd_nwotag, azd_cvon, azd_cbis, azd_nstunden, "
                                 "azd_cpause1) VALUES (1, 1, 8, '07:00', '16:00', 8.5, '12:00-12:30')"));
        // Ten plan rows per position on ten of the 43 days; every fourth without planned minutes.
        series(QStringLiteral("INSERT INTO tagplan (tag_nid, tag_nadtid, tag_dfert, tag_narbid, tag_nperid1, tag_nperid2, tag_nsoll2, "
                              "tag_nsolid, tag_nmenge, tag_nsoll, tag_tstart)"),
               QStringLiteral("i, 1 + (i - 1) % 500, %1, 1 + i % 20, 1 + i % 40, CASE WHEN i % 3 = 0 THEN 1 + (i + 7) % 40 ELSE 0 END, "
                              "CASE WHEN i % 4 = 0 THEN 0 ELSE 60 + i % 120 END, 1 + i % 1000, 2, 90, "
                              "CASE WHEN i % 5 = 0 THEN '08:00' ELSE '' END")
                   .arg(tag(QStringLiteral("((i - 1) / 500 * 4 + i % 3) % 43"))),
               5000);
        // Four bookings per plan row: a running one, a go, and two finished ones.
        series(QStringLiteral("INSERT INTO istzeit (ist_nid, ist_ntagid, ist_nperid, ist_nart, ist_tbeginn, ist_ddatum, ist_nte)"),
               QStringLiteral("i, 1 + (i - 1) / 4, 1 + ((i - 1) / 4 + 1) % 40, CASE (i % 4) WHEN 0 THEN 1 WHEN 1 THEN 8 ELSE 2 END, "
                              "%1, %2, 0.75")
                   .arg(zeit(QStringLiteral("((((i - 1) / 4 + 1) - 1) / 500 * 4 + ((i - 1) / 4 + 1) % 3) % 43"), QStringLiteral("7 + i % 4")),
                        zeit(QStringLiteral("((((i - 1) / 4 + 1) - 1) / 500 * 4 + ((i - 1) / 4 + 1) % 3) % 43"), QStringLiteral("8 + i % 4"))),
               20000);
        // Status 0 is the one the purchase query in bare() asks for. Every third row is flagged as
        // done, but that query only reads the flag and does not filter on it.
        series(QStringLiteral("INSERT INTO bestell (bes_nid, bes_nstatus, bes_nadrid, bes_dbdate, bes_dldate, bes_lerledigt)"),
               QStringLiteral("i, 0, 1 + i % 120, %1, %2, %3").arg(tag(QStringLiteral("0")), tag(QStringLiteral("i % 43")), flag(QStringLiteral("i % 3 = 0"))),
               200);
        // Five lines per purchase, and two for each of the 500 positions. As 7 and 43 share no
        // factor, the dates reach every day of the window: i = 10 belongs to purchase 2 and
        // position 11, on day 70 % 43 = 27.
        series(QStringLiteral("INSERT INTO bestelldetails (bdt_nid, bdt_nbesid, bdt_nadtid, bdt_nmenge, bdt_dldate)"),
               QStringLiteral("i, 1 + (i - 1) / 5, 1 + i % 500, 3, %1").arg(tag(QStringLiteral("(i * 7) % 43"))), 1000);
        tx.commit();
        // Runs after the commit, so the planner's statistics describe the full tables for both
        // sides of the comparison.
        db().exec(QStringLiteral("ANALYZE"));
    }

private:
    bench::ScratchDatabase scratch_;
};

Tenant& tenant(db::Engine e) { return bench::perEngine<Tenant>(e); }

// The bare engine: the reload's queries, every value read.
int bare(db::Database& d, const QDate& von) {
    // Both ends count, so 42 days on makes 43 days: 4 March to 15 April.
    const QDate bis = von.addDays(42);
    const QString no = d.falseLiteral();
    // Columns carry the table name because this condition is also used in a join. Each use brings
    // two question marks and so needs von and bis in the parameter list.
    const QString plan = QStringLiteral("tagplan.row_deleted = %1 AND tagplan.tag_dfert >= ? AND tagplan.tag_dfert <= ?").arg(no);
    // Parameters are bound by position, so each list must match the question marks of its text in
    // number and order. The purchase query has five date ranges and therefore ten values.
    const std::vector<std::pair<QString, QVariantList>> queries = {
        {QStringLiteral("SELECT tag_nid, tag_nadtid, tag_dfert, tag_tvon, tag_tbis, tag_narbid, tag_nperid1, tag_nperid2, tag_nperid3, "
                        "tag_nperid4, tag_nsoll2, tag_tstart, tag_nsolid, tag_nmenge, tag_lschnell, tag_tist, tag_lschicht, tag_nraff, "
                        "tag_nsoll FROM tagplan WHERE %1 ORDER BY tag_dfert, tag_nsort, tag_tvon, tag_narbid").arg(plan),
         {von, bis}},
        {QStringLiteral("SELECT i.ist_nid, i.ist_ntagid, i.ist_nperid, i.ist_nart, i.ist_tbeginn, i.ist_ddatum, i.ist_nte FROM istzeit i "
                        "INNER JOIN tagplan ON tagplan.tag_nid = i.ist_ntagid WHERE i.row_deleted = %2 AND %1 ORDER BY i.ist_nid")
             .arg(plan, no),
         {von, bis}},
        {QStringLiteral("SELECT per_nid, per_cvorname, per_cnachname FROM person WHERE row_deleted = %1").arg(no), {}},
        {QStringLiteral("SELECT arb_nid, arb_cbez FROM arbeitsschritte WHERE row_deleted = %1").arg(no), {}},
        {QStringLiteral("SELECT sol_nid, sol_nmenge, sol_nte, sol_ntr FROM sollzeit WHERE row_deleted = %2 AND sol_nid IN "
                        "(SELECT tagplan.tag_nsolid FROM tagplan WHERE %1)").arg(plan, no),
         {von, bis}},
        {QStringLiteral("SELECT a.auf_cfaufnr, m.adr_cmatch, p.adt_npos, p.adt_nid, p.adt_cprodukt, p.adt_cmaterial, p.adt_nmenge, "
                        "p.adt_nsoll_te, p.adt_nsoll_tr, a.auf_lpruefk, a.auf_lprueft, a.auf_lkost, p.adt_lbestellt, p.adt_lkomplett, "
                        "p.adt_dldate, p.adt_dldate2, a.auf_dldate, p.adt_lplanok, p.adt_ngeliefert FROM auftragdetail p "
                        "INNER JOIN auftrag a ON a.auf_nid = p.adt_naufid AND a.row_deleted = %2 "
                        "LEFT JOIN adrmatch m ON m.adr_nid = a.auf_nadrid AND m.row_deleted = %2 "
                        "WHERE p.row_deleted = %2 AND a.auf_nstatus = 11 AND p.adt_nid IN (SELECT tagplan.tag_nadtid FROM tagplan WHERE %1)")
             .arg(plan, no),
         {von, bis}},
        {QStringLiteral("SELECT s.bes_dbdate, b.bdt_dldate2, b.bdt_nmenge2, b.bdt_nmenge, s.bes_nid, b.bdt_nid, m.adr_cmatch, b.bdt_mpos, "
                        "b.bdt_mtext2, e.ein_cbez, b.bdt_dldate4, s.bes_dldate3, b.bdt_dldate, s.bes_dldate, b.bdt_nadtid, s.bes_lerledigt "
                        "FROM bestelldetails b INNER JOIN bestell s ON s.bes_nid = b.bdt_nbesid AND s.row_deleted = %1 "
                        "LEFT JOIN adrmatch m ON m.adr_nid = s.bes_nadrid AND m.row_deleted = %1 "
                        "LEFT JOIN mengeneinheit e ON e.ein_nid = b.bdt_neinid2 AND e.row_deleted = %1 "
                        "WHERE b.row_deleted = %1 AND s.bes_nstatus = 0 AND (s.bes_dldate BETWEEN ? AND ? OR b.bdt_dldate BETWEEN ? AND ? "
                        "OR s.bes_dldate3 BETWEEN ? AND ? OR b.bdt_dldate4 BETWEEN ? AND ?) AND b.bdt_nadtid IN (SELECT tag_nadtid FROM "
                        "tagplan WHERE row_deleted = %1 AND tag_dfert BETWEEN ? AND ?) ORDER BY s.bes_nid, b.bdt_nid").arg(no),
         {von, bis, von, bis, von, bis, von, bis, von, bis}},
    };
    int rows = 0;
    for (const auto& [text, params] : queries) {
        // A new query object for each statement, so the cost of preparing counts towards the bare
        // time.
        QSqlQuery q(d.handle());
        // Has to be set before the statement runs; it spares Qt from keeping rows already passed.
        q.setForwardOnly(true);
        q.prepare(text);
        for (const QVariant& v : params)
            q.addBindValue(v);
        if (!q.exec())
            throw std::runtime_error(("bare statement failed: " + q.lastError().text()).toStdString());
        const int columns = q.record().count();
        while (q.next()) {
            // Without this the compiler could drop values nobody uses, and the bare side would no
            // longer pay for reading each column.
            for (int c = 0; c < columns; ++c)
                benchmark::DoNotOptimize(q.value(c));
            ++rows;
        }
    }
    return rows;
}

// Asks for the Wednesday of the week, whereas bare() is handed its Monday as the first day.
navigator::views::ZeitenplanAnfrage anfrage(int ansicht) {
    navigator::views::ZeitenplanAnfrage a;
    a.datum = kMontag.addDays(2);
    a.ansicht = ansicht;
    return a;
}

// In each group of three, the middle function does the work and the last one checks it. The row
// count leaves the load through the captured zeilen, which starts at 0, so the check also fails if
// no load has run.
void BM_Load(benchmark::State& state, db::Engine e, const std::string& key) {
    Tenant& t = tenant(e);
    std::size_t zeilen = 0;
    bench::compare(state, key, {{}, [&] { zeilen = navigator::views::ladeZeitenplan(t.db(), anfrage(2)).zeilen.size(); }, {}},
                   {{}, [&] { benchmark::DoNotOptimize(bare(t.db(), kMontag)); }, [&] {
                        // Each of the 500 positions has ten plan rows inside the window and an
                        // order with status 11, so one chart row per position is expected.
                        if (zeilen != 500)
                            throw std::runtime_error("chart rows: " + std::to_string(zeilen));
                    }});
    state.counters["rows"] = double(zeilen);
}

// Drawing again from the loaded rows (a scroll): existence read, layout, model queries, scene.
void reportDrawing(db::Engine e) {
    Tenant& t = tenant(e);
    for (int ansicht : {2, 3}) {
        navigator::views::ZeitenplanView view;
        // Size the window, show it and let pending events run before the first refresh, so that
        // the layout works with the final size.
        view.resize(1600, 1000);
        view.show();
        QApplication::processEvents();
        navigator::lists::ListRequest r;
        r.db = &t.db();
        r.typeCode = -43;
        r.registryForm = QStringLiteral("zeitenplan");
        r.date = kMontag.addDays(2);
        navigator::views::ViewRequest vr;
        // Only the address is stored, so r must outlive the refresh below.
        vr.list = &r;
        vr.planView = ansicht;
        // This first refresh stays outside the timing; the loop below measures only the repeated
        // drawing.
        view.refresh(vr);
        QElapsedTimer timer;
        double best = 1e9;
        for (int i = 0; i < 5; ++i) {
            timer.start();
            // The argument runs 1, 2, 3, 1, 2, so no two timed calls in a row get the same value.
            view.refreshZeitenplan(1 + i % 3);
            best = std::min(best, timer.nsecsElapsed() / 1e6);
        }
        // Counts come from the last of the five passes, while the printed time is that of the
        // fastest.
        std::size_t boxen = 0;
        for (const navigator::views::Element& el : view.zeichnung().elemente)
            boxen += el.art == navigator::views::Element::Art::Box ? 1 : 0;
        std::printf("  %-10s drawing view %d: %d rows, %zu boxes, %zu objects in %.2f ms (best of 5)\n", bench::engineName(e).c_str(),
                    ansicht, view.zeichnung().gezeichnet, boxen, view.zeichnung().elemente.size(), best);
    }
}

}  // namespace

int main(int argc, char** argv) {
    mivo::os::pinLocalTimeZone();
    // Qt reads this variable when the application object is built, so it must be set before app.
    // With it, the widgets need no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    time::registerTimeServices();
    const auto load = bench::registerPerEngine("time_plan_load", BM_Load, 10);
    bench::run(argc, argv);
    std::printf("\nTime plan against the bare engine (median of ours/bare):\n");
    bench::printRatios(load, "load of 43 days, 500 positions", "<= 1.5x");
    for (db::Engine e : bench::engines())
        reportDrawing(e);
    // Drops the tenants while app still exists, as Qt's SQL drivers expect a living application
    // object.
    bench::perEngine<Tenant>().clear();
    return bench::finish();
}
