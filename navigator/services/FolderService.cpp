/*
 * Creates, renames, deletes, moves and copies the folders of the tree, and keeps one folder per
 * business unit. Folders hang together by text keys, each row naming its parent's key, while
 * filings point to the numeric folder id. A writing operation opens its own Session, changes rows
 * through cursors and ends in a single commitOrReport. copy and cut merely fill a clipboard; the
 * database changes when paste receives it.
 */
#include "navigator/services/FolderService.h"

#include "frame/data/RecordAccess.h"
#include "frame/data/StandardHooks.h"
#include "frame/dialogs/MessageService.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"

#include <QHash>
#include <QSet>
#include <QSqlQuery>

namespace mivo::navigator {

namespace F = mivo::fields;
namespace K = F::kategorien;
namespace Z = F::katzuordnung;

namespace {

QString n(const char* name) { return QString::fromLatin1(name); }

// Has no WHERE or AND of its own, so the text before it must end in one of them.
QString live(db::Database& db) { return QStringLiteral(" \"row_deleted\" = %1").arg(db.falseLiteral()); }

// The hooks are attached in the constructor, before a caller can open a table through s.
struct Session {
    Session(db::Database& db, int user) : s(db) { frame::attachStandardHooks(s, user); }
    db::DataSession s;
};

// Writes the pending changes of the session in one go. On failure it shows the conflict text, or
// the plain error if there are no conflicts, and drops the changes, so callers just pass on the
// result.
bool commitOrReport(db::DataSession& session, const QString& title) {
    db::CommitOptions options;
    options.changedReally = true;  // the user's own edit: the user stamps are written
    const db::CommitResult r = session.commitAll(options);
    if (r.ok)
        return true;
    frame::detailmsgbox(QStringLiteral("Die Ordner wurden nicht gespeichert."), r.conflicts.empty() ? r.error : r.conflictText(),
                        frame::IconStop, title);
    session.revertAll();
    return false;
}

// The folder table must already be open in the session under its own name, because the cursor is
// fetched by that name and used unchecked. The id is known before the commit, so the key can be
// built from it: id 812 gives "812_". Nothing is stored until the caller commits.
qint64 appendFolder(db::DataSession& session, const QString& parentKey, const QString& text, int typeCode) {
    const qint64 id = frame::neuer_datensatz(session, n(K::kTable), n(K::kat_nid));
    db::Cursor& c = *session.cursor(n(K::kTable));
    c.setValue(n(K::kat_ckey), db::Value(QStringLiteral("%1_").arg(id)));
    c.setValue(n(K::kat_cparent), db::Value(parentKey));
    c.setValue(n(K::kat_ctext), db::Value(text));
    c.setValue(n(K::kat_ntyp), db::Value(qint64(typeCode)));
    return id;
}

}  // namespace

FolderService::FolderService(db::Database& db, int userId) : db_(db), userId_(userId) {}

// Returns the new id once the folder is stored, and nullopt after a refused type or a failed
// commit. In both of those cases the user has already seen a message.
std::optional<qint64> FolderService::newFolder(const QString& parentKey, int typeCode) {
    if (typeCode == -1 || typeCode == 0 || typeCode == 26 || typeCode == 40 || typeCode == 41) {
        frame::basemsgbox(QStringLiteral("Hier können Sie keinen neuen Eintrag anlegen"), frame::IconExclamation,
                          QStringLiteral("Nicht möglich"));
        return std::nullopt;
    }
    Session w(db_, userId_);
    w.s.openTable(n(K::kTable), {}, db::OpenSpec::none());
    const qint64 id = appendFolder(w.s, parentKey, QStringLiteral("*Neuer Eintrag*"), typeCode);
    if (!commitOrReport(w.s, QStringLiteral("Neuer Eintrag")))
        return std::nullopt;
    return id;
}

bool FolderService::rename(qint64 folderId, const QString& text) {
    if (folderId == 0) {
        frame::basemsgbox(QStringLiteral("Dieser Eintrag darf nicht umbenannt werden"), frame::IconExclamation, QStringLiteral(" "));
        return false;
    }
    Session w(db_, userId_);
    // The limit comes from the table's own description, so it follows a changed column. With a
    // width of 50, a name of 50 characters passes and one of 51 is refused, not cut.
    const int width = w.s.tableMeta(n(K::kTable)).field(n(K::kat_ctext))->width;
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) {
        frame::basemsgbox(QStringLiteral("Der Ordner braucht einen Namen; der bisherige bleibt."), frame::IconExclamation,
                          QStringLiteral("Umbenennen"));
        return false;
    }
    if (trimmed.size() > width) {
        frame::basemsgbox(QStringLiteral("Der Name ist %1 Zeichen lang; erlaubt sind höchstens %2. Der bisherige Name bleibt.")
                              .arg(trimmed.size())
                              .arg(width),
                          frame::IconExclamation, QStringLiteral("Umbenennen"));
        return false;
    }
    db::Cursor& c = w.s.openTable(n(K::kTable), {}, db::OpenSpec::byKey(n(K::kat_nid), folderId));
    if (!c.first())
        return false;  // deleted meanwhile: the edit is cancelled
    c.setValue(n(K::kat_ctext), db::Value(trimmed));
    return commitOrReport(w.s, QStringLiteral("Umbenennen"));
}

