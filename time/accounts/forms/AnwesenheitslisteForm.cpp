/*
 * Builds the attendance list dialog and starts the run from it. Choosing a month makes monatSetzen
 * ask zeitraumVorschlag for the period of the first selected person and keep that proposal in
 * vorschlag_. okClick compares the boxes with it to tell a proposed period from one changed by
 * hand, closes the dialog, runs the list and opens the resulting workbook. The persons come from
 * the shared navigation context, whose selection okClick resets at the end.
 */
#include "time/accounts/forms/AnwesenheitslisteForm.h"

#include "frame/core/AppContext.h"
#include "frame/core/LocalSettings.h"
#include "frame/dialogs/MessageService.h"
#include "output/Services.h"
#include "ui/base/BaseButton.h"
#include "ui/base/BaseLabel.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLocale>
#include <QVBoxLayout>

namespace mivo::time::accounts::forms {

namespace {

// Section and names under which three of the check boxes are remembered. Changing one of these
// strings loses the states users have stored.
const QString kAbschnitt = QStringLiteral("anwesenheitsliste");
const QString kUrlaubsdetails = QStringLiteral("urlaubsdetailsAusblenden");
const QString kKeineWarnung = QStringLiteral("keineWarnungFallsLeer");
const QString kFesteSollwerte = QStringLiteral("festeSollwerteUebernehmen");

QCheckBox* haken(QWidget* parent, const char* name, const char* text, bool an) {
    auto* c = new QCheckBox(QString::fromUtf8(text), parent);
    c->setObjectName(QString::fromUtf8(name));
    c->setChecked(an);
    return c;
}

// A box counts as set when its stored text is "1" after trimming; a missing setting reads as "0"
// and leaves it off.
bool gespeichert(const QString& name, const QString& abschnitt = {}) {
    return frame::getsetting(name, QStringLiteral("0"), abschnitt).toString().trimmed() == QLatin1String("1");
}

// The month the navigator's folder names ("_yyyymm..."), else today less ten days.
QDate startmonat() {
    const QString key = frame::appContext().nav.akt_ckey;
    // A key beginning "_202403" gives 1 March 2024. Text that is not numeric, or a month such as
    // 13, falls through to the date below.
    if (key.startsWith(QLatin1Char('_'))) {
        bool okJ = false, okM = false;
        const int jahr = key.mid(1, 4).toInt(&okJ), monat = key.mid(5, 2).toInt(&okM);
        if (okJ && okM && jahr >= 1900 && jahr <= 3000 && monat >= 1 && monat <= 12)
            return QDate(jahr, monat, 1);
    }
    // On 5 April this gives 26 March, so early in a month the previous one is offered; on 15 April
    // it gives 5 April.
    return QDate::currentDate().addDays(-10);
}

}  // namespace

AnwesenheitslisteForm::AnwesenheitslisteForm(const ui::FormSetup& setup, QWidget* parent) : StandardForm(setup, parent) {
    setObjectName(QStringLiteral("ausw_druck2"));
    setWindowTitle(QStringLiteral("Anwesenheitsliste"));
    auto* haupt = new QVBoxLayout(this);
    auto* titel = new ui::BaseLabel(QStringLiteral("Druck Anwesenheitsliste"), this);
    QFont f = titel->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 2);
    titel->setFont(f);
    haupt->addWidget(titel);

    auto* raster = new QGridLayout;
    olecontrol2 = new QDateEdit(this);
    olecontrol2->setObjectName(QStringLiteral("olecontrol2"));
    olecontrol2->setDisplayFormat(QStringLiteral("MMMM yyyy"));
    olecontrol2->setCalendarPopup(true);
    basetextbox1 = new QDateEdit(this);
    basetextbox1->setObjectName(QStringLiteral("basetextbox1"));
    basetextbox2 = new QDateEdit(this);
    basetextbox2->setObjectName(QStringLiteral("basetextbox2"));
    for (QDateEdit* e : {basetextbox1, basetextbox2}) {
        e->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
        e->setCalendarPopup(true);
    }
    // The month's name reads German whatever the workstation's locale.
    for (QDateEdit* e : {olecontrol2, basetextbox1, basetextbox2})
        e->setLocale(QLocale(QLocale::German, QLocale::Germany));
    raster->addWidget(new ui::BaseLabel(QStringLiteral("Monat:"), this), 0, 0);
    raster->addWidget(olecontrol2, 0, 1, 1, 3);
    raster->addWidget(new ui::BaseLabel(QStringLiteral("Zeitraum:"), this), 1, 0);
    raster->addWidget(basetextbox1, 1, 1);
    raster->addWidget(new ui::BaseLabel(QStringLiteral("-"), this), 1, 2);
    raster->addWidget(basetextbox2, 1, 3);
    haupt->addLayout(raster);

