#include "time/project/forms/ProjekttagForm.h"

#include "frame/core/AppContext.h"
#include "frame/dialogs/MessageService.h"
#include "frame/nav/EntryForms.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"
#include "ui/base/BaseButton.h"
#include "ui/base/BaseComboText.h"
#include "ui/base/BaseEdit.h"
#include "ui/base/BaseLabel.h"
#include "ui/base/BaseTextBox.h"
#include "ui/base/Binder.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QHeaderView>
#include <QLineEdit>
#include <QLocale>
#include <QSqlQuery>
#include <QTableWidget>

#include <initializer_list>

namespace mivo::time::project::forms {

namespace A = mivo::fields::arbeitszeitist;
namespace I = mivo::fields::istzeit;
namespace G = mivo::fields::stugrp;
namespace AU = mivo::fields::auftrag;
namespace AD = mivo::fields::adresse;

namespace {

QString n(const char* f) { return QString::fromUtf8(f); }
QString zahl(double w) { return QLocale(QLocale::German).toString(w, 'f', 2); }
QString stempelText(const QDateTime& t) { return t.isValid() ? t.toString(QStringLiteral("dd.MM.yyyy HH:mm")) : QString(); }

QLineEdit* anzeige(QWidget* eltern, const char* name) {
    auto* e = new QLineEdit(eltern);
    e->setObjectName(QString::fromUtf8(name));
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    e->setMaximumWidth(140);
    return e;
}

}  // namespace

ProjekttagForm::ProjekttagForm(const ui::FormSetup& setup, qint64 nid, const QDate& datumIn, qint64 person, QWidget* parent)
    : StandardForm2(setup, parent) {
    setObjectName(QStringLiteral("azist2"));
    setWindowTitle(QStringLiteral("Arbeitszeit"));
    titleLabel()->hide();
    tag_ = std::make_unique<Projekttag>(session());
    if (tag_->oeffnen(nid, datumIn, person) == Projekttag::Oeffnung::NichtGefunden) {
        frame::basemsgbox(QStringLiteral("Arbeitszeit-Ist nicht gefunden"), frame::IconStop);
        return;
    }
    setMainCursor(Projekttag::tagAlias());
    const QString tagAlias = Projekttag::tagAlias(), zAlias = Projekttag::zeilenAlias();

    auto* kopf = new QGridLayout;
    const auto box = [&](const char* feld, const QString& alias, const char* caption, int zeile, int spalte) {
        auto* b = new ui::BaseTextBox(this);
        b->setObjectName(n(feld));
        binder().bind(*b, alias, n(feld));
        kopf->addWidget(new ui::BaseLabel(QString::fromUtf8(caption), this), zeile, spalte);
        kopf->addWidget(b, zeile, spalte + 1);
        return b;
    };
    datum = box(A::azi_ddatum, tagAlias, "Datum", 0, 0);
    von = box(A::azi_cvon, tagAlias, "von Uhrzeit", 1, 0);
    von->istime = true;
    von->setInputLimit(5);
    bis = box(A::azi_cbis, tagAlias, "bis Uhrzeit", 2, 0);
    bis->istime = true;
    bis->setInputLimit(5);
    pause = box(A::azi_npause, tagAlias, "Pausen", 3, 0);
    stunden = anzeige(this, "stunden");
    kopf->addWidget(new ui::BaseLabel(QStringLiteral("Stunden"), this), 4, 0);
    kopf->addWidget(stunden, 4, 1);
    ist = anzeige(this, "iststunden");
    soll = anzeige(this, "sollstunden");
    ueberstunden = anzeige(this, "ueberstunden");
    auto* bilanz = new QHBoxLayout;
    bilanz->addWidget(new ui::BaseLabel(QStringLiteral("Ist-Stunden"), this));
    bilanz->addWidget(ist);
    bilanz->addWidget(new ui::BaseLabel(QStringLiteral("./."), this));
    bilanz->addWidget(new ui::BaseLabel(QStringLiteral("Soll-Stunden"), this));
    bilanz->addWidget(soll);
    bilanz->addWidget(new ui::BaseLabel(QStringLiteral("Überstunden"), this));
    bilanz->addWidget(ueberstunden);
    bilanz->addStretch(1);
    kopf->addLayout(bilanz, 5, 0, 1, 4);
    auto* stempelBox = new QGroupBox(QStringLiteral("Stempelzeit"), this);
    auto* sg = new QGridLayout(stempelBox);
    kommt = anzeige(stempelBox, "kommt");
    geht = anzeige(stempelBox, "geht");
    sg->addWidget(new ui::BaseLabel(QStringLiteral("Kommt"), stempelBox), 0, 0);
    sg->addWidget(kommt, 0, 1);
    sg->addWidget(new ui::BaseLabel(QStringLiteral("Geht"), stempelBox), 1, 0);
    sg->addWidget(geht, 1, 1);
    kopf->addWidget(stempelBox, 0, 2, 4, 2);
    contentLayout()->addLayout(kopf);

    zeilen = new QTableWidget(0, 5, this);
    zeilen->setObjectName(QStringLiteral("zeilen"));
    zeilen->setHorizontalHeaderLabels({QStringLiteral("Kostenart"), QStringLiteral("Stunden"), QStringLiteral("Projekt"),
                                       QStringLiteral("Kunde"), QStringLiteral("Bezeichnung")});
    zeilen->setEditTriggers(QAbstractItemView::NoEditTriggers);
    zeilen->setSelectionBehavior(QAbstractItemView::SelectRows);
    zeilen->setSelectionMode(QAbstractItemView::SingleSelection);
    zeilen->verticalHeader()->hide();
    zeilen->horizontalHeader()->setStretchLastSection(true);
    contentLayout()->addWidget(zeilen, 1);

    auto* zf = new QGridLayout;
    const auto zbox = [&](const char* feld, const char* caption, int zeile, int spalte) {
        auto* b = new ui::BaseTextBox(this);
        b->setObjectName(n(feld));
        binder().bind(*b, zAlias, n(feld));
        zf->addWidget(new ui::BaseLabel(QString::fromUtf8(caption), this), zeile, spalte);
        zf->addWidget(b, zeile, spalte + 1);
        return b;
    };
    // The line's project (typed by its number) and cost type (by number or name).
    const auto nachschlagen = [&](const char* feld, const char* caption, int zeile, int typ, const char* anzeige, const char* nummer) {
        auto* b = new ui::BaseComboText(this);
        b->setObjectName(n(feld));
        b->settings.ntype = typ;
        b->settings.canzeigefeld = n(anzeige);
        b->settings.cnummerfeld = n(nummer);
        binder().bind(*b, zAlias, n(feld));
        b->Init();
        zf->addWidget(new ui::BaseLabel(QString::fromUtf8(caption), this), zeile, 0);
        zf->addWidget(b, zeile, 1);
        return b;
    };
    projekt = nachschlagen(I::ist_naufid, "Projekt", 0, 777, AU::auf_cfaufnr, AU::auf_cfaufnr);
    kostenart = nachschlagen(I::ist_ngrpid, "Kostenart", 1, 99, G::grp_cbez, G::grp_cnr);
    zStunden = zbox(I::ist_nte, "Stunden", 2, 0);
    spesen = zbox(I::ist_nspesen, "Spesen", 3, 0);
    zf->addWidget(new ui::BaseLabel(QStringLiteral("€"), this), 3, 2);
    beginn = zbox(I::ist_tbeginn, "Beginn", 0, 3);
    ende = zbox(I::ist_ddatum, "Ende", 1, 3);
    zPause = zbox(I::ist_npause, "Pause", 2, 3);
    bemerkung = new ui::BaseEdit(this);
    bemerkung->setObjectName(n(I::ist_mbem));
    bemerkung->setMaximumHeight(60);
    binder().bind(*bemerkung, zAlias, n(I::ist_mbem));
    zf->addWidget(new ui::BaseLabel(QStringLiteral("Bemerkung"), this), 4, 0);
    zf->addWidget(bemerkung, 4, 1, 1, 4);
    contentLayout()->addLayout(zf);

    auto* knoepfe = new QHBoxLayout;
    hinzufuegenKnopf = new ui::BaseButton(QStringLiteral("Hinzufügen"), this);
    hinzufuegenKnopf->setObjectName(QStringLiteral("hinzufuegen"));
    loeschenKnopf = new ui::BaseButton(QStringLiteral("Löschen"), this);
    loeschenKnopf->setObjectName(QStringLiteral("loeschen"));
    loeschenKnopf->setFocusPolicy(Qt::ClickFocus);
    zeitbuchungenKnopf = new ui::BaseButton(QStringLiteral("Zeitbuchungen"), this);
    zeitbuchungenKnopf->setObjectName(QStringLiteral("zeitbuchungen"));
    zeitbuchungenKnopf->setVisible(frame::appContext().run.nsystem != 3);
    knoepfe->addWidget(hinzufuegenKnopf);
    knoepfe->addWidget(loeschenKnopf);
    knoepfe->addWidget(zeitbuchungenKnopf);
    knoepfe->addStretch(1);
    contentLayout()->addLayout(knoepfe);

    connect(datum, &QLineEdit::editingFinished, this, [this] { datumVerlassen(); });
    for (ui::BaseTextBox* b : {von, bis, pause, zStunden, spesen})
        connect(b, &QLineEdit::editingFinished, this, [this] {
            if (!fuellt_)
                auffrischen();
        });
    for (ui::BaseTextBox* b : {zStunden, spesen})
        connect(b, &QLineEdit::returnPressed, this, [this] { hinzufuegen(); });
    for (ui::BaseTextBox* b : {beginn, ende, zPause})
        connect(b, &QLineEdit::editingFinished, this, [this] {
            if (fuellt_)
                return;
            tag_->zeilenzeitGeaendert();
            auffrischen();
        });
    connect(kostenart, &ui::BaseComboText::changeRaised, this, [this] {
        tag_->kostenartGewaehlt();
        auffrischen();
    });
    connect(projekt, &ui::BaseComboText::changeRaised, this, [this] { auffrischen(); });
    connect(zeilen, &QTableWidget::currentCellChanged, this, [this](int zeile, int, int, int) {
        if (!fuellt_)
            zeileWaehlen(zeile);
    });
    connect(hinzufuegenKnopf, &QPushButton::clicked, this, [this] { hinzufuegen(); });
    connect(loeschenKnopf, &QPushButton::clicked, this, [this] { loeschen(); });
    connect(zeitbuchungenKnopf, &QPushButton::clicked, this, [this] { zeitbuchungen(); });
    okButton()->setDefault(false);
    okButton()->setAutoDefault(false);
    resize(860, 620);

    datumOffen_ = !tag_->datum().isValid();
    rechteAnwenden();
    datumVorher_ = tag_->datum();
    stempelZeigen();
    geoeffnet_ = init();
    if (geoeffnet_)
        auffrischen();
}

// Enter in a box presses no button of the form: OK is no default here, and the dialog would
// take the next button for one ("Abbrechen"). In "Stunden" and "Spesen" the box itself adds
// the next line.
void ProjekttagForm::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        return;
    }
    ui::StandardForm2::keyPressEvent(event);
}

