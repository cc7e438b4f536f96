/*
 * Builds the entry forms of five small catalogues on one shared base constructor, steered by a
 * constant with table, key, texts and type number. The base opens the record and lays out number,
 * name and folder tree; each derived constructor then adds its own rows and calls oeffnen() after
 * that, so init() runs with the fields already bound. If the record could not be opened, offen_
 * stays false and both constructors return early with the widget pointers still null, so a caller
 * has to ask geoeffnet() before using them.
 */
#include "articles/forms/Kataloge.h"

#include "frame/core/GlobalSettings.h"
#include "frame/dialogs/MessageService.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "schema/Fields.h"
#include "ui/base/BaseComboText.h"
#include "ui/base/BaseLabel.h"
#include "ui/base/BaseOptGrp.h"
#include "ui/base/BaseTextBox.h"
#include "ui/base/KatTreeView.h"
#include "ui/base/entryparts/LookupRegistry.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace mivo::articles {

namespace mat = mivo::fields::material;
namespace wer = mivo::fields::werkstoff;
namespace wgp = mivo::fields::werkstoffgrp;
namespace bes = mivo::fields::beschichtung;
namespace plt = mivo::fields::plattenformat;
namespace A = mivo::fields::artikel;

namespace {
QString n(const char* name) { return QString::fromUtf8(name); }

// The number repeats kTyp of the matching form class, here 61 as in Materialform, so the two have
// to be changed together.
const KatalogArt kMaterial{"material", 61, mat::kTable, mat::mat_nid, mat::mat_cbez, "Material", "Nicht gefunden"};
const KatalogArt kWerkstoff{"werkstoff", 71, wer::kTable, wer::wer_nid, wer::wer_cbez, "Werkstoff", "nicht gefunden"};
const KatalogArt kBeschichtung{"beschichtung", 72, bes::kTable, bes::bes_nid, bes::bes_cbez, "Beschichtung", "Nicht gefunden"};
const KatalogArt kPlattenformat{"plattenformat", 91, plt::kTable, plt::plt_nid, plt::plt_cbez, "Plattenformat", "nicht gefunden"};
const KatalogArt kWerkstoffgruppe{"werkstoffgrp", 711, wgp::kTable, wgp::wgp_nid, wgp::wgp_cbez, "Werkstoffgruppe", "nicht gefunden"};

// Makes a combo box bound to `feld` that shows the column `anzeige` of the looked-up type. The
// caller places it in the grid itself, since feld() makes text boxes only.
ui::BaseComboText* nachschlagen(ui::StandardForm& form, QWidget* parent, const QString& alias, const char* feld, int typ,
                                const char* anzeige) {
    auto* box = new ui::BaseComboText(parent);
    box->setObjectName(n(feld));
    box->settings.ntype = typ;
    box->settings.canzeigefeld = n(anzeige);
    // A type without a lookup row gets a disabled, unbound box, so the form still opens.
    if (ui::lookupTypeRow(typ))
        form.binder().bind(*box, alias, n(feld));
    else
        box->setEnabled(false);
    return box;
}
}  // namespace

Katalogform::Katalogform(const ui::FormSetup& setup, const KatalogArt& art, qint64 nid, qint64 nkat, ui::RightsCheck rights,
                         QWidget* parent)
    : StandardForm2(setup, parent), alias_(n(art.tabelle)) {
    setObjectName(n(art.form));
    setWindowTitle(n(art.titel));
    // The row, or a new one; an unknown id is told with the stop icon.
    if (!openMainRecord(alias_, n(art.id), nid, n(art.nichtGefunden)))
        return;
    offen_ = true;
    felder_ = new QGridLayout;
    felder_->addWidget(new ui::BaseLabel(QStringLiteral("Nr."), this), 0, 0);
    nummer = new ui::BaseTextBox(this);
    nummer->setObjectName(n(art.id));
    binder().bind(*nummer, alias_, n(art.id));
    nummer->setLocked(true);
    felder_->addWidget(nummer, 0, 1);
    felder_->addWidget(new ui::BaseLabel(QStringLiteral("Bezeichnung"), this), 1, 0);
    bezeichnung = new ui::BaseTextBox(this);
    bezeichnung->setObjectName(n(art.name));
    binder().bind(*bezeichnung, alias_, n(art.name));
    bezeichnung->setMaxLength(50);
    felder_->addWidget(bezeichnung, 1, 1);
    felder_->setColumnStretch(1, 1);

    ordner = new ui::KatTreeView(*this, std::move(rights), this);
    ordner->setObjectName(QStringLiteral("ordner"));
    ordner->ntype = art.typ;
    // Taken from the cursor and not from `nid`, because for a new row `nid` is not the id of the
    // row.
    ordner->nzuord = session().cursor(alias_)->id();
    ordner->start(nkat);

    auto* links = new QVBoxLayout;
    links->addLayout(felder_);
    links->addStretch();
    auto* zeile = new QHBoxLayout;
    zeile->addLayout(links, 3);
    zeile->addWidget(ordner, 2);
    contentLayout()->addLayout(zeile);
}

