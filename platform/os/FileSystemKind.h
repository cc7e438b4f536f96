#pragma once

#include <QString>
#include <QtGlobal>

#include <functional>

namespace mivo::os {

// Where a file lives, as far as sharing it between processes is concerned: a network file
// system promises neither working byte-range locks for every client nor memory shared
// between machines, which SQLite's write-ahead log needs.
enum class FileSystemKind { Local, Network };

// The kind of file system holding path (a file, or the folder a new file would go in; the
// nearest existing folder is asked). A path the system cannot answer for counts as local.
FileSystemKind fileSystemKind(const QString& path);

// The decision from what the system reports, apart from the system so that it can be tested
// on every platform: the mount's type name (Linux mountinfo "nfs4", "cifs", "fuse.sshfs";
// macOS/BSD f_fstypename "smbfs"), else the Linux statfs magic number. Every FUSE mount but a
// block-device one ("fuseblk") counts as network: most are, and rollback journaling is safe
// on the others too.
FileSystemKind classifyFileSystem(const QString& typeName, quint64 magic = 0);
// Windows: a UNC path (\\server\share, \\?\UNC\...) or a drive whose GetDriveType is
// DRIVE_REMOTE (4).
FileSystemKind classifyWindowsPath(const QString& path, unsigned driveType);

// Replaces the system query, for tests that need a network share; an empty function puts the
// system query back. Returns the probe that was in place.
using FileSystemProbe = std::function<FileSystemKind(const QString& path)>;
FileSystemProbe setFileSystemProbe(FileSystemProbe probe);

}  // namespace mivo::os
