/*
 * Builds the customer block of the header page and turns leaving a box, a pick from a list or a
 * button click into a step on the document. The constructor creates and connects the widgets;
 * einrichten later binds five of them to the document's fields through the form's binder. The
 * handlers call functions of the editor layer inside geschuetzt and, where such a step reports a
 * change to show, refresh through that same binder. A table shared by the open forms maps a
 * document to its context, so that hinweiseZeigen can find the form from the document alone.
 */
#include "sales/documents/forms/KundenKopfteil.h"

#include "sales/documents/editor/Kopffelder.h"

#include "frame/errors/Geschuetzt.h"
#include "frame/dialogs/MessageService.h"
#include "frame/errors/UserError.h"
#include "platform/db/Cursor.h"
#include "sales/documents/editor/Kundenkontakte.h"
#include "sales/documents/editor/Kundenwerte.h"
#include "sales/documents/editor/Lieferanschrift.h"
#include "sales/documents/editor/SalesDocument.h"
#include "sales/documents/forms/BelegSeitenrahmen.h"
#include "schema/Fields.h"
#include "ui/base/BaseButton.h"
#include "ui/base/BaseComboText.h"
#include "ui/base/BaseEdit.h"
#include "ui/base/Binder.h"
#include "ui/base/StandardForm2.h"

#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace mivo::sales::forms {

using frame::geschuetzt;

namespace F = mivo::fields;
namespace A = F::auftrag;

namespace {

QString n(const char* name) { return QString::fromUtf8(name); }

// The header parts of the open forms by their document, for the notes window.
QHash<SalesDocument*, BelegSeitenKontext*>& offeneKopfteile() {
    // Holds plain pointers without owning them: an entry is valid from the constructor of
    // KundenKopfteil to its destructor. Inserting under a document that is already listed replaces
    // the earlier entry.
    static QHash<SalesDocument*, BelegSeitenKontext*> h;
    return h;
}

// The important notes: read-only bold Arial 9 on yellow, always on top, fixed size.
class HinweisFenster : public QWidget {
public:
    HinweisFenster(const Hinweise& h, QWidget* parent) : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint |
                                                                             Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
        setObjectName(QStringLiteral("WichtigeHinweise"));
        // Closing the window deletes it, so a pointer to it must not be kept past that point. If
        // it is still open when its parent goes, Qt deletes it with the parent.
        setAttribute(Qt::WA_DeleteOnClose);
        setWindowTitle(h.caption());
        auto* l = new QVBoxLayout(this);
        l->setContentsMargins(0, 0, 0, 0);
        auto* text = new QPlainTextEdit(this);
        text->setObjectName(QStringLiteral("hinweis"));
        QFont f(QStringLiteral("Arial"), 9);
        f.setBold(true);
        text->setFont(f);
        text->setStyleSheet(QStringLiteral("QPlainTextEdit { background: yellow; color: black; }"));
        text->setReadOnly(true);
        text->setPlainText(h.text);
        l->addWidget(text);
    }
};

}  // namespace

VerlassenBox::VerlassenBox(QWidget* parent) : ui::BaseTextBox(parent) {
    // Records input by the user until the visit ends; the flag is what the leaving signal later
    // reports.
    connect(this, &ui::BaseTextBox::userChanged, this, [this] { geaendert_ = true; });
}

// The value is written before the signal, so the connected handlers find the new text in the box.
// The flag is set by hand here, because the pick must count as a change whatever setValue emits.
// Clearing it afterwards keeps the next real focus loss from reporting the same pick again:
// without further typing that one sends false.
void VerlassenBox::gewaehlt(const QString& text) {
    setValue(db::Value(text.trimmed()));
    geaendert_ = true;
    emit verlassen(true);
    geaendert_ = false;
}

