// The stock posting routine against the bare engine doing the same rows, on both engines.
// MIVO_BENCH_POSTINGS postings (default 10,000) over 1,000 FIFO articles and 5 places: 60 %
// receipts, 30 % FIFO issues draining 1-5 parcels, 10 % re-saves of a purchase position that
// reverse the earlier posting and post anew; every hundredth posting goes to one hot article
// with 20,000 purchase positions and 5,000 parcels, whose totals are summed again each time.
// The routine: `lagbuchen`, one transaction per posting through the commit pipeline with the
// standard hooks (stamps, a history row per written row, a deletion log row per removed row).
// The bare side runs the same postings on a copy of the data with prepared statements, one
// transaction per posting, without the pipeline but writing the same rows: it locks the article
// (FOR UPDATE on PostgreSQL), reads the server time once, selects the parcel of the receipt's
// date or the parcels to drain, adds to each parcel it changes and inserts new parcels, inserts
// each movement row (drain rows too) with its stamps (`lag_derst`, `lag_nuser` on drain rows),
// re-saves by reversing each earlier row on its parcel and marking the position's rows deleted,
// sums the totals again and writes them with `art_dlaen2`, and inserts a history row for every
// row it writes and a deletion log row for every row it marks deleted. It does not read rows
// back before writing them: a history text of the bare side names the amount, not old -> new.
// Each iteration is a batch of postings of each side in alternating order; at the end the
// ratio, postings per second and the 99th percentile of one posting are printed per engine.
#include "bench/support/BenchSupport.h"
#include "platform/os/LocalTimeZone.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "stock/LagBuchen.h"
#include "stock/RowWriter.h"
#include "schema/Fields.h"
#include "tests/stock/StockTables.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlQuery>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <stdexcept>

using namespace mivo;
namespace F = mivo::fields;
namespace A = F::artlager;
namespace L = F::lagerbewegungen;
namespace R = F::artikel;
namespace B = F::bestelldetails;
namespace S = F::bestell;
using db::Decimal;
using db::Value;

