/*
 * Asks for a single date in an edit field with a calendar popup, starting at the date passed in.
 * The field itself holds the value, so nothing is copied when OK is pressed.
 */
#include "frame/forms/DateDialog.h"

#include "frame/forms/DialogFlags.h"

#include <QDateEdit>
#include <QFormLayout>
#include <QVBoxLayout>

namespace mivo::frame {

DateDialog::DateDialog(const QString& label, const QDate& date, QWidget* parent)
    : QDialog(parent), edit_(new QDateEdit(date, this)) {
    setObjectName(QStringLiteral("datum"));
    setWindowTitle(QStringLiteral("Zeitraum"));
    edit_->setObjectName(QStringLiteral("datum"));
    // 5 March 2024 shows as 05.03.2024.
    edit_->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    edit_->setCalendarPopup(true);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = addButton(buttons, QStringLiteral("OK"), "ok", QDialogButtonBox::AcceptRole);
    ok->setDefault(true);
    addButton(buttons, QStringLiteral("Abbrechen"), "abbrechen", QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* form = new QFormLayout;
    form->addRow(label, edit_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
}

// Reads the field as it stands, even after "Abbrechen", so the caller must check the dialog's
// result before using the date.
QDate DateDialog::date() const { return edit_->date(); }

}  // namespace mivo::frame
