/*
 * Collects the choices for the overtime list, or for the planned vacation when geplant_ is set,
 * and has lists::ueberstundenliste write the workbook. The check boxes and the choice of records
 * are saved to the settings as they change, not on OK; the month is not remembered. The visible
 * month box feeds two hidden date boxes through monatSetzen, and auftrag() takes the month from
 * the first of them. okClick gathers the order, closes the dialog and only then writes the file,
 * reports problems and opens the result.
 */
#include "time/forms/UeberstundenlisteForm.h"

#include "frame/core/AppContext.h"
#include "frame/core/GlobalSettings.h"
#include "frame/core/LocalSettings.h"
#include "frame/dialogs/MessageService.h"
#include "output/Services.h"
#include "ui/base/BaseButton.h"
#include "ui/base/OkAbbrechen.h"
#include "ui/base/BaseLabel.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLocale>
#include <QRadioButton>
#include <QVBoxLayout>

namespace mivo::time::forms {

namespace {
// These texts are keys of stored settings, although some read like the captions. Changing one here
// would lose the users' remembered choices; the captions in the constructor are separate literals.
const QString kPfad = QStringLiteral("Überstundenliste");
const QString kGesamt = QStringLiteral("ueberstundengesamt");
const QString kSpesen = QStringLiteral("Spesen drucken");
const QString kLohn = QStringLiteral("Lohn drucken");
const QString kAlle = QStringLiteral("Alle Datensätze");

// The setting is read at each call and only the text 1 switches it on. The constructor uses it to
// offer the extras, auftrag() to choose the layout.
bool neueAwl() { return frame::getglobsetting(QStringLiteral("NeueAWL"), QStringLiteral("0")).trimmed() == QLatin1String("1"); }
QString schalter(bool an) { return an ? QStringLiteral("1") : QStringLiteral("0"); }
}  // namespace

UeberstundenlisteForm::UeberstundenlisteForm(const ui::FormSetup& setup, std::vector<lists::Listenperson> liste, bool geplant,
                                             bool personenliste, QWidget* parent)
    : StandardForm(setup, parent), liste_(std::move(liste)), geplant_(geplant), personenliste_(personenliste) {
    setObjectName(QStringLiteral("ueberstundenliste"));
    // Opened for the planned vacation it is titled after that command.
    setWindowTitle(geplant ? QStringLiteral("Geplanter Urlaub (Jahresliste)") : QStringLiteral("Überstundenliste"));
    auto* haupt = new QVBoxLayout(this);
    auto* titel = new ui::BaseLabel(geplant ? QStringLiteral("Druck Geplanter Urlaub") : QStringLiteral("Druck Überstundenliste"), this);
    QFont f = titel->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 2);
    titel->setFont(f);
    haupt->addWidget(titel);

    auto* raster = new QGridLayout;
    auto* zeitraumLabel = new ui::BaseLabel(QStringLiteral("Zeitraum"), this);
    olecontrol2 = new QDateEdit(this);
    olecontrol2->setObjectName(QStringLiteral("olecontrol2"));
    olecontrol2->setDisplayFormat(QStringLiteral("MMMM yyyy"));
    olecontrol2->setLocale(QLocale(QLocale::German, QLocale::Germany));
    olecontrol2->setCalendarPopup(true);
    basetextbox1 = new QDateEdit(this);
    basetextbox2 = new QDateEdit(this);
    basetextbox1->setObjectName(QStringLiteral("basetextbox1"));
    basetextbox2->setObjectName(QStringLiteral("basetextbox2"));
    // The two boxes only carry the month's limits for monatSetzen and auftrag(), so they are in no
    // layout and stay hidden.
    basetextbox1->hide();
    basetextbox2->hide();
    raster->addWidget(zeitraumLabel, 0, 0);
    raster->addWidget(olecontrol2, 0, 1);
    haupt->addLayout(raster);

    check1 = new QCheckBox(QStringLiteral("Gesamte Überstunden und Resturlaub drucken"), this);
    check1->setObjectName(QStringLiteral("check1"));
    check2 = new QCheckBox(QStringLiteral("Spesen drucken"), this);
    check2->setObjectName(QStringLiteral("check2"));
    check3 = new QCheckBox(QStringLiteral("Lohn drucken"), this);
    check3->setObjectName(QStringLiteral("check3"));
    for (QCheckBox* c : {check1, check2, check3})
        haupt->addWidget(c);
    auto* auswahl = new QGroupBox(this);
    auto* auswahlLayout = new QVBoxLayout(auswahl);
    alle = new QRadioButton(QStringLiteral("Alle Datensätze"), auswahl);
    ausgewaehlte = new QRadioButton(QStringLiteral("nur ausgewählte Datensätze"), auswahl);
    auto* gruppe = new QButtonGroup(this);
    // The button ids are also the stored values of the setting kAlle, 1 for all records and 2 for
    // the selected ones, so they must not be renumbered.
    gruppe->addButton(alle, 1);
    gruppe->addButton(ausgewaehlte, 2);
    auswahlLayout->addWidget(alle);
    auswahlLayout->addWidget(ausgewaehlte);
    haupt->addWidget(auswahl);

    const ui::OkAbbrechen knoepfe = ui::okAbbrechen(haupt, this);
    ok = knoepfe.ok;
    abbrechen = knoepfe.abbrechen;

