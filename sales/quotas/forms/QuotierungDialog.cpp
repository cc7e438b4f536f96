/*
 * Asks for a percentage, a month and a year and applies them to the orders that markierteAuftraege
 * returns when the form is saved. The constructor presets 0 % and today's month and year and calls
 * init last; beforeSave does the work and reports by its result whether the dialog may close.
 */
#include "sales/quotas/forms/QuotierungDialog.h"

#include "frame/dialogs/MessageService.h"
#include "frame/errors/UserError.h"
#include "sales/quotas/Quotierung.h"
#include "ui/base/BaseLabel.h"

#include <QDate>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QLabel>
#include <QLocale>
#include <QSpinBox>

namespace mivo::sales::quotas::forms {

QuotierungDialog::QuotierungDialog(const ui::FormSetup& setup, QWidget* parent) : StandardForm2(setup, parent) {
    setObjectName(QStringLiteral("quotierung"));
    setWindowTitle(QStringLiteral("Quotierung"));
    titleLabel()->setText(QStringLiteral("Quotierung"));
    autosperr = false;
    const QDate heute = QDate::currentDate();
    auto* raster = new QFormLayout;
    quote = new QDoubleSpinBox(this);
    quote->setObjectName(QStringLiteral("txtquote"));
    quote->setDecimals(2);
    quote->setLocale(QLocale(QLocale::German, QLocale::Germany));
    quote->setRange(0, 100);  // three digits, two decimals, at most 100
    quote->setValue(0);
    monat = new QSpinBox(this);
    monat->setObjectName(QStringLiteral("txtmonat"));
    monat->setRange(1, 12);
    monat->setValue(heute.month());
    jahr = new QSpinBox(this);
    jahr->setObjectName(QStringLiteral("txtjahr"));
    // The range must be set before the value: a QSpinBox starts with 0 to 99 and would cut a year
    // such as 2024 down to 99.
    jahr->setRange(0, 9999);
    jahr->setValue(heute.year());
    raster->addRow(new ui::BaseLabel(QStringLiteral("Quote in %"), this), quote);
    raster->addRow(new ui::BaseLabel(QStringLiteral("Monat"), this), monat);
    raster->addRow(new ui::BaseLabel(QStringLiteral("Jahr"), this), jahr);
    contentLayout()->addLayout(raster);
    resize(320, 200);
    geoeffnet_ = init(false);
}

bool QuotierungDialog::beforeSave() {
    // The spin box yields a double, so the percentage is turned into a decimal with two places,
    // 12.5 becoming 12.50. If the conversion or the rescaling fails, 0 is passed to quotieren.
    const std::optional<db::Decimal> proz = db::Decimal::fromDouble(quote->value());
    try {
        const std::optional<int> n = quotieren(session(), markierteAuftraege(session()),
                                               {proz ? proz->rescaled(2).value_or(db::Decimal(0)) : db::Decimal(0), monat->value(), jahr->value()});
        if (!n)
            return false;  // the entry was refused: the dialog stays
    } catch (const std::exception& e) {
        // An exception is shown as a message and then ends like a refusal, so the entered values
        // stay for another try.
        frame::basemsgbox(frame::userErrorMessage(e), frame::IconStop, QStringLiteral("Quotierung"));
        return false;
    }
    lsaved = true;
    return true;
}

}  // namespace mivo::sales::quotas::forms
