/*
 * Adds a grid of header fields to the document page and runs the steps that follow when certain
 * fields are left or changed. The constructor creates the controls and registers them by field
 * name in maps; einrichten() later binds what the maps hold, applies what the kind of document
 * shows and switches the event filter on. From then on focus-in remembers a box's value, and
 * focus-out confirms the new one and passes it to verlassen() with a changed flag. Lookups do not
 * take that path: their steps hang on changeRaised. Steps that may touch further fields end in a
 * refresh of the page.
 */
#include "sales/documents/forms/KopfFelder.h"

#include "frame/errors/Geschuetzt.h"
#include "frame/dialogs/MessageService.h"
#include "frame/errors/UserError.h"
#include "platform/db/Cursor.h"
#include "sales/documents/editor/Kopfdaten.h"
#include "sales/documents/editor/Kopffelder.h"
#include "sales/documents/editor/Kopfkunde.h"
#include "sales/documents/editor/Kopfnummer.h"
#include "sales/documents/editor/PositionsbaumBefehle.h"
#include "sales/documents/editor/SalesDocument.h"
#include "sales/documents/editor/Vorgaenger.h"
#include "sales/documents/forms/BelegKopfseite.h"
#include "schema/Fields.h"
#include "ui/base/BaseCheckBox.h"
#include "ui/base/BaseComboText.h"
#include "ui/base/BaseLabel.h"
#include "ui/base/BaseTextBox.h"
#include "ui/base/Binder.h"
#include "ui/base/entryparts/LookupRegistry.h"
#include "ui/base/StandardForm2.h"

#include <QCompleter>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QStringListModel>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace mivo::sales::forms {

using frame::geschuetzt;

namespace F = mivo::fields;
namespace A = F::auftrag;
namespace Z = F::auftragzusatz;

namespace {
QString n(const char* name) { return QString::fromUtf8(name); }
constexpr int kDatumBreite = 110;
}  // namespace

// Registered under the same name as its box, so that the two can be placed and hidden together.
// The prefix keeps the object names of label and box apart.
QLabel* KopfFelder::label(const QString& name, const QString& text) {
    auto* l = new ui::BaseLabel(text, this);
    l->setObjectName(QStringLiteral("lbl_") + name);
    beschriftungen_.insert(name, l);
    return l;
}

// The field name serves as map key, object name and binding target at once, and verlassen() picks
// its step by it, so it has to be the exact field constant. Being in felder_ is what gets the box
// bound in einrichten().
ui::BaseTextBox* KopfFelder::textfeld(const QString& feld, const QString& text) {
    label(feld, text);
    auto* box = new ui::BaseTextBox(this);
    box->setObjectName(feld);
    felder_.insert(feld, box);
    beobachten(box);
    return box;
}

// Lookups are registered in their own map and are not watched by the event filter. A null nummer
// leaves the number field of the settings at its default, for types that are shown by their text
// alone.
ui::BaseComboText* KopfFelder::lookup(const QString& name, int typ, int subtyp, const char* anzeige, const char* nummer,
                                      const QString& text) {
    label(name, text);
    auto* box = new ui::BaseComboText(this);
    box->setObjectName(name);
    box->settings.ntype = typ;
    box->settings.subtype = subtyp;
    box->settings.canzeigefeld = n(anzeige);
    if (nummer)
        box->settings.cnummerfeld = n(nummer);
    if (box->textBox())
        box->textBox()->setMinimumWidth(110);  // the two buttons must not squeeze the text
    auswahl_.insert(name, box);
    return box;
}

QPushButton* KopfFelder::textButton(const QString& feld) {
    auto* b = new QPushButton(QStringLiteral("..."), this);
    b->setObjectName(QStringLiteral("txt_") + feld);
    b->setToolTip(QStringLiteral("Text bearbeiten"));
    b->setFixedWidth(28);
    textKnoepfe_.insert(feld, b);
    // The field name is captured by value because the button outlives this call. The page is
    // refreshed just when textBearbeiten() returns true.
    connect(b, &QPushButton::clicked, this, [this, feld] {
        geschuetzt(QStringLiteral("Text bearbeiten"), [&] {
            if (textBearbeiten(kontext_.doc, feld))
                aktualisieren();
        });
    });
    return b;
}

