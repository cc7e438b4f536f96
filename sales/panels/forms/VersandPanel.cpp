/*
 * Builds the shipment page of a document form and passes its actions on to the functions in the
 * versand namespace. The constructor opens the shipment first, then creates the controls through
 * small helpers that file each one in a hash under its field name, and only then binds the
 * lookups, connects the signals and applies the read-only state. Values live in the document
 * session's buffer: an action changes the buffer through a versand function and then has the
 * affected controls read it again. Write protection comes from the document or the form, and the
 * package methods check it themselves as well as the buttons.
 */
#include "sales/panels/forms/VersandPanel.h"

#include "frame/dialogs/MessageService.h"
#include "frame/dialogs/NichtVerfuegbar.h"
#include "frame/errors/Geschuetzt.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "sales/documents/editor/SalesDocument.h"
#include "sales/shipping/Versandseite.h"
#include "schema/Fields.h"
#include "ui/base/BaseCheckBox.h"
#include "ui/base/BaseComboText.h"
#include "ui/base/BaseEdit.h"
#include "ui/base/BaseGrid.h"
#include "ui/base/BaseLabel.h"
#include "ui/base/BaseTextBox.h"
#include "ui/base/Binder.h"
#include "ui/base/CursorTableModel.h"
#include "ui/base/StandardIcons.h"
#include "ui/base/entryparts/LookupRegistry.h"
#include "ui/base/StandardForm2.h"

#include <QCompleter>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QVBoxLayout>

namespace mivo::sales::forms {

using frame::geschuetzt;

namespace {
namespace F = mivo::fields;
namespace A = F::auftrag;
namespace V = F::versand;
namespace D = F::versanddetail;
// The field and table names are plain character constants, while object names, hash keys and
// bindings need a QString; going through one conversion keeps the keys equal.
QString n(const char* name) { return QString::fromUtf8(name); }
const QString kTitel = QStringLiteral("Versand");
constexpr int kZahlBreite = 90;

// The column "Verpackung" suggests the packagings typed before, the most frequently used first.
class VerpackungVorschlag : public QStyledItemDelegate {
public:
    VerpackungVorschlag(db::Database& database, QObject* parent) : QStyledItemDelegate(parent), database_(database) {}
    // Asks for the suggestions each time an editor opens instead of once in the constructor. The
    // completer belongs to the line edit and goes away with it.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (auto* zeile = qobject_cast<QLineEdit*>(editor)) {
            auto* c = new QCompleter(versand::verpackungen(database_), zeile);
            c->setCaseSensitivity(Qt::CaseInsensitive);
            // The list is ordered by use, not alphabetically. A sorted mode would let the
            // completer use binary search, which misses entries in a list that is not in that
            // order.
            c->setModelSorting(QCompleter::UnsortedModel);
            zeile->setCompleter(c);
        }
        return editor;
    }

private:
    db::Database& database_;
};

// Puts several widgets into one grid cell. With strecken the first widget takes the spare width;
// without it a stretch at the end keeps them all at the left in their natural size.
QWidget* reihe(QWidget* eltern, std::initializer_list<QWidget*> teile, bool strecken = false) {
    auto* w = new QWidget(eltern);
    auto* l = new QHBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(4);
    for (QWidget* t : teile)
        l->addWidget(t, strecken && t == *teile.begin() ? 1 : 0);
    if (!strecken)
        l->addStretch(1);
    return w;
}
}  // namespace

// Creates a text box bound to a shipment field, so the shipment cursor must be open by now. A
// breite of 0 leaves the width unlimited.
ui::BaseTextBox* VersandPanel::textfeld(const char* feld, int breite) {
    auto* box = new ui::BaseTextBox(this);
    box->setObjectName(n(feld));
    if (breite > 0)
        box->setMaximumWidth(breite);
    kontext_.form.binder().bind(*box, n(versand::kVersand), n(feld));
    felder_.insert(n(feld), box);
    return box;
}

// Only creates the box and files it in auswahl_; unlike textfeld and memo it does not bind. The
// constructor binds the lookups in one loop later, because some belong to the shipment and others
// to the document.
ui::BaseComboText* VersandPanel::lookup(const char* feld, int typ, int untertyp, const char* anzeige) {
    auto* box = new ui::BaseComboText(this);
    box->setObjectName(n(feld));
    box->settings.ntype = typ;
    box->settings.subtype = untertyp;
    box->settings.canzeigefeld = n(anzeige);
    if (box->textBox())
        box->textBox()->setMinimumWidth(180);
    auswahl_.insert(n(feld), box);
    return box;
}

