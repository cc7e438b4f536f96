/*
 * Edits one stock entry held in e_: zeigen fills the boxes from it, lesen parses them back, and
 * the calculations work on e_ in between. The constructor loads or prepares the entry, claims the
 * record lock of a stored one and builds the widgets before it fills them. auffrischen, berechnen,
 * ausStammdaten and speichern each begin with lesen and stop there on a bad text. A value computed
 * into an editable field of e_ must reach its box before the next lesen, or the old text replaces
 * it. speichern passes e_ on together with the stock seen at opening.
 */
#include "stock/levels/forms/ArtlagerForm.h"

#include "frame/core/AppContext.h"
#include "frame/core/GlobalSettings.h"
#include "frame/dialogs/MessageService.h"
#include "frame/errors/ErrorLog.h"
#include "frame/errors/UserError.h"
#include "frame/locks/RecordLocks.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "stock/levels/forms/Eingabe.h"
#include "stock/postings/forms/Buchungskontext.h"
#include "schema/Fields.h"
#include "ui/base/PriceMask.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>

namespace mivo::stock::levels::forms {

namespace F = mivo::fields;
namespace A = F::artlager;
using db::Decimal;

namespace {

// The column name becomes the object name, so a box can be found by the database field it edits.
QLineEdit* feld(QWidget* parent, const char* name, bool nurLesen = false) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setReadOnly(nurLesen);
    return e;
}

// A purchase or sales price box as the user's rights allow it.
void preisRechte(QLineEdit* e, ui::PriceKind art) {
    const ui::PriceAccess a = ui::priceAccess(art, frame::appContext().user);
    // Rights only tighten a box: one created read-only, such as wert, stays so whatever the user
    // may do.
    if (a.readOnly)
        e->setReadOnly(true);
    // The text stays in the box and is merely masked. lesen recognises a hidden price by this echo
    // mode together with the read-only flag.
    if (a.hidden)
        e->setEchoMode(QLineEdit::Password);
}

}  // namespace

ArtlagerForm::ArtlagerForm(db::Database& db, qint64 eintrag, qint64 artikel, QWidget* parent) : QDialog(parent), db_(db) {
    setObjectName(QStringLiteral("artlager"));
    setWindowTitle(QStringLiteral("Lagerbestand"));
    // An id of 0 or less means a new entry. It has no row yet, so no lock is claimed for it.
    if (eintrag > 0) {
        std::optional<Lagereintrag> e = eintragLesen(db_, eintrag);
        if (!e) {
            // A missing entry is only logged here, without a message box. The caller learns of it
            // through gueltig().
            frame::ErrorLogEntry log;
            log.message = QStringLiteral("nicht gefunden");
            log.programFile = QStringLiteral("artlager");
            log.currentTable = QString::fromLatin1(F::artlager::kTable);
            frame::appendErrorLog(log);
            gueltig_ = false;
        } else {
            // e_ has to be filled before sperren, which claims the lock under e_.id.
            e_ = *e;
            sperren();
        }
    } else {
        // A setting that is no number counts as a surcharge of 0, so a bad setting does not keep
        // the form from opening.
        const Decimal zuschlag =
            zahlLesen(frame::getglobsetting(QStringLiteral("lagerzuschlag"), QStringLiteral("0"))).value_or(Decimal());
        e_ = neuerEintrag(db_, artikel, zuschlag);
    }
    // Taken before the first auffrischen, because its lesen replaces e_.bestand with what the box
    // holds. eintragSpeichern needs this starting value to tell whether the user changed the
    // stock.
    geladen_ = e_.bestand;
    // The widgets are built even for an entry that cannot be edited, so the public widget pointers
    // are set in either case. Only filling and calculating are skipped.
    bauen();
    if (!gueltig_)
        return;
    zeigen();
    auffrischen();
    geaendert_ = false;
}

ArtlagerForm::~ArtlagerForm() {
    // Only a lock this form took itself is released. After a refused claim sperre_ is false, and
    // the other workstation keeps its lock.
    if (sperre_)
        if (frame::RecordLocks* locks = frame::processRecordLocks())
            locks->release(QString::fromLatin1(A::kTable), e_.id);
}

// The entry's logical record lock, as every entry form takes it; held elsewhere, the form does
// not open.
void ArtlagerForm::sperren() {
    frame::RecordLocks* locks = frame::processRecordLocks();
    // Without a lock manager the form opens unlocked; sperre_ stays false and the destructor has
    // nothing to release.
    if (!locks)
        return;
    const auto c = locks->claim(QString::fromLatin1(A::kTable), e_.id, frame::appContext().user.nuserlogin,
                                QDateTime::currentDateTime());
    if (c.status == frame::RecordLocks::Status::HeldElsewhere) {
        frame::basemsgbox(QStringLiteral("Dieser Lagerbestand wird gerade an einem anderen Arbeitsplatz bearbeitet."),
                          frame::IconExclamation, QStringLiteral("Gesperrt"));
        gueltig_ = false;
        return;
    }
    sperre_ = c.status == frame::RecordLocks::Status::Held;
}