namespace {

// An iteration is a batch of kBatch postings; twenty of them by default give a steady median in a
// few minutes (two hundred took over twenty minutes for both engines).
int postingCount() { return bench::sizeFromEnvironment("MIVO_BENCH_POSTINGS", 10000, 100); }
constexpr int kArticles = 1000, kPlaces = 5, kBatch = 500;
constexpr int kHotPositions = 20000, kHotParcels = 5000;
constexpr int kQty = 25;
const QDate kFirstDay(2026, 1, 1);

// One posting of the mix, the same for both sides.
struct Step {
    enum Kind { Receipt, Issue, Resave } kind;
    qint64 article;
    qint64 place;
    int qty;       // receipt or re-save quantity, or the issue (positive)
    QDate date;
    qint64 position;  // re-saves: the purchase position
};

// The data both sides start from: places 1-5, articles 1-1000 with five parcels each, the hot
// article 1001; ids fixed so that both copies agree.
void fill(db::Database& d) {
    db::Transaction tx(d);
    const QString place = db::sqlText(u"INSERT INTO {} ({}, {}, {}) VALUES (?, ?, %1)", F::lagerplatz::kTable,
                                      F::lagerplatz::lpl_nid, F::lagerplatz::lpl_cbez, F::lagerplatz::lpl_lstd);
    for (int p = 1; p <= kPlaces; ++p)
        d.exec(place.arg(p == 1 ? d.trueLiteral() : d.falseLiteral()), {p, QStringLiteral("Platz %1").arg(p)});
    const QString article = db::sqlText(u"INSERT INTO {} ({}, {}, {}, {}, {}, {}) VALUES (?, ?, ?, %1, 2, CAST(? AS NUMERIC))",
                                        R::kTable, R::art_nid, R::art_nnr, R::art_ckbez, R::art_llager, R::art_nlagart,
                                        R::art_nek)
                                .arg(d.trueLiteral());
    const QString parcel = db::sqlText(u"INSERT INTO {} ({}, {}, {}, {}, {}, {}) VALUES (?, ?, ?, CAST(? AS NUMERIC), "
                                       u"CAST(? AS NUMERIC), ?)",
                                       A::kTable, A::ala_nid, A::ala_nartid, A::ala_nlagid, A::ala_nbestand,
                                       A::ala_nabestand, A::ala_ddatum);
    qint64 parcelId = 0;
    auto date = [&](const QDate& day) { return d.engine() == db::Engine::SQLite ? QVariant(day.toString(Qt::ISODate)) : QVariant(day); };
    for (int a = 1; a <= kArticles + 1; ++a) {
        d.execCached(article, {a, QStringLiteral("A%1").arg(a), QStringLiteral("Artikel %1").arg(a), QStringLiteral("2.50")});
        const int parcels = a <= kArticles ? 5 : kHotParcels;
        for (int k = 0; k < parcels; ++k)
            d.execCached(parcel, {++parcelId, a, 1 + k % kPlaces, QString::number(kQty), QString::number(kQty),
                                  date(kFirstDay.addDays(-1 - k / kPlaces))});
    }
    const QString doc = db::sqlText(u"INSERT INTO {} ({}, {}) VALUES (?, 0)", S::kTable, S::bes_nid, S::bes_nstatus);
    const QString pos = db::sqlText(u"INSERT INTO {} ({}, {}, {}, {}, {}) VALUES (?, ?, ?, CAST(? AS NUMERIC), "
                                    u"CAST(? AS NUMERIC))",
                                    B::kTable, B::bdt_nid, B::bdt_nbesid, B::bdt_nartid, B::bdt_nmenge, B::bdt_nmenge2);
    for (int k = 1; k <= kHotPositions; ++k) {
        const int document = (k - 1) / 10 + 1;
        if ((k - 1) % 10 == 0)
            d.execCached(doc, {document});
        d.execCached(pos, {k, document, kArticles + 1, QStringLiteral("10"), QString::number(k % 15)});
    }
    tx.commit();
    // totals as postings would have left them
    d.exec(db::sqlText(u"UPDATE {} SET {} = (SELECT SUM(p.{}) FROM {} p WHERE p.{} = {}.{})", R::kTable, R::art_nbestand,
                       A::ala_nbestand, A::kTable, A::ala_nartid, R::kTable, R::art_nid));
    d.exec(QStringLiteral("ANALYZE"));
}

std::vector<Step> mix(int count) {
    std::vector<Step> steps;
    steps.reserve(std::size_t(count));
    std::map<qint64, int> day;  // per article: receipts so far, one receipt date each
    for (int k = 0; k < count; ++k) {
        Step s{};
        s.article = k % 100 == 99 ? kArticles + 1 : 1 + (qint64(k) * 7919) % kArticles;
        s.place = 1 + (k / 7) % kPlaces;
        const int r = k % 10;
        if (r < 6) {
            s.kind = Step::Receipt;
            s.qty = kQty;
            s.date = kFirstDay.addDays(day[s.article]++);
        } else if (r < 9) {
            s.kind = Step::Issue;
            s.qty = kQty * (k / 10 % 5) + 10;  // drains 0-4 parcels whole and takes from one more
        } else {
            s.kind = Step::Resave;
            s.qty = 5 + k % 7;
            s.position = 1000000 + s.article;
            s.date = kFirstDay;
        }
        steps.push_back(s);
    }
    return steps;
}

// The bare engine: the same rows with prepared statements, one transaction per posting.
class BarePoster {
public:
    explicit BarePoster(db::Database& d) : d_(d) {
        const QString no = d.falseLiteral();
        lock_ = db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", R::art_nid, R::kTable, R::art_nid) +
                (d.engine() == db::Engine::PostgreSQL ? QStringLiteral(" FOR UPDATE") : QString());
        sameDate_ = db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND {} = ? AND {} = 0 AND {} = 0 AND {} = 0 AND "
                                u"TRIM({}) = '' AND ({} = ? OR {} = ?) AND \"row_deleted\" = %1 ORDER BY {}, {}",
                                A::ala_nid, A::kTable, A::ala_nartid, A::ala_nlagid, A::ala_nb, A::ala_nh, A::ala_ndick,
                                A::ala_cser, A::ala_ddatum, A::ala_ddatum, A::ala_ddatum, A::ala_nid)
                        .arg(no);
        drain_ = db::sqlText(u"SELECT {}, {}, {} FROM {} WHERE {} = ? AND {} = 0 AND {} = 0 AND {} = 0 AND TRIM({}) = '' "
                             u"AND \"row_deleted\" = %1 ORDER BY {}, {}",
                             A::ala_nid, A::ala_nbestand, A::ala_nek, A::kTable, A::ala_nartid, A::ala_nb, A::ala_nh,
                             A::ala_ndick, A::ala_cser, A::ala_ddatum, A::ala_nid)
                     .arg(no);
        add_ = db::sqlText(u"UPDATE {} SET {} = {} + CAST(? AS NUMERIC), \"row_version\" = \"row_version\" + 1 WHERE {} = ?",
                           A::kTable, A::ala_nbestand, A::ala_nbestand, A::ala_nid);
        newParcel_ = db::sqlText(u"INSERT INTO {} ({}, {}, {}, {}, {}) VALUES (?, ?, ?, CAST(? AS NUMERIC), ?)", A::kTable,
                                 A::ala_nid, A::ala_nartid, A::ala_nlagid, A::ala_nbestand, A::ala_ddatum);
        row_ = db::sqlText(u"INSERT INTO {} ({}, {}, {}, {}, {}, {}, {}, {}, {}, {}) VALUES (?, ?, ?, CAST(? AS NUMERIC), ?, ?, "
                           u"?, ?, ?, ?)",
                           L::kTable, L::lag_nid, L::lag_nbtdid, L::lag_nartid, L::lag_nmenge, L::lag_nplatz,
                           L::lag_nalaid, L::lag_dldate, L::lag_nlnr, L::lag_derst, L::lag_nuser);
        earlier_ = db::sqlText(u"SELECT {}, {}, {}, {} FROM {} WHERE {} = ? AND \"row_deleted\" = %1 ORDER BY {}",
                               L::lag_nid, L::lag_nmenge, L::lag_nalaid, L::lag_nplatz, L::kTable, L::lag_nbtdid, L::lag_nid)
                       .arg(no);
        forget_ = db::sqlText(u"UPDATE {} SET \"row_deleted\" = %1 WHERE {} = ? AND \"row_deleted\" = %2", L::kTable,
                              L::lag_nbtdid)
                      .arg(d.trueLiteral(), no);
        stock_ = db::sqlText(u"SELECT SUM(a.{}) FROM {} a JOIN {} p ON p.{} = a.{} AND p.\"row_deleted\" = %1 WHERE a.{} = ? "
                             u"AND a.\"row_deleted\" = %1 AND a.{} = %1",
                             A::ala_nbestand, A::kTable, F::lagerplatz::kTable, F::lagerplatz::lpl_nid, A::ala_nlagid,
                             A::ala_nartid, A::ala_lrest)
                     .arg(no);
        ordered_ = db::sqlText(u"SELECT SUM(b.{} - b.{}) FROM {} b JOIN {} s ON s.{} = b.{} AND s.\"row_deleted\" = %1 "
                               u"WHERE b.{} = ? AND b.\"row_deleted\" = %1 AND b.{} = %1 AND s.{} = 0 AND b.{} > b.{}",
                               B::bdt_nmenge, B::bdt_nmenge2, B::kTable, S::kTable, S::bes_nid, B::bdt_nbesid,
                               B::bdt_nartid, B::bdt_lstorno, S::bes_nstatus, B::bdt_nmenge, B::bdt_nmenge2)
                       .arg(no);
        totals_ = db::sqlText(u"UPDATE {} SET {} = CAST(? AS NUMERIC), {} = CAST(? AS NUMERIC), {} = ?, \"row_version\" = "
                              u"\"row_version\" + 1 WHERE {} = ?",
                              R::kTable, R::art_nbestand, R::art_nbestellt, R::art_dlaen2, R::art_nid);
        namespace H = F::histuser;
        namespace D = F::loeschprotokoll;
        history_ = db::sqlText(u"INSERT INTO {} ({}, {}, {}, {}, {}, {}, {}, {}) VALUES (?, ?, ?, ?, ?, ?, ?, ?)", H::kTable,
                               H::nuser, H::dupdated, H::ctable, H::nrecno, H::nid, H::changes, H::crechner, H::programm);
        deletionLog_ = db::sqlText(u"INSERT INTO {} ({}, {}, {}, {}, {}, {}, {}, {}) VALUES (?, ?, ?, ?, ?, ?, %1, ?)",
                                   D::kTable, D::njahr, D::ctab, D::nrecno, D::cuser, D::tdatum, D::nloeid, D::lstatus,
                                   D::protokoll)
                           .arg(d.trueLiteral());
    }

