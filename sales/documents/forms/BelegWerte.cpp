/*
 * Extends the totals block of the document's header page with editable boxes and carries what the
 * user types there into the document's buffers. einrichten() binds the switches to the cursors;
 * after that zeigen() fills the boxes and decides which of them take input. Leaving an editable
 * box parses its text, hands the amount to a spreading function or writes it to a cursor, and ends
 * in zeigen() again, directly or through nachVerteilung(). A failed step shows its message and
 * then calls zeigen() as well, so that the block is drawn from the document again.
 */
#include "sales/documents/forms/BelegWerte.h"

#include "articles/NumFormat.h"
#include "frame/core/AppContext.h"
#include "frame/dialogs/MessageService.h"
#include "frame/errors/UserError.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "sales/documents/Auftragswert.h"
#include "sales/documents/editor/BelegSummen.h"
#include "sales/documents/editor/Festpreisverteilung.h"
#include "sales/documents/editor/Frachtkosten.h"
#include "sales/documents/editor/PufferPositionen.h"
#include "sales/documents/editor/SalesDocument.h"
#include "sales/documents/editor/Staffelvorgabe.h"
#include "sales/documents/editor/Transportverteilung.h"
#include "sales/documents/editor/UstSatzWahl.h"
#include "sales/documents/forms/BelegKopfseite.h"
#include "schema/Fields.h"
#include "ui/base/BaseCheckBox.h"
#include "ui/base/BaseLabel.h"
#include "ui/base/BaseTextBox.h"
#include "ui/base/Binder.h"
#include "ui/base/FieldText.h"
#include "ui/base/PriceMask.h"
#include "ui/base/StandardForm2.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QStyle>
#include <QTimer>
#include <QToolButton>

