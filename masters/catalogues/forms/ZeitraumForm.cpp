/*
 * Provides two modal dialogs that ask for a pair of dates, the first also for options, sorting and
 * a printer. Both keep the dates in a one-row local cursor that must exist before the boxes are
 * bound to it; OK confirms the boxes and then reads the cursor, not the text. In ZeitraumForm the
 * zeitraum... functions decide what is shown and what is returned, with anzeige_ carrying the
 * state between them and the widgets. Zeitraum2Form writes its results into werte_ directly.
 * Escape and the close box take the same path as Abbrechen.
 */
#include "masters/catalogues/forms/ZeitraumForm.h"

#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "ui/base/BaseButton.h"
#include "ui/base/BaseCheckBox.h"
#include "ui/base/BaseLabel.h"
#include "ui/base/BaseOptGrp.h"
#include "ui/base/BaseTextBox.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPrinterInfo>
#include <QVBoxLayout>

namespace mivo::masters::catalogues {

namespace {

const QString kDaten = QStringLiteral("zeitraum");
const QString kVon = QStringLiteral("dvon");
const QString kBis = QStringLiteral("dbis");

// Returning a reference to the static lets setDruckerquellen() swap the function for the whole
// program. The accessor for the default printer works the same way.
std::function<QStringList()>& druckerliste() {
    static std::function<QStringList()> q = [] { return QPrinterInfo::availablePrinterNames(); };
    return q;
}
std::function<QString()>& standarddrucker() {
    static std::function<QString()> q = [] { return QPrinterInfo::defaultPrinterName(); };
    return q;
}

// The two dates live in a local cursor of the dialog's session, so the boxes check them as dates.
db::Cursor& datumsCursor(db::DataSession& s, const QDate& von, const QDate& bis) {
    db::Cursor& c = s.createCursor(kDaten, {{kVon, db::FieldType::Date}, {kBis, db::FieldType::Date}});
    // The values need a row to go into, so the append comes first.
    c.append();
    c.setValue(kVon, db::Value(von));
    c.setValue(kBis, db::Value(bis));
    return c;
}

ui::BaseTextBox* datumBox(ui::StandardForm& form, const QString& feld) {
    auto* b = new ui::BaseTextBox(&form);
    b->setObjectName(feld);
    b->lnichtdatum = true;
    b->setMaximumWidth(110);
    form.binder().bind(*b, kDaten, feld);
    return b;
}

// Sees what the box has handed to the cursor, so callers confirm() the box first.
QDate datum(db::DataSession& s, const QString& feld) { return s.cursor(kDaten)->value(feld).toDate(); }

// OK and Abbrechen side by side at the bottom; OK stays usable in a read-only program.
std::pair<ui::BaseButton*, ui::BaseButton*> knoepfe(ui::StandardForm& form, QVBoxLayout* haupt) {
    auto* ok = new ui::BaseButton(QStringLiteral("OK"), &form);
    ok->setObjectName(QStringLiteral("ok"));
    ok->setAlwaysEnabled(true);
    ok->setDefault(true);
    auto* abbrechen = new ui::BaseButton(QStringLiteral("Abbrechen"), &form);
    abbrechen->setObjectName(QStringLiteral("abbrechen"));
    abbrechen->setAlwaysEnabled(true);
    auto* zeile = new QHBoxLayout;
    zeile->addStretch();
    zeile->addWidget(ok);
    zeile->addWidget(abbrechen);
    haupt->addLayout(zeile);
    return {ok, abbrechen};
}

}  // namespace

// Affects every ZeitraumForm constructed afterwards until it is called again. Both functions must
// be callable, as an empty std::function throws when invoked.
void ZeitraumForm::setDruckerquellen(std::function<QStringList()> liste, std::function<QString()> standard) {
    druckerliste() = std::move(liste);
    standarddrucker() = std::move(standard);
}

ZeitraumForm::ZeitraumForm(const ui::FormSetup& setup, const Zeitraumaufruf& aufruf, Zeitraumwerte& werte, QWidget* parent)
    : StandardForm(setup, parent), aufruf_(aufruf), werte_(werte) {
    setObjectName(QStringLiteral("zeitraum"));
    setModal(true);
    // The printers are queried only when the caller wants a printer choice; otherwise an empty
    // list and an empty name are passed on.
    const QStringList liste = aufruf.ldrucker ? druckerliste()() : QStringList();
    const QString standard = aufruf.ldrucker ? standarddrucker()() : QString();
    anzeige_ = zeitraumOeffnen(aufruf, werte_, QDate::currentDate(), liste, standard);
    setWindowTitle(anzeige_.caption);
    datumsCursor(session(), anzeige_.von, anzeige_.bis);

    auto* haupt = new QVBoxLayout(this);
    auto* felder = new QGridLayout;
    int zeile = 0;
    datumLabel = new ui::BaseLabel(anzeige_.datumLabel, this);
    von = datumBox(*this, kVon);
    bisLabel = new ui::BaseLabel(QStringLiteral("bis"), this);
    bis = datumBox(*this, kBis);
    auto* daten = new QHBoxLayout;
    daten->addWidget(von);
    daten->addWidget(bisLabel);
    daten->addWidget(bis);
    daten->addStretch();
    felder->addWidget(datumLabel, zeile, 0);
    felder->addLayout(daten, zeile++, 1);
    // Unwanted widgets are hidden rather than left out, so okClick() can read all of them without
    // null checks.
    datumLabel->setVisible(anzeige_.vonSichtbar);
    von->setVisible(anzeige_.vonSichtbar);
    bisLabel->setVisible(anzeige_.bisSichtbar);
    bis->setVisible(anzeige_.bisSichtbar);

    for (int i = 0; i < 4; ++i) {
        check[i] = new ui::BaseCheckBox(anzeige_.check[i], this);
        // Object names count from 1 and the array from 0: check[0] is "check1" and check[3] is
        // "check4".
        check[i]->setObjectName(QStringLiteral("check%1").arg(i + 1));
        check[i]->setChecked(anzeige_.checkWert[i]);
        check[i]->setVisible(anzeige_.checkSichtbar[i]);
        felder->addWidget(check[i], zeile++, 1);
    }
    sortierung = new ui::BaseOptGrp(QString(), this);
    sortierung->setObjectName(QStringLiteral("sortierung"));
    sortierung->addOption(QStringLiteral("Nach Datum sortieren"));
    sortierung->addOption(QStringLiteral("Nach Name sortieren"));
    sortierung->setValue(anzeige_.sort);
    sortierung->setVisible(anzeige_.sortSichtbar);
    felder->addWidget(sortierung, zeile++, 1);
    auswahl = new ui::BaseOptGrp(QString(), this);
    auswahl->setObjectName(QStringLiteral("auswahl"));
    auswahl->addOption(QStringLiteral("Nach Auswahl"));
    auswahl->addOption(QStringLiteral("Alle"));
    // Options are numbered from 1 in the order they were added: 1 is "Nach Auswahl", 2 is "Alle".
    auswahl->setValue(anzeige_.nachAuswahl ? 1 : 2);
    auswahl->setVisible(anzeige_.auswahlSichtbar);
    felder->addWidget(auswahl, zeile++, 1);
    mehrere = new ui::BaseCheckBox(kMehrereAusdrucke, this);
    mehrere->setObjectName(QStringLiteral("mehrere"));
    mehrere->setChecked(anzeige_.mehrere);
    mehrere->setVisible(anzeige_.mehrereSichtbar);
    felder->addWidget(mehrere, zeile++, 1);
    druckerLabel = new ui::BaseLabel(QStringLiteral("Drucker : "), this);
    drucker = new QComboBox(this);
    drucker->setObjectName(QStringLiteral("drucker"));
    drucker->addItems(anzeige_.drucker);
    drucker->setCurrentIndex(anzeige_.druckerIndex);
    druckerLabel->setVisible(anzeige_.druckerSichtbar);
    drucker->setVisible(anzeige_.druckerSichtbar);
    felder->addWidget(druckerLabel, zeile, 0);
    felder->addWidget(drucker, zeile++, 1);
    // Connected after the list is filled and the index set, so the preselection does not count as
    // a choice. Later changes are passed on at once, without waiting for OK.
    connect(drucker, &QComboBox::currentIndexChanged, this,
            [this](int index) { zeitraumDruckerWaehlen(anzeige_, index, werte_); });
    felder->setColumnStretch(1, 1);
    haupt->addLayout(felder);
    haupt->addStretch();
    std::tie(ok, abbrechen) = knoepfe(*this, haupt);
    connect(ok, &QPushButton::clicked, this, &ZeitraumForm::okClick);
    connect(abbrechen, &QPushButton::clicked, this, &ZeitraumForm::abbrechenClick);
    // Shows the cursor's dates in the boxes, which were bound after the values had been set.
    binder().refresh();
}

void ZeitraumForm::okClick() {
    for (ui::BaseTextBox* b : {von, bis})
        if (!b->isHidden() && !b->confirm())
            return;
    anzeige_.von = datum(session(), kVon);
    anzeige_.bis = datum(session(), kBis);
    for (int i = 0; i < 4; ++i)
        anzeige_.checkWert[i] = check[i]->isChecked();
    // Any value other than 2 counts as the first option, so a group without a selection yields
    // sorting by date, and below it "Nach Auswahl".
    anzeige_.sort = sortierung->value() == 2 ? 2 : 1;
    anzeige_.nachAuswahl = auswahl->value() != 2;
    anzeige_.mehrere = mehrere->isChecked();
    // zeitraumOk() runs after the dialog has been finished and still uses three members, so
    // finish() must not destroy the form.
    finish(QDialog::Accepted);
    zeitraumOk(aufruf_, anzeige_, werte_);
}

void ZeitraumForm::abbrechenClick() {
    // The cancel state is recorded before finish(), so it is in place when the caller regains
    // control.
    zeitraumAbbrechen(werte_);
    finish(QDialog::Rejected);
}

void ZeitraumForm::escapeConfirmed() { abbrechenClick(); }
void ZeitraumForm::closeBoxRequested() { abbrechenClick(); }

Zeitraum2Form::Zeitraum2Form(const ui::FormSetup& setup, Zeitraum2werte& werte, QWidget* parent)
    : StandardForm(setup, parent), werte_(werte) {
    setObjectName(QStringLiteral("zeitraum2"));
    setModal(true);
    setWindowTitle(QStringLiteral("Zeitraum"));
    const QDate heute = QDate::currentDate();
    // Both dates start as today. The shared column names carry other meanings here: kVon holds the
    // invoice date and kBis the booking date.
    datumsCursor(session(), heute, heute);
    auto* haupt = new QVBoxLayout(this);
    auto* felder = new QGridLayout;
    rechnungsdatum = datumBox(*this, kVon);
    buchungsdatum = datumBox(*this, kBis);
    felder->addWidget(new ui::BaseLabel(QStringLiteral("Rechnungsdatum:"), this), 0, 0);
    felder->addWidget(rechnungsdatum, 0, 1);
    felder->addWidget(new ui::BaseLabel(QStringLiteral("Buchungsdatum"), this), 1, 0);
    felder->addWidget(buchungsdatum, 1, 1);
    haupt->addLayout(felder);
    std::tie(ok, abbrechen) = knoepfe(*this, haupt);
    connect(ok, &QPushButton::clicked, this, &Zeitraum2Form::okClick);
    connect(abbrechen, &QPushButton::clicked, this, &Zeitraum2Form::abbrechenClick);
    binder().refresh();
}

void Zeitraum2Form::okClick() {
    // Both boxes are always visible here, so no hidden check is needed. The results are written
    // only once both are confirmed.
    for (ui::BaseTextBox* b : {rechnungsdatum, buchungsdatum})
        if (!b->confirm())
            return;
    werte_.dvon = datum(session(), kVon);
    werte_.dbis = datum(session(), kBis);
    finish(QDialog::Accepted);
}

void Zeitraum2Form::abbrechenClick() {
    // Marks the cancel for the caller and leaves dvon and dbis as they were passed in. OK does not
    // touch labort.
    werte_.labort = true;
    finish(QDialog::Rejected);
}

void Zeitraum2Form::escapeConfirmed() { abbrechenClick(); }
void Zeitraum2Form::closeBoxRequested() { abbrechenClick(); }

}  // namespace mivo::masters::catalogues
