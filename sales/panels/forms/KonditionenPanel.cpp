/*
 * Edits the conditions of a sales document: payment terms, discounts, currency and language,
 * shipment, and further assignments, with the AbschlagPanel below them. Small factory methods
 * create the controls and register them by field name; the constructor lays them out, binds them
 * to the document and connects the reactions. Choices that affect other fields go to functions in
 * panels, which change the document, after which the form's controls are read again. The two
 * discount boxes stay outside the binder, so rabatteZeigen() has to fill them after each change.
 * The tracking button is re-evaluated along with the refreshes.
 */
#include "sales/panels/forms/KonditionenPanel.h"

#include "frame/dialogs/MessageService.h"
#include "frame/dialogs/NichtVerfuegbar.h"
#include "frame/errors/Geschuetzt.h"
#include "platform/db/Cursor.h"
#include "sales/documents/editor/SalesDocument.h"
#include "sales/panels/Konditionen.h"
#include "sales/panels/Sprachtexte.h"
#include "sales/panels/forms/AbschlagPanel.h"
#include "schema/Fields.h"
#include "ui/base/BaseCheckBox.h"
#include "ui/base/BaseComboText.h"
#include "ui/base/BaseEdit.h"
#include "ui/base/BaseLabel.h"
#include "ui/base/BaseTextBox.h"
#include "ui/base/Binder.h"
#include "ui/base/StandardIcons.h"
#include "ui/base/entryparts/LookupRegistry.h"
#include "ui/base/StandardForm2.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace mivo::sales::forms {

using frame::geschuetzt;
using panels::Rabattfeld;

namespace F = mivo::fields;
namespace A = F::auftrag;
namespace Z = F::auftragzusatz;

namespace {
QString n(const char* name) { return QString::fromUtf8(name); }
const QString kTitel = QStringLiteral("Konditionen");
constexpr int kZahlBreite = 70;

// A box with its tool button at its right.
QWidget* mitKnopf(QWidget* box, QWidget* knopf) {
    // The container starts under the box's current parent, and the layout then makes both widgets
    // children of the container.
    auto* w = new QWidget(box->parentWidget());
    auto* l = new QHBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(box, 1);
    l->addWidget(knopf);
    return w;
}
}  // namespace

// Registers the label under the field's name, where the constructor's zeile() looks it up. A field
// placed by zeile() therefore needs its label made first.
QLabel* KonditionenPanel::label(const QString& name, const QString& text) {
    auto* l = new ui::BaseLabel(text, this);
    l->setObjectName(QStringLiteral("lbl_") + name);
    beschriftungen_.insert(name, l);
    return l;
}

// Creates and registers only; placing and binding happen in the constructor. A width of 0 or less
// leaves the box uncapped.
ui::BaseTextBox* KonditionenPanel::textfeld(const char* feld, const QString& text, int breite) {
    label(n(feld), text);
    auto* box = new ui::BaseTextBox(this);
    box->setObjectName(n(feld));
    if (breite > 0)
        box->setMaximumWidth(breite);
    felder_.insert(n(feld), box);
    return box;
}

// typ selects the lookup list and anzeige the field whose text is shown. The type is checked
// against the registry only at binding time, so an unknown one still gets its place on the page.
ui::BaseComboText* KonditionenPanel::lookup(const char* feld, int typ, const char* anzeige, const QString& text) {
    label(n(feld), text);
    auto* box = new ui::BaseComboText(this);
    box->setObjectName(n(feld));
    box->settings.ntype = typ;
    box->settings.canzeigefeld = n(anzeige);
    if (box->textBox())
        box->textBox()->setMinimumWidth(140);
    auswahl_.insert(n(feld), box);
    return box;
}

// The caption belongs to the check box itself, so no entry is made in beschriftungen_ and zeile()
// cannot place such a box.
ui::BaseCheckBox* KonditionenPanel::haken(const char* feld, const QString& text) {
    auto* box = new ui::BaseCheckBox(text, this);
    box->setObjectName(n(feld));
    box->setFocusPolicy(Qt::NoFocus);  // check boxes stay out of the tab order
    haken_.insert(n(feld), box);
    return box;
}

QWidget* KonditionenPanel::mitProzent(QWidget* box) {
    auto* w = new QWidget(this);
    auto* l = new QHBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(4);
    l->addWidget(box);
    l->addWidget(new ui::BaseLabel(QStringLiteral("%"), w));
    l->addStretch(1);
    return w;
}