void KopfFelder::beobachten(QWidget* w) {
    w->installEventFilter(this);
}

KopfFelder::KopfFelder(BelegSeitenKontext& kontext, BelegKopfseite& seite)
    : QWidget(&seite), kontext_(kontext), seite_(seite) {
    setObjectName(QStringLiteral("KopfFelder"));
    auto* g = new QGridLayout(this);
    g->setContentsMargins(0, 2, 0, 2);
    g->setVerticalSpacing(2);
    // Three label-and-box pairs a row, the lookups (text with two buttons, the widest) all in the
    // last pair, so that the rows fit the form's least width. Created row by row: the tab order.
    const auto setze = [&](int zeile, int paar, QWidget* l, QWidget* f) {
        // Pair p takes columns 2p and 2p+1: pair 2 puts its label into column 4 and its box into
        // column 5. The stretch set further down goes to columns 1, 3 and 5, so the boxes grow and
        // the labels do not.
        g->addWidget(l, zeile, paar * 2);
        g->addWidget(f, zeile, paar * 2 + 1);
    };
    const auto mitKnopf = [&](ui::BaseTextBox* box, QPushButton* knopf) {
        auto* w = new QWidget(this);
        auto* l = new QHBoxLayout(w);
        l->setContentsMargins(0, 0, 0, 0);
        l->setSpacing(2);
        l->addWidget(box, 1);
        l->addWidget(knopf);
        return w;
    };
    const auto datum = [&](const char* f, const char* t) {
        ui::BaseTextBox* b = textfeld(n(f), QString::fromUtf8(t));
        b->setMaximumWidth(kDatumBreite);
        return b;
    };
    const auto person = [&](int zeile, const char* feld, const char* text) {
        ui::BaseComboText* p = lookup(n(feld), 8, 1, F::person::per_cname, F::person::per_cnummer, QString::fromUtf8(text));
        setze(zeile, 2, beschriftungen_.value(n(feld)), p);
    };

    // Row 1: revision with fix, delivery period, VAT key.
    ui::BaseTextBox* rev = textfeld(n(A::auf_nrev), QStringLiteral("Rev."));
    rev->setLocked(true);
    rev->setFocusPolicy(Qt::NoFocus);
    rev->setMaximumWidth(50);
    auto* fix = new ui::BaseCheckBox(QStringLiteral("Fix"), this);
    fix->setObjectName(n(A::auf_lfix));
    haken_.insert(n(A::auf_lfix), fix);
    beobachten(fix);
    auto* revFix = new QWidget(this);
    auto* rl = new QHBoxLayout(revFix);
    rl->setContentsMargins(0, 0, 0, 0);
    rl->addWidget(rev);
    rl->addWidget(fix);
    rl->addStretch(1);
    setze(0, 0, beschriftungen_.value(n(A::auf_nrev)), revFix);
    ui::BaseTextBox* frist = textfeld(n(A::auf_cliefer), QStringLiteral("Lieferfrist"));
    setze(0, 1, beschriftungen_.value(n(A::auf_cliefer)), mitKnopf(frist, textButton(n(A::auf_cliefer))));
    ui::BaseComboText* ust = lookup(n(A::auf_nust), 6, 0, F::umsatzsteuer::ums_cbez, nullptr, QStringLiteral("Umsatzsteuer"));
    ust->pflichtfeld = true;
    // Wide enough for the rates' own names ("Umsatzsteuer 19 %"), which would be cut otherwise.
    ust->textBox()->setMinimumWidth(
        std::max(ust->textBox()->minimumWidth(), ust->textBox()->fontMetrics().horizontalAdvance(QStringLiteral("Umsatzsteuer 19 %")) + 16));
    setze(0, 2, beschriftungen_.value(n(A::auf_nust)), ust);

    // Row 2: customer's order date, cost centre, person in charge.
    // The customer's order number is the customer part's (its duplicate checks go with it).
    ui::BaseTextBox* vom = datum(A::auf_dbdate, "vom");
    setze(1, 0, beschriftungen_.value(n(A::auf_dbdate)), vom);
    ui::BaseTextBox* kostenstelle = textfeld(n(A::auf_ckostenstelle), QStringLiteral("Kostenstelle (Kunde)"));
    setze(1, 1, beschriftungen_.value(n(A::auf_ckostenstelle)), kostenstelle);
    person(1, A::auf_nbearb, "Zuständig");

    // Row 3: booking date, building project, second person in charge.
    ui::BaseTextBox* buchung = datum(A::auf_dbudat, "Buchungsdatum");
    buchung->setToolTip(QStringLiteral("Buchungsdatum für Fibu-Schnittstelle"));
    setze(2, 0, beschriftungen_.value(n(A::auf_dbudat)), buchung);
    ui::BaseTextBox* bv = textfeld(n(A::auf_cbv), QStringLiteral("Bauvorhaben"));
    setze(2, 1, beschriftungen_.value(n(A::auf_cbv)), mitKnopf(bv, textButton(n(A::auf_cbv))));
    person(2, A::auf_nbearb2, "Zuständig 2");

    // Row 4: process number, subject, revenue account.
    ui::BaseTextBox* vorgang = textfeld(n(A::auf_cvorgang), QStringLiteral("Vorgang-Nr."));
    vorgang->setToolTip(QStringLiteral("Vorgang-nr."));
    setze(3, 0, beschriftungen_.value(n(A::auf_cvorgang)), vorgang);
    ui::BaseTextBox* betreff = textfeld(n(A::auf_cbetreff), QStringLiteral("Betreff"));
    betreff->setInputLimit(50);
    setze(3, 1, beschriftungen_.value(n(A::auf_cbetreff)), betreff);
    lookup(n(A::auf_nkonid), 3001, 0, F::konten::kon_ckonto, nullptr, QStringLiteral("Erlöskonto"));
    setze(3, 2, beschriftungen_.value(n(A::auf_nkonid)), auswahl(n(A::auf_nkonid)));

    // Row 5: calculation program, execution class.
    ui::BaseTextBox* schuecal = textfeld(n(A::auf_cschuecalnr), QStringLiteral("SchueCal-Nr."));
    setze(4, 0, beschriftungen_.value(n(A::auf_cschuecalnr)), schuecal);
    ui::BaseTextBox* din = textfeld(n(Z::afz_cdin), QStringLiteral("DIN"));
    din->setToolTip(QStringLiteral("Auswahl: EN 1090-2 EXC2, EN 1090-2 EXC3"));
    setze(4, 1, beschriftungen_.value(n(Z::afz_cdin)), din);
    for (int c = 1; c < 6; c += 2)
        g->setColumnStretch(c, 1);

    // The predecessor lookup takes the place of the page's predecessor number box.
    ui::BaseComboText* vorgaenger = lookup(n(A::auf_ndach), 999, 0, A::auf_cfaufnr, nullptr, QStringLiteral("Vorgänger:"));
    vorgaenger->settings.ctable = QStringLiteral("auftrag1");
    // The page's caption for auf_crnr stays in use for this lookup; einrichten() shows or hides it
    // and vorgaengerZeigen() sets its text. The lookup's own label would be a second one.
    beschriftungen_.value(n(A::auf_ndach))->hide();
    if (QWidget* alt = seite_.feld(n(A::auf_crnr))) {
        seite_.aufbau()->replaceWidget(alt, vorgaenger);
        // Kept bound for the number it shows, under a hidden holder so that the captions'
        // visibility steps never bring it back.
        auto* ablage = new QWidget(this);
        ablage->hide();
        alt->setParent(ablage);
    }
    connect(vorgaenger, &ui::BaseComboText::changeRaised, this,
            [this] { geschuetzt(QStringLiteral("Vorgänger"), [this] { vorgaengerGewaehlt(); }); });
    connect(ust, &ui::BaseComboText::changeRaised, this, [this] {
        // The revenue account is refreshed after the tax step, so that its lookup shows what the
        // document holds once ustVerlassen() is through.
        geschuetzt(QStringLiteral("Umsatzsteuer"), [this] {
            ustVerlassen(kontext_.doc);
            auswahl(n(A::auf_nkonid))->Refresh();
        });
    });
    connect(seite_.kunde(), &ui::BaseComboText::changeRaised, this, [this] {
        geschuetzt(QStringLiteral("Kunde"), [this] {
            ui::BaseComboText* k = seite_.kunde();
            // The remembered customer moves on just when kundeVerlassen() returns true. After a
            // false, the next change is still measured against the customer before it. The changed
            // mark is cleared in both cases, so the same choice is not taken for a new one.
            if (kundeVerlassen(kontext_.doc, kundeVorher_))
                kundeVorher_ = k->value();
            k->changed = false;
            aktualisieren();
        });
    });

    // The manual-weight box sits beside the total weight, without caption.
    auto* gewicht = new ui::BaseCheckBox(QString(), this);
    gewicht->setObjectName(n(Z::afz_lgewman));
    gewicht->setToolTip(QStringLiteral("Gewicht manuell"));
    haken_.insert(n(Z::afz_lgewman), gewicht);
    if (QLineEdit* summe = seite_.summe(QStringLiteral("Gewicht (kg)"))) {
        // The check box goes into the cell below the weight total: a total in row 1, column 3 puts
        // it into row 2, column 3. It needs the total's parent as its own, since it joins that
        // widget's grid.
        if (auto* sg = qobject_cast<QGridLayout*>(summe->parentWidget()->layout())) {
            int zeile = 0, spalte = 0, rs = 0, cs = 0;
            sg->getItemPosition(sg->indexOf(summe), &zeile, &spalte, &rs, &cs);
            gewicht->setParent(summe->parentWidget());
            sg->addWidget(gewicht, zeile + 1, spalte);
        }
    }
    connect(gewicht, &ui::BaseCheckBox::userChanged, this,
            [this] { geschuetzt(QStringLiteral("Gewicht"), [this] { seite_.summenZeigen(); }); });

    // The page's document and predecessor dates must show a whole date beside the lookups.
    for (const char* f : {A::auf_deing, A::auf_drdate})
        if (QWidget* w = seite_.feld(n(f)))
            w->setMinimumWidth(kDatumBreite - 20);

    // The page's own boxes whose leaving runs a step here.
    for (const char* f : {A::auf_cfaufnr, A::auf_deing, A::auf_dldate})
        if (QWidget* w = seite_.feld(n(f)))
            beobachten(w);
    // textEdited reports typing and not text set by the program, so a number filled in by a
    // refresh does not count as changed when nummerVerlassen() is asked.
    if (QLineEdit* nr = seite_.feld(n(A::auf_cfaufnr)))
        connect(nr, &QLineEdit::textEdited, this, [this] { nrChanged_ = true; });

    seite_.aufbau()->insertWidget(1, this);
}

