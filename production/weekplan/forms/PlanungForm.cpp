/*
 * Shows and edits one planning row through a Wochenplanform, which holds the values while the
 * widgets are its view. The constructor opens form_, bauen() creates the widgets and anzeigen()
 * fills them, in that order. A changed row box goes to the model when it is left, and
 * anzeigen(false) redraws the rest. Dates, marks and clerk wait in their widgets until
 * allesUebernehmen() collects them, which happens before a tree click, "Auftrag", "Position" or OK
 * goes on. imAufbau_ is the shared flag that separates filling the widgets from user input.
 */
#include "production/weekplan/forms/PlanungForm.h"

#include "platform/db/DataSession.h"
#include "frame/core/AppContext.h"
#include "frame/core/AppEvents.h"
#include "frame/dialogs/MessageService.h"
#include "frame/nav/EntryForms.h"
#include "platform/db/Database.h"
#include "production/weekplan/Anteile.h"
#include "production/weekplan/forms/Gruppenwahl.h"
#include "schema/Fields.h"
#include "ui/base/BaseButton.h"
#include "ui/base/BaseComboText.h"
#include "ui/base/BaseLabel.h"
#include "ui/base/entryparts/LookupRegistry.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace mivo::production::weekplan::forms {

namespace P = mivo::fields::person;
namespace D = mivo::fields::auftragdetail;
namespace W = mivo::fields::planung;

namespace {

QString n(const char* name) { return QString::fromUtf8(name); }
// German notation with fixed decimals: zahl(1234.5, 2) gives "1.234,50".
QString zahl(double v, int stellen) { return QLocale(QLocale::German).toString(v, 'f', stellen); }
// An invalid date becomes an empty box, which datumUebernehmen() turns back into a null date.
QString datumText(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : QString(); }

QLineEdit* anzeige(QWidget* parent, const QString& name, bool nurLesen = true) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setReadOnly(nurLesen);
    return e;
}

}  // namespace

// Leaves form_ null when the picker is cancelled or the row can't be opened. geoeffnet() is then
// false and the widget pointers stay null, so a caller must test it before using them.
PlanungForm::PlanungForm(const ui::FormSetup& setup, qint64 plaid, qint64 adtid, bool autoSchliessen, QWidget* parent)
    : StandardForm(setup, parent) {
    setObjectName(QStringLiteral("planung"));
    // The picker appears only when both ids are missing; its chosen position then takes the place
    // of adtid, while plaid stays as it was passed.
    if (plaid <= 0 && adtid <= 0) {
        const auto pick = ui::navigatorPick({11, 0, {}, parent}, QStringLiteral("Auftragsauswahl"));
        if (!pick || pick->pos <= 0)
            return;
        adtid = pick->pos;
    }
    const frame::AppContext& app = frame::appContext();
    form_ = Wochenplanform::oeffnen(session(), {plaid, adtid, app.nav.akt_cfilter, app.nav.akt_nwerid});
    if (!form_)
        return;
    setWindowTitle(QStringLiteral("Auftrag ") + form_->position.auftragsnummer);
    bauen();
    anzeigen();
    // Auto-close takes the same path as the OK button, half a second later, so a refused date or
    // an unsuccessful save still leaves the form open.
    if (autoSchliessen)
        QTimer::singleShot(500, this, [this] { okClick(); });
}