// The order is fixed: all controls are created first, because the binding loops walk the three
// hashes, and the signals are connected after that. The fields are filled at the end.
KonditionenPanel::KonditionenPanel(BelegSeitenKontext& kontext, QWidget* parent) : BelegSeite(parent), kontext_(kontext) {
    setObjectName(QStringLiteral("konditionen"));
    auto* aussen = new QVBoxLayout(this);
    aussen->setContentsMargins(10, 10, 10, 10);
    auto* spalten = new QHBoxLayout;
    aussen->addLayout(spalten);
    abschlaege_ = new AbschlagPanel(kontext_, this);
    aussen->addWidget(abschlaege_, 1);

    // Column 1 holds the controls and takes the spare width; the labels in column 0 keep their
    // own.
    const auto gruppe = [&](const QString& titel, QVBoxLayout* spalte) {
        auto* g = new QGroupBox(titel, this);
        auto* grid = new QGridLayout(g);
        grid->setColumnStretch(1, 1);
        spalte->addWidget(g);
        return grid;
    };
    // rowCount() lies one past the last row, so each call appends. The arguments are evaluated
    // before the body runs: in zeile(z, name, textfeld(...)) the label is already registered when
    // it is looked up here.
    const auto zeile = [&](QGridLayout* g, const QString& name, QWidget* feld) {
        const int r = g->rowCount();
        g->addWidget(beschriftungen_.value(name), r, 0);
        g->addWidget(feld, r, 1);
    };
    auto* links = new QVBoxLayout;
    auto* rechts = new QVBoxLayout;
    spalten->addLayout(links, 1);
    spalten->addLayout(rechts, 1);

    // Terms: the tiers, the term they come from and the printed text.
    QGridLayout* z = gruppe(QStringLiteral("Zahlungsbedingungen"), links);
    zeile(z, n(A::auf_nsko), mitProzent(textfeld(A::auf_nsko, QStringLiteral("Skonto"), kZahlBreite)));
    zeile(z, n(A::auf_nsktag), textfeld(A::auf_nsktag, QStringLiteral("SkontoTage"), kZahlBreite));
    zeile(z, n(A::auf_nsko2), mitProzent(textfeld(A::auf_nsko2, QStringLiteral("Skonto2"), kZahlBreite)));
    zeile(z, n(A::auf_nsktag2), textfeld(A::auf_nsktag2, QStringLiteral("SkontoTage2"), kZahlBreite));
    zeile(z, n(A::auf_nnetto), textfeld(A::auf_nnetto, QStringLiteral("Nettotage"), kZahlBreite));
    {
        // zahlungszielWaehlen() asks the picker for the same type 85; the two must stay in step,
        // or the button would offer ids from another list.
        ui::BaseComboText* term = lookup(A::auf_nskonid, 85, F::skonto::sko_cbez, QStringLiteral("Zahlungsziel"));
        if (term->textBox())
            term->textBox()->setMinimumWidth(200);  // the terms' names are long; the page fits a 1366 wide screen
        zielwahl_ = new QToolButton(this);
        zielwahl_->setObjectName(QStringLiteral("cmdSkonto"));
        zielwahl_->setText(QStringLiteral("..."));
        zielwahl_->setToolTip(QStringLiteral("Zahlungsbedingung auswählen"));
        zielwahl_->setFocusPolicy(Qt::NoFocus);
        zeile(z, n(A::auf_nskonid), mitKnopf(term, zielwahl_));
    }
    label(n(A::auf_mzahltxt), QStringLiteral("Zahlungsbedingungen"));
    zahltext_ = new ui::BaseEdit(this);
    zahltext_->setObjectName(n(A::auf_mzahltxt));
    zahltext_->setMinimumHeight(70);
    zahltext_->setMaximumHeight(110);
    zeile(z, n(A::auf_mzahltxt), zahltext_);
    // The text box is several lines high, so its label is aligned with the first line instead of
    // the middle.
    z->setAlignment(beschriftungen_.value(n(A::auf_mzahltxt)), Qt::AlignTop);

    // The two discounts, each with its target price.
    QGridLayout* r = gruppe(QStringLiteral("Rabatte"), links);
    // box and ziel refer to the members passed in. Filling them here is what lets the binding loop
    // recognise the two discount boxes and the connections below find them.
    const auto rabattZeile = [&](const char* feld, const QString& text, ui::BaseTextBox*& box, QPushButton*& ziel) {
        box = textfeld(feld, text, kZahlBreite);
        ziel = new QPushButton(QStringLiteral("Zielpreis"), this);
        ziel->setObjectName(QStringLiteral("cmdZiel_") + n(feld));
        ziel->setFocusPolicy(Qt::NoFocus);
        auto* w = new QWidget(this);
        auto* l = new QHBoxLayout(w);
        l->setContentsMargins(0, 0, 0, 0);
        l->setSpacing(4);
        l->addWidget(box);
        l->addWidget(new ui::BaseLabel(QStringLiteral("%"), w));
        l->addWidget(ziel);
        l->addStretch(1);
        zeile(r, n(feld), w);
    };
    rabattZeile(A::auf_nrab, QStringLiteral("Rabatt (in Positionen einrechnen)"), rabatt_, ziel_);
    rabattZeile(A::auf_nrab2, QStringLiteral("Rabatt (separat ausweisen)"), rabatt2_, ziel2_);

    // Currency, prices and language.
    QGridLayout* p = gruppe(QStringLiteral("Währung und Sprache"), rechts);
    zeile(p, n(A::auf_nwaeid), lookup(A::auf_nwaeid, 92, F::waehrung::wae_ckbez, QStringLiteral("Währung")));
    zeile(p, n(A::auf_nfaktor), textfeld(A::auf_nfaktor, QStringLiteral("Faktor"), 110));
    zeile(p, n(A::auf_npgpid), lookup(A::auf_npgpid, 98, F::preisgrp::pgp_cbez, QStringLiteral("Preisgruppe")));
    zeile(p, n(A::auf_nsprid), lookup(A::auf_nsprid, 93, F::sprachen::spr_clang, QStringLiteral("Sprache")));

    // Shipment.
    QGridLayout* v = gruppe(QStringLiteral("Versand"), rechts);
    zeile(v, n(A::auf_nvsdid), lookup(A::auf_nvsdid, 97, F::versandart::vsd_cbez, QStringLiteral("Versandart")));
    {
        ui::BaseTextBox* nr = textfeld(A::auf_ctrack, QStringLiteral("Tracking-Nr."));
        tracking_ = new QToolButton(this);
        tracking_->setObjectName(QStringLiteral("cmdTracking"));
        tracking_->setIcon(ui::standardIcon(*this, QStyle::SP_DriveNetIcon));
        tracking_->setToolTip(QStringLiteral("Sendung verfolgen"));
        tracking_->setFocusPolicy(Qt::NoFocus);
        zeile(v, n(A::auf_ctrack), mitKnopf(nr, tracking_));
    }
    zeile(v, n(A::auf_nlbdid), lookup(A::auf_nlbdid, 96, F::lieferbedingungen::lbd_cbez, QStringLiteral("Lieferbedingungen")));

    // The firm's own assignments and the securities.
    QGridLayout* e = gruppe(QStringLiteral("Sonstiges"), rechts);
    zeile(e, n(A::auf_nkosid), lookup(A::auf_nkosid, 25, F::kostst::kos_cbez, QStringLiteral("Kostenstelle (eigen)")));
    zeile(e, n(A::auf_nlplid), lookup(A::auf_nlplid, 7, F::lagerplatz::lpl_cbez, QStringLiteral("Lagerort (Positionen)")));
    zeile(e, n(A::auf_nlplid2), lookup(A::auf_nlplid2, 7, F::lagerplatz::lpl_cbez, QStringLiteral("Lagerort (Stückliste)")));
    zeile(e, n(A::auf_cgewein), textfeld(A::auf_cgewein, QStringLiteral("Gewährl.einbehalt")));
    auto* haeklein = new QHBoxLayout;
    haeklein->addWidget(haken(A::auf_lsicher, QStringLiteral("Sicherungsübereignung")));
    haeklein->addWidget(haken(A::auf_lbuerg, QStringLiteral("Bankbürgschaft")));
    haeklein->addWidget(haken(Z::afz_lueberwiesen, QStringLiteral("Überwiesen")));
    haeklein->addStretch(1);
    // Spans both columns, since the check boxes carry their own captions and need no label.
    e->addLayout(haeklein, e->rowCount(), 0, 1, 2);
    links->addStretch(1);
    rechts->addStretch(1);

    // Binding: every control but the two discount boxes, whose leaving compares with the buffer.
    for (auto it = felder_.cbegin(); it != felder_.cend(); ++it)
        if (it.value() != rabatt_ && it.value() != rabatt2_)
            belegFeldBinden(kontext_, it.value(), it.key());
    for (auto it = haken_.cbegin(); it != haken_.cend(); ++it)
        belegFeldBinden(kontext_, it.value(), it.key());
    // An unbound lookup is also skipped by the refreshes that go through the binder.
    for (auto it = auswahl_.cbegin(); it != auswahl_.cend(); ++it) {
        // A type the registry does not know offers nothing.
        if (!ui::lookupTypeRow(it.value()->settings.ntype))
            it.value()->setEnabled(false);
        else
            belegFeldBinden(kontext_, it.value(), it.key());
    }
    belegFeldBinden(kontext_, zahltext_, n(A::auf_mzahltxt));
    // Without a binding, the two boxes take their field type straight from the columns of the
    // document's cursor. If that cursor is not there, this step is left out.
    if (const db::Cursor* a = kontext_.doc.findCursor(SalesDocument::kAuftrag)) {
        rabatt_->setFieldType(a->fields()[std::size_t(a->fieldIndex(n(A::auf_nrab)))]);
        rabatt2_->setFieldType(a->fields()[std::size_t(a->fieldIndex(n(A::auf_nrab2)))]);
    }
    // "Überwiesen" belongs to orders; the kind the page was built for decides.
    const bool ueberwiesen = panels::ueberwiesenSichtbar(int(kontext_.doc.auftrag().value(n(A::auf_nstatus)).toInt()));
    // The box is hidden, not left out, so it stays bound and can still be found by name.
    haken_.value(n(Z::afz_lueberwiesen))->setVisible(ueberwiesen);

    // editingFinished comes on Return as well as on leaving the box, so one entry may be reported
    // more than once; the comparison with the stored discount has to cope with that.
    connect(rabatt_, &QLineEdit::editingFinished, this, [this] { rabattVerlassen(Rabattfeld::InPositionen); });
    connect(rabatt2_, &QLineEdit::editingFinished, this, [this] { rabattVerlassen(Rabattfeld::Separat); });
    connect(ziel_, &QPushButton::clicked, this, [this] { zielpreis(Rabattfeld::InPositionen); });
    connect(ziel2_, &QPushButton::clicked, this, [this] { zielpreis(Rabattfeld::Separat); });
    connect(zielwahl_, &QToolButton::clicked, this, [this] { zahlungszielWaehlen(); });
    connect(tracking_, &QToolButton::clicked, this, [this] {
        geschuetzt(kTitel, [this] {
            if (!panels::sendungVerfolgen(kontext_.doc))
                frame::basemsgbox(QStringLiteral("Die Sendungsverfolgung konnte nicht geöffnet werden."), frame::IconExclamation);
        });
    });
    // Whether a shipment can be tracked is asked again once the number was edited, and below also
    // when the shipping method changes.
    connect(felder_.value(n(A::auf_ctrack)), &QLineEdit::editingFinished, this, [this] { trackingPruefen(); });
    connect(auswahl_.value(n(A::auf_nskonid)), &ui::BaseComboText::changeRaised, this, [this] {
        // Only a chosen term replaces the tiers: leaving the box empty, or emptying it, keeps
        // what the user typed into them.
        ui::BaseComboText* term = auswahl_.value(n(A::auf_nskonid));
        // Reset before the early return, so the flag is also cleared when the box was emptied.
        term->changed = false;
        if (term->value() <= 0)
            return;
        geschuetzt(kTitel, [this] {
            // Gets only the document, not the box, and may change several fields at once; hence
            // the refresh of the whole form.
            panels::zahlungszielUebernehmen(kontext_.doc);
            formAuffrischen();
        });
    });
    connect(auswahl_.value(n(A::auf_nwaeid)), &ui::BaseComboText::changeRaised, this, [this] {
        geschuetzt(kTitel, [this] {
            // A currency change that was not taken over leaves the controls as they are.
            if (panels::waehrungUebernehmen(kontext_.doc))
                formAuffrischen();
        });
    });
    connect(auswahl_.value(n(A::auf_nvsdid)), &ui::BaseComboText::changeRaised, this, [this] { trackingPruefen(); });
    connect(auswahl_.value(n(A::auf_nsprid)), &ui::BaseComboText::changeRaised, this, [this] {
        geschuetzt(kTitel, [this] {
            ui::BaseComboText* s = auswahl_.value(n(A::auf_nsprid));
            // The language is passed on by its displayed name, not by its id.
            panels::spracheGewechselt(kontext_.doc, s->displayValue());
            formAuffrischen();
        });
    });
    // The discount boxes get their first values here, as no binding fills them.
    rabatteZeigen();
    trackingPruefen();
}

