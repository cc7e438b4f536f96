/*
 * Lists the payment bookings of one incoming invoice and edits them one at a time in a second
 * dialog. Each constructor sets geoeffnet_ as its last step, so a caller has to ask geoeffnet()
 * before exec(); after an early return the controls are still null. The list form opens
 * Teilzahl2Form through editor(), learns from gespeichert() whether something was stored, and goes
 * through aktualisieren(), which aligns the paid date and reloads the grid. In the editor the
 * cursor holds the values: amounts are computed from it and written back to it, then the boxes are
 * refreshed.
 */
#include "purchase/forms/TeilzahlForm.h"

#include "frame/dialogs/MessageService.h"
#include "frame/errors/Geschuetzt.h"
#include "masters/ArchivBruecke.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "purchase/Lieferantenzahlung.h"
#include "purchase/Teilzahlungen.h"
#include "purchase/invoices/Archivbruecke.h"
#include "schema/Fields.h"
#include "ui/base/BaseButton.h"
#include "ui/base/Zeilenliste.h"
#include "ui/base/BaseCombo.h"
#include "ui/base/BaseComboText.h"
#include "ui/base/BaseLabel.h"
#include "ui/base/BaseTextBox.h"
#include "ui/base/FieldText.h"
#include "ui/base/Binder.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QTableWidget>

#include <algorithm>

