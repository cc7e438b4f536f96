#include "production/dayplan/forms/TagplanForm.h"

#include "frame/core/AppContext.h"
#include "frame/core/AppEvents.h"
#include "frame/core/GlobalSettings.h"
#include "frame/core/LocalSettings.h"
#include "frame/dialogs/MessageService.h"
#include "frame/nav/EntryForms.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "production/forms/Werkerbaum.h"
#include "production/weekplan/forms/Gruppenwahl.h"
#include "schema/Fields.h"
#include "ui/base/BaseButton.h"
#include "ui/base/BaseComboText.h"
#include "ui/base/BaseLabel.h"
#include "ui/base/BaseTreeView.h"

#include <QCheckBox>
#include <QSqlQuery>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QTableWidget>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>

namespace mivo::production::dayplan::forms {

namespace T = mivo::fields::tagplan;
namespace D = mivo::fields::auftragdetail;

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

void zelle(QTableWidget* g, int r, int c, const QString& text, const QColor& hinten = {}) {
    auto* item = new QTableWidgetItem(text);
    item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    if (hinten.isValid())
        item->setBackground(hinten);
    g->setItem(r, c, item);
}

QTableWidget* raster(QWidget* parent, const QString& name) {
    auto* g = new QTableWidget(parent);
    g->setObjectName(name);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->verticalHeader()->hide();
    return g;
}

}  // namespace

void Lastraster::zeilenZeigen(QTableWidget* g, const Werkerlast& last, Lastsicht sicht) {
    const bool m = sicht == Lastsicht::Maschinen;
    const QStringList kopf = m ? QStringList{QStringLiteral("Maschine"), QStringLiteral("GesamtKapazität"), QStringLiteral("Restkapazität"),
                                            QStringLiteral("geplant"), QStringLiteral("auslastung")}
                               : QStringList{QStringLiteral("Resource"), QStringLiteral("gesamtKapazität"), QStringLiteral("geplant"),
                                             QStringLiteral("auslastung")};
    g->clear();
    g->setColumnCount(int(kopf.size()));
    g->setHorizontalHeaderLabels(kopf);
    g->setRowCount(int(last.summe.size()));
    for (int r = 0; r < int(last.summe.size()); ++r) {
        const Lastsumme& z = last.summe[std::size_t(r)];
        const QColor farbe = z.rot ? QColor(Qt::red) : QColor(Qt::white);
        int c = 0;
        zelle(g, r, c++, z.name);
        zelle(g, r, c++, zahl(z.kapazitaet, 2));
        if (m)
            zelle(g, r, c++, zahl(z.rest, 2), farbe);
        zelle(g, r, c++, zahl(z.geplant, 2), m ? QColor() : farbe);
        zelle(g, r, c++, z.auslastung);
        g->item(r, 0)->setData(Qt::UserRole, z.wer);
    }
    g->resizeColumnsToContents();
}

void Lastraster::detailsZeigen(QTableWidget* g, const Werkerlast& last, Lastsicht sicht, qint64 ressource) {
    const bool m = sicht == Lastsicht::Maschinen;
    QStringList kopf{m ? QStringLiteral("Maschine") : QStringLiteral("Resource"), QStringLiteral("auftragpos"), QStringLiteral("arbeitsschritt"),
                     QStringLiteral("kunde"), QStringLiteral("Produkt"), QStringLiteral("startzeit")};
    if (m)
        kopf << QStringLiteral("belegt_bis");
    kopf << QStringLiteral("Gesamtzeit") << QStringLiteral("vorgabezeit") << QStringLiteral("sortierung");
    const std::vector<Lastzeile> zeilen = last.details(ressource);
    g->clear();
    g->setColumnCount(int(kopf.size()));
    g->setHorizontalHeaderLabels(kopf);
    g->setRowCount(int(zeilen.size()));
    for (int r = 0; r < int(zeilen.size()); ++r) {
        const Lastzeile& d = zeilen[std::size_t(r)];
        int c = 0;
        for (const QString& t : {d.name, d.auftragpos, d.arbeitsschritt, d.kunde, d.produkt, d.startzeit})
            zelle(g, r, c++, t);
        if (m)
            zelle(g, r, c++, d.belegtBis);
        zelle(g, r, c++, zahl(d.gesamtzeit, 2));
        zelle(g, r, c++, zahl(d.vorgabezeit, 2));
        zelle(g, r, c++, QString::number(d.sortierung));
    }
    g->resizeColumnsToContents();
}

