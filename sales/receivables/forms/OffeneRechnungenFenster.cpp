/*
 * Shows a customer's open invoices in a modal table with their total. offeneRechnungenZeigen()
 * loads the list first and opens the window only if there is something in it; the constructor then
 * fills the table once from that list, adding up the total on the way, and nothing is reloaded
 * while it is open.
 */
#include "sales/receivables/forms/OffeneRechnungenFenster.h"

#include <QDate>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace mivo::sales::forms {

namespace {

// Swaps the decimal point for a comma: "1234.50" becomes "1234,50".
QString betrag(const db::Decimal& d) { return d.toString(2).replace(QLatin1Char('.'), QLatin1Char(',')); }
// A missing date gives an empty cell.
QString datum(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : QString(); }

}  // namespace

OffeneRechnungenFenster::OffeneRechnungenFenster(const std::vector<offene::OffeneRechnung>& rechnungen, QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("offeneRechnungen"));
    setWindowTitle(QStringLiteral("Offene Rechnungen"));
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    grid_ = new QTableWidget(int(rechnungen.size()), 5, this);
    grid_->setObjectName(QStringLiteral("grid"));
    grid_->setHorizontalHeaderLabels({QStringLiteral("Rechnung"), QStringLiteral("Datum"), QStringLiteral("Fällig"),
                                      QStringLiteral("Mahnstufe"), QStringLiteral("Offen")});
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->verticalHeader()->hide();
    // Taken once before the loop, so every row is measured against the same day even around
    // midnight.
    const QDate heute = QDate::currentDate();
    db::Decimal summe;
    for (int r = 0; r < int(rechnungen.size()); ++r) {
        const offene::OffeneRechnung& o = rechnungen[std::size_t(r)];
        const QString texte[] = {o.nummer, datum(o.datum), datum(o.faellig), QString::number(o.mahnstufe), betrag(o.offen)};
        for (int c = 0; c < 5; ++c) {
            auto* item = new QTableWidgetItem(texte[c]);
            // Dunning level and amount, columns 3 and 4, are right-aligned like figures.
            if (c >= 3)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // Tested for each cell, so the whole row turns red. Due yesterday is overdue, due
            // today is not, and an invoice without a due date is never marked.
            if (o.faellig.isValid() && o.faellig < heute)
                item->setForeground(QColor(255, 0, 0));  // overdue, as the open-items list shows it
            // The table takes ownership of the item.
            grid_->setItem(r, c, item);
        }
        // The sum is kept as a decimal and formatted only at the end, so it adds the amounts
        // themselves and not their displayed texts.
        db::Decimal::add(summe, o.offen, summe);
    }
    grid_->resizeColumnsToContents();
    layout->addWidget(grid_);
    auto* unten = new QHBoxLayout;
    auto* summenText = new QLabel(QStringLiteral("Summe offen: %1").arg(betrag(summe)), this);
    summenText->setObjectName(QStringLiteral("summe"));
    unten->addWidget(summenText);
    unten->addStretch();
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("ok"));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    unten->addWidget(ok);
    layout->addLayout(unten);
    // At least 480 wide, more if the layout asks for it.
    resize(std::max(sizeHint().width(), 480), 320);
}

bool offeneRechnungenZeigen(db::Database& database, qint64 adrid, QWidget* parent) {
    const std::vector<offene::OffeneRechnung> rechnungen = offene::offeneRechnungen(database, adrid);
    if (rechnungen.empty())
        return false;
    OffeneRechnungenFenster fenster(rechnungen, parent);
    // Blocks until the window is closed. The true returned afterwards means that it was shown,
    // whichever way the user closed it.
    fenster.exec();
    return true;
}

}  // namespace mivo::sales::forms
