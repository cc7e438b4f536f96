/*
 * Gives one view of a table's rows across a session's buffers and the database, with the buffered
 * version going first. Reads look through the session's table cursors and query the database only
 * for what these do not hold, using a short-lived session of their own that leaves no cursor
 * behind in the caller's. Changes go through the cursor already holding the row, or through a
 * newly opened one that later calls then find.
 */
#include "sales/positions/editor/Puffer.h"

#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/LiveRows.h"
#include "platform/db/SqlText.h"

#include <algorithm>
#include <set>

namespace mivo::sales::puffer {

namespace {

// Query cursors are passed over, as only a table cursor holds the buffered version of a row.
std::vector<db::Cursor*> tabellenCursor(db::DataSession& session, const QString& table) {
    std::vector<db::Cursor*> out;
    for (const QString& alias : session.aliases()) {
        db::Cursor* c = session.cursor(alias);
        if (c && c->kind() == db::CursorKind::Table && c->table() && c->table()->name == table)
            out.push_back(c);
    }
    return out;
}

// The cursor and row of `id` in the session's buffers, or {nullptr, -1}.
std::pair<db::Cursor*, int> finden(db::DataSession& session, const QString& table, qint64 id) {
    // A row marked deleted is found too: wert() still reads its field, and loeschen() does not
    // open it a second time.
    for (db::Cursor* c : tabellenCursor(session, table)) {
        const int key = c->fieldIndex(c->table()->keyField);
        if (key < 0)
            continue;
        for (int r = 0; r < c->rowCount(); ++r)
            if (c->value(r, key).toInt() == id)
                return {c, r};
    }
    return {nullptr, -1};
}

// Counts up from 1 until an alias is free, so each row opened by zeile() keeps its own cursor
// beside the earlier ones.
QString neuerAlias(db::DataSession& session, const QString& table) {
    for (int n = 1;; ++n) {
        const QString alias = QStringLiteral("puffer_%1_%2").arg(table).arg(n);
        if (!session.isOpen(alias))
            return alias;
    }
}

QString lebend(db::Database& db) { return QStringLiteral(" AND ") + db::liveRows(db); }

}  // namespace

std::vector<qint64> mitWert(db::DataSession& session, const char* table, const char* field, qint64 value) {
    const QString t = QString::fromUtf8(table);
    const QByteArray key = session.tableMeta(t).keyField.toUtf8();
    std::set<qint64> out;
    // Takes every buffered key, matching or not. If row 7 is stored with the value but deleted or
    // changed in a buffer, the query below still returns 7, and this set keeps it out of the
    // result.
    std::set<qint64> gepuffert;
    for (db::Cursor* c : tabellenCursor(session, t)) {
        const int k = c->fieldIndex(c->table()->keyField);
        const int f = c->fieldIndex(QString::fromUtf8(field));
        for (int r = 0; r < c->rowCount(); ++r) {
            const qint64 id = c->value(r, k).toInt();
            gepuffert.insert(id);
            if (!c->rowAt(r).deleted && c->value(r, f).toInt() == value)
                out.insert(id);
        }
    }
    db::Database& db = session.database();
    db::DataSession lese(db);
    db::Cursor& c = lese.select(QStringLiteral("ids"),
                                db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", key.constData(), table, field) + lebend(db), {value});
    for (int r = 0; r < c.rowCount(); ++r)
        if (const qint64 id = c.value(r, 0).toInt(); !gepuffert.count(id))
            out.insert(id);
    return {out.begin(), out.end()};
}

db::Value wert(db::DataSession& session, const char* table, qint64 id, const char* field) {
    const QString t = QString::fromUtf8(table);
    if (const auto [c, r] = finden(session, t, id); c)
        return c->value(r, c->fieldIndex(QString::fromUtf8(field)));
    db::Database& db = session.database();
    db::DataSession lese(db);
    const QByteArray key = session.tableMeta(t).keyField.toUtf8();
    db::Cursor& c = lese.select(QStringLiteral("wert"),
                                db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", field, table, key.constData()) + lebend(db), {id});
    return c.rowCount() > 0 ? c.value(0, 0) : db::Value();
}

db::Cursor& zeile(db::DataSession& session, const char* table, qint64 id) {
    const QString t = QString::fromUtf8(table);
    if (const auto [c, r] = finden(session, t, id); c) {
        c->go(r);
        return *c;
    }
    // The cursor stays open in the caller's session, since the change made through it has to last
    // until the commit.
    db::Cursor& c = session.openTable(t, neuerAlias(session, t), db::OpenSpec::byKey(session.tableMeta(t).keyField, id));
    if (!c.first())
        throw db::DbError(db::DbErrorKind::Other, QStringLiteral("Der Satz %1 von %2 wurde nicht gefunden.").arg(id).arg(t));
    return c;
}

void loeschen(db::DataSession& session, const char* table, const std::vector<qint64>& ids) {
    const QString t = QString::fromUtf8(table);
    for (const qint64 id : ids) {
        auto [c, r] = finden(session, t, id);
        if (!c) {
            // An id without a row makes zeile() throw here; ids earlier in the list are marked by
            // then.
            c = &zeile(session, table, id);
            r = c->position();
        }
        // For a row just opened this is the row itself; for a cursor already in use it is the
        // caller's place, which go(r) leaves and the end of the loop restores. A negative position
        // means there was no current row to return to.
        const int vorher = c->position();
        c->go(r);
        if (!c->isDeleted())
            c->markDeleted();
        if (vorher >= 0)
            c->go(vorher);
    }
}

}  // namespace mivo::sales::puffer
