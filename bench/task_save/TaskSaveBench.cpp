// One new appointment saved through the task editor's save for an owner with 50,000 entries
// (MIVO_BENCH_ROWS): the collision check over the owner's calendar, the entry, five assignments,
// five reminders and four messages in one transaction. Against the bare engine running the same
// candidate query (same conditions, the overlap test in C++) and the same inserts as prepared
// statements in one transaction. SQLite always, PostgreSQL when the PG* variables name a server.
// Goal: at most 2x.
#include "bench/support/BenchSupport.h"
#include "frame/core/AppContext.h"
#include "frame/data/StandardHooks.h"
#include "frame/dialogs/HeadlessMessageService.h"
#include "office/Aufgabe.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/os/LocalTimeZone.h"
#include "schema/Fields.h"
#include "schema/NewTenant.h"
#include "schema/Registry.h"

#include <QCoreApplication>
#include <QSqlQuery>
#include <benchmark/benchmark.h>

#include <stdexcept>

using namespace mivo;
namespace T = mivo::fields::aufgaben;

namespace {

// Also the border between seeded and saved entries: the tenant holds the keys 1 to kRows, and
// zuruecksetzen() deletes what lies above. The collision both sides expect is seeded entry 25,663,
// so a smaller MIVO_BENCH_ROWS ends in an exception.
const int kRows = bench::sizeFromEnvironment("MIVO_BENCH_ROWS", 50000);
constexpr int kUser = 7;
// Four people beside the owner. pruefen() counts on that number: five assignments and five
// reminders with the owner, four messages without him. The constructor creates persons 7 to 11, so
// a key added here needs a person there too.
const std::vector<qint64> kPersonen{8, 9, 10, 11};
const QDate kErster(2015, 1, 1);
// Day 2,566 after kErster. At ten entries a day, the seed indexes 25,660 to 25,669 fall on it, at
// 08:00 to 17:00.
const QDate kTag(2022, 1, 10);

QString s(const char* t) { return QString::fromUtf8(t); }

class Tenant {
public:
    explicit Tenant(db::Engine engine) : scratch_(engine, QStringLiteral("mivo_tasksave")) {
        db::Database& d = db();
        schema::createTenantSchema(d);
        d.setCatalog(&schema::Registry::instance());
        // The field descriptions let toStorage() write dates and times in the form the engine
        // keeps, so the seeded rows compare correctly with the values bound later.
        const db::TableMeta& t = *schema::Registry::instance().table(s("aufgaben"));
        db::Transaction tx(d, db::Database::TxMode::Immediate);
        for (int p = kUser; p <= 11; ++p)
            d.exec(s("INSERT INTO person (per_nid, per_cname) VALUES (?, ?)"), {p, s("Person %1").arg(p)});
        QSqlQuery q(d.handle());
        q.prepare(s("INSERT INTO aufgaben (auf_nid, auf_ntyp, auf_ddate, auf_ctime, auf_tdateend, auf_nuser, auf_nuser2, auf_cbetreff) "
                    "VALUES (?, 1, ?, ?, ?, ?, ?, ?)"));
        for (int i = 0; i < kRows; ++i) {
            // Ten one-hour entries a day, back to back: i = 25,662 gives day 2,566 (2022-01-10)
            // and hour 8 + 2, the 10:00 to 11:00 entry that the new appointment collides with.
            const QDate tag = kErster.addDays(i / 10);
            const QTime von(8 + i % 10, 0);
            bench::execPrepared(q, {i + 1, db::toStorage(d.engine(), *t.field(s(T::auf_ddate)), db::Value(tag)), von.toString(s("HH:mm")),
                                    db::toStorage(d.engine(), *t.field(s(T::auf_tdateend)), db::Value(QDateTime(tag, von.addSecs(3600)))),
                                    kUser, kUser, s("Termin %1").arg(i + 1)});
        }
        tx.commit();
        // After the commit, so that the planner's statistics describe the full table.
        d.exec(s("ANALYZE"));
    }
    db::Database& db() { return scratch_.db(); }
    // Puts the tables back to the seeded state, which has to happen before each run: an
    // appointment left over from the run before would be a second collision at 10:00, and both
    // sides demand exactly one. It relies on saved entries having keys above kRows.
    void zuruecksetzen() {
        db::Database& d = db();
        d.exec(s("DELETE FROM aufgaben WHERE auf_nid > ?"), {kRows});
        for (const char* t : {"aufuser", "auferinner", "messages", "histuser"})
            if (d.tableExists(s(t)))
                d.exec(s("DELETE FROM %1").arg(s(t)));
    }
    int zeilen(const char* tabelle) { return db().scalar(s("SELECT COUNT(*) FROM %1").arg(s(tabelle))).toInt(); }

private:
    bench::ScratchDatabase scratch_;
};

// Holds both sides to the same result. It counts whole tables, so it is right only for a single
// save after zuruecksetzen(). History rows are not compared.
void pruefen(Tenant& t) {
    if (t.zeilen("aufgaben") != kRows + 1 || t.zeilen("aufuser") != 5 || t.zeilen("auferinner") != 5 || t.zeilen("messages") != 4)
        throw std::runtime_error("unexpected rows: entries " + std::to_string(t.zeilen("aufgaben")) + ", assignments " +
                                 std::to_string(t.zeilen("aufuser")) + ", reminders " + std::to_string(t.zeilen("auferinner")) +
                                 ", messages " + std::to_string(t.zeilen("messages")));
}

void BM_TaskSaveAgainstEngine(benchmark::State& state, db::Engine engine, const std::string& key) {
    Tenant& t = bench::perEngine<Tenant>(engine);
    db::Database& d = t.db();
    const db::TableMeta& meta = *schema::Registry::instance().table(s("aufgaben"));
    // Looks the field up in aufgaben only; a column of another table has to borrow a field of the
    // same kind from there.
    const auto st = [&](const char* feld, const db::Value& v) { return db::toStorage(d.engine(), *meta.field(s(feld)), v); };
    const QDateTime beginn(kTag, QTime(10, 0)), ende(kTag, QTime(11, 0));
    int kollisionen = 0;

    // Saves through the editor: open with type, day and time, then set the end, the employees and
    // the reminder, then save.
    auto unsere = [&] {
        office::Aufgabe a(d, kUser);
        office::AufgabeAufruf aufruf;
        aufruf.typ = 1;
        aufruf.datum = kTag;
        aufruf.zeit = s("10:00");
        if (a.oeffnen(aufruf) != office::AufgabeOeffnung::Offen)
            throw std::runtime_error("not opened");
        a.setEndeZeit(s("11:00"));
        a.mitarbeiterHinzufuegen(kPersonen);
        a.setErinnerung(true);
        // Cleared first, so that a save that never calls the callback fails the check below
        // instead of passing with the count of the previous run.
        kollisionen = 0;
        // The callback receives the colliding entries; its true lets the save go on despite them.
        if (!a.speichern([&](const std::vector<office::KollisionZeile>& z) {
                kollisionen = int(z.size());
                return true;
            }))
            throw std::runtime_error("not saved");
        if (kollisionen != 1)
            throw std::runtime_error("collisions: " + std::to_string(kollisionen));
    };
    // Counts up across the entry, assignment, reminder and message rows, 15 keys a run. It starts
    // far above the seeded keys, which must not reach 2,000,001.
    qint64 schluessel = 2000000;
    auto blank = [&] {
        QSqlQuery kandidaten(d.handle());
        // The query only narrows the choice, the loop below decides. Key 0 excludes nothing, as
        // the new appointment has no row yet.
        kandidaten.prepare(s("SELECT auf_nid, auf_ddate, auf_ctime, auf_tdateend, auf_cbetreff FROM aufgaben WHERE auf_nuser = ? AND "
                             "auf_ntyp < 100 AND auf_nid <> ? AND auf_ddate <= ? AND (auf_tdateend >= ? OR auf_tdateend <= ?) AND row_deleted = ") +
                           d.falseLiteral());
        // The end limit is 09:59, one minute before the start. Of the day's ten entries the one
        // ending at 09:00 drops out and nine remain. The last value is the stored form of an
        // invalid QDateTime, which also admits entries whose end is stored as that or lower.
        bench::execPrepared(kandidaten, {kUser, 0, st(T::auf_ddate, db::Value(kTag)), st(T::auf_tdateend, db::Value(beginn.addSecs(-60))),
                                         st(T::auf_tdateend, db::Value(QDateTime()))});
        int treffer = 0;
        // Both ends are taken one minute early, so that appointments that merely touch do not
        // collide: the new one covers 10:00 to 10:59, the seeded one before it 09:00 to 09:59.
        const qint64 S = beginn.toSecsSinceEpoch(), E1 = ende.toSecsSinceEpoch() - 60;
        while (kandidaten.next()) {
            const QDate tag = kandidaten.value(1).toDate();
            const QDateTime cb(tag, QTime::fromString(kandidaten.value(2).toString().left(5), s("HH:mm")));
            const qint64 cs = cb.toSecsSinceEpoch();
            const qint64 ce1 = kandidaten.value(3).toDateTime().toSecsSinceEpoch() - 60;
            const auto in = [](qint64 x, qint64 a, qint64 b) { return x >= a && x <= b; };
            // Either interval may contain the other, so the ends of both are tested. Only the
            // 10:00 entry passes.
            if (in(S, cs, ce1) || in(E1, cs, ce1) || in(cs, S, E1) || in(ce1, S, E1))
                ++treffer;
        }
        if (treffer != 1)
            throw std::runtime_error("bare collisions: " + std::to_string(treffer));
        db::Transaction tx(d);
        const qint64 id = ++schluessel;
        QSqlQuery eintrag(d.handle());
        eintrag.prepare(s("INSERT INTO aufgaben (auf_nid, auf_ntyp, auf_ddate, auf_ctime, auf_tdateend, auf_nuser, auf_nuser2, auf_nprio, "
                          "auf_lnotify, auf_tnotify, auf_nabzug) VALUES (?, 1, ?, '10:00', ?, ?, ?, 2, ?, ?, 900)"));
        // The reminder time is 900 seconds before the start, 09:45, and goes with the 900 written
        // into auf_nabzug above; change them together.
        bench::execPrepared(eintrag, {id, st(T::auf_ddate, db::Value(kTag)), st(T::auf_tdateend, db::Value(ende)), kUser, kUser,
                                      st(T::auf_lnotify, db::Value(true)), st(T::auf_tnotify, db::Value(beginn.addSecs(-900)))});
        QSqlQuery zu(d.handle()), eri(d.handle()), mes(d.handle());
        zu.prepare(s("INSERT INTO aufuser (afu_nid, afu_naufid, afu_nperid) VALUES (?, ?, ?)"));
        eri.prepare(s("INSERT INTO auferinner (eri_nid, eri_naufid, eri_nperid, eri_tnotify) VALUES (?, ?, ?, ?)"));
        mes.prepare(s("INSERT INTO messages (mes_nid, mes_text, mes_nvon, mes_nan, mes_ntyp, mes_naufid) VALUES (?, ?, ?, ?, 2, ?)"));
        std::vector<qint64> alle{kUser};
        alle.insert(alle.end(), kPersonen.begin(), kPersonen.end());
        for (qint64 p : alle) {
            bench::execPrepared(zu, {++schluessel, id, p});
            // auf_tnotify serves as the pattern for the reminder's time, since st() knows the
            // fields of aufgaben only.
            bench::execPrepared(eri, {++schluessel, id, p, st(T::auf_tnotify, db::Value(beginn.addSecs(-900)))});
            // The owner gets no message about his own appointment, hence four messages for five
            // people.
            if (p != kUser)
                bench::execPrepared(mes, {++schluessel, s("Für Sie ist ein Termin eingetragen worden:\r"), kUser, p, id});
        }
        tx.commit();
    };
    // Both sides write to the same tables of one tenant, so each needs the reset before it and the
    // count after it.
    bench::compare(state, key, {[&] { t.zuruecksetzen(); }, unsere, [&] { pruefen(t); }},
                   {[&] { t.zuruecksetzen(); }, blank, [&] { pruefen(t); }});
}

}  // namespace

int main(int argc, char** argv) {
    // Comes before any QDateTime is built: the overlap test turns local times into seconds.
    mivo::os::pinLocalTimeZone();
    QCoreApplication app(argc, argv);
    frame::ScopedAppContext context;
    context.context().user.nuserlogin = kUser;
    frame::HeadlessMessageService messages;
    // The service is a local object of main() and is therefore taken out again before main()
    // returns.
    frame::setMessageService(&messages);
    frame::attachStandardHooksToEverySession([] { return kUser; });
    const auto keys = bench::registerPerEngine("BM_TaskSaveAgainstEngine", BM_TaskSaveAgainstEngine, 20);
    bench::run(argc, argv);
    std::printf("\n%d entries of the owner (ours against the bare queries and inserts, median of the iterations):\n", kRows);
    bench::printRatios(keys, "one appointment saved", "(goal <= 2x)");
    // Drops the tenants with their databases while the application object still exists.
    bench::perEngine<Tenant>().clear();
    frame::setMessageService(nullptr);
    return bench::finish();
}
