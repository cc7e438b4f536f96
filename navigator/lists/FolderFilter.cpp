/*
 * Turns the marks set in the folder tree into SQL that keeps the entries filed under them.
 * FolderSet loads the live folders into memory and answers lookups by id, by key and parent, and
 * by text. folderPredicate widens the marks through it, resolves each folder to the one whose
 * links count, and then writes the restriction in parallel forms over `katzuordnung`. The forms
 * must select the same entries, so a change to one text belongs in its counterpart too, with the
 * bound values in the order of the question marks.
 */
#include "navigator/lists/FolderFilter.h"

#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"
#include "navigator/lists/ListError.h"

#include <QSqlQuery>
#include <algorithm>
#include <set>

namespace mivo::navigator::lists {

namespace F = mivo::fields;

FolderSet FolderSet::read(db::Database& db) {
    namespace k = F::kategorien;
    std::vector<Folder> out;
    // The selected columns, the q.value() indexes and the members of Folder share one order, since
    // the braces fill the struct by position. A new column has to go into the same place in each
    // of them.
    QSqlQuery q = db.exec(db::sqlText(u"SELECT {}, {}, {}, {}, {}, {}, {} FROM {} WHERE \"row_deleted\" = ?", k::kat_nid,
                                      k::kat_nid2, k::kat_ntyp, k::kat_lohne, k::kat_ctext, k::kat_ckey, k::kat_cparent,
                                      k::kTable),
                          {false});
    while (q.next())
        out.push_back({q.value(0).toLongLong(), q.value(1).toLongLong(), q.value(2).toInt(), q.value(3).toBool(),
                       q.value(4).toString(), q.value(5).toString(), q.value(6).toString()});
    return FolderSet(std::move(out));
}

// Linear search. The pointer leads into folders_, so it is valid only while this set lives
// unchanged; null means no live folder has the id.
const Folder* FolderSet::find(qint64 id) const {
    for (const Folder& f : folders_)
        if (f.id == id)
            return &f;
    return nullptr;
}

// Works through a stack of keys still to be opened, matching each folder's parent key against
// them. With A, B below A and C below B, a call for A yields B and then C. The folder itself is
// not part of the result.
std::vector<qint64> FolderSet::descendants(qint64 id) const {
    std::vector<qint64> out;
    const Folder* root = find(id);
    if (!root || root->key.isEmpty())
        return out;
    std::vector<QString> open{root->key};
    // The starting id counts as seen and each id is accepted once, so the walk ends even when
    // parent keys form a circle.
    std::set<qint64> seen{id};
    while (!open.empty()) {
        const QString parent = open.back();
        open.pop_back();
        // A folder without a key is skipped here, as one without a key is at the start: as a
        // parent it would match the folders that have no parent.
        for (const Folder& f : folders_)
            if (f.parent == parent && !f.key.isEmpty() && seen.insert(f.id).second) {
                out.push_back(f.id);
                open.push_back(f.key);
            }
    }
    return out;
}

std::vector<qint64> FolderSet::creditFoldersNamed(const QString& text) const {
    std::vector<qint64> out;
    for (const Folder& f : folders_)
        if ((f.type == 51 || f.type == 9051) && f.text == text)
            out.push_back(f.id);
    return out;
}

namespace {

QString placeholders(std::size_t n) {
    QStringList p;
    for (std::size_t i = 0; i < n; ++i)
        p << QStringLiteral("?");
    return p.join(QStringLiteral(", "));
}

void bindAll(QVariantList& params, const std::vector<qint64>& ids) {
    for (qint64 id : ids)
        params << id;
}

// The folder whose links count for a marked id: the one it stands for when set.
qint64 effective(const FolderSet& folders, qint64 id) {
    if (id == 0)
        return 0;
    const Folder* f = folders.find(id);
    if (!f)
        throw ListError(QStringLiteral("Der Ordner %1 ist nicht mehr vorhanden; die Liste wird nicht gezeigt.").arg(id));
    return f->standsFor != 0 ? f->standsFor : f->id;
}

void addUnique(std::vector<qint64>& ids, qint64 id) {
    if (std::find(ids.begin(), ids.end(), id) == ids.end())
        ids.push_back(id);
}

}  // namespace

FolderPredicate folderPredicate(const QString& entryRef, const FolderChoice& choice, const FolderSet& folders, int folderType,
                                bool testEntryType) {
    namespace z = F::katzuordnung;
    namespace k = F::kategorien;
    // Marks pass to the sub-folders; an excluded folder excludes its sub-folders too.
    std::vector<qint64> marked, excluded;
    // An id in choice.excluded has effect only if it is marked too, so `excluded` stays a subset
    // of `marked`. If 5 is marked and its sub-folder 6 is marked and excluded, 6 ends up in both
    // lists and is taken away again by the exclusion below.
    for (qint64 id : choice.marked) {
        const bool isExcluded = std::find(choice.excluded.begin(), choice.excluded.end(), id) != choice.excluded.end();
        std::vector<qint64> ids{id};
        if (choice.ownSubfolders && id != 0)
            for (qint64 d : folders.descendants(id))
                ids.push_back(d);
        for (qint64 m : ids) {
            addUnique(marked, m);
            if (isExcluded)
                addUnique(excluded, m);
        }
    }
    // The loop runs over a copy because addUnique may reallocate `marked`; it also keeps the added
    // folders from being expanded themselves. Excluded folders bring in no credit folders.
    if (choice.withCreditFolders)
        for (qint64 id : std::vector<qint64>(marked))
            if (const Folder* f = folders.find(id);
                f && std::find(excluded.begin(), excluded.end(), id) == excluded.end())
                for (qint64 c : folders.creditFoldersNamed(f->text))
                    addUnique(marked, c);
    // Two folders may stand for the same one, so the links are made unique again and can be fewer
    // than the marks.
    std::vector<qint64> markedLinks, excludedLinks;
    for (qint64 id : marked)
        addUnique(markedLinks, effective(folders, id));
    for (qint64 id : excluded)
        addUnique(excludedLinks, effective(folders, id));

    const QString live = QStringLiteral(" AND \"row_deleted\" = ?");
    const QString liveKz = QStringLiteral(" AND \"kz\".\"row_deleted\" = ?");
    FolderPredicate out;
    Sql& set = out.set;
    Sql& entry = out.perEntry;
    // This branch is for exactly one folder after widening. A clicked folder with sub-folders
    // already counts as several and goes on below, where testEntryType is not used.
    if (marked.size() == 1 && excluded.empty()) {
        const Folder* f = marked.front() ? folders.find(marked.front()) : nullptr;
        if (f && f->withoutFiling) {
            set.text = db::sqlText(u"NOT EXISTS (SELECT 1 FROM {} \"kz\" WHERE \"kz\".{} = %1 AND \"kz\".\"row_deleted\" = ? "
                                   u"AND \"kz\".{} IN (SELECT {} FROM {} WHERE {} = ?" u"%2))",
                                   z::kTable, z::akt_nzuord, z::akt_nkatid, k::kat_nid, k::kTable, k::kat_ntyp)
                           .arg(entryRef, live);
            // The values follow the question marks: the link is live, the folder type, the folder
            // is live. The text is already correlated with the entry, so both forms are the same,
            // and `ids` stays empty because there are no filings to start from.
            set.params << false << folderType << false;
            entry = set;
            return out;
        }
        Sql filings{db::sqlText(u"SELECT {} FROM {} WHERE {} = ?%1", z::akt_nzuord, z::kTable, z::akt_nkatid).arg(live),
                    {markedLinks.front(), false}};
        entry.text = db::sqlText(u"EXISTS (SELECT 1 FROM {} \"kz\" WHERE \"kz\".{} = %1 AND \"kz\".{} = ?%2", z::kTable,
                                 z::akt_nzuord, z::akt_nkatid)
                         .arg(entryRef, liveKz);
        // The entry type is appended after the live test in both texts, so its value comes last in
        // the one parameter list they share.
        if (testEntryType) {
            filings.text += db::sqlText(u" AND {} = ?", z::akt_nstatus);
            entry.text += db::sqlText(u" AND \"kz\".{} = ?", z::akt_nstatus);
            filings.params << folderType;
        }
        entry.text += u')';
        entry.params = filings.params;
        set = {entryRef + QStringLiteral(" IN (") + filings.text + u')', filings.params};
        // mid(6) cuts off the leading "SELECT" so that DISTINCT can follow it.
        out.ids = {QStringLiteral("SELECT DISTINCT") + filings.text.mid(6), filings.params};
        return out;
    }
    QStringList parts, entryParts;
    // As `excluded` is a subset of `marked`, equal sizes mean that each mark is excluded. Then
    // there is no positive part, and the result is just the NOT IN below.
    const bool onlyExclusions = !marked.empty() && marked.size() == excluded.size();
    if (!onlyExclusions) {
        QString in = db::sqlText(u"%1 IN (SELECT {} FROM {} WHERE {} IN (%2)%3", z::akt_nzuord, z::kTable, z::akt_nkatid)
                         .arg(entryRef, placeholders(markedLinks.size()), live);
        QVariantList params;
        bindAll(params, markedLinks);
        params << false;
        // For "and", the links of an entry are counted per distinct folder. With three marked
        // folders, an entry filed in two of them counts 2 and is dropped. In both texts the count
        // is the last question mark, after the ids and the live test.
        if (choice.undoder == 3) {
            in += db::sqlText(u" GROUP BY {} HAVING COUNT(DISTINCT {}) = ?", z::akt_nzuord, z::akt_nkatid);
            // Every marked folder counts, a folder-less mark too (which then matches nothing).
            entryParts << db::sqlText(u"(SELECT COUNT(DISTINCT \"kz\".{}) FROM {} \"kz\" WHERE \"kz\".{} = %1 AND \"kz\".{} IN (%2)%3) = ?",
                                      z::akt_nkatid, z::kTable, z::akt_nzuord, z::akt_nkatid)
                              .arg(entryRef, placeholders(markedLinks.size()), liveKz);
            params << qint64(marked.size());
        } else {
            entryParts << db::sqlText(u"EXISTS (SELECT 1 FROM {} \"kz\" WHERE \"kz\".{} = %1 AND \"kz\".{} IN (%2)%3)", z::kTable,
                                      z::akt_nzuord, z::akt_nkatid)
                              .arg(entryRef, placeholders(markedLinks.size()), liveKz);
        }
        parts << in + u')';
        set.params += params;
        entry.params += params;
        // The same filings once each: the text inside "<entry> IN (...)".
        const QString inner = in.mid(entryRef.size() + 5);
        // `in` begins with entryRef and the five characters " IN (", and its closing bracket is
        // added only in `parts`. What remains is the bare SELECT, whose first six characters are
        // replaced as in the single-folder case.
        out.ids = {QStringLiteral("SELECT DISTINCT") + inner.mid(6), params};
    }
    // The exclusion comes second in both texts, so its values must be appended after those of the
    // positive part.
    if (!excludedLinks.empty()) {
        parts << db::sqlText(u"%1 NOT IN (SELECT {} FROM {} WHERE {} IN (%2)%3)", z::akt_nzuord, z::kTable, z::akt_nkatid)
                     .arg(entryRef, placeholders(excludedLinks.size()), live);
        entryParts << db::sqlText(u"NOT EXISTS (SELECT 1 FROM {} \"kz\" WHERE \"kz\".{} = %1 AND \"kz\".{} IN (%2)%3)", z::kTable,
                                  z::akt_nzuord, z::akt_nkatid)
                          .arg(entryRef, placeholders(excludedLinks.size()), liveKz);
        QVariantList params;
        bindAll(params, excludedLinks);
        params << false;
        set.params += params;
        entry.params += params;
        // `rest` is filled only beside `ids`; with exclusions alone the whole condition is in
        // `set`.
        if (!out.ids.text.isEmpty())
            out.rest = {parts.back(), params};
    }
    set.text = parts.join(QStringLiteral(" AND "));
    entry.text = entryParts.join(QStringLiteral(" AND "));
    return out;
}

}  // namespace mivo::navigator::lists
