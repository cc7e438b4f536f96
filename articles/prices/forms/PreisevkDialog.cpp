/*
 * Lists the loaded sales price rows with three fixed text columns and one number column, and saves
 * the typed prices on OK. An edit marks its row in zeilen_ and shows it through zeileFett();
 * speichern() later parses the marked rows and hands the whole vector to vkPreiseSpeichern(). Grid
 * row and vector index are the same number throughout.
 */
#include "articles/prices/forms/PreisevkDialog.h"

#include "articles/import/ImportZahl.h"
#include "articles/prices/Liste.h"
#include "articles/prices/forms/ListenTabelle.h"
#include "frame/core/AppContext.h"
#include "frame/core/AppEvents.h"
#include "frame/dialogs/MessageService.h"

#include <QTableWidget>
#include <QVBoxLayout>

namespace mivo::articles::prices {

PreisevkDialog::PreisevkDialog(db::Database& db, const Artikelliste& liste, QWidget* parent)
    : QDialog(parent), db_(db), zeilen_(vkPreiseLaden(db, liste)) {
    setObjectName(QStringLiteral("preisevk"));
    setWindowTitle(QStringLiteral("VK-Preise erfassen"));
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    setSizeGripEnabled(true);
    resize(700, 500);
    auto* layout = new QVBoxLayout(this);
    grid = new QTableWidget(int(zeilen_.size()), 4, this);
    grid->setObjectName(QStringLiteral("grid1"));
    tabelleEinrichten(*grid);
    grid->setHorizontalHeaderLabels({QStringLiteral("nr"), QStringLiteral("Artikel"), QStringLiteral("Lieferant"), QStringLiteral("Preis")});
    laden_ = true;
    for (int r = 0; r < int(zeilen_.size()); ++r) {
        const VkPreisZeile& z = zeilen_[std::size_t(r)];
        const QString texte[] = {z.nr, z.artikel, z.lieferant};
        for (int c = 0; c < 3; ++c)
            festeZelle(*grid, r, c, texte[c]);
        // Column 3 is the one the change handler and speichern() refer to; moving it means
        // changing all three places.
        zahlZelle(*grid, r, 3, z.preis);
    }
    laden_ = false;
    grid->resizeColumnsToContents();
    connect(grid, &QTableWidget::cellChanged, this, [this](int zeile, int spalte) {
        // Leaves out changes made by the program and changes in the text columns.
        if (laden_ || spalte != 3)
            return;
        zeilen_[std::size_t(zeile)].geaendert = true;
        // Guards against the cellChanged signals that formatting the row's items sets off itself.
        laden_ = true;
        zeileFett(*grid, zeile);
        laden_ = false;
    });
    layout->addWidget(grid);
    okAbbrechen(*this, *layout, [this] { speichern(); });
}

// A price that cannot be parsed ends the loop before anything is saved, with the cursor put on the
// cell. Rows parsed earlier keep their new value in zeilen_ and stay marked for the next attempt.
bool PreisevkDialog::speichern() {
    for (int r = 0; r < int(zeilen_.size()); ++r) {
        VkPreisZeile& z = zeilen_[std::size_t(r)];
        if (!z.geaendert)
            continue;
        const std::optional<db::Decimal> wert = zahlAusText(grid->item(r, 3)->text());
        if (!wert) {
            frame::basemsgbox(QStringLiteral("\"%1\" ist kein Preis (Artikel %2).").arg(grid->item(r, 3)->text(), z.nr),
                              frame::IconExclamation, QStringLiteral("VK-Preise erfassen"));
            grid->setCurrentCell(r, 3);
            return false;
        }
        z.preis = *wert;
    }
    frame::setStatusText(QStringLiteral("Speichern"));
    const PreisLauf lauf = vkPreiseSpeichern(db_, zeilen_);
    // Cleared before the result is looked at, so the status text does not remain behind the error
    // message.
    frame::setStatusText(QString());
    if (!lauf.ok) {
        frame::basemsgbox(QStringLiteral("Die Preise wurden nicht gespeichert.\n") + lauf.fehler, frame::IconStop,
                          QStringLiteral("VK-Preise erfassen"));
        return false;
    }
    frame::appContext().refresh.laktualisieren = true;
    frame::appContext().refresh.labfrageneu = true;
    emit frame::appEvents().listRefreshRequested();
    // Both signals go out before accept(), and after the refresh flags, which receivers may read
    // while the signal is being delivered.
    emit frame::appEvents().fullQueryRequested();
    accept();
    return true;
}

}  // namespace mivo::articles::prices