void PlanungForm::bauen() {
    auto* haupt = new QVBoxLayout(this);
    auto* oben = new QHBoxLayout;
    haupt->addLayout(oben);

    auto* positionsRahmen = new QGroupBox(QStringLiteral("Position"), this);
    auto* p = new QGridLayout(positionsRahmen);
    int r = 0;
    const auto zeile = [&](const QString& text, QWidget* w) {
        p->addWidget(new ui::BaseLabel(text, this), r, 0);
        p->addWidget(w, r++, 1);
    };
    zeile(QStringLiteral("PositionsNr"), positionsNr = anzeige(this, n(D::adt_npos)));
    zeile(QStringLiteral("Positionstext"), positionsText = anzeige(this, n(D::adt_mpos)));
    zeile(QStringLiteral("VKPreis/Stück"), vkPreis = anzeige(this, n(D::adt_nvk)));
    zeile(QStringLiteral("Gesamtmenge"), gesamtmenge = anzeige(this, n(D::adt_nmenge)));
    zeile(QStringLiteral("gew. Lieferdatum"), lieferdatum = anzeige(this, n(D::adt_dldate), false));
    zeile(QStringLiteral("tats. Lieferdatum"), lieferdatum2 = anzeige(this, n(D::adt_dldate2), false));
    zeile(QStringLiteral("Fertigungstermin"), fertigungstermin = anzeige(this, n(D::adt_dfert), false));
    zeile(QStringLiteral("Bemerkung"), bemerkung = anzeige(this, n(D::adt_mbem)));
    fix = new QCheckBox(QStringLiteral("Fix"), this);
    fix->setObjectName(n(D::adt_lfix));
    fix->setToolTip(QStringLiteral("keine Terminverschiebung möglich"));
    p->addWidget(fix, r++, 1);
    zeile(QStringLiteral("Kommission"), kommission = anzeige(this, n(D::adt_ckonr)));
    bearbeiter = new ui::BaseComboText(this);
    bearbeiter->setObjectName(n(D::adt_nbearb));
    bearbeiter->settings.ntype = 8;
    bearbeiter->settings.canzeigefeld = n(P::per_cname);
    bearbeiter->Init();
    // Beside its two buttons the box keeps room for a name.
    const int lookupBreite = bearbeiter->sizeHint().width();
    bearbeiter->setMinimumWidth(lookupBreite);
    zeile(QStringLiteral("Bearbeiter"), bearbeiter);
    freigabe = new QCheckBox(QStringLiteral("Fertigungsfreigabe"), this);
    freigabe->setObjectName(n(D::adt_lfrei));
    p->addWidget(freigabe, r++, 1);
    oben->addWidget(positionsRahmen, 3);

    auto* rechts = new QVBoxLayout;
    oben->addLayout(rechts, 2);
    auto* wocheRahmen = new QGroupBox(QStringLiteral("Diese Woche"), this);
    auto* w = new QGridLayout(wocheRahmen);
    w->addWidget(new ui::BaseLabel(QStringLiteral("KW/Jahr"), this), 0, 0);
    woche = anzeige(this, n(W::pla_nkw), false);
    woche->setMaximumWidth(50);
    jahr = anzeige(this, n(W::pla_njahr), false);
    jahr->setMaximumWidth(70);
    auto* kw = new QHBoxLayout;
    kw->addWidget(woche);
    kw->addWidget(new ui::BaseLabel(QStringLiteral("/"), this));
    kw->addWidget(jahr);
    kw->addStretch(1);
    w->addLayout(kw, 0, 1, 1, 2);
    w->addWidget(new ui::BaseLabel(QStringLiteral("Fertigungsgruppe"), this), 1, 0);
    gruppe = new Gruppenwahl(this);
    gruppe->setObjectName(n(W::pla_nfgrid));
    gruppe->setMinimumWidth(lookupBreite);
    w->addWidget(gruppe, 1, 1, 1, 2);
    int wr = 2;
    // box is a reference to the member pointer, so one call both creates the widget and stores it.
    // wr is shared with the month label, the check box and the status line, which must raise it
    // too or the next row would land on top of them.
    const auto wert3 = [&](const QString& text, QLineEdit*& box, const char* name, const QString& einheit, bool nurLesen) {
        w->addWidget(new ui::BaseLabel(text, this), wr, 0);
        box = anzeige(this, QString::fromUtf8(name), nurLesen);
        w->addWidget(box, wr, 1);
        w->addWidget(new ui::BaseLabel(einheit, this), wr++, 2);
    };
    wert3(QStringLiteral("geplante Menge"), menge, W::pla_nmenge, QStringLiteral("Stück"), false);
    wert3(QStringLiteral("eingeplant sind"), anteil, W::pla_nproz, QStringLiteral("%"), false);
    wert3(QStringLiteral("Gesamtwert SOLL"), wert, W::pla_nwert, QStringLiteral("€"), true);
    wert3(QStringLiteral("gefertigt sind"), ist, W::pla_nist, QStringLiteral("Stück"), false);
    wert3(QStringLiteral("gefertigt"), istAnteil, W::pla_nproz2, QStringLiteral("%"), false);
    wert3(QStringLiteral("Gesamtwert IST"), istWert, W::pla_nwert2, QStringLiteral("€"), true);
    monatLabel = new QLabel(this);
    monatLabel->setObjectName(QStringLiteral("monat"));
    w->addWidget(monatLabel, wr++, 0, 1, 3);
    wert3(QStringLiteral("./. nächster Monat"), naechsterMonat, W::pla_nwert3, QStringLiteral("€"), false);
    erledigt = new QCheckBox(QStringLiteral("erledigt"), this);
    erledigt->setObjectName(n(W::pla_lerledigt));
    w->addWidget(erledigt, wr++, 1);
    status = new QLabel(this);
    status->setObjectName(QStringLiteral("status"));
    w->addWidget(status, wr++, 0, 1, 3);
    rechts->addWidget(wocheRahmen);

    auto* gesamtRahmen = new QGroupBox(QStringLiteral("Gesamt"), this);
    auto* g = new QGridLayout(gesamtRahmen);
    const auto gesamtZeile = [&](int zeile, const QString& text, QLineEdit*& box, const char* name, const QString& einheit) {
        g->addWidget(new ui::BaseLabel(text, this), zeile, 0);
        box = anzeige(this, QString::fromUtf8(name));
        g->addWidget(box, zeile, 1);
        g->addWidget(new ui::BaseLabel(einheit, this), zeile, 2);
    };
    gesamtZeile(0, QStringLiteral("gefertigt sind"), gesamtIst, "gesamt_ist", QStringLiteral("Stück"));
    gesamtZeile(1, QStringLiteral("gefertigt"), gesamtAnteil, "gesamt_proz", QStringLiteral("%"));
    gesamtZeile(2, QStringLiteral("Gesamtwert IST"), gesamtWert, "gesamt_wert", QStringLiteral("€"));
    rechts->addWidget(gesamtRahmen);

    auto* baumRahmen = new QGroupBox(QStringLiteral("Planungsstand"), this);
    auto* b = new QVBoxLayout(baumRahmen);
    baum = new QTreeWidget(this);
    baum->setObjectName(QStringLiteral("planungsstand"));
    baum->setHeaderHidden(true);
    baum->setRootIsDecorated(false);
    b->addWidget(baum);
    oben->addWidget(baumRahmen, 2);

    auto* knoepfe = new QHBoxLayout;
    auftragKnopf = new ui::BaseButton(QStringLiteral("Auftrag"), this);
    positionKnopf = new ui::BaseButton(QStringLiteral("Position"), this);
    ok = new ui::BaseButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("ok"));
    ok->setToolTip(QStringLiteral("Speichern und schließen"));
    abbrechen = new ui::BaseButton(QStringLiteral("Abbrechen"), this);
    abbrechen->setObjectName(QStringLiteral("abbrechen"));
    abbrechen->setToolTip(QStringLiteral("Schließen ohne zu speichern"));
    knoepfe->addWidget(auftragKnopf);
    knoepfe->addWidget(positionKnopf);
    knoepfe->addStretch(1);
    knoepfe->addWidget(ok);
    knoepfe->addWidget(abbrechen);
    haupt->addLayout(knoepfe);

    // Wires a box whose text goes to the model once the user leaves it. editingFinished can also
    // come without a change, so isModified(), which setText() clears, lets only typed text
    // through. The flag is cleared before the action because a message box there takes the focus
    // and can raise the signal again. The redraw at the end replaces a refused entry with the
    // value the model still holds.
    const auto nachEingabe = [this](QLineEdit* box, auto aktion) {
        connect(box, &QLineEdit::editingFinished, this, [this, box, aktion] {
            if (imAufbau_ || !box->isModified())
                return;
            box->setModified(false);
            aktion(box->text());
            setLchangedreally(true);
            anzeigen(false);
        });
    };
    nachEingabe(menge, [this](const QString& t) { form_->mengeEingeben(t); });
    nachEingabe(anteil, [this](const QString& t) { form_->anteilEingeben(t); });
    nachEingabe(ist, [this](const QString& t) { form_->istEingeben(t); });
    nachEingabe(istAnteil, [this](const QString& t) { form_->istAnteilEingeben(t); });
    nachEingabe(woche, [this](const QString& t) { form_->wocheEingeben(t, QDate::currentDate()); });
    // Accepts 0 to 9999. For "20x6" the model keeps its year, and the redraw after this action
    // puts that year back in the box.
    nachEingabe(jahr, [this](const QString& t) {
        bool zahl = false;
        const int j = t.trimmed().toInt(&zahl);
        if (zahl && j >= 0 && j <= 9999)
            form_->zeile.jahr = j;
        else
            frame::basemsgbox(QStringLiteral("Bitte geben Sie ein gültiges Jahr ein."), frame::IconExclamation);
    });
    // The next-month amount is rounded to two decimals; text that zahlLesen() can't read leaves
    // wert3 as it was.
    nachEingabe(naechsterMonat, [this](const QString& t) {
        if (const auto v = zahlLesen(t))
            form_->zeile.wert3 = runden(*v, 2);
        else
            frame::basemsgbox(QString::fromUtf8(kKeineZahl), frame::IconExclamation);
    });
    // The model must hold the new group before auffrischen() runs, and the redraw comes last so
    // that it shows the refreshed values.
    connect(gruppe, &ui::BaseComboText::changeRaised, this, [this] {
        form_->zeile.fgrid = gruppe->gruppe();
        form_->auffrischen();
        anzeigen(false);
    });
    connect(erledigt, &QCheckBox::toggled, this, [this](bool an) {
        if (!imAufbau_) {
            form_->zeile.erledigt = an;
            anzeigen(false);
        }
    });
    // itemChanged also comes while baumZeigen() sets data and check marks, so only a change
    // outside a redraw counts as a click.
    connect(baum, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item) {
        if (!imAufbau_)
            baumGeklickt(item);
    });
    connect(ok, &QPushButton::clicked, this, [this] { okClick(); });
    connect(abbrechen, &QPushButton::clicked, this, [this] { cancelClick(); });
    connect(auftragKnopf, &QPushButton::clicked, this, [this] {
        zwischenspeichern();
        nav::openEntryForm({QStringLiteral("auftrag"), {form_->position.werte.aufid}, false, false});
    });
    connect(positionKnopf, &QPushButton::clicked, this, [this] {
        zwischenspeichern();
        nav::openEntryForm({QStringLiteral("position"), {form_->zeile.adtid}, false, false});
    });
}

