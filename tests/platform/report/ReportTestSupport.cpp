/*
 * Loads layouts and fixtures from the directories set by the build, renders them, compares text
 * with golden files and runs external programs on written files. renderFixture chains reading the
 * layout, reading the fixture and rendering, each step running only if the one before succeeded,
 * with one error string for all three. The PDF and conversion helpers share runTool, which records
 * a test failure itself, so their callers just pass on an empty or -1 result.
 */
#include "tests/platform/report/ReportTestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace mivo::test {

QString reportLayoutDir() { return QStringLiteral(MIVO_REPORT_LAYOUTS); }

void expectGolden(const QString& name, const QString& actual) {
    const QString path = QDir(QStringLiteral(MIVO_REPORT_GOLDEN)).filePath(name + QStringLiteral(".txt"));
    // In update mode nothing is compared: the file is overwritten and the test passes, so the new
    // content has to be checked by reading the diff.
    if (qEnvironmentVariable("MIVO_UPDATE_GOLDEN") == QLatin1String("1")) {
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(actual.toUtf8());
        return;
    }
    QFile in(path);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly)) << "golden file missing: " << path.toStdString();
    // Compared as std::string so that GoogleTest prints a readable line-by-line difference.
    EXPECT_EQ(QString::fromUtf8(in.readAll()).toStdString(), actual.toStdString()) << "golden " << name.toStdString();
}

std::optional<report::Document> renderFixture(const QString& name, report::RenderOptions options, QString* error) {
    QString err;
    const QDir dir(reportLayoutDir());
    auto layout = report::readLayout(dir.filePath(name + report::kLayoutExtension), err);
    std::optional<report::Fixture> fixture;
    if (layout)
        fixture = report::readFixture(dir.filePath(name + QStringLiteral(".json")), err);
    std::optional<report::Document> doc;
    if (fixture) {
        // Values and row sets of the fixture fill in only what the caller left unset.
        if (options.values.empty())
            options.values = {fixture->variables.get()};
        // The lambda refers to the local fixture, which outlives the render call below. Names are
        // looked up in lower case, so the keys of `sets` must be lower case to be found; an
        // unknown set gives nullptr.
        if (!options.rowSet)
            options.rowSet = [&](const QString& set) -> const report::Rows* {
                auto it = fixture->sets.find(set.toLower());
                return it == fixture->sets.end() ? nullptr : &it->second;
            };
        doc = report::render(*layout, fixture->rows, options, err);
    }
    // A caller that passes `error` expects to handle failure itself, so no test failure is
    // recorded for it.
    if (error)
        *error = err;
    else if (!doc)
        ADD_FAILURE() << err.toStdString();
    return doc;
}

std::optional<QByteArray> runTool(const QString& program, const QStringList& args, int timeoutMs) {
    QProcess p;
    p.start(program, args);
    // waitForFinished is also false when the program could not start. After a timeout the QProcess
    // destructor kills what is still running.
    if (!p.waitForFinished(timeoutMs) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        ADD_FAILURE() << program.toStdString() << " failed: " << p.readAllStandardError().toStdString();
        return std::nullopt;
    }
    return p.readAllStandardOutput();
}

int pdfPages(const QString& pdf) {
    const auto out = runTool(QStringLiteral("pdfinfo"), {pdf});
    if (!out)
        return -1;
    const auto m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(QString::fromUtf8(*out));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

QString pdfText(const QString& pdf) {
    const auto out = runTool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    return out ? QString::fromUtf8(*out) : QString();
}

QString convertWithLibreOffice(const QString& file, const QString& outDir) {
    // A private profile keeps the run apart from a LibreOffice already open under the user's own
    // profile; it is deleted on return.
    QTemporaryDir profile;
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (soffice.isEmpty()) {
        ADD_FAILURE() << "soffice not installed";
        return {};
    }
    const auto out = runTool(soffice, {QStringLiteral("-env:UserInstallation=file://") + profile.path(), QStringLiteral("--headless"),
                                       QStringLiteral("--convert-to"), QStringLiteral("pdf"), QStringLiteral("--outdir"), outDir, file},
                             240000);
    const QString pdf = QDir(outDir).filePath(QFileInfo(file).completeBaseName() + QStringLiteral(".pdf"));
    // The exit code alone is not enough: the PDF must also exist under the base name of the input,
    // "a.b.docx" giving "a.b.pdf".
    return out && QFile::exists(pdf) ? pdf : QString();
}

}  // namespace mivo::test
