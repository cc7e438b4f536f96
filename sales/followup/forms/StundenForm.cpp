/*
 * Asks for a period and a way of summing hours, and passes both to Stundenabrechnung when OK is
 * pressed. The dialog closes as accepted only if that call reports success; otherwise it stays
 * open for another try. The last result and the cancel flag are kept in the form, so the caller
 * can read them after the dialog has ended.
 */
#include "sales/followup/forms/StundenForm.h"

#include "ui/base/BaseButton.h"

#include <QButtonGroup>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QVBoxLayout>

namespace mivo::sales::followup::forms {

namespace {

// An invalid default falls back to today, so the field starts with a usable date.
QDateEdit* datumsfeld(const QDate& wert, QWidget* parent) {
    auto* feld = new QDateEdit(parent);
    feld->setCalendarPopup(true);
    feld->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    feld->setDate(wert.isValid() ? wert : QDate::currentDate());
    return feld;
}

}  // namespace

StundenForm::StundenForm(db::Database& database, qint64 auftrag, QWidget* parent) : QDialog(parent), abrechnung_(database, auftrag) {
    setObjectName(QStringLiteral("posueber_aül"));
    setWindowTitle(QStringLiteral("Zeitraum"));
    setModal(true);

    // The default dates come from abrechnung_, which the initialiser list has already constructed
    // for this order.
    von = datumsfeld(abrechnung_.vonVorgabe(), this);
    bis = datumsfeld(abrechnung_.bisVorgabe(), this);
    auto* felder = new QFormLayout;
    felder->addRow(QStringLiteral("von"), von);
    felder->addRow(QStringLiteral("bis"), bis);

    auto* summieren = new QGroupBox(QStringLiteral("Stunden summieren "), this);
    tageweise = new QRadioButton(QStringLiteral("tageweise"), summieren);
    wochenweise = new QRadioButton(QStringLiteral("wochenweise"), summieren);
    monatsweise = new QRadioButton(QStringLiteral("monatsweise"), summieren);
    auto* gruppe = new QButtonGroup(this);
    gruppe->addButton(tageweise, int(Summierung::Tage));
    gruppe->addButton(wochenweise, int(Summierung::Wochen));
    gruppe->addButton(monatsweise, int(Summierung::Monate));
    // One choice is set from the start and the buttons exclude each other, so okClick normally
    // finds exactly one checked.
    wochenweise->setChecked(true);
    auto* optionen = new QVBoxLayout(summieren);
    optionen->addWidget(tageweise);
    optionen->addWidget(wochenweise);
    optionen->addWidget(monatsweise);

    ok = new ui::BaseButton(QStringLiteral("OK"), this);
    abbrechen = new ui::BaseButton(QStringLiteral("Abbrechen"), this);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &StundenForm::okClick);
    // Connected to the overridden reject, which Escape and the close box also reach, so each of
    // these ways out sets labort_.
    connect(abbrechen, &QPushButton::clicked, this, &StundenForm::reject);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch(1);
    knoepfe->addWidget(ok);
    knoepfe->addWidget(abbrechen);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(felder);
    layout->addWidget(summieren);
    layout->addLayout(knoepfe);
}

bool StundenForm::okClick() {
    int summierung = 0;
    if (tageweise->isChecked())
        summierung = int(Summierung::Tage);
    else if (wochenweise->isChecked())
        summierung = int(Summierung::Wochen);
    else if (monatsweise->isChecked())
        summierung = int(Summierung::Monate);
    // The result is stored before it is tested, so ergebnis() also describes a failed attempt. A
    // later attempt replaces it.
    ergebnis_ = abrechnung_.ok({von->date(), bis->date(), summierung});
    if (!ergebnis_.ok)
        return false;
    QDialog::accept();
    return true;
}

void StundenForm::reject() {
    // Set before the base call, because QDialog::reject sends its signals and ends exec(); whoever
    // reacts to that must already see labort() as true.
    labort_ = true;
    QDialog::reject();
}

}  // namespace mivo::sales::followup::forms
