#pragma once

#include "stock/StockSettings.h"
#include "navigator/entries/EntryDeleteHooks.h"

#include <QSet>
#include <QString>
#include <QVariantList>
#include <functional>
#include <stdexcept>
#include <vector>

namespace mivo::db {
class DataSession;
class Database;
}
namespace mivo::frame {
class RecordLocks;
}

namespace mivo::navigator {

// A step of a delete or restore that cannot be done: the entry is rolled back and the run
// ends with the text.
struct StepRefused : std::runtime_error {
    explicit StepRefused(const QString& reason) : std::runtime_error(reason.toStdString()), text(reason) {}
    QString text;
};

// One entry's write of a delete or restore: under the entry's record lock (a holder elsewhere
// ends it with "Diese Datensatz ist zur Zeit durch <name> geöffnet und kann nicht <done> werden !"),
// in one transaction through the pipeline with the standard hooks, the deletion stamps and one
// server time. A refused
// step or an error rolls it back and is shown under "Der Eintrag wurde nicht <done>.". False then.
bool writeEntryUnderLock(db::Database& db, frame::RecordLocks* locks, const QString& table, qint64 id, int user,
                         const QString& done, const QString& title, const std::function<void(db::DataSession&)>& write);

// The name of the person holding a record lock, for the messages of delete and restore.
QString lockHolderName(db::Database& db, int holderUser);

// What one delete changed: the rows it marked deleted and the stock movements of a delivery
// note it reversed. Kept in the bin row (`pap_mzeilen`, one "<table>;<id>" a line, reversed
// movements as "storno;<movement id>"), so that a restore undoes exactly this and nothing the
// user deleted on purpose before. The movements and their reversals leave the journal together,
// as the posting routine's own reversals do; a restore posts the movements again.
struct BinRecord {
    std::vector<MarkedRow> marked;
    std::vector<qint64> reversals;

    QString toText() const;
    static BinRecord fromText(const QString& text);
    std::vector<qint64> idsOf(const QString& table) const;
};

// The recycle-bin name of a table (lower case), as `pap_ctable` keeps it.
QString binTableName(const QString& table);

// Keys of the live rows of `table` matching `where` (program SQL with '?').
std::vector<qint64> liveKeys(db::DataSession& session, const QString& table, const QString& where, const QVariantList& params = {});
// Marks the rows deleted through the pipeline and notes them in the record.
void markDeleted(db::DataSession& session, const QString& table, const std::vector<qint64>& keys, BinRecord& record);
// Takes the mark off the rows (those still marked) through the pipeline.
void unmarkDeleted(db::DataSession& session, const QString& table, const std::vector<qint64>& keys);

// The articles' open purchase quantity `art_nbestellt` summed again from the purchase positions
// (`bestellmenge_aktualisieren`).
void recomputeOrdered(db::DataSession& session, const QSet<qint64>& articles);
// Each parent purchase position's `bdt_nmenge3` = the sum of `bdt_nmenge` over its live children.
void recomputeParentQuantities(db::DataSession& session, const QSet<qint64>& parents);
// Articles and parents of the purchase positions given by key (deleted ones included).
QSet<qint64> articlesOfPurchasePositions(db::DataSession& session, const std::vector<qint64>& positions);
QSet<qint64> parentsOfPurchasePositions(db::DataSession& session, const std::vector<qint64>& positions);

}  // namespace mivo::navigator

namespace mivo::navigator {
// Posts a stock movement again through `lagbuchen` (same position, article, place, parcel, date,
// measures, batch and reservation; no automatic reversal): negated with the text "Storno " and
// the movement's to reverse it, or as it was. Returns the new movement, 0 for a row that
// changed no parcel. StepRefused when the routine refuses.
qint64 repost(db::Database& db, int user, const stock::PostingSettings& settings, qint64 movement, bool reverse);
// `pos_pruefen` over the documents; StepRefused when the recheck is not available or refuses.
void recheckDocuments(db::DataSession& session, const QList<qint64>& documents);
// The sales documents of a payment: those naming it and the one it was for, ascending (deleted
// payments included).
QList<qint64> paymentDocuments(db::DataSession& session, qint64 payment);
}  // namespace mivo::navigator
