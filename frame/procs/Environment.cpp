/*
 * Maps local paths to their stored form, switches file write permissions, finds unused file names
 * and keeps small values in an INI file. The INI file's path, the beep function and the printer
 * chooser each live in a static behind an accessor and are filled by a setter. Until
 * setRegistryFile has run, getreg gives the fallback and savereg gives false.
 */
#include "frame/procs/Environment.h"

#include "frame/core/AppContext.h"
#include "frame/core/LocalSettings.h"
#include "platform/hooks/HookCatalog.h"
#include "platform/os/PathMapper.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QThread>
#include <QUuid>

namespace mivo::frame {
namespace {

// Built on the first call, so it is ready whichever file's static objects are initialised first.
QString& registryFile() {
    static QString file;
    return file;
}
BeepFn& beepFn() {
    static BeepFn fn;
    return fn;
}
PrinterChooserFn& printerFn() {
    static PrinterChooserFn fn;
    return fn;
}

// QSettings nests groups by slash, so the key path "A\B" becomes the group "A/B".
QString registryGroup(const QString& keyPath) {
    QString g = keyPath;
    g.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return g;
}

}  // namespace

QString uebersetzen(const QString& text) { return text; }

QString getuncpath(const QString& path, const os::PathMapper& mapper) {
    if (path.isEmpty())
        return path;
    const QString local = QDir::fromNativeSeparators(path);
    for (const os::PathMapper::Rule& rule : mapper.rules()) {
        const QString root = QDir::fromNativeSeparators(rule.root);
        if (root.isEmpty())
            continue;
        // The match must end at a folder boundary: root "/mnt/o" takes "/mnt/o/a.jpg" but not
        // "/mnt/old/a.jpg". Rules are tried in their given order and the first match wins.
        if (local == root || local.startsWith(root.endsWith(QLatin1Char('/')) ? root : root + QLatin1Char('/'))) {
            QString rest = local.mid(root.size());
            rest.replace(QLatin1Char('/'), QLatin1Char('\\'));
            QString prefix = rule.prefix;
            prefix.replace(QLatin1Char('/'), QLatin1Char('\\'));
            // Prefix "\\srv\bilder\" and rest "\a.jpg" both bring a backslash; one is dropped to
            // give "\\srv\bilder\a.jpg".
            if (prefix.endsWith(QLatin1Char('\\')) && rest.startsWith(QLatin1Char('\\')))
                prefix.chop(1);
            return prefix + rest;
        }
    }
    return path;
}

void setfattrib(const QString& file, bool lremove) {
    QFileInfo info(file);
    if (!info.exists())
        return;
    QFile::Permissions p = QFile::permissions(file);
    // Not an exact reverse of the other branch: read-only clears write access for group and others
    // too, and only owner and user get it back here.
    if (lremove)
        p |= QFile::WriteOwner | QFile::WriteUser;
    else
        p &= ~(QFile::WriteOwner | QFile::WriteUser | QFile::WriteGroup | QFile::WriteOther);
    QFile::setPermissions(file, p);
}

QString GetFileName(const QString& folder, const QString& extension) {
    if (extension.trimmed().isEmpty() || !QFileInfo(folder).isDir())
        return {};
    QString ext = extension.trimmed();
    if (!ext.startsWith(QLatin1Char('.')))
        ext.prepend(QLatin1Char('.'));
    const QDir dir(folder);
    for (;;) {
        // Id128 gives 32 hex digits without braces or dashes, of which ten are kept: "jpg" may
        // give "3F9A0C71BE.JPG". Nothing is created; that is left to the caller.
        const QString name = (QUuid::createUuid().toString(QUuid::Id128).left(10) + ext).toUpper();
        if (!dir.exists(name))
            return dir.filePath(name);
    }
}

void setRegistryFile(const QString& file) { registryFile() = file; }

std::optional<QVariant> getreg(const QString& name, const QVariant& fallback, const QString& keyPath) {
    if (keyPath.trimmed().isEmpty())
        return std::nullopt;
    if (registryFile().isEmpty())
        return fallback;
    QSettings s(registryFile(), QSettings::IniFormat);
    s.beginGroup(registryGroup(keyPath));
    // Asking contains first keeps a stored empty value apart from a missing key.
    return s.contains(name) ? s.value(name) : fallback;
}

bool savereg(const QString& name, const QVariant& value, const QString& keyPath) {
    if (keyPath.trimmed().isEmpty() || registryFile().isEmpty())
        return false;
    QSettings s(registryFile(), QSettings::IniFormat);
    s.beginGroup(registryGroup(keyPath));
    s.setValue(name, value);
    s.endGroup();
    // Writes at once, so that the status below covers the write to disk as well.
    s.sync();
    return s.status() == QSettings::NoError;
}

void setBeepHandler(BeepFn fn) { beepFn() = std::move(fn); }

void Beep1(int frequency) {
    if (beepFn())
        beepFn()(frequency, 90);
    // Blocks the calling thread, with or without a handler.
    QThread::msleep(20);
}

void setPrinterChooser(PrinterChooserFn fn) { printerFn() = std::move(fn); }

namespace {
const hooks::Declaration kHooks("frame", {{"beepHandler", [] { return static_cast<bool>(beepFn()); }},
                                          {"printerChooser", [] { return static_cast<bool>(printerFn()); }}});
}  // namespace

void printersetting() {
    // Taken once before the dialog, so the choice is stored under the same firm whose printer was
    // offered.
    const QString path = appContext().run.cfirma;
    const QString current = getsetting(QStringLiteral("printer"), QString(), path).toString();
    const std::optional<QString> chosen = printerFn() ? printerFn()(current) : std::nullopt;
    savesetting(QStringLiteral("printer"), chosen.value_or(QString()), path);
}

}  // namespace mivo::frame
