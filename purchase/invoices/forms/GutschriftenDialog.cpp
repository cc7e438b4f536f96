/*
 * Shows a list of vouchers with a tick box each and hands back the list with the ticks the user
 * set. The constructor loads the vouchers once through weitereBelege and builds one table row per
 * entry. From then on the ticks live only in the table, and belege() merges them into a copy of
 * the loaded list. Nothing is written to the database here, so the caller has to act on the
 * result.
 */
#include "purchase/invoices/forms/GutschriftenDialog.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLocale>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace mivo::purchase::invoices {

GutschriftenDialog::GutschriftenDialog(db::Database& db, qint64 adrid, qint64 ergid, QWidget* parent)
    : QDialog(parent), belege_(weitereBelege(db, adrid, ergid)) {
    setObjectName(QStringLiteral("gutschriften"));
    setWindowTitle(QStringLiteral("Weitere Gutschriften"));
    liste = new QTableWidget(int(belege_.size()), 5, this);
    liste->setObjectName(QStringLiteral("liste"));
    liste->setHorizontalHeaderLabels(
        {QString(), QStringLiteral("Art"), QStringLiteral("Nr."), QStringLiteral("Datum"), QStringLiteral("Betrag")});
    liste->verticalHeader()->hide();
    liste->setEditTriggers(QAbstractItemView::NoEditTriggers);
    liste->horizontalHeader()->setStretchLastSection(true);
    // Row i must stay entry i of belege_, because belege() matches them by position; sorting the
    // table would assign ticks to the wrong voucher.
    for (int i = 0; i < int(belege_.size()); ++i) {
        const WeitererBeleg& b = belege_[std::size_t(i)];
        auto* haken = new QTableWidgetItem;
        haken->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
        haken->setCheckState(b.verrechnet ? Qt::Checked : Qt::Unchecked);
        haken->setData(Qt::UserRole, b.id);
        liste->setItem(i, 0, haken);
        // The amount follows the default locale, so 1234.5 reads "1.234,50" under a German one.
        const QStringList werte{b.gutschrift ? QStringLiteral("Gutschrift") : QStringLiteral("Rechnung"), b.nummer,
                                b.datum.toString(QStringLiteral("dd.MM.yyyy")), QLocale().toString(b.brutto.toString(2).toDouble(), 'f', 2)};
        for (int c = 0; c < werte.size(); ++c)
            liste->setItem(i, c + 1, new QTableWidgetItem(werte[c]));
        // Paid vouchers are only greyed; their tick box in column 0 stays usable.
        if (b.bezahlt)
            for (int c = 1; c < 5; ++c)
                liste->item(i, c)->setForeground(Qt::gray);
    }
    auto* knoepfe = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    knoepfe->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    knoepfe->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Abbrechen"));
    connect(knoepfe, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(knoepfe, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(liste);
    layout->addWidget(knoepfe);
    resize(560, 360);
}

// Finds the row by the id stored in the tick item; an unknown id changes nothing.
void GutschriftenDialog::ankreuzen(qint64 id, bool an) {
    for (int i = 0; i < liste->rowCount(); ++i)
        if (liste->item(i, 0)->data(Qt::UserRole).toLongLong() == id)
            liste->item(i, 0)->setCheckState(an ? Qt::Checked : Qt::Unchecked);
}

// Reflects the current ticks whether the dialog was accepted or cancelled, so check the dialog's
// result first.
std::vector<WeitererBeleg> GutschriftenDialog::belege() const {
    std::vector<WeitererBeleg> ergebnis = belege_;
    for (int i = 0; i < liste->rowCount() && i < int(ergebnis.size()); ++i)
        ergebnis[std::size_t(i)].verrechnet = liste->item(i, 0)->checkState() == Qt::Checked;
    return ergebnis;
}

}  // namespace mivo::purchase::invoices
