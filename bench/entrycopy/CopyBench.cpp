// eintragKopieren of an order with 500 positions into a folder: one transaction through the
// commit pipeline with the standard hooks (stamps, history), the number drawn from the
// folder's range and checked against the table, the filing, the positions through the
// dependent-table list with a do-nothing position copy standing in for the sales positions'
// own `pos_kopieren`, which is not built yet. Against the bare engine writing the same rows in
// one transaction: the counter step, INSERT ... SELECT of the header and of the positions (keys
// by window numbering) with the same stamps, the filing, and a history row for each new row
// (INSERT ... SELECT, its text naming every field; the row counts are compared before timing). Goal: at most 2x. Position count
// from MIVO_BENCH_POSITIONS (default 500). SQLite always; PostgreSQL under pg_virtualenv.
#include "bench/support/BenchSupport.h"
#include "frame/core/AppContext.h"
#include "frame/dialogs/MessageService.h"
#include "frame/dialogs/ScriptedMessageService.h"
#include "platform/db/Database.h"
#include "platform/os/LocalTimeZone.h"
#include "schema/Fields.h"
#include "tests/support/SchemaTables.h"
#include "schema/Registry.h"
#include "navigator/entries/CopyServices.h"
#include "navigator/entries/EntryCopy.h"

#include <QCoreApplication>
#include <QHash>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <iterator>
#include <stdexcept>

using namespace mivo;

