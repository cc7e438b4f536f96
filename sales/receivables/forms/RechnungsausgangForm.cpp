/*
 * Builds the dialog for the outgoing-invoice list, with its address boxes, option groups and tick
 * boxes, and prints from it. merkbar() and gruppe() create the controls and, given a settings key,
 * load the stored value and save changes made by the user. On OK the inputs are checked in turn,
 * auswahlWerte() and bereich() collect what the print needs, and the outcome of
 * rechnungsausgang::drucken() decides what happens to the dialog. After a successful print it
 * stays open, so the same choices can serve for another list.
 */
#include "sales/receivables/forms/RechnungsausgangForm.h"

#include "frame/core/AppContext.h"
#include "frame/core/LocalSettings.h"
#include "frame/dialogs/MessageService.h"
#include "output/Programmkontext.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "schema/Fields.h"
#include "ui/base/BaseCheckBox.h"
#include "ui/base/BaseComboText.h"
#include "ui/base/BaseLabel.h"
#include "ui/base/BaseOptGrp.h"
#include "ui/base/BaseTextBox.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace mivo::sales::forms {

namespace Ad = mivo::fields::adresse;
namespace S = rechnungsausgang::schluessel;

namespace {

constexpr int kTypAdresse = 1;
constexpr int kKundenordner = 1;
constexpr int kVertreterordner = 3;

// A remembered value: the stored text of the number, read back as a number.
int gemerkt(const char* schluessel, int vorgabe) {
    // A stored text that is not a number gives the default. The range is not checked here, since
    // only the caller knows which values exist; gruppe() does that for its options.
    bool ok = false;
    const int wert = frame::getsetting(QString::fromUtf8(schluessel), QString::number(vorgabe)).toString().toInt(&ok);
    return ok ? wert : vorgabe;
}

void merken(const char* schluessel, int wert) { frame::savesetting(QString::fromUtf8(schluessel), QString::number(wert)); }

// Sets up an address picker for one address folder, searching by number and showing the match
// field. The settings are complete before Init() is called.
void adressbox(ui::BaseComboText* box, int untertyp, const QString& filter = {}) {
    box->settings.ntype = kTypAdresse;
    box->settings.subtype = untertyp;
    box->settings.filter = filter;
    box->settings.cnummerfeld = QString::fromUtf8(Ad::adr_cdeb);
    box->settings.canzeigefeld = QString::fromUtf8(Ad::adr_cmatch);
    box->Init();
    box->textBox()->setMinimumWidth(220);
}

}  // namespace

