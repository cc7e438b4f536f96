// The unbilled hours of a labour-leasing order, 10,000 bookings (MIVO_BENCH_ROWS) of 20 persons
// over 250 days in normal and night hours, summed by week into one new invoice: header, a group
// per person and week, a position per person, week and wage type, a link per booking, in one
// transaction. Against the bare engine doing the same work in one transaction: the open bookings
// summed by one aggregate, and plain inserts of the same header, groups, positions and links
// (each with its history row when the commit writes one). Goal at most 2x.
// SQLite always, PostgreSQL when the PG* variables name a server.
#include "bench/support/BenchSupport.h"
#include "frame/core/AppContext.h"
#include "frame/dialogs/HeadlessMessageService.h"
#include "platform/db/Database.h"
#include "platform/db/Value.h"
#include "platform/os/LocalTimeZone.h"
#include "sales/followup/Stundenabrechnung.h"
#include "sales/followup/TakeOver.h"
#include "schema/Fields.h"
#include "tests/support/SchemaTables.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <stdexcept>

using namespace mivo;

namespace {

// One day takes 2 * kPersonen = 40 bookings, so the default of 10,000 fills whole days. Another
// size may leave the last day partly filled, which letzterTag allows for.
const int kBuchungen = bench::sizeFromEnvironment("MIVO_BENCH_ROWS", 10000, 40);
constexpr int kPersonen = 20;
constexpr qint64 kAuftrag = 1;
constexpr int kUser = 7;
// A Monday, so the first week is a full one. At the default size the bookings end on Friday, 11
// September 2026, in the 36th week and before any change of year.
const QDate kBeginn(2026, 1, 5);

// Decodes as UTF-8 because the statements and texts hold umlauts, as in 'AÜ-1' and the table
// "stundenzuschläge".
QString s(const char* t) { return QString::fromUtf8(t); }

// The bookings are written once and then only read by the bare side. What a run leaves behind is
// its invoice, so freigeben can make the tenant ready for the next run without building it again.
class Tenant {
public:
    explicit Tenant(db::Engine engine) : scratch_(engine, QStringLiteral("mivo_stundenbench")) {
        db::Database& d = db();
        test::createSchemaTables(d, {"auftrag", "auftragdetail", "posgruppen", "person", "umsatzsteuer", "nummern", "ntabelle", "kategorien",
                                     "katzuordnung", "histuser", "loeschprotokoll", "sperren", "berechtigungen", "adresse", "journal",
                                     "schluesselmarke", "istzeit", "auftragdetail2", "stundenzuschläge", "lohnart", "poszuordnung2",
                                     "mengeneinheit", "texte", "aenderung_katzuordnung"});
        // The field's description tells toStorage how this engine keeps the date. The bounds of
        // the bare query go through the same conversion, so both sides of the comparison have one
        // form.
        const db::FieldMeta& datum = *d.catalog()->table(s("istzeit"))->field(s(fields::istzeit::ist_ddatum));
        // One transaction around the whole fixture, so that the thousands of inserts don't each
        // pay for a commit of their own.
        db::Transaction tx(d, db::Database::TxMode::Immediate);
        d.exec(s("INSERT INTO umsatzsteuer (ums_nid, ums_nsatz, ums_nart, ums_nguel) VALUES (1, 19, 1, '2000-01-01')"));
        d.exec(s("INSERT INTO auftrag (auf_nid, auf_nstatus, auf_nust, auf_cfaufnr) VALUES (?, 3011, 1, 'AÜ-1')"), {kAuftrag});
        d.exec(s("INSERT INTO mengeneinheit (ein_nid, ein_cbez, ein_ntyp) VALUES (1, 'Std.', 5)"));
        d.exec(s("INSERT INTO lohnart (loh_nid, loh_cbez) VALUES (5, 'Nachtzuschlag')"));
        d.exec(s("INSERT INTO kategorien (kat_nid, kat_ctext, kat_ntyp, kat_ckey) VALUES (1, 'AÜ', 9013, 'K13')"));
        QSqlQuery person(d.handle()), satz(d.handle()), zuschlag(d.handle()), ist(d.handle());
        person.prepare(s("INSERT INTO person (per_nid, per_cvorname, per_cnachname) VALUES (?, ?, ?)"));
        // The price of 30 is also what the bare side writes into its positions.
        satz.prepare(s("INSERT INTO auftragdetail2 (adt_nid, adt_naufid, adt_nperid, adt_npreis, adt_npreis2) VALUES (?, ?, ?, 30, 20)"));
        zuschlag.prepare(s("INSERT INTO \"stundenzuschläge\" (std_nid, std_nadtid, std_nlohid, std_nsatz) VALUES (?, ?, 5, 25)"));
        ist.prepare(s("INSERT INTO istzeit (ist_nid, ist_naufid, ist_nperid, ist_nlohid, ist_nart, ist_ddatum, ist_nte) VALUES (?, ?, ?, ?, 2, ?, 4)"));
        // The persons get the keys 101 to 120. The rate row of person 100 + p has the key p, and
        // the surcharge row refers to it by that same p, for wage type 5.
        for (int p = 1; p <= kPersonen; ++p) {
            bench::execPrepared(person, {100 + p, s("Vorname%1").arg(p), s("Nachname")});
            bench::execPrepared(satz, {p, kAuftrag, 100 + p});
            bench::execPrepared(zuschlag, {p, p});
        }
        for (int i = 0; i < kBuchungen; ++i) {
            // The person changes fastest, then the wage type, then the day. Booking i = 65 goes to
            // person 101 + 5 = 106, with 65 / 20 = 3 being odd to wage type 5, and with 65 / 40 =
            // 1 to the second day. So each person has one normal and one night booking a day.
            const int person = 101 + i % kPersonen, lohn = (i / kPersonen) % 2 ? 5 : 0, tag = i / (2 * kPersonen);
            bench::execPrepared(ist, {i + 1, kAuftrag, person, lohn,
                                      db::toStorage(d.engine(), datum, db::Value(kBeginn.addDays(tag).startOfDay().addSecs(8 * 3600)))});
        }
        tx.commit();
        // The key K13 has to agree in four places: here, in the category above, in the menu file
        // that main writes and in the folder service main installs.
        d.exec(s("INSERT INTO nummern (num_nid, num_ckey, num_cmaske, num_nvon, num_nbis, num_ntyp) VALUES (1, 'K13', 'RE-######', 1, 999999, 1)"));
    }
    db::Database& db() { return scratch_.db(); }
    // Every booking open again; the invoices made so far gone.
    void freigeben() {
        // The links go first, since they are what marks a booking as billed: the bare query counts
        // a booking as open when no live link leads to a live position.
        db().exec(s("DELETE FROM poszuordnung2"));
        db().exec(s("DELETE FROM auftragdetail"));
        db().exec(s("DELETE FROM posgruppen"));
        // The order itself has to stay, because the bookings and rates hang on its key.
        db().exec(s("DELETE FROM auftrag WHERE auf_nid <> ?"), {kAuftrag});
        db().exec(s("DELETE FROM katzuordnung"));
        // Emptied as well, so that a count after the next run shows whether that run's commit
        // wrote history.
        db().exec(s("DELETE FROM histuser"));
    }

private:
    bench::ScratchDatabase scratch_;
};

// Reaches past the last booking even when the last day is only partly filled. With 10,000 bookings
// it is kBeginn + 251 days, while the last booking lies on kBeginn + 249.
QDate letzterTag() { return kBeginn.addDays(kBuchungen / (2 * kPersonen) + 1); }

void BM_StundenGegenAggregatUndInserts(benchmark::State& state, db::Engine engine, const std::string& key) {
    Tenant& t = bench::perEngine<Tenant>(engine);
    // Set anew for each benchmark, since every engine has its own tenant.
    frame::appContext().tenant.database = &t.db();
    // What the bare side writes: as many groups and positions as ours made, with history rows
    // when our commit wrote them.
    t.freigeben();
    const sales::followup::StundenErgebnis probe = sales::followup::Stundenabrechnung(t.db(), kAuftrag).ok({kBeginn, letzterTag(), 2});
    // A run that left bookings out would give the bare side a wrong measure, so it ends the
    // program here.
    if (!probe.ok || probe.verknuepft != kBuchungen)
        throw std::runtime_error("hours run failed");
    // Meaningful only because freigeben emptied the table just before the probe: rows found now
    // come from the probe's own commit.
    const bool historie = t.db().scalar(s("SELECT COUNT(*) FROM histuser")).toInt() > 0;
    // The two engines number the weeks differently: 5 January 2026 is 2026-02 in PostgreSQL and
    // 2026-01 in SQLite. Both start the week on Monday, so within the default span the same
    // bookings fall together.
    const QString woche = t.db().engine() == db::Engine::PostgreSQL ? s("to_char(i.ist_ddatum, 'IYYY-IW')")
                                                                    : s("strftime('%Y-%W', i.ist_ddatum)");
    // The two-argument arg fills both markers in one pass, so the percent signs inside the SQLite
    // week expression are left alone. The order by person, week and wage type is the one the
    // booking query below uses as well, and the linking depends on it.
    const QString aggregat =
        s("SELECT i.ist_nperid, %1, i.ist_nlohid, SUM(i.ist_nte), MIN(i.ist_ddatum), MAX(i.ist_ddatum), COUNT(*) FROM istzeit i "
          "WHERE i.ist_naufid = ? AND i.ist_nart = 2 AND i.ist_ddatum >= ? AND i.ist_ddatum < ? AND i.row_deleted = %2 AND NOT EXISTS "
          "(SELECT 1 FROM poszuordnung2 z JOIN auftragdetail p ON p.adt_nid = z.pos_nadtid WHERE z.pos_nistid = i.ist_nid AND "
          "z.row_deleted = %2 AND p.row_deleted = %2) GROUP BY i.ist_nperid, %1, i.ist_nlohid ORDER BY 1, 2, 3")
            .arg(woche, t.db().falseLiteral());
    const db::FieldMeta& datum = *t.db().catalog()->table(s("istzeit"))->field(s(fields::istzeit::ist_ddatum));
    const QVariant von = db::toStorage(t.db().engine(), datum, db::Value(kBeginn.startOfDay()));
    // Midnight after the last day, to go with the "<" in the query: a booking at 8 o'clock on the
    // last day still counts.
    const QVariant bis = db::toStorage(t.db().engine(), datum, db::Value(letzterTag().addDays(1).startOfDay()));
    qint64 naechste = 0;  // the bare side's keys count down, apart from the keys the pipeline draws
    sales::followup::StundenErgebnis e;
    // Each side consists of three steps: make the bookings open again, do the work, check the
    // result. Both start from the same state, as each first step removes the invoice of the run
    // before.
    bench::compare(
        state, key,
        {[&] { t.freigeben(); },
         [&] { e = sales::followup::Stundenabrechnung(t.db(), kAuftrag).ok({kBeginn, letzterTag(), 2}); },
         [&] {
             // The number of positions must equal the probe's too, so that every iteration does
             // the same amount of work.
             if (!e.ok || e.verknuepft != kBuchungen || e.positionen != probe.positionen)
                 throw std::runtime_error("hours run incomplete");
         }},
        {[&] { t.freigeben(); },
         [&] {
             db::Database& d = t.db();
             const QDateTime jetzt = QDateTime::currentDateTime();
             d.begin(db::Database::TxMode::Immediate);
             // Only the key of each row is kept. The sums are worked out by the engine, but the
             // positions below are written with a fixed quantity.
             std::vector<std::tuple<qint64, QString, qint64>> zeilen;
             {
                 // The query lives in its own block, so its result is closed before the inserts
                 // begin.
                 QSqlQuery q = d.exec(aggregat, {kAuftrag, von, bis});
                 while (q.next())
                     zeilen.emplace_back(q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toLongLong());
             }
             // The first key is -1, which makes the first invoice number "B--1". The counter lives
             // outside the lambda, so later iterations go on downwards.
             const qint64 kopf = --naechste;
             d.execCached(s("INSERT INTO auftrag (auf_nid, auf_nstatus, auf_nust, auf_cfaufnr, auf_ndach, auf_derst, auf_nerstuser) "
                            "VALUES (?, 13, 1, ?, ?, ?, ?)"),
                          {kopf, s("B-%1").arg(kopf), kAuftrag, jetzt, kUser});
             const QString gruppe = s("INSERT INTO posgruppen (pog_nid, pog_naufid, pog_cgrp) VALUES (?, ?, ?)");
             const QString pos = s("INSERT INTO auftragdetail (adt_nid, adt_naufid, adt_npos, adt_nvk, adt_nvko, adt_nrab, adt_nmenge, adt_neinid, "
                                   "adt_cprodukt, adt_npogid, adt_nlohid) VALUES (?, ?, ?, 30, 30, 0, 8, 1, 'Normalstunden', ?, ?)");
             const QString link = s("INSERT INTO poszuordnung2 (pos_nid, pos_nadtid, pos_nistid) VALUES (?, ?, ?)");
             const QString history = s("INSERT INTO histuser (nuser, dupdated, ctable, nrecno, nid, changes, crechner, programm) "
                                       "VALUES (?, ?, ?, 0, ?, ?, 'bench', 'bench')");
             // One group per person and week under a label such as "101 KW:2026-01". The normal
             // and the night row of that week share it.
             QHash<QString, qint64> gruppen;
             int nr = 0;
             // The bookings of each row, read as the links need them.
             QSqlQuery buchungen = d.exec(s("SELECT ist_nid, ist_nperid, %1, ist_nlohid FROM istzeit i WHERE ist_naufid = ? ORDER BY 2, 3, 4")
                                              .arg(woche),
                                          {kAuftrag});
             // Always holds the next booking not yet linked. The bookings come in the same order
             // as the rows, so one pass over both lists is enough.
             bool mehr = buchungen.next();
             for (const auto& [person, kw, lohn] : zeilen) {
                 const QString label = s("%1 KW:%2").arg(person).arg(kw);
                 qint64 g = gruppen.value(label);
                 // A missing label yields 0, which can't be a real key because the counter has
                 // already gone below zero.
                 if (g == 0) {
                     g = --naechste;
                     gruppen.insert(label, g);
                     d.execCached(gruppe, {g, kopf, label});
                     if (historie)
                         d.execCached(history, {kUser, jetzt, s("posgruppen"), g, s("POG_CGRP:->") + label});
                 }
                 const qint64 adt = --naechste;
                 // Padded to three digits, so 7 becomes "007". Longer numbers are not cut: the
                 // default size makes 20 persons * 36 weeks * 2 wage types = 1,440 positions.
                 d.execCached(pos, {adt, kopf, QString::number(++nr).rightJustified(3, u'0'), g, lohn});
                 if (historie)
                     d.execCached(history, {kUser, jetzt, s("auftragdetail"), adt, s("ADT_NMENGE:->8\r")});
                 // Takes bookings as long as they belong to this row and stops on the first that
                 // doesn't, which stays current for the next row. If the two orders differed,
                 // bookings would be left without a link and the check afterwards would fail.
                 while (mehr && buchungen.value(1).toLongLong() == person && buchungen.value(2).toString() == kw &&
                        buchungen.value(3).toLongLong() == lohn) {
                     const qint64 l = --naechste;
                     d.execCached(link, {l, adt, buchungen.value(0).toLongLong()});
                     if (historie)
                         d.execCached(history, {kUser, jetzt, s("poszuordnung2"), l, s("POS_NADTID:->%1\r").arg(adt)});
                     mehr = buchungen.next();
                 }
             }
             d.commit();
         },
         [&] {
             if (t.db().scalar(s("SELECT COUNT(*) FROM poszuordnung2")).toInt() != kBuchungen)
                 throw std::runtime_error("bare inserts incomplete");
         }});
}

}  // namespace

