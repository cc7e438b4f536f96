/*
 * Loads the supplier price rows in the constructor, shows them in a grid and writes the rows the
 * user typed in back on OK. Grid row r stands for zeilen_[r], so both are indexed with the same
 * number. While the user types, geaendert() only marks the row; the text stays in the grid until
 * speichern() parses it. laden_ tells cell changes made by the program from those made by the
 * user.
 */
#include "articles/prices/forms/PreiseErfassenDialog.h"

#include "articles/import/ImportZahl.h"
#include "articles/prices/Liste.h"
#include "articles/prices/forms/ListenTabelle.h"
#include "frame/core/AppContext.h"
#include "frame/core/AppEvents.h"
#include "frame/dialogs/MessageService.h"

#include <QTableWidget>
#include <QVBoxLayout>

namespace mivo::articles::prices {

PreiseErfassenDialog::PreiseErfassenDialog(db::Database& db, const Artikelliste& liste, QWidget* parent)
    : QDialog(parent), db_(db), zeilen_(ekPreiseLaden(db, liste)) {
    setObjectName(QStringLiteral("preise"));
    setWindowTitle(QStringLiteral("Preise erfassen"));
    setSizeGripEnabled(true);
    resize(900, 500);
    auto* layout = new QVBoxLayout(this);
    grid = new QTableWidget(int(zeilen_.size()), 10, this);
    grid->setObjectName(QStringLiteral("grid1"));
    tabelleEinrichten(*grid);
    grid->setHorizontalHeaderLabels({QStringLiteral("nr"), QStringLiteral("Artikel"), QStringLiteral("bestellnr"),
                                     QStringLiteral("Lieferant"), QStringLiteral("Währung"), QStringLiteral("Preis"),
                                     QStringLiteral("Legierungszuschlag"), QStringLiteral("Schrottzuschlag"), QStringLiteral("Rabatt"),
                                     QStringLiteral("Teuerung")});
    laden_ = true;
    for (int r = 0; r < int(zeilen_.size()); ++r) {
        const EkPreisZeile& z = zeilen_[std::size_t(r)];
        const QString texte[] = {z.nr, z.artikel, z.bestellnr, z.lieferant, z.waehrung};
        for (int c = 0; c < 5; ++c)
            festeZelle(*grid, r, c, texte[c]);
        const db::Decimal werte[] = {z.preis, z.legierung, z.schrott, z.rabatt, z.teuerung};
        // The number columns are 5 to 9. The last one, "Teuerung", is made read-only, which fits
        // speichern(): it reads back columns 5 to 8.
        for (int c = 0; c < 5; ++c) {
            QTableWidgetItem* item = zahlZelle(*grid, r, kErsteEingabe + c, werte[c]);
            if (c == 4)
                item->setFlags(item->flags() & ~Qt::ItemIsEditable);
        }
    }
    laden_ = false;
    grid->resizeColumnsToContents();
    if (!zeilen_.empty())
        grid->setCurrentCell(0, kErsteEingabe);
    // Connected after the fill, so the loaded values do not mark their rows as typed.
    connect(grid, &QTableWidget::cellChanged, this, &PreiseErfassenDialog::geaendert);
    layout->addWidget(grid);
    // The result is dropped here because speichern() closes the dialog itself through accept();
    // after false it simply stays open.
    okAbbrechen(*this, *layout, [this] { speichern(); });
}

void PreiseErfassenDialog::geaendert(int zeile, int spalte) {
    if (laden_ || spalte < kErsteEingabe)
        return;
    zeilen_[std::size_t(zeile)].geaendert = true;
    // Formatting an item makes the table emit cellChanged again. With laden_ set, that nested call
    // returns at once instead of formatting the row again.
    laden_ = true;
    zeileFett(*grid, zeile);
    laden_ = false;
}

// Parses all marked rows before the database is touched, so one bad number keeps everything
// unsaved. Marks are not cleared on failure, and the next OK parses the same rows again.
bool PreiseErfassenDialog::speichern() {
    for (int r = 0; r < int(zeilen_.size()); ++r) {
        EkPreisZeile& z = zeilen_[std::size_t(r)];
        if (!z.geaendert)
            continue;
        // The order must match the columns: c = 2 reads column 7, "Schrottzuschlag", into
        // z.schrott.
        db::Decimal* ziele[] = {&z.preis, &z.legierung, &z.schrott, &z.rabatt};
        for (int c = 0; c < 4; ++c) {
            const std::optional<db::Decimal> wert = zahlAusText(grid->item(r, kErsteEingabe + c)->text());
            if (!wert) {
                // All three texts go into one arg() call, so a "%2" typed into the cell is shown
                // as typed and not replaced.
                frame::basemsgbox(QStringLiteral("\"%1\" ist keine Zahl (Artikel %2, %3).")
                                      .arg(grid->item(r, kErsteEingabe + c)->text(), z.nr,
                                           grid->horizontalHeaderItem(kErsteEingabe + c)->text()),
                                  frame::IconExclamation, QStringLiteral("Preise erfassen"));
                grid->setCurrentCell(r, kErsteEingabe + c);
                return false;
            }
            *ziele[c] = *wert;
        }
    }
    const PreisLauf lauf = ekPreiseSpeichern(db_, zeilen_);
    if (!lauf.ok) {
        frame::basemsgbox(QStringLiteral("Die Preise wurden nicht gespeichert.\n") + lauf.fehler, frame::IconStop,
                          QStringLiteral("Preise erfassen"));
        return false;
    }
    // The flags are set before the signal, so directly connected receivers already find them set.
    frame::appContext().refresh.laktualisieren = true;
    frame::appContext().refresh.labfrageneu = true;
    emit frame::appEvents().listRefreshRequested();
    accept();
    return true;
}

}  // namespace mivo::articles::prices