// The kind passed in goes through listenart() first, and only that result is kept and printed
// with.
RechnungsausgangForm::RechnungsausgangForm(const ui::FormSetup& setup, int nart, const QDate& heute, QWidget* parent)
    : Listendialog(setup, QString::fromUtf8(kUeberschrift), heute, parent), nart_(rechnungsausgang::listenart(nart)) {
    setObjectName(QStringLiteral("rechnungsausgang"));
    QGridLayout* raster = auswahl();
    int zeile = raster->rowCount();

    raster->addWidget(new ui::BaseLabel(QStringLiteral("Zentrale"), this), zeile, 0);
    zentrale = new ui::BaseComboText(this);
    zentrale->setObjectName(QStringLiteral("zentrale"));
    // The column name serves as the whole filter condition, narrowing the customer folder by that
    // flag. The representative box below passes no filter and differs by its folder.
    adressbox(zentrale, kKundenordner, QString::fromUtf8(Ad::adr_lzentrale));
    raster->addWidget(zentrale, zeile++, 1, 1, 2);
    raster->addWidget(new ui::BaseLabel(QStringLiteral("Hauptvertreter"), this), zeile, 0);
    vertreter = new ui::BaseComboText(this);
    vertreter->setObjectName(QStringLiteral("vertreter"));
    adressbox(vertreter, kVertreterordner);
    raster->addWidget(vertreter, zeile++, 1, 1, 2);

    auto* gruppen = new QHBoxLayout;
    // An option's value is its position, counted from 1, and that number is both stored and handed
    // to the print. Reordering the texts would change the meaning of settings already saved.
    intern = gruppe({}, {QStringLiteral("interne und externe Rechnungen"), QStringLiteral("nur interne Rechnungen"),
                         QStringLiteral("nur externe Rechnungen")},
                    S::kIntern, 1);
    bezahlt = gruppe({}, {QStringLiteral("alle Rechnungen"), QStringLiteral("bezahlte Rechnungen"),
                          QStringLiteral("nicht bezahlte Rechnungen"), QStringLiteral("unberechtigt gekürzte Rechnungen")},
                     S::kBezahlt, 1);
    // Without a key the title is not remembered and starts at option 1 at each opening.
    titel = gruppe(QStringLiteral("Titel"), {QStringLiteral("Rechnungsausgangsliste"), QStringLiteral("Kontoauszug"),
                                             QStringLiteral("Offene Postenliste")},
                   nullptr, 1);
    sortierung = gruppe(QStringLiteral("Sortierung"), {QStringLiteral("Fälligkeitsdatum"), QStringLiteral("Rechnungsdatum"),
                                                       QStringLiteral("Rechnungsnr."), QStringLiteral("Kunde"),
                                                       QStringLiteral("Auftrag")},
                        S::kSortierung, 1);
    // Starts with "Alle Rechnungen" unless something else was stored. The last argument turns off
    // saving on change; okClick() stores this choice after a successful print.
    rechnungsauswahl = gruppe({}, {QStringLiteral("Nur ausgewählte Rechnungen"), QStringLiteral("Alle Rechnungen")},
                              S::kAuswahl, 2, false);
    // The invoice choice is left out here because it is placed beneath the tick boxes further
    // down.
    for (ui::BaseOptGrp* g : {intern, bezahlt, titel, sortierung})
        gruppen->addWidget(g, 0, Qt::AlignTop);
    raster->addLayout(gruppen, zeile++, 0, 1, 3);

    auto* haken = new QGridLayout;
    auto* stufe = new QHBoxLayout;
    mitMahnstufe = merkbar(QStringLiteral("nur drucken mit Mahnstufe "), S::kMahnstufe);
    mahnstufe = new ui::BaseTextBox(this);
    mahnstufe->setObjectName(QStringLiteral("mahnstufe"));
    mahnstufe->setText(QStringLiteral("0"));  // the level starts at 0 at every opening
    mahnstufe->setMaximumWidth(40);
    stufe->addWidget(mitMahnstufe);
    stufe->addWidget(mahnstufe);
    stufe->addStretch();
    keineFertigen = merkbar(QStringLiteral("keine fertigen Arbeiten"), S::kKeineFertigen);
    rechnungsBemerkungen = merkbar(QStringLiteral("Rechnungsbemerkungen drucken"), S::kRechnungsBemerkungen);
    zahlungsBemerkungen = merkbar(QStringLiteral("Zahlungsbemerkungen drucken"), S::kZahlungsBemerkungen);
    detailsFertige = merkbar(QStringLiteral("Details fertige Arbeiten drucken"), S::kDetailsFertige);
    zahlungen = merkbar(QStringLiteral("Zahlungen anzeigen"), S::kZahlungen);
    zusammenfassung = merkbar(QStringLiteral("Nur Zusammenfassung drucken"), S::kZusammenfassung);
    nachBuchungsdatum = merkbar(QStringLiteral("nach Buchungsdatum"), S::kBuchungsdatum);
    buchungUngleich = merkbar(QStringLiteral("Buchungsdatum ungleich Rechnungsdatum"), S::kBuchungUngleich);
    // Boxes without a key start unticked, are not saved and get no object name.
    fertarb = merkbar(QStringLiteral("fertige Arbeiten - Produkt u. Menge drucken"), nullptr);
    offquot = merkbar(QStringLiteral("offene Quotierung - Produkt u. Menge drucken"), nullptr);
    fertarb2 = merkbar(QStringLiteral("fertige Arbeiten - Stückliste drucken"), nullptr);
    offquot2 = merkbar(QStringLiteral("offene Quotierung - Stückliste drucken"), nullptr);
    nachSparte = merkbar(QStringLiteral("Nach Sparte filtern"), nullptr);
    sparte = new QComboBox(this);
    sparte->setObjectName(QStringLiteral("sparte"));
    sparte->setEditable(false);
    // The divisions are read once, when the dialog is built.
    sparte->addItems(rechnungsausgang::sparten(session().database()));
    sparte->setCurrentIndex(0);
    // Matches the tick box beside it, which has no key and so starts unticked; from then on the
    // handler below keeps the two together.
    sparte->setEnabled(false);
    connect(nachSparte, &ui::BaseCheckBox::userChanged, this, [this] { sparte->setEnabled(nachSparte->isChecked()); });
    auto* spartenZeile = new QHBoxLayout;
    spartenZeile->addWidget(nachSparte);
    spartenZeile->addWidget(sparte);
    spartenZeile->addStretch();

    haken->addLayout(stufe, 0, 0);
    // Row 0 on the left already holds the dunning level. The six boxes take rows 1 to 6, which
    // leaves links at 7; on the right six boxes take rows 0 to 5 and the division line row 6. Row
    // 7 is therefore free in both columns for the invoice choice, which spans them. A box added to
    // one side only must keep that row clear on the other.
    int links = 1;
    for (ui::BaseCheckBox* box : {keineFertigen, rechnungsBemerkungen, zahlungsBemerkungen, detailsFertige, zahlungen,
                                  zusammenfassung})
        haken->addWidget(box, links++, 0);
    int rechts = 0;
    for (ui::BaseCheckBox* box : {fertarb, offquot, fertarb2, offquot2, nachBuchungsdatum, buchungUngleich})
        haken->addWidget(box, rechts++, 1);
    haken->addLayout(spartenZeile, rechts++, 1);
    haken->addWidget(rechnungsauswahl, links, 0, 1, 2, Qt::AlignLeft);
    raster->addLayout(haken, zeile++, 0, 1, 3);
}

