/*
 * Holds the shared steps for deleting and restoring entries, and the text record that links the
 * two. markDeleted adds the rows it marks to a BinRecord, which is stored as text and parsed again
 * when the entry is restored. The recompute, recheck and repost helpers then bring quantities,
 * documents and stock into line with the rows that are live. They signal a business refusal by
 * throwing StepRefused. writeEntryUnderLock is the frame around them: it turns such an exception
 * into a message and leaves the transaction uncommitted.
 */
#include "navigator/entries/PapierkorbRecord.h"

#include "platform/db/StoredValues.h"

#include "frame/data/StandardHooks.h"
#include "frame/dialogs/MessageService.h"
#include "frame/errors/UserError.h"
#include "frame/locks/RecordLocks.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/Decimal.h"
#include "platform/db/SqlText.h"
#include "stock/Bestellmenge.h"
#include "stock/LagBuchen.h"
#include "schema/Fields.h"
#include "navigator/entries/DeletionStamps.h"
#include "frame/nav/Subsystems.h"

#include <QSqlQuery>
#include <QStringList>

namespace mivo::navigator {

namespace F = mivo::fields;

namespace {

// Stands in the table's place on a record line to mark a stock movement, so no real table may bear
// this name.
const QString kReversal = QStringLiteral("storno");
constexpr int kChunk = 500;  // keys per IN list, well below every engine's limit of bound values

QString n(const char* name) { return QString::fromLatin1(name); }

// count must equal the number of keys bound with the statement, as each one gets its own
// placeholder.
QString inList(const QString& keyField, qsizetype count) {
    return db::Database::quote(keyField) + QStringLiteral(" IN (") + db::placeholders(count) + QLatin1Char(')');
}

template <class Write>
void inChunks(const std::vector<qint64>& keys, Write write) {
    // 1200 keys give three calls with 500, 500 and 200 parameters. An empty list gives no call, so
    // an IN list without values is never built.
    for (size_t from = 0; from < keys.size(); from += kChunk) {
        QVariantList params;
        for (size_t i = from; i < keys.size() && i < from + kChunk; ++i)
            params << keys[i];
        write(params);
    }
}

}  // namespace

// One line per item, the marked rows first: row 12 of table abc and movement 7 become "abc;12" and
// "storno;7". fromText depends on this form.
QString BinRecord::toText() const {
    QStringList lines;
    for (const MarkedRow& r : marked)
        lines << r.table + QLatin1Char(';') + QString::number(r.id);
    for (qint64 id : reversals)
        lines << kReversal + QLatin1Char(';') + QString::number(id);
    return lines.join(QLatin1Char('\n'));
}

// Lines that do not fit are dropped without an error, so one damaged line does not lose the rest
// of the record.
BinRecord BinRecord::fromText(const QString& text) {
    BinRecord out;
    for (const QString& line : text.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const qsizetype sep = line.indexOf(QLatin1Char(';'));
        bool ok = false;
        // ok stays false when the semicolon is missing or comes first, so "abc" and ";12" are both
        // skipped, as is "abc;x".
        const qint64 id = sep > 0 ? line.mid(sep + 1).trimmed().toLongLong(&ok) : 0;
        if (!ok)
            continue;
        const QString table = line.left(sep).trimmed();
        if (table == kReversal)
            out.reversals.push_back(id);
        else
            out.marked.push_back({table, id});
    }
    return out;
}

std::vector<qint64> BinRecord::idsOf(const QString& table) const {
    std::vector<qint64> out;
    for (const MarkedRow& r : marked)
        if (r.table.compare(table, Qt::CaseInsensitive) == 0)
            out.push_back(r.id);
    return out;
}

QString binTableName(const QString& table) { return table.trimmed().toLower(); }

// Reads the keys that are not yet marked as deleted, in ascending order. The condition is pasted
// in as SQL and must carry a ? for each value in params.
std::vector<qint64> liveKeys(db::DataSession& session, const QString& table, const QString& where, const QVariantList& params) {
    db::Database& db = session.database();
    const QString key = session.tableMeta(table).keyField;
    // The parentheses around the condition matter: without them an OR inside it would let deleted
    // rows through. The one arg() call fills all places at once, so a %1 inside the condition is
    // not replaced.
    QSqlQuery q = db.exec(QStringLiteral("SELECT %1 FROM %2 WHERE (%3) AND \"row_deleted\" = %4 ORDER BY %1")
                              .arg(db::Database::quote(key), db::Database::quote(table), where, db.falseLiteral()),
                          params);
    std::vector<qint64> out;
    while (q.next())
        out.push_back(q.value(0).toLongLong());
    return out;
}

// Records each key it is given, whether or not the row was still live. Pass live keys only, as
// liveKeys returns them, or a restore would also bring back rows that were deleted earlier.
void markDeleted(db::DataSession& session, const QString& table, const std::vector<qint64>& keys, BinRecord& record) {
    const QString key = session.tableMeta(table).keyField;
    inChunks(keys, [&](const QVariantList& params) { session.deleteWhere(table, inList(key, params.size()), params); });
    for (qint64 id : keys)
        record.marked.push_back({binTableName(table), id});
}

void unmarkDeleted(db::DataSession& session, const QString& table, const std::vector<qint64>& keys) {
    const QString key = session.tableMeta(table).keyField;
    inChunks(keys, [&](const QVariantList& params) { session.restoreWhere(table, inList(key, params.size()), params); });
}

// A QSet has no fixed iteration order; sorting makes the articles be updated in the same sequence
// each time.
void recomputeOrdered(db::DataSession& session, const QSet<qint64>& articles) {
    QList<qint64> sorted(articles.begin(), articles.end());
    std::sort(sorted.begin(), sorted.end());
    for (qint64 article : sorted)
        stock::bestellmengeAktualisieren(session, article);
}

// Writes the sum of bdt_nmenge over a parent's live children into the parent's bdt_nmenge3.
// Children of 2.5 and 4 give 6.5, and a parent whose children are all deleted gets the empty sum.
// Call it after marks have been set or removed, otherwise it counts the old state.
void recomputeParentQuantities(db::DataSession& session, const QSet<qint64>& parents) {
    namespace B = F::bestelldetails;
    db::Database& db = session.database();
    QList<qint64> sorted(parents.begin(), parents.end());
    std::sort(sorted.begin(), sorted.end());
    for (qint64 parent : sorted) {
        if (parent == 0)
            continue;
        QSqlQuery q = db.exec(db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND \"row_deleted\" = %1", B::bdt_nmenge, B::kTable, B::bdt_nparent)
                                  .arg(db.falseLiteral()),
                              {parent});
        db::Decimal sum;
        while (q.next())
            db::Decimal::add(sum, db::storedDecimal(q.value(0)), sum);
        session.updateWhere(n(B::kTable), {{n(B::bdt_nmenge3), sum.toString()}}, db::sqlText(u"{} = ?", B::bdt_nid), {parent});
    }
}

