/*
 * Edits one purchase position on three tab pages. Handlers change the session's position row by
 * the rule that belongs to the input and then call auffrischen(), which recalculates the row and
 * shows it again. Since other code moves the same cursor, pos() puts it back on this position
 * before the row is used. beleg_ and einstellungen_ decide which parts appear, and pricechanged
 * gathers price-relevant input until beforeSave() passes it to the saving code. The dimensions
 * page and the receipt part are built when first shown, so their widgets may be touched only
 * behind the flags massGebaut_ and lieferteileGebaut_.
 */
#include "purchase/positions/forms/PositionForm.h"
#include "frame/dialogs/NichtVerfuegbar.h"
#include "purchase/positions/forms/Formfeld.h"

#include "articles/MaterialForm.h"
#include "articles/MengeBerechnen.h"
#include "frame/core/AppContext.h"
#include "frame/core/GlobalSettings.h"
#include "frame/dialogs/MessageService.h"
#include "frame/errors/Geschuetzt.h"
#include "frame/procs/Werktage.h"
#include "frame/forms/AuswahlDialog.h"
#include "frame/nav/EntryForms.h"
#include "frame/nav/Subsystems.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/LiveRows.h"
#include "platform/db/SqlText.h"
#include "platform/db/StoredValues.h"
#include "purchase/Betraege.h"
#include "purchase/BestellJournal.h"
#include "purchase/PositionSpeichern.h"
#include "purchase/Preiseintrag.h"
#include "purchase/Verknuepfungen.h"
#include "purchase/positions/Artikelanlage.h"
#include "purchase/positions/Artikelvorschlaege.h"
#include "purchase/positions/Aufteilung.h"
#include "purchase/positions/Auftragszuordnung.h"
#include "purchase/positions/Editoreinstellungen.h"
#include "purchase/positions/Rechnungsbezug.h"
#include "purchase/positions/Kontopruefung.h"
#include "purchase/positions/Lieferantendaten.h"
#include "purchase/positions/Mengenregeln.h"
#include "purchase/positions/PositionOeffnen.h"
#include "purchase/positions/Positionsgruppen.h"
#include "purchase/positions/Stuecklistenpreis.h"
#include "purchase/positions/Stuecklistenzeile.h"
#include "purchase/positions/Teillieferungen.h"
#include "purchase/positions/Zeugnisoption.h"
#include "purchase/positions/forms/TeillieferForm.h"
#include "schema/Fields.h"
#include "stock/StockRecords.h"
#include "stock/StockSettings.h"
#include "ui/base/BaseButton.h"
#include "ui/base/BaseCheckBox.h"
#include "ui/base/BaseCombo.h"
#include "ui/base/BaseComboArtikel.h"
#include "ui/base/BaseComboText.h"
#include "ui/base/BaseEdit.h"
#include "ui/base/BaseLabel.h"
#include "ui/base/BaseTextBox.h"
#include "ui/base/entryparts/LookupRegistry.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QRadioButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTableWidget>
#include <QHeaderView>
#include <QTimer>
#include <QVBoxLayout>

#include <tuple>
#include <utility>

namespace mivo::purchase::positions::forms {

namespace F = mivo::fields;
namespace B = F::bestelldetails;
namespace A = F::auftrag;
namespace R = F::artikel;

namespace {

QString n(const char* name) { return QString::fromUtf8(name); }

// The navigator as picker; without it "Auswahl nicht verfügbar" and nothing picked.
std::optional<ui::LookupPick> navigatorWahl(int ntype, const QString& suche, QWidget* parent) {
    return ui::navigatorPick({ntype, 0, suche, parent});
}


}  // namespace

// The order of the steps matters. beleg_ and einstellungen_ are read while the pages are built,
// kalk_ is dereferenced by auffrischen(), and the packing list needs the box that aufbauen()
// creates. If opening or init() fails, the constructor returns early and geoeffnet_ stays false.
PositionForm::PositionForm(const ui::FormSetup& setup, qint64 nid, qint64 nbesid, qint64 nbdtid2, QWidget* parent) : StandardForm2(setup, parent) {
    setObjectName(QStringLiteral("bestellpos"));
    PositionGeoeffnet r;
    // The result is declared outside the guarded call so that it can be tested afterwards, also
    // when the call ended with an error.
    frame::geschuetzt(QStringLiteral("Position öffnen"), [&] { r = positionOeffnen(session(), nid, nbesid, nbdtid2); });
    if (!r.ok)
        return;
    bdtid_ = r.bdtid;
    nbdtid() = bdtid_;
    einstellungen_ = editoreinstellungen();
    beleg_ = belegdaten(session().database(), r.besid);
    kalk_ = std::make_unique<articles::Kalkulation>(session());
    setWindowTitle(r.titel);
    titleLabel()->hide();
    setMainCursor(n(B::kTable));
    aufbauen();
    verpackungsListeBauen();
    if (!init())
        return;
    // The answer of verpackungAnwenden() decides whether the quantity may be typed. verpackung()
    // and artikelUebernehmen() set the lock in the same way, since packs or article may change it.
    menge->setLocked(verpackungAnwenden(session(), beleg_));
    auffrischen();
    geoeffnet_ = true;
}

PositionForm::~PositionForm() = default;

// Often called only for its side effect: the functions that take the session work on the cursor's
// current row, so a bare pos() before them selects this position. The reference is to the cursor,
// not to a copy of the row, and its values change when the cursor moves. The cursor must exist;
// auffrischen() tests that before its first call.
db::Cursor& PositionForm::pos() {
    db::Cursor& c = *session().cursor(n(B::kTable));
    c.locateById(bdtid_);
    return c;
}

namespace {

ui::BaseTextBox* feld(ui::StandardForm2& form, QGridLayout* g, int zeile, int spalte, const QString& beschriftung, const char* field, int breite = 110) {
    return gebundenesFeld(form, *g, zeile, spalte, beschriftung, n(B::kTable), field, breite);
}

// A caption and an unbound label beside it. The text is set by code, so the binder's refresh does
// not touch it.
ui::BaseLabel* anzeige(QGridLayout* g, int zeile, int spalte, const QString& beschriftung, const QString& name) {
    g->addWidget(new ui::BaseLabel(beschriftung, g->parentWidget()), zeile, spalte);
    auto* l = new ui::BaseLabel(QString(), g->parentWidget());
    l->setObjectName(name);
    l->setMinimumWidth(90);
    g->addWidget(l, zeile, spalte + 1);
    return l;
}

}  // namespace

// Creates and binds the lookup box but leaves placing it to the caller. The field name becomes the
// object name; a second box on the same field has to be renamed, as lieferteileBauen() does for
// the provision place.
ui::BaseComboText* PositionForm::nachschlagen(QWidget* box, int typ, const char* table, const char* field, const char* shown) {
    auto* b = new ui::BaseComboText(box);
    b->setObjectName(n(field));
    b->settings.ntype = typ;
    b->settings.ctable = n(table);
    b->settings.canzeigefeld = n(shown);
    binder().bind(*b, n(B::kTable), n(field));
    return b;
}

// Both lists run in parallel: the text at an index is shown for the value at the same index, and
// the value is what the field stores.
ui::BaseCombo* PositionForm::liste(QWidget* seite, const char* field, const QStringList& texte, const QVariantList& werte) {
    auto* box = new ui::BaseCombo(seite);
    box->setObjectName(n(field));
    box->setRowSource(texte, werte);
    binder().bind(*box, n(B::kTable), n(field));
    // A changed unit or form changes the weight and the price units: the prices follow.
    connect(box, &ui::BaseCombo::userChanged, this, [this] {
        // Set outside the guarded call, so the mark remains even when the recalculation fails.
        pricechanged = true;
        frame::geschuetzt(QStringLiteral("Abmessungen"), [this] { massVerlassen(); });
    });
    return box;
}

void PositionForm::aufbauen() {
    seiten_ = new QTabWidget(this);
    seiten_->setObjectName(QStringLiteral("seiten"));
    auto* artikel = new QWidget(this);
    artikelSeite(artikel);
    seiten_->addTab(artikel, QStringLiteral("Artikel"));
    // "Abmessungen" and the receipt part of "Lieferung" get their parts when first shown:
    // nothing on them can be typed before, and what they show is read as the position stands
    // then. The order link above the receipt is there from the start (the split shows on it).
    massSeite_ = new QWidget(this);
    seiten_->addTab(massSeite_, QStringLiteral("Abmessungen"));
    lieferSeite_ = new QWidget(this);
    lieferSeite(lieferSeite_);
    seiten_->addTab(lieferSeite_, QStringLiteral("Lieferung"));
    // Each page change ends up in seiteBauen(), which returns at once when the page has nothing
    // left to build.
    connect(seiten_, &QTabWidget::currentChanged, this, [this](int index) { seiteBauen(seiten_->widget(index)); });
    contentLayout()->addWidget(seiten_);

    auto* knoepfe = new QHBoxLayout;
    aufteilen = new ui::BaseButton(QStringLiteral("Aufteilen"), this);
    aufteilen->setObjectName(QStringLiteral("cmdAufteilen"));
    aufteilen->setVisible(beleg_.art != 3);
    wscad = new ui::BaseButton(QStringLiteral("WS-Cad"), this);
    wscad->setObjectName(QStringLiteral("cmdWscad"));
    neuePos = new ui::BaseButton(QStringLiteral("Neue Position"), this);
    neuePos->setObjectName(QStringLiteral("cmdNeuePosition"));
    for (ui::BaseButton* b : {aufteilen, wscad, neuePos})
        knoepfe->addWidget(b);
    knoepfe->addStretch(1);
    contentLayout()->addLayout(knoepfe);

    connect(aufteilen, &QPushButton::clicked, this, [this] {
        frame::geschuetzt(QStringLiteral("Aufteilen"), [this] {
            // The dialog splits the quantity the editor holds, typed or stored.
            nav::openEntryForm({QStringLiteral("bdtaufteil"), {bdtid_, beleg_.besid, pos().value(n(B::bdt_nmenge)).toDecimal().toString()}, true});
            // It stored the links in a session of its own: the editor's buffer reads them anew.
            if (db::Cursor* links = session().cursor(n(F::auftragbestell::kTable)))
                links->requery();
            // The link check: the links' shares follow the quantity again.
            pos();
            bestellAufteilen(session(), bdtid_, false);
            const QString bedient = bedienteAuftraege(session().database(), bdtid_);
            // The text of the served orders is written only when it differs, so a split that
            // changed nothing leaves the field untouched.
            if (pos().value(n(B::bdt_mauftrag)).toString() != bedient)
                pos().setValue(n(B::bdt_mauftrag), db::Value::memo(bedient));
            auffrischen();
        });
    });
    connect(wscad, &QPushButton::clicked, this, [this] {
        // A part chosen in the WS-Cad search gives the text, the number texts and the price.
        QVariantMap teil;
        // If the search returns false or its result has no `cartikel`, the position keeps its
        // texts and prices.
        if (!nav::runSubsystem(QStringLiteral("wscad2"), {}, teil) || !teil.contains(QStringLiteral("cartikel")))
            return;
        db::Cursor& c = pos();
        c.setValue(n(B::bdt_mpos), db::Value::memo(teil.value(QStringLiteral("cartikel")).toString()));
        // The same number goes into both text fields and, below, the same price into both price
        // fields, rounded to two decimals. A key missing from the result gives an empty text or 0.
        for (const char* feld : {B::bdt_mtext, B::bdt_mtext2})
            c.setValue(n(feld), db::Value::memo(teil.value(QStringLiteral("cnr")).toString()));
        for (const char* feld : {B::bdt_npreis, B::bdt_npreis2})
            c.setValue(n(feld), db::Value::numeric(teil.value(QStringLiteral("npreis")).toDouble(), 2));
        auffrischen();
    });
    connect(neuePos, &QPushButton::clicked, this, [this] { frame::geschuetzt(QStringLiteral("Neue Position"), [this] { neuePosition(); }); });
    resize(900, 600);
}

// The parts share the grid through Raster, whose z is the next free row; each part that adds rows
// moves it on. The order of these calls is therefore the order on screen, and a new part goes
// where its rows should appear. Supplier data and certificates are the exception: they sit at
// fixed rows in columns 6 and 7.
void PositionForm::artikelSeite(QWidget* seite) {
    Raster r{seite, new QGridLayout(seite)};
    artikelzeileAufbauen(r);
    gruppeAufbauen(r);
    artikelnummerVerbinden();
    texteAufbauen(r);
    mengeUndEinheitenAufbauen(r);
    verpackungAufbauen(r);
    preiseAufbauen(r);
    preisKnoepfeAufbauen(r);
    lieferantendatenAufbauen(r);
    zeugnisAufbauen(r);
    // Without the group row the parts fill rows 0 to 12, so z is 13 here and row 17 takes the
    // spare height. The stretch keeps the rows together at the top.
    r.g->setRowStretch(r.z + 4, 1);
}

// The first row: position number, the article number box, the lookup box and the newer chooser.
void PositionForm::artikelzeileAufbauen(Raster& r) {
    posnr = feld(*this, r.g, r.z, 0, QStringLiteral("PositionsNr"), B::bdt_npos, 70);
    posnr->setLocked(true);
    // The number is only shown: the box is locked and cannot take the focus, so Tab does not stop
    // at it.
    posnr->setFocusPolicy(Qt::NoFocus);
    // The number box and the lookup box; without the number box ("artikelnr" "0") the lookup
    // box takes its place, widened, and is the first field the Tab key reaches.
    artikelnrLabel = new ui::BaseLabel(QStringLiteral("Art.Nr."), r.seite);
    r.g->addWidget(artikelnrLabel, r.z, 2);
    // This box is not bound to a field. The row stores the article's id, and
    // artikelnummerVerlassen() turns the typed number into it, while auffrischen() turns the id
    // back into the number.
    artikelnr = new ui::BaseTextBox(r.seite);
    artikelnr->setObjectName(QStringLiteral("txtArtikelnr"));
    artikelnr->setMaximumWidth(160);
    r.g->addWidget(artikelnr, r.z, 3);
    artikelSuche = nachschlagen(r.seite, einstellungen_.artikelTyp, R::kTable, B::bdt_nartid, R::art_ckbez);
    artikelSuche->textBox()->setMinimumWidth(einstellungen_.artikelnummer ? 200 : 320);
    if (einstellungen_.artikelnummer)
        r.g->addWidget(artikelSuche, r.z, 4);
    else
        r.g->addWidget(artikelSuche, r.z, 2, 1, 3);
    // The number box is hidden rather than left out, because auffrischen() writes the article's
    // number into it with either setting.
    artikelnrLabel->setVisible(einstellungen_.artikelnummer);
    artikelnr->setVisible(einstellungen_.artikelnummer);
    connect(artikelSuche, &ui::BaseComboText::changeRaised, this, [this] {
        if (!artikelSuche->changed)
            return;
        // The flag is cleared before the work starts. A changeRaised that comes while the article
        // is entered or the form refreshed is then not taken for a second choice.
        artikelSuche->changed = false;
        frame::geschuetzt(QStringLiteral("Artikel"), [this] {
            artikelUebernehmen(artikelSuche->value());
            auffrischen();
        });
    });
    neuArtikel = new ui::BaseButton(QStringLiteral("+"), r.seite);
    neuArtikel->setObjectName(QStringLiteral("cmdNeuerArtikel"));
    neuArtikel->setToolTip(QStringLiteral("neuen Artikel anlegen"));
    neuArtikel->setMaximumWidth(32);
    r.g->addWidget(neuArtikel, r.z, 5, Qt::AlignLeft);
    // The newer article chooser lies over the number and the lookup box where the settings ask.
    artikelWahl = new ui::BaseComboArtikel(r.seite);
    artikelWahl->setObjectName(QStringLiteral("basecombo_artikel"));
    // Chooser and lookup box are bound to the same field, so whichever of them is visible shows
    // the position's article.
    binder().bind(*artikelWahl, n(B::kTable), n(B::bdt_nartid));
    r.g->addWidget(artikelWahl, r.z++, 2, 1, 3);
    artikelWahl->setVisible(einstellungen_.neueArtikelauswahl);
    if (einstellungen_.neueArtikelauswahl)
        for (QWidget* w : std::initializer_list<QWidget*>{artikelnrLabel, artikelnr, artikelSuche})
            w->hide();
    connect(artikelWahl, &ui::BaseComboArtikel::userChanged, this, [this] {
        if (!artikelWahl->changed)
            return;
        artikelWahl->changed = false;
        frame::geschuetzt(QStringLiteral("Artikel"), [this] { artikelGewaehlt(); });
    });
}

// The document's position groups under "baumeinkauf"; hidden without groups.
void PositionForm::gruppeAufbauen(Raster& r) {
    // Without the setting nothing is created and no grid row is used.
    if (!einstellungen_.positionsgruppen)
        return;
    gruppeLabel = new ui::BaseLabel(QStringLiteral("Gruppe"), r.seite);
    r.g->addWidget(gruppeLabel, r.z, 0);
    QStringList texte;
    QVariantList werte;
    for (const Positionsgruppe& p : positionsgruppen(session().database(), beleg_.besid)) {
        texte << p.name;
        werte << p.id;
    }
    gruppe = new ui::BaseCombo(r.seite);
    gruppe->setObjectName(n(B::bdt_npogid));
    gruppe->setRowSource(texte, werte);
    binder().bind(*gruppe, n(B::kTable), n(B::bdt_npogid));
    r.g->addWidget(gruppe, r.z++, 1, 1, 2);
    // A document without groups hides caption and box, but the binding and the grid row remain.
    gruppeLabel->setVisible(!texte.isEmpty());
    gruppe->setVisible(!texte.isEmpty());
}

// A new article, and the article number: looked up when left, suggested while typed.
void PositionForm::artikelnummerVerbinden() {
    connect(neuArtikel, &QPushButton::clicked, this, [this] { frame::geschuetzt(QStringLiteral("Neuer Artikel"), [this] { neuenArtikelAnlegen(); }); });
    connect(artikelnr, &QLineEdit::editingFinished, this, [this] {
        // Moving into the suggestion list enters no article.
        if (vorschlaege && vorschlaege->isVisible() && vorschlaege->hasFocus())
            return;
        frame::geschuetzt(QStringLiteral("Artikel"), [this] { artikelnummerVerlassen(); });
    });
    // One single-shot timer serves all keystrokes. Starting a running timer begins its interval
    // anew, so while the user types quickly the search runs only once, kVorschlagVerzoegerungMs
    // after the last key.
    vorschlagUhr = new QTimer(this);
    vorschlagUhr->setSingleShot(true);
    vorschlagUhr->setInterval(kVorschlagVerzoegerungMs);
    // textEdited is raised by typing only. When auffrischen() or a chosen suggestion sets the
    // number by setText(), no search starts.
    connect(artikelnr, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (text.trimmed().size() >= kVorschlagAbZeichen) {
            suchtext_ = text.trimmed().toLower();
            vorschlagUhr->start();
        } else {
            // Too short again: an earlier search does not fire any more.
            vorschlagUhr->stop();
        }
    });
    connect(vorschlagUhr, &QTimer::timeout, this, [this] { frame::geschuetzt(QStringLiteral("Artikel"), [this] { vorschlaegeZeigen(); }); });
    // The extra text floats over the page: it is a child of the form and in no layout, and its
    // filled background hides the controls beneath. vorschlagGeklickt() gives it width and place.
    ztext = new ui::BaseLabel(QString(), this);
    ztext->setObjectName(QStringLiteral("ztext"));
    ztext->setWordWrap(true);
    ztext->setAutoFillBackground(true);
    ztext->hide();
}

