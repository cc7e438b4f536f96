/*
 * Brings deleted entries back from the bin by undoing what their latest delete recorded. A run
 * first refuses unusable requests and asks for confirmation, then restores the ids one by one, and
 * finally handles the absence task if one is given. Each id goes through writeEntryUnderLock,
 * which supplies lock, transaction and error messages, while write() does the work inside it.
 * Within write() the order matters: rows become live first, because the later sums and lookups
 * read live rows. The outcome is collected in one object across the run.
 */
#include "navigator/entries/Papierkorb.h"

#include "frame/data/StandardHooks.h"
#include "frame/dialogs/MessageService.h"
#include "frame/errors/UserError.h"
#include "frame/locks/RecordLocks.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/Decimal.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"
#include "navigator/entries/EntryDelete.h"
#include "navigator/entries/PapierkorbRecord.h"

#include <QDateTime>
#include <QMap>
#include <QSqlQuery>
#include <algorithm>

namespace mivo::navigator {

namespace F = mivo::fields;

namespace {

const QString kTitle = QStringLiteral("Wiederherstellen");
QString n(const char* name) { return QString::fromLatin1(name); }

class Restorer {
public:
    // Two spellings of the table are kept: r_.table as requested, for SQL and locks, and table_
    // normalised by binTableName, the form in which markDeleted records tables.
    Restorer(db::Database& db, const RestoreRequest& r, int user) : db_(db), r_(r), user_(user), table_(binTableName(r.table)) {}

    RestoreOutcome run() {
        // Checked for the whole selection before the question, so a single id of 0 refuses the run
        // with nothing written.
        for (qint64 id : r_.ids)
            if (id == 0) {
                frame::basemsgbox(QStringLiteral("Wiederherstellen nicht möglich"), frame::IconExclamation, QStringLiteral("Nicht möglich"));
                out_.ok = false;
                return out_;
            }
        if (r_.absence && !absenceLookupThere(kTitle)) {
            out_.ok = false;
            return out_;
        }
        const QString question = r_.ids.size() <= 1 ? QStringLiteral("Möchten Sie diesen Eintrag wirklich wiederherstellen ?")
                                                    : QStringLiteral("Möchten Sie wirklich %1 Einträge wiederherstellen").arg(r_.ids.size());
        // An empty selection is acceptable only with an absence task. Having nothing to do and not
        // answering Yes both leave ok true with restored 0.
        if ((r_.ids.empty() && !r_.absence) || frame::basemsgbox(question, frame::ButtonsYesNo | frame::IconQuestion, kTitle) != frame::ResultYes)
            return out_;
        for (std::size_t i = 0; i < r_.ids.size(); ++i) {
            if (!entries::goOn(r_.progress, int(i), int(r_.ids.size()))) {
                out_.stopped = true;
                break;
            }
            // The first failure ends the run. If the third of five ids fails, restored is at most
            // 2 and ids four and five are not tried.
            if (!restoreOne(r_.ids[i])) {
                out_.ok = false;
                break;
            }
        }
        if (r_.absence && out_.ok && !out_.stopped) {
            // A negative result means failure: it clears ok, and max() keeps it from lowering the
            // count. Reached only when the ticked rows ran through without failure or stop.
            const int marked = markAbsenceTask(db_, r_.locks ? r_.locks : frame::processRecordLocks(), *r_.absence, user_, true);
            out_.ok = marked >= 0;
            out_.restored += std::max(marked, 0);
        }
        return out_;
    }

private:
    bool isDeleted(qint64 id) {
        return db_.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ? AND \"row_deleted\" = %3")
                              .arg(db::Database::quote(r_.table), db::Database::quote(r_.keyField), db_.trueLiteral()),
                          {id})
                   .toLongLong() > 0;
    }