    // Start values, then the remembered choices; each change is stored at once.
    monatSetzen(QDate::currentDate().addDays(-10));
    // This setting is read and saved without kPfad, unlike the others; both places have to agree.
    check1->setChecked(frame::getsetting(kGesamt, 0).toInt() != 0);
    // Expenses and wages exist only in the standard layout. Otherwise their boxes are hidden and
    // stay unchecked, and the stored choices are left as they are.
    const bool mitExtras = !geplant_ && !neueAwl();
    if (mitExtras) {
        check2->setChecked(frame::getsetting(kSpesen, QStringLiteral("0"), kPfad).toString().trimmed() == QLatin1String("1"));
        check3->setChecked(frame::getsetting(kLohn, QStringLiteral("0"), kPfad).toString().trimmed() == QLatin1String("1"));
    }
    check2->setVisible(mitExtras);
    check3->setVisible(mitExtras);
    // Anything but 2, a missing value included, means all records.
    const bool alleGewaehlt = frame::getsetting(kAlle, QStringLiteral("1"), kPfad).toString().trimmed() != QLatin1String("2");
    (alleGewaehlt ? alle : ausgewaehlte)->setChecked(true);
    zeitraumLabel->setVisible(!geplant_);
    olecontrol2->setVisible(!geplant_);
    check1->setVisible(!geplant_);

    // The connections come after the start values, so filling the form does not write the settings
    // back. idClicked reports only clicks by the user.
    connect(olecontrol2, &QDateEdit::dateChanged, this, [this](const QDate& d) { monatSetzen(d); });
    connect(check1, &QCheckBox::toggled, this, [](bool an) { frame::savesetting(kGesamt, schalter(an)); });
    connect(check2, &QCheckBox::toggled, this, [](bool an) { frame::savesetting(kSpesen, schalter(an), kPfad); });
    connect(check3, &QCheckBox::toggled, this, [](bool an) { frame::savesetting(kLohn, schalter(an), kPfad); });
    connect(gruppe, &QButtonGroup::idClicked, this, [](int id) { frame::savesetting(kAlle, QString::number(id), kPfad); });
    connect(ok, &QPushButton::clicked, this, [this] { okClick(); });
    connect(abbrechen, &QPushButton::clicked, this, [this] { finish(QDialog::Rejected); });
}

// Takes any day of the wanted month and sets the hidden boxes to its first and last day:
// 15.02.2024 gives 01.02.2024 and 29.02.2024. The start value is today less ten days, so on 5
// March February is offered and from 11 March on March itself. An invalid date changes nothing.
void UeberstundenlisteForm::monatSetzen(const QDate& tag) {
    if (!tag.isValid())
        return;
    if (olecontrol2->date() != tag) {
        // Without the blocker setDate would raise dateChanged and call this method a second time.
        const QSignalBlocker still(olecontrol2);
        olecontrol2->setDate(tag);
    }
    basetextbox1->setDate(QDate(tag.year(), tag.month(), 1));
    basetextbox2->setDate(QDate(tag.year(), tag.month(), tag.daysInMonth()));
}

// Turns the state of the form into the order for the list. It changes nothing, so it can be called
// at any time while the form exists.
lists::Ueberstundenauftrag UeberstundenlisteForm::auftrag() const {
    lists::Ueberstundenauftrag a;
    a.liste = liste_;
    a.nurAusgewaehlte = ausgewaehlte->isChecked();
    // The planned vacation wins over the setting; only then does neueAwl() decide between the two
    // overtime layouts.
    a.layout = geplant_ ? lists::Ueberstundenlayout::Planung
                        : (neueAwl() ? lists::Ueberstundenlayout::Konten : lists::Ueberstundenlayout::Standard);
    a.monat = basetextbox1->date();
    a.jetzt = QDateTime::currentDateTime();
    a.gesamt = check1->isChecked();
    // The layout chosen just above decides about the extras, not the visibility of the boxes,
    // because the setting may have changed since the form was opened.
    const bool extras = a.layout == lists::Ueberstundenlayout::Standard;
    a.spesen = extras && check2->isChecked();
    a.lohn = extras && check3->isChecked();
    a.nurMonat = frame::gettestsetting(QStringLiteral("uelisteruntime"), QStringLiteral("0")).trimmed() == QLatin1String("1");
    a.ordner = frame::appContext().nav.akt_ckategorie;
    a.benutzer = frame::appContext().user.nuserlogin;
    return a;
}

lists::Ueberstundenergebnis UeberstundenlisteForm::okClick(const QString& datei) {
    const lists::Ueberstundenauftrag a = auftrag();
    finish(QDialog::Accepted);
    lists::Ueberstundenergebnis e;
    db::Database* db = frame::appContext().tenant.database;
    // Checked after the dialog has closed; the message also goes back in fehler, so a caller can
    // tell that no workbook was written.
    if (!personenliste_) {
        e.fehler = QStringLiteral("Die Überstundenliste wird über die Liste der Mitarbeiter erstellt. Bitte öffnen Sie zuerst diese Liste.");
        frame::basemsgbox(e.fehler, frame::IconExclamation);
        return e;
    }
    if (!db)
        return e;
    // Without a file name the default one is used and the workbook is opened at the end. With a
    // name the file is only written there and not opened.
    const QString ziel = datei.isEmpty() ? lists::ueberstundenlisteDatei() : datei;
    e = lists::ueberstundenliste(*db, a, ziel);
    // Days entered more than once are a warning: they are shown even if the run also failed, and
    // they do not keep a good workbook from being opened.
    if (!e.doppelt.empty())
        frame::basemsgbox(lists::doppeltText(e.doppelt), frame::IconExclamation, QStringLiteral("Mehrfach erfasste Tage"));
    if (!e.fehler.isEmpty()) {
        frame::basemsgbox(e.fehler, frame::IconStop);
        return e;
    }
    QString fehler;
    if (datei.isEmpty() && !output::shell().open(ziel, fehler))
        frame::basemsgbox(fehler, frame::IconStop);
    return e;
}

}  // namespace mivo::time::forms