// Every value other than InPositionen means the separately shown discount; zielpreisKnopf()
// follows the same rule.
ui::BaseTextBox* KonditionenPanel::rabattBox(Rabattfeld feld) const { return feld == Rabattfeld::InPositionen ? rabatt_ : rabatt2_; }

QPushButton* KonditionenPanel::zielpreisKnopf(Rabattfeld feld) const { return feld == Rabattfeld::InPositionen ? ziel_ : ziel2_; }

// Makes no difference between the first showing and later ones.
void KonditionenPanel::aktivieren(bool /*erstes*/) {
    // Enabled exactly while the document may be changed, also when that changed since the last showing.
    setEnabled(!kontext_.doc.lreadonly && !kontext_.form.lreadonly());
    abschlaege_->erinnerungenMarkieren();
    auffrischen();
    kontext_.form.runconfig();
}

// The binder belongs to the whole form, so only controls lying somewhere inside this page are
// refreshed, however deeply they are nested in containers. The cast is needed because the binder
// hands out BoundControl pointers, while the ancestor test wants a widget.
void KonditionenPanel::auffrischen() {
    for (ui::BoundControl* c : kontext_.form.binder().controls())
        if (auto* w = dynamic_cast<QWidget*>(c); w && isAncestorOf(w))
            c->refreshFromCursor();
    abschlaege_->auffrischen();
    rabatteZeigen();
    trackingPruefen();
}

