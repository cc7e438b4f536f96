/*
 * Posts a quantity of an article onto a stock parcel and keeps the parcel, the journal row and the
 * article's totals in step in one transaction. A call checks the prepayment lock, locks the
 * articles involved, and then chooses a place, reverses the position's earlier rows, chooses a
 * parcel, writes it, sums the stock again and writes the journal row. Each reversal is itself a
 * posting, made by the same method. An outcome marked failed still commits what was written,
 * whereas an Abort or exception rolls back. Data read ahead for a whole document replaces single
 * reads until a posting makes it stale.
 */
#include "stock/LagBuchen.h"

#include "frame/data/StandardHooks.h"
#include "frame/errors/ErrorLog.h"
#include "frame/errors/UserError.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "stock/LagError.h"
#include "stock/PrepaymentLock.h"
#include "stock/RowWriter.h"
#include "stock/StockRecords.h"
#include "stock/StockTotals.h"
#include "stock/UnitWeight.h"
#include "schema/Fields.h"

#include <algorithm>
#include <map>
#include <set>

namespace mivo::stock {

namespace F = mivo::fields;
namespace A = F::artlager;
namespace L = F::lagerbewegungen;
namespace R = F::artikel;

namespace {

using db::Decimal;
using db::Value;

const QString kNoPlace = QStringLiteral("Kein Lagerplatz");
const QString kNoArticle = QStringLiteral("kein Artikel eingegeben");
const QString kArticleUnknown = QStringLiteral("Artikel nicht gefunden");
const QString kNotStock = QStringLiteral("Kein Lagerteil");
const QString kParcelGone = QStringLiteral("Lagerort nicht gefunden");

// Ends the call; its transaction rolls back whole and the text is the refusal.
struct Abort {
    QString text;
};

// The prefix tells the user that an earlier row blocks the call, not the quantity now being
// posted.
QString reversalRefused(const QString& reason) {
    return QStringLiteral("Frühere Buchungen der Position können nicht storniert werden: %1").arg(reason);
}

// Stock quantities in the journal, on the parcel and on the article all pass through here, so they
// share three decimals.
Value qty3(const Decimal& d) { return Value::numeric(d, 3); }

// The fields every movement row of a posting carries: what was posted, where, on which parcel.
FieldValues movementRow(const Buchung& a, const Decimal& qty, qint64 place, qint64 parcel, const Decimal& price) {
    // The date must be valid by now, since the year column is taken from it; post() fills a
    // missing one with today's date. The quantity and parcel come as arguments because one posting
    // can write several rows, each for another parcel.
    return {{L::lag_nbtdid, Value(a.nbdtid)},
            {L::lag_nartid, Value(a.nartid)},
            {L::lag_nmenge, qty3(qty)},
            {L::lag_nplatz, Value(place)},
            {L::lag_dldate, Value(a.ddatum)},
            {L::lag_nbjahr, Value(a.ddatum.year())},
            {L::lag_nlnr, Value(a.clsnr)},
            {L::lag_nbreit, Value::numeric(a.nb, 2)},
            {L::lag_nhoch, Value::numeric(a.nh, 2)},
            {L::lag_ndick, Value::numeric(a.ndick, 2)},
            {L::lag_cser, Value(a.cser)},
            {L::lag_nadtid, Value(a.nadtid)},
            {L::lag_nresuser, Value(a.nperid)},
            {L::lag_nalaid, Value(parcel)},
            {L::lag_nek, Value::numeric(price, 4)},
            {L::lag_narbid, Value(a.narbid)},
            {L::lag_nteiid, Value(a.nteiid)}};
}

// Undated parcels count as the year 1, so they sort before all dated ones when the oldest comes
// first and behind them when the newest does.
QDate orEmpty(const QDate& d) { return d.isValid() ? d : QDate(1, 1, 1); }

// Which earlier rows of the position a posting reverses: by purchase position (and partial
// delivery), by sales position without purchase position, or by both.
struct Selection {
    // The condition and its parameters belong together, in this order: the same pair finds the
    // articles to lock, loads the rows to reverse and takes them out of the journal. A change to
    // one must keep the other in step.
    QString where;
    QVariantList params;
    bool any() const { return !where.isEmpty(); }
};

// With neither a purchase nor a sales position and no exact key, the selection stays empty and
// nothing is reversed. An empty condition must not reach a query, so callers ask any() first.
Selection earlierRows(const Buchung& b) {
    Selection s;
    // The exact key compares all three columns as they are, zeros included: purchase position 7,
    // partial delivery 0 and sales position 0 match only rows with exactly those values.
    if (b.genauerSchluessel) {
        s.where = db::sqlText(u"{} = ? AND {} = ? AND {} = ?", L::lag_nbtdid, L::lag_nteiid, L::lag_nadtid);
        s.params = {b.nbdtid, b.nteiid, b.nadtid};
    } else if (b.nbdtid != 0 && b.nadtid == 0) {
        s.where = db::sqlText(u"{} = ?", L::lag_nbtdid);
        s.params = {b.nbdtid};
        // Here a partial delivery of 0 means no restriction: purchase position 7 alone selects its
        // rows of every partial delivery, while 7 with partial delivery 2 selects only those of 2.
        // When both positions are given, 0 is compared as a value instead.
        if (b.nteiid != 0) {
            s.where += db::sqlText(u" AND {} = ?", L::lag_nteiid);
            s.params << b.nteiid;
        }
    } else if (b.nbdtid == 0 && b.nadtid != 0) {
        s.where = db::sqlText(u"{} = ? AND {} = 0", L::lag_nadtid, L::lag_nbtdid);
        s.params = {b.nadtid};
    } else if (b.nbdtid != 0 && b.nadtid != 0) {
        s.where = db::sqlText(u"{} = ? AND {} = ? AND {} = ?", L::lag_nadtid, L::lag_nbtdid, L::lag_nteiid);
        s.params = {b.nadtid, b.nbdtid, b.nteiid};
    }
    return s;
}

// The parcels a posting can go to: of its dimensions and charge (four parameters).
QString sameKind() {
    // The casts make the comparison numeric, so 2.50 matches 2.5. The charge column is trimmed on
    // this side only; the value bound to it must already be trimmed, which post() does for its
    // postings. Callers bind width, height, thickness and charge in that order.
    return db::sqlText(u"{} = CAST(? AS NUMERIC) AND {} = CAST(? AS NUMERIC) AND {} = CAST(? AS NUMERIC) AND TRIM({}) = ?",
                       A::ala_nb, A::ala_nh, A::ala_ndick, A::ala_cser);
}

// One object serves one call of lagbuchen. Its maps remember what the call has read and what the
// totals have become, so a reversal and the posting that follows it work on the same running
// figures.
class Poster {
public:
    Poster(StockContext& context, db::DataSession& session, const QDate& today, DocumentState* document, bool noEarlierRows)
        : ctx_(context), s_(session), db_(session.database()), today_(today), document_(document),
          noEarlierRows_(noEarlierRows) {}