// Returns the keys of the stored folders below the given one, without that key itself, each parent
// ahead of its children. Every call reads the whole live folder table once and then walks in
// memory, which counts when it is called in a loop.
QStringList FolderService::descendants(const QString& key) const {
    QMultiHash<QString, QString> children;
    QSqlQuery q = db_.exec(db::sqlText(u"SELECT {}, {} FROM {} WHERE", K::kat_ckey, K::kat_cparent, K::kTable) + live(db_));
    // Both sides are trimmed, so padded column values still match; the key passed in must be
    // trimmed as well.
    while (q.next())
        children.insert(q.value(1).toString().trimmed(), q.value(0).toString().trimmed());
    QStringList out;
    // Starting with the key itself ends the walk on circular parent links: if A lies under B and B
    // under A, asking for A gives just B.
    QSet<QString> seen{key};
    std::function<void(const QString&)> walk = [&](const QString& k) {
        QStringList kids = children.values(k);
        std::reverse(kids.begin(), kids.end());  // insertion order
        for (const QString& c : kids) {
            if (seen.contains(c))
                continue;
            seen.insert(c);
            out << c;
            walk(c);
        }
    };
    walk(key);
    return out;
}

// Works in two phases: it first gathers the folders and counts their filings for the question,
// then marks folders and filings deleted in one session. False means refused, nothing found, not
// confirmed or not stored.
bool FolderService::remove(qint64 aktKat, const std::vector<MarkedFolder>& toDelete) {
    if (aktKat == 0) {
        frame::basemsgbox(QStringLiteral("Eintrag darf nicht gelöscht werden"), frame::IconStop, QStringLiteral("Löschen"));
        return false;
    }
    // The marked folders and every stored sub-folder of them, also those the tree hides.
    QStringList keys;
    QList<qint64> ids;
    for (const MarkedFolder& m : toDelete)
        if (m.folderId > 0)
            ids << m.folderId;
    QHash<qint64, QString> text;
    QHash<QString, qint64> idOfKey;
    {
        // Reads live folders only, so a marked folder that was deleted meanwhile has no entry in
        // text and is passed over below.
        QSqlQuery q = db_.exec(db::sqlText(u"SELECT {}, {}, {} FROM {} WHERE", K::kat_nid, K::kat_ckey, K::kat_ctext, K::kTable) + live(db_));
        while (q.next()) {
            text.insert(q.value(0).toLongLong(), q.value(2).toString().trimmed());
            idOfKey.insert(q.value(1).toString().trimmed(), q.value(0).toLongLong());
        }
    }
    QList<qint64> all;
    for (qint64 id : ids) {
        // Avoids duplicates when a folder and its sub-folder are both marked: with 5 marked and 7
        // below it, 5 brings in 7, and the turn of 7 is skipped. The number in the question is
        // therefore right.
        if (!text.contains(id) || all.contains(id))
            continue;
        all << id;
        // descendants works on keys, so the id is turned back into its key by a reverse lookup.
        for (const QString& k : descendants(idOfKey.key(id)))
            if (idOfKey.contains(k) && !all.contains(idOfKey.value(k)))
                all << idOfKey.value(k);
    }
    // The IN lists further down need at least one id.
    if (all.isEmpty())
        return false;
    QVariantList params;
    for (qint64 id : all)
        params << id;
    QHash<qint64, qint64> filed;
    {
        QSqlQuery q = db_.exec(db::sqlText(u"SELECT {}, COUNT(*) FROM {} WHERE {} IN (", Z::akt_nkatid, Z::kTable, Z::akt_nkatid) +
                                   db::placeholders(int(all.size())) + QStringLiteral(") AND") + live(db_) +
                                   db::sqlText(u" GROUP BY {}", Z::akt_nkatid),
                               params);
        while (q.next())
            filed.insert(q.value(0).toLongLong(), q.value(1).toLongLong());
    }
    const QString lead = all.size() == 1 ? QStringLiteral("Möchten Sie diesen Eintrag wirklich löschen ?")
                                         : QStringLiteral("Möchten Sie %1 Einträge wirklich löschen ?").arg(all.size());
    QStringList detail;
    qint64 entries = 0;
    for (qint64 id : all) {
        // A folder without filings has no row in the grouped result; value() then gives 0.
        const qint64 c = filed.value(id);
        entries += c;
        detail << (c == 0 ? QStringLiteral("%1 (keine abgelegten Einträge)").arg(text.value(id))
                          : c == 1 ? QStringLiteral("%1 (1 abgelegter Eintrag)").arg(text.value(id))
                                   : QStringLiteral("%1 (%2 abgelegte Einträge)").arg(text.value(id)).arg(c));
    }
    if (entries > 0)
        detail << QString() << QStringLiteral("Die Ablagen der Einträge in diesen Ordnern werden mit gelöscht und können mit den Ordnern wiederhergestellt werden.");
    if (frame::detailmsgbox(lead, detail.join(QLatin1Char('\n')), frame::ButtonsYesNo + frame::IconQuestion,
                            QStringLiteral("Löschen")) != frame::ResultYes)
        return false;
    // Opened after the answer, so the rows are read afresh: a filing added while the question was
    // on screen is marked too.
    Session w(db_, userId_);
    const QString in = db::placeholders(int(all.size()));
    db::Cursor& folders = w.s.openTable(n(K::kTable), {}, {db::sqlText(u"{} IN (", K::kat_nid) + in + QLatin1Char(')'), params});
    for (int r = 0; r < folders.rowCount(); ++r) {
        folders.go(r);
        folders.markDeleted();
    }
    // Takes the same ids in the same order as the folders; the placeholders and params must stay
    // equal in number.
    db::Cursor& links = w.s.openTable(n(Z::kTable), {}, {db::sqlText(u"{} IN (", Z::akt_nkatid) + in + QLatin1Char(')'), params});
    for (int r = 0; r < links.rowCount(); ++r) {
        links.go(r);
        links.markDeleted();
    }
    // Folders and filings go into the same commit, so that neither is stored without the other
    // being attempted; a failure reverts both in the session.
    return commitOrReport(w.s, QStringLiteral("Löschen"));
}

