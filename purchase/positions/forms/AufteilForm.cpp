/*
 * Lets the user share the quantity of a purchase position out among sales positions. The links and
 * their rules live in Aufteilung, which works on the form's own session; the form passes it the
 * typed texts and redraws list and totals from it. An action that returns an error text shows it
 * and changes nothing on screen, an empty text means success and refills the list. The list cells
 * carry the link's row number, by which a click or a removal finds the link again.
 */
#include "purchase/positions/forms/AufteilForm.h"

#include "frame/dialogs/MessageService.h"
#include "frame/errors/Geschuetzt.h"
#include "platform/db/TableMeta.h"
#include "platform/db/Value.h"
#include "purchase/Betraege.h"
#include "schema/Fields.h"
#include "ui/base/BaseButton.h"
#include "ui/base/BaseLabel.h"
#include "ui/base/BaseTextBox.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QTableWidget>

namespace mivo::purchase::positions::forms {

namespace L = mivo::fields::auftragbestell;

AufteilForm::AufteilForm(const ui::FormSetup& setup, qint64 bdtid, qint64 besid, std::optional<db::Decimal> gehalten, QWidget* parent)
    : StandardForm2(setup, parent), aufteilung_(session()) {
    setObjectName(QStringLiteral("bdtaufteil"));
    setWindowTitle(QStringLiteral("Aufteilen auf Aufträge"));
    titleLabel()->hide();
    // The editor holds the position's lock; the links are its part.
    autosperr = false;
    // On failure the constructor ends here: the widget pointers stay null and geoeffnet() stays
    // false, so a caller has to ask geoeffnet() before using the form.
    if (!aufteilung_.oeffnen(bdtid, besid, gehalten))
        return;
    setMainCursor(QString::fromUtf8(L::kTable));

    liste = new QTableWidget(this);
    liste->setObjectName(QStringLiteral("grdZuordnungen"));
    liste->setColumnCount(5);
    liste->setHorizontalHeaderLabels({QStringLiteral("Vorgang"), QStringLiteral("Pos"), QStringLiteral("Menge"), QStringLiteral("geliefert"),
                                      QStringLiteral("berechnet")});
    liste->setEditTriggers(QAbstractItemView::NoEditTriggers);
    liste->setSelectionBehavior(QAbstractItemView::SelectRows);
    liste->setSelectionMode(QAbstractItemView::SingleSelection);
    liste->verticalHeader()->hide();
    liste->horizontalHeader()->setStretchLastSection(true);
    contentLayout()->addWidget(liste, 1);
    // Moving to a row by mouse or by keyboard fills the boxes, since the signal follows the
    // current cell and not the click.
    connect(liste, &QTableWidget::currentCellChanged, this, [this](int row, int, int, int) { zeileGewaehlt(row); });

    summen = new ui::BaseLabel(QString(), this);
    summen->setObjectName(QStringLiteral("lblSummen"));
    contentLayout()->addWidget(summen);

    auto* felder = new QGridLayout;
    const auto box = [&](const QString& caption, const QString& name, int spalte) {
        felder->addWidget(new ui::BaseLabel(caption, this), 0, spalte);
        auto* b = new ui::BaseTextBox(this);
        b->setObjectName(name);
        felder->addWidget(b, 0, spalte + 1);
        return b;
    };
    vorgang = box(QStringLiteral("Vorgang"), QStringLiteral("txtVorgang"), 0);
    vorgang->setFieldType(db::FieldMeta{QStringLiteral("vorgang"), db::FieldType::Character, 20});
    position = box(QStringLiteral("Pos"), QStringLiteral("txtPos"), 2);
    position->setFieldType(db::FieldMeta{QStringLiteral("pos"), db::FieldType::Character, 10});
    position->setMaximumWidth(80);
    menge = box(QStringLiteral("Menge"), QStringLiteral("txtMenge"), 4);
    menge->setFieldType(db::FieldMeta{QStringLiteral("menge"), db::FieldType::Numeric, 10, 3});
    menge->setMaximumWidth(110);
    menge->setToolTip(QStringLiteral("leer oder 0: die noch nicht zugeordnete Menge"));
    contentLayout()->addLayout(felder);

    auto* knoepfe = new QHBoxLayout;
    zuordnenKnopf = new ui::BaseButton(QStringLiteral("Zuordnen"), this);
    zuordnenKnopf->setObjectName(QStringLiteral("cmdZuordnen"));
    entfernenKnopf = new ui::BaseButton(QStringLiteral("Entfernen"), this);
    entfernenKnopf->setObjectName(QStringLiteral("cmdEntfernen"));
    knoepfe->addWidget(zuordnenKnopf);
    knoepfe->addWidget(entfernenKnopf);
    knoepfe->addStretch(1);
    contentLayout()->addLayout(knoepfe);
    connect(zuordnenKnopf, &QPushButton::clicked, this, [this] { frame::geschuetzt(QStringLiteral("Zuordnen"), [this] { zuordnen(); }); });
    connect(entfernenKnopf, &QPushButton::clicked, this, [this] { frame::geschuetzt(QStringLiteral("Entfernen"), [this] { entfernen(); }); });

    listeFuellen();
    resize(640, 380);
    geoeffnet_ = init();
}

void AufteilForm::listeFuellen() {
    const std::vector<Zuordnungszeile> zeilen = aufteilung_.zeilen();
    // Shrinking the table can move its current cell. Without the blocker that would call
    // zeileGewaehlt() in the middle of the refill and overwrite the three input boxes.
    const QSignalBlocker still(liste);
    liste->setRowCount(int(zeilen.size()));
    for (int r = 0; r < int(zeilen.size()); ++r) {
        const Zuordnungszeile& z = zeilen[std::size_t(r)];
        const QStringList werte{z.vorgang, z.position, mengeAnzeige(z.menge), mengeAnzeige(z.geliefert), mengeAnzeige(z.berechnet)};
        for (int s = 0; s < werte.size(); ++s) {
            auto* item = new QTableWidgetItem(werte.at(s));
            // The link is identified by z.zeile, not by the table index r. zeileGewaehlt() and
            // entfernen() read it back from column 0.
            item->setData(Qt::UserRole, z.zeile);
            if (s >= 2)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            liste->setItem(r, s, item);
        }
    }
    liste->resizeColumnsToContents();
    const db::Decimal zugeordnet = aufteilung_.zugeordnet();
    // With 10 ordered and 7 linked, the label shows 10, 7 and 3 without link.
    const db::Decimal offen = minus(aufteilung_.bestellmenge(), zugeordnet);
    summen->setText(QStringLiteral("Bestellmenge: %1   zugeordnet: %2   ohne Zuordnung: %3")
                        .arg(mengeAnzeige(aufteilung_.bestellmenge()), mengeAnzeige(zugeordnet), mengeAnzeige(offen)));
    entfernenKnopf->setEnabled(!zeilen.empty() && !lreadonly());
}

void AufteilForm::zeileGewaehlt(int row) {
    // Qt reports row -1 when no cell is current, for example in an empty list.
    if (row < 0 || !liste->item(row, 0))
        return;
    const int zeile = liste->item(row, 0)->data(Qt::UserRole).toInt();
    for (const Zuordnungszeile& z : aufteilung_.zeilen())
        if (z.zeile == zeile) {
            vorgang->setText(z.vorgang);
            position->setText(z.position);
            menge->setValue(db::Value::numeric(z.menge, 3));
        }
}

void AufteilForm::zuordnen() {
    // An empty box (shown as 0 once left) asks for what is still without link.
    std::optional<db::Decimal> anteil;
    // Both the text and its value are tested: "0,000" is not blank but still counts as no share
    // given. A typed 2,5 is passed on as the share.
    if (const db::Decimal getippt = menge->value().toDecimal(); !menge->text().trimmed().isEmpty() && !getippt.isZero())
        anteil = getippt;
    const QString fehler = aufteilung_.zuordnen(vorgang->text(), position->text(), anteil);
    // After an error the boxes keep their text so that it can be corrected. They are cleared only
    // once Aufteilung has accepted the link.
    if (!fehler.isEmpty()) {
        frame::basemsgbox(fehler, frame::IconExclamation, QStringLiteral("Aufteilen"));
        return;
    }
    for (ui::BaseTextBox* b : {vorgang, position, menge})
        b->clear();
    listeFuellen();
}

void AufteilForm::entfernen() {
    const int row = liste->currentRow();
    if (row < 0 || !liste->item(row, 0))
        return;
    const QString fehler = aufteilung_.entfernen(liste->item(row, 0)->data(Qt::UserRole).toInt());
    if (!fehler.isEmpty()) {
        frame::basemsgbox(fehler, frame::IconExclamation, QStringLiteral("Aufteilen"));
        return;
    }
    listeFuellen();
}

// The last check over all links together. An error text is shown and answered with false, which
// refuses the save; the form's input stays as it is.
bool AufteilForm::beforeSave() {
    const QString fehler = aufteilung_.pruefen();
    if (!fehler.isEmpty()) {
        frame::basemsgbox(fehler, frame::IconExclamation, QStringLiteral("Aufteilen"));
        return false;
    }
    return true;
}

}  // namespace mivo::purchase::positions::forms
