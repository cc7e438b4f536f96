// speichern of a component used in the bills of material of 1,000 owning articles (one line
// each), the where-used question answered Yes: the lines take the component's purchase price
// and master data through the commit pipeline (a session without the program's hooks), each owner's line is recalculated by the
// registered routine and the owner's price recomputed (here a plain UPDATE of its price, the same
// on both sides). Against the bare engine: in one transaction one UPDATE per line with the same
// values and one UPDATE per owner's price. Goal: at most 2x. Owner count from
// MIVO_BENCH_ROWS (default 1000). SQLite always; PostgreSQL when the PG* variables name a server.
#include "articles/ArtikelSpeichern.h"
#include "articles/KalkDienste.h"
#include "bench/support/BenchSupport.h"
#include "frame/dialogs/ScriptedMessageService.h"
#include "frame/procs/ArticlePrices.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/os/LocalTimeZone.h"
#include "schema/Fields.h"
#include "tests/support/SchemaTables.h"
#include "schema/Registry.h"

#include <QCoreApplication>
#include <QSqlQuery>
#include <benchmark/benchmark.h>

#include <iterator>
#include <stdexcept>

using namespace mivo;

namespace {

const int kOwners = bench::sizeFromEnvironment("MIVO_BENCH_ROWS", 1000);
constexpr qint64 kComponent = 1;

QString s(const char* t) { return QString::fromUtf8(t); }

const char* const kTables[] = {"artikel", "artzusatz", "stueckliste", "sollzeit", "auftrag", "auftragdetail", "adtzusatz",
                               "artpreis", "artlief", "artikel_vpe", "stugrp", "histuser", "loeschprotokoll"};

class Tenant {
public:
    explicit Tenant(db::Engine engine) : scratch_(engine, QStringLiteral("mivo_savebench")) {
        db::Database& d = db();
        test::createSchemaTables(d, QStringList(std::begin(kTables), std::end(kTables)));
        db::Transaction tx(d, db::Database::TxMode::Immediate);
        QSqlQuery art(d.handle()), stu(d.handle());
        art.prepare(s("INSERT INTO artikel (art_nid, art_nnr, art_nfert, art_nek) VALUES (?, ?, ?, ?)"));
        stu.prepare(s("INSERT INTO stueckliste (stu_nid, stu_nartid, stu_nuartid, stu_nmenge) VALUES (?, ?, ?, 1)"));
        const auto run = [](QSqlQuery& q, const QVariantList& v) {
            for (const QVariant& x : v)
                q.addBindValue(x);
            if (!q.exec())
                throw std::runtime_error("fixture insert failed");
        };
        run(art, {kComponent, s("K-1"), 0, 1});
        for (int i = 0; i < kOwners; ++i) {
            run(art, {kComponent + 1 + i, s("O-%1").arg(i), 1, 0});
            run(stu, {i + 1, kComponent + 1 + i, kComponent});
        }
        tx.commit();
    }
    db::Database& db() { return scratch_.db(); }
    double ek = 1;
    // Every line carries the component's price afterwards.
    void pruefen() {
        const int falsch = db().scalar(s("SELECT COUNT(*) FROM stueckliste WHERE stu_nek <> ?"), {ek}).toInt();
        if (falsch != 0)
            throw std::runtime_error(std::to_string(falsch) + " lines without the new price");
        db().exec(s("DELETE FROM histuser"));
    }

private:
    bench::ScratchDatabase scratch_;
};

void ownerPrice(db::Database& d, qint64 owner) {
    d.execCached(s("UPDATE artikel SET art_nek = COALESCE((SELECT SUM(stu_nek * stu_nmenge) FROM stueckliste "
                   "WHERE stu_nartid = ?), art_nek) "
                   "WHERE art_nid = ?"),
                 {owner, owner});
}

void bareUpdate(Tenant& t) {
    db::Database& d = t.db();
    db::Transaction tx(d, db::Database::TxMode::Immediate);
    QSqlQuery q = d.exec(s("SELECT stu_nid, stu_nartid FROM stueckliste WHERE stu_nuartid = ? ORDER BY stu_nid"), {kComponent});
    std::vector<std::pair<qint64, qint64>> zeilen;
    while (q.next())
        zeilen.emplace_back(q.value(0).toLongLong(), q.value(1).toLongLong());
    d.execCached(s("UPDATE artikel SET art_nek = ? WHERE art_nid = ?"), {t.ek, kComponent});
    ownerPrice(d, kComponent);
    for (const auto& [zeile, owner] : zeilen) {
        d.execCached(s("UPDATE stueckliste SET stu_nek = ?, stu_ngrpid = 0, stu_cteil = '', stu_nzeiid = 0, stu_lneurev = %1 "
                       "WHERE stu_nid = ?")
                         .arg(d.trueLiteral()),
                     {t.ek, zeile});
        ownerPrice(d, owner);
    }
    tx.commit();
}

void oursUpdate(Tenant& t, frame::ScriptedMessageService& messages) {
    db::DataSession form(t.db());
    db::Cursor& a = form.openTable(s("artikel"), s("artikel"), db::OpenSpec::byKey(s(fields::artikel::art_nid), kComponent));
    a.first();
    a.setValue(s(fields::artikel::art_nek), t.ek);
    articles::ArtikelFormStand stand;
    stand.nid = kComponent;
    stand.cnumberbefore = s("K-1");
    messages.answerMessage(frame::ResultYes);
    articles::SpeichernEinstellungen e;
    e.anhaengeNichtAktualisieren = true;
    if (!articles::speichern(form, stand, e).gespeichert)
        throw std::runtime_error("speichern failed");
}

void BM_SaveAgainstBare(benchmark::State& state, db::Engine engine, const std::string& name) {
    Tenant& t = bench::perEngine<Tenant>(engine);
    frame::ScriptedMessageService messages;
    articles::KalkDienste d;
    d.matKalkulieren = [](db::DataSession&, const articles::MatKalkAufruf&) {};
    articles::setKalkDienste(d);
    frame::setArticlePriceCalculator([&t](db::DataSession&, qint64 id, bool) { ownerPrice(t.db(), id); });
    bench::compare(
        state, name, {[&] { t.ek += 1; }, [&] { oursUpdate(t, messages); }, [&] { t.pruefen(); }},
        {[&] { t.ek += 1; }, [&] { bareUpdate(t); }, [&] { t.pruefen(); }}, {"time_ratio", "ours_ms", "bare_ms"});
    frame::setArticlePriceCalculator({});
    articles::setKalkDienste({});
}

}  // namespace

int main(int argc, char** argv) {
    mivo::os::pinLocalTimeZone();
    QCoreApplication app(argc, argv);
    const std::vector<bench::EngineKey> keys = bench::registerPerEngine("BM_SaveAgainstBare", BM_SaveAgainstBare, 5);
    bench::run(argc, argv);
    std::printf("\nRatios (ours against the bare work, median of the iterations):\n");
    bench::printRatios(keys, "speichern with where-used update", "(goal <= 2x)");
    bench::perEngine<Tenant>().clear();
    return bench::finish();
}
