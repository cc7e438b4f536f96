/*
 * Builds the entry form for one production group with its worker tree, and guards the display
 * number. anzeigePruefen() is the single check for that number: the event filter runs it on
 * leaving the box or pressing Enter, and beforeSave() runs it again. After a save the groups are
 * reconciled, and the rest of the program is told to refresh.
 */
#include "production/forms/FertgrpForm.h"

#include "frame/core/AppContext.h"
#include "frame/core/AppEvents.h"
#include "frame/dialogs/MessageService.h"
#include "masters/catalogues/forms/Katalogform.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/DbError.h"
#include "production/Fertigungsgruppe.h"
#include "production/forms/Werkerbaum.h"
#include "schema/Fields.h"
#include "ui/base/BaseLabel.h"
#include "ui/base/BaseTextBox.h"

#include <QEvent>
#include <QGridLayout>
#include <QKeyEvent>

namespace mivo::production::forms {

namespace {
namespace G = mivo::fields::fertgrp;
QString n(const char* name) { return QString::fromUtf8(name); }
}  // namespace

FertgrpForm::FertgrpForm(const ui::FormSetup& setup, qint64 nid, qint64 nkat, ui::RightsCheck rights, QWidget* parent)
    : StandardForm2(setup, parent) {
    setObjectName(QStringLiteral("fertgrp"));
    setWindowTitle(QStringLiteral("Fertigungsgruppe"));
    const QString alias = n(G::kTable);
    // If the record does not open, the form stays without fields and geoeffnet() returns false.
    if (!openMainRecord(alias, n(G::fgr_nid), nid, QStringLiteral("Nicht gefunden")))
        return;
    id_ = session().cursor(alias)->id();

    masters::catalogues::Feldzeilen f(*this, alias);
    nummer = f.nummer(QStringLiteral("Nr."), G::fgr_nid);
    bezeichnung = f.box(QStringLiteral("Bezeichnung"), G::fgr_cbez, 50);
    anzeige = f.box(QStringLiteral("In der Planung anzeigen als Feld U"), G::fgr_nanzeige);
    anzeige->setMaximumWidth(60);
    anzeige->installEventFilter(this);
    f.beschriftung(QStringLiteral("Werker dieser Gruppe"));
    f.weiter();
    werker = new Werkerbaum(session(), this);
    // The group id must be set before auflisten(), which fills the tree for that selection.
    werker->auswahl().fgrid = id_;
    werker->auflisten();
    f.layout()->addWidget(werker, f.zeile(), 0, 1, 2);
    f.weiter();
    ordner = masters::catalogues::feldUndOrdner(*this, f.layout(), kTyp, id_, nkat, std::move(rights));
    geoeffnet_ = init();
    werker->setEnabled(!lreadonly());
}

bool FertgrpForm::anzeigePruefen() {
    bool zahl = false;
    const QString text = anzeige->text().trimmed();
    // Empty text counts as 0. For "12a" the conversion also yields 0 but leaves zahl false, so the
    // test below needs the flag to tell a typing error from a real 0.
    const qint64 v = text.isEmpty() ? 0 : text.toLongLong(&zahl);
    if ((!text.isEmpty() && !zahl) || !anzeigeGueltig(v)) {
        frame::basemsgbox(QStringLiteral("Bitte geben Sie eine Zahl von 0 bis %1 ein.").arg(kHoechsteAnzeige), frame::IconExclamation);
        // Drops the refused text and shows the bound field's value again.
        anzeige->refreshFromCursor();
        anzeige->setFocus();
        return false;
    }
    return anzeige->confirm();
}

bool FertgrpForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == anzeige && !lreadonly()) {
        const bool verlassen = event->type() == QEvent::FocusOut;
        const bool bestaetigt = event->type() == QEvent::KeyPress && (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Return ||
                                                                      static_cast<QKeyEvent*>(event)->key() == Qt::Key_Enter);
        // A refused Enter is swallowed, so it triggers nothing further. A refused FocusOut returns
        // false instead, so the box still processes losing the focus.
        if ((verlassen || bestaetigt) && !anzeigePruefen())
            return bestaetigt;
    }
    return StandardForm2::eventFilter(watched, event);
}

// Catches a number still unconfirmed when the save begins. A read-only form skips the check, as
// the event filter does.
bool FertgrpForm::beforeSave() { return lreadonly() || anzeigePruefen(); }

void FertgrpForm::afterSave() {
    // Several plants only bring a warning, and a database error is reported here rather than
    // passed on. Either way the refresh below still takes place.
    try {
        const Gruppenabgleich a = gruppeAbgleichen(session(), id_);
        if (a.mehrereWerke)
            frame::basemsgbox(QStringLiteral("Sie haben mehr als einen Unternehmensbereich zugeordnet"), frame::IconExclamation,
                              QStringLiteral("Eingabefehler"));
    } catch (const db::DbError& e) {
        frame::basemsgbox(QStringLiteral("Die Planungsordner konnten nicht angelegt werden: %1").arg(e.message()), frame::IconStop);
    }
    frame::AppContext& ctx = frame::appContext();
    ctx.refresh.laktualisieren = true;
    ctx.refresh.lbaumaktualisieren = true;
    emit frame::appEvents().treeRebuildRequested();
}

}  // namespace mivo::production::forms
