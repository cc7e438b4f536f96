/*
 * Asks for a month and prints which instructions were confirmed in it and by whom. The OK button
 * starts drucken, which takes its rows from monatsbericht by way of berichtsdaten and hands them
 * to the report with the month as a heading value.
 */
#include "time/directives/forms/AnordnungsberichtForm.h"

#include "output/Programmkontext.h"
#include "output/ReportRun.h"
#include "platform/db/DataSession.h"
#include "platform/report/Rows.h"
#include "schema/Fields.h"
#include "time/directives/Anordnungen.h"
#include "ui/base/BaseButton.h"
#include "ui/base/BaseLabel.h"

#include <QDateEdit>
#include <QHBoxLayout>

namespace mivo::time::directives::forms {

AnordnungsberichtForm::AnordnungsberichtForm(const ui::FormSetup& setup, QWidget* parent) : StandardForm2(setup, parent) {
    setObjectName(QStringLiteral("anord3"));
    setWindowTitle(QStringLiteral("Auswertung betriebliche Anordnungen"));
    autosperr = false;
    titleLabel()->setText(QStringLiteral("Auswertung betriebliche Anordnungen"));
    auto* z = new QHBoxLayout;
    z->addWidget(new ui::BaseLabel(QStringLiteral("Zeitraum"), this));
    // The default lies ten days back, so up to the 10th the previous month is offered: 10 April
    // gives 31 March, 11 April gives 1 April. The day stays in the date unseen, and monatsbericht
    // ignores it.
    zeitraum = new QDateEdit(berichtsmonatVorgabe(QDate::currentDate()), this);
    zeitraum->setObjectName(QStringLiteral("zeitraum"));
    zeitraum->setDisplayFormat(QStringLiteral("MM.yyyy"));
    z->addWidget(zeitraum);
    z->addStretch(1);
    contentLayout()->addLayout(z);
    // Removes every connection of the button, including those of the base form, so a click only
    // prints. It must stay before the connect below, which it would otherwise undo.
    disconnect(okButton(), nullptr, nullptr, nullptr);
    connect(okButton(), &QPushButton::clicked, this, [this] { drucken(); });
    resize(380, 140);
}

QDate AnordnungsberichtForm::monat() const { return zeitraum->date(); }

report::Rows AnordnungsberichtForm::berichtsdaten() {
    namespace AN = mivo::fields::anordnungen;
    // The values in addRow are matched to these columns by position, so both lists have to be
    // changed together.
    report::Rows rows(QStringLiteral("curbericht2"), {QString::fromUtf8(AN::ano_nid), QString::fromUtf8(AN::ano_ddatum),
                                                      QString::fromUtf8(AN::ano_cbez), QString::fromUtf8(mivo::fields::anorddf::adf_ddatum),
                                                      QStringLiteral("person")});
    for (const Berichtszeile& b : monatsbericht(session().database(), monat()))
        rows.addRow({expr::Value(b.nid), expr::Value(b.gueltigAb), expr::Value(b.bez), expr::Value(b.bestaetigt), expr::Value(b.person)});
    return rows;
}

void AnordnungsberichtForm::drucken() {
    const report::Rows rows = berichtsdaten();
    output::PrintContext druck;
    output::programmDruckkontext(druck);
    druck.values.set(QStringLiteral("cmonat"), expr::Value(monat().toString(QStringLiteral("MM.yyyy"))));
    output::ReportData data;
    // Only the address is passed on, so rows must live until prg_report has returned.
    data.rows = &rows;
    output::ReportArgs args;
    args.creport = QStringLiteral("reports\\anord");
    output::prg_report(druck, data, args);
}

}  // namespace mivo::time::directives::forms