// Short and long text, in the order the settings ask for; created in the order shown, so that
// the tab order follows the rows.
void PositionForm::texteAufbauen(Raster& r) {
    const auto kurz = [&] {
        // feld() has put the box into a single column. Adding it to the grid again moves it, now
        // over five columns.
        kurztext = feld(*this, r.g, r.z, 0, QStringLiteral("Kurztext"), B::bdt_cprodukt, 400);
        r.g->addWidget(kurztext, r.z++, 1, 1, 5);
    };
    const auto lang = [&] {
        r.g->addWidget(new ui::BaseLabel(QStringLiteral("Positionstext"), r.seite), r.z, 0, Qt::AlignTop);
        postext = new ui::BaseEdit(r.seite);
        postext->setObjectName(n(B::bdt_mpos));
        // In this box the Tab key types a tab character instead of moving to the next field.
        postext->setTabChangesFocus(false);
        binder().bind(*postext, n(B::kTable), n(B::bdt_mpos));
        r.g->addWidget(postext, r.z++, 1, 1, 5);
    };
    if (einstellungen_.kurztextOben) {
        kurz();
        lang();
    } else {
        lang();
        kurz();
    }
}

// Quantity and order number, the unit and the price unit.
void PositionForm::mengeUndEinheitenAufbauen(Raster& r) {
    menge = feld(*this, r.g, r.z, 0, QStringLiteral("Menge"), B::bdt_nmenge);
    connect(menge, &QLineEdit::editingFinished, this, [this] { frame::geschuetzt(QStringLiteral("Menge"), [this] { mengeVerlassen(); }); });
    bestellnr = feld(*this, r.g, r.z++, 2, QStringLiteral("Bestell-Nr."), B::bdt_cartnr, 160);
    {
        namespace E = F::mengeneinheit;
        QStringList texte;
        QVariantList werte;
        // One list of the units not deleted, sorted by name, serves two boxes: the unit of the
        // quantity and the unit the price refers to.
        db::Database& database = session().database();
        database.read(db::sqlText(u"SELECT {}, {} FROM {} WHERE ", E::ein_nid, E::ein_cbez, E::kTable) + db::liveRows(database) +
                          db::sqlText(u" ORDER BY {}", E::ein_cbez),
                      {}, [&](QSqlQuery& q) {
                          while (q.next()) {
                              werte << q.value(0).toLongLong();
                              texte << q.value(1).toString().trimmed();
                          }
                      });
        r.g->addWidget(new ui::BaseLabel(QStringLiteral("Einheit"), r.seite), r.z, 0);
        einheit = liste(r.seite, B::bdt_neinid2, texte, werte);
        r.g->addWidget(einheit, r.z, 1);
        r.g->addWidget(new ui::BaseLabel(QStringLiteral("Preis per "), r.seite), r.z, 2);
        auto* pe = new QHBoxLayout;
        preiseinheiten = new ui::BaseTextBox(r.seite);
        preiseinheiten->setObjectName(n(B::bdt_nvpe));
        preiseinheiten->setMaximumWidth(60);
        binder().bind(*preiseinheiten, n(B::kTable), n(B::bdt_nvpe));
        // Leaving the box always recalculates, but only a changed value marks the prices as
        // changed for the save.
        connect(preiseinheiten, &QLineEdit::editingFinished, this, [this] {
            if (preiseinheiten->lChanged())
                pricechanged = true;
            auffrischen();
        });
        pe->addWidget(preiseinheiten);
        preiseinheit = liste(r.seite, B::bdt_neinid, texte, werte);
        pe->addWidget(preiseinheit);
        r.g->addLayout(pe, r.z++, 3);
    }
}

// Packs: number, packing unit "VPE", quantity per pack and the article's unit; the stock.
void PositionForm::verpackungAufbauen(Raster& r) {
    packs = feld(*this, r.g, r.z, 0, QString(), B::bdt_nvpemenge, 70);
    r.g->addWidget(new ui::BaseLabel(QStringLiteral("VPE"), r.seite), r.z, 0);
    auto* vpeZeile = new QHBoxLayout;
    // Not bound yet. verpackungsListeBauen() fills the box with the article's packing units first
    // and binds it then.
    vpe = new ui::BaseCombo(r.seite);
    vpe->setObjectName(n(B::bdt_nvpeid));
    vpeZeile->addWidget(vpe);
    vpeZeile->addWidget(new ui::BaseLabel(QStringLiteral("Menge"), r.seite));
    proPack = new ui::BaseTextBox(r.seite);
    proPack->setObjectName(n(B::bdt_nvpemenge2));
    proPack->setMaximumWidth(80);
    binder().bind(*proPack, n(B::kTable), n(B::bdt_nvpemenge2));
    vpeZeile->addWidget(proPack);
    vpeEinheit = new ui::BaseLabel(QStringLiteral("Stk"), r.seite);
    vpeEinheit->setObjectName(QStringLiteral("lblVpeEinheit"));
    vpeZeile->addWidget(vpeEinheit);
    r.g->addLayout(vpeZeile, r.z++, 2, 1, 2);
    connect(vpe, &ui::BaseCombo::userChanged, this, [this] { frame::geschuetzt(QStringLiteral("VPE"), [this] { vpeGewaehlt(); }); });
    // Number of packs and quantity per pack both enter the same calculation, so leaving either box
    // runs it.
    for (ui::BaseTextBox* b : {packs, proPack})
        connect(b, &QLineEdit::editingFinished, this, [this] { frame::geschuetzt(QStringLiteral("VPE"), [this] { verpackung(); }); });
    // Typed only for a position without article; with one it shows the article's stock.
    lagerbestand = feld(*this, r.g, r.z++, 0, QStringLiteral("Lagerbestand"), B::bdt_nbestand);
}

