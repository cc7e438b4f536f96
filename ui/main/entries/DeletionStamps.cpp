#include "ui/main/entries/DeletionStamps.h"

#include "frame/data/SaveStamps.h"
#include "platform/db/CommitPipeline.h"
#include "platform/db/DataSession.h"

#include <QDateTime>

namespace mivo::nav {

namespace {

int dateTimeField(const db::TableMeta& table, const QString& name) {
    const db::FieldMeta* f = table.field(name);
    return f && f->type == db::FieldType::DateTime ? int(f - table.fields.data()) : -1;
}

class DeletionStamps : public db::CommitHook {
public:
    void beforeWrite(db::RowChange& change, db::CommitContext& context) override {
        if (!change.table || change.table->readOnly ||
            (change.kind != db::RowChangeKind::Deleted && change.kind != db::RowChangeKind::Restored))
            return;
        const QString prefix = frame::stampPrefix(*change.table);
        if (prefix.isEmpty())
            return;
        if (const int local = dateTimeField(*change.table, prefix + QStringLiteral("_dlaen")); local >= 0) {
            const QDateTime now = QDateTime::currentDateTime();
            change.newValues[std::size_t(local)] = db::Value(QDateTime(now.date(), QTime(now.time().hour(), now.time().minute(), now.time().second())));
        }
        if (const int server = dateTimeField(*change.table, prefix + QStringLiteral("_dlaen2")); server >= 0)
            change.newValues[std::size_t(server)] = db::Value(context.serverTime());
    }
};

}  // namespace

void attachDeletionStamps(db::DataSession& session) {
    static DeletionStamps stamps;  // no state of its own: one serves every session
    for (db::CommitHook* h : session.pipeline().hooks())
        if (h == &stamps)
            return;
    session.pipeline().add(&stamps);
}

}  // namespace mivo::nav