// Only user 1 and the personnel department change the date, and another day's times. A second
// new day of a date comes without one: whoever opened it gives it its date, or it could never
// be saved.
void ProjekttagForm::rechteAnwenden() {
    const frame::AppContext& ctx = frame::appContext();
    if (ctx.user.nuserlogin == 1 || ctx.user.lpersonalabteilung)
        return;
    datum->setEnabled(datumOffen_);
    for (ui::BaseTextBox* b : {von, bis, pause})
        b->setEnabled(tag_->datum() == QDate::currentDate());
}

void ProjekttagForm::stempelZeigen() {
    const QDate d = tag_->datum().isValid() ? tag_->datum() : QDate::currentDate();
    const Stempel st = stempelzeiten(session().database(), tag_->person(), d);
    kommt->setText(stempelText(st.kommt));
    geht->setText(stempelText(st.geht));
}

void ProjekttagForm::datumVerlassen() {
    db::Cursor& t = tag_->tag();
    const QDate neu = t.value(n(A::azi_ddatum)).toDate();
    if (neu == datumVorher_)
        return;
    t.setValue(n(A::azi_ddatum), datumVorher_);
    if (!tag_->datumSetzen(neu))
        frame::basemsgbox(QStringLiteral("Tag ist bereits vorhanden"), frame::IconStop, QStringLiteral(" "));
    datumVorher_ = tag_->datum();
    rechteAnwenden();
    stempelZeigen();
    auffrischen();
}