// The price per price unit, discount and surcharges, and the prices that follow from them.
void PositionForm::preiseAufbauen(Raster& r) {
    preisLabel = new ui::BaseLabel(QStringLiteral("Preis per "), r.seite);
    r.g->addWidget(preisLabel, r.z, 0);
    preis2 = new ui::BaseTextBox(r.seite);
    preis2->setObjectName(n(B::bdt_npreis2));
    preis2->setMaximumWidth(110);
    preis2->setPriceKind(ui::PriceKind::Purchase);
    binder().bind(*preis2, n(B::kTable), n(B::bdt_npreis2));
    r.g->addWidget(preis2, r.z, 1);
    // Two signals share the work: userChanged only notes that the user touched the price, while
    // the recalculation waits until the box is left.
    connect(preis2, &ui::BaseTextBox::userChanged, this, [this] { pricechanged = true; });
    connect(preis2, &QLineEdit::editingFinished, this, [this] { auffrischen(); });
    rabatt = feld(*this, r.g, r.z++, 2, QStringLiteral("Rabatt %"), B::bdt_nrab);
    teuerung = feld(*this, r.g, r.z, 0, QStringLiteral("Teuerungszuschlag %"), B::bdt_ntz);
    zuschlag1 = feld(*this, r.g, r.z++, 2, QStringLiteral("Zuschlag 1 €"), B::bdt_ntza);
    zuschlag2 = feld(*this, r.g, r.z, 0, QStringLiteral("Zuschlag 2 €"), B::bdt_ntzb);
    preiso = feld(*this, r.g, r.z++, 2, QString(), B::bdt_npreiso);
    // The caption is a label of its own because auffrischen() rewrites it with the quantity unit.
    // feld() got an empty caption for that reason, and its row counter has already moved on, hence
    // z - 1.
    preisoLabel = new ui::BaseLabel(QStringLiteral("Preis per "), r.seite);
    preisoLabel->setObjectName(QStringLiteral("lblPreiso"));
    r.g->addWidget(preisoLabel, r.z - 1, 2);
    legierung = feld(*this, r.g, r.z, 0, QStringLiteral("LZ per KG in €"), B::bdt_nlz);
    schrott = feld(*this, r.g, r.z++, 2, QStringLiteral("Schrottzuschlag per Tonne in €"), B::bdt_nsz);
    endpreis = feld(*this, r.g, r.z++, 0, QStringLiteral("Endpreis per Stück"), B::bdt_npreis);
    for (ui::BaseTextBox* b : {rabatt, teuerung, zuschlag1, zuschlag2, legierung, schrott, preiso, endpreis}) {
        b->setPriceKind(ui::PriceKind::Purchase);
        connect(b, &ui::BaseTextBox::userChanged, this, [this] { pricechanged = true; });
        connect(b, &QLineEdit::editingFinished, this, [this] { auffrischen(); });
    }
    // These two prices are results of the calculation and cannot be typed. They pass through the
    // loop above for the purchase price format they share with the other boxes.
    preiso->setLocked(true);
    endpreis->setLocked(true);
}

// The price into the bill of material, updated, into the master data.
void PositionForm::preisKnoepfeAufbauen(Raster& r) {
    preisStueckliste = new ui::BaseButton(QStringLiteral(">"), r.seite);
    preisStueckliste->setObjectName(QStringLiteral("cmdPreisStueckliste"));
    preisStueckliste->setToolTip(QStringLiteral("Preis in die Stückliste übernehmen"));
    preisUpdate = new ui::BaseButton(QStringLiteral("<"), r.seite);
    preisUpdate->setObjectName(QStringLiteral("cmdPreisAktualisieren"));
    preisUpdate->setToolTip(QStringLiteral("Preis aktualisieren"));
    preisStammdaten = new ui::BaseButton(QStringLiteral(">"), r.seite);
    preisStammdaten->setObjectName(QStringLiteral("cmdPreisStammdaten"));
    preisStammdaten->setToolTip(QStringLiteral("Preis in die Stammdaten übernehmen"));
    r.g->addWidget(preisStueckliste, r.z, 1);
    r.g->addWidget(preisUpdate, r.z, 2);
    r.g->addWidget(preisStammdaten, r.z++, 3);
    connect(preisStammdaten, &QPushButton::clicked, this, [this] { frame::geschuetzt(QStringLiteral("Preis"), [this] { preisInStammdaten(); }); });
    connect(preisStueckliste, &QPushButton::clicked, this, [this] { frame::geschuetzt(QStringLiteral("Stückliste"), [this] { preisInStueckliste(); }); });
    connect(preisUpdate, &QPushButton::clicked, this, [this] { frame::geschuetzt(QStringLiteral("Preis"), [this] { preisAktualisieren(); }); });
}

// What the supplier's master data say of quantity and delivery time, beside the rows.
void PositionForm::lieferantendatenAufbauen(Raster& r) {
    auto* lief = new QGroupBox(QStringLiteral("Lieferantendaten"), r.seite);
    auto* lg = new QGridLayout(lief);
    mindestmenge = anzeige(lg, 0, 0, QStringLiteral("Mindestbestellmenge"), QStringLiteral("mindestmenge"));
    lieferzeit = anzeige(lg, 1, 0, QStringLiteral("Lieferzeit (lt.Stammd.)"), QStringLiteral("lieferzeit"));
    liefertermin = anzeige(lg, 2, 0, QStringLiteral("wahrsch. Liefertermin"), QStringLiteral("Liefertermin"));
    kontingent = anzeige(lg, 3, 0, QStringLiteral("Rest-Kontingent"), QStringLiteral("kontingent"));
    // The average delivery time and the date that follows from it are filled by the button alone.
    // The other labels of this group are read anew at each auffrischen().
    lieferzeit2 = anzeige(lg, 4, 0, QStringLiteral("Ø Lieferzeit bisher"), QStringLiteral("lieferzeit2"));
    liefertermin2 = new ui::BaseLabel(QString(), lief);
    liefertermin2->setObjectName(QStringLiteral("liefertermin2"));
    lg->addWidget(liefertermin2, 5, 1);
    lieferzeitKnopf = new ui::BaseButton(QStringLiteral("berechnen"), lief);
    lieferzeitKnopf->setObjectName(QStringLiteral("cmdLieferzeit"));
    lg->addWidget(lieferzeitKnopf, 5, 0);
    connect(lieferzeitKnopf, &QPushButton::clicked, this, [this] { frame::geschuetzt(QStringLiteral("Lieferzeit"), [this] { lieferzeitBerechnen(); }); });
    // Fixed place: rows 1 to 6 in columns 6 and 7, beside the fields. The certificate group
    // follows directly in rows 7 to 10, so a change of either span has to respect the other.
    r.g->addWidget(lief, 1, 6, 6, 2);
}

// The certificate state, each option telling its history, and the filed certificates.
void PositionForm::zeugnisAufbauen(Raster& r) {
    auto* zeug = new QGroupBox(QStringLiteral("Prüfzeugnis"), r.seite);
    auto* zl = new QVBoxLayout(zeug);
    zeugnis = new QButtonGroup(this);
    const char* optionen[] = {"kein Prüfzeugnis", "Prüfzeugnis erforderlich", "Prüfzeugnis erhalten", "Prüfzeugnisse unvollständig"};
    // The button's id is the state itself: index 0 gets id 1, index 3 gets id 4. auffrischen()
    // finds the option for a state by this id and eventFilter() finds the history by it, so a new
    // option must keep the two equal.
    for (int i = 0; i < 4; ++i) {
        auto* o = new QRadioButton(QString::fromUtf8(optionen[i]), zeug);
        o->setObjectName(QStringLiteral("optZeugnis%1").arg(i + 1));
        zeugnis->addButton(o, i + 1);
        zl->addWidget(o);
        // The history is read when the mouse comes, so that it holds the latest change.
        o->installEventFilter(this);
    }
    // idClicked follows a click, not setChecked(). When auffrischen() selects the option for the
    // stored state, no journal entry is written.
    connect(zeugnis, &QButtonGroup::idClicked, this, [this](int id) { frame::geschuetzt(QStringLiteral("Prüfzeugnis"), [this, id] { zeugnisGewaehlt(id); }); });
    zeugnisseAnsehenKnopf = new ui::BaseButton(QStringLiteral("Prüfzeugnisse ansehen"), zeug);
    zeugnisseAnsehenKnopf->setObjectName(QStringLiteral("cmdZeugnisse"));
    zl->addWidget(zeugnisseAnsehenKnopf);
    connect(zeugnisseAnsehenKnopf, &QPushButton::clicked, this, [this] { frame::geschuetzt(QStringLiteral("Prüfzeugnis"), [this] { zeugnisseAnsehen(); }); });
    r.g->addWidget(zeug, 7, 6, 4, 2);
}

void PositionForm::massSeite(QWidget* seite) {
    auto* g = new QGridLayout(seite);
    int z = 0;
    breite = feld(*this, g, z, 0, QStringLiteral("Breite (mm)"), B::bdt_nbreit);
    laenge = feld(*this, g, z++, 2, QStringLiteral("Länge (mm)"), B::bdt_nhoch);
    tiefe = feld(*this, g, z, 0, QStringLiteral("Tiefe (mm)"), B::bdt_ntief);
    staerke = feld(*this, g, z++, 2, QStringLiteral("Stärke (mm)"), B::bdt_ndick);
    aussen = feld(*this, g, z, 0, QStringLiteral("Außen-Ø (mm)"), B::bdt_ndu);
    innen = feld(*this, g, z++, 2, QStringLiteral("Innen-Ø (mm)"), B::bdt_ndu2);
    for (ui::BaseTextBox* b : {breite, laenge, tiefe, staerke, aussen, innen}) {
        connect(b, &ui::BaseTextBox::userChanged, this, [this] { massEingegeben(session()); });
        // Leaving a box always runs the recalculation. The prices count as changed only when this
        // box was, which the lambda can tell because it holds its own copy of b.
        connect(b, &QLineEdit::editingFinished, this, [this, b] {
            if (b->lChanged())
                pricechanged = true;
            frame::geschuetzt(QStringLiteral("Abmessungen"), [this] { massVerlassen(); });
        });
    }
    {
        // The first entry has an empty text and the value 0, so that a position can also have no
        // material form.
        QStringList texte{QString()};
        QVariantList werte{qint64(0)};
        for (const articles::MaterialForm& f : articles::materialformen().formen()) {
            texte << f.cform;
            werte << f.nid;
        }
        materialformLabel = new ui::BaseLabel(QStringLiteral("Materialform"), seite);
        g->addWidget(materialformLabel, z, 0);
        materialform = liste(seite, B::bdt_nform, texte, werte);
        g->addWidget(materialform, z++, 1);
    }
    abmess = feld(*this, g, z++, 0, QStringLiteral("Abmessungen"), B::bdt_cabmess, 300);
    gewicht = feld(*this, g, z, 0, QStringLiteral("Gewicht (kg)"), B::bdt_ngew);
    manuell = new ui::BaseCheckBox(QStringLiteral("manuell"), seite);
    manuell->setObjectName(n(B::bdt_lman));
    binder().bind(*manuell, n(B::kTable), n(B::bdt_lman));
    g->addWidget(manuell, z++, 2);
    werkstoff = feld(*this, g, z, 0, QStringLiteral("Werkstoff"), B::bdt_cwerks, 200);
    norm = feld(*this, g, z++, 2, QStringLiteral("Norm:"), B::bdt_cdin, 160);
    g->addWidget(new ui::BaseLabel(QStringLiteral("BauteilKZ"), seite), z, 0);
    bauteil = nachschlagen(seite, 1235, F::zeichnungen::kTable, B::bdt_nzeiid, F::zeichnungen::zei_cnr);
    g->addWidget(bauteil, z++, 1, 1, 2);
    // The mark keeps the drawing's number beside its id.
    connect(bauteil, &ui::BaseComboText::changeRaised, this, [this] {
        // Taking the drawing away empties the number too, so id and number always change together.
        pos().setValue(n(B::bdt_czgnr), db::Value(bauteil->value() != 0 ? bauteil->displayValue().trimmed() : QString()));
    });
    // The drawing's own form may have changed what the position shows.
    connect(bauteil, &ui::BaseComboText::auswahlboxCalled, this, [this] { auffrischen(); });
    g->addWidget(new ui::BaseLabel(QStringLiteral("Zusatzinfo"), seite), z, 0, Qt::AlignTop);
    zusatzinfo = new ui::BaseEdit(seite);
    zusatzinfo->setObjectName(n(B::bdt_mzinfo));
    zusatzinfo->setMaximumHeight(60);
    binder().bind(*zusatzinfo, n(B::kTable), n(B::bdt_mzinfo));
    g->addWidget(zusatzinfo, z++, 1, 1, 3);
    g->addWidget(new ui::BaseLabel(QStringLiteral("Zeugnis"), seite), z, 0, Qt::AlignTop);
    zeugnistext = new ui::BaseEdit(seite);
    zeugnistext->setObjectName(n(B::bdt_mtext));
    zeugnistext->setMaximumHeight(60);
    binder().bind(*zeugnistext, n(B::kTable), n(B::bdt_mtext));
    g->addWidget(zeugnistext, z, 1, 1, 2);
    zeugnistextKnopf = new ui::BaseButton(QStringLiteral("..."), seite);
    zeugnistextKnopf->setObjectName(QStringLiteral("cmdZeugnistext"));
    g->addWidget(zeugnistextKnopf, z++, 3, Qt::AlignTop);
    connect(zeugnistextKnopf, &QPushButton::clicked, this, [this] { frame::geschuetzt(QStringLiteral("Prüfzeugnis"), [this] { zeugnistextWaehlen(); }); });
    for (ui::BaseTextBox* b : {abmess, werkstoff, norm})
        connect(b, &QLineEdit::editingFinished, this, [this] { frame::geschuetzt(QStringLiteral("Abmessungen"), [this] { massVerlassen(); }); });
    // The weight counts among the price inputs, so a typed value sets the mark before the
    // recalculation that auffrischen() starts.
    connect(gewicht, &QLineEdit::editingFinished, this, [this] {
        if (gewicht->lChanged())
            pricechanged = true;
        auffrischen();
    });
    connect(manuell, &QCheckBox::clicked, this, [this] { auffrischen(); });
    g->setRowStretch(z, 1);
}

