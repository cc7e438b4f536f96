/*
 * Builds the read-only tables of the capacity forms: leseliste() makes an empty one,
 * zeileAnfuegen() adds rows, and anpassen() belongs after the last row, because it measures the
 * contents present at that time.
 */
#include "production/capacity/forms/Tabellen.h"

#include <QHeaderView>
#include <QTableWidget>

namespace mivo::production::capacity::forms {

QTableWidget* leseliste(const QStringList& koepfe, QWidget* parent) {
    auto* t = new QTableWidget(0, int(koepfe.size()), parent);
    t->setHorizontalHeaderLabels(koepfe);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    t->verticalHeader()->hide();
    QFont f = t->font();
    f.setPointSize(8);
    t->setFont(f);
    return t;
}

void zeileAnfuegen(QTableWidget* t, const QStringList& werte) {
    const int r = t->rowCount();
    t->insertRow(r);
    // Stops at the shorter side: surplus values are dropped, and missing ones leave cells without
    // an item, for which QTableWidget::item() returns null.
    for (int c = 0; c < werte.size() && c < t->columnCount(); ++c)
        t->setItem(r, c, new QTableWidgetItem(werte[c]));
}

void anpassen(QTableWidget* t) { t->resizeColumnsToContents(); }

}  // namespace mivo::production::capacity::forms