void ProjekttagForm::auffrischen() {
    tag_->auffrischen();
    stunden->setText(zahl(tag_->stunden()));
    ist->setText(zahl(tag_->ist()));
    soll->setText(zahl(tag_->soll()));
    ueberstunden->setText(zahl(tag_->tag().value(n(A::azi_nstueber)).toDouble()));
    zeilenZeigen();
    fuellt_ = true;
    binder().refresh();
    fuellt_ = false;
    // The line fields write into the current line; without one (a new day, the last line
    // deleted) an entry would go nowhere, so they wait for "Hinzufügen".
    const bool zeile = !tag_->zeilen().eof() && !tag_->zeilen().bof();
    for (QWidget* w : std::initializer_list<QWidget*>{projekt, kostenart, zStunden, spesen, beginn, ende, zPause, bemerkung})
        w->setEnabled(zeile);
}

void ProjekttagForm::zeilenZeigen() {
    db::Database& db = session().database();
    const db::Cursor& c = tag_->zeilen();
    const std::vector<int> rows = tag_->sichtbareZeilen();
    fuellt_ = true;
    zeilen->setRowCount(int(rows.size()));
    const int fGrp = c.fieldIndex(n(I::ist_ngrpid)), fNte = c.fieldIndex(n(I::ist_nte)), fAuf = c.fieldIndex(n(I::ist_naufid));
    int aktuell = -1;
    for (int i = 0; i < int(rows.size()); ++i) {
        const int r = rows[std::size_t(i)];
        if (r == c.position())
            aktuell = i;
        const QString kostenartText =
            db.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", G::grp_cbez, G::kTable, G::grp_nid), {c.value(r, fGrp).toInt()})
                .toString()
                .trimmed();
        QString nummer, kunde, betreff;
        QSqlQuery p = db.exec(db::sqlText(u"SELECT a.{}, a.{}, d.{} FROM {} a LEFT JOIN {} d ON d.{} = a.{} WHERE a.{} = ?", AU::auf_cfaufnr,
                                          AU::auf_cbetreff, AD::adr_cmatch, AU::kTable, AD::kTable, AD::adr_nid, AU::auf_nadrid,
                                          AU::auf_nid),
                              {c.value(r, fAuf).toInt()});
        if (p.next()) {
            nummer = p.value(0).toString().trimmed();
            betreff = p.value(1).toString().trimmed();
            kunde = p.value(2).toString().trimmed();
        }
        const QStringList texte = {kostenartText, zahl(c.value(r, fNte).toDouble()), nummer, kunde, betreff};
        for (int s = 0; s < texte.size(); ++s)
            zeilen->setItem(i, s, new QTableWidgetItem(texte[s]));
    }
    if (aktuell >= 0)
        zeilen->setCurrentCell(aktuell, 0);
    fuellt_ = false;
}

