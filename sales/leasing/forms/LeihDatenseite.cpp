/*
 * Builds the widgets of the page "Daten", ties them to the header record of the sales document and
 * runs the follow-up steps when a field is left. The constructor only creates and connects
 * widgets; `einrichten` then binds them and stores the number and customer that the leaving steps
 * compare against, so it has to run before the user edits anything. A leaving step writes to the
 * document's cursor first and then has the boxes read it again. The worker list is read separately
 * by `werkerZeigen`, and the worker commands leave the page as a signal carrying their caption.
 */
#include "sales/leasing/forms/LeihDatenseite.h"

#include "frame/errors/Geschuetzt.h"
#include "platform/db/Cursor.h"
#include "sales/documents/editor/SalesDocument.h"
#include "sales/leasing/Leihkopf.h"
#include "sales/leasing/Leihkunde.h"
#include "sales/leasing/Leihspeichern.h"
#include "sales/leasing/Werkerliste.h"
#include "schema/Fields.h"
#include "ui/base/BaseButton.h"
#include "ui/base/BaseComboText.h"
#include "ui/base/BaseEdit.h"
#include "ui/base/BaseLabel.h"
#include "ui/base/BaseTextBox.h"
#include "ui/base/Binder.h"
#include "ui/base/StandardForm2.h"
#include "ui/base/entryparts/LookupRegistry.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>
#include <utility>