    // The record of the entry's latest deletion; empty when it was deleted without one.
    BinRecord latestRecord(qint64 id) {
        namespace P = F::papierkorb;
        // An entry can have been deleted several times; the descending pap_nid puts the newest
        // record first, and only that row is read.
        QSqlQuery q = db_.exec(db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND {} = ? AND \"row_deleted\" = %1 ORDER BY {} DESC", P::pap_mzeilen,
                                           P::kTable, P::pap_ctable, P::pap_nloeid, P::pap_nid)
                                   .arg(db_.falseLiteral()),
                               {table_, id});
        return q.next() ? BinRecord::fromText(q.value(0).toString()) : BinRecord();
    }

    bool restoreOne(qint64 id) {
        // Returning true without counting lets the run go on past this id.
        if (!isDeleted(id))
            return true;  // live again already, or packed away
        const bool ok = writeEntryUnderLock(db_, r_.locks ? r_.locks : frame::processRecordLocks(), r_.table, id, user_,
                                            QStringLiteral("wiederhergestellt"), kTitle,
                                            [&](db::DataSession& s) { write(s, id); });
        if (ok)
            ++out_.restored;
        return ok;
    }

    void write(db::DataSession& s, qint64 id) {
        BinRecord record = latestRecord(id);
        // With no record, or one without marked rows, the entry's own row is the only one brought
        // back.
        if (record.marked.empty())
            record.marked.push_back({table_, id});
        // Grouping lets the rows of one table share statements; QMap also gives the tables a fixed
        // order by name.
        QMap<QString, std::vector<qint64>> byTable;
        for (const MarkedRow& m : record.marked)
            byTable[m.table].push_back(m.id);
        for (auto it = byTable.cbegin(); it != byTable.cend(); ++it)
            unmarkDeleted(s, it.key(), it.value());

        // The movements the delete reversed are posted again as they were.
        for (qint64 movement : record.reversals)
            repost(db_, user_, r_.stockSettings, movement, false);

        namespace B = F::bestelldetails;
        namespace M = F::materf;
        const std::vector<qint64> purchasePositions = record.idsOf(n(B::kTable));
        if (!purchasePositions.empty()) {
            // A parent that is itself being restored is left out, so its stored quantity stays as
            // it is. With position 11 under parent 10, restoring both recomputes nothing, while
            // restoring 11 alone recomputes 10.
            QSet<qint64> parents = parentsOfPurchasePositions(s, purchasePositions);
            for (qint64 p : purchasePositions)
                parents.remove(p);
            recomputeParentQuantities(s, parents);
            recomputeOrdered(s, articlesOfPurchasePositions(s, purchasePositions));
        }
        // Adds the amount of each restored line back onto bdt_nueber of its purchase position.
        // This is an increment, not a fresh sum, so it must run once per restored line: 3 taken
        // over plus a restored 2 gives 5.
        for (qint64 line : record.idsOf(n(M::kTable))) {
            QSqlQuery q = db_.exec(db::sqlText(u"SELECT {}, {} FROM {} WHERE {} = ?", M::maf_nbdtid, M::maf_nmenge, M::kTable, M::maf_nid), {line});
            if (q.next() && q.value(0).toLongLong() != 0) {
                const qint64 position = q.value(0).toLongLong();
                // A quantity that cannot be parsed counts as a default Decimal instead of failing
                // the restore.
                const QString amount = db::Decimal::parse(q.value(1).toString()).value_or(db::Decimal()).toString();
                s.incrementWhere(n(B::kTable), {{n(B::bdt_nueber), amount}}, db::sqlText(u"{} = ?", B::bdt_nid), {position});
            }
        }
        // Comes last because paymentDocuments looks up live rows and the recheck should see the
        // state after all other changes.
        if (table_ == n(F::zahlungen::kTable))
            recheckDocuments(s, paymentDocuments(s, id));
    }

    db::Database& db_;
    // Held by reference, so the request must outlive this object; wiederherstellen builds and runs
    // it within a single expression.
    const RestoreRequest& r_;
    int user_;
    QString table_;
    RestoreOutcome out_;
};

}  // namespace

RestoreOutcome wiederherstellen(db::Database& db, const RestoreRequest& request, int userId) { return Restorer(db, request, userId).run(); }

}  // namespace mivo::navigator
