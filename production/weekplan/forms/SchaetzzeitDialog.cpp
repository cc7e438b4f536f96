/*
 * Collects time estimates for one order in a Zeitenliste and passes them to schaetzungVerteilen()
 * on OK, staying open if that fails. The constructor builds widgets only for a positive order id
 * that schaetzungGesperrt() lets through; otherwise liste stays null and geoeffnet() is false. The
 * list stores its rows while they are edited, so "Abbrechen" only skips the spreading.
 */
#include "production/weekplan/forms/SchaetzzeitDialog.h"

#include "platform/db/DataSession.h"
#include "frame/dialogs/MessageService.h"
#include "production/weekplan/Zeitschaetzung.h"
#include "production/weekplan/forms/Zeitenliste.h"
#include "ui/base/BaseButton.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace mivo::production::weekplan::forms {

SchaetzzeitDialog::SchaetzzeitDialog(const ui::FormSetup& setup, qint64 aufid, QWidget* parent) : StandardForm(setup, parent), aufid_(aufid) {
    setObjectName(QStringLiteral("schaetzzeit"));
    if (aufid <= 0)
        return;
    if (const auto grund = schaetzungGesperrt(session().database(), aufid)) {
        frame::basemsgbox(*grund, frame::IconStop, QStringLiteral("Schätzung nicht möglich"));
        return;
    }
    setModal(true);
    auto* haupt = new QVBoxLayout(this);
    // The rows are kept under the negated order id, so order 120 uses {-120, 0, 0}; the check
    // above ensures the id is positive.
    liste = new Zeitenliste(session(), {-aufid, 0, 0}, false, this);
    haupt->addWidget(liste, 1);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch(1);
    ok = new ui::BaseButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("ok"));
    abbrechen = new ui::BaseButton(QStringLiteral("Abbrechen"), this);
    abbrechen->setObjectName(QStringLiteral("abbrechen"));
    knoepfe->addWidget(ok);
    knoepfe->addWidget(abbrechen);
    haupt->addLayout(knoepfe);
    connect(ok, &QPushButton::clicked, this, [this] { okClick(); });
    connect(abbrechen, &QPushButton::clicked, this, [this] { reject(); });
    resize(520, 320);
}

bool SchaetzzeitDialog::okClick() {
    if (!schaetzungVerteilen(session(), aufid_))
        return false;
    accept();
    return true;
}

}  // namespace mivo::production::weekplan::forms
