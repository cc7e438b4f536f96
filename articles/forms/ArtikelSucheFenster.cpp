/*
 * Builds the article search window and runs it: the inputs are gathered into one criteria value,
 * the rows found go into the table model, and the buttons or a double click act on one row of that
 * model. Copy, revision and delete need a completed search first, because no row counts as current
 * before it. The command buttons are enabled by the current folder key in the application context;
 * opening a row may change that key, while the new, copy and delete paths put it back. Copy and
 * delete search again afterwards, so the list follows the change.
 */
#include "articles/forms/ArtikelSucheFenster.h"

#include "articles/forms/ArtikelSucheDienste.h"
#include "articles/forms/ArtikelSucheModell.h"
#include "frame/core/AppContext.h"
#include "frame/core/GlobalSettings.h"
#include "frame/core/LocalSettings.h"
#include "frame/dialogs/MessageService.h"
#include "frame/dialogs/NichtVerfuegbar.h"
#include "frame/errors/UserError.h"
#include "frame/rights/Rights.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "schema/Fields.h"
#include "ui/base/BaseComboText.h"
#include "frame/nav/EntryForms.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QIcon>
#include <QTableView>

namespace F = mivo::fields;

namespace mivo::articles {

namespace {

// The settings path of the four check boxes; the choice of the extra search field is stored
// without it.
const QString kPfad = QStringLiteral("artsuch");
const QString kKeinRecht = QStringLiteral("Sie haben keine Berechtigung für diesen Vorgang");
const QString kKeinRechtTitel = QStringLiteral("Keine Berechtigung");

bool recht(const QString& key, int right) { return frame::berechtigung(key, right); }
// Only the exact text "1" switches this on, and a missing setting counts as off. It sets
// nurMaterial in the criteria and keeps auswaehlen from changing the folder key.
bool aufteilung() { return frame::getglobsetting(QStringLiteral("aufteilung_artikel"), QStringLiteral("0")) == u"1"; }
// Returns nothing, so a void caller can report the missing routine and leave in one return
// statement.
void dienstFehlt(const char* hook, const QString& was) {
    frame::nichtVerfuegbar(hook, QStringLiteral("%1 nicht verfügbar").arg(was), frame::IconExclamation);
}

// Restores the current folder key on every way out.
struct KeyZurueck {
    // Read when the object is created, so the guard must be declared before the first change of
    // the key.
    QString vorher = frame::appContext().nav.akt_ckey;
    ~KeyZurueck() { frame::appContext().nav.akt_ckey = vorher; }
};

// The marker columns show their image centred in the cell.
class MarkerDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Paints in two steps: the style draws the cell with icon and text taken out, which leaves
    // background and selection, then the image goes on top in the middle. Left to the style, the
    // image would sit at the decoration position beside the text.
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QStyleOptionViewItem o = option;
        initStyleOption(&o, index);
        const QPixmap bild = index.data(Qt::DecorationRole).value<QPixmap>();
        o.icon = QIcon();
        o.features &= ~QStyleOptionViewItem::HasDecoration;
        o.text.clear();
        QApplication::style()->drawControl(QStyle::CE_ItemViewItem, &o, painter);
        // A row without a marker delivers no image and keeps just the background.
        if (!bild.isNull())
            painter->drawPixmap(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, bild.size(), option.rect), bild);
    }
};

}  // namespace