namespace mivo::sales::leasing::forms {

using frame::geschuetzt;

namespace F = mivo::fields;
namespace A = F::auftrag;

namespace {
// Decodes as UTF-8 because captions such as "Löschen" pass through here as well as field names; a
// Latin-1 conversion would turn the "ö" into two wrong characters.
QString n(const char* name) { return QString::fromUtf8(name); }
}  // namespace

// Creates the label and the box together and files both under the field name. That key is later
// used to place the label in the grid and to bind the box, so it must be the name of a header
// field. A `breite` of 0 leaves the width unlimited.
ui::BaseTextBox* LeihDatenseite::textfeld(const char* feld, const QString& caption, int breite) {
    auto* l = new ui::BaseLabel(caption, this);
    l->setObjectName(QStringLiteral("lbl_") + n(feld));
    beschriftungen_.insert(n(feld), l);
    auto* box = new ui::BaseTextBox(this);
    box->setObjectName(n(feld));
    if (breite > 0)
        box->setMaximumWidth(breite);
    felder_.insert(n(feld), box);
    return box;
}

// Keeps a reference to `kontext`, which therefore has to outlive the page. No document value is
// read here; the boxes stay unbound until `einrichten`.
LeihDatenseite::LeihDatenseite(sales::forms::BelegSeitenKontext& kontext, QWidget* parent) : QWidget(parent), kontext_(kontext) {
    setObjectName(QStringLiteral("Page1"));
    auto* haupt = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    g->setVerticalSpacing(3);
    haupt->addLayout(g);
    // One grid row holds two label and box pairs: pair `c` takes columns `c * 2` and `c * 2 + 1`,
    // so c = 1 lands in columns 2 and 3. The label is looked up by field name, so the field must
    // have been created before this body runs. Nested calls such as `zeile(2, 0, f, textfeld(f,
    // ...))` meet that, because arguments are evaluated first.
    const auto zeile = [&](int r, int c, const char* feld, QWidget* box) {
        g->addWidget(beschriftungen_.value(n(feld)), r, c * 2);
        g->addWidget(box, r, c * 2 + 1);
    };
    // The counterpart of `textfeld` for selection boxes. `typ` decides in `einrichten` whether the
    // box is bound or disabled; `nummer` may be null for a lookup without a number field, as for
    // the tax.
    const auto lookup = [&](const char* feld, const QString& caption, int typ, const char* anzeige, const char* nummer) {
        auto* l = new ui::BaseLabel(caption, this);
        l->setObjectName(QStringLiteral("lbl_") + n(feld));
        beschriftungen_.insert(n(feld), l);
        auto* box = new ui::BaseComboText(this);
        box->setObjectName(n(feld));
        box->settings.ntype = typ;
        box->settings.canzeigefeld = n(anzeige);
        if (nummer)
            box->settings.cnummerfeld = n(nummer);
        auswahl_.insert(n(feld), box);
        return box;
    };

    ui::BaseTextBox* nr = textfeld(A::auf_cfaufnr, QStringLiteral("Nr."), 160);
    nr->setInputLimit(50);
    zeile(0, 0, A::auf_cfaufnr, nr);
    ui::BaseComboText* kunde = lookup(A::auf_nadrid, QStringLiteral("Kunde"), 1, F::adresse::adr_cmatch, F::adresse::adr_ckdnr);
    zeile(0, 1, A::auf_nadrid, kunde);

    ui::BaseTextBox* ansprech = textfeld(A::auf_cansprech, QStringLiteral("Ansprechpartner"));
    kontakte_ = new QComboBox(this);
    kontakte_->setObjectName(QStringLiteral("cboAnsprech"));
    kontakte_->setFixedWidth(24);
    // The text box and the narrow contact list share one grid cell, so they need a container
    // widget of their own.
    auto* ansprechZeile = new QWidget(this);
    auto* al = new QHBoxLayout(ansprechZeile);
    al->setContentsMargins(0, 0, 0, 0);
    al->setSpacing(2);
    al->addWidget(ansprech, 1);
    al->addWidget(kontakte_);
    zeile(1, 0, A::auf_cansprech, ansprechZeile);
    ui::BaseComboText* ust = lookup(A::auf_nust, QStringLiteral("Umsatzsteuer"), 6, F::umsatzsteuer::ums_cbez, nullptr);
    ust->pflichtfeld = true;
    zeile(1, 1, A::auf_nust, ust);

    zeile(2, 0, A::auf_ckonr, textfeld(A::auf_ckonr, QStringLiteral("Bestell-Nr. (Kunde)")));
    felder_.value(n(A::auf_ckonr))->setInputLimit(50);
    zeile(2, 1, A::auf_nbearb, lookup(A::auf_nbearb, QStringLiteral("Zuständig"), 8, F::person::per_cname, F::person::per_cnummer));
    zeile(3, 0, A::auf_ckostenstelle, textfeld(A::auf_ckostenstelle, QStringLiteral("Kostenstelle (Kunde)")));
    zeile(3, 1, A::auf_deing, textfeld(A::auf_deing, QStringLiteral("Datum"), 110));
    zeile(4, 0, A::auf_dldate, textfeld(A::auf_dldate, QStringLiteral("Arbeitsbeginn"), 110));
    zeile(4, 1, A::auf_dadatum, textfeld(A::auf_dadatum, QStringLiteral("gepl. Arbeitsende"), 110));
    zeile(5, 0, A::auf_cbetreff, textfeld(A::auf_cbetreff, QStringLiteral("Betreff")));

    // The address blocks sit in row 6, directly below the single-line fields in rows 0 to 5. Their
    // labels are aligned to the top because the boxes are several lines high.
    const auto block = [&](const char* feld, const QString& caption, int spalte) {
        auto* l = new ui::BaseLabel(caption, this);
        l->setObjectName(QStringLiteral("lbl_") + n(feld));
        beschriftungen_.insert(n(feld), l);
        auto* box = new ui::BaseEdit(this);
        box->setObjectName(n(feld));
        box->setMaximumHeight(90);
        memos_.insert(n(feld), box);
        g->addWidget(l, 6, spalte * 2, Qt::AlignTop);
        g->addWidget(box, 6, spalte * 2 + 1);
    };
    block(A::auf_mrans, QStringLiteral("Kundenanschrift"), 0);
    block(A::auf_mans, QStringLiteral("Arbeitsstätte:"), 1);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);

