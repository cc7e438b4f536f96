/*
 * Calculates a document's pre-calculation while the dialog is being constructed, copies the
 * resulting cursor into a read-only table and offers to print it. Calculation, reading and closing
 * of the cursor all happen in the constructor, so the table is a snapshot taken on opening.
 * Printing does not use the table: it builds its selection again from the stored document and goes
 * through the same session.
 */
#include "production/calc/forms/KalkvorgangForm.h"

#include "frame/dialogs/MessageService.h"
#include "output/Programmkontext.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/DbError.h"
#include "production/calc/Vorkalkulation.h"
#include "production/calc/forms/VorkalkForm.h"
#include "schema/Fields.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace mivo::production::calc::forms {

namespace F = mivo::fields;

KalkvorgangForm::KalkvorgangForm(db::Database& database, qint64 beleg, qint64 position, QWidget* parent)
    : QDialog(parent), session_(std::make_unique<db::DataSession>(database)), beleg_(beleg) {
    setObjectName(QStringLiteral("kalkvorgang"));
    setWindowTitle(QString::fromUtf8(kVorkalkTitel));
    auto* layout = new QVBoxLayout(this);
    zeilen = new QTableWidget(this);
    zeilen->setEditTriggers(QAbstractItemView::NoEditTriggers);
    zeilen->setSelectionBehavior(QAbstractItemView::SelectRows);
    layout->addWidget(zeilen);
    auto* unten = new QHBoxLayout;
    unten->addStretch();
    druckenKnopf = new QPushButton(QStringLiteral("Drucken"), this);
    auto* schliessen = new QPushButton(QStringLiteral("Schließen"), this);
    unten->addWidget(druckenKnopf);
    unten->addWidget(schliessen);
    layout->addLayout(unten);
    connect(druckenKnopf, &QPushButton::clicked, this, &KalkvorgangForm::drucken);
    connect(schliessen, &QPushButton::clicked, this, &QDialog::accept);

    VorkalkAuswahl a;
    a.beleg = beleg;
    a.proPosition = vorkalkProPosition();
    vorkalkBerechnen(*session_, a);
    const db::Cursor& c = *session_->cursor(QString::fromUtf8(kVorkalkListe));
    struct Spalte {
        const char* titel;
        const char* feld;
    };
    // Pairs a heading with the cursor field shown under it; column count, order and headings all
    // follow from this array. The stretch below addresses "Bezeichnung" by its index 2, so a
    // column inserted before it means changing that index too.
    const Spalte spalten[] = {{"Beleg", F::auftrag::auf_cfaufnr}, {"Pos.", F::auftragdetail::adt_npos}, {"Bezeichnung", F::auftrag::auf_cbetreff},
                              {"Soll-Kosten", "kost_kalk"},         {"Ist-Kosten", "kost_ist"},       {"Differenz", "kost_diff"},
                              {"%", "kost_proz"}};
    zeilen->setColumnCount(int(std::size(spalten)));
    zeilen->setRowCount(c.rowCount());
    QStringList titel;
    for (const Spalte& s : spalten)
        titel << QString::fromUtf8(s.titel);
    zeilen->setHorizontalHeaderLabels(titel);
    const int fAdt = c.fieldIndex(QString::fromUtf8(F::auftragdetail::adt_nid));
    for (int r = 0; r < c.rowCount(); ++r) {
        for (int k = 0; k < int(std::size(spalten)); ++k) {
            const db::Value v = c.value(r, c.fieldIndex(QString::fromUtf8(spalten[k].feld)));
            const bool zahl = v.type() == db::FieldType::Numeric;
            // Numeric values get German separators and two decimals, so 1234.5 appears as
            // 1.234,50; other types are shown as trimmed text.
            auto* item = new QTableWidgetItem(zahl ? QLocale(QLocale::German).toString(v.toDecimal().toDouble(), 'f', 2) : v.toString().trimmed());
            if (zahl)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            zeilen->setItem(r, k, item);
        }
        // Position 0, the default argument, means that no position was given, and no row is
        // chosen.
        if (position != 0 && c.value(r, fAdt).toInt() == position)
            zeilen->selectRow(r);
    }
    zeilen->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    // The cells hold their own text by now. The reference c points into the session's cursor and
    // must not be used after this.
    session_->close(QString::fromUtf8(kVorkalkListe));
    resize(900, 400);
}

// Defined here because the header only forward-declares DataSession, and the unique_ptr needs the
// complete type to destroy it.
KalkvorgangForm::~KalkvorgangForm() = default;

void KalkvorgangForm::drucken() {
    VorkalkAuswahl a;
    a.beleg = beleg_;
    // Read again at the click, so the print follows the setting as it is now, even if the table
    // was filled under the other one.
    a.proPosition = vorkalkProPosition();
    output::PrintContext druck;
    output::programmDruckkontext(druck);
    try {
        vorkalkDrucken(*session_, a, druck, sales::listen::ausgabe(std::nullopt));
    } catch (const db::DbError& e) {
        frame::detailmsgbox(QStringLiteral("Die Vorkalkulation konnte nicht gedruckt werden."), e.message(), frame::IconExclamation);
    }
}

}  // namespace mivo::production::calc::forms
