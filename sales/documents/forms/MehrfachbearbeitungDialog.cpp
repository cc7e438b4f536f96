/*
 * Asks for values to apply to several positions of a document at once: delivery date, its fixed
 * mark, discount and group. Each value has a tick box in front, and only ticked values are copied
 * into a MehrfachWerte, so an unticked row is left out of the change. The dialog changes nothing
 * itself; ok() passes the collected values to mehrfachBearbeiten and closes when that succeeds.
 * mehrfachbea runs the dialog modally and tells the caller whether it was accepted.
 */
#include "sales/documents/forms/MehrfachbearbeitungDialog.h"

#include "frame/dialogs/MessageService.h"
#include "platform/db/Cursor.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "sales/documents/editor/Mehrfachbearbeitung.h"
#include "sales/documents/editor/SalesDocument.h"
#include "schema/Fields.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QSqlQuery>
#include <QVBoxLayout>

namespace mivo::sales::forms {

namespace G = mivo::fields::posgruppen;

namespace {
// Joins a tick box and its field into one row; the layout makes both children of the new widget.
// The field is disabled by hand because toggled fires on a change, not for the initial unticked
// state.
QWidget* reihe(QWidget* parent, QCheckBox* an, QWidget* feld) {
    auto* w = new QWidget(parent);
    auto* l = new QHBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(an);
    l->addWidget(feld, 1);
    feld->setEnabled(false);
    QObject::connect(an, &QCheckBox::toggled, feld, &QWidget::setEnabled);
    return w;
}
}  // namespace

MehrfachbearbeitungDialog::MehrfachbearbeitungDialog(SalesDocument& doc, QWidget* parent) : QDialog(parent), doc_(doc) {
    setObjectName(QStringLiteral("mehrfachbea"));
    setWindowTitle(QStringLiteral("Mehrere Positionen bearbeiten"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    layout->addLayout(form);
    mitTermin_ = new QCheckBox(this);
    termin_ = new QDateEdit(QDate::currentDate(), this);
    termin_->setCalendarPopup(true);
    termin_->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    form->addRow(QStringLiteral("Liefertermin"), reihe(this, mitTermin_, termin_));
    mitFest_ = new QCheckBox(this);
    fest_ = new QCheckBox(QStringLiteral("fest"), this);
    form->addRow(QStringLiteral("Termin fest"), reihe(this, mitFest_, fest_));
    mitRabatt_ = new QCheckBox(this);
    rabatt_ = new QLineEdit(this);
    form->addRow(QStringLiteral("Rabatt %"), reihe(this, mitRabatt_, rabatt_));
    mitGruppe_ = new QCheckBox(this);
    gruppe_ = new QComboBox(this);
    // The entry carries 0 as its group. Ticking the row and leaving this entry chosen therefore
    // passes group 0 on, unlike an unticked row, which passes none.
    gruppe_->addItem(QStringLiteral("*ohne*"), qint64(0));
    db::Database& database = doc.database();
    // Three kinds of placeholder meet here: {} takes table and column names, %1 the database's own
    // literal for false, and ? the bound key of the document.
    QSqlQuery q = database.exec(db::sqlText(u"SELECT {}, {} FROM {} WHERE {} = ? AND \"row_deleted\" = %1 ORDER BY {}", G::pog_nid,
                                            G::pog_cgrp, G::kTable, G::pog_naufid, G::pog_nsort)
                                    .arg(database.falseLiteral()),
                                {doc.aufnid});
    while (q.next())
        gruppe_->addItem(q.value(1).toString().trimmed(), q.value(0).toLongLong());
    form->addRow(QStringLiteral("Gruppe"), reihe(this, mitGruppe_, gruppe_));
    auto* knoepfe = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    knoepfe->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Abbrechen"));
    layout->addWidget(knoepfe);
    // Goes to ok() instead of accept(), so that a wrong entry can keep the dialog open.
    connect(knoepfe, &QDialogButtonBox::accepted, this, [this] { ok(); });
    connect(knoepfe, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

void MehrfachbearbeitungDialog::ok() {
    MehrfachWerte w;
    if (mitTermin_->isChecked())
        w.liefertermin = termin_->date();
    // Two ticks with different meanings: the first says whether to change the mark, the second
    // gives its new value. First ticked and second empty passes false.
    if (mitFest_->isChecked())
        w.fest = fest_->isChecked();
    if (mitRabatt_->isChecked()) {
        QString text = rabatt_->text().trimmed();
        // Turns an entry of 2,5 into 2.5 before parsing.
        text.replace(u',', u'.');  // the German decimal comma
        const std::optional<db::Decimal> r = db::Decimal::parse(text);
        if (!r) {
            frame::basemsgbox(QStringLiteral("Bitte geben Sie den Rabatt als Zahl ein."), frame::IconExclamation,
                              QStringLiteral("Mehrfachbearbeitung"));
            // Leaves before mehrfachBearbeiten is called, so no position is changed and the dialog
            // stays open with its entries.
            return;
        }
        w.rabatt = *r;
    }
    if (mitGruppe_->isChecked())
        w.gruppe = gruppe_->currentData().toLongLong();
    // If the step returns false, the dialog stays open and the user can correct or cancel.
    if (mehrfachBearbeiten(doc_, w))
        accept();
}

bool mehrfachbea(SalesDocument& doc) {
    MehrfachbearbeitungDialog d(doc, QApplication::activeWindow());
    return d.exec() == QDialog::Accepted;
}

}  // namespace mivo::sales::forms