void ArtlagerForm::bauen() {
    auto* g = new QGridLayout(this);
    int r = 0;
    // Puts caption, box and an optional third widget into row r and moves on. Two buttons further
    // down use fixed row numbers, so a row inserted above them means adjusting those numbers too.
    const auto zeile = [&](const QString& text, QWidget* w, QWidget* rechts = nullptr) {
        g->addWidget(new QLabel(text, this), r, 0);
        g->addWidget(w, r, 1);
        if (rechts)
            g->addWidget(rechts, r, 2);
        ++r;
    };
    lagerplatz = new QComboBox(this);
    lagerplatz->setObjectName(QStringLiteral("lagerplatz"));
    // The blank first item with id 0 stands for no place. zeigen falls back to it when the entry's
    // place is not in the list.
    lagerplatz->addItem(QString(), 0);
    namespace P = F::lagerplatz;
    QSqlQuery q = db_.exec(db::sqlText(u"SELECT {}, {} FROM {} WHERE \"row_deleted\" = %1 ORDER BY {}", P::lpl_nid, P::lpl_cbez,
                                       P::kTable, P::lpl_cbez)
                               .arg(db_.falseLiteral()));
    while (q.next())
        lagerplatz->addItem(q.value(1).toString().trimmed(), q.value(0).toLongLong());
    zeile(QStringLiteral("Lagerplatz"), lagerplatz);
    laenge = feld(this, A::ala_nh);
    breite = feld(this, A::ala_nb);
    staerke = feld(this, A::ala_ndick);
    zeile(QStringLiteral("Länge (mm)"), laenge);
    zeile(QStringLiteral("Breite (mm)"), breite);
    zeile(QStringLiteral("Stärke (mm)"), staerke);
    bestand = feld(this, A::ala_nbestand);
    bestandEinheit = new QLabel(this);
    zeile(QStringLiteral("Aktueller Bestand"), bestand, bestandEinheit);
    abestand = feld(this, A::ala_nabestand);
    zeile(QStringLiteral("Anfangsbestand"), abestand);
    adatum = feld(this, A::ala_dadatum);
    zeile(QStringLiteral("am"), adatum);
    datum = feld(this, A::ala_ddatum);
    zeile(QStringLiteral("Zugangsdatum"), datum);
    charge = feld(this, A::ala_cser);
    charge->setMaxLength(30);
    zeile(QStringLiteral("Charge/Ser.-Nr."), charge);
    details = feld(this, A::ala_ctext);
    details->setMaxLength(80);
    zeile(QStringLiteral("Details"), details);
    reserviert = feld(this, A::ala_nresmenge, true);
    reserviertEinheit = new QLabel(this);
    zeile(QStringLiteral("Reservierungen"), reserviert, reserviertEinheit);
    ek = feld(this, A::ala_nek);
    preisRechte(ek, ui::PriceKind::Purchase);
    // This caption is kept as a member and placed by hand, because auffrischen appends the price
    // unit to it. wertBeschriftung gets the quantity unit in the same way.
    ekBeschriftung = new QLabel(QStringLiteral("EK-Preis per "), this);
    g->addWidget(ekBeschriftung, r, 0);
    g->addWidget(ek, r++, 1);
    zuschlag = feld(this, A::ala_nzuschlag);
    preisRechte(zuschlag, ui::PriceKind::Purchase);
    zeile(QStringLiteral("Lagerzuschlag"), zuschlag, new QLabel(QStringLiteral("%"), this));
    wert = feld(this, A::ala_nep, true);
    preisRechte(wert, ui::PriceKind::Purchase);
    wertBeschriftung = new QLabel(QStringLiteral("Wert pro "), this);
    g->addWidget(wertBeschriftung, r, 0);
    g->addWidget(wert, r++, 1);
    vk = feld(this, A::ala_nvk);
    preisRechte(vk, ui::PriceKind::Sales);
    zeile(QStringLiteral("VK-Preis"), vk);
    wertVk = feld(this, A::ala_nvp, true);
    preisRechte(wertVk, ui::PriceKind::Sales);
    zeile(QStringLiteral("Wert pro Einheit (VK)"), wertVk);
    gewicht = feld(this, A::ala_ngew, true);
    zeile(QStringLiteral("Gewicht"), gewicht, new QLabel(QStringLiteral("kg"), this));
    rest = new QCheckBox(QStringLiteral("Reststück "), this);
    rest->setObjectName(QString::fromLatin1(A::ala_lrest));
    rest->setToolTip(QStringLiteral("wird nicht zum Lagerbestand addiert"));
    g->addWidget(rest, r++, 1);

    berechnenKnopf = new QPushButton(QStringLiteral("<< berechnen"), this);
    berechnenKnopf->setToolTip(QStringLiteral("aufgrund der Lagerbuchungen und des Anfangsbestandes neu berechnen"));
    g->addWidget(berechnenKnopf, 5, 2);  // beside the opening stock it starts from
    stammdatenKnopf = new QPushButton(QStringLiteral("<< aus Stammdaten aktualiseren"), this);
    // Row 11 is the purchase price row, counted from 0 at Lagerplatz; its third column is free
    // because that row was added without a right-hand widget.
    g->addWidget(stammdatenKnopf, 11, 2);
    auto* knoepfe = new QHBoxLayout;
    ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("ok"));
    abbrechen = new QPushButton(QStringLiteral("Abbrechen"), this);
    abbrechen->setObjectName(QStringLiteral("abbrechen"));
    knoepfe->addStretch(1);
    knoepfe->addWidget(ok);
    knoepfe->addWidget(abbrechen);
    g->addLayout(knoepfe, r, 0, 1, 3);

    // textEdited fires for typing but not for setText, so filling the boxes from code does not
    // count as a change. berechnen and ausStammdaten therefore set geaendert_ themselves.
    for (QLineEdit* e : {laenge, breite, staerke, bestand, abestand, adatum, datum, charge, details, ek, zuschlag, vk}) {
        connect(e, &QLineEdit::textEdited, this, [this] { geaendert_ = true; });
    }
    // The two dates and the details mark a change but start no recalculation when the user leaves
    // them.
    for (QLineEdit* e : {laenge, breite, staerke, bestand, abestand, charge, ek, zuschlag, vk})
        connect(e, &QLineEdit::editingFinished, this, [this] { auffrischen(); });
    // activated reports a choice by the user, unlike currentIndexChanged, which would also fire
    // when zeigen selects the stored place.
    connect(lagerplatz, &QComboBox::activated, this, [this] { geaendert_ = true; });
    connect(rest, &QCheckBox::clicked, this, [this] { geaendert_ = true; });
    connect(berechnenKnopf, &QPushButton::clicked, this, &ArtlagerForm::berechnen);
    connect(stammdatenKnopf, &QPushButton::clicked, this, &ArtlagerForm::ausStammdaten);
    connect(ok, &QPushButton::clicked, this, [this] {
        if (speichern())
            accept();
    });
    connect(abbrechen, &QPushButton::clicked, this, &ArtlagerForm::reject);
}