// Keeps every marked folder, also one lying below another marked one, since paste makes a new row
// for each. keys and parents run parallel: parents[i] belongs to keys[i].
std::optional<FolderClipboard> FolderService::copy(qint64 aktKat, const std::vector<MarkedFolder>& marked) {
    if (aktKat == 0) {
        frame::basemsgbox(QStringLiteral("Eintrag kann nicht kopiert werden"), frame::IconStop, QStringLiteral("Kopieren"));
        return std::nullopt;
    }
    FolderClipboard c;
    for (const MarkedFolder& m : marked) {
        c.keys << m.key;
        c.parents << m.parentKey;
    }
    return c;
}

// Keeps just the topmost marked folders. With A, its child B and a separate C marked, the
// clipboard holds A and C; B still points to A and moves along with it. Keeping B as well would
// flatten the branch, because paste hangs each key directly under the target.
std::optional<FolderClipboard> FolderService::cut(qint64 aktKat, const std::vector<MarkedFolder>& marked) {
    if (aktKat == 0) {
        frame::basemsgbox(QStringLiteral("Eintrag kann nicht ausgeschnitten werden"), frame::IconStop, QStringLiteral("Ausschneiden"));
        return std::nullopt;
    }
    QSet<QString> keys;
    for (const MarkedFolder& m : marked)
        keys.insert(m.key);
    FolderClipboard c;
    c.cut = true;
    for (const MarkedFolder& m : marked)
        if (!keys.contains(m.parentKey)) {
            c.keys << m.key;
            c.parents << m.parentKey;
        }
    return c;
}

