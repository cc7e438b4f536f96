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
    // Stores a value that was just written to its file, which therefore exists now.
    void store(bool test, const QString& section, const QString& key, const QString& value);
    // Whether the layer's file existed at loading (or has been written since): the cached
    // reads answer without looking at the disk, so an absent optional file is looked up once.
    bool present(bool test) const { return test ? testPresent_ : globalPresent_; }

private:
    ini::IniFile global_;
    ini::IniFile test_;
    bool globalPresent_ = false;
    bool testPresent_ = false;
    bool loaded_ = false;
};

}  // namespace mivo::frame