namespace mivo::purchase::forms {

namespace F = mivo::fields;
namespace B = F::buchungen;
namespace E = F::eingangsrg;

namespace {

QString n(const char* name) { return QString::fromUtf8(name); }
const QString kTitel = QStringLiteral("Teilzahlungen");

}  // namespace

TeilzahlForm::TeilzahlForm(const ui::FormSetup& setup, qint64 nergid, QWidget* parent) : StandardForm2(setup, parent), nergid_(nergid) {
    setObjectName(QStringLiteral("teilzahl"));
    setWindowTitle(kTitel);
    titleLabel()->hide();
    // No value means that the invoice was not found; an invalid date inside the optional means
    // that it exists but is not marked paid.
    const std::optional<QDate> bezahlt = bezahltDatum(session().database(), nergid_);
    if (!bezahlt) {
        frame::basemsgbox(QStringLiteral("interner Fehler"), frame::IconStop);
        return;
    }
    cancelButton()->hide();
    const ui::Zeilenliste l = ui::zeilenliste(this, contentLayout(), QStringLiteral("grdTeilzahlungen"),
                                              {QStringLiteral("Datum"), QStringLiteral("Art"), QStringLiteral("Netto"), QStringLiteral("Brutto")}, kTitel,
                                              {[this] { neu(); }, [this] { bearbeiten(); }, [this] { loeschen(); }});
    grid = l.grid;
    neuKnopf = l.neu;
    bearbeitenKnopf = l.bearbeiten;
    loeschenKnopf = l.loeschen;
    // An invoice only marked paid gets its payment on request, never by merely looking at it.
    if (bezahlt->isValid() && teilzahlungenLesen(session().database(), nergid_).empty() &&
        frame::basemsgbox(QStringLiteral("Zahlung zum Bezahlt-Datum buchen?"), frame::ButtonsYesNo | frame::IconQuestion, kTitel) ==
            frame::ResultYes)
        zahlungBuchen(session(), {nergid_, *bezahlt, {}, {}, {}, 0, std::nullopt});
    // Filled only now, so a payment booked by the question above is in the list at once.
    liste();
    resize(520, 320);
    geoeffnet_ = init();
}

void TeilzahlForm::liste() {
    const std::vector<TeilzahlZeile> zeilen = teilzahlungenLesen(session().database(), nergid_);
    // Net and gross are both formatted with the field data of the gross amount, so the two columns
    // look alike.
    const db::FieldMeta& betrag = *session().tableMeta(n(B::kTable)).field(n(B::buc_nbetragbrutto));
    grid->setRowCount(int(zeilen.size()));
    for (int r = 0; r < int(zeilen.size()); ++r) {
        const TeilzahlZeile& z = zeilen[std::size_t(r)];
        const QStringList werte = {z.datum.toString(QStringLiteral("dd.MM.yyyy")), z.art, ui::formatFieldValue(betrag, db::Value(z.netto)),
                                   ui::formatFieldValue(betrag, db::Value(z.brutto))};
        for (int c = 0; c < werte.size(); ++c) {
            auto* item = new QTableWidgetItem(werte.at(c));
            // Each cell carries the booking id; bearbeiten() and loeschen() read it from column 0.
            item->setData(Qt::UserRole, z.bucid);
            if (c >= 2)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            grid->setItem(r, c, item);
        }
    }
    grid->resizeColumnsToContents();
    // The first row is made current so that the edit and delete buttons have a target right after
    // opening.
    if (!zeilen.empty() && grid->currentRow() < 0)
        grid->setCurrentCell(0, 0);
    const bool zeile = grid->currentRow() >= 0 && !zeilen.empty();
    bearbeitenKnopf->setEnabled(zeile);
    loeschenKnopf->setEnabled(zeile);
}

void TeilzahlForm::aktualisieren() {
    // geaendert_ is never set back, so after the first change each later pass, the one from
    // beforeSave() included, aligns the paid date again.
    if (geaendert_)
        bezahltDatumAbgleichen(session(), nergid_);
    liste();
}

void TeilzahlForm::editor(qint64 bucid) {
    // A copy, so dropping the shared session and changing the form name does not touch this form's
    // own setup.
    ui::FormSetup s = setup();
    s.sharedSession = nullptr;
    s.formName = QStringLiteral("teilzahl2");
    Teilzahl2Form form(s, bucid, nergid_, this);
    if (form.geoeffnet()) {
        form.exec();
        // The former value is kept by the "or": a cancelled second edit must not undo the mark of
        // a saved first one.
        geaendert_ = geaendert_ || form.gespeichert();
    }
    // Runs even when the editor did not open, so a booking that has vanished meanwhile leaves the
    // grid.
    aktualisieren();
}

void TeilzahlForm::neu() { editor(0); }

void TeilzahlForm::bearbeiten() {
    if (grid->currentRow() < 0 || !grid->item(grid->currentRow(), 0))
        return;
    editor(grid->item(grid->currentRow(), 0)->data(Qt::UserRole).toLongLong());
}

void TeilzahlForm::loeschen() {
    if (grid->currentRow() < 0 || !grid->item(grid->currentRow(), 0))
        return;
    const qint64 bucid = grid->item(grid->currentRow(), 0)->data(Qt::UserRole).toLongLong();
    if (frame::basemsgbox(QStringLiteral("Wirklich löschen"), frame::ButtonsYesNo | frame::IconQuestion, QStringLiteral("Löschen")) !=
        frame::ResultYes)
        return;
    teilzahlungLoeschen(session(), bucid, nergid_);
    // Has to be set before aktualisieren(), which otherwise leaves the paid date alone.
    geaendert_ = true;
    aktualisieren();
}

bool TeilzahlForm::beforeSave() {
    aktualisieren();
    return true;
}

Teilzahl2Form::Teilzahl2Form(const ui::FormSetup& setup, qint64 bucid, qint64 nergid, QWidget* parent) : StandardForm2(setup, parent) {
    setObjectName(QStringLiteral("teilzahl2"));
    setWindowTitle(QStringLiteral("Ausgangszahlungen"));
    titleLabel()->hide();
    db::Database& d = session().database();
    const QString alias = n(B::kTable);
    if (!openMainRecord(alias, n(B::buc_nid), bucid, QStringLiteral("interner Fehler")))
        return;
    db::Cursor& c = session().cursor(alias) ? *session().cursor(alias) : session().openTable(alias);
    // An id of 0 or less is a new booking and gets its invoice, type and date here. For an
    // existing one the stored invoice replaces the parameter, so the checks below follow the
    // record and not the caller.
    if (bucid <= 0) {
        c.setValue(n(B::buc_nergid), db::Value(qint64(std::max<qint64>(nergid, 0))));
        c.setValue(n(B::buc_cart), db::Value(QStringLiteral("AZ")));
        c.setValue(n(B::buc_ddatum), db::Value(QDate::currentDate()));
    } else {
        nergid = c.value(n(B::buc_nergid)).toInt();
    }
    // A booking without an invoice is let through here; beforeSave() refuses it until one is
    // chosen.
    if (nergid > 0 && !bezahltDatum(d, nergid)) {
        frame::basemsgbox(QStringLiteral("Rechnung nicht gefunden, zwischenzeitlich gelöscht ?"), frame::IconStop);
        return;
    }
    const Buchungsvorgaben vorgaben = buchungsvorgaben(d, nergid);
    satz_ = vorgaben.satz;
    // Both accounts are filled only where blank, so an account entered earlier survives reopening.
    // The type must be set by now, since the default for the second account is looked up by it.
    if (c.value(n(B::buc_ckonto1)).toString().trimmed().isEmpty() && !vorgaben.kreditor.isEmpty())
        c.setValue(n(B::buc_ckonto1), db::Value(vorgaben.kreditor));
    if (c.value(n(B::buc_ckonto2)).toString().trimmed().isEmpty()) {
        const QString k = vorgabekontoFuer(d, c.value(n(B::buc_cart)).toString().trimmed());
        if (!k.isEmpty())
            c.setValue(n(B::buc_ckonto2), db::Value(k));
    }

    auto* g = new QGridLayout;
    int z = 0;
    // zeile() moves z on after use, so z - 1 further down is the row of the field added last; that
    // puts the "Anzeigen" button beside the "Kontoauszug" box.
    const auto zeile = [&](const char* beschriftung, QWidget* w) {
        g->addWidget(new ui::BaseLabel(QString::fromUtf8(beschriftung), this), z, 0);
        g->addWidget(w, z++, 1);
    };
    const auto feld = [&](const char* beschriftung, const char* field, int breite) {
        auto* box = new ui::BaseTextBox(this);
        box->setObjectName(n(field));
        box->setMaximumWidth(breite);
        binder().bind(*box, alias, n(field));
        zeile(beschriftung, box);
        return box;
    };
    rechnung = new ui::BaseComboText(this);
    rechnung->setObjectName(n(B::buc_nergid));
    rechnung->settings.ntype = 32;
    rechnung->settings.canzeigefeld = n(E::erg_crgnr);
    rechnung->Init();
    binder().bind(*rechnung, alias, n(B::buc_nergid));
    zeile("Rechnungs-Nr.", rechnung);
    art = new ui::BaseCombo(this);
    art->setObjectName(n(B::buc_cart));
    // Texts and codes belong together by position: "Skonto" goes with SK. AZ is also the type a
    // new booking starts with.
    art->setRowSource({QStringLiteral("Zahlung"), QStringLiteral("Skonto"), QStringLiteral("Rechnungskürzung")},
                      {QStringLiteral("AZ"), QStringLiteral("SK"), QStringLiteral("RK")});
    binder().bind(*art, alias, n(B::buc_cart));
    zeile("Buchungsart", art);
    datum = feld("Buchungsdatum", B::buc_ddatum, 110);
    netto = feld("Betrag Netto", B::buc_nbetragnetto, 130);
    brutto = feld("Betrag Brutto", B::buc_nbetragbrutto, 130);
    mwst = new ui::BaseTextBox(this);
    mwst->setObjectName(QStringLiteral("txtMwst"));
    mwst->setMaximumWidth(130);
    mwst->setReadOnly(true);
    zeile("MWST", mwst);
    text = feld("Buchungstext", B::buc_ctext, 360);
    text->setMinimumWidth(300);
    kontoauszug = feld("Kontoauszug", B::buc_ckauszug, 130);
    anzeigen = new ui::BaseButton(QStringLiteral("Anzeigen"), this);
    anzeigen->setObjectName(QStringLiteral("cmdAnzeigen"));
    anzeigen->setVisible(masters::archivBruecke().vorhanden());
    g->addWidget(anzeigen, z - 1, 2);
    // The account is stored by its number, not by an id.
    konto = new ui::BaseComboText(this);
    konto->setObjectName(n(B::buc_ckonto2));
    konto->settings.ntype = 3001;
    konto->settings.canzeigefeld = n(F::konten::kon_ckonto);
    konto->settings.cnummerfeld = n(F::konten::kon_ckonto);
    konto->Init();
    binder().bind(*konto, alias, n(B::buc_ckonto2));
    zeile("Konto:", konto);
    gegenkonto = feld("Gegenkonto:", B::buc_ckonto1, 130);
    g->setColumnStretch(3, 1);
    contentLayout()->addLayout(g);
    contentLayout()->addStretch(1);

    // Run at each edit and once more at the end of the constructor, when the bound value has been
    // loaded.
    const auto anzeigenStand = [this] { anzeigen->setEnabled(!kontoauszug->value().toString().trimmed().isEmpty()); };
    connect(kontoauszug, &ui::BaseTextBox::userChanged, this, anzeigenStand);
    connect(anzeigen, &QPushButton::clicked, this,
            [this] { invoices::kontoauszugAnzeigen(kontoauszug->value().toString()); });
    connect(netto, &ui::BaseTextBox::userChanged, this, [this] { ausNetto(); });
    connect(brutto, &ui::BaseTextBox::userChanged, this, [this] { ausBrutto(); });
    connect(rechnung, &ui::BaseComboText::changeRaised, this, [this] {
        if (!rechnung->changed)
            return;
        // Cleared first, so that one choice is handled once even if the signal comes again.
        rechnung->changed = false;
        // Another invoice brings its supplier's creditor account; the rate stays the one read at opening.
        db::Cursor& b = *session().cursor(n(B::kTable));
        // Unlike at opening, the account is overwritten even when it is filled, because it may
        // stem from the former invoice.
        b.setValue(n(B::buc_ckonto1), db::Value(buchungsvorgaben(session().database(), b.value(n(B::buc_nergid)).toInt()).kreditor));
        gegenkonto->refreshFromCursor();
    });
    // The boxes are loaded first; ausBrutto() then derives net and tax from the gross amount in
    // the cursor, which is how the unbound tax box gets its first value.
    binder().refresh();
    ausBrutto();
    anzeigenStand();
    resize(560, 400);
    geoeffnet_ = init();
}

void Teilzahl2Form::zeigeMwst(const db::Decimal& betrag) {
    mwst->setText(ui::formatFieldValue(*session().tableMeta(n(B::kTable)).field(n(B::buc_nbetragbrutto)), db::Value(betrag)));
}

void Teilzahl2Form::ausNetto() {
    db::Cursor& b = *session().cursor(n(B::kTable));
    // The qualifier is needed: without it the name would find this member, which takes no
    // arguments.
    const Buchungsbetrag r = purchase::ausNetto(b.value(n(B::buc_nbetragnetto)).toDecimal(), satz_);
    b.setValue(n(B::buc_nbetragbrutto), db::Value(r.brutto));
    brutto->refreshFromCursor();
    zeigeMwst(r.mwst);
}

void Teilzahl2Form::ausBrutto() {
    db::Cursor& b = *session().cursor(n(B::kTable));
    const Buchungsbetrag r = purchase::ausBrutto(b.value(n(B::buc_nbetragbrutto)).toDecimal(), satz_);
    // Written only when it differs, so opening a booking whose net already fits leaves the cursor
    // unchanged.
    if (!(b.value(n(B::buc_nbetragnetto)).toDecimal() == r.netto))
        b.setValue(n(B::buc_nbetragnetto), db::Value(r.netto));
    netto->refreshFromCursor();
    zeigeMwst(r.mwst);
}

bool Teilzahl2Form::beforeSave() {
    if (session().cursor(n(B::kTable))->value(n(B::buc_nergid)).toInt() <= 0) {
        frame::basemsgbox(QStringLiteral("Bitte geben Sie eine Eingangsrechnung ein"), frame::IconStop);
        return false;
    }
    return true;
}

}  // namespace mivo::purchase::forms
