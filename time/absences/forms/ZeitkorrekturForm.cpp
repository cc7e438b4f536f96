/*
 * Lets the user choose a person and a period, then has zeitkorrektur() recalculate that person's
 * working days. waehlen() and personSetzen() keep person_ and the shown name in step, and
 * beforeSave() works from person_ and the two dates, not from the name. Both questions to the
 * user, the choice of person and the choice of shift, run through replaceable function members
 * that the constructor presets with dialogs.
 */
#include "time/absences/forms/ZeitkorrekturForm.h"

#include "frame/core/AppContext.h"
#include "frame/dialogs/MessageService.h"
#include "frame/forms/UserauswahlDialog.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"
#include "ui/base/BaseButton.h"
#include "ui/base/BaseLabel.h"

#include <QDateEdit>
#include <QDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>

namespace mivo::time::absences::forms {

namespace P = mivo::fields::person;
namespace KA = mivo::fields::kategorien;

namespace {

QDateEdit* datumsfeld(QWidget* parent, const QString& name, const QDate& d) {
    auto* e = new QDateEdit(d, parent);
    e->setObjectName(name);
    e->setCalendarPopup(true);
    e->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    return e;
}

// The models in a window beside the question, closed with it.
QString modellFrage(QWidget* parent, const QString& name, int woche, const Modellliste& modelle) {
    // The window lives on the stack and is opened with show(), which does not wait, so the list
    // stays visible while the input below asks its question. Leaving the function destroys it
    // together with its table.
    QDialog fenster(parent);
    fenster.setWindowTitle(QStringLiteral("Arbeitszeitmodelle"));
    auto* tabelle = new QTableWidget(int(modelle.size()), 2, &fenster);
    tabelle->setHorizontalHeaderLabels({QStringLiteral("nummer"), QStringLiteral("Modell")});
    tabelle->verticalHeader()->hide();
    // The list is for reading only: the answer is the text typed into the input, not a row picked
    // here.
    tabelle->setEditTriggers(QAbstractItemView::NoEditTriggers);
    for (std::size_t i = 0; i < modelle.size(); ++i) {
        tabelle->setItem(int(i), 0, new QTableWidgetItem(QString::number(modelle[i].first)));
        tabelle->setItem(int(i), 1, new QTableWidgetItem(modelle[i].second));
    }
    tabelle->horizontalHeader()->setStretchLastSection(true);
    (new QVBoxLayout(&fenster))->addWidget(tabelle);
    fenster.resize(320, 260);
    fenster.show();
    // The text is handed back trimmed but otherwise as typed; it is not checked against the list
    // in this function.
    return frame::input(QStringLiteral("Kein Arbeitszeitmodell hinterlegt !"),
                        QStringLiteral("Bitte Schicht für '%1' in der KW %2 auswählen !").arg(name).arg(woche), QStringLiteral("Schicht"))
        .toString()
        .trimmed();
}

}  // namespace

ZeitkorrekturForm::ZeitkorrekturForm(const ui::FormSetup& setup, QWidget* parent) : StandardForm2(setup, parent) {
    setObjectName(QStringLiteral("zeitkorrektur"));
    setWindowTitle(QStringLiteral("Arbeitszeiten neu berechnen"));
    titleLabel()->setText(QStringLiteral("Arbeitszeiten neu berechnen"));
    // Both defaults capture this form as parent for their dialogs. A caller can put other
    // functions in their place after construction, for instance to answer without a dialog.
    personenwahl = [this](const frame::UserauswahlRequest& r) { return frame::userauswahl(session().database(), r, this); };
    schichtFrage = [this](const QString& name, int woche, const Modellliste& m) { return modellFrage(this, name, woche, m); };
    auto* zeile1 = new QHBoxLayout;
    zeile1->addWidget(new ui::BaseLabel(QStringLiteral("Mitarbeiter/-gruppe"), this));
    mitarbeiter = new QLineEdit(this);
    mitarbeiter->setObjectName(QStringLiteral("mitarbeiter"));
    mitarbeiter->setReadOnly(true);
    mitarbeiter->setMinimumWidth(220);
    zeile1->addWidget(mitarbeiter, 1);
    auto* knopf = new ui::BaseButton(QStringLiteral("..."), this);
    knopf->setObjectName(QStringLiteral("auswahl"));
    knopf->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    // The dots give way to the icon; the tooltip then says what the button does.
    knopf->setText({});
    knopf->setToolTip(QStringLiteral("Mitarbeiter auswählen"));
    auswahl = knopf;
    zeile1->addWidget(knopf);
    contentLayout()->addLayout(zeile1);
    // The period defaults to the whole previous month, reckoned from the first of this one. Opened
    // on 15 May, it runs from 1 April (one month back) to 30 April (one day back), so the length
    // of the month needs no special case.
    const QDate ersterDiesesMonats = QDate(QDate::currentDate().year(), QDate::currentDate().month(), 1);
    auto* zeile2 = new QHBoxLayout;
    zeile2->addWidget(new ui::BaseLabel(QStringLiteral("Zeitraum"), this));
    von = datumsfeld(this, QStringLiteral("von"), ersterDiesesMonats.addMonths(-1));
    bis = datumsfeld(this, QStringLiteral("bis"), ersterDiesesMonats.addDays(-1));
    zeile2->addWidget(von);
    zeile2->addWidget(new ui::BaseLabel(QStringLiteral("bis"), this));
    zeile2->addWidget(bis);
    zeile2->addStretch(1);
    contentLayout()->addLayout(zeile2);
    connect(knopf, &QPushButton::clicked, this, [this] { waehlen(); });
    // A person already current in the application is preset; with 0 or less the field stays empty
    // until one is picked.
    if (const int vorgabe = frame::appContext().nav.akt_nuser; vorgabe > 0)
        personSetzen(vorgabe);
    autosperr = false;
    geoeffnet_ = init();
}

// Sets id and shown name together. When no row has this id the name stays empty, but the id is
// kept.
void ZeitkorrekturForm::personSetzen(qint64 person) {
    person_ = person;
    mitarbeiter->setText(
        session().database().scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", P::per_cname, P::kTable, P::per_nid), {person}).toString().trimmed());
}

// Applies the picker's answer in a fixed order: a person first, then a group, and with neither of
// them the logged-in user decides. A cancelled picker, or an unset personenwahl, leaves the
// earlier choice as it was.
void ZeitkorrekturForm::waehlen() {
    const frame::AppContext& app = frame::appContext();
    frame::UserauswahlRequest r;
    const std::optional<frame::UserauswahlAnswer> a = personenwahl ? personenwahl(r) : std::nullopt;
    if (!a || a->labort)
        return;
    if (a->nuser > 0) {
        personSetzen(a->nuser);
    } else if (a->nuserg > 0) {
        // A group is shown by its category text and has no person id, so person_ goes back to 0
        // and no earlier person remains behind the new name.
        person_ = 0;
        mitarbeiter->setText(session()
                                 .database()
                                 .scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", KA::kat_ctext, KA::kTable, KA::kat_nid), {a->nuserg})
                                 .toString()
                                 .trimmed());
    } else if (app.user.nuserlogin == 1) {
        person_ = 0;
        mitarbeiter->setText(QStringLiteral("Jeder"));
    } else {
        // Other logins fall back to themselves when the answer names no one; only login 1 gets
        // "Jeder".
        person_ = app.user.nuserlogin;
        mitarbeiter->setText(app.user.cuserlogin);
    }
}

bool ZeitkorrekturForm::beforeSave() {
    // After the choice of a group or "Jeder" person_ is 0, so the method ends here before it
    // touches the session.
    if (person_ <= 0)
        return false;
    session().revertAll();  // a run after a failed save starts from the stored days
    // The shift question goes along as a callback, so zeitkorrektur() can ask while it runs. When
    // it returns false the refresh flags below stay unset.
    if (!zeitkorrektur(session(), person_, von->date(), bis->date(), nullptr, schichtFrage))
        return false;
    frame::AppContext& app = frame::appContext();
    app.refresh.labfrageneu = true;
    app.refresh.laktualisieren = true;
    return true;
}

}  // namespace mivo::time::absences::forms
