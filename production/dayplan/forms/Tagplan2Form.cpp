#include "production/dayplan/forms/Tagplan2Form.h"

#include "frame/core/AppContext.h"
#include "frame/core/AppEvents.h"
#include "frame/dialogs/MessageService.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"
#include "ui/base/BaseButton.h"
#include "ui/base/BaseLabel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QLocale>
#include <QSqlQuery>
#include <QTableWidget>
#include <QVBoxLayout>

namespace mivo::production::dayplan::forms {

namespace T = mivo::fields::tagplan;
namespace A = mivo::fields::auftrag;
namespace Z = mivo::fields::arbeitszeit;

namespace {

QString n(const char* name) { return QString::fromUtf8(name); }
QString zahl(double v, int stellen) { return QLocale(QLocale::German).toString(v, 'f', stellen); }
QString datumText(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : QString(); }

QLineEdit* feld(QWidget* parent, const QString& name, bool nurLesen = true) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setReadOnly(nurLesen);
    return e;
}

}  // namespace

Tagplan2Form::Tagplan2Form(const ui::FormSetup& setup, qint64 nid, qint64 naufid, QWidget* parent) : StandardForm(setup, parent) {
    setObjectName(QStringLiteral("tagplan2"));
    form_ = Tagplan2form::oeffnen(session(), nid, naufid, frame::appContext().nav.akt_cfilter, QDate::currentDate());
    if (!form_)
        return;
    setWindowTitle(QStringLiteral("Auftrag ") + form_->projekt);
    bauen();
    aktualisieren();
}

