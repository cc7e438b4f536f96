/*
 * Shows and edits an article's supplier rows: a list on top and, below it, bound boxes for the
 * current row. That current row of the session's kArtlief cursor is the state they share; picking
 * a list row moves the cursor, and the boxes follow through the binder. Handlers that change a row
 * end in auffrischen(), which runs the supplier rules, refreshes the boxes, refills the list and
 * sets visibility and locks. While the list is refilled, fuellen_ holds back its selection signal.
 * The constructor only builds the widgets; aktivieren() brings in the article's rows.
 */
#include "articles/forms/LieferantenSeite.h"

#include "articles/forms/ArtikelForm.h"
#include "articles/pages/Lieferantenzeilen.h"
#include "articles/pages/Seitenregeln.h"
#include "articles/PreiseAktualisieren.h"
#include "frame/core/AppContext.h"
#include "frame/dialogs/MessageService.h"
#include "frame/nav/EntryForms.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "platform/db/Value.h"
#include "schema/Fields.h"
#include "ui/base/BaseButton.h"
#include "ui/base/BaseCheckBox.h"
#include "ui/base/BaseComboText.h"
#include "ui/base/BaseEdit.h"
#include "ui/base/BaseLabel.h"
#include "ui/base/BaseTextBox.h"
#include "ui/base/Binder.h"
#include "ui/base/StandardForm2.h"
#include "ui/base/entryparts/LookupRegistry.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>

