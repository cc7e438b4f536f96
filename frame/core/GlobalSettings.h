#pragma once

#include <QString>

namespace mivo::frame {

inline const QString kSystemSection = QStringLiteral("Systemeinstellungen");

// Global settings (`mivoglob.ini`) and feature switches (`mivotest.ini`, ltest). An empty
// section means "Systemeinstellungen". A missing file or key gives the default; a key stored
// with an empty value gives an empty text, except `documentpath`, which then names the
// output folder "ausdrucke" (created when missing). Values are returned whole.
QString getglobsetting(const QString& key, const QString& fallback = {}, const QString& section = {},
                       bool ltest = false);
// Writes key=value; true when written. With the change log on, a changed value needs a
// reason from the user; without one nothing is saved.
bool saveglobsetting(const QString& key, const QString& value = {}, const QString& section = {},
                     bool ltest = false, bool lonlylocal = false);

// Feature switches: "1" on, "0" off, "0" being the default.
QString gettestsetting(const QString& key, const QString& fallback = QStringLiteral("0"),
                       const QString& section = {});
bool savetestsetting(const QString& key, const QString& value, const QString& section = {},
                     bool lonlylocal = false);
// Full path of the feature-switch file of the data folder.
QString gettestfile();
// The global settings file, set lazily to the data folder's when not yet known.
QString globalSettingsFile();

// Reloads the settings cache from both files, e.g. after the system settings were saved, so
// that writes of other workstations are seen.
void globopttoarray();

// Records a failed access to a settings or data file (file-access log).
void wisbek_logfileaccess(const QString& path);

}  // namespace mivo::frame
