/*
 * Edits an article's sales price, its price rule and the prices of its price groups. The bound
 * boxes write into the cursors "artikel" and "artzusatz", while the group grid is filled by hand
 * from the cursor "curpreise" and writes typed cells back to it. aktivieren applies the price
 * rule, creates "curpreise" if needed and fills the page; after later changes auffrischen reloads
 * the boxes and regeln decides what may be edited. The flag fuellen_ separates cells written by
 * code from cells typed by the user.
 */
#include "articles/forms/VkPreiseSeite.h"

#include "articles/Staffeln.h"
#include "articles/forms/ArtikelForm.h"
#include "articles/forms/ArtikelNeuKalk.h"
#include "articles/forms/Staffelpreisblock.h"
#include "articles/pages/Gruppenpreise.h"
#include "articles/pages/Lieferantenzeilen.h"
#include "articles/pages/Seitenregeln.h"
#include "frame/core/AppContext.h"
#include "frame/dialogs/MessageService.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Value.h"
#include "schema/Fields.h"
#include "ui/base/BaseButton.h"
#include "ui/base/BaseCheckBox.h"
#include "ui/base/BaseLabel.h"
#include "ui/base/BaseTextBox.h"
#include "ui/base/Binder.h"
#include "ui/base/Rollbereich.h"
#include "ui/base/StandardForm2.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QTableWidget>
#include <QVBoxLayout>

