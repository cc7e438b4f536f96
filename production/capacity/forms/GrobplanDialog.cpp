/*
 * Asks for a target week and two options, then moves the marked capacity reservations there with
 * grobplan(). The constructor fills the fields from a GrobplanVorgabe, vorgabe() reads them back,
 * and OK runs ausfuehren(), which closes the dialog only on success. The dialog owns the session
 * the move runs on, while the marked rows come from a callback, so a list that changed while the
 * dialog was open is read in its latest state.
 */
#include "production/capacity/forms/GrobplanDialog.h"

#include "frame/core/AppContext.h"
#include "frame/core/AppEvents.h"
#include "frame/data/StandardHooks.h"
#include "frame/dialogs/MessageService.h"
#include "frame/procs/Kalenderwoche.h"
#include "platform/db/DataSession.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>

namespace mivo::production::capacity::forms {

GrobplanVorgabe grobplanVorgabe(const QDate& heute) {
    // The year has to come from the week as well: in the last days of December the date a week
    // ahead can lie in week 1 of the next year, and the year of today would then be wrong.
    const frame::Kalenderwoche w = frame::kalenderwoche(heute.addDays(7));
    return {w.kw, w.jahr, true, true};
}

GrobplanDialog::GrobplanDialog(db::Database& db, const GrobplanVorgabe& v, std::function<std::vector<MarkierteReservierung>()> markiert,
                               QWidget* parent)
    : QDialog(parent), session_(std::make_unique<db::DataSession>(db)), markiert_(std::move(markiert)) {
    setObjectName(QStringLiteral("grobplan"));
    setWindowTitle(QStringLiteral("Grobplanung"));
    frame::attachStandardHooks(*session_, frame::appContext().user.nuserlogin);
    auto* l = new QVBoxLayout(this);
    l->addWidget(new QLabel(QStringLiteral("Auftrag verschieben nach"), this));
    auto* woche = new QHBoxLayout;
    woche->addWidget(new QLabel(QStringLiteral("KW/Jahr"), this));
    kw = new QSpinBox(this);
    kw->setRange(1, 53);
    kw->setValue(v.kw);
    jahr = new QSpinBox(this);
    jahr->setRange(1900, 9999);
    jahr->setValue(v.jahr);
    woche->addWidget(kw);
    woche->addWidget(new QLabel(QStringLiteral("/"), this));
    woche->addWidget(jahr);
    woche->addStretch(1);
    l->addLayout(woche);
    alleGruppen = new QCheckBox(QStringLiteral("Alle Kapazitätsgruppen verschieben"), this);
    alleGruppen->setChecked(v.alleGruppen);
    folgewochen = new QCheckBox(QStringLiteral("Folgewochen auch anpassen"), this);
    folgewochen->setChecked(v.folgewochen);
    l->addWidget(alleGruppen);
    l->addWidget(folgewochen);
    auto* knoepfe = new QDialogButtonBox(this);
    knoepfe->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    knoepfe->addButton(QStringLiteral("Abbrechen"), QDialogButtonBox::RejectRole);
    // The accept role alone closes nothing: accept() runs only after a successful move, so after a
    // failure the entered week is still there for another try.
    connect(knoepfe, &QDialogButtonBox::accepted, this, [this] {
        if (ausfuehren())
            accept();
    });
    connect(knoepfe, &QDialogButtonBox::rejected, this, &QDialog::reject);
    l->addWidget(knoepfe);
}

// Defined here because the header only forward-declares DataSession, and the unique_ptr needs the
// complete type to delete it.
GrobplanDialog::~GrobplanDialog() = default;

GrobplanVorgabe GrobplanDialog::vorgabe() const { return {kw->value(), jahr->value(), alleGruppen->isChecked(), folgewochen->isChecked()}; }

bool GrobplanDialog::ausfuehren() {
    // An empty std::function would throw when called, so a missing callback counts as no marked
    // rows.
    ergebnis_ = grobplan(*session_, vorgabe(), markiert_ ? markiert_() : std::vector<MarkierteReservierung>{});
    if (!ergebnis_.ok) {
        frame::basemsgbox(ergebnis_.fehler, frame::IconExclamation);
        return false;
    }
    // Reached only after a successful move; a failed one leaves the status line and the refresh
    // flag as they were.
    frame::setStatusText(ergebnis_.status);
    frame::appContext().refresh.laktualisieren = true;
    return true;
}

}  // namespace mivo::production::capacity::forms
