/*
 * Lists the guarantees of the current sales document and starts creating, editing and deleting
 * them. The buttons and a double click lead to functions outside the panel that do the work, and
 * the list is then read again from the database. The id of each guarantee travels in the first
 * cell of its row, which is how a selection is turned back into a record. Calls that may fail run
 * inside geschuetzt under the page's title.
 */
#include "sales/panels/forms/BuergschaftenPanel.h"

#include "frame/errors/Geschuetzt.h"
#include "sales/documents/editor/SalesDocument.h"
#include "sales/panels/Buergschaftsliste.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace mivo::sales::forms {

using frame::geschuetzt;

namespace {
const QString kTitel = QStringLiteral("Bürgschaft");
}

BuergschaftenPanel::BuergschaftenPanel(BelegSeitenKontext& kontext, QWidget* parent) : BelegSeite(parent), kontext_(kontext) {
    setObjectName(QStringLiteral("buergschaft"));
    auto* aussen = new QHBoxLayout(this);
    aussen->setContentsMargins(10, 10, 10, 10);
    liste_ = new QTableWidget(0, 2, this);
    liste_->setObjectName(QStringLiteral("curBuergschaft"));
    liste_->setHorizontalHeaderLabels({QStringLiteral("BelegNr"), QStringLiteral("Bürgschaftsgeber")});
    liste_->setSelectionBehavior(QAbstractItemView::SelectRows);
    liste_->setSelectionMode(QAbstractItemView::SingleSelection);
    liste_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    liste_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    liste_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    liste_->verticalHeader()->hide();
    liste_->horizontalHeader()->setStretchLastSection(true);
    aussen->addWidget(liste_, 1);
    auto* knoepfe = new QVBoxLayout;
    neu_ = new QPushButton(QStringLiteral("Neu"), this);
    bearbeiten_ = new QPushButton(QStringLiteral("Bearbeiten"), this);
    loeschen_ = new QPushButton(QStringLiteral("Löschen"), this);
    for (QPushButton* b : {neu_, bearbeiten_, loeschen_})
        knoepfe->addWidget(b);
    knoepfe->addStretch(1);
    aussen->addLayout(knoepfe);
    connect(neu_, &QPushButton::clicked, this, [this] { neu(); });
    connect(bearbeiten_, &QPushButton::clicked, this, [this] { bearbeiten(); });
    connect(loeschen_, &QPushButton::clicked, this, [this] { loeschen(); });
    // The double-clicked row is made current first, because bearbeiten() takes its guarantee from
    // the current row.
    connect(liste_, &QTableWidget::cellDoubleClicked, this, [this](int zeile, int) {
        liste_->selectRow(zeile);
        bearbeiten();
    });
    // Fills the list at construction, which is why aktivieren() skips the first showing.
    auffrischen();
}

qint64 BuergschaftenPanel::naufid() const { return kontext_.doc.stand.nid; }

void BuergschaftenPanel::aktivieren(bool erstes) {
    if (!erstes)
        auffrischen();
}

void BuergschaftenPanel::auffrischen() {
    geschuetzt(kTitel, [this] {
        const qint64 vorher = auswahl();
        // The query runs before the table is touched, so a failing one leaves the rows shown so
        // far.
        const std::vector<panels::BelegBuergschaft> zeilen = panels::belegBuergschaften(kontext_.doc.database(), naufid());
        liste_->setUpdatesEnabled(false);
        liste_->setRowCount(int(zeilen.size()));
        // Falls back to the first row, or to none in an empty list. With ids 4, 7 and 9 and 9
        // selected, deleting 4 selects 9 again, now in row 1; deleting a selected 7 selects row 0.
        int wieder = zeilen.empty() ? -1 : 0;
        for (int r = 0; r < int(zeilen.size()); ++r) {
            auto* nr = new QTableWidgetItem(zeilen[std::size_t(r)].belegnr);
            // The table takes ownership of the items set into it.
            nr->setData(Qt::UserRole, zeilen[std::size_t(r)].id);
            liste_->setItem(r, 0, nr);
            liste_->setItem(r, 1, new QTableWidgetItem(zeilen[std::size_t(r)].buergschaftsgeber));
            if (zeilen[std::size_t(r)].id == vorher)
                wieder = r;
        }
        liste_->resizeColumnsToContents();
        if (wieder >= 0)
            liste_->selectRow(wieder);
        liste_->setUpdatesEnabled(true);
    });
}

// Returns 0 when no row is current, and the callers treat 0 as no selection.
qint64 BuergschaftenPanel::auswahl() const {
    const int r = liste_->currentRow();
    QTableWidgetItem* item = r >= 0 ? liste_->item(r, 0) : nullptr;
    return item ? item->data(Qt::UserRole).toLongLong() : 0;
}

// Refreshes even after a failure. The document id is read afresh, so an id the document received
// on the way is used at once.
void BuergschaftenPanel::neu() {
    geschuetzt(kTitel, [this] { panels::buergschaftNeu(kontext_.doc, true); });
    auffrischen();
}

void BuergschaftenPanel::bearbeiten() {
    const qint64 id = auswahl();
    if (id == 0)
        return;
    geschuetzt(kTitel, [&] { panels::buergschaftBearbeiten(kontext_.doc, id); });
    auffrischen();
}

void BuergschaftenPanel::loeschen() {
    bool geloescht = false;
    geschuetzt(kTitel, [&] { geloescht = panels::buergschaftLoeschen(kontext_.doc.database(), auswahl()); });
    // Also refreshes when nothing was deleted but a row is selected, which brings the list up to
    // date with the database. Only without a deletion and without a selection does it stay as it
    // is.
    if (geloescht || auswahl() != 0)
        auffrischen();
}

// The key is the container class the page is looked up by; each call of the factory makes a new
// page owned by its parent.
void buergschaftenRegistrieren() {
    registerBelegPanel(QStringLiteral("buergschaft"),
                       [](BelegSeitenKontext& k, QWidget* parent) -> BelegSeite* { return new BuergschaftenPanel(k, parent); });
}

}  // namespace mivo::sales::forms
