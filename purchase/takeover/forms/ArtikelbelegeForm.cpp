/*
 * Lists the purchase documents that hold one article, after first offering to make a new one. All
 * of this runs in the constructor, so a caller has to ask `geoeffnet()` afterwards whether there
 * is a form to show. Row r of the grid stands for entry r of `liste_`, which is how a double click
 * finds its document; both are therefore refilled together, also each time the opened window is
 * activated.
 */
#include "purchase/takeover/forms/ArtikelbelegeForm.h"

#include "frame/dialogs/MessageService.h"
#include "frame/errors/Geschuetzt.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"
#include "ui/base/BaseButton.h"

#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>

namespace mivo::purchase::takeover::forms {

namespace Art = mivo::fields::artikel;

namespace {
QString jaNein(bool b) { return b ? QStringLiteral("Ja  ") : QStringLiteral("Nein"); }
QString datum(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : QString(); }
}  // namespace

// The sign of the article id is dropped, so -4711 and 4711 mean the same article. Any `art` other
// than 1 is treated as 0, the purchase order.
ArtikelbelegeForm::ArtikelbelegeForm(const ui::FormSetup& setup, qint64 artid, int art, qint64 adrid, ArtikelbelegDialoge dialoge,
                                     BelegOeffnen oeffnen, QWidget* parent)
    : StandardForm2(setup, parent), artid_(artid < 0 ? -artid : artid), art_(art == 1 ? 1 : 0), oeffnen_(std::move(oeffnen)) {
    setObjectName(QStringLiteral("bestell2"));
    autosperr = false;
    const QString titel = artikelbelegTitel(art_);
    setWindowTitle(titel);
    titleLabel()->setText(titel);
    cancelButton()->hide();
    db::Database& db = session().database();
    if (db.scalar(db::sqlText(u"SELECT COUNT(*) FROM {} WHERE {} = ?", Art::kTable, Art::art_nid), {artid_}).toInt() == 0) {
        // Returning here leaves `grid` null and `geoeffnet_` false.
        frame::basemsgbox(QStringLiteral("fehler"), frame::IconStop);
        return;
    }
    grid = new QTableWidget(0, 6, this);
    grid->setHorizontalHeaderLabels({QStringLiteral("Bestellnr"), QStringLiteral("Lieferant"), QStringLiteral("Datum"), QStringLiteral("Lieferdatum"),
                                     art_ == 0 ? QStringLiteral("bestellt") : QStringLiteral("Anfrage"),
                                     art_ == 0 ? QStringLiteral("Wareneingang") : QStringLiteral("Preis")});
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->verticalHeader()->hide();
    contentLayout()->addWidget(grid, 1);
    connect(grid, &QTableWidget::cellDoubleClicked, this,
            [this](int zeile, int) { frame::geschuetzt(windowTitle(), [&] { doppelklick(zeile); }); });
    aktualisieren();
    if (frame::basemsgbox(QStringLiteral("Möchten Sie eine neue ") + titel + QStringLiteral(" erstellen ?"),
                          frame::ButtonsYesNo | frame::IconQuestion, QStringLiteral("Neu")) == frame::ResultYes) {
        if (const std::optional<qint64> neu = artikelbelegAnlegen(db, artid_, art_, adrid, dialoge); neu && oeffnen_)
            oeffnen_(*neu, true);
        // Reached after Yes whether or not a document was made: `init` is not called and the list
        // is not shown.
        return;
    }
    resize(760, 420);
    // Set last, so that an activation is answered with a refresh only once the grid and the list
    // exist.
    geoeffnet_ = init();
}

// Needs the grid. Every cell gets a new item; `setItem` takes ownership and deletes the item it
// replaces, so repeated refreshes do not pile up.
void ArtikelbelegeForm::aktualisieren() {
    liste_ = artikelbelege(session().database(), artid_, art_);
    grid->setRowCount(int(liste_.size()));
    for (int r = 0; r < grid->rowCount(); ++r) {
        const Artikelbeleg& b = liste_[std::size_t(r)];
        const QStringList werte{b.nummer, b.lieferant, datum(b.datum), datum(b.lieferdatum), jaNein(b.gesendet), jaNein(b.erledigt)};
        for (int c = 0; c < 6; ++c) {
            auto* item = new QTableWidgetItem(werte[c]);
            item->setForeground(b.ueberfaellig() ? QColor(255, 0, 0) : QColor(Qt::black));
            grid->setItem(r, c, item);
        }
    }
    grid->resizeColumnsToContents();
}

void ArtikelbelegeForm::doppelklick(int zeile) {
    // The row must still lie within the list. The flag false marks an existing document, while the
    // constructor passes true for one just made.
    if (zeile >= 0 && zeile < int(liste_.size()) && oeffnen_)
        oeffnen_(liste_[std::size_t(zeile)].besid, false);
}

bool ArtikelbelegeForm::event(QEvent* e) {
    // After an early return from the constructor there is no grid to fill, which the flag guards
    // against. The base class gets the event in either case.
    if (e->type() == QEvent::WindowActivate && geoeffnet_)
        aktualisieren();
    return StandardForm2::event(e);
}

}  // namespace mivo::purchase::takeover::forms
