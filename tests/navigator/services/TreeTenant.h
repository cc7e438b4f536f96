/*
 * Extends the navigator's test database with further tables and gives tests short calls for
 * filling the tree. folder() and file() both go through insert(), which writes one record in a
 * session of its own, while filings() reads the result back with plain SQL. registryRow() stands
 * apart and builds a menu row in memory only.
 */
#pragma once

#include "NavTenant.h"

#include "frame/data/RecordAccess.h"
#include "frame/data/StandardHooks.h"
#include "platform/db/DataSession.h"
#include "frame/nav/MenuBaum.h"

namespace mivo::test {

// The navigator tenant with the tables the folder tree reads and the moves write, and a few
// helpers to put folders, filings and entries in place.
class TreeTenant : public NavTenant {
protected:
    void SetUp() override {
        NavTenant::SetUp();
        for (const char* name : {"artikel", "werk", "planung", "tagplan", "maschinen", "kapagrp", "fertgrp", "person", "auftrag",
                                 "auftragdetail", "arbeitszeitist"}) {
            // Every name in the list must be known to the registry, as the pointer to its spec is
            // dereferenced at once.
            const schema::TableSpec& spec = *schema::Registry::instance().spec(QString::fromUtf8(name));
            db->exec(schema::ddl::createTable(db->engine(), spec));
        }
    }
    // The record is created first and the map is applied afterwards, so a value in the map
    // replaces what the new record held. A failed commit is reported but does not stop the test,
    // and the id is returned all the same.
    qint64 insert(const QString& table, const QString& idField, const QVariantMap& values) {
        db::DataSession s(*db);
        frame::attachStandardHooks(s, kUser);
        const qint64 id = frame::neuer_datensatz(s, table, idField);
        for (auto it = values.begin(); it != values.end(); ++it)
            s.cursor(table)->setValue(it.key(), db::fromVariant(it.value()));
        EXPECT_TRUE(s.commitAll().ok);
        return id;
    }
    // more is the function's own copy and is completed last, so key, parent, text and type win
    // over entries of the same name in it.
    qint64 folder(const QString& key, const QString& parent, const QString& text, int type, QVariantMap more = {}) {
        more.insert(QStringLiteral("kat_ckey"), key);
        more.insert(QStringLiteral("kat_cparent"), parent);
        more.insert(QStringLiteral("kat_ctext"), text);
        more.insert(QStringLiteral("kat_ntyp"), type);
        return insert(QStringLiteral("kategorien"), QStringLiteral("kat_nid"), more);
    }
    qint64 file(qint64 entry, qint64 folderId, int type) {
        return insert(QStringLiteral("katzuordnung"), QStringLiteral("akt_nid"),
                      {{QStringLiteral("akt_nzuord"), entry}, {QStringLiteral("akt_nkatid"), folderId}, {QStringLiteral("akt_nstatus"), type}});
    }
    // The live folders an entry is filed in, ascending.
    QList<qint64> filings(qint64 entry) {
        QList<qint64> out;
        // falseLiteral() supplies the engine's spelling of false, which keeps the query free of
        // engine differences.
        QSqlQuery q = db->exec(QStringLiteral("SELECT akt_nkatid FROM katzuordnung WHERE akt_nzuord = ? AND row_deleted = %1 ORDER BY akt_nkatid")
                                   .arg(db->falseLiteral()),
                               {entry});
        while (q.next())
            out << q.value(0).toLongLong();
        return out;
    }
};

// A registry row for fixtures.
inline nav::MenuBaumRow registryRow(const QString& key, const QString& parent, const QString& text, int nstatus, const QString& table = {},
                            const QString& katfield = {}, const QString& structkey = {}) {
    nav::MenuBaumRow r;
    r.key = key;
    r.parent = parent;
    r.text = text;
    r.nstatus = nstatus;
    r.table = table;
    r.katfield = katfield;
    r.structkey = structkey;
    return r;
}

}  // namespace mivo::test
