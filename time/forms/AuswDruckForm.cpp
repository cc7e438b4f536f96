/*
 * Builds one selection dialog for four evaluations and runs the chosen one. The evaluation passed
 * to the constructor decides which inputs exist, so widgets belonging to other evaluations stay
 * null and each branch touches just its own. The person or group lives in `wahl`, which the
 * constructor presets and the picker replaces; the line edit merely shows its text. OK checks the
 * period, closes the form and then takes one of two paths: stamp times go straight to the printer
 * context, the other three are written to a workbook that is opened afterwards.
 */
#include "time/forms/AuswDruckForm.h"

#include "frame/core/AppContext.h"
#include "frame/dialogs/MessageService.h"
#include "frame/forms/UserauswahlDialog.h"
#include "output/Programmkontext.h"
#include "output/ReportRun.h"
#include "output/Services.h"
#include "output/Tabellenmappe.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"
#include "time/lists/Arbeitszeituebersicht.h"
#include "time/lists/Kostenstellenstunden.h"
#include "time/lists/Stempelzeiten.h"
#include "time/lists/Urlaubsplanung.h"
#include "ui/base/BaseButton.h"
#include "ui/base/OkAbbrechen.h"
#include "ui/base/BaseLabel.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QLocale>
#include <QRadioButton>
#include <QSpinBox>
#include <QSqlQuery>
#include <QStyle>
#include <QVBoxLayout>

namespace mivo::time::forms {

using lists::Auswertung;
namespace kos = fields::kostst;

namespace {

// Gives the text used as window title, heading, error message prefix and, with underscores, file
// name. Kostenstellen leaves the switch by `break` so that the last return serves it and the
// function returns a value on every path.
QString titel(Auswertung a) {
    switch (a) {
    case Auswertung::Uebersicht: return QStringLiteral("Übersicht Arbeitszeiten");
    case Auswertung::Stempelzeiten: return QStringLiteral("Stempelzeiten");
    case Auswertung::Urlaubsplanung: return QStringLiteral("Urlaubsplanung");
    case Auswertung::Kostenstellen: break;
    }
    return QStringLiteral("Stunden je Kostenstelle");
}

QDateEdit* datumsfeld(QWidget* parent, const char* name, const QDate& d) {
    auto* e = new QDateEdit(d, parent);
    e->setObjectName(QString::fromUtf8(name));
    e->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    e->setCalendarPopup(true);
    e->setLocale(QLocale(QLocale::German, QLocale::Germany));
    return e;
}

// Collects the cost centre numbers for both range boxes, in database order. The list starts with
// an empty entry, so index 0 means that no limit has been picked.
QStringList kostenstellennummern(db::Database& db) {
    QStringList nummern{QString()};
    db.read(db::sqlText(u"SELECT DISTINCT {} FROM {} WHERE \"row_deleted\" = %1 ORDER BY {}", kos::kos_nr, kos::kTable, kos::kos_nr)
                .arg(db.falseLiteral()),
            {}, [&](QSqlQuery& q) {
                // DISTINCT compares the stored text, but the list compares trimmed text: `100` and
                // `100 ` come back as two rows and end up as one entry. Numbers that are blank
                // after trimming are dropped, which keeps the leading empty entry the sole one.
                while (q.next())
                    if (const QString nr = q.value(0).toString().trimmed(); !nr.isEmpty() && !nummern.contains(nr))
                        nummern << nr;
                return 0;
            });
    return nummern;
}

}  // namespace

// Lays out the form for one evaluation. The choice of `a` is final: the same value, kept in
// `auswertung_`, later selects the branch that reads these widgets, so a new input has to be
// created under the same condition under which it is read.
AuswDruckForm::AuswDruckForm(const ui::FormSetup& setup, Auswertung a, QWidget* parent) : StandardForm(setup, parent), auswertung_(a) {
    setObjectName(lists::formname(a));
    setWindowTitle(titel(a));
    db::Database& db = session().database();
    // The picker is a replaceable function that is looked up at each click, so a caller can set
    // another one after construction. An empty function counts as a picker without an answer.
    personenwahl = [this](const frame::UserauswahlRequest& r) { return frame::userauswahl(session().database(), r, this); };
    // Has to come before the line edit is built, because that takes its first text from `wahl`.
    wahl = lists::anfangswahl(db, a, frame::appContext().nav.akt_nuser, angemeldeter());

    auto* haupt = new QVBoxLayout(this);
    auto* kopf = new ui::BaseLabel(titel(a), this);
    QFont f = kopf->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 2);
    kopf->setFont(f);
    haupt->addWidget(kopf);