// A cut gives the stored rows a new parent; a copy appends new rows with the text of the old ones
// and the type code passed in. The clipboard itself is left unchanged.
bool FolderService::paste(const FolderClipboard& clipboard, const QString& targetKey, int typeCode) {
    if (clipboard.empty())
        return false;
    if (clipboard.cut) {
        // Putting A under its own child B would leave both pointing at each other, with no link to
        // the rest of the tree. The check covers all keys before the first change.
        for (const QString& key : clipboard.keys)
            if (key == targetKey || descendants(key).contains(targetKey)) {
                frame::basemsgbox(QStringLiteral("Ein Ordner kann nicht in sich selbst oder in einen seiner Unterordner eingefügt werden."),
                                  frame::IconStop, QStringLiteral("Einfügen"));
                return false;
            }
    }
    Session w(db_, userId_);
    // The source rows get the name "quelle" because the table is opened again below under its own
    // name, where appendFolder looks for it.
    db::Cursor& source = w.s.openTable(n(K::kTable), QStringLiteral("quelle"), {db::sqlText(u"{} IN (", K::kat_ckey) +
                                                                                   db::placeholders(int(clipboard.keys.size())) + QLatin1Char(')'),
                                                                               QVariantList(clipboard.keys.begin(), clipboard.keys.end())});
    // A hit leaves the cursor on the row found, and the setValue and value calls that follow rely
    // on that position.
    auto find = [&](const QString& key) {
        return source.locate([&](const db::Cursor& c) { return c.value(n(K::kat_ckey)).toString().trimmed() == key; });
    };
    if (clipboard.cut) {
        for (const QString& key : clipboard.keys)
            if (!key.isEmpty() && find(key)) {
                source.setValue(n(K::kat_cparent), db::Value(targetKey));
            }
        return commitOrReport(w.s, QStringLiteral("Einfügen"));
    }
    w.s.openTable(n(K::kTable), {}, db::OpenSpec::none());
    QHash<QString, QString> copies;  // source key → key of its copy
    for (int i = 0; i < clipboard.keys.size(); ++i) {
        const QString key = clipboard.keys.at(i);
        if (key.isEmpty())
            continue;
        const QString text = find(key) ? source.value(n(K::kat_ctext)).toString() : QString();
        // Rebuilds the nesting among the copies. With keys "5_", "7_" and parents "1_", "5_", the
        // copy of "5_" goes under the target as, say, "90_", and "7_" then finds "90_" as its
        // parent. This needs a parent to come before its children in the clipboard; otherwise the
        // child lands directly under the target.
        const QString parent = copies.value(clipboard.parents.value(i), targetKey);
        const qint64 id = appendFolder(w.s, parent, text, typeCode);
        // Still on the row just appended. The position counts through the whole clipboard, so
        // copies under the same parent keep their order, if with gaps.
        w.s.cursor(n(K::kTable))->setValue(n(K::kat_npos), db::Value(qint64(i + 1)));
        copies.insert(key, QStringLiteral("%1_").arg(id));
    }
    return commitOrReport(w.s, QStringLiteral("Einfügen"));
}