    void post(const Step& s) {
        db::Transaction tx(d_, db::Database::TxMode::Immediate);
        d_.execCached(lock_, {s.article}).finish();
        now_ = d_.serverTime();
        if (s.kind == Step::Resave) {
            std::vector<std::tuple<qint64, QString, qint64, qint64>> rows;
            QSqlQuery& q = d_.execCached(earlier_, {s.position});
            while (q.next())
                rows.emplace_back(q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toLongLong(),
                                  q.value(3).toLongLong());
            q.finish();
            std::vector<qint64> gone;
            for (const auto& [id, qty, parcel, place] : rows) {
                const QString neg = (-*Decimal::parse(qty)).toString();
                addTo(parcel, neg);
                gone.push_back(id);
                gone.push_back(insertRow(s.position, s.article, neg, place, parcel, s.date, QStringLiteral("Storno"), false));
            }
            d_.execCached(forget_, {s.position});
            for (qint64 id : gone) {
                history(L::kTable, id, QStringLiteral("gelöscht\r"));
                d_.execCached(deletionLog_, {now_.date().year(), QStringLiteral("lagerbewegungen-%1").arg(id), 0,
                                             QStringLiteral("bench"), stamp(now_), id, QStringLiteral("bench")});
            }
            receipt(s, s.position);
        } else if (s.kind == Step::Receipt) {
            receipt(s, 0);
        } else {
            issue(s);
        }
        totals(s.article);
        tx.commit();
    }

private:
    QVariant day(const QDate& date) const {
        return d_.engine() == db::Engine::SQLite ? QVariant(date.toString(Qt::ISODate)) : QVariant(date);
    }
    QVariant stamp(const QDateTime& t) const {
        return d_.engine() == db::Engine::SQLite ? QVariant(t.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))) : QVariant(t);
    }
    void history(const char* table, qint64 id, const QString& text) {
        d_.execCached(history_, {1, stamp(QDateTime::currentDateTime()), QString::fromLatin1(table), 0, id, text,
                                 QStringLiteral("bench"), QStringLiteral("bench")});
    }
    void addTo(qint64 parcel, const QString& qty) {
        d_.execCached(add_, {qty, parcel});
        history(A::kTable, parcel, QStringLiteral("ALA_NBESTAND:+") + qty + QLatin1Char('\r'));
    }
    // `drain`: a drain row, stamped with the posting person.
    qint64 insertRow(qint64 position, qint64 article, const QString& qty, qint64 place, qint64 parcel, const QDate& date,
                     const QString& text, bool drain) {
        const qint64 id = d_.nextId(QString::fromLatin1(L::kTable), QString::fromLatin1(L::lag_nid));
        d_.execCached(row_, {id, position, article, qty, place, parcel, day(date), text, day(now_.date()), drain ? 1 : 0});
        history(L::kTable, id,
                QStringLiteral("neu/1LAG_NID: ->%1\rLAG_NBTDID: ->%2\rLAG_NARTID: ->%3\rLAG_NMENGE: ->%4\rLAG_NPLATZ: ->%5\r"
                               "LAG_NALAID: ->%6\rLAG_DLDATE: ->%7\rLAG_NLNR: ->%8\rLAG_DERST: ->%9\r")
                    .arg(id)
                    .arg(position)
                    .arg(article)
                    .arg(qty)
                    .arg(place)
                    .arg(parcel)
                    .arg(date.toString(QStringLiteral("dd.MM.yyyy")), text, now_.date().toString(QStringLiteral("dd.MM.yyyy"))));
        return id;
    }
    qint64 newParcel(qint64 article, qint64 place, const QString& qty, const QDate& date) {
        const qint64 id = d_.nextId(QString::fromLatin1(A::kTable), QString::fromLatin1(A::ala_nid));
        d_.execCached(newParcel_, {id, article, place, qty, day(date)});
        history(A::kTable, id,
                QStringLiteral("neu/1ALA_NID: ->%1\rALA_NLAGID: ->%2\rALA_NARTID: ->%3\rALA_NBESTAND: ->%4\rALA_DDATUM: ->%5\r")
                    .arg(id)
                    .arg(place)
                    .arg(article)
                    .arg(qty, date.toString(QStringLiteral("dd.MM.yyyy"))));
        return id;
    }
    void receipt(const Step& s, qint64 position) {
        QSqlQuery& q = d_.execCached(sameDate_, {s.article, s.place, day(s.date), day(QDate(1, 1, 1))});
        qint64 parcel = q.next() ? q.value(0).toLongLong() : 0;
        q.finish();
        if (parcel)
            addTo(parcel, QString::number(s.qty));
        else
            parcel = newParcel(s.article, s.place, QString::number(s.qty), s.date);
        insertRow(position, s.article, QString::number(s.qty), s.place, parcel, s.date, QString(), false);
    }
    void issue(const Step& s) {
        std::vector<std::pair<qint64, Decimal>> parcels;
        QSqlQuery& q = d_.execCached(drain_, {s.article});
        while (q.next())
            parcels.emplace_back(q.value(0).toLongLong(), *Decimal::parse(q.value(1).toString()));
        q.finish();
        Decimal remaining(s.qty);
        qint64 postOn = 0;
        bool drained = false;
        for (const auto& [id, stock] : parcels) {
            if (stock.sign() <= 0)
                continue;
            if (remaining > stock) {
                addTo(id, (-stock).toString());
                insertRow(0, s.article, (-stock).toString(), s.place, id, kFirstDay, QString(), true);
                remaining = *Decimal::sub(remaining, stock);
                drained = true;
            } else {
                postOn = id;
                break;
            }
        }
        (void)drained;
        if (postOn)
            addTo(postOn, (-remaining).toString());
        else
            postOn = newParcel(s.article, s.place, (-remaining).toString(), kFirstDay);
        insertRow(0, s.article, (-remaining).toString(), s.place, postOn, kFirstDay, QString(), false);
    }
    void totals(qint64 article) {
        QSqlQuery& a = d_.execCached(stock_, {article});
        const QString stock = a.next() ? a.value(0).toString() : QString();
        a.finish();
        QSqlQuery& b = d_.execCached(ordered_, {article});
        const QString ordered = b.next() ? b.value(0).toString() : QString();
        b.finish();
        auto three = [](const QString& v) {
            const auto d = Decimal::parse(v.isEmpty() ? QStringLiteral("0") : v);
            return d ? d->rescaled(3).value_or(Decimal()).toString() : QStringLiteral("0");
        };
        d_.execCached(totals_, {three(stock), three(ordered), stamp(now_), article});
        history(R::kTable, article, QStringLiteral("ART_DLAEN2:->%1\rART_NBESTAND:->%2\r").arg(now_.toString(), three(stock)));
    }

    db::Database& d_;
    QDateTime now_;
    QString lock_, sameDate_, drain_, add_, newParcel_, row_, earlier_, forget_, stock_, ordered_, totals_, history_,
        deletionLog_;
};