    auto* raster = new QGridLayout;
    raster->addWidget(new ui::BaseLabel(lists::gruppenErlaubt(a) ? QStringLiteral("Mitarbeiter/-gruppe") : QStringLiteral("Mitarbeiter"), this),
                      0, 0);
    user = new QLineEdit(wahl.text, this);
    user->setObjectName(QStringLiteral("user"));
    // Typing is blocked since the text is just the display of `wahl`; typed names would not change
    // the ids the evaluation uses.
    user->setReadOnly(true);
    raster->addWidget(user, 0, 1, 1, 3);
    suchen = new ui::BaseButton(QString(), this);
    suchen->setObjectName(QStringLiteral("suchen"));
    suchen->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    suchen->setToolTip(QStringLiteral("Mitarbeiter oder Gruppe wählen"));
    raster->addWidget(suchen, 0, 4);
    const QDate heute = QDate::currentDate();
    // Holiday planning works on a year and has no `von` and `bis`; the other three have a period
    // and no `jahr`. That is why okClick() tests both date pointers before comparing them.
    if (a == Auswertung::Urlaubsplanung) {
        raster->addWidget(new ui::BaseLabel(QStringLiteral("Jahr"), this), 1, 0);
        jahr = new QSpinBox(this);
        jahr->setObjectName(QStringLiteral("jahr"));
        jahr->setRange(1900, 2999);
        jahr->setValue(heute.year());
        raster->addWidget(jahr, 1, 1);
    } else {
        const lists::Zeitraum z = lists::vorgabeZeitraum(a, heute);
        raster->addWidget(new ui::BaseLabel(QStringLiteral("Zeitraum"), this), 1, 0);
        von = datumsfeld(this, "von", z.von);
        raster->addWidget(von, 1, 1);
        raster->addWidget(new ui::BaseLabel(QStringLiteral("bis"), this), 1, 2);
        bis = datumsfeld(this, "bis", z.bis);
        raster->addWidget(bis, 1, 3);
    }
    haupt->addLayout(raster);

    if (a == Auswertung::Stempelzeiten) {
        details = new QCheckBox(QStringLiteral("Details ausdrucken"), this);
        details->setObjectName(QStringLiteral("details"));
        details->setChecked(true);
        ohneFehlzeiten = new QCheckBox(QStringLiteral("Fehlzeiten nicht anzeigen"), this);
        ohneFehlzeiten->setObjectName(QStringLiteral("fehlzeiten"));
        ohneFehlzeiten->setChecked(true);
        haupt->addWidget(details);
        haupt->addWidget(ohneFehlzeiten);
    }
    if (a == Auswertung::Kostenstellen) {
        auto* k = new QHBoxLayout;
        const QStringList nummern = kostenstellennummern(db);
        kostVon = new QComboBox(this);
        kostVon->setObjectName(QStringLiteral("kostvon"));
        kostBis = new QComboBox(this);
        kostBis->setObjectName(QStringLiteral("kostbis"));
        // Both boxes can be edited, so a limit may be a number that is not in the list. They start
        // at index 0, the empty entry.
        for (QComboBox* c : {kostVon, kostBis}) {
            c->setEditable(true);
            c->addItems(nummern);
            c->setCurrentIndex(0);
        }
        k->addWidget(new ui::BaseLabel(QStringLiteral("Kostenstellen"), this));
        k->addWidget(kostVon, 1);
        k->addWidget(new ui::BaseLabel(QStringLiteral("bis"), this));
        k->addWidget(kostBis, 1);
        haupt->addLayout(k);
        auto* gruppe = new QGroupBox(this);
        auto* g = new QVBoxLayout(gruppe);
        // The three buttons share the group box as parent, which makes Qt treat them as mutually
        // exclusive; no button group is needed.
        alle = new QRadioButton(QStringLiteral("alle"), gruppe);
        ohneWeiterbelastung = new QRadioButton(QStringLiteral("ohne Weiterbelastung"), gruppe);
        mitWeiterbelastung = new QRadioButton(QStringLiteral("mit Weiterbelastung"), gruppe);
        alle->setChecked(true);
        for (QRadioButton* r : {alle, ohneWeiterbelastung, mitWeiterbelastung})
            g->addWidget(r);
        haupt->addWidget(gruppe);
    }

    const ui::OkAbbrechen knoepfe = ui::okAbbrechen(haupt, this);
    ok = knoepfe.ok;
    abbrechen = knoepfe.abbrechen;
    connect(suchen, &QPushButton::clicked, this, [this] { pickerClick(); });
    connect(ok, &QPushButton::clicked, this, [this] { okClick(); });
    connect(abbrechen, &QPushButton::clicked, this, [this] { cancelClick(); });
}

// Asks for a person or group and lets pickerUebernehmen() work out the new selection from the old
// one and the answer. The earlier selection is saved first, because `wahl` is cleared while the
// picker is open.
void AuswDruckForm::pickerClick() {
    const lists::Wahl bisher = wahl;
    wahl.nuser = 0;
    wahl.nuserg = 0;
    const frame::AppContext& ctx = frame::appContext();
    frame::UserauswahlRequest r;
    r.restrictToUser = ctx.user.nuserlogin;
    const std::optional<frame::UserauswahlAnswer> antwort = personenwahl ? personenwahl(r) : std::nullopt;
    lists::Pickerantwort p;
    // Stays as constructed when the picker gives no answer or was aborted. pickerUebernehmen() is
    // called in that case too, so it alone decides what a cancelled choice means, with `bisher` at
    // hand to fall back on.
    if (antwort && !antwort->labort) {
        p.person = antwort->nuser;
        p.gruppe = antwort->nuserg;
    }
    QString meldung;
    wahl = lists::pickerUebernehmen(session().database(), auswertung_, bisher, p, angemeldeter(), &meldung);
    if (!meldung.isEmpty())
        frame::basemsgbox(meldung, frame::IconExclamation);
    user->setText(wahl.text);
}