void ArtlagerForm::zeigen() {
    // findData gives -1 for a place that is not listed, and max turns that into index 0, the blank
    // item. The next lesen then puts 0 into e_.platz.
    lagerplatz->setCurrentIndex(std::max(0, lagerplatz->findData(e_.platz)));
    laenge->setText(zahlText(e_.h, 2));
    breite->setText(zahlText(e_.b, 2));
    staerke->setText(zahlText(e_.dick, 2));
    bestand->setText(zahlText(e_.bestand, 3));
    abestand->setText(zahlText(e_.abestand, 3));
    adatum->setText(datumText(e_.adatum));
    datum->setText(datumText(e_.datum));
    charge->setText(e_.cser.trimmed());
    details->setText(e_.ctext.trimmed());
    reserviert->setText(zahlText(e_.resmenge, 2));
    ek->setText(zahlText(e_.ek, 2));
    zuschlag->setText(zahlText(e_.zuschlag, 2));
    wert->setText(zahlText(e_.ep, 2));
    vk->setText(zahlText(e_.vk, 2));
    wertVk->setText(zahlText(e_.vp, 2));
    gewicht->setText(zahlText(e_.gew, 2));
    rest->setChecked(e_.rest);
}

// Copies box by box and stops at the first bad text, with the focus set there. The fields before
// it are then already in e_ and those after it still hold their old values, so callers must not go
// on after false.
bool ArtlagerForm::lesen() {
    struct Zahl {
        QLineEdit* box;
        Decimal* ziel;
        const char* name;
    };
    const Zahl zahlen[] = {{laenge, &e_.h, "Länge"},         {breite, &e_.b, "Breite"},
                           {staerke, &e_.dick, "Stärke"},    {bestand, &e_.bestand, "Aktueller Bestand"},
                           {abestand, &e_.abestand, "Anfangsbestand"}, {ek, &e_.ek, "EK-Preis"},
                           {zuschlag, &e_.zuschlag, "Lagerzuschlag"},  {vk, &e_.vk, "VK-Preis"}};
    for (const Zahl& z : zahlen) {
        // The value stays as loaded from the database, and ausStammdaten can still replace it in
        // e_ although the user does not see it.
        if (z.box->isReadOnly() && z.box->echoMode() == QLineEdit::Password)
            continue;  // a hidden price keeps its value
        const std::optional<Decimal> d = zahlLesen(z.box->text());
        if (!d) {
            frame::basemsgbox(QStringLiteral("Bitte geben Sie im Feld \"%1\" eine Zahl ein.").arg(QString::fromUtf8(z.name)),
                              frame::IconExclamation, QStringLiteral("Meldung"));
            z.box->setFocus();
            return false;
        }
        *z.ziel = *d;
    }
    // An empty box is accepted and gives an invalid date, meaning none. Only a text that cannot be
    // read as a date is refused.
    for (auto [box, ziel] : {std::pair{adatum, &e_.adatum}, std::pair{datum, &e_.datum}}) {
        const std::optional<QDate> d = datumLesen(box->text());
        if (!d) {
            frame::basemsgbox(QStringLiteral("Bitte geben Sie ein gültiges Datum ein (TT.MM.JJJJ)."), frame::IconExclamation,
                              QStringLiteral("Meldung"));
            box->setFocus();
            return false;
        }
        *ziel = *d;
    }
    e_.platz = lagerplatz->currentData().toLongLong();
    e_.cser = charge->text();
    e_.ctext = details->text();
    e_.rest = rest->isChecked();
    return true;
}