stock::Buchung bookingOf(const Step& s) {
    stock::Buchung b;
    b.nartid = s.article;
    b.nplaid = s.place;
    switch (s.kind) {
    case Step::Receipt: b.nmenge = Decimal(s.qty); b.ddatum = s.date; break;
    case Step::Issue: b.nmenge = Decimal(-s.qty); b.ddatum = kFirstDay; break;
    case Step::Resave: b.nmenge = Decimal(s.qty); b.ddatum = s.date; b.nbdtid = s.position; break;
    }
    return b;
}

// Both copies of the data on one engine and where each side stands in the mix.
class Tenant {
public:
    explicit Tenant(db::Engine engine)
        : ours_(engine, QStringLiteral("mivo_bench_stock_ours")), bare_(engine, QStringLiteral("mivo_bench_stock_bare")),
          steps_(mix(postingCount())) {
        for (db::Database* d : {&ours_.db(), &bare_.db()}) {
            test::createStockTables(*d);
            fill(*d);
        }
        context_.database = &ours_.db();
        context_.userId = 1;
        context_.settings.kalkulationInLagbuchen = true;
        barePoster_ = std::make_unique<BarePoster>(bare_.db());
    }
    std::size_t steps() const { return steps_.size(); }
    void oursBatch(std::size_t from, std::size_t to) {
        for (std::size_t k = from; k < to; ++k) {
            QElapsedTimer t;
            t.start();
            const stock::PostingResult r = stock::lagbuchen(context_, bookingOf(steps_[k]));
            latencies_.push_back(double(t.nsecsElapsed()) / 1e6);
            if (!r.wentThrough())
                throw std::runtime_error(("refused: " + r.cerror).toStdString());
        }
    }
    void bareBatch(std::size_t from, std::size_t to) {
        for (std::size_t k = from; k < to; ++k)
            barePoster_->post(steps_[k]);
    }
    std::vector<double>& latencies() { return latencies_; }

private:
    bench::ScratchDatabase ours_, bare_;
    std::vector<Step> steps_;
    stock::StockContext context_;
    std::unique_ptr<BarePoster> barePoster_;
    std::vector<double> latencies_;
};

