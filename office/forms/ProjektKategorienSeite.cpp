/*
 * Creates and starts the folder tree in two steps that can run again without harm. anlegen makes
 * the tree once and fails while no form is found, and starten gives it the project number, starts
 * it and refreshes it. The constructor takes this path only inside a form; otherwise aktivieren
 * takes it later, with no folder to file into.
 */
#include "office/forms/ProjektKategorienSeite.h"

#include "frame/dialogs/MessageService.h"
#include "frame/dialogs/NichtVerfuegbar.h"
#include "office/forms/ProjektSeitenHilfe.h"
#include "office/projects/Projekt.h"
#include "ui/base/KatTreeView.h"
#include "ui/base/StandardForm2.h"

#include <QVBoxLayout>

namespace mivo::office::forms {

namespace pj = mivo::office::projects;

ProjektKategorienSeite::ProjektKategorienSeite(pj::Projekt& projekt, QWidget* parent) : ProjektSeite(projekt, parent) {
    setObjectName(QStringLiteral("pgKategorien"));
    new QVBoxLayout(this);
    // Made in the form while it opens: a new project is filed into the folder it was opened with,
    // whether or not the page is ever shown.
    if (projektFormular(parent))
        starten(projekt.nid == 0 ? projekt.nkat : 0);
}

// True when a tree exists afterwards, so a second call costs nothing; after a failure baum_ stays
// null and the next activation tries again.
bool ProjektKategorienSeite::anlegen() {
    if (baum_)
        return true;
    ui::StandardForm2* form = projektFormular(parentWidget() ? this : nullptr);
    if (!form) {
        frame::nichtVerfuegbar("projektFormular", QStringLiteral("Die Kategorien sind ohne das Projektformular nicht verfügbar."),
                               frame::IconExclamation, QStringLiteral("Kategorien"));
        return false;
    }
    baum_ = new ui::KatTreeView(*form, ui::loggedInUserRights(), this);
    baum_->setObjectName(QStringLiteral("kattreeview"));
    baum_->ntype = pj::kProjekt;
    baum_->nzuord = projekt_.aufnid;
    layout()->addWidget(baum_);
    return true;
}

void ProjektKategorienSeite::starten(qint64 nkat) {
    if (!anlegen())
        return;
    geschuetzt(QStringLiteral("Kategorien"), [&] {
        // Set again on every start, so a project number that changed after the tree was made still
        // reaches it before start reads the filings.
        baum_->nzuord = projekt_.aufnid;
        baum_->start(nkat);
        baum_->katrefresh();
    });
}

void ProjektKategorienSeite::aktivieren() {
    // A tree that already has nodes is left alone, so changing pages does not restart it.
    if (!baum_ || baum_->nodeCount() == 0)
        starten(0);
}

}  // namespace mivo::office::forms
