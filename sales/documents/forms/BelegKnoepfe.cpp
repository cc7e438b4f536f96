/*
 * Creates the form's additional command buttons and sets them by rules computed elsewhere from the
 * document's state. The constructor makes the buttons before any document is known, einrichten
 * applies visibility, enabling and captions at opening, and auffrischen repeats only the parts
 * that can change while the form is open. Buttons are found by object name.
 */
#include "sales/documents/forms/BelegKnoepfe.h"

#include "sales/documents/editor/Druckbefehle.h"
#include "sales/documents/editor/Einkaufsbefehle.h"
#include "sales/documents/editor/Nachfolger.h"
#include "sales/documents/editor/SalesDocument.h"
#include "ui/base/BaseButton.h"

#include <QBoxLayout>

namespace mivo::sales::forms {

namespace {

// Enabled as the rule says now; kept enabled through a later read-only switch when the rule
// enables it on a read-only form too.
void anwenden(ui::BaseButton* b, const Knopfzustand& z, const Knopfzustand& lesend) {
    b->setVisibleIfDifferent(z.sichtbar);
    // Set before the enabled state, and taken from the rule's answer for a read-only form, not
    // from the answer for now.
    b->setAlwaysEnabled(lesend.aktiv);
    b->setEnabled(z.aktiv);
    // An empty text means the rule has no caption of its own, so the present one stays.
    if (!z.text.isEmpty())
        b->setText(z.text);
}

Knopflage alsLesend(Knopflage l) {
    l.lesend = true;
    return l;
}

}  // namespace

BelegKnoepfe::BelegKnoepfe(QWidget* form, QBoxLayout* nachfolgerReihe, QBoxLayout* befehlsReihe, Befehl befehl)
    : QObject(form), form_(form), befehl_(std::move(befehl)) {
    for (Nachfolgeknopf k : kNachfolgeknoepfe)
        if (k != Nachfolgeknopf::Haupt) {
            // Captions depend on the kind, so a sample one is used here: an invoice for the
            // cancellation button, an order for the others.
            Knopflage l;
            l.nstatus = k == Nachfolgeknopf::Storno ? belegart::kRechnung : belegart::kAuftrag;
            neu(nachfolgerReihe, knopfObjekt(k), nachfolgeKnopf(k, l).text, knopfBefehl(k));
        }
    // These buttons use their caption as command name, whereas the successors have a separate one;
    // changing knopfText changes the command too.
    for (Druckknopf k : kDruckknoepfe)
        if (k != Druckknopf::Drucken)
            neu(befehlsReihe, knopfObjekt(k), knopfText(k), knopfText(k));
    for (Einkaufsknopf k : kEinkaufsknoepfe)
        neu(befehlsReihe, knopfObjekt(k), knopfText(k), knopfText(k))->setToolTip(knopfTooltip(k));
    // Shown only where a configuration script asks for it.
    knopf(knopfObjekt(Druckknopf::Protokoll))->hide();
}

ui::BaseButton* BelegKnoepfe::neu(QBoxLayout* reihe, const QString& objekt, const QString& text, const QString& befehl) {
    auto* b = new ui::BaseButton(text, form_);
    b->setObjectName(objekt);
    reihe->addWidget(b);
    knoepfe_.insert(objekt, b);
    connect(b, &QPushButton::clicked, this, [this, befehl] { befehl_(befehl); });
    return b;
}

void BelegKnoepfe::einrichten(SalesDocument& doc, bool lesend, ui::BaseButton* haupt, ui::BaseButton* drucken) {
    const Knopflage l = knopflage(doc, lesend);
    for (Nachfolgeknopf k : kNachfolgeknoepfe)
        anwenden(k == Nachfolgeknopf::Haupt ? haupt : knopf(knopfObjekt(k)), nachfolgeKnopf(k, l), nachfolgeKnopf(k, alsLesend(l)));
    for (Druckknopf k : kDruckknoepfe) {
        if (k == Druckknopf::Protokoll)
            continue;
        ui::BaseButton* b = k == Druckknopf::Drucken ? drucken : knopf(knopfObjekt(k));
        // isHidden() asks whether the button itself was hidden; isVisible() would also be false
        // while the form is not yet on screen.
        Knopfzustand z = druckKnopf(k, l);
        // The recurring-invoice template has no print either (the opening hid it).
        z.sichtbar = z.sichtbar && (k != Druckknopf::Drucken || !b->isHidden());
        anwenden(b, z, druckKnopf(k, alsLesend(l)));
    }
    for (Einkaufsknopf k : kEinkaufsknoepfe)
        anwenden(knopf(knopfObjekt(k)), einkaufsKnopf(k, l), einkaufsKnopf(k, alsLesend(l)));
}

void BelegKnoepfe::auffrischen(SalesDocument& doc, bool lesend, ui::BaseButton* haupt) {
    const Knopflage l = knopflage(doc, lesend);
    if (const QString text = nachfolgeKnopf(Nachfolgeknopf::Haupt, l).text; !text.isEmpty())
        haupt->setText(text);
    // A button still hidden is left alone, so a refresh does not show it on its own account.
    if (ui::BaseButton* p = knopf(knopfObjekt(Druckknopf::Protokoll)); !p->isHidden())
        p->setVisible(druckKnopf(Druckknopf::Protokoll, l).sichtbar);
    knopf(knopfObjekt(Druckknopf::Speichern))->setEnabled(druckKnopf(Druckknopf::Speichern, l).aktiv);
}

}  // namespace mivo::sales::forms