    // Six boxes start with the same default each time the dialog is built; those read through
    // gespeichert restore the user's last choice.
    stempelzeiten = haken(this, "stempelzeiten", "Stempelzeiten drucken", false);
    basecheckbox1 = haken(this, "basecheckbox1", "Auswertung je Kostenstelle drucken", false);
    basecheckbox2 = haken(this, "basecheckbox2", "projektbezogene Istzeiten anzegen", false);
    basecheckbox3 = haken(this, "basecheckbox3", "Überstunden drucken", true);
    basecheckbox4 = haken(this, "basecheckbox4", "Schichtzuschläge drucken", true);
    // Read without a section, so the matching merken call below has to leave the section empty as
    // well.
    basecheckbox5 = haken(this, "basecheckbox5", "Urlaubsstunden ausblenden", gespeichert(kUrlaubsdetails));
    basecheckbox6 = haken(this, "basecheckbox6", "Keine Warnung falls keine Stunden", gespeichert(kKeineWarnung, kAbschnitt));
    basecheckbox7 = haken(this, "basecheckbox7", "Keine Sollwerte drucken", false);
    basecheckbox8 = haken(this, "basecheckbox8", "Feste Sollwerte  übernehmen", gespeichert(kFesteSollwerte, kAbschnitt));
    for (QCheckBox* c : {stempelzeiten, basecheckbox1, basecheckbox2, basecheckbox3, basecheckbox4, basecheckbox5, basecheckbox6,
                         basecheckbox7, basecheckbox8})
        haupt->addWidget(c);
    // Saves a box at the moment it is toggled, so the choice persists even if the dialog is
    // cancelled. It is connected after haken has set the initial state, which is therefore not
    // written back. Name and section are captured by value because the handler outlives the
    // constructor.
    const auto merken = [](QCheckBox* c, const QString& name, const QString& abschnitt) {
        QObject::connect(c, &QCheckBox::toggled, c, [name, abschnitt](bool an) {
            frame::savesetting(name, an ? QStringLiteral("1") : QStringLiteral("0"), abschnitt);
        });
    };
    merken(basecheckbox5, kUrlaubsdetails, {});
    merken(basecheckbox6, kKeineWarnung, kAbschnitt);
    merken(basecheckbox8, kFesteSollwerte, kAbschnitt);
    auto* hinweis = new ui::BaseLabel(QStringLiteral("monatsübergreifende Buchung nur mit Syseinst. durch den Admin möglich"), this);
    hinweis->setObjectName(QStringLiteral("label_hinweis"));
    haupt->addWidget(hinweis);

    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch(1);
    ok = new ui::BaseButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("ok"));
    abbrechen = new ui::BaseButton(QStringLiteral("Abbrechen"), this);
    abbrechen->setObjectName(QStringLiteral("abbrechen"));
    knoepfe->addWidget(ok);
    knoepfe->addWidget(abbrechen);
    haupt->addLayout(knoepfe);
    connect(ok, &QPushButton::clicked, this, [this] { okClick(); });
    connect(abbrechen, &QPushButton::clicked, this, [this] { cancelClick(); });

    // The boxes first hold the month of ten days ago; the picker's start then sets them.
    const QDate vorZehn = QDate::currentDate().addDays(-10);
    // Without a database there is no proposal, and these dates remain in the boxes.
    basetextbox1->setDate(QDate(vorZehn.year(), vorZehn.month(), 1));
    basetextbox2->setDate(QDate(vorZehn.year(), vorZehn.month(), vorZehn.daysInMonth()));
    // Called directly, because the picker emits no dateChanged when it already shows the start
    // date. Connecting afterwards keeps the setup from running the calculation a second time.
    monatSetzen(startmonat());
    connect(olecontrol2, &QDateEdit::dateChanged, this, [this](const QDate& d) { monatSetzen(d); });
}

// Read from the navigation context at each call and not cached, so the proposal and the run each
// see the selection of that moment.
QList<qint64> AnwesenheitslisteForm::personen() const {
    const frame::NavContext& nav = frame::appContext().nav;
    return personenDerAuswahl(QList<qint64>(nav.aid.begin(), nav.aid.end()), nav.akt_nuser);
}

