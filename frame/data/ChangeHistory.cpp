#include "frame/data/ChangeHistory.h"

#include "platform/os/Workstation.h"

#include "frame/data/HistorySwitches.h"
#include "frame/data/HistoryText.h"
#include "frame/data/RoutineChain.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"

#include <QDateTime>
#include <algorithm>
#include <QSet>
#include <QSqlQuery>
#include "schema/Fields.h"

namespace mivo::frame {

namespace F = mivo::fields;

namespace {

const QString kFolderLinks = F::katzuordnung::kTable;

// Tables whose writes never get a history row although they have the delete step.
bool historySkipped(const QString& name) {
    static const QSet<QString> skipped{
        QStringLiteral("HISTUSER"), QStringLiteral("SPERREN"),   QStringLiteral("NTABELLE"),
        QStringLiteral("PAPIERKORB"), QStringLiteral("ADRMATCH"), QStringLiteral("LOESCH"),
        QStringLiteral("AUFERINNER"), QStringLiteral("COLUMNSORT")};
    return skipped.contains(name.toUpper());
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
        context.insertRow(kHistoryTable,
                          {{QStringLiteral("nuser"), context.options().userId > 0 ? context.options().userId : user_},
                           {QStringLiteral("dupdated"), QDateTime::currentDateTime()},
                           {QStringLiteral("ctable"), change.table->name},
                           {QStringLiteral("nrecno"), change.recordNumber},
                           {QStringLiteral("nid"), rowId(change)},
                           {QStringLiteral("changes"), text},
                           {QStringLiteral("crechner"), workstation_},
                           {QStringLiteral("programm"), routineChain()}});
    }
    return true;
}

bool ChangeHistory::rhdelete(const db::RowChange& change, db::CommitContext& context) {
    if (!change.table || !historySwitches(context.session()).deletionLogOn())
        return false;
    const QDateTime now = QDateTime::currentDateTime();
    const qint64 id = change.table->keyField.isEmpty() ? 0 : change.id;
    context.insertRow(kDeletionLogTable,
                      {{QStringLiteral("njahr"), now.date().year()},
                       {QStringLiteral("ctab"), change.table->name + QLatin1Char('-') + QString::number(id)},
                       {QStringLiteral("nrecno"), change.recordNumber},
                       {QStringLiteral("cuser"), workstation_.left(30)},
                       {QStringLiteral("tdatum"), now},
                       {QStringLiteral("nloeid"), id},
                       {QStringLiteral("lstatus"), change.kind == db::RowChangeKind::Deleted},
                       {QStringLiteral("protokoll"), routineChain()}});
    return true;
}

void ChangeHistory::aenderung_katzuordnung(qint64 linkId, db::CommitContext& context) {
    db::Database& db = context.database();
    const QDateTime now = context.serverTime();
    const QVariant stampId = db.scalar(
        QStringLiteral("SELECT \"aek_nid\" FROM \"aenderung_katzuordnung\" WHERE \"aek_naktid\" = ? "
                       "AND \"row_deleted\" = %1 ORDER BY \"aek_nid\" LIMIT 1")
            .arg(db.falseLiteral()),
        {linkId});
    if (stampId.isValid() &&
        context.updateRow(kFolderLinkStampTable, stampId.toLongLong(),
                          {{F::aenderung_katzuordnung::aek_dlaen2, now}}))
        return;
    context.insertRow(kFolderLinkStampTable,
                      {{F::aenderung_katzuordnung::aek_naktid, linkId}, {F::aenderung_katzuordnung::aek_dlaen2, now}});
}

ChangeHistory& changeHistory() {
    static ChangeHistory history;
    return history;
}

}  // namespace mivo::frame
