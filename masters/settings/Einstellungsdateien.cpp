/*
 * Looks up stored settings so that a missing key stays distinct from an empty text, and works out
 * why a settings file cannot be written.
 */
#include "masters/settings/Einstellungsdateien.h"

#include "frame/core/AppContext.h"
#include "frame/core/GlobalSettings.h"
#include "frame/core/LocalSettings.h"
#include "platform/ini/IniFile.h"

#include <QDir>
#include <QFileInfo>

namespace mivo::masters::settings {

std::optional<QString> globalGespeichert(const QString& key, bool test) {
    // The file is loaded anew on each call; `test` changes only which file is read, the section
    // stays the same.
    const ini::IniFile file = ini::IniFile::load(test ? frame::gettestfile() : frame::globalSettingsFile());
    return file.value(frame::kSystemSection, key);
}

std::optional<QString> lokalGespeichert(const QString& key) {
    // A value no key can hold tells a missing row from a stored text.
    static const QString fehlt = QStringLiteral("\x01");
    // The marker goes in as the default, so getting it back means no row, while a stored empty
    // text is returned as such.
    const QString wert = frame::getsetting(key, fehlt).toString();
    if (wert == fehlt)
        return std::nullopt;
    return wert;
}

QString dateiNichtBeschreibbar(const QString& pfad) {
    const QFileInfo info(pfad);
    const QString name = QDir::toNativeSeparators(pfad);
    if (info.isDir())
        return QStringLiteral("Die Einstellungsdatei %1 kann nicht geschrieben werden: an ihrer Stelle steht ein Ordner.").arg(name);
    const QFileInfo ordner(info.absolutePath());
    if (!ordner.isDir())
        return QStringLiteral("Die Einstellungsdatei %1 kann nicht geschrieben werden: der Ordner %2 existiert nicht.")
            .arg(name, QDir::toNativeSeparators(info.absolutePath()));
    // The folder must be writable even when the file already exists; a file still to be created
    // needs only that.
    if (!ordner.isWritable() || (info.exists() && !info.isWritable()))
        return QStringLiteral("Die Einstellungsdatei %1 kann nicht geschrieben werden: keine Schreibberechtigung.").arg(name);
    return {};
}

}  // namespace mivo::masters::settings
