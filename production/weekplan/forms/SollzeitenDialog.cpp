/*
 * Edits the target times of one owner, which sollzeitenEigner() works out from the three ids.
 * Without an owner the constructor stops before building anything, and geoeffnet() is false.
 * Editing and storing are left to Zeitenliste, so OK has nothing to save and just accepts.
 */
#include "production/weekplan/forms/SollzeitenDialog.h"

#include "platform/db/DataSession.h"
#include "production/weekplan/forms/Zeitenliste.h"
#include "ui/base/BaseButton.h"
#include "ui/base/BaseLabel.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace mivo::production::weekplan::forms {

SollzeitenDialog::SollzeitenDialog(const ui::FormSetup& setup, qint64 artid, qint64 stuid, qint64 st2id, QWidget* parent)
    : StandardForm(setup, parent) {
    setObjectName(QStringLiteral("sollzeiten"));
    const auto eigner = sollzeitenEigner(session().database(), artid, stuid, st2id);
    if (!eigner)
        return;
    eigner_ = *eigner;
    setModal(true);
    setWindowTitle(QStringLiteral("Vorgabezeiten"));
    auto* haupt = new QVBoxLayout(this);
    auto* titel = new ui::BaseLabel(QStringLiteral("Vorgabezeiten"), this);
    QFont f = titel->font();
    f.setBold(true);
    titel->setFont(f);
    haupt->addWidget(titel);
    // Passing true shows the TR column, which the estimate dialog hides.
    liste = new Zeitenliste(session(), eigner_, true, this);
    haupt->addWidget(liste, 1);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch(1);
    ok = new ui::BaseButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("ok"));
    knoepfe->addWidget(ok);
    haupt->addLayout(knoepfe);
    connect(ok, &QPushButton::clicked, this, [this] { accept(); });
    resize(560, 320);
}

// Works from eigner_ and the database, not from the rows in the list, so it relies on the list
// having stored its changes.
QString SollzeitenDialog::kuerzel() { return schrittKuerzel(session().database(), eigner_); }

}  // namespace mivo::production::weekplan::forms