void KopfFelder::binden(QWidget* control, const QString& feld) { belegFeldBinden(kontext_, control, feld); }

void KopfFelder::einrichten() {
    SalesDocument& doc = kontext_.doc;
    db::Cursor& a = doc.auftrag();
    for (auto it = felder_.cbegin(); it != felder_.cend(); ++it)
        binden(it.value(), it.key());
    for (auto it = haken_.cbegin(); it != haken_.cend(); ++it)
        binden(it.value(), it.key());
    // The predecessor lookup is left unbound on purpose: vorgaengerZeigen() fills it by hand and
    // vorgaengerGewaehlt() passes a choice to vorgaengerWaehlen(), so a new predecessor does not
    // go to the cursor on its own.
    for (auto it = auswahl_.cbegin(); it != auswahl_.cend(); ++it) {
        // A type the registry does not know offers nothing (its box would only report that).
        if (!ui::lookupTypeRow(it.value()->settings.ntype))
            it.value()->setEnabled(false);
        else if (it.key() != n(A::auf_ndach))
            binden(it.value(), it.key());
    }
    // The starting point for the first customer change; kundeVerlassen() gets it as the previous
    // customer.
    kundeVorher_ = a.value(n(A::auf_nadrid)).toInt();

    const int art = int(a.value(n(A::auf_nstatus)).toInt());
    // The view depends on the kind and on a caption; while the document has none of its own, the
    // window title stands in.
    const KopffelderAnsicht k = kopffelderAnsicht(art, doc.caption.isEmpty() ? kontext_.form.windowTitle() : doc.caption);
    // A name missing from a map gives a null pointer and is skipped, so one call serves fields
    // with and without a text button. Hidden boxes keep their binding.
    const auto zeige = [this](const QString& name, bool sichtbar) {
        for (QWidget* w : {static_cast<QWidget*>(beschriftungen_.value(name)), static_cast<QWidget*>(felder_.value(name))})
            if (w)
                w->setVisible(sichtbar);
        if (QPushButton* b = textKnoepfe_.value(name))
            b->setVisible(sichtbar);
    };
    zeige(n(A::auf_dbudat), k.buchungsdatum);
    zeige(n(A::auf_cbv), k.bauvorhaben);
    zeige(n(A::auf_cschuecalnr), k.schuecal);
    zeige(n(Z::afz_cdin), k.din);
    auswahl(n(A::auf_ndach))->setVisible(k.vorgaengerBox);
    if (QLabel* l = seite_.beschriftung(n(A::auf_crnr)))
        l->setVisible(k.vorgaengerBox);
    // This step can hide but never show, so whatever the page itself has hidden stays hidden. The
    // same holds for the auf_labruf box below.
    for (QWidget* w : {static_cast<QWidget*>(seite_.beschriftung(n(A::auf_drdate))), static_cast<QWidget*>(seite_.feld(n(A::auf_drdate)))})
        if (w && !k.vorgaengerDatum)
            w->hide();
    haken(n(Z::afz_lgewman))->setVisible(k.gewichtManuell);
    haken(n(A::auf_lfix))->setVisible(art != belegart::kWiederkehrend);  // hidden with "auf Abruf"
    if (!k.abruf)
        seite_.haken(n(A::auf_labruf))->hide();
    if (k.din) {
        // The execution classes typed before are offered where the box is shown.
        ui::BaseTextBox* din = feld(n(Z::afz_cdin));
        auto* vorschlaege = new QCompleter(new QStringListModel(dinVorschlaege(), this), din);
        vorschlaege->setCaseSensitivity(Qt::CaseInsensitive);
        // The suggestions come in the order dinVorschlaege() gives them. Declaring the model
        // sorted would make the completer search it as such and miss entries that are out of
        // order.
        vorschlaege->setModelSorting(QCompleter::UnsortedModel);
        din->setCompleter(vorschlaege);
    }

    // The number: read-only and out of the tab order unless the user may type it.
    if (ui::BaseTextBox* nr = seite_.feld(n(A::auf_cfaufnr))) {
        const bool editierbar = nummerEditierbar(doc);
        // A locked number leaves the tab order but can still be clicked into, for example to copy
        // it.
        nr->setLocked(!editierbar);
        nr->setFocusPolicy(editierbar ? Qt::StrongFocus : Qt::ClickFocus);
    }
    feld(n(A::auf_dbdate))->setFocusPolicy(Qt::StrongFocus);
    if (ui::BaseTextBox* sparte = seite_.feld(n(A::auf_csparte)))
        sparte->setFocusPolicy(Qt::ClickFocus);
    const bool lesend = kontext_.form.lreadonly() || doc.lreadonly;
    if (lesend)
        ui::reinitReadOnly(this, true);
    // Opens the event filter. Set this late so that focus changes during the set-up do not run
    // leaving steps on boxes that are not bound yet.
    eingerichtet_ = true;
    vorgaengerZeigen();
}

