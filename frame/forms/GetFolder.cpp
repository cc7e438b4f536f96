/*
 * Turns a shell folder number held in a QVariant into a native path. The variant's type is checked
 * first, then a fixed switch picks a Qt standard location, the application data helper or the home
 * directory, and the folder is made on request. Each failure ends in an empty string, so a caller
 * needs just one test.
 */
#include "frame/forms/GetFolder.h"

#include "platform/os/SpecialFolders.h"

#include <QDir>
#include <QStandardPaths>

namespace mivo::frame {

namespace {
QString standard(QStandardPaths::StandardLocation location) { return QStandardPaths::writableLocation(location); }

QString folderOf(int id) {
    switch (id) {
    case 0:   // desktop
    case 16:  // desktop folder
        return standard(QStandardPaths::DesktopLocation);
    case 5:  // documents
        return standard(QStandardPaths::DocumentsLocation);
    case 13:
        return standard(QStandardPaths::MusicLocation);
    case 14:
        return standard(QStandardPaths::MoviesLocation);
    case 20:
        return standard(QStandardPaths::FontsLocation);
    case 26:  // the user's application data
        return os::appDataFolder();
    case 28:  // local application data
        return standard(QStandardPaths::GenericDataLocation);
    case 32:  // internet cache
        return standard(QStandardPaths::GenericCacheLocation);
    case 39:
        return standard(QStandardPaths::PicturesLocation);
    case 40:  // the user's profile
        return QDir::homePath();
    default:
        return {};
    }
}
}  // namespace

QString getfolder(const QVariant& folderId, bool create) {
    const int type = folderId.typeId();
    // Only the variant's own type counts, so the string "26" is refused too. An invalid variant
    // has to stop here, because toInt() would make it 0, the desktop.
    const bool numeric = type == QMetaType::Int || type == QMetaType::LongLong || type == QMetaType::UInt ||
                         type == QMetaType::ULongLong || type == QMetaType::Double;
    if (!numeric)
        return {};
    const QString path = folderOf(folderId.toInt()).trimmed();
    if (path.isEmpty())
        return {};
    // mkpath also makes missing parents and succeeds when the folder exists already.
    if (create && !QDir().mkpath(path))
        return {};
    return QDir::toNativeSeparators(path);
}

}  // namespace mivo::frame