// Copies the model into the widgets and rebuilds the tree. imAufbau_ stays true throughout, so
// signals raised by these setters aren't taken for user input. An early return added here would
// have to reset it, or the form would go on ignoring typed values and tree clicks.
void PlanungForm::anzeigen(bool eingaben) {
    imAufbau_ = true;
    const Wochenplanform& f = *form_;
    positionsNr->setText(f.position.npos);
    positionsText->setText(f.position.mpos.simplified());
    vkPreis->setText(zahl(f.position.werte.preis, 2));
    gesamtmenge->setText(zahl(f.position.werte.menge, 3));
    if (eingaben) {
        lieferdatum->setText(datumText(f.position.dldate));
        lieferdatum2->setText(datumText(f.position.dldate2));
        fertigungstermin->setText(datumText(f.position.dfert));
        fix->setChecked(f.position.lfix);
        bearbeiter->setValue(f.position.nbearb);
        freigabe->setChecked(f.position.lfrei);
    }
    bemerkung->setText(f.position.mbem.simplified());
    kommission->setText(f.position.ckonr);
    woche->setText(QString::number(f.zeile.kw));
    jahr->setText(QString::number(f.zeile.jahr));
    gruppe->setGruppe(f.zeile.fgrid);
    menge->setText(zahl(f.zeile.menge, 3));
    anteil->setText(QString::number(f.zeile.proz));
    wert->setText(zahl(f.zeile.wert, 2));
    ist->setText(zahl(f.zeile.ist, 3));
    istAnteil->setText(QString::number(f.zeile.proz2));
    istWert->setText(zahl(f.zeile.wert2, 2));
    // An invalid week is only reported in the status text; the month label and the next-month box
    // stay as they were. When a valid week isn't split, the box is hidden and its amount is set to
    // 0 in the model, so no hidden leftover gets stored.
    const Monatsteilung t = f.teilung();
    if (!t.gueltig) {
        frame::setStatusText(QStringLiteral("ungültige KW"));
    } else {
        monatLabel->setText(t.beschriftung);
        naechsterMonat->setVisible(t.geteilt);
        if (!t.geteilt)
            form_->zeile.wert3 = 0;
    }
    // f refers to the same object as form_, so a wert3 just reset to 0 shows here.
    naechsterMonat->setText(zahl(f.zeile.wert3, 2));
    gesamtIst->setText(zahl(f.gesamt.ist, 3));
    gesamtAnteil->setText(QString::number(f.gesamt.proz2));
    gesamtWert->setText(zahl(f.gesamt.wert2, 2));
    erledigt->setChecked(f.zeile.erledigt);
    status->setText(f.statuszeile());
    baumZeigen();
    imAufbau_ = false;
}