    // The sales document of a position, read once per call: the prepayment check, the
    // reservation rule and the notice all ask for the same one.
    const std::optional<OrderOfPosition>& order(qint64 positionId);
    // Takes over an order the caller has read already; an entry that exists is kept, as emplace
    // does not overwrite.
    void knowOrder(qint64 positionId, const std::optional<OrderOfPosition>& order) { orders_.emplace(positionId, order); }

    // Reads the article's row and locks it for the call; each article is read once per call, not
    // at all when the document's state holds it.
    const std::optional<Article>& article(qint64 id);
    // Writes the totals of every article the call posted on, once each.
    void writeTotals();

    // With `failed` the text in `cerror` is a refusal, with `notice` it is information about a
    // posting. `movementId` names the last movement row only: rows written while draining parcels
    // are not reported.
    struct Outcome {
        QString cerror;
        bool failed = false;
        bool notice = false;
        qint64 movementId = 0;
    };

    // One posting; `reversing` is the earlier row a reversal call undoes on its own parcel.
    Outcome post(Buchung a, const Movement* reversing);
    // Only the reversal of the earlier rows (`nurStornieren`).
    void reverseOnly(Buchung a);

private:
    qint64 choosePlace(const Buchung& a, const std::optional<Article>& art);
    void reverseEarlier(const Buchung& a);
    bool reservationByRule(const Buchung& a);
    std::vector<Parcel> sameParcels(const Buchung& a, qint64 place, bool atPlace);
    void orderForStock(std::vector<Parcel>& parcels, int nlagart);
    struct Totals {
        Decimal before, after;
    };
    Totals recomputeTotals(const Article& art, const Decimal& posted);
    void notice(const Buchung& a, const std::optional<Article>& art, Outcome& out);
    void applyUnitWeight(const Article& art, const Parcel& parcel, FieldValues& changes);
    bool isLive(qint64 place);
    // The steps of post().
    struct ParcelChoice {
        // A key of 0 also leads to a new parcel, even when `newParcel` is false, because
        // writeParcel() needs a key to find an existing one.
        qint64 postOn = 0;
        bool newParcel = false;
        std::map<qint64, Parcel> known;  // parcels the search read, by key
    };
    ParcelChoice chooseParcel(const Buchung& a, const Article& art, qint64 place, Decimal& qty, std::optional<Decimal>& price);
    qint64 writeParcel(const Buchung& a, const Article& art, qint64 place, bool newParcel, qint64 postOn,
                       const std::map<qint64, Parcel>& known, const std::optional<Parcel>& fixedParcel, bool reversing,
                       const Decimal& qty, const Decimal& res);
    qint64 writeMovement(const Buchung& a, const Article& art, qint64 place, qint64 parcelId, const Decimal& qty,
                         const Decimal& res, bool reservation, const std::optional<Decimal>& price, const Decimal& posted);