TagplanForm::TagplanForm(const ui::FormSetup& setup, const Tagplanform::Aufruf& aufruf, QWidget* parent) : StandardForm(setup, parent) {
    setObjectName(QStringLiteral("tagplan"));
    Tagplanform::Aufruf a = aufruf;
    a.filter = frame::appContext().nav.akt_cfilter;
    form_ = Tagplanform::oeffnen(session(), a, QDate::currentDate());
    if (!form_)
        return;
    sicht_ = frame::getsetting(QStringLiteral("planung"), QStringLiteral("1")).toString().trimmed() == u"2" ? Lastsicht::Maschinen
                                                                                                         : Lastsicht::Personen;
    setWindowTitle(QStringLiteral("Auftrag ") + form_->auftragsnummer);
    bauen();
    werkerAuflisten();
    aktualisieren();
}

void TagplanForm::bauen() {
    auto* haupt = new QHBoxLayout(this);
    auto* links = new QVBoxLayout;
    haupt->addLayout(links, 3);
    auto* kopf = new ui::BaseLabel(QStringLiteral("Tagesplan"), this);
    QFont gross = kopf->font();
    gross.setPointSize(gross.pointSize() + 4);
    gross.setBold(true);
    kopf->setFont(gross);
    links->addWidget(kopf);

    auto* p = new QGridLayout;
    links->addLayout(p);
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
    zeile(QStringLiteral("PositionsNr"), positionsNr = feld(this, n(D::adt_npos)));
    zeile(QStringLiteral("Positionstext"), positionsText = feld(this, n(D::adt_mpos)));
    zeile(QStringLiteral("Gesamtmenge"), gesamtmenge = feld(this, n(D::adt_nmenge)));
    fix = new QCheckBox(QStringLiteral("Fix"), this);
    fix->setObjectName(n(D::adt_lfix));
    zeile(QStringLiteral("Lieferdatum"), lieferdatum = feld(this, n(D::adt_dldate), false), fix);
    rasterDatum = new QLabel(this);
    rasterDatum->setObjectName(QStringLiteral("rasterdatum"));
    woche = feld(this, QStringLiteral("kw"));
    woche->setMinimumWidth(100);
    zeile(QStringLiteral("Fertigungstermin"), fertigungstermin = feld(this, n(T::tag_dfert), false), woche, rasterDatum);
    auto* knopfZeile = new QHBoxLayout;
    const QString namen[7] = {QStringLiteral("Mo"), QStringLiteral("Di"), QStringLiteral("Mi"), QStringLiteral("Do"),
                              QStringLiteral("Fr"), QStringLiteral("Sa"), QStringLiteral("So")};
    for (int i = 0; i < 7; ++i) {
        tage[i] = new ui::BaseButton(namen[i], this);
        tage[i]->setObjectName(QStringLiteral("tag_") + namen[i]);
        tage[i]->setFixedWidth(34);
        knopfZeile->addWidget(tage[i]);
        connect(tage[i], &QPushButton::clicked, this, [this, i] {
            if (form_->wochentag(i + 1)) {
                setLchangedreally(true);
                werkerAuflisten();
            }
            anzeigen(false);
        });
    }
    knopfZeile->addStretch(1);
    p->addLayout(knopfZeile, r++, 1, 1, 3);
    const auto minStd = [&](const QString& text, QLineEdit*& min, QLineEdit*& std, const QString& name, bool nurLesen) {
        min = feld(this, name, nurLesen);
        std = feld(this, name + QStringLiteral("_std"));
        zeile(text, min, new ui::BaseLabel(QStringLiteral("min"), this), std);
    };
    // Read-only: the work step comes from the target time; "Ansehen" opens it.
    arbeitsschritt = new ui::BaseComboText(this);
    arbeitsschritt->setObjectName(n(T::tag_narbid));
    arbeitsschritt->settings.ntype = 4;
    arbeitsschritt->settings.canzeigefeld = n(mivo::fields::arbeitsschritte::arb_ckbez);
    arbeitsschritt->Init();
    arbeitsschritt->applyReadOnly(true);
    // The lookups take the row's width: their text beside two buttons.
    const auto breit = [&](const QString& text, QWidget* w) {
        p->addWidget(new ui::BaseLabel(text, this), r, 0);
        p->addWidget(w, r++, 1, 1, 3);
    };
    breit(QStringLiteral("Arbeitsschritt"), arbeitsschritt);
    gruppe = new weekplan::forms::Gruppenwahl(this);
    gruppe->setObjectName(n(T::tag_nfgrid));
    breit(QStringLiteral("Gruppe"), gruppe);
    zeile(QStringLiteral("geplante Menge"), menge = feld(this, n(T::tag_nmenge), false), new ui::BaseLabel(QStringLiteral("Stk"), this));
    minStd(QStringLiteral("Gesamtzeit"), gesamt, gesamtStd, n(T::tag_nsoll), true);
    minStd(QStringLiteral("bisher eingeplant"), bisher, bisherStd, QStringLiteral("bisher"), true);
    minStd(QStringLiteral("Restzeit"), rest, restStd, QStringLiteral("restzeit"), true);
    zeile(QStringLiteral("Sollzeit pro Werker"), jeWerker = feld(this, n(T::tag_nsoll2), false), new ui::BaseLabel(QStringLiteral("min"), this));
    startzeit = feld(this, n(T::tag_tstart), false);
    startzeit->setInputMask(QStringLiteral("99:99"));
    zeile(QStringLiteral("Startzeit"), startzeit);
    zeile(QStringLiteral("Sortierposition"), sortierung = feld(this, n(T::tag_nsort), false));
    hinweise = new QTextEdit(this);
    hinweise->setObjectName(n(T::tag_mbem));
    hinweise->setMaximumHeight(60);
    zeile(QStringLiteral("Hinweise"), hinweise);
    zeile(QStringLiteral("Istzeit"), istzeit = feld(this, n(T::tag_tist)), new ui::BaseLabel(QStringLiteral("gefertigt :"), this),
          gefertigt = feld(this, n(T::tag_nist)));
    auto* haken = new QHBoxLayout;
    const auto box = [&](QCheckBox*& b, const QString& text, const char* name) {
        b = new QCheckBox(text, this);
        b->setObjectName(n(name));
        haken->addWidget(b);
    };
    box(erledigt, QStringLiteral("Erledigt"), T::tag_lerled);
    box(qsWerker, QStringLiteral("QS-Werker"), T::tag_lqs2);
    box(qsKontrolle, QStringLiteral("QS-Kontrolle"), T::tag_lqs);
    box(montage, QStringLiteral("Montage"), T::tag_lmont);
    box(schicht, QStringLiteral("Schichtdienst"), T::tag_lschicht);
    haken->addStretch(1);
    links->addLayout(haken);
    links->addStretch(1);

    auto* mitte = new QVBoxLayout;
    haupt->addLayout(mitte, 2);
    auto* resourcen = new QGroupBox(QStringLiteral("verfügbare Resourcen"), this);
    auto* rl = new QVBoxLayout(resourcen);
    werker = new production::forms::Werkerbaum(session(), this);
    rl->addWidget(werker);
    auto* ort = new QHBoxLayout;
    ort->addWidget(new ui::BaseLabel(QStringLiteral("Bundesland:"), this));
    bundesland = new QLabel(this);
    bundesland->setObjectName(QStringLiteral("bundesland"));
    ort->addWidget(bundesland);
    ort->addWidget(new ui::BaseLabel(QStringLiteral("PLZ:"), this));
    plz = new QLabel(this);
    plz->setObjectName(QStringLiteral("plz"));
    ort->addWidget(plz);
    ort->addStretch(1);
    rl->addLayout(ort);
    mitte->addWidget(resourcen);

    auto* rechts = new QVBoxLayout;
    haupt->addLayout(rechts, 4);
    last = raster(this, QStringLiteral("auslastung"));
    plaene = raster(this, QStringLiteral("tagesplaene"));
    rechts->addWidget(last, 1);
    rechts->addWidget(plaene, 2);
    auto* knoepfe = new QHBoxLayout;
    const auto knopf = [&](ui::BaseButton*& b, const QString& text, const QString& name) {
        b = new ui::BaseButton(text, this);
        b->setObjectName(name);
        knoepfe->addWidget(b);
    };
    knopf(aktualisierenKnopf, QStringLiteral("Aktualisieren"), QStringLiteral("aktualisieren"));
    knopf(wochenplanKnopf, QStringLiteral("Wochenplan"), QStringLiteral("wochenplan"));
    knopf(fertigungKnopf, QStringLiteral("Fertigung"), QStringLiteral("fertigung"));
    knopf(positionKnopf, QStringLiteral("Position"), QStringLiteral("position"));
    knopf(auftragKnopf, QStringLiteral("Auftrag"), QStringLiteral("auftrag"));
    knoepfe->addStretch(1);
    knopf(ok, QStringLiteral("OK"), QStringLiteral("ok"));
    knopf(abbrechen, QStringLiteral("Abbrechen"), QStringLiteral("abbrechen"));
    rechts->addLayout(knoepfe);

    connect(last, &QTableWidget::currentCellChanged, this, [this](int zeile) {
        const QTableWidgetItem* item = zeile >= 0 ? last->item(zeile, 0) : nullptr;
        Lastraster::detailsZeigen(plaene, last_, sicht_, item ? item->data(Qt::UserRole).toLongLong() : 0);
    });
    connect(werker->baum(), &QTreeWidget::itemChanged, this, [this] {
        if (!imAufbau_) {
            setLchangedreally(true);
            QTimer::singleShot(0, this, [this] { anzeigen(false); });
        }
    });
    connect(menge, &QLineEdit::editingFinished, this, [this] {
        if (imAufbau_ || !menge->isModified())
            return;
        menge->setModified(false);
        if (form_->mengeEingeben(menge->text()))
            setLchangedreally(true);
        else
            QTimer::singleShot(0, menge, qOverload<>(&QWidget::setFocus));
        anzeigen(false);
    });
    connect(fertigungstermin, &QLineEdit::editingFinished, this, [this] {
        if (imAufbau_ || !fertigungstermin->isModified())
            return;
        fertigungstermin->setModified(false);
        const QDate d = QDate::fromString(fertigungstermin->text().trimmed(), QStringLiteral("dd.MM.yyyy"));
        if (!d.isValid()) {
            frame::basemsgbox(QStringLiteral("Bitte geben Sie ein gültiges Datum ein."), frame::IconExclamation);
        } else {
            form_->datumVerlassen(d);
            setLchangedreally(true);
            werkerAuflisten();
        }
        anzeigen(false);
    });
    connect(startzeit, &QLineEdit::editingFinished, this, [this] {
        if (!imAufbau_ && startzeit->isModified()) {
            startzeit->setModified(false);
            if (form_->startzeitEingeben(startzeit->text()))
                setLchangedreally(true);
            anzeigen(false);
        }
    });
    connect(aktualisierenKnopf, &QPushButton::clicked, this, [this] {
        if (uebernehmen() && form_->sichern())
            aktualisieren();
    });
    connect(wochenplanKnopf, &QPushButton::clicked, this,
            [this] { oeffneNach(QStringLiteral("planung"), {form_->tagplan().value(n(T::tag_nplaid)).toInt(), 0, 0, false}); });
    connect(fertigungKnopf, &QPushButton::clicked, this, [this] { oeffneNach(QStringLiteral("fertigung"), {form_->adtid, form_->id()}); });
    connect(positionKnopf, &QPushButton::clicked, this, [this] { oeffneNach(QStringLiteral("position"), {form_->adtid}); });
    connect(auftragKnopf, &QPushButton::clicked, this, [this] { oeffneNach(QStringLiteral("auftrag"), {form_->aufid}); });
    connect(ok, &QPushButton::clicked, this, [this] { okClick(); });
    connect(abbrechen, &QPushButton::clicked, this, [this] { cancelClick(); });
}

