#include "platform/os/FileSystemKind.h"

#include <QDir>
#include <QFileInfo>

#if defined(Q_OS_WIN)
#include <windows.h>
#elif defined(Q_OS_LINUX)
#include <QFile>
#include <sys/vfs.h>
#elif defined(Q_OS_UNIX)
#include <sys/mount.h>
#include <sys/param.h>
#endif

namespace mivo::os {

namespace {

// The nearest existing file or folder on the way up from path.
QString existingPath(const QString& path) {
    QFileInfo info(QDir::cleanPath(QFileInfo(path).absoluteFilePath()));
    while (!info.exists()) {
        const QString parent = info.absolutePath();
        if (parent == info.absoluteFilePath())
            break;
        info = QFileInfo(parent);
    }
    return info.absoluteFilePath();
}

#if defined(Q_OS_LINUX)
constexpr quint64 kFuseMagic = 0x65735546;

// Mount points in mountinfo escape blanks, tabs, newlines and backslashes as octal.
QString unescapeMountField(const QByteArray& field) {
    QByteArray out;
    for (int i = 0; i < field.size(); ++i) {
        if (field[i] == '\\' && i + 3 < field.size()) {
            bool ok = false;
            const int c = field.mid(i + 1, 3).toInt(&ok, 8);
            if (ok) {
                out.append(char(c));
                i += 3;
                continue;
            }
        }
        out.append(field[i]);
    }
    return QString::fromLocal8Bit(out);
}

// The type name of the mount holding path ("fuse.sshfs"), from the longest matching mount point.
QString mountTypeOf(const QString& path) {
    QFile file(QStringLiteral("/proc/self/mountinfo"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QString target = QFileInfo(path).canonicalFilePath();
    QString best;
    QString type;
    for (const QByteArray& line : file.readAll().split('\n')) {
        // id parent major:minor root mountpoint options [optional...] - type source superoptions
        const QList<QByteArray> fields = line.split(' ');
        const qsizetype dash = fields.indexOf(QByteArray("-"));
        if (fields.size() < 5 || dash < 0 || dash + 1 >= fields.size())
            continue;
        const QString point = unescapeMountField(fields.at(4));
        const bool inside = target == point || point == QLatin1String("/") ||
                            target.startsWith(point + QLatin1Char('/'));
        if (inside && point.size() >= best.size()) {
            best = point;
            type = QString::fromLatin1(fields.at(dash + 1));
        }
    }
    return type;
}
#endif

FileSystemKind systemKind(const QString& path) {
    const QString existing = existingPath(path);
#if defined(Q_OS_WIN)
    const QString native = QDir::toNativeSeparators(existing);
    wchar_t volume[MAX_PATH + 1] = {};
    unsigned driveType = DRIVE_UNKNOWN;
    if (GetVolumePathNameW(reinterpret_cast<const wchar_t*>(native.utf16()), volume, MAX_PATH))
        driveType = GetDriveTypeW(volume);
    return classifyWindowsPath(native, driveType);
#elif defined(Q_OS_LINUX)
    struct statfs s {};
    if (statfs(QFile::encodeName(existing).constData(), &s) != 0)
        return FileSystemKind::Local;
    const quint64 magic = static_cast<quint64>(static_cast<unsigned long>(s.f_type)) & 0xffffffffULL;
    // FUSE reports one magic for every file system behind it; the mount table names it.
    return classifyFileSystem(magic == kFuseMagic ? mountTypeOf(existing) : QString(), magic);
#elif defined(Q_OS_UNIX)
    struct statfs s {};
    if (statfs(QFile::encodeName(existing).constData(), &s) != 0)
        return FileSystemKind::Local;
#ifdef MNT_LOCAL
    if (!(s.f_flags & MNT_LOCAL))
        return FileSystemKind::Network;
#endif
    return classifyFileSystem(QString::fromLatin1(s.f_fstypename));
#else
    Q_UNUSED(existing);
    return FileSystemKind::Local;
#endif
}

FileSystemProbe& probeSlot() {
    static FileSystemProbe probe;
    return probe;
}

}  // namespace

FileSystemKind classifyFileSystem(const QString& typeName, quint64 magic) {
    const QString name = typeName.trimmed().toLower();
    if (!name.isEmpty()) {
        if (name == QLatin1String("fuseblk"))
            return FileSystemKind::Local;
        if (name.contains(QLatin1String("fuse")))  // fuse.sshfs, macfuse, osxfusefs
            return FileSystemKind::Network;
        static const QStringList network = {
            QStringLiteral("nfs"),    QStringLiteral("nfs4"),      QStringLiteral("cifs"),
            QStringLiteral("smb"),    QStringLiteral("smb2"),      QStringLiteral("smb3"),
            QStringLiteral("smbfs"),  QStringLiteral("ncpfs"),     QStringLiteral("ncp"),
            QStringLiteral("afs"),    QStringLiteral("coda"),      QStringLiteral("9p"),
            QStringLiteral("ceph"),   QStringLiteral("glusterfs"), QStringLiteral("lustre"),
            QStringLiteral("gfs2"),   QStringLiteral("ocfs2"),     QStringLiteral("afpfs"),
            QStringLiteral("webdav"), QStringLiteral("davfs"),     QStringLiteral("sshfs")};
        return network.contains(name) ? FileSystemKind::Network : FileSystemKind::Local;
    }
    switch (magic) {
    case 0x6969:      // NFS
    case 0x517B:      // SMB
    case 0xFF534D42:  // CIFS
    case 0xFE534D42:  // SMB2
    case 0x564C:      // NCP
    case 0x5346414F:  // AFS
    case 0x6B414653:  // kAFS
    case 0x73757245:  // Coda
    case 0x01021997:  // 9p
    case 0x00C36400:  // Ceph
    case 0x01161970:  // GFS2
    case 0x7461636F:  // OCFS2
    case 0x0BD00BD0:  // Lustre
    case 0x65735546:  // FUSE of an unknown kind
        return FileSystemKind::Network;
    default:
        return FileSystemKind::Local;
    }
}

FileSystemKind classifyWindowsPath(const QString& path, unsigned driveType) {
    QString p = path;
    p.replace(QLatin1Char('/'), QLatin1Char('\\'));
    if (p.startsWith(QLatin1String("\\\\?\\UNC\\"), Qt::CaseInsensitive))
        return FileSystemKind::Network;
    if (p.startsWith(QLatin1String("\\\\")) && !p.startsWith(QLatin1String("\\\\?\\")) &&
        !p.startsWith(QLatin1String("\\\\.\\")))
        return FileSystemKind::Network;
    constexpr unsigned kDriveRemote = 4;
    return driveType == kDriveRemote ? FileSystemKind::Network : FileSystemKind::Local;
}

FileSystemKind fileSystemKind(const QString& path) {
    if (const FileSystemProbe& probe = probeSlot())
        return probe(path);
    return systemKind(path);
}

FileSystemProbe setFileSystemProbe(FileSystemProbe probe) {
    FileSystemProbe previous = std::move(probeSlot());
    probeSlot() = std::move(probe);
    return previous;
}

}  // namespace mivo::os