struct Figures {
    double perSecond = 0, p99 = 0, p50 = 0;
};
std::map<std::string, Figures>& figures() {
    static std::map<std::string, Figures> f;
    return f;
}

void BM_Postings(benchmark::State& state, db::Engine engine, std::string name) {
    Tenant& t = bench::perEngine<Tenant>(engine);
    std::size_t ours = 0, bare = 0;
    double oursMs = 0;
    bench::compare(state, name,
                   {{}, [&] {
                        QElapsedTimer c;
                        c.start();
                        t.oursBatch(ours, std::min(ours + kBatch, t.steps()));
                        oursMs += double(c.nsecsElapsed()) / 1e6;
                    },
                    [&] { ours = std::min(ours + kBatch, t.steps()); }},
                   {{}, [&] { t.bareBatch(bare, std::min(bare + kBatch, t.steps())); },
                    [&] { bare = std::min(bare + kBatch, t.steps()); }});
    std::vector<double> l = t.latencies();
    if (l.empty())
        return;
    std::sort(l.begin(), l.end());
    Figures f;
    f.perSecond = double(l.size()) / (oursMs / 1000.0);
    f.p99 = l[std::min(l.size() - 1, std::size_t(double(l.size()) * 0.99))];
    f.p50 = l[l.size() / 2];
    figures()[name] = f;
    state.counters["postings_per_s"] = f.perSecond;
    state.counters["p99_ms"] = f.p99;
}

