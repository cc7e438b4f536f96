// mivo_report --render <layout> <fixture.json> <out>: a layout over fixture data, written as
// the output its extension names (pdf, tif, jpg, svg, html, rtf; txt = the page-model dump).
#include "platform/report/Engine.h"
#include "platform/report/Fixture.h"
#include "platform/report/Layout.h"
#include "platform/report/Writers.h"

#include <QGuiApplication>
#include <cstdio>

using namespace mivo::report;

namespace {
int fail(const QString& text) {
    std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
    return 1;
}
}  // namespace

int main(int argc, char** argv) {
    // Qt reads the platform name while the application object is constructed, so the default has
    // to be set before that. A value already in the environment wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    // The program name counts as an argument, so the switch and three paths make five.
    if (args.size() != 5 || args[1] != QLatin1String("--render"))
        return fail(QStringLiteral("Aufruf: mivo_report --render <vorlage.report.json> <daten.json> <ausgabe>"));
    QString error;
    auto layout = readLayout(args[2], error);
    if (!layout)
        return fail(error);
    auto fixture = readFixture(args[3], error);
    if (!fixture)
        return fail(error);
    RenderOptions options;
    options.values = {fixture->variables.get()};
    // Looks sets up by lower-cased name, so the fixture's keys have to be lower case to be found.
    // The result points into the fixture, which therefore must outlive the render call; an unknown
    // name gives null.
    options.rowSet = [&](const QString& name) -> const Rows* {
        auto it = fixture->sets.find(name.toLower());
        return it == fixture->sets.end() ? nullptr : &it->second;
    };
    auto doc = render(*layout, fixture->rows, options, error);
    if (!doc)
        return fail(error);
    if (!writeByExtension(*doc, args[4], error))
        return fail(error);
    std::printf("%d Seiten\n", doc->pageCount());
    return 0;
}
