#include "output/viewer/ViewerServices.h"

#include "frame/dialogs/MessageService.h"
#include "platform/hooks/HookCatalog.h"

#include <QFileDialog>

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

void reportNotAvailable(const QString& function) {
    frame::basemsgbox(QStringLiteral("%1 ist nicht verfügbar.").arg(function), frame::IconInformation);
}

QString chooseOpenFile(const std::function<QString(const QString&, const QString&)>& dialog, const QString& caption,
                       const QString& filter) {
    return dialog ? dialog(caption, filter) : QFileDialog::getOpenFileName(nullptr, caption, {}, filter);
}

QString chooseSaveFile(const std::function<QString(const QString&, const QString&, const QString&)>& dialog,
                       const QString& caption, const QString& filter, const QString& defaultName) {
    return dialog ? dialog(caption, filter, defaultName)
                  : QFileDialog::getSaveFileName(nullptr, caption, defaultName, filter);
}

}  // namespace mivo::output