int main(int argc, char** argv) {
    // The bookings and the bounds are built from the start of the local day, so the zone has to be
    // settled before a tenant is made.
    mivo::os::pinLocalTimeZone();
    QCoreApplication app(argc, argv);
    frame::ScopedAppContext context;
    // The same user that the bare side writes into its header and history rows.
    context.context().user.nuserlogin = kUser;
    frame::HeadlessMessageService messages;
    frame::setMessageService(&messages);
    // A small menu file in a directory that goes away with the program. Its K13 line carries the
    // status 13, which the bare header is written with too.
    QTemporaryDir programm;
    QDir(programm.path()).mkpath(s("menu"));
    QFile registry(programm.filePath(s("menu/menubaum.csv")));
    registry.open(QIODevice::WriteOnly);
    registry.write("key;parent;text;icon;pos;nstatus;status2;formular;form2;table;katfield;csystem;filter\n"
                   "VERTRIEB;;Vertrieb;;1;0;;;;;;1111;\nK13;VERTRIEB;Rechnungen;;2;13;;auftrag;;auftrag;auf_nid;1111;\n");
    // Closed before the paths are set, so that the whole text is on disk for whoever reads it.
    registry.close();
    context.context().paths.cdefpath = programm.path();
    context.context().paths.cdatapath = programm.path();
    sales::followup::TakeOverDienste dienste;
    // Answers K13 and category 1 whatever it is asked, matching the category row of the tenant.
    dienste.ordner = [](int) { return std::optional<std::pair<QString, qint64>>({s("K13"), 1}); };
    sales::followup::setTakeOverDienste(dienste);
    const auto lauf = bench::registerPerEngine("BM_StundenGegenAggregatUndInserts", BM_StundenGegenAggregatUndInserts, 5);
    bench::run(argc, argv);
    std::printf("\n%d bookings of %d persons into an invoice by week, one transaction (ours against the bare work, median of "
                "the iterations):\n",
                kBuchungen, kPersonen);
    bench::printRatios(lauf, "hours into an invoice", "(goal <= 2x)");
    // The tenants go while the application object still exists, since they hold open database
    // connections.
    bench::perEngine<Tenant>().clear();
    sales::followup::setTakeOverDienste({});
    // The service is a local object of main, so the pointer to it is withdrawn before it goes out
    // of scope.
    frame::setMessageService(nullptr);
    return bench::finish();
}
