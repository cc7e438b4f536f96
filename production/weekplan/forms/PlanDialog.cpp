/*
 * Asks for a week, a year and a production group and plans the ticked rows into them. The
 * constructor fills the boxes from the given defaults and keeps the callback that supplies the
 * rows. okClick() checks the numbers, hands everything to einplanen() and closes the dialog only
 * when that reports it was carried out; the caller can then read the outcome through ergebnis().
 */
#include "production/weekplan/forms/PlanDialog.h"

#include "platform/db/DataSession.h"
#include "frame/dialogs/MessageService.h"
#include "production/weekplan/Wochen.h"
#include "production/weekplan/forms/Gruppenwahl.h"
#include "ui/base/BaseButton.h"
#include "ui/base/BaseLabel.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLineEdit>

namespace mivo::production::weekplan::forms {

PlanDialog::PlanDialog(const ui::FormSetup& setup, const PlanVorgabe& vorgabe, Markierte markiert, QWidget* parent)
    : StandardForm(setup, parent), markiert_(std::move(markiert)) {
    setObjectName(QStringLiteral("plan"));
    setWindowTitle(QStringLiteral("Wochenplanung"));
    setModal(true);
    auto* raster = new QGridLayout(this);
    raster->addWidget(new ui::BaseLabel(QStringLiteral("KW/Jahr"), this), 0, 0);
    woche = new QLineEdit(QString::number(vorgabe.kw), this);
    woche->setObjectName(QStringLiteral("kw"));
    woche->setMaximumWidth(50);
    jahr = new QLineEdit(QString::number(vorgabe.jahr), this);
    jahr->setObjectName(QStringLiteral("jahr"));
    jahr->setMaximumWidth(70);
    auto* zeile = new QHBoxLayout;
    zeile->addWidget(woche);
    zeile->addWidget(new ui::BaseLabel(QStringLiteral("/"), this));
    zeile->addWidget(jahr);
    zeile->addStretch(1);
    raster->addLayout(zeile, 0, 1);
    raster->addWidget(new ui::BaseLabel(QStringLiteral("Gruppe"), this), 1, 0);
    gruppe = new Gruppenwahl(this);
    gruppe->setGruppe(vorgabe.fgrid);
    raster->addWidget(gruppe, 1, 1);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch(1);
    ok = new ui::BaseButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("ok"));
    abbrechen = new ui::BaseButton(QStringLiteral("Abbrechen"), this);
    abbrechen->setObjectName(QStringLiteral("abbrechen"));
    knoepfe->addWidget(ok);
    knoepfe->addWidget(abbrechen);
    raster->addLayout(knoepfe, 2, 0, 1, 2);
    connect(ok, &QPushButton::clicked, this, [this] { okClick(); });
    connect(abbrechen, &QPushButton::clicked, this, [this] { reject(); });
}

// Week and year are checked before the callback runs, so a typing error costs neither a read of
// the ticked rows nor a planning attempt. Text such as " 7 " is trimmed to 7, while "7a" or an
// empty box fails toInt() and brings up the message.
bool PlanDialog::okClick() {
    bool kwZahl = false, jahrZahl = false;
    const int kw = woche->text().trimmed().toInt(&kwZahl);
    const int j = jahr->text().trimmed().toInt(&jahrZahl);
    if (!kwZahl || !wocheErlaubt(kw)) {
        frame::basemsgbox(QStringLiteral("Bitte geben Sie eine KW zwischen 0 und 53 ein."), frame::IconExclamation, QStringLiteral("Nicht möglich"));
        return false;
    }
    if (!jahrZahl || j < 0 || j > 9999) {
        frame::basemsgbox(QStringLiteral("Bitte geben Sie ein gültiges Jahr ein."), frame::IconExclamation, QStringLiteral("Nicht möglich"));
        return false;
    }
    // An empty callback counts as no ticked rows, since calling an empty std::function would
    // throw. The result is kept even when nothing was carried out, so ergebnis() reflects the
    // latest attempt.
    ergebnis_ = einplanen(session(), {kw, j, gruppe->gruppe(), false}, markiert_ ? markiert_() : std::vector<MarkiertePosition>{});
    if (!ergebnis_.ausgefuehrt)
        return false;
    accept();
    return true;
}

}  // namespace mivo::production::weekplan::forms
