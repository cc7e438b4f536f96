#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace mivo::db {
class Database;
}

namespace mivo::navigator {

// The folders a copy or cut keeps for "Einfügen": keys and their parent keys in list order.
struct FolderClipboard {
    QStringList keys;
    QStringList parents;
    bool cut = false;
    bool empty() const { return keys.isEmpty(); }
};

// A node of the tree as the folder operations see it.
struct MarkedFolder {
    QString key;
    QString parentKey;  // empty at the top
    qint64 folderId = 0;  // field 2 of the tag; 0 for registry and computed nodes
};

// Folder maintenance of the tree's context menu: every operation is one commit through the
// save routine's pipeline (stamps, history), refusals show their message and write nothing.
class FolderService {
public:
    FolderService(db::Database& db, int userId);

    // "Neuer Eintrag" below the node: "*Neuer Eintrag*", key = id followed by "_".
    std::optional<qint64> newFolder(const QString& parentKey, int typeCode);
    // Rename (F2 and "Umbenennen"): refused for nodes that are no folder, empty texts and
    // texts beyond the caption's width; the old text stays then.
    bool rename(qint64 folderId, const QString& text);
    // "Löschen": the node's folder, its sub-folders and every folder marked before. The
    // question names each folder and how many entries are filed in it; Yes deletes folders
    // and their filings together (restorable), No changes nothing.
    bool remove(qint64 aktKat, const std::vector<MarkedFolder>& toDelete);
    // "Kopieren" (every marked folder) and "Ausschneiden" (the top folder of each marked
    // branch); none when the clicked node is no folder.
    std::optional<FolderClipboard> copy(qint64 aktKat, const std::vector<MarkedFolder>& marked);
    std::optional<FolderClipboard> cut(qint64 aktKat, const std::vector<MarkedFolder>& marked);
    // "Einfügen" below the node: copies get new rows (only the folder row), cut folders a new
    // parent. Pasting cut folders onto one of themselves or a sub-folder is refused.
    bool paste(const FolderClipboard& clipboard, const QString& targetKey, int typeCode);
    // "Ordnerstruktur aus Unternehmenbereichen erstellen": one folder per business unit below
    // the node, or the existing unit folder of the type renamed to the unit's short name.
    bool businessUnitFolders(const QString& nodeKey, int typeCode);

    // Every folder key below `key` (depth first), from the stored folders.
    QStringList descendants(const QString& key) const;

private:
    db::Database& db_;
    int userId_;
};

}  // namespace mivo::navigator