ArtikelSucheFenster::ArtikelSucheFenster(const ui::FormSetup& setup, const Aufruf& aufruf, QWidget* parent)
    : StandardForm(setup, parent), aufruf_(aufruf) {
    setObjectName(QString::fromUtf8(kName));
    setWindowTitle(QStringLiteral("Artikel  suchen"));
    if (aufruf.lborder)
        setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint);
    else
        setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setModal(aufruf.lauswahl);

    auto* haupt = new QVBoxLayout(this);
    auto* oben = new QHBoxLayout;
    haupt->addLayout(oben);
    auto* links = new QGridLayout;
    oben->addLayout(links, 3);
    auto* mitte = new QGridLayout;
    oben->addLayout(mitte, 3);
    auto* rechts = new QVBoxLayout;
    oben->addLayout(rechts, 2);

    auto zeile = [&](QGridLayout* g, const QString& caption, QWidget* w, int row) {
        auto* l = new QLabel(caption, this);
        l->setBuddy(w);
        g->addWidget(l, row, 0);
        g->addWidget(w, row, 1);
    };
    auto box = [&](QGridLayout* g, const QString& caption, int row) {
        auto* e = new QLineEdit(this);
        zeile(g, caption, e, row);
        return e;
    };
    nummer_ = box(links, QStringLiteral("Nr.:"), 0);
    bestell_ = box(links, QStringLiteral("Bestell-Nr.:"), 1);
    kurztext_ = box(links, QStringLiteral("Kurzbezeichnung:"), 2);
    langtext_ = box(links, QStringLiteral("Langbezeichnung:"), 3);
    zeichnung_ = box(links, QStringLiteral("Zeichnung-Nr.:"), 4);
    altNr_ = box(links, QStringLiteral("Alte Artikel-Nr.:"), 5);
    abmessungen_ = box(mitte, QStringLiteral("Abmessungen:"), 0);

    kunde_ = new ui::BaseComboText(this);
    kunde_->setObjectName(QStringLiteral("Kunde"));
    kunde_->settings.ntype = 1;
    kunde_->settings.canzeigefeld = F::adresse::adr_cmatch;
    zeile(mitte, QStringLiteral("Kunde:"), kunde_, 1);
    feld_ = new QComboBox(this);
    zeile(mitte, QStringLiteral("Weiteres Suchfeld"), feld_, 2);
    wert_ = box(mitte, QStringLiteral("Wert:"), 3);
    material_ = new ui::BaseComboText(this);
    material_->setObjectName(QStringLiteral("Material"));
    material_->settings.ntype = 6002;
    material_->settings.filter = QLatin1String(F::artikel::art_nfert) + QStringLiteral("=0");
    material_->settings.canzeigefeld = F::artikel::art_ckbez;
    zeile(mitte, QStringLiteral("Material:"), material_, 4);
    auto* katZeile = new QHBoxLayout;
    // Read-only because the text merely shows the folder; the search filters by ordner_. Both must
    // be changed together.
    kategorie_ = new QLineEdit(this);
    kategorie_->setReadOnly(true);
    auto* katKnopf = new QPushButton(QStringLiteral("..."), this);
    katKnopf->setFixedWidth(32);
    katZeile->addWidget(kategorie_);
    katZeile->addWidget(katKnopf);
    mitte->addWidget(new QLabel(QStringLiteral("Kategorie:"), this), 5, 0);
    mitte->addLayout(katZeile, 5, 1);

    auto* pruefen = new QGridLayout;
    rechts->addLayout(pruefen);
    // Restores a box from its setting and ties it to the search. The signal is clicked, which
    // setChecked does not emit, so restoring neither saves nor searches. A user's click saves "1"
    // or "0" and then searches at once with the new state.
    auto haken = [&](const QString& caption, const QString& key, int row) {
        auto* c = new QCheckBox(caption, this);
        c->setChecked(frame::getsetting(key, QStringLiteral("0"), kPfad).toString() == u"1");
        connect(c, &QCheckBox::clicked, this, [this, key](bool on) {
            frame::savesetting(key, on ? QStringLiteral("1") : QStringLiteral("0"), kPfad);
            search();
        });
        pruefen->addWidget(c, row, 0);
        return c;
    };
    // The second text is the storage key. It equals the caption for the first two boxes, yet
    // changing it would lose the saved state, while a new caption alone would not.
    innerhalb_ = haken(QStringLiteral("Innerhalb des Feldes suchen"), QStringLiteral("Innerhalb des Feldes suchen"), 0);
    ausblenden_ = haken(QStringLiteral("Nicht verwendbare ausblenden"), QStringLiteral("Nicht verwendbare ausblenden"), 1);
    bearbeiter_ = haken(QStringLiteral("Bearbeitung anzeigen"), QStringLiteral("BearbeiterAnzeigen"), 2);
    bearbeiter_->setObjectName(QStringLiteral("chk_bearbeiter"));
    adresse_ = haken(QStringLiteral("Kunde anzeigen"), QStringLiteral("KundeAnzeigen"), 3);
    adresse_->setObjectName(QStringLiteral("chk_adresse"));
    suchen_ = new QPushButton(QStringLiteral("Suche starten"), this);
    suchen_->setDefault(true);
    leeren_ = new QPushButton(QStringLiteral("Felder leeren"), this);
    erweitert_ = new QPushButton(QStringLiteral("Erweitere Auswahl starten"), this);
    // Offered to the picker alone, because its result goes into nauswahl and closes the window.
    erweitert_->setVisible(aufruf.lauswahl);
    for (QPushButton* b : {suchen_, leeren_, erweitert_})
        rechts->addWidget(b);
    rechts->addStretch();

    anzahl_ = new QLabel(this);
    anzahl_->setObjectName(QStringLiteral("lblRecordCount"));
    haupt->addWidget(anzahl_);
    modell_ = new ArtikelSucheModell(this);
    grid_ = new QTableView(this);
    grid_->setModel(modell_);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSortingEnabled(false);
    grid_->verticalHeader()->hide();
    // Columns 0 and 1 hold the markers. A view does not take ownership of its delegates, so the
    // grid is passed as their parent to have them deleted with it.
    for (int c = 0; c < 2; ++c)
        grid_->setItemDelegateForColumn(c, new MarkerDelegate(grid_));
    // Stays hidden until the first successful search.
    grid_->setVisible(false);
    haupt->addWidget(grid_, 1);
    auto* unten = new QHBoxLayout;
    neu_ = new QPushButton(QStringLiteral("Neu"), this);
    kopieren_ = new QPushButton(QStringLiteral("Kopieren"), this);
    revision_ = new QPushButton(QStringLiteral("Revision"), this);
    loeschen_ = new QPushButton(QStringLiteral("Löschen"), this);
    for (QPushButton* b : {neu_, kopieren_, revision_, loeschen_})
        unten->addWidget(b);
    unten->addStretch();
    haupt->addLayout(unten);
    // These three need a row to work on and appear after the first successful search; "Neu" needs
    // none and is visible from the start.
    for (QPushButton* b : {kopieren_, revision_, loeschen_})
        b->setVisible(false);

    // The extra field list: every non-integer field of the article table, by caption.
    if (const db::Catalog* cat = session().database().catalog())
        if (const db::TableMeta* meta = cat->table(QStringLiteral("artikel")))
            felder_ = suchFelder(*meta);
    // The empty entry means no extra field. It must stay first, since felderLeeren selects index 0
    // to reach it.
    feld_->addItem(QString(), QString());
    // A saved field that is no longer in the list matches nothing, and the empty entry stays
    // selected.
    const QString gespeichert = frame::getsetting(QStringLiteral("artsuchFeld"), QString()).toString();
    for (const SuchFeld& f : felder_) {
        // A field without a caption shows its field name. The name is also the item's data, which
        // the criteria and the saved setting use in place of the shown text.
        feld_->addItem(f.caption.isEmpty() ? f.field : f.caption, f.field);
        if (f.field.compare(gespeichert, Qt::CaseInsensitive) == 0)
            feld_->setCurrentIndex(feld_->count() - 1);
    }
    // Emitted for the user's choice only, so clearing the fields by code leaves the saved choice
    // alone, and it is back at the next opening.
    connect(feld_, &QComboBox::activated, this, [this](int i) {
        frame::savesetting(QStringLiteral("artsuchFeld"), feld_->itemData(i).toString());
    });

    connect(suchen_, &QPushButton::clicked, this, &ArtikelSucheFenster::search);
    connect(leeren_, &QPushButton::clicked, this, &ArtikelSucheFenster::felderLeeren);
    connect(erweitert_, &QPushButton::clicked, this, &ArtikelSucheFenster::erweiterteAuswahl);
    connect(neu_, &QPushButton::clicked, this, &ArtikelSucheFenster::neu);
    connect(kopieren_, &QPushButton::clicked, this, [this] { kopieren(false); });
    connect(revision_, &QPushButton::clicked, this, [this] { kopieren(true); });
    connect(loeschen_, &QPushButton::clicked, this, &ArtikelSucheFenster::loeschen);
    connect(grid_, &QTableView::doubleClicked, this, [this](const QModelIndex& i) { auswaehlen(i.row()); });
    connect(katKnopf, &QPushButton::clicked, this, [this] {
        const auto& wahl = artikelSucheDienste().ordnerWaehlen;
        if (!wahl)
            return dienstFehlt("ordnerWaehlen", QStringLiteral("Die Kategorieauswahl"));
        // A pure folder choice, without the number range check. Cancelling also drops an earlier
        // choice: the id becomes 0 and the text empty.
        const auto o = wahl(false, this);
        ordner_ = o ? o->id : 0;
        kategorie_->setText(o ? o->text : QString());
    });
    befehleFreigeben();
    resize(1100, 640);
}