namespace mivo::articles {

namespace L = mivo::fields::artlief;
namespace A = mivo::fields::artikel;
namespace Ad = mivo::fields::adresse;

namespace {

QString n(const char* name) { return QString::fromUtf8(name); }

ui::BaseButton* knopf(QWidget* parent, const char* name, const QString& text, const QString& tip = {}) {
    auto* b = new ui::BaseButton(text, parent);
    b->setObjectName(n(name));
    b->setToolTip(tip);
    return b;
}

QString geld(const db::Value& v) { return v.toDecimal().toString(2).replace(QLatin1Char('.'), QLatin1Char(',')); }

}  // namespace

// The flag is false only for a new article that has not been saved yet: new and unsaved gives
// false, new and saved gives true, and an existing article gives true whatever lsaved says. It is
// worked out afresh on each call, so it follows the state of the page.
pages::LieferantenSitzung LieferantenSeite::sitzung() const {
    return {kontext_.form.session(), !(kontext_.stand.lneuerdatensatz && !kontext_.stand.lsaved)};
}

// Makes a text box bound to a kArtlief field and files it in `felder` under the field name.
// regeln() fetches boxes there and relies on finding them, so the price fields it names must keep
// being made through this method.
ui::BaseTextBox* LieferantenSeite::kasten(const char* feld, bool einkaufspreis) {
    auto* b = new ui::BaseTextBox(this);
    b->setObjectName(n(feld));
    kontext_.form.binder().bind(*b, pages::kArtlief, n(feld));
    if (einkaufspreis)
        b->setPriceKind(ui::PriceKind::Purchase);
    connect(b, &ui::BaseTextBox::userChanged, this, &LieferantenSeite::auffrischen);
    felder.insert(n(feld), b);
    return b;
}

LieferantenSeite::LieferantenSeite(ArtikelSeitenKontext& kontext, QWidget* parent) : ArtikelSeite(parent), kontext_(kontext) {
    setObjectName(QStringLiteral("lieferant"));
    ui::Binder& binder = kontext_.form.binder();
    auto* l = new QVBoxLayout(this);
    liste = new QTableWidget(this);
    liste->setObjectName(QStringLiteral("Basegrid1"));
    liste->setColumnCount(7);
    liste->setHorizontalHeaderLabels({QStringLiteral("Lieferant"), QStringLiteral("Art-Nr"), QStringLiteral("Preis"),
                                      QStringLiteral("Rabatt"), QStringLiteral("Lieferzeit"), QStringLiteral("ab Menge"),
                                      QStringLiteral("Datum")});
    liste->verticalHeader()->hide();
    liste->setEditTriggers(QAbstractItemView::NoEditTriggers);
    liste->setSelectionBehavior(QAbstractItemView::SelectRows);
    liste->setSelectionMode(QAbstractItemView::SingleSelection);
    liste->setTabKeyNavigation(false);
    liste->setFocusPolicy(Qt::ClickFocus);
    liste->setMaximumHeight(150);
    l->addWidget(liste);
    // Moving between cells of one row is ignored, and so are the changes listeFuellen() causes.
    // Without fuellen_, a refill would select a row, which would refresh the page, which would
    // refill again.
    connect(liste, &QTableWidget::currentCellChanged, this, [this](int zeile, int, int vorher, int) {
        if (!fuellen_ && zeile != vorher)
            zeileGewaehlt(zeile);
    });

    auto* knoepfe = new QHBoxLayout;
    hinzufuegenKnopf = knopf(this, "hinzufuegen", QStringLiteral("Hinzufügen"));
    kopierenKnopf = knopf(this, "kopieren", QStringLiteral("Kopieren"));
    loeschenKnopf = knopf(this, "loeschen", QStringLiteral("Löschen"));
    einkaufKnopf = knopf(this, "einkauf", QStringLiteral("Einkauf"),
                         QStringLiteral("Erstellen Sie eine Preisanfrage, Bestellung, Materialanfrage oder Materialanforderung. "
                                        "Wenn Sie statt dem Artikel selbst die Stücklistenteile bestellen möchten, müssen Sie "
                                        "auf die Schaltfläche Einkauf unten links klicken."));
    verlaufKnopf = knopf(this, "preisverlauf", QString(), QStringLiteral("Preisverlauf"));
    sichernKnopf = knopf(this, "preisesichern", QString(), QStringLiteral("Preise sichern"));
    langKnopf = knopf(this, "langbezeichnung", QString(), QStringLiteral("Langbezeichnung bearbeiten"));
    verlaufKnopf->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    sichernKnopf->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    langKnopf->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    for (QPushButton* b : {verlaufKnopf, sichernKnopf, langKnopf})
        b->setFocusPolicy(Qt::ClickFocus);
    standard = new ui::BaseCheckBox(QStringLiteral("Standardlieferant"), this);
    standard->setObjectName(n(L::arl_lkz));
    standard->setFocusPolicy(Qt::ClickFocus);
    for (QWidget* w : std::initializer_list<QWidget*>{hinzufuegenKnopf, kopierenKnopf, loeschenKnopf, standard, einkaufKnopf,
                                                      verlaufKnopf, sichernKnopf, langKnopf})
        knoepfe->addWidget(w);
    knoepfe->addStretch(1);
    l->addLayout(knoepfe);
    connect(hinzufuegenKnopf, &QPushButton::clicked, this, &LieferantenSeite::hinzufuegen);
    connect(kopierenKnopf, &QPushButton::clicked, this, &LieferantenSeite::kopieren);
    connect(loeschenKnopf, &QPushButton::clicked, this, &LieferantenSeite::loeschen);
    // The check box is not bound: regeln() sets it from arl_lkz and a click comes here.
    // setChecked() does not emit `clicked`, so a refresh does not run the handler.
    connect(standard, &QCheckBox::clicked, this, &LieferantenSeite::standardGeklickt);
    connect(einkaufKnopf, &QPushButton::clicked, this, &LieferantenSeite::einkauf);
    connect(verlaufKnopf, &QPushButton::clicked, this, &LieferantenSeite::preisverlauf);
    connect(sichernKnopf, &QPushButton::clicked, this, &LieferantenSeite::preiseSichern);
    connect(langKnopf, &QPushButton::clicked, this, &LieferantenSeite::langbezeichnung);

    auto* g = new QGridLayout;
    l->addLayout(g);
    int r = 0;
    // Makes a lookup box for an id field. It is filed in `felder` even when its type has no lookup
    // row; in that case it stays unbound and disabled.
    const auto lookup = [&](int typ, const char* feld, const char* anzeige, int subtype = 0) {
        auto* box = new ui::BaseComboText(this);
        box->setObjectName(n(feld));
        box->settings.ntype = typ;
        box->settings.subtype = subtype;
        box->settings.canzeigefeld = n(anzeige);
        if (ui::lookupTypeRow(typ))
            binder.bind(*box, pages::kArtlief, n(feld));
        else
            box->setEnabled(false);
        felder.insert(n(feld), box);
        return box;
    };
    const auto links = [&](const char* caption, QWidget* w) {
        g->addWidget(new ui::BaseLabel(n(caption), this), r, 0);
        g->addWidget(w, r++, 1);
    };
    lieferant = lookup(1, L::arl_nadrid, Ad::adr_cmatch, 2);
    connect(lieferant, &ui::BaseComboText::changeRaised, this, &LieferantenSeite::lieferantGeaendert);
    links("Lieferant", lieferant);
    links("Bestell-Nr.", kasten(L::arl_cartnr));
    waehrung = lookup(92, L::arl_nwaeid, mivo::fields::waehrung::wae_ckbez);
    connect(waehrung, &ui::BaseComboText::changeRaised, this, &LieferantenSeite::auffrischen);
    links("Währung", waehrung);
    g->addWidget(new ui::BaseLabel(QStringLiteral("aktuell"), this), r, 1);
    g->addWidget(new ui::BaseLabel(QStringLiteral("vorher"), this), r++, 2);
    // Builds one row with the current value under "aktuell" and the previous one under "vorher".
    // `preis` marks both boxes as purchase prices; it is false for percentages and dates.
    const auto paar = [&](QLabel* label, const char* jetzt, const char* vorher, bool preis = true) {
        g->addWidget(label, r, 0);
        g->addWidget(kasten(jetzt, preis), r, 1);
        g->addWidget(kasten(vorher, preis), r++, 2);
    };
    // regeln() fills the brackets once the row has a currency; without one the label is hidden.
    listenpreisLabel = new ui::BaseLabel(QStringLiteral("Listenpreis ()"), this);
    paar(listenpreisLabel, L::arl_npreisw, L::arl_npreisw2);
    paar(new ui::BaseLabel(QStringLiteral("EK-Preis €"), this), L::arl_npreis2, L::arl_npreis3);
    paar(new ui::BaseLabel(QStringLiteral("./. Rabatt %"), this), L::arl_nrab, L::arl_nrab2, false);
    paar(new ui::BaseLabel(QStringLiteral("+ LZ per KG in €"), this), L::arl_nlz, L::arl_nlz2);
    paar(new ui::BaseLabel(QStringLiteral("+ Schrottzuschlag per Tonne in €"), this), L::arl_nsz, L::arl_nsz2);
    paar(new ui::BaseLabel(QStringLiteral("+ Teuerungszuschlag %"), this), L::arl_ntz, L::arl_ntz2, false);
    paar(new ui::BaseLabel(QStringLiteral("+ 1. Zuschlag in €:"), this), L::arl_ntza, L::arl_ntza2);
    paar(new ui::BaseLabel(QStringLiteral("+ 2. Zuschlag in €:"), this), L::arl_ntzb, L::arl_ntzb2);
    paar(new ui::BaseLabel(QStringLiteral("EK-Preis € (per Einheit)"), this), L::arl_npreis, L::arl_npreis4);
    paar(new ui::BaseLabel(QStringLiteral("Datum der letzten Preisänderung"), this), L::arl_dpreis, L::arl_dpreis2, false);
    felder.value(n(L::arl_dpreis2))->setFocusPolicy(Qt::ClickFocus);
    // These two can be read but not typed into. `felder` holds widgets of several kinds, so the
    // cast is needed to reach setReadOnly(); both were made by kasten() above, so it succeeds.
    for (const char* f : {L::arl_npreis, L::arl_npreis4})
        qobject_cast<ui::BaseTextBox*>(felder.value(n(f)))->setReadOnly(true);

    // Right column: units, times and descriptions.
    int r2 = 0;
    // Fills columns 3 to 5 beside the left part, with an optional unit text behind the box, and
    // counts its own rows from 0. Qt's default Tab order follows creation, so Tab runs through the
    // left part first.
    const auto rechts = [&](const char* caption, QWidget* w, QWidget* hinten = nullptr) {
        g->addWidget(new ui::BaseLabel(n(caption), this), r2, 3);
        g->addWidget(w, r2, 4);
        if (hinten)
            g->addWidget(hinten, r2, 5);
        ++r2;
    };
    einheit = new ui::BaseLabel(QStringLiteral("Stück"), this);
    einheit->setObjectName(QStringLiteral("einheit"));
    rechts("Preis per", kasten(L::arl_nvpe), einheit);
    rechts("Mindestbestellmenge", kasten(L::arl_nmmenge));
    rechts("Lieferzeit ", kasten(L::arl_nzeit), new ui::BaseLabel(QStringLiteral("Werktage"), this));
    lieferzeit2 = new ui::BaseTextBox(this);
    lieferzeit2->setObjectName(QStringLiteral("lieferzeit2"));
    lieferzeit2->setReadOnly(true);
    rechts("Ø Lieferzeit bisher", lieferzeit2, new ui::BaseLabel(QStringLiteral("Werktage"), this));
    auto* zinfo = new ui::BaseEdit(this);
    zinfo->setObjectName(n(L::arl_mzinfo));
    zinfo->setMaximumHeight(60);
    binder.bind(*zinfo, pages::kArtlief, n(L::arl_mzinfo));
    felder.insert(n(L::arl_mzinfo), zinfo);
    rechts("Zusatzinfo", zinfo);
    rechts("abw. Kurzbezeichnung", kasten(L::arl_ckbez));
    fremdleistung = lookup(2, L::arl_nartid2, A::art_ckbez);
    connect(fremdleistung, &ui::BaseComboText::changeRaised, this, &LieferantenSeite::lieferantGeaendert);
    rechts("Fremdleistung", fremdleistung);
    rechts("EAN des Artikels", kasten(L::arl_cean));
    g->setColumnStretch(6, 1);
    l->addStretch(1);
}

// Puts the cursor on a row of this article before anything is shown, because it may stand on a row
// of another one. Does nothing while either cursor is absent.
void LieferantenSeite::aktivieren(bool erstes) {
    db::Cursor* a = kontext_.artikel();
    db::Cursor* c = kontext_.form.session().cursor(pages::kArtlief);
    if (!a || !c)
        return;
    // The current row stays when it is the article's, else the first of the article.
    const bool eigene = !c->eof() && !c->bof() && !c->isDeleted() && c->value(n(L::arl_nartid)).toInt() == kontext_.artnid;
    if (!eigene)
        c->locate([this](const db::Cursor& z) { return z.value(n(L::arl_nartid)).toInt() == kontext_.artnid; });
    // The ends are tested again because locate() may have moved the cursor. Only the first
    // activation reads the average; a supplier id of 0 or no result leaves the box empty, and 3.5
    // shows as 3,5.
    if (erstes && !c->eof() && !c->bof()) {
        const qint64 lief = c->value(n(L::arl_nadrid)).toInt();
        const std::optional<Decimal> schnitt =
            lief ? pages::lieferzeitSchnitt(kontext_.form.session().database(), kontext_.artnid, lief) : std::nullopt;
        lieferzeit2->setText(schnitt ? schnitt->toString(1).replace(QLatin1Char('.'), QLatin1Char(',')) : QString());
    }
    auffrischen();
}

// The order matters: the supplier rules may change the row, so they run before the boxes and the
// list are filled from it, and regeln() comes last to set the locks by the final values.
void LieferantenSeite::auffrischen() {
    QString cmsg;
    pages::lieferantAuffrischen(sitzung(), cmsg);
    kontext_.form.binder().refresh();
    listeFuellen();
    regeln();
}

// Sets visibility, locks and labels from the current row. Without a usable row `zeile` is false
// and so is `fremd`, which keeps the field reads behind them from running.
void LieferantenSeite::regeln() {
    db::Cursor* c = kontext_.form.session().cursor(pages::kArtlief);
    const bool zeile = c && !c->eof() && !c->bof() && !c->isDeleted();
    // A currency id above 0 counts as foreign currency: id 3 shows the list price row and locks
    // the euro prices arl_npreis2 and arl_npreis3, while id 0 hides that row and leaves them open.
    const bool fremd = zeile && c->value(n(L::arl_nwaeid)).toInt() > 0;
    db::Database& database = kontext_.form.session().database();
    listenpreisLabel->setVisible(fremd);
    felder.value(n(L::arl_npreisw))->setVisible(fremd);
    felder.value(n(L::arl_npreisw2))->setVisible(fremd);
    if (fremd)
        listenpreisLabel->setText(pages::listenpreisLabel(database, c->value(n(L::arl_nwaeid)).toInt()));
    felder.value(n(L::arl_npreis2))->setEnabled(!fremd);
    felder.value(n(L::arl_npreis3))->setEnabled(!fremd);
    kopierenKnopf->setEnabled(zeile);
    felder.value(n(L::arl_npreis4))->setToolTip(pages::legierungsTip(kontext_.form.session()));
    standard->setChecked(zeile && c->value(n(L::arl_lkz)).toBool());
    const db::Cursor* a = kontext_.artikel(false);
    einheit->setText(pages::preisEinheit(database, a ? a->value(n(A::art_neinid)).toInt() : 0));
    // A user who may not change purchase prices sees the page but can use nothing on it.
    const auto& u = frame::appContext().user;
    // One of the two flags is enough to lock. A child of a disabled widget is disabled too, so the
    // setEnabled() calls above have no effect for such a user.
    setEnabled(!u.ldarfnichtekaendern && !u.ldarfnichtekpreis);
}

// Rebuilds the list without moving the cursor: values are read by row number, and the position is
// only remembered to find the line to select. fuellen_ has to be reset on each way out, or picking
// a row would stop working.
void LieferantenSeite::listeFuellen() {
    db::Cursor* c = kontext_.form.session().cursor(pages::kArtlief);
    fuellen_ = true;
    liste->setRowCount(0);
    if (!c) {
        fuellen_ = false;
        return;
    }
    db::Database& database = kontext_.form.session().database();
    const int hier = c->position();
    const int art = c->fieldIndex(n(L::arl_nartid));
    int aktuell = -1;
    for (int r = 0; r < c->rowCount(); ++r) {
        // Skipped rows make list and cursor numbers differ: if cursor row 1 belongs to another
        // article, cursor row 2 becomes list row 1.
        if (!c->isVisible(r) || c->value(r, art).toInt() != kontext_.artnid)
            continue;
        const auto wert = [&](const char* f) { return c->value(r, c->fieldIndex(n(f))); };
        const QString match =
            database
                .scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", Ad::adr_cmatch, Ad::kTable, Ad::adr_nid), {wert(L::arl_nadrid).toInt()})
                .toString()
                .trimmed();
        const QDate datum = wert(L::arl_dpreis).toDate();
        const QStringList zellen{match, wert(L::arl_cartnr).toString().trimmed(), geld(wert(L::arl_npreis)),
                                 geld(wert(L::arl_nrab)), QString::number(wert(L::arl_nzeit).toInt()),
                                 geld(wert(L::arl_nmmenge)), datum.isValid() ? datum.toString(QStringLiteral("dd.MM.yyyy")) : QString()};
        const int z = liste->rowCount();
        liste->insertRow(z);
        for (int k = 0; k < zellen.size(); ++k) {
            auto* it = new QTableWidgetItem(zellen[k]);
            // Keeps the cursor row number with the cell, for zeileGewaehlt() to read back.
            it->setData(Qt::UserRole, r);
            if (wert(L::arl_lkz).toBool()) {
                QFont f = it->font();
                f.setBold(true);
                it->setFont(f);
            }
            liste->setItem(z, k, it);
        }
        if (r == hier)
            aktuell = z;
    }
    liste->resizeColumnsToContents();
    // If the cursor stands on a row that is not listed, no line is selected here.
    if (aktuell >= 0)
        liste->setCurrentCell(aktuell, 0);
    fuellen_ = false;
}

// Moves the cursor to the picked row. festschreiben() runs first, while the cursor still stands on
// the old row. The row number is taken from `it` before auffrischen(), since the refill deletes
// the items.
void LieferantenSeite::zeileGewaehlt(int zeile) {
    db::Cursor* c = kontext_.form.session().cursor(pages::kArtlief);
    const QTableWidgetItem* it = liste->item(zeile, 0);
    if (!c || !it)
        return;
    sitzung().festschreiben(pages::kArtlief);
    c->go(it->data(Qt::UserRole).toInt());
    auffrischen();
}

void LieferantenSeite::hinzufuegen() {
    pages::lieferantHinzufuegen(sitzung(), kontext_.artnid);
    liste->setFocus();
    auffrischen();
}

// Has no row check of its own: regeln() enables the button only when the cursor stands on a row
// that is not deleted.
void LieferantenSeite::kopieren() {
    pages::lieferantKopieren(sitzung());
    liste->setFocus();
    auffrischen();
}

void LieferantenSeite::loeschen() {
    if (frame::basemsgbox(QStringLiteral("Wirklich löschen ?"), frame::ButtonsYesNo | frame::IconQuestion,
                          QStringLiteral("Löschen")) == frame::ResultYes)
        pages::lieferantLoeschen(sitzung());
    liste->setFocus();
    auffrischen();
}

// `an` is the state after the click. Whatever the call makes of it, the refresh at the end sets
// the box again from arl_lkz, so it shows what the row holds.
void LieferantenSeite::standardGeklickt(bool an) {
    setUpdatesEnabled(false);
    // The price step is passed as a callback, so standardlieferantGeklickt() decides whether and
    // when it runs; without an article cursor it does nothing.
    pages::standardlieferantGeklickt(sitzung(), an, [this] {
        if (db::Cursor* a = kontext_.artikel(false))
            pages::vkPreis(kontext_.form.session(), *a);
    });
    setUpdatesEnabled(true);
    auffrischen();
}

void LieferantenSeite::einkauf() {
    auto* form = qobject_cast<ArtikelForm*>(&kontext_.form);
    db::Cursor* c = kontext_.form.session().cursor(pages::kArtlief);
    // Evaluated from left to right: the article is saved before the purchase form opens, and a
    // save that returns false stops here, as does a page hosted by another kind of form. The row
    // is tested after the save.
    if (!form || !form->formSpeichern() || !c || c->eof() || c->bof())
        return;
    // The supplier id comes first and the article id second, the reverse of preisverlauf().
    nav::openEntryForm({QStringLiteral("einkauf_auswahl"), {c->value(n(L::arl_nadrid)).toInt(), kontext_.artnid}, true});
}

// Opens without a supplier row as well, with 0 as the supplier id.
void LieferantenSeite::preisverlauf() {
    db::Cursor* c = kontext_.form.session().cursor(pages::kArtlief);
    const qint64 lief = c && !c->eof() && !c->bof() ? c->value(n(L::arl_nadrid)).toInt() : 0;
    nav::openEntryForm({QStringLiteral("preisverlauf"), {kontext_.artnid, lief}, true});
}

// preise_sichern() gets the cursor on the current row, so the row is checked first and the refresh
// afterwards brings any changes to the screen.
void LieferantenSeite::preiseSichern() {
    db::Cursor* c = kontext_.form.session().cursor(pages::kArtlief);
    if (!c || c->eof() || c->bof() || c->isDeleted())
        return;
    preise_sichern(*c);
    auffrischen();
}

void LieferantenSeite::langbezeichnung() {
    db::Cursor* c = kontext_.form.session().cursor(pages::kArtlief);
    if (!c || c->eof() || c->bof() || c->isDeleted())
        return;
    // The text form gets the name of the field, alias and column joined by a dot, and not its
    // content.
    nav::openEntryForm({QStringLiteral("text"), {pages::kArtlief + QLatin1Char('.') + n(L::arl_mbez)}, true});
    auffrischen();
}

// Handles a change of supplier or of Fremdleistung. The currency step is skipped without a row,
// while the refresh runs in either case.
void LieferantenSeite::lieferantGeaendert() {
    db::Cursor* c = kontext_.form.session().cursor(pages::kArtlief);
    if (c && !c->eof() && !c->bof())
        pages::lieferantenwaehrungUebernehmen(kontext_.form.session(), c->value(n(L::arl_nadrid)).toInt());
    auffrischen();
}

}  // namespace mivo::articles
