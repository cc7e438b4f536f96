/*
 * Places a grid bound to a session cursor, and beside it a column with an add and a delete button,
 * into the caller's row layout, and hands the three widgets back unconnected so that the caller
 * attaches its own handlers.
 */
#include "sales/quotas/forms/Quotenraster.h"

#include "ui/base/BaseButton.h"
#include "ui/base/BaseGrid.h"

#include <QBoxLayout>

namespace mivo::sales::quotas::forms {

Quotenraster quotenraster(QWidget* parent, QBoxLayout* reihe, db::DataSession& session, const QString& alias,
                          std::vector<ui::GridColumn> spalten) {
    Quotenraster r;
    r.grid = new ui::BaseGrid(parent, false);
    r.grid->setObjectName(QStringLiteral("grid1"));
    r.grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    r.grid->setRecordSource(session, alias, std::move(spalten));
    reihe->addWidget(r.grid, 1);
    auto* knoepfe = new QVBoxLayout;
    r.hinzufuegen = new ui::BaseButton(QStringLiteral("Hinzufügen"), parent);
    r.hinzufuegen->setObjectName(QStringLiteral("basebutton1"));
    r.loeschen = new ui::BaseButton(QStringLiteral("Löschen"), parent);
    r.loeschen->setObjectName(QStringLiteral("basebutton2"));
    knoepfe->addWidget(r.hinzufuegen);
    knoepfe->addWidget(r.loeschen);
    knoepfe->addStretch(1);
    // The button column has no parent until here; addLayout hands it to `reihe`, which then owns
    // it.
    reihe->addLayout(knoepfe);
    return r;
}

}  // namespace mivo::sales::quotas::forms
