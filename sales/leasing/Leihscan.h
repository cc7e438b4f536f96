#pragma once

#include <QString>

namespace mivo::sales::leasing {

// The file a scan is written to: the folder, the typed name with ! " § $ % & / ( ) = ? + * # :
// as "_" and ; , < > | dropped, trimmed, and always ".tif".
QString scanZiel(const QString& ordner, const QString& eingabe);

// The scan button of "Ordner": device choice and scan, the name asked ("Scannen", preset "Scan
// vom " and now), the image written as TIFF into `ordner`. The file written; empty when nothing
// was written.
QString scannenAlsTiff(const QString& ordner);

}  // namespace mivo::sales::leasing