lists::Personenkreis AuswDruckForm::kreis() const { return {wahl.nuser, wahl.nuserg}; }

// Reads the application context afresh at each call, so the picker rules work with the user data
// of that moment.
lists::Angemeldeter AuswDruckForm::angemeldeter() {
    const frame::AppContext& ctx = frame::appContext();
    return {ctx.user.nuserlogin, ctx.user.cuserlogin, ctx.user.lpersonalabteilung};
}

// Fills a workbook for the three evaluations that produce one, then saves and opens it. Returns
// true once both steps have succeeded. Database errors are not caught here but in okClick().
bool AuswDruckForm::mappeSchreiben() {
    db::Database& db = session().database();
    const QDate heute = QDate::currentDate();
    output::Tabellenmappe mappe;
    switch (auswertung_) {
    case Auswertung::Uebersicht: {
        const auto spalten = lists::arbeitszeituebersicht(db, {kreis(), von->date(), bis->date()});
        lists::uebersichtSchreiben(mappe.blattHinten(QStringLiteral("Übersicht Arbeitszeiten")), spalten, von->date(), bis->date(), heute);
        break;
    }
    case Auswertung::Urlaubsplanung:
        if (wahl.nuser == 0)
            frame::basemsgbox(QString::fromUtf8(lists::kKeinUser), frame::IconStop);
        lists::urlaubsplanungSchreiben(db, mappe.blattHinten(QStringLiteral("Urlaubsplanung")), wahl.nuser, jahr->value(), wahl.text,
                                        heute);
        break;
    case Auswertung::Kostenstellen: {
        // The last member encodes the radio buttons: 1 for `ohne Weiterbelastung`, 2 for `mit
        // Weiterbelastung`, 0 for `alle`.
        lists::Kostenauftrag k{kreis(), von->date(), bis->date(), kostVon->currentText(), kostBis->currentText(),
                                ohneWeiterbelastung->isChecked() ? 1 : mitWeiterbelastung->isChecked() ? 2 : 0};
        lists::zusammenfassungSchreiben(mappe, lists::kostenstellenstunden(db, k), von->date(), bis->date(), heute);
        break;
    }
    // okClick() sends stamp times to the printer before it gets here; the case keeps the switch
    // complete and creates no file.
    case Auswertung::Stempelzeiten: return false;
    }
    // Spaces in the title become underscores, so `Übersicht Arbeitszeiten` is passed on as
    // `Übersicht_Arbeitszeiten`. The path is kept before writing, so datei() being set does not
    // prove that the file was written.
    datei_ = lists::auswertungsDatei(titel(auswertung_).replace(QLatin1Char(' '), QLatin1Char('_')));
    QString fehler;
    // The workbook is opened only if it could be written; `fehler` then holds the text of
    // whichever step failed.
    if (!mappe.schreiben(datei_, fehler) || !output::shell().open(datei_, fehler)) {
        frame::basemsgbox(fehler, frame::IconStop);
        return false;
    }
    return true;
}

// A false result does not tell whether the form is still open: a reversed period returns before
// finish(), while a failed print, workbook or query returns false after it.
bool AuswDruckForm::okClick() {
    // Equal dates pass, so a single day is a valid period: 01.03. to 01.03. runs, 02.03. to 01.03.
    // is refused.
    if (von && bis && von->date() > bis->date()) {
        frame::basemsgbox(QStringLiteral("Das Ende des Zeitraums liegt vor seinem Beginn."), frame::IconStop);
        return false;
    }
    // Closes the form before the evaluation starts. The code below still reads the widgets and
    // `wahl`, so the form object has to outlive this call until okClick() returns.
    finish(QDialog::Accepted);
    try {
        if (auswertung_ == Auswertung::Stempelzeiten) {
            output::PrintContext druck;
            output::programmDruckkontext(druck);
            lists::Stempelauftrag s{kreis(), von->date(), bis->date(), details->isChecked(), ohneFehlzeiten->isChecked()};
            return lists::stempelzeitenDrucken(session(), s, druck, {}) == lists::Stempeldruck::Gedruckt;
        }
        return mappeSchreiben();
    } catch (const db::DbError& e) {
        frame::detailmsgbox(titel(auswertung_) + QStringLiteral(" konnte nicht erstellt werden."), e.message(), frame::IconExclamation);
    }
    return false;
}

void AuswDruckForm::cancelClick() { finish(QDialog::Rejected); }

}  // namespace mivo::time::forms
