#pragma once

#include <QString>

#include <vector>

namespace mivo::os {

// Stored paths come from Windows workstations ("O:\mivo\daten", "\\srv\apps\mivo\daten").
// The mapper turns them into paths of this machine through configured roots: a drive letter
// or a UNC share maps to a local folder (a mount point on Linux). Matching ignores case and
// the kind of separator. Unmapped Windows paths stay as they are, with forward slashes.
class PathMapper {
public:
    struct Rule {
        QString prefix;  // "O:" or "\\srv\apps"
        QString root;    // "/mnt/o" or "/srv/apps"
    };

    void addRule(const QString& prefix, const QString& root);
    const std::vector<Rule>& rules() const { return rules_; }

    QString toLocal(const QString& stored) const;

    // True for "C:\...", "C:" and "\\server\share..." paths.
    static bool isWindowsPath(const QString& path);

private:
    std::vector<Rule> rules_;
};

}  // namespace mivo::os
