/*
 * Puts four forms into the navigator's registry by name, each as a function that reads its call's
 * arguments, builds the form and hands it to showEntryForm. Arguments are positional, and a
 * missing one reads as 0. The only state kept here is the menu table path, written by
 * setMenuLockTable and read whenever `mnu_sperr` opens.
 */
#include "app/PersonForms.h"

#include "app/EntryFormSetup.h"
#include "frame/core/AppContext.h"
#include "frame/menu/MenuTable.h"
#include "masters/forms/AktuserForm.h"
#include "masters/forms/MenueSperrenForm.h"
#include "masters/forms/PersonForm.h"
#include "masters/forms/ReportsRechteForm.h"
#include "platform/db/Database.h"
#include "platform/db/RecordLockService.h"
#include "navigator/services/Hauptliste.h"
#include "navigator/services/StartForm.h"

#include <QDir>

namespace mivo::app {

namespace {

// Form has to offer a static kTyp and a constructor that takes the list setup first. The remaining
// arguments are forwarded, so a moved table or a temporary reaches that constructor as an rvalue.
template <class Form, class... Args>
bool zeigen(const QString& name, bool modal, Args&&... args) {
    return showEntryForm(std::make_unique<Form>(listDialogSetup(name, Form::kTyp), std::forward<Args>(args)...), modal);
}

// A function-local static, so the path exists from its first use on, whichever of setter and
// reader comes first.
QString& menueDatei() {
    static QString datei;
    return datei;
}

}  // namespace

void registerPersonForms() {
    nav::registerEntryForm(QStringLiteral("person"), [](const nav::EntryFormCall& call) {
        const qint64 nkat = call.args.value(1).toLongLong();
        auto form = std::make_unique<masters::forms::PersonForm>(entryFormSetup(QStringLiteral("person"), 8),
                                                                 call.args.value(0).toLongLong(), nkat);
        // Previous and next walk the main list the person was opened from.
        form->showRecordButtons([nkat](qint64 id, int schritt) {
            // A neighbour of 0 means there is none in that direction, and the step does nothing.
            // nkat is captured by value because the form may outlive this call.
            if (const qint64 nachbar = navigator::hauptlisteNachbar(id, schritt); nachbar != 0)
                nav::openEntryForm({QStringLiteral("person"), {nachbar, nkat}, false, false});
        });
        return showEntryForm(std::move(form), call.modal);
    });
    nav::registerEntryForm(QStringLiteral("reports_rechte"), [](const nav::EntryFormCall& call) {
        // Modal whatever the call asks for.
        return zeigen<masters::forms::ReportsRechteForm>(QStringLiteral("reports_rechte"), true, call.args.value(0).toInt());
    });
    nav::registerEntryForm(QStringLiteral("mnu_sperr"), [](const nav::EntryFormCall& call) {
        QString datei = menueDatei();
        // Decided anew at each opening, so a path set later counts from the next opening on; until
        // then the table below cdefpath is used.
        if (datei.isEmpty())
            datei = QDir(frame::appContext().paths.cdefpath).filePath(QStringLiteral("menu/tb_menu.csv"));
        std::vector<frame::MenuTableRow> menue;
        try {
            menue = frame::readMenuTable(datei);
        } catch (const std::exception&) {
            // An unreadable menu table leaves the tree empty; the form still opens.
        }
        return zeigen<masters::forms::MenueSperrenForm>(QStringLiteral("mnu_sperr"), call.modal, std::move(menue));
    });
    nav::registerEntryForm(QStringLiteral("aktuser"), [](const nav::EntryFormCall& call) {
        db::Database* tenant = frame::appContext().tenant.database;
        // The lock service is opened with the tenant's connection data, so without a tenant the
        // form is refused.
        if (!tenant)
            return false;
        return zeigen<masters::forms::AktuserForm>(QStringLiteral("aktuser"), call.modal,
                                                   db::RecordLockService::open(tenant->connectionInfo()));
    });
}

void setMenuLockTable(const QString& menuTableFile) {
    menueDatei() = menuTableFile;
}

}  // namespace mivo::app
