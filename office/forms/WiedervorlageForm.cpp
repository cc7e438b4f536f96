/*
 * Asks for a follow-up date and hands back one answer, whichever way the dialog ends. The model
 * modell_ holds the values and decides about them; the widgets are filled from it once and copied
 * back by uebernehmen before OK or Abbrechen is evaluated. Only a quick choice changes the model
 * in between, and its date is then written to the date field. wiedervorlageFragen runs the dialog
 * and reads the answer after exec.
 */
#include "office/forms/WiedervorlageForm.h"

#include "frame/core/AppContext.h"
#include "frame/dialogs/MessageService.h"
#include "schema/Fields.h"
#include "ui/base/BaseButton.h"
#include "ui/base/BaseComboText.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace mivo::office {

namespace PE = mivo::fields::person;

WiedervorlageForm::WiedervorlageForm(const ui::FormSetup& setup, const WiedervorlageFrage& frage, const QDateTime& jetzt,
                                     int angemeldet, QWidget* parent)
    : StandardForm(setup, parent), modell_(frage, jetzt, angemeldet) {
    setObjectName(QStringLiteral("wiedervorlage"));
    setWindowTitle(QStringLiteral("Wiedervorlagetermin"));
    setModal(true);
    // CustomizeWindowHint makes Qt honour the missing close button instead of applying its default
    // title bar. The flags are set before the dialog is shown, because changing them hides a
    // visible window.
    setWindowFlags((windowFlags() | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint) & ~Qt::WindowCloseButtonHint);
    // The answer starts out as a cancelled one, so antwort() is meaningful even if neither button
    // handler has run.
    antwort_ = modell_.abbrechen();

    auto* haupt = new QVBoxLayout(this);
    auto* felder = new QGridLayout;
    int zeile = 0;
    wiedervorlage = new QCheckBox(QStringLiteral("Wiedervorlage"), this);
    wiedervorlage->setObjectName(QStringLiteral("chkwiedervorlage"));
    wiedervorlage->setChecked(modell_.an);
    felder->addWidget(wiedervorlage, zeile++, 0, 1, 2);

    schnell = new QComboBox(this);
    schnell->setObjectName(QStringLiteral("schnellwahl"));
    schnell->addItems(schnellwahl());
    schnell->setCurrentIndex(modell_.eintrag);
    felder->addWidget(new QLabel(QStringLiteral("Termin"), this), zeile, 0);
    felder->addWidget(schnell, zeile++, 1);

    datum = new QDateEdit(modell_.datum, this);
    datum->setObjectName(QStringLiteral("datum"));
    datum->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    datum->setCalendarPopup(true);
    uhrzeit = new QLineEdit(modell_.uhrzeit, this);
    uhrzeit->setObjectName(QStringLiteral("uhrzeit"));
    // This limits only the length, enough for a time such as 08:30; the content is not restricted
    // while typing.
    uhrzeit->setMaxLength(5);
    uhrzeit->setFixedWidth(60);
    auto* zeit = new QHBoxLayout;
    zeit->addWidget(datum);
    zeit->addWidget(new QLabel(QStringLiteral("Uhrzeit"), this));
    zeit->addWidget(uhrzeit);
    zeit->addStretch();
    felder->addWidget(new QLabel(QStringLiteral("Datum"), this), zeile, 0);
    felder->addLayout(zeit, zeile++, 1);

    betreffLabel = new QLabel(QStringLiteral("Betreff"), this);
    betreff = new QLineEdit(modell_.betreff, this);
    betreff->setObjectName(QStringLiteral("betreff"));
    // setMaxLength also shortens text already in the field, so a proposed subject of 90 characters
    // is cut to 80.
    betreff->setMaxLength(80);
    felder->addWidget(betreffLabel, zeile, 0);
    felder->addWidget(betreff, zeile++, 1);
    // The field is hidden rather than left out, since uebernehmen reads it in either case.
    betreffLabel->setVisible(modell_.betreffSichtbar());
    betreff->setVisible(modell_.betreffSichtbar());

    personLabel = new QLabel(QStringLiteral("Erinnerung an:"), this);
    person = new ui::BaseComboText(this);
    person->setObjectName(QStringLiteral("person"));
    person->settings.ntype = 8;
    person->settings.canzeigefeld = QString::fromLatin1(PE::per_cname);
    person->settings.cnummerfeld = QString::fromLatin1(PE::per_cnummer);
    // Employees and workers only, not the other person kinds.
    person->settings.filter = QStringLiteral("INLIST(%1, 0, 1, 3)").arg(QString::fromLatin1(PE::per_nart));
    person->Init();
    person->setValue(modell_.person);
    felder->addWidget(personLabel, zeile, 0);
    felder->addWidget(person, zeile++, 1);
    personLabel->setVisible(modell_.personSichtbar());
    person->setVisible(modell_.personSichtbar());
    haupt->addLayout(felder);

    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    ok = new ui::BaseButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("ok"));
    ok->setDefault(true);
    abbrechen = new ui::BaseButton(QStringLiteral("Abbrechen"), this);
    abbrechen->setObjectName(QStringLiteral("abbrechen"));
    knoepfe->addWidget(ok);
    knoepfe->addWidget(abbrechen);
    haupt->addLayout(knoepfe);

    connect(wiedervorlage, &QCheckBox::toggled, this, [this] { freigeben(); });
    // activated fires only when the user picks an entry, not on setCurrentIndex, so the proposed
    // date survives the setup above. It also fires when the same entry is picked again, which
    // recalculates a date edited by hand. Only the date is written to the widgets; the time field
    // keeps its text.
    connect(schnell, qOverload<int>(&QComboBox::activated), this, [this](int e) {
        modell_.waehlen(e);
        datum->setDate(modell_.datum);
        if (e == kBenutzerdefiniert)
            datum->setFocus();
    });
    connect(ok, &QPushButton::clicked, this, &WiedervorlageForm::okClick);
    connect(abbrechen, &QPushButton::clicked, this, &WiedervorlageForm::abbrechenClick);
    // The check box was set before toggled was connected, so the initial enabled state has to be
    // established here.
    freigeben();
}