void VerlassenBox::focusInEvent(QFocusEvent* event) {
    // Coming back from a pop-up or another window continues the same visit, so the flag must
    // survive. Example: type a letter, switch to another program, return and press Tab; the box
    // then still reports verlassen(true).
    if (event->reason() != Qt::PopupFocusReason && event->reason() != Qt::ActiveWindowFocusReason)
        geaendert_ = false;
    ui::BaseTextBox::focusInEvent(event);
}

void VerlassenBox::focusOutEvent(QFocusEvent* event) {
    // The base class handles the focus loss first, whatever the reason, so its own work is done
    // before the leaving step runs.
    ui::BaseTextBox::focusOutEvent(event);
    if (event->reason() == Qt::PopupFocusReason || event->reason() == Qt::ActiveWindowFocusReason)
        return;
    // Copied and cleared before the signal, since the handlers run inside the emit and may move
    // the focus again. A nested focus loss then starts from false and does not report this change
    // twice.
    const bool geaendert = geaendert_;
    geaendert_ = false;
    emit verlassen(geaendert);
}

KundenKopfteil::KundenKopfteil(BelegSeitenKontext& kontext, QWidget* parent) : QWidget(parent), kontext_(kontext) {
    setObjectName(QStringLiteral("KundenKopfteil"));
    // Registered as soon as the widget is built, so the notes window can find the form even before
    // einrichten has run.
    offeneKopfteile().insert(&kontext_.doc, &kontext_);
    auto* raster = new QGridLayout(this);
    raster->setContentsMargins(0, 0, 0, 0);
    raster->setVerticalSpacing(2);

    // Builds one contact row of label, box and drop-down button. box and liste are references to
    // the member pointers, so the call fills the members themselves.
    const auto kontaktZeile = [&](int zeile, const char* name, const char* text, VerlassenBox*& box, QToolButton*& liste) {
        raster->addWidget(new QLabel(QString::fromUtf8(text), this), zeile, 0);
        auto* reihe = new QHBoxLayout;
        reihe->setSpacing(0);
        box = new VerlassenBox(this);
        box->setObjectName(QString::fromUtf8(name));
        liste = new QToolButton(this);
        liste->setObjectName(QStringLiteral("cbo_") + QString::fromUtf8(name));
        liste->setArrowType(Qt::DownArrow);
        liste->setPopupMode(QToolButton::InstantPopup);
        liste->setFocusPolicy(Qt::NoFocus);  // the pick, not the click, leaves the field
        // The menu starts empty and belongs to its button; its entries are read when it is about
        // to open.
        liste->setMenu(new QMenu(liste));
        reihe->addWidget(box, 1);
        reihe->addWidget(liste);
        raster->addLayout(reihe, zeile, 1);
    };
    kontaktZeile(0, "ansprech", "kaufm. Ansprechp.", ansprech_, ansprechListe_);
    kontaktZeile(1, "ansprech2", "techn. Ansprechp.", ansprech2_, ansprech2Liste_);
    bestellLabel_ = new QLabel(QStringLiteral("Bestell-Nr. (Kunde)"), this);
    raster->addWidget(bestellLabel_, 2, 0);
    bestellnummer_ = new VerlassenBox(this);
    bestellnummer_->setObjectName(QStringLiteral("txtAuf_ckonr"));
    raster->addWidget(bestellnummer_, 2, 1);

    neuerKunde_ = new ui::BaseButton(QString(), this);
    neuerKunde_->setObjectName(QStringLiteral("cmdNeuerKunde"));
    neuerKunde_->setIcon(style()->standardIcon(QStyle::SP_FileIcon));
    neuerKunde_->setToolTip(QStringLiteral("neuer Kunde"));
    raster->addWidget(neuerKunde_, 3, 1, Qt::AlignLeft);

    // The two postal blocks, the delivery-address tools above the delivery block.
    raster->addWidget(new QLabel(QStringLiteral("Kundenanschrift"), this), 0, 2);
    kundenanschrift_ = new ui::BaseEdit(this);
    kundenanschrift_->setObjectName(F::auftrag::auf_mrans);
    // Covers rows 1 to 3 of column 2, with the delivery block beside it in column 3. Row 4 stays
    // free for the address chooser, which spans both columns.
    raster->addWidget(kundenanschrift_, 1, 2, 3, 1);
    auto* lieferKopf = new QHBoxLayout;
    lieferKopf->setSpacing(2);
    lieferKopf->addWidget(new QLabel(QStringLiteral("Lieferanschrift"), this));
    lieferKopf->addStretch(1);
    suchen_ = new ui::BaseButton(QString(), this);
    suchen_->setObjectName(QStringLiteral("cmdLieferanschrift"));
    suchen_->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    suchen_->setToolTip(QStringLiteral("Lieferanschrift"));
    suchen_->setAlwaysEnabled(true);
    suchen_->setFixedWidth(28);
    lieferKopf->addWidget(suchen_);
    raster->addLayout(lieferKopf, 0, 3);
    // The customer's further delivery addresses below the delivery block.
    auto* wahl = new QHBoxLayout;
    wahl->setSpacing(2);
    wahl->addStretch(1);
    lieferadresseLabel_ = new QLabel(QStringLiteral("weitere Lieferadresse"), this);
    wahl->addWidget(lieferadresseLabel_);
    lieferadresse_ = new ui::BaseComboText(this);
    lieferadresse_->setObjectName(QStringLiteral("cboLieferadresse"));
    lieferadresse_->settings.ntype = 1;
    lieferadresse_->settings.canzeigefeld = n(F::adresse::adr_cmatch);
    lieferadresse_->settings.cnummerfeld = n(F::adresse::adr_ckdnr);  // the customer number, not the internal id
    lieferadresse_->settings.lansprech = true;
    if (lieferadresse_->textBox())
        lieferadresse_->textBox()->setMinimumWidth(180);
    wahl->addWidget(lieferadresse_, 2);
    plus_ = new ui::BaseButton(QStringLiteral("+"), this);
    plus_->setObjectName(QStringLiteral("cmdLieferadresseNeu"));
    plus_->setToolTip(QStringLiteral("Neue Lieferanschrift dem Kunden hinzufügen"));
    plus_->setAlwaysEnabled(true);
    plus_->setFixedWidth(28);
    wahl->addWidget(plus_);
    raster->addLayout(wahl, 4, 2, 1, 2);
    lieferanschrift_ = new ui::BaseEdit(this);
    lieferanschrift_->setObjectName(F::auftrag::auf_mans);
    raster->addWidget(lieferanschrift_, 1, 3, 3, 1);
    for (ui::BaseEdit* e : {kundenanschrift_, lieferanschrift_})
        e->setFixedHeight(84);
    raster->setColumnStretch(1, 2);
    raster->setColumnStretch(2, 2);
    raster->setColumnStretch(3, 2);

    connect(ansprech_, &VerlassenBox::verlassen, this, [this](bool g) { ansprechVerlassen(g); });
    // The changed flag is dropped here because the step for the technical contact takes no such
    // argument.
    connect(ansprech2_, &VerlassenBox::verlassen, this, [this](bool) { ansprech2Verlassen(); });
    connect(bestellnummer_, &VerlassenBox::verlassen, this, [this](bool g) { bestellnummerVerlassen(g); });
    // Filled at each opening, so the list follows the document's current state instead of the one
    // at construction.
    connect(ansprechListe_->menu(), &QMenu::aboutToShow, this, [this] { kontaktListeFuellen(ansprechListe_, ansprech_, true); });
    connect(ansprech2Liste_->menu(), &QMenu::aboutToShow, this, [this] { kontaktListeFuellen(ansprech2Liste_, ansprech2_, false); });
    connect(lieferadresse_, &ui::BaseComboText::changeRaised, this, [this] { lieferadresseGewaehlt(); });
    connect(plus_, &QPushButton::clicked, this, [this] { lieferadresseHinzufuegen(); });
    connect(suchen_, &QPushButton::clicked, this, [this] { lieferadresseAusAdresse(); });
    connect(neuerKunde_, &QPushButton::clicked, this, [this] { neuerKundeClick(); });
}