namespace mivo::sales::forms {

namespace F = mivo::fields;
namespace A = F::auftrag;
namespace Z = F::auftragzusatz;

namespace {

QString n(const char* name) { return QString::fromUtf8(name); }
QString betrag(const db::Decimal& d) { return articles::deutscheZahl(d, 2); }

// staffeln[i] takes its object name and its binding from entry i, so the order here is the order
// of the boxes on the screen. The list needs an entry for each of the nine boxes, because both
// loops run over staffeln and index into it.
constexpr const char* kStaffelFelder[] = {A::auf_nmenge1, A::auf_nmenge2, A::auf_nmenge3, A::auf_nmenge4, A::auf_nmenge5,
                                          A::auf_nmenge6, A::auf_nmenge7, A::auf_nmenge8, A::auf_nmenge9};

// A typed amount read as the field reads it; nullopt (after telling the user) when it is none.
std::optional<db::Decimal> gelesen(const db::Cursor& c, const char* feld, const QString& text) {
    // The table's own metadata drives the parsing, so the number rules are those of the field. A
    // cursor without a table or without this field gives nullopt silently; the message below is
    // for text that cannot be read.
    const db::FieldMeta* meta = c.table() ? c.table()->field(n(feld)) : nullptr;
    if (!meta)
        return std::nullopt;
    const ui::ParsedText p = ui::parseFieldText(*meta, text);
    if (!p.ok) {
        frame::basemsgbox(p.error, frame::IconExclamation);
        return std::nullopt;
    }
    return p.value.toDecimal();
}

// A box closed to input stays enabled but read-only, and takes no focus by tab or click. Since
// this call enables the box in both cases, a caller that wants it disabled must do so afterwards,
// as zeigen() does for the weight.
void eingabefeld(QLineEdit* box, bool bearbeitbar) {
    box->setReadOnly(!bearbeitbar);
    box->setFocusPolicy(bearbeitbar ? Qt::StrongFocus : Qt::NoFocus);
    box->setEnabled(true);
}

}  // namespace

// The three total boxes belong to the page and are found by the texts given here, so a name
// changed there must change here too. As a QObject child of the page, this object is destroyed
// with it.
BelegWerte::BelegWerte(BelegSeitenKontext& kontext, BelegKopfseite& kopf)
    : QObject(&kopf),
      kontext_(kontext),
      kopf_(kopf),
      wert_(kopf.summe(QStringLiteral("Summe"))),
      transport_(kopf.summe(QStringLiteral("Transportkosten"))),
      gewicht_(kopf.summe(QStringLiteral("Gewicht (kg)"))) {
    block_ = wert_->parentWidget();
    auto* g = qobject_cast<QGridLayout*>(block_->layout());
    // Taken before anything is added, so the gross value gets a new column to the right of the
    // page's own: with columns 0 to 5 the count is 6 and the gross value goes into column 6.
    const int spalte = g->columnCount();

    g->addWidget(new QLabel(QStringLiteral("Brutto"), block_), 0, spalte);
    brutto = new QLineEdit(block_);
    brutto->setObjectName(QStringLiteral("brutto"));
    brutto->setAlignment(Qt::AlignRight);
    eingabefeld(brutto, false);
    g->addWidget(brutto, 1, spalte);

    festpreis = new ui::BaseCheckBox(QStringLiteral("Festpreis"), block_);
    festpreis->setObjectName(QStringLiteral("chkAuf_lfestpreis"));
    g->addWidget(festpreis, 2, 0);

    frachtkosten = new QToolButton(block_);
    frachtkosten->setObjectName(QStringLiteral("cmdFrachtkosten"));
    frachtkosten->setIcon(block_->style()->standardIcon(QStyle::SP_BrowserReload));
    frachtkosten->setToolTip(QStringLiteral("Frachkosten berechnen"));
    g->addWidget(frachtkosten, 2, 1, Qt::AlignLeft);

    gewichtManuell = new ui::BaseCheckBox(QStringLiteral("manuell"), block_);
    gewichtManuell->setObjectName(n(Z::afz_lgewman));
    g->addWidget(gewichtManuell, 2, 3);

    // Label, box and percent sign share one container, so the grid sees a single cell and
    // einrichten() shows or hides them together.
    auto* grad = new QWidget(block_);
    auto* gl = new QHBoxLayout(grad);
    gl->setContentsMargins(0, 0, 0, 0);
    auto* gradText = new QLabel(QStringLiteral("Fertigstellung"), grad);
    fertigstellung = new ui::BaseTextBox(grad);
    fertigstellung->setObjectName(n(A::auf_ngrad));
    fertigstellung->setMaximumWidth(60);
    auto* prozent = new QLabel(QStringLiteral("%"), grad);
    gl->addWidget(gradText);
    gl->addWidget(fertigstellung);
    gl->addWidget(prozent);
    gl->addStretch(1);
    g->addWidget(grad, 2, 4, 1, 2);
    fertigstellungTeile_ = {grad};

    staffelpreise = new ui::BaseCheckBox(QStringLiteral("Staffelpreise"), block_);
    staffelpreise->setObjectName(n(A::auf_lstaffel));
    // Beside the fixed price where an order shows its completion (never both): the tiers' row
    // below stays for the tiers alone, and the header of an offer keeps its height.
    g->addWidget(staffelpreise, 2, 4, 1, 2);
    staffelBlock = new QGroupBox(QStringLiteral("Staffellung"), block_);
    staffelBlock->setObjectName(QStringLiteral("staffel"));
    auto* sl = new QHBoxLayout(staffelBlock);
    sl->setContentsMargins(4, 2, 4, 2);
    for (std::size_t i = 0; i < staffeln.size(); ++i) {
        staffeln[i] = new ui::BaseTextBox(staffelBlock);
        staffeln[i]->setObjectName(n(kStaffelFelder[i]));
        staffeln[i]->setMaximumWidth(60);
        sl->addWidget(staffeln[i]);
    }
    // Starts in column 1 and spans as many columns as the grid had before, so it ends under the
    // gross value: a count of 6 covers columns 1 to 6.
    g->addWidget(staffelBlock, 3, 1, 1, spalte);

    for (QLineEdit* box : {wert(), transport(), gewicht()})
        box->installEventFilter(this);
    connect(wert(), &QLineEdit::editingFinished, this, [this] { wertVerlassen(); });
    // textEdited comes from the user's typing and not from setText(), so zeigen() can refill the
    // box without the text counting as an entry.
    connect(transport(), &QLineEdit::textEdited, this, [this] { transportGetippt_ = true; });
    connect(transport(), &QLineEdit::editingFinished, this, [this] { transportVerlassen(); });
    connect(gewicht(), &QLineEdit::editingFinished, this, [this] { gewichtVerlassen(); });
    connect(frachtkosten, &QToolButton::clicked, this, [this] { frachtkostenBerechnen(); });
    connect(festpreis, &ui::BaseCheckBox::userChanged, this, [this] { festpreisGeklickt(); });
    connect(gewichtManuell, &ui::BaseCheckBox::userChanged, this, [this] { zeigen(); });
    connect(staffelpreise, &ui::BaseCheckBox::userChanged, this, [this] { staffelpreiseGeklickt(); });
    // After every activation the page shows the stored totals; spreads not saved yet show again.
    kontext_.form.installEventFilter(this);
}


bool BelegWerte::lesend() const { return kontext_.form.lreadonly() || kontext_.doc.lreadonly; }

void BelegWerte::einrichten(const BelegAnsicht&) {
    SalesDocument& doc = kontext_.doc;
    ui::Binder& binder = kontext_.form.binder();
    const QString auftrag = n(SalesDocument::kAuftrag);
    binder.bind(*festpreis, auftrag, n(A::auf_lfestpreis));
    binder.bind(*fertigstellung, auftrag, n(A::auf_ngrad));
    binder.bind(*staffelpreise, auftrag, n(A::auf_lstaffel));
    for (std::size_t i = 0; i < staffeln.size(); ++i)
        binder.bind(*staffeln[i], auftrag, n(kStaffelFelder[i]));
    // Without a supplementary row there is nothing to bind the switch to. It is then disabled, and
    // zeigen() treats the weight as not entered by hand.
    if (db::Cursor* zusatz = doc.findCursor(SalesDocument::kZusatz); zusatz && !zusatz->eof())
        binder.bind(*gewichtManuell, n(SalesDocument::kZusatz), n(Z::afz_lgewman));
    else
        gewichtManuell->setEnabled(false);

    // A packing slip shows none of the block; the tiers still follow their switch.
    packzettel_ = doc.nstatus == belegart::kPackzettel;
    // Direct children are enough, since a hidden container hides its contents. The tier block is
    // left out because zeigen() sets its visibility from the cursor on each run.
    if (packzettel_)
        for (QWidget* w : block_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (w != staffelBlock)
                w->setVisible(false);
    for (QWidget* w : fertigstellungTeile_)
        w->setVisible(doc.nstatus == belegart::kAuftrag);
    staffelpreise->setVisible(doc.nstatus == belegart::kAnfrage || doc.nstatus == belegart::kAngebot);
}

void BelegWerte::zeigen() {
    SalesDocument& doc = kontext_.doc;
    db::Cursor* beleg = doc.findCursor(SalesDocument::kAuftrag);
    if (!beleg || beleg->eof())
        return;
    // Has to run before the lines below, which replace some of the page's totals with buffered
    // values and mask them where needed.
    kopf_.summenZeigen();
    const bool fest = beleg->value(n(A::auf_lfestpreis)).toBool();
    db::Cursor* positionen = doc.findCursor(SalesDocument::kPositionen);
    // A fixed price, or prices spread and not saved yet: the value the buffer holds.
    db::Decimal netto = awert(doc).summe;
    // Say awert() yields 1000 and auf_nwert holds 1200. With a fixed price or pending position
    // changes the net becomes 1200 and is written to the box; otherwise 1000 stays the basis and
    // the box keeps the text it has.
    if (fest || (positionen && positionen->hasPendingChanges())) {
        netto = beleg->value(n(A::auf_nwert)).toDecimal();
        wert()->setText(betrag(netto));
    }
    // Computed from the net chosen above and not read from a field, so the gross value follows a
    // spread that is not saved yet.
    brutto->setText(betrag(bruttoWert(netto, ustProzent(doc.session().database(), beleg->value(n(A::auf_nust)).toInt()))));
    transport()->setText(betrag(beleg->value(n(A::auf_ntk)).toDecimal()));
    // The box now shows the cursor's amount, so earlier typing is gone and must not start a spread
    // when the box is left.
    transportGetippt_ = false;
    // Price boxes: hidden as "*" without the right to see prices, fixed without the right to change them.
    const ui::PriceAccess preise = ui::priceAccess(ui::PriceKind::Sales, frame::appContext().user);
    // Masking works on the finished text and therefore has to follow the setText() calls above.
    // The page's own net and gross totals are included, as they would show the same prices.
    if (preise.hidden)
        for (QLineEdit* box : {wert(), brutto, transport(), kopf_.summe(QStringLiteral("Netto")), kopf_.summe(QStringLiteral("Brutto"))})
            box->setText(ui::maskedPriceText(box->text()));
    const bool schreibbar = !lesend();
    // Three conditions must meet: a fixed price, a writable document and the right to change sales
    // prices. The transport costs need just the last two.
    eingabefeld(wert(), fest && schreibbar && !preise.readOnly);
    eingabefeld(transport(), schreibbar && !preise.readOnly);
    db::Cursor* zusatz = doc.findCursor(SalesDocument::kZusatz);
    const bool manuell = zusatz && !zusatz->eof() && zusatz->value(n(Z::afz_lgewman)).toBool();
    eingabefeld(gewicht(), manuell && schreibbar);
    // Must follow eingabefeld(), which enables the box. Without the manual switch the weight is
    // disabled; with it, in a read-only document, it stays enabled but read-only.
    gewicht()->setEnabled(manuell);
    frachtkosten->setEnabled(schreibbar && !preise.readOnly);
    staffelBlock->setVisible(beleg->value(n(A::auf_lstaffel)).toBool());
}

bool BelegWerte::eventFilter(QObject* watched, QEvent* event) {
    // Deferred to the event loop so that the page's handling of the activation is done before the
    // buffered values are shown over it. The timer is tied to this object, so a waiting call is
    // dropped when the object goes.
    if (watched == &kontext_.form && event->type() == QEvent::WindowActivate)
        QTimer::singleShot(0, this, [this] {
            if (db::Cursor* p = kontext_.doc.findCursor(SalesDocument::kPositionen); p && p->hasPendingChanges())
                zeigen();
        });
    else if (watched == transport_ && event->type() == QEvent::FocusIn)
        transportGetippt_ = false;
    return QObject::eventFilter(watched, event);
}

// The flag decides just about the tree. Boxes and bindings are refreshed in either case, because
// transportVerlassen() may have written auf_ntk even when the spread reports false.
void BelegWerte::nachVerteilung(bool verteilt) {
    // The totals and the header page again; the tree shows the stored positions until the save.
    if (verteilt)
        kopf_.baumAktualisieren();
    zeigen();
    kontext_.form.binder().refresh();
}

void BelegWerte::wertVerlassen() {
    SalesDocument& doc = kontext_.doc;
    db::Cursor& beleg = doc.auftrag();
    // Reads the switch from the cursor, so a value is spread for a fixed price alone, whatever
    // state the box was last given.
    if (lesend() || !beleg.value(n(A::auf_lfestpreis)).toBool())
        return;
    const std::optional<db::Decimal> w = gelesen(beleg, A::auf_nwert, wert()->text());
    if (!w) {
        zeigen();
        return;
    }
    try {
        nachVerteilung(festpreisVerlassen(doc, *w));
    } catch (const std::exception& e) {
        frame::basemsgbox(frame::userErrorMessage(e), frame::IconStop);
        zeigen();
    }
}

void BelegWerte::transportVerlassen() {
    SalesDocument& doc = kontext_.doc;
    db::Cursor& beleg = doc.auftrag();
    if (lesend())
        return;
    // The flag is copied and cleared before the text is read: a message box from gelesen() takes
    // the focus and can raise editingFinished again, and that second run then finds nothing typed
    // and returns.
    const bool getippt = transportGetippt_;
    transportGetippt_ = false;
    if (!getippt)
        return;  // passing through the box changes nothing
    const std::optional<db::Decimal> k = gelesen(beleg, A::auf_ntk, transport()->text());
    if (!k) {
        zeigen();
        return;
    }
    try {
        // Compared as a two-decimal value, so 12.5 typed over a stored 12.50 leaves the row
        // unchanged. The spread below runs all the same, since the user did type into the box.
        const db::Value neu = db::Value::numeric(*k, 2);
        if (!(beleg.value(n(A::auf_ntk)) == neu))
            beleg.setValue(n(A::auf_ntk), neu);
        nachVerteilung(transportkostenVerlassen(doc, true));
    } catch (const std::exception& e) {
        frame::basemsgbox(frame::userErrorMessage(e), frame::IconStop);
        zeigen();
    }
}

void BelegWerte::gewichtVerlassen() {
    SalesDocument& doc = kontext_.doc;
    db::Cursor* zusatz = doc.findCursor(SalesDocument::kZusatz);
    if (lesend() || !zusatz || zusatz->eof() || !zusatz->value(n(Z::afz_lgewman)).toBool())
        return;
    const std::optional<db::Decimal> g = gelesen(*zusatz, Z::afz_ngesgew, gewicht()->text());
    if (g) {
        // Weights are kept to three decimals, amounts of money to two. No spread follows a weight;
        // unreadable text skips the write and reaches the same zeigen() below.
        const db::Value neu = db::Value::numeric(*g, 3);
        if (!(zusatz->value(n(Z::afz_ngesgew)) == neu))
            zusatz->setValue(n(Z::afz_ngesgew), neu);
    }
    zeigen();
}

void BelegWerte::frachtkostenBerechnen() {
    if (lesend())
        return;
    try {
        // The namespace is needed: without it the name would find this method instead of the free
        // function that takes the document.
        nachVerteilung(sales::frachtkostenBerechnen(kontext_.doc));
    } catch (const std::exception& e) {
        frame::basemsgbox(frame::userErrorMessage(e), frame::IconStop);
        zeigen();
    }
}

// Relies on the click having reached the cursor already, because zeigen() reads auf_lfestpreis
// from there and not from the check box.
void BelegWerte::festpreisGeklickt() { zeigen(); }

void BelegWerte::staffelpreiseGeklickt() {
    staffelnVorgeben(kontext_.doc);
    // The tiers are preset in the document, not in the boxes, so each box has to fetch its value
    // before zeigen() shows or hides their row.
    for (ui::BaseTextBox* b : staffeln)
        b->refreshFromCursor();
    zeigen();
}

}  // namespace mivo::sales::forms