    // The workers with their commands beside them.
    auto* unten = new QHBoxLayout;
    haupt->addLayout(unten, 1);
    werker_ = new QTableWidget(0, 3, this);
    werker_->setObjectName(QStringLiteral("grdWerker"));
    werker_->setHorizontalHeaderLabels({QStringLiteral("Werker"), QStringLiteral("Lohnart"), QStringLiteral("Preis per Std.")});
    werker_->setColumnWidth(0, 250);
    werker_->setColumnWidth(1, 260);
    // At least as wide as its caption, which would be cut at the width of its prices.
    werker_->setColumnWidth(2, std::max(70, werker_->horizontalHeader()->fontMetrics().horizontalAdvance(QStringLiteral("Preis per Std.")) + 16));
    werker_->setSelectionBehavior(QAbstractItemView::SelectRows);
    werker_->setSelectionMode(QAbstractItemView::SingleSelection);
    werker_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    werker_->verticalHeader()->hide();
    unten->addWidget(werker_, 1);
    auto* spalte = new QVBoxLayout;
    unten->addLayout(spalte);
    const std::pair<const char*, const char*> befehle[] = {{"Neue Position", "Neue Position anlegen"},
                                                           {"Kopieren", "ausgewählte position kopieren"},
                                                           {"Löschen", "Positionen löschen"},
                                                           {"Suchen", "Nach Position suchen"}};
    for (const auto& [caption, tip] : befehle) {
        auto* b = new ui::BaseButton(n(caption), this);
        // The object name is the caption without its spaces: "Neue Position" becomes "cmdNeue"
        // plus "Position", written as one word.
        b->setObjectName(QStringLiteral("cmd") + n(caption).remove(QLatin1Char(' ')));
        b->setToolTip(n(tip));
        knoepfe_.insert(n(caption), b);
        spalte->addWidget(b);
        // The caption is captured as a copy, since the lambda outlives the loop. The receiver
        // tells the commands apart by this text, so changing a caption changes the command name
        // too.
        connect(b, &QPushButton::clicked, this, [this, c = n(caption)] { emit befehl(c); });
    }
    knoepfe_.value(QStringLiteral("Suchen"))->setAlwaysEnabled(true);
    spalte->addStretch(1);

    // The leaving steps.
    connect(nr, &QLineEdit::textEdited, this, [this] {
        // `textEdited` fires for typing only, not when a refresh sets the text, so loading a
        // number does not mark it as changed.
        nrChanged_ = true;
        nummerGetippt(kontext_.doc);
        kontext_.form.setLchangedreally(true);
    });
    connect(nr, &QLineEdit::editingFinished, this, [this] { geschuetzt(QStringLiteral("Nr."), [this] { nummerVerlassen(); }); });
    connect(kunde, &ui::BaseComboText::changeRaised, this, [this] { geschuetzt(QStringLiteral("Kunde"), [this] { kundeVerlassen(); }); });
    connect(felder_.value(n(A::auf_deing)), &QLineEdit::editingFinished, this, [this] {
        datumVerlassen(kontext_.doc);
        kontext_.form.binder().refresh();
    });
    // Only a value changed by this entry is offered to the positions; a mere leave asks nothing.
    for (const char* f : {A::auf_ckonr, A::auf_ckostenstelle, A::auf_dldate}) {
        ui::BaseTextBox* box = felder_.value(n(f));
        // Each of the three boxes gets its own flag, shared by its two lambdas and released
        // together with the connections.
        auto geaendert = std::make_shared<bool>(false);
        connect(box, &ui::BaseTextBox::userChanged, this, [geaendert] { *geaendert = true; });
        connect(box, &QLineEdit::editingFinished, this, [this, box, f, geaendert] {
            // The flag is cleared before the step runs. If Enter finishes the edit and the focus
            // is lost afterwards, a second `editingFinished` finds false and the positions are not
            // offered the value twice.
            if (std::exchange(*geaendert, false))
                kopfwertVerlassen(box, f);
        });
    }
    connect(ansprech, &QLineEdit::editingFinished, this, [this] { ansprechVerlassen(); });
    // `activated` reports a choice by the user only, so refilling the list in `kontakteFuellen`
    // cannot select a contact.
    connect(kontakte_, QOverload<int>::of(&QComboBox::activated), this, [this](int i) { kontaktGewaehlt(i); });
    kontakte_->installEventFilter(this);
}