// The key is read through kontext_, so the context must outlive this widget. Without the removal
// hinweiseZeigen would follow a dangling pointer.
KundenKopfteil::~KundenKopfteil() { offeneKopfteile().remove(&kontext_.doc); }

void KundenKopfteil::einrichten() {
    ui::Binder& binder = kontext_.form.binder();
    const QString alias = QString::fromLatin1(SalesDocument::kAuftrag);
    binder.bind(*ansprech_, alias, n(A::auf_cansprech));
    binder.bind(*ansprech2_, alias, n(A::auf_cansprech2));
    binder.bind(*bestellnummer_, alias, n(A::auf_ckonr));
    binder.bind(*kundenanschrift_, alias, n(A::auf_mrans));
    binder.bind(*lieferanschrift_, alias, n(A::auf_mans));
    const int art = kontext_.doc.nstatus;
    // The label depends on the document's kind and on a caption; an empty document caption falls
    // back to the form's window title.
    bestellLabel_->setText(
        kopffelderAnsicht(art, kontext_.doc.caption.isEmpty() ? kontext_.form.windowTitle() : kontext_.doc.caption).bestellNr);
    // Push buttons are not touched by the read-only pass: the ones that change the document are
    // switched here.
    const bool lesend = kontext_.form.lreadonly() || kontext_.doc.lreadonly;
    // Either read-only mark, the form's or the document's, is enough to switch these three off.
    for (QWidget* w : {static_cast<QWidget*>(neuerKunde_), static_cast<QWidget*>(ansprechListe_),
                       static_cast<QWidget*>(ansprech2Liste_)})
        w->setEnabled(!lesend);
    lieferadressenAnwenden();
}

