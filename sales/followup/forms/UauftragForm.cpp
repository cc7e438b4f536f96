/*
 * Offers the existing successor documents of a source document, or a new one, and hands the choice
 * back as a number. The list is read once, in the constructor's initializer, and is not refreshed
 * while the dialog is open. Each row carries its document id in the first cell, where uebernehmen
 * fetches it for nauftrag_. waehlen wraps construction, display and answer, and skips the display
 * when the list is empty.
 */
#include "sales/followup/forms/UauftragForm.h"

#include "platform/expr/Functions.h"
#include "ui/base/BaseButton.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QVBoxLayout>

namespace mivo::sales::followup::forms {

namespace {

// "###,###,###.##" in German marks, as the document tree shows amounts.
QString betrag(const db::Decimal& d) { return expr::fn::transformNumber(d, QStringLiteral("###,###,###.##")).trimmed(); }

// An invalid date gives an empty cell.
QString datum(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : QString(); }

// The flags leave out ItemIsEditable, so a cell can be selected but not typed into.
QTableWidgetItem* zelle(const QString& text, Qt::Alignment ausrichtung = Qt::AlignLeft | Qt::AlignVCenter) {
    auto* item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    item->setTextAlignment(ausrichtung);
    return item;
}

QLineEdit* summenfeld(QWidget* parent) {
    auto* feld = new QLineEdit(parent);
    feld->setReadOnly(true);
    feld->setAlignment(Qt::AlignRight);
    return feld;
}

}  // namespace

// liste_ is filled before the body runs, so zeigen() already gives the real result here. With an
// empty list the answer changes from its initial -1 to 0, even if the dialog is never executed.
UauftragForm::UauftragForm(db::Database& database, qint64 quelle, int zielArt, QWidget* parent)
    : QDialog(parent), liste_(nachfolgerliste(database, quelle, zielArt)) {
    setObjectName(QStringLiteral("uauftrag"));
    setWindowTitle(QStringLiteral("Vorhandene Vorgänge"));
    setModal(true);
    setSizeGripEnabled(true);
    if (!zeigen())
        nauftrag_ = 0;

    grid = new QTableWidget(int(liste_.zeilen.size()), 6, this);
    grid->setHorizontalHeaderLabels({QStringLiteral("Vorgang"), QStringLiteral("Nr."), QStringLiteral("Datum"), QStringLiteral("Kunde"),
                                     QStringLiteral("Lieferenddatum"), QStringLiteral("Wert")});
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->verticalHeader()->hide();
    const auto rechts = Qt::AlignRight | Qt::AlignVCenter;
    for (int r = 0; r < int(liste_.zeilen.size()); ++r) {
        const Nachfolger& z = liste_.zeilen[size_t(r)];
        grid->setItem(r, 0, zelle(z.vorgang));
        grid->setItem(r, 1, zelle(z.nr));
        grid->setItem(r, 2, zelle(datum(z.datum)));
        grid->setItem(r, 3, zelle(z.kunde));
        grid->setItem(r, 4, zelle(datum(z.lieferende)));
        grid->setItem(r, 5, zelle(betrag(z.wert), rechts));
        // The id travels with the row's first cell. uebernehmen reads exactly this cell and role,
        // so both places must change together.
        grid->item(r, 0)->setData(Qt::UserRole, z.id);
    }
    grid->resizeColumnsToContents();
    grid->horizontalHeader()->setStretchLastSection(true);
    // With the first row preselected, Enter on the default button "OK" takes it straight away.
    if (grid->rowCount() > 0)
        grid->selectRow(0);
    connect(grid, &QTableWidget::cellDoubleClicked, this, [this](int, int) { uebernehmen(); });

    gesamtwert = summenfeld(this);
    summe = summenfeld(this);
    restwert = summenfeld(this);
    gesamtwert->setText(betrag(liste_.gesamtwert));
    summe->setText(betrag(liste_.summe));
    restwert->setText(betrag(liste_.restwert));
    auto* summen = new QGridLayout;
    // One grid column per total: the label goes in row 0, the field in row 1. spalte advances only
    // after the field is placed, so "Summe" and its field both land in column 1.
    const std::pair<const char*, QLineEdit*> felder[] = {{"Gesamtwert", gesamtwert}, {"Summe", summe}, {"Restwert", restwert}};
    int spalte = 0;
    for (const auto& [text, feld] : felder) {
        summen->addWidget(new QLabel(QString::fromUtf8(text), this), 0, spalte);
        summen->addWidget(feld, 1, spalte++);
    }

    ok = new ui::BaseButton(QStringLiteral("OK"), this);
    neu = new ui::BaseButton(QStringLiteral("Neu"), this);
    abbrechen = new ui::BaseButton(QStringLiteral("Abbrechen"), this);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &UauftragForm::uebernehmen);
    // 0 stands for a new document. The dialog is accepted, not rejected, because reject would set
    // the answer to -1.
    connect(neu, &QPushButton::clicked, this, [this] {
        nauftrag_ = 0;
        QDialog::accept();
    });
    connect(abbrechen, &QPushButton::clicked, this, &UauftragForm::reject);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addLayout(summen, 1);
    knoepfe->addSpacing(24);
    knoepfe->addWidget(ok, 0, Qt::AlignBottom);
    knoepfe->addWidget(neu, 0, Qt::AlignBottom);
    knoepfe->addWidget(abbrechen, 0, Qt::AlignBottom);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grid, 1);
    layout->addLayout(knoepfe);
    resize(760, 320);
}

// Serves both "OK" and the double click. Without a current row nothing happens and the dialog
// stays open. If the current row's first cell holds id 812, nauftrag_ becomes 812.
void UauftragForm::uebernehmen() {
    const int r = grid->currentRow();
    if (r < 0 || r >= grid->rowCount())
        return;
    nauftrag_ = grid->item(r, 0)->data(Qt::UserRole).toLongLong();
    QDialog::accept();
}

// Escape and the close box reach this override through QDialog as well, so they also count as
// cancelled.
void UauftragForm::reject() {
    nauftrag_ = -1;
    QDialog::reject();
}

// Callers must tell three results apart: above 0 an existing document, 0 a new one, -1 cancelled.
// 0 comes either from "Neu" or, with no dialog shown, from an empty list. The form lives on the
// stack, so its answer is read before it goes away.
qint64 UauftragForm::waehlen(db::Database& database, qint64 quelle, int zielArt, QWidget* parent) {
    UauftragForm form(database, quelle, zielArt, parent);
    if (!form.zeigen())
        return 0;
    form.exec();
    return form.nauftrag();
}

}  // namespace mivo::sales::followup::forms