// May be called repeatedly: the binding and the comparison values are set up on the first call,
// while the lock of the number box is worked out anew each time.
void LeihDatenseite::einrichten() {
    SalesDocument& doc = kontext_.doc;
    if (!eingerichtet_) {
        eingerichtet_ = true;
        // The map keys are the header field names, so a field added in the constructor is bound
        // here without further code.
        for (auto it = felder_.cbegin(); it != felder_.cend(); ++it)
            sales::forms::belegFeldBinden(kontext_, it.value(), it.key());
        for (auto it = memos_.cbegin(); it != memos_.cend(); ++it)
            sales::forms::belegFeldBinden(kontext_, it.value(), it.key());
        for (auto it = auswahl_.cbegin(); it != auswahl_.cend(); ++it) {
            // A type the registry does not know offers nothing.
            if (!ui::lookupTypeRow(it.value()->settings.ntype))
                it.value()->setEnabled(false);
            else
                sales::forms::belegFeldBinden(kontext_, it.value(), it.key());
        }
        // The starting point for `kundeVerlassen`. With customer 812 loaded, a change signal that
        // still carries 812 is ignored; without this line it would be compared with 0 and treated
        // as a change of customer.
        kundeVorher_ = doc.auftrag().value(n(A::auf_nadrid)).toInt();
        nummerVorher_ = doc.auftrag().value(n(A::auf_cfaufnr)).toString();
    }
    // The number is typed only where allowed, and never on a settled document.
    ui::BaseTextBox* nr = felder_.value(n(A::auf_cfaufnr));
    const bool editierbar = nummerEditierbar(doc);
    nr->setLocked(!editierbar);
    // A locked number box is skipped by the Tab key but can still be clicked, for instance to copy
    // the number.
    nr->setFocusPolicy(editierbar ? Qt::StrongFocus : Qt::ClickFocus);
}

// Rebuilds the list while keeping the user's place. The selection is restored by worker id,
// because row numbers shift with the filter; if that worker is no longer listed, the first row is
// selected. An empty list selects nothing.
void LeihDatenseite::werkerZeigen(const QString& filter) {
    // Both values must be read before the rows are replaced, as the old selection and scroll
    // position are lost afterwards.
    const qint64 vorher = ausgewaehlterWerker();
    const int oben = werker_->rowAt(0);
    werker_->setUpdatesEnabled(false);
    const std::vector<Werker> liste = werkerliste(kontext_.doc.database(), kontext_.doc.aufnid, filter);
    werker_->setRowCount(int(liste.size()));
    int wahl = liste.empty() ? -1 : 0;
    for (int r = 0; r < int(liste.size()); ++r) {
        const Werker& w = liste[size_t(r)];
        auto* name = new QTableWidgetItem(w.werker);
        // The id travels with the item of column 0, which is where `ausgewaehlterWerker` looks for
        // it.
        name->setData(Qt::UserRole, w.adtid);
        werker_->setItem(r, 0, name);
        werker_->setItem(r, 1, new QTableWidgetItem(w.lohnart));
        auto* preis = new QTableWidgetItem(w.preis);
        preis->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        werker_->setItem(r, 2, preis);
        if (w.adtid == vorher)
            wahl = r;
    }
    if (wahl >= 0)
        werker_->selectRow(wahl);
    // Runs after `selectRow`, which may itself scroll. The top position is restored by row index:
    // if row 12 was on top and only 5 rows remain, the view is left alone. `rowAt` gives -1 for an
    // empty table, which the first test excludes.
    if (oben > 0 && oben < werker_->rowCount())
        werker_->scrollToItem(werker_->item(oben, 0), QAbstractItemView::PositionAtTop);
    werker_->setUpdatesEnabled(true);
}

// Selecting a row selects its items in all three columns, so the one in column 0 is picked out.
// Returns 0 when no row is selected.
qint64 LeihDatenseite::ausgewaehlterWerker() const {
    const QList<QTableWidgetItem*> sel = werker_->selectedItems();
    for (QTableWidgetItem* i : sel)
        if (i->column() == 0)
            return i->data(Qt::UserRole).toLongLong();
    return 0;
}

// Returns false when the number is refused or the box does not confirm it; a locked or read-only
// box has nothing to check and returns true.
bool LeihDatenseite::nummerVerlassen() {
    ui::BaseTextBox* nr = felder_.value(n(A::auf_cfaufnr));
    if (nr->isReadOnly() || nr->locked())
        return true;
    db::Cursor& beleg = kontext_.doc.auftrag();
    const QString nummer = nr->text().trimmed();
    // Only a changed number is checked for being free. With "A-17" stored, " A-17 " counts as
    // unchanged because both sides are trimmed.
    if (nummer != nummerVorher_.trimmed() && !nummerFrei(kontext_.doc, nummer)) {
        // The value is refused: the stored number stays, the box keeps the focus.
        beleg.setValue(n(A::auf_cfaufnr), db::Value(nummerVorher_));
        nr->refreshFromCursor();
        nr->setFocus(Qt::OtherFocusReason);
        return false;
    }
    if (!nr->confirm())
        return false;
    // A typed number is saved at once. The comparison value is read back from the document only if
    // the save succeeds, so it keeps matching the number last saved or loaded.
    if (nrChanged_ && leihSpeichern(kontext_.doc)) {
        nummerVorher_ = kontext_.doc.auftrag().value(n(A::auf_cfaufnr)).toString();
        kontext_.form.binder().refresh();
    }
    return true;
}

