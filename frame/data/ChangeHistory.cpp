/*
 * Turns each row written by a commit into its log entries, using the commit's own context for the
 * inserts. Control enters at afterWrite, which passes the change to rh and, for a deletion or
 * restore, to rhdelete as well; their results together decide whether a folder link is stamped.
 * The switches that turn the two logs on or off are looked up per session, while the fallback user
 * and the workstation come from the one shared object.
 */
#include "frame/data/ChangeHistory.h"

#include "platform/os/Workstation.h"

#include "frame/data/HistorySwitches.h"
#include "frame/data/HistoryText.h"
#include "frame/data/RoutineChain.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"

#include <QDateTime>
#include <algorithm>
#include <array>
#include <QSet>
#include <QSqlQuery>
#include "schema/Fields.h"

namespace mivo::frame {

namespace F = mivo::fields;
namespace H = F::histuser;
namespace K = F::aenderung_katzuordnung;
namespace L = F::loeschprotokoll;

namespace {

const QString kFolderLinks = F::katzuordnung::kTable;

// Tables whose writes never get a history row although they have the delete step.
bool historySkipped(const QString& name) {
    // Asked for every row written: compared in place, without a lower-case copy of the name.
    static const QString skipped[] = {
        H::kTable,           F::sperren::kTable, F::ntabelle::kTable,   F::papierkorb::kTable,
        F::adrmatch::kTable, F::loesch::kTable,  F::auferinner::kTable, F::columnsort::kTable};
    return std::any_of(std::begin(skipped), std::end(skipped),
                       [&](const QString& s) { return s.compare(name, Qt::CaseInsensitive) == 0; });
}

// The places of a log table's fields, looked up once per layout: every row written adds one.
template <std::size_t N>
class LogFields {
public:
    explicit LogFields(std::array<const char*, N> names) : names_(names) {}
    const std::array<int, N>& of(const db::TableMeta& t) {
        // The address of the layout alone does not prove it is the same one, since its field list
        // may have been rebuilt in place. The field storage and the count are therefore compared
        // too, and the names are looked up again when one of the three differs.
        if (table_ != &t || data_ != t.fields.data() || count_ != t.fields.size()) {
            for (std::size_t i = 0; i < N; ++i)
                at_[i] = db::requiredFieldIndex(t, QString::fromLatin1(names_[i]));
            table_ = &t;
            data_ = t.fields.data();
            count_ = t.fields.size();
        }
        return at_;
    }

private:
    std::array<const char*, N> names_;
    std::array<int, N> at_{};
    const db::TableMeta* table_ = nullptr;
    const db::FieldMeta* data_ = nullptr;
    std::size_t count_ = 0;
};

bool isFolderLink(const db::RowChange& change) {
    return change.table->name.compare(kFolderLinks, Qt::CaseInsensitive) == 0;
}

// The row's id: its key, else the value of its first field when that is a number.
qint64 rowId(const db::RowChange& change) {
    // A table with a key field returns its id even when that is 0; only a key-less table goes on
    // to its first field.
    if (change.id != 0 || !change.table->keyField.isEmpty())
        return change.id;
    if (change.table->fields.empty() || change.newValues.empty())
        return 0;
    switch (change.table->fields.front().type) {
    case db::FieldType::Integer:
    case db::FieldType::Numeric:
        return change.newValues.front().toInt();
    default:
        return 0;
    }
}

bool anythingChanged(const db::RowChange& change) {
    // Inserts, deletions and restores count as a change without comparing any values.
    if (change.kind != db::RowChangeKind::Updated)
        return true;
    // The ready-made list of differing fields is used only when both value lists have the same
    // length. Otherwise the values are compared by position up to the shorter list: with 5 old and
    // 6 new values, the first 5 decide.
    if (change.differing && change.oldValues.size() == change.newValues.size())
        return !change.differing->empty();
    const std::size_t n = std::min(change.oldValues.size(), change.newValues.size());
    for (std::size_t i = 0; i < n; ++i)
        if (!(change.oldValues[i] == change.newValues[i]))
            return true;
    return false;
}

}  // namespace

ChangeHistory::ChangeHistory() : workstation_(os::workstationIdentification()) {}

void ChangeHistory::afterWrite(const db::RowChange& change, db::CommitContext& context) {
    if (!change.table || !change.table->history)
        return;
    bool stamp = rh(change, context);
    // rhdelete stands left of the ||, so it runs whatever rh returned. With the operands swapped,
    // a true from rh would skip the deletion log.
    if (change.kind == db::RowChangeKind::Deleted || change.kind == db::RowChangeKind::Restored)
        stamp = rhdelete(change, context) || stamp;
    // One true result is enough: with the history off and the deletion log on, a deleted folder
    // link is still stamped.
    if (stamp && isFolderLink(change))
        aenderung_katzuordnung(change.id, context);
}

bool ChangeHistory::rh(const db::RowChange& change, db::CommitContext& context) {
    // Both the table name and the alias are tested, so a match on either one keeps the row out of
    // the history.
    if (!change.table || change.table->readOnly || historySkipped(change.table->name) ||
        historySkipped(change.alias))
        return false;
    if (!historySwitches(context.session()).historyOn())
        return false;
    if (!anythingChanged(change))
        return false;
    const QString text = historyText(change);
    // An empty text writes no row, but the change still counts and true is returned, so a folder
    // link gets its stamp.
    if (!text.isEmpty()) {
        // The order of the names fixes what at[0] to at[7] mean in the row below; both lists must
        // be changed together.
        static LogFields<8> fields({H::nuser, H::dupdated, H::ctable, H::nrecno, H::nid, H::changes, H::crechner,
                                    H::programm});
        const db::TableMeta& t = context.session().tableMeta(kHistoryTable);
        const auto& at = fields.of(t);
        const db::FieldValue row[] = {
            {at[0], db::Value(qint64(context.options().userId > 0 ? context.options().userId : user_))},
            {at[1], db::Value(QDateTime::currentDateTime())},
            {at[2], db::Value(change.table->name)},
            {at[3], db::Value(qint64(change.recordNumber))},
            {at[4], db::Value(rowId(change))},
            {at[5], db::Value(text)},
            {at[6], db::Value(workstation_)},
            {at[7], db::Value(routineChain())}};
        context.insertRow(t, row);
    }
    return true;
}

bool ChangeHistory::rhdelete(const db::RowChange& change, db::CommitContext& context) {
    // Neither historySkipped nor historyOn is asked here, so a deletion that rh passes over can
    // still reach the deletion log.
    if (!change.table || !historySwitches(context.session()).deletionLogOn())
        return false;
    static LogFields<8> fields(
        {L::njahr, L::ctab, L::nrecno, L::cuser, L::tdatum, L::nloeid, L::lstatus, L::protokoll});
    // Taken once, so the year and the time in the row cannot disagree around New Year.
    const QDateTime now = QDateTime::currentDateTime();
    const qint64 id = change.table->keyField.isEmpty() ? 0 : change.id;
    const db::TableMeta& t = context.session().tableMeta(kDeletionLogTable);
    const auto& at = fields.of(t);
    // Table name and key share one field: key 42 of `adresse` becomes "adresse-42", and a key-less
    // table ends in "-0". The status is true for a deletion and false for a restore.
    const db::FieldValue row[] = {
        {at[0], db::Value(qint64(now.date().year()))},
        {at[1], db::Value(change.table->name + QLatin1Char('-') + QString::number(id))},
        {at[2], db::Value(qint64(change.recordNumber))},
        {at[3], db::Value(workstation_.left(30))},
        {at[4], db::Value(now)},
        {at[5], db::Value(id)},
        {at[6], db::Value(change.kind == db::RowChangeKind::Deleted)},
        {at[7], db::Value(routineChain())}};
    context.insertRow(t, row);
    return true;
}

void ChangeHistory::aenderung_katzuordnung(qint64 linkId, db::CommitContext& context) {
    db::Database& db = context.database();
    // The stamp takes the time from the commit context, whereas the two logs use the workstation's
    // clock.
    const QDateTime now = context.serverTime();
    // Should a link have several live stamp rows, the lowest key wins, so repeated changes keep
    // updating the same row.
    const QVariant stampId =
        db.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND \"row_deleted\" = %1 ORDER BY {} LIMIT 1",
                              K::aek_nid, K::kTable, K::aek_naktid, K::aek_nid)
                      .arg(db.falseLiteral()),
                  {linkId});
    // When no stamp row is found, or updateRow returns false, control falls through to the insert.
    if (stampId.isValid() && context.updateRow(kFolderLinkStampTable, stampId.toLongLong(), {{K::aek_dlaen2, now}}))
        return;
    context.insertRow(kFolderLinkStampTable, {{K::aek_naktid, linkId}, {K::aek_dlaen2, now}});
}

ChangeHistory& changeHistory() {
    static ChangeHistory history;
    return history;
}

}  // namespace mivo::frame
