/*
 * Loads and stores the yes/no options of a workstation together with its two folders. Opening
 * takes the catalogue rows, fills in their ticks from the local settings and returns one state
 * object. Saving takes such an object, finishes its checks first and only then writes, options
 * before folders. Rows that `gespeichert` rejects are skipped in both directions.
 */
#include "masters/settings/Arbeitsplatzoptionen.h"

#include "frame/core/AppContext.h"
#include "frame/core/GlobalSettings.h"
#include "frame/core/LocalSettings.h"
#include "frame/dialogs/NichtVerfuegbar.h"
#include "masters/settings/Einstellungsdateien.h"
#include "masters/settings/Schalterstand.h"

#include <QDir>
#include <QFileInfo>

namespace mivo::masters::settings {

Arbeitsplatzstand arbeitsplatzOeffnen(std::vector<Schalter> zeilen) {
    Arbeitsplatzstand stand;
    stand.zeilen = std::move(zeilen);
    for (Schalter& s : stand.zeilen) {
        if (!gespeichert(s))
            continue;
        const QString vorgabe = s.tag == QLatin1String("lagernichtauftrag")
                                    ? frame::getglobsetting(QStringLiteral("lagernichtauftrag"), QStringLiteral("0"))
                                    : QStringLiteral("0");
        s.ein = gespeichertEin(frame::getsetting(s.tag, vorgabe).toString());
    }
    if (!lokalGespeichert(QStringLiteral("outlookaufgaben")))
        frame::savesetting(QStringLiteral("outlookaufgaben"), QStringLiteral("0"));
    stand.tempfolder = lokalGespeichert(kTempfolder).value_or(QString());
    const QString datenordner = QDir::toNativeSeparators(frame::appContext().paths.cdatapath);
    // The default applies only when there is no row at all: a row holding an empty text comes back
    // as that empty text, not as the data folder.
    stand.datapath = lokalGespeichert(kDatapath).value_or(datenordner);
    return stand;
}

QString arbeitsplatzSpeichern(const Arbeitsplatzstand& stand) {
    frame::LocalSettings* lokal = frame::appContext().services.localSettings;
    if (!lokal)
        return frame::nichtVerfuegbarText("localSettings", QStringLiteral("Die Einstellungen dieses Arbeitsplatzes sind nicht verfügbar; "
                                                                          "es wurde nichts gespeichert."));
    // Both loops below run over this table, so a folder added here is checked and written alike.
    // It holds references into `stand` and must not outlive the call.
    const struct {
        const QString& key;
        const QString& ordner;
        const char* feld;
    } ordner[] = {{kTempfolder, stand.tempfolder, "Temporäres Verzeichnis"}, {kDatapath, stand.datapath, "Datenverzeichnis"}};
    // A blank folder passes unchecked. The check runs before the first write, which is what makes
    // "es wurde nichts gespeichert" true.
    for (const auto& o : ordner)
        if (!o.ordner.trimmed().isEmpty() && !QFileInfo(QDir::fromNativeSeparators(o.ordner.trimmed())).isDir())
            return QStringLiteral("Der Ordner %1 (%2) existiert nicht; es wurde nichts gespeichert.")
                .arg(o.ordner.trimmed(), QString::fromUtf8(o.feld));
    // Nothing is rolled back: settings written before the failing key stay written, and the
    // message speaks only of the remaining ones.
    const auto fehlschlag = [&](const QString& key) {
        return QStringLiteral("Die Einstellung %1 konnte nicht in %2 geschrieben werden. Die weiteren Einstellungen wurden "
                              "nicht gespeichert.")
            .arg(key, QDir::toNativeSeparators(lokal->file()));
    };
    for (const Schalter& s : stand.zeilen)
        if (gespeichert(s) && !frame::savesetting(s.tag, Schalterstand::wert(s.ein)))
            return fehlschlag(s.tag);
    for (const auto& o : ordner)
        if (!frame::savesetting(o.key, o.ordner))
            return fehlschlag(o.key);
    return {};
}

}  // namespace mivo::masters::settings