void ProjekttagForm::zeileWaehlen(int zeile) {
    const std::vector<int> rows = tag_->sichtbareZeilen();
    if (zeile < 0 || zeile >= int(rows.size()))
        return;
    tag_->zeilen().go(rows[std::size_t(zeile)]);
    fuellt_ = true;
    binder().refresh();
    fuellt_ = false;
}

void ProjekttagForm::hinzufuegen() {
    if (lreadonly())
        return;
    tag_->hinzufuegen();
    auffrischen();
    projekt->setFocus();
}

void ProjekttagForm::loeschen() {
    if (lreadonly() || tag_->zeilen().eof())
        return;
    if (frame::basemsgbox(QStringLiteral("Wirklich löschen ?"), frame::ButtonsYesNo | frame::IconQuestion, QStringLiteral("Löschen")) !=
        frame::ResultYes)
        return;
    tag_->zeileLoeschen();
    auffrischen();
}

void ProjekttagForm::zeitbuchungen() {
    nav::openEntryForm({QStringLiteral("istzeit3"), {0, tag_->person(), tag_->datum()}, true});
    // What the list changed is the day's now; the form's own edits are dropped.
    session().revertAll();
    finish(QDialog::Rejected);
}

bool ProjekttagForm::beforeSave() {
    Projekttagfragen fragen;
    const auto ja = [](const QString& text, int art, const QString& titel) {
        return [=] { return frame::basemsgbox(text, frame::ButtonsYesNo | art, titel) == frame::ResultYes; };
    };
    fragen.feiertag = ja(QStringLiteral("Haben Sie wirklich an einem Feiertag gearbeitet"), frame::IconQuestion, QStringLiteral("Feiertag"));
    fragen.wochenende =
        ja(QStringLiteral("Haben Sie wirklich an einem Wochenende gearbeitet"), frame::IconQuestion, QStringLiteral("Feiertag"));
    fragen.abweichung = ja(QStringLiteral("Die Anzahl der erfassten Stunden stimmt nicht mit der Gesamtstundenanzahl überein\n"
                                          "Möchten Sie das Formular trotzdem verlassen ?"),
                           frame::IconStop, QStringLiteral("Eingabefehler"));
    const bool weiter = tag_->vorSpeichern(fragen);
    auffrischen();
    return weiter;
}

}  // namespace mivo::time::project::forms
