#pragma once

#include <QString>

namespace mivo::frame {

// A person as lists show one: "Nachname, Vorname", the surname alone without a first name
// (both trimmed).
QString nachnameVorname(const QString& nachname, const QString& vorname);

}  // namespace mivo::frame