namespace {
// Collects the distinct non-zero values of one column. Deleted positions are not filtered out, so
// it works both before and after the rows are marked. The column name goes into the SQL text
// unbound and must be a schema constant.
QSet<qint64> fieldOfPositions(db::DataSession& session, const char* field, const std::vector<qint64>& positions) {
    namespace B = F::bestelldetails;
    QSet<qint64> out;
    inChunks(positions, [&](const QVariantList& params) {
        QSqlQuery q = session.database().exec(db::sqlText(u"SELECT {} FROM {} WHERE ", field, B::kTable) + inList(n(B::bdt_nid), params.size()),
                                              params);
        while (q.next())
            if (const qint64 v = q.value(0).toLongLong(); v != 0)
                out.insert(v);
    });
    return out;
}
}  // namespace

QSet<qint64> articlesOfPurchasePositions(db::DataSession& session, const std::vector<qint64>& positions) {
    return fieldOfPositions(session, F::bestelldetails::bdt_nartid, positions);
}

QSet<qint64> parentsOfPurchasePositions(db::DataSession& session, const std::vector<qint64>& positions) {
    return fieldOfPositions(session, F::bestelldetails::bdt_nparent, positions);
}

// An empty list returns before the routine is looked up, so its absence stops an entry only when
// there are documents to check. The first refusal throws, and the remaining documents are not
// checked.
void recheckDocuments(db::DataSession& session, const QList<qint64>& documents) {
    if (documents.isEmpty())
        return;
    if (!documentRecheck())
        throw StepRefused(nav::notAvailableText(QStringLiteral("pos_pruefen")));
    for (qint64 d : documents)
        if (const QString refused = documentRecheck()(session, d); !refused.isEmpty())
            throw StepRefused(refused);
}

// Joins two links: live documents that name the payment in auf_nzahid, and the document the
// payment itself names in zah_naufid. The set keeps a document linked both ways from being checked
// twice.
QList<qint64> paymentDocuments(db::DataSession& session, qint64 payment) {
    namespace O = F::auftrag;
    namespace Z = F::zahlungen;
    QSet<qint64> documents;
    for (qint64 d : liveKeys(session, n(O::kTable), db::sqlText(u"{} = ?", O::auf_nzahid), {payment}))
        documents.insert(d);
    // This link is taken without testing whether the document is live; 0 stands for no document.
    const qint64 paidFor =
        session.database().scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", Z::zah_naufid, Z::kTable, Z::zah_nid), {payment}).toLongLong();
    if (paidFor != 0)
        documents.insert(paidFor);
    QList<qint64> sorted(documents.begin(), documents.end());
    std::sort(sorted.begin(), sorted.end());
    return sorted;
}