ArtikelSucheFenster::~ArtikelSucheFenster() = default;

// Both the main Return key and the keypad's Enter start the search when they reach the form. They
// are not passed on, so the base form does not act on them as well.
void ArtikelSucheFenster::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        search();
        return;
    }
    StandardForm::keyPressEvent(event);
}

// Takes a snapshot of all inputs, so the query and the list built from it work with the same
// values even if a field changes later.
ArtikelSuchKriterien ArtikelSucheFenster::kriterien() const {
    ArtikelSuchKriterien k;
    k.nummer = nummer_->text();
    k.bestellNummer = bestell_->text();
    k.kurztext = kurztext_->text();
    k.langtext = langtext_->text();
    k.zeichnung = zeichnung_->text();
    k.alteNummer = altNr_->text();
    k.abmessungen = abmessungen_->text();
    k.kunde = kunde_->value();
    k.material = material_->value();
    k.kategorie = ordner_;
    k.feld = feld_->currentData().toString();
    k.wert = wert_->text();
    k.innerhalb = innerhalb_->isChecked();
    k.nichtVerwendbareAusblenden = ausblenden_->isChecked();
    k.bearbeitung = bearbeiter_->isChecked();
    k.kundeAnzeigen = adresse_->isChecked();
    // The user's flag is a prohibition, so it is turned round here.
    k.preiseSehen = !frame::appContext().user.ldarfnichtpreis;
    k.nurMaterial = aufteilung();
    return k;
}