// Brings the unit folders of one type into line with the live business units: an existing folder
// takes the unit's current name, a missing one is created under nodeKey. Folders whose unit is not
// in the list are left as they are.
bool FolderService::businessUnitFolders(const QString& nodeKey, int typeCode) {
    namespace W = F::werk;
    Session w(db_, userId_);
    db::Cursor& units = w.s.select(QStringLiteral("werke"),
                                   db::sqlText(u"SELECT {}, {} FROM {} WHERE", W::wer_nid, W::wer_ckbez, W::kTable) + live(db_) +
                                       db::sqlText(u" ORDER BY {}", W::wer_nid));
    // Opened under the table's own name, so the rows appended below arrive in this same cursor.
    db::Cursor& folders = w.s.openTable(n(K::kTable), {}, {db::sqlText(u"{} = ? AND {} <> 0", K::kat_ntyp, K::kat_nwerid), {typeCode}});
    QSet<QString> taken;  // folder keys are unique over all types
    {
        QSqlQuery q = db_.exec(db::sqlText(u"SELECT {} FROM {} WHERE", K::kat_ckey, K::kTable) + live(db_));
        while (q.next())
            taken.insert(q.value(0).toString().trimmed());
    }
    QStringList skipped;
    std::vector<std::pair<qint64, QString>> list;
    for (int r = 0; r < units.rowCount(); ++r)
        list.emplace_back(units.value(r, 0).toInt(), units.value(r, 1).toString().trimmed());
    for (const auto& [unit, name] : list) {
        const bool exists = folders.locate([&](const db::Cursor& c) { return c.value(n(K::kat_nwerid)).toInt() == unit; });
        if (exists) {
            // Writing only on a difference keeps unchanged folders out of the commit.
            if (folders.value(n(K::kat_ctext)).toString().trimmed() != name) {
                folders.setValue(n(K::kat_ctext), db::Value(name));
            }
            continue;
        }
        // Node "N" and unit 3 give "N_W3". Different units give different keys, so taken need not
        // grow during the loop.
        const QString key = QStringLiteral("%1_W%2").arg(nodeKey).arg(unit);
        if (taken.contains(key)) {
            skipped << QStringLiteral("%1 (Schlüssel %2)").arg(name, key);
            continue;
        }
        // Adds the row and its id; the cursor then stands on it for the assignments that follow.
        frame::neuer_datensatz(w.s, n(K::kTable), n(K::kat_nid));
        folders.setValue(n(K::kat_ctext), db::Value(name));
        folders.setValue(n(K::kat_ckey), db::Value(key));
        folders.setValue(n(K::kat_ntyp), db::Value(qint64(typeCode)));
        folders.setValue(n(K::kat_nfgrid), db::Value(qint64(0)));
        folders.setValue(n(K::kat_cparent), db::Value(nodeKey));
        folders.setValue(n(K::kat_nwerid), db::Value(unit));
        folders.setValue(n(K::kat_nid2), db::Value(qint64(0)));
        folders.setValue(n(K::kat_npos), db::Value(unit));
    }
    const bool ok = commitOrReport(w.s, QStringLiteral("Unternehmensbereiche"));
    // Skipped units do not stop the others. They are named after a successful commit, as a failed
    // one has already shown its own message.
    if (ok && !skipped.isEmpty())
        frame::detailmsgbox(QStringLiteral("Für diese Unternehmensbereiche wurde kein Ordner angelegt, weil ihr Ordnerschlüssel schon vergeben ist:"),
                            skipped.join(QLatin1Char('\n')), frame::IconExclamation, QStringLiteral("Unternehmensbereiche"));
    return ok;
}

}  // namespace mivo::navigator