// The key doubles as the object name. The handler keeps the bare pointer, so a key must live as
// long as the box, as a string constant does.
ui::BaseCheckBox* RechnungsausgangForm::merkbar(const QString& text, const char* schluessel) {
    auto* box = new ui::BaseCheckBox(text, this);
    if (schluessel) {
        box->setObjectName(QString::fromUtf8(schluessel));
        // Set before the handler is connected, so loading the stored state does not write it back.
        box->setChecked(gemerkt(schluessel, 0) != 0);
        connect(box, &ui::BaseCheckBox::userChanged, this, [box, schluessel] { merken(schluessel, box->isChecked() ? 1 : 0); });
    }
    return box;
}

ui::BaseOptGrp* RechnungsausgangForm::gruppe(const QString& ueber, const QStringList& optionen, const char* schluessel,
                                             int vorgabe, bool sofortMerken) {
    auto* g = new ui::BaseOptGrp(ueber, this);
    for (const QString& o : optionen)
        g->addOption(o);
    const int wert = schluessel ? gemerkt(schluessel, vorgabe) : vorgabe;
    // A stored number outside the options gives the default: with three options 0 and 4 are
    // refused, 1 to 3 are taken. The default itself is not checked and has to be a valid position.
    g->setValue(wert >= 1 && wert <= int(optionen.size()) ? wert : vorgabe);
    if (schluessel) {
        g->setObjectName(QString::fromUtf8(schluessel));
        // Without saving on change, storing the value is left to the caller, which uses the same
        // key.
        if (sofortMerken)
            connect(g, &ui::BaseOptGrp::userChanged, this, [g, schluessel] { merken(schluessel, g->value()); });
    }
    return g;
}