// Checks the right, queries, and only then touches the window. If the query throws, the error is
// reported and the former list, its count and the buttons stay as they were.
void ArtikelSucheFenster::search() {
    if (!recht(QStringLiteral("S1_0"), 12)) {
        frame::basemsgbox(kKeinRecht, frame::IconExclamation, kKeinRechtTitel);
        return;
    }
    // The same criteria go to the query and to the model.
    const ArtikelSuchKriterien k = kriterien();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        auto zeilen = artikelSuchen(session().database(), k);
        QApplication::restoreOverrideCursor();
        // The count has to be taken before the next line moves the rows away.
        anzahl_->setText(anzahlText(int(zeilen.size())));
        modell_->setze(std::move(zeilen), k);
    } catch (...) {
        QApplication::restoreOverrideCursor();
        frame::reportError(QStringLiteral("Die Artikelsuche ist fehlgeschlagen."), std::current_exception(), QStringLiteral("artsuch.search"));
        return;
    }
    // Widths come from the contents, so this has to follow the filling of the model.
    grid_->resizeColumnsToContents();
    // The marker columns keep the width their header needs.
    for (int c = 0; c < 2; ++c)
        grid_->horizontalHeader()->setSectionResizeMode(c, QHeaderView::Fixed);
    grid_->setVisible(true);
    // Selecting the row also makes it the current one, so copy, revision and delete have a target
    // without a click.
    if (modell_->rowCount() > 0)
        grid_->selectRow(0);
    // Set after success only; a later search that fails does not take it back, as the earlier list
    // is still shown.
    gesucht_ = true;
    for (QPushButton* b : {kopieren_, revision_, loeschen_})
        b->setVisible(true);
    // The folder key may have changed since the last call, for instance by opening a row.
    befehleFreigeben();
}

// Empties the inputs without searching; the list and the four check boxes keep their state.
void ArtikelSucheFenster::felderLeeren() {
    for (QLineEdit* e : {nummer_, bestell_, kurztext_, langtext_, zeichnung_, altNr_, abmessungen_, wert_, kategorie_})
        e->clear();
    // Without this the next search would still filter by a folder that is no longer shown.
    ordner_ = 0;
    kunde_->setValue(0);
    material_->setValue(0);
    feld_->setCurrentIndex(0);
}

// Works from the folder key at the moment of the call and does not follow later changes by itself.
// For "Neu" this is a first check only: neu() asks again with the key of the folder chosen.
void ArtikelSucheFenster::befehleFreigeben() {
    const QString key = frame::appContext().nav.akt_ckey;
    neu_->setEnabled(recht(key, 1));
    kopieren_->setEnabled(recht(key, 10));
    revision_->setEnabled(recht(key, 46));
    loeschen_->setEnabled(recht(key, 3));
}

// Null before the first completed search. The row belongs to the model's present list, so use the
// pointer before searching again.
const ArtikelTreffer* ArtikelSucheFenster::aktuell() const {
    return gesucht_ ? modell_->zeile(grid_->currentIndex().row()) : nullptr;
}

