/*
 * Registers factories for the entry forms `aufgab`, `aufgab2` and `messmittel`, which read their
 * positional arguments when the form is called. `aufgab` loads a task first and hands it to its
 * form, while `aufgab2` runs its own modal loop and either joins the caller's session or commits
 * its own. The returned bool reports whether the call was dealt with, not whether the user saved
 * anything.
 */
#include "app/TaskForms.h"

#include "app/EntryFormSetup.h"
#include "frame/core/AppContext.h"
#include "frame/dialogs/MessageService.h"
#include "frame/nav/EntryForms.h"
#include "platform/db/DataSession.h"
#include "office/Aufgabe.h"
#include "office/forms/Aufgab2Form.h"
#include "office/forms/AufgabForm.h"
#include "office/forms/MessmittelForm.h"

#include <QApplication>

namespace mivo::app {

namespace {
// The session of the form the user works in, which `aufgab2` edits its line in.
db::DataSession* aufruferSitzung() {
    // Climbs from the active window through its parents, so a dialog opened over a form still
    // finds that form's session. The result is null when no window is active or no ancestor is a
    // StandardForm.
    for (QWidget* w = QApplication::activeWindow(); w; w = w->parentWidget())
        if (auto* form = qobject_cast<ui::StandardForm*>(w))
            return &form->session();
    return nullptr;
}
}  // namespace

void registerTaskForms() {
    nav::registerEntryForm(QStringLiteral("aufgab"), [](const nav::EntryFormCall& call) {
        frame::AppContext& ctx = frame::appContext();
        if (!ctx.tenant.database)
            return false;
        auto aufgabe = std::make_unique<office::Aufgabe>(*ctx.tenant.database, ctx.user.nuserlogin);
        switch (aufgabe->oeffnen(office::aufgabeAufruf(call.args))) {
        case office::AufgabeOeffnung::Offen:
            break;
        // This result counts as handled although no AufgabForm opens; the task object is released
        // on return.
        case office::AufgabeOeffnung::Urlaub:
            return true;
        default:
            return false;
        }
        return showEntryForm(std::make_unique<office::forms::AufgabForm>(entryFormSetup(QStringLiteral("aufgab"), 21), std::move(aufgabe)),
                             call.modal);
    });
    // aufgab2(nid, ntyp, nadrid): in the caller's session its OK leaves the line pending there;
    // opened without a caller form, it stores the line itself.
    nav::registerEntryForm(QStringLiteral("aufgab2"), [](const nav::EntryFormCall& call) {
        ui::FormSetup setup = listDialogSetup(QStringLiteral("aufgab2"), 0);
        db::DataSession* aufrufer = aufruferSitzung();
        // Looked up before the dialog is shown, since afterwards the active window could be the
        // dialog itself. The same pointer later decides who commits.
        setup.sharedSession = aufrufer;
        office::forms::Aufgab2Form f(setup, call.args.value(0).toLongLong(), int(call.args.value(1).toLongLong()),
                                     call.args.value(2).toLongLong());
        if (!f.geoeffnet())
            return false;
        // Commits only when there is no caller session. A failed commit is reported, but the call
        // still returns true because the dialog did run.
        if (f.exec() == QDialog::Accepted && !aufrufer) {
            const db::CommitResult r = f.session().commitAll();
            if (!r)
                frame::detailmsgbox(QStringLiteral("Die Tätigkeit konnte nicht gespeichert werden."), r.error, frame::IconStop,
                                    QStringLiteral("Tätigkeiten"));
        }
        return true;
    });
    nav::registerEntryForm(QStringLiteral("messmittel"), [](const nav::EntryFormCall& call) {
        return showEntryForm(std::make_unique<office::forms::MessmittelForm>(entryFormSetup(QStringLiteral("messmittel"), 0),
                                                                             call.args.value(0).toLongLong()),
                             true);
    });
}

}  // namespace mivo::app