// Refreshes every control in the form's binder, not just this page's, because a changed condition
// may be shown elsewhere too. The discount boxes are not among them and follow separately.
void KonditionenPanel::formAuffrischen() {
    kontext_.form.binder().refresh();
    rabatteZeigen();
    trackingPruefen();
}

// Copies from the document to the boxes only. Whatever was typed and not taken over is lost, which
// rabattVerlassen() uses to undo a refused entry.
void KonditionenPanel::rabatteZeigen() {
    db::Cursor& a = kontext_.doc.auftrag();
    rabatt_->setValue(a.value(n(A::auf_nrab)));
    rabatt2_->setValue(a.value(n(A::auf_nrab2)));
}

// The default counts when the check fails with an exception: the button is then disabled.
void KonditionenPanel::trackingPruefen() {
    bool moeglich = false;
    geschuetzt(kTitel, [&] { moeglich = panels::trackingMoeglich(kontext_.doc); });
    tracking_->setEnabled(moeglich);
}

// With 5 stored and 7 typed, the function in panels receives 7. If it reports a change, the whole
// form is refreshed; if it refuses or throws, geaendert stays false and the box returns to 5.
void KonditionenPanel::rabattVerlassen(Rabattfeld feld) {
    ui::BaseTextBox* box = rabattBox(feld);
    bool geaendert = false;
    geschuetzt(kTitel, [&] { geaendert = panels::rabattVerlassen(kontext_.doc, feld, box->value().toDecimal()); });
    if (geaendert)
        formAuffrischen();
    else
        rabatteZeigen();  // a refused value gives way to the stored one
}

