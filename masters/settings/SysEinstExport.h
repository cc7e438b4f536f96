#pragma once

#include <QString>

namespace mivo::masters::settings {

// `export_syseinst`: every section, key and value of the global settings file and of the
// feature-switch file, in file order, as a UTF-8 text file. Empty on success, else the
// message naming the file that could not be read or written.
QString exportSyseinst(const QString& zieldatei);

}  // namespace mivo::masters::settings
