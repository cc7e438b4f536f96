/*
 * Lists orders with open hours and passes the chosen one to the abrechnen callback. laden fills
 * auftraege_ and the table in the same order, and berechnenClick relies on that to turn the
 * current row into an order. After each billing the list is read anew. geoeffnet() tells whether
 * there was anything to list at construction.
 */
#include "sales/followup/forms/ZeitenberechnenForm.h"

#include "frame/dialogs/MessageService.h"
#include "frame/dialogs/NichtVerfuegbar.h"
#include "ui/base/BaseButton.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QTableWidget>
#include <QVBoxLayout>

namespace mivo::sales::followup::forms {

// An empty list shows the message from within the constructor and leaves geoeffnet_ false, so the
// caller can ask geoeffnet() before showing the dialog.
ZeitenberechnenForm::ZeitenberechnenForm(db::Database& database, QWidget* parent) : QDialog(parent), db_(database) {
    setObjectName(QStringLiteral("zeitenberechnen"));
    setWindowTitle(QStringLiteral("Zeiten berechnen"));
    liste = new QTableWidget(0, 3, this);
    liste->setObjectName(QStringLiteral("liste"));
    liste->setHorizontalHeaderLabels({QStringLiteral("Auftrag"), QStringLiteral("Kunde"), QStringLiteral("offene Stunden")});
    liste->setSelectionBehavior(QAbstractItemView::SelectRows);
    liste->setSelectionMode(QAbstractItemView::SingleSelection);
    liste->setEditTriggers(QAbstractItemView::NoEditTriggers);
    liste->horizontalHeader()->setStretchLastSection(true);
    liste->verticalHeader()->hide();
    berechnen = new ui::BaseButton(QStringLiteral("Berechnen"), this);
    berechnen->setObjectName(QStringLiteral("berechnen"));
    schliessen = new ui::BaseButton(QStringLiteral("Schließen"), this);
    schliessen->setObjectName(QStringLiteral("schliessen"));
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch(1);
    knoepfe->addWidget(berechnen);
    knoepfe->addWidget(schliessen);
    auto* v = new QVBoxLayout(this);
    v->addWidget(liste, 1);
    v->addLayout(knoepfe);
    connect(berechnen, &QPushButton::clicked, this, [this] { berechnenClick(); });
    connect(schliessen, &QPushButton::clicked, this, &QDialog::accept);
    connect(liste, &QTableWidget::cellDoubleClicked, this, [this] { berechnenClick(); });
    resize(560, 360);
    laden();
    if (auftraege_.empty()) {
        frame::basemsgbox(QStringLiteral("Es gibt keine Leiharbeitsaufträge mit offenen Stunden."), frame::IconInformation,
                          QStringLiteral("Zeiten berechnen"));
        return;
    }
    geoeffnet_ = true;
}

// Table row r must stay auftraege_[r]; sorting the table on its own would bill the wrong order.
// Each run puts the selection back on the first row.
void ZeitenberechnenForm::laden() {
    auftraege_ = offeneStunden(db_);
    liste->setRowCount(int(auftraege_.size()));
    for (int r = 0; r < int(auftraege_.size()); ++r) {
        const OffeneStunden& o = auftraege_[std::size_t(r)];
        liste->setItem(r, 0, new QTableWidgetItem(o.nummer));
        liste->setItem(r, 1, new QTableWidgetItem(o.kunde));
        // Uses the default locale with two decimals: 7.5 hours read 7,50 under a German locale.
        auto* stunden = new QTableWidgetItem(QLocale().toString(o.stunden.toDouble(), 'f', 2));
        stunden->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        liste->setItem(r, 2, stunden);
    }
    if (!auftraege_.empty())
        liste->selectRow(0);
    // Once the last order is billed the dialog stays open with an empty table and this button
    // disabled; the message about missing orders belongs to the constructor alone.
    berechnen->setEnabled(!auftraege_.empty());
}

// Also reached by double click, so the row is checked here and not left to the button's enabled
// state.
void ZeitenberechnenForm::berechnenClick() {
    const int r = liste->currentRow();
    if (r < 0 || r >= int(auftraege_.size())) {
        frame::basemsgbox(QStringLiteral("Bitte wählen Sie einen Auftrag."), frame::IconExclamation, QStringLiteral("Zeiten berechnen"));
        return;
    }
    // The callback is a public member set after construction; calling an empty std::function would
    // throw.
    if (!abrechnen) {
        frame::nichtVerfuegbar("abrechnen", QStringLiteral("Die Abrechnung der Stunden ist nicht verfügbar."), frame::IconStop,
                               QStringLiteral("Zeiten berechnen"));
        return;
    }
    // The callback returns nothing, so the list is reloaded whether or not an invoice came of it.
    abrechnen(auftraege_[std::size_t(r)].auftrag);
    laden();
}

}  // namespace mivo::sales::followup::forms
