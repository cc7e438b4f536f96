#include "masters/forms/StatiForm.h"

#include "platform/db/Cursor.h"
#include "platform/db/Database.h"
#include "platform/db/DataSession.h"
#include "platform/db/DbError.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"
#include "ui/base/BaseGrid.h"

#include <QHeaderView>
#include <QVBoxLayout>
#include <QLabel>

namespace mivo::masters {

namespace kds = mivo::fields::kundenstati;

namespace {
QString n(const char* name) { return QString::fromUtf8(name); }
constexpr int kStati = 6;  // the buttons of the address form's state group
}  // namespace

StatiForm::StatiForm(const ui::FormSetup& setup, QWidget* parent) : StandardForm2(setup, parent) {
    setObjectName(QStringLiteral("stati"));
    setWindowTitle(QStringLiteral("Stati"));
    if (titleLabel())
        titleLabel()->setText(QStringLiteral("Stati"));
    const QString alias = n(kds::kTable);

    fehlendeStatiAnlegen();
    db::Cursor& c = session().openTable(alias, alias);
    c.setOrder(n(kds::kds_nid));
    c.first();
    setMainCursor(alias);

    grid = new ui::BaseGrid(this);
    grid->setObjectName(QStringLiteral("grid"));
    grid->setRecordSource(session(), alias, {{{}, n(kds::kds_cbez), QStringLiteral("Bezeichnung"), false}});
    grid->verticalHeader()->hide();  // no record marks, no delete marks
    grid->horizontalHeader()->setStretchLastSection(true);
    contentLayout()->addWidget(grid);

    geoeffnet_ = init();
}

void StatiForm::fehlendeStatiAnlegen() {
    db::Database& db = session().database();
    const QVariant any = db.scalar(
        db::sqlText(u"SELECT 1 FROM {} WHERE {} BETWEEN 1 AND ? AND \"row_deleted\" = ?", kds::kTable, kds::kds_nid),
        {kStati, false});
    if (any.isValid())
        return;
    for (int nr = 1; nr <= kStati; ++nr) {
        try {
            session().insertRow(n(kds::kTable), {{n(kds::kds_nid), nr}, {n(kds::kds_cbez), QString(QLatin1String(""))}});
        } catch (const db::DbError&) {
            // The number exists (a deleted row keeps it): that state is skipped.
        }
    }
}

}  // namespace mivo::masters
