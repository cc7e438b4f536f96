#include "platform/os/PathMapper.h"

#include <algorithm>

namespace mivo::os {

namespace {
QString slashes(QString path) {
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return path;
}

QString withoutTrailingSlash(QString path) {
    while (path.size() > 1 && path.endsWith(QLatin1Char('/')))
        path.chop(1);
    return path;
}
}  // namespace

void PathMapper::addRule(const QString& prefix, const QString& root) {
    rules_.push_back({withoutTrailingSlash(slashes(prefix.trimmed())),
                      withoutTrailingSlash(slashes(root.trimmed()))});
    // The longest prefix wins, so "\\srv\apps\mivo" can override "\\srv\apps".
    std::stable_sort(rules_.begin(), rules_.end(), [](const Rule& a, const Rule& b) {
        return a.prefix.size() > b.prefix.size();
    });
}

bool PathMapper::isWindowsPath(const QString& path) {
    if (path.size() >= 2 && path.at(1) == QLatin1Char(':') && path.at(0).isLetter())
        return true;
    return path.startsWith(QLatin1String("\\\\")) || path.startsWith(QLatin1String("//"));
}

QString PathMapper::toLocal(const QString& stored) const {
    const QString path = slashes(stored.trimmed());
    for (const Rule& rule : rules_) {
        if (!path.startsWith(rule.prefix, Qt::CaseInsensitive))
            continue;
        const QString rest = path.mid(rule.prefix.size());
        // A share matches whole components only; a drive prefix ("O:") matches any rest.
        const bool boundary = rest.isEmpty() || rest.startsWith(QLatin1Char('/')) ||
                              rule.prefix.endsWith(QLatin1Char(':'));
        if (!boundary)
            continue;
        if (rest.isEmpty())
            return rule.root;
        return rule.root + (rest.startsWith(QLatin1Char('/')) ? rest : QLatin1Char('/') + rest);
    }
    return path;
}

}  // namespace mivo::os
