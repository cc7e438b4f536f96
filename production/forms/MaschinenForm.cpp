/*
 * Builds the edit form for one machine. The constructor opens the record, then fills a two-column
 * grid from top to bottom: plain fields, four cost boxes, five lookups to other records and
 * finally the folder part. The two small tables drive the loops, so their order fixes both the
 * layout and the positions in kosten and verweise. The result of init() decides what geoeffnet()
 * reports.
 */
#include "production/forms/MaschinenForm.h"

#include "masters/catalogues/forms/Katalogform.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "production/forms/Formteile.h"
#include "schema/Fields.h"
#include "ui/base/BaseComboText.h"
#include "ui/base/BaseLabel.h"
#include "ui/base/BaseTextBox.h"

#include <QGridLayout>

namespace mivo::production::forms {

namespace {
namespace F = mivo::fields;
namespace M = mivo::fields::maschinen;
QString n(const char* name) { return QString::fromUtf8(name); }
}  // namespace

MaschinenForm::MaschinenForm(const ui::FormSetup& setup, qint64 nid, qint64 nkat, ui::RightsCheck rights, QWidget* parent)
    : StandardForm2(setup, parent) {
    setObjectName(QStringLiteral("maschinen"));
    setWindowTitle(QStringLiteral("Maschinen"));
    const QString alias = n(M::kTable);
    // If the record cannot be opened, the form stays without fields: id() is 0, both vectors are
    // empty and geoeffnet() is false.
    if (!openMainRecord(alias, n(M::mas_nid), nid, QStringLiteral("Nicht gefunden")))
        return;
    id_ = session().cursor(alias)->id();

    masters::catalogues::Feldzeilen f(*this, alias);
    nummer = f.nummer(QStringLiteral("Nr."), M::mas_nid);
    bezeichnung = f.box(QStringLiteral("Bezeichnung"), M::mas_cbez, 50);
    // The machine's own hourly rate stands under the label; the costing takes its rate from
    // the cutting parameters.
    stundensatz = f.box(QStringLiteral("Stundensatz €"), M::mas_nstdsatz);
    // The order is a contract with users of kosten: index 0 is the programme cost, index 3 the
    // set-up time in minutes. Insert a new entry at the end, or the indexes shift.
    const std::pair<const char*, const char*> betraege[] = {{"Programmkosten", M::mas_nprkosten},
                                                            {"Rüstkosten", M::mas_nrkosten},
                                                            {"Kosten per Anstich", M::mas_nanstech},
                                                            {"Rüstzeit (Minuten)", M::mas_nrzeit}};
    // The captions hold umlauts, so they go through n(), which decodes UTF-8 just as it does for
    // field names.
    for (const auto& [text, feld] : betraege)
        kosten.push_back(f.box(n(text), feld));
    QGridLayout& g = *f.layout();
    // Each entry gives the caption, the field of the machine that holds the link, the type of the
    // linked record, the field shown for it and a subtype. Type 39 is the one KapagrpForm declares
    // as kTyp. The order again fixes the index: verweise[2] is the capacity group.
    const struct {
        const char* caption;
        const char* feld;
        int typ;
        const char* anzeige;
        int subtype;
    } links[] = {{"Arbeitsschritt", M::mas_narbid, 4, F::arbeitsschritte::arb_ckbez, 0},
                 {"Lieferant", M::mas_nadrid, 1, F::adresse::adr_cmatch, 2},
                 {"Kapazitätsgruppe", M::mas_nkgrid, 39, F::kapagrp::kgr_cbez, 0},
                 {"Arbeitszeitmodell", M::mas_nazeid, 22, F::arbeitszeit::aze_cbez, 0},
                 {"Artikel für Gas", M::mas_nartid, 2, F::artikel::art_ckbez, 0}};
    for (const auto& l : links) {
        verweise.push_back(nachschlagen(*this, g, f.zeile(), n(l.caption), alias, l.feld, l.typ, l.anzeige, l.subtype));
        // nachschlagen receives only the row number, so the row has to be advanced here; otherwise
        // all five lookups would land in the same grid row.
        f.weiter();
    }
    ordner = masters::catalogues::feldUndOrdner(*this, f.layout(), kTyp, id_, nkat, std::move(rights));
    geoeffnet_ = init();
}

}  // namespace mivo::production::forms
