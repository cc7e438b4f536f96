#pragma once

#include "platform/ini/IniFile.h"

#include <QString>

#include <optional>

namespace mivo::frame {

// The global and feature-switch layers held in memory after the login, so that the several
// hundred reads of list refreshes and grid formatting touch no file. A cached read answers
// as a direct read of the file would have at loading time; writes through saveglobsetting
// update it, so a saved value reads back at once.
class SettingsCache {
public:
    void load(const QString& globalFile, const QString& testFile);
    bool loaded() const { return loaded_; }
    void clear() { loaded_ = false; }

    std::optional<QString> value(bool test, const QString& section, const QString& key) const;
    void store(bool test, const QString& section, const QString& key, const QString& value);

private:
    ini::IniFile global_;
    ini::IniFile test_;
    bool loaded_ = false;
};

}  // namespace mivo::frame
