#include "schema/UpdateRun.h"

#include "schema/SchemaStamp.h"
#include "schema/TableStep.h"
#include "schema/UpdateLock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <exception>

namespace mivo::schema {

using db::Database;

QStringList obsoleteTables() { return {QStringLiteral("artikelsuch")}; }

void runPrologue(const UpdateOptions& options) {
    if (!options.programFile.isEmpty()) {
        const QFileInfo program(options.programFile);
        QDir folder = program.absoluteDir();
        QFile::remove(folder.filePath(program.completeBaseName() + QStringLiteral("update.txt")));
        folder.mkpath(QStringLiteral("symbole"));
    }
    if (options.getSetting && options.saveSetting && options.getSetting(QStringLiteral("schlussrg")) == QLatin1String("1")) {
        options.saveSetting(QStringLiteral("ar_kumuliert"), QStringLiteral("1"));
        options.saveSetting(QStringLiteral("schlussrg"), QStringLiteral("0"));
    }
}

bool schemaBehind(Database& db, const Registry& registry) {
    const auto s = stamp::read(db);
    return !s || s->registryHash != registry.hash() || s->schemaVersion != kSchemaVersion;
}

QString UpdateResult::text() const {
    switch (status) {
    case Status::Done:
        return notes.join(QLatin1Char('\n'));
    case Status::Locked:
        return message;
    case Status::Incomplete:
        break;
    }
    QString out = QStringLiteral("Die Aktualisierung der Datenbank ist unvollständig und wird beim nächsten Start fortgesetzt.");
    for (const StepFailure& f : failures)
        out += QStringLiteral("\n") + (f.table.isEmpty() ? f.message : f.table + QStringLiteral(": ") + f.message);
    for (const QString& n : notes)
        out += QStringLiteral("\n") + n;
    return out;
}

UpdateRun::UpdateRun(Database& db, const Registry& registry) : db_(db), registry_(registry) {}

UpdateResult UpdateRun::run(const UpdateOptions& options) {
    UpdateResult result;
    if (db_.inTransaction()) {  // the steps must be able to commit on their own
        result.status = UpdateResult::Status::Incomplete;
        result.failures.push_back({QString(), QStringLiteral("Die Aktualisierung kann nicht innerhalb einer Transaktion laufen.")});
        return result;
    }
    // The lock comes first: nothing of the run, its prologue included, may run twice at once.
    UpdateLock lock(db_.connectionInfo());
    if (!lock.tryAcquire()) {
        result.status = UpdateResult::Status::Locked;
        result.message = updateRunningMessage();
        return result;
    }
    auto step = [&](const QString& table, const std::function<void()>& work) {
        try {
            db::Transaction tx(db_, Database::TxMode::Immediate);
            // A table another workstation holds makes the step fail after a while instead of
            // waiting for ever; the next run tries it again.
            if (db_.engine() == db::Engine::PostgreSQL)
                db_.exec(QStringLiteral("SET LOCAL lock_timeout = '15s'"));
            work();
            tx.commit();
        } catch (const std::exception& e) {
            result.failures.push_back({table, QString::fromUtf8(e.what())});
        }
    };
    runPrologue(options);
    step(QStringLiteral("sys_schema"), [&] { stamp::ensureTables(db_); });
    if (!result.failures.empty()) {
        result.status = UpdateResult::Status::Incomplete;
        return result;
    }
    step(obsoleteTables().join(QStringLiteral(", ")), [&] {
        for (const QString& t : obsoleteTables())
            if (!registry_.spec(t) && db_.tableExists(t)) {
                db_.exec(QStringLiteral("DROP TABLE %1").arg(Database::quote(t)));
                ++result.statements;
            }
    });
    QSet<QString> failed;
    for (const TableSpec& t : registry_.tables()) {
        const size_t before = result.failures.size();
        QStringList notes;
        step(t.name, [&] {
            TableStep ts(db_, t, options.programVersion, options.progress);
            ts.structure();
            result.statements += ts.statements();
            notes = ts.notes();
        });
        if (result.failures.size() == before)
            result.notes << notes;  // a rolled-back step changed nothing
        if (result.failures.size() != before)
            failed.insert(t.name);
    }
    for (const TableSpec& t : registry_.tables()) {
        if (failed.contains(t.name) || !TableStep::hasSecondPhase(t))
            continue;
        step(t.name, [&] {
            TableStep ts(db_, t, options.programVersion, options.progress);
            ts.migrations();
            result.statements += ts.statements();
        });
    }
    if (!result.failures.empty()) {
        result.status = UpdateResult::Status::Incomplete;
        return result;
    }
    // The stamp only after every step: a failed step is tried again by the next run.
    const auto current = stamp::read(db_);
    if (!current || current->registryHash != registry_.hash() || current->schemaVersion != kSchemaVersion ||
        current->programVersion != options.programVersion) {
        step(QStringLiteral("sys_schema"), [&] { stamp::write(db_, registry_.hash(), options.programVersion); });
        if (!result.failures.empty())
            result.status = UpdateResult::Status::Incomplete;
    }
    if (options.progress)
        options.progress(QStringLiteral("Fertig"));
    return result;
}

}  // namespace mivo::schema
