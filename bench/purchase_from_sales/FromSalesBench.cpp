// Purchase orders made from a sales order against the bare engine doing the same work, SQLite
// always, PostgreSQL when the PG* variables name a server.
//
// An order of 500 positions (MIVO_BENCH_POSITIONS), each with a calculation article of ten
// lines marked for purchase, spread over 20 suppliers. Ours is `bestell3` for purchase orders:
// the search, one document per supplier with its texts, filing and number, the positions with
// their dimension texts and piece prices, the links back, each document in one transaction,
// through the session's commit hooks (stamps, history). The bare side reads the same lines and,
// per supplier in one transaction, draws the same number and INSERTs the document, its
// positions and their history rows and UPDATEs each line's link with its history row.
// The lines' parts recur across positions (ten parts per position in five widths), as in an
// order of many like assemblies; MIVO_BENCH_DISTINCT=1 gives every line a width of its own.
// Goal: at most 2x.
#include "bench/support/BenchSupport.h"
#include "frame/core/AppContext.h"
#include "frame/data/NumberRanges.h"
#include "frame/data/StandardHooks.h"
#include "frame/dialogs/MessageService.h"
#include "frame/dialogs/ScriptedMessageService.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/os/LocalTimeZone.h"
#include "purchase/fromsales/Bestell3Lauf.h"
#include "schema/Fields.h"
#include "tests/support/SchemaTables.h"

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <stdexcept>

using namespace mivo;

namespace {

// At least two positions: their twenty lines reach every supplier.
const int kPositions = bench::sizeFromEnvironment("MIVO_BENCH_POSITIONS", 500, 2);
constexpr int kLinesPerPosition = 10;
constexpr int kSuppliers = 20;
constexpr int kComponents = 50;
constexpr qint64 kOrder = 1;
constexpr int kUser = 7;
// MIVO_BENCH_DISTINCT=1: every line its own width, so that no two lines ask the calculator alike.
const bool kDistinct = bench::sizeFromEnvironment("MIVO_BENCH_DISTINCT", 0, 0) == 1;

QString s(const char* t) { return QString::fromUtf8(t); }

class Tenant {
public:
    explicit Tenant(db::Engine engine) : scratch_(engine, QStringLiteral("mivo_bestell3bench")) {
        db::Database& d = db();
        test::createSchemaTables(d, {"auftrag", "auftragdetail", "artikel", "stueckliste", "bestell", "bestelldetails", "adresse", "skonto",
                                     "artlief", "nummern", "ntabelle", "kategorien", "katzuordnung", "histuser", "loeschprotokoll",
                                     "aenderung_katzuordnung", "mengeneinheit", "texte", "schluesselmarke"});
        db::Transaction tx(d, db::Database::TxMode::Immediate);
        d.exec(s("INSERT INTO auftrag (auf_nid, auf_nstatus, auf_cfaufnr, auf_nbearb) VALUES (?, 11, '4711', 3)"), {kOrder});
        d.exec(s("INSERT INTO nummern (num_nid, num_ckey, num_cmaske, num_nvon, num_nbis, num_ntyp) VALUES (1, 'BE', 'B-#####', 1, 99999, 1)"));
        QSqlQuery adr(d.handle()), pos(d.handle()), art(d.handle()), line(d.handle()), lief(d.handle());
        adr.prepare(s("INSERT INTO adresse (adr_nid, adr_cmatch) VALUES (?, ?)"));
        for (int a = 1; a <= kSuppliers; ++a)
            bench::execPrepared(adr, {a, s("LIEFERANT%1").arg(a)});
        art.prepare(s("INSERT INTO artikel (art_nid, art_cname, art_cwerks, art_nadtid) VALUES (?, ?, ?, ?)"));
        for (int a = 1; a <= kComponents; ++a)
            bench::execPrepared(art, {a, s("Blech %1").arg(a), s("S235"), 0});
        lief.prepare(s("INSERT INTO artlief (arl_nid, arl_nartid, arl_nadrid, arl_cartnr) VALUES (?, ?, ?, ?)"));
        for (int a = 1; a <= kComponents; ++a)
            bench::execPrepared(lief, {a, a, 1 + a % kSuppliers, s("L-%1").arg(a)});
        pos.prepare(s("INSERT INTO auftragdetail (adt_nid, adt_naufid, adt_npos, adt_nmenge) VALUES (?, ?, ?, 2)"));
        line.prepare(s("INSERT INTO stueckliste (stu_nid, stu_nartid, stu_nuartid, stu_lbeskz, stu_nbeskz, stu_nbmenge, stu_nbbreit, "
                       "stu_nbhoch, stu_nbdick, stu_nek, stu_nadrid, stu_cartbez, stu_cteil) VALUES (?, ?, ?, ?, 0, 1.5, ?, 2000, 5, 3.2, ?, ?, ?)"));
        int l = 0;
        for (int p = 1; p <= kPositions; ++p) {
            bench::execPrepared(pos, {p, kOrder, QString::number(p).rightJustified(3, u'0')});
            const qint64 kalk = kComponents + p;
            bench::execPrepared(art, {kalk, s("Kalkulation %1").arg(p), s(""), p});
            for (int k = 0; k < kLinesPerPosition; ++k) {
                ++l;
                const auto kWidth = [&] { return kDistinct ? 1000 + l : 1000 + (p % 5) * 250; };
                // Ten parts per position, cut in five widths: the same part recurs across positions.
                bench::execPrepared(line, {l, kalk, 1 + k * 5 + p % 5, true, kWidth(), 1 + l % kSuppliers, s("Zuschnitt %1").arg(l),
                                           s("Z-%1").arg(l)});
            }
        }
        tx.commit();
        QDir(program_.path()).mkpath(s("menu"));
        QFile reg(QDir(program_.path()).filePath(s("menu/menubaum.csv")));
        if (!reg.open(QIODevice::WriteOnly))
            throw std::runtime_error("registry not written");
        reg.write("key;parent;text;icon;pos;nstatus;status2;formular;form2;table;katfield;csystem;filter;feld2;key2;private;weitere\n"
                  "EINKAUF;;Einkauf;einkauf;30;0;;;;;;1111;;;;;\n"
                  "BE;EINKAUF;Bestellungen;;10;12;;bestell;;bestell;bes_nid;1111;;;;;\n");
        reg.close();
        frame::appContext().paths.cdefpath = program_.path();
    }
    db::Database& db() { return scratch_.db(); }

