#pragma once

#include <QHash>
#include <QIcon>
#include <QString>

namespace mivo::ui {

// Images by key for trees, lists and bars.
class BaseImageList {
public:
    void add(const QString& key, const QIcon& image) { images_.insert(key.toLower(), image); }
    bool contains(const QString& key) const { return images_.contains(key.toLower()); }
    // A null icon for an unknown key.
    QIcon image(const QString& key) const { return images_.value(key.toLower()); }
    int count() const { return int(images_.size()); }

private:
    QHash<QString, QIcon> images_;
};

}  // namespace mivo::ui