void KopfFelder::vorgaengerZeigen() {
    SalesDocument& doc = kontext_.doc;
    ui::BaseComboText* box = auswahl(n(A::auf_ndach));
    if (ui::lookupTypeRow(box->settings.ntype)) {
        // Clearing the mark right after setting the value keeps vorgaengerGewaehlt() from taking
        // this display for a user's choice. A type the registry does not know leaves the box
        // alone, while the captions below are still updated.
        box->setValue(doc.auftrag().value(n(A::auf_ndach)).toInt());
        box->changed = false;
    }
    if (const std::optional<VorgaengerLabel> l = vorgaengerLabel(doc)) {
        if (QLabel* nr = seite_.beschriftung(n(A::auf_crnr)))
            nr->setText(l->nummer);
        if (QLabel* d = seite_.beschriftung(n(A::auf_drdate)))
            d->setText(l->datum);
    }
}

void KopfFelder::vorgaengerGewaehlt() {
    ui::BaseComboText* box = auswahl(n(A::auf_ndach));
    // Lets through just a value the user has chosen. Afterwards the box is filled from the cursor
    // again, so it shows the predecessor the document really holds, even if vorgaengerWaehlen()
    // did not take the choice over.
    if (!box->changed)
        return;
    vorgaengerWaehlen(kontext_.doc, box->value());
    vorgaengerZeigen();
    kontext_.form.binder().refresh();
}

