/*
 * Builds the folder tree of a type and keeps track of which folders an entry is filed in. start()
 * runs first: it settles read-only state and type, reads the folders, removes hidden subtrees and
 * fills the list and two indexes that the other methods work on. Ticks then go through setFiled(),
 * which adds or marks deleted rows in the session's cursor, or changes a local set while there is
 * no entry id. Kategorie, at the end, looks folders up by text and commits new ones itself.
 */
#include "ui/base/entryparts/FolderFiling.h"

#include "frame/core/AppContext.h"
#include "frame/dialogs/MessageService.h"
#include "frame/dialogs/NichtVerfuegbar.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "platform/db/TextMatch.h"
#include "schema/Fields.h"

#include <QSqlQuery>
#include <algorithm>

namespace mivo::ui {

namespace F = mivo::fields;
namespace K = mivo::fields::kategorien;
namespace A = mivo::fields::katzuordnung;

namespace {

// Condition for rows not marked deleted. Its text goes in through arg() before sqlText() fills the
// {} names, and the false literal comes from the database object.
QString live(db::Database& db) { return QStringLiteral("\"row_deleted\" = ") + db.falseLiteral(); }

}  // namespace

FolderFiling::FolderFiling(db::DataSession& session, RightsCheck rights)
    : session_(session), rights_(std::move(rights)) {}

QVector<int> FolderFiling::typesOf(int type) {
    // 997 itself stays in the list, so folders stored directly under 997 are found along with
    // those of the four other types.
    if (type == 997)
        return {997, 2, 62, 63, 64};
    return {type};
}

void FolderFiling::start(qint64 nkat, const FolderTreeOptions& options) {
    db::Database& db = session_.database();
    // Worked out anew at each start: the form's lock always wins, and right 11 on the form's key
    // is asked only when rights are checked.
    readOnly_ = formReadOnly_ || (!options.noRightsCheck && !rights_(options.currentKey, kRightFile));

    // The first registry row of the types may name a shared structure: its top folders are
    // those below the first folder under that node, of that folder's type, without roots.
    bool withRoots = options.withRoots;
    QString structTop;
    bool structMissing = false;
    // The loop ends at the first type that has a registry row, whether or not that row names a
    // structure. For 997, if 997 has no row and 2 has one, the rows of 62, 63 and 64 are not
    // asked.
    for (int t : typesOf(ntype)) {
        const std::optional<LookupTypeRow> row = registry ? registry(t) : std::nullopt;
        if (!row)
            continue;
        if (!row->structkey.isEmpty()) {
            withRoots = false;
            QSqlQuery sq = db.exec(db::sqlText(QStringLiteral("SELECT {}, {} FROM {} WHERE {} = ? AND %1 ORDER BY {}, {}, {}")
                                                   .arg(live(db)),
                                               K::kat_ckey, K::kat_ntyp, K::kTable, K::kat_cparent, K::kat_npos,
                                               K::kat_ctext, K::kat_nid),
                                   {row->structkey});
            // Only the first live folder below the node counts. Its key becomes the top of the
            // listed subtree and its type replaces the entry's type for reading folders, while
            // filings still carry ntype.
            if (sq.next()) {
                structTop = db::rightTrimmed(sq.value(0).toString());
                ntype2 = sq.value(1).toInt();
            } else {
                // A named structure without any folder leaves the tree empty; it does not fall
                // back to the type's own folders.
                structMissing = true;
            }
        }
        break;
    }
    roots_.clear();
    QSet<QString> hiddenRoots;  // a root removed by right 8 takes its folders with it
    if (withRoots) {
        for (int t : typesOf(ntype)) {
            const std::optional<LookupTypeRow> row = registry ? registry(t) : std::nullopt;
            // Several types may share one registry key; the first that has it makes the root, the
            // others add none.
            const bool known = row && !row->key.isEmpty() &&
                               std::none_of(roots_.begin(), roots_.end(), [&](const FolderRoot& r) { return r.key == row->key; });
            if (!known)
                continue;
            if (options.noRightsCheck || rights_(row->key, kRightSee))
                roots_.push_back({row->key, row->text, t});
            else
                hiddenRoots.insert(row->key);
        }
    }

    // A positive ntype2 takes precedence. With ntype 997 and ntype2 0 the query gets five type
    // placeholders, with ntype2 set to a plain type just one.
    const QVector<int> types = typesOf(ntype2 > 0 ? ntype2 : ntype);
    QVariantList params;
    for (int t : types)
        params << t;
    QString where = QStringLiteral("{} IN (%1) AND {} = %2 AND %3").arg(db::placeholders(int(types.size())), db.falseLiteral(), live(db));
    if (options.plantId > 0) {
        where += QStringLiteral(" AND ({} = 0 OR {} = ?)");
        // Bound after the types, matching the position of its placeholder behind the IN list.
        params << options.plantId;
    }
    const QString fmt = QStringLiteral("SELECT {}, {}, {}, {}, {}, {}, {} FROM {} WHERE ") + where +
                        QStringLiteral(" ORDER BY {}, {}, {}");
    // The {} are filled by position, so the argument list must match the text. The plant condition
    // adds two, which is why kat_nwerid appears twice more in the first call: 15 names against 13.
    const QString sql = options.plantId > 0
        ? db::sqlText(fmt, K::kat_nid, K::kat_ckey, K::kat_cparent, K::kat_ctext, K::kat_ntyp, K::kat_nwerid,
                      K::kat_lsingle, K::kTable, K::kat_ntyp, K::kat_lohne, K::kat_nwerid, K::kat_nwerid, K::kat_npos,
                      K::kat_ctext, K::kat_nid)
        : db::sqlText(fmt, K::kat_nid, K::kat_ckey, K::kat_cparent, K::kat_ctext, K::kat_ntyp, K::kat_nwerid,
                      K::kat_lsingle, K::kTable, K::kat_ntyp, K::kat_lohne, K::kat_npos, K::kat_ctext, K::kat_nid);
    std::vector<FolderNode> all;
    QSqlQuery q = db.exec(sql, params);
    while (!structMissing && q.next()) {
        FolderNode n;
        n.id = q.value(0).toLongLong();
        n.key = db::rightTrimmed(q.value(1).toString());
        n.parentKey = db::rightTrimmed(q.value(2).toString());
        n.text = db::rightTrimmed(q.value(3).toString());
        n.type = q.value(4).toInt();
        n.plant = q.value(5).toLongLong();
        n.single = q.value(6).toBool();
        all.push_back(n);
    }

    // Number ranges by folder key.
    QSet<QString> numbered;
    QSqlQuery nq = db.exec(db::sqlText(QStringLiteral("SELECT {} FROM {} WHERE %1").arg(live(db)),
                                       F::nummern::num_ckey, F::nummern::kTable));
    while (nq.next())
        numbered.insert(db::rightTrimmed(nq.value(0).toString()));
    bool anyNumbered = false;
    for (FolderNode& n : all) {
        n.hasNumberRange = numbered.contains(n.key);
        anyNumbered = anyNumbered || n.hasNumberRange;
    }

    // A folder that is left out takes its subtree with it, as a removed tree node does.
    QSet<QString> dropped;
    // The pointers lead into `all`, which must not grow or be reordered from here on.
    QHash<QString, const FolderNode*> keys;
    for (const FolderNode& n : all)
        keys.insert(n.key, &n);
    // Tests the ancestors and not the folder itself, so the top folder of a shared structure is
    // not listed, only what lies under it. The limit of 64 steps ends the walk when parent keys
    // form a circle.
    auto below = [&](const FolderNode& n, const QString& key) {
        QString parent = n.parentKey;
        for (int depth = 0; depth < 64; ++depth) {
            if (parent == key)
                return true;
            if (!keys.contains(parent))
                return false;
            parent = keys.value(parent)->parentKey;
        }
        return false;
    };
    auto droppedUp = [&](const FolderNode& n) {
        QString parent = n.parentKey;
        for (int depth = 0; depth < 64; ++depth) {
            // Asked before the key lookup because a hidden root is a registry key that need not be
            // among the folders; the other order would miss it.
            if (dropped.contains(parent))
                return true;
            if (!keys.contains(parent))
                return false;
            parent = keys.value(parent)->parentKey;
        }
        return false;
    };
    dropped += hiddenRoots;
    for (const FolderNode& n : all) {
        // With numberedOnly set but no numbered folder in the whole list, the first condition is
        // false for all of them and nothing is dropped for that reason.
        const bool hidden = (options.numberedOnly && anyNumbered && !n.hasNumberRange) ||
                            (!options.noRightsCheck && !rights_(n.key, kRightSee));
        if (hidden)
            dropped.insert(n.key);
    }
    folders_.clear();
    byId_.clear();
    byKey_.clear();
    for (const FolderNode& n : all) {
        // Of a shared structure only the subtree below its first folder.
        if (dropped.contains(n.key) || droppedUp(n) || (!structTop.isEmpty() && !below(n, structTop)))
            continue;
        // The index holds positions in folders_, so it has to be rebuilt whenever that list is.
        byId_.insert(n.id, int(folders_.size()));
        byKey_.insert(n.key, n.id);
        folders_.push_back(n);
    }
    localTicks_.clear();
    numberRangeKey_.clear();

    if (nkat == -1) {
        const frame::NavContext& nav = frame::appContext().nav;
        const QString name = db::rightTrimmed(nav.akt_ckategorie);
        // Without a match nkat stays 0 and nothing is filed. An empty folder name never matches.
        nkat = 0;
        for (const FolderNode& n : folders_) {
            if (n.plant == nav.akt_nwerid && !name.isEmpty() && n.text.compare(name, Qt::CaseInsensitive) == 0) {
                nkat = n.id;
                break;
            }
        }
    }
    if (nzuord != 0) {
        // Opens the cursor before isFiled() is asked: without a cursor filingRow() reports -1, and
        // a folder already filed would get a second row.
        filings();
        if (nkat > 0 && folder(nkat) && !isFiled(nkat))
            appendFiling(nkat);
    }
}

const FolderNode* FolderFiling::folder(qint64 id) const {
    const auto it = byId_.find(id);
    // The pointer leads into folders_ and is good only until the next start().
    return it == byId_.end() ? nullptr : &folders_[std::size_t(*it)];
}

db::Cursor& FolderFiling::filings() {
    db::Cursor* c = session_.cursor(QString::fromLatin1(A::kTable));
    // A table cursor already open in the session is used again, so ticks not yet committed stay in
    // it. Otherwise the rows of this entry and type are opened.
    if (c && c->kind() == db::CursorKind::Table)
        return *c;
    db::OpenSpec spec;
    spec.keyFields = {QString::fromLatin1(A::akt_nzuord), QString::fromLatin1(A::akt_nstatus)};
    spec.params = {nzuord, ntype};
    return session_.openTable(QString::fromLatin1(A::kTable), {}, spec);
}

int FolderFiling::filingRow(qint64 folderId) const {
    const db::Cursor* c = session_.cursor(QString::fromLatin1(A::kTable));
    if (!c)
        return -1;
    const int zuord = c->fieldIndex(QString::fromLatin1(A::akt_nzuord));
    const int kat = c->fieldIndex(QString::fromLatin1(A::akt_nkatid));
    const int status = c->fieldIndex(QString::fromLatin1(A::akt_nstatus));
    for (int r = 0; r < c->rowCount(); ++r) {
        // Rows marked deleted count as not filed, so ticking a folder again after unticking it
        // appends a new row.
        if (c->rowAt(r).deleted)
            continue;
        if (c->value(r, zuord).toInt() == nzuord && c->value(r, kat).toInt() == folderId &&
            c->value(r, status).toInt() == ntype)
            return r;
    }
    return -1;
}

bool FolderFiling::isFiled(qint64 folderId) const {
    if (nzuord == 0)
        return localTicks_.contains(folderId);
    return filingRow(folderId) >= 0;
}

QVector<qint64> FolderFiling::filedFolders() const {
    QVector<qint64> out;
    for (const FolderNode& n : folders_)
        if (isFiled(n.id))
            out << n.id;
    return out;
}

qint64 FolderFiling::filedPlant() const {
    // The first such folder in tree order decides when several with a plant are filed.
    for (const FolderNode& n : folders_)
        if (n.plant > 0 && isFiled(n.id))
            return n.plant;
    return 0;
}

bool FolderFiling::related(qint64 a, qint64 b) const {
    // Climbs from `down` by parent keys, starting at its parent, so a folder is not its own
    // ancestor.
    auto isAncestor = [this](qint64 up, qint64 down) {
        const FolderNode* n = folder(down);
        for (int depth = 0; n && depth < 64; ++depth) {
            const auto it = byKey_.find(n->parentKey);
            if (it == byKey_.end())
                return false;
            if (*it == up)
                return true;
            n = folder(*it);
        }
        return false;
    };
    return isAncestor(a, b) || isAncestor(b, a);
}

void FolderFiling::appendFiling(qint64 folderId) {
    // Does not look for an existing row; callers check isFiled() first.
    db::Cursor& c = filings();
    c.append();
    c.setValue(QString::fromLatin1(A::akt_nzuord), db::Value(nzuord));
    c.setValue(QString::fromLatin1(A::akt_nkatid), db::Value(folderId));
    c.setValue(QString::fromLatin1(A::akt_nstatus), db::Value(ntype));
}

bool FolderFiling::setFiled(qint64 folderId, bool filed) {
    const FolderNode* n = folder(folderId);
    if (!n || readOnly_)
        return false;
    // A tick that changes nothing succeeds early, before the day check and without setting the
    // refresh flags.
    if (filed == isFiled(folderId))
        return true;
    if (nzuord == 0) {
        if (filed)
            localTicks_.insert(folderId);
        else
            localTicks_.remove(folderId);
        return true;
    }
    // Stands before any row is touched, so a refusal leaves the filings as they were. Without a
    // sameDayTaken callback the rule is not applied.
    if (filed && ntype == 27 && n->single && sameDayTaken && sameDayTaken(folderId)) {
        frame::basemsgbox(QStringLiteral("Die Kategorie %1 darf nur einmal pro Tag zugewiesen werden").arg(n->text),
                          frame::IconExclamation);
        return false;
    }
    db::Cursor& c = filings();
    if (filed) {
        // Single choice clears other branches but keeps ancestors and descendants. With A\B, A\B\C
        // and A\D filed, ticking A\B\E removes C and D, while A\B stays.
        if (!lMultiSelect) {
            for (const FolderNode& other : folders_) {
                if (other.id == folderId || related(other.id, folderId))
                    continue;
                const int r = filingRow(other.id);
                if (r >= 0) {
                    c.go(r);
                    c.markDeleted();
                }
            }
        }
        appendFiling(folderId);
        if (n->hasNumberRange)
            numberRangeKey_ = n->key;
    } else {
        // The row exists here: the entry counts as filed, otherwise the comparison above would
        // have returned.
        c.go(filingRow(folderId));
        c.markDeleted();
    }
    frame::appContext().refresh.laktualisieren = true;
    frame::appContext().refresh.labfrageneu = true;
    return true;
}

QString FolderFiling::fullPath(qint64 folderId) const {
    QStringList parts;
    const FolderNode* n = folder(folderId);
    // Climbs to the top and puts each text in front. An unknown id gives an empty string.
    for (int depth = 0; n && depth < 64; ++depth) {
        parts.prepend(n->text);
        const auto it = byKey_.find(n->parentKey);
        n = it == byKey_.end() ? nullptr : folder(*it);
    }
    return parts.join(QLatin1Char('\\'));
}

// --- Kategorie ------------------------------------------------------------------------------

std::optional<qint64> Kategorie::getkeykategorie(const QString& text) const {
    db::Database& db = session_.database();
    const db::SqlCondition eq = db::equalsFolded(db.engine(), QString::fromLatin1(K::kat_ctext), text);
    // When several folders carry the text, the lowest id wins.
    const QVariant id = db.scalar(db::sqlText(QStringLiteral("SELECT {} FROM {} WHERE %1 AND %2 ORDER BY {} LIMIT 1")
                                                  .arg(eq.sql, live(db)),
                                              K::kat_nid, K::kTable, K::kat_nid),
                                  eq.params);
    if (!id.isValid() || id.isNull())
        return std::nullopt;
    return id.toLongLong();
}

std::optional<qint64> Kategorie::anlegen(const QString& parent, const QString& name, bool menu, int type) {
    // An existing folder of that name is returned whatever its type or parent, so `parent` and
    // `type` matter only for a new one.
    if (const auto found = getkeykategorie(name))
        return found;
    QString parentKey;
    if (menu) {
        if (!registry_) {
            frame::nichtVerfuegbar("lookupTypeSource",
                                   QStringLiteral("Das Anlegen einer Kategorie unter einem Menüpunkt ist nicht verfügbar."),
                                   frame::IconExclamation, QStringLiteral("Nicht verfügbar"));
            return std::nullopt;
        }
        const std::optional<LookupTypeRow> row = registry_(type);
        // The registry is asked by type, and the node's text must also equal `parent`; otherwise
        // the key stays empty and the creation is refused below.
        if (row && db::rightTrimmed(row->text).compare(db::rightTrimmed(parent), Qt::CaseInsensitive) == 0)
            parentKey = row->key;
    } else if (const auto p = getkeykategorie(parent)) {
        db::Database& db = session_.database();
        parentKey = db::rightTrimmed(
            db.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", K::kat_ckey, K::kTable, K::kat_nid), {*p}).toString());
    }
    if (parentKey.isEmpty()) {
        frame::basemsgbox(QStringLiteral("Die übergeordnete Kategorie \"%1\" wurde nicht gefunden.").arg(parent),
                          frame::IconExclamation, QStringLiteral("Kategorie anlegen"));
        return std::nullopt;
    }
    // A separate alias keeps this commit to the new row's own cursor.
    db::Cursor& c = session_.openTable(QString::fromLatin1(K::kTable), QStringLiteral("kategorie_neu"), db::OpenSpec::none());
    const qint64 id = c.appendWithDefaults();
    c.setValue(QString::fromLatin1(K::kat_ntyp), db::Value(type));
    c.setValue(QString::fromLatin1(K::kat_ctext), db::Value(name));
    // The key is built from the id, which must therefore exist before the commit: id 1234 gives
    // "1234_".
    c.setValue(QString::fromLatin1(K::kat_ckey), db::Value(QString::number(id) + QLatin1Char('_')));
    c.setValue(QString::fromLatin1(K::kat_cparent), db::Value(parentKey));
    db::CommitOptions o;
    o.userId = 1;  // folders made by the program carry the administrator
    o.changedReally = true;
    const db::CommitResult r = session_.commit(c, db::CommitScope::AllRows, o);
    // Closed before the result is looked at, so the cursor is gone after a failure too.
    session_.close(QStringLiteral("kategorie_neu"));
    if (!r) {
        frame::detailmsgbox(QStringLiteral("Die Kategorie konnte nicht angelegt werden."), r.error, frame::IconStop);
        return std::nullopt;
    }
    return id;
}

}  // namespace mivo::ui