ui::BaseEdit* VersandPanel::memo(const char* feld) {
    auto* e = new ui::BaseEdit(this);
    e->setObjectName(n(feld));
    e->setMinimumHeight(72);
    e->setMaximumHeight(96);
    kontext_.form.binder().bind(*e, n(versand::kVersand), n(feld));
    bloecke_.insert(n(feld), e);
    return e;
}

VersandPanel::VersandPanel(BelegSeitenKontext& kontext, QWidget* parent) : BelegSeite(parent), kontext_(kontext) {
    setObjectName(QStringLiteral("versand"));
    // The shipment first: the controls bind to it.
    versand::versand(kontext_.doc.session(), kontext_.doc.auftrag(), !schreibgeschuetzt());

    auto* aussen = new QVBoxLayout(this);
    aussen->setContentsMargins(10, 10, 10, 10);
    auto* oben = new QHBoxLayout;
    aussen->addLayout(oben);

    // The shipment.
    auto* sendung = new QGroupBox(QStringLiteral("Sendung"), this);
    auto* s = new QGridLayout(sendung);
    s->setColumnStretch(1, 1);
    // Appends a row by using rowCount() as the next index. Qt reports one row even for an empty
    // grid, so the first field lands in row 1 and row 0 stays empty.
    const auto zeile = [&](QGridLayout* g, const QString& text, QWidget* feld) {
        const int r = g->rowCount();
        g->addWidget(new ui::BaseLabel(text, this), r, 0);
        g->addWidget(feld, r, 1);
    };
    ui::BaseComboText* empfaenger = lookup(V::ver_nadrid, 1, 1, F::adresse::adr_cmatch);  // main addresses only
    zeile(s, QStringLiteral("Empfänger"), empfaenger);
    zeile(s, QStringLiteral("Versandart"), lookup(A::auf_nvsdid, 97, 0, F::versandart::vsd_cbez));
    zeile(s, QStringLiteral("Lieferbedingung"), lookup(A::auf_nlbdid, 96, 0, F::lieferbedingungen::lbd_cbez));
    zeile(s, QStringLiteral("Versanddatum"), textfeld(V::ver_ddatum, 110));
    zeile(s, QStringLiteral("Sendungswert"), reihe(sendung, {textfeld(V::ver_nwert, kZahlBreite), new ui::BaseLabel(QStringLiteral("€"), this)}));
    zeile(s, QStringLiteral("Versicherungswert"),
          reihe(sendung, {textfeld(V::ver_nvwert, kZahlBreite), new ui::BaseLabel(QStringLiteral("€"), this)}));
    zeile(s, QStringLiteral("Gesamtgewicht (kg)"), reihe(sendung, {textfeld(V::ver_ngewicht, kZahlBreite)}));
    zeile(s, QStringLiteral("Anzahl Verpackungen"), reihe(sendung, {textfeld(V::ver_ngesmng, kZahlBreite)}));
    {
        tracking_ = new QToolButton(this);
        tracking_->setObjectName(QStringLiteral("cmdTracking"));
        tracking_->setIcon(ui::standardIcon(*this, QStyle::SP_DriveNetIcon));
        tracking_->setToolTip(QStringLiteral("Sendung verfolgen"));
        // Without a focus policy the button stays out of the tab order, and a click on it leaves
        // the focus in the field being edited.
        tracking_->setFocusPolicy(Qt::NoFocus);
        zeile(s, QStringLiteral("Tracking-Nr."), reihe(sendung, {textfeld(V::ver_ctrack), tracking_}, true));
    }
    auto* flags = new QHBoxLayout;
    // The flags are all shipment fields, so they are bound right here, unlike the lookups.
    for (const auto& [feld, text] : {std::pair{V::ver_lgefahr, "Gefahrgut"}, std::pair{V::ver_lprior, "Priorität"},
                                     std::pair{V::ver_lversichert, "Höherversicherung"}}) {
        auto* h = new ui::BaseCheckBox(n(text), this);
        h->setObjectName(n(feld));
        kontext_.form.binder().bind(*h, n(versand::kVersand), n(feld));
        haken_.insert(n(feld), h);
        flags->addWidget(h);
    }
    flags->addStretch(1);
    s->addLayout(flags, s->rowCount(), 0, 1, 2);
    oben->addWidget(sendung, 1);

    // The address blocks.
    auto* anschriften = new QGroupBox(QStringLiteral("Anschriften"), this);
    auto* b = new QGridLayout(anschriften);
    b->setColumnStretch(1, 1);
    zeile(b, QStringLiteral("Kundenanschrift"), memo(V::ver_mkans));
    anschrift_ = new QToolButton(this);
    anschrift_->setObjectName(QStringLiteral("cmdLieferanschrift"));
    anschrift_->setIcon(ui::standardIcon(*this, QStyle::SP_FileDialogContentsView));
    anschrift_->setToolTip(QStringLiteral("Lieferanschrift"));
    anschrift_->setFocusPolicy(Qt::NoFocus);
    {
        auto* w = new QWidget(anschriften);
        auto* l = new QHBoxLayout(w);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(memo(V::ver_mlans), 1);
        l->addWidget(anschrift_, 0, Qt::AlignTop);
        zeile(b, QStringLiteral("Lieferanschrift"), w);
    }
    zeile(b, QStringLiteral("Spedition"), memo(V::ver_msans));
    // Aligns the captions with the top edge of the tall memo boxes. The null check is needed
    // because row 0 holds no item, see zeile above.
    for (int r = 0; r < b->rowCount(); ++r)
        if (QLayoutItem* it = b->itemAtPosition(r, 0))
            b->setAlignment(it->widget(), Qt::AlignTop);
    oben->addWidget(anschriften, 1);

    // The packages.
    auto* packstuecke = new QGroupBox(QStringLiteral("Verpackungen"), this);
    auto* p = new QVBoxLayout(packstuecke);
    grid_ = new ui::BaseGrid(packstuecke, false);
    grid_->setObjectName(QStringLiteral("grdVersanddetail"));
    // The column order matters below: the delegate, the widths, the stretching column and the cell
    // focused after adding a package all address columns by index.
    grid_->setRecordSource(kontext_.doc.session(), n(versand::kPakete),
                           {{n(D::vdt_creferenznr), n(D::vdt_creferenznr), QStringLiteral("Referenznr.")},
                            {n(D::vdt_nmenge), n(D::vdt_nmenge), QStringLiteral("Anzahl")},
                            {n(D::vdt_cverpack), n(D::vdt_cverpack), QStringLiteral("Verpackung")},
                            {n(D::vdt_minhalt), n(D::vdt_minhalt), QStringLiteral("Inhalt")},
                            {n(D::vdt_ngewicht), n(D::vdt_ngewicht), QStringLiteral("Bruttogewicht")},
                            {n(D::vdt_nlang), n(D::vdt_nlang), QStringLiteral("L (cm)")},
                            {n(D::vdt_nbreit), n(D::vdt_nbreit), QStringLiteral("B (cm)")},
                            {n(D::vdt_nhoch), n(D::vdt_nhoch), QStringLiteral("H (cm)")}});
    // Column 2 is the packaging. A view does not take ownership of its delegate, so the grid is
    // passed as the parent that deletes it.
    grid_->setItemDelegateForColumn(2, new VerpackungVorschlag(kontext_.doc.database(), grid_));
    grid_->horizontalHeader()->setSectionResizeMode(3, QHeaderView::Stretch);
    grid_->setColumnWidth(0, 110);
    grid_->setColumnWidth(2, 130);
    grid_->setMinimumHeight(150);
    p->addWidget(grid_, 1);
    auto* knoepfe = new QHBoxLayout;
    hinzu_ = new QPushButton(ui::standardIcon(*this, QStyle::SP_FileDialogNewFolder), QStringLiteral("Hinzufügen"), packstuecke);
    hinzu_->setObjectName(QStringLiteral("cmdHinzufuegen"));
    loeschen_ = new QPushButton(ui::standardIcon(*this, QStyle::SP_TrashIcon), QStringLiteral("Löschen"), packstuecke);
    loeschen_->setObjectName(QStringLiteral("cmdLoeschen"));
    knoepfe->addWidget(hinzu_);
    knoepfe->addWidget(loeschen_);
    knoepfe->addStretch(1);
    p->addLayout(knoepfe);
    aussen->addWidget(packstuecke, 1);

    // Binding: the recipient to the shipment, shipping method and terms to the document.
    for (auto it = auswahl_.cbegin(); it != auswahl_.cend(); ++it) {
        if (!ui::lookupTypeRow(it.value()->settings.ntype)) {
            it.value()->setEnabled(false);  // a type the registry does not know offers nothing
            continue;
        }
        if (it.key() == n(V::ver_nadrid))
            kontext_.form.binder().bind(*it.value(), n(versand::kVersand), it.key());
        else
            belegFeldBinden(kontext_, it.value(), it.key());
    }
    // Read before the signals are connected, so that the first change is compared with the stored
    // shipping method and not with the initial 0.
    methode_ = kontext_.doc.auftrag().value(n(A::auf_nvsdid)).toInt();

    // value() gives a null pointer for an unknown key, so the lookup must have been created above
    // under exactly this field name.
    connect(auswahl_.value(n(A::auf_nvsdid)), &ui::BaseComboText::changeRaised, this,
            [this] { geschuetzt(kTitel, [this] { versandartVerlassen(); }); });
    connect(felder_.value(n(V::ver_ctrack)), &QLineEdit::editingFinished, this, [this] { trackingPruefen(); });
    connect(tracking_, &QToolButton::clicked, this, [this] {
        geschuetzt(kTitel, [this] {
            if (!versand::sendungVerfolgen(kontext_.doc.session(), kontext_.doc.auftrag()))
                frame::basemsgbox(QStringLiteral("Die Sendungsverfolgung konnte nicht geöffnet werden."), frame::IconExclamation);
        });
    });
    connect(anschrift_, &QToolButton::clicked, this, [this] { geschuetzt(kTitel, [this] { lieferanschriftWaehlen(); }); });
    connect(hinzu_, &QPushButton::clicked, this, [this] { geschuetzt(kTitel, [this] { paketHinzufuegen(); }); });
    connect(loeschen_, &QPushButton::clicked, this, [this] { geschuetzt(kTitel, [this] { paketLoeschen(); }); });
    // Passes on the edited field only; paketBearbeitet decides whether the totals depend on it.
    connect(grid_->cursorModel(), &ui::CursorTableModel::userEdited, this,
            [this](int, const QString& feld) { geschuetzt(kTitel, [this, feld] { paketBearbeitet(feld); }); });
    connect(grid_, &ui::BaseGrid::rowChanged, this, [this](int) { trackingPruefen(); });

    const bool nurLesen = schreibgeschuetzt();
    // The order counts: the two totals are disabled after this call, so they end up disabled
    // whatever it sets on the controls. The closing auffrischen() then sets the buttons according
    // to rows and write protection.
    ui::reinitReadOnly(this, nurLesen);
    grid_->setReadOnly(nurLesen);
    // The totals are worked out, never typed.
    felder_.value(n(V::ver_ngewicht))->setEnabled(false);
    felder_.value(n(V::ver_ngesmng))->setEnabled(false);
    auffrischen();
}

