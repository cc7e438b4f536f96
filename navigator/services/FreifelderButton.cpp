/*
 * Describes a toolbar button as data, with a rule that holds for list type 1, and carries out its
 * command by passing the given ids to a modal form.
 */
#include "navigator/services/FreifelderButton.h"

#include "frame/core/AppContext.h"
#include "navigator/services/StartForm.h"

namespace mivo::navigator {

ToolbarMember freifelderMember(int tabIndex) {
    ToolbarMember m;
    m.name = QStringLiteral("freifelder");
    m.caption = QStringLiteral("Freifelder ");
    m.tag = QStringLiteral("dockbottom");
    m.tabIndex = tabIndex;
    m.width = 90;
    m.rule = [](const ToolbarContext& c) { return c.akt_typ == 1; };
    m.command = QStringLiteral("freifelder");
    return m;
}

bool freifelderClick(const QVector<qint64>& adressen) {
    QVariantList ids;
    for (qint64 id : adressen)
        ids << id;
    nav::EntryFormCall call;
    call.form = QStringLiteral("freifelder");
    call.args = {QVariant(ids)};
    call.modal = true;
    const bool opened = nav::openEntryForm(call);
    // Both requests are raised even when the form did not open; `opened` only tells the caller.
    frame::RefreshRequests& refresh = frame::appContext().refresh;
    refresh.laktualisieren = true;
    refresh.labfrageneu = true;
    return opened;
}

}  // namespace mivo::navigator
