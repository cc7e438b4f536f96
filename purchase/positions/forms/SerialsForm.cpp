/*
 * Shows the serial numbers of one position in an editable grid; positionsserienOeffnen() prepares
 * the rows in the session first, and the grid then binds to their table.
 */
#include "purchase/positions/forms/SerialsForm.h"

#include "platform/db/DataSession.h"
#include "purchase/positions/Positionsserien.h"
#include "schema/Fields.h"
#include "ui/base/BaseGrid.h"

#include <QLabel>
#include <QVBoxLayout>

namespace mivo::purchase::positions::forms {

namespace R = mivo::fields::serials;

SerialsForm::SerialsForm(const ui::FormSetup& setup, qint64 nid, const db::Decimal& nmenge, QWidget* parent) : StandardForm2(setup, parent) {
    setObjectName(QStringLiteral("serials"));
    setWindowTitle(QStringLiteral("Serien-Nummern"));
    titleLabel()->hide();
    // On failure the grid stays null and geoeffnet() returns false, so the caller must check it.
    if (!positionsserienOeffnen(session(), nid, nmenge))
        return;
    const QString alias = QString::fromUtf8(R::kTable);
    setMainCursor(alias);
    autosperr = false;
    grid = new ui::BaseGrid(this, false);
    grid->setObjectName(QStringLiteral("grdSerien"));
    // Without sorting, a row keeps its place while numbers are typed in.
    grid->lSortable = false;
    grid->setRecordSource(session(), alias, {{QString::fromUtf8(R::ser_cser), QString::fromUtf8(R::ser_cser), QStringLiteral("Serien-Nummer")}});
    contentLayout()->addWidget(grid);
    resize(360, 420);
    geoeffnet_ = init();
}

}  // namespace mivo::purchase::positions::forms