// Builds the tree anew from the model, so the check marks follow angehakt and not the user's last
// click. The group id in Qt::UserRole is what baumGeklickt() reads back.
void PlanungForm::baumZeigen() {
    baum->clear();
    for (const Gruppenknoten& k : form_->baum) {
        auto* item = new QTreeWidgetItem(baum, {k.text});
        item->setData(0, Qt::UserRole, k.fgrid);
        item->setData(0, Qt::UserRole + 1, k.schluessel);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(0, k.angehakt ? Qt::Checked : Qt::Unchecked);
    }
}

// A click on a group first takes over the typed dates and marks, then switches the group in the
// model. If a date is refused, the redraw puts the old check mark back, because the group was not
// switched.
void PlanungForm::baumGeklickt(QTreeWidgetItem* item) {
    if (!allesUebernehmen()) {
        anzeigen(false);  // the refused date stays for correction
        return;
    }
    // Group and check state are read from item before anzeigen() runs, since that clears the tree
    // and deletes the item.
    form_->gruppeSchalten(item->data(0, Qt::UserRole).toLongLong(), item->checkState(0) == Qt::Checked);
    frame::appContext().refresh.laktualisieren = true;
    anzeigen();
}

// Reads a date box into ziel. If no pattern fits, it returns false with ziel untouched and the
// focus back in the box. An empty box is valid and clears the date.
bool PlanungForm::datumUebernehmen(QLineEdit* box, QDate& ziel) {
    const QString t = box->text().trimmed();
    if (t.isEmpty()) {
        ziel = QDate();
        return true;
    }
    for (const QString& muster : {QStringLiteral("dd.MM.yyyy"), QStringLiteral("d.M.yyyy"), QStringLiteral("dd.MM.yy")}) {
        QDate d = QDate::fromString(t, muster);
        if (d.isValid()) {
            // Qt reads a two-digit year as 19xx by default, so "05.03.26" gives 1926 and becomes
            // 2026, while "05.03.75" stays 1975. The shift also applies to a year typed in full:
            // 1949 becomes 2049.
            if (d.year() < 1950)
                d = d.addYears(100);
            ziel = d;
            return true;
        }
    }
    frame::basemsgbox(QStringLiteral("Bitte geben Sie ein gültiges Datum ein."), frame::IconExclamation);
    box->setFocus();
    return false;
}

