/*
 * Puts the text panel on a page of the document form; host_ hands it the document's session, the
 * form's binder and a read-only state that either of them can set.
 */
#include "sales/panels/forms/BelegTexteSeite.h"

#include "sales/documents/editor/SalesDocument.h"
#include "ui/base/StandardForm2.h"

namespace mivo::sales::panels::forms {

db::DataSession& BelegTexteHost::session() { return kontext_.doc.session(); }
ui::Binder& BelegTexteHost::binder() { return kontext_.form.binder(); }
bool BelegTexteHost::lesend() const { return kontext_.form.lreadonly() || kontext_.doc.lreadonly; }

BelegTexteSeite::BelegTexteSeite(sales::forms::BelegSeitenKontext& kontext, QWidget* parent)
    : BelegSeite(parent), host_(kontext) {
    panel_ = new TextePanel(host_, this);
    flach()->addWidget(panel_);
    panel_->setCtyp(QStringLiteral("auftrag"));
}

// The flag is ignored: the panel refreshes on each activation, just as in auffrischen.
void BelegTexteSeite::aktivieren(bool) { panel_->auffrischen(); }

void BelegTexteSeite::auffrischen() { panel_->auffrischen(); }

}  // namespace mivo::sales::panels::forms
