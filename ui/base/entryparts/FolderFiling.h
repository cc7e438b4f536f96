#pragma once

#include "ui/base/entryparts/LookupRegistry.h"
#include "ui/base/entryparts/RightsCheck.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QVector>
#include <functional>
#include <optional>
#include <vector>

namespace mivo::db {
class Cursor;
class DataSession;
}

namespace mivo::ui {

// One folder as the tree shows it.
struct FolderNode {
    qint64 id = 0;
    QString key;
    QString parentKey;  // a folder key, or a registry key for a top folder
    QString text;
    int type = 0;
    qint64 plant = 0;
    bool single = false;          // only one entry per day (appointment folders)
    bool hasNumberRange = false;
};

// A registry node shown above its folders.
struct FolderRoot {
    QString key;
    QString text;
    int type = 0;
};

struct FolderTreeOptions {
    bool withRoots = false;     // one root node per registry row of the types above its folders
    bool numberedOnly = false;  // only folders with a number range (all when none has one)
    qint64 plantId = 0;         // > 0: only folders of that plant or of none
    bool noRightsCheck = false;
    QString currentKey;         // the form's folder key (akt_ckey): right 11 decides editing
};

// The filings of one entry in the folders of its type. The rows live in the session's
// `katzuordnung` cursor, so they are written by the form's commit with everything else and
// dropped with its Cancel; nothing here writes on its own.
class FolderFiling {
public:
    explicit FolderFiling(db::DataSession& session, RightsCheck rights = loggedInUserRights());

    int ntype = 0;
    int ntype2 = 0;           // > 0: the type of the folders listed; a shared structure sets it
    qint64 nzuord = 0;        // 0: ticks change no filing (the form reads the ticks itself)
    bool lMultiSelect = true;
    // The navigator registry (the tree passes lookupTypeRow): roots and shared structures.
    // Empty: the folders alone, top folders being those without a listed parent.
    LookupTypeSource registry;
    // Appointments (type 27): whether another entry of the same day is filed in the folder.
    std::function<bool(qint64 folderId)> sameDayTaken;

    // Reads the folders, drops those the user may not see, files the entry into `nkat` when
    // above 0 and not filed there yet (-1: the folder of the current plant and folder name),
    // and reads the filings.
    void start(qint64 nkat, const FolderTreeOptions& options = {});

    const std::vector<FolderRoot>& roots() const { return roots_; }
    const std::vector<FolderNode>& folders() const { return folders_; }
    const FolderNode* folder(qint64 id) const;
    int nodeCount() const { return int(folders_.size()); }
    bool readOnly() const { return readOnly_; }
    void setReadOnly(bool readOnly) { formReadOnly_ = readOnly; readOnly_ = readOnly_ || readOnly; }

    bool isFiled(qint64 folderId) const;
    QVector<qint64> filedFolders() const;  // in tree order
    // Files or unfiles the entry. False (with a message where the user needs one) when refused.
    bool setFiled(qint64 folderId, bool filed);
    // The plant of a filed folder that has one (0 when none), for akt_nwerid.
    qint64 filedPlant() const;
    // Key of the last ticked folder that has a number range (for an empty form key).
    const QString& numberRangeKey() const { return numberRangeKey_; }
    // "Parent\Child\Folder".
    QString fullPath(qint64 folderId) const;

    static QVector<int> typesOf(int type);  // 997 stands for every article kind

private:
    db::Cursor& filings();
    int filingRow(qint64 folderId) const;
    bool related(qint64 a, qint64 b) const;  // one is an ancestor of the other
    void appendFiling(qint64 folderId);

    db::DataSession& session_;
    RightsCheck rights_;
    std::vector<FolderRoot> roots_;
    std::vector<FolderNode> folders_;
    QHash<qint64, int> byId_;
    QHash<QString, qint64> byKey_;
    QSet<qint64> localTicks_;  // without an entry id
    bool readOnly_ = false;
    bool formReadOnly_ = false;
    QString numberRangeKey_;
};

// Folder look-ups and creation (kategorie).
class Kategorie {
public:
    // `registry` finds the registry node of a type (lookupTypeRow); without it creating below a
    // registry node is not available.
    explicit Kategorie(db::DataSession& session, LookupTypeSource registry = {})
        : session_(session), registry_(std::move(registry)) {}

    // Id of the first folder of any type whose text equals `text` (case and trailing blanks
    // ignored); none when there is no such folder.
    std::optional<qint64> getkeykategorie(const QString& text) const;
    // The folder of that name, or a new one below the registry node of the type (menu = true)
    // or the folder (false) named `parent`. Committed at once. None (with a message) when refused.
    std::optional<qint64> anlegen(const QString& parent, const QString& name, bool menu, int type);

private:
    db::DataSession& session_;
    LookupTypeSource registry_;
};

}  // namespace mivo::ui
