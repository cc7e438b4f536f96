#include "frame/data/SaveRoutine.h"

#include "frame/dialogs/MessageService.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"

namespace mivo::frame {

namespace {
// > 0 while a save of this process runs (the program is single-threaded): a save started
// from inside it commits plainly, without stamps or messages.
int saveDepth = 0;

struct SaveDepthGuard {
    SaveDepthGuard() { ++saveDepth; }
    ~SaveDepthGuard() { --saveDepth; }
};

bool isNumberType(db::FieldType t) {
    return t == db::FieldType::Numeric || t == db::FieldType::Integer || t == db::FieldType::Double ||
           t == db::FieldType::Currency;
}

int fieldOfType(const db::Cursor& c, const QString& name, bool number) {
    const int i = c.fieldIndex(name);
    if (i < 0)
        return -1;
    const db::FieldType t = c.fields()[std::size_t(i)].type;
    if (number ? !isNumberType(t) : t != db::FieldType::DateTime)
        return -1;
    return i;
}

bool userStampsExcluded(const db::TableMeta& table, const QString& prefix) {
    static const QStringList tables{QStringLiteral("aufgaben"), QStringLiteral("aufuser"), QStringLiteral("sperren")};
    static const QStringList prefixes{QStringLiteral("bes"), QStringLiteral("ber")};
    return tables.contains(table.name, Qt::CaseInsensitive) || prefixes.contains(prefix, Qt::CaseInsensitive);
}

QDateTime localNow() {
    const QDateTime now = QDateTime::currentDateTime();
    return QDateTime(now.date(), QTime(now.time().hour(), now.time().minute(), now.time().second()));
}

void writeStamps(db::Cursor& cursor, const std::vector<int>& rows, const SaveContext& context) {
    const db::TableMeta* table = cursor.table();
    if (!table || cursor.readOnly())
        return;
    const QString prefix = stampPrefix(*table);
    if (prefix.isEmpty())
        return;
    const int dlaen2 = fieldOfType(cursor, prefix + QStringLiteral("_dlaen2"), false);
    int nuser = -1, dlaen = -1;
    if (context.changedReally && !userStampsExcluded(*table, prefix)) {
        nuser = fieldOfType(cursor, prefix + QStringLiteral("_nuser"), true);
        dlaen = fieldOfType(cursor, prefix + QStringLiteral("_dlaen"), false);
    }
    if (dlaen2 < 0 && nuser < 0 && dlaen < 0)
        return;
    const QDateTime server = dlaen2 >= 0 ? cursor.session().serverTime() : QDateTime();
    const QDateTime local = localNow();
    for (int row : rows) {
        if (cursor.rowAt(row).deleted)
            continue;  // a deletion is not an edit of the row's contents
        if (dlaen2 >= 0)
            cursor.setValue(row, dlaen2, db::Value(server));
        if (nuser >= 0)
            cursor.setValue(row, nuser, db::Value(context.userId));
        if (dlaen >= 0)
            cursor.setValue(row, dlaen, db::Value(local));
    }
}
}  // namespace

QString stampPrefix(const db::TableMeta& table) {
    const QString first = !table.fields.empty() ? table.fields.front().name : table.prefix;
    const int underscore = int(first.indexOf(QLatin1Char('_')));
    return underscore > 0 ? first.left(underscore).toLower() : QString();
}

bool mivo_tblupdate(db::DataSession& session, const QString& alias, bool allRows, bool force,
                    const SaveContext& context, db::CommitResult* result) {
    // Overwriting others' changes is the user's explicit choice only (context), never the
    // routine's retry path.
    (void)force;
    db::CommitResult local;
    db::CommitResult& out = result ? *result : local;
    out = db::CommitResult{};
    db::Cursor* cursor = session.cursor(alias);
    if (!cursor) {
        out.ok = false;
        out.error = QStringLiteral("Der Arbeitsbereich %1 ist nicht geöffnet.").arg(alias);
        return false;
    }
    const db::CommitScope scope = allRows ? db::CommitScope::AllRows : db::CommitScope::CurrentRow;
    db::CommitOptions options;
    options.overwrite = context.overwriteConfirmed;
    if (saveDepth > 0) {
        out = session.commit(*cursor, scope, options);
        return out.ok;
    }
    SaveDepthGuard guard;

    std::vector<int> rows;
    if (allRows) {
        rows = cursor->modifiedRows();
    } else {
        const int p = cursor->position();
        if (p >= 0 && p < cursor->rowCount() && cursor->rowHasChanges(p))
            rows.push_back(p);
    }
    if (rows.empty())
        return true;  // nothing to save: no stamp, no write

    const int position = cursor->position();
    writeStamps(*cursor, rows, context);
    out = session.commit(*cursor, scope, options);
    cursor->go(position);
    if (!out.ok && context.showMessages)
        basemsgbox(out.error + QLatin1Char(' ') + alias, IconStop, QStringLiteral("Datensatz wurde nicht gespeichert"));
    return out.ok;
}

}  // namespace mivo::frame