namespace {

const int kPositions = bench::sizeFromEnvironment("MIVO_BENCH_POSITIONS", 500);
// The one order that survives pruefen(). Any other row in auftrag counts as a copy.
constexpr qint64 kSource = 1;
constexpr qint64 kFolder = 1;
constexpr int kUser = 7;

QString s(const char* t) { return QString::fromUtf8(t); }

const char* const kTables[] = {"auftrag", "auftragdetail", "katzuordnung", "kategorien", "nummern", "ntabelle", "adresse", "aufgaeb",
                               "auftragzusatz", "posgruppen", "adtzusatz", "histuser", "loeschprotokoll", "aenderung_katzuordnung",
                               "stueckliste2"};

// Holds one order with its positions and the folder it is copied into. A copy is followed by
// pruefen(), which checks the result and removes it, so the next copy starts from the same rows.
class Tenant {
public:
    explicit Tenant(db::Engine engine) : scratch_(engine, QStringLiteral("mivo_entrycopybench")) {
        db::Database& d = db();
        test::createSchemaTables(d, QStringList(std::begin(kTables), std::end(kTables)));
        db::Transaction tx(d, db::Database::TxMode::Immediate);
        // The mask and the range fit the number that bareCopy() formats itself: an A and six
        // digits, from A000001 on. The key 'AUF' ties together this range, the folder and the
        // request's currentKey.
        d.exec(s("INSERT INTO nummern (num_nid, num_ckey, num_cmaske, num_nvon, num_nbis, num_ntyp) VALUES (1, 'AUF', 'A######', 1, 999999, 1)"));
        d.exec(s("INSERT INTO kategorien (kat_nid, kat_ckey, kat_ntyp, kat_ctext) VALUES (?, 'AUF', 11, 'Aufträge')"), {kFolder});
        // The number Q-1 lies outside the mask, so a drawn number cannot collide with it.
        // bareCopy() repeats it as the old value in a history text, so both places must agree.
        d.exec(s("INSERT INTO auftrag (auf_nid, auf_cfaufnr, auf_nstatus, auf_ckonr) VALUES (?, 'Q-1', 11, 'Bestellung 4711')"), {kSource});
        QSqlQuery pos(d.handle());
        pos.prepare(s("INSERT INTO auftragdetail (adt_nid, adt_naufid, adt_cposlv, adt_nmenge, adt_cmaterial, adt_ngeliefert) VALUES (?, ?, ?, ?, ?, ?)"));
        for (int i = 0; i < kPositions; ++i) {
            // Each position starts with a delivered quantity of 2, which makes the reset to 0 in
            // the copy a real change. The ordered quantities run from 1 to 5.
            for (const QVariant& v : QVariantList{i + 1, kSource, QString::number(i + 1), 1 + i % 5, s("S235 %1").arg(i), 2})
                pos.addBindValue(v);
            if (!pos.exec())
                throw std::runtime_error("fixture insert failed");
        }
        tx.commit();
        // Starts the history empty, so that the first count in the benchmark holds the rows of one
        // copy alone.
        d.exec(s("DELETE FROM histuser"));
    }
    db::Database& db() { return scratch_.db(); }
    // Counts the whole table, so it describes a single copy only when read before pruefen()
    // empties the history.
    int historyRows() { return db().scalar(s("SELECT COUNT(*) FROM histuser")).toInt(); }
    // Checks one finished copy and then takes it away. It must run after each copy: a second copy
    // on top of the first would be found as two headers and throw.
    void pruefen() {
        const int header = db().scalar(s("SELECT COUNT(*) FROM auftrag WHERE auf_nid <> ?"), {kSource}).toInt();
        const int lines = db().scalar(s("SELECT COUNT(*) FROM auftragdetail WHERE adt_naufid <> ?"), {kSource}).toInt();
        const int filed = db().scalar(s("SELECT COUNT(*) FROM katzuordnung")).toInt();
        // Throws before anything is deleted, so a wrong copy is still in the tables when the run
        // stops.
        if (header != 1 || lines != kPositions || filed != 1)
            throw std::runtime_error("the copy has " + std::to_string(header) + " headers, " + std::to_string(lines) + " positions and " +
                                     std::to_string(filed) + " filings");
        // Brings the tables back to the source order. The counter in ntabelle is left alone, so
        // the bare side draws a higher number each time instead of repeating one.
        db::Transaction tx(db(), db::Database::TxMode::Immediate);
        db().exec(s("DELETE FROM auftragdetail WHERE adt_naufid <> ?"), {kSource});
        db().exec(s("DELETE FROM auftrag WHERE auf_nid <> ?"), {kSource});
        // The fixture files nothing itself, so the whole table belongs to the copy and can go
        // without a condition.
        db().exec(s("DELETE FROM katzuordnung"));
        db().exec(s("DELETE FROM histuser"));
        db().exec(s("DELETE FROM aenderung_katzuordnung"));
        tx.commit();
    }

private:
    bench::ScratchDatabase scratch_;
};

using Spalten = bench::CopyColumns;
using Ersatz = bench::ColumnReplacements;
// Builds the column list, the SELECT expressions and their bind values for copying a row inside
// its own table. `ersatz` maps a field to its SQL expression and value; an expression without a
// question mark carries an empty value. The table must be in the registry, because the lookup
// result is dereferenced.
Spalten spalten(const char* table, const QString& a, const Ersatz& ersatz) {
    return bench::copyColumns(*schema::Registry::instance().table(s(table)), a, ersatz);
}

// The history rows of new rows: one per row of `table` matching `where`, its text naming every
// field with its value, as the commit pipeline writes them.
void bareHistory(db::Database& d, const char* table, const char* alias, const QString& where, const QVariantList& params,
                 const QString& zeit, const QString& jetzt) {
    const db::TableMeta& meta = *schema::Registry::instance().table(s(table));
    // Collects SQL expressions, not finished text: one opening literal, then three per field,
    // namely the label, the column and a carriage return. A table with 40 fields yields 121
    // expressions.
    QStringList text{s("'neu/5'")};
    for (const db::FieldMeta& f : meta.fields)
        text << s("'%1: ->'").arg(f.name.toUpper()) << s("%1.%2").arg(s(alias), db::Database::quote(f.name)) << s("'\r'");
    // Joined in few calls of at most 90 values each: a long chain of || copies the growing text
    // again at every step.
    QStringList calls;
    const bool pg = d.engine() == db::Engine::PostgreSQL;
    // 121 expressions become two calls, of 90 and 31. The batch stays below PostgreSQL's default
    // limit of 100 arguments per function, with room for the format string that printf takes in
    // addition.
    for (qsizetype i = 0; i < text.size(); i += 90) {
        const QStringList part = text.mid(i, 90);
        // Both functions render NULL as empty text. A plain || would turn the whole history text
        // into NULL as soon as one field is NULL.
        calls << (pg ? s("concat(%1)").arg(part.join(s(", "))) : s("printf('%1', %2)").arg(s("%s").repeated(part.size()), part.join(s(", "))));
    }
    const QString joined = calls.join(s(" || "));
    // The bind values follow the order of the question marks: the user, the time, then those of
    // `where`, which stands last in the statement. The condition must use the same alias that is
    // passed in.
    d.exec(s("INSERT INTO histuser (nuser, dupdated, ctable, nrecno, nid, changes, crechner, programm) SELECT ?, %1, '%2', 0, %3.%4, %5, "
             "'bench', 'bench' FROM %2 %3 WHERE %6")
               .arg(zeit, s(table), s(alias), db::Database::quote(meta.keyField), joined, where),
           QVariantList{kUser, jetzt} + params);
}

void bareCopy(Tenant& t) {
    db::Database& d = t.db();
    // Everything from the counter step to the last history row belongs to one transaction, as on
    // the measured side, so both pay for one commit.
    db::Transaction tx(d, db::Database::TxMode::Immediate);
    const bool pg = d.engine() == db::Engine::PostgreSQL;
    // Read once and bound everywhere, so the rows and their history carry the same second.
    const QString jetzt = d.serverTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    // The time is bound as text. PostgreSQL needs the cast to store it in a timestamp column,
    // while SQLite takes the text as it is.
    const QString zeit = pg ? s("CAST(? AS timestamp)") : s("?");
    const QString heute = pg ? s("CAST(? AS date)") : s("?");
    // Adds the stamp columns to a set of replacements: with "auf_" these are auf_derst, auf_dlaen,
    // auf_dlaen2, auf_nerstuser and auf_nuser. Without them the copy would keep the source's
    // stamps. The set comes in by value, so the caller's own is untouched.
    const auto stempel = [&](const char* prefix, Ersatz e) {
        for (const char* f : {"derst", "dlaen", "dlaen2"})
            e.insert(s(prefix) + s(f), {zeit, jetzt});
        for (const char* f : {"nerstuser", "nuser"})
            e.insert(s(prefix) + s(f), {s("?"), kUser});
        return e;
    };
    // The counter step of the range.
    d.exec(s("INSERT INTO ntabelle (nta_nid, nta_ctabelle, nta_nwert) SELECT 1, 'AUF', 0 WHERE NOT EXISTS (SELECT 1 FROM ntabelle)"));
    // The step comes before the read, so the transaction already holds the changed counter row
    // when it takes the number. On an empty table the insert above starts at 0, and the first
    // number is 1.
    d.exec(s("UPDATE ntabelle SET nta_nwert = nta_nwert + 1 WHERE nta_ctabelle = 'AUF'"));
    // Pads to six digits: 1 becomes A000001 and 42 becomes A000042.
    const QString number = s("A%1").arg(d.scalar(s("SELECT nta_nwert FROM ntabelle WHERE nta_ctabelle = 'AUF'")).toInt(), 6, 10, QLatin1Char('0'));
    if (d.scalar(s("SELECT COUNT(*) FROM auftrag WHERE auf_cfaufnr = ?"), {number}).toInt() != 0)
        throw std::runtime_error("number taken");
    // The new header's key is needed before the insert, because the positions, the filing and the
    // history rows all refer to it.
    const qint64 ziel = d.nextId(s("auftrag"), s(fields::auftrag::auf_nid));
    const QString today = d.serverTime().date().toString(Qt::ISODate);
    // Fields not named here are taken over from the source row, such as the text in auf_ckonr.
    // Named ones get the new key, the new number, today's dates, the user and the stamps.
    const Spalten a = spalten("auftrag", s("q"),
                              stempel("auf_", {{s(fields::auftrag::auf_nid), {s("?"), ziel}}, {s(fields::auftrag::auf_cfaufnr), {s("?"), number}}, {s(fields::auftrag::auf_deing), {heute, today}},
                                               {s(fields::auftrag::auf_dbudat), {heute, today}}, {s(fields::auftrag::auf_nbearb), {s("?"), kUser}}}));
    // The values of the SELECT list come first and the source key last, because the WHERE clause
    // follows the list in the statement.
    d.exec(s("INSERT INTO auftrag (%1) SELECT %2 FROM auftrag q WHERE q.auf_nid = ?").arg(a.cols, a.exprs), a.params + QVariantList{kSource});
    // With 500 source positions the base is 501. ROW_NUMBER starts at 1, hence the - 1 below, and
    // the copies get 501 to 1000 in the order of their source keys.
    const qint64 basis = d.scalar(s("SELECT MAX(adt_nid) FROM auftragdetail")).toLongLong() + 1;
    // adt_ncpyid keeps the key of the position each row was copied from, and the delivered
    // quantity starts again at 0.
    const Spalten p = spalten("auftragdetail", s("t"),
                              stempel("adt_", {{s(fields::auftragdetail::adt_nid), {s("%1 + ROW_NUMBER() OVER (ORDER BY t.adt_nid) - 1").arg(basis), {}}},
                                               {s(fields::auftragdetail::adt_naufid), {s("?"), ziel}}, {s(fields::auftragdetail::adt_ncpyid), {s("t.adt_nid"), {}}},
                                               {s(fields::auftragdetail::adt_ngeliefert), {s("0"), {}}}}));
    d.exec(s("INSERT INTO auftragdetail (%1) SELECT %2 FROM auftragdetail t WHERE t.adt_naufid = ?").arg(p.cols, p.exprs),
           p.params + QVariantList{kSource});
    // Kept in a variable because the change stamp and two of the history queries look the filing
    // up by this key.
    const qint64 ablage = d.nextId(s("katzuordnung"), s(fields::katzuordnung::akt_nid));
    d.exec(s("INSERT INTO katzuordnung (akt_nid, akt_nkatid, akt_nzuord, akt_nstatus) VALUES (?, ?, ?, 11)"), {ablage, kFolder, ziel});
    // The filing's change stamp.
    d.exec(s("INSERT INTO aenderung_katzuordnung (aek_nid, aek_naktid, aek_dlaen2) VALUES (?, ?, %1)").arg(zeit),
           {d.nextId(s("aenderung_katzuordnung"), s(fields::aenderung_katzuordnung::aek_nid)), ablage, jetzt});
    // The history rows the copy writes: the header, its positions, the filing and its stamp,
    // and the header's number and dates as changes of the new row.
    bareHistory(d, "auftrag", "q", s("q.auf_nid = ?"), {ziel}, zeit, jetzt);
    // These calls select from the rows just written, so they must come after the inserts. Together
    // with the two change rows below they make kPositions + 5 history rows, 505 by default.
    bareHistory(d, "auftragdetail", "t", s("t.adt_naufid = ?"), {ziel}, zeit, jetzt);
    bareHistory(d, "katzuordnung", "k", s("k.akt_nid = ?"), {ablage}, zeit, jetzt);
    bareHistory(d, "aenderung_katzuordnung", "e", s("e.aek_naktid = ?"), {ablage}, zeit, jetzt);
    const QString change = s("INSERT INTO histuser (nuser, dupdated, ctable, nrecno, nid, changes, crechner, programm) "
                             "VALUES (?, %1, 'auftrag', 0, ?, ?, 'bench', 'bench')")
                               .arg(zeit);
    d.exec(change, {kUser, jetzt, ziel, s("AUF_CFAUFNR:Q-1->%1\r").arg(number)});
    // today fills both %1 marks and the user number fills %2, so one row records three changed
    // fields.
    d.exec(change, {kUser, jetzt, ziel, s("AUF_DEING:->%1\rAUF_NBEARB:0->%2\rAUF_DBUDAT:->%1\r").arg(today).arg(kUser)});
    tx.commit();
}

void BM_CopyAgainstBare(benchmark::State& state, db::Engine engine, const std::string& name) {
    Tenant& t = bench::perEngine<Tenant>(engine);
    frame::ScriptedMessageService messages;
    navigator::entries::CopyServices services;
    // Neither service writes anything, so position extras and journal entries add no time to the
    // measured copy.
    services.posKopieren = [](db::DataSession&, qint64, qint64, bool) {};
    services.journal = [](db::DataSession&, const QString&, qint64, const QString&, const QString&) {};
    // The services are global state. Both ways out of this function after this call set them back
    // to empty.
    navigator::entries::setCopyServices(services);
    navigator::entries::CopyRequest r;
    r.listType = 11;
    r.table = s("auftrag");
    r.idField = s(fields::auftrag::auf_nid);
    r.ids = {kSource};
    // Names the dependent table and the column that points to the order, separated by a comma.
    r.weitere = {s("auftragdetail,adt_naufid")};
    r.lnoabfrage = true;
    r.mainWindow = false;
    r.currentKey = s("AUF");
    r.currentFolder = kFolder;
    r.settings = navigator::entries::CopySettings{};
    const auto ours = [&] {
        // Scripts the answer anew for each copy, and before the call that asks the question.
        messages.answerMessage(frame::ResultNo);  // "Kalkulation kopieren"
        if (navigator::entries::eintragKopieren(t.db(), r, kUser).copies.size() != 1)
            throw std::runtime_error("the copy failed");
    };
    // Both sides write the same history rows.
    ours();
    // The count has to be taken before pruefen(), which empties the history table.
    const int history = t.historyRows();
    t.pruefen();
    bareCopy(t);
    const int bareRows = t.historyRows();
    t.pruefen();
    if (history != bareRows) {
        // Sides that write different numbers of rows would give a meaningless ratio, so the run is
        // marked as failed and ends before any timing starts.
        state.SkipWithError(("the history rows differ: " + std::to_string(history) + " / " + std::to_string(bareRows)).c_str());
        navigator::entries::setCopyServices({});
        return;
    }
    bench::compare(
        state, name,
        {{}, ours, [&] { t.pruefen(); }},
        {{}, [&] { bareCopy(t); }, [&] { t.pruefen(); }}, {"time_ratio", "ours_ms", "bare_ms"});
    navigator::entries::setCopyServices({});
}

}  // namespace

int main(int argc, char** argv) {
    mivo::os::pinLocalTimeZone();
    QCoreApplication app(argc, argv);
    QTemporaryDir work;
    // Stays in scope for the whole run. Its user is the same kUser that is passed to the copy and
    // bound by the bare side.
    frame::ScopedAppContext context;
    context.context().paths.cdefpath = work.path();
    context.context().user.nuserlogin = kUser;
    const std::vector<bench::EngineKey> keys = bench::registerPerEngine("BM_CopyAgainstBare", BM_CopyAgainstBare, 5);
    bench::run(argc, argv);
    std::printf("\nRatios (ours against the bare work, median of the iterations):\n");
    bench::printRatios(keys, "eintragKopieren", "(goal <= 2x)");
    // The fixtures go while the context and the application object still exist.
    bench::perEngine<Tenant>().clear();
    return bench::finish();
}

