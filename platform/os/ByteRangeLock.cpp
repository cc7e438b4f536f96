#include "platform/os/ByteRangeLock.h"

#include <QFile>

#ifdef _WIN32
#include <windows.h>
#else
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>
#endif

namespace mivo::os {

ByteRangeLockFile::~ByteRangeLockFile() { close(); }

#ifdef _WIN32

bool ByteRangeLockFile::open(const QString& path) {
    close();
    path_ = path;
    HANDLE h = CreateFileW(reinterpret_cast<const wchar_t*>(path.utf16()), GENERIC_READ | GENERIC_WRITE,
                           FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        error_ = QStringLiteral("Die Sperrdatei %1 kann nicht geöffnet werden (Fehler %2).").arg(path).arg(GetLastError());
        return false;
    }
    handle_ = h;
    return true;
}

bool ByteRangeLockFile::isOpen() const { return handle_ != nullptr; }

void ByteRangeLockFile::close() {
    if (handle_) {
        CloseHandle(static_cast<HANDLE>(handle_));
        handle_ = nullptr;
    }
}

bool ByteRangeLockFile::tryLock(qint64 offset, qint64 length, bool exclusive) {
    if (!handle_)
        return false;
    OVERLAPPED ov{};
    ov.Offset = DWORD(quint64(offset) & 0xffffffffu);
    ov.OffsetHigh = DWORD(quint64(offset) >> 32);
    const DWORD flags = LOCKFILE_FAIL_IMMEDIATELY | (exclusive ? LOCKFILE_EXCLUSIVE_LOCK : 0);
    return LockFileEx(static_cast<HANDLE>(handle_), flags, 0, DWORD(quint64(length) & 0xffffffffu),
                      DWORD(quint64(length) >> 32), &ov) != 0;
}

void ByteRangeLockFile::unlock(qint64 offset, qint64 length) {
    if (!handle_)
        return;
    OVERLAPPED ov{};
    ov.Offset = DWORD(quint64(offset) & 0xffffffffu);
    ov.OffsetHigh = DWORD(quint64(offset) >> 32);
    UnlockFileEx(static_cast<HANDLE>(handle_), 0, DWORD(quint64(length) & 0xffffffffu),
                 DWORD(quint64(length) >> 32), &ov);
}

#else

bool ByteRangeLockFile::open(const QString& path) {
    close();
    path_ = path;
    const QByteArray native = QFile::encodeName(path);
    fd_ = ::open(native.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd_ < 0) {
        error_ = QStringLiteral("Die Sperrdatei %1 kann nicht geöffnet werden: %2")
                     .arg(path, QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    return true;
}

bool ByteRangeLockFile::isOpen() const { return fd_ >= 0; }

void ByteRangeLockFile::close() {
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
}

namespace {
bool setLock(int fd, short type, qint64 offset, qint64 length) {
    struct flock fl;
    std::memset(&fl, 0, sizeof fl);
    fl.l_type = type;
    fl.l_whence = SEEK_SET;
    fl.l_start = off_t(offset);
    fl.l_len = off_t(length);
    fl.l_pid = 0;  // required for open file description locks
    for (;;) {
        if (::fcntl(fd, F_OFD_SETLK, &fl) == 0)
            return true;
        if (errno != EINTR)
            return false;
    }
}
}  // namespace

bool ByteRangeLockFile::tryLock(qint64 offset, qint64 length, bool exclusive) {
    if (fd_ < 0)
        return false;
    return setLock(fd_, exclusive ? F_WRLCK : F_RDLCK, offset, length);
}

void ByteRangeLockFile::unlock(qint64 offset, qint64 length) {
    if (fd_ >= 0)
        setLock(fd_, F_UNLCK, offset, length);
}

#endif

}  // namespace mivo::os