// Built at the start, unlike the rest of this page, because auftragAuffrischen() uses these
// widgets at each refresh, shown or not. Grid and next free row are kept at the end for
// lieferteileBauen(), which goes on from there.
void PositionForm::lieferSeite(QWidget* seite) {
    auto* g = new QGridLayout(seite);
    int z = 0;
    wunschtermin = feld(*this, g, z, 0, QStringLiteral("gew.Liefertermin"), B::bdt_dldate);
    besttermin = feld(*this, g, z++, 2, QStringLiteral("best.Liefertermin"), B::bdt_dldate4);
    // The order link, or the served orders' text while the position is split over orders.
    auftragsBox = new QWidget(seite);
    auftragsBox->setObjectName(QStringLiteral("auftragsBox"));
    auto* ab = new QGridLayout(auftragsBox);
    ab->setContentsMargins(0, 0, 0, 0);
    int y = 0;
    ab->addWidget(new ui::BaseLabel(QStringLiteral("Vorgang"), auftragsBox), y, 0);
    // Order and sales position are typed as texts in unbound boxes. Leaving a box looks up the
    // ids, and only these reach the row; see vorgangVerlassen() and auftragspositionVerlassen().
    vorgang = new ui::BaseTextBox(auftragsBox);
    vorgang->setObjectName(QStringLiteral("txtVorgang"));
    vorgang->setMaximumWidth(160);
    ab->addWidget(vorgang, y++, 1);
    connect(vorgang, &QLineEdit::editingFinished, this, [this] { frame::geschuetzt(QStringLiteral("Vorgang"), [this] { vorgangVerlassen(); }); });
    vorgangWahl = new ui::BaseButton(QStringLiteral("..."), auftragsBox);
    vorgangWahl->setObjectName(QStringLiteral("cmdVorgang"));
    ab->addWidget(vorgangWahl, y - 1, 2, Qt::AlignLeft);
    connect(vorgangWahl, &QPushButton::clicked, this, [this] { frame::geschuetzt(QStringLiteral("Vorgang"), [this] { vorgangWaehlen(); }); });
    ab->addWidget(new ui::BaseLabel(QStringLiteral("PositionsNr"), auftragsBox), y - 1, 3);
    vorgangPos = new ui::BaseTextBox(auftragsBox);
    vorgangPos->setObjectName(QStringLiteral("txtVorgangPos"));
    vorgangPos->setMaximumWidth(110);
    ab->addWidget(vorgangPos, y - 1, 4);
    connect(vorgangPos, &QLineEdit::editingFinished, this, [this] {
        frame::geschuetzt(QStringLiteral("PositionsNr"), [this] { auftragspositionVerlassen(); });
    });
    ab->addWidget(new ui::BaseLabel(QStringLiteral("Pos in  Stückliste"), auftragsBox), y, 0);
    stuecklistenPos = new ui::BaseTextBox(auftragsBox);
    stuecklistenPos->setObjectName(QStringLiteral("txtStuecklistenPos"));
    stuecklistenPos->setMaximumWidth(110);
    // Only shown: the bill of material's row is changed through the button beside the box.
    stuecklistenPos->setLocked(true);
    ab->addWidget(stuecklistenPos, y, 1);
    stueckliste = new ui::BaseButton(QStringLiteral("..."), auftragsBox);
    stueckliste->setObjectName(QStringLiteral("cmdStueckliste"));
    stueckliste->setToolTip(QStringLiteral("Stückliste"));
    ab->addWidget(stueckliste, y, 2, Qt::AlignLeft);
    zeichnungLabel = new ui::BaseLabel(QStringLiteral("Zeichnung-Nr."), auftragsBox);
    ab->addWidget(zeichnungLabel, y, 3);
    zeichnung = new ui::BaseLabel(QString(), auftragsBox);
    zeichnung->setObjectName(QStringLiteral("lblZeichnung"));
    ab->addWidget(zeichnung, y++, 4);
    connect(stueckliste, &QPushButton::clicked, this, [this] { frame::geschuetzt(QStringLiteral("Stückliste"), [this] { stuecklisteWaehlen(); }); });
    ab->setColumnStretch(5, 1);
    for (ui::BaseButton* b : {vorgangWahl, stueckliste})
        b->setMaximumWidth(32);
    g->addWidget(auftragsBox, z++, 0, 1, 5);
    auftraege = new ui::BaseEdit(seite);
    auftraege->setObjectName(n(B::bdt_mauftrag));
    // The text is made from the links by bedienteAuftraege() and is not for typing.
    // auftragAuffrischen() sets the read-only state again at each refresh.
    auftraege->setReadOnly(true);
    auftraege->setMaximumHeight(60);
    binder().bind(*auftraege, n(B::kTable), n(B::bdt_mauftrag));
    g->addWidget(auftraege, z++, 0, 1, 5);
    lieferRaster_ = g;
    lieferZeile_ = z;
}

