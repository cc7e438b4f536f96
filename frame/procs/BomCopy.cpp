#include "frame/procs/BomCopy.h"

#include "frame/data/RecordAccess.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/hooks/HookCatalog.h"
#include "schema/Fields.h"

#include <QHash>

namespace mivo::frame {

namespace F = mivo::fields;
namespace {

BomExplosionFn& explosion() {
    static BomExplosionFn fn;
    return fn;
}

// Appends a copy of the source row to `alias`, every field but the skipped ones.
void copyRow(db::DataSession& session, const db::Cursor& source, int row, const QString& alias, const QString& key,
             const QStringList& skip) {
    neuer_datensatz(session, alias, key);
    db::Cursor& target = *session.cursor(alias);
    for (int f = 0; f < source.fieldCount(); ++f) {
        const QString name = source.fields()[std::size_t(f)].name;
        if (skip.contains(name, Qt::CaseInsensitive) || !target.hasField(name))
            continue;
        target.setValue(name, source.value(row, f));
    }
}

}  // namespace

void setBomExplosion(BomExplosionFn fn) { explosion() = std::move(fn); }

namespace {
const hooks::Declaration kHooks("frame", {{"bomExplosion", [] { return static_cast<bool>(explosion()); }}});
}  // namespace

bool explodeBom(db::DataSession& session, qint64 articleId) {
    if (!explosion())
        return false;
    explosion()(session, articleId);
    return true;
}

bool unterstckl(db::DataSession& session, qint64 artnid, qint64 nuartid, double nmengeOrg, qint64 nstuid) {
    if (!explosion())
        return false;
    explosion()(session, nuartid);
    const db::Cursor* lines = session.cursor(QStringLiteral("curStckl"));
    const db::Cursor* times = session.cursor(QStringLiteral("curSollzeit"));
    const QString newTimes = QStringLiteral("unterstckl_sollzeit");
    const QString newLines = QStringLiteral("unterstckl_stueckliste");
    session.openTable(F::sollzeit::kTable, newTimes, db::OpenSpec::none());
    session.openTable(F::stueckliste::kTable, newLines, db::OpenSpec::none());
    db::Cursor& t = *session.cursor(newTimes);
    for (int r = 0; times && r < times->rowCount(); ++r) {
        copyRow(session, *times, r, newTimes, F::sollzeit::sol_nid, {F::sollzeit::sol_nid, F::sollzeit::sol_nartid});
        t.setValue(F::sollzeit::sol_nartid, artnid);
        t.setValue(F::sollzeit::sol_nstuid2, nstuid);
    }
    QHash<qint64, qint64> lineIds;  // exploded line -> its copy
    db::Cursor& l = *session.cursor(newLines);
    for (int r = 0; lines && r < lines->rowCount(); ++r) {
        copyRow(session, *lines, r, newLines, F::stueckliste::stu_nid, {F::stueckliste::stu_nid, F::stueckliste::stu_nartid});
        l.setValue(F::stueckliste::stu_nartid, artnid);
        l.setValue(F::stueckliste::stu_nstuid2, nstuid);
        l.setValue(F::stueckliste::stu_nmenge2, db::Value::numeric(nmengeOrg, 3));
        lineIds.insert(lines->value(r, lines->fieldIndex(F::stueckliste::stu_nid)).toInt(), l.id());
    }
    // The copied set times follow their lines to the copies.
    const int stuField = t.fieldIndex(F::sollzeit::sol_nstuid);
    for (int r = 0; r < t.rowCount(); ++r)
        if (const auto it = lineIds.constFind(t.value(r, stuField).toInt()); it != lineIds.constEnd())
            t.setValue(r, stuField, db::Value(it.value()));
    const db::CommitResult result = session.commitAll();
    session.close(newTimes);
    session.close(newLines);
    if (!result.ok)
        throw db::DbError(result.errorKind, result.error.isEmpty() ? result.conflictText() : result.error);
    return true;
}

}  // namespace mivo::frame