// Moves the waiting inputs from the widgets into the model. It stops at the first refused date:
// dates before it are already in the position by then, while marks, clerk and group are not yet
// written. Callers must not store anything when it returns false.
bool PlanungForm::allesUebernehmen() {
    PlanPosition& p = form_->position;
    if (!datumUebernehmen(lieferdatum, p.dldate) || !datumUebernehmen(lieferdatum2, p.dldate2) || !datumUebernehmen(fertigungstermin, p.dfert))
        return false;
    p.lfix = fix->isChecked();
    p.lfrei = freigabe->isChecked();
    p.nbearb = bearbeiter->value();
    form_->zeile.fgrid = gruppe->gruppe();
    return true;
}

void PlanungForm::zwischenspeichern() {
    // "Auftrag" and "Position" store what is typed so far, as the tree does.
    if (!allesUebernehmen())
        return;
    form_->zeileSichern();
    anzeigen();
}

// Saves and closes. If form_->ok() ends in anything but Geschlossen, the form stays open and shows
// the model's current state. The current row id and the refresh flags are set only after success,
// so an unsuccessful save asks for no reload from here.
bool PlanungForm::okClick() {
    if (!allesUebernehmen())
        return false;
    bool baumNeu = false;
    if (form_->ok(&baumNeu) != Wochenplanform::Ende::Geschlossen) {
        anzeigen();
        return false;
    }
    frame::AppContext& app = frame::appContext();
    app.nav.akt_nid = form_->zeile.id;
    app.refresh.laktualisieren = true;
    if (baumNeu)
        app.refresh.lbaumaktualisieren = true;
    frame::requestListAfterSave(false, form_->zeile.id);
    accept();
    return true;
}

// The question appears only if lchangedreally() is set, which nachEingabe does for the quantity,
// share, week, year and next-month boxes. An answer other than Yes keeps the form open.
void PlanungForm::cancelClick() {
    if (lchangedreally() &&
        frame::basemsgbox(QStringLiteral("Möchten Sie wirklich 'Abbrechen' ?"), frame::ButtonsYesNo | frame::IconQuestion, QStringLiteral("Abbrechen")) !=
            frame::ResultYes)
        return;
    finish(QDialog::Rejected);
}

}  // namespace mivo::production::weekplan::forms
