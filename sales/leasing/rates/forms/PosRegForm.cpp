/*
 * Builds and runs the dialog for one hour position. Bound boxes write to the position's buffer,
 * while the wage-type list, the surcharge rate and the hourly rate are unbound and go through
 * `Stundenposition`. A change of wage type or rate ends in bereicheZeigen(), which recomputes the
 * unit price and refills the controls from the position. On OK, beforeSave() hands over to the
 * position's ok().
 */
#include "sales/leasing/rates/forms/PosRegForm.h"

#include "frame/dialogs/MessageService.h"
#include "frame/errors/UserError.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "schema/Fields.h"
#include "ui/base/BaseCombo.h"
#include "ui/base/BaseEdit.h"
#include "ui/base/BaseLabel.h"
#include "ui/base/BaseTextBox.h"

#include <QGridLayout>

namespace mivo::sales::leasing::forms {

namespace F = mivo::fields;
namespace D = F::auftragdetail;
namespace G = F::posgruppen;
namespace L = F::lohnart;

namespace {

QString n(const char* name) { return QString::fromUtf8(name); }

ui::FormSetup inSitzung(ui::FormSetup setup, Stundenposition& pos) {
    return ui::inSitzung(std::move(setup), pos.session(), pos.database(), QStringLiteral("pos_reg"));
}

// Copies a field's type data but drops the name, so an unbound box can be typed like the field
// without being named after it.
db::FieldMeta betragsfeld(const db::FieldMeta& wie) {
    db::FieldMeta f = wie;
    f.name.clear();
    return f;
}

}  // namespace

PosRegForm::PosRegForm(const ui::FormSetup& setup, std::unique_ptr<Stundenposition> pos, QWidget* parent)
    : StandardForm2(inSitzung(setup, *pos), parent), pos_(std::move(pos)) {
    setObjectName(QStringLiteral("pos_reg"));
    setWindowTitle(QStringLiteral("Position"));
    titleLabel()->hide();
}

// The position must be open before its cursor becomes the main cursor and before aufbauen() reads
// gruppenSichtbar; nurLesen is also known only then. If opening fails, geoeffnet_ stays false and
// the widget pointers stay null.
PosRegForm::PosRegForm(const ui::FormSetup& setup, db::Database& database, const PosRegAufruf& aufruf, bool readOnly,
                       QWidget* parent)
    : PosRegForm(setup, std::make_unique<Stundenposition>(database), parent) {
    bool offen = false;
    try {
        offen = pos_->oeffnen(aufruf);
    } catch (const std::exception& e) {
        frame::basemsgbox(frame::userErrorMessage(e), frame::IconStop, QStringLiteral("Nicht möglich"));
    }
    if (!offen)
        return;
    setMainCursor(n(Stundenposition::kPosition));
    aufbauen();
    // The standard opening: record lock; a locked or booked document opens read-only.
    geoeffnet_ = init(readOnly || pos_->nurLesen);
    // The unbound controls follow the read-only state themselves.
    if (geoeffnet_ && lreadonly()) {
        lohnart->setEnabled(false);
        zuschlagssatz->setReadOnly(true);
    }
}

PosRegForm::~PosRegForm() = default;

void PosRegForm::aufbauen() {
    const QString alias = n(Stundenposition::kPosition);
    const db::TableMeta& meta = session().tableMeta(n(D::kTable));
    auto* felder = new QGridLayout;
    int zeile = 0;
    const auto beschriftung = [&](QGridLayout* in, int z, const QString& text, Qt::Alignment oben = Qt::AlignVCenter) {
        auto* l = new ui::BaseLabel(text, this);
        in->addWidget(l, z, 0, Qt::AlignLeft | oben);
        return l;
    };
    // Takes grid and row as arguments because it fills three grids: the main one and those of the
    // two areas. Adding the box to an area's layout makes it a child of that area, so hiding the
    // area hides the box.
    const auto box = [&](QGridLayout* in, int z, const QString& text, const char* feld) {
        beschriftung(in, z, text);
        auto* b = new ui::BaseTextBox(this);
        b->setObjectName(n(feld));
        binder().bind(*b, alias, n(feld));
        b->setMaximumWidth(140);
        in->addWidget(b, z, 1, Qt::AlignLeft);
        return b;
    };

    gruppeLabel = beschriftung(felder, zeile, QStringLiteral("Gruppe"));
    gruppe = new ui::BaseCombo(this);
    gruppe->setObjectName(n(D::adt_npogid));
    gruppe->setRowSource(session(), n(Stundenposition::kGruppen), n(G::pog_cgrp), n(G::pog_nid));
    binder().bind(*gruppe, alias, n(D::adt_npogid));
    gruppe->setFocusPolicy(Qt::ClickFocus);
    felder->addWidget(gruppe, zeile++, 1);
    gruppeLabel->setVisible(pos_->gruppenSichtbar);
    gruppe->setVisible(pos_->gruppenSichtbar);

    // Not bound: a wage type that is no longer listed shows "Normalstunden", and OK stores that.
    beschriftung(felder, zeile, QStringLiteral("Lohnart"));
    lohnart = new ui::BaseCombo(this);
    lohnart->setObjectName(n(D::adt_nlohid));
    lohnart->setRowSource(session(), n(Stundenposition::kLohnarten), n(L::loh_cbez), n(L::loh_nid));
    felder->addWidget(lohnart, zeile++, 1);
    connect(lohnart, &ui::BaseCombo::userChanged, this, [this] {
        // The list cursor stands on the chosen entry, so the id is read there. lohnartWaehlen()
        // has to run first, since it changes the position text and possibly the discount, which
        // the refreshes below then show. The changed mark is set by hand because the list is not
        // bound.
        pos_->lohnartWaehlen(session().cursor(n(Stundenposition::kLohnarten))->value(n(L::loh_nid)).toInt());
        setLchangedreally(true);
        positionstext->refreshFromCursor();
        bereicheZeigen();
    });

    beschriftung(felder, zeile, QStringLiteral("Positionstext"), Qt::AlignTop);
    positionstext = new ui::BaseEdit(this);
    positionstext->setObjectName(n(D::adt_mpos));
    binder().bind(*positionstext, alias, n(D::adt_mpos));
    felder->addWidget(positionstext, zeile, 1);
    felder->setRowStretch(zeile++, 1);

    menge = box(felder, zeile++, QStringLiteral("Menge / Anzahl"), D::adt_nmenge);
    positionsNr = box(felder, zeile++, QStringLiteral("PositionsNr"), D::adt_npos);
    positionsNr->setInputLimit(20);
    positionsNr->setFocusPolicy(Qt::ClickFocus);

    // The wage type's area: base rate, surcharge rate and the resulting hourly rate.
    lohnartBereich = new QWidget(this);
    lohnartBereich->setObjectName(QStringLiteral("lohnartBereich"));
    auto* lg = new QGridLayout(lohnartBereich);
    lg->setContentsMargins(0, 0, 0, 0);
    basisstundensatz = box(lg, 0, QStringLiteral("Basisstundensatz"), D::adt_nvko);
    // Replaces the name given by box(): this box and normalstundensatz are both bound to adt_nvko
    // and would otherwise carry the same object name.
    basisstundensatz->setObjectName(QStringLiteral("basisstundensatz"));
    basisstundensatz->setPriceKind(ui::PriceKind::Sales);
    beschriftung(lg, 1, QStringLiteral("Zuschlagssatz"));
    zuschlagssatz = new ui::BaseTextBox(lohnartBereich);
    zuschlagssatz->setObjectName(QStringLiteral("zuschlagssatz"));
    zuschlagssatz->setFieldType(betragsfeld(*meta.field(n(D::adt_nrab))));
    zuschlagssatz->setMaximumWidth(140);
    lg->addWidget(zuschlagssatz, 1, 1, Qt::AlignLeft);
    beschriftung(lg, 2, QStringLiteral("Stundensatz"));
    stundensatz = new ui::BaseTextBox(lohnartBereich);
    stundensatz->setObjectName(QStringLiteral("stundensatz"));
    stundensatz->setFieldType(betragsfeld(*meta.field(n(D::adt_nvk))));
    stundensatz->setPriceKind(ui::PriceKind::Sales);
    // Result only: bereicheZeigen() fills it, so it takes neither typing nor focus.
    stundensatz->setReadOnly(true);
    stundensatz->setFocusPolicy(Qt::NoFocus);
    stundensatz->setMaximumWidth(140);
    lg->addWidget(stundensatz, 2, 1, Qt::AlignLeft);
    lg->setColumnStretch(1, 1);
    felder->addWidget(lohnartBereich, zeile++, 0, 1, 2);

    // Normal hours: their rate alone.
    normalBereich = new QWidget(this);
    normalBereich->setObjectName(QStringLiteral("normalBereich"));
    auto* ng = new QGridLayout(normalBereich);
    ng->setContentsMargins(0, 0, 0, 0);
    normalstundensatz = box(ng, 0, QStringLiteral("Normalstundensatz"), D::adt_nvko);
    normalstundensatz->setObjectName(QStringLiteral("normalstundensatz"));
    normalstundensatz->setPriceKind(ui::PriceKind::Sales);
    ng->setColumnStretch(1, 1);
    felder->addWidget(normalBereich, zeile++, 0, 1, 2);
    felder->setColumnStretch(1, 1);
    // Both label columns alike, so the two areas line up with the fields above.
    for (QGridLayout* g : {felder, lg, ng})
        g->setColumnMinimumWidth(0, 130);

    connect(basisstundensatz, &ui::BaseTextBox::userChanged, this, [this] { bereicheZeigen(); });
    connect(normalstundensatz, &ui::BaseTextBox::userChanged, this, [this] { bereicheZeigen(); });
    connect(zuschlagssatz, &ui::BaseTextBox::userChanged, this, [this] {
        // A typed 125 is stored as adt_nrab = 100 − 125 = −25; bereicheZeigen() then turns the −25
        // back into 125 for the box and prices the hour with it.
        pos_->zuschlagssatzSetzen(zuschlagssatz->value().toDecimal());
        setLchangedreally(true);
        bereicheZeigen();
    });

    contentLayout()->addLayout(felder);
    bereicheZeigen();
    resize(560, 440);
}

// More than display: stundensatz() stores a differing unit price in adt_nvk, also for normal
// hours, where the hourly-rate box is hidden.
void PosRegForm::bereicheZeigen() {
    const qint64 gewaehlt = pos_->lohnart();
    db::Cursor& liste = *session().cursor(n(Stundenposition::kLohnarten));
    // Moves the list cursor to the position's wage type and sets the box to the same row.
    // lohnart() gives 0 for an unlisted type, which finds the "Normalstunden" entry.
    if (liste.locate([gewaehlt](const db::Cursor& l) { return l.value(n(L::loh_nid)).toInt() == gewaehlt; }))
        lohnart->setCurrentIndex(liste.position());
    const bool mitZuschlag = gewaehlt > 0;
    lohnartBereich->setVisible(mitZuschlag);
    normalBereich->setVisible(!mitZuschlag);
    // The decimal places come from the table's schema, so the computed values follow the fields
    // they belong to.
    const int stellen = session().tableMeta(n(D::kTable)).field(n(D::adt_nvk))->decimals;
    const db::Value preis = db::Value::numeric(pos_->stundensatz(), stellen);
    stundensatz->setValue(preis);
    const int rabStellen = session().tableMeta(n(D::kTable)).field(n(D::adt_nrab))->decimals;
    zuschlagssatz->setValue(db::Value::numeric(pos_->zuschlagssatz(), rabStellen));
    // Both boxes show adt_nvko, so a rate typed into one must be reread by the other before the
    // areas switch.
    basisstundensatz->refreshFromCursor();
    normalstundensatz->refreshFromCursor();
}

// confirm() comes first because ok() takes the short text from the position text, which must hold
// what was typed last. A false or throwing ok() leaves the two flags alone; only success sets
// them.
bool PosRegForm::beforeSave() {
    // The position's OK writes it and the document's totals in one transaction; the standard
    // save that follows finds nothing left to write.
    positionstext->confirm();
    try {
        if (!pos_->ok())
            return false;
    } catch (const std::exception& e) {
        frame::basemsgbox(frame::userErrorMessage(e), frame::IconStop, QStringLiteral("Speichern"));
        return false;
    }
    lsaved = true;
    laktualisieren = true;
    return true;
}

}  // namespace mivo::sales::leasing::forms
