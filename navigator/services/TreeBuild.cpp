/*
 * Turns the menu registry, the stored folders and some planning data into the flat node list of
 * the navigator tree. loadTreeData() reads the database, but only those subsystems whose status
 * numbers occur in the registry; buildTree() then works on that data and the context alone. The
 * Builder walks the registry in order and adds each accepted row, then its folders, then nodes
 * computed from weeks, days, machines or groups. Month nodes come after that walk, and a last pass
 * removes what the context excludes. Nodes name their parent by index, so a parent is appended
 * before its children and indices stay fixed until that last pass renumbers them.
 */
#include "navigator/services/TreeBuild.h"

#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"
#include "navigator/services/NodeTag.h"

#include <QCollator>
#include <QLocale>
#include <QSqlQuery>
#include <algorithm>
#include <map>

namespace mivo::navigator {

namespace F = mivo::fields;

namespace {

// 5 March 2024 becomes {^2024-03-05}.
QString dateLiteral(QDate d) { return QStringLiteral("{^%1}").arg(d.toString(QStringLiteral("yyyy-MM-dd"))); }
// `field=value` in the condition language of the node tags.
QString equals(const char* field, const QString& value) { return QLatin1String(field) + u'=' + value; }
QString equals(const char* field, qint64 value) { return equals(field, QString::number(value)); }
// Joins both sides as they stand, without brackets, so an operand with an outer "or" has to bring
// its own, as the conditions in notPlanned() do.
QString allOf(const QString& a, const QString& b) { return a + QStringLiteral(" and ") + b; }

// The registry and folder types of a picker type (Part of the build's step 3).
struct TypeFilter {
    // While this is true the two sets are empty and are not consulted; typeFilter() leaves it so
    // for status 0.
    bool all = true;
    QSet<int> rows;
    QSet<int> folders;
};

// Rows decides which registry rows pass and folders which folder types do. The two differ where
// the picker's own status belongs to a registry row but is no folder type to show: 992 is in rows
// and missing from folders.
TypeFilter typeFilter(const TreeContext& ctx) {
    TypeFilter f;
    if (ctx.nstatus == 0)
        return f;
    f.all = false;
    // Without a lookup function, or without a stored value, an option reads "0" and so counts as
    // switched off.
    auto g = [&](const QString& k) { return ctx.global ? ctx.global(k, QStringLiteral("0")) : QStringLiteral("0"); };
    auto both = [&](std::initializer_list<int> t) { f.rows = QSet<int>(t); f.folders = QSet<int>(t); };
    switch (ctx.nstatus) {
    case 777: both({777, -777, 778, 779}); break;
    case 997: both({997, 2, 62, 63, 64}); break;
    case 992: f.rows = {992, 19, 12, 112, 119, 2012, 3012}; f.folders = {19, 12, 112, 119, 2012, 3012}; break;
    case 988: f.rows = {988, 8, 908}; f.folders = {8, 908}; break;
    case 911: both({11, 2011}); break;
    case 9911: both({11, 3011, 2011, 10}); break;
    case 999:
    case 998: f.rows = {ctx.nstatus, 9, 10, 11, 14, 13, 51}; f.folders = {9, 10, 11, 14, 13, 51}; break;
    case 2:
        // Either of the two options adds 62; with both off the picker shows 2, 63 and 64.
        if (g(QStringLiteral("aufteilung_artikel")) == QLatin1String("1") || g(QStringLiteral("produkte")) == QLatin1String("1"))
            both({2, 62, 63, 64});
        else
            both({2, 63, 64});
        break;
    case 6002: both({2}); break;
    // The registry side stays at the one row, while the folder side also takes the type handed in
    // as status2.
    case -66: f.rows = {-66}; f.folders = {-66, ctx.status2}; break;
    case 62:
        if (g(QStringLiteral("rohmaterial")) == QLatin1String("1"))
            both({2, 62, 63, 64});
        else
            both({62, 63, 64});
        break;
    default: both({ctx.nstatus, ctx.status2}); break;
    }
    return f;
}

class Builder {
public:
    // Keeps references, and inPlay_, byParent_ and autoFolders_ point into data.folders, so the
    // three arguments must outlive the builder and the folder vector must not change while it
    // runs.
    Builder(const std::vector<nav::MenuBaumRow>& registry, const TreeData& data, const TreeContext& ctx)
        : registry_(registry), data_(data), ctx_(ctx) {}

    TreeBuild run();

private:
    // Without a callback everything may be seen, whereas favourite() below answers no without one.
    bool maySee(const QString& key) const { return !ctx_.maySee || ctx_.maySee(key); }
    bool favourite(const QString& key) const { return ctx_.isFavourite && ctx_.isFavourite(key); }
    QString global(const QString& key, const QString& fallback) const { return ctx_.global ? ctx_.global(key, fallback) : fallback; }
    // Appends the node and returns its index, or -1 when the key is taken; the first node with a
    // key wins. Callers must test for -1 before they hang anything below the result. Several loops
    // rely on the refusal to collapse repeated entries, such as a machine that occurs in many day
    // plans.
    int add(TreeNode node) {
        const int at = int(out_.nodes.size());
        const qsizetype before = byKey_.size();
        // operator[] inserts a missing key, so an unchanged size afterwards means the key was
        // there. That way one hash access does both the test and the insertion.
        int& slot = byKey_[node.key];
        if (byKey_.size() == before)
            return -1;  // a node with this key exists already
        slot = at;
        if (node.icon.isEmpty()) {
            node.icon = QStringLiteral("folder");
            node.selectedIcon = QStringLiteral("folderopen");
        }
        out_.nodes.push_back(std::move(node));
        return at;
    }
    // Adds a node whose tag is made from the parent's tag and a further condition, so the parent
    // index must be valid. An empty icon is replaced by the folder pair in add(). Returns -1 for a
    // key already in use.
    int computed(int parent, const QString& key, const QString& text, const QString& condition, const QString& icon = {}) {
        TreeNode n;
        n.key = key;
        n.text = text;
        n.tag = withCondition(out_.nodes[std::size_t(parent)].tag, condition);
        n.parent = parent;
        n.kind = NodeKind::Computed;
        n.icon = icon;
        n.selectedIcon = icon;
        return add(std::move(n));
    }
    void folders(const nav::MenuBaumRow& row, const QString& parentKey, const QString& prefix, int mode, int parentNode,
                 const QString& parent3, int* made);
    void weekNodes(int parent, int count, bool belowFolder, bool withPicture);
    void notPlanned(int parent, const TreeFolder* folder);
    void dayNodes(const nav::MenuBaumRow& row, int parent, qint64 folderId);
    void machineNodes(int parent, qint64 unit);
    void capacityWeeks(int parent);
    void monthNodes();
    void postPass();

