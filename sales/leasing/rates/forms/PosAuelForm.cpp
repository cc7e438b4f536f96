/*
 * Builds and runs the dialog for one worker's rate row. The public constructor opens the rate,
 * builds the controls over the session's cursors and runs the standard opening last. Edits go into
 * the session's buffer, through bindings for the person and the two rates and through the grid for
 * the surcharges. On OK, beforeSave() has the `Personensatz` write them.
 */
#include "sales/leasing/rates/forms/PosAuelForm.h"

#include "frame/core/AppContext.h"
#include "frame/dialogs/MessageService.h"
#include "frame/errors/UserError.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "schema/Fields.h"
#include "ui/base/BaseComboText.h"
#include "ui/base/BaseGrid.h"
#include "ui/base/BaseLabel.h"
#include "ui/base/BaseTextBox.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>

namespace mivo::sales::leasing::forms {

namespace F = mivo::fields;
namespace R = F::auftragdetail2;
namespace S = F::stundenzuschlaege;
namespace L = F::lohnart;

namespace {

QString n(const char* name) { return QString::fromUtf8(name); }

ui::FormSetup inSitzung(ui::FormSetup setup, Personensatz& satz) {
    return ui::inSitzung(std::move(setup), satz.session(), satz.database(), QStringLiteral("pos_aül"));
}

}  // namespace

// The base class is built before the members, so `*satz` is read while the argument still owns the
// rate; the move into satz_ comes after.
PosAuelForm::PosAuelForm(const ui::FormSetup& setup, std::unique_ptr<Personensatz> satz, QWidget* parent)
    : StandardForm2(inSitzung(setup, *satz), parent), satz_(std::move(satz)) {
    setObjectName(QStringLiteral("pos_aül"));
    setWindowTitle(QStringLiteral("Werker"));
    titleLabel()->hide();
}

// A false or throwing oeffnen() ends the constructor early: geoeffnet_ stays false and the widget
// pointers stay null, so a caller must ask geoeffnet() before touching a control.
PosAuelForm::PosAuelForm(const ui::FormSetup& setup, db::Database& database, const PosAuelAufruf& aufruf, QWidget* parent)
    : PosAuelForm(setup, std::make_unique<Personensatz>(database), parent) {
    bool offen = false;
    try {
        offen = satz_->oeffnen(aufruf);
    } catch (const std::exception& e) {
        frame::basemsgbox(frame::userErrorMessage(e), frame::IconStop, QStringLiteral("Nicht möglich"));
    }
    if (!offen)
        return;
    setMainCursor(n(Personensatz::kSatz));
    aufbauen();
    // The standard opening: record lock and the opener's read-only state.
    geoeffnet_ = init();
    // The grid reads its own working list, not the main cursor, so it is set here; lreadonly() is
    // asked only after init() has settled it.
    if (geoeffnet_ && lreadonly())
        zuschlaege->setReadOnly(true);
}

PosAuelForm::~PosAuelForm() = default;

void PosAuelForm::aufbauen() {
    const QString alias = n(Personensatz::kSatz);
    auto* felder = new QGridLayout;
    int zeile = 0;

    werkerLabel = new ui::BaseLabel(QStringLiteral("Werker"), this);
    felder->addWidget(werkerLabel, zeile, 0);
    werker = new ui::BaseComboText(this);
    werker->setObjectName(n(R::adt_nperid));
    werker->settings.ntype = kPersonenTyp;
    werker->settings.canzeigefeld = n(F::person::per_cname);
    werker->settings.cnummerfeld = n(F::person::per_cnummer);
    binder().bind(*werker, alias, n(R::adt_nperid));
    felder->addWidget(werker, zeile++, 1);
    // The edition without persons of its own.
    const bool ohneWerker = frame::appContext().run.nsystem == 3;
    // Hidden, not left out: the box still exists, stays bound and keeps row 0, so the rows below
    // number alike.
    werkerLabel->setVisible(!ohneWerker);
    werker->setVisible(!ohneWerker);

    // Adds one labelled, bound price row and moves `zeile` on, which it holds by reference; the
    // two calls below therefore take rows 1 and 2.
    const auto betrag = [&](const QString& text, const char* feld) {
        felder->addWidget(new ui::BaseLabel(text, this), zeile, 0);
        auto* b = new ui::BaseTextBox(this);
        b->setObjectName(n(feld));
        b->setPriceKind(ui::PriceKind::Sales);
        binder().bind(*b, alias, n(feld));
        b->setMaximumWidth(120);
        auto* reihe = new QHBoxLayout;
        reihe->addWidget(b);
        reihe->addWidget(new ui::BaseLabel(QStringLiteral("€"), this));
        reihe->addStretch(1);
        felder->addLayout(reihe, zeile++, 1);
        return b;
    };
    normalstunden = betrag(QStringLiteral("Normalstunden"), R::adt_npreis);
    basisstundensatz = betrag(QStringLiteral("Basisstundensatz"), R::adt_npreis2);
    // Only a changed normal rate proposes the base rate; leaving it unchanged keeps a typed one.
    connect(normalstunden, &ui::BaseTextBox::userChanged, this, [this] {
        satz_->normalstundenGeaendert();
        basisstundensatz->refreshFromCursor();
    });

    zuschlaege = new ui::BaseGrid(this);
    zuschlaege->setObjectName(QStringLiteral("zuschlaege"));
    ui::GridColumn name;
    name.key = QStringLiteral("bezeichnung");
    name.field = n(L::loh_cbez);
    name.caption = QStringLiteral("Bezeichnung");
    // From the read-only wage types, so the name cannot be edited.
    name.relatedAlias = n(Personensatz::kLohnarten);
    // The name lives in another alias, so for each grid row the rate says which wage-type row to
    // read.
    name.relatedRow = [this](const db::Cursor&, int row) { return satz_->lohnartZeile(row); };
    ui::GridColumn prozent;
    prozent.field = n(S::std_nsatz);
    prozent.caption = QStringLiteral("Zuschlag in %");
    ui::GridColumn fest;
    fest.field = n(S::std_nbetrag);
    fest.caption = QStringLiteral("Festbetrag");
    zuschlaege->lSortable = false;
    zuschlaege->setRecordSource(session(), n(Personensatz::kListe), {name, prozent, fest});
    zuschlaege->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    zuschlaege->setColumnWidth(1, 110);
    zuschlaege->setColumnWidth(2, 110);
    // The working list is no table: an edit there is what Cancel asks about.
    connect(zuschlaege->cursorModel(), &ui::CursorTableModel::userEdited, this, [this] { setLchangedreally(true); });
    // `zeile` is 3 here and is not moved on: the grid is the last row, spans both columns and
    // takes the spare height.
    felder->addWidget(zuschlaege, zeile, 0, 1, 2);
    felder->setRowStretch(zeile, 1);
    felder->setColumnStretch(1, 1);
    contentLayout()->addLayout(felder);
    resize(520, 420);
}

// Returns false whether ok() refused or threw, but only a throw shows a message here. The two
// flags are set after the rate has been written, so a failed OK does not count as saved.
bool PosAuelForm::beforeSave() {
    // The rate's OK writes the rows in one transaction; the standard save that follows finds
    // nothing left to write.
    try {
        if (!satz_->ok())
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
