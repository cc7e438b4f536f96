#pragma once

#include <QString>

namespace mivo::masters {

// The FTP password of an address is kept sealed in adr_cftppwd: never the clear text in the
// table. The key is the global setting "ftpschluessel" (drawn at random on first use), so
// every workstation of the data folder can open what another sealed.

// The sealed form of a password ("" stays ""). At most kFtpPasswortMax characters fit the field.
QString ftpPasswortVersiegeln(const QString& klartext);
// The clear text of a sealed value; a value that was stored before sealing (no mark) is taken
// as it stands; a damaged or foreign-key value gives an empty text.
QString ftpPasswortOeffnen(const QString& gespeichert);
// Whether a stored value is sealed.
bool ftpPasswortVersiegelt(const QString& gespeichert);

inline constexpr int kFtpPasswortMax = 40;

}  // namespace mivo::masters
