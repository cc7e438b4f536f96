/*
 * Runs a position window from opening to closing: it gets an editor, builds the pages, takes the
 * record lock, applies what the opening decided, and passes OK, Cancel and unloading on to the
 * editor. The private constructor only builds; the public ones then open or adopt the position and
 * call anzeigen(). The lock may already have been asked for during the opening, which gesperrt_
 * remembers so that it is not asked for twice.
 */
#include "sales/positions/forms/PositionForm.h"

#include "frame/core/AppContext.h"
#include "frame/core/AppEvents.h"
#include "frame/dialogs/MessageService.h"
#include "frame/errors/UserError.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "sales/positions/editor/PositionEdit.h"
#include "sales/positions/editor/PositionSpeichern.h"
#include "sales/positions/forms/PositionHauptseite.h"
#include "sales/positions/forms/PositionSeitenrahmen.h"

#include <QLabel>
#include <QShowEvent>
#include <QVBoxLayout>

namespace mivo::sales::forms {

namespace {
ui::FormSetup inSitzung(ui::FormSetup setup, PositionEdit& edit) {
    return ui::inSitzung(std::move(setup), edit.session(), edit.database(), QStringLiteral("position"));
}
}  // namespace

// One of eigener and fremder has to be set. The base class is initialised first, while eigener
// still holds the editor; moving the pointer into eigener_ afterwards leaves the editor itself
// where it is, so the session given to the base stays valid.
PositionForm::PositionForm(const ui::FormSetup& setup, std::unique_ptr<PositionEdit> eigener, PositionEdit* fremder, QWidget* parent)
    : StandardForm2(inSitzung(setup, fremder ? *fremder : *eigener), parent),
      eigener_(std::move(eigener)),
      edit_(fremder ? fremder : eigener_.get()) {
    setObjectName(QStringLiteral("position"));
    kontext_ = std::make_unique<PositionSeitenKontext>(PositionSeitenKontext{*this, *edit_});
    aufbauen();
}

PositionForm::PositionForm(const ui::FormSetup& setup, db::Database& database, const PositionAufruf& aufruf, QWidget* parent)
    : PositionForm(setup, std::make_unique<PositionEdit>(database), nullptr, parent) {
    try {
        // The delegated constructor has finished by now, so the opening can call back into
        // sperre() on a form whose pages exist.
        oeffnung_ = positionOeffnen(*edit_, aufruf, [this](PositionEdit&) { return sperre(); });
    } catch (const std::exception& e) {
        frame::basemsgbox(frame::userErrorMessage(e), frame::IconStop, QStringLiteral("Nicht möglich"));
        oeffnung_ = PositionOeffnung::Fehlgeschlagen;
    }
    // With another outcome geoeffnet_ stays false, which tells the caller not to show the form.
    if (oeffnung_ == PositionOeffnung::Offen)
        geoeffnet_ = anzeigen(false);
}

PositionForm::PositionForm(const ui::FormSetup& setup, PositionEdit& edit, QWidget* parent)
    : PositionForm(setup, nullptr, &edit, parent) {
    oeffnung_ = PositionOeffnung::Offen;
    // No opening ran here that could have asked for the lock, so it is requested outright.
    geoeffnet_ = anzeigen(true);
}

PositionForm::~PositionForm() = default;

void PositionForm::aufbauen() {
    haupt_ = new PositionHauptseite(*kontext_, this);
    rahmen_ = new PositionSeitenrahmen(*kontext_, haupt_, this);
    contentLayout()->addWidget(rahmen_->kopf());
    contentLayout()->addWidget(rahmen_, 1);
    connect(haupt_, &PositionHauptseite::artikelUebernommen, this, [this] { rahmen_->zusatzfelderLeeren(); });
    connect(rahmen_, &QTabWidget::currentChanged, this, [this](int i) {
        if (i == 0)
            haupt_->fokus();
    });
}

// The standard opening's record lock, as the editor's opening asks for it.
SperrAntwort PositionForm::sperre() {
    setMainCursor(QString::fromLatin1(PositionEdit::kPosition));
    SperrAntwort a;
    // The opener's shared read-only flag counts as well as the editor's own reasons.
    a.offen = init(edit_->lreadonly || frame::appContext().nav.lreadonly);
    a.lesend = lreadonly();
    // Set even when the lock was refused: it records that the question was asked, not how it was
    // answered.
    gesperrt_ = true;
    return a;
}

// Returns false when the record could not be opened. The pages are created before their contents
// are set up, and read-only comes last so that it reaches the widgets made by the steps before it.
bool PositionForm::anzeigen(bool sperren) {
    if (sperren || !gesperrt_) {
        const SperrAntwort a = sperre();
        if (!a.offen)
            return false;
        // The lock can add read-only to the editor's own reasons but does not lift it.
        edit_->lreadonly = edit_->lreadonly || a.lesend;
    }
    const PositionAnsicht& ansicht = edit_->ansicht;
    setWindowTitle(ansicht.caption);
    titleLabel()->hide();
    rahmen_->seitenAnlegen(ansicht.entfernteSeiten);
    haupt_->einrichten();
    rahmen_->vertriebstextMarkieren();
    if (lreadonly())
        ui::reinitReadOnly(this, true);
    return true;
}

bool PositionForm::beforeSave() {
    // The editor's OK writes every buffer, its own steps and the document's totals in one
    // transaction; the standard save that follows finds nothing left to write.
    try {
        if (!positionOk(*edit_))
            return false;
        // Announced after the save has succeeded, so listeners that read the document again find
        // the new state.
        emit frame::appEvents().documentChanged(edit_->naufid);
        return true;
    } catch (const std::exception& e) {
        frame::basemsgbox(frame::userErrorMessage(e), frame::IconStop, QStringLiteral("Speichern"));
        return false;
    }
}

void PositionForm::beforeRevert() {
    // The calculation article's copy commits itself; Cancel removes it again.
    for (const auto& zurueck : edit_->beimAbbrechen)
        zurueck();
    // Emptied so that a second revert does not run the same steps again.
    edit_->beimAbbrechen.clear();
}

void PositionForm::unloadForm() {
    StandardForm2::unloadForm();
    positionSchliessen(*edit_);
}

void PositionForm::showEvent(QShowEvent* event) {
    StandardForm2::showEvent(event);  // the window's first height, within the screen
    // fokus() does nothing while the page is invisible, as it still is during construction, so the
    // first focus is set here.
    if (rahmen_->currentIndex() == 0)
        haupt_->fokus();
}

}  // namespace mivo::sales::forms