// Only the quick choice, date and time depend on the check box; subject and person stay editable
// when no follow-up is wanted.
void WiedervorlageForm::freigeben() {
    const bool an = wiedervorlage->isChecked();
    schnell->setEnabled(an);
    datum->setEnabled(an);
    uhrzeit->setEnabled(an);
}

// Copies the widgets into the model. The person is taken only from a visible field with a value
// above 0, so with an empty choice of 0 the model keeps the person it had.
void WiedervorlageForm::uebernehmen() {
    modell_.an = wiedervorlage->isChecked();
    modell_.eintrag = schnell->currentIndex();
    modell_.datum = datum->date();
    modell_.uhrzeit = uhrzeit->text();
    modell_.betreff = betreff->text();
    if (modell_.personSichtbar() && person->value() > 0)
        modell_.person = int(person->value());
}

// The edits go into the model first, because its ok() judges the model and not the widgets. If it
// gives no answer, its message is shown and antwort_ keeps its cancelled value while the dialog
// stays open.
void WiedervorlageForm::okClick() {
    uebernehmen();
    QString meldung;
    const std::optional<WiedervorlageAntwort> a = modell_.ok(&meldung);
    if (!a) {
        frame::basemsgbox(meldung, frame::IconExclamation, QStringLiteral("Wiedervorlage"));
        uhrzeit->setFocus();
        return;  // the dialog stays with the edits
    }
    antwort_ = *a;
    finish(QDialog::Accepted);
}

// The edits are copied before the cancelled answer is built, so it comes from the model's present
// state, unlike the one preset in the constructor.
void WiedervorlageForm::abbrechenClick() {
    uebernehmen();
    antwort_ = modell_.abbrechen();
    finish(QDialog::Rejected);
}

void WiedervorlageForm::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        abbrechenClick();  // Escape answers as Abbrechen, so the caller never takes the proposal as chosen
        return;
    }
    StandardForm::keyPressEvent(event);
}

void WiedervorlageForm::closeBoxRequested() { abbrechenClick(); }

// The clock and the logged-in user are read here and passed in; the form itself asks for neither.
// The result of exec is not needed, as the answer covers both OK and Abbrechen.
WiedervorlageAntwort wiedervorlageFragen(const ui::FormSetup& setup, const WiedervorlageFrage& frage) {
    WiedervorlageForm form(setup, frage, QDateTime::currentDateTime(), frame::appContext().user.nuserlogin);
    form.exec();
    return form.antwort();
}

}  // namespace mivo::office
