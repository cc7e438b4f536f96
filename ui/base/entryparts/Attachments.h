#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace mivo::ui {

struct Attachment {
    QString path;         // as stored
    bool present = true;  // the file can be seen now; a missing one stays listed, marked
};

// The attachment list of one entry: one full path per line of a memo. Added files are copied
// into the entry's folder; names from outside (dropped files, renames) never leave that folder.
// Nothing is deleted from disk: removing takes the path off the list.
class Attachments {
public:
    explicit Attachments(QString folder = {}) : folder_(std::move(folder)) {}

    void setFolder(const QString& folder) { folder_ = folder; }
    const QString& folder() const { return folder_; }
    void setText(const QString& memo);
    QString text() const;  // lines joined by CR LF, as the memo keeps them
    const std::vector<Attachment>& entries() const { return entries_; }
    // Looks at every file again (the list reloads when shown).
    void rescan();

    // Copies the file into the folder (created when missing) under its own name, made unique
    // with " (2)", " (3)" ...; a file already in the folder is listed as it is. Returns the
    // stored path, empty with `error` set when refused.
    QString add(const QString& source, QString* error = nullptr);
    // Renames a listed file within its folder. `newName` is a bare file name.
    bool rename(int index, const QString& newName, QString* error = nullptr);
    bool remove(int index);
    // The name as the file list shows it.
    static QString displayName(const Attachment& a);
    // A bare file name that stays inside a folder: no separators, no "." or "..", no drive.
    static bool isSafeFileName(const QString& name);

private:
    QString folder_;
    std::vector<Attachment> entries_;
};

}  // namespace mivo::ui
