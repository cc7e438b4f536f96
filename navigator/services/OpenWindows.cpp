/*
 * Asks the user whether the open entry windows may be closed, then saves and releases them one
 * after the other. Windows without a caption or title bar are left out, as are the toolbar
 * windows.
 */
#include "navigator/services/OpenWindows.h"

#include "frame/dialogs/MessageService.h"

namespace mivo::navigator {

bool checkopenwindows(const std::vector<OpenWindow>& windows) {
    // Points into the caller's vector, which must stay unchanged until the function returns.
    std::vector<const OpenWindow*> open;
    for (const OpenWindow& w : windows)
        if (!w.caption.trimmed().isEmpty() && w.hasTitleBar && !w.tag.trimmed().toLower().startsWith(QLatin1String("toolbar")))
            open.push_back(&w);
    if (open.empty())
        return true;
    QString text = QStringLiteral("Folgende Fenster sind noch geöffnet :\r");
    for (const OpenWindow* w : open)
        text += w->caption + QLatin1Char('\r');
    text += QStringLiteral("Diese müssen vorher geschlossen werden\rSollen diese jetzt geschlossen werden ?");
    const auto aborted = [] {
        frame::basemsgbox(QStringLiteral("Abgebrochen"), frame::IconStop, QStringLiteral("Abbruch"));
        return false;
    };
    if (frame::basemsgbox(text, frame::ButtonsYesNo + frame::IconQuestion, QStringLiteral("Löschen")) != frame::ResultYes)
        return aborted();
    bool all = true;
    for (const OpenWindow* w : open) {
        // A window without saveAll counts as saved. Release comes after a successful save, and one
        // failure does not stop the windows after it from being closed.
        if (w->saveAll && !w->saveAll()) {
            all = false;  // keeps its edits and stays open
            continue;
        }
        if (w->release)
            w->release();
    }
    return all ? true : aborted();
}

}  // namespace mivo::navigator
