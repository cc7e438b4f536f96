/*
 * Shows the workers of one capacity group for one calendar week. The constructor first checks the
 * group and the week, then opens the group's record, lays out locked fields for group and week,
 * and lists the workers in a Werkerbaum on the form's session. Each failed check returns early
 * with geoeffnet() still false and the widget pointers null.
 */
#include "production/forms/KapamanDialog.h"

#include "frame/dialogs/MessageService.h"
#include "frame/procs/Kalenderwoche.h"
#include "masters/catalogues/forms/Katalogform.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "production/Kapazitaetsgruppe.h"
#include "production/forms/Werkerbaum.h"
#include "schema/Fields.h"
#include "ui/base/BaseLabel.h"
#include "ui/base/BaseTextBox.h"

#include <QGridLayout>

namespace mivo::production::forms {

namespace {
namespace K = mivo::fields::kapagrp;
QString n(const char* name) { return QString::fromUtf8(name); }
}  // namespace

KapamanDialog::KapamanDialog(const ui::FormSetup& setup, qint64 kgrid, int kw, int jahr, QWidget* parent)
    : StandardForm2(setup, parent) {
    setObjectName(QStringLiteral("kapaman"));
    setWindowTitle(QStringLiteral("Werker der Woche"));
    autosperr = false;
    if (!kapazitaetsgruppeDa(session().database(), kgrid))
        return;
    // An invalid Monday means that the year has no such week. The check stands before the record
    // is opened, so a bad week costs only the message.
    if (!frame::wochenMontag(kw, jahr).isValid()) {
        frame::basemsgbox(QStringLiteral("ungültige KW"), frame::IconExclamation);
        return;
    }
    const QString alias = n(K::kTable);
    if (!openMainRecord(alias, n(K::kgr_nid), kgrid, QStringLiteral("Gruppe nicht gefunden")))
        return;
    masters::catalogues::Feldzeilen f(*this, alias);
    gruppe = f.box(QStringLiteral("Kapazitätsgruppe"), K::kgr_cbez);
    gruppe->setLocked(true);
    f.beschriftung(QStringLiteral("Woche"));
    // The week belongs to no field of the record, so the box is filled by hand; week 7 of 2024
    // shows as "7/2024".
    woche = new ui::BaseTextBox(this);
    woche->setObjectName(QStringLiteral("woche"));
    woche->setText(QStringLiteral("%1/%2").arg(kw).arg(jahr));
    woche->setLocked(true);
    f.layout()->addWidget(woche, f.zeile(), 1);
    f.weiter();
    f.beschriftung(QStringLiteral("Werker dieser Gruppe und Woche"));
    f.weiter();
    werker = new Werkerbaum(session(), this);
    // All three values must be in place before auflisten(), which reads the selection as it stands
    // then.
    werker->auswahl().kgrid = kgrid;
    werker->auswahl().nkw = kw;
    werker->auswahl().njahr = jahr;
    werker->auflisten();
    f.layout()->addWidget(werker, f.zeile(), 0, 1, 2);
    f.weiter();
    contentLayout()->addLayout(f.layout());
    geoeffnet_ = init();
}

}  // namespace mivo::production::forms
