#include "frame/core/ProgramFolder.h"

#include "platform/ini/IniFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace mivo::frame {

namespace {
QString given(const std::optional<QString>& value) {
    const QString text = value.value_or(QString()).trimmed();
    return text.size() >= 2 ? text : QString();
}

QString withoutTrailingSeparator(QString path) {
    while (path.size() > 1 && (path.endsWith(QLatin1Char('/')) || path.endsWith(QLatin1Char('\\'))))
        path.chop(1);
    return path;
}
}  // namespace

StartConfig readStartConfig(const QString& file) {
    const ini::IniFile cfg = ini::IniFile::load(file);
    StartConfig result{given(cfg.value(QStringLiteral("Settings"), QStringLiteral("Defpath"))),
                       given(cfg.value(QStringLiteral("Settings"), QStringLiteral("Update"))),
                       {}};
    const QString drives = QStringLiteral("Laufwerke");
    for (const QString& key : cfg.keys(drives)) {
        const QString root = cfg.value(drives, key, QString());
        if (!root.isEmpty())
            result.drives.push_back({key, root});
    }
    return result;
}

ProgramFolders resolveProgramFolders(const QString& runningFile, os::PathMapper& mapper) {
    ProgramFolders result;
    const QFileInfo running(runningFile);
    result.clocalpath = running.absolutePath();
    result.cdefpath = result.clocalpath;
    result.cmivofilename = running.absoluteFilePath();
    result.cmivonet = result.cmivofilename;
    const StartConfig cfg = readStartConfig(QDir(result.clocalpath).filePath(QStringLiteral("mivo.cfg")));
    for (const auto& drive : cfg.drives)
        mapper.addRule(drive.prefix, drive.root);
    if (!cfg.defpath.isEmpty()) {
        result.cdefpath = withoutTrailingSeparator(mapper.toLocal(cfg.defpath));
        result.cmivonet = QDir(result.cdefpath).filePath(running.fileName());
    }
    if (!cfg.update.isEmpty())
        result.cmivonet = mapper.toLocal(cfg.update);
    result.capplication = applicationSection(result.cdefpath);
    return result;
}

QString applicationSection(const QString& programFolder) {
    QString section = QDir::toNativeSeparators(programFolder);
    const QChar sep = QDir::separator();
    const QString doubled = QString(sep) + sep;
    // A UNC start keeps its leading pair; only doubled separators inside are reduced.
    const bool unc = section.startsWith(doubled);
    QString rest = unc ? section.mid(2) : section;
    while (rest.contains(doubled))
        rest.replace(doubled, QString(sep));
    section = unc ? doubled + rest : rest;
    const qsizetype colon = section.indexOf(QLatin1Char(':'));
    if (colon >= 0)
        section = section.mid(colon + 1);
    if (!section.endsWith(sep))
        section += sep;
    return section;
}

std::optional<LaunchRequest> launcherHandOver(const QString& programFolder,
                                              const QString& runningFile,
                                              const QStringList& startValues) {
    QFile file(QDir(programFolder).filePath(QStringLiteral("mivo_Launch.txt")));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QString target = QString::fromUtf8(file.readAll());
    target.remove(QLatin1Char('\r'));
    target.remove(QLatin1Char('\n'));
    target = target.trimmed();
    // Only a program file of the program folder itself may be named.
    if (target.isEmpty() || target.contains(QLatin1Char('/')) || target.contains(QLatin1Char('\\')) ||
        target == QLatin1String("..") || target == QLatin1String("."))
        return std::nullopt;

    QStringList values = startValues.mid(0, 4);
    while (values.size() < 4)
        values << QString();
    for (const QString& value : values)
        if (value.startsWith(QLatin1String("NOLAUNCHER")))
            return std::nullopt;
    if (values.at(0).startsWith(QLatin1String("sqlsync"), Qt::CaseInsensitive))
        return std::nullopt;

    const QString program = QDir(programFolder).filePath(target);
    if (!QFileInfo(program).isFile())
        return std::nullopt;
    if (QFileInfo(runningFile).fileName().toUpper().startsWith(target.toUpper()))
        return std::nullopt;
    while (!values.isEmpty() && values.last().isEmpty())
        values.removeLast();
    return LaunchRequest{program, values, programFolder};
}

}  // namespace mivo::frame
