// The quantity change of the position editor against the bare engine, SQLite always,
// PostgreSQL when the PG* variables name a server.
//
// A parent position with 1,000 descendants (MIVO_BENCH_POSITIONS; a tenth of them direct
// children, the rest one level deeper) over 60 stock articles in an open order. Ours: the
// quantity change in the editor's buffers, the commit of the buffers with stamps and history,
// and the order stock of every touched article once, in one transaction. Bare: the same rows
// read, updated one by one with the same stamps, version check and a history row each, and per
// article its stored figures read, the aggregates of the open order quantities, open stock
// requests and bill-of-material demand written back with stamps and a history row. The two
// sides flip the parent between 10 and 20 alike. Goal: at most 2x.
#include "bench/support/BenchSupport.h"
#include "frame/core/AppContext.h"
#include "frame/data/StandardHooks.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/StoredValues.h"
#include "platform/os/LocalTimeZone.h"
#include "sales/positions/editor/Mengenaenderung.h"
#include "sales/positions/editor/PositionEdit.h"
#include "schema/Fields.h"
#include "tests/support/SchemaTables.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QSqlQuery>
#include <benchmark/benchmark.h>

#include <stdexcept>

using namespace mivo;

namespace {

const int kPositions = bench::sizeFromEnvironment("MIVO_BENCH_POSITIONS", 1000, 10);
constexpr int kArticles = 60;
constexpr qint64 kDocument = 1;
constexpr qint64 kParent = 1;
constexpr int kUser = 1;

QString s(const char* t) { return QString::fromUtf8(t); }

class Tenant {
public:
    explicit Tenant(db::Engine engine) : scratch_(engine, QStringLiteral("mivo_quantitybench")) {
        db::Database& d = db();
        test::createSchemaTables(d, {"auftrag", "auftragdetail", "adtzusatz", "artikel", "sollzeit", "stueckliste", "bestell",
                                     "bestelldetails", "histuser", "loeschprotokoll"});
        db::Transaction tx(d, db::Database::TxMode::Immediate);
        d.exec(s("INSERT INTO auftrag (auf_nid, auf_nstatus) VALUES (?, 11)"), {kDocument});
        QSqlQuery art(d.handle()), pos(d.handle());
        art.prepare(s("INSERT INTO artikel (art_nid, art_nnr, art_llager) VALUES (?, ?, ?)"));
        for (int a = 1; a <= kArticles; ++a)
            bench::execPrepared(art, {a, QString::number(a), true});
        pos.prepare(s("INSERT INTO auftragdetail (adt_nid, adt_naufid, adt_npos, adt_nmenge, adt_nprodmenge, adt_nartid2) "
                      "VALUES (?, ?, ?, ?, ?, ?)"));
        bench::execPrepared(pos, {kParent, kDocument, s("001"), 10, 0, 0});
        const int children = (kPositions + 9) / 10;  // the last one holds the rest
        qint64 id = kParent;
        int made = 0;
        for (int c = 1; c <= children && made < kPositions; ++c) {
            const QString child = s("001.") + QString::number(c).rightJustified(3, u'0');
            bench::execPrepared(pos, {++id, kDocument, child, 2, 1, 1 + made % kArticles});
            ++made;
            for (int g = 1; g <= 9 && made < kPositions; ++g, ++made)
                bench::execPrepared(pos, {++id, kDocument, child + s(".") + QString::number(g).rightJustified(3, u'0'), 3, 1.5,
                          1 + made % kArticles});
        }
        tx.commit();
    }
    db::Database& db() { return scratch_.db(); }
    // The parent's stored quantity and the one the next change gives it.
    std::pair<db::Decimal, db::Decimal> flip() {
        const db::Decimal alt = db::storedDecimal(db().scalar(s("SELECT adt_nmenge FROM auftragdetail WHERE adt_nid = ?"), {kParent}));
        return {alt, alt == db::Decimal(10) ? db::Decimal(20) : db::Decimal(10)};
    }

private:
    bench::ScratchDatabase scratch_;
};

std::unique_ptr<sales::PositionEdit> openEditor(Tenant& t) {
    auto edit = std::make_unique<sales::PositionEdit>(t.db());
    frame::attachStandardHooks(edit->session(), kUser);
    edit->session().openTable(s("auftragdetail"), s(sales::PositionEdit::kPosition), db::OpenSpec::byKey(s(fields::auftragdetail::adt_nid), kParent));
    edit->session().openTable(s("auftrag"), s(sales::PositionEdit::kBeleg), db::OpenSpec::byKey(s(fields::auftrag::auf_nid), kDocument));
    return edit;
}

void ours(Tenant& t, sales::PositionEdit& edit) {
    const db::Decimal neu = t.flip().second;
    const sales::MengenErgebnis r = sales::mengeAendern(edit, neu.toString(), {});
    if (r.unterpositionen != kPositions)
        throw std::runtime_error("not every sub-position changed");
    db::Transaction tx(t.db());
    if (!edit.session().commitAll().ok)
        throw std::runtime_error("commit failed");
    sales::mengenBestaendeAktualisieren(edit);
    tx.commit();
}

void bare(Tenant& t) {
    db::Database& d = t.db();
    const auto [alt, neu] = t.flip();
    const double faktor = neu.toDouble() / alt.toDouble();
    const QString f = d.falseLiteral();
    const QDateTime jetzt = QDateTime::currentDateTime();
    db::Transaction tx(d);
    // What every written row carries as ours does: the editing stamps, the version check and a
    // history row with the user, time, workstation and routine.
    const QString history = s("INSERT INTO histuser (nuser, dupdated, ctable, nrecno, nid, changes, crechner, programm) "
                              "VALUES (?, ?, ?, 0, ?, ?, 'bench', 'bench')");
    std::vector<std::tuple<qint64, double, double, qint64>> rows;
    {
        QSqlQuery& q = d.execCached(
            s("SELECT adt_nid, adt_nmenge, adt_nprodmenge, row_version FROM auftragdetail WHERE adt_naufid = ? AND "
              "row_deleted = %1")
                .arg(f),
            {kDocument});
        while (q.next())
            rows.emplace_back(q.value(0).toLongLong(), q.value(1).toDouble(), q.value(2).toDouble(), q.value(3).toLongLong());
    }
    const QString update = s("UPDATE auftragdetail SET adt_nmenge = ?, adt_nprodmenge = ?, adt_dlaen = ?, adt_nuser = ?, "
                             "row_version = row_version + 1 WHERE adt_nid = ? AND row_version = ?");
    for (const auto& [id, menge, prod, version] : rows) {
        const double m = id == kParent ? neu.toDouble() : menge * faktor;
        const double p = id == kParent ? prod : prod * faktor;
        d.execCached(update, {QString::number(m, 'f', 3), QString::number(p, 'f', 3), jetzt, kUser, id, version});
        d.execCached(history, {kUser, jetzt, s("auftragdetail"), id,
                               s("adt_nmenge: %1 -> %2\nadt_nprodmenge: %3 -> %4").arg(menge).arg(m).arg(prod).arg(p)});
    }
    const QString stored = s("SELECT art_naufbest, art_nreserviert, art_nprodbedarf, row_version FROM artikel WHERE art_nid = ? "
                             "AND row_deleted = %1")
                               .arg(f);
    const QString sum = s("SELECT COALESCE(SUM(p.adt_nmenge - p.adt_ngeliefert), 0) FROM auftragdetail p JOIN auftrag a ON "
                          "a.auf_nid = p.adt_naufid AND a.row_deleted = %1 WHERE (p.adt_nartid2 = ? OR p.adt_nartid = ?) AND "
                          "p.row_deleted = %1 AND p.adt_lstorno = %1 AND p.adt_lloesch = %1 AND a.auf_nstatus = 11 AND "
                          "a.auf_lber = %1 AND a.auf_lstorno = %1")
                            .arg(f);
    // What the order stock sums besides the open order quantities: open stock requests and the
    // bill-of-material demand of open orders.
    const QString requested = s("SELECT COALESCE(SUM(b.bdt_nmenge), 0) FROM bestelldetails b JOIN bestell o ON o.bes_nid = "
                                "b.bdt_nbesid AND o.row_deleted = %1 WHERE b.bdt_nartid = ? AND b.row_deleted = %1 AND "
                                "b.bdt_lstorno = %1 AND o.bes_nstatus = 4 AND o.bes_lerledigt = %1")
                                  .arg(f);
    const QString bom = s("SELECT COALESCE(SUM((d.adt_nmenge - d.adt_ngeliefert) * u.stu_nmenge), 0) FROM stueckliste u "
                          "JOIN artikel k ON k.art_nid = u.stu_nartid AND k.row_deleted = %1 AND k.art_nadtid <> 0 "
                          "JOIN auftragdetail d ON d.adt_nid = k.art_nadtid AND d.row_deleted = %1 "
                          "JOIN auftrag o ON o.auf_nid = d.adt_naufid AND o.row_deleted = %1 "
                          "WHERE u.stu_nuartid = ? AND u.row_deleted = %1 AND o.auf_nstatus = 11 AND o.auf_lber = %1")
                            .arg(f);
    const QString write = s("UPDATE artikel SET art_naufbest = ?, art_nreserviert = ?, art_nprodbedarf = ?, art_dlaen = ?, "
                            "art_dlaen2 = ?, art_nuser = ?, row_version = row_version + 1 WHERE art_nid = ? AND row_version = ?");
    const auto one = [&](const QString& sql, const QVariantList& params) {
        QSqlQuery& q = d.execCached(sql, params);
        q.next();
        const QString wert = q.value(0).toString();
        q.finish();
        return wert;
    };
    for (int a = 1; a <= kArticles; ++a) {
        QSqlQuery& q = d.execCached(stored, {a});
        q.next();
        const QString vorher = q.value(0).toString();
        const qint64 version = q.value(3).toLongLong();
        q.finish();
        const QString auftrag = one(sum, {a, a});
        const QString bestellt = one(requested, {a});
        const QString bedarf = one(bom, {a});
        d.execCached(write, {auftrag, bestellt, bedarf, jetzt, jetzt, kUser, a, version});
        d.execCached(history, {kUser, jetzt, s("artikel"), a, s("art_naufbest: %1 -> %2").arg(vorher, auftrag)});
    }
    tx.commit();
}

void BM_QuantityChangeAgainstBare(benchmark::State& state, db::Engine engine, const std::string& key) {
    Tenant& t = bench::perEngine<Tenant>(engine);
    std::unique_ptr<sales::PositionEdit> edit;
    bench::compare(state, key, {[&] { edit = openEditor(t); }, [&] { ours(t, *edit); }, [&] { edit.reset(); }},
                   {{}, [&] { bare(t); }, {}});
}

}  // namespace

int main(int argc, char** argv) {
    mivo::os::pinLocalTimeZone();
    QCoreApplication app(argc, argv);
    frame::ScopedAppContext context;
    const auto keys = bench::registerPerEngine("BM_QuantityChangeAgainstBare", BM_QuantityChangeAgainstBare, 10);
    bench::run(argc, argv);
    std::printf("\n%d sub-positions over %d articles (ours against the bare work, median of the iterations):\n", kPositions,
                kArticles);
    bench::printRatios(keys, "quantity change", "(goal <= 2x)");
    bench::perEngine<Tenant>().clear();
    return bench::finish();
}
