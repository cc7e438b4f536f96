#include "app/SqlImport.h"

#include "frame/core/TenantDatabase.h"
#include "frame/dialogs/MessageService.h"
#include "frame/errors/UserError.h"
#include "masters/settings/Passwortschutz.h"
#include "platform/db/Database.h"
#include "platform/db/Value.h"
#include "schema/Introspection.h"
#include "schema/Registry.h"
#include "schema/TableCopy.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace mivo::app {

namespace {

const QString kTitle = QStringLiteral("sqlimport");

int refuse(const QString& text) {
    frame::basemsgbox(text + QStringLiteral(" Es wurde nichts kopiert."), frame::IconStop, kTitle);
    return 1;
}

// Every row of a table as text, in key order (sorted for a table without key).
QStringList tableRows(db::Database& database, const db::TableMeta& table, const std::vector<db::FieldMeta>& columns) {
    QStringList names;
    for (const db::FieldMeta& f : columns)
        names << db::Database::quote(f.name);
    const QString order = table.keyField.isEmpty() ? QString() : QStringLiteral(" ORDER BY %1").arg(db::Database::quote(table.keyField));
    QSqlQuery q = database.exec(
        QStringLiteral("SELECT %1 FROM %2%3").arg(names.join(QStringLiteral(", ")), db::Database::quote(table.name), order));
    QStringList rows;
    while (q.next()) {
        QStringList values;
        for (int i = 0; i < int(columns.size()); ++i) {
            const db::Value v = db::fromStorage(columns[std::size_t(i)], q.value(i));
            values << (v.type() == db::FieldType::General ? QString::fromLatin1(v.toBytes().toHex()) : v.toString());
        }
        rows << values.join(QChar(0x1f));
    }
    if (table.keyField.isEmpty())
        rows.sort();
    return rows;
}

// The key counters of the source, carried into the target's (documented layout: "tbl",
// "next_id" = the last key reserved): a key the source had handed out but never stored is not
// issued again by the copy either.
void keepKeyCounters(db::Database& source, db::Database& target) {
    if (source.engine() != db::Engine::SQLite)
        return;
    const QString file = db::Database::idCounterFile(source.connectionInfo().path);
    if (!QFileInfo::exists(file))
        return;
    auto counters = db::Database::openReadOnly(db::ConnectionInfo::sqlite(file));
    if (!counters->tableExists(QStringLiteral("mivo_ids")))
        return;
    QSqlQuery q = counters->exec(QStringLiteral("SELECT \"tbl\", \"next_id\" FROM \"mivo_ids\""));
    db::Transaction tx(target);
    target.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS \"mivo_ids\" (\"tbl\" VARCHAR(128) NOT NULL PRIMARY KEY, "
                               "\"next_id\" BIGINT NOT NULL)"));
    while (q.next())
        target.exec(QStringLiteral("INSERT INTO \"mivo_ids\" (\"tbl\", \"next_id\") VALUES (?, ?) ON CONFLICT (\"tbl\") "
                                   "DO UPDATE SET \"next_id\" = GREATEST(\"mivo_ids\".\"next_id\", EXCLUDED.\"next_id\")"),
                    {q.value(0).toString(), q.value(1).toLongLong()});
    tx.commit();
}

}  // namespace

QStringList compareTenants(db::Database& a, db::Database& b) {
    QStringList differences;
    const schema::Registry& registry = schema::Registry::instance();
    for (const schema::TableSpec& spec : registry.tables()) {
        const bool inA = a.tableExists(spec.name);
        if (inA != b.tableExists(spec.name)) {
            differences << QStringLiteral("%1: fehlt in einer der Datenbanken").arg(spec.name);
            continue;
        }
        if (!inA)
            continue;
        const db::TableMeta* table = registry.table(spec.name);
        const auto columnsA = schema::tableColumns(a, spec.name);
        const auto columnsB = schema::tableColumns(b, spec.name);
        std::vector<db::FieldMeta> columns;
        for (const db::FieldMeta& f : table->fields)
            if (schema::findColumn(columnsA, f.name) && schema::findColumn(columnsB, f.name))
                columns.push_back(f);
        db::FieldMeta version;
        version.name = QStringLiteral("row_version");
        version.type = db::FieldType::Integer;
        db::FieldMeta deleted;
        deleted.name = QStringLiteral("row_deleted");
        deleted.type = db::FieldType::Logical;
        columns.push_back(version);
        columns.push_back(deleted);
        const QStringList rowsA = tableRows(a, *table, columns);
        const QStringList rowsB = tableRows(b, *table, columns);
        if (rowsA.size() != rowsB.size()) {
            differences << QStringLiteral("%1: %2 statt %3 Datensätze").arg(spec.name).arg(rowsB.size()).arg(rowsA.size());
            continue;
        }
        for (int i = 0; i < rowsA.size(); ++i)
            if (rowsA.at(i) != rowsB.at(i)) {
                differences << QStringLiteral("%1: Datensatz %2 weicht ab").arg(spec.name).arg(i + 1);
                break;
            }
    }
    return differences;
}

