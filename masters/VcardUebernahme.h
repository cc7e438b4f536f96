#pragma once

#include <QString>
#include <functional>

namespace mivo::db {
class DataSession;
}

namespace mivo::masters {

// AppendFromVcfFile: fills the current row of the session's "adresse" cursor from a vCard file
// and appends its numbers to the session's "kommunikation" cursor (both buffered); returns the
// address id, or 0 when the file is missing, empty or no vCard. The main window registers it.
using VcardUebernahme = std::function<qint64(db::DataSession& session, const QString& pfad)>;
void setVcardUebernahme(VcardUebernahme uebernahme);

inline const QString kVcardNichtVerfuegbar = QStringLiteral("vCard-Übernahme nicht verfügbar");

// Whether one is registered: a drop of vCards says kVcardNichtVerfuegbar before anything opens.
bool vcardUebernahmeVerfuegbar();

// Runs the registered take-over. Without one it says kVcardNichtVerfuegbar, touches nothing
// and returns 0.
qint64 appendFromVcfFile(db::DataSession& session, const QString& pfad);

}  // namespace mivo::masters
