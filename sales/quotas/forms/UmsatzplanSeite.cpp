/*
 * Shows and edits the monthly plan of one position as a page of the position form. The constructor
 * copies the position's values into an Umsatzplan, which it owns, and binds the month grid to that
 * object's cursor. The button and edit handlers change the plan through this object and then bring
 * the grid up to date. Activation queries the plan again and ends in auffrischen, which also
 * decides whether the page may be edited.
 */
#include "sales/quotas/forms/UmsatzplanSeite.h"

#include "frame/errors/Geschuetzt.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "sales/positions/editor/PositionEdit.h"
#include "sales/quotas/Belegquoten.h"
#include "sales/quotas/Umsatzplan.h"
#include "sales/quotas/forms/Quotenraster.h"
#include "schema/Fields.h"
#include "ui/base/BaseButton.h"
#include "ui/base/BaseGrid.h"
#include "ui/base/CursorTableModel.h"
#include "ui/base/StandardForm2.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace mivo::sales::quotas::forms {

namespace {
namespace D = mivo::fields::auftragdetail;
namespace A = mivo::fields::auftrag;
namespace P = mivo::fields::auftragplan;
QString n(const char* name) { return QString::fromUtf8(name); }
const QString kTitel = QStringLiteral("Umsatzplan");
}  // namespace

UmsatzplanSeite::UmsatzplanSeite(sales::forms::PositionSeitenKontext& kontext, QWidget* parent)
    : PositionSeite(parent), kontext_(kontext) {
    setObjectName(QStringLiteral("auftragplan"));
    PositionEdit& edit = kontext_.edit;
    db::Cursor& pos = edit.position();
    // The id, quantity and price come from the position, the date from the document. They are
    // copied once, when the page is built, and the page does not hand them to the plan again.
    Umsatzplan::Position p;
    p.adtid = pos.value(n(D::adt_nid)).toInt();
    p.aufid = edit.naufid;
    p.menge = pos.value(n(D::adt_nmenge)).toDecimal();
    p.vk = pos.value(n(D::adt_nvk)).toDecimal();
    p.belegdatum = edit.beleg().value(n(A::auf_deing)).toDate();
    plan_ = std::make_unique<Umsatzplan>(edit.session(), p);

    auto* reihe = new QHBoxLayout(this);
    reihe->setContentsMargins(0, 0, 0, 0);
    const Quotenraster raster = quotenraster(this, reihe, edit.session(), n(Umsatzplan::kPlan),
                                             {{{}, n(P::aup_nmonat), QStringLiteral("Monat"), false},
                                              {{}, n(P::aup_njahr), QStringLiteral("Jahr"), false},
                                              {{}, n(P::aup_nproz), QStringLiteral("Prozent"), false},
                                              {{}, n(P::aup_nmenge), QStringLiteral("Menge"), false},
                                              {{}, n(P::aup_nwert), QStringLiteral("Wert"), false}});
    grid_ = raster.grid;
    hinzufuegen_ = raster.hinzufuegen;
    loeschen_ = raster.loeschen;

    connect(hinzufuegen_, &QPushButton::clicked, this, [this] {
        frame::geschuetzt(kTitel, [this] {
            plan_->hinzufuegen();
            auffrischen();
        });
    });
    connect(loeschen_, &QPushButton::clicked, this, [this] {
        frame::geschuetzt(kTitel, [this] {
            db::Cursor& c = plan_->plan();
            // The position is read only when the cursor stands on a row. loeschen asks the user
            // first; only after a real deletion is the plan queried again, while a refusal leaves
            // the grid as it is.
            if (!c.eof() && plan_->loeschen(c.position()))
                aktivieren(false);
        });
    });
    connect(grid_->cursorModel(), &ui::CursorTableModel::userEdited, this, [this](int row, const QString& feld) {
        frame::geschuetzt(kTitel, [this, row, feld] {
            // An entry that monatJahrPruefen turns down never reaches bearbeitet. The grid is
            // refreshed either way, so that it shows the row as the cursor now holds it and not
            // merely what was typed.
            if (monatJahrPruefen(plan_->plan(), row, feld, P::aup_nmonat, P::aup_njahr))
                plan_->bearbeitet(row, feld);
            grid_->refresh();
        });
    });
}

// The destructor needs the complete Umsatzplan, which the header only declares.
UmsatzplanSeite::~UmsatzplanSeite() = default;

void UmsatzplanSeite::aktivieren(bool /*erstes*/) {
    plan_->plan().requery();
    auffrischen();
}

void UmsatzplanSeite::auffrischen() {
    grid_->refresh();
    // Two conditions must hold: the form is not read-only, and the position has an id above 0.
    // With an id of 0 the grid is read-only and both buttons are disabled. This is worked out anew
    // on each refresh, so the page follows a change of the form's state.
    const bool schreibbar = !kontext_.form.lreadonly() && kontext_.edit.position().value(n(D::adt_nid)).toInt() > 0;
    grid_->setReadOnly(!schreibbar);
    hinzufuegen_->setEnabled(schreibbar);
    loeschen_->setEnabled(schreibbar);
}

}  // namespace mivo::sales::quotas::forms