int sqlImport(const QString& sourceFolder, const QString& targetFolder) {
    db::ConnectionInfo sourceInfo;
    QString message;
    if (!frame::tenantConnection(sourceFolder, sourceInfo, message))
        return refuse(message);
    if (sourceInfo.engine != db::Engine::SQLite)
        return refuse(QStringLiteral("Der Datenordner %1 ist kein SQLite-Mandant; sqlimport kopiert nur einen "
                                     "SQLite-Mandanten auf den Server.")
                          .arg(QDir::toNativeSeparators(sourceFolder)));
    db::ConnectionInfo info;
    if (!QFileInfo::exists(QDir(targetFolder).filePath(frame::kServerConfigFile)))
        return refuse(QStringLiteral("Im Zielordner %1 liegt keine Serverkonfiguration %2.")
                          .arg(QDir::toNativeSeparators(targetFolder), frame::kServerConfigFile));
    if (!frame::tenantConnection(targetFolder, info, message))
        return refuse(message);
    if (info.engine != db::Engine::PostgreSQL)
        return refuse(QStringLiteral("Das Ziel %1 ist keine PostgreSQL-Datenbank.").arg(info.describe()));
    std::unique_ptr<db::Database> target;
    try {
        target = db::Database::open(info);
        const QStringList present = schema::tableNames(*target);
        if (!present.isEmpty())
            return refuse(QStringLiteral("Die Zieldatenbank %1 ist nicht leer (%2 Tabellen); sqlimport kopiert nur in eine "
                                         "leere Datenbank.")
                              .arg(info.describe())
                              .arg(present.size()));
    } catch (const std::exception& e) {
        return refuse(QStringLiteral("Die Zieldatenbank %1 ist nicht erreichbar: %2").arg(info.describe(), frame::userErrorMessage(e)));
    }
    // The source is opened only once the target is known to take the copy.
    auto source = frame::openExistingTenant(sourceInfo, message);
    if (!source)
        return refuse(message);
    try {
        const qint64 rows = schema::copyTenant(*source, *target);
        keepKeyCounters(*source, *target);
        // The protected passwords of the settings file stay readable on the server.
        masters::settings::geheimnisKopieren(*source, *target);
        const QStringList differences = compareTenants(*source, *target);
        if (!differences.isEmpty()) {
            frame::detailmsgbox(QStringLiteral("Die Kopie nach %1 stimmt nicht mit dem Mandanten überein. Bitte die "
                                               "Zieldatenbank löschen und sqlimport erneut ausführen.")
                                    .arg(info.describe()),
                                differences.join(QLatin1Char('\n')), frame::IconStop, kTitle);
            return 1;
        }
        frame::basemsgbox(QStringLiteral("%1 Datensätze nach %2 kopiert; jede Tabelle wurde verglichen und stimmt überein.")
                              .arg(rows)
                              .arg(info.describe()),
                          frame::IconInformation, kTitle);
        return 0;
    } catch (const std::exception&) {
        frame::reportError(QStringLiteral("Die Kopie nach %1 ist nicht vollständig. Bitte die Zieldatenbank löschen und "
                                          "sqlimport erneut ausführen.")
                               .arg(info.describe()),
                           std::current_exception(), QStringLiteral("sqlimport"), kTitle);
        return 1;
    }
}

}  // namespace mivo::app
