/*
 * Writes both settings files, the global one and then the one for feature switches, into one text,
 * with a comment line naming the source path before each. The text is built completely in memory
 * first, so an unreadable source ends the export before the target is touched.
 */
#include "masters/settings/SysEinstExport.h"

#include "frame/core/GlobalSettings.h"
#include "platform/ini/IniFile.h"

#include <QDir>
#include <QSaveFile>

namespace mivo::masters::settings {

QString exportSyseinst(const QString& zieldatei) {
    QByteArray text;
    for (const QString& pfad : {frame::globalSettingsFile(), frame::gettestfile()}) {
        const ini::IniFile datei = ini::IniFile::load(pfad);
        if (!datei.ok())
            return QStringLiteral("Die Einstellungsdatei %1 kann nicht gelesen werden; es wurde nichts exportiert.")
                .arg(QDir::toNativeSeparators(pfad));
        text += QStringLiteral("; %1\r\n").arg(QDir::toNativeSeparators(pfad)).toUtf8();
        for (const QString& abschnitt : datei.sections()) {
            text += QStringLiteral("[%1]\r\n").arg(abschnitt).toUtf8();
            for (const QString& key : datei.keys(abschnitt))
                text += QStringLiteral("%1=%2\r\n").arg(key, datei.value(abschnitt, key).value_or(QString())).toUtf8();
        }
        text += "\r\n";
    }
    // QSaveFile writes to a temporary file and replaces the target only in commit, so a failed
    // export keeps an older file.
    QSaveFile ziel(zieldatei);
    if (!ziel.open(QIODevice::WriteOnly) || ziel.write(text) != text.size() || !ziel.commit())
        return QStringLiteral("Die Datei %1 kann nicht geschrieben werden; es wurde nichts exportiert.")
            .arg(QDir::toNativeSeparators(zieldatei));
    return {};
}

}  // namespace mivo::masters::settings
