#pragma once

#include <QString>

namespace mivo::output {

// The program's own temporary folder (`<temp>/mivo-<user>` once the start-up set it, else the
// system's), created when missing.
QString programTempFolder();

// Creates an empty file with a unique name in that folder ("<prefix>XXXXXX<suffix>") and
// returns its path; empty when the folder is not writable.
QString newTempFile(const QString& prefix, const QString& suffix);

}  // namespace mivo::output
