/*
 * Supplies the article form with its grid page for the bill of materials and registers the dialog
 * that edits a single line of it. The page is built on request, while the dialog lives only for
 * the length of its call.
 */
#include "app/StuecklistenForms.h"

#include "app/EntryFormSetup.h"
#include "articles/bom/forms/StbeschichtungenForm.h"
#include "articles/bom/forms/StuecklistenSeite.h"
#include "frame/nav/EntryForms.h"

#include <QDialog>

namespace mivo::app {

void registerStuecklistenForms() {
    articles::registerArtikelSeite(QStringLiteral("stueckliste"), [](articles::ArtikelSeitenKontext& k, QWidget* parent) {
        return new articles::bom::StuecklistenSeite(k, parent);
    });
    // stbeschichtungen(line): modal; false when cancelled, so that the page leaves the line as it was.
    nav::registerEntryForm(QStringLiteral("stbeschichtungen"), [](const nav::EntryFormCall& call) {
        const QString name = QStringLiteral("stbeschichtungen");
        articles::bom::StbeschichtungenForm form(entryFormSetup(name, articles::bom::StbeschichtungenForm::kTyp),
                                                 call.args.value(0).toLongLong());
        // A form that did not open is never executed and gives the same false as a cancel.
        return form.geoeffnet() && form.exec() == QDialog::Accepted;
    });
}

}  // namespace mivo::app
