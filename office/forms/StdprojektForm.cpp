/*
 * Shows the target times and wages of a project in a read-only table of three columns. The
 * constructor builds the widgets and then calls fuellen() once, which gets the figures from the
 * post-costing service; after that only the column widths change, each time the window is
 * activated.
 */
#include "office/forms/StdprojektForm.h"

#include "office/forms/ProjektSeitenHilfe.h"
#include "sales/postcosting/Nachkalkdienste.h"
#include "ui/base/BaseButton.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QTableWidget>
#include <QVBoxLayout>

namespace mivo::office::forms {

namespace nk = mivo::sales::postcosting;

StdprojektForm::StdprojektForm(const ui::FormSetup& setup, qint64 nid, QWidget* parent) : StandardForm(setup, parent) {
    setObjectName(QStringLiteral("stdprojekt"));
    setWindowTitle(QStringLiteral("geplante Stunden"));
    setModal(true);
    auto* l = new QVBoxLayout(this);
    grid = new QTableWidget(this);
    grid->setObjectName(QStringLiteral("grid"));
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->verticalHeader()->hide();
    l->addWidget(grid, 1);
    auto* zeile = new QHBoxLayout;
    zeile->addStretch();
    auto* ok = new ui::BaseButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("ok"));
    connect(ok, &QPushButton::clicked, this, [this] { finish(QDialog::Accepted); });
    zeile->addWidget(ok);
    l->addLayout(zeile);
    fuellen(nid);
    resize(420, 300);
}

void StdprojektForm::fuellen(qint64 nid) {
    // The columns of `cursollgrp` but its last (the group's key).
    grid->setColumnCount(3);
    grid->setHorizontalHeaderLabels({QStringLiteral("kostenart"), QStringLiteral("sollzeit"), QStringLiteral("solllohn")});
    // The calculation is a replaceable function object. If none is installed, dienstFehlt() is
    // called and the grid keeps its headers without rows.
    const auto& nachkalk = nk::nachkalkDienste().nachkalk;
    if (!nachkalk) {
        nk::dienstFehlt(QStringLiteral("Nachkalkulation"));
        return;
    }
    nk::NachkalkAufruf aufruf;
    aufruf.nid = nid;
    const std::optional<nk::NachkalkErgebnis> r = nachkalk(session(), aufruf);
    // An empty result also leaves just the headers, and no message is shown from here.
    if (!r)
        return;
    grid->setRowCount(int(r->cursollgrp.size()));
    for (int i = 0; i < int(r->cursollgrp.size()); ++i) {
        const nk::Sollgruppe& g = r->cursollgrp[std::size_t(i)];
        grid->setItem(i, 0, new QTableWidgetItem(g.kostenart.trimmed()));
        // Pairs each column with its amount, so that column 1 (sollzeit) and column 2 (solllohn)
        // get the same formatting and right alignment.
        for (const auto& [spalte, wert] : {std::pair{1, g.sollzeit}, std::pair{2, g.solllohn}}) {
            auto* item = new QTableWidgetItem(betragText(wert));
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            grid->setItem(i, spalte, item);
        }
    }
    grid->resizeColumnsToContents();
}

// Fits the column widths again whenever the window becomes active. grid is null until the
// constructor body has created the table, hence the check; the event goes on to the base class in
// every case.
bool StdprojektForm::event(QEvent* e) {
    if (e->type() == QEvent::WindowActivate && grid)
        grid->resizeColumnsToContents();
    return StandardForm::event(e);
}

}  // namespace mivo::office::forms