// The refresh depends on the result, so a target price that was not applied leaves the page
// untouched.
void KonditionenPanel::zielpreis(Rabattfeld feld) {
    geschuetzt(kTitel, [&] {
        if (panels::zielpreis(kontext_.doc, feld))
            formAuffrischen();
    });
}

void KonditionenPanel::zahlungszielWaehlen() {
    geschuetzt(kTitel, [&] {
        const ui::LookupPicker& picker = ui::lookupPicker();
        // No picker is registered: the user gets a message, and the return leaves only the lambda,
        // with the document unchanged.
        if (!picker) {
            frame::nichtVerfuegbar("lookupPicker", QStringLiteral("Auswahl der Zahlungsbedingungen nicht verfügbar"),
                                   frame::IconExclamation);
            return;
        }
        ui::LookupPickRequest req;
        req.ntype = 85;
        req.parent = this;
        // A dismissed picker gives no value, and an id of 0 or less counts as no choice. The
        // document then keeps its terms, and the refresh below shows them again.
        if (const std::optional<ui::LookupPick> wahl = picker(req); wahl && wahl->id > 0)
            panels::zahlungszielGewaehlt(kontext_.doc, wahl->id);
        formAuffrischen();
    });
}

// Has to run before a form asks for the page by this name. The page created belongs to the parent
// it is given.
void konditionenRegistrieren() {
    registerBelegPanel(QStringLiteral("konditionen"),
                       [](BelegSeitenKontext& k, QWidget* parent) -> BelegSeite* { return new KonditionenPanel(k, parent); });
}

}  // namespace mivo::sales::forms