// For steps that may change more than their own field. The predecessor needs its own call because
// its lookup is not bound and the binder's refresh does not reach it.
void KopfFelder::aktualisieren() {
    seite_.summenZeigen();
    kontext_.form.binder().refresh();
    vorgaengerZeigen();
}

// A false return makes the event filter put the focus back into the box. Only the document number
// can cause that; the other steps let the user go on, and a box without a step here simply returns
// true.
bool KopfFelder::verlassen(QObject* box, bool geaendert) {
    SalesDocument& doc = kontext_.doc;
    const QString name = box->objectName();
    if (name == n(A::auf_cfaufnr))
        return nummerVerlassen(doc, nrChanged_);
    if (name == n(A::auf_deing)) {
        if (datumVerlassen(doc, geaendert))
            seite_.baumAktualisieren();
    } else if (name == n(A::auf_dldate)) {
        // Still the date from before the edit, since the event filter stores the new value after
        // this method has returned. A box that was empty on entry gives an empty string.
        const QDate alt = beimBetreten_.value(box).toDate();
        // The tree is rebuilt from the event loop, once the focus change that led here is
        // finished. Tied to the page, the waiting call is dropped if the page goes first.
        if (lieferterminVerlassen(doc, alt.isValid() ? alt.toString(QStringLiteral("dd.MM.yyyy")) : QString(), geaendert))
            QTimer::singleShot(0, &seite_, [this] { seite_.baumAktualisieren(); });
    } else if (name == n(A::auf_lfix)) {
        fixVerlassen(doc, geaendert);
    } else if (name == n(A::auf_cliefer)) {
        lieferfristVerlassen(doc, geaendert);
    } else if (name == n(A::auf_dbudat)) {
        // Keine is the one result after which the page can stay as it is; with any other the shown
        // fields and totals are read again.
        if (buchungsdatumVerlassen(doc, geaendert) != Neunummerierung::Keine)
            aktualisieren();
    } else if (name == n(A::auf_dbdate)) {
        // The date is taken from the cursor and not from the box, which works because the event
        // filter has confirmed the entry before calling this method.
        fuerallepositionen(doc, doc.auftrag().value(n(A::auf_dbdate)).toDate(), n(A::auf_dbdate), geaendert);
    } else if (name == n(Z::afz_cdin)) {
        if (geaendert)
            dinMerken(feld(n(Z::afz_cdin))->text());
    }
    return true;
}

