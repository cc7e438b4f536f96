/*
 * Edits one guarantee on top of StandardForm2, working in the session of the Buergschaft object
 * the form owns. The public constructor delegates to the private one, opens the row, and builds
 * the controls only when that succeeded. The boxes are bound to the guarantee's cursor through the
 * binder, while the kind is copied to and from the row by hand. On OK, beforeSave() leaves
 * checking and writing to the guarantee and sets the form's flags once it agreed.
 */
#include "sales/panels/forms/BuergschaftForm.h"

#include "frame/dialogs/MessageService.h"
#include "frame/errors/UserError.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "schema/Fields.h"
#include "ui/base/BaseCheckBox.h"
#include "ui/base/BaseComboText.h"
#include "ui/base/BaseLabel.h"
#include "ui/base/BaseOptGrp.h"
#include "ui/base/BaseTextBox.h"
#include "ui/base/entryparts/LookupRegistry.h"

#include <QGridLayout>
#include <QHBoxLayout>

namespace F = mivo::fields;

namespace mivo::sales::forms {

namespace B = mivo::fields::buergschaft;

namespace {
QString n(const char* name) { return QString::fromUtf8(name); }

// The setup is taken by value, so the caller's copy stays as it was. The guarantee's own session
// and database go in, which lets bound controls reach the row the guarantee holds.
ui::FormSetup inSitzung(ui::FormSetup setup, panels::Buergschaft& b) {
    return ui::inSitzung(std::move(setup), b.session(), b.database(), QStringLiteral("bürgschaft"));
}
}  // namespace

// The base class is initialised before the member, so *b is read while b still owns the guarantee.
// The move afterwards transfers only the pointer; the object keeps its address.
BuergschaftForm::BuergschaftForm(const ui::FormSetup& setup, std::unique_ptr<panels::Buergschaft> b, QWidget* parent)
    : StandardForm2(inSitzung(setup, *b), parent), buergschaft_(std::move(b)) {
    setObjectName(QStringLiteral("buergschaft"));
    setWindowTitle(QStringLiteral("Bürgschaft"));
    titleLabel()->hide();
}

BuergschaftForm::BuergschaftForm(const ui::FormSetup& setup, db::Database& database, const panels::BuergschaftAufruf& aufruf,
                                 QWidget* parent)
    : BuergschaftForm(setup, std::make_unique<panels::Buergschaft>(database), parent) {
    // A refusal and an exception both leave this false, but only the exception shows a message
    // here. The controls then stay null and geoeffnet() stays false, so callers must ask it before
    // using art, geber or erledigt.
    bool offen = false;
    try {
        offen = buergschaft_->oeffnen(aufruf);
    } catch (const std::exception& e) {
        frame::basemsgbox(frame::userErrorMessage(e), frame::IconStop, QStringLiteral("Bürgschaft"));
    }
    if (!offen)
        return;
    setMainCursor(n(panels::Buergschaft::kAlias));
    // Needs the opened row, because aufbauen() reads the stored kind from it.
    aufbauen();
    geoeffnet_ = init();
}

BuergschaftForm::~BuergschaftForm() = default;

void BuergschaftForm::aufbauen() {
    const QString alias = n(panels::Buergschaft::kAlias);
    db::Cursor& zeile = buergschaft_->zeile();
    auto* raster = new QGridLayout;
    int r = 0;
    // Places a label and its bound box in two neighbouring columns of row r without advancing r,
    // so calls with columns 0 and 2 share a row. A width of 0 leaves the box uncapped.
    const auto box = [&](const char* feld, const QString& text, int breite, int spalte) {
        raster->addWidget(new ui::BaseLabel(text, this), r, spalte);
        auto* b = new ui::BaseTextBox(this);
        b->setObjectName(n(feld));
        if (breite > 0)
            b->setMaximumWidth(breite);
        binder().bind(*b, alias, n(feld));
        raster->addWidget(b, r, spalte + 1);
        felder_.insert(n(feld), b);
        return b;
    };

    // The kind: option n is kind n; a stored 0 is a warranty as 1 is.
    art = new ui::BaseOptGrp(QStringLiteral("Art der Bürgschaft"), this);
    art->setObjectName(n(B::brg_nstatus));
    art->addOption(QStringLiteral("Gewährleistung"));
    art->addOption(QStringLiteral("Vorauszahlung"));
    art->addOption(QStringLiteral("Vertragserfüllung"));
    // A stored 0 shows as option 1 and a stored 3 as option 3. Only the display is raised: the row
    // keeps its 0, and the handler below is not connected yet.
    art->setValue(std::max<int>(1, int(zeile.value(n(B::brg_nstatus)).toInt())));
    connect(art, &ui::BaseOptGrp::userChanged, this, [this] {
        db::Cursor& c = buergschaft_->zeile();
        // No option chosen, or the kind already stored, changes nothing and does not mark the form
        // as changed.
        if (art->value() >= 1 && c.value(n(B::brg_nstatus)).toInt() != art->value()) {
            c.setValue(n(B::brg_nstatus), db::Value(qint64(art->value())));
            setLchangedreally(true);
        }
    });
    raster->addWidget(art, r++, 0, 1, 4);

    box(B::brg_cbelegnr, QStringLiteral("Beleg-Nr."), 0, 0);
    box(B::brg_cbuergnr, QStringLiteral("Bürgsch.-Nr."), 0, 2);
    ++r;
    raster->addWidget(new ui::BaseLabel(QStringLiteral("Bürgschaftsgeber"), this), r, 0);
    geber = new ui::BaseComboText(this);
    geber->setObjectName(n(B::brg_nadrid));
    geber->settings.ntype = 1;
    geber->settings.canzeigefeld = F::adresse::adr_cmatch;
    // Without a registered lookup type 1 the guarantor box is disabled and left unbound, so it
    // cannot touch the stored address.
    if (ui::lookupTypeRow(1))
        binder().bind(*geber, alias, n(B::brg_nadrid));
    else
        geber->setEnabled(false);
    raster->addWidget(geber, r++, 1, 1, 3);
    box(B::brg_ngprozent, QStringLiteral("Gewährleistungseinbehalt %"), 80, 0);
    box(B::brg_ngbetrag, QStringLiteral("Betrag"), 120, 2);
    ++r;
    box(B::brg_nsprozent, QStringLiteral("Satz Sicherheitseinbehalt %"), 80, 0);
    box(B::brg_nsbetrag, QStringLiteral("Betrag"), 120, 2);
    ++r;
    box(B::brg_dbeginn, QStringLiteral("Beginn"), 100, 0);
    box(B::brg_dende, QStringLiteral("Ende"), 100, 2);
    ++r;
    box(B::brg_caufnr, QStringLiteral("Auftragsnummer"), 0, 0);
    box(B::brg_cvorhaben, QStringLiteral("Bauvorhaben"), 0, 2);
    ++r;
    erledigt = new ui::BaseCheckBox(QStringLiteral("Erledigt"), this);
    erledigt->setObjectName(n(B::brg_lerledigt));
    binder().bind(*erledigt, alias, n(B::brg_lerledigt));
    raster->addWidget(erledigt, r++, 1);
    raster->setColumnStretch(1, 1);
    raster->setColumnStretch(3, 1);
    // r now names the empty row below the last control, which takes up the spare height.
    raster->setRowStretch(r, 1);
    contentLayout()->addLayout(raster);
    resize(680, 330);
}

// A refused check and an exception both return false before the flags below are set.
bool BuergschaftForm::beforeSave() {
    try {
        if (!buergschaft_->ok())
            return false;
    } catch (const std::exception& e) {
        frame::basemsgbox(frame::userErrorMessage(e), frame::IconStop, QStringLiteral("Bürgschaft"));
        return false;
    }
    lsaved = true;
    laktualisieren = true;
    return true;
}

}  // namespace mivo::sales::forms