void LeihDatenseite::kundeVerlassen() {
    ui::BaseComboText* k = auswahl_.value(n(A::auf_nadrid));
    if (k->value() == kundeVorher_)
        return;
    // Updated before the follow-up work, so that another change signal with the same customer
    // raised during the refresh ends at the comparison above.
    kundeVorher_ = k->value();
    k->changed = false;
    kundeGewechselt(kontext_.doc);
    // The contact list still belongs to the previous customer. Clearing the flag keeps
    // `ansprechVerlassen` from matching a name against it until the list is filled again.
    kontakteGebaut_ = false;
    kontext_.form.binder().refresh();
    emit kundeGeaendert();
}

// Fills the list for the customer now in the header. Combo rows and `kontaktListe_` keep the same
// order, which `kontaktGewaehlt` relies on when it uses the row as an index.
void LeihDatenseite::kontakteFuellen() {
    kontaktListe_ = leasing::kontakte(kontext_.doc.database(), kontext_.doc.auftrag().value(n(A::auf_nadrid)).toInt());
    kontakteGebaut_ = true;
    kontakte_->blockSignals(true);
    kontakte_->clear();
    for (const auto& [id, text] : kontaktListe_)
        kontakte_->addItem(text, id);
    // Qt makes the first entry current when items are added to an empty combo box; -1 undoes this
    // so that no contact appears chosen.
    kontakte_->setCurrentIndex(-1);
    kontakte_->blockSignals(false);
}

void LeihDatenseite::kontaktGewaehlt(int index) {
    if (index < 0 || index >= kontaktListe_.size())
        return;
    db::Cursor& beleg = kontext_.doc.auftrag();
    // Id and name are written as a pair, so the header does not combine one contact's id with
    // another's name. The focus then goes to the text box, whose leaving step looks the name up
    // again.
    beleg.setValue(n(A::auf_nadrid3), db::Value(kontaktListe_[index].first));
    beleg.setValue(n(A::auf_cansprech), db::Value(kontaktListe_[index].second));
    ui::BaseTextBox* box = felder_.value(n(A::auf_cansprech));
    box->refreshFromCursor();
    box->setFocus(Qt::OtherFocusReason);
}

void LeihDatenseite::ansprechVerlassen() {
    ui::BaseTextBox* box = felder_.value(n(A::auf_cansprech));
    if (box->isReadOnly())
        return;
    // 0 stands for a name that matches no listed contact. If the list holds 41 with "Einkauf",
    // then "Einkauf " gives 41, while "einkauf" gives 0, since only surrounding spaces are
    // ignored.
    qint64 id = 0;
    if (kontakteGebaut_)
        for (const auto& [kid, text] : kontaktListe_)
            if (text.trimmed() == box->text().trimmed())
                id = kid;
    db::Cursor& beleg = kontext_.doc.auftrag();
    // Writes only on a difference, so merely leaving the box does not touch the record.
    if (beleg.value(n(A::auf_nadrid3)).toInt() != id)
        beleg.setValue(n(A::auf_nadrid3), db::Value(id));
}

void LeihDatenseite::kopfwertVerlassen(ui::BaseTextBox* box, const char* feld) {
    if (box->isReadOnly())
        return;
    geschuetzt(QStringLiteral("Übernehmen"), [&] { inPositionen(kontext_.doc, feld); });
}

bool LeihDatenseite::eventFilter(QObject* watched, QEvent* event) {
    // The filter sees the event before the combo box does, so the list is filled by the time a
    // click opens it. The event is then passed on, as swallowing it would keep the list from
    // opening.
    if (watched == kontakte_ && (event->type() == QEvent::FocusIn || event->type() == QEvent::MouseButtonPress))
        kontakteFuellen();
    return QWidget::eventFilter(watched, event);
}

// Reached only by clicks that no child widget has accepted, such as those on the free area of the
// page.
void LeihDatenseite::mousePressEvent(QMouseEvent* event) {
    QWidget::mousePressEvent(event);
    emit angeklickt();
}

}  // namespace mivo::sales::leasing::forms
