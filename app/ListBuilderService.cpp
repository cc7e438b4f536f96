/*
 * Connects a node selection in the main form to its list area, and registers one handler for two
 * legend names, told apart by the captured `personen`.
 */
#include "app/ListBuilderService.h"

#include "frame/core/GlobalSettings.h"
#include "frame/nav/EntryForms.h"
#include "navigator/Hauptfrm.h"
#include "navigator/LegendeDialog.h"
#include "navigator/ListArea.h"
#include "navigator/ListBuilderHook.h"

#include <QApplication>

namespace mivo::app {

void registerListBuilder() {
    navigator::setListBuilder([](navigator::MainForm& form, const navigator::NodeSelection& selection) { navigator::ListArea::of(form).show(selection); });
    // The colour legends of the person lists and of the document lists.
    for (const bool personen : {true, false})
        nav::registerEntryForm(personen ? QStringLiteral("legende") : QStringLiteral("legende2"), [personen](const nav::EntryFormCall&) {
            // Compared as text after trimming: " 0 " gives true, "1" or an empty value gives
            // false.
            const bool durchstreichen = frame::getglobsetting(QStringLiteral("nichtstreichen"), QStringLiteral("0")).trimmed() == u"0";
            auto* dialog = new navigator::LegendeDialog(personen, durchstreichen, QApplication::activeWindow());
            // The dialog is shown modeless and outlives this call, so it has to delete itself when
            // closed.
            dialog->setAttribute(Qt::WA_DeleteOnClose);
            dialog->show();
            return true;
        });
}

}  // namespace mivo::app
