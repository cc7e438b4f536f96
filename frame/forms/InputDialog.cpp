/*
 * Asks for one line of input whose kind follows the default value: whole number, other number or
 * text. The constructor uses that kind to choose the shown text and the validator, and value()
 * tests the same default in the same order to choose the conversion, so both chains must stay in
 * step. Call value() after the dialog has ended, since a cancellable dialog counts as rejected
 * until then.
 */
#include "frame/forms/InputDialog.h"

#include "frame/dialogs/NumericValue.h"
#include "frame/forms/DialogFlags.h"

#include <QDoubleValidator>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace mivo::frame {

InputDialog::InputDialog(const InputRequest& request, QWidget* parent)
    : QDialog(parent), defaultValue_(request.defaultValue), cancellable_(request.cancellable), edit_(new QLineEdit(this)) {
    setObjectName(QStringLiteral("input"));
    setWindowTitle(request.caption);
    auto* prompt = new QLabel(request.prompt, this);
    edit_->setObjectName(QStringLiteral("eingabe"));
    const QLocale german(QLocale::German, QLocale::Germany);
    if (isWholeNumberValue(defaultValue_)) {
        edit_->setText(QString::number(defaultValue_.toLongLong()));
        // An empty field and a lone "-" also match; value() turns both into 0.
        edit_->setValidator(new QRegularExpressionValidator(
            QRegularExpression(QStringLiteral("-?\\d*")), edit_));
    } else if (isNumericValue(defaultValue_)) {
        // Fifteen significant digits show 0.1 as 0,1 without a binary tail.
        edit_->setText(german.toString(defaultValue_.toDouble(), 'g', 15));
        auto* validator = new QDoubleValidator(edit_);
        validator->setLocale(german);
        edit_->setValidator(validator);
    } else {
        edit_->setText(defaultValue_.toString());
    }
    if (request.maxLength > 0)
        edit_->setMaxLength(request.maxLength);
    if (request.password)
        edit_->setEchoMode(QLineEdit::Password);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = addButton(buttons, QStringLiteral("OK"), "ok", QDialogButtonBox::AcceptRole);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    if (cancellable_) {
        QPushButton* cancel = addButton(buttons, QStringLiteral("Abbrechen"), "abbrechen", QDialogButtonBox::RejectRole);
        connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    }

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(prompt);
    layout->addWidget(edit_);
    layout->addWidget(buttons);
}

// Escape and the close box both arrive here, so skipping the base call keeps the dialog open.
void InputDialog::reject() {
    if (cancellable_)
        QDialog::reject();
}

QVariant InputDialog::value() const {
    if (cancellable_ && result() == QDialog::Rejected)
        return {};
    const QString text = edit_->text();
    if (isWholeNumberValue(defaultValue_))
        return text.toLongLong();
    if (isNumericValue(defaultValue_)) {
        bool ok = false;
        // The German reading goes first: "1,5" gives 1.5 and "1.234" gives 1234. Text it cannot
        // read is tried with C rules, and 0 results if that fails too.
        const double value = QLocale(QLocale::German, QLocale::Germany).toDouble(text, &ok);
        return ok ? value : QLocale::c().toDouble(text);
    }
    return text;
}

}  // namespace mivo::frame
