/*
 * Offers the production orders of one line in a modal table and turns the user's choice into a
 * single number. The constructor loads the orders and fills the table and ids_ side by side, so
 * that a table row can later be turned back into an order id. The buttons and the double click set
 * antwort_ before the dialog ends, and ufauftrag reads it after exec() returns. An empty list is
 * noted in leer_, which lets ufauftrag answer without showing anything.
 */
#include "production/papers/forms/FertigungsauftragAuswahlForm.h"

#include "production/papers/Fertigungsauftrag.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace mivo::production::papers::forms {

FertigungsauftragAuswahlForm::FertigungsauftragAuswahlForm(db::Database& db, qint64 stunid, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("ufauftrag"));
    setWindowTitle(QStringLiteral("Fertigungsaufträge"));
    const std::vector<Linienauftrag> auftraege = auftraegeDerZeile(db, stunid);
    leer_ = auftraege.empty();
    if (leer_)
        antwort_ = 0;
    auto* layout = new QVBoxLayout(this);
    zeilen = new QTableWidget(int(auftraege.size()), 4, this);
    zeilen->setHorizontalHeaderLabels({QStringLiteral("Nummer"), QStringLiteral("Bezeichnung"), QStringLiteral("in Fertigung seit"), QStringLiteral("fertig am")});
    zeilen->setEditTriggers(QAbstractItemView::NoEditTriggers);
    zeilen->setSelectionBehavior(QAbstractItemView::SelectRows);
    zeilen->setSelectionMode(QAbstractItemView::SingleSelection);
    zeilen->verticalHeader()->hide();
    zeilen->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    const QLocale de(QLocale::German);
    for (int r = 0; r < int(auftraege.size()); ++r) {
        const Linienauftrag& a = auftraege[std::size_t(r)];
        // ids_ grows in step with the table rows, so row r belongs to ids_[r]. Sorting the table
        // by column would break this link.
        ids_.push_back(a.farnid);
        zeilen->setItem(r, 0, new QTableWidgetItem(a.nummer));
        zeilen->setItem(r, 1, new QTableWidgetItem(a.bez));
        // An invalid date leaves its cell blank.
        zeilen->setItem(r, 2, new QTableWidgetItem(a.infert.isValid() ? de.toString(a.infert, QStringLiteral("dd.MM.yyyy")) : QString()));
        zeilen->setItem(r, 3, new QTableWidgetItem(a.fertig.isValid() ? de.toString(a.fertig, QStringLiteral("dd.MM.yyyy")) : QString()));
    }
    // Selecting the first row also makes it the current row, so OK works without a click.
    if (!ids_.empty())
        zeilen->selectRow(0);
    layout->addWidget(zeilen);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    ok = new QPushButton(QStringLiteral("OK"), this);
    neu = new QPushButton(QStringLiteral("Neu"), this);
    abbrechen = new QPushButton(QStringLiteral("Abbrechen"), this);
    knoepfe->addWidget(ok);
    knoepfe->addWidget(neu);
    knoepfe->addWidget(abbrechen);
    layout->addLayout(knoepfe);
    connect(ok, &QPushButton::clicked, this, &FertigungsauftragAuswahlForm::waehlen);
    connect(zeilen, &QTableWidget::cellDoubleClicked, this, &FertigungsauftragAuswahlForm::waehlen);
    connect(neu, &QPushButton::clicked, this, [this] {
        antwort_ = 0;
        accept();
    });
    connect(abbrechen, &QPushButton::clicked, this, &QDialog::reject);
    // Closing the window answers -1 as Abbrechen does.
    connect(this, &QDialog::rejected, this, [this] { antwort_ = -1; });
    resize(600, 300);
}

void FertigungsauftragAuswahlForm::waehlen() {
    const int r = zeilen->currentRow();
    // Without a current row the dialog stays open and antwort_ keeps its value.
    if (r < 0 || r >= int(ids_.size()))
        return;
    // With ids_ holding 41 and 57, current row 1 answers 57.
    antwort_ = ids_[std::size_t(r)];
    accept();
}

qint64 ufauftrag(db::Database& db, qint64 stunid, QWidget* parent) {
    FertigungsauftragAuswahlForm f(db, stunid, parent);
    // Returns the same 0 as "Neu", so a caller treats a line without orders like a wish for a new
    // one.
    if (f.leer())
        return 0;
    f.exec();
    return f.antwort();
}

}  // namespace mivo::production::papers::forms
