#include "output/viewer/ViewerServices.h"

#include "frame/dialogs/MessageService.h"
#include "frame/dialogs/NichtVerfuegbar.h"
#include "frame/forms/Dateiwahl.h"
#include "platform/hooks/HookCatalog.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QMenu>

namespace mivo::output {
namespace {
PicViewServices& services() {
    static PicViewServices s;
    return s;
}
}  // namespace

void setPicViewServices(PicViewServices s) { services() = std::move(s); }
const PicViewServices& picViewServices() { return services(); }

namespace {
const hooks::Declaration kHooks("output::picViewServices",
                                {MIVO_HOOK(picViewServices(), printImages), MIVO_HOOK(picViewServices(), stampMenu),
                                 MIVO_HOOK(picViewServices(), stempel1), MIVO_HOOK(picViewServices(), openFile),
                                 MIVO_HOOK(picViewServices(), saveFile)});
}  // namespace

void reportNotAvailable(QAnyStringView hook, const QString& function) {
    frame::nichtVerfuegbar(hook, QStringLiteral("%1 ist nicht verfügbar.").arg(function), frame::IconInformation);
}

QString openFileDialog(const QString& caption, const QString& filter) {
    return frame::dateiOeffnen(QApplication::activeWindow(), caption, {}, filter);
}

QString stampMenuAtMouse(const std::vector<Stamp>& stamps) {
    QMenu menu(QApplication::activeWindow());
    for (const Stamp& s : stamps)
        menu.addAction(s.name)->setData(s.file);
    menu.addSeparator();
    menu.addAction(QStringLiteral("Stempel bearbeiten"));
    const QAction* chosen = menu.exec(QCursor::pos());
    return chosen ? chosen->data().toString() : QString();
}

QString chooseOpenFile(const std::function<QString(const QString&, const QString&)>& dialog, const QString& caption,
                       const QString& filter) {
    return dialog ? dialog(caption, filter) : openFileDialog(caption, filter);
}

QString chooseSaveFile(const std::function<QString(const QString&, const QString&, const QString&)>& dialog,
                       const QString& caption, const QString& filter, const QString& defaultName) {
    return dialog ? dialog(caption, filter, defaultName)
                  : frame::dateiSpeichern(nullptr, caption, defaultName, filter);
}

}  // namespace mivo::output
