/*
 * Asks for a period with two date fields and returns it only when it is valid. zeitraumFragen runs
 * the dialog modally, okClick stands between the OK button and accept, and so an accepted dialog
 * implies a checked period.
 */
#include "production/calc/forms/Zeitraumdialog.h"

#include "frame/dialogs/MessageService.h"

#include <QDateEdit>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QPushButton>

namespace mivo::production::calc::forms {

Zeitraumdialog::Zeitraumdialog(const sales::listen::Zeitraum& vorschlag, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("zeitraum"));
    setWindowTitle(QStringLiteral("Zeitraum"));
    auto* layout = new QFormLayout(this);
    von = new QDateEdit(vorschlag.von, this);
    bis = new QDateEdit(vorschlag.bis, this);
    for (QDateEdit* d : {von, bis}) {
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
        // Qt moves an earlier date up to this minimum, so a proposal starting in 1899 would show
        // 01.01.1900.
        d->setMinimumDate(QDate(1900, 1, 1));
    }
    layout->addRow(QStringLiteral("Von"), von);
    layout->addRow(QStringLiteral("Bis"), bis);
    auto* knoepfe = new QDialogButtonBox(this);
    knoepfe->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    knoepfe->addButton(QStringLiteral("Abbrechen"), QDialogButtonBox::RejectRole);
    // Goes to okClick and not straight to accept, otherwise the check would be bypassed.
    connect(knoepfe, &QDialogButtonBox::accepted, this, &Zeitraumdialog::okClick);
    connect(knoepfe, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addRow(knoepfe);
}

sales::listen::Zeitraum Zeitraumdialog::zeitraum() const { return {von->date(), bis->date()}; }

void Zeitraumdialog::okClick() {
    const sales::listen::Zeitraum z = zeitraum();
    // Equal dates pass: a period from 5 March to 5 March is that single day.
    if (!z.von.isValid() || !z.bis.isValid() || z.bis < z.von) {
        frame::basemsgbox(QStringLiteral("Bitte geben Sie einen gültigen Zeitraum ein!"), frame::IconExclamation);
        return;
    }
    accept();
}

std::optional<sales::listen::Zeitraum> zeitraumFragen(const sales::listen::Zeitraum& vorschlag) {
    Zeitraumdialog d(vorschlag);
    if (d.exec() != QDialog::Accepted)
        return std::nullopt;
    // Read from the fields while the dialog object still exists; exec has only hidden it.
    return d.zeitraum();
}

}  // namespace mivo::production::calc::forms