void KundenKopfteil::lieferadressenAnwenden() {
    // Turns the ids into a filter for the chooser: 12 and 57 give INLIST(field, 12, 57), with the
    // address key as the field. Without ids the filter is empty, which would mean no restriction,
    // but then label, chooser and plus button are hidden. Call it again whenever the document's
    // list of delivery addresses may have changed.
    const QVector<qint64>& ids = kontext_.doc.lieferadressen;
    QStringList liste;
    for (qint64 id : ids)
        liste << QString::number(id);
    // Type-ahead and picker alike; the ids are the program's own keys, never typed text.
    lieferadresse_->settings.filter3 =
        ids.isEmpty() ? QString() : QStringLiteral("INLIST(%1, %2)").arg(QLatin1String(F::adresse::adr_nid), liste.join(u", "));
    lieferadresse_->Init();
    for (QWidget* w : {static_cast<QWidget*>(lieferadresseLabel_), static_cast<QWidget*>(lieferadresse_), static_cast<QWidget*>(plus_)})
        w->setVisible(!ids.isEmpty());
}

void KundenKopfteil::zeigen() { kontext_.form.binder().refresh(); }

void KundenKopfteil::kontaktListeFuellen(QToolButton* knopf, VerlassenBox* box, bool kaufmaennisch) {
    QMenu* menue = knopf->menu();
    // Cleared outside the guarded step, so a failed read cannot leave earlier contacts on offer.
    // Clearing also deletes the old actions together with the text they captured.
    menue->clear();
    geschuetzt(QStringLiteral("Nicht möglich"), [&] {
        for (const Kontakt& k : kontakte(kontext_.doc, kaufmaennisch)) {
            const QString text = k.text;
            // The action captures its own copy of the text, because the loop variable is gone by
            // the time the user picks. The box is also the receiver, which ends the connection if
            // the box is destroyed.
            menue->addAction(text.trimmed(), box, [box, text] { box->gewaehlt(text); });
        }
    });
}

void KundenKopfteil::ansprechVerlassen(bool geaendert) {
    geschuetzt(QStringLiteral("Nicht möglich"), [&] {
        // The step's result decides on the refresh; with false the controls stay as they are.
        if (kaufmKontaktVerlassen(kontext_.doc, geaendert))
            zeigen();
    });
}