    const std::vector<nav::MenuBaumRow>& registry_;
    const TreeData& data_;
    const TreeContext& ctx_;
    TypeFilter types_;
    std::vector<const TreeFolder*> inPlay_;  // ordered by position and text
    // Looked up by the trimmed parent key. The lists hold only folders in play, so a folder that
    // was filtered out takes no part at any level.
    QHash<QString, std::vector<const TreeFolder*>> byParent_;  // in folder order
    std::vector<const TreeFolder*> autoFolders_;
    TreeBuild out_;
    QHash<QString, int> byKey_;
    // German collation sorts a caption with an umlaut next to its base letter instead of behind Z.
    QCollator collator_{QLocale(QLocale::German, QLocale::Germany)};
};

// Chooses the folders first, since every later step reads byParent_. The result is moved out at
// the end, so a builder serves for one run.
TreeBuild Builder::run() {
    types_ = typeFilter(ctx_);
    // Folders in play.
    std::vector<const TreeFolder*> candidates;
    for (const TreeFolder& f : data_.folders) {
        if (f.key.isEmpty())
            continue;
        // Templates are gathered before the type and nkat filters, so folders() can still consult
        // them when a picker shows none of their types.
        if (f.parent.compare(QLatin1String("auto"), Qt::CaseInsensitive) == 0)
            autoFolders_.push_back(&f);
        if (!types_.all && !types_.folders.contains(f.type))
            continue;
        // A positive nkat reduces the choice to the one folder with that id; its subfolders are
        // not in play then.
        if (ctx_.nkat > 0 && f.id != ctx_.nkat)
            continue;
        candidates.push_back(&f);
    }
    if (ctx_.subtype != 0) {
        // Folders marked alwaysVisible and those of the wanted sub-kind pass, and so does sub-kind
        // 5 for any subtype. Sub-kind 6 is let in besides for status 1 with subtype 1.
        auto takes = [&](const TreeFolder* f) {
            if (f->alwaysVisible || f->nart == ctx_.subtype)
                return true;
            if (ctx_.nstatus == 1 && ctx_.subtype == 1)
                return f->nart == 5 || f->nart == 6;
            return f->nart == 5;
        };
        std::vector<const TreeFolder*> chosen;
        for (const TreeFolder* f : candidates)
            if (takes(f))
                chosen.push_back(f);
        // If nothing matches the subtype, the folders without a sub-kind stand in. With candidates
        // of sub-kinds 0, 0 and 3 and subtype 2, the two zeros are shown.
        if (chosen.empty())
            for (const TreeFolder* f : candidates)
                if (f->nart == 0)
                    chosen.push_back(f);
        candidates = chosen;
    }
    // Still in the order of the data; sorting by position and text happens level by level in
    // folders().
    inPlay_ = candidates;
    for (const TreeFolder* f : inPlay_)
        byParent_[f->parent.trimmed()].push_back(f);
    out_.nodes.reserve(registry_.size() + inPlay_.size());
    byKey_.reserve(qsizetype(registry_.size() + inPlay_.size()));

    const bool aufteilung = global(QStringLiteral("aufteilung_artikel"), QStringLiteral("0")) == QLatin1String("1");
    QString lastTopParent;
    bool lastTopSet = false;
    QSet<QString> favouriteRows;
    QHash<QString, const nav::MenuBaumRow*> rowByKey;
    // The first row with a key is kept, which matches the first hit that mainParentOf() finds by
    // searching.
    for (const nav::MenuBaumRow& r : registry_)
        if (!rowByKey.contains(r.key))
            rowByKey.insert(r.key, &r);
    // Climbs to the top of the row's parent chain, like mainParentOf() but through the hash, as it
    // runs for each registry row. A parent key without a row of its own is itself the group. The
    // limit of 64 steps ends the climb if rows name each other as parent.
    auto groupOf = [&](const nav::MenuBaumRow& r) {
        const nav::MenuBaumRow* at = &r;
        for (int guard = 0; guard < 64 && !at->parent.isEmpty(); ++guard) {
            const nav::MenuBaumRow* up = rowByKey.value(at->parent);
            if (!up)
                return at->parent;
            at = up;
        }
        return at->key;
    };
    for (const nav::MenuBaumRow& row : registry_) {
        const QString group = groupOf(row);
        // Outside the pickers and the favourites only the rows of the current group are built.
        if (ctx_.nstatus == 0 && !ctx_.favouritesGroup && group != ctx_.groupKey)
            continue;
        if (!types_.all && !types_.rows.contains(row.nstatus))
            continue;
        // The right is needed on the row, on its direct parent and on its group; missing any one
        // of them hides the row together with its folders, as these are built further down.
        if (!maySee(row.key) || (!row.parent.isEmpty() && !maySee(row.parent)) || !maySee(group))
            continue;
        if (ctx_.nstatus == 0 && ctx_.favouritesGroup && !favourite(row.key))
            continue;
        QString text = row.text;
        // For these rows the registry text is the name of a setting and the caption is its value.
        // An unset one shows the name itself, and one set to empty drops the row.
        if (row.nstatus >= 408 && row.nstatus <= 415) {
            text = global(row.text, row.text);
            if (text.isEmpty())
                continue;
        }
        // What is left after removing both words is the number of the setting: "Vortext 3" leaves
        // "3", reads "Bürgschaftstext3" and shows "Vortext" followed by that value. A text with
        // neither word is kept whole as the head.
        if (row.nstatus >= 451 && row.nstatus <= 474) {
            QString n = row.text;
            n.remove(QStringLiteral("Vortext"), Qt::CaseInsensitive).remove(QStringLiteral("Endtext"), Qt::CaseInsensitive);
            const QString head = row.text.contains(QLatin1String("Vortext"), Qt::CaseInsensitive)   ? QStringLiteral("Vortext")
                                 : row.text.contains(QLatin1String("Endtext"), Qt::CaseInsensitive) ? QStringLiteral("Endtext")
                                                                                                     : row.text;
            text = head + QLatin1Char(' ') + global(QStringLiteral("Bürgschaftstext%1").arg(n.trimmed()), {});
        }
        if (row.status2 == 2 && ctx_.subtype == 1)
            continue;
        // With this option on, 62 and 63 disappear and the row of status 2 gets the caption
        // "Artikel" instead.
        if (aufteilung && (row.nstatus == 62 || row.nstatus == 63))
            continue;
        if (aufteilung && row.nstatus == 2)
            text = QStringLiteral("Artikel");

        QString table = row.table;
        // The row loses its table when folders of the picked type exist both for the wanted
        // subtype and for another positive one. With subtype 1, sub-kinds 1 and 3 clear it, while
        // 1 and 0 keep it. All loaded folders count here, not just those in play, and the folder
        // nodes below still use row.table.
        if (ctx_.nstatus != 0 && ctx_.subtype != 0) {
            bool same = false, other = false;
            for (const TreeFolder& f : data_.folders) {
                if (f.type != ctx_.nstatus)
                    continue;
                same = same || f.nart == ctx_.subtype;
                other = other || (f.nart > 0 && f.nart != ctx_.subtype);
            }
            if (same && other)
                table.clear();
        }

        TreeNode node;
        node.key = row.key;
        node.text = text;
        node.tag = registryNodeTag(table, row.nstatus, row.katfield);
        node.icon = row.icon;
        node.selectedIcon = row.icon;
        node.kind = NodeKind::Registry;
        node.statusText = QStringLiteral("Ordner %1").arg(text);
        // A row goes to the top level if it has no parent, if it is the first node, if it shares
        // its parent with the last top row, or if its parent is not in the tree. In the favourites
        // group the parent must also have been added as a registry row. The byKey_ test keeps the
        // lookup below from returning index 0 for an unknown parent.
        const bool top = row.parent.isEmpty() || out_.nodes.empty() || (lastTopSet && row.parent == lastTopParent) ||
                         !byKey_.contains(row.parent) ||
                         (ctx_.favouritesGroup && ctx_.nstatus == 0 && !favouriteRows.contains(row.parent));
        node.parent = top ? -1 : byKey_.value(row.parent);
        // A repeated registry key is skipped with everything below it, because its folders would
        // otherwise be attached twice.
        const int at = add(std::move(node));
        if (at < 0)
            continue;
        favouriteRows.insert(row.key);
        if (top) {
            lastTopParent = row.parent;
            lastTopSet = true;
        }

        // Without a structkey the folders name this row as their parent and keep their own keys.
        // With one, several rows can show the same folders, so the row's key is put in front of
        // each folder key to keep the node keys distinct.
        if (row.structkey.isEmpty()) {
            folders(row, row.key, {}, 0, at, {}, nullptr);
            if (row.nstatus == 777) {
                // One node per project leader, keyed row key, "$" and id. The registry rows of
                // status -777 act as templates and are repeated below each leader; a template
                // without a filter adds the condition .T., which restricts nothing.
                for (const TreePerson& p : data_.projectLeaders) {
                    const int leader = computed(at, QStringLiteral("%1$%2").arg(row.key).arg(p.id),
                                                QStringLiteral("%1, %2").arg(p.name, p.firstName),
                                                allOf(equals(F::auftrag::auf_nstatus, 777), equals(F::auftrag::auf_nbearb, p.id)));
                    if (leader < 0)
                        continue;
                    for (const nav::MenuBaumRow& sub : registry_)
                        if (sub.nstatus == -777)
                            computed(leader, QStringLiteral("%1$%2").arg(out_.nodes[std::size_t(leader)].key, sub.key), sub.text,
                                     sub.filter.isEmpty() ? QStringLiteral(".T.") : sub.filter);
                }
            } else if (row.nstatus == 778 || row.nstatus == 779) {
                // The templates hang directly below the row here. The flag is joined to each
                // template's filter, or stands alone if the template has none.
                const QString flag = equals(row.nstatus == 778 ? F::auftrag::auf_lelektro : F::auftrag::auf_lersatz, QStringLiteral(".T."));
                for (const nav::MenuBaumRow& sub : registry_)
                    if (sub.nstatus == -777)
                        computed(at, QStringLiteral("%1$%2").arg(row.key, sub.key), sub.text,
                                 sub.filter.isEmpty() ? flag : allOf(sub.filter, flag));
            }
        } else {
            // Rows of these kinds get week, day or machine nodes; normally folders() hangs them
            // below each folder, or the switch further down does so when there are no folders.
            const bool planning = row.nstatus == 40 || row.nstatus == 41 || row.nstatus == 4041 || row.nstatus == -2043 ||
                                  row.nstatus == -9777;
            QString structKey = row.structkey;
            QString parent3;
            // A3 either gives way to PROD1 or is shown together with it. In the second case the
            // extra key goes along as parent3, and both sets of folders are merged and sorted as
            // one level.
            if (structKey == QLatin1String("A3")) {
                if (global(QStringLiteral("nur_prod"), QStringLiteral("0")) == QLatin1String("1"))
                    structKey = QStringLiteral("PROD1");
                else
                    parent3 = QStringLiteral("PROD1");
            }
            // Counts the folders actually added at the first level. Folders dropped for missing
            // rights or a foreign werid do not count, so a row whose folders are all hidden is
            // treated like one without folders.
            int made = 0;
            folders(row, structKey, row.key, planning ? -1 : 0, at, parent3, &made);
            if (planning && made == 0) {
                // No folder at the first level: the computed nodes hang below the registry node.
                switch (row.nstatus) {
                case 40:
                    notPlanned(at, nullptr);
                    weekNodes(at, 13, false, false);
                    break;
                case 41:
                // A folder id of 0 turns the folder filter off, so the plans of all folders are
                // taken; the 0 for machineNodes() does the same for the units.
                case 4041: dayNodes(row, at, 0); break;
                case -2043: machineNodes(at, 0); break;
                case -9777: capacityWeeks(at); break;
                default: break;
                }
            }
        }
    }
    // Has to wait for the walk to end, because it looks for a node that has stayed without
    // children. postPass() comes last since it renumbers the nodes.
    monthNodes();
    postPass();
    return std::move(out_);
}

// Adds one level of folders below parentNode and calls itself for each folder added, until no
// folder names the key as its parent. Folders are searched under parentKey, under prefix and under
// parent3, with empty keys skipped. With the prefix "R", folder "F1" becomes "RF1" and its
// subfolder "F2" becomes "RF1F2". Only the outer call passes made, so deeper levels are not
// counted.
void Builder::folders(const nav::MenuBaumRow& row, const QString& parentKey, const QString& prefix, int mode, int parentNode,
                      const QString& parent3, int* made) {
    std::vector<const TreeFolder*> level;
    int lists = 0;
    for (const QString& p : {parentKey, prefix, parent3}) {
        if (p.isEmpty())
            continue;
        const auto it = byParent_.constFind(p);
        if (it == byParent_.constEnd())
            continue;
        level.insert(level.end(), it->begin(), it->end());
        ++lists;
    }
    if (level.empty())
        return;
    // Needed only when several keys contributed, since a single list holds each folder once.
    if (lists > 1) {  // a folder found under two of the keys is shown once
        QSet<const TreeFolder*> seen;
        std::vector<const TreeFolder*> unique;
        for (const TreeFolder* f : level)
            if (!seen.contains(f)) {
                seen.insert(f);
                unique.push_back(f);
            }
        level = std::move(unique);
    }
    // Planning folders take text, sub-kind and position from their "auto" template.
    struct Shown {
        const TreeFolder* f;
        QString text;
        int nart;
        int pos;
    };
    std::vector<Shown> shown;
    shown.reserve(level.size());
    for (const TreeFolder* f : level) {
        Shown s{f, f->text, f->nart, f->pos};
        // A template matches when its key contains prefix and folder key together, ignoring case:
        // prefix "R" and folder "F1" look for "RF1". The first match wins. A template position of
        // 0 leaves the folder's own position in force.
        if (row.nstatus == 40 || row.nstatus == 41) {
            const QString probe = (prefix.isEmpty() ? f->parent : prefix) + f->key;
            for (const TreeFolder* a : autoFolders_)
                if (a->key.contains(probe, Qt::CaseInsensitive)) {
                    s.text = a->text;
                    s.nart = a->nart;
                    if (a->pos != 0)
                        s.pos = a->pos;
                    break;
                }
        }
        shown.push_back(s);
    }
    // Sorts by position, then by text in German collation, and equal entries keep their order. The
    // collation keys are computed once per entry because building one for each comparison would
    // cost far more on a long level.
    if (shown.size() > 1) {
        std::vector<std::pair<QCollatorSortKey, std::size_t>> order;
        order.reserve(shown.size());
        for (std::size_t i = 0; i < shown.size(); ++i)
            order.emplace_back(collator_.sortKey(shown[i].text), i);
        std::stable_sort(order.begin(), order.end(), [&](const auto& a, const auto& b) {
            const Shown& x = shown[a.second];
            const Shown& y = shown[b.second];
            if (x.pos != y.pos)
                return x.pos < y.pos;
            return a.first.compare(b.first) < 0;
        });
        std::vector<Shown> sorted;
        sorted.reserve(shown.size());
        for (const auto& o : order)
            sorted.push_back(shown[o.second]);
        shown = std::move(sorted);
    }
    for (const Shown& s : shown) {
        const TreeFolder& f = *s.f;
        // Applies only if both the folder and the user have a value; a 0 on either side shows the
        // folder. Skipping here also skips the subfolders, as the recursion comes later in the
        // loop.
        if (f.werid != 0 && ctx_.nuserwerk != 0 && f.werid != ctx_.nuserwerk)
            continue;
        TreeNode node;
        // Rights are asked for the prefixed key, so the same folder may be visible below one
        // registry row and hidden below another.
        node.key = prefix.isEmpty() ? f.key : prefix + f.key;
        if (!maySee(node.key))
            continue;
        node.parent = parentNode;
        if (parentNode < 0 && !(ctx_.favouritesGroup && ctx_.nstatus == 0))
            continue;
        node.text = s.text;
        node.kind = NodeKind::Folder;
        // Sub-kind 0 exempts a folder marked alwaysVisible from the subtype test in postPass(),
        // which looks at positive sub-kinds only.
        node.subKind = f.alwaysVisible ? 0 : s.nart;
        node.icon = QStringLiteral("kugel1");
        node.selectedIcon = QStringLiteral("kugel2");
        if (f.fgrid != 0)
            node.icon = node.selectedIcon = QStringLiteral("helm");
        // Comes after the fgrid test on purpose: a folder with a table of its own shows the data
        // icons even if fgrid is set.
        if (!f.table.trimmed().isEmpty()) {
            node.icon = QStringLiteral("data2");
            node.selectedIcon = QStringLiteral("data1");
        }
        QString filter = f.filter.trimmed();
        // A folder's own filter has priority; fgrid supplies the condition only where that filter
        // is blank.
        if (filter.isEmpty() && f.fgrid != 0)
            filter = equals(F::planung::pla_nfgrid, f.fgrid);
        // A nonzero id2 takes the place of id in the tag: id 12 with id2 5 gives a tag for 5. A
        // blank table falls back to that of the registry row.
        node.tag = folderNodeTag(f.table.trimmed().isEmpty() ? row.table : f.table.trimmed(), f.id2 != 0 ? f.id2 : f.id,
                                 row.nstatus, row.katfield, filter);
        const int at = add(std::move(node));
        if (at < 0)
            continue;
        if (made)
            ++*made;
        const int childMode = (mode == -1 && (row.nstatus == 40 || row.nstatus == 41)) ? s.nart : mode;
        // The node was moved into the list, so its key is read back from there. The conditional
        // yields a copy, which matters: the recursion appends nodes and may reallocate the list,
        // and a reference into it would dangle.
        folders(row, f.key, prefix.isEmpty() ? QString() : out_.nodes[std::size_t(at)].key, childMode, at, {}, nullptr);
        switch (row.nstatus) {
        // The computed nodes are appended after the subfolders. s.nart is tested, so a template's
        // sub-kind decides, not the one stored in the folder.
        case 40:
            if (s.nart > 1)
                notPlanned(at, &f);
            // The setting counts the weeks without the extra one: the default 12 makes 13 nodes,
            // as many as the case without folders asks for. A value that is no number reads as 0
            // and leaves one week.
            if (s.nart == 2 || s.nart == 4)
                weekNodes(at, global(QStringLiteral("Anzahl Kalenderwochen"), QStringLiteral("12")).toInt() + 1, true, true);
            break;
        case 41:
        // The folder's own id is passed even if id2 is set, because the plans are matched against
        // the assignments in orderFolders.
        case 4041: dayNodes(row, at, f.id); break;
        case -2043: machineNodes(at, f.werid); break;
        default: break;
        }
    }
}

// Adds the node for planning rows that have no week yet and are not done. For a folder with werid
// 1 it also takes rows whose pla_nproz2 and pla_nproz differ, under another caption. Each "or"
// group is bracketed so it holds together when joined with "and".
void Builder::notPlanned(int parent, const TreeFolder* folder) {
    namespace L = F::planung;
    const QString key = out_.nodes[std::size_t(parent)].key + QStringLiteral("okw");
    const QLatin1String week(L::pla_nkw), done(L::pla_lerledigt);
    if (folder && folder->werid == 1)
        computed(parent, key, QStringLiteral("nicht erledigt"),
                 QStringLiteral("(%1=0 or ISNULL(%1) or %2<>%3) and (ISNULL(%4) or %4=.F.)")
                     .arg(week, QLatin1String(L::pla_nproz2), QLatin1String(L::pla_nproz), done));
    else
        computed(parent, key, QStringLiteral("nicht eingeplant"), QStringLiteral("(%1=0 or ISNULL(%1)) and (ISNULL(%2) or %2=.F.)").arg(week, done));
}

// Makes count consecutive weeks from startSunday(), each named by its Sunday. The key is the
// parent's key plus the bare week number, so add() refuses a second week of the same number below
// one parent.
void Builder::weekNodes(int parent, int count, bool belowFolder, bool withPicture) {
    QDate sunday = startSunday(ctx_.today);
    for (int i = 0; i < count; ++i, sunday = sunday.addDays(7)) {
        const int week = sunday.weekNumber();
        const int year = planningWeekYear(sunday, ctx_.today, belowFolder);
        // Year and week are packed as year * 100 + week, 202416 for week 16 of 2024;
        // loadTreeData() fills plannedWeeks in the same form.
        const bool planned = withPicture && data_.plannedWeeks.contains(qint64(year) * 100 + week);
        computed(parent, out_.nodes[std::size_t(parent)].key + QString::number(week), QStringLiteral("KW %1 %2").arg(week).arg(year),
                 allOf(equals(F::planung::pla_nkw, week), equals(F::planung::pla_njahr, year)), planned ? QStringLiteral("folderdoc") : QString());
    }
}

// Builds day, group, machine and worker levels from the day plans. Status 41 and the others read
// separate lists, which differ only in the order a plan is assigned to. The plans are visited
// repeatedly, and add() drops the repeats by key.
void Builder::dayNodes(const nav::MenuBaumRow& row, int parent, qint64 folderId) {
    const std::vector<TreeDayPlan>& plans = row.nstatus == 41 ? data_.dayPlans41 : data_.dayPlans4041;
    // The map puts the days in date order and keeps the plans of a day in the order they were
    // loaded.
    std::map<QDate, std::vector<const TreeDayPlan*>> byDate;
    for (const TreeDayPlan& p : plans) {
        // An order without any assignment yields an empty set here, so its plans show up only when
        // no folder is given.
        if (folderId > 0 && !data_.orderFolders.value(p.order).contains(folderId))
            continue;
        byDate[p.date].push_back(&p);
    }
    // Has to be a copy: computed() appends to the node list, and a reference to the key would not
    // survive a reallocation. The keys taken inside the loops are copied for the same reason.
    const QString base = out_.nodes[std::size_t(parent)].key;
    for (const auto& [date, dayPlans] : byDate) {
        const int day = computed(parent, base + date.toString(QStringLiteral("yyyyMMdd")), date.toString(QStringLiteral("dd.MM.yyyy")),
                                 equals(F::tagplan::tag_dfert, dateLiteral(date)));
        if (day < 0)
            continue;
        const QString dayKey = out_.nodes[std::size_t(day)].key;
        // Groups of the day, then per group (or day) the machines, then the workers.
        auto workersBelow = [&](int node, qint64 group, bool byGroup, qint64 machine, bool byMachine) {
            // Adds the workers of the plans that match the given group and machine. A worker may
            // stand in any of the four person columns, hence the INLIST over all of them; one with
            // id 0 or a blank name is left out.
            const QString k = out_.nodes[std::size_t(node)].key;
            for (const TreeDayPlan* p : dayPlans) {
                if ((byGroup && p->group.id != group) || (byMachine && p->machine.id != machine))
                    continue;
                for (const TreeNamed& w : p->workers)
                    if (w.id != 0 && !w.name.trimmed().isEmpty())
                        computed(node, k + QStringLiteral("_P%1").arg(w.id), w.name,
                                 QStringLiteral("INLIST(%1,%2,%3,%4,%5)")
                                     .arg(QString::number(w.id), QLatin1String(F::tagplan::tag_nperid1), QLatin1String(F::tagplan::tag_nperid2),
                                          QLatin1String(F::tagplan::tag_nperid3), QLatin1String(F::tagplan::tag_nperid4)));
            }
        };
        auto machinesBelow = [&](int node, qint64 group, bool byGroup) {
            const QString k = out_.nodes[std::size_t(node)].key;
            bool any = false;
            for (const TreeDayPlan* p : dayPlans) {
                if ((byGroup && p->group.id != group) || p->machine.id == 0 || p->machine.name.trimmed().isEmpty())
                    continue;
                any = true;
                // Only the first plan with a given machine creates the node, and the later ones
                // get -1. No worker is lost by that, because workersBelow() itself goes through
                // all plans of the day.
                const int m = computed(node, k + QStringLiteral("_M%1").arg(p->machine.id), p->machine.name,
                                       equals(F::tagplan::tag_nmasid, p->machine.id));
                if (m >= 0)
                    workersBelow(m, group, byGroup, p->machine.id, true);
            }
            // Workers of plans without a machine hang below the group or day itself.
            for (const TreeDayPlan* p : dayPlans)
                if ((!byGroup || p->group.id == group) && (p->machine.id == 0 || p->machine.name.trimmed().isEmpty()))
                    workersBelow(node, group, byGroup, 0, true);
            (void)any;
        };
        bool anyGroup = false;
        // The same pattern one level up: the first plan of a group makes the node, and
        // machinesBelow() collects from every plan with that group id.
        for (const TreeDayPlan* p : dayPlans) {
            if (p->group.id == 0 || p->group.name.trimmed().isEmpty())
                continue;
            anyGroup = true;
            const int g = computed(day, dayKey + QStringLiteral("_F%1").arg(p->group.id), p->group.name,
                                   equals(F::tagplan::tag_nfgrid, p->group.id));
            if (g >= 0)
                machinesBelow(g, p->group.id, true);
        }
        // Day plans without a group: their machines and workers below the day.
        bool ungrouped = false;
        for (const TreeDayPlan* p : dayPlans)
            ungrouped = ungrouped || p->group.id == 0 || p->group.name.trimmed().isEmpty();
        // Group id 0 together with the group test selects the plans that have no group, so those
        // in a named group are not repeated directly below the day.
        if (ungrouped || !anyGroup)
            machinesBelow(day, 0, true);
    }
}

// A unit of 0 lists every named machine; otherwise a machine needs that unit among its
// machineUnits, and one without an entry is left out.
void Builder::machineNodes(int parent, qint64 unit) {
    const QString base = out_.nodes[std::size_t(parent)].key;
    for (const TreeNamed& m : data_.machines) {
        if (m.name.trimmed().isEmpty())
            continue;
        if (unit != 0 && !data_.machineUnits.value(m.id).contains(unit))
            continue;
        computed(parent, base + QStringLiteral("_M%1").arg(m.id), m.name, equals(F::tagplan::tag_nmasid, m.id));
    }
}

// Six weeks with the capacity groups below each. For Wednesday 15 May 2024 the first Monday is 29
// April, which gives KW 18, and the last node is KW 23. The year is that of the week's Sunday.
void Builder::capacityWeeks(int parent) {
    const QString base = out_.nodes[std::size_t(parent)].key;
    // The Monday of the week two weeks before the current one.
    QDate monday = ctx_.today.addDays(1 - ctx_.today.dayOfWeek()).addDays(-14);
    for (int i = 0; i < 6; ++i, monday = monday.addDays(7)) {
        const QDate sunday = monday.addDays(6);
        const int week = sunday.weekNumber();
        const int year = sunday.year();
        // Both numbers are padded to ten characters and the leading blanks are cut off, so week 18
        // of 2024 gives "18", six blanks and "2024". The blanks belong to the key and must stay if
        // saved keys are to match.
        const QString key = base + QStringLiteral("_W") +
                            (QStringLiteral("%1").arg(week, 10) + QStringLiteral("%1").arg(year, 10)).trimmed();
        const int w = computed(parent, key, QStringLiteral("KW %1/%2").arg(week, 2).arg(year),
                               allOf(equals(F::kapares::krs_nkw, week), equals(F::kapares::krs_njahr, year)));
        if (w < 0)
            continue;
        for (const TreeNamed& g : data_.capacityGroups)
            if (!g.name.trimmed().isEmpty())
                computed(w, key + QStringLiteral("_G%1").arg(g.id), g.name, equals(F::kapares::krs_nkgrid, g.id));
    }
}

// Hangs the working months below the first registry node of type 26 that has no children, and does
// nothing if there is none. The month keys carry no parent prefix, so they can serve only one such
// node.
void Builder::monthNodes() {
    int node = -1;
    for (int i = 0; i < int(out_.nodes.size()); ++i) {
        if (out_.nodes[std::size_t(i)].kind != NodeKind::Registry || NodeTag::parse(out_.nodes[std::size_t(i)].tag).typeCode != 26)
            continue;
        bool hasChildren = false;
        for (const TreeNode& n : out_.nodes)
            hasChildren = hasChildren || n.parent == i;
        if (!hasChildren) {
            node = i;
            break;
        }
    }
    if (node < 0)
        return;
    const QString letztmonat = global(QStringLiteral("letztmonat"), QStringLiteral("1"));
    const int letzttag = global(QStringLiteral("letzttag"), QStringLiteral("0")).toInt();
    const QLocale de(QLocale::German, QLocale::Germany);
    // Adds one month and returns its first day. The caption comes from the calendar month, while
    // the condition uses the limits from workingMonth(), which may begin in the month before.
    auto month = [&](const QString& key, int back) {
        const auto [from, to] = workingMonth(ctx_.today, back, letztmonat, letzttag);
        const QDate named = ctx_.today.addMonths(-back);
        const int at = computed(node, key, QStringLiteral("%1 %2").arg(de.standaloneMonthName(named.month())).arg(named.year()),
                                QStringLiteral("%1>=%2 and %1<=%3")
                                    .arg(QLatin1String(F::arbeitszeitist::azi_ddatum), dateLiteral(from), dateLiteral(to)));
        if (at >= 0)
            out_.nodes[std::size_t(at)].statusText = QStringLiteral("Tage anlegen");
        return from;
    };
    month(QStringLiteral("_AKTMONAT"), 0);
    month(QStringLiteral("_VORMONAT"), 1);
    // The current and the previous month are offered to everyone, the older ones only with
    // personnelDept set.
    if (!ctx_.personnelDept)
        return;
    for (int back = 2; back <= 36; ++back) {
        const QDate first = workingMonth(ctx_.today, back, letztmonat, letzttag).first;
        // Tested before the month is added, so the list ends at the first one that begins ahead of
        // the earliest recorded day. An invalid date, as when no times exist, ends it at once.
        if (!data_.firstWorkingDay.isValid() || first < data_.firstWorkingDay)
            break;
        month(QStringLiteral("_VORMONAT%1").arg(back), back);
    }
}

// Picks the selected node, sets the expanded state and removes nodes the context rules out.
// Removals are marked first and carried out together, because dropping a node shifts the indices
// that parents and selection rely on.
void Builder::postPass() {
    std::vector<TreeNode>& nodes = out_.nodes;
    if (nodes.empty())
        return;
    // The first node is selected unless a later one has the key to be restored; that comparison
    // ignores case.
    out_.selected = 0;
    std::vector<int> removal;
    QSet<int> removed;
    for (int i = 0; i < int(nodes.size()); ++i) {
        TreeNode& n = nodes[std::size_t(i)];
        if (n.icon.isEmpty()) {
            n.icon = QStringLiteral("folder");
            n.selectedIcon = QStringLiteral("folderopen");
        }
        if (!ctx_.restoreKey.trimmed().isEmpty() && n.key.compare(ctx_.restoreKey.trimmed(), Qt::CaseInsensitive) == 0)
            out_.selected = i;
        // The four reasons exclude one another in this order. In the subtype test with subtype 2,
        // a folder of sub-kind 3 goes while sub-kinds 0, 2 and 6 stay, and subtype 1 removes none.
        // The rights test spares nodes whose tag mentions pla_nkw or tag_dfert, the week and day
        // nodes with generated keys.
        bool remove = false;
        if (ctx_.nstatus == 0 && !ctx_.favouritesGroup && n.parent < 0 && n.key != ctx_.groupKey)
            remove = true;
        else if (ctx_.nstatus != 0 && ctx_.subtype != 0 && n.kind == NodeKind::Folder && n.subKind > 0 && n.subKind != ctx_.subtype &&
                 !(ctx_.subtype == 1 || n.subKind == 6))
            remove = true;
        else if (ctx_.nstatus == 0 && ctx_.favouritesGroup && !favourite(n.key))
            remove = true;
        else if (!maySee(n.key) && !n.tag.contains(QLatin1String(F::planung::pla_nkw)) && !n.tag.contains(QLatin1String(F::tagplan::tag_dfert)))
            remove = true;
        if (remove) {
            removal.push_back(i);
            continue;
        }
        // Without a callback every remaining node starts expanded.
        n.expanded = !ctx_.expanded || ctx_.expanded(n.key);
    }
    if (removal.empty())
        return;
    // Removing a node removes its subtree.
    for (int i = 0; i < int(nodes.size()); ++i) {
        // One pass in index order is enough: a parent stands before its children, so its removal
        // is already known when the child is reached.
        const int p = nodes[std::size_t(i)].parent;
        if (std::find(removal.begin(), removal.end(), i) != removal.end() || (p >= 0 && removed.contains(p)))
            removed.insert(i);
    }
    // A favourite (or any kept node) whose removed parent was its only anchor moves to the top
    // in the favourites group.
    std::vector<int> remap(nodes.size(), -1);
    std::vector<TreeNode> kept;
    for (int i = 0; i < int(nodes.size()); ++i) {
        if (removed.contains(i)) {
            // A node marked itself goes in any mode. One that merely lost an ancestor goes too,
            // except in the favourites group, where it stays.
            const bool ownRemoval = std::find(removal.begin(), removal.end(), i) != removal.end();
            if (ownRemoval || !(ctx_.favouritesGroup && ctx_.nstatus == 0))
                continue;
        }
        TreeNode n = nodes[std::size_t(i)];
        // The parent was handled earlier, so its new index is known, or is -1 if it was removed,
        // which makes this node a top one. In the favourites group, with node 0 removed, node 1
        // below it becomes a top node at index 0, and its child 2 moves to index 1 with parent 0.
        n.parent = n.parent >= 0 ? remap[std::size_t(n.parent)] : -1;
        remap[std::size_t(i)] = int(kept.size());
        kept.push_back(std::move(n));
    }
    // The selection follows its node to the new index. If that node is gone, the first remaining
    // one is selected, or -1 if none is left.
    out_.selected = out_.selected >= 0 && remap[std::size_t(out_.selected)] >= 0 ? remap[std::size_t(out_.selected)] : (kept.empty() ? -1 : 0);
    nodes = std::move(kept);
}

}  // namespace

// Returns the key at the top of the row's parent chain. A parent that has no row in the registry
// ends the climb and is returned as the group, and after 64 steps the row reached so far is taken,
// so a circular chain cannot hang the caller.
QString mainParentOf(const std::vector<nav::MenuBaumRow>& registry, const nav::MenuBaumRow& row) {
    const nav::MenuBaumRow* at = &row;
    for (int guard = 0; guard < 64 && !at->parent.isEmpty(); ++guard) {
        const nav::MenuBaumRow* up = nullptr;
        for (const nav::MenuBaumRow& r : registry)
            if (r.key == at->parent) {
                up = &r;
                break;
            }
        if (!up)
            return at->parent;
        at = up;
    }
    return at->key;
}

// The Sunday that ends today's week, less four weeks. For Wednesday 15 May 2024 that is 19 May
// minus 28 days, 21 April; a Sunday counts as the last day of its own week.
QDate startSunday(QDate today) { return today.addDays(7 - today.dayOfWeek()).addDays(-28); }

// A week 52 or 53 can end on a Sunday in January. Seen from 14 December 2022, the week ending on 1
// January 2023 is week 52; the Sunday's year would label it 2023, so the current year 2022 is used
// for such weeks ahead.
int planningWeekYear(QDate sunday, QDate today, bool belowFolder) {
    const int week = sunday.weekNumber();
    if (week >= 52 && (belowFolder ? sunday > today : sunday >= today))
        return today.year();
    return sunday.year();
}

// Returns the first and last day of a working month. By default it is the calendar month. With
// letztmonat "2" and a letzttag it starts on the day after letzttag in the month before: for May
// 2024 and 25 this gives 26 April to 25 May. The day is capped at that month's length, so 31 gives
// 1 to 31 May.
std::pair<QDate, QDate> workingMonth(QDate today, int monthsBack, const QString& letztmonat, int letzttag) {
    const QDate month = QDate(today.year(), today.month(), 1).addMonths(-monthsBack);
    QDate from = month;
    if (letztmonat.trimmed() == QLatin1String("2") && letzttag != 0) {
        const QDate before = month.addMonths(-1);
        from = QDate(before.year(), before.month(), std::min(letzttag, before.daysInMonth())).addDays(1);
    }
    return {from, from.addMonths(1).addDays(-1)};
}


// Loads what the registry's status numbers call for. A part whose type does not occur or whose
// tables are missing stays empty, and the builder then simply creates no nodes from it.
TreeData loadTreeData(db::Database& db, const std::vector<nav::MenuBaumRow>& registry, QDate today) {
    TreeData data;
    // Appended directly after a WHERE or AND, so it starts with a blank; queries with joined
    // tables write the test out with their alias instead.
    const QString live = QStringLiteral(" \"row_deleted\" = %1").arg(db.falseLiteral());
    QSet<int> types;
    for (const nav::MenuBaumRow& r : registry)
        types.insert(r.nstatus);
    // A tenant without a subsystem's tables shows no computed nodes of it.
    auto have = [&](std::initializer_list<const char*> tables) {
        for (const char* t : tables)
            if (!db.tableExists(QString::fromLatin1(t)))
                return false;
        return true;
    };
    // Every other part depends on this table being there: without it the function returns before
    // reading anything else.
    if (!have({F::kategorien::kTable}))
        return data;
    namespace K = F::kategorien;
    {
        // Keys and parents are stored right-trimmed; the build compares them as they are.
        QSqlQuery q = db.exec(db::sqlText(u"SELECT {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {} FROM {} WHERE", K::kat_nid,
                                          K::kat_ckey, K::kat_cparent, K::kat_ctext, K::kat_ntyp, K::kat_nart, K::kat_npos,
                                          K::kat_nwerid, K::kat_nid2, K::kat_nfgrid, K::kat_cfilter, K::kat_ctable,
                                          K::kat_lsichtbar, K::kTable) +
                              live);
        // The values are read by position, so this list and the SELECT list have to change
        // together. The rows come without a set order, as folders() sorts each level.
        while (q.next()) {
            TreeFolder f;
            f.id = q.value(0).toLongLong();
            f.key = q.value(1).toString().trimmed();
            f.parent = q.value(2).toString().trimmed();
            f.text = q.value(3).toString();
            f.type = q.value(4).toInt();
            f.nart = q.value(5).toInt();
            f.pos = q.value(6).toInt();
            f.werid = q.value(7).toLongLong();
            f.id2 = q.value(8).toLongLong();
            f.fgrid = q.value(9).toLongLong();
            f.filter = q.value(10).toString();
            f.table = q.value(11).toString();
            f.alwaysVisible = q.value(12).toBool();
            data.folders.push_back(std::move(f));
        }
    }
    // Expects the id as first column and the name as second.
    auto named = [&](const QString& sql) {
        std::vector<TreeNamed> out;
        QSqlQuery q = db.exec(sql);
        while (q.next())
            out.push_back({q.value(0).toLongLong(), q.value(1).toString().trimmed()});
        return out;
    };
    if (types.contains(777) && have({F::person::kTable, F::auftrag::kTable})) {
        namespace P = F::person;
        namespace A = F::auftrag;
        // Takes persons with the flag per_lpjtlt who are the auf_nbearb of at least one undeleted
        // order of status 777. The deleted test appears twice, and the one inside the brackets
        // refers to the order table.
        QSqlQuery q = db.exec(db::sqlText(u"SELECT {}, {}, {} FROM {} WHERE {} = %1 AND", P::per_nid, P::per_cname, P::per_cvorname,
                                          P::kTable, P::per_lpjtlt)
                                      .arg(db.trueLiteral()) +
                                  live +
                                  db::sqlText(u" AND {} IN (SELECT {} FROM {} WHERE {} = 777 AND", P::per_nid, A::auf_nbearb,
                                              A::kTable, A::auf_nstatus) +
                                  live + db::sqlText(u") ORDER BY {}, {}", P::per_cname, P::per_nid));
        while (q.next())
            data.projectLeaders.push_back({q.value(0).toLongLong(), q.value(1).toString().trimmed(), q.value(2).toString().trimmed()});
    }
    if (types.contains(40) && have({F::planung::kTable})) {
        namespace L = F::planung;
        QSqlQuery q = db.exec(db::sqlText(u"SELECT DISTINCT {}, {} FROM {} WHERE", L::pla_njahr, L::pla_nkw, L::kTable) + live);
        while (q.next())
            data.plannedWeeks.insert(q.value(0).toLongLong() * 100 + q.value(1).toLongLong());
    }
    if ((types.contains(41) || types.contains(4041)) &&
        have({F::tagplan::kTable, F::auftragdetail::kTable, F::fertgrp::kTable, F::maschinen::kTable, F::person::kTable, F::katzuordnung::kTable})) {
        namespace T = F::tagplan;
        namespace D = F::auftragdetail;
        // Names are looked up here instead of being joined in. An id without a row gives an empty
        // name, which dayNodes() treats as absent.
        QHash<qint64, QString> groups, machines, persons;
        for (const TreeNamed& n : named(db::sqlText(u"SELECT {}, {} FROM {} WHERE", F::fertgrp::fgr_nid, F::fertgrp::fgr_cbez,
                                                    F::fertgrp::kTable) + live))
            groups.insert(n.id, n.name);
        for (const TreeNamed& n : named(db::sqlText(u"SELECT {}, {} FROM {} WHERE", F::maschinen::mas_nid, F::maschinen::mas_cbez,
                                                    F::maschinen::kTable) + live))
            machines.insert(n.id, n.name);
        for (const TreeNamed& n : named(db::sqlText(u"SELECT {}, {} FROM {} WHERE", F::person::per_nid, F::person::per_cname,
                                                    F::person::kTable) + live))
            persons.insert(n.id, n.name);
        // From the Monday of last week to 21 days later, both included: on 15 May 2024 that is 6
        // to 27 May.
        const QDate from = today.addDays(1 - today.dayOfWeek()).addDays(-7);
        const QDate to = from.addDays(21);
        // The left join keeps plans without an order detail, and their order becomes 0. Sorting by
        // date and id fixes the order in which groups, machines and workers appear in the tree.
        QSqlQuery q = db.exec(
            db::sqlText(u"SELECT t.{}, t.{}, t.{}, t.{}, t.{}, t.{}, t.{}, t.{}, COALESCE(d.{}, 0) FROM {} t LEFT JOIN {} d ON d.{} = t.{} "
                        u"WHERE t.{} >= ? AND t.{} <= ? AND t.\"row_deleted\" = %1 ORDER BY t.{}, t.{}",
                        T::tag_dfert, T::tag_nfgrid, T::tag_nmasid, T::tag_nperid1, T::tag_nperid2, T::tag_nperid3, T::tag_nperid4,
                        T::tag_naufid, D::adt_naufid, T::kTable, D::kTable, D::adt_nid, T::tag_nadtid, T::tag_dfert, T::tag_dfert,
                        T::tag_dfert, T::tag_nid)
                .arg(db.falseLiteral()),
            {from, to});
        while (q.next()) {
            TreeDayPlan p;
            p.date = q.value(0).toDate();
            p.group = {q.value(1).toLongLong(), groups.value(q.value(1).toLongLong())};
            p.machine = {q.value(2).toLongLong(), machines.value(q.value(2).toLongLong())};
            // Columns 3 to 6 are the four person columns; an unused one holds 0 and is skipped.
            for (int i = 3; i <= 6; ++i)
                if (const qint64 id = q.value(i).toLongLong())
                    p.workers.push_back({id, persons.value(id)});
            // Copied before p is moved away. The two lists differ in the order: this one takes it
            // from the plan itself, the other from the order detail.
            TreeDayPlan own = p;
            own.order = q.value(7).toLongLong();
            p.order = q.value(8).toLongLong();
            data.dayPlans41.push_back(std::move(p));
            data.dayPlans4041.push_back(std::move(own));
        }
        namespace Z = F::katzuordnung;
        // Maps an order to the ids of its folders, the lookup by which dayNodes() picks the plans
        // of a folder.
        QSqlQuery z = db.exec(db::sqlText(u"SELECT {}, {} FROM {} WHERE {} = 11 AND", Z::akt_nzuord, Z::akt_nkatid, Z::kTable,
                                          Z::akt_nstatus) +
                              live);
        while (z.next())
            data.orderFolders[z.value(0).toLongLong()].insert(z.value(1).toLongLong());
    }
    if (types.contains(-2043) && have({F::maschinen::kTable, F::katzuordnung::kTable})) {
        data.machines = named(db::sqlText(u"SELECT {}, {} FROM {} WHERE", F::maschinen::mas_nid, F::maschinen::mas_cbez,
                                          F::maschinen::kTable) + live + db::sqlText(u" ORDER BY {}", F::maschinen::mas_nid));
        namespace Z = F::katzuordnung;
        // A machine gets its units through the folders it is assigned to: each assigned folder
        // contributes its kat_nwerid, and those with 0 contribute nothing. Both deleted tests
        // share the placeholder %1, which the one arg() call fills in twice.
        QSqlQuery z = db.exec(db::sqlText(u"SELECT z.{}, k.{} FROM {} z JOIN {} k ON k.{} = z.{} WHERE z.{} = 24 AND k.{} <> 0 "
                                          u"AND z.\"row_deleted\" = %1 AND k.\"row_deleted\" = %1",
                                          Z::akt_nzuord, K::kat_nwerid, Z::kTable, K::kTable, K::kat_nid, Z::akt_nkatid, Z::akt_nstatus,
                                          K::kat_nwerid)
                                  .arg(db.falseLiteral()));
        while (z.next())
            data.machineUnits[z.value(0).toLongLong()].insert(z.value(1).toLongLong());
    }
    if (types.contains(-9777) && have({F::kapagrp::kTable}))
        data.capacityGroups = named(db::sqlText(u"SELECT {}, {} FROM {} WHERE", F::kapagrp::kgr_nid, F::kapagrp::kgr_cbez,
                                                F::kapagrp::kTable) + live + db::sqlText(u" ORDER BY {}", F::kapagrp::kgr_nid));
    if (types.contains(26) && have({F::arbeitszeitist::kTable})) {
        namespace W = F::arbeitszeitist;
        // Dates up to 1 January of year 1 are passed over so that they cannot become the minimum.
        // With no row left the result is null and the date invalid, which monthNodes() checks.
        const QVariant first = db.scalar(db::sqlText(u"SELECT MIN({}) FROM {} WHERE {} > ? AND", W::azi_ddatum, W::kTable, W::azi_ddatum) + live,
                                         {QDate(1, 1, 1)});
        data.firstWorkingDay = first.toDate();
    }
    return data;
}

// The builder lives just for this expression, so its references to the arguments stay valid
// throughout the run.
TreeBuild buildTree(const std::vector<nav::MenuBaumRow>& registry, const TreeData& data, const TreeContext& ctx) {
    return Builder(registry, data, ctx).run();
}

}  // namespace mivo::navigator