    // The totals as stored when the call read the article, and as the call leaves them.
    struct ArticleTotals {
        Decimal nbestand, nbestellt, nprod;
    };
    // Both halves start equal when the article is read. Only `now` moves during the call, and the
    // difference at the end decides which columns are written.
    struct TotalsOf {
        ArticleTotals stored, now;
    };
    // References to entries of this map and of `orders_` are handed out. std::map keeps them valid
    // when further entries are added; a container that moves its elements would break the callers.
    std::map<qint64, std::optional<Article>> articles_;
    std::map<qint64, TotalsOf> totals_;
    std::map<qint64, bool> livePlaces_;
    std::map<qint64, std::optional<OrderOfPosition>> orders_;
    StockContext& ctx_;
    db::DataSession& s_;
    db::Database& db_;
    QDate today_;
    // Null for a posting outside a document, so every use tests it first.
    DocumentState* document_;
    bool noEarlierRows_;
};

const std::optional<Article>& Poster::article(qint64 id) {
    auto it = articles_.find(id);
    if (it == articles_.end()) {
        std::optional<Article> read;
        // The document's copy is used without a read or a lock here, because the articles in it
        // were locked when the document was prepared. An article that was dropped from it after a
        // change is read again with the lock.
        if (document_ && document_->articles.contains(id))
            read = document_->articles.at(id);
        else
            read = loadArticle(s_, id, true);  // SQLite: the call's BEGIN IMMEDIATE already excludes every other writer.
        // An article that is not found is remembered as empty, which spares a second query. It
        // gets no totals entry, so only articles that exist may go to recomputeTotals().
        it = articles_.emplace(id, std::move(read)).first;
        if (const std::optional<Article>& a = it->second) {
            const ArticleTotals t{a->nbestand, a->nbestellt, a->nprod};
            totals_.emplace(id, TotalsOf{t, t});
        }
    }
    return it->second;
}

// A position without an order is remembered too, as an empty value, and is not asked for again.
const std::optional<OrderOfPosition>& Poster::order(qint64 positionId) {
    auto it = orders_.find(positionId);
    if (it == orders_.end())
        it = orders_.emplace(positionId, orderOfPosition(s_, positionId)).first;
    return it->second;
}

bool Poster::isLive(qint64 place) {
    auto it = livePlaces_.find(place);
    if (it == livePlaces_.end())
        it = livePlaces_.emplace(place, isLivePlace(db_, place)).first;
    return it->second;
}

// The place is found in falling order of certainty: the live place the posting names, the
// article's only place, its only stocked place, the default place, the first live place. The
// result 0 means there is none, and post() then refuses.
qint64 Poster::choosePlace(const Buchung& a, const std::optional<Article>& art) {
    namespace P = F::lagerplatz;
    if (isLive(a.nplaid))
        return a.nplaid;
    const QString no = db_.falseLiteral();
    if (a.nartid > 0) {
        // Only parcels on live places: a deleted place is no place to post on.
        ArticlePlaces places;
        if (document_ && document_->places.contains(a.nartid))
            places = document_->places.at(a.nartid);
        else
            places = articlePlaces(db_, a.nartid);
        // With one place the choice is clear even if it holds nothing. With three places of which
        // one is stocked, that one is taken; with two stocked ones the choice is open and falls to
        // the default place.
        if (places.count == 1)
            return places.first;
        if (places.count > 1 && places.stocked == 1)
            return places.firstStocked;
    }
    (void)art;
    // The order by key makes the choice repeatable: if several places are marked as default, the
    // one with the lowest key is taken.
    static const QString defaultSql = db::sqlText(
        u"SELECT {} FROM {} WHERE {} = %2 AND \"row_deleted\" = %1 ORDER BY {}", P::lpl_nid, P::kTable, P::lpl_lstd, P::lpl_nid);
    QVariant v = cachedScalar(db_, defaultSql.arg(no, db_.trueLiteral()), {});
    if (v.isValid())
        return v.toLongLong();
    static const QString firstSql =
        db::sqlText(u"SELECT {} FROM {} WHERE \"row_deleted\" = %1 ORDER BY {}", P::lpl_nid, P::kTable, P::lpl_nid);
    v = cachedScalar(db_, firstSql.arg(no), {});
    return v.isValid() ? v.toLongLong() : 0;
}

// Undoes each earlier row on the parcel it was booked on and then removes the rows and their
// reversals from the journal. The parcels thereby return to the quantities they had without the
// position, and the new posting starts from there.
void Poster::reverseEarlier(const Buchung& a) {
    const Selection sel = earlierRows(a);
    if (!sel.any())
        return;
    if (ctx_.statusText)
        ctx_.statusText(QStringLiteral("bisherige Buchungen stornieren"));
    // The caller vouches that there are no earlier rows, so the query is saved. If that were
    // wrong, the position would be counted twice, once by its old rows and once by the new one.
    if (noEarlierRows_)
        return;
    // The rows are loaded before the first reversal is written. The reversals carry the same key,
    // so a later read would pick them up as well and reverse them in turn.
    const std::vector<Movement> rows = loadMovements(s_, sel.where, sel.params);
    // The reversal rows carry the key they were selected by, so that they leave with their rows.
    const bool byPurchaseOnly = a.nbdtid != 0 && a.nadtid == 0 && !a.genauerSchluessel;
    for (const Movement& row : rows) {
        // Error rows and empty postings changed no parcel: they only leave the journal.
        if (row.nmenge.isZero() && (!row.lres || row.resmenge.isZero()))
            continue;
        if (row.nalaid <= 0)
            throw Abort{reversalRefused(kParcelGone)};
        article(row.nartid);
        Buchung r;
        r.nbdtid = a.nbdtid;
        r.nartid = row.nartid;
        // The sign is turned: an issue of -5 comes back as +5, and a reserved quantity of 8 is
        // taken back as -8. `lxres` below sends the latter to the reserved quantity instead of the
        // stock on hand.
        r.nmenge = row.lres ? -row.resmenge : -row.nmenge;
        r.nplaid = row.nplatz;
        r.ddatum = row.dldate.isValid() ? row.dldate : today_;
        r.clsnr = QStringLiteral("Storno ") + row.nlnr;
        // Keeps post() from looking for earlier rows again, which would find the same ones without
        // end. It also makes writeParcel() leave the parcel's existing date alone, although a
        // reversed issue has a positive quantity.
        r.lnorevert = true;
        r.nadtid = byPurchaseOnly ? 0 : a.nadtid;
        r.nb = row.nbreit;
        r.nh = row.nhoch;
        r.cser = row.cser;
        r.lxres = row.lres;
        r.dresdatum = row.dresdatum;
        r.ndick = row.ndick;
        // Ties the reversal to the parcel of the earlier row, so that the parcel search is passed
        // over and the row's dimensions are kept as they are.
        r.nalaid2 = row.nalaid;
        r.lstuckliste = true;
        r.lbestandsbuchung = a.lbestandsbuchung;
        r.narbid = a.narbid;
        r.nperid = a.nperid;
        r.nteiid = a.nteiid;
        r.genauerSchluessel = a.genauerSchluessel;
        post(r, &row);
    }
    // The earlier rows and their reversals leave the journal together (none read: none to take out).
    if (!rows.empty())
        s_.deleteWhere(QString::fromLatin1(L::kTable), sel.where, sel.params);
}

// With the setting on, a posting for a sales position is only reserved unless its order has
// `llager` set. A position without an order counts as reserved too. `lbestandsbuchung` overrules
// this, as it does for the postings of a whole document.
bool Poster::reservationByRule(const Buchung& a) {
    if (a.nadtid == 0 || a.lbestandsbuchung || !ctx_.settings.lagernichtauftrag)
        return false;
    const std::optional<OrderOfPosition>& o = order(a.nadtid);
    return !o || !o->llager;
}

std::vector<Parcel> Poster::sameParcels(const Buchung& a, qint64 place, bool atPlace) {
    // The list read ahead holds only parcels without dimensions and charge, so it can answer only
    // a posting that has none either. The result is a copy, and the filter by place leaves the
    // document's list whole.
    if (document_ && a.nb.isZero() && a.nh.isZero() && a.ndick.isZero() && a.cser.isEmpty() &&
        document_->plainParcels.contains(a.nartid)) {
        std::vector<Parcel> out = document_->plainParcels.at(a.nartid);
        if (atPlace)
            std::erase_if(out, [place](const Parcel& p) { return p.place != place; });
        return out;
    }
    // The parameters follow the condition: article, three dimensions, charge and, added last to
    // both, the place.
    QString where = db::sqlText(u"{} = ? AND ", A::ala_nartid) + sameKind();
    QVariantList params{a.nartid, numericParam(a.nb), numericParam(a.nh), numericParam(a.ndick), a.cser};
    if (atPlace) {
        where += db::sqlText(u" AND {} = ?", A::ala_nlagid);
        params << place;
    }
    return loadParcels(s_, where, params);
}

void Poster::orderForStock(std::vector<Parcel>& parcels, int nlagart) {
    // 2 puts the oldest parcel first, 3 the newest; other kinds keep the order as loaded. The
    // stable sort keeps parcels of the same date in their loaded order, so the same stock is
    // always drained in the same sequence.
    if (nlagart == 2)
        std::stable_sort(parcels.begin(), parcels.end(),
                         [](const Parcel& x, const Parcel& y) { return orEmpty(x.ddatum) < orEmpty(y.ddatum); });
    else if (nlagart == 3)
        std::stable_sort(parcels.begin(), parcels.end(),
                         [](const Parcel& x, const Parcel& y) { return orEmpty(x.ddatum) > orEmpty(y.ddatum); });
}

// Returns the stock of the previous summing and the new one, for the movement row. The article
// must have been read through article(), otherwise `at` throws.
Poster::Totals Poster::recomputeTotals(const Article& art, const Decimal& posted) {
    // Summed again after every change; the article's row is written once, at the end of the call.
    ArticleTotals& now = totals_.at(art.id).now;
    const Decimal before = now.nbestand;
    const StockTotals fresh = stock::recomputeTotals(db_, art.id);
    now.nbestand = fresh.nbestand;
    now.nbestellt = fresh.nbestellt;
    // A receipt of a produced article lowers its quantity in production, but not below 0: of 10 in
    // production a receipt of 4 leaves 6, a receipt of 12 leaves 0. This total is carried forward
    // by subtraction, while the others are summed anew.
    if (posted.sign() > 0 && art.lprod && art.nfert != 0) {
        Decimal prod = minus(now.nprod, posted);
        if (prod.sign() < 0)
            prod = Decimal();
        now.nprod = prod;
    }
    return {before, fresh.nbestand};
}

// Must run after the last posting of the call and before the commit. The map is walked in key
// order, and an article whose totals end as they were stored is not written, for instance when a
// reversal and the new posting cancel out.
void Poster::writeTotals() {
    for (const auto& [id, t] : totals_) {
        // The call may have moved these articles' parcels, so the places and parcels read ahead no
        // longer hold. They are dropped even if the totals came out unchanged, because stock may
        // have moved between parcels.
        if (document_) {
            document_->places.erase(id);
            document_->plainParcels.erase(id);
        }
        FieldValues changes;
        if (t.now.nbestand != t.stored.nbestand)
            changes.push_back({R::art_nbestand, qty3(t.now.nbestand)});
        if (t.now.nbestellt != t.stored.nbestellt)
            changes.push_back({R::art_nbestellt, qty3(t.now.nbestellt)});
        if (t.now.nprod != t.stored.nprod)
            changes.push_back({R::art_nprod, qty3(t.now.nprod)});
        if (changes.empty())
            continue;
        // Read again by the document's next posting of the article: the row as stored.
        if (document_)
            document_->articles.erase(id);
        updateRow(s_, R::kTable, R::art_nid, id, changes);
    }
}

void Poster::applyUnitWeight(const Article& art, const Parcel& parcel, FieldValues& changes) {
    if (ctx_.settings.kalkulationInLagbuchen)
        return;
    // A missing calculation is logged and does not stop the posting; the parcel then keeps its
    // weight.
    const UnitWeight& calc = unitWeight();
    if (!calc) {
        frame::ErrorLogEntry entry;
        entry.message = unitWeightMissing();
        entry.programFile = QStringLiteral("lagbuchen");
        entry.currentTable = QString::fromLatin1(A::kTable);
        frame::appendErrorLog(entry);
        return;
    }
    // The parcel passed in already carries the posting's dimensions, so the weight is worked out
    // for the piece as it will be stored. No result, or the same weight, adds no change.
    UnitWeightQuery q;
    q.database = &db_;
    q.articleId = art.id;
    q.width = parcel.b;
    q.length = parcel.h;
    q.thickness = parcel.dick;
    q.depth = art.ntief;
    q.outerDiameter = art.ndu;
    q.innerDiameter = art.ndu2;
    q.materialForm = art.nform;
    q.priceUnit = art.neinid;
    q.quantityUnit = art.neinid2;
    q.currentWeight = parcel.ngew;
    const std::optional<Decimal> w = calc(q);
    if (w && *w != parcel.ngew)
        changes.push_back({A::ala_ngew, Value::numeric(*w, 2)});
}

void Poster::notice(const Buchung& a, const std::optional<Article>& art, Outcome& out) {
    namespace E = F::fehlerprotokoll;
    // The notice needs a sales position whose order has at least one of three flags set. Its text
    // travels in `cerror`, but `notice` marks the call as posted and not as refused.
    if (!art || a.nadtid == 0)
        return;
    const std::optional<OrderOfPosition>& order = this->order(a.nadtid);
    if (!order || !(order->lber || order->lplanok || order->dnk))
        return;
    const QString text = art->ckbez.trimmed() + QStringLiteral(" wurde am ") + today_.toString(QStringLiteral("dd.MM.yyyy")) +
                         QStringLiteral(" auf den Auftrag ") + order->cfaufnr.trimmed() + QStringLiteral(" gebucht!");
    out.cerror = text;
    out.notice = true;
    // The log entry refers to the movement row by its negated key: movement 812 is entered as
    // -812.
    const qint64 foreign = -out.movementId;
    static const QString seenSql = db::sqlText(
        u"SELECT 1 FROM {} WHERE {} = ? AND {} = ? AND {} = ? AND {} = ? AND \"row_deleted\" = %1", E::kTable,
        E::feh_ddatum, E::feh_cuser, E::feh_nfremdid, E::feh_ctext);
    // An entry of the same day, user, key and text is not written twice.
    const QVariant seen = cachedScalar(db_, seenSql.arg(db_.falseLiteral()),
                                     {storedParam(s_, E::kTable, E::feh_ddatum, Value(today_)), QStringLiteral("Lager"),
                                      foreign, storedParam(s_, E::kTable, E::feh_ctext, Value(text))});
    if (seen.isValid())
        return;
    insertRow(s_, E::kTable,
              {{E::feh_ctext, Value(text)},
               {E::feh_nfremdid, Value(foreign)},
               {E::feh_cuser, Value(QStringLiteral("Lager"))},
               {E::feh_ddatum, Value(today_)}});
}

// The parcel a new posting goes on, among the article's parcels in stock order: under a stock
// kind over 1 an issue first drains parcels in that order (each drained one gets its own
// movement row; `qty` keeps what is left) and a receipt goes on a parcel of its date. `price`
// takes the first parcel's price when the posting names none.
Poster::ParcelChoice Poster::chooseParcel(const Buchung& a, const Article& art_, qint64 place, Decimal& qty,
                                          std::optional<Decimal>& price) {
    const Article* art = &art_;
    ParcelChoice choice;
    qint64& postOn = choice.postOn;
    bool& newParcel = choice.newParcel;
    std::map<qint64, Parcel>& known = choice.known;
    // An issue that drains over every place reads the article's parcels once; those
    // at the place are among them, in the same key order.
    const bool drainAllPlaces = art->nlagart > 1 && a.nalaid2 == 0 && qty.sign() < 0 &&
                                !ctx_.settings.lagerfifo;
    std::vector<Parcel> everywhere;
    std::vector<Parcel> candidates;
    // The whole list is read before the filter by place, so that the candidates are a subset of it
    // and no second query is needed.
    if (drainAllPlaces) {
        everywhere = sameParcels(a, place, false);
        std::copy_if(everywhere.begin(), everywhere.end(), std::back_inserter(candidates),
                     [place](const Parcel& p) { return p.place == place; });
    } else {
        candidates = sameParcels(a, place, true);
    }
    // Empty parcels are left out only if a filled one exists; otherwise they stay, so that an
    // empty parcel is used again instead of a new one being written.
    std::vector<Parcel> nonZero;
    std::copy_if(candidates.begin(), candidates.end(), std::back_inserter(nonZero),
                 [](const Parcel& p) { return !p.bestand.isZero(); });
    if (!nonZero.empty())
        candidates = std::move(nonZero);
    orderForStock(candidates, art->nlagart);
    for (const Parcel& p : candidates)
        known.emplace(p.id, p);
    // For stock kinds up to 1 this is the final choice: the whole quantity goes on the first
    // candidate, even if that takes it below zero. The block below overrules it for the higher
    // kinds.
    if (!candidates.empty())
        postOn = candidates.front().id;
    if (art->nlagart > 1 && a.nalaid2 == 0) {
        std::vector<Parcel> drain;
        // With `lagerfifo` set the draining keeps to the chosen place; without it an issue draws
        // on the article's matching parcels at every place.
        if (drainAllPlaces) {
            drain = std::move(everywhere);
            orderForStock(drain, art->nlagart);
        } else {
            drain = candidates;
        }
        for (const Parcel& p : drain)
            known.emplace(p.id, p);
        // Taken before the loop, so all rows of one issue carry the price of the first parcel in
        // order, whichever parcels they drain.
        if (!price && !drain.empty())
            price = drain.front().nek;
        if (qty.sign() < 0) {
            // An issue of 12 from parcels of 5 and 9: the first is emptied with a row of its own,
            // 7 remain, and the second becomes the parcel to post on. `qty` leaves the method as
            // -7.
            Decimal remaining = -qty;
            bool drained = false;
            postOn = 0;
            for (Parcel& p : drain) {
                if (p.bestand.sign() <= 0)
                    continue;
                // Strictly greater: a parcel that holds exactly the remainder is not drained here
                // but becomes the parcel to post on, so that a last quantity is left for the
                // closing movement row.
                if (remaining > p.bestand) {
                    const Decimal took = p.bestand;
                    // The amount is added to the stored quantity and not written as a new value.
                    // If no row takes it, the parcel has gone, and the whole call is given up
                    // along with any parcels drained before.
                    if (!addToRow(s_, A::kTable, A::ala_nid, p.id, {{A::ala_nbestand, qty3(-took)}}))
                        throw Abort{kParcelGone};
                    db::CommitOptions byPerson;
                    byPerson.userId = int(a.nperid);
                    byPerson.changedReally = true;
                    FieldValues drain = movementRow(a, -took, place, p.id, price.value_or(Decimal()));
                    drain.push_back({L::lag_dresdatum, Value(a.dresdatum)});
                    insertRow(s_, L::kTable, drain, byPerson);
                    remaining = minus(remaining, took);
                    p.bestand = Decimal();
                    drained = true;
                } else {
                    postOn = p.id;
                    break;
                }
            }
            qty = -remaining;
            // No parcel could take the remainder. An issue of 15 from parcels of 5 and 7 drains
            // both and puts -3 on a new parcel. If no parcel had positive stock, the first
            // candidate goes below zero, or a new parcel does when there is none.
            if (postOn == 0) {
                if (drained)
                    newParcel = true;
                else if (!candidates.empty())
                    postOn = candidates.front().id;
            }
        } else {
            // A receipt joins the first candidate that is undated or has its own date. With no
            // match the key stays 0 and a new parcel is written, which keeps the dates apart that
            // the draining order depends on. A reservation passes here as well, since its `qty` is
            // 0.
            postOn = 0;
            for (const Parcel& p : candidates)
                if (!p.ddatum.isValid() || p.ddatum == a.ddatum) {
                    postOn = p.id;
                    break;
                }
        }
    }
    // A parcel named by the posting wins over any search result.
    if (a.nalaid2 != 0)
        postOn = a.nalaid2;
    return choice;
}

// The parcel update: the parcel the posting goes on takes the posting's dimensions, serial
// number, details and date and the quantities; without one a new parcel is written. Returns the
// parcel's key.
qint64 Poster::writeParcel(const Buchung& a, const Article& art_, qint64 place, bool newParcel, qint64 postOn,
                           const std::map<qint64, Parcel>& known, const std::optional<Parcel>& fixedParcel,
                           bool reversing, const Decimal& qty, const Decimal& res) {
    const Article* art = &art_;
    std::optional<Parcel> parcel;
    if (!newParcel && postOn != 0) {
        // The reversal's parcel was read just before in post(), so it shows what earlier reversals
        // of the same call left on it.
        if (reversing)
            parcel = fixedParcel;
        else if (const auto it = known.find(postOn); it != known.end())
            parcel = it->second;
        else
            parcel = loadParcel(s_, postOn);
        // A parcel of another article is not touched; the posting gets a new parcel at the chosen
        // place instead.
        if (parcel && parcel->article != a.nartid)
            parcel.reset();
    }
    Parcel target;
    if (parcel) {
        target = *parcel;
    } else {
        target.place = place;
        target.article = a.nartid;
    }
    // The copy is the yardstick for the comparisons below: an existing parcel gets only the fields
    // that changed, a new one gets them all.
    const Parcel before = target;
    target.b = a.nb;
    target.h = a.nh;
    target.dick = a.ndick;
    target.cser = a.cser;
    target.nvk = art->nvk;
    // With "0" a piece smaller than the article's standard size is marked as a rest: against 100
    // by 200 a piece of 100 by 150 is one. Each side is compared with its own standard. A mark
    // once set stays here even for a full-sized piece; with any other value it is cleared.
    if (ctx_.settings.artikelabmessungIgnorieren == QLatin1String("0")) {
        if (!art->nbbreit.isZero() && !art->nbhoch.isZero() && (target.b < art->nbbreit || target.h < art->nbhoch))
            target.lrest = true;
    } else {
        target.lrest = false;
    }
    if (a.cdetails)
        target.ctext = *a.cdetails;
    // Only a true receipt renews the date. An issue or a reversal keeps it, otherwise the parcel
    // would change its turn in the draining order; a parcel without a date gets the posting's in
    // any case.
    if ((qty.sign() > 0 && !a.lnorevert) || !target.ddatum.isValid())
        target.ddatum = a.ddatum;

    FieldValues changes;
    applyUnitWeight(*art, target, changes);
    if (!parcel || target.b != before.b)
        changes.push_back({A::ala_nb, Value::numeric(target.b, 2)});
    if (!parcel || target.h != before.h)
        changes.push_back({A::ala_nh, Value::numeric(target.h, 2)});
    if (!parcel || target.dick != before.dick)
        changes.push_back({A::ala_ndick, Value::numeric(target.dick, 2)});
    if (!parcel || target.cser != before.cser)
        changes.push_back({A::ala_cser, Value(target.cser)});
    if (!parcel || target.nvk != before.nvk)
        changes.push_back({A::ala_nvk, Value::numeric(target.nvk, 2)});
    if (!parcel || target.lrest != before.lrest)
        changes.push_back({A::ala_lrest, Value(target.lrest)});
    if (!parcel || target.ctext != before.ctext)
        changes.push_back({A::ala_ctext, Value(target.ctext)});
    if (!parcel || target.ddatum != before.ddatum)
        changes.push_back({A::ala_ddatum, Value(target.ddatum)});

    // A new parcel starts with the posted amounts as its stock, an existing one has them added.
    // Its key is known only after the insert.
    if (!parcel) {
        changes.push_back({A::ala_nlagid, Value(target.place)});
        changes.push_back({A::ala_nartid, Value(target.article)});
        changes.push_back({A::ala_nbestand, qty3(qty)});
        changes.push_back({A::ala_nresmenge, Value::numeric(res, 2)});
        target.id = insertRow(s_, A::kTable, changes);
    } else {
        // The amounts and the changed fields in one write of the parcel.
        FieldValues amounts;
        // A reservation has a `qty` of 0, so it moves only the reserved quantity and leaves the
        // stock on hand as it is.
        if (!qty.isZero())
            amounts.push_back({A::ala_nbestand, qty3(qty)});
        if (!res.isZero())
            amounts.push_back({A::ala_nresmenge, Value::numeric(res, 2)});
        if (amounts.empty())
            updateRow(s_, A::kTable, A::ala_nid, target.id, changes);
        else if (!addToRow(s_, A::kTable, A::ala_nid, target.id, amounts, changes))
            throw Abort{reversing ? reversalRefused(kParcelGone) : kParcelGone};
    }
    return target.id;
}

// Totals before the movement row, so that the row carries the stock before and after.
qint64 Poster::writeMovement(const Buchung& a, const Article& art_, qint64 place, qint64 parcelId, const Decimal& qty,
                             const Decimal& res, bool reservation, const std::optional<Decimal>& price, const Decimal& posted) {
    const Article* art = &art_;
    // The parcel must already be written, since the sum is to include this posting. Drained
    // parcels are in the difference too: with 20 on hand, an issue of 12 split into 5 and 7 closes
    // with a row of -7 that shows 20 before and 8 after.
    const Totals totals = recomputeTotals(*art, posted);
    // The article's own price is the last resort, when neither the posting nor a parcel supplied
    // one.
    FieldValues row = movementRow(a, qty, place, parcelId, price.value_or(art->nek));
    row.push_back({L::lag_lres, Value(reservation)});
    row.push_back({L::lag_nbestandalt, Value::numeric(totals.before, 2)});
    row.push_back({L::lag_nbestandneu, Value::numeric(totals.after, 2)});
    if (reservation) {
        row.push_back({L::lag_nresmenge, Value::numeric(res, 2)});
        row.push_back({L::lag_dresdatum, Value(a.dresdatum)});
    }
    return insertRow(s_, L::kTable, row);
}

// Works on a copy of the posting, as defaults and dimensions are changed in it. `reversing` is
// null for a normal posting; with it, place and parcel come from the earlier row and no reversal
// of its own is started.
Poster::Outcome Poster::post(Buchung a, const Movement* reversing) {
    Outcome out;
    // Defaults.
    if (!a.ddatum.isValid())
        a.ddatum = today_;
    if (a.nperid == 0)
        a.nperid = ctx_.userId;
    a.cser = a.cser.trimmed();
    const std::optional<Article> art = article(a.nartid);

    // Dimensions the article neither asks for nor has are 0.
    if (art && a.nalaid2 == 0) {
        if (!art->lbreit && art->nbreit.isZero())
            a.nb = Decimal();
        if (!art->lhoch && art->nhoch.isZero())
            a.nh = Decimal();
        if (!art->ldick && art->ndick.isZero())
            a.ndick = Decimal();
    }

    // Place.
    qint64 place = 0;
    std::optional<Parcel> fixedParcel;
    // A reversal that cannot return to its parcel throws and so undoes the whole call. Going on
    // would remove the earlier row from the journal while its quantity stayed on the parcel.
    if (reversing) {
        fixedParcel = loadParcel(s_, a.nalaid2);
        if (!art)
            throw Abort{reversalRefused(kArticleUnknown)};
        if (!fixedParcel || fixedParcel->article != a.nartid)
            throw Abort{reversalRefused(kParcelGone)};
        place = isLive(a.nplaid) ? a.nplaid : fixedParcel->place;
    } else {
        place = choosePlace(a, art);
    }

    Decimal posted;  // the quantity on hand this call changes on its parcel
    bool booked = false;
    // Without a place the earlier rows are left alone, because the reversal comes only in the
    // other branch. The refusal is logged and the method runs on to its end.
    if (place == 0) {
        lagerror(s_, kNoPlace, a.clsnr, a.nbdtid, a.nartid, a.nperid, today_, ctx_.statusText);
        out.cerror = kNoPlace;
        out.failed = true;
    } else {
        if (!reversing && !a.lnorevert)
            reverseEarlier(a);

        // Reservation: the quantity goes to the reserved quantity, none to the quantity on hand.
        // A reversal undoes its row exactly as it was booked.
        const bool reservation = reversing ? a.lxres : (a.lxres || reservationByRule(a));
        // Exactly one of the two amounts can differ from 0. A reservation of 6 gives a `qty` of 0
        // and a `res` of 6, an ordinary posting of 6 the reverse.
        Decimal qty = a.nmenge, res;
        if (reservation) {
            res = qty;
            qty = Decimal();
        }

        if (a.nartid <= 0 || !art) {
            out.cerror = a.nartid <= 0 ? kNoArticle : kArticleUnknown;
            lagerror(s_, out.cerror, a.clsnr, a.nbdtid, a.nartid, a.nperid, today_, ctx_.statusText);
            out.failed = true;
            return out;
        }
        // A reversal goes back onto its parcel even when the article is no longer kept on
        // stock, so that the journal keeps explaining the parcel.
        if (!art->llager && !reversing) {
            out.cerror = kNotStock;
            out.failed = true;
            if (ctx_.statusText)
                ctx_.statusText(kNotStock);
        } else {
            // Parcel search.
            std::optional<Decimal> price = a.nek;
            qint64 postOn = 0;
            bool newParcel = false;
            std::map<qint64, Parcel> known;  // parcels the search read, by key
            if (reversing) {
                postOn = fixedParcel->id;
            } else {
                // `qty` and `price` are changed by the call: after a drain `qty` is only the
                // remainder, and this is what the parcel and the closing movement row get.
                ParcelChoice choice = chooseParcel(a, *art, place, qty, price);
                postOn = choice.postOn;
                newParcel = choice.newParcel;
                known = std::move(choice.known);
            }

            // Parcel update.
            const qint64 parcelId = writeParcel(a, *art, place, newParcel, postOn, known, fixedParcel, reversing, qty, res);
            posted = qty;
            booked = true;

            out.movementId = writeMovement(a, *art, place, parcelId, qty, res, reservation, price, posted);
        }
    }
    // Even without a booking the stock may have changed through the reversal above, so the totals
    // are summed again. The 0 passed as posted quantity leaves the quantity in production alone.
    if (art && !booked)
        recomputeTotals(*art, Decimal());
    notice(a, art, out);
    return out;
}

// Needs no totals step of its own, since each reversal runs through post() and sums them there.
void Poster::reverseOnly(Buchung a) {
    if (a.nperid == 0)
        a.nperid = ctx_.userId;
    if (!a.lnorevert)
        reverseEarlier(a);
}

PostingResult refused(const QString& text) {
    PostingResult r;
    r.status = PostingStatus::Refused;
    r.cerror = text;
    return r;
}

}  // namespace

// Call it after `state.articles` has been filled, as only those articles get a list.
void readDocumentParcels(db::DataSession& session, qint64 documentId, DocumentState& state) {
    namespace D = F::auftragdetail;
    // The index creates an empty list for each article. Without it, an article that has no such
    // parcel would look as if it had not been read, and each of its postings would query again.
    for (const auto& [id, article] : state.articles)
        state.plainParcels[id];
    // The document key is the first parameter, and the four of the kind condition follow it.
    const QString where = db::sqlText(u"{} IN (SELECT %2 FROM {} d WHERE d.{} = ? AND d.\"row_deleted\" = %1) AND ",
                                      A::ala_nartid, D::kTable, D::adt_naufid)
                              .arg(session.database().falseLiteral(), salesPositionStockArticle(QStringLiteral("d"))) +
                          sameKind();
    const Decimal none;
    for (Parcel& p : loadParcels(session, where, {documentId, numericParam(none), numericParam(none), numericParam(none), QString()}))
        if (const auto it = state.plainParcels.find(p.article); it != state.plainParcels.end())
            it->second.push_back(std::move(p));
}

PostingResult lagbuchen(StockContext& context, const Buchung& buchung) {
    db::DataSession session(*context.database);
    frame::attachStandardHooks(session, context.userId);
    return lagbuchen(context, session, buchung);
}

PostingResult lagbuchen(StockContext& context, db::DataSession& session, const Buchung& buchung, DocumentState* document,
                        bool noEarlierRows) {
    db::Database& database = session.database();
    // What a call given up on an error wrote stays in the caller's transaction until it rolls
    // back: the document's articles are read again.
    auto forget = [document] {
        if (document) {
            document->articles.clear();
            document->places.clear();
            document->plainParcels.clear();
        }
    };
    try {
        // Two levels: the outer value is empty while no order has been asked for, the inner one
        // when the position has no order. The second case is handed on as well, so the order is
        // not looked up twice.
        std::optional<std::optional<OrderOfPosition>> orderRead;
        // The prepayment lock is asked before anything is read for writing: a locked document
        // leaves no trace.
        if (buchung.nadtid != 0) {
            // Without a registered check, postings for a sales position are refused rather than
            // let through unchecked. This also holds for a call that only reverses.
            const PrepaymentLock& lock = prepaymentLock();
            if (!lock)
                return refused(prepaymentCheckMissing());
            const std::optional<OrderOfPosition>& order =
                orderRead.emplace(document ? document->order : orderOfPosition(session, buchung.nadtid));
            // The first position of a document asks the lock and the others reuse its answer. A
            // position without an order is not locked.
            bool locked = false;
            if (order && document && document->prepaymentLocked) {
                locked = *document->prepaymentLocked;
            } else if (order) {
                locked = lock(database, order->id, false);
                if (document)
                    document->prepaymentLocked = locked;
            }
            if (locked)
                return refused(QStringLiteral("Der Auftrag \"%1\" muss erst bezahlt werden!\rAls Zahlungsbedingung ist "
                                              "Vorkasse hinterlegt!")
                                   .arg(order->cfaufnr.trimmed()));
        }

        db::Transaction tx(database, db::Database::TxMode::Immediate);
        // The article's row first, then those of the earlier rows to reverse, in key order, so
        // that two calls never wait on each other crosswise.
        std::set<qint64> articles;
        if (buchung.nartid > 0)
            articles.insert(buchung.nartid);
        if (!buchung.lnorevert && !noEarlierRows) {
            const Selection sel = earlierRows(buchung);
            if (sel.any()) {
                QSqlQuery& q = database.execCached(db::sqlText(u"SELECT DISTINCT {} FROM {} WHERE \"row_deleted\" = %1 AND (",
                                                        L::lag_nartid, L::kTable)
                                                    .arg(database.falseLiteral()) +
                                                sel.where + QStringLiteral(")"),
                                            sel.params);
                while (q.next())
                    if (q.value(0).toLongLong() > 0)
                        articles.insert(q.value(0).toLongLong());
            }
        }
        // One server time for the call: today's date and every stamp of its rows.
        const db::DataSession::ServerTimeScope time(session);
        Poster poster(context, session, time.time().date(), document, noEarlierRows);
        if (orderRead)
            poster.knowOrder(buchung.nadtid, *orderRead);
        // The set is walked in ascending order: a posting on article 9 with earlier rows on 4 and
        // 9 locks 4 and then 9. Reading them here also records the stored totals before anything
        // changes them.
        for (qint64 id : articles)
            poster.article(id);
        Poster::Outcome o;
        if (buchung.nurStornieren)
            poster.reverseOnly(buchung);
        else
            o = poster.post(buchung, nullptr);
        poster.writeTotals();
        // A refusal returned as an outcome gets here too, so its error entry is kept. Only an
        // exception leaves the block without a commit.
        tx.commit();
        PostingResult r;
        r.cerror = o.cerror;
        r.movementId = o.movementId;
        // A refusal outranks a notice. A call that only reverses has an untouched outcome and
        // reports as posted, with a movement key of 0.
        r.status = o.failed ? PostingStatus::Refused : o.notice ? PostingStatus::PostedWithNotice : PostingStatus::Posted;
        return r;
    } catch (const Abort& a) {
        // Abort is not a std::exception and needs this handler of its own. The transaction object
        // is already destroyed when it runs, so the refusal is built after the rollback.
        forget();
        return refused(a.text);
    } catch (const std::exception& e) {
        forget();
        return refused(frame::userErrorMessage(e));
    }
}

}  // namespace mivo::stock