// Label and box share the grid row zeile_, which starts at 2 below number and name and moves on by
// one per call: two calls fill rows 2 and 3. Only this method advances it, so rows placed by hand
// need numbers beyond those used so far.
std::pair<QLabel*, ui::BaseTextBox*> Katalogform::feld(const QString& caption, const char* name) {
    auto* l = new ui::BaseLabel(caption, this);
    auto* b = new ui::BaseTextBox(this);
    b->setObjectName(n(name));
    binder().bind(*b, alias_, n(name));
    felder_->addWidget(l, zeile_, 0);
    felder_->addWidget(b, zeile_++, 1);
    return {l, b};
}

// geoeffnet_ takes the result of init(), so a form whose record was found can still count as not
// opened.
void Katalogform::oeffnen() {
    if (offen_)
        geoeffnet_ = init();
}

Materialform::Materialform(const ui::FormSetup& setup, qint64 nid, qint64 nkat, ui::RightsCheck rights, QWidget* parent)
    : Katalogform(setup, kMaterial, nid, nkat, std::move(rights), parent) {
    if (!offen_)
        return;
    feld(QStringLiteral("Preis"), mat::mat_npreis);
    oeffnen();
}

Werkstoffform::Werkstoffform(const ui::FormSetup& setup, qint64 nid, qint64 nkat, ui::RightsCheck rights, QWidget* parent)
    : Katalogform(setup, kWerkstoff, nid, nkat, std::move(rights), parent) {
    if (!offen_)
        return;
    gewicht = feld(QStringLiteral("spezifisches  Gewicht"), wer::wer_ngew).second;
    // Row 3 is set by hand: the one feld() call above used row 2 and left zeile_ at 3. A further
    // feld() call would land in this same row.
    felder_->addWidget(new ui::BaseLabel(QStringLiteral("Werkstoffgruppe"), this), 3, 0);
    // 711 is also the type of kWerkstoffgruppe; the column shown is the short name that
    // Werkstoffgruppenform edits.
    gruppe = nachschlagen(*this, this, alias_, wer::wer_nwgpid, 711, wgp::wgp_ckbez);
    felder_->addWidget(gruppe, 3, 1);
    oeffnen();
    binder().refresh();
}

Beschichtungsform::Beschichtungsform(const ui::FormSetup& setup, qint64 nid, qint64 nkat, ui::RightsCheck rights,
                                     QWidget* parent)
    : Katalogform(setup, kBeschichtung, nid, nkat, std::move(rights), parent) {
    if (!offen_)
        return;
    std::tie(preisLabel, preis) = feld(QStringLiteral("Preis für Kalkulation:"), bes::bes_npreis);
    artikelLabel = new ui::BaseLabel(QStringLiteral("Artikel"), this);
    artikel = nachschlagen(*this, this, alias_, bes::bes_nartid, 2, A::art_ckbez);
    felder_->addWidget(artikelLabel, 3, 0);
    felder_->addWidget(artikel, 3, 1);
    berechnung = new ui::BaseOptGrp(QString(), this);
    berechnung->setObjectName(n(bes::bes_nart));
    berechnung->addOption(QStringLiteral("Berechnung per Kg"));
    berechnung->addOption(QStringLiteral("Berechnung per QM einseitig"));
    berechnung->addOption(QStringLiteral("Berechnung per QM beidseitig"));
    binder().bind(*berechnung, alias_, n(bes::bes_nart));
    felder_->addWidget(berechnung, 4, 0, 1, 2);
    // Only the value 1, after trimming, switches to the article; the default 0 shows the price.
    // Both pairs are built either way and one is merely hidden, so none of the four pointers is
    // null in an open form.
    const bool alsStueckliste =
        frame::getglobsetting(QStringLiteral("Fremdleistungen als Stücklisteneinträge"), QStringLiteral("0")).trimmed() == u"1";
    preisLabel->setVisible(!alsStueckliste);
    preis->setVisible(!alsStueckliste);
    artikelLabel->setVisible(alsStueckliste);
    artikel->setVisible(alsStueckliste);
    oeffnen();
}

Plattenformatform::Plattenformatform(const ui::FormSetup& setup, qint64 nid, qint64 nkat, ui::RightsCheck rights,
                                     QWidget* parent)
    : Katalogform(setup, kPlattenformat, nid, nkat, std::move(rights), parent) {
    if (!offen_)
        return;
    feld(QStringLiteral("Breite (mm)"), plt::plt_nb);
    feld(QStringLiteral("Länge (mm)"), plt::plt_nh);
    oeffnen();
}

Werkstoffgruppenform::Werkstoffgruppenform(const ui::FormSetup& setup, qint64 nid, qint64 nkat, ui::RightsCheck rights,
                                           QWidget* parent)
    : Katalogform(setup, kWerkstoffgruppe, nid, nkat, std::move(rights), parent) {
    if (!offen_)
        return;
    feld(QStringLiteral("Kurzbezeichnung"), wgp::wgp_ckbez).second->setMaxLength(10);
    oeffnen();
}

}  // namespace mivo::articles
