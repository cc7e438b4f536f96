/*
 * Offers the purchase orders of a sales document for selection and shows the positions of the
 * current one. The constructor reads the orders once into alle_; filtern narrows them by supplier
 * into gezeigt_ without asking the database again. Row r of the upper table is gezeigt_[r], and
 * both positionenZeigen and the OK button rely on that to find the order. Positions are queried
 * afresh whenever the current cell changes.
 */
#include "purchase/materials/forms/UebbestellDialog.h"

#include "purchase/materials/Materfzeilen.h"

#include <QDate>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace mivo::purchase::materials {

namespace {
// Common setup for both tables: whole rows are selected, one at a time, and cells cannot be
// edited. The parent widget owns the table.
QTableWidget* tabelle(QWidget* eltern, const QStringList& koepfe, const QString& name) {
    auto* t = new QTableWidget(eltern);
    t->setObjectName(name);
    t->setColumnCount(int(koepfe.size()));
    t->setHorizontalHeaderLabels(koepfe);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    QFont klein = t->font();
    klein.setPointSize(8);
    t->setFont(klein);
    return t;
}
// An invalid date, such as a delivery date not set, gives an empty cell.
QString datum(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : QString(); }
QString janein(bool b) { return b ? QStringLiteral("Ja") : QStringLiteral("Nein"); }
}  // namespace

UebbestellDialog::UebbestellDialog(db::Database& db, qint64 naufid, bool nurOffene, qint64 lieferant, QWidget* parent)
    : QDialog(parent), db_(db), alle_(uebbestellListe(db, naufid, nurOffene, lieferant)) {
    setObjectName(QStringLiteral("uebbestell"));
    setWindowTitle(QStringLiteral("Bestellungen"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    setModal(true);
    resize(900, 520);
    auto* layout = new QVBoxLayout(this);
    auto* kopf = new QHBoxLayout;
    kopf->addWidget(new QLabel(QStringLiteral("Suchen nach Lieferant"), this));
    suchen = new QLineEdit(this);
    suchen->setObjectName(QStringLiteral("txtSuchen"));
    kopf->addWidget(suchen, 1);
    layout->addLayout(kopf);
    bestellungen = tabelle(this, {QStringLiteral("Bestellnr"), QStringLiteral("Projekt"), QStringLiteral("Lieferant"), QStringLiteral("Datum"),
                                  QStringLiteral("Lieferdatum"), QStringLiteral("Bestellt"), QStringLiteral("Wareneingang")},
                           QStringLiteral("grid1"));
    positionen = tabelle(this, {QStringLiteral("Pos"), QStringLiteral("Menge"), QStringLiteral("Geliefert"), QStringLiteral("Übernommen"),
                                QStringLiteral("Bezeichnung")},
                         QStringLiteral("grid2"));
    positionen->horizontalHeader()->setSectionResizeMode(4, QHeaderView::Stretch);
    layout->addWidget(bestellungen, 3);
    layout->addWidget(positionen, 2);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch(1);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    auto* abbrechen = new QPushButton(QStringLiteral("Abbrechen"), this);
    ok->setObjectName(QStringLiteral("cmdOk"));
    knoepfe->addWidget(ok);
    knoepfe->addWidget(abbrechen);
    layout->addLayout(knoepfe);
    connect(suchen, &QLineEdit::textChanged, this, &UebbestellDialog::filtern);
    connect(bestellungen, &QTableWidget::currentCellChanged, this, &UebbestellDialog::positionenZeigen);
    // With no current row, for example when the filter matches nothing, the dialog is still
    // accepted and both ids keep their initial 0. An accepted result therefore does not prove that
    // an order was chosen; nbesid() has to be checked as well.
    connect(ok, &QPushButton::clicked, this, [this] {
        const int r = bestellungen->currentRow();
        if (r >= 0 && r < int(gezeigt_.size())) {
            nbesid_ = gezeigt_[std::size_t(r)].besid;
            nlieferant_ = gezeigt_[std::size_t(r)].lieferantId;
        }
        accept();
    });
    connect(abbrechen, &QPushButton::clicked, this, [this] {
        nbesid_ = nlieferant_ = 0;
        reject();
    });
    // First fill, with an empty search text. It comes after the connections and after both tables
    // exist, because filtern writes to the one and positionenZeigen to the other.
    filtern();
}

void UebbestellDialog::filtern() {
    // The list is replaced before the table is touched: changing the row count or current cell can
    // fire currentCellChanged, and positionenZeigen must then look up the new list.
    gezeigt_ = nachLieferant(alle_, suchen->text());
    const QDate heute = QDate::currentDate();
    bestellungen->setRowCount(int(gezeigt_.size()));
    for (int r = 0; r < int(gezeigt_.size()); ++r) {
        const BestellWahlZeile& z = gezeigt_[std::size_t(r)];
        const QStringList texte{z.bestellnr, z.projekt, z.lieferant, datum(z.datum), datum(z.lieferdatum), janein(z.bestellt), janein(z.erledigt)};
        for (int c = 0; c < int(texte.size()); ++c) {
            auto* item = new QTableWidgetItem(texte[c]);
            // An overdue order is red across the whole row. The date is taken once above, so all
            // rows are judged against the same day.
            if (z.ueberfaellig(heute))
                item->setForeground(QColor(255, 0, 0));
            bestellungen->setItem(r, c, item);
        }
    }
    bestellungen->resizeColumnsToContents();
    if (!gezeigt_.empty())
        bestellungen->setCurrentCell(0, 0);
    // Needed although setCurrentCell can trigger it too: if cell 0,0 was already current no signal
    // is sent, and the positions of the previous order would stay visible. With no hits this call
    // empties the lower table.
    positionenZeigen();
}

void UebbestellDialog::positionenZeigen() {
    const int r = bestellungen->currentRow();
    // Row -1 (nothing current) or a row beyond the list yields no positions, which clears the
    // table instead of reading outside gezeigt_.
    const auto pos = r >= 0 && r < int(gezeigt_.size()) ? bestellpositionen(db_, gezeigt_[std::size_t(r)].besid)
                                                         : std::vector<BestellPosZeile>{};
    positionen->setRowCount(int(pos.size()));
    for (int i = 0; i < int(pos.size()); ++i) {
        const BestellPosZeile& p = pos[std::size_t(i)];
        const QStringList texte{p.pos, zahlText(p.menge).left(9), zahlText(p.geliefert), zahlText(p.uebernommen), p.bezeichnung};
        for (int c = 0; c < int(texte.size()); ++c)
            positionen->setItem(i, c, new QTableWidgetItem(texte[c]));
    }
}

}  // namespace mivo::purchase::materials