// Continues the grid that lieferSeite() left behind and must run after it, once. The groups for
// all kinds of document are created, and lieferteileAuffrischen() shows those that fit. Some
// fields therefore have two bound boxes: delivery note, storage place, claim reason, delivery date
// and claimed quantity. The second box is given its own object name so that both can be told
// apart.
void PositionForm::lieferteileBauen() {
    QWidget* seite = lieferSeite_;
    QGridLayout* g = lieferRaster_;
    int z = lieferZeile_;
    wareneingang = new QGroupBox(QStringLiteral("Wareneingang"), seite);
    auto* w = new QGridLayout(wareneingang);
    liefermenge = feld(*this, w, 0, 0, QStringLiteral("Liefermenge"), B::bdt_nmenge2);
    geliefertAm = feld(*this, w, 0, 2, QStringLiteral("geliefert am "), B::bdt_dldate2);
    lsnr = feld(*this, w, 1, 0, QStringLiteral("LS-Nr."), B::bdt_clsnr, 160);
    reklamiert = feld(*this, w, 1, 2, QStringLiteral("nicht verwendbar"), B::bdt_nmenge3);
    konto = feld(*this, w, 2, 0, QStringLiteral("Aufwandskonto"), B::bdt_ckonto);
    fehlerhaft = feld(*this, w, 2, 2, QStringLiteral("fehlerhaft (verwendbar)"), B::bdt_nmenge4);
    const auto zeileMit = [&](int zeile, int spalte, const QString& beschriftung, QWidget* box) {
        w->addWidget(new ui::BaseLabel(beschriftung, wareneingang), zeile, spalte);
        w->addWidget(box, zeile, spalte + 1);
    };
    lagerort = nachschlagen(wareneingang, 7, F::lagerplatz::kTable, B::bdt_nlplid, F::lagerplatz::lpl_cbez);
    zeileMit(3, 0, QStringLiteral("Lagerort"), lagerort);
    beigestellt = feld(*this, w, 3, 2, QString(), B::bdt_nmenge6);
    beigestellt->setToolTip(QStringLiteral("Beigestellte Menge"));
    // A separate label instead of the caption of feld(), so that lieferteileAuffrischen() can hide
    // it together with its box.
    beigestelltLabel = new ui::BaseLabel(QStringLiteral("Beigestellt"), wareneingang);
    w->addWidget(beigestelltLabel, 3, 2);
    kostenart = nachschlagen(wareneingang, 99, F::stugrp::kTable, B::bdt_ngrpid, F::stugrp::grp_cbez);
    zeileMit(4, 0, QStringLiteral("Kostenart"), kostenart);
    kostenstelle = nachschlagen(wareneingang, 25, F::kostst::kTable, B::bdt_ckostst, F::kostst::kos_nr);
    // The position stores the cost centre by its number, not by a row id, so the lookup has to use
    // that column as its key.
    kostenstelle->settings.idfeld = n(F::kostst::kos_nr);
    zeileMit(4, 2, QStringLiteral("Kostenstelle"), kostenstelle);
    gutschriftNr = feld(*this, w, 5, 0, QStringLiteral("Gutschrift-Nr."), B::bdt_cgunr, 200);
    gutschriftNr->setMaxLength(30);
    charge = feld(*this, w, 5, 2, QStringLiteral("Charge"), B::bdt_ccharge, 160);
    auto* buchungskreis = feld(*this, w, 6, 0, QStringLiteral("Buchungskreis"), B::bdt_cbukreis, 40);
    buchungskreis->setMaxLength(2);
    // Leaving this field runs the same recalculation as the fields on the dimensions page.
    connect(buchungskreis, &QLineEdit::editingFinished, this, [this] { frame::geschuetzt(QStringLiteral("Abmessungen"), [this] { massVerlassen(); }); });
    w->addWidget(new ui::BaseLabel(QStringLiteral("Serien-Nr."), wareneingang), 6, 2);
    seriennr = new ui::BaseTextBox(wareneingang);
    seriennr->setObjectName(n(F::serials::ser_cser));
    seriennr->setMaximumWidth(160);
    // Bound to the cursor of serial numbers, not to the position. Which number appears depends on
    // the row auffrischen() has selected there.
    binder().bind(*seriennr, n(F::serials::kTable), n(F::serials::ser_cser));
    w->addWidget(seriennr, 6, 3);
    bewertung = nachschlagen(wareneingang, 122, F::textelbw::kTable, B::bdt_nlbwid, F::textelbw::lbw_ctxt);
    w->addWidget(bewertung, 7, 0, 1, 3);
    punkte = feld(*this, w, 7, 3, QString(), B::bdt_npunkte, 60);
    // feld() puts its box one column after the caption, here into column 4. Adding it again moves
    // it to column 3, next to the rating.
    w->addWidget(punkte, 7, 3);
    connect(bewertung, &ui::BaseComboText::changeRaised, this, [this] { frame::geschuetzt(QStringLiteral("Bewertung"), [this] { bewertungGewaehlt(); }); });
    teilliefer = new ui::BaseButton(QStringLiteral("Teillieferungen"), wareneingang);
    teilliefer->setObjectName(QStringLiteral("cmdTeillieferungen"));
    weitere = new ui::BaseButton(QStringLiteral("weitere"), wareneingang);
    weitere->setObjectName(QStringLiteral("cmdSerien"));
    w->addWidget(teilliefer, 8, 0);
    w->addWidget(weitere, 8, 1);
    // Receipt and return each get an edit box with a button, both bound to the same claim reason.
    // The name only tells the object names apart; the pair goes back to the caller's two members
    // through std::tie.
    const auto grundMitText = [this](QGroupBox* box, QGridLayout* gitter, int zeile, const QString& name) {
        gitter->addWidget(new ui::BaseLabel(QStringLiteral("Grund"), box), zeile, 0, Qt::AlignTop);
        auto* grund = new ui::BaseEdit(box);
        grund->setObjectName(n(B::bdt_mreklamation) + QLatin1Char('_') + name);
        grund->setMaximumHeight(60);
        binder().bind(*grund, n(B::kTable), n(B::bdt_mreklamation));
        gitter->addWidget(grund, zeile, 1, 1, 2);
        auto* knopf = new ui::BaseButton(QStringLiteral("..."), box);
        knopf->setObjectName(QStringLiteral("cmdText_") + name);
        knopf->setToolTip(QStringLiteral("Text bearbeiten"));
        knopf->setMaximumWidth(32);
        gitter->addWidget(knopf, zeile, 3, Qt::AlignTop | Qt::AlignLeft);
        connect(knopf, &QPushButton::clicked, this, [this] { frame::geschuetzt(QStringLiteral("Text bearbeiten"), [this] { reklamationstextBearbeiten(); }); });
        return std::pair{grund, knopf};
    };
    std::tie(grundWareneingang, textWareneingang) = grundMitText(wareneingang, w, 9, QStringLiteral("wareneingang"));
    connect(reklamiert, &QLineEdit::editingFinished, this, [this] {
        // An unchanged box must do nothing here, because reklamationVerteilen() rewrites the
        // claimed quantities of the deliveries and saves them.
        if (reklamiert->lChanged())
            frame::geschuetzt(QStringLiteral("Reklamation"), [this] { reklamiertVerlassen(); });
    });
    connect(konto, &QLineEdit::editingFinished, this, [this] { frame::geschuetzt(QStringLiteral("Aufwandskonto"), [this] { kontoVerlassen(); }); });
    connect(teilliefer, &QPushButton::clicked, this, [this] { frame::geschuetzt(QStringLiteral("Teillieferungen"), [this] { teillieferungen(); }); });
    connect(weitere, &QPushButton::clicked, this, [this] { frame::geschuetzt(QStringLiteral("Seriennummern"), [this] { serien(); }); });
    g->addWidget(wareneingang, z++, 0, 1, 4);

    // A return shows its delivery note and claim reason instead of the receipt.
    ruecksendung = new QGroupBox(QStringLiteral("Reklamation"), seite);
    auto* r = new QGridLayout(ruecksendung);
    feld(*this, r, 0, 0, QStringLiteral("LS-Nr."), B::bdt_clsnr, 160)->setObjectName(QStringLiteral("bdt_clsnr_ruecksendung"));
    std::tie(grundRuecksendung, textRuecksendung) = grundMitText(ruecksendung, r, 1, QStringLiteral("ruecksendung"));
    g->addWidget(ruecksendung, z++, 0, 1, 4);

    // A stock request names the place the goods are provided at.
    bereitstellung = new QGroupBox(QStringLiteral("Bereitstellung"), seite);
    bereitstellung->setObjectName(QStringLiteral("bereitstellung"));
    auto* bg = new QGridLayout(bereitstellung);
    bg->addWidget(new ui::BaseLabel(QStringLiteral("Lagerort"), bereitstellung), 0, 0);
    bereitstellungsort = nachschlagen(bereitstellung, 7, F::lagerplatz::kTable, B::bdt_nlplid, F::lagerplatz::lpl_cbez);
    bereitstellungsort->setObjectName(QStringLiteral("bdt_nlplid_bereitstellung"));
    bg->addWidget(bereitstellungsort, 0, 1);
    bg->setColumnStretch(2, 1);
    g->addWidget(bereitstellung, z++, 0, 1, 4);

    // A document of kind 2 is a credit note: the same fields appear under other captions.
    const bool gutschrift = beleg_.art == 2;
    rechnung = new QGroupBox(gutschrift ? QStringLiteral("Gutschrift") : QStringLiteral("Rechnung"), seite);
    auto* rg = new QGridLayout(rechnung);
    auto* rgnr = feld(*this, rg, 0, 0, gutschrift ? QStringLiteral("Gu-Nr.") : QStringLiteral("RG-Nr."), B::bdt_crgnr, 200);
    rechnungSuche = new ui::BaseButton(QStringLiteral("..."), rechnung);
    rechnungSuche->setObjectName(QStringLiteral("cmdRechnungSuchen"));
    rechnungSuche->setToolTip(QStringLiteral("Eingangsrechnung suchen"));
    rechnungSuche->setMaximumWidth(32);
    auto* rgZeile = new QHBoxLayout;
    // The box leaves the cell feld() gave it, so that the same cell can take the line of box and
    // search button.
    rg->removeWidget(rgnr);
    rgZeile->addWidget(rgnr);
    rgZeile->addWidget(rechnungSuche);
    rg->addLayout(rgZeile, 0, 1);
    connect(rechnungSuche, &QPushButton::clicked, this, [this] { frame::geschuetzt(QStringLiteral("Rechnung"), [this] { rechnungSuchen(); }); });
    berechnet = feld(*this, rg, 0, 2, gutschrift ? QStringLiteral("Menge") : QStringLiteral("berechnet"), B::bdt_nueber);
    auto* geprueft = new ui::BaseCheckBox(QStringLiteral("geprüft"), rechnung);
    geprueft->setObjectName(n(B::bdt_lgeprueft));
    binder().bind(*geprueft, n(B::kTable), n(B::bdt_lgeprueft));
    rg->addWidget(geprueft, 1, 1);
    connect(berechnet, &QLineEdit::editingFinished, this, [this] {
        // This only warns, the typed value stays. No message comes when the quantity is 0 after
        // the change.
        if (berechnet->lChanged() && !pos().value(n(B::bdt_nueber)).toDecimal().isZero())
            frame::basemsgbox(QStringLiteral("Eine manuelle Änderung dieses Wertes kann zu Fehlern bei der Nachkalkulation führen,\n"
                                             "bitte führen Sie stattdessen eine Rechnungsprüfung durch"),
                              frame::IconExclamation, QStringLiteral("nicht manuell ändern"));
    });
    g->addWidget(rechnung, z++, 0, 1, 4);
    // Request fields (price requests, material requests and inquiries) and the position's state.
    anfrage = new QWidget(seite);
    auto* ag = new QGridLayout(anfrage);
    ag->setContentsMargins(0, 0, 0, 0);
    preisErhalten = feld(*this, ag, 0, 0, QStringLiteral("Preis erhalten am"), B::bdt_dldate2);
    preisErhalten->setObjectName(QStringLiteral("bdt_dldate2_anfrage"));
    bestMenge = feld(*this, ag, 0, 2, QStringLiteral("Best. Menge"), B::bdt_nmenge3);
    bestMenge->setObjectName(QStringLiteral("bdt_nmenge3_anfrage"));
    // lieferteileAuffrischen() shows or hides the rows of this grid by their numbers 0 and 1. A
    // field moved to another row needs the same change there.
    angefragt = feld(*this, ag, 1, 0, QStringLiteral("angefr. Menge"), B::bdt_nmenge5);
    g->addWidget(anfrage, z++, 0, 1, 4);
    auto* zustand = new QHBoxLayout;
    storno = new ui::BaseCheckBox(QStringLiteral("Storno"), seite);
    storno->setObjectName(n(B::bdt_lstorno));
    binder().bind(*storno, n(B::kTable), n(B::bdt_lstorno));
    alternativ = new ui::BaseCheckBox(QStringLiteral("Alternativposition"), seite);
    alternativ->setObjectName(n(B::bdt_lalternativ));
    binder().bind(*alternativ, n(B::kTable), n(B::bdt_lalternativ));
    urspruenglichLabel = new ui::BaseLabel(QStringLiteral("Urspr. Menge"), seite);
    urspruenglich = new ui::BaseTextBox(seite);
    urspruenglich->setObjectName(n(B::bdt_nurmenge));
    urspruenglich->setMaximumWidth(110);
    // The original quantity is for information only and appears just for positions marked
    // bdt_luntermeng.
    urspruenglich->setLocked(true);
    binder().bind(*urspruenglich, n(B::kTable), n(B::bdt_nurmenge));
    for (QWidget* x : std::initializer_list<QWidget*>{storno, alternativ, urspruenglichLabel, urspruenglich})
        zustand->addWidget(x);
    zustand->addStretch(1);
    g->addLayout(zustand, z++, 0, 1, 4);
    // Where the position comes from, shown for every kind.
    auto* herkunft = new QHBoxLayout;
    const auto flagge = [&](const QString& text, const char* field) {
        auto* b = new ui::BaseCheckBox(text, seite);
        b->setObjectName(n(field));
        binder().bind(*b, n(B::kTable), n(field));
        herkunft->addWidget(b);
        return b;
    };
    hauptauftrag = flagge(QStringLiteral("HA"), B::bdt_lha);
    nachtrag = flagge(QStringLiteral("NA"), B::bdt_lna);
    gelberschein = flagge(QStringLiteral("GS"), B::bdt_lgs);
    brandschutz = flagge(QStringLiteral("FR"), B::bdt_lfr);
    hauptauftrag->setToolTip(QStringLiteral("Position aus Hauptauftrag"));
    nachtrag->setToolTip(QStringLiteral("Position aus Nachtragsangebot"));
    gelberschein->setToolTip(QStringLiteral("Position aus Gelberschein"));
    brandschutz->setToolTip(QStringLiteral("Brandschutz"));
    herkunft->addStretch(1);
    g->addLayout(herkunft, z++, 0, 1, 4);
    g->setRowStretch(z, 1);
}

