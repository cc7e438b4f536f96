/*
 * Edits the recurrence rule of a task and saves it. terminserieBearbeiten() loads the stored rule
 * or prepares a default, runs the form modally and saves the result if it was confirmed. Inside
 * the form regel_ is the state: the constructor loads the widgets from it, and from then on each
 * change runs uebernehmen(), which writes the widgets back into regel_ and calls zeigen() to
 * refresh visibility and summary. The change signals may only be connected after loading, because
 * an early uebernehmen() would overwrite rule fields not yet shown.
 */
#include "office/forms/TerminserieForm.h"

#include "frame/core/AppContext.h"
#include "frame/dialogs/MessageService.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"
#include "ui/base/BaseButton.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>

namespace mivo::office {

namespace {
namespace AF = mivo::fields::aufgaben;

// The spin box limits its value to von..bis, so whatever uebernehmen() reads from it is within
// that range.
QSpinBox* zahl(QWidget* eltern, const char* name, int von, int bis) {
    auto* s = new QSpinBox(eltern);
    s->setObjectName(QString::fromLatin1(name));
    s->setRange(von, bis);
    return s;
}

// The order of the entries matters: the form converts the index into the rule's number, mostly as
// index + 1, so inserting or moving an entry changes what is stored.
QComboBox* auswahl(QWidget* eltern, const char* name, const QStringList& eintraege) {
    auto* c = new QComboBox(eltern);
    c->setObjectName(QString::fromLatin1(name));
    c->addItems(eintraege);
    return c;
}

// Starts with Monday, so index t is the weekday that QDate::dayOfWeek() numbers t + 1. The check
// boxes and the rule's wochentage array use the same index.
const QStringList kWochentage{QStringLiteral("Montag"),  QStringLiteral("Dienstag"), QStringLiteral("Mittwoch"),
                              QStringLiteral("Donnerstag"), QStringLiteral("Freitag"), QStringLiteral("Samstag"),
                              QStringLiteral("Sonntag")};
}  // namespace

TerminserieForm::TerminserieForm(const ui::FormSetup& setup, const Serienregel& regel, QWidget* parent)
    : StandardForm(setup, parent), regel_(regel) {
    setObjectName(QStringLiteral("terminserie"));
    setWindowTitle(QStringLiteral("Terminserie"));
    setModal(true);
    auto* haupt = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    int z = 0;
    // Puts a label and its widget into one grid row; z moves on only with the second addWidget().
    // A nonzero nurArt registers both in nurBei_, so zeigen() shows them for that kind alone. 0 is
    // free as a marker because the kinds count from 1.
    auto zeile = [&](const QString& text, QWidget* w, int nurArt = 0) {
        auto* l = new QLabel(text, this);
        g->addWidget(l, z, 0);
        g->addWidget(w, z++, 1);
        if (nurArt) {
            nurBei_.emplace_back(l, nurArt);
            nurBei_.emplace_back(w, nurArt);
        }
    };
    beginn = new QDateEdit(this);
    beginn->setObjectName(QStringLiteral("beginn"));
    beginn->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    beginn->setCalendarPopup(true);
    zeile(QStringLiteral("Start der Terminserie"), beginn);
    art = auswahl(this, "art", {QStringLiteral("täglich"), QStringLiteral("wöchentlich"), QStringLiteral("monatlich"),
                                QStringLiteral("jährlich")});
    zeile(QStringLiteral("Wiederholung"), art);
    tagRegel = auswahl(this, "tagregel", {QStringLiteral("alle n Tage"), QStringLiteral("jeden Werktag")});
    zeile(QStringLiteral("Täglich"), tagRegel, kTaeglich);
    tagTage = zahl(this, "tagtage", 1, 999);
    zeile(QStringLiteral("Tage"), tagTage, kTaeglich);
    wochen = zahl(this, "wochen", 1, 99);
    zeile(QStringLiteral("alle n Wochen"), wochen, kWoechentlich);
    auto* tageBox = new QWidget(this);
    auto* tageZeile = new QHBoxLayout(tageBox);
    tageZeile->setContentsMargins(0, 0, 0, 0);
    for (int t = 0; t < 7; ++t) {
        // The first two letters serve as caption, such as "Mo" or "Di"; the object names run from
        // wochentag1 to wochentag7.
        wochentage[std::size_t(t)] = new QCheckBox(kWochentage[t].left(2), tageBox);
        wochentage[std::size_t(t)]->setObjectName(QStringLiteral("wochentag%1").arg(t + 1));
        tageZeile->addWidget(wochentage[std::size_t(t)]);
    }
    zeile(QStringLiteral("am"), tageBox, kWoechentlich);
    // The widgets from here to wochentag serve both the monthly and the yearly kind. They are
    // therefore added without a kind, and zeigen() switches them itself.
    monatRegel = auswahl(this, "monatregel", {QStringLiteral("am Tag"), QStringLiteral("am n-ten Wochentag")});
    zeile(QStringLiteral("Regel"), monatRegel);
    monatTag = zahl(this, "monattag", 1, 31);
    zeile(QStringLiteral("Tag"), monatTag);
    nter = auswahl(this, "nter", {QStringLiteral("ersten"), QStringLiteral("zweiten"), QStringLiteral("dritten"),
                                  QStringLiteral("vierten"), QStringLiteral("letzten")});
    zeile(QStringLiteral("am"), nter);
    wochentag = auswahl(this, "wochentag", kWochentage);
    zeile(QStringLiteral("Wochentag"), wochentag);
    monate = zahl(this, "monate", 1, 99);
    zeile(QStringLiteral("alle n Monate"), monate, kMonatlich);
    monat = zahl(this, "monat", 1, 12);
    zeile(QStringLiteral("im Monat"), monat, kJaehrlich);
    jahre = zahl(this, "jahre", 1, 99);
    zeile(QStringLiteral("Intervall"), jahre, kJaehrlich);
    ende = auswahl(this, "ende", {QStringLiteral("kein Enddatum"), QStringLiteral("endet nach"), QStringLiteral("endet am")});
    zeile(QStringLiteral("Ende"), ende);
    anzahl = zahl(this, "anzahl", 1, 9999);
    zeile(QStringLiteral("Termine"), anzahl);
    endeAm = new QDateEdit(this);
    endeAm->setObjectName(QStringLiteral("endeam"));
    endeAm->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    endeAm->setCalendarPopup(true);
    zeile(QStringLiteral("Ende der Terminserie"), endeAm);
    haupt->addLayout(g);
    zusammenfassung = new QLabel(this);
    zusammenfassung->setObjectName(QStringLiteral("zusammenfassung"));
    haupt->addWidget(zusammenfassung);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    ok = new ui::BaseButton(QStringLiteral("OK"), this);
    abbrechen = new ui::BaseButton(QStringLiteral("Abbrechen"), this);
    knoepfe->addWidget(ok);
    knoepfe->addWidget(abbrechen);
    haupt->addLayout(knoepfe);

    // Show the rule.
    const QDate start = regel_.beginn.isValid() ? regel_.beginn : QDate::currentDate();
    beginn->setDate(start);
    // The stored kind counts from 1 and the index from 0, so 3 selects index 2, "monatlich".
    // Clamping keeps an unset 0 from becoming index -1, which would leave the box empty; it shows
    // "täglich" instead.
    art->setCurrentIndex(std::clamp(regel_.zeitpunkt, 1, 4) - 1);
    tagRegel->setCurrentIndex(regel_.optTag == kWerktags ? 1 : 0);
    tagTage->setValue(std::max(1, regel_.tagTage));
    wochen->setValue(std::max(1, regel_.wochen));
    for (int t = 0; t < 7; ++t)
        wochentage[std::size_t(t)]->setChecked(regel_.wochentage[std::size_t(t)]);
    // The rule has separate fields for monthly and yearly, but the form has one set of widgets. A
    // yearly rule fills them from the yearly fields, any other kind from the monthly ones.
    const bool jaehrlich = regel_.zeitpunkt == kJaehrlich;
    monatRegel->setCurrentIndex((jaehrlich ? regel_.optJahr : regel_.optMonat) == kNterWochentag ? 1 : 0);
    monatTag->setValue(std::clamp(jaehrlich ? regel_.jTag : regel_.mTag, 1, 31));
    // The values 1 to 4 are the first to the fourth weekday of the month and 5 is the last, which
    // is index 4, "letzten".
    nter->setCurrentIndex(std::clamp(jaehrlich ? regel_.jZeit : regel_.mZeit, 1, 5) - 1);
    wochentag->setCurrentIndex(std::clamp(jaehrlich ? regel_.jWochentag : regel_.mWochentag, 1, 7) - 1);
    // The rule keeps one interval for each monthly variant, while the form has a single box. The
    // interval of the chosen variant is shown, and uebernehmen() later writes the box to both;
    // monat works the same way for the yearly kind.
    monate->setValue(std::max(1, regel_.optMonat == kNterWochentag ? regel_.mMonate2 : regel_.mMonate));
    monat->setValue(std::clamp(regel_.optJahr == kNterWochentag ? regel_.jMonat2 : regel_.jMonat, 1, 12));
    jahre->setValue(std::max(1, regel_.jahre));
    ende->setCurrentIndex(std::clamp(regel_.optEnde, 1, 3) - 1);
    anzahl->setValue(std::max(1, regel_.endetNach));
    endeAm->setDate(regel_.ende.isValid() ? regel_.ende : start);

    for (QComboBox* c : {art, tagRegel, monatRegel, nter, wochentag, ende})
        connect(c, qOverload<int>(&QComboBox::currentIndexChanged), this, [this] { uebernehmen(); });
    for (QSpinBox* s : {tagTage, wochen, monatTag, monate, monat, jahre, anzahl})
        connect(s, qOverload<int>(&QSpinBox::valueChanged), this, [this] { uebernehmen(); });
    for (QCheckBox* c : wochentage)
        connect(c, &QCheckBox::toggled, this, [this] { uebernehmen(); });
    connect(beginn, &QDateEdit::dateChanged, this, [this] { uebernehmen(); });
    connect(endeAm, &QDateEdit::dateChanged, this, [this] { uebernehmen(); });
    connect(ok, &QPushButton::clicked, this, &TerminserieForm::okClick);
    connect(abbrechen, &QPushButton::clicked, this, &TerminserieForm::abbrechenClick);
    // The first run takes the corrected values into regel_, for example an interval of 0 shown as
    // 1, and sets the visibility and the summary before the form appears.
    uebernehmen();
}

// Reads the widgets into regel_. The monthly and yearly fields share widgets, so only those of the
// selected kind are written and the other kind keeps its values. If a monthly rule on day 15 is
// switched to yearly and the day then changed to 20, jTag becomes 20 and mTag stays 15.
void TerminserieForm::uebernehmen() {
    Serienregel& r = regel_;
    r.beginn = beginn->date();
    r.zeitpunkt = art->currentIndex() + 1;
    r.optTag = tagRegel->currentIndex() == 1 ? kWerktags : kAlleNTage;
    r.tagTage = tagTage->value();
    r.wochen = wochen->value();
    for (int t = 0; t < 7; ++t)
        r.wochentage[std::size_t(t)] = wochentage[std::size_t(t)]->isChecked();
    const int regel = monatRegel->currentIndex() == 1 ? kNterWochentag : kTagImMonat;
    if (r.zeitpunkt == kMonatlich) {
        r.optMonat = regel;
        r.mTag = monatTag->value();
        // Both variants get the same interval, so switching the rule between day and weekday does
        // not bring back an old number.
        r.mMonate = r.mMonate2 = monate->value();
        r.mZeit = nter->currentIndex() + 1;
        r.mWochentag = wochentag->currentIndex() + 1;
    } else if (r.zeitpunkt == kJaehrlich) {
        r.optJahr = regel;
        r.jTag = monatTag->value();
        r.jMonat = r.jMonat2 = monat->value();
        r.jZeit = nter->currentIndex() + 1;
        r.jWochentag = wochentag->currentIndex() + 1;
        r.jahre = jahre->value();
    }
    r.optEnde = ende->currentIndex() + 1;
    r.endetNach = anzahl->value();
    // Unless the series ends on a date, the end is set equal to the start; the value left in the
    // hidden endeAm field does not get into the rule.
    r.ende = r.optEnde == kEndeAmDatum ? endeAm->date() : r.beginn;
    zeigen();
}

// Expects regel_ to be up to date, which is why uebernehmen() calls it last. Widgets bound to one
// kind follow nurBei_; the shared ones depend on the kind and on the chosen variant: "am Tag"
// shows monatTag, "am n-ten Wochentag" shows nter and wochentag.
void TerminserieForm::zeigen() {
    const int a = regel_.zeitpunkt;
    for (const auto& [w, nur] : nurBei_)
        w->setVisible(nur == a);
    const bool monatsregel = a == kMonatlich || a == kJaehrlich;
    const bool nterTag = monatRegel->currentIndex() == 1;
    monatRegel->setVisible(monatsregel);
    monatTag->setVisible(monatsregel && !nterTag);
    nter->setVisible(monatsregel && nterTag);
    wochentag->setVisible(monatsregel && nterTag);
    anzahl->setVisible(regel_.optEnde == kEndeNachAnzahl);
    endeAm->setVisible(regel_.optEnde == kEndeAmDatum);
    // Looks for the next date from today on, not from the start of the series; an empty result is
    // shown as "keiner".
    const std::optional<Vorkommen> naechstes = naechstesVorkommen(regel_, QDate::currentDate());
    zusammenfassung->setText(beschreibung(regel_) + QStringLiteral("\nNächster Termin: ") +
                             (naechstes ? naechstes->datum.toString(QStringLiteral("dd.MM.yyyy")) : QStringLiteral("keiner")));
}

// Reads the widgets once more, so the check and regel() work with what is on the screen. The end
// is compared only if the series ends on a date, and an end equal to the start is accepted. On an
// error the form stays open.
void TerminserieForm::okClick() {
    uebernehmen();
    if (regel_.optEnde == kEndeAmDatum && regel_.ende < regel_.beginn) {
        frame::basemsgbox(QStringLiteral("Das Enddatum liegt vor dem Beginn !"), frame::IconExclamation,
                          QStringLiteral("Eingabefehler"));
        return;
    }
    // terminserieBearbeiten() ignores the result of exec() and asks bestaetigt(), so the flag has
    // to be set before finish() ends the dialog.
    bestaetigt_ = true;
    finish(QDialog::Accepted);
}

void TerminserieForm::abbrechenClick() {
    bestaetigt_ = false;
    finish(QDialog::Rejected);
}

// Uses the database of the setup and falls back to that of the current tenant. True is returned
// only after the rule has been saved; a missing database, an id of 0 or less, cancelling and a
// failed save all give false.
bool terminserieBearbeiten(const ui::FormSetup& setup, qint64 aufgabe) {
    db::Database* mandant = setup.database ? setup.database : frame::appContext().tenant.database;
    if (!mandant || aufgabe <= 0)
        return false;
    db::Database& db = *mandant;
    Serienregel regel;
    if (const std::optional<Serienregel> da = serieDerAufgabe(db, aufgabe)) {
        regel = *da;
    } else {
        QDate tag = db.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", AF::auf_ddate, AF::kTable, AF::auf_nid), {aufgabe}).toDate();
        // A date in year 1 or earlier is treated as empty, like an invalid one, and today is used
        // instead.
        if (!tag.isValid() || tag.year() <= 1)
            tag = QDate::currentDate();
        regel.aufgabe = aufgabe;
        // The default is a weekly series on the weekday of the task. For a task on Wednesday, 14
        // May, dayOfWeek() is 3, so wochentage[2] is set; day 14 and month 5 are prepared in case
        // the user switches to monthly or yearly.
        regel.beginn = regel.ende = tag;
        regel.zeitpunkt = kWoechentlich;
        regel.wochentage[std::size_t(tag.dayOfWeek() - 1)] = true;
        regel.jTag = regel.mTag = tag.day();
        regel.jMonat = regel.jMonat2 = tag.month();
    }
    TerminserieForm form(setup, regel);
    form.exec();
    if (!form.bestaetigt())
        return false;
    Serienregel neu = form.regel();
    // Ties the rule to this task again before saving, whatever number the loaded rule carried.
    neu.aufgabe = aufgabe;
    // The session is opened only after the confirmation, so a cancelled form never gets as far as
    // writing.
    db::DataSession session(db);
    QString fehler;
    if (!serieSpeichern(session, neu, &fehler)) {
        frame::detailmsgbox(QStringLiteral("Die Terminserie wurde nicht gespeichert."), fehler, frame::IconStop,
                            QStringLiteral("Terminserie"));
        return false;
    }
    return true;
}

}  // namespace mivo::office