namespace mivo::articles {

namespace A = mivo::fields::artikel;
namespace Z = mivo::fields::artzusatz;
namespace G = mivo::fields::preisgrp;

namespace {

QString n(const char* name) { return QString::fromUtf8(name); }
// The order matters: index i holds the price of quantity break i + 1, and aktivieren copies the
// fields into the breaks by that index.
constexpr const char* kStaffelpreise[] = {A::art_nvk1, A::art_nvk2, A::art_nvk3, A::art_nvk4, A::art_nvk5,
                                          A::art_nvk6, A::art_nvk7, A::art_nvk8, A::art_nvk9};
static_assert(std::size(kStaffelpreise) == kStaffelAnzahl);
const QString kArtikel = QStringLiteral("artikel");
const QString kZusatz = QStringLiteral("artzusatz");

Decimal dez(const db::Cursor& c, const char* feld) { return c.value(n(feld)).toDecimal(); }

// A typed number in German or plain notation; none for what is no number.
std::optional<Decimal> zahl(QString text) {
    text = text.trimmed();
    // An emptied field counts as zero, not as invalid input.
    if (text.isEmpty())
        return Decimal();
    // Only a comma marks German notation: "1.234,50" loses its point and becomes "1234.50",
    // whereas "1.234" has no comma and is parsed with the point as the decimal sign.
    if (text.contains(QLatin1Char(',')))
        text = text.remove(QLatin1Char('.')).replace(QLatin1Char(','), QLatin1Char('.'));
    return Decimal::parse(text);
}

QString anzeige(const Decimal& d) { return d.toString(2).replace(QLatin1Char('.'), QLatin1Char(',')); }

// The two purchase price boxes are not bound to a cursor field, so their numeric type with two
// decimals has to be described by hand.
db::FieldMeta geldFeld() {
    db::FieldMeta f;
    f.name = QStringLiteral("ek");
    f.type = db::FieldType::Numeric;
    f.width = 12;
    f.decimals = 2;
    return f;
}

ui::BaseTextBox* kasten(QWidget* parent, const char* name) {
    auto* b = new ui::BaseTextBox(parent);
    b->setObjectName(n(name));
    return b;
}

}  // namespace

VkPreiseSeite::VkPreiseSeite(ArtikelSeitenKontext& kontext, QWidget* parent) : ArtikelSeite(parent), kontext_(kontext) {
    setObjectName(QStringLiteral("vk"));
    ui::Binder& binder = kontext_.form.binder();
    // The inner page frame is low: the page scrolls instead of squeezing its fields.
    auto* aussen = new QVBoxLayout(this);
    aussen->setContentsMargins(0, 0, 0, 0);
    auto* rolle = new ui::Rollbereich(this);
    aussen->addWidget(rolle);
    auto* inhalt = new QWidget(rolle);
    auto* l = new QVBoxLayout(inhalt);
    auto* g = new QGridLayout;
    l->addLayout(g);
    int r = 0;
    // Captures r by reference, so the row is the value of r at the time of the call. The caption
    // goes into column spalte and the widget into the next one; with spalte 2 the purchase price
    // lands in column 3, beside the sales price in column 1.
    const auto zeile = [&](const char* caption, QWidget* w, int spalte = 0) {
        g->addWidget(new ui::BaseLabel(QString::fromUtf8(caption), this), r, spalte);
        g->addWidget(w, r, spalte + 1);
    };
    vkPreis = kasten(this, A::art_nvk);
    binder.bind(*vkPreis, kArtikel, n(A::art_nvk));
    vkPreis->setPriceKind(ui::PriceKind::Sales);
    zeile("VK-Preis (allgemein)", vkPreis);
    ekPreis = kasten(this, "ekpreis");
    ekPreis->setFieldType(geldFeld());
    ekPreis->setPriceKind(ui::PriceKind::Purchase);
    ekPreis->setEnabled(false);
    zeile("EK-Preis", ekPreis, 2);
    ++r;
    lvk = new ui::BaseCheckBox(QStringLiteral("VK-Preis immer neu kalkulieren"), this);
    lvk->setObjectName(n(A::art_lvk));
    lvk->setToolTip(QStringLiteral("VK-Preis wird in Abhängigkeit von den Eingaben (z.B. Breite/Höhe usw.)  und der Stückliste berechnet "));
    binder.bind(*lvk, kArtikel, n(A::art_lvk));
    g->addWidget(lvk, r, 0, 1, 2);
    ekEinheit = kasten(this, "ekpreis2");
    ekEinheit->setFieldType(geldFeld());
    ekEinheit->setPriceKind(ui::PriceKind::Purchase);
    ekEinheit->setEnabled(false);
    zeile("EK-Preis (per Einheit)", ekEinheit, 2);
    ++r;
    lvk2 = new ui::BaseCheckBox(QStringLiteral("VK-Preis aus EK-Preis berechnen"), this);
    lvk2->setObjectName(n(A::art_lvk2));
    lvk2->setToolTip(QStringLiteral("VK-Preis aus dem EK-Preis+Zuschlagsfaktor berechnet "));
    binder.bind(*lvk2, kArtikel, n(A::art_lvk2));
    g->addWidget(lvk2, r++, 0, 1, 2);
    zuschlag = kasten(this, A::art_nkalk);
    binder.bind(*zuschlag, kArtikel, n(A::art_nkalk));
    zeile("Zuschlag Direktverkauf (%)", zuschlag);
    berechnenKnopf = new ui::BaseButton(QStringLiteral("Berechnen"), this);
    berechnenKnopf->setObjectName(QStringLiteral("berechnen"));
    berechnenKnopf->setToolTip(QStringLiteral("aus EK-Preis + Zuschlag berechnen"));
    g->addWidget(berechnenKnopf, r, 2);
    zielpreisKnopf = new ui::BaseButton(QStringLiteral("Zielpreis"), this);
    zielpreisKnopf->setObjectName(QStringLiteral("zielpreis"));
    zielpreisKnopf->setToolTip(QStringLiteral("den Zuschlag anhand eines Zielpreises bestimmen"));
    g->addWidget(zielpreisKnopf, r++, 3);
    vpe = kasten(this, A::art_nvpe);
    binder.bind(*vpe, kArtikel, n(A::art_nvpe));
    zeile("Preis per", vpe);
    ++r;
    minPreis = kasten(this, A::art_nmivk);
    binder.bind(*minPreis, kArtikel, n(A::art_nmivk));
    minPreis->setPriceKind(ui::PriceKind::Sales);
    minPreis->setToolTip(QStringLiteral("Unterhalb dieses Preises wird kein VK-Preis im Vertrieb akzeptiert"));
    zeile("Minimaler VK-Preis ", minPreis);
    keinRabatt = new ui::BaseCheckBox(QStringLiteral("Nicht Rabattfähig"), this);
    keinRabatt->setObjectName(n(Z::arz_lkeinrabatt));
    keinRabatt->setToolTip(QStringLiteral("Allgmeine Rabatte in Angeboten, Aufträgen und Rechnungen werden nicht mehr berücksichtigt"));
    // Unlike the other bound fields of this page, this flag lives in the extension row, hence the
    // other cursor alias.
    binder.bind(*keinRabatt, kZusatz, n(Z::arz_lkeinrabatt));
    g->addWidget(keinRabatt, r++, 2, 1, 2);
    minMenge = kasten(this, A::art_nmime);
    binder.bind(*minMenge, kArtikel, n(A::art_nmime));
    minMenge->setToolTip(QStringLiteral("Unterhalb dieses Wertes wird keine Menge im Vertrieb akzeptiert"));
    zeile("Minimale VK-Menge", minMenge);
    kalkOk = new ui::BaseCheckBox(QStringLiteral("Kalkulation abgeschlossen"), this);
    kalkOk->setObjectName(n(A::art_lkalkok));
    binder.bind(*kalkOk, kArtikel, n(A::art_lkalkok));
    g->addWidget(kalkOk, r++, 2, 1, 2);
    // The widgets use columns 0 to 3; the empty column 4 takes the spare width, so the fields stay
    // together at the left.
    g->setColumnStretch(4, 1);

    gruppen = new QTableWidget(this);
    gruppen->setMinimumHeight(110);
    gruppen->setObjectName(QStringLiteral("Basegrid1"));
    gruppen->verticalHeader()->hide();
    gruppen->setSelectionMode(QAbstractItemView::SingleSelection);
    l->addWidget(gruppen, 1);
    Staffelpreise1 = new Staffelpreisblock(kontext_.form.session(), binder, false, this);
    Staffelpreise1->neuKalk = [this](const Decimal& menge, int staffel) { return artikelNeuKalk(kontext_, menge, staffel); };
    // The grid's column headings are built from the break quantities, so the block needs a way to
    // have the grid laid out again.
    Staffelpreise1->gridrefresh = [this] { gridrefresh(); };
    l->addWidget(Staffelpreise1);
    rolle->setInhalt(inhalt);

    // Held in a replaceable function so that a host can answer without a dialog. The optional
    // keeps a cancelled prompt apart from an empty text, which zahl reads as zero.
    zielpreisFrage = [this](const QString& vorschlag) -> std::optional<QString> {
        bool ok = false;
        const QString t = QInputDialog::getText(this, QStringLiteral("mivo"), QStringLiteral("Bitte Zielpreis vorgeben"),
                                                QLineEdit::Normal, vorschlag, &ok);
        return ok ? std::optional<QString>(t) : std::nullopt;
    };
    connect(vkPreis, &QLineEdit::editingFinished, this, &VkPreiseSeite::vkVerlassen);
    connect(zuschlag, &QLineEdit::editingFinished, this, &VkPreiseSeite::zuschlagVerlassen);
    connect(vpe, &ui::BaseTextBox::userChanged, this, [this] {
        preismethode();
        auffrischen();
    });
    // The two rules exclude each other: ticking one clears the other in the cursor, and
    // auffrischen then brings the cleared flag into its box. Here the price method also runs after
    // unticking, while the handler of lvk2 runs it only after ticking.
    connect(lvk, &ui::BaseCheckBox::userChanged, this, [this] {
        db::Cursor* a = kontext_.artikel(false);
        if (a && lvk->isChecked())
            a->setValue(n(A::art_lvk2), false);
        if (a)
            pages::vkPreis(kontext_.form.session(), *a);
        auffrischen();
    });
    connect(lvk2, &ui::BaseCheckBox::userChanged, this, [this] {
        db::Cursor* a = kontext_.artikel(false);
        if (a && lvk2->isChecked()) {
            a->setValue(n(A::art_lvk), false);
            pages::vkPreis(kontext_.form.session(), *a);
        }
        auffrischen();
    });
    connect(berechnenKnopf, &QPushButton::clicked, this, &VkPreiseSeite::berechnen);
    connect(zielpreisKnopf, &QPushButton::clicked, this, &VkPreiseSeite::zielpreis);
    connect(gruppen, &QTableWidget::cellChanged, this, &VkPreiseSeite::zelleGeaendert);
    connect(gruppen, &QTableWidget::currentCellChanged, this, [this] { zellenFreigeben(); });
}

// Either of the two user restrictions is enough to take away the right to change sales prices.
bool VkPreiseSeite::keinVkRecht() const {
    const auto& u = frame::appContext().user;
    return u.ldarfnichtvkaendern || u.ldarfnichtpreis;
}

bool VkPreiseSeite::gesperrt() const { return kontext_.lsperre || kontext_.form.lreadonly(); }

// Recalculates the general price only while one of the two rules is set. Without a rule the price
// in the cursor stays as it was typed or last calculated.
void VkPreiseSeite::preismethode() {
    db::Cursor* a = kontext_.artikel(false);
    if (a && (a->value(n(A::art_lvk)).toBool() || a->value(n(A::art_lvk2)).toBool()))
        pages::vkPreis(kontext_.form.session(), *a);
}

void VkPreiseSeite::aktivieren(bool) {
    db::Cursor* a = kontext_.artikel();
    if (!a)
        return;
    // Must run before the group prices are built, because they start from art_nvk and would
    // otherwise be derived from an outdated general price.
    preismethode();
    db::DataSession& s = kontext_.form.session();
    // Built only while the session has no such cursor, so group prices typed earlier survive when
    // the user leaves the page and returns.
    if (!s.cursor(pages::kCurpreise)) {
        const Staffeln staffeln = [&] {
            Staffeln st{};
            for (int i = 0; i < kStaffelAnzahl; ++i)
                st[std::size_t(i)].preis = a->value(kStaffelpreise[i]).toDecimal();
            return st;
        }();
        pages::curpreiseAnlegen(s, pages::gruppenpreiseBilden(s.database(), kontext_.artnid, dez(*a, A::art_nvk),
                                                              dez(*a, A::art_nek), staffeln));
    }
    // Without a result both purchase price boxes keep what they show.
    if (const std::optional<pages::EkAnzeige> ek = pages::ekPreisAnzeige(s.database(), kontext_.artnid)) {
        ekPreis->setValue(db::Value::numeric(ek->ek, 2));
        ekEinheit->setValue(db::Value::numeric(ek->ekEinheit, 2));
    }
    gridrefresh();
    Staffelpreise1->refreshTotal();
    auffrischen();
}

void VkPreiseSeite::auffrischen() {
    // The boxes are reloaded before regeln runs, since regeln builds on the read-only state it
    // finds in the price box.
    kontext_.form.binder().refresh();
    Staffelpreise1->refreshTotal();
    regeln();
}

void VkPreiseSeite::regeln() {
    const db::Cursor* a = kontext_.artikel(false);
    const bool flags = a && (a->value(n(A::art_lvk)).toBool() || a->value(n(A::art_lvk2)).toBool());
    const bool recht = !keinVkRecht();
    // Under a price rule the general price is a calculated value, so the box is open only when
    // neither flag is set and the user holds the right.
    vkPreis->setEnabled(!flags && recht);
    // This can only tighten the state: a box that is already read-only stays so even when the page
    // is not locked.
    vkPreis->setReadOnly(vkPreis->isReadOnly() || gesperrt());
    for (QWidget* w : std::initializer_list<QWidget*>{lvk, lvk2, zuschlag, vpe, minPreis, minMenge})
        w->setEnabled(recht);
    // Calculating by hand makes sense only without a rule and with a surcharge; for an article
    // with a surcharge of 0 the button stays disabled.
    berechnenKnopf->setEnabled(!flags && a && !dez(*a, A::art_nkalk).isZero() && recht);
    zielpreisKnopf->setEnabled(!gesperrt() && recht);
    auto* form = qobject_cast<ArtikelForm*>(&kontext_.form);
    // The box shows only inside an ArtikelForm that has a rights function and only if that
    // function grants the right; any other host hides it.
    kalkOk->setVisible(form && form->rechte() && form->rechte()(kontext_.stand.ckey, 68));
    Staffelpreise1->setBearbeitbar(!gesperrt() && recht);
    zellenFreigeben();
}

void VkPreiseSeite::gridrefresh() {
    db::Cursor* c = kontext_.form.session().cursor(pages::kCurpreise);
    const db::Cursor* a = kontext_.artikel(false);
    // Without group rows or without an article there is nothing to lay out, so the grid is hidden
    // and shown again by a later successful run.
    if (!c || c->rowCount() == 0 || !a) {
        gruppen->hide();
        return;
    }
    Staffeln st{};
    // Only the quantities are filled in here; they serve the column headings, while the prices
    // come from "curpreise". Index 0 reads art_nmeng1.
    for (int i = 0; i < kStaffelAnzahl; ++i)
        st[std::size_t(i)].menge = a->value(QStringLiteral("art_nmeng%1").arg(i + 1)).toDecimal();
    auto* form = qobject_cast<ArtikelForm*>(&kontext_.form);
    // A host that is not an ArtikelForm has no opening options, and the page then behaves as if
    // lpreis were set.
    const bool lpreis = !form || form->oeffnung().lpreis;
    const QString einheit = pages::einheitText(kontext_.form.session().database(), a->value(n(A::art_neinid)).toInt());
    const QStringList koepfe = pages::gruppenSpalten(st, einheit, lpreis);
    fuellen_ = true;
    // Remembered before clear drops the current cell; without a current row Qt returns -1, which
    // becomes 0.
    const int aktuell = std::max(0, gruppen->currentRow());
    gruppen->clear();
    gruppen->setColumnCount(int(koepfe.size()));
    gruppen->setHorizontalHeaderLabels(koepfe);
    gruppen->setRowCount(c->rowCount());
    const QString preis = QStringLiteral("preis");
    for (int r = 0; r < c->rowCount(); ++r) {
        // A group with a discount or a surcharge has derived prices and gets a grey background.
        // With both at zero it is a manual group and stays white, the same test zellenFreigeben
        // uses for editing.
        const bool berechnet = !c->value(r, c->fieldIndex(n(G::pgp_nrab))).toDecimal().isZero() ||
                               !c->value(r, c->fieldIndex(n(G::pgp_nzu))).toDecimal().isZero();
        auto* name = new QTableWidgetItem(c->value(r, c->fieldIndex(QStringLiteral("preisgruppe"))).toString().trimmed());
        name->setFlags(name->flags() & ~Qt::ItemIsEditable);
        gruppen->setItem(r, 0, name);
        for (int k = 1; k < koepfe.size(); ++k) {
            // Column 1 shows the field preis, and each further column a break price: column 2
            // shows preis1, column 3 preis2. zelleGeaendert has to use the same mapping.
            const QString feld = k == 1 ? preis : preis + QString::number(k - 1);
            auto* it = new QTableWidgetItem(anzeige(c->value(r, c->fieldIndex(feld)).toDecimal()));
            it->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            it->setBackground(berechnet ? QColor(228, 228, 228) : QColor(Qt::white));
            gruppen->setItem(r, k, it);
        }
    }
    gruppen->resizeColumnsToContents();
    // The former row is limited to the rows that exist now: with 3 rows left, a former row 5
    // becomes row 2. Column 1 is the first price column.
    gruppen->setCurrentCell(std::min(aktuell, c->rowCount() - 1), 1);
    gruppen->show();
    fuellen_ = false;
    zellenFreigeben();
}

// Only a manual group's prices can be typed, by a user with sales-price rights.
void VkPreiseSeite::zellenFreigeben() {
    const db::Cursor* c = kontext_.form.session().cursor(pages::kCurpreise);
    if (!c)
        return;
    // Changing an item's flags makes the table emit cellChanged, which zelleGeaendert would
    // otherwise take for a typed price.
    fuellen_ = true;
    const bool recht = !keinVkRecht() && !gesperrt();
    for (int r = 0; r < gruppen->rowCount() && r < c->rowCount(); ++r) {
        const bool manuell = c->value(r, c->fieldIndex(n(G::pgp_nrab))).toDecimal().isZero() &&
                             c->value(r, c->fieldIndex(n(G::pgp_nzu))).toDecimal().isZero();
        // Starts at column 1, as the group name in column 0 is never editable.
        for (int k = 1; k < gruppen->columnCount(); ++k)
            if (QTableWidgetItem* it = gruppen->item(r, k))
                it->setFlags(manuell && recht ? it->flags() | Qt::ItemIsEditable : it->flags() & ~Qt::ItemIsEditable);
    }
    fuellen_ = false;
}

// Takes a typed price from the grid into "curpreise". Changes made while fuellen_ is set, in the
// name column or beyond the cursor's rows are ignored.
void VkPreiseSeite::zelleGeaendert(int zeile, int spalte) {
    db::Cursor* c = kontext_.form.session().cursor(pages::kCurpreise);
    if (fuellen_ || !c || spalte < 1 || zeile >= c->rowCount())
        return;
    const QString feld = spalte == 1 ? QStringLiteral("preis") : QStringLiteral("preis%1").arg(spalte - 1);
    const std::optional<Decimal> wert = zahl(gruppen->item(zeile, spalte)->text());
    // Both branches rewrite the cell's text, which emits cellChanged again; the flag stops this
    // method from calling itself.
    fuellen_ = true;
    if (!wert) {
        frame::basemsgbox(QStringLiteral("Bitte geben Sie einen gültigen Preis ein."), frame::IconExclamation);
        // The cursor was not touched, so it still has the last valid price to put back into the
        // cell.
        gruppen->item(zeile, spalte)->setText(anzeige(c->value(zeile, c->fieldIndex(feld)).toDecimal()));
    } else {
        // The cell is rewritten from the rounded value, so grid and cursor agree on two decimals.
        // If rescaling yields no value, the price becomes zero.
        const Decimal gerundet = wert->rescaled(2).value_or(Decimal());
        c->setValue(zeile, c->fieldIndex(feld), db::Value::numeric(gerundet, 2));
        gruppen->item(zeile, spalte)->setText(anzeige(gerundet));
    }
    fuellen_ = false;
}

void VkPreiseSeite::vkVerlassen() {
    db::Cursor* c = kontext_.form.session().cursor(pages::kCurpreise);
    const db::Cursor* a = kontext_.artikel(false);
    if (!c || !a)
        return;
    // The new price is read from the article cursor and not from the box, so the box must have
    // written its entry before this runs.
    pages::rabattgruppenNachVk(*c, dez(*a, A::art_nvk));
    gridrefresh();
}

void VkPreiseSeite::zuschlagVerlassen() {
    // Comes before the refresh, so that under a rule the boxes already show the price that follows
    // from the new surcharge.
    preismethode();
    auffrischen();
}

void VkPreiseSeite::berechnen() {
    db::Cursor* a = kontext_.artikel(false);
    if (!a)
        return;
    // Derives the price from purchase price, price unit and surcharge as they stand in the cursor,
    // and stores it with two decimals.
    a->setValue(n(A::art_nvk),
                db::Value::numeric(pages::vkAusEk(dez(*a, A::art_nek), dez(*a, A::art_nvpe), dez(*a, A::art_nkalk)), 2));
    // The value was set in the cursor, past the bound box, so the box has to be told to read it
    // again.
    vkPreis->refreshFromCursor();
}

void VkPreiseSeite::zielpreis() {
    db::Cursor* a = kontext_.artikel(false);
    if (!a)
        return;
    const QString jetzt = anzeige(dez(*a, A::art_nvk));
    const std::optional<QString> antwort = zielpreisFrage ? zielpreisFrage(jetzt) : std::nullopt;
    // Without an answer the current general price is the target, and the surcharge is worked out
    // from it. Text that is no number counts as a target of zero.
    const Decimal ziel = zahl(antwort.value_or(jetzt)).value_or(Decimal());
    const std::optional<Decimal> neu = pages::zuschlagFuerZielpreis(ziel, dez(*a, A::art_nek), dez(*a, A::art_nvpe));
    // No surcharge can be derived from a purchase price of zero; the method then ends before
    // anything is written.
    if (!neu) {
        frame::basemsgbox(QStringLiteral("Der EK-Preis darf nicht 0 sein!"), frame::IconStop, QStringLiteral("Achtung"));
        return;
    }
    a->setValue(n(A::art_nkalk), db::Value(*neu));
    zuschlag->refreshFromCursor();
    // The new surcharge changes the general price only under a price rule. Without one the price
    // stays, and the refresh that follows enables the Berechnen button once the surcharge is not
    // zero.
    preismethode();
    auffrischen();
}

}  // namespace mivo::articles
