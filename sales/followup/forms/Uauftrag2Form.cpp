/*
 * Lets the user pick one of the documents linked to a position. The constructor creates widgets
 * and signals first and calls aufbauen last; aufbauen reads liste_, fills the grid from it and has
 * knoepfe set the buttons. Grid row r and liste_.zeilen[r] belong together, so a choice goes from
 * the row number back to the entry. The outcome stays in nauftrag_: an id from belegWaehlen, 0
 * when the list reports no link, -1 after reject.
 */
#include "sales/followup/forms/Uauftrag2Form.h"

#include "frame/dialogs/MessageService.h"
#include "frame/errors/Geschuetzt.h"
#include "ui/base/BaseButton.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QTableWidget>
#include <QVBoxLayout>

namespace mivo::sales::followup::forms {

namespace {

// Column numbers of the grid; their order must match the header labels and the column count of 5
// in the constructor.
enum Spalte { kVorgang, kNr, kDatum, kMenge, kLieferende };

QTableWidgetItem* zelle(const QString& text) {
    auto* item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    return item;
}

QString datum(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : QString(); }

void nochNichtMoeglich() { frame::basemsgbox(QStringLiteral("noch nicht möglich"), frame::IconInformation); }

}  // namespace

Uauftrag2Form::Uauftrag2Form(db::Database& database, qint64 adtid, int art, VorgaengeZiele ziele, QWidget* parent)
    : QDialog(parent), db_(database), adtid_(adtid), art_(art), ziele_(std::move(ziele)) {
    setObjectName(QStringLiteral("uauftrag2"));
    setWindowTitle(QStringLiteral("Vorgänge"));
    setModal(true);
    setSizeGripEnabled(true);

    grid = new QTableWidget(0, 5, this);
    grid->setHorizontalHeaderLabels(
        {QStringLiteral("Vorgang"), QStringLiteral("Nr."), QStringLiteral("Datum"), QStringLiteral("Menge"), QStringLiteral("Lieferenddatum")});
    // The hidden columns are still filled by aufbauen, so showing them needs no further data.
    grid->setColumnHidden(kMenge, true);
    grid->setColumnHidden(kLieferende, true);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->verticalHeader()->hide();
    grid->horizontalHeader()->setStretchLastSection(true);
    connect(grid, &QTableWidget::cellDoubleClicked, this,
            [this](int row, int) { frame::geschuetzt(QStringLiteral("Position"), [&] { positionWaehlen(row); }); });
    // knoepfe uses buttons created further down. The grid has no rows until aufbauen runs at the
    // end, so the signal cannot arrive before they exist.
    connect(grid, &QTableWidget::currentCellChanged, this, [this] { knoepfe(); });

    alle = new QCheckBox(QStringLiteral("alle verw. Vorgänge anzeigen"), this);
    connect(alle, &QCheckBox::toggled, this, [this] { frame::geschuetzt(QStringLiteral("Vorgänge"), [this] { aufbauen(); }); });

    vorgang = new ui::BaseButton(QStringLiteral("Vorgang"), this);
    abbrechen = new ui::BaseButton(QStringLiteral("Abbrechen"), this);
    neu = new ui::BaseButton(QStringLiteral("Neu"), this);
    loeschen = new ui::BaseButton(QStringLiteral("Löschen"), this);
    vorgang->setDefault(true);
    connect(vorgang, &QPushButton::clicked, this, [this] { frame::geschuetzt(QStringLiteral("Vorgang"), [this] { belegWaehlen(); }); });
    connect(abbrechen, &QPushButton::clicked, this, &Uauftrag2Form::reject);
    connect(neu, &QPushButton::clicked, this, [this] {
        nochNichtMoeglich();
        frame::geschuetzt(QStringLiteral("Vorgänge"), [this] { aufbauen(); });
    });
    connect(loeschen, &QPushButton::clicked, this, [] { nochNichtMoeglich(); });

    auto* unten = new QHBoxLayout;
    unten->addWidget(alle);
    unten->addStretch(1);
    for (QPushButton* b : {static_cast<QPushButton*>(vorgang), static_cast<QPushButton*>(neu), static_cast<QPushButton*>(loeschen),
                           static_cast<QPushButton*>(abbrechen)})
        unten->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grid, 1);
    layout->addLayout(unten);
    resize(520, 300);
    aufbauen();
}

void Uauftrag2Form::aufbauen() {
    // A ticked box passes -1 in place of the position kind art_, which lifts the restriction to
    // that kind.
    liste_ = vorgaengeliste(db_, adtid_, alle->isChecked() ? -1 : art_);
    grid->setRowCount(int(liste_.zeilen.size()));
    for (int r = 0; r < int(liste_.zeilen.size()); ++r) {
        const PositionsBeleg& z = liste_.zeilen[size_t(r)];
        grid->setItem(r, kVorgang, zelle(z.vorgang));
        grid->setItem(r, kNr, zelle(z.nr));
        grid->setItem(r, kDatum, zelle(datum(z.datum)));
        // The decimal point becomes a comma, so a text like 12.500 is shown as 12,500.
        grid->setItem(r, kMenge, zelle(z.menge.toString(3).replace(u'.', u',')));
        grid->setItem(r, kLieferende, zelle(datum(z.lieferende)));
    }
    grid->resizeColumnsToContents();
    if (grid->rowCount() > 0)
        grid->selectRow(0);
    // verknuepft is a flag of its own, not a test for empty rows. The first call comes from the
    // constructor, so this message can appear before the dialog itself, and nauftrag() then
    // already answers 0.
    if (!liste_.verknuepft) {
        nauftrag_ = 0;
        frame::basemsgbox(QStringLiteral("Keine Vorgänge gefunden"), frame::IconExclamation, QStringLiteral("Keine Vorgänge"));
    }
    // Called explicitly because selecting row 0 need not report a change when row 0 was current
    // already, while the entry behind it may be a different one.
    knoepfe();
}

void Uauftrag2Form::knoepfe() {
    const int r = grid->currentRow();
    // Needs a row of the list whose adtid is set; "Vorgang" below is content with the row alone.
    loeschen->setEnabled(r >= 0 && r < int(liste_.zeilen.size()) && liste_.zeilen[size_t(r)].adtid > 0);
    vorgang->setEnabled(r >= 0 && r < int(liste_.zeilen.size()));
}

void Uauftrag2Form::belegWaehlen() {
    const int r = grid->currentRow();
    if (r < 0 || r >= int(liste_.zeilen.size()))
        return;
    // The answer is stored before the callback runs, and the dialog closes only after the callback
    // returns. An unset callback is skipped and the id is still answered.
    nauftrag_ = liste_.zeilen[size_t(r)].aufid;
    if (ziele_.belegOeffnen)
        ziele_.belegOeffnen(nauftrag_);
    QDialog::accept();
}

// Leaves nauftrag_ alone and the dialog open, so further positions can be opened from the same
// list.
void Uauftrag2Form::positionWaehlen(int row) {
    if (row < 0 || row >= int(liste_.zeilen.size()))
        return;
    const PositionsBeleg& z = liste_.zeilen[size_t(row)];
    if (ziele_.positionOeffnen)
        ziele_.positionOeffnen(z.adtid, z.aufid);
}

// QDialog routes Escape and the close box through this virtual too, so they replace an earlier 0
// or id with -1 as "Abbrechen" does.
void Uauftrag2Form::reject() {
    nauftrag_ = -1;
    QDialog::reject();
}

}  // namespace mivo::sales::followup::forms