void TagplanForm::werkerAuflisten() {
    Werkerauswahl& a = werker->auswahl();
    a.tagid = form_->id();
    a.arbid = form_->tagplan().value(n(T::tag_narbid)).toInt();
    a.dfert = form_->datum();
    a.nadrid = form_->standortAdresse;
    imAufbau_ = true;
    werker->auflisten();
    imAufbau_ = false;
}

void TagplanForm::anzeigen(bool eingaben) {
    imAufbau_ = true;
    const Tagplanform& f = *form_;
    const db::Cursor& c = f.tagplan();
    positionsNr->setText(f.npos);
    positionsText->setText(f.mpos.simplified());
    gesamtmenge->setText(zahl(f.gesamtmenge, 3));
    if (eingaben) {
        lieferdatum->setText(datumText(f.lieferdatum));
        fix->setChecked(f.fix);
    }
    fertigungstermin->setText(datumText(f.datum()));
    woche->setText(f.kw > 0 ? QStringLiteral("KW %1/%2").arg(f.kw).arg(f.jahr) : QString());
    const int wt = f.datum().isValid() ? f.datum().dayOfWeek() : 0;
    for (int i = 0; i < 7; ++i)
        tage[i]->setStyleSheet(i + 1 == wt ? QStringLiteral("color: red; font-weight: bold") : QString());
    arbeitsschritt->setValue(c.value(n(T::tag_narbid)).toInt());
    if (eingaben)
        gruppe->setGruppe(c.value(n(T::tag_nfgrid)).toInt());
    menge->setText(zahl(c.value(n(T::tag_nmenge)).toDouble(), 3));
    const double soll = c.value(n(T::tag_nsoll)).toDouble();
    gesamt->setText(zahl(soll, 2));
    gesamtStd->setText(zahl(soll / 60.0, 2));
    bisher->setText(zahl(f.bisherEingeplant, 2));
    bisherStd->setText(zahl(f.bisherEingeplant / 60.0, 2));
    rest->setText(zahl(f.restzeit(), 2));
    restStd->setText(zahl(f.restzeit() / 60.0, 2));
    if (eingaben) {
        jeWerker->setText(zahl(c.value(n(T::tag_nsoll2)).toDouble(), 2));
        startzeit->setText(c.value(n(T::tag_tstart)).toString());
        sortierung->setText(QString::number(c.value(n(T::tag_nsort)).toInt()));
        if (hinweise->toPlainText() != c.value(n(T::tag_mbem)).toString())
            hinweise->setPlainText(c.value(n(T::tag_mbem)).toString());
        erledigt->setChecked(c.value(n(T::tag_lerled)).toBool());
        qsWerker->setChecked(c.value(n(T::tag_lqs2)).toBool());
        qsKontrolle->setChecked(c.value(n(T::tag_lqs)).toBool());
        montage->setChecked(c.value(n(T::tag_lmont)).toBool());
        schicht->setChecked(c.value(n(T::tag_lschicht)).toBool());
    }
    istzeit->setText(zahl(c.value(n(T::tag_tist)).toDouble(), 2));
    gefertigt->setText(zahl(c.value(n(T::tag_nist)).toDouble(), 3));
    bundesland->setText(f.bundesland);
    plz->setText(f.plz);
    wochenplanKnopf->setEnabled(c.value(n(T::tag_nplaid)).toInt() != 0);
    imAufbau_ = false;
}

