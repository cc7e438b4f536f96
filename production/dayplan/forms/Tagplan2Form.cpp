/*
 * Shows one day plan of an order and passes the entries to a Tagplan2form, which holds the record
 * and saves it. anzeigen writes the model into the widgets, uebernehmen reads them back, and
 * sichern or ok stores the result. Hours and shift reach the model as soon as they are entered,
 * while the delivery date and the ticks wait for uebernehmen. aktualisieren fills the load table
 * from the database, which is why its button saves first. imAufbau_ is set while anzeigen itself
 * is writing.
 */
#include "production/dayplan/forms/Tagplan2Form.h"

#include "frame/core/AppContext.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "production/dayplan/forms/Tagplanteile.h"
#include "schema/Fields.h"
#include "ui/base/BaseButton.h"
#include "ui/base/BaseLabel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QSqlQuery>
#include <QTableWidget>
#include <QVBoxLayout>

namespace mivo::production::dayplan::forms {

namespace T = mivo::fields::tagplan;
namespace A = mivo::fields::auftrag;
namespace Z = mivo::fields::arbeitszeit;

namespace {

QString n(const char* name) { return QString::fromUtf8(name); }

}  // namespace

Tagplan2Form::Tagplan2Form(const ui::FormSetup& setup, qint64 nid, qint64 naufid, QWidget* parent) : StandardForm(setup, parent) {
    setObjectName(QStringLiteral("tagplan2"));
    // oeffnen can yield null. The constructor then stops before bauen, the widget pointers stay
    // null and geoeffnet() returns false, so a caller has to ask geoeffnet() before using the
    // form.
    form_ = Tagplan2form::oeffnen(session(), nid, naufid, frame::appContext().nav.akt_cfilter, QDate::currentDate());
    if (!form_)
        return;
    setWindowTitle(QStringLiteral("Auftrag ") + form_->projekt);
    bauen();
    aktualisieren();
}

void Tagplan2Form::bauen() {
    auto* haupt = new QVBoxLayout(this);
    haupt->addWidget(planTitel(this));
    auto* raster = new QGridLayout;
    haupt->addLayout(raster);
    Planraster p(this, raster);
    p.zeile(QStringLiteral("Projekt"), projekt = planFeld(this, n(A::auf_cfaufnr)));
    p.zeile(QStringLiteral("Beschreibung"), beschreibung = planFeld(this, n(A::auf_cdoc)));
    fix = new QCheckBox(QStringLiteral("Fix"), this);
    fix->setObjectName(n(A::auf_lfix));
    p.zeile(QStringLiteral("Lieferdatum"), lieferdatum = planFeld(this, n(A::auf_dldate), false), fix);
    p.zeile(QStringLiteral("Fertigungstermin"), fertigungstermin = planFeld(this, n(T::tag_dfert)));
    // The total is the one time row with false as its last flag, and gesamtStd is the one hours
    // box with a handler below. The other time rows are only written by anzeigen.
    p.minuten(QStringLiteral("Gesamtzeit"), gesamt, gesamtStd, n(T::tag_nsoll), true, false);
    p.minuten(QStringLiteral("bisher eingeplant"), bisher, bisherStd, QStringLiteral("bisher"), true, true);
    p.minuten(QStringLiteral("für diesen Werker"), werker, werkerStd, QStringLiteral("werker"), true, true);
    p.minuten(QStringLiteral("Restzeit"), rest, restStd, QStringLiteral("restzeit"), true, true);
    p.minuten(QStringLiteral("Geplant für aktuellen Tag"), heute, heuteStd, QStringLiteral("heute"), true, true);
    schicht = new QComboBox(this);
    schicht->setObjectName(n(mivo::fields::schicht::sch_nazeid));
    // Entry 0 is blank and carries the id 0; anzeigen falls back to it when the plan's shift is
    // not in the list.
    schicht->addItem(QString(), qint64(0));
    {
        db::Database& db = session().database();
        QSqlQuery q = db.exec(db::sqlText(u"SELECT {}, {} FROM {} WHERE \"row_deleted\" = %1 ORDER BY {}", Z::aze_nid, Z::aze_cbez, Z::kTable, Z::aze_cbez)
                                  .arg(db.falseLiteral()));
        while (q.next())
            schicht->addItem(q.value(1).toString().trimmed(), q.value(0).toLongLong());
    }
    p.zeile(QStringLiteral("Schicht:"), schicht);
    auto* haken = new QHBoxLayout;
    qsWerker = planHaken(this, haken, QStringLiteral("QS-Werker"), T::tag_lqs2);
    erledigt = planHaken(this, haken, QStringLiteral("Erledigt"), T::tag_lerled);
    qsKontrolle = planHaken(this, haken, QStringLiteral("QS-Kontrolle"), T::tag_lqs);
    montage = planHaken(this, haken, QStringLiteral("Montage"), T::tag_lmont);
    schichtdienst = planHaken(this, haken, QStringLiteral("Schichtdienst"), T::tag_lschicht);
    haken->addStretch(1);
    haupt->addLayout(haken);
    last = new QTableWidget(this);
    last->setObjectName(QStringLiteral("auslastung"));
    last->verticalHeader()->hide();
    haupt->addWidget(last, 1);
    auto* knoepfe = new QHBoxLayout;
    aktualisierenKnopf = planKnopf(this, knoepfe, QStringLiteral("Aktualisieren"));
    knoepfe->addStretch(1);
    ok = planKnopf(this, knoepfe, QStringLiteral("OK"), QStringLiteral("ok"));
    abbrechen = planKnopf(this, knoepfe, QStringLiteral("Abbrechen"), QStringLiteral("abbrechen"));
    haupt->addLayout(knoepfe);

    // editingFinished also comes when the box merely loses focus, so only text the user has
    // changed counts. setText clears the modified flag, which keeps values written by anzeigen
    // out. anzeigen runs after a refused entry too and puts the model's hours back.
    connect(gesamtStd, &QLineEdit::editingFinished, this, [this] {
        if (imAufbau_ || !gesamtStd->isModified())
            return;
        gesamtStd->setModified(false);
        if (form_->stundenEingeben(gesamtStd->text()))
            setLchangedreally(true);
        anzeigen();
    });
    // activated comes from a choice by the user, not from setCurrentIndex in anzeigen, so no
    // imAufbau_ check is needed. The shift goes to the model here; uebernehmen does not read this
    // box.
    connect(schicht, &QComboBox::activated, this, [this] {
        form_->schichtWaehlen(schicht->currentData().toLongLong());
        setLchangedreally(true);
    });
    // If an entry is refused or the save fails, the table keeps the rows it had.
    connect(aktualisierenKnopf, &QPushButton::clicked, this, [this] {
        if (uebernehmen() && form_->sichern())
            aktualisieren();
    });
    connect(ok, &QPushButton::clicked, this, [this] { okClick(); });
    connect(abbrechen, &QPushButton::clicked, this, [this] { cancelClick(); });
}

void Tagplan2Form::anzeigen() {
    imAufbau_ = true;
    const Tagplan2form& f = *form_;
    const db::Cursor& c = f.tagplan();
    projekt->setText(f.projekt);
    beschreibung->setText(f.beschreibung);
    lieferdatum->setText(planDatum(f.lieferdatum));
    fix->setChecked(f.fix);
    fertigungstermin->setText(planDatum(f.datum()));
    minutenZeigen(gesamt, gesamtStd, c.value(n(T::tag_nsoll)).toDouble());
    minutenZeigen(bisher, bisherStd, f.bisherEingeplant);
    minutenZeigen(werker, werkerStd, f.fuerDiesenWerker);
    minutenZeigen(rest, restStd, f.restzeit());
    minutenZeigen(heute, heuteStd, f.geplantHeute);
    // findData gives -1 for a shift missing from the list, for example one whose record is marked
    // deleted. Only the display falls back to the blank entry; the model keeps its shift.
    const int i = schicht->findData(QVariant(f.schichtModell()));
    schicht->setCurrentIndex(i >= 0 ? i : 0);
    hakenZeigen(haken(), c);
    imAufbau_ = false;
}

// One pairing of tick and field serves both hakenZeigen and hakenUebernehmen, so reading and
// writing cannot drift apart. fix is left out because it is a member of the model, not a field of
// this cursor.
std::vector<Planhaken> Tagplan2Form::haken() const {
    return {{erledigt, T::tag_lerled}, {qsWerker, T::tag_lqs2}, {qsKontrolle, T::tag_lqs}, {montage, T::tag_lmont}, {schichtdienst, T::tag_lschicht}};
}

void Tagplan2Form::aktualisieren() {
    const Werkerlast l = projekttageslast(session().database(), form_->datum());
    const QStringList kopf{QStringLiteral("werker"),  QStringLiteral("Kapazität"),   QStringLiteral("geplant"),   QStringLiteral("auslastung"),
                           QStringLiteral("projekt"), QStringLiteral("kunde"),       QStringLiteral("Bezeichnung"), QStringLiteral("startzeit"),
                           QStringLiteral("Gesamtzeit"), QStringLiteral("vorgabezeit"), QStringLiteral("sortierung")};
    // clear() drops items and headings but keeps the table's size, so columns and rows are set
    // again each time.
    last->clear();
    last->setColumnCount(int(kopf.size()));
    last->setHorizontalHeaderLabels(kopf);
    last->setRowCount(int(l.zeilen.size()));
    for (int r = 0; r < int(l.zeilen.size()); ++r) {
        const Lastzeile& d = l.zeilen[std::size_t(r)];
        // Rows are single plans, while capacity, planned time and load are kept per worker in
        // summe. A worker with three plans shows the same figures on three rows; without a
        // matching sum those cells stay empty.
        const Lastsumme* z = nullptr;
        for (const Lastsumme& k : l.summe)
            if (k.wer == d.wer)
                z = &k;
        const QStringList texte{d.name,    z ? planZahl(z->kapazitaet, 2) : QString(), z ? planZahl(z->geplant, 2) : QString(),
                                z ? z->auslastung : QString(), d.auftragpos, d.kunde, d.produkt, d.startzeit,
                                planZahl(d.gesamtzeit, 2), planZahl(d.vorgabezeit, 2), QString::number(d.sortierung)};
        for (int c = 0; c < int(texte.size()); ++c) {
            auto* item = new QTableWidgetItem(texte[c]);
            item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            // Column 2 is "geplant" in kopf; if the columns are reordered, this number has to
            // follow.
            if (c == 2)
                item->setBackground(z && z->rot ? QColor(Qt::red) : QColor(Qt::white));
            last->setItem(r, c, item);
        }
    }
    last->resizeColumnsToContents();
    anzeigen();
}

// The date is checked first, so a refused one leaves the model untouched.
bool Tagplan2Form::uebernehmen() {
    QDate liefer;
    if (!lieferdatumLesen(lieferdatum, liefer))
        return false;
    form_->lieferdatum = liefer;
    form_->fix = fix->isChecked();
    hakenUebernehmen(haken(), form_->tagplan());
    return true;
}

// A refused entry never reaches ok(), and planGespeichert runs only after a successful save.
bool Tagplan2Form::okClick() {
    if (!uebernehmen() || !form_->ok())
        return false;
    planGespeichert(*this, form_->id());
    return true;
}

// Reverting comes after the question, so a user who declines keeps the entries and the open form.
void Tagplan2Form::cancelClick() {
    if (!abbrechenBestaetigt(lchangedreally()))
        return;
    session().revertAll();
    finish(QDialog::Rejected);
}

}  // namespace mivo::production::dayplan::forms