// Either flag is enough: a protected document stays protected in an editable form, and the other
// way round.
bool VersandPanel::schreibgeschuetzt() const { return kontext_.doc.lreadonly || kontext_.form.lreadonly(); }

// The first and later activations are treated alike, since the buffer is shared with the rest of
// the form and may have changed in between.
void VersandPanel::aktivieren(bool /*erstes*/) { auffrischen(); }

// The binder holds the controls of the whole form, so the ancestor test limits the reload to this
// page. The cast goes sideways from the binding interface to the widget and skips controls that
// are not widgets.
void VersandPanel::auffrischen() {
    for (ui::BoundControl* c : kontext_.form.binder().controls())
        if (auto* w = dynamic_cast<QWidget*>(c); w && isAncestorOf(w))
            c->refreshFromCursor();
    // Must come before the button state below, which depends on the row count of the refreshed
    // model.
    grid_->refresh();
    const bool nurLesen = schreibgeschuetzt();
    hinzu_->setEnabled(!nurLesen);
    loeschen_->setEnabled(!nurLesen && grid_->cursorModel()->rowCount() > 0);
    anschrift_->setEnabled(!nurLesen);
    trackingPruefen();
}

// Computes nothing. The buffer must already hold the new totals when this is called.
void VersandPanel::summenZeigen() {
    felder_.value(n(V::ver_ngewicht))->refreshFromCursor();
    felder_.value(n(V::ver_ngesmng))->refreshFromCursor();
}

