/*
 * Keeps one registry of page builders and commands for the document form, and binds header
 * controls to their fields. Subsystems register under a class or command name, and the form later
 * looks the same name up. The hook declarations answer from that registry as well.
 */
#include "sales/documents/forms/BelegPanels.h"

#include "platform/db/Cursor.h"
#include "platform/hooks/HookCatalog.h"
#include "sales/documents/editor/SalesDocument.h"
#include "ui/base/Binder.h"
#include "ui/base/BoundControl.h"
#include "ui/base/StandardForm2.h"

#include <QWidget>

namespace mivo::sales::forms {

namespace {
ui::PageRegistry<BelegSeitenKontext, BelegSeite>& registry() {
    // Being local to the function, the registry is constructed at the first call, so registering
    // during static initialisation works in any order of the source files.
    static ui::PageRegistry<BelegSeitenKontext, BelegSeite> r;
    return r;
}
}  // namespace

void registerBelegPanel(const QString& klasse, BelegPanelBauer bauer) { registry().registerSeite(klasse, std::move(bauer)); }
BelegPanelBauer belegPanelBauer(const QString& klasse) { return registry().seitenBauer(klasse); }

void registerBelegBefehl(const QString& befehl, BelegBefehl ausfuehren) {
    registry().registerBefehl(befehl, std::move(ausfuehren));
}
void belegBefehl(const QString& befehl, BelegSeitenKontext& kontext) { registry().befehl(befehl, kontext); }

namespace {
// The lookup happens when the lambda is called, so a builder registered after this declaration is
// found too.
const hooks::Declaration kPanels("sales::belegPanel",
                                 [](const QString& klasse) { return static_cast<bool>(registry().seitenBauer(klasse)); });
const hooks::Declaration kBefehle("sales::belegBefehl", [](const QString& befehl) { return registry().hasBefehl(befehl); });
}  // namespace

BelegPanelSeite::BelegPanelSeite(BelegSeitenKontext& kontext, const QString& seite, const QString& klasse, QWidget* parent)
    : ContainerPage(kontext, seite, belegPanelBauer(klasse), parent) {
    // OK stores the capacity reservations of a rough-planning page that was built.
    if (container() && klasse == u"grobplanung")
        kontext.doc.grobplanungGezeigt = true;
}

void belegFeldBinden(BelegSeitenKontext& kontext, QWidget* control, const QString& feld) {
    auto* bound = dynamic_cast<ui::BoundControl*>(control);
    // A control that is no `BoundControl` is left as it is, not disabled.
    if (!bound)
        return;
    SalesDocument& doc = kontext.doc;
    db::Cursor* auftrag = doc.findCursor(SalesDocument::kAuftrag);
    db::Cursor* zusatz = doc.findCursor(SalesDocument::kZusatz);
    ui::Binder& binder = kontext.form.binder();
    // The document row wins when both rows have the field. The side row also needs a current
    // record, whereas the document row is bound by its field alone.
    if (auftrag && auftrag->hasField(feld))
        binder.bind(*bound, QString::fromLatin1(SalesDocument::kAuftrag), feld);
    else if (zusatz && !zusatz->eof() && zusatz->hasField(feld))
        binder.bind(*bound, QString::fromLatin1(SalesDocument::kZusatz), feld);
    else
        control->setEnabled(false);
}

}  // namespace mivo::sales::forms
