/*
 * Shows an article's price history in stages: preisverlauf() reads liste_, sorting reorders liste_
 * itself, and the search yields treffer_, the indexes into liste_ that the grid displays.
 * aufbauen() runs all stages, sortierenNach() starts at the sorting and suchen() does the last one
 * only. Because treffer_ holds indexes, it must be computed anew whenever liste_ is read or
 * reordered. A grid row leads back to its position through listenzeile().
 */
#include "articles/prices/forms/PreisverlaufDialog.h"

#include "articles/prices/Preisverlauf.h"
#include "articles/prices/XlsxExport.h"
#include "articles/prices/forms/ListenTabelle.h"
#include "frame/dialogs/MessageService.h"
#include "frame/forms/Dateiwahl.h"
#include "frame/nav/EntryForms.h"

#include <QDesktopServices>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

namespace mivo::articles::prices {

PreisverlaufDialog::PreisverlaufDialog(db::Database& db, qint64 artikel, qint64 lieferant, QWidget* parent)
    : QDialog(parent), db_(db), artikel_(artikel), lieferant_(lieferant) {
    setObjectName(QStringLiteral("preisverlauf"));
    setWindowTitle(QStringLiteral("Preisverlauf"));
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    setSizeGripEnabled(true);
    resize(1000, 500);
    // A public member, so a caller can replace how the file is shown; the export button skips it
    // when it is empty.
    anzeigen = [](const QString& datei) { QDesktopServices::openUrl(QUrl::fromLocalFile(datei)); };
    auto* layout = new QVBoxLayout(this);
    ueberschrift = new QLabel(artikelKurzname(db_, artikel_), this);
    ueberschrift->setObjectName(QStringLiteral("Label1"));
    QFont f = ueberschrift->font();
    f.setBold(true);
    ueberschrift->setFont(f);
    layout->addWidget(ueberschrift);
    auto* suchzeile = new QHBoxLayout;
    suchzeile->addWidget(new QLabel(QStringLiteral("Suchen"), this));
    suche = new QLineEdit(this);
    suche->setObjectName(QStringLiteral("suchen"));
    suchzeile->addWidget(suche, 1);
    layout->addLayout(suchzeile);
    grid = new ListenTabelle(this);
    grid->setObjectName(QStringLiteral("grid1"));
    layout->addWidget(grid, 1);
    auto* knoepfe = new QHBoxLayout;
    btnExport = new QPushButton(QStringLiteral("Export"), this);
    btnExport->setObjectName(QStringLiteral("btnExport"));
    btnSchliessen = new QPushButton(QStringLiteral("Schließen"), this);
    btnSchliessen->setObjectName(QStringLiteral("btnAbbrechen"));
    knoepfe->addWidget(btnExport);
    knoepfe->addStretch(1);
    knoepfe->addWidget(btnSchliessen);
    layout->addLayout(knoepfe);

    connect(suche, &QLineEdit::textChanged, this, &PreisverlaufDialog::suchen);
    connect(grid->horizontalHeader(), &QHeaderView::sectionClicked, this, &PreisverlaufDialog::sortierenNach);
    connect(grid, &QTableWidget::cellDoubleClicked, this, [this](int zeile, int) {
        // The grid row is not the list index once a search has narrowed the list, so it is
        // translated first; a negative result means no list row.
        const int i = grid->listenzeile(zeile);
        if (i < 0)
            return;
        nav::openEntryForm({QStringLiteral("position2"), {liste_.positionen[std::size_t(i)]}, true, false});
        aufbauen();
    });
    connect(btnExport, &QPushButton::clicked, this, [this] {
        const QString datei = frame::dateiSpeichern(this, QStringLiteral("Exportieren"), QStringLiteral("export.xlsx"),
                                                    QStringLiteral("Excel-Arbeitsmappe (*.xlsx)"));
        // The tests run left to right: an empty file name writes nothing, and a failed export is
        // not opened.
        if (!datei.isEmpty() && exportieren(datei) && anzeigen)
            anzeigen(datei);
    });
    connect(btnSchliessen, &QPushButton::clicked, this, &QDialog::reject);
    // Comes last because it reads the search box and fills the grid, which must both exist.
    aufbauen();
}

// ActivationChange also arrives when the window loses activation; isActiveWindow() lets only the
// gain through, and isVisible() keeps a hidden dialog from reading.
void PreisverlaufDialog::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    // Back from a dialog opened from here the list is read again.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && isVisible())
        aufbauen();
}

// Returns 0 when no row is current.
qint64 PreisverlaufDialog::aktuellePosition() const {
    const int i = grid->listenzeile(grid->currentRow());
    return i < 0 ? 0 : liste_.positionen[std::size_t(i)];
}

void PreisverlaufDialog::aufbauen() {
    // Taken before liste_ is replaced, because the grid still maps its rows to indexes of the old
    // list.
    const qint64 vorher = aktuellePosition();
    liste_ = preisverlauf(db_, artikel_, lieferant_);
    // -1 means no header has been clicked yet, and the order from preisverlauf() is kept.
    if (sortSpalte_ >= 0)
        sortieren(liste_, sortSpalte_, absteigend_);
    // The prefix is needed: inside the class, the member suchen() hides the free function of the
    // same name.
    treffer_ = prices::suchen(liste_, suche->text());
    zeigen();
    // If the former position is gone or filtered out, nothing matches and the current row stays as
    // zeigen() left it.
    for (int r = 0; r < grid->rowCount(); ++r)
        if (liste_.positionen[std::size_t(grid->listenzeile(r))] == vorher)
            grid->setCurrentCell(r, 0);
}

void PreisverlaufDialog::zeigen() {
    grid->zeigen(liste_, treffer_);
    if (grid->rowCount() > 0 && grid->currentRow() < 0)
        grid->setCurrentCell(0, 0);
}

void PreisverlaufDialog::sortierenNach(int spalte) {
    // Compared before sortSpalte_ is overwritten. Clicking column 3 three times gives ascending,
    // descending, ascending; a click on column 5 then starts ascending again.
    absteigend_ = spalte == sortSpalte_ ? !absteigend_ : false;
    sortSpalte_ = spalte;
    sortieren(liste_, spalte, absteigend_);
    // Sorting moved the rows, so the old indexes in treffer_ would point at other positions.
    treffer_ = prices::suchen(liste_, suche->text());
    zeigen();
    if (grid->rowCount() > 0)
        grid->setCurrentCell(0, 0);
}

// Works on the list already in memory, so typing does not read the database; the first hit becomes
// current.
void PreisverlaufDialog::suchen(const QString& text) {
    treffer_ = prices::suchen(liste_, text);
    zeigen();
    if (grid->rowCount() > 0)
        grid->setCurrentCell(0, 0);
}

bool PreisverlaufDialog::exportieren(const QString& datei) {
    QString fehler;
    if (!xlsxSchreiben(datei, liste_, treffer_, fehler)) {
        frame::basemsgbox(fehler, frame::IconStop, QStringLiteral("Exportieren"));
        return false;
    }
    return true;
}

}  // namespace mivo::articles::prices