// Posts a stored movement again as a new one and returns the new id. With reverse the amount
// changes sign: for a movement of 5 it posts -5, and a later call with the same id and reverse
// false posts 5 again.
qint64 repost(db::Database& db, int user, const stock::PostingSettings& settings, qint64 movement, bool reverse) {
    namespace L = F::lagerbewegungen;
    // The values are read by position, 0 to 13 and not in sequence, so a new column belongs at the
    // end of the list or the indices below must change.
    QSqlQuery q = db.exec(db::sqlText(u"SELECT {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {} FROM {} WHERE {} = ?", L::lag_nbtdid,
                                      L::lag_nartid, L::lag_nplatz, L::lag_nalaid, L::lag_nlnr, L::lag_cser, L::lag_nmenge, L::lag_nbreit,
                                      L::lag_nhoch, L::lag_ndick, L::lag_dldate, L::lag_lres, L::lag_nresmenge, L::lag_dresdatum, L::kTable,
                                      L::lag_nid),
                          {movement});
    if (!q.next())
        throw StepRefused(QStringLiteral("Die Lagerbewegung %1 gibt es nicht mehr.").arg(movement));
    stock::Buchung b;
    b.nbdtid = q.value(0).toLongLong();
    b.nartid = q.value(1).toLongLong();
    b.nplaid = q.value(2).toLongLong();
    b.nalaid2 = q.value(3).toLongLong();
    const QString text = q.value(4).toString().trimmed();
    b.clsnr = reverse ? QStringLiteral("Storno ") + text : text;
    b.cser = q.value(5).toString();
    b.lxres = q.value(11).toBool();
    // With lag_lres set, the amount comes from lag_nresmenge and lag_nmenge is ignored: a row with
    // 0 and 3 in lag_nmenge and lag_nresmenge posts 3, not 0.
    const db::Decimal amount = b.lxres ? db::storedDecimal(q.value(12)) : db::storedDecimal(q.value(6));
    if (amount.isZero())
        return 0;  // an error or empty row changed no parcel
    b.nmenge = reverse ? -amount : amount;
    b.nb = db::storedDecimal(q.value(7));
    b.nh = db::storedDecimal(q.value(8));
    b.ndick = db::storedDecimal(q.value(9));
    // An invalid QDate has year 0, so this skips null dates as well as placeholder dates in year 1
    // and leaves the field at its default.
    if (const QDate date = q.value(10).toDate(); date.year() > 1)
        b.ddatum = date;
    if (const QDate until = q.value(13).toDate(); until.year() > 1)
        b.dresdatum = until;
    b.lnorevert = true;
    stock::StockContext context;
    context.database = &db;
    context.userId = user;
    context.settings = settings;
    const stock::PostingResult result = stock::lagbuchen(context, b);
    // Throwing, rather than returning 0, keeps a refused posting apart from a movement that had
    // nothing to post, and makes the whole entry fail.
    if (!result.wentThrough())
        throw StepRefused((reverse ? QStringLiteral("Die Lagerbuchung kann nicht storniert werden: %1")
                                   : QStringLiteral("Die Lagerbuchung kann nicht erneut gebucht werden: %1"))
                              .arg(result.cerror));
    return result.movementId;
}

// Runs write in one immediate transaction, under a record lock if locks is not null, and returns
// true only after the commit. done is the German participle used in the messages, such as
// "wiederhergestellt".
bool writeEntryUnderLock(db::Database& db, frame::RecordLocks* locks, const QString& table, qint64 id, int user,
                         const QString& done, const QString& title, const std::function<void(db::DataSession&)>& write) {
    bool release = false;
    if (locks) {
        const frame::RecordLocks::Claim claim = locks->claim(table, id, user, QDateTime::currentDateTime());
        if (claim.status == frame::RecordLocks::Status::HeldElsewhere) {
            frame::basemsgbox(QStringLiteral("Diese Datensatz ist zur Zeit durch %1 geöffnet und kann nicht %2 werden !")
                                  .arg(lockHolderName(db, claim.holderUser), done),
                              frame::IconStop, title);
            return false;
        }
        // Only a claim that came back as Held is released at the end; with any other status the
        // lock is left as it was found.
        release = claim.status == frame::RecordLocks::Status::Held;
    }
    const QString lead = QStringLiteral("Der Eintrag wurde nicht %1.").arg(done);
    bool ok = true;
    try {
        db::Transaction tx(db, db::Database::TxMode::Immediate);
        db::DataSession s(db);
        frame::attachStandardHooks(s, user);
        attachDeletionStamps(s);
        // A named object, so the scope lasts through write and commit; as an unnamed temporary it
        // would end on this line.
        db::DataSession::ServerTimeScope time(s);
        write(s);
        tx.commit();
    } catch (const StepRefused& refusal) {
        // The refusal text is already meant for the user and is shown as it is, while other
        // exceptions pass through userErrorMessage. The transaction object is gone before the
        // dialog opens, but the record lock is still held.
        frame::detailmsgbox(lead, refusal.text, frame::IconStop, title);
        ok = false;
    } catch (const std::exception& error) {
        frame::detailmsgbox(lead, frame::userErrorMessage(error), frame::IconStop, title);
        ok = false;
    }
    if (release)
        locks->release(table, id);
    return ok;
}

// A missing person row or a null name gives the general wording, so the lock message can be
// completed either way.
QString lockHolderName(db::Database& db, int holderUser) {
    namespace P = F::person;
    const QVariant name = db.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", P::per_cname, P::kTable, P::per_nid), {holderUser});
    return name.isValid() && !name.isNull() ? name.toString().trimmed() : QStringLiteral("einen anderen Benutzer");
}

}  // namespace mivo::navigator