// Only the derived values and captions are written back. The boxes the user types in stay
// untouched, so a refresh does not reformat an input.
void ArtlagerForm::auffrischen() {
    if (!lesen())
        return;
    try {
        db::DataSession session(db_);
        const Einheitswerte w = einheitswerte(session, e_);
        werteSetzen(e_, w);
        // For other weight kinds the thickness box is greyed out, but its text is still read into
        // e_.dick.
        staerke->setEnabled(w.gewichtsartVier);
        bestandEinheit->setText(w.mengeneinheit);
        reserviertEinheit->setText(w.mengeneinheit);
        ekBeschriftung->setText(QStringLiteral("EK-Preis per ") + w.preiseinheit);
        wertBeschriftung->setText(QStringLiteral("Wert pro ") + w.mengeneinheit);
        // A new entry starts with the article's prices as the calculation read them.
        wert->setText(zahlText(e_.ep, 2));
        wertVk->setText(zahlText(e_.vp, 2));
        gewicht->setText(zahlText(e_.gew, 2));
    } catch (const std::exception& ex) {
        frame::basemsgbox(frame::userErrorMessage(ex), frame::IconExclamation);
    }
}

void ArtlagerForm::berechnen() {
    // The opening stock and its date are taken from the boxes first, so the calculation uses what
    // the user has just typed, stored or not.
    if (!lesen())
        return;
    if (const std::optional<Decimal> b = bestandBerechnen(db_, e_)) {
        e_.bestand = *b;
        // The box has to be set before auffrischen, whose lesen would otherwise put the old stock
        // back into e_. A result of 12.5 goes into the box and is read back from there.
        bestand->setText(zahlText(*b, 3));
        geaendert_ = true;
        auffrischen();
    }
}

void ArtlagerForm::ausStammdaten() {
    if (!lesen())
        return;
    // As in berechnen, both prices go into their boxes before auffrischen reads them again and
    // derives the values per quantity unit.
    preiseAusStammdaten(db_, e_);
    ek->setText(zahlText(e_.ek, 2));
    vk->setText(zahlText(e_.vk, 2));
    geaendert_ = true;
    auffrischen();
}

bool ArtlagerForm::speichern() {
    if (!lesen())
        return false;
    try {
        db::DataSession session(db_);
        // Recomputed once more from the boxes just read, so the stored values match the stored
        // inputs even if no refresh ran since the last keystroke.
        werteSetzen(e_, einheitswerte(session, e_));
        StockContext kontext = postings::forms::buchungskontext(db_);
        const Speicherung s = eintragSpeichern(kontext, e_, geladen_);
        // A refusal has already been explained by eintragSpeichern, so no further message follows
        // and the form stays open with its inputs.
        if (!s.gespeichert)
            return false;
        // A second save through the same form then compares against the stock just stored, not
        // against the one from opening.
        geladen_ = e_.bestand;
        geaendert_ = false;
        return true;
    } catch (const std::exception& ex) {
        frame::basemsgbox(frame::userErrorMessage(ex), frame::IconStop, QStringLiteral("Meldung"));
        return false;
    }
}

// Escape and the window's close button also end up here, so they ask the same question. Returning
// without QDialog::reject leaves the form open.
void ArtlagerForm::reject() {
    if (geaendert_ && frame::basemsgbox(QStringLiteral("Möchten Sie wirklich 'Abbrechen' ?"),
                                        frame::ButtonsYesNo + frame::IconQuestion) != frame::ResultYes)
        return;
    QDialog::reject();
}

}  // namespace mivo::stock::levels::forms
