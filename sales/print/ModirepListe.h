#pragma once

#include "platform/report/PageModel.h"

#include <QString>
#include <optional>
#include <vector>

namespace mivo::sales::print {

// One report layout file of the installation as `modirep` lists it.
struct Reportdatei {
    QString name;  // file name without extension, each word's first letter upper case
    QString pfad;  // full path
};

// The folder of the layouts: "reports" under the program folder, or "reports.<firm>" when that
// exists (then only it).
QString modirepOrdner(const QString& programFolder, const QString& firma);
// The layout files of that folder, by file name.
std::vector<Reportdatei> modirepDateien(const QString& programFolder, const QString& firma);

// The layout editor's load check: the error text when `json` is no loadable layout, else empty.
QString vorlagePruefen(const QByteArray& json, const QString& pfad);
// Saves the text only when it passes the check; false with the message in `fehler`.
bool vorlageSpeichern(const QString& pfad, const QByteArray& json, QString& fehler);
// The preview of an edited layout, rendered in-process as the render tool does: over the
// fixture "<name>.fixture.json" beside the layout when there is one, else without rows.
std::optional<report::Document> vorlageVorschau(const QString& pfad, const QByteArray& json, QString& fehler);

}  // namespace mivo::sales::print
