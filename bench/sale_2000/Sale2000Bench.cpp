// A full sale as the program makes it, against the bare engine, SQLite always, PostgreSQL when
// the PG* variables name a server.
//
// Create and commit: a new order opened by the document form's opening (`belegOeffnen`, kind 11,
// the customer given), 2,000 positions (MIVO_BENCH_POSITIONS) of 50 articles with quantity and
// price appended to the form's positions buffer, then the form's OK (`belegOk`: final number,
// every buffer with stamps and history, group sums, totals, customer flags) — against the plain
// INSERTs of the header and the positions a hand-written program issues in one transaction, the
// number drawn by a plain UPDATE of its range. Goal: at most 1.5x.
//
// Totals: `awert` of the saved sale as the form reads it, against one bare aggregate over its
// positions with the same counting rule. Goal: at most 1.5x.
// Measured: create+commit 3.6x-4.5x SQLite, 1.7x-1.9x PostgreSQL; totals 1.84x-1.86x, 1.87x-1.95x.
#include "bench/support/BenchSupport.h"
#include "frame/core/AppContext.h"
#include "frame/core/LocalSettings.h"
#include "frame/data/CounterStore.h"
#include "frame/data/StandardHooks.h"
#include "frame/dialogs/HeadlessMessageService.h"
#include "frame/errors/ErrorLog.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/Decimal.h"
#include "platform/db/LiveRows.h"
#include "platform/db/SqlText.h"
#include "platform/os/LocalTimeZone.h"
#include "sales/documents/Registration.h"
#include "sales/documents/editor/BelegOeffnen.h"
#include "sales/documents/editor/BelegOk.h"
#include "sales/documents/editor/BelegSummen.h"
#include "sales/documents/editor/BelegformDienste.h"
#include "sales/documents/editor/SalesDocument.h"
#include "sales/documents/editor/Stammauftrag.h"
#include "sales/followup/PosPruefen.h"
#include "sales/positions/editor/PositionDienste.h"
#include "schema/Fields.h"
#include "tests/support/SchemaTables.h"

#include <QCoreApplication>
#include <QDate>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using namespace mivo;

