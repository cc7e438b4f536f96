#include "app/SchemaUpdateService.h"

#include "frame/login/SchemaUpdate.h"
#include "schema/UpdateRun.h"
#include "schema/UpdateTrigger.h"

namespace mivo::app {

namespace {
class SchemaLayerUpdate : public frame::SchemaUpdate {
public:
    QString programStamp(const QDateTime& programFileTime) const override {
        return schema::programStamp(programFileTime);
    }
    bool updateDue(const QDateTime& programFileTime, const QString& storedStamp, const QString& cfgText) const override {
        return schema::updateDue(programFileTime, storedStamp, cfgText, false);
    }
    bool schemaBehind(db::Database& db) const override { return schema::schemaBehind(db); }
    Outcome run(db::Database& db, const QString& programVersion,
                const std::function<void(const QString&)>& progress) override {
        schema::UpdateOptions options;
        options.programVersion = programVersion;
        options.progress = progress;
        const schema::UpdateResult result = schema::UpdateRun(db).run(options);
        Outcome out;
        out.message = result.message;
        switch (result.status) {
        case schema::UpdateResult::Status::Done:
            out.status = Outcome::Status::Done;
            break;
        case schema::UpdateResult::Status::Incomplete:
            out.status = Outcome::Status::Incomplete;
            break;
        case schema::UpdateResult::Status::Locked:
            out.status = Outcome::Status::Locked;
            break;
        }
        for (const schema::StepFailure& f : result.failures)
            out.failures << f.table + QStringLiteral(": ") + f.message;
        out.notes = result.notes;
        return out;
    }
};
}  // namespace

void registerSchemaUpdate() {
    static SchemaLayerUpdate update;
    frame::setSchemaUpdate(&update);
}

}  // namespace mivo::app
