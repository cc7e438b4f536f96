/*
 * Turns the planned work steps of a week into day plans with a date, a group and workers. Choosing
 * a row in the list runs zeileWaehlen(), which creates the day plan or returns to it and then
 * shows it; the day buttons, the date field and the group box write to the cursor row that is
 * current at that moment. The list row in aktuell_ and the cursor row must therefore belong
 * together. Everything stays pending in one session, which the worker tree shares, until
 * speichern() commits it.
 */
#include "production/capacity/forms/KapazitaetForm.h"

#include "frame/data/RecordAccess.h"
#include "frame/data/StandardHooks.h"
#include "frame/core/AppContext.h"
#include "frame/dialogs/MessageService.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "production/capacity/Abfrage.h"
#include "production/capacity/forms/Tabellen.h"
#include "production/forms/Werkerbaum.h"
#include "production/weekplan/forms/Gruppenwahl.h"
#include "schema/Fields.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableWidget>
#include <QVBoxLayout>

namespace mivo::production::capacity::forms {

namespace {
namespace T = mivo::fields::tagplan;
// Used both to show and to parse the date, so a text the form has written itself can be read back
// by terminGetippt().
const QString kDatum = QStringLiteral("dd.MM.yyyy");
const char* const kTage[] = {"Mo", "Di", "Mi", "Do", "Fr", "Sa", "So"};
}  // namespace

KapazitaetForm::KapazitaetForm(db::Database& db, int kw, int jahr, qint64 werk, QWidget* parent)
    : QDialog(parent), db_(db), session_(std::make_unique<db::DataSession>(db)), kw_(kw), jahr_(jahr), posten_(kapazitaetsliste(db, kw, jahr, werk)) {
    setObjectName(QStringLiteral("kapazitaet"));
    setWindowTitle(QStringLiteral("Kapazität"));
    frame::attachStandardHooks(*session_, frame::appContext().user.nuserlogin);
    // The cursor gets the name of the table itself, and tagplaene() looks it up by that name; this
    // has to happen before any row can be chosen.
    session_->openTable(n(T::kTable), n(T::kTable), db::OpenSpec::none());

    auto* l = new QHBoxLayout(this);
    auto* links = new QVBoxLayout;
    liste = leseliste({QStringLiteral("Auftrag"), QStringLiteral("Pos"), QStringLiteral("Arbeitsschritt"), QStringLiteral("Menge"),
                       n(mivo::fields::arbeitsschritte::arb_nid), n(mivo::fields::auftragdetail::adt_nid), n(mivo::fields::planung::pla_nid), n(T::tag_nid)},
                      this);
    // The list keeps the order of posten_, since zeileWaehlen() uses the table row as the index.
    // The last column starts at 0 and receives the day plan's id once there is one.
    for (const Kapazitaetsposten& p : posten_)
        zeileAnfuegen(liste, {p.auftrag, p.pos, p.arbeitsschritt, QString::number(p.menge, 'f', 2), QString::number(p.arbid),
                              QString::number(p.adtid), QString::number(p.plaid), QStringLiteral("0")});
    // Columns 4 to 7 carry ids and are hidden; the user sees the four columns before them.
    for (int c = 5; c < 8; ++c)
        liste->setColumnHidden(c, true);
    liste->setColumnHidden(4, true);
    anpassen(liste);
    links->addWidget(liste, 1);

    auto* felder = new QGridLayout;
    felder->addWidget(new QLabel(QStringLiteral("Fertigungstermin"), this), 0, 0);
    fertigungstermin = new QLineEdit(this);
    fertigungstermin->setObjectName(QStringLiteral("fertigungstermin"));
    fertigungstermin->setPlaceholderText(QStringLiteral("TT.MM.JJJJ"));
    felder->addWidget(fertigungstermin, 0, 1);
    felder->addWidget(new QLabel(QStringLiteral("Gruppe"), this), 1, 0);
    gruppe = new production::weekplan::forms::Gruppenwahl(this);
    felder->addWidget(gruppe, 1, 1);
    felder->addWidget(new QLabel(QStringLiteral("KW"), this), 2, 0);
    woche = new QLabel(QStringLiteral("%1 / %2").arg(kw).arg(jahr), this);
    felder->addWidget(woche, 2, 1);
    links->addLayout(felder);
    auto* knoepfe = new QHBoxLayout;
    for (int i = 0; i < 7; ++i) {
        tage[std::size_t(i)] = new QPushButton(QString::fromUtf8(kTage[i]), this);
        tage[std::size_t(i)]->setCheckable(true);
        tage[std::size_t(i)]->setFixedWidth(40);
        knoepfe->addWidget(tage[std::size_t(i)]);
        // i is captured by value, so each button keeps its own number; the loop counts from 0 and
        // the days from 1, which makes the first button day 1.
        connect(tage[std::size_t(i)], &QPushButton::clicked, this, [this, i] { tagWaehlen(i + 1); });
    }
    knoepfe->addStretch(1);
    links->addLayout(knoepfe);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    auto* abbrechen = new QPushButton(QStringLiteral("Abbrechen"), this);
    auto* unten = new QHBoxLayout;
    unten->addStretch(1);
    unten->addWidget(ok);
    unten->addWidget(abbrechen);
    links->addLayout(unten);
    l->addLayout(links, 3);

    auto* rechts = new QVBoxLayout;
    rechts->addWidget(new QLabel(QStringLiteral("verfügbare Werker"), this));
    werker = new production::forms::Werkerbaum(*session_, this);
    rechts->addWidget(werker, 1);
    l->addLayout(rechts, 2);

    // Connected after the list is filled, so that building it creates no day plan. Keyboard moves
    // count as well as clicks, and a change of column within a row ends up at the existing plan.
    connect(liste, &QTableWidget::currentCellChanged, this, [this](int r, int, int, int) { zeileWaehlen(r); });
    connect(fertigungstermin, &QLineEdit::editingFinished, this, [this] { terminGetippt(fertigungstermin->text()); });
    connect(gruppe, &ui::BaseComboText::changeRaised, this, [this] {
        // Without a chosen row there is no day plan to receive the group, and the cursor must not
        // be written.
        if (aktuell_ >= 0)
            tagplaene().setValue(n(T::tag_nfgrid), db::Value(gruppe->gruppe()));
    });
    connect(ok, &QPushButton::clicked, this, [this] {
        if (speichern())
            accept();
    });
    connect(abbrechen, &QPushButton::clicked, this, [this] {
        if (abbrechenBestaetigt())
            reject();
    });
    // No row is chosen yet, so this disables all day buttons until zeileWaehlen() has set
    // aktuell_.
    knoepfeSetzen();
    resize(980, 520);
}

// Defined here, where DataSession is a complete type, as the unique_ptr needs it for deleting.
KapazitaetForm::~KapazitaetForm() = default;

db::Cursor& KapazitaetForm::tagplaene() { return *session_->cursor(n(T::kTable)); }

void KapazitaetForm::zeileWaehlen(int zeile) {
    if (zeile < 0 || zeile >= int(posten_.size()))
        return;
    // Taken by reference because the new id is written back into posten_; with a copy, each visit
    // to the row would create another day plan.
    Kapazitaetsposten& p = posten_[std::size_t(zeile)];
    db::Cursor& c = tagplaene();
    // A tagid of 0 means the row has no day plan yet. The first visit creates one and fills it
    // from the work step and its default from vorgabeFuer(); on later visits the cursor only goes
    // back to it, so entries made before are kept.
    if (p.tagid == 0) {
        p.tagid = frame::neuer_datensatz(*session_, n(T::kTable), n(T::tag_nid));
        const Vorgabe v = vorgabeFuer(db_, p.adtid, p.arbid, p.menge);
        c.setValue(n(T::tag_nadtid), db::Value(p.adtid));
        c.setValue(n(T::tag_narbid), db::Value(p.arbid));
        c.setValue(n(T::tag_nplaid), db::Value(p.plaid));
        c.setValue(n(T::tag_naufid), db::Value(p.aufid));
        c.setValue(n(T::tag_nmenge), db::Value::numeric(p.menge, 3));
        c.setValue(n(T::tag_nsolid), db::Value(v.solid));
        c.setValue(n(T::tag_nsoll), db::Value::numeric(v.minuten, 2));
        if (QTableWidgetItem* it = liste->item(zeile, 7))
            it->setText(QString::number(p.tagid));
    } else {
        c.locateById(p.tagid);
    }
    // Set after the cursor stands on the row's plan, because the methods that test aktuell_ write
    // to the current cursor row without checking which one it is.
    aktuell_ = zeile;
    tagesplanZeigen();
}

void KapazitaetForm::tagesplanZeigen() {
    db::Cursor& c = tagplaene();
    const QDate d = c.value(n(T::tag_dfert)).toDate();
    fertigungstermin->setText(d.isValid() ? d.toString(kDatum) : QString());
    gruppe->setGruppe(c.value(n(T::tag_nfgrid)).toInt());
    // The day plan selected in the worker tree belongs to the row before, so it is reset before
    // the tree gets the new work step and date.
    werker->auswahl().tagid = 0;
    werker->setArbid(posten_[std::size_t(aktuell_)].arbid);
    werker->setDfert(d);
    knoepfeSetzen();
}

void KapazitaetForm::knoepfeSetzen() {
    // Reads the date from the cursor and not from the text field, so the buttons show what is
    // stored, whichever way it was entered.
    const QDate d = aktuell_ >= 0 ? tagplaene().value(n(T::tag_dfert)).toDate() : QDate();
    for (int i = 0; i < 7; ++i) {
        tage[std::size_t(i)]->setEnabled(aktuell_ >= 0);
        // The validity test matters because two invalid dates compare equal, which could check a
        // button without any date. setChecked() does not emit clicked, so this does not run
        // tagWaehlen() again.
        tage[std::size_t(i)]->setChecked(d.isValid() && d == knopfDatum(kw_, jahr_, i + 1));
    }
}

void KapazitaetForm::tagWaehlen(int knopf) {
    if (aktuell_ < 0)
        return;
    const QDate d = knopfDatum(kw_, jahr_, knopf);
    if (!d.isValid())
        return;
    tagplaene().setValue(n(T::tag_dfert), db::Value(d));
    fertigungstermin->setText(d.toString(kDatum));
    werker->setDfert(d);
    // A click toggles a checkable button by itself. Setting all seven from the stored date
    // unchecks the former day and keeps the clicked one down even when it was already chosen.
    knoepfeSetzen();
}

void KapazitaetForm::terminGetippt(const QString& text) {
    if (aktuell_ < 0)
        return;
    const QString t = text.trimmed();
    const QDate d = QDate::fromString(t, kDatum);
    // An empty text also gives an invalid date but is allowed: it removes the date, and
    // speichern() then drops the plan unless it gets a new one. Other unreadable text is refused
    // before anything is stored, so the cursor keeps the former date.
    if (!t.isEmpty() && !d.isValid()) {
        frame::basemsgbox(QStringLiteral("Bitte geben Sie ein gültiges Datum ein (TT.MM.JJJJ)"), frame::IconExclamation);
        return;
    }
    tagplaene().setValue(n(T::tag_dfert), d.isValid() ? db::Value(d) : db::Value::empty(db::FieldType::Date));
    // Only a notice: the date is already stored and stays, even if it lies outside the week of the
    // form.
    if (ausserhalbWoche(d, kw_, jahr_))
        frame::basemsgbox(n(kNichtInWoche), frame::IconInformation);
    werker->setDfert(d);
    knoepfeSetzen();
}

bool KapazitaetForm::abbrechenBestaetigt() {
    // As every entry form: made day plans are only dropped on Yes (no answer within 15 s keeps them).
    if (!session_->hasPendingChanges())
        return true;
    return frame::basemsgbox(QStringLiteral("Möchten Sie wirklich 'Abbrechen' ?"), frame::ButtonsYesNo | frame::IconQuestion,
                             QStringLiteral("Abbrechen"), 15) == frame::ResultYes;
}

bool KapazitaetForm::speichern() {
    db::Cursor& c = tagplaene();
    const int fDatum = c.fieldIndex(n(T::tag_dfert));
    for (int r = 0; r < c.rowCount(); ++r) {
        // Rows that are not visible are passed over, and a plan with a valid date is left for the
        // commit.
        if (!c.isVisible(r) || c.value(r, fDatum).toDate().isValid())
            continue;
        // markDeleted() works on the current row, so the cursor has to go there first. This moves
        // it away from the plan of the row chosen in the list.
        c.go(r);
        c.markDeleted();
    }
    // The dated plans, the removals and whatever else is pending in the session go into one
    // commit. After a failure the method returns before the refresh flag is set, and the form
    // stays open.
    const db::CommitResult res = session_->commitAll();
    if (!res.ok) {
        frame::basemsgbox(res.error, frame::IconExclamation);
        return false;
    }
    frame::appContext().refresh.laktualisieren = true;
    return true;
}

}  // namespace mivo::production::capacity::forms
