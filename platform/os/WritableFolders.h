#pragma once

#include <QString>
#include <QStringList>

namespace mivo::os {

// Creates the folder and its parents when missing; true when it exists afterwards.
bool ensureFolder(const QString& path);

// True when a file can really be created in the folder. Permission bits and ACLs disagree
// too often (network shares, Windows program folders) to trust them.
bool isWritableFolder(const QString& path);

// The first candidate that is (or can be made) a writable folder; empty when none is.
QString firstWritableFolder(const QStringList& candidates);

}  // namespace mivo::os