// The common end of the handlers: row first, screen second. It does more than display, since the
// recalculation and the certificate state write to the row. Captions and derived labels come next,
// then the binder shows the bound fields, and what has to replace a bound value on screen follows
// after that.
void PositionForm::auffrischen() {
    // Without the position's cursor pos() would dereference a null pointer.
    if (!session().cursor(n(B::kTable)))
        return;
    db::Cursor& c = pos();
    db::Database& database = session().database();
    const qint64 artikel = c.value(n(B::bdt_nartid)).toInt();
    positionNeuBerechnen(session(), *kalk_);
    // Selects this position again after the recalculation. c refers to the same cursor, so the
    // reads below depend on where it stands.
    pos();
    // Captions of the price boxes from the chosen units and the document's currency.
    const auto einheit = [&](const char* f) {
        namespace E = F::mengeneinheit;
        return database.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", E::ein_cbez, E::kTable, E::ein_nid), {c.value(n(f)).toInt()}).toString().trimmed();
    };
    // The price unit's name and the document's currency; the quantity unit's for the price before discount.
    namespace W = F::waehrung;
    namespace S = F::bestell;
    const QString waehrung = database
                                 .scalar(db::sqlText(u"SELECT w.{} FROM {} s JOIN {} w ON w.{} = s.{} WHERE s.{} = ?", W::wae_ckbez, S::kTable, W::kTable,
                                                     W::wae_nid, S::bes_nwaeid, S::bes_nid),
                                         {beleg_.besid})
                                 .toString()
                                 .trimmed();
    // With the price unit kg and the currency EUR the caption reads "Preis per kg EUR"; without a
    // currency the blank before it is dropped as well.
    preisLabel->setText(QStringLiteral("Preis per ") + einheit(B::bdt_neinid) + (waehrung.isEmpty() ? QString() : QLatin1Char(' ') + waehrung));
    preisoLabel->setText(QStringLiteral("Preis per ") + einheit(B::bdt_neinid2));
    {
        namespace E = F::mengeneinheit;
        const QString artikeleinheit = database
                                           .scalar(db::sqlText(u"SELECT e.{} FROM {} a JOIN {} e ON e.{} = a.{} WHERE a.{} = ?", E::ein_cbez, R::kTable,
                                                               E::kTable, E::ein_nid, R::art_neinid2, R::art_nid),
                                                   {artikel})
                                           .toString()
                                           .trimmed();
        // "Stk" stands in when there is no article or the article has no unit.
        vpeEinheit->setText(artikeleinheit.isEmpty() ? QStringLiteral("Stk") : artikeleinheit);
    }
    // The number is read only while none is remembered. artikelUebernehmen() clears the memory, so
    // the next refresh shows the new article's number; at other times a number in the box is not
    // overwritten. As box and memory then agree, leaving the box looks nothing up.
    if (artikel != 0 && gemerkteNummer_.isEmpty()) {
        if (const std::optional<QSqlRecord> q =
                database.firstRow(db::sqlText(u"SELECT {}, {} FROM {} WHERE {} = ?", R::art_nnr, R::art_ckbez, R::kTable, R::art_nid), {artikel})) {
            gemerkteNummer_ = q->value(0).toString().trimmed();
            artikelnr->setText(gemerkteNummer_);
        }
    }
    const Lieferantendaten l = lieferantendaten(
        database, {artikel, beleg_.lieferant,
                   database.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", F::bestell::bes_dbdate, F::bestell::kTable, F::bestell::bes_nid),
                                   {beleg_.besid})
                       .toDate(),
                   {}, QDate::currentDate()});
    mindestmenge->setText(mengeText(l.mindestmenge));
    lieferzeit->setText(QStringLiteral("%1 Werktage").arg(l.lieferzeit));
    liefertermin->setText(l.liefertermin.toString(QStringLiteral("dd.MM.yyyy")));
    // The empty style is needed too: the label is used again for the next article and would
    // otherwise stay red.
    liefertermin->setStyleSheet(l.spaet ? QStringLiteral("color: rgb(255,0,0)") : QString());
    kontingent->setText(l.kontingentText());
    // A certificate text turns state 0 or 1 into 2, while state 3 stays 3. This change goes
    // straight into the row without a journal entry, unlike a click, which runs through
    // zeugnisstatusAendern().
    const int status = zeugnisstatusNachText(c.value(n(B::bdt_mtext)).toString(), int(c.value(n(B::bdt_nzeugnis)).toInt()));
    if (status != c.value(n(B::bdt_nzeugnis)).toInt())
        c.setValue(n(B::bdt_nzeugnis), db::Value(status));
    // A state without an option, such as 0, has no button and leaves the selection alone.
    if (QAbstractButton* b = zeugnis->button(status))
        b->setChecked(true);
    // Leaves the serial cursor on the first row not deleted that has running number 1. The search
    // has to come before the binder's refresh, which shows the cursor's current row in the serial
    // number box.
    if (db::Cursor* serien = session().cursor(n(F::serials::kTable)))
        for (int row = 0; row < serien->rowCount(); ++row)
            if (serien->go(row) && !serien->isDeleted() && serien->value(n(F::serials::ser_nlfd)).toInt() == 1)
                break;
    lieferzeitKnopf->setEnabled(artikel != 0);
    // The button is offered only when there is a row of the bill of material that could take the
    // price.
    preisStueckliste->setEnabled(angeboteneStuecklistenzeile(database, bdtid_, c.value(n(B::bdt_nstuid)).toInt()) != 0);
    preisUpdate->setEnabled(artikel != 0);
    preisStammdaten->setEnabled(artikel != 0);
    zeugnisseAnsehenKnopf->setEnabled(status >= 2);
    neuePos->setEnabled(!lreadonly());
    // The row must be selected when the binder reads it, whatever the lookups before did with the
    // cursor.
    pos();
    binder().refresh();
    // After the binding's refresh, which shows the position's own values.
    lagerbestand->setEnabled(artikel == 0 && !lreadonly());
    if (artikel != 0)
        lagerbestand->setText(mengeText(stock::toDecimal(
            database.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", R::art_nbestand, R::kTable, R::art_nid), {artikel}))));
    auftragAuffrischen();
    // Until their page has been opened, the widgets of these two parts do not exist, so the
    // refresh has to leave them out.
    if (massGebaut_)
        massSeiteAuffrischen();
    if (lieferteileGebaut_)
        lieferteileAuffrischen();
}

// Builds the dimensions page or the receipt part when its tab is shown for the first time. Two
// flags keep each from being built twice.
void PositionForm::seiteBauen(QWidget* seite) {
    const bool mass = seite == massSeite_ && !massGebaut_;
    if (!mass && (seite != lieferSeite_ || lieferteileGebaut_))
        return;
    // The delivery page already holds the order link, so a list of the old children is needed to
    // tell the new parts from it further down.
    const QObjectList vorher = seite->children();
    if (mass) {
        // The flag is set before the building starts, so a call that comes in meanwhile returns at
        // once.
        massGebaut_ = true;
        massSeite(seite);
    } else {
        lieferteileGebaut_ = true;
        lieferteileBauen();
    }
    // Parts built after init follow the form's read-only state, then show the position.
    if (lreadonly())
        ui::reinitReadOnly(seite, true);
    // The refresh has to come before the loop below: by hiding what does not fit the document, it
    // marks those widgets as explicitly hidden, and the loop leaves them so.
    if (mass)
        massSeiteAuffrischen();
    else
        lieferteileAuffrischen();
    // Parts made on a shown page start hidden: those the refresh did not hide show now (a
    // child added to a shown page would wait for the event loop).
    for (QObject* o : seite->children())
        if (auto* w = qobject_cast<QWidget*>(o); w && !vorher.contains(o) && !w->testAttribute(Qt::WA_WState_ExplicitShowHide))
            w->show();
    // The new parts close the window's focus chain: Tab leads from the last of them to the
    // form's buttons, as when the pages were built before the buttons.
    QWidget* vor = previousInFocusChain();
    // Walks the focus ring backwards from the form to the last widget of this page that Tab can
    // reach. If the page has none, the walk comes round to the form itself and stops there.
    while (vor != this && !(seite->isAncestorOf(vor) && vor->focusPolicy() & Qt::TabFocus))
        vor = vor->previousInFocusChain();
    // Chains the page's last field to "Aufteilen", that to "WS-Cad" and that to "Neue Position".
    // Without a field on the page the first link is left out and only the buttons are chained.
    for (QWidget* knopf : {static_cast<QWidget*>(aufteilen), static_cast<QWidget*>(wscad), static_cast<QWidget*>(neuePos)}) {
        if (vor != this)
            setTabOrder(vor, knopf);
        vor = knopf;
    }
}

void PositionForm::massSeiteAuffrischen() {
    db::Database& database = session().database();
    const qint64 artikel = pos().value(n(B::bdt_nartid)).toInt();
    // The material form is offered only for an article whose master data ask for it. Without an
    // article the query is skipped.
    const bool mitForm = artikel != 0 && db::storedBool(database.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", R::art_lform, R::kTable, R::art_nid), {artikel}));
    materialform->setVisible(mitForm);
    materialformLabel->setVisible(mitForm);
}

// Shows either the text of the served orders or the boxes for a single order, never both,
// depending on whether the position has links that are not deleted. The links are counted in the
// database, so only stored ones matter.
void PositionForm::auftragAuffrischen() {
    db::Database& database = session().database();
    db::Cursor& c = pos();
    // Split display: with links to served orders their text, else the order-link box.
    const bool verknuepft = database.scalar(db::sqlText(u"SELECT COUNT(*) FROM {} WHERE {} = ? AND ", F::auftragbestell::kTable, F::auftragbestell::aub_nbdtid) +
                                                db::liveRows(database),
                                            {bdtid_})
                                .toInt() > 0;
    auftraege->setVisible(verknuepft);
    auftraege->setReadOnly(true);
    auftragsBox->setVisible(!verknuepft);
    const Stuecklistenanzeige sl = stuecklistenanzeige(database, c.value(n(B::bdt_nstuid)).toInt());
    stuecklistenPos->setText(sl.cpos);
    zeichnung->setText(sl.zeichnung);
    zeichnung->setToolTip(sl.zeichnung);
    zeichnungLabel->setVisible(!sl.zeichnung.isEmpty());
    zeichnung->setVisible(!sl.zeichnung.isEmpty());
    const Auftragsanzeige anzeige =
        auftragsanzeige(database, c.value(n(B::bdt_nadtid)).toInt(), c.value(n(B::bdt_naufid)).toInt(), beleg_.besid);
    // While the cursor is in the box, the text belongs to the user; a refresh started elsewhere
    // must not replace a half-typed number. The same holds for the position number below.
    if (!vorgang->hasFocus())
        vorgang->setText(anzeige.vorgang);
    if (!vorgangPos->hasFocus())
        vorgangPos->setText(anzeige.position);
}

// The document's kind picks the groups: 0 shows receipt and invoice, 2 return and credit note, 3
// the invoice alone, 4 the provision place, 6 the receipt alone. The kinds 1, 10 and 11 show the
// request fields. It expects the parts to exist, so callers go by lieferteileGebaut_.
void PositionForm::lieferteileAuffrischen() {
    wareneingang->setVisible(beleg_.art == 0 || beleg_.art == 6);
    ruecksendung->setVisible(beleg_.art == 2);
    bereitstellung->setVisible(beleg_.art == 4);
    rechnung->setVisible(beleg_.art == 0 || beleg_.art == 2 || beleg_.art == 3);
    // Once there are deliveries, quantity, date, delivery note and place in the position are their
    // summary. They are locked here and changed through the deliveries; the red button tells the
    // user why.
    const bool mitTeilen = !teillieferungenListe(session(), bdtid_).empty();
    for (QWidget* b : std::initializer_list<QWidget*>{liefermenge, geliefertAm, lsnr, lagerort})
        b->setEnabled(!mitTeilen && !lreadonly());
    const bool anfrageArt = beleg_.art == 1 || beleg_.art == 10 || beleg_.art == 11;
    anfrage->setVisible(anfrageArt);
    auto* ag = static_cast<QGridLayout*>(anfrage->layout());
    // Row 0 belongs to kind 1 and row 1 to kinds 10 and 11. Columns 0 and 1 are the caption and
    // its box, so for kind 10 "Preis erhalten am" disappears and "angefr. Menge" shows.
    for (const auto& [zeile, sichtbar] : {std::pair{0, beleg_.art == 1}, std::pair{1, beleg_.art == 10 || beleg_.art == 11}})
        for (int spalte : {0, 1})
            if (QLayoutItem* item = ag->itemAtPosition(zeile, spalte); item && item->widget())
                item->widget()->setVisible(sichtbar);
    alternativ->setVisible(anfrageArt);
    db::Cursor& c = pos();
    const bool untermenge = c.value(n(B::bdt_luntermeng)).toBool();
    urspruenglich->setVisible(untermenge);
    urspruenglichLabel->setVisible(untermenge);
    beigestellt->setVisible(beleg_.art == 0);
    beigestelltLabel->setVisible(beleg_.art == 0);
    teilliefer->setStyleSheet(mitTeilen ? QStringLiteral("color: rgb(255,0,0)") : QStringLiteral("color: rgb(0,0,128)"));
    // Further serial numbers make sense only above a quantity of 1: the button is off for 1 and on
    // for 2.
    weitere->setEnabled(dezimal(1) < c.value(n(B::bdt_nmenge)).toDecimal());
    const QString grund = c.value(n(B::bdt_mreklamation)).toString();
    // The boxes are at most 60 pixels high, so the tooltip gives the whole reason.
    for (ui::BaseEdit* e : {grundWareneingang, grundRuecksendung})
        e->setToolTip(grund);
}

// Turns the typed number into the position's article. Also called when Enter is pressed, since
// editingFinished covers both ways of ending the input.
void PositionForm::artikelnummerVerlassen() {
    // A search still waiting would otherwise open the suggestion list after the box has been left.
    vorschlagUhr->stop();
    if (vorschlaege)
        vorschlaege->hide();
    ztext->hide();
    const QString text = artikelnr->text().trimmed();
    // The same number again is no new choice and must not overwrite texts and prices edited since.
    // An emptied box does not remove the article either.
    if (text == gemerkteNummer_ || text.isEmpty())
        return;
    const qint64 artikel = artikelZurNummer(session().database(), text, einstellungen_.produkte);
    // Remembered before the result is known, so an unknown number is reported once and not each
    // time the box is left. For a found article artikelUebernehmen() clears it again, and the
    // refresh puts in the stored number.
    gemerkteNummer_ = text;
    if (artikel == 0) {
        frame::basemsgbox(QStringLiteral("Artikel nicht gefunden"), frame::IconExclamation, {}, 2);
        // An unknown number takes the former article away, so that the position does not keep an
        // article other than the number shown.
        pos().setValue(n(B::bdt_nartid), db::Value(qint64(0)));
    } else {
        artikelUebernehmen(artikel);
    }
    // The number box is the way in from now on: Tab passes over the lookup box.
    for (QWidget* w : artikelSuche->findChildren<QWidget*>())
        if (w->focusPolicy() & Qt::TabFocus)
            w->setFocusPolicy(Qt::ClickFocus);
    auffrischen();
}

// Shows the articles found for the text remembered at the last keystroke. The list is created at
// the first search and then kept, so other methods test the pointer before using it.
void PositionForm::vorschlaegeZeigen() {
    vorschlagUhr->stop();
    // The list over the other controls is made for the first search.
    if (!vorschlaege) {
        // A child of the form and in no layout, so that it can lie over the other controls and be
        // moved freely.
        vorschlaege = new QTableWidget(this);
        vorschlaege->setObjectName(QStringLiteral("baselist1"));
        vorschlaege->setColumnCount(3);
        vorschlaege->setColumnWidth(0, 85);
        vorschlaege->setColumnWidth(1, 30);
        vorschlaege->setColumnWidth(2, 200);
        vorschlaege->resize(387, 136);
        vorschlaege->horizontalHeader()->hide();
        vorschlaege->verticalHeader()->hide();
        vorschlaege->setEditTriggers(QAbstractItemView::NoEditTriggers);
        vorschlaege->setSelectionBehavior(QAbstractItemView::SelectRows);
        vorschlaege->hide();
        // A single click previews: number and extra text appear, the position is unchanged. Only
        // the double click enters the article.
        connect(vorschlaege, &QTableWidget::cellClicked, this, [this](int row) { vorschlagGeklickt(row); });
        connect(vorschlaege, &QTableWidget::cellDoubleClicked, this, [this](int row) {
            frame::geschuetzt(QStringLiteral("Artikel"), [this, row] { vorschlagGewaehlt(row); });
        });
    }
    vorschlaege->setRowCount(0);
    const std::vector<Artikelvorschlag> liste = artikelVorschlaege(session().database(), suchtext_, einstellungen_.produkte);
    if (liste.empty()) {
        vorschlaege->hide();
        return;
    }
    vorschlaege->setRowCount(int(liste.size()));
    for (int r = 0; r < int(liste.size()); ++r) {
        const Artikelvorschlag& a = liste[std::size_t(r)];
        for (const auto& [spalte, text] : {std::pair{0, a.nnr}, std::pair{1, a.crev}, std::pair{2, a.ckbez}}) {
            auto* item = new QTableWidgetItem(text);
            // Every cell carries the article's id, since the number alone need not be what the
            // position stores. The handlers read it from column 0.
            item->setData(Qt::UserRole, a.nid);
            vorschlaege->setItem(r, spalte, item);
        }
    }
    // Directly below the number box, over the other controls.
    vorschlaege->move(artikelnr->mapTo(this, QPoint(0, artikelnr->height())));
    vorschlaege->show();
    vorschlaege->raise();
}

void PositionForm::vorschlagGeklickt(int row) {
    if (!vorschlaege || !vorschlaege->item(row, 0))
        return;
    artikelnr->setText(vorschlaege->item(row, 0)->text());
    const QString zusatz = session()
                               .database()
                               .scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", R::art_mzusatz, R::kTable, R::art_nid),
                                       {vorschlaege->item(row, 0)->data(Qt::UserRole)})
                               .toString();
    ztext->setText(zusatz.trimmed());
    // The extra text hangs below the list, so it shows only while the list does and when there is
    // a text.
    ztext->setVisible(!zusatz.trimmed().isEmpty() && vorschlaege->isVisible());
    if (ztext->isVisible()) {
        ztext->setFixedWidth(vorschlaege->width());
        // List and label have the same parent, the form, so the list's geometry can be used for
        // the label without conversion.
        ztext->move(vorschlaege->geometry().bottomLeft());
        ztext->raise();
    }
}

void PositionForm::vorschlagGewaehlt(int row) {
    if (!vorschlaege || !vorschlaege->item(row, 0))
        return;
    const qint64 artikel = vorschlaege->item(row, 0)->data(Qt::UserRole).toLongLong();
    // Hiding keeps the rows, so the item can still be read below. The list is emptied only by the
    // next search.
    vorschlaege->hide();
    ztext->hide();
    artikelnr->setFocus();
    artikelnr->setText(vorschlaege->item(row, 0)->text());
    // Enters the article by the id from the list, so the number is not looked up again. The
    // following refresh writes the article's own number into the box.
    artikelUebernehmen(artikel);
    auffrischen();
}

// Runs at opening and after each change of article, because the packing units depend on it.
// vpeMengen_ keeps the quantity per pack for each entry, so that vpeGewaehlt() needs no query. It
// is cleared first, so no size of the former article survives.
void PositionForm::verpackungsListeBauen() {
    const std::vector<Packungseinheit> liste = verpackungsListe(session().database(), pos().value(n(B::bdt_nartid)).toInt());
    QStringList texte;
    QVariantList werte;
    QStringList mengen;
    vpeMengen_.clear();
    for (const Packungseinheit& p : liste) {
        texte << p.bezeichnung;
        werte << p.wert;
        vpeMengen_[p.wert] = p.menge;
        // Only entries with a real size are listed in the tooltip of the pack quantity.
        if (p.menge.sign() > 0)
            mengen << mengeText(p.menge);
    }
    vpe->setRowSource(texte, werte);
    // The choices are replaced again and again, the binding is made once. It follows the first
    // filling, so the stored value already meets its entry.
    if (!vpeGebunden_) {
        binder().bind(*vpe, n(B::kTable), n(B::bdt_nvpeid));
        vpeGebunden_ = true;
    }
    proPack->setToolTip(mengen.join(QLatin1Char('\n')));
}

void PositionForm::vpeGewaehlt() {
    db::Cursor& c = pos();
    const qint64 wert = c.value(n(B::bdt_nvpeid)).toInt();
    // An entry with the size 12 writes 12.00 as quantity per pack. An entry without a positive
    // size leaves the field alone, so a quantity typed by hand is kept.
    if (const auto it = vpeMengen_.find(wert); it != vpeMengen_.end() && it->second.sign() > 0)
        c.setValue(n(B::bdt_nvpemenge2), db::Value::numeric(it->second, 2));
    verpackung();
}

void PositionForm::verpackung() {
    // verpackungAnwenden() gets only the session and works on the current row, so the position has
    // to be selected first.
    pos();
    const bool fest = verpackungAnwenden(session(), beleg_);
    menge->setLocked(fest);
    auffrischen();
}

void PositionForm::mengeVerlassen() {
    db::Cursor& c = pos();
    // Tabbing through the box must not repeat the warnings or run the quantity rules again.
    if (!menge->lChanged())
        return;
    // No dates are passed here: only the minimum quantity and the remaining contingent are used,
    // not the delivery date that auffrischen() shows.
    const Lieferantendaten l = lieferantendaten(session().database(), {c.value(n(B::bdt_nartid)).toInt(), beleg_.lieferant, {}, {}, QDate::currentDate()});
    Mengenpruefung p;
    p.menge = c.value(n(B::bdt_nmenge)).toDecimal();
    p.nvpe = int(c.value(n(B::bdt_nvpe)).toInt());
    p.mitArtikel = c.value(n(B::bdt_nartid)).toInt() != 0;
    p.mindestmenge = l.mindestmenge;
    p.kontingent = l.kontingent;
    // The stock warning is on when the setting is "0" and also when it is missing, since "0" is
    // the default.
    p.lagerWarnung = frame::getglobsetting(QStringLiteral("matamlager"), QStringLiteral("0")).trimmed() == u"0";
    p.belegart = beleg_.art;
    if (p.mitArtikel)
        p.bestand = stock::toDecimal(session().database().scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", R::art_nbestand, R::kTable, R::art_nid),
                                                                 {c.value(n(B::bdt_nartid)).toInt()}));
    // The warnings inform but do not refuse. After them the quantity counts as entered and its
    // consequences are worked out.
    for (const QString& w : mengenWarnungen(p))
        frame::basemsgbox(w, frame::IconExclamation, QStringLiteral("Warnung"));
    mengeGeaendert(session(), beleg_);
    auffrischen();
}

void PositionForm::massVerlassen() {
    // The qualified name is needed: inside the class the member of the same name hides the free
    // function.
    positions::massVerlassen(session(), *kalk_);
    auffrischen();
}

void PositionForm::vorgangVerlassen() {
    // An emptied box leaves the link as it is; only a new, non-blank text is looked up.
    if (!vorgang->lChanged() || vorgang->text().trimmed().isEmpty())
        return;
    // The lookup returns both ids together, and both are written. That way order and sales
    // position in the row always come from the same lookup. On failure the message is shown and
    // the row keeps its former link.
    const Auftragszuordnung a = auftragZuordnen(session().database(), vorgang->text());
    if (!a.ok) {
        frame::basemsgbox(a.meldung, frame::IconExclamation);
        return;
    }
    db::Cursor& c = pos();
    c.setValue(n(B::bdt_naufid), db::Value(a.naufid));
    c.setValue(n(B::bdt_nadtid), db::Value(a.nadtid));
    auffrischen();
}

void PositionForm::vorgangWaehlen() {
    namespace D = F::auftragdetail;
    const std::optional<ui::LookupPick> pick = navigatorWahl(1111, {}, this);
    if (!pick || pick->id <= 0)
        return;
    db::Database& database = session().database();
    // Tests whether a row with this id exists and is not deleted. sqlText() fills the braces,
    // while %1 is left for the database's own spelling of false.
    const auto da = [&](const char* table, const char* key, qint64 id) {
        return database.scalar(db::sqlText(u"SELECT COUNT(*) FROM {} WHERE {} = ? AND \"row_deleted\" = %1", table, key).arg(database.falseLiteral()), {id})
                   .toInt() > 0;
    };
    if (!da(A::kTable, A::auf_nid, pick->id)) {
        frame::basemsgbox(QStringLiteral("nicht gefunden"), frame::IconExclamation);
        return;
    }
    db::Cursor& c = pos();
    c.setValue(n(B::bdt_naufid), db::Value(pick->id));
    if (pick->pos > 0) {
        // The order is read from the chosen sales position and replaces the one picked above, so
        // the two ids in the row belong together.
        const qint64 auftrag = database.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", D::adt_naufid, D::kTable, D::adt_nid), {pick->pos}).toLongLong();
        if (auftrag == 0) {
            frame::basemsgbox(QStringLiteral("nicht gefunden"), frame::IconExclamation);
            return;
        }
        c.setValue(n(B::bdt_nadtid), db::Value(pick->pos));
        c.setValue(n(B::bdt_naufid), db::Value(auftrag));
        // A picked sales position is stored at once, this row only. An order picked without a
        // position stays in the row until the next save.
        if (!session().commit(c, db::CommitScope::CurrentRow))
            frame::basemsgbox(QStringLiteral("Datensatz wurde nicht gespeichert"), frame::IconStop);
    }
    auffrischen();
}

void PositionForm::auftragspositionVerlassen() {
    if (!vorgangPos->lChanged())
        return;
    db::Cursor& c = pos();
    const QString text = vorgangPos->text().trimmed();
    qint64 adtid = 0;
    // An emptied box is a request of its own: adtid stays 0 and the link to the sales position is
    // removed, while the order remains. A text is searched only within the order the row names.
    if (!text.isEmpty()) {
        adtid = auftragspositionZuordnen(session().database(), c.value(n(B::bdt_naufid)).toInt(), text);
        // A typo must not drop the link the position has.
        if (adtid == 0) {
            frame::basemsgbox(QStringLiteral("Position nicht gefunden"), frame::IconExclamation);
            return;
        }
    }
    c.setValue(n(B::bdt_nadtid), db::Value(adtid));
    auffrischen();
}

void PositionForm::rechnungSuchen() {
    const std::optional<ui::LookupPick> pick = navigatorWahl(32, {}, this);
    if (!pick || pick->id <= 0)
        return;
    // An empty optional means the picked invoice could not be found, which differs from an invoice
    // with an empty number. Only the number is taken over.
    const std::optional<QString> nummer = eingangsrechnungNummer(session().database(), pick->id);
    if (!nummer) {
        frame::basemsgbox(QStringLiteral("Eingangsrechnung nicht gefunden"), frame::IconExclamation);
        return;
    }
    pos().setValue(n(B::bdt_crgnr), db::Value(*nummer));
    auffrischen();
}

void PositionForm::reklamationstextBearbeiten() {
    // The editor is told cursor and field but no id, so the right row must be selected before it
    // opens.
    pos();
    nav::openEntryForm({QStringLiteral("text"), {n(B::kTable) + QLatin1Char('.') + n(B::bdt_mreklamation)}, true});
    auffrischen();
}

void PositionForm::artikelGewaehlt() {
    artikelUebernehmen(artikelWahl->selectedID());
    auffrischen();
}

// Brings an article into the position and resets what hung on the former one. The prices just
// entered come from the article and are no input of the user, so pricechanged goes back to false.
// The forgotten number makes the next refresh show the new one, and the packing list is rebuilt
// before the packs are applied. Callers finish with auffrischen(), which is not part of this
// method.
void PositionForm::artikelUebernehmen(qint64 artikel) {
    pos();
    artikelEintragen(session(), artikel, beleg_);
    pricechanged = false;
    gemerkteNummer_.clear();
    verpackungsListeBauen();
    menge->setLocked(verpackungAnwenden(session(), beleg_));
}

void PositionForm::stuecklisteWaehlen() {
    // stuecklistenzeileWaehlen() leads through the choice and asks back through two functions: one
    // lets the user pick a bill of the order, the other a row from a list.
    Stuecklistenwahl w;
    w.auftragsstueckliste = [this](qint64 naufid) -> qint64 {
        const ui::LookupPicker& picker = ui::lookupPicker();
        if (!picker) {
            // 0 is the answer for nothing chosen, here as well as after a cancelled pick.
            frame::nichtVerfuegbar("lookupPicker", QStringLiteral("Die Auswahl im Navigator ist nicht verfügbar."),
                                   frame::IconExclamation);
            return 0;
        }
        // Minus the document id with the order form as parent: the picker lists that document's bills.
        QString& eltern = frame::appContext().nav.cparentform;
        // eltern is a reference into the application's navigation state, so the change is visible
        // everywhere. The guard keeps the former value and puts it back on every way out, also
        // when the picker throws.
        const auto zurueck = qScopeGuard([&eltern, vorher = eltern] { eltern = vorher; });
        eltern = QStringLiteral("auftrag");
        ui::LookupPickRequest r;
        r.ntype = 9500;
        // For order 250 the subtype is -250.
        r.subtype = -int(naufid);
        r.parent = this;
        const std::optional<ui::LookupPick> pick = picker(r);
        return pick && pick->id > 0 ? std::max<qint64>(0, pick->pos) : 0;
    };
    w.zeilen = [this](const std::vector<Stuecklistenzeile>& zeilen) { return zeileAnkreuzen(zeilen); };
    // On false the row is not committed and the display stays as it is.
    if (!stuecklistenzeileWaehlen(session().database(), pos(), w))
        return;
    // The chosen row of the bill is stored at once and not left for the form's OK.
    if (!session().commit(pos(), db::CommitScope::CurrentRow))
        frame::basemsgbox(QStringLiteral("Datensatz wurde nicht gespeichert"), frame::IconStop);
    auffrischen();
}

// Puts the rows into a temporary cursor with a tick column and lets the user choose in the
// selection dialog. The first ticked row in list order counts, further ticks are ignored.
// Cancelling and ticking nothing both give an empty result.
std::optional<qint64> PositionForm::zeileAnkreuzen(const std::vector<Stuecklistenzeile>& zeilen) {
    const QString a = QStringLiteral("auswahl");
    db::Cursor& liste = session().createCursor(QStringLiteral("curauswahl"), {{a, db::FieldType::Logical, 1, 0, {}, {}},
                                                                               {QStringLiteral("pos"), db::FieldType::Character, 20, 0, {}, {}},
                                                                               {QStringLiteral("artikel"), db::FieldType::Character, 200, 0, {}, {}},
                                                                               {QStringLiteral("menge"), db::FieldType::Numeric, 14, 3, {}, {}},
                                                                               {QStringLiteral("preis"), db::FieldType::Numeric, 14, 2, {}, {}},
                                                                               {QStringLiteral("intern_id"), db::FieldType::Integer, 4, 0, {}, {}}});
    for (const Stuecklistenzeile& z : zeilen) {
        liste.append();
        liste.setValue(a, false);
        liste.setValue(QStringLiteral("pos"), z.cpos);
        liste.setValue(QStringLiteral("artikel"), z.text);
        liste.setValue(QStringLiteral("menge"), db::Value::numeric(z.menge, 3));
        liste.setValue(QStringLiteral("preis"), db::Value::numeric(z.preis, 2));
        // The id travels with the row, so the choice is found again without comparing texts or
        // positions.
        liste.setValue(QStringLiteral("intern_id"), db::Value(z.nid));
    }
    frame::AuswahlWindow::Options o;
    o.dialog = frame::AuswahlDialog::Auswahl2;
    o.caption = o.text = QStringLiteral("Stückliste");
    if (frame::auswahl(session(), o, this).labort)
        return std::nullopt;
    for (int row = 0; row < liste.rowCount(); ++row)
        if (liste.go(row) && liste.value(a).toBool())
            return liste.value(QStringLiteral("intern_id")).toInt();
    return std::nullopt;
}

void PositionForm::lieferzeitBerechnen() {
    db::Database& database = session().database();
    const qint64 artikel = pos().value(n(B::bdt_nartid)).toInt();
    if (artikel == 0)
        return;
    // Without an average for this article and supplier the labels keep what they show.
    if (const std::optional<double> tage = durchschnittLieferzeit(database, artikel, beleg_.lieferant)) {
        namespace S = F::bestell;
        QSqlQuery q = database.exec(db::sqlText(u"SELECT {}, {} FROM {} WHERE {} = ?", S::bes_dbdate, S::bes_dldate, S::kTable, S::bes_nid), {beleg_.besid});
        // The calculation starts at the document's date. If the document has none or cannot be
        // found, it starts today.
        QDate start = QDate::currentDate(), wunsch;
        if (q.next()) {
            if (const QDate d = q.value(0).toDate(); d.isValid())
                start = d;
            wunsch = q.value(1).toDate();
        }
        // One decimal in the user's number format: with German settings 7.5 appears as "7,5
        // Werktage".
        lieferzeit2->setText(QStringLiteral("%1 Werktage").arg(QLocale().toString(*tage, 'f', 1)));
        const QDate termin = frame::werktage2(database, start, *tage);
        liefertermin2->setText(termin.toString(QStringLiteral("dd.MM.yyyy")));
        // Red means later than the document's requested date. Without a requested date there is
        // nothing to miss, and the style is cleared.
        liefertermin2->setStyleSheet(wunsch.isValid() && termin > wunsch ? QStringLiteral("color: rgb(255,0,0)") : QString());
    }
    auffrischen();
}

void PositionForm::bewertungGewaehlt() {
    namespace L = F::textelbw;
    db::Cursor& c = pos();
    const QVariant p = session().database().scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", L::lbw_npunkte, L::kTable, L::lbw_nid),
                                                   {c.value(n(B::bdt_nlbwid)).toInt()});
    // The points always follow the rating. A rating that is not found, or none, sets them to 0.
    c.setValue(n(B::bdt_npunkte), db::Value(p.toLongLong()));
    auffrischen();
}

