/*
 * Asks for the production order or the activity of an order start and looks the number up through
 * the Stempeluhr while the dialog is open. Both dialogs run the same nummerPruefen twice: when the
 * field is left, where a failure brings the focus back, and again in accept, where a failure keeps
 * the dialog open. The Stempeluhr is held by reference and must outlive the dialog.
 */
#include "time/imports/forms/Uhrdialoge.h"

#include "time/imports/Stempeluhr.h"

#include <QDateTimeEdit>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTimer>
#include <QVBoxLayout>

namespace mivo::time::imports::forms {

namespace {

// Starts at 0 and takes up to 12 digits, which toLongLong reads without overflow; empty text is
// valid and reads as 0.
QLineEdit* zahlfeld(QWidget* parent) {
    auto* f = new QLineEdit(QStringLiteral("0"), parent);
    f->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,12}")), f));
    return f;
}

QDialogButtonBox* knoepfe(QDialog* d) {
    auto* b = new QDialogButtonBox(d);
    b->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole)->setDefault(true);
    b->addButton(QStringLiteral("Abbrechen"), QDialogButtonBox::RejectRole);
    // QDialog::accept is virtual, so OK reaches the override in the dialog and with it the number
    // check; Abbrechen closes without that check.
    QObject::connect(b, &QDialogButtonBox::accepted, d, &QDialog::accept);
    QObject::connect(b, &QDialogButtonBox::rejected, d, &QDialog::reject);
    return b;
}

void dialogRahmen(QDialog* d) {
    d->setWindowTitle(QStringLiteral("Zeiterfassung"));
    d->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    d->setModal(true);
}

// Keeps the focus in a field whose check fails when it is left.
void festhalten(QLineEdit* feld, std::function<bool()> pruefen) {
    // editingFinished can come from the middle of a focus change, so the focus is taken back by a
    // zero timer once that change is through; set directly, it could be lost again. The field is
    // the context of both the connection and the timer, so neither runs after it is deleted.
    QObject::connect(feld, &QLineEdit::editingFinished, feld, [feld, pruefen = std::move(pruefen)] {
        if (!pruefen())
            QTimer::singleShot(0, feld, [feld] {
                feld->setFocus();
                feld->selectAll();
            });
    });
}

}  // namespace

JevfatDialog::JevfatDialog(Stempeluhr& uhr, QWidget* parent) : QDialog(parent), uhr_(uhr) {
    dialogRahmen(this);
    nummer_ = zahlfeld(this);
    nummer_->setObjectName(QStringLiteral("txtFertigungsschein"));
    text_ = new QLabel(this);
    start_ = new QDateTimeEdit(QDateTime::currentDateTime(), this);
    start_->setDisplayFormat(QStringLiteral("dd.MM.yyyy hh:mm"));
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Fertigungsschein-Nr."), nummer_);
    form->addRow(QString(), text_);
    form->addRow(QStringLiteral("Fertigungsstart"), start_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(knoepfe(this));
    festhalten(nummer_, [this] { return nummerPruefen(); });
    nummer_->setFocus();
}

qint64 JevfatDialog::nummer() const { return nummer_->text().trimmed().toLongLong(); }
QDateTime JevfatDialog::start() const { return start_->dateTime(); }

// 0 and an empty field pass without a lookup. Any other number must be found; if it is not, the
// description is cleared and the result is false.
bool JevfatDialog::nummerPruefen() {
    if (nummer() == 0) {
        text_->clear();
        return true;
    }
    const auto t = uhr_.fertigungsschein(nummer());
    text_->setText(t.value_or(QString()));
    return t.has_value();
}

// Checks again because OK can be pressed with a number that failed on leaving the field.
void JevfatDialog::accept() {
    if (nummerPruefen())
        QDialog::accept();
    else
        nummer_->setFocus();
}

JevtatDialog::JevtatDialog(Stempeluhr& uhr, QWidget* parent) : QDialog(parent), uhr_(uhr) {
    dialogRahmen(this);
    nummer_ = zahlfeld(this);
    nummer_->setObjectName(QStringLiteral("txtTaetigkeit"));
    text_ = new QLabel(this);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Tätigkeit-Nr."), nummer_);
    form->addRow(QString(), text_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(knoepfe(this));
    festhalten(nummer_, [this] { return nummerPruefen(); });
    nummer_->setFocus();
}

qint64 JevtatDialog::nummer() const { return nummer_->text().trimmed().toLongLong(); }

// Stricter than the check of JevfatDialog: an empty field fails, and 0 is looked up like any other
// number. The preset 0 therefore passes only when the Stempeluhr returns a text for it.
bool JevtatDialog::nummerPruefen() {
    if (nummer_->text().trimmed().isEmpty()) {
        text_->clear();
        return false;
    }
    const auto t = uhr_.taetigkeit(nummer());
    text_->setText(t.value_or(QString()));
    return t.has_value();
}

void JevtatDialog::accept() {
    if (nummerPruefen())
        QDialog::accept();
    else
        nummer_->setFocus();
}

}  // namespace mivo::time::imports::forms
