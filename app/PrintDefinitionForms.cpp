/*
 * Connects the print definition editors to the form registry, the menu bar and the print dialog.
 * The dialog and the DO FORM command open an editor by its registered name, so they end in the
 * creators registered here. The shipped definitions are loaded in a separate step that replaces
 * the whole list or empties it.
 */
#include "app/PrintDefinitionForms.h"

#include "app/EntryFormSetup.h"
#include "frame/core/AppContext.h"
#include "frame/errors/UserError.h"
#include "output/Druckdefinitionen.h"
#include "sales/print/Druckliste.h"
#include "sales/print/forms/DruckDialog.h"
#include "sales/print/forms/ModirepForm.h"
#include "sales/print/forms/UrepsForm.h"
#include "platform/expr/Commands.h"
#include "frame/nav/MenuBaum.h"

#include <QDir>
#include <memory>

namespace mivo::app {

void registerPrintDefinitionForms() {
    // ureps(nstatus)
    nav::registerEntryForm(QStringLiteral("ureps"), [](const nav::EntryFormCall& call) {
        // A missing or non-numeric type code leaves ok false, and the call is refused instead of
        // opening the editor for type 0.
        bool ok = false;
        const int typ = call.args.value(0).toInt(&ok);
        if (!ok)
            return false;
        const QString name = QStringLiteral("ureps");
        return showEntryForm(std::make_unique<sales::print::UrepsForm>(entryFormSetup(name, sales::print::UrepsForm::kTyp), typ),
                             call.modal);
    });
    nav::registerEntryForm(QStringLiteral("modirep"), [](const nav::EntryFormCall&) {
        return showEntryForm(std::make_unique<sales::print::ModirepForm>(), true);
    });
    // "Eigene Reports" of the print dialog: the user print definitions of its type code.
    sales::print::DruckDialog::setEigeneReports(
        [](int typ) { nav::openEntryForm({QStringLiteral("ureps"), {typ}, true, false}); });
    sales::print::setzeVorlagenordner([](int nstatus) {
        const QString datei = QDir(frame::appContext().paths.cdefpath).filePath(QStringLiteral("menu/menubaum.csv"));
        // Read at the first lookup and kept until the program ends, so a changed table shows only
        // after a restart. A read that throws leaves the static unset, and the next lookup tries
        // again.
        static const std::vector<nav::MenuBaumRow> rows = nav::readMenuBaum(datei).rows;
        const nav::MenuBaumRow* row = nav::findType(rows, nstatus);
        return row ? row->text : QString();
    });
}

void registerPrintDefinitionCommands(expr::CommandRegistry& registry) {
    registry.registerForm(QStringLiteral("modirep"), [](const expr::CallContext&) {
        return expr::Value(nav::openEntryForm({QStringLiteral("modirep"), {}, true, false}));
    });
}

void loadPrintDefinitions() {
    try {
        output::setzeStandarddefinitionen(output::ladeStandarddefinitionen(output::standarddefinitionenDatei()));
    } catch (const std::exception&) {
        // When loading throws, the setter above was not reached; setting an empty list here makes
        // sure no earlier definitions stay on offer.
        output::setzeStandarddefinitionen({});
        frame::reportError(QStringLiteral("Die mitgelieferten Druckdefinitionen werden nicht angeboten."), std::current_exception(),
                           QStringLiteral("ausdrucke"), QStringLiteral("Programmstart"));
    }
}

}  // namespace mivo::app
