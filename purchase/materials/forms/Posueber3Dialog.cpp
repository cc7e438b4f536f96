/*
 * Lets the user edit how much of each order position is taken over and keeps the result for the
 * caller. The constructor loads the rows into zeilen_, and zeigen writes them to the grid. On OK
 * the data runs back: uebernehmeTabelle parses the last column into zeilen_, posueber3Bestaetigen
 * decides on the rows, and the dialog is accepted. Grid row r and zeilen_[r] stand for the same
 * position, so sorting the grid would mix up the quantities.
 */
#include "purchase/materials/forms/Posueber3Dialog.h"

#include "purchase/materials/Materfzeilen.h"
#include "frame/dialogs/MessageService.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace mivo::purchase::materials {

Posueber3Dialog::Posueber3Dialog(db::Database& db, qint64 besid, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("posueber3"));
    const auto zeilen = posueber3Zeilen(db, besid);
    // When loading fails no widget is built and grid stays null, so geoeffnet() has to be checked
    // before the dialog is shown or grid is used.
    if (!zeilen) {
        frame::basemsgbox(QStringLiteral("interner Fehler"), frame::IconStop);
        return;
    }
    geoeffnet_ = true;
    zeilen_ = *zeilen;
    setWindowTitle(QStringLiteral("Positionen übernehmen"));
    setModal(true);
    resize(720, 420);
    auto* layout = new QVBoxLayout(this);
    grid = new QTableWidget(this);
    grid->setObjectName(QStringLiteral("grid1"));
    grid->setColumnCount(4);
    grid->setHorizontalHeaderLabels({QStringLiteral("Position"), QStringLiteral("Text"), QStringLiteral("Menge"),
                                     QStringLiteral("zu übern. Menge")});
    grid->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    QFont klein = grid->font();
    klein.setPointSize(8);
    grid->setFont(klein);
    layout->addWidget(grid, 1);
    layout->addWidget(new QLabel(QStringLiteral("Tragen Sie bitte für Positionen, die nicht übernommen werden sollen eine Menge von 0 ein !"), this));
    auto* knoepfe = new QHBoxLayout;
    auto* alles = new QPushButton(QStringLiteral("Alles übernehmen"), this);
    auto* null = new QPushButton(QStringLiteral("Alle Mengen auf 0 "), this);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    auto* abbrechen = new QPushButton(QStringLiteral("Abbrechen"), this);
    alles->setObjectName(QStringLiteral("cmdAlles"));
    null->setObjectName(QStringLiteral("cmdNull"));
    ok->setObjectName(QStringLiteral("cmdOk"));
    for (QPushButton* b : {alles, null})
        knoepfe->addWidget(b);
    knoepfe->addStretch(1);
    knoepfe->addWidget(ok);
    knoepfe->addWidget(abbrechen);
    layout->addLayout(knoepfe);
    connect(alles, &QPushButton::clicked, this, &Posueber3Dialog::allesUebernehmen);
    connect(null, &QPushButton::clicked, this, &Posueber3Dialog::alleAufNull);
    connect(ok, &QPushButton::clicked, this, &Posueber3Dialog::bestaetigen);
    connect(abbrechen, &QPushButton::clicked, this, &QDialog::reject);
    zeigen();
}

// Overwrites the whole grid from zeilen_, so quantities typed but not yet read by
// uebernehmeTabelle are lost.
void Posueber3Dialog::zeigen() {
    grid->setRowCount(int(zeilen_.size()));
    const QColor grau(228, 228, 228), rot(255, 128, 128);
    for (int r = 0; r < int(zeilen_.size()); ++r) {
        const UebernahmeZeile& z = zeilen_[std::size_t(r)];
        const QStringList texte{z.position, z.text, zahlText(z.menge), zahlText(z.menge2)};
        for (int c = 0; c < 4; ++c) {
            auto* item = new QTableWidgetItem(texte[c]);
            if (c < 3) {
                item->setFlags(item->flags() & ~Qt::ItemIsEditable);
                item->setBackground(grau);
            }
            // Set after the grey so that red wins in all four cells of the row.
            if (z.teilweise())
                item->setBackground(rot);
            if (c >= 2)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            grid->setItem(r, c, item);
        }
    }
    // Fitting takes the header into account, so "zu übern. Menge" is never cut.
    grid->resizeColumnsToContents();
}

// Stops at the first text that is no number or is negative. The rows above it are then already
// written to zeilen_; the next OK reads the whole grid again.
bool Posueber3Dialog::uebernehmeTabelle() {
    for (int r = 0; r < int(zeilen_.size()); ++r) {
        const auto menge = zahlAusText(grid->item(r, 3)->text());
        if (!menge || menge->sign() < 0) {
            frame::basemsgbox(QStringLiteral("Bitte geben Sie bei Pos. ") + zeilen_[std::size_t(r)].position +
                                  QStringLiteral(" eine Menge von 0 oder mehr ein."),
                              frame::IconExclamation);
            return false;
        }
        zeilen_[std::size_t(r)].menge2 = *menge;
    }
    return true;
}

// zeigen has to run before bestaetigen, which reads the quantities back from the grid and would
// otherwise replace the new ones with the old text.
void Posueber3Dialog::allesUebernehmen() {
    materials::allesUebernehmen(zeilen_);
    zeigen();
    bestaetigen();
}

void Posueber3Dialog::alleAufNull() {
    materials::alleMengenAufNull(zeilen_);
    zeigen();
}

void Posueber3Dialog::bestaetigen() {
    if (!uebernehmeTabelle())
        return;
    // No value means the rows were not confirmed, and the dialog stays open with the entries as
    // typed. True and false both close it and become lueber().
    const std::optional<bool> ergebnis = posueber3Bestaetigen(zeilen_);
    if (!ergebnis)
        return;
    lueber_ = *ergebnis;
    accept();
}

}  // namespace mivo::purchase::materials
