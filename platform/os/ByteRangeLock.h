#pragma once

#include <QString>
#include <QtGlobal>

namespace mivo::os {

// Advisory byte-range locks on one file, owned by this open file (not by the process): two
// ByteRangeLockFile objects conflict even inside one process. The operating system frees
// every lock when the file is closed or the process ends, however it ends.
// Linux: open file description locks (F_OFD_SETLK); Windows: LockFileEx.
class ByteRangeLockFile {
public:
    ByteRangeLockFile() = default;
    ~ByteRangeLockFile();
    ByteRangeLockFile(const ByteRangeLockFile&) = delete;
    ByteRangeLockFile& operator=(const ByteRangeLockFile&) = delete;

    // Opens (creating when missing) the lock file; false with errorText() on failure.
    bool open(const QString& path);
    bool isOpen() const;
    void close();  // releases every lock of this file
    const QString& path() const { return path_; }
    const QString& errorText() const { return error_; }

    // Non-blocking; false when another holder conflicts. On Linux re-locking a held range
    // converts its mode in place; on Windows locks stack (unlock once per lock).
    bool tryLock(qint64 offset, qint64 length, bool exclusive = true);
    void unlock(qint64 offset, qint64 length);

private:
    QString path_;
    QString error_;
#ifdef _WIN32
    void* handle_ = nullptr;
#else
    int fd_ = -1;
#endif
};

}  // namespace mivo::os