void VersandPanel::trackingPruefen() {
    // The number as typed counts once the box is left; the button follows the buffer.
    tracking_->setEnabled(versand::trackingMoeglich(kontext_.doc.session(), kontext_.doc.auftrag()));
}

// Compares the number in the buffer with the one last seen: leaving the box with 3 after 3 does
// nothing, going from 3 to 5 triggers the follow-up work and a reload of the page.
void VersandPanel::versandartVerlassen() {
    const qint64 neu = kontext_.doc.auftrag().value(n(A::auf_nvsdid)).toInt();
    if (neu == methode_)
        return;  // left without a change: nothing happens
    // Stored before the follow-up work, so that another change signal raised during the reload
    // finds the same number and returns.
    methode_ = neu;
    versand::versandartGewechselt(kontext_.doc.session(), kontext_.doc.auftrag());
    auffrischen();
}

// The picker is a hook that may be unset; then a message appears and the address stays as it is.
void VersandPanel::lieferanschriftWaehlen() {
    const ui::LookupPicker& picker = ui::lookupPicker();
    if (!picker) {
        frame::nichtVerfuegbar("lookupPicker", QStringLiteral("Adressauswahl nicht verfügbar"), frame::IconExclamation, kTitel);
        return;
    }
    // A dismissed picker yields no value, and an id of 0 or less counts as no choice as well.
    const std::optional<ui::LookupPick> wahl = picker({1, 0, {}, this});
    if (!wahl || wahl->id <= 0)
        return;
    versand::lieferanschriftGewaehlt(kontext_.doc.session(), wahl->id);
    bloecke_.value(n(V::ver_mlans))->refreshFromCursor();
}

