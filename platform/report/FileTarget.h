#pragma once

#include <QString>

namespace mivo::report {

// A file written aside and put in place only when complete: the old target is deleted first,
// so a file of an earlier run never survives, and a failed run leaves neither an empty nor a
// half file. A user's document instead keeps its old file until the new one replaces it.
class FileTarget {
public:
    enum class OldFile { DeleteFirst, KeepUntilCommit };
    explicit FileTarget(QString target, OldFile old = OldFile::DeleteFirst);
    ~FileTarget();
    FileTarget(const FileTarget&) = delete;
    FileTarget& operator=(const FileTarget&) = delete;

    const QString& target() const { return target_; }
    // The file to write into (in the target's folder). False with a German message when the
    // folder is missing or not writable or the old target cannot be deleted.
    bool prepare(QString& error);
    const QString& partPath() const { return part_; }
    // Moves the written file into place.
    bool commit(QString& error);

private:
    QString target_, part_;
    OldFile old_;
    bool committed_ = false;
};

// German message for a target that cannot be deleted (a viewer may hold it open).
QString cannotDeleteMessage(const QString& file);

}  // namespace mivo::report
