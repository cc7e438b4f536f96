// Schema tool: new tenants and update runs from the command line.
//   mivo_schema_tool --neu <sqlite-file>     new tenant in a SQLite file
//   mivo_schema_tool --neu-pg                new tenant in the (empty) PostgreSQL database named by PG* variables
//   mivo_schema_tool --update <sqlite-file>  update run on a SQLite tenant
//   mivo_schema_tool --update-pg             update run on the PostgreSQL tenant named by PG* variables
//   mivo_schema_tool --script sqlite|pg      prints the DDL of a new tenant
//   mivo_schema_tool --kopie-pg <sqlite-file> copies a SQLite tenant into the PostgreSQL database named by PG* variables
// Only --neu creates: --update and --kopie-pg refuse (exit 1) what is not a tenant, and --neu
// refuses a file that already holds tables, both without changing the file.
// Exit codes: 0 done, 1 failed or refused, 2 usage, 3 another update is running.
#include "frame/core/TenantDatabase.h"
#include "platform/db/Database.h"
#include "schema/Ddl.h"
#include "schema/NewTenant.h"
#include "schema/TableCopy.h"
#include "schema/UpdateRun.h"

#include <QCoreApplication>
#include <QTextStream>
#include <exception>

using namespace mivo;

namespace {

int usage(QTextStream& err) {
    err << "usage: mivo_schema_tool --neu <file> | --neu-pg | --update <file> | --update-pg | --script sqlite|pg"
           " | --kopie-pg <file>\n";
    return 2;
}

std::optional<db::ConnectionInfo> connection(const QStringList& args, bool pg, QTextStream& err) {
    if (pg) {
        auto info = db::ConnectionInfo::postgresFromEnvironment();
        if (!info)
            err << "PostgreSQL: PGHOST/PGDATABASE fehlen\n";
        return info;
    }
    if (args.size() < 3)
        return std::nullopt;
    return db::ConnectionInfo::sqlite(args.at(2));
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTextStream out(stdout), err(stderr);
    const QStringList args = app.arguments();
    if (args.size() < 2)
        return usage(err);
    const QString mode = args.at(1);
    try {
        if (mode == QLatin1String("--script")) {
            if (args.size() < 3)
                return usage(err);
            const db::Engine e = args.at(2) == QLatin1String("pg") ? db::Engine::PostgreSQL : db::Engine::SQLite;
            for (const QString& s : schema::ddl::createScript(e, schema::Registry::instance()))
                out << s << ";\n";
            return 0;
        }
        if (mode == QLatin1String("--kopie-pg")) {
            const auto target = db::ConnectionInfo::postgresFromEnvironment();
            if (args.size() < 3 || !target)
                return usage(err);
            QString message;
            auto from = frame::openExistingTenant(db::ConnectionInfo::sqlite(args.at(2)), message);
            if (!from) {
                err << message << "\n";
                return 1;
            }
            auto to = db::Database::open(*target);
            const qint64 n = schema::copyTenant(*from, *to);
            out << n << " Datensätze nach " << target->describe() << " kopiert\n";
            return 0;
        }
        const bool pg = mode.endsWith(QLatin1String("-pg"));
        if (mode != QLatin1String("--neu") && mode != QLatin1String("--neu-pg") && mode != QLatin1String("--update") &&
            mode != QLatin1String("--update-pg"))
            return usage(err);
        const auto info = connection(args, pg, err);
        if (!info)
            return usage(err);
        if (mode.startsWith(QLatin1String("--neu"))) {
            schema::createTenantDatabase(*info);
            out << "Neuer Mandant angelegt: " << info->describe() << "\n";
            return 0;
        }
        QString message;
        auto db = frame::openExistingTenant(*info, message);
        if (!db) {
            err << message << "\n";
            return 1;
        }
        schema::UpdateOptions options;
        options.progress = [&](const QString& text) { out << text << "\n"; };
        const schema::UpdateResult r = schema::UpdateRun(*db).run(options);
        if (r.status == schema::UpdateResult::Status::Locked) {
            err << r.message << "\n";
            return 3;
        }
        if (!r.ok())
            err << r.text() << "\n";
        return r.ok() ? 0 : 1;
    } catch (const std::exception& e) {
        err << QString::fromUtf8(e.what()) << "\n";
        return 1;
    }
}
