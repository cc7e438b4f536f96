#include "ui/base/SaveAll.h"

#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"

namespace mivo::ui {

namespace {

// Memo fields whose first line is kept in a character field for lists and searches.
struct FirstLineCopy {
    const char* memo;
    const char* text;
};
constexpr FirstLineCopy kFirstLineCopies[] = {
    {"auf_mbem", "auf_cbem"},
    {"zah_mbem", "zah_cbem"},
    {"bes_mvermerk", "bes_cvermerk"},
};

bool writable(const db::Cursor& c) {
    return c.kind() == db::CursorKind::Table && c.table() && !c.readOnly() && !c.table()->readOnly;
}

bool isNumber(db::FieldType t) {
    return t == db::FieldType::Numeric || t == db::FieldType::Integer || t == db::FieldType::Double ||
           t == db::FieldType::Currency;
}

void stampCreationAndCopies(db::Cursor& cursor, const std::vector<int>& rows, int userId, const QDateTime& now) {
    const QString prefix = frame::stampPrefix(*cursor.table());
    const int derst = prefix.isEmpty() ? -1 : cursor.fieldIndex(prefix + QStringLiteral("_derst"));
    int nerstuser = prefix.isEmpty() ? -1 : cursor.fieldIndex(prefix + QStringLiteral("_nerstuser"));
    if (nerstuser >= 0 && !isNumber(cursor.fields()[std::size_t(nerstuser)].type))
        nerstuser = -1;
    std::vector<std::pair<int, int>> copies;
    for (const FirstLineCopy& c : kFirstLineCopies) {
        const int m = cursor.fieldIndex(QLatin1String(c.memo));
        const int t = cursor.fieldIndex(QLatin1String(c.text));
        if (m >= 0 && t >= 0)
            copies.emplace_back(m, t);
    }
    for (int row : rows) {
        const db::CursorRow& r = cursor.rowAt(row);
        if (r.deleted)
            continue;
        if (derst >= 0 && r.values[std::size_t(derst)].isEmpty()) {
            const db::FieldType t = cursor.fields()[std::size_t(derst)].type;
            cursor.setValue(row, derst, t == db::FieldType::Date ? db::Value(now.date()) : db::Value(now));
        }
        if (nerstuser >= 0 && cursor.rowAt(row).values[std::size_t(nerstuser)].isEmpty())
            cursor.setValue(row, nerstuser, db::Value(userId));
        for (const auto& [memo, text] : copies) {
            const QString full = cursor.rowAt(row).values[std::size_t(memo)].toString();
            QString first = full.section(QLatin1Char('\n'), 0, 0);
            first.remove(QLatin1Char('\r'));
            if (!(cursor.rowAt(row).values[std::size_t(text)] == db::Value(first)))
                cursor.setValue(row, text, db::Value(first));  // conformed (cut) by the cursor
        }
    }
}

}  // namespace

bool countsAsNewEntry(const QString& table) {
    static const QStringList notEntries{
        QStringLiteral("journal"),  QStringLiteral("auftragdetail"), QStringLiteral("bestelldetails"),
        QStringLiteral("notizen"),  QStringLiteral("histuser"),      QStringLiteral("ntabelle"),
        QStringLiteral("kommunikation")};
    return !notEntries.contains(table, Qt::CaseInsensitive);
}

SaveAllOutcome saveAllTables(db::DataSession& session, const frame::SaveContext& context) {
    SaveAllOutcome out;
    std::vector<db::Cursor*> work;
    for (const QString& alias : session.aliases()) {
        db::Cursor* c = session.cursor(alias);
        if (c && writable(*c) && c->hasPendingChanges())
            work.push_back(c);
    }
    if (work.empty())
        return out;
    out.anyChanges = true;

    db::Database& db = session.database();
    frame::SaveContext inner = context;
    inner.showMessages = false;  // the form reports once, for the whole save
    bool begun = false;
    try {
        const QDateTime now = session.serverTime();
        db.begin(db::Database::TxMode::Immediate);
        begun = true;
        for (db::Cursor* c : work) {
            const int position = c->position();
            const std::vector<int> rows = c->modifiedRows();
            stampCreationAndCopies(*c, rows, context.userId, now);
            for (int row : rows) {
                const db::CursorRow& r = c->rowAt(row);
                if (r.appended && !r.deleted && !out.newEntry && countsAsNewEntry(c->table()->name)) {
                    out.newEntry = true;
                    const int key = c->table()->keyField.isEmpty() ? -1 : c->fieldIndex(c->table()->keyField);
                    out.newEntryId = key >= 0 ? r.values[std::size_t(key)].toInt() : 0;
                }
            }
            c->go(position);
            if (!frame::mivo_tblupdate(session, c->alias(), true, false, inner, &out.result)) {
                if (out.result.error.isEmpty())
                    out.result.error = QStringLiteral("Speichern in Tabelle '%1' ist fehlgeschlagen!").arg(c->alias());
                db.rollback();  // every cursor committed so far becomes pending again
                out.newEntry = false;
                return out;
            }
        }
        db.commit();
    } catch (const std::exception& e) {
        if (begun && db.inTransaction())
            db.rollback();
        out.result = db::CommitResult{};
        out.result.ok = false;
        const auto* dbError = dynamic_cast<const db::DbError*>(&e);
        out.result.error = dbError ? dbError->message() : QString::fromUtf8(e.what());
        out.result.errorKind = dbError ? dbError->kind() : db::DbErrorKind::Other;
        out.newEntry = false;
    }
    return out;
}

}  // namespace mivo::ui