// Serves both the picker's signal and direct calls. An invalid date is ignored and leaves the
// picker, boxes and proposal as they were.
void AnwesenheitslisteForm::monatSetzen(const QDate& monat) {
    if (!monat.isValid())
        return;
    if (olecontrol2->date() != monat) {
        // Without the blocker, setDate would emit dateChanged and enter this method again,
        // repeating the database reads.
        const QSignalBlocker still(olecontrol2);
        olecontrol2->setDate(monat);
    }
    db::Database* db = frame::appContext().tenant.database;
    // The period the boxes show is that of the first person of the run; each person's own
    // carry-over records set his period as long as the boxes are left as proposed.
    const QList<qint64> p = personen();
    // Person 0 means nobody is selected; the period then follows from the settings alone. Without
    // a database the proposal is empty and the boxes keep their dates.
    vorschlag_ = db ? zeitraumVorschlag(*db, monat, p.isEmpty() ? 0 : p.first()) : Zeitraum{};
    if (vorschlag_.von.isValid()) {
        basetextbox1->setDate(vorschlag_.von);
        basetextbox2->setDate(vorschlag_.bis);
    }
}

// basecheckbox6 is missing here because okClick passes it on in the order itself, as keineWarnung.
Optionen AnwesenheitslisteForm::optionen() const {
    Optionen o;
    o.stempelzeiten = stempelzeiten->isChecked();
    o.kostenstellenBlatt = basecheckbox1->isChecked();
    o.projektIstzeiten = basecheckbox2->isChecked();
    o.ueberstundenDrucken = basecheckbox3->isChecked();
    o.schichtzuschlaege = basecheckbox4->isChecked();
    o.urlaubsstundenAusblenden = basecheckbox5->isChecked();
    o.keineSollwerte = basecheckbox7->isChecked();
    o.festeSollwerte = basecheckbox8->isChecked();
    return o;
}

// The order is filled completely before finish() closes the dialog, and nothing after that call
// touches a widget or member. Keep it so, since the code below should not depend on the dialog
// still being there.
Laufergebnis AnwesenheitslisteForm::okClick() {
    Laufauftrag a;
    a.personen = personen();
    a.von = basetextbox1->date();
    a.bis = basetextbox2->date();
    a.monat = olecontrol2->date();
    // Compares dates, not whether the user typed: a period changed and then set back counts as the
    // proposal again. With a true value each person's own records may set the period.
    a.eigenerZeitraum = a.von == vorschlag_.von && a.bis == vorschlag_.bis;
    a.keineWarnung = basecheckbox6->isChecked();
    a.optionen = optionen();
    // The path is fixed once here, so the file opened at the end is the one the run was told to
    // write.
    a.datei = anwesenheitslisteDatei();
    finish(QDialog::Accepted);
    Laufergebnis e;
    db::Database* db = frame::appContext().tenant.database;
    // These checks come after the dialog has closed, so a wrong period means opening it again. The
    // returned result then keeps its defaults.
    if (a.personen.isEmpty()) {
        frame::basemsgbox(QStringLiteral("Es ist kein Mitarbeiter ausgewählt."), frame::IconInformation);
    } else if (a.von > a.bis) {
        frame::basemsgbox(QStringLiteral("Das Ende des Zeitraums liegt vor seinem Beginn."), frame::IconStop);
    } else if (db) {
        e = anwesenheitsliste(*db, a);
        if (!e.fehler.isEmpty()) {
            frame::basemsgbox(e.fehler, frame::IconStop);
        } else if (e.personen > 0) {
            // The notes appear before the workbook opens. It is opened when the run reports no
            // error and at least one person.
            if (!e.hinweise.isEmpty())
                frame::basemsgbox(e.hinweise.join(QLatin1Char('\n')), frame::IconInformation);
            QString fehler;
            if (!output::shell().open(a.datei, fehler))
                frame::basemsgbox(fehler, frame::IconStop);
        }
    }
    // Reached after failures too, but not on cancel. A list holding just 0 is no selection to
    // personenDerAuswahl, so the next call falls back to the current person.
    frame::appContext().nav.aid = {0};
    return e;
}

void AnwesenheitslisteForm::cancelClick() { finish(QDialog::Rejected); }

}  // namespace mivo::time::accounts::forms
