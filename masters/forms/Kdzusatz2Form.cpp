/*
 * Edits the choice list stored under one key: the constructor finds or prepares the row, binds the
 * text and the restriction mark to it, and keeps the result of the base form's opening.
 */
#include "masters/forms/Kdzusatz2Form.h"

#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "schema/Fields.h"
#include "ui/base/BaseCheckBox.h"
#include "ui/base/BaseEdit.h"
#include "ui/base/BaseLabel.h"

#include <QVBoxLayout>

namespace mivo::masters {

namespace K2 = mivo::fields::kdzusatz2;

namespace {
QString n(const char* name) { return QString::fromLatin1(name); }
}  // namespace

Kdzusatz2Form::Kdzusatz2Form(const ui::FormSetup& setup, int ntyp, bool lstatus, QWidget* parent)
    : StandardForm2(setup, parent) {
    setObjectName(QStringLiteral("kdzusatz2"));
    setWindowTitle(QStringLiteral("Freifelder"));
    setModal(true);
    const QString alias = n(K2::kTable);
    db::OpenSpec spec;
    // Number and flag form the key together, so the same number with the other flag is a different
    // list.
    spec.keyFields = {n(K2::kd2_nfeld), n(K2::kd2_lfeld)};
    spec.params = {ntyp, lstatus};
    db::Cursor& c = session().openTable(alias, alias, spec);
    // The defaults do not know the key, so a new row gets both parts by hand; without them a later
    // opening would not find it.
    if (!c.first()) {
        c.appendWithDefaults();
        c.setValue(n(K2::kd2_nfeld), db::Value(ntyp));
        c.setValue(n(K2::kd2_lfeld), db::Value(lstatus));
    }
    setMainCursor(alias);

    titel = new ui::BaseLabel(QStringLiteral("Auswahl Freifeld Nr.") + QString::number(ntyp), this);
    auswahl = new ui::BaseEdit(this);
    auswahl->setObjectName(n(K2::kd2_mauswahl));
    binder().bind(*auswahl, alias, n(K2::kd2_mauswahl));
    nurAuswahl = new ui::BaseCheckBox(QStringLiteral("Es sind nur Einträge aus dieser Auswahl zulässig"), this);
    nurAuswahl->setObjectName(n(K2::kd2_lauswahl));
    binder().bind(*nurAuswahl, alias, n(K2::kd2_lauswahl));
    contentLayout()->addWidget(titel);
    // The stretch gives the spare height to the entries.
    contentLayout()->addWidget(auswahl, 1);
    contentLayout()->addWidget(nurAuswahl);
    resize(360, 360);

    geoeffnet_ = init();
}

}  // namespace mivo::masters