// Public and so callable without the button, which is why the write protection is checked again
// here. The new package lives in the buffer until the form is saved.
void VersandPanel::paketHinzufuegen() {
    if (schreibgeschuetzt())
        return;
    versand::paketHinzufuegen(kontext_.doc.session());
    // Refresh first, then synchronise: the grid must know the new row before the selection can
    // move to the cursor's record.
    grid_->refresh();
    grid_->syncToCursor();
    // Puts the focus into the reference number of the new row, so that typing can start at once.
    // Without a current row the index is invalid and the focus stays where it is.
    const QModelIndex zelle = grid_->currentIndex().siblingAtColumn(0);
    if (zelle.isValid()) {
        grid_->setCurrentIndex(zelle);
        grid_->setFocus();
    }
    summenZeigen();
    loeschen_->setEnabled(true);
}

// Deletes the package the cursor stands on, which is the grid's current row.
void VersandPanel::paketLoeschen() {
    if (schreibgeschuetzt())
        return;
    db::Cursor& p = versand::pakete(kontext_.doc.session());
    // With no package under the cursor, or one already deleted, the method ends before it asks the
    // question.
    if (p.eof() || p.bof() || p.isDeleted())
        return;
    // Any answer other than Yes, closing the box included, keeps the package.
    if (frame::basemsgbox(QStringLiteral("Wirklich löschen"), frame::ButtonsYesNo | frame::IconQuestion, QStringLiteral("Löschen")) !=
        frame::ResultYes)
        return;
    versand::paketLoeschen(kontext_.doc.session());
    grid_->refresh();
    grid_->syncToCursor();
    summenZeigen();
    // Counted after the refresh, so deleting the last package disables the button.
    loeschen_->setEnabled(grid_->cursorModel()->rowCount() > 0);
}

// Only quantity and gross weight feed the totals; an edited length or content returns at once. The
// totals are computed in the buffer first and shown afterwards.
void VersandPanel::paketBearbeitet(const QString& feld) {
    if (feld != n(D::vdt_nmenge) && feld != n(D::vdt_ngewicht))
        return;
    versand::summen(kontext_.doc.session());
    summenZeigen();
}

// Registers a factory, not a page: each call creates a new panel that its parent widget owns.
void versandRegistrieren() {
    registerBelegPanel(QStringLiteral("versand"), [](BelegSeitenKontext& k, QWidget* parent) -> BelegSeite* { return new VersandPanel(k, parent); });
}

}  // namespace mivo::sales::forms
