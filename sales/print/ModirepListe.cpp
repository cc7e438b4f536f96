/*
 * Finds the report layouts, checks and saves edited ones and renders their preview. Checking,
 * saving and preview go through the same parser, with the layout's name and folder derived from
 * its path, so a text that is saved has been parsed under the path it is written to.
 */
#include "sales/print/ModirepListe.h"

#include "sales/print/DruckdefinitionText.h"
#include "platform/report/Engine.h"
#include "platform/report/Fixture.h"
#include "platform/report/Layout.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace mivo::sales::print {
namespace {

// File name without its folder and without the layout extension in any letter case. Other dots
// stay, so a name such as "rechnung.kurz" keeps both parts.
QString stamm(const QString& pfad) {
    QString name = QFileInfo(pfad).fileName();
    if (name.endsWith(report::kLayoutExtension, Qt::CaseInsensitive))
        name.chop(report::kLayoutExtension.size());
    return name;
}

}  // namespace

QString modirepOrdner(const QString& programFolder, const QString& firma) {
    const QDir program(programFolder);
    // A blank firm would otherwise look for a folder named "reports."; firm "Nord" looks for
    // "reports.Nord" and uses "reports" if that is no folder.
    if (!firma.trimmed().isEmpty()) {
        const QString eigener = program.filePath(QStringLiteral("reports.") + firma.trimmed());
        if (QFileInfo(eigener).isDir())
            return eigener;
    }
    return program.filePath(QStringLiteral("reports"));
}

std::vector<Reportdatei> modirepDateien(const QString& programFolder, const QString& firma) {
    std::vector<Reportdatei> out;
    const QDir dir(modirepOrdner(programFolder, firma));
    for (const QFileInfo& f : dir.entryInfoList({QLatin1Char('*') + report::kLayoutExtension}, QDir::Files, QDir::Name))
        out.push_back({wortanfaengeGross(stamm(f.fileName())), f.absoluteFilePath()});
    return out;
}

QString vorlagePruefen(const QByteArray& json, const QString& pfad) {
    QString fehler;
    // An empty result means valid, so a parser that fails without a message gets a general text
    // here.
    if (!report::parseLayout(json, stamm(pfad), QFileInfo(pfad).absolutePath(), fehler))
        return fehler.isEmpty() ? QStringLiteral("Die Vorlage ist kein gültiges Layout.") : fehler;
    return {};
}

bool vorlageSpeichern(const QString& pfad, const QByteArray& json, QString& fehler) {
    fehler = vorlagePruefen(json, pfad);
    if (!fehler.isEmpty())
        return false;
    // QSaveFile writes to a temporary file and replaces the target on commit. A failed or short
    // write therefore leaves the existing layout as it was.
    QSaveFile file(pfad);
    if (!file.open(QIODevice::WriteOnly) || file.write(json) != json.size() || !file.commit()) {
        fehler = QStringLiteral("Die Vorlage %1 konnte nicht gespeichert werden: %2").arg(QDir::toNativeSeparators(pfad), file.errorString());
        return false;
    }
    return true;
}

std::optional<report::Document> vorlageVorschau(const QString& pfad, const QByteArray& json, QString& fehler) {
    auto layout = report::parseLayout(json, stamm(pfad), QFileInfo(pfad).absolutePath(), fehler);
    if (!layout)
        return std::nullopt;
    const QString fixturePfad = QDir(QFileInfo(pfad).absolutePath()).filePath(stamm(pfad) + QStringLiteral(".fixture.json"));
    std::optional<report::Fixture> fixture;
    // An existing but unreadable fixture ends the preview with its error; only an absent one is
    // replaced by an empty fixture.
    if (QFileInfo::exists(fixturePfad)) {
        fixture = report::readFixture(fixturePfad, fehler);
        if (!fixture)
            return std::nullopt;
    } else {
        fixture.emplace();
    }
    report::RenderOptions options;
    // The options borrow pointers into `fixture`, which must stay alive and unchanged until render
    // returns.
    options.values = {fixture->variables.get()};
    options.rowSet = [&](const QString& name) -> const report::Rows* {
        // Lookup is by lower-case name, so it relies on lower-case keys in `sets`; an unknown name
        // gives a null pointer.
        auto it = fixture->sets.find(name.toLower());
        return it == fixture->sets.end() ? nullptr : &it->second;
    };
    return report::render(*layout, fixture->rows, options, fehler);
}

}  // namespace mivo::sales::print
