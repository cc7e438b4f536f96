/*
 * Shows a cursor of the session as a searchable, read-only grid with a second grid of sums below.
 * The constructor wraps the cursor in an Uebersicht, which decides on rows, columns and texts;
 * zeigen copies its current state into the grid, and suchen changes that state before calling
 * zeigen again. A double click goes through oeffnen, which asks Uebersicht for the id of the
 * clicked row and opens the matching entry form. The sums are copied once, and their cursor is
 * closed by schliessen or at the latest by the destructor.
 */
#include "production/dayplan/forms/UebersichtForm.h"

#include "frame/nav/EntryForms.h"
#include "frame/nav/MenuBaum.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "ui/base/BaseButton.h"
#include "ui/base/BaseLabel.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableWidget>
#include <QVBoxLayout>

namespace mivo::production::dayplan::forms {

namespace {

// One name for looking the sums cursor up and for closing it in both places.
const QString kSummen = QStringLiteral("cursummen");

QTableWidget* raster(QWidget* parent, const QString& name) {
    auto* g = new QTableWidget(parent);
    g->setObjectName(name);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->verticalHeader()->hide();
    return g;
}

}  // namespace

UebersichtForm::UebersichtForm(db::DataSession& session, const QString& alias, int typ, std::vector<nav::MenuBaumRow> registry, QWidget* parent)
    : StandardForm(ui::FormSetup{&session.database(), &session, QStringLiteral("uebersicht"), typ}, parent), typ_(typ), registry_(std::move(registry)) {
    setObjectName(QStringLiteral("uebersicht"));
    setWindowTitle(QStringLiteral("Übersicht"));
    // Without the cursor the constructor ends before any widget is made; logik_ stays null, which
    // is what geoeffnet() reports.
    const db::Cursor* c = session.cursor(alias);
    if (!c)
        return;
    logik_ = std::make_unique<Uebersicht>(*c);
    auto* haupt = new QVBoxLayout(this);
    auto* oben = new QHBoxLayout;
    oben->addWidget(new ui::BaseLabel(QStringLiteral("Suchen"), this));
    suche = new QLineEdit(this);
    suche->setObjectName(QStringLiteral("suchen"));
    oben->addWidget(suche, 1);
    haupt->addLayout(oben);
    liste = raster(this, QStringLiteral("liste"));
    // Must stay off: oeffnen passes the grid's row number straight to logik_->id, so rows sorted
    // by the grid alone would open the wrong entry.
    liste->setSortingEnabled(false);
    haupt->addWidget(liste, 1);
    summen = raster(this, QStringLiteral("summen"));
    summen->horizontalHeader()->hide();
    summen->setSelectionMode(QAbstractItemView::NoSelection);
    summen->setMaximumHeight(80);
    haupt->addWidget(summen);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch(1);
    auto* ok = new ui::BaseButton(QStringLiteral("OK"), this);
    auto* abbrechen = new ui::BaseButton(QStringLiteral("Abbrechen"), this);
    knoepfe->addWidget(ok);
    knoepfe->addWidget(abbrechen);
    haupt->addLayout(knoepfe);
    // Both buttons do the same, as there is nothing to save or discard.
    connect(ok, &QPushButton::clicked, this, [this] { schliessen(); });
    connect(abbrechen, &QPushButton::clicked, this, [this] { schliessen(); });
    connect(suche, &QLineEdit::textChanged, this, [this](const QString& t) { suchen(t); });
    connect(liste, &QTableWidget::cellDoubleClicked, this, [this](int zeile) { oeffnen(zeile); });

    // The sums stand under their columns when both grids show as many.
    const db::Cursor* s = session.cursor(kSummen);
    summen->setVisible(s != nullptr);
    if (s) {
        // The last field of the sums is left out: six fields give five columns. The lower bound of
        // 0 keeps a cursor without fields from asking for -1 columns.
        const int spalten = std::max(0, s->fieldCount() - 1);
        summen->setColumnCount(spalten);
        summen->setRowCount(s->rowCount());
        for (int r = 0; r < s->rowCount(); ++r)
            for (int k = 0; k < spalten; ++k)
                summen->setItem(r, k, new QTableWidgetItem(s->value(r, k).toString().trimmed()));
    }
    zeigen();
}

// Covers a form destroyed without schliessen; isOpen keeps a cursor already closed there from
// being closed twice.
UebersichtForm::~UebersichtForm() {
    if (session().isOpen(kSummen))
        session().close(kSummen);
}

// Rebuilds the whole grid. clear() drops items and headings but keeps the counts, so the column
// count is set before the headings and the row count before the items, in line with what the
// search has left over.
void UebersichtForm::zeigen() {
    liste->clear();
    liste->setColumnCount(logik_->spalten());
    liste->setHorizontalHeaderLabels(logik_->kopf());
    liste->setRowCount(int(logik_->zeilen().size()));
    for (int r = 0; r < int(logik_->zeilen().size()); ++r)
        for (int k = 0; k < logik_->spalten(); ++k)
            liste->setItem(r, k, new QTableWidgetItem(logik_->text(r, k)));
    liste->resizeColumnsToContents();
    if (summen->isVisible() && summen->columnCount() == liste->columnCount())
        for (int k = 0; k < liste->columnCount(); ++k)
            summen->setColumnWidth(k, liste->columnWidth(k));
}

void UebersichtForm::suchen(const QString& text) {
    logik_->suchen(text);
    zeigen();
}

// False when the row has no id (0) or the registry yields no form for typ_; nothing is opened
// then.
bool UebersichtForm::oeffnen(int zeile) {
    const qint64 id = logik_->id(zeile);
    const QString form = uebersichtFormular(registry_, typ_);
    if (id == 0 || form.isEmpty())
        return false;
    nav::openEntryForm({form, {id}, false, false});
    return true;
}

void UebersichtForm::schliessen() {
    if (session().isOpen(kSummen))
        session().close(kSummen);
    finish(QDialog::Accepted);
}

}  // namespace mivo::production::dayplan::forms