void printRatios() {
    std::printf("\nStock postings, %d over %d articles and %d places plus a hot article with %d purchase positions and "
                "%d parcels (routine / bare engine, median of batches of %d):\n",
                postingCount(), kArticles, kPlaces, kHotPositions, kHotParcels, kBatch);
    for (const char* engine : {"SQLite", "PostgreSQL"}) {
        const std::string key = std::string("postings/") + engine;
        bench::printRatio(engine, "postings", key, "(goal <= 2x)");
        if (const auto it = figures().find(key); it != figures().end())
            std::printf("  %-10s %-34s %8.0f postings/s, p50 %.2f ms, p99 %.2f ms\n", engine, "one posting",
                        it->second.perSecond, it->second.p50, it->second.p99);
    }
}

}  // namespace

int main(int argc, char** argv) {
    mivo::os::pinLocalTimeZone();
    QCoreApplication app(argc, argv);
    const int iterations = (postingCount() + kBatch - 1) / kBatch;
    for (db::Engine e : bench::engines()) {
        const std::string en = bench::engineName(e);
        benchmark::RegisterBenchmark(("postings/" + en).c_str(), BM_Postings, e, "postings/" + en)
            ->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(iterations);
    }
    bench::run(argc, argv);
    printRatios();
    bench::perEngine<Tenant>().clear();
    return bench::finish();
}