// A picker returns the id and ends here, before any folder key or right is considered. Otherwise
// the article form opens for the row.
void ArtikelSucheFenster::auswaehlen(int row) {
    const ArtikelTreffer* t = modell_->zeile(row);
    if (!t)
        return;
    if (aufruf_.lauswahl) {
        // Set before accept(), so the opener finds the result once the window has closed.
        nauswahl = t->id;
        accept();
        return;
    }
    frame::AppContext& ctx = frame::appContext();
    // Moves the folder key to suit the row: fert 0 gives S1_1, fert 1 gives S1_3, and another
    // value leaves the key alone. No guard is used here, so the new key remains after the return.
    if (!aufteilung()) {
        if (t->fert == 0)
            ctx.nav.akt_ckey = QStringLiteral("S1_1");
        else if (t->fert == 1)
            ctx.nav.akt_ckey = QStringLiteral("S1_3");
    }
    if (!recht(QStringLiteral("S1_0"), 24)) {
        frame::basemsgbox(kKeinRecht, frame::IconExclamation, kKeinRechtTitel);
        return;
    }
    // Right 24 decides whether the form opens at all, right 2 whether it can be edited: a user
    // with 24 but not 2 gets it read-only. Both are asked for S1_0, not for the key set above.
    const bool readOnly = !recht(QStringLiteral("S1_0"), 2);
    nav::openEntryForm({QStringLiteral("artikel"), {t->id}, false, readOnly});
}

void ArtikelSucheFenster::neu() {
    // Covers every exit below, including the refusals after the key has been switched.
    const KeyZurueck zurueck;
    const auto& wahl = artikelSucheDienste().ordnerWaehlen;
    if (!wahl)
        return dienstFehlt("ordnerWaehlen", QStringLiteral("Die Kategorieauswahl"));
    const auto o = wahl(true, this);
    // A cancelled dialog and a folder with id 0 are treated alike.
    if (!o || o->id == 0) {
        frame::basemsgbox(QStringLiteral("Sie haben keine Kategorie gewählt"), frame::IconStop);
        return;
    }
    // The form is opened while the chosen folder's key is current; the old key returns when this
    // method ends.
    frame::appContext().nav.akt_ckey = o->key;
    if (!recht(o->key, 1)) {
        frame::basemsgbox(QStringLiteral("Sie haben für diesen Vorgang keine Berechtigung"), frame::IconStop, kKeinRechtTitel);
        return;
    }
    // Id 0 stands where auswaehlen passes an existing article's id; the folder and the article
    // kind derived from its type follow.
    nav::openEntryForm({QStringLiteral("artikel"), {0, o->id, artNachOrdnerTyp(o->typ)}, false, false});
}

// Serves both buttons; the flag is handed to the routine and also picks the wording when none is
// registered.
void ArtikelSucheFenster::kopieren(bool revision) {
    const ArtikelTreffer* t = aktuell();
    if (!t)
        return;
    const auto& k = artikelSucheDienste().kopieren;
    if (!k)
        return dienstFehlt("kopieren", revision ? QStringLiteral("Die Revision") : QStringLiteral("Das Kopieren"));
    const KeyZurueck zurueck;
    // The result is not evaluated: the search below runs whether or not a copy was made.
    k(t->id, eintragTypNachArt(t->fert), revision);
    search();
}

void ArtikelSucheFenster::loeschen() {
    const ArtikelTreffer* t = aktuell();
    if (!t)
        return;
    const auto& l = artikelSucheDienste().loeschen;
    if (!l)
        return dienstFehlt("loeschen", QStringLiteral("Das Löschen"));
    // The routine may change the folder key; the guard puts it back, but only after the search
    // below.
    const KeyZurueck zurueck;
    l(t->id);
    // Replaces the model's rows, so t must not be used from here on.
    search();
}

void ArtikelSucheFenster::erweiterteAuswahl() {
    const auto& e = artikelSucheDienste().erweiterteAuswahl;
    if (!e)
        return dienstFehlt("erweiterteAuswahl", QStringLiteral("Die erweiterte Auswahl"));
    // Overwrites the opener's preset even when the navigator was cancelled. The window is accepted
    // with -1 in that case, so the opener must look at the value and not just at the dialog
    // result.
    nauswahl = e(aufruf_.ntype, aufruf_.nsubtype, this);
    accept();
}

}  // namespace mivo::articles