void Tagplan2Form::bauen() {
    auto* haupt = new QVBoxLayout(this);
    auto* kopf = new ui::BaseLabel(QStringLiteral("Tagesplan"), this);
    QFont gross = kopf->font();
    gross.setPointSize(gross.pointSize() + 4);
    gross.setBold(true);
    kopf->setFont(gross);
    haupt->addWidget(kopf);
    auto* p = new QGridLayout;
    haupt->addLayout(p);
    int r = 0;
    const auto zeile = [&](const QString& text, QWidget* w, QWidget* dahinter = nullptr, QWidget* einheit = nullptr) {
        p->addWidget(new ui::BaseLabel(text, this), r, 0);
        p->addWidget(w, r, 1);
        if (dahinter)
            p->addWidget(dahinter, r, 2);
        if (einheit)
            p->addWidget(einheit, r, 3);
        ++r;
    };
    zeile(QStringLiteral("Projekt"), projekt = feld(this, n(A::auf_cfaufnr)));
    zeile(QStringLiteral("Beschreibung"), beschreibung = feld(this, n(A::auf_cdoc)));
    fix = new QCheckBox(QStringLiteral("Fix"), this);
    fix->setObjectName(n(A::auf_lfix));
    zeile(QStringLiteral("Lieferdatum"), lieferdatum = feld(this, n(A::auf_dldate), false), fix);
    zeile(QStringLiteral("Fertigungstermin"), fertigungstermin = feld(this, n(T::tag_dfert)));
    const auto minStd = [&](const QString& text, QLineEdit*& min, QLineEdit*& std, const QString& name, bool stdLesen) {
        min = feld(this, name);
        std = feld(this, name + QStringLiteral("_std"), stdLesen);
        zeile(text, min, new ui::BaseLabel(QStringLiteral("min"), this), std);
    };
    minStd(QStringLiteral("Gesamtzeit"), gesamt, gesamtStd, n(T::tag_nsoll), false);
    minStd(QStringLiteral("bisher eingeplant"), bisher, bisherStd, QStringLiteral("bisher"), true);
    minStd(QStringLiteral("für diesen Werker"), werker, werkerStd, QStringLiteral("werker"), true);
    minStd(QStringLiteral("Restzeit"), rest, restStd, QStringLiteral("restzeit"), true);
    minStd(QStringLiteral("Geplant für aktuellen Tag"), heute, heuteStd, QStringLiteral("heute"), true);
    schicht = new QComboBox(this);
    schicht->setObjectName(n(mivo::fields::schicht::sch_nazeid));
    schicht->addItem(QString(), qint64(0));
    {
        db::Database& db = session().database();
        QSqlQuery q = db.exec(db::sqlText(u"SELECT {}, {} FROM {} WHERE \"row_deleted\" = %1 ORDER BY {}", Z::aze_nid, Z::aze_cbez, Z::kTable, Z::aze_cbez)
                                  .arg(db.falseLiteral()));
        while (q.next())
            schicht->addItem(q.value(1).toString().trimmed(), q.value(0).toLongLong());
    }
    zeile(QStringLiteral("Schicht:"), schicht);
    auto* haken = new QHBoxLayout;
    const auto box = [&](QCheckBox*& b, const QString& text, const char* name) {
        b = new QCheckBox(text, this);
        b->setObjectName(n(name));
        haken->addWidget(b);
    };
    box(qsWerker, QStringLiteral("QS-Werker"), T::tag_lqs2);
    box(erledigt, QStringLiteral("Erledigt"), T::tag_lerled);
    box(qsKontrolle, QStringLiteral("QS-Kontrolle"), T::tag_lqs);
    box(montage, QStringLiteral("Montage"), T::tag_lmont);
    box(schichtdienst, QStringLiteral("Schichtdienst"), T::tag_lschicht);
    haken->addStretch(1);
    haupt->addLayout(haken);
    last = new QTableWidget(this);
    last->setObjectName(QStringLiteral("auslastung"));
    last->verticalHeader()->hide();
    haupt->addWidget(last, 1);
    auto* knoepfe = new QHBoxLayout;
    aktualisierenKnopf = new ui::BaseButton(QStringLiteral("Aktualisieren"), this);
    ok = new ui::BaseButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("ok"));
    abbrechen = new ui::BaseButton(QStringLiteral("Abbrechen"), this);
    abbrechen->setObjectName(QStringLiteral("abbrechen"));
    knoepfe->addWidget(aktualisierenKnopf);
    knoepfe->addStretch(1);
    knoepfe->addWidget(ok);
    knoepfe->addWidget(abbrechen);
    haupt->addLayout(knoepfe);

    connect(gesamtStd, &QLineEdit::editingFinished, this, [this] {
        if (imAufbau_ || !gesamtStd->isModified())
            return;
        gesamtStd->setModified(false);
        if (form_->stundenEingeben(gesamtStd->text()))
            setLchangedreally(true);
        anzeigen();
    });
    connect(schicht, &QComboBox::activated, this, [this] {
        form_->schichtWaehlen(schicht->currentData().toLongLong());
        setLchangedreally(true);
    });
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
    lieferdatum->setText(datumText(f.lieferdatum));
    fix->setChecked(f.fix);
    fertigungstermin->setText(datumText(f.datum()));
    const double soll = c.value(n(T::tag_nsoll)).toDouble();
    const std::pair<std::pair<QLineEdit*, QLineEdit*>, double> werte[] = {{{gesamt, gesamtStd}, soll},
                                                                          {{bisher, bisherStd}, f.bisherEingeplant},
                                                                          {{werker, werkerStd}, f.fuerDiesenWerker},
                                                                          {{rest, restStd}, f.restzeit()},
                                                                          {{heute, heuteStd}, f.geplantHeute}};
    for (const auto& [boxen, minuten] : werte) {
        boxen.first->setText(zahl(minuten, 2));
        boxen.second->setText(zahl(minuten / 60.0, 2));
    }
    const int i = schicht->findData(QVariant(f.schichtModell()));
    schicht->setCurrentIndex(i >= 0 ? i : 0);
    qsWerker->setChecked(c.value(n(T::tag_lqs2)).toBool());
    erledigt->setChecked(c.value(n(T::tag_lerled)).toBool());
    qsKontrolle->setChecked(c.value(n(T::tag_lqs)).toBool());
    montage->setChecked(c.value(n(T::tag_lmont)).toBool());
    schichtdienst->setChecked(c.value(n(T::tag_lschicht)).toBool());
    imAufbau_ = false;
}

