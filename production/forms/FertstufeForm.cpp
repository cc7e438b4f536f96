/*
 * Builds the entry form for one production stage; all its work happens in the constructor. The
 * record is opened first, then each control is bound to a field of its alias, and init() comes
 * last, when all bindings exist. Its result is what geoeffnet() reports.
 */
#include "production/forms/FertstufeForm.h"

#include "masters/catalogues/forms/Katalogform.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "production/forms/Formteile.h"
#include "schema/Fields.h"
#include "ui/base/BaseCheckBox.h"
#include "ui/base/BaseComboText.h"
#include "ui/base/BaseOptGrp.h"
#include "ui/base/BaseTextBox.h"

#include <QGridLayout>

namespace mivo::production::forms {

namespace {
namespace F = mivo::fields;
namespace S = mivo::fields::fertigungsstufe;
QString n(const char* name) { return QString::fromUtf8(name); }
}  // namespace

FertstufeForm::FertstufeForm(const ui::FormSetup& setup, qint64 nid, qint64 nkat, ui::RightsCheck rights, QWidget* parent)
    : StandardForm2(setup, parent) {
    setObjectName(QStringLiteral("fertstufe"));
    setWindowTitle(QStringLiteral("Fertigungsstufe"));
    const QString alias = n(S::kTable);
    // Without a record the constructor ends early, leaving the control pointers null and
    // geoeffnet() false.
    if (!openMainRecord(alias, n(S::fer_nid), nid, QStringLiteral("Nicht gefunden")))
        return;
    id_ = session().cursor(alias)->id();

    masters::catalogues::Feldzeilen f(*this, alias);
    nummer = f.nummer(QStringLiteral("Nr."), S::fer_nid);
    bezeichnung = f.box(QStringLiteral("Bezeichnung"), S::fer_cbez, 50);
    kurz = f.box(QStringLiteral("Kurzbezeichnung"), S::fer_ckurz, 5);
    f.beschriftung(QStringLiteral("Gehört zu "));
    // This group is built and bound by hand, while the other fields go through helpers. The
    // options are added before bind(), so the group is complete when it meets the field's value.
    art = new ui::BaseOptGrp(QString(), this);
    art->setObjectName(n(S::fer_nart));
    art->addOption(QStringLiteral("Vorfertigung"));
    art->addOption(QStringLiteral("Fertigung"));
    art->addOption(QStringLiteral("Endfertigung"));
    binder().bind(*art, alias, n(S::fer_nart));
    f.layout()->addWidget(art, f.zeile(), 1);
    f.weiter();
    // Type 4 is the work step, the same code as ArbeitsForm::kTyp; the box shows the step's
    // arb_ckbez.
    qsSchritt = nachschlagen(*this, *f.layout(), f.zeile(), QStringLiteral("QS-Arbeitsschritt"), alias, S::fer_narbid, 4, F::arbeitsschritte::arb_ckbez);
    f.weiter();
    verfolgen = haken(*this, *f.layout(), f.zeile(), QStringLiteral("Fortschritte verfolgen"), alias, S::fer_lnachverfolgen);
    f.weiter();
    ordner = masters::catalogues::feldUndOrdner(*this, f.layout(), kTyp, id_, nkat, std::move(rights));
    geoeffnet_ = init();
}

}  // namespace mivo::production::forms