bool KopfFelder::eventFilter(QObject* watched, QEvent* event) {
    // A closing form hides first and loses the focus while its parts are already gone.
    if (!eingerichtet_ || window()->isHidden())
        return QWidget::eventFilter(watched, event);
    // Brings text boxes and check boxes to one comparable form. Any other control gives an invalid
    // QVariant on entry and on leaving, and so counts as unchanged.
    const auto wert = [](QObject* o) -> QVariant {
        if (auto* t = qobject_cast<ui::BaseTextBox*>(o))
            return t->value().toVariant();
        if (auto* c = qobject_cast<ui::BaseCheckBox*>(o))
            return c->isChecked();
        return {};
    };
    switch (event->type()) {
    // The tooltip is worked out when the mouse enters, so it reflects the document as it is now
    // and not as it was at the set-up.
    case QEvent::Enter:
        if (watched->objectName() == n(A::auf_dldate))
            geschuetzt(QStringLiteral("Liefertermin"), [&] {
                static_cast<QWidget*>(watched)->setToolTip(lieferterminTooltip(kontext_.doc));
            });
        break;
    case QEvent::FocusIn:
        beimBetreten_.insert(watched, wert(watched));
        break;
    case QEvent::FocusOut: {
        auto* text = qobject_cast<ui::BaseTextBox*>(watched);
        // A text box that takes no input skips the whole leaving chain, including confirm(). Check
        // boxes pass this test because text is null for them.
        if (text && (text->isReadOnly() || kontext_.form.lreadonly()))
            break;
        bool behalten = false;
        geschuetzt(QStringLiteral("Kopfdaten"), [&] {
            // Comes first because the steps below read the entry from the cursor. If the box does
            // not accept its text, no step runs and the user is kept in the box.
            if (text && !text->confirm()) {
                behalten = true;
                return;
            }
            // Tested before verlassen(), so a refused date never reaches lieferterminVerlassen().
            // The date remembered on entry goes back into the cursor first and from there into the
            // box, which keeps the two in agreement.
            if (text && text->objectName() == n(A::auf_dldate) &&
                !lieferterminPruefen(kontext_.doc, kontext_.doc.auftrag().value(n(A::auf_dldate)).toDate())) {
                // Refused: the delivery date stays as it was, the focus in the box.
                kontext_.doc.auftrag().setValue(n(A::auf_dldate), db::Value(beimBetreten_.value(watched).toDate()));
                text->refreshFromCursor();
                behalten = true;
                return;
            }
            // Compares the values on entry and on leaving, not the keystrokes: 5 overwritten with
            // 7 and set back to 5 counts as unchanged.
            const bool geaendert = wert(watched) != beimBetreten_.value(watched);
            behalten = !verlassen(watched, geaendert);
            // The accepted value becomes the new basis, so a further focus-out without a focus-in
            // between does not report the same change twice. After a refusal the old basis stays,
            // and the change is still seen at the next attempt.
            if (!behalten)
                beimBetreten_.insert(watched, wert(watched));
        });
        // The focus is still moving at this point, so setFocus() waits for the event loop; with
        // the widget as its context the call is dropped if the widget is gone by then. Returning
        // true keeps the box from handling this focus-out itself.
        if (behalten) {
            auto* w = static_cast<QWidget*>(watched);
            QTimer::singleShot(0, w, [w] { w->setFocus(Qt::OtherFocusReason); });
            return true;
        }
        break;
    }
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace mivo::sales::forms
