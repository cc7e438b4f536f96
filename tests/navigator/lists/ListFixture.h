/*
 * Gives list tests a scratch tenant on a chosen engine and a short way from inserted rows to the
 * finished list. ListTenant opens a connection and creates the tables, and its helpers add rows
 * through insert(). request() describes a list over a connection, runList() builds the query,
 * fetches its cells and packs them into a ResultSet, and idsOf() reduces that to ids for
 * comparing. A request merely points at its connection, so the tenant has to outlive it.
 */
#pragma once

#include "tests/support/SchemaTables.h"

#include "platform/db/Database.h"
#include "schema/Ddl.h"
#include "schema/Registry.h"
#include "tests/support/TestDatabases.h"
#include "navigator/lists/ListBuild.h"
#include "navigator/lists/ListCache.h"

#include <QDate>
#include <QSqlQuery>
#include <memory>

namespace mivo::test {

// A tenant with the tables the sales and address lists read, as the schema declares them.
struct ListTenant {
    // connect() uses scratch, so it may run only once the initializer list has built it. It also
    // sets the catalog before the tables are created.
    explicit ListTenant(db::Engine engine) : scratch(engine) {
        db = connect();
        createSchemaTables(*db, {QStringLiteral("auftrag"), QStringLiteral("adresse"), QStringLiteral("auftragzusatz"), QStringLiteral("auftragsarten"), QStringLiteral("person"), QStringLiteral("auftragdetail"), QStringLiteral("adtzusatz"),
                                 QStringLiteral("umsatzsteuer"), QStringLiteral("prioritäten"), QStringLiteral("kundenstati"), QStringLiteral("preisgrp"), QStringLiteral("kdzusatz"), QStringLiteral("felder"), QStringLiteral("kdfelder"),
                                 QStringLiteral("katzuordnung"), QStringLiteral("kategorien"), QStringLiteral("papierkorb"), QStringLiteral("aufgaben"), QStringLiteral("zahlungen"), QStringLiteral("kennzeichen")});
    }
    // A call opens a further connection to the same scratch database, owned by the caller. Passed
    // as `on` to insert() or file(), it writes from outside the tenant's own connection.
    std::unique_ptr<db::Database> connect() {
        auto d = scratch.connect();
        d->setCatalog(&schema::Registry::instance());
        return d;
    }
    // Inserts one row of named values (the rest takes the column defaults).
    void insert(const QString& table, const std::vector<std::pair<QString, QVariant>>& values, db::Database* on = nullptr) {
        // Names, marks and parameters grow in step, so the n-th mark takes the n-th value. At
        // least one pair is needed, otherwise the column list would be empty.
        QStringList cols, marks;
        QVariantList params;
        for (const auto& [c, v] : values) {
            cols << db::Database::quote(c);
            marks << QStringLiteral("?");
            params << v;
        }
        (on ? *on : *db).exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                  .arg(db::Database::quote(table), cols.join(u','), marks.join(u',')),
                              params);
    }
    void document(qint64 id, int kind, const QString& nr, qint64 customer, const QDate& date,
                  std::vector<std::pair<QString, QVariant>> more = {}) {
        // The fixed columns go in front of the caller's. `more` must not repeat one of them, or
        // the INSERT would name that column twice.
        more.insert(more.begin(), {{"auf_nid", id}, {"auf_nstatus", kind}, {"auf_cfaufnr", nr}, {"auf_nadrid", customer},
                                   {"auf_deing", date}});
        insert(QStringLiteral("auftrag"), more);
    }
    void address(qint64 id, const QString& match, const QString& firm, qint64 mainId = 0) {
        insert(QStringLiteral("adresse"), {{"adr_nid", id}, {"adr_cmatch", match}, {"adr_cfirma", firm}, {"adr_nadrid", mainId}});
    }
    void folder(qint64 id, int type, const QString& text, const QString& parent = {}, bool withoutFiling = false,
                qint64 standsFor = 0) {
        // The key is the id as text: folder 12 gets the key "12".
        insert(QStringLiteral("kategorien"), {{"kat_nid", id}, {"kat_ntyp", type}, {"kat_ctext", text},
                                             {"kat_ckey", QString::number(id)}, {"kat_cparent", parent},
                                             {"kat_lohne", withoutFiling}, {"kat_nid2", standsFor}});
    }
    void file(qint64 linkId, qint64 folderId, qint64 entry, int type, db::Database* on = nullptr) {
        insert(QStringLiteral("katzuordnung"), {{"akt_nid", linkId}, {"akt_nkatid", folderId}, {"akt_nzuord", entry}, {"akt_nstatus", type}}, on);
    }

    // Declared before db and therefore destroyed after it, so the connection closes while the
    // scratch database object still exists.
    ScratchDatabase scratch;
    std::unique_ptr<db::Database> db;
};

// A request for a list of `table` under a registry row with `filter`.
inline navigator::lists::ListRequest request(db::Database& db, int type, const QString& table, const QString& idField,
                                  const QString& filter = {}) {
    navigator::lists::ListRequest r;
    r.db = &db;
    r.typeCode = type;
    r.nodeKey = QStringLiteral("K%1").arg(type);
    r.nodeText = QStringLiteral("Knoten");
    r.registryKey = r.nodeKey;
    r.table = table;
    r.idField = idField;
    r.registryFilter = filter;
    // A fixed user and day keep results the same whenever the tests run.
    r.userId = 7;
    r.date = QDate(2024, 5, 15);
    return r;
}

// The ids a list shows, in list order.
inline std::vector<qint64> idsOf(const navigator::lists::ResultSet& rows) {
    std::vector<qint64> ids;
    for (int r = 0; r < rows.rowCount(); ++r)
        ids.push_back(rows.id(r));
    return ids;
}

// Runs a request in full and answers its rows.
inline navigator::lists::ResultSet runList(const navigator::lists::ListRequest& r, const navigator::lists::FolderSet& folders = navigator::lists::FolderSet()) {
    // Names, kinds and id column come from the same query that is rendered, so the fetched cells
    // line up with the columns. Both r.db and built.query are dereferenced here and must be set.
    navigator::lists::BuiltList built = navigator::lists::buildList(r, folders);
    navigator::lists::ResultSet rows(built.query->resultNames(), built.query->resultKinds(), built.query->idColumn());
    rows.setRows(navigator::lists::ResultSet::fetch(*r.db, built.query->render(), built.query->resultKinds()));
    return rows;
}

}  // namespace mivo::test
