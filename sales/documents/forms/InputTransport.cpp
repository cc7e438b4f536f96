/*
 * Runs a small modal dialog filled with the proposed postcode and country and turns the confirmed
 * input into one comma-separated string.
 */
#include "sales/documents/forms/InputTransport.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

namespace mivo::sales::forms {

std::optional<QString> inputtransport(QWidget* parent, const QString& plz, const QString& land) {
    QDialog d(parent);
    d.setObjectName(QStringLiteral("inputtransport"));
    d.setWindowTitle(QStringLiteral("Frachkosten berechnen"));
    auto* form = new QFormLayout(&d);
    auto* plzBox = new QLineEdit(plz, &d);
    plzBox->setObjectName(QStringLiteral("plz"));
    plzBox->setMaxLength(10);
    auto* landBox = new QLineEdit(land, &d);
    landBox->setObjectName(QStringLiteral("land"));
    // The limit also cuts a longer proposal that is already in the box: "DEU" becomes "DE".
    landBox->setMaxLength(2);
    landBox->setMaximumWidth(50);
    form->addRow(QStringLiteral("PLZ"), plzBox);
    form->addRow(QStringLiteral("Land"), landBox);
    auto* knoepfe = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &d);
    knoepfe->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    knoepfe->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Abbrechen"));
    QObject::connect(knoepfe, &QDialogButtonBox::accepted, &d, &QDialog::accept);
    QObject::connect(knoepfe, &QDialogButtonBox::rejected, &d, &QDialog::reject);
    form->addRow(knoepfe);
    if (d.exec() != QDialog::Accepted)
        return std::nullopt;
    // Both parts are trimmed but not checked for content: "12345 " and "DE" give "12345,DE", and
    // two empty boxes give a lone comma. A caller therefore recognises a cancelled dialog by
    // nullopt and not by an empty text.
    return plzBox->text().trimmed() + QLatin1Char(',') + landBox->text().trimmed();
}

}  // namespace mivo::sales::forms
