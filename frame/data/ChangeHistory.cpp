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

// The field names of the log rows, made once: every row written adds one.
struct LogNames {
    QString nuser = H::nuser, dupdated = H::dupdated, ctable = H::ctable, nrecno = H::nrecno, nid = H::nid,
            changes = H::changes, crechner = H::crechner, programm = H::programm;
    QString njahr = L::njahr, ctab = L::ctab, lnrecno = L::nrecno, cuser = L::cuser, tdatum = L::tdatum,
            nloeid = L::nloeid, lstatus = L::lstatus, protokoll = L::protokoll;
};
const LogNames& logNames() {
    static const LogNames names;
    return names;
}

bool isFolderLink(const db::RowChange& change) {
    return change.table->name.compare(kFolderLinks, Qt::CaseInsensitive) == 0;
}

// The row's id: its key, else the value of its first field when that is a number.
qint64 rowId(const db::RowChange& change) {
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
    if (change.kind != db::RowChangeKind::Updated)
        return true;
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
    if (change.kind == db::RowChangeKind::Deleted || change.kind == db::RowChangeKind::Restored)
        stamp = rhdelete(change, context) || stamp;
    if (stamp && isFolderLink(change))
        aenderung_katzuordnung(change.id, context);
}

bool ChangeHistory::rh(const db::RowChange& change, db::CommitContext& context) {
    if (!change.table || change.table->readOnly || historySkipped(change.table->name) ||
        historySkipped(change.alias))
        return false;
    if (!historySwitches(context.session()).historyOn())
        return false;
    if (!anythingChanged(change))
        return false;
    const QString text = historyText(change);
    if (!text.isEmpty()) {
        const LogNames& n = logNames();
        context.insertRow(kHistoryTable,
                          {{n.nuser, context.options().userId > 0 ? context.options().userId : user_},
                           {n.dupdated, QDateTime::currentDateTime()},
                           {n.ctable, change.table->name},
                           {n.nrecno, change.recordNumber},
                           {n.nid, rowId(change)},
                           {n.changes, text},
                           {n.crechner, workstation_},
                           {n.programm, routineChain()}});
    }
    return true;
}

bool ChangeHistory::rhdelete(const db::RowChange& change, db::CommitContext& context) {
    if (!change.table || !historySwitches(context.session()).deletionLogOn())
        return false;
    const QDateTime now = QDateTime::currentDateTime();
    const qint64 id = change.table->keyField.isEmpty() ? 0 : change.id;
    const LogNames& n = logNames();
    context.insertRow(kDeletionLogTable,
                      {{n.njahr, now.date().year()},
                       {n.ctab, change.table->name + QLatin1Char('-') + QString::number(id)},
                       {n.lnrecno, change.recordNumber},
                       {n.cuser, workstation_.left(30)},
                       {n.tdatum, now},
                       {n.nloeid, id},
                       {n.lstatus, change.kind == db::RowChangeKind::Deleted},
                       {n.protokoll, routineChain()}});
    return true;
}

void ChangeHistory::aenderung_katzuordnung(qint64 linkId, db::CommitContext& context) {
    db::Database& db = context.database();
    const QDateTime now = context.serverTime();
    const QVariant stampId =
        db.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND \"row_deleted\" = %1 ORDER BY {} LIMIT 1",
                              K::aek_nid, K::kTable, K::aek_naktid, K::aek_nid)
                      .arg(db.falseLiteral()),
                  {linkId});
    if (stampId.isValid() && context.updateRow(kFolderLinkStampTable, stampId.toLongLong(), {{K::aek_dlaen2, now}}))
        return;
    context.insertRow(kFolderLinkStampTable, {{K::aek_naktid, linkId}, {K::aek_dlaen2, now}});
}

ChangeHistory& changeHistory() {
    static ChangeHistory history;
    return history;
}

}  // namespace mivo::frame