void TagplanForm::aktualisieren() {
    const frame::AppContext& app = frame::appContext();
    last_ = tageslast(session().database(), form_->datum(), sicht_, app.nav.akt_nwerid);
    rasterDatum->setText(datumText(form_->datum()));
    Lastraster::zeilenZeigen(last, last_, sicht_);
    Lastraster::detailsZeigen(plaene, last_, sicht_, last_.summe.empty() ? 0 : last_.summe.front().wer);
    // The first resource's plans are shown; no row is highlighted, so the red stays visible.
    if (!last_.summe.empty()) {
        last->setCurrentCell(0, 0);
        last->clearSelection();
    }
    anzeigen();
    frame::appContext().refresh.laktualisieren = true;
    frame::appContext().refresh.lbaumaktualisieren = true;
}

bool TagplanForm::uebernehmen() {
    db::Cursor& c = form_->tagplan();
    const QString liefer = lieferdatum->text().trimmed();
    const QDate ld = QDate::fromString(liefer, QStringLiteral("dd.MM.yyyy"));
    if (!liefer.isEmpty() && !ld.isValid()) {
        frame::basemsgbox(QStringLiteral("Bitte geben Sie ein gültiges Datum ein."), frame::IconExclamation);
        return false;
    }
    form_->lieferdatum = ld;
    form_->fix = fix->isChecked();
    if (const qint64 g = gruppe->gruppe(); g != c.value(n(T::tag_nfgrid)).toInt())
        c.setValue(n(T::tag_nfgrid), db::Value(g));
    bool zahlOk = false;
    const double je = jeWerker->text().trimmed().replace(u'.', QString()).replace(u',', u'.').toDouble(&zahlOk);
    if (!zahlOk || je < 0) {
        frame::basemsgbox(QStringLiteral("Bitte geben Sie die Sollzeit pro Werker als Zahl ein."), frame::IconExclamation);
        return false;
    }
    if (std::abs(je - c.value(n(T::tag_nsoll2)).toDouble()) > 0.001)
        c.setValue(n(T::tag_nsoll2), db::Value::numeric(je, 2));
    if (!form_->startzeitEingeben(startzeit->text()))
        return false;
    c.setValue(n(T::tag_nsort), db::Value(sortierung->text().trimmed().toInt()));
    if (hinweise->toPlainText() != c.value(n(T::tag_mbem)).toString())
        c.setValue(n(T::tag_mbem), db::Value::memo(hinweise->toPlainText()));
    const std::pair<QCheckBox*, const char*> haken[] = {{erledigt, T::tag_lerled}, {qsWerker, T::tag_lqs2}, {qsKontrolle, T::tag_lqs},
                                                        {montage, T::tag_lmont},  {schicht, T::tag_lschicht}};
    for (const auto& [b, name] : haken)
        if (b->isChecked() != c.value(n(name)).toBool())
            c.setValue(n(name), db::Value(b->isChecked()));
    return true;
}

void TagplanForm::oeffneNach(const QString& form, const QVariantList& args) {
    if (!uebernehmen() || !form_->sichern())
        return;
    nav::openEntryForm({form, args, false, false});
}

bool TagplanForm::okClick() {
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

void TagplanForm::cancelClick() {
    if ((lchangedreally() || session().hasPendingChanges()) &&
        frame::basemsgbox(QStringLiteral("Möchten Sie wirklich 'Abbrechen' ?"), frame::ButtonsYesNo | frame::IconQuestion, QStringLiteral("Abbrechen")) !=
            frame::ResultYes)
        return;
    session().revertAll();
    finish(QDialog::Rejected);
}

}  // namespace mivo::production::dayplan::forms
