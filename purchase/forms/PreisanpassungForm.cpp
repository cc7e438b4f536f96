/*
 * Builds the controls for a bulk change of purchase prices and turns them into one EkAnpassung
 * that preisanpassung() carries out. Data runs one way: ok() calls optionen(), which reads the
 * controls, then asks for confirmation where no supplier is chosen and hands the job to laufen().
 * The tick box for the last order's price switches the form between two modes; uebernahmeModus()
 * locks the inputs for it and optionen() skips nearly all their values.
 */
#include "purchase/forms/PreisanpassungForm.h"

#include "articles/prices/Auswahllisten.h"
#include "frame/dialogs/MessageService.h"
#include "schema/Fields.h"
#include "ui/base/BaseComboText.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

namespace mivo::purchase::forms {

using namespace articles::prices;

namespace {
// The id goes in as item data, which is what optionen() reads back; with leer set, an empty entry
// with id 0 comes first.
void fuellen(QComboBox& box, const std::vector<Auswahl>& auswahl, bool leer) {
    if (leer)
        box.addItem(QString(), 0);
    for (const Auswahl& a : auswahl)
        box.addItem(a.text, a.id);
}
}  // namespace

PreisanpassungForm::PreisanpassungForm(db::Database& db, Artikelliste liste, QWidget* parent)
    : PreisanpassungRahmen(db, std::move(liste), PreisReiter::Einkauf, QStringLiteral("preisanpassung"), QStringLiteral("preise"),
                           parent) {
    auto* raster = new QGridLayout;
    raster->addWidget(new QLabel(QStringLiteral("Lieferant"), this), 0, 0);
    lieferant = new ui::BaseComboText(this);
    lieferant->setObjectName(QStringLiteral("lieferant"));
    lieferant->settings.ntype = 1;
    lieferant->settings.subtype = 2;
    lieferant->settings.canzeigefeld = QString::fromLatin1(fields::adresse::adr_cmatch);
    lieferant->Init();
    raster->addWidget(lieferant, 0, 1, 1, 2);
    raster->addWidget(new QLabel(QStringLiteral("Nur Artikel aus Artikelgruppe"), this), 1, 0);
    artikelgruppe = new ui::BaseComboText(this);
    artikelgruppe->setObjectName(QStringLiteral("artikelgruppe"));
    artikelgruppe->settings.ntype = 9001;
    artikelgruppe->settings.canzeigefeld = QString::fromLatin1(fields::artgrp::agr_cbez);
    artikelgruppe->Init();
    raster->addWidget(artikelgruppe, 1, 1, 1, 2);

    // Rows 0 and 1 are taken; z is the next free grid row and moves on only with the last control
    // of a row.
    int z = 2;
    // z stays put here because the unit box art goes into the same row, column 2.
    aenderung = WertZeile::anlegen(*raster, z, QStringLiteral("Preiserhöhung/-senkung"), QStringLiteral("aenderung"), this);
    art = new QComboBox(this);
    art->setObjectName(QStringLiteral("art"));
    art->addItems({QStringLiteral("%"), QStringLiteral("€")});
    art->setEnabled(false);
    connect(aenderung.haken, &QCheckBox::toggled, art, &QWidget::setEnabled);
    raster->addWidget(art, z++, 2);
    waehrungHaken = new QCheckBox(QStringLiteral("Währung"), this);
    waehrungHaken->setObjectName(QStringLiteral("chkwaehrung"));
    waehrung = new QComboBox(this);
    waehrung->setObjectName(QStringLiteral("waehrung"));
    // No empty entry is added, so Qt preselects the first currency; optionen() still has to handle
    // an empty list, where the index is -1.
    fuellen(*waehrung, waehrungen(db_), false);
    waehrung->setEnabled(false);
    connect(waehrungHaken, &QCheckBox::toggled, waehrung, &QWidget::setEnabled);
    raster->addWidget(waehrungHaken, z, 0);
    raster->addWidget(waehrung, z++, 1, 1, 2);
    legierung = WertZeile::anlegen(*raster, z++, QStringLiteral("Legierungszuschlag"), QStringLiteral("legierung"), this);
    rabatt = WertZeile::anlegen(*raster, z++, QStringLiteral("Rabatt"), QStringLiteral("rabatt"), this);
    schrott = WertZeile::anlegen(*raster, z++, QStringLiteral("Schrottzuschlag"), QStringLiteral("schrott"), this);
    teuerung = WertZeile::anlegen(*raster, z++, QStringLiteral("Teuerungszuschlag %"), QStringLiteral("teuerung"), this);
    kalkulation = WertZeile::anlegen(*raster, z++, QStringLiteral("Kalkulationszuschlag %"), QStringLiteral("kalkulation"), this);
    zuschlag1 = WertZeile::anlegen(*raster, z++, QStringLiteral("Zuschlag 1"), QStringLiteral("zuschlag1"), this);
    zuschlag2 = WertZeile::anlegen(*raster, z++, QStringLiteral("Zuschlag 2"), QStringLiteral("zuschlag2"), this);
    standard = new QCheckBox(QStringLiteral("Diesen Lieferanten als Standard zuweisen, falls nicht vorhanden "), this);
    standard->setObjectName(QStringLiteral("standard"));
    raster->addWidget(standard, z++, 0, 1, 3);
    letzteBestellung = new QCheckBox(QStringLiteral("Preis der letzten Bestellung/Preisanfrage eintragen"), this);
    letzteBestellung->setObjectName(QStringLiteral("letzteBestellung"));
    connect(letzteBestellung, &QCheckBox::toggled, this, &PreisanpassungForm::uebernahmeModus);
    raster->addWidget(letzteBestellung, z++, 0, 1, 3);
    inhalt()->addLayout(raster);
    knoepfeAnlegen();
}

// Ticks and values are locked but not cleared, so leaving the mode brings the former state back: a
// ticked discount gets its value box again, an unticked one gets just its tick box.
void PreisanpassungForm::uebernahmeModus(bool an) {
    for (const WertZeile* w : {&aenderung, &legierung, &rabatt, &schrott, &teuerung, &kalkulation, &zuschlag1, &zuschlag2}) {
        w->haken->setEnabled(!an);
        w->wert->setEnabled(!an && w->haken->isChecked());
    }
    art->setEnabled(!an && aenderung.haken->isChecked());
    waehrungHaken->setEnabled(!an);
    waehrung->setEnabled(!an && waehrungHaken->isChecked());
    standard->setEnabled(!an);
}

std::optional<EkAnpassung> PreisanpassungForm::optionen() const {
    EkAnpassung o;
    o.alleArtikel = alleArtikel->isChecked();
    o.lieferant = lieferant->value();
    o.artikelgruppe = artikelgruppe->value();
    o.letzteBestellung = letzteBestellung->isChecked();
    // The costing surcharge counts in the take-over mode too, when it was ticked before.
    if (!kalkulation.lesen(o.kalkulation))
        return std::nullopt;
    // The remaining fields keep their defaults in this mode, whatever is still ticked.
    if (o.letzteBestellung)
        return o;
    // Each control row is paired with the member of o that it fills, and the loop stops at the
    // first value that cannot be read. kalkulation is absent because it has been read above.
    const std::pair<const WertZeile*, std::optional<db::Decimal>*> werte[] = {
        {&aenderung, &o.aenderung}, {&legierung, &o.legierung}, {&rabatt, &o.rabatt},       {&schrott, &o.schrott},
        {&teuerung, &o.teuerung},   {&zuschlag1, &o.zuschlag1}, {&zuschlag2, &o.zuschlag2}};
    for (const auto& [zeile, ziel] : werte)
        if (!zeile->lesen(*ziel))
            return std::nullopt;
    // Index 1 is "€" in the order given to addItems(), so reordering that list would swap percent
    // and euro.
    o.inEuro = art->currentIndex() == 1;
    if (waehrungHaken->isChecked()) {
        if (waehrung->currentIndex() < 0) {
            frame::basemsgbox(QStringLiteral("Bitte wählen Sie eine Währung."), frame::IconExclamation, QStringLiteral("mivo"));
            return std::nullopt;
        }
        o.waehrung = waehrung->currentData().toLongLong();
    }
    // Without a chosen supplier there is nobody to assign, so the tick is ignored.
    o.standardZuweisen = standard->isChecked() && o.lieferant != 0;
    return o;
}

bool PreisanpassungForm::ok() {
    std::optional<EkAnpassung> o = optionen();
    if (!o)
        return false;
    // Asked only after optionen() has succeeded, so a bad value is told before this question comes
    // up.
    if (o->lieferant == 0 &&
        frame::basemsgbox(QStringLiteral("Möchten Sie wirklich alle Lieferanten anpassen"), frame::ButtonsYesNo + frame::IconQuestion,
                          QStringLiteral("Alle Lieferant")) != frame::ResultYes)
        return false;
    return laufen(o->alleArtikel, [&](const Fortschritt& f) { return preisanpassung(db_, liste_, *o, f); });
}

}  // namespace mivo::purchase::forms