void PositionForm::reklamiertVerlassen() {
    // The logged-in user goes along because a position without deliveries may get its first one
    // here, which names the person who received it.
    reklamationVerteilen(session(), frame::appContext().user.nuserlogin);
    auffrischen();
}

void PositionForm::kontoVerlassen() {
    db::Cursor& c = pos();
    // An account that fails the check is emptied, so it cannot be saved with the position.
    if (!aufwandskontoPruefen(session().database(), c.value(n(B::bdt_ckonto)).toString(), beleg_.besid))
        c.setValue(n(B::bdt_ckonto), db::Value(QString()));
    auffrischen();
}

void PositionForm::zeugnisGewaehlt(int status) {
    // zeugnisstatusAendern() takes the id for the journal from the current row; on another row,
    // state and entry would go to the wrong position.
    pos();
    zeugnisstatusAendern(session(), status);
    auffrischen();
}

// Collects the price with its unit data from the row in memory, so values not saved yet are used.
// The free function of the same name does the work and is called by its qualified name, since the
// member hides it.
void PositionForm::preisInStueckliste() {
    db::Cursor& c = pos();
    PositionspreisFuerStueckliste p;
    p.bdtid = bdtid_;
    p.besid = beleg_.besid;
    p.nstuid = c.value(n(B::bdt_nstuid)).toInt();
    p.npreis2 = c.value(n(B::bdt_npreis2)).toDecimal();
    p.nvpe = int(c.value(n(B::bdt_nvpe)).toInt());
    p.neinid = c.value(n(B::bdt_neinid)).toInt();
    p.neinid2 = c.value(n(B::bdt_neinid2)).toInt();
    positions::preisInStueckliste(session(), p);
    auffrischen();
}

