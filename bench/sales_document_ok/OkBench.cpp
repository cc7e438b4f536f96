// OK on an order of 2,000 positions (MIVO_BENCH_ROWS) in 100 groups, every position's quantity
// changed in the form's buffer, against the bare work: the same UPDATE of each position and of
// the document row in one transaction, with the stamps and the row-version check the commit
// of a form writes, a history row per changed row, the document's value and the group sums
// from the stored positions. SQLite always, PostgreSQL when the PG* variables name a
// server. Goal: at most 2x.
#include "bench/support/BenchSupport.h"
#include "frame/core/AppContext.h"
#include "frame/data/StandardHooks.h"
#include "frame/dialogs/HeadlessMessageService.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/os/LocalTimeZone.h"
#include "sales/documents/Registration.h"
#include "sales/documents/editor/BelegOk.h"
#include "sales/documents/editor/BelegformDienste.h"
#include "schema/Fields.h"
#include "tests/support/SchemaTables.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QSqlQuery>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <stdexcept>

using namespace mivo;

namespace {

// Times the OK of a sales document whose positions have all been changed, against the same writes
// issued as plain SQL in one transaction. Both sides work on the same stored order and share the
// counter `runde`, which each raises before it writes, so the quantities differ from round to
// round. `formular` prepares a changed document for our side; the bare side first reads ids,
// versions and old quantities, then writes from that list. Preparation and writing are separate
// steps on both sides.
const int kPositions = bench::sizeFromEnvironment("MIVO_BENCH_ROWS", 2000);
// A hundred groups, each with a position however few there are.
const int kGroups = std::min(100, kPositions);
constexpr qint64 kDocument = 1;
// The same user goes into the login context, the form's hooks and the bare stamps, so both sides
// write under one id.
constexpr int kUser = 7;

QString s(const char* t) { return QString::fromUtf8(t); }

class Tenant {
public:
    explicit Tenant(db::Engine engine) : scratch_(engine, QStringLiteral("mivo_okbench")) {
        db::Database& d = db();
        test::createSchemaTables(d, {"auftrag", "auftragzusatz", "auftragdetail", "adtzusatz", "posgruppen", "preisklassen",
                                     "preisklasse_auftrag", "buchungen", "journal", "person", "umsatzsteuer", "nummern", "ntabelle",
                                     "kategorien", "katzuordnung", "histuser", "loeschprotokoll", "sperren", "berechtigungen",
                                     "adresse", "bürgschaft", "artikel", "schluesselmarke"});
        db::Transaction tx(d, db::Database::TxMode::Immediate);
        d.exec(s("INSERT INTO umsatzsteuer (ums_nid, ums_nsatz) VALUES (1, 19)"));
        d.exec(s("INSERT INTO auftrag (auf_nid, auf_nstatus, auf_nust, auf_cfaufnr, auf_cbetreff) VALUES (?, 11, 1, 'AU-1', 'Halle')"),
               {kDocument});
        QSqlQuery pos(d.handle()), gruppe(d.handle());
        gruppe.prepare(s("INSERT INTO posgruppen (pog_nid, pog_naufid, pog_cgrp) VALUES (?, ?, ?)"));
        // Groups get the ids 1 to kGroups, which is the range that 1 + i % kGroups yields for the
        // positions below.
        for (int g = 1; g <= kGroups; ++g)
            bench::execPrepared(gruppe, {g, kDocument, s("Gruppe %1").arg(g)});
        pos.prepare(s("INSERT INTO auftragdetail (adt_nid, adt_naufid, adt_npos, adt_npogid, adt_nvk, adt_nmenge) VALUES (?, ?, ?, ?, ?, ?)"));
        // Prices and quantities are passed as decimal text: position 1 gets 38.35 and 2.5, and
        // prices stay between 1.35 and 50.35. The stored quantities end in .5 while the rounds
        // write whole numbers, so the first round changes every row too.
        for (int i = 1; i <= kPositions; ++i)
            bench::execPrepared(pos, {i, kDocument, QString::number(i).rightJustified(4, u'0'), 1 + i % kGroups,
                                      QString::number(1 + (i * 37) % 50) + s(".35"), QString::number(1 + i % 7) + s(".5")});
        tx.commit();
    }
    db::Database& db() { return scratch_.db(); }
    // Has to be raised by both sides before they write. The quantity is runde % 5 + 2 + r % 3, so
    // the first three rows get 3, 4, 5 in round 1 and 4, 5, 6 in round 2. Without the step a row
    // could receive the value it already has and would no longer count as changed.
    int runde = 0;  // each iteration writes other quantities

private:
    bench::ScratchDatabase scratch_;
};

// The form on the order with every position's quantity changed in its buffer.
std::unique_ptr<sales::SalesDocument> formular(Tenant& t) {
    auto doc = std::make_unique<sales::SalesDocument>(t.db());
    frame::attachStandardHooks(doc->session(), kUser);
    // Set by hand to match the seeded order; the status has to be the 11 of the insert above.
    doc->stand.nid = kDocument;
    doc->aufnid = kDocument;
    doc->nstatus = 11;
    db::Cursor& a = doc->session().openTable(s("auftrag"), s(sales::SalesDocument::kAuftrag), db::OpenSpec::byKey(s(fields::auftrag::auf_nid), kDocument));
    // The next call names no row and writes to the current one, so the cursor is placed first. The
    // positions below are addressed by row number and need no move.
    a.first();
    a.setValue(s(fields::auftrag::auf_cbetreff), db::Value(s("Halle %1").arg(++t.runde)));
    db::Cursor& p = doc->session().openTable(s("auftragdetail"), s(sales::SalesDocument::kPositionen),
                                             db::OpenSpec::byKey(s(fields::auftragdetail::adt_naufid), kDocument));
    // Looked up once, so that the loop does not search for the field by name in every row.
    const int menge = p.fieldIndex(s(fields::auftragdetail::adt_nmenge));
    for (int r = 0; r < p.rowCount(); ++r)
        p.setValue(r, menge, db::Value(qint64(t.runde % 5 + 2 + r % 3)));
    return doc;
}

void BM_OkAgainstBare(benchmark::State& state, db::Engine engine, const std::string& key) {
    Tenant& t = bench::perEngine<Tenant>(engine);
    std::unique_ptr<sales::SalesDocument> doc;
    std::vector<QVariantList> werte;
    bench::compare(
        state, key,
        {[&] { doc = formular(t); },
         [&] {
             // A refused OK would be measured as a quick one, so it ends the run.
             if (!sales::belegOk(*doc))
                 throw std::runtime_error("OK failed");
         },
         [&] { doc.reset(); }},
        {[&] {
             ++t.runde;
             werte.clear();
             const QDateTime jetzt = QDateTime::currentDateTime();
             // Read anew in each round, because every write raises row_version; with the versions
             // of an earlier round the UPDATE would match no row.
             QSqlQuery q = t.db().exec(s("SELECT adt_nid, row_version, adt_nmenge FROM auftragdetail WHERE adt_naufid = ? ORDER BY adt_nid"),
                                       {kDocument});
             // The first five values follow the placeholders of the UPDATE: quantity, time, user,
             // id, version. The sixth is the old quantity and serves only the history text.
             for (int r = 0; q.next(); ++r)
                 werte.push_back({qint64(t.runde % 5 + 2 + r % 3), jetzt, kUser, q.value(0), q.value(1), q.value(2)});
         },
         [&] {
             db::Database& d = t.db();
             d.begin(db::Database::TxMode::Immediate);
             const QString sql = s("UPDATE auftragdetail SET adt_nmenge = ?, adt_dlaen = ?, adt_nuser = ?, row_version = row_version + 1 "
                                   "WHERE adt_nid = ? AND row_version = ?");
             const QString history = s("INSERT INTO histuser (nuser, dupdated, ctable, nrecno, nid, changes, crechner, programm) "
                                       "VALUES (?, ?, ?, 0, ?, ?, 'bench', 'bench')");
             const QDateTime jetzt = QDateTime::currentDateTime();
             for (const QVariantList& w : werte) {
                 d.execCached(sql, w.mid(0, 5));
                 // One history row per position, with old and new value in the text; filling all
                 // markers in one call keeps inserted values from being read as markers.
                 d.execCached(history, {kUser, jetzt, s("auftragdetail"), w[3],
                                        s("ADT_NMENGE:%1->%2\rADT_DLAEN:->%3\r").arg(w[5].toString(), w[0].toString(), jetzt.toString())});
             }
             d.execCached(s("UPDATE auftrag SET auf_cbetreff = ?, row_version = row_version + 1 WHERE auf_nid = ?"),
                          {s("Halle %1").arg(t.runde), kDocument});
             d.execCached(history, {kUser, jetzt, s("auftrag"), kDocument, s("AUF_CBETREFF:Halle->Halle %1\r").arg(t.runde)});
             // Has to follow the position updates, since it sums the stored quantities. Each line
             // is rounded before the sum: 38.35 * 4 adds 153.40.
             d.execCached(s("UPDATE auftrag SET auf_nwert = (SELECT SUM(ROUND(adt_nvk * adt_nmenge, 2)) FROM auftragdetail "
                            "WHERE adt_naufid = ?) WHERE auf_nid = ?"),
                          {kDocument, kDocument});
             // One statement covers all groups through the correlated sum; COALESCE gives a group
             // without positions 0 instead of NULL.
             d.execCached(s("UPDATE posgruppen SET pog_npreis = (SELECT COALESCE(SUM(adt_nvk * adt_nmenge), 0) FROM auftragdetail "
                            "WHERE adt_npogid = pog_nid), row_version = row_version + 1 WHERE pog_naufid = ?"),
                          {kDocument});
             d.commit();
         },
         {}});
}

}  // namespace

int main(int argc, char** argv) {
    mivo::os::pinLocalTimeZone();
    QCoreApplication app(argc, argv);
    frame::ScopedAppContext context;
    context.context().user.nuserlogin = kUser;
    frame::HeadlessMessageService messages;
    // OK runs without a user here, so messages go to a headless service that has to outlive the
    // run.
    frame::setMessageService(&messages);
    sales::registerDocumentServices();
    sales::BelegformDienste dienste;
    // An empty function stands in for this service, so the measured OK does no work through it.
    dienste.kapaSpeichern = [](sales::SalesDocument&) {};
    sales::setBelegformDienste(dienste);
    const auto ok = bench::registerPerEngine("BM_OkAgainstBare", BM_OkAgainstBare, 15);
    bench::run(argc, argv);
    std::printf("\nA document of %d positions, every one changed (ours against the bare work, median of the iterations):\n",
                kPositions);
    bench::printRatios(ok, "OK, one transaction", "(goal <= 2x)");
    // Releases the databases before the application object and context go; after that the message
    // service is unset while `messages` still exists.
    bench::perEngine<Tenant>().clear();
    frame::setMessageService(nullptr);
    return bench::finish();
}