void KundenKopfteil::ansprech2Verlassen() {
    geschuetzt(QStringLiteral("Nicht möglich"), [&] { techKontaktVerlassen(kontext_.doc); });
}

void KundenKopfteil::bestellnummerVerlassen(bool geaendert) {
    // The qualification is needed: inside the class the plain name finds this member, which hides
    // the free function with the same name.
    geschuetzt(QStringLiteral("Nicht möglich"), [&] { sales::bestellnummerVerlassen(kontext_.doc, geaendert); });
}

void KundenKopfteil::lieferadresseGewaehlt() {
    // A signal without a pending change is ignored. The mark is cleared before the work, so a
    // repeated signal does not apply the same address twice, even if the step fails.
    if (!lieferadresse_->changed)
        return;
    lieferadresse_->changed = false;
    geschuetzt(QStringLiteral("Nicht möglich"), [&] {
        if (lieferanschriftGewaehlt(kontext_.doc, lieferadresse_->value()))
            zeigen();
    });
}

void KundenKopfteil::lieferadresseHinzufuegen() {
    geschuetzt(QStringLiteral("Nicht möglich"), [&] {
        const qint64 adresse = lieferanschriftHinzufuegen(kontext_.doc);
        // Zero means that no address was added, so chooser and block stay untouched.
        if (adresse == 0)
            return;
        lieferadressenAnwenden();
        // Shown without counting as the user's choice: the block is written already.
        const QSignalBlocker still(lieferadresse_);
        // The filter was rebuilt above, so it already includes the document's current ids when the
        // value is set. The mark is cleared because a later signal would otherwise pass for a pick
        // and run lieferadresseGewaehlt.
        lieferadresse_->setValue(adresse);
        lieferadresse_->changed = false;
        zeigen();
    });
}

void KundenKopfteil::lieferadresseAusAdresse() {
    geschuetzt(QStringLiteral("Nicht möglich"), [&] {
        if (lieferanschriftAusAdresse(kontext_.doc))
            zeigen();
    });
}

void KundenKopfteil::neuerKundeClick() {
    // Checked here as well as on the button, because this handler can be called directly without a
    // click.
    if (kontext_.form.lreadonly() || kontext_.doc.lreadonly)
        return;
    geschuetzt(QStringLiteral("Nicht möglich"), [&] {
        if (!sales::neuerKunde(kontext_.doc))
            return;
        // The new customer brings its own delivery addresses, so the chooser is restricted anew
        // before the fields are refreshed.
        lieferadressenAnwenden();
        zeigen();
    });
}

void hinweiseZeigen(SalesDocument& doc) {
    // A document without an open header part gives null, and the call ends without a window.
    BelegSeitenKontext* kontext = offeneKopfteile().value(&doc);
    if (!kontext)
        return;
    const Hinweise h = wichtigeHinweise(doc);
    ui::StandardForm2& form = kontext->form;
    if (h.text.isEmpty()) {
        // With no notes left, the form's sub-window is reset, so notes shown earlier do not stay
        // registered there.
        form.setSubform(nullptr);
        return;
    }
    auto* fenster = new HinweisFenster(h, &form);
    fenster->setWindowIcon(form.windowIcon());
    QWidget* rahmen = form.findChild<BelegSeitenrahmen*>();
    // Without a page frame the form's width serves instead, and the window is not moved.
    const int breite = rahmen ? rahmen->width() : form.width();
    fenster->setFixedSize(breite, 150);
    // The window is top-level and needs screen coordinates. In a frame 600 high its top edge lies
    // at 450, so its content ends at the frame's lower edge.
    if (rahmen)
        fenster->move(rahmen->mapToGlobal(QPoint(0, rahmen->height() - 150)));
    form.setSubform(fenster);
    // While the form is still hidden, the window is handed over as its sub-window but not shown
    // here.
    if (form.isVisible())
        fenster->show();
}

}  // namespace mivo::sales::forms