namespace {

namespace F = mivo::fields;
namespace A = F::auftrag;
namespace D = F::auftragdetail;
namespace N = F::ntabelle;

const int kPositions = bench::sizeFromEnvironment("MIVO_BENCH_POSITIONS", 2000);
constexpr int kArticles = 50;
constexpr int kUser = 7;
constexpr qint64 kCustomer = 1;
constexpr qint64 kVat = 1;
constexpr qint64 kUnit = 1;
constexpr int kOrder = 11;

QString s(const char* t) { return QString::fromUtf8(t); }
QString n(const char* name) { return QString::fromUtf8(name); }

// One line of the order as the user enters it: the article chosen, its number and short text
// as the lookup shows them, quantity and price typed.
struct Line {
    qint64 article = 0;
    QString number, text;
    db::Decimal quantity, price;
};

QString articleNumber(int a) { return s("A-%1").arg(a, 4, 10, QLatin1Char('0')); }
QString articleText(int a) { return s("Artikel %1").arg(a); }

std::vector<Line> orderLines() {
    std::vector<Line> lines;
    lines.reserve(kPositions);
    for (int i = 0; i < kPositions; ++i) {
        const int a = 1 + i % kArticles;
        lines.push_back({a, articleNumber(a), articleText(a),
                         db::Decimal::fromParts(10 + i % 7 * 5, 1), db::Decimal::fromParts(100 + (i * 37) % 50000, 2)});
    }
    return lines;
}

// What a hand-written program would store as the header's value: the rounded line totals.
db::Decimal orderValue(const std::vector<Line>& lines) {
    db::Decimal sum(0);
    for (const Line& l : lines)
        db::Decimal::add(sum, *db::Decimal::mul(l.quantity, l.price)->rescaled(2), sum);
    return sum;
}

QString positionNumber(int i) { return QString::number(10 * (i + 1)).rightJustified(5, u'0'); }

class Tenant {
public:
    explicit Tenant(db::Engine engine) : scratch_(engine, QStringLiteral("mivo_sale2000bench")) {
        db::Database& d = db();
        test::createSchemaTables(
            d, {"auftrag", "auftragzusatz", "auftragdetail", "adtzusatz", "preisklassen", "preisklasse_auftrag", "buchungen",
                "journal", "person", "umsatzsteuer", "nummern", "ntabelle", "kategorien", "katzuordnung", "histuser",
                "loeschprotokoll", "sperren", "berechtigungen", "adresse", "bürgschaft", "posgruppen", "anschrift",
                "kommunikation", "kdzusatz", "bankvbg", "waehrung", "zahlungen", "artikel", "artzusatz", "artlager",
                "lagerplatz", "lagerpl2", "lagerbewegungen", "fehlerprotokoll", "bestell", "bestelldetails", "stueckliste",
                "sollzeit", "mengeneinheit", "planung", "auftragquoten", "aufgaben", "versand", "versanddetail", "tagplan",
                "kapares", "aenderung_katzuordnung", "schluesselmarke", "lieferans", "konten"});
        db::Transaction tx(d, db::Database::TxMode::Immediate);
        d.exec(db::sqlText(u"INSERT INTO {} ({}, {}) VALUES (?, ?)", F::person::kTable, F::person::per_nid, F::person::per_cname),
               {kUser, s("Meyer")});
        d.exec(db::sqlText(u"INSERT INTO {} ({}, {}, {}, {}) VALUES (?, 19, 1, ?)", F::umsatzsteuer::kTable,
                           F::umsatzsteuer::ums_nid, F::umsatzsteuer::ums_nsatz, F::umsatzsteuer::ums_nart,
                           F::umsatzsteuer::ums_nguel),
               {kVat, QDate(2000, 1, 1)});
        d.exec(db::sqlText(u"INSERT INTO {} ({}, {}, {}) VALUES (?, 'MEYER', '10001')", F::adresse::kTable, F::adresse::adr_nid,
                           F::adresse::adr_cmatch, F::adresse::adr_ckdnr),
               {kCustomer});
        d.exec(db::sqlText(u"INSERT INTO {} ({}, {}) VALUES (?, 'Stk')", F::mengeneinheit::kTable, F::mengeneinheit::ein_nid,
                           F::mengeneinheit::ein_cbez),
               {kUnit});
        QSqlQuery artikel(d.handle());
        artikel.prepare(db::sqlText(u"INSERT INTO {} ({}, {}, {}) VALUES (?, ?, ?)", F::artikel::kTable, F::artikel::art_nid,
                                    F::artikel::art_nnr, F::artikel::art_ckbez));
        for (int a = 1; a <= kArticles; ++a)
            bench::execPrepared(artikel, {a, articleNumber(a), articleText(a)});
        namespace R = F::nummern;
        d.exec(db::sqlText(u"INSERT INTO {} ({}, {}, {}, {}, {}, {}) VALUES (1, 'AU', 'AU-######', 1, 999999, 1)", R::kTable,
                           R::num_nid, R::num_ckey, R::num_cmaske, R::num_nvon, R::num_nbis, R::num_ntyp));
        tx.commit();
        frame::withLockedCounter(d, s("$AU"), [](qint64) { return std::optional<qint64>(0); });
        // The bare side's own counter, as the engine would keep it.
        frame::withLockedCounter(d, s("$BARE"), [](qint64) { return std::optional<qint64>(0); });
    }
    db::Database& db() { return scratch_.db(); }

private:
    bench::ScratchDatabase scratch_;

public:
    const std::vector<Line> lines = orderLines();
    const db::Decimal value = orderValue(lines);
    std::unique_ptr<sales::SalesDocument> sold;  // the sale whose totals are read
};

// ---- create and commit -------------------------------------------------------------------------

// The form opened on a new order of the customer, its positions typed into the buffer, then OK.
std::unique_ptr<sales::SalesDocument> sell(Tenant& t) {
    frame::appContext().tenant.database = &t.db();
    frame::appContext().nav.akt_ckey = s("AU");
    auto doc = std::make_unique<sales::SalesDocument>(t.db());
    sales::BelegAufruf aufruf;
    aufruf.nart = kOrder;
    aufruf.nadrid = kCustomer;
    if (sales::belegOeffnen(*doc, aufruf) != sales::BelegOeffnung::Offen)
        throw std::runtime_error("opening the new order failed");
    db::Cursor& pos = doc->cursor(sales::SalesDocument::kPositionen);
    const qint64 beleg = doc->aufnid;
    for (int i = 0; i < int(t.lines.size()); ++i) {
        const Line& l = t.lines[i];
        pos.appendWithDefaults(true);
        pos.setValue(n(D::adt_naufid), db::Value(beleg));
        pos.setValue(n(D::adt_npos), positionNumber(i));
        pos.setValue(n(D::adt_nartid), db::Value(l.article));
        pos.setValue(n(D::adt_nartid2), db::Value(l.article));
        pos.setValue(n(D::adt_cartnr), l.number);
        pos.setValue(n(D::adt_cprodukt), l.text);
        pos.setValue(n(D::adt_neinid), db::Value(kUnit));
        pos.setValue(n(D::adt_nmenge), db::Value(l.quantity));
        pos.setValue(n(D::adt_nvk), db::Value(l.price));
    }
    doc->auftrag().locateById(beleg);
    if (!sales::belegOk(*doc))
        throw std::runtime_error("OK of the new order failed");
    return doc;
}

// The stored order: every position and the value the save wrote.
void checkStored(Tenant& t, qint64 beleg) {
    db::Database& d = t.db();
    const qint64 stored = d.scalar(db::sqlText(u"SELECT COUNT(*) FROM {} WHERE {} = ? AND ", D::kTable, D::adt_naufid) + db::liveRows(d),
                                   {beleg})
                              .toLongLong();
    const QString value =
        d.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", A::auf_nwert, A::kTable, A::auf_nid), {beleg}).toString();
    const std::optional<db::Decimal> v = db::Decimal::parse(value);
    if (stored != kPositions || !v || v->toString(2) != t.value.toString(2))
        throw std::runtime_error(("order stored wrongly: " + QString::number(stored) + " positions, value " + value + " instead of " +
                                  t.value.toString(2))
                                     .toStdString());
}

// Untimed: the order's rows go again, so that every iteration meets the same tables.
void removeOrder(Tenant& t, qint64 beleg) {
    db::Database& d = t.db();
    db::Transaction tx(d, db::Database::TxMode::Immediate);
    d.exec(db::sqlText(u"DELETE FROM {} WHERE {} = ?", D::kTable, D::adt_naufid), {beleg});
    d.exec(db::sqlText(u"DELETE FROM {} WHERE {} = ?", F::auftragzusatz::kTable, F::auftragzusatz::afz_naufid), {beleg});
    d.exec(db::sqlText(u"DELETE FROM {} WHERE {} = ?", F::journal::kTable, F::journal::jou_naufid), {beleg});
    d.exec(db::sqlText(u"DELETE FROM {} WHERE {} = ?", A::kTable, A::auf_nid), {beleg});
    d.exec(db::sqlText(u"DELETE FROM {}", F::histuser::kTable));
    tx.commit();
}

// The plain work: the number drawn, the header and every position inserted, one transaction.
qint64 bareSale(Tenant& t) {
    db::Database& d = t.db();
    d.begin(db::Database::TxMode::Immediate);
    d.execCached(db::sqlText(u"UPDATE {} SET {} = {} + 1 WHERE {} = ?", N::kTable, N::nta_nwert, N::nta_nwert, N::nta_ctabelle),
                 {s("$BARE")});
    QSqlQuery& z = d.execCached(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", N::nta_nwert, N::kTable, N::nta_ctabelle), {s("$BARE")});
    if (!z.next())
        throw std::runtime_error("no bare counter");
    const QString nummer = s("B-") + QString::number(z.value(0).toLongLong()).rightJustified(6, u'0');
    z.finish();
    const qint64 beleg = d.scalar(db::sqlText(u"SELECT COALESCE(MAX({}), 0) + 1 FROM {}", A::auf_nid, A::kTable)).toLongLong();
    qint64 key = d.scalar(db::sqlText(u"SELECT COALESCE(MAX({}), 0) FROM {}", D::adt_nid, D::kTable)).toLongLong();
    d.execCached(db::sqlText(u"INSERT INTO {} ({}, {}, {}, {}, {}, {}, {}, {}) VALUES (?, ?, ?, ?, ?, ?, ?, ?)", A::kTable, A::auf_nid,
                             A::auf_nstatus, A::auf_nadrid, A::auf_cfaufnr, A::auf_cprojnr, A::auf_deing, A::auf_nust, A::auf_nwert),
                 {beleg, kOrder, kCustomer, nummer, nummer, QDate::currentDate(), kVat, orderValue(t.lines).toString(2)});
    const QString insert = db::sqlText(u"INSERT INTO {} ({}, {}, {}, {}, {}, {}, {}, {}, {}, {}) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                                       D::kTable, D::adt_nid, D::adt_naufid, D::adt_npos, D::adt_nartid, D::adt_nartid2,
                                       D::adt_cartnr, D::adt_cprodukt, D::adt_neinid, D::adt_nmenge, D::adt_nvk);
    for (int i = 0; i < int(t.lines.size()); ++i) {
        const Line& l = t.lines[i];
        d.execCached(insert, {++key, beleg, positionNumber(i), l.article, l.article, l.number, l.text, kUnit, l.quantity.toString(1),
                              l.price.toString(2)});
    }
    d.commit();
    return beleg;
}

void BM_SaleAgainstBare(benchmark::State& state, db::Engine engine, const std::string& key) {
    Tenant& t = bench::perEngine<Tenant>(engine);
    std::unique_ptr<sales::SalesDocument> doc;
    qint64 bare = 0;
    bench::compare(state, key,
                   {{}, [&] { doc = sell(t); },
                    [&] {
                        const qint64 beleg = doc->aufnid;
                        doc.reset();
                        checkStored(t, beleg);
                        removeOrder(t, beleg);
                    }},
                   {{}, [&] { bare = bareSale(t); },
                    [&] {
                        checkStored(t, bare);
                        removeOrder(t, bare);
                    }});
}

// ---- totals ------------------------------------------------------------------------------------

QString oursTotals(Tenant& t) {
    const sales::BelegSummenAnzeige a = sales::awert(*t.sold, false);
    return a.summe.toString(2) + QLatin1Char('/') + a.zeitStunden.toString(2);
}

// The counting positions' line totals and set times in one statement.
QString bareTotals(Tenant& t) {
    db::Database& d = t.db();
    const QString f = d.falseLiteral();
    const QString sql =
        db::sqlText(u"SELECT SUM(ROUND({} * {}, 2)), SUM(ROUND({} * {} + {}, 2)), SUM({}), SUM({}) FROM {} WHERE {} = ? AND "
                    u"{} = %1 AND {} = %1 AND {} = %1 AND {} = %1 AND {} = %1 AND {} = 0 AND ",
                    D::adt_nvk, D::adt_nmenge, D::adt_nsoll_te, D::adt_nmenge, D::adt_nsoll_tr, D::adt_ngew, D::adt_nqm, D::kTable,
                    D::adt_naufid, D::adt_laktiv, D::adt_lstorno, D::adt_lintpos, D::adt_lzwischen2, D::adt_lober, D::adt_nadtid)
            .arg(f) +
        db::liveRows(d);
    QSqlQuery& q = d.execCached(sql, {t.sold->aufnid});
    if (!q.next())
        throw std::runtime_error("bare aggregate gave no row");
    const QString r = QString::number(q.value(0).toDouble(), 'f', 2) + QLatin1Char('/') +
                      QString::number(q.value(1).toDouble() / 60.0 + 1e-9, 'f', 2);
    q.finish();
    return r;
}

void BM_TotalsAgainstBare(benchmark::State& state, db::Engine engine, const std::string& key) {
    Tenant& t = bench::perEngine<Tenant>(engine);
    try {
        if (!t.sold)
            t.sold = sell(t);
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
        return;
    }
    QString o, b;
    bench::compare(state, key, {{}, [&] { o = oursTotals(t); }, {}},
                   {{}, [&] { b = bareTotals(t); },
                    [&] {
                        if (!o.isEmpty() && o != b)
                            throw std::runtime_error(("totals differ: " + o + " / " + b).toStdString());
                    }});
}

}  // namespace

int main(int argc, char** argv) {
    mivo::os::pinLocalTimeZone();
    QCoreApplication app(argc, argv);
    QTemporaryDir folder;
    frame::ScopedAppContext context;
    frame::AppContext& ctx = context.context();
    ctx.user.nuserlogin = kUser;
    ctx.paths.capplication = s("mivo");
    ctx.paths.cdatapath = folder.path();
    ctx.paths.cdefpath = folder.path();
    const auto settings = frame::LocalSettings::open(folder.filePath(s("settings.db")));
    ctx.services.localSettings = settings.get();
    frame::setErrorLogLocation(folder.filePath(s("log")), s("mivo"));
    frame::HeadlessMessageService messages;
    frame::setMessageService(&messages);
    // As the program starts: every session with the standard hooks, the document services, the
    // master order's copy; the rough-planning page is never shown here.
    frame::attachStandardHooksToEverySession([] { return frame::appContext().user.nuserlogin; });
    sales::registerDocumentServices();
    sales::BelegformDienste dienste;
    dienste.createstammauftrag = [](sales::SalesDocument& doc) { sales::createstammauftrag(doc); };
    dienste.kapaSpeichern = [](sales::SalesDocument&) {};
    sales::setBelegformDienste(dienste);
    // The recheck of delivered quantities the program registers for the document's family.
    sales::PositionDienste positionen = sales::positionDienste();
    positionen.posPruefen = [](db::DataSession& session, qint64 aufid, qint64 adtid, int, bool) {
        sales::followup::pos_pruefen(session, adtid != 0 ? 0 : aufid, adtid);
    };
    sales::setPositionDienste(std::move(positionen));
    const auto sale = bench::registerPerEngine("BM_SaleAgainstBare", BM_SaleAgainstBare, 10);
    const auto totals = bench::registerPerEngine("BM_TotalsAgainstBare", BM_TotalsAgainstBare, 20);
    bench::run(argc, argv);
    std::printf("\nRatios (ours against the bare work, median of the iterations):\n");
    const std::string was = "sale of " + std::to_string(kPositions) + " positions, create+commit";
    bench::printRatios(sale, was.c_str(), "(goal <= 1.5x)");
    bench::printRatios(totals, "totals of that sale", "(goal <= 1.5x)");
    bench::perEngine<Tenant>().clear();
    sales::setPositionDienste({});
    sales::setBelegformDienste({});
    frame::setMessageService(nullptr);
    return bench::finish();
}