rechnungsausgang::Auswahl RechnungsausgangForm::auswahlWerte() const {
    rechnungsausgang::Auswahl a;
    a.nart = nart_;
    a.zeitraum = zeitraum();
    a.kunde = kundeId();
    a.zentrale = zentrale->value();
    a.vertreter = vertreter->value();
    a.intern = intern->value();
    a.bezahlt = bezahlt->value();
    a.titel = titel->value();
    // Left unset without the tick, so the "0" standing in the box does not act as a filter on its
    // own.
    if (mitMahnstufe->isChecked())
        a.mahnstufe = rechnungsausgang::mahnstufeLesen(mahnstufe->text());
    a.keineFertigen = keineFertigen->isChecked();
    a.rechnungsBemerkungen = rechnungsBemerkungen->isChecked();
    a.zahlungsBemerkungen = zahlungsBemerkungen->isChecked();
    a.detailsFertige = detailsFertige->isChecked();
    a.zahlungen = zahlungen->isChecked();
    a.nurZusammenfassung = zusammenfassung->isChecked();
    a.fertarb = fertarb->isChecked();
    a.offquot = offquot->isChecked();
    a.fertarb2 = fertarb2->isChecked();
    a.offquot2 = offquot2->isChecked();
    a.sortierung = sortierung->value();
    a.nachBuchungsdatum = nachBuchungsdatum->isChecked();
    a.buchungUngleich = buchungUngleich->isChecked();
    // The division is passed by its displayed text, not its index, and only when its filter is
    // ticked.
    if (nachSparte->isChecked())
        a.sparte = sparte->currentText();
    a.rechnungsauswahl = rechnungsauswahl->value();
    return a;
}

// Adds the surroundings of the print: the current category and plant, and whether more than one
// category row is loaded. A missing cursor counts as no for the last part, as does a single row;
// two rows give true.
rechnungsausgang::Bereich RechnungsausgangForm::bereich() {
    const frame::NavContext& nav = frame::appContext().nav;
    const db::Cursor* kategorien = session().cursor(QStringLiteral("curkategor"));
    return {nav.akt_ckategorie, nav.akt_nwerid, kategorien && kategorien->rowCount() > 1};
}

void RechnungsausgangForm::okClick() {
    if (!eingabenPruefen())
        return;
    // Runs the boxes' focus handling by hand, ahead of the checks and the reading of their values.
    for (ui::BaseComboText* box : {zentrale, vertreter})
        box->LostFocus();
    // Borrows the customer check for both address boxes and uses only whether it found an error,
    // because its own wording would speak of the wrong kind of address. The first failure ends OK,
    // with the head office tested before the representative.
    for (const auto& [box, fehler] : {std::pair{zentrale, QStringLiteral("Die gewählte Zentrale ist nicht mehr vorhanden.")},
                                      std::pair{vertreter, QStringLiteral("Der gewählte Hauptvertreter ist nicht mehr vorhanden.")}}) {
        if (!listen::kundeFehler(session().database(), box->value()).isEmpty()) {
            frame::basemsgbox(fehler + QStringLiteral(" Bitte wählen Sie neu."), frame::IconExclamation);
            return;
        }
    }
    // Tested only with the tick set, so text left in a level box that is not in use does not hold
    // up the print.
    if (mitMahnstufe->isChecked() && !rechnungsausgang::mahnstufeLesen(mahnstufe->text())) {
        frame::basemsgbox(QStringLiteral("Die Mahnstufe muss eine ganze Zahl ab 0 sein."), frame::IconExclamation);
        mahnstufe->setFocus();
        return;
    }
    output::PrintContext druck;
    output::programmDruckkontext(druck);
    // Read once after all checks, so the value stored below is the one the list was printed with.
    const rechnungsausgang::Auswahl a = auswahlWerte();
    switch (rechnungsausgang::drucken(session(), a, bereich(), druck)) {
    case rechnungsausgang::Lauf::Gedruckt:
        // Stored here and not on change, so a choice that was tried but never printed does not
        // become the next default.
        merken(S::kAuswahl, a.rechnungsauswahl);
        break;  // the dialog stays open for the next list
    case rechnungsausgang::Lauf::KeineDaten:
        // With no data to print the dialog closes as rejected.
        schliessen(QDialog::Rejected);
        break;
    // Nothing is stored and the dialog stays open.
    case rechnungsausgang::Lauf::NichtVerfuegbar:
        break;
    }
}

}  // namespace mivo::sales::forms