void Tagplan2Form::aktualisieren() {
    const Werkerlast l = projekttageslast(session().database(), form_->datum());
    const QStringList kopf{QStringLiteral("werker"),  QStringLiteral("Kapazität"),   QStringLiteral("geplant"),   QStringLiteral("auslastung"),
                           QStringLiteral("projekt"), QStringLiteral("kunde"),       QStringLiteral("Bezeichnung"), QStringLiteral("startzeit"),
                           QStringLiteral("Gesamtzeit"), QStringLiteral("vorgabezeit"), QStringLiteral("sortierung")};
    last->clear();
    last->setColumnCount(int(kopf.size()));
    last->setHorizontalHeaderLabels(kopf);
    last->setRowCount(int(l.zeilen.size()));
    for (int r = 0; r < int(l.zeilen.size()); ++r) {
        const Lastzeile& d = l.zeilen[std::size_t(r)];
        const Lastsumme* z = nullptr;
        for (const Lastsumme& k : l.summe)
            if (k.wer == d.wer)
                z = &k;
        const QStringList texte{d.name,    z ? zahl(z->kapazitaet, 2) : QString(), z ? zahl(z->geplant, 2) : QString(),
                                z ? z->auslastung : QString(), d.auftragpos, d.kunde, d.produkt, d.startzeit,
                                zahl(d.gesamtzeit, 2), zahl(d.vorgabezeit, 2), QString::number(d.sortierung)};
        for (int c = 0; c < int(texte.size()); ++c) {
            auto* item = new QTableWidgetItem(texte[c]);
            item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            if (c == 2)
                item->setBackground(z && z->rot ? QColor(Qt::red) : QColor(Qt::white));
            last->setItem(r, c, item);
        }
    }
    last->resizeColumnsToContents();
    anzeigen();
}

bool Tagplan2Form::uebernehmen() {
    const QString t = lieferdatum->text().trimmed();
    const QDate d = QDate::fromString(t, QStringLiteral("dd.MM.yyyy"));
    if (!t.isEmpty() && !d.isValid()) {
        frame::basemsgbox(QStringLiteral("Bitte geben Sie ein gültiges Datum ein."), frame::IconExclamation);
        return false;
    }
    form_->lieferdatum = d;
    form_->fix = fix->isChecked();
    db::Cursor& c = form_->tagplan();
    const std::pair<QCheckBox*, const char*> haken[] = {{erledigt, T::tag_lerled}, {qsWerker, T::tag_lqs2}, {qsKontrolle, T::tag_lqs},
                                                        {montage, T::tag_lmont},  {schichtdienst, T::tag_lschicht}};
    for (const auto& [b, name] : haken)
        if (b->isChecked() != c.value(n(name)).toBool())
            c.setValue(n(name), db::Value(b->isChecked()));
    return true;
}

bool Tagplan2Form::okClick() {
    if (!uebernehmen() || !form_->ok())
        return false;
    frame::AppContext& app = frame::appContext();
    app.nav.akt_nid = form_->id();
    app.refresh.laktualisieren = true;
    app.refresh.lbaumaktualisieren = true;
    frame::requestListAfterSave(false, form_->id());
    accept();
    return true;
}

void Tagplan2Form::cancelClick() {
    if (lchangedreally() &&
        frame::basemsgbox(QStringLiteral("Möchten Sie wirklich 'Abbrechen' ?"), frame::ButtonsYesNo | frame::IconQuestion, QStringLiteral("Abbrechen")) !=
            frame::ResultYes)
        return;
    session().revertAll();
    finish(QDialog::Rejected);
}

}  // namespace mivo::production::dayplan::forms
