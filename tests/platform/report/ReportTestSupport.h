#pragma once

// Layouts, fixtures and golden files of the report tests, and the outside readers that check
// written files independently of our code.
#include "platform/report/Engine.h"
#include "platform/report/Fixture.h"
#include "platform/report/Layout.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

namespace mivo::test {

QString reportLayoutDir();
// Compares with golden/<name>.txt; MIVO_UPDATE_GOLDEN=1 writes the file instead.
void expectGolden(const QString& name, const QString& actual);

// A layout of layouts/ rendered over its fixture of the same name.
std::optional<report::Document> renderFixture(const QString& name, report::RenderOptions options = {},
                                              QString* error = nullptr);

// Runs a program; its standard output (nullopt when it cannot run or fails).
std::optional<QByteArray> runTool(const QString& program, const QStringList& args, int timeoutMs = 120000);
// pdfinfo's "Pages:" line.
int pdfPages(const QString& pdf);
QString pdfText(const QString& pdf);
// LibreOffice headless: the file converted to PDF in `outDir`; empty when it failed.
QString convertWithLibreOffice(const QString& file, const QString& outDir);

}  // namespace mivo::test
