#include "frame/core/GlobalSettings.h"
#include "platform/os/Workstation.h"

#include "frame/core/AppContext.h"
#include "frame/core/GlobDoku.h"
#include "frame/core/SettingsCache.h"
#include "frame/dialogs/MessageService.h"
#include "platform/ini/IniFile.h"
#include "platform/os/WritableFolders.h"

#include <QDir>
#include <QLoggingCategory>
#include <QSet>

namespace mivo::frame {

namespace {

Q_LOGGING_CATEGORY(lcSettings, "mivo.settings")

QString sectionOrDefault(const QString& section) {
    return section.trimmed().isEmpty() ? kSystemSection : section;
}

QString folderOrCurrent(const QString& folder) {
    return folder.isEmpty() ? QDir::currentPath() : folder;
}

// An unreadable or unwritable file is reported once per process: reads happen at hundreds of
// places, and one message is enough to tell the user.
void reportOnce(const QString& path, const QString& text) {
    static QSet<QString> reported;
    if (reported.contains(path))
        return;
    reported.insert(path);
    basemsgbox(text, IconExclamation, QStringLiteral("Einstellungen"));
}

QString layerFile(bool test) { return test ? gettestfile() : globalSettingsFile(); }

// A missing or unreadable file is logged once per process, not at each of the hundreds of
// reads that follow.
void logUnreachableOnce(const QString& path) {
    static QSet<QString> logged;
    if (logged.contains(path))
        return;
    logged.insert(path);
    wisbek_logfileaccess(path);
}

QString documentFolderFallback() {
    const AppContext& ctx = appContext();
    const QString root = !ctx.paths.documentsRoot.isEmpty() ? ctx.paths.documentsRoot
                                                            : folderOrCurrent(ctx.paths.cdefpath);
    const QString folder = QDir(root).filePath(QStringLiteral("ausdrucke"));
    os::ensureFolder(folder);
    return QDir::toNativeSeparators(folder);
}

QString applyDocumentPath(const QString& key, const QString& value) {
    if (value.isEmpty() && key.compare(QLatin1String("documentpath"), Qt::CaseInsensitive) == 0)
        return documentFolderFallback();
    return value;
}

SettingsCache* activeCache() {
    AppContext& ctx = appContext();
    if (!ctx.options.gloptionsfromarray || !ctx.services.settingsCache)
        return nullptr;
    if (!ctx.services.settingsCache->loaded())
        ctx.services.settingsCache->load(globalSettingsFile(), gettestfile());
    return ctx.services.settingsCache;
}

// Asks for the reason of a changed global setting. Empty = the user gave none.
QString askReason(const QString& key) {
    return input(QString(),
                 QStringLiteral("Die Systemeinstellung %1 wurde geändert.Bitte dokumentieren Sie!")
                     .arg(key))
        .toString()
        .trimmed();
}

}  // namespace

QString globalSettingsFile() {
    AppContext& ctx = appContext();
    if (ctx.paths.cmivoglobini.isEmpty())
        ctx.paths.cmivoglobini =
            QDir(folderOrCurrent(ctx.paths.cdatapath)).filePath(QStringLiteral("mivoglob.ini"));
    return ctx.paths.cmivoglobini;
}

QString gettestfile() {
    return QDir(folderOrCurrent(appContext().paths.cdatapath)).filePath(QStringLiteral("mivotest.ini"));
}

void globopttoarray() {
    if (SettingsCache* cache = appContext().services.settingsCache)
        cache->load(globalSettingsFile(), gettestfile());
}

void wisbek_logfileaccess(const QString& path) {
    qCWarning(lcSettings).noquote() << "Datei nicht erreichbar:" << path;
}

QString getglobsetting(const QString& key, const QString& fallback, const QString& section,
                       bool ltest) {
    const QString sec = sectionOrDefault(section);
    if (SettingsCache* cache = activeCache()) {
        if (appContext().options.gllockfileaccess && !cache->present(ltest))
            logUnreachableOnce(layerFile(ltest));
        return applyDocumentPath(key, cache->value(ltest, sec, key).value_or(fallback));
    }
    const QString path = layerFile(ltest);
    const ini::IniFile file = ini::IniFile::load(path);
    if (!file.ok()) {
        logUnreachableOnce(path);
        reportOnce(path, QStringLiteral("Die Einstellungsdatei %1 kann nicht gelesen werden. Es "
                                        "gelten die Standardwerte.")
                             .arg(QDir::toNativeSeparators(path)));
    }
    return applyDocumentPath(key, file.value(sec, key).value_or(fallback));
}

bool saveglobsetting(const QString& key, const QString& value, const QString& section,
                     bool ltest, bool /*lonlylocal*/) {
    AppContext& ctx = appContext();
    const QString sec = sectionOrDefault(section);
    const QString path = layerFile(ltest);
    ini::IniFile file = ini::IniFile::load(path);
    if (!file.ok()) {
        reportOnce(path, QStringLiteral("Die Einstellungsdatei %1 kann nicht gelesen werden. Die "
                                        "Einstellung %2 wurde nicht gespeichert.")
                             .arg(QDir::toNativeSeparators(path), key));
        return false;
    }

    if (ctx.options.glsyschangelog && gettestsetting(QStringLiteral("glSysChangelog")) == QLatin1String("1")) {
        const QString old = getglobsetting(key, value, sec, ltest);
        if (old.trimmed() != value.trimmed()) {
            const QString reason = askReason(key);
            if (reason.isEmpty()) {
                basemsgbox(QStringLiteral("Ohne Begründung wird die Systemeinstellung %1 nicht "
                                          "gespeichert.")
                               .arg(key),
                           IconExclamation, QStringLiteral("Einstellungen"));
                return false;
            }
            if (!ctx.services.globDoku) {
                basemsgbox(QStringLiteral("Die Änderung der Systemeinstellung %1 kann nicht "
                                          "dokumentiert werden. Sie wurde nicht gespeichert.")
                               .arg(key),
                           IconStop, QStringLiteral("Einstellungen"));
                return false;
            }
            try {
                ctx.services.globDoku->append(
                    {ctx.user.nuserlogin, os::workstationIdentification(), QDate::currentDate(),
                     reason.left(globDokuWidth)});
            } catch (const std::exception& e) {
                qCWarning(lcSettings) << "globdoku:" << e.what();
                basemsgbox(QStringLiteral("Die Änderung der Systemeinstellung %1 kann nicht "
                                          "dokumentiert werden. Sie wurde nicht gespeichert.")
                               .arg(key),
                           IconStop, QStringLiteral("Einstellungen"));
                return false;
            }
        }
    }

    // Read again just before writing: the reason prompt may have taken a while, and other
    // workstations' keys written meanwhile must survive.
    file = ini::IniFile::load(path);
    file.setValue(sec, key, value);
    if (!file.ok() || !file.save()) {
        wisbek_logfileaccess(path);
        reportOnce(QStringLiteral("write:") + path,
                   QStringLiteral("Die Einstellungsdatei %1 kann nicht geschrieben werden. Die "
                                  "Einstellung %2 wurde nicht gespeichert.")
                       .arg(QDir::toNativeSeparators(path), key));
        return false;
    }
    if (ctx.services.settingsCache && ctx.services.settingsCache->loaded())
        ctx.services.settingsCache->store(ltest, sec, key, value);
    return true;
}

QString gettestsetting(const QString& key, const QString& fallback, const QString& section) {
    return getglobsetting(key, fallback, section, true);
}

bool savetestsetting(const QString& key, const QString& value, const QString& section,
                     bool lonlylocal) {
    return saveglobsetting(key, value, section, true, lonlylocal);
}

}  // namespace mivo::frame
