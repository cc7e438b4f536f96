#pragma once

#include "navigator/lists/ListQuery.h"

#include <QString>
#include <vector>

namespace mivo::db {
class Database;
}

namespace mivo::navigator::lists {

// One folder as the filter needs it (a row of `kategorien`).
struct Folder {
    qint64 id = 0;
    qint64 standsFor = 0;  // kat_nid2: the folder whose entries this one shows
    int type = 0;
    bool withoutFiling = false;  // kat_lohne: the entries filed in no folder of the type
    QString text;
    QString key;
    QString parent;
};

// The folders of the tenant, read once per build.
class FolderSet {
public:
    static FolderSet read(db::Database& db);
    FolderSet() = default;  // no folders: `{}` where a caller has none
    explicit FolderSet(std::vector<Folder> folders) : folders_(std::move(folders)) {}
    const Folder* find(qint64 id) const;
    // The folders below `id`, at any depth.
    std::vector<qint64> descendants(qint64 id) const;
    // Folders of type 51 or 9051 whose text equals `text` (credit notes beside invoices).
    std::vector<qint64> creditFoldersNamed(const QString& text) const;

private:
    std::vector<Folder> folders_;
};

// The marks of the tree: marked folders in marking order (the clicked one included) and
// those of them that are excluded; how several combine: 0 or 1 "or", 2 "not", 3 "and".
struct FolderChoice {
    std::vector<qint64> marked;
    std::vector<qint64> excluded;
    int undoder = 0;
    bool withCreditFolders = false;  // "Gutschriften anzeigen"
    bool ownSubfolders = true;       // marks pass to the sub-folders (not in the week plan)
};

// The folder restriction of a list as one predicate on the entry id `entryRef` in two equal
// forms: `set` for the whole list (a semi-join the engine drives from the folder's links) and
// `perEntry` correlated with each entry, for reading a few entries again. `set` is a semi-join
// on `katzuordnung` (one folder, "or", "not", "and", only exclusions) or, for a folder
// "ohne Zuordnung", the entries filed in no folder of `folderType`. `testEntryType`: the single
// folder counts only links of that entry type (the switch "Status bei Kategorien
// berücksichtigen" at "0"). Throws ListError naming a folder that is gone.
// `ids`, when the filter is a positive set of entries, selects them once each (a single column
// `akt_nzuord`), and `rest` is what `set` asks beyond membership in them (the exclusions), so
// that a query may start from the folder's filings instead of testing every entry.
struct FolderPredicate {
    Sql set;
    Sql perEntry;
    Sql ids;
    Sql rest;
};
FolderPredicate folderPredicate(const QString& entryRef, const FolderChoice& choice, const FolderSet& folders, int folderType,
                                bool testEntryType);

}  // namespace mivo::navigator::lists
