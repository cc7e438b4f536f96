/*
 * Shows the reservations of one week as a read-only table and opens the order behind a row on a
 * double click. The rows are read once, when the form is built, and kept in zeilen_, because the
 * table holds only display text and the order id has to come from there.
 */
#include "production/capacity/forms/KapadetailsForm.h"

#include "frame/nav/EntryForms.h"
#include "production/capacity/forms/Tabellen.h"

#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

namespace mivo::production::capacity::forms {

KapadetailsForm::KapadetailsForm(db::Database& db, int kw, int jahr, QWidget* parent) : QDialog(parent), zeilen_(kapadetails(db, kw, jahr)) {
    setObjectName(QStringLiteral("kapadetails"));
    setWindowTitle(QStringLiteral("Kapazitätsdetails"));
    auto* l = new QVBoxLayout(this);
    titel_ = new QLabel(kapadetailsTitel(kw, jahr), this);
    QFont f = titel_->font();
    f.setBold(true);
    titel_->setFont(f);
    l->addWidget(titel_);
    liste_ = leseliste({QStringLiteral("kapagruppe"), QStringLiteral("nr"), QStringLiteral("kunde"), QStringLiteral("betreff"),
                        QStringLiteral("reserviert")},
                       this);
    // Table row i is zeilen_[i]. oeffnen() relies on this, so sorting or filtering the table alone
    // would open the wrong order.
    for (const Reservierungszeile& z : zeilen_)
        zeileAnfuegen(liste_, {z.kapagruppe, z.nr, z.kunde, z.betreff, QString::number(z.reserviert, 'f', 2)});
    anpassen(liste_);
    connect(liste_, &QTableWidget::cellDoubleClicked, this, [this](int r, int) { oeffnen(r); });
    l->addWidget(liste_, 1);
    resize(640, 400);
}

void KapadetailsForm::oeffnen(int zeile) {
    // Also covers direct calls with a row outside the list, for instance on an empty week; nothing
    // happens then.
    if (zeile < 0 || zeile >= int(zeilen_.size()))
        return;
    nav::openEntryForm({QStringLiteral("auftrag"), {zeilen_[std::size_t(zeile)].aufid}});
}

}  // namespace mivo::production::capacity::forms