void PositionForm::preisAktualisieren() {
    // The function called next knows only the session and the document, so the row to update is
    // chosen by this call.
    pos();
    positions::preisAktualisieren(session(), beleg_);
    auffrischen();
    auffrischen();
}

void PositionForm::preisInStammdaten() {
    if (pos().value(n(B::bdt_nartid)).toInt() == 0)
        return;
    if (frame::basemsgbox(QStringLiteral("Preis in Artikelstammdaten eintragen?"), frame::ButtonsYesNo | frame::IconQuestion, QStringLiteral("Preis eintragen")) !=
        frame::ResultYes)
        return;
    // The position is saved first and outside the transaction below. If the transfer of the price
    // fails later, the saved position stays.
    if (!saveall())
        return;
    QString cmsg;
    db::Database& database = session().database();
    bool ok = false;
    // Either the whole price entry is stored or nothing of it. A refusal by preisEintragen() and a
    // database error both roll back; the message then comes from cmsg, filled by the function or
    // from the exception.
    database.begin(db::Database::TxMode::Immediate);
    try {
        ok = preisEintragen(session(), bdtid_, cmsg);
        if (ok)
            database.commit();
        else
            database.rollback();
    } catch (const db::DbError& e) {
        database.rollback();
        cmsg = e.message();
    }
    // On success a text from preisEintragen() takes precedence over the standard message.
    if (ok)
        frame::basemsgbox(cmsg.isEmpty() ? QStringLiteral("Preis wurde eingetragen") : cmsg, frame::IconInformation, QStringLiteral("Gespeichert"));
    else
        frame::basemsgbox(cmsg, frame::IconStop, QStringLiteral("Fehlgeschlagen"));
    auffrischen();
}

void PositionForm::zeugnisseAnsehen() {
    // If saving fails, the list of certificates does not open.
    if (!saveall())
        return;
    // The filter limits the picker to the certificates of this position: for id 4711 the search
    // text ends in "= 4711".
    const std::optional<ui::LookupPick> pick = navigatorWahl(1900, QStringLiteral("filter:%1 = %2").arg(QLatin1String(F::zeugnis::zeu_nbdtid)).arg(bdtid_), this);
    if (pick && pick->id > 0)
        nav::openEntryForm({QStringLiteral("zeugnis"), {pick->id, 0}, true});
    auffrischen();
}

void PositionForm::zeugnistextWaehlen() {
    const std::optional<ui::LookupPick> pick = navigatorWahl(403, {}, this);
    if (pick && pick->id > 0) {
        namespace X = F::texte;
        const QString text =
            session().database().scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", X::txt_mtxt, X::kTable, X::txt_nid), {pick->id}).toString();
        // The chosen text is copied into the row and can be edited there. The refresh after it
        // raises a certificate state of 0 or 1 to 2, because a text now asks for a certificate.
        pos().setValue(n(B::bdt_mtext), db::Value::memo(text));
    }
    auffrischen();
}

void PositionForm::neuePosition() {
    // The editor has to finish with OK first. If that is refused, no new position is opened.
    if (!okClick())
        return;
    // The id 0 asks for a new position, in the same document as this one.
    nav::openEntryForm({QStringLiteral("position2"), {0, beleg_.besid}, true});
}

void PositionForm::neuenArtikelAnlegen() {
    // neuerArtikel() gets only the position's id, so what was typed must be stored before it can
    // be used for the article.
    if (!saveall())
        return;
    const qint64 artikel = neuerArtikel(bdtid_);
    if (artikel != 0)
        artikelUebernehmen(artikel);
    auffrischen();
}

void PositionForm::teillieferungen() {
    // The list works on this editor's unsaved position and deliveries.
    ui::FormSetup s = setup();
    // s is a copy, so the changes here do not reach the editor's own setup.
    s.sharedSession = &session();
    s.formName = QStringLiteral("teilliefer");
    s.locks = nullptr;
    {
        // The inner block ends the dialog's life before auffrischen() runs, so it no longer uses
        // the shared session when the position is recalculated.
        TeillieferForm form(s, bdtid_, false, this);
        if (form.geoeffnet())
            form.exec();
    }
    auffrischen();
}

void PositionForm::serien() {
    // The serial number typed here has to be stored before the serial form opens, which is given
    // only the position's id and quantity. If the commit fails, the form stays closed.
    if (!session().commit(*session().cursor(n(F::serials::kTable))))
        return;
    nav::openEntryForm({QStringLiteral("serials"), {bdtid_, pos().value(n(B::bdt_nmenge)).toDecimal().toString()}, true});
    auffrischen();
}

QString PositionForm::zeugnisTooltip(int status) {
    // The journal lines end with CR; a tooltip breaks lines on LF only.
    return positionsJournalText(session().database(), bdtid_, kJournalZeugnis + status).replace(QLatin1Char('\r'), QLatin1Char('\n')).trimmed();
}

// Loads the history when the mouse enters a certificate option. A button outside the group has the
// id -1 and is passed over. Whatever happens here, the event goes on to the base class, so the
// option behaves as usual.
bool PositionForm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Enter && zeugnis)
        if (auto* option = qobject_cast<QAbstractButton*>(watched); option && zeugnis->id(option) > 0)
            frame::geschuetzt(QStringLiteral("Prüfzeugnis"), [&] { option->setToolTip(zeugnisTooltip(zeugnis->id(option))); });
    return StandardForm2::eventFilter(watched, event);
}

// Does the saving itself, stock context included, and returns false when it fails. Only after
// success is the position's id handed on and the save reported.
bool PositionForm::beforeSave() {
    pos();
    stock::StockContext context;
    context.database = &session().database();
    context.userId = frame::appContext().user.nuserlogin;
    context.settings = stock::readPostingSettings();
    // The state must be read before positionSpeichern(): a stored row no longer counts as
    // appended, and a new position would be reported as a changed one.
    const db::FieldState st = pos().fieldState(n(B::bdt_nid));
    const bool neu = st == db::FieldState::Appended || st == db::FieldState::AppendedChanged;
    // pricechanged tells the saving code whether the user touched anything that bears on the
    // price. It has been gathered since the last article was entered.
    if (!positionSpeichern(session(), context, pricechanged))
        return false;
    nbdtid() = bdtid_;
    gespeichertMelden(neu, bdtid_);
    return true;
}

}  // namespace mivo::purchase::positions::forms
