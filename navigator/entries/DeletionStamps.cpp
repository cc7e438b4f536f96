#include "navigator/entries/DeletionStamps.h"

#include "frame/data/SaveStamps.h"
#include "platform/db/CommitPipeline.h"
#include "platform/db/DataSession.h"

#include <QDateTime>
#include <mutex>
#include <unordered_map>

namespace mivo::navigator {

namespace {

int dateTimeField(const db::TableMeta& table, const QString& name) {
    const db::FieldMeta* f = table.field(name);
    return f && f->type == db::FieldType::DateTime ? int(f - table.fields.data()) : -1;
}

// The places of a table's two deletion stamps, looked up once per layout: a delete stamps every
// marked row of its dependents.
struct StampPlaces {
    const db::FieldMeta* data = nullptr;
    std::size_t count = 0;
    QString table;
    int local = -1;
    int server = -1;
};

class DeletionStamps : public db::CommitHook {
public:
    void beforeWrite(db::RowChange& change, db::CommitContext& context) override {
        if (!change.table || change.table->readOnly ||
            (change.kind != db::RowChangeKind::Deleted && change.kind != db::RowChangeKind::Restored))
            return;
        const StampPlaces at = placesOf(*change.table);
        if (at.local >= 0) {
            const QDateTime now = QDateTime::currentDateTime();
            change.newValues[std::size_t(at.local)] = db::Value(QDateTime(now.date(), QTime(now.time().hour(), now.time().minute(), now.time().second())));
        }
        if (at.server >= 0)
            change.newValues[std::size_t(at.server)] = db::Value(context.serverTime());
    }

private:
    StampPlaces placesOf(const db::TableMeta& table) {
        const std::lock_guard<std::mutex> guard(mutex_);
        StampPlaces& p = places_[&table];
        // The name as well: a table made anew may take the address of one gone.
        if (p.data == table.fields.data() && p.count == table.fields.size() && p.table == table.name)
            return p;
        p = StampPlaces{table.fields.data(), table.fields.size(), table.name};
        if (const QString prefix = frame::stampPrefix(table); !prefix.isEmpty()) {
            p.local = dateTimeField(table, prefix + QStringLiteral("_dlaen"));
            p.server = dateTimeField(table, prefix + QStringLiteral("_dlaen2"));
        }
        return p;
    }

    std::mutex mutex_;  // one hook serves the sessions of every thread
    std::unordered_map<const db::TableMeta*, StampPlaces> places_;
};

}  // namespace

void attachDeletionStamps(db::DataSession& session) {
    static DeletionStamps stamps;  // only its cache of field places: one serves every session
    for (db::CommitHook* h : session.pipeline().hooks())
        if (h == &stamps)
            return;
    session.pipeline().add(&stamps);
}

}  // namespace mivo::navigator
