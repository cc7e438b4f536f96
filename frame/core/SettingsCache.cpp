#include "frame/core/SettingsCache.h"

#include <QFileInfo>

namespace mivo::frame {

void SettingsCache::load(const QString& globalFile, const QString& testFile) {
    global_ = ini::IniFile::load(globalFile);
    test_ = ini::IniFile::load(testFile);
    globalPresent_ = QFileInfo::exists(globalFile);
    testPresent_ = QFileInfo::exists(testFile);
    loaded_ = true;
}

std::optional<QString> SettingsCache::value(bool test, const QString& section,
                                            const QString& key) const {
    return (test ? test_ : global_).value(section, key);
}

void SettingsCache::store(bool test, const QString& section, const QString& key,
                          const QString& value) {
    (test ? test_ : global_).setValue(section, key, value);
    (test ? testPresent_ : globalPresent_) = true;
}

}  // namespace mivo::frame