    // Every run starts from the order with nothing purchased yet.
    void reset() {
        db::Database& d = db();
        db::Transaction tx(d);
        for (const char* t : {"bestell", "bestelldetails", "histuser", "katzuordnung", "ntabelle"})
            d.exec(s("DELETE FROM %1").arg(db::Database::quote(s(t))));
        d.exec(s("UPDATE stueckliste SET stu_nbdtid = 0"));
        tx.commit();
    }
    void check() {
        const qint64 docs = db().scalar(s("SELECT COUNT(*) FROM bestell")).toLongLong();
        const qint64 rows = db().scalar(s("SELECT COUNT(*) FROM bestelldetails")).toLongLong();
        const qint64 open = db().scalar(s("SELECT COUNT(*) FROM stueckliste WHERE stu_nbdtid = 0")).toLongLong();
        if (docs != kSuppliers || rows != qint64(kPositions) * kLinesPerPosition || open != 0)
            throw std::runtime_error("wrong number of documents, positions or links");
    }

private:
    bench::ScratchDatabase scratch_;
    QTemporaryDir program_;
};

void ours(Tenant& t) {
    frame::ScriptedMessageService fragen;
    fragen.answerMessage(frame::ResultYes);
    db::DataSession session(t.db());
    frame::attachStandardHooks(session, kUser);
    const purchase::fromsales::Bestell3Ergebnis e = purchase::fromsales::bestell3Erstellen(session, {kOrder, 0, 0});
    if (e.neu.size() != std::size_t(kSuppliers))
        throw std::runtime_error("documents not made");
}

void bare(Tenant& t) {
    db::Database& d = t.db();
    const QString f = d.falseLiteral();
    QSqlQuery q = d.exec(s("SELECT s.stu_nid, s.stu_nadrid, s.stu_nuartid, s.stu_nbmenge, p.adt_nmenge, p.adt_nid, s.stu_nbbreit, "
                           "s.stu_nbhoch, s.stu_nbdick, s.stu_nek, s.stu_cartbez, s.stu_cteil, u.art_cname, u.art_cwerks "
                           "FROM stueckliste s JOIN artikel a ON a.art_nid = s.stu_nartid JOIN auftragdetail p ON p.adt_nid = a.art_nadtid "
                           "LEFT JOIN artikel u ON u.art_nid = s.stu_nuartid WHERE p.adt_naufid = ? AND s.stu_nbdtid = 0 AND s.stu_lbeskz = %2 "
                           "AND s.row_deleted = %1 AND a.row_deleted = %1 AND p.row_deleted = %1 ORDER BY s.stu_nadrid, p.adt_nid, s.stu_nid")
                             .arg(f, d.trueLiteral()),
                         {kOrder});
    std::vector<QVariantList> lines;
    while (q.next()) {
        QVariantList v;
        for (int c = 0; c < 14; ++c)
            v << q.value(c);
        lines.push_back(std::move(v));
    }
    const QDateTime now = QDateTime::currentDateTime();
    const QString history = s("INSERT INTO histuser (nuser, dupdated, ctable, nrecno, nid, changes, crechner, programm) "
                              "VALUES (?, ?, ?, 0, ?, ?, 'bench', 'bench')");
    std::size_t from = 0;
    while (from < lines.size()) {
        const qint64 supplier = lines[from][1].toLongLong();
        db::Transaction tx(d);
        const qint64 doc = d.nextId(s(fields::bestell::kTable), s(fields::bestell::bes_nid));
        frame::NeueNummer n;
        n.ckey = s("BE");
        n.lentguelt = true;
        const QString number = frame::neue_nummer(d, n);
        d.execCached(s("INSERT INTO bestell (bes_nid, bes_nstatus, bes_nextid, bes_nadrid, bes_nbearb, bes_dbdate, bes_caufnr) "
                       "VALUES (?, 0, ?, ?, 3, ?, '4711')"),
                     {doc, number, supplier, QDate::currentDate().toString(Qt::ISODate)});
        d.execCached(history, {kUser, now, s("bestell"), doc, s("neu/5")});
        int i = 0;
        for (; from < lines.size() && lines[from][1].toLongLong() == supplier; ++from) {
            const QVariantList& v = lines[from];
            const qint64 id = d.nextId(s(fields::bestelldetails::kTable), s(fields::bestelldetails::bdt_nid));
            const QString text = v[12].toString().trimmed() + s("\r\n") + v[10].toString().trimmed() + s("\r\nZeichnung-Nr.:") +
                                 v[11].toString().trimmed() + s("\r\n");
            d.execCached(s("INSERT INTO bestelldetails (bdt_nid, bdt_nadtid, bdt_nbesid, bdt_npos, bdt_mpos, bdt_nartid, bdt_nmenge, "
                           "bdt_nbreit, bdt_nhoch, bdt_ndick, bdt_nstuid, bdt_caufnr, bdt_npreis2, bdt_npreis, bdt_cwerks, bdt_cartnr) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '4711', ?, ?, ?, '')"),
                         {id, v[5], doc, QString::number(++i).rightJustified(3, u'0'), text, v[2], v[3].toDouble() * v[4].toDouble(), v[6],
                          v[7], v[8], v[0], v[9], v[9], v[13]});
            d.execCached(history, {kUser, now, s("bestelldetails"), id, s("neu/5")});
            d.execCached(s("UPDATE stueckliste SET stu_nbdtid = ?, row_version = row_version + 1 WHERE stu_nid = ?"), {id, v[0]});
            d.execCached(history, {kUser, now, s("stueckliste"), v[0], s("STU_NBDTID:0->%1\r").arg(id)});
        }
        tx.commit();
    }
}

void BM_Bestell3AgainstBare(benchmark::State& state, db::Engine engine, const std::string& key) {
    Tenant& t = bench::perEngine<Tenant>(engine);
    bench::compare(state, key, {[&] { t.reset(); }, [&] { ours(t); }, [&] { t.check(); }},
                   {[&] { t.reset(); }, [&] { bare(t); }, [&] { t.check(); }});
}

}  // namespace

int main(int argc, char** argv) {
    mivo::os::pinLocalTimeZone();
    QCoreApplication app(argc, argv);
    frame::ScopedAppContext context;
    const auto keys = bench::registerPerEngine("BM_Bestell3AgainstBare", BM_Bestell3AgainstBare, 5);
    bench::run(argc, argv);
    std::printf("\nA sales order of %d positions x %d lines, %d suppliers (ours against the bare work, median of the iterations):\n",
                kPositions, kLinesPerPosition, kSuppliers);
    bench::printRatios(keys, "purchase orders from a sales order", "(goal <= 2x)");
    bench::perEngine<Tenant>().clear();
    return bench::finish();
}
