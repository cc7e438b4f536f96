/*
 * Builds the position's main page and keeps it in step with the editor's buffers. The constructor
 * makes the widgets and files them by field name; einrichten() later binds them by that name and
 * applies what the opening decided for the document kind. An input by the user runs an editor
 * function, then a binder refresh for the bound boxes, then preisNeu(), which works out the unit
 * price and ends in auffrischen(). That last step redraws what no cursor field holds: totals,
 * stock, locks and colours.
 */
#include "sales/positions/forms/PositionHauptseite.h"

#include "frame/core/GlobalSettings.h"
#include "frame/dialogs/MessageService.h"
#include "frame/errors/UserError.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "sales/positions/Positionsmaterial.h"
#include "sales/positions/Preisblock.h"
#include "sales/positions/editor/ArtikelUebernahme.h"
#include "sales/positions/editor/Mengenaenderung.h"
#include "sales/positions/editor/Nummernaenderung.h"
#include "sales/positions/editor/Rabattanpassung.h"
#include "sales/positions/editor/Stammpreise.h"
#include "sales/positions/editor/PositionEdit.h"
#include "sales/positions/forms/PositionOptionenLeiste.h"
#include "sales/positions/forms/MerkmaleDialog.h"
#include "sales/positions/forms/PositionKopfleiste.h"
#include "schema/Fields.h"
#include "ui/base/ArticleChoice.h"
#include "ui/base/BaseCheckBox.h"
#include "ui/base/BaseCombo.h"
#include "ui/base/BaseComboArtikel.h"
#include "ui/base/BaseComboText.h"
#include "ui/base/BaseEdit.h"
#include "ui/base/BaseLabel.h"
#include "ui/base/BaseTextBox.h"
#include "ui/base/Binder.h"
#include "ui/base/StandardForm2.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSqlQuery>

#include <tuple>
#include <QVBoxLayout>

namespace mivo::sales::forms {

namespace F = mivo::fields;
namespace P = F::auftragdetail;
using ui::ArticleChoice;
using ui::ArticleField;
using ui::searchArticleChoice;

namespace {
QString n(const char* name) { return QString::fromUtf8(name); }
const QString kPos = QString::fromLatin1(PositionEdit::kPosition);
const QString kZusatz = QString::fromLatin1(PositionEdit::kZusatz);
const QString kEinheiten = QStringLiteral("cureinheiten");

constexpr int kPreisBreite = 80;  // room for a six-digit amount with its decimals

// Puts the German comma in place of the decimal point, so the text 1234.50 becomes 1234,50; no
// thousands separators are added.
QString zahl(const Decimal& d, int stellen = 2) { return d.toString(stellen).replace(u'.', u','); }
}  // namespace

// The field name serves as object name, as key in felder_ and as key of the caption, and
// einrichten() binds by it. A name that is in no cursor, such as "mivk", is allowed: the box then
// stays unbound and auffrischen() fills it. Placing the box and its caption in a layout is left to
// the caller.
ui::BaseTextBox* PositionHauptseite::textfeld(const QString& feld, const QString& text, QWidget* parent) {
    label(feld, text, parent);
    auto* box = new ui::BaseTextBox(parent);
    box->setObjectName(feld);
    felder_.insert(feld, box);
    return box;
}

// Inserting a name again replaces the former entry, so a second label under the same name would
// take the first one out of reach of beschriftung().
QLabel* PositionHauptseite::label(const QString& name, const QString& text, QWidget* parent) {
    auto* l = new ui::BaseLabel(text, parent);
    l->setObjectName(QStringLiteral("lbl_") + name);
    beschriftungen_.insert(name, l);
    return l;
}

// Creates a mark and files it for binding by field name. The calls with one argument, as in
// einrichten(), look up a mark made here.
ui::BaseCheckBox* PositionHauptseite::haken(const QString& feld, const QString& text, QWidget* parent) {
    auto* h = new ui::BaseCheckBox(text, parent);
    h->setObjectName(feld);
    haken_.insert(feld, h);
    return h;
}

// The name is caption, key in befehle and command name at once. Changing the wording here means
// changing the lookups in einrichten() and the registered command as well.
void PositionHauptseite::befehl(const QString& name, QWidget* parent, QLayout* in) {
    auto* b = new QPushButton(name, parent);
    befehle.insert(name, b);
    in->addWidget(b);
    connect(b, &QPushButton::clicked, this, [this, name] { positionBefehl(name, kontext_); });
}

// The left column: number and type, article, short and position text, quantity, group, outside
// work, invoice number, the further data two to a row and the totals of area and weight.
PositionHauptseite::Eingabefelder PositionHauptseite::linkeSpalteBauen(QGridLayout* links, int& z) {
    // z belongs to the caller and moves on with each row, so that the constructor can go on below
    // the last row built here.
    auto reihe = [&](QWidget* a, QWidget* b, int spannweite = 1) {
        links->addWidget(a, z, 0);
        links->addWidget(b, z, 1, 1, spannweite);
        ++z;
    };
    auto* nummerReihe = new QWidget(this);
    auto* nr = new QHBoxLayout(nummerReihe);
    nr->setContentsMargins(0, 0, 0, 0);
    auto* nummer = textfeld(n(P::adt_npos), QStringLiteral("Pos.-Nr."), nummerReihe);
    nummer->setMaximumWidth(140);
    nr->addWidget(nummer);
    nr->addStretch(1);
    nr->addWidget(label(n(P::adt_npotid), QStringLiteral("Typ:"), nummerReihe));
    positionstyp = new ui::BaseCombo(nummerReihe);
    positionstyp->setObjectName(n(P::adt_npotid));
    positionstyp->setMinimumWidth(200);
    nr->addWidget(positionstyp);
    // The caption was made as a child of the row widget; the grid takes it over into its own first
    // column, where it lines up with the other captions.
    reihe(beschriftungen_.value(n(P::adt_npos)), nummerReihe);

    artikelReihe_ = new QWidget(this);
    auto* ar = new QHBoxLayout(artikelReihe_);
    ar->setContentsMargins(0, 0, 0, 0);
    // Two ways to choose an article are built side by side: this box with the article number next
    // to it, and artikelWahl. einrichten() shows one of them, as neueArtikelAuswahl says.
    artikelBox = new ui::BaseComboText(artikelReihe_);
    artikelBox->setObjectName(QStringLiteral("cboArtikel"));
    artikelBox->settings.ctable = QStringLiteral("artikel");
    // Typed text is matched on the article number first, then on the short text the box shows.
    artikelBox->settings.cnummerfeld = n(F::artikel::art_nnr);
    artikelBox->settings.canzeigefeld = n(F::artikel::art_ckbez);
    ar->addWidget(artikelBox, 3);
    auto* artnr = textfeld(n(P::adt_cartnr), QStringLiteral("Artikel-Nr."), artikelReihe_);
    ar->addWidget(beschriftungen_.value(n(P::adt_cartnr)));
    ar->addWidget(artnr, 1);
    artikelWahl = new ui::BaseComboArtikel(artikelReihe_);
    artikelWahl->setObjectName(QStringLiteral("basecombo_artikel1"));
    ar->addWidget(artikelWahl, 3);
    reihe(label(QStringLiteral("artikel"), QStringLiteral("Artikel"), this), artikelReihe_);

    // Short text and position text: rows 2 and 3, in the order the opening decides.
    textfeld(n(P::adt_cprodukt), QStringLiteral("Kurztext"), this);
    positionstext = new ui::BaseEdit(this);
    positionstext->setObjectName(n(P::adt_mpos));
    positionstext->setMinimumHeight(120);
    // The position text's caption with the buttons for pre- and post-text under it.
    textSpalte_ = new QWidget(this);
    auto* ts = new QVBoxLayout(textSpalte_);
    ts->setContentsMargins(0, 0, 0, 0);
    ts->addWidget(label(n(P::adt_mpos), QStringLiteral("Positionstext"), textSpalte_));
    for (const char* b : {"Vortext", "Nachtext"}) {
        befehl(QString::fromLatin1(b), textSpalte_, ts);
        befehle.value(QString::fromLatin1(b))->setFocusPolicy(Qt::NoFocus);  // no tab stop
    }
    befehle.value(QStringLiteral("Vortext"))->setToolTip(QStringLiteral("Vortext bearbeiten"));
    ts->addStretch(1);
    // Number and article took rows 0 and 1, so z goes from 2 to 4 and leaves rows 2 and 3 free.
    // einrichten() fills them with the fixed numbers 2 and 3, which have to move along if a row is
    // added above.
    z += 2;

    auto* mengeReihe = new QWidget(this);
    auto* mr = new QHBoxLayout(mengeReihe);
    mr->setContentsMargins(0, 0, 0, 0);
    auto* menge = textfeld(n(P::adt_nmenge), QStringLiteral("Menge"), mengeReihe);
    mr->addWidget(menge, 1);
    einheit = new ui::BaseCombo(mengeReihe);
    einheit->setObjectName(n(P::adt_neinid));
    mr->addWidget(label(n(P::adt_neinid), QStringLiteral("Einheit"), mengeReihe));
    mr->addWidget(einheit, 1);
    mr->addWidget(label(QStringLiteral("inproduktion"), QStringLiteral("In Produktion"), mengeReihe));
    inProduktion = new ui::BaseLabel(QString(), mengeReihe);
    inProduktion->setObjectName(QStringLiteral("txtInProduktion"));
    inProduktion->setToolTip(QStringLiteral("Menge die sich in der Produktion befindet"));
    inProduktion->setMinimumWidth(60);
    mr->addWidget(inProduktion);
    reihe(beschriftungen_.value(n(P::adt_nmenge)), mengeReihe);

    gruppe = new ui::BaseCombo(this);
    gruppe->setObjectName(n(P::adt_npogid));
    reihe(label(n(P::adt_npogid), QStringLiteral("Gruppe"), this), gruppe);
    fremdleistung = new ui::BaseCombo(this);
    fremdleistung->setObjectName(n(F::adtzusatz::adz_nadtid2));
    reihe(label(n(F::adtzusatz::adz_nadtid2), QStringLiteral("Fremdleistung an Pos.:"), this), fremdleistung);
    auto* quelle = textfeld(n(P::adt_crnr), QStringLiteral("RechNR"), this);
    reihe(beschriftungen_.value(n(P::adt_crnr)), quelle);
    // Further data of the position and its side record, two to a row; the totals of area and
    // weight only shown.
    const auto paar = [&](const QString& f1, const char* t1, const QString& f2, const char* t2) {
        auto* zeile = new QWidget(this);
        auto* zl = new QHBoxLayout(zeile);
        zl->setContentsMargins(0, 0, 0, 0);
        zl->addWidget(textfeld(f1, QString::fromUtf8(t1), this), 1);
        zl->addWidget(textfeld(f2, QString::fromUtf8(t2), zeile), 1);
        zl->insertWidget(1, beschriftungen_.value(f2));
        reihe(beschriftungen_.value(f1), zeile);
        return zl;
    };
    paar(n(P::adt_cbeschichtung), "Oberfläche/Beschichtung", n(P::adt_cland), "Ursprungsland");
    // Not bound: it shows the worked-out text, and only what the user types is stored, as set by hand.
    material = new ui::BaseTextBox(this);
    material->setObjectName(n(P::adt_cmaterial));
    material->setInputLimit(60);
    reihe(label(n(P::adt_cmaterial), QStringLiteral("Material"), this), material);
    connect(material, &ui::BaseTextBox::userChanged, this, [this] {
        // Leaving the box with the text it showed sets nothing by hand.
        if (material->text().trimmed() == material->property("gezeigt").toString())
            return;
        // Text and mark are set together. auffrischen() passes both to the service that works out
        // the material text, which can tell a text set by hand from the mark.
        if (db::Cursor* p = kontext_.edit.session().cursor(kPos); p && !p->eof()) {
            p->setValue(n(P::adt_cmaterial), db::Value(material->text().trimmed()));
            p->setValue(n(P::adt_lmatman), db::Value(true));
        }
    });
    paar(n(F::adtzusatz::adz_cabmess), "Abmessungen", n(F::adtzusatz::adz_ckostenstelle), "Kostenstelle (Kunde)");
    // The short text, dimensions and cost centre take 50 characters, less than their fields.
    for (const QString& f : {n(P::adt_cprodukt), n(F::adtzusatz::adz_cabmess), n(F::adtzusatz::adz_ckostenstelle)})
        felder_.value(f)->setInputLimit(50);
    // The row comes back as box, caption, box. "qm" inserted at index 1 follows the area, and "kg"
    // goes to the end behind the weight: box, qm, caption, box, kg.
    QHBoxLayout* masse = paar(QStringLiteral("gesflaeche"), "Ges.fläche", QStringLiteral("gesgewicht"), "Ges.gewicht (kg)");
    masse->insertWidget(1, label(QStringLiteral("gesflaeche_einheit"), QStringLiteral("qm"), this));
    masse->addWidget(label(QStringLiteral("gesgewicht_einheit"), QStringLiteral("kg"), this));
    // These two are results worked out by auffrischen() from the quantity, so typing in them would
    // have no field to go to.
    for (const char* f : {"gesflaeche", "gesgewicht"})
        feld(QString::fromLatin1(f))->setReadOnly(true);
    // The three boxes are handed on because their handlers are connected later, when the widgets
    // those handlers touch exist.
    return {nummer, artnr, menge};
}

// The price block: inputs on the left with their units, derived prices on the right.
QGroupBox* PositionHauptseite::preisblockBauen() {
    auto* preis = new QGroupBox(QStringLiteral("Preis"), this);
    auto* pg = new QGridLayout(preis);
    // Inputs on the left with their units, derived prices on the right.
    struct Preisfeld {
        const char* feld;
        const char* text;
        const char* einheit;
    };
    // The order is the row order in the grid. An empty unit makes no label, which leaves the third
    // column of that row free; the base price has to stay first, since the "Fix" mark is placed in
    // row 0 beside it.
    const Preisfeld eingaben[] = {
        {P::adt_nvko, "VKPreis", ""},          {P::adt_nrab, "Rabatt", "%"},  {P::adt_ntz, "Zuschlag", "%"},
        {P::adt_ntk, "Transportkosten", "€"}, {P::adt_nvpe, "Preis per", ""}, {P::adt_nfort, "Leistungsstand", "%"},
    };
    int pz = 0;
    for (const auto& [feld, text, einheitText] : eingaben) {
        const QString f = n(feld);
        auto* b = textfeld(f, QString::fromUtf8(text), preis);
        // Of the inputs these two are amounts of money; the others are percentages and the price
        // unit.
        if (f == n(P::adt_nvko) || f == n(P::adt_ntk))
            b->setPriceKind(ui::PriceKind::Sales);
        b->setMinimumWidth(kPreisBreite);
        pg->addWidget(beschriftungen_.value(f), pz, 0);
        pg->addWidget(b, pz, 1);
        if (*einheitText)
            pg->addWidget(label(f + QStringLiteral("_einheit"), QString::fromUtf8(einheitText), preis), pz, 2);
        ++pz;
        // preisNeu() reads the position's buffer and not the boxes, so it relies on the box having
        // written its value before it reports the change.
        connect(b, &ui::BaseTextBox::userChanged, this, [this] { preisNeu(); });
    }
    auto* fix = haken(n(P::adt_lfixpreis), QStringLiteral("Fix"), preis);
    fix->setToolTip(QStringLiteral("keine Preisveränderung möglich"));
    pg->addWidget(fix, 0, 2);

    // The unit price, its line total and the prices of master data and calculation: shown only.
    pg->setColumnMinimumWidth(3, 12);
    // Rows are given by number here, because row 1 belongs to the total, which is a plain label,
    // and row 4 carries the two buttons for the master price in a further column.
    const auto anzeige = [&](const QString& name, const char* text, const char* tip, int zeile, ui::PriceKind art) {
        auto* b = textfeld(name, QString::fromUtf8(text), preis);
        b->setReadOnly(true);
        b->setPriceKind(art);
        b->setMinimumWidth(kPreisBreite);
        if (*tip)
            b->setToolTip(QString::fromUtf8(tip));
        pg->addWidget(beschriftungen_.value(name), zeile, 4);
        pg->addWidget(b, zeile, 5);
    };
    anzeige(n(P::adt_nvk), "VKPreis incl. Rabatt ", "", 0, ui::PriceKind::Sales);
    pg->addWidget(label(QStringLiteral("gesamt"), QStringLiteral("Gesamtwert"), preis), 1, 4);
    gesamt = new ui::BaseLabel(QString(), preis);
    gesamt->setObjectName(QStringLiteral("txtGesamt"));
    pg->addWidget(gesamt, 1, 5);
    anzeige(n(P::adt_nek), "Materialwert lt. Kalk.", "", 2, ui::PriceKind::Purchase);
    anzeige(QStringLiteral("mivk"), "Minimaler VK-Preis", "Minimaler VK-Preis laut Artikel", 3, ui::PriceKind::Sales);
    anzeige(QStringLiteral("stammpreis"), "Preis lt. Stammdaten", "bei dem Artikel hinterlegter VK-Preis", 4, ui::PriceKind::Sales);
    anzeige(QStringLiteral("kalkpreis"), "Preis lt. Kalkulation", "Preis laut Kalkulation", 5, ui::PriceKind::Sales);
    // "<" and ">" move the base price from and into the master data.
    auto* stamm = new QHBoxLayout;
    // The caption is a single sign here and not the command's name, so befehl() does not fit and
    // the button is entered in befehle by hand. The same command names are used in auffrischen()
    // to enable the buttons and in registerPositionPreisBefehle().
    for (const auto& [zeichen, objekt, befehlName] :
         {std::tuple{"<", "cmdPreisVonStamm", "Preis aus den Stammdaten übernehmen"},
          std::tuple{">", "cmdPreisInStamm", "Preis in die Stammdaten übernehmen"}}) {
        auto* k = new QPushButton(QString::fromLatin1(zeichen), preis);
        k->setObjectName(QString::fromLatin1(objekt));
        const QString name = QString::fromUtf8(befehlName);
        k->setToolTip(name);
        k->setMaximumWidth(26);
        befehle.insert(name, k);
        // The unit price follows the base price the command may have changed.
        connect(k, &QPushButton::clicked, this, [this, name] {
            positionBefehl(name, kontext_);
            preisNeu();
        });
        stamm->addWidget(k);
    }
    pg->addLayout(stamm, 4, 6);
    pg->setColumnStretch(1, 1);
    pg->setColumnStretch(5, 1);
    return preis;
}

// The captions set here are a start; einrichten() replaces those of the delivery date and the
// customer's order number with the wording for the document kind.
QGroupBox* PositionHauptseite::termineBauen() {
    auto* termine = new QGroupBox(QStringLiteral("Termine"), this);
    auto* tg = new QGridLayout(termine);
    tg->addWidget(textfeld(n(P::adt_dldate), QStringLiteral("Liefertermin"), termine), 0, 1);
    tg->addWidget(beschriftungen_.value(n(P::adt_dldate)), 0, 0);
    tg->addWidget(haken(n(P::adt_lfix), QStringLiteral("Fixtermin"), termine), 0, 2);
    tg->addWidget(haken(n(P::adt_labruf), QStringLiteral("auf Abruf"), termine), 0, 3);
    tg->addWidget(textfeld(n(P::adt_dldate2), QStringLiteral("tats. Lieferdatum"), termine), 1, 1);
    tg->addWidget(beschriftungen_.value(n(P::adt_dldate2)), 1, 0);
    felder_.value(n(P::adt_dldate2))->setToolTip(
        QStringLiteral("Wenn ein Lieefrschein geschrieben wird, wird dieses Feld automatisch gefüllt"));
    tg->addWidget(textfeld(n(P::adt_ckonr), QStringLiteral("Bestell-Nr. (Kunde)"), termine), 2, 1);
    tg->addWidget(beschriftungen_.value(n(P::adt_ckonr)), 2, 0);
    tg->addWidget(label(n(P::adt_dbdate), QStringLiteral("vom"), termine), 2, 2);
    // Its caption was made and placed above, so the box is filed in felder_ directly; einrichten()
    // finds and binds it like the others.
    auto* vom = new ui::BaseTextBox(termine);
    vom->setObjectName(n(P::adt_dbdate));
    felder_.insert(n(P::adt_dbdate), vom);
    tg->addWidget(vom, 2, 3);
    return termine;
}

QGroupBox* PositionHauptseite::optionenBauen() {
    auto* optionen = new QGroupBox(QStringLiteral("Optionen"), this);
    auto* og = new QGridLayout(optionen);
    // Flags of the position and its side record, three a row; each bound where its field lives.
    struct Flagge {
        QString feld;
        const char* text;
        const char* tip;
    };
    // The order decides the place in the grid, three marks a row. The field for the subtotal mark
    // is chosen once, when the page is built, so a changed setting shows in the next form opened.
    const Flagge flaggen[] = {
        {n(P::adt_lintpos), "interne Position",
         "diese Position erscheint nicht auf Angebot, Auftragsbestätigung,Lieferschein, Rechnung und Gutschrift"},
        {n(P::adt_lstorno), "Storno", "Entfällt"},
        {n(P::adt_ldirekt), "Direktbestellung", ""},
        {n(P::adt_laktiv), "Nur Einzelpreis", "Preis wird nicht zur Gesamtsumme addiert"},
        // "Zwischensumme nicht als Positionen" moves the mark to the other field.
        {frame::getglobsetting(QStringLiteral("Zwischensumme_nicht"), QStringLiteral("0")).trimmed() == u"1"
             ? n(P::adt_lzwischen)
             : n(P::adt_lzwischen2),
         "Zwischensumme ", "optional, muss im Druckformular eingerichtet werden"},
        {n(P::adt_llager), "vom Lager ", ""},
        {n(F::adtzusatz::adz_lkeinrabatt), "Nicht Rabattfähig",
         "Diese Position wird beim Gesamtrabatt vom Angebot, Auftrag oder der Rechnung nicht mit berücksichtigt"},
        {n(F::adtzusatz::adz_lgesperrt), "Gesperrt",
         "Für diese Position können keine neuen Tickets erstellt werden. Außerdem können keine Zeiten auf diese Position "
         "gebucht werden."},
        {n(P::adt_lgs), "reduziert ber. Menge", "Die berechnete Menge im dazugehörigen Auftarg wird verringert"},
        {n(F::adtzusatz::adz_lkeinvorschlag), "Kein Bestellvorschlag",
         "Wenn dieser Haken gesetzt ist, wird diese Position nicht mehr zum Auftragsbestand dazugezählt. Somit wird diese "
         "Position auch nicht mehr in der Bestellvorschlagsliste berücksichtigt."},
    };
    int fz = 0;
    for (const Flagge& f : flaggen) {
        ui::BaseCheckBox* h = haken(f.feld, QString::fromUtf8(f.text), optionen);
        if (*f.tip)
            h->setToolTip(QString::fromUtf8(f.tip));
        // Whole division gives the row and the remainder the column: the mark with fz = 4 lands in
        // row 1, column 1.
        og->addWidget(h, fz / 3, fz % 3);
        ++fz;
    }
    // Rounds up to the first free row. The ten flags fill rows 0 to 3, the last with one mark, and
    // (10 + 2) / 3 is 4.
    int oz = (fz + 2) / 3;
    og->addWidget(haken(QStringLiteral("eingeplant"), QStringLiteral("Position ist eingeplant"), optionen), oz, 0);
    og->addWidget(haken(QStringLiteral("rechnung"), QStringLiteral("Rechnung erstellt"), optionen), oz++, 1);
    og->addWidget(haken(n(P::adt_lprodstu), QStringLiteral("In Produktionsvorschlagsliste anzeigen"), optionen), oz++, 0, 1, 2);
    og->addWidget(label(n(P::adt_nprodmenge), QStringLiteral("Menge für Produktion:"), optionen), oz, 0);
    auto* prodmenge = new ui::BaseTextBox(optionen);
    prodmenge->setObjectName(n(P::adt_nprodmenge));
    felder_.insert(n(P::adt_nprodmenge), prodmenge);
    og->addWidget(prodmenge, oz++, 1);
    // A cancelled position is not produced either; clearing the mark leaves that as it is.
    connect(haken_.value(n(P::adt_lstorno)), &ui::BaseCheckBox::userChanged, this, [this] {
        db::Cursor& p = kontext_.edit.position();
        if (p.value(n(P::adt_lstorno)).toBool())
            p.setValue(n(P::adt_lkfert), true);
        flaggenFaerben();
        // The price block also depends on the cancellation, so the locks of the price fields have
        // to be decided again.
        auffrischen();
    });
    // Six marks in two rows of three: i = 4 is adz_lf5 in the second row, middle column. They are
    // kept out of haken_, so the binding by name in einrichten() passes them by; their captions
    // and visibility come from the opening.
    for (int i = 0; i < 6; ++i) {
        kugeln[std::size_t(i)] = new ui::BaseCheckBox(QStringLiteral("Freie Kugel %1").arg(i + 1), optionen);
        kugeln[std::size_t(i)]->setObjectName(QStringLiteral("adz_lf%1").arg(i + 1));
        og->addWidget(kugeln[std::size_t(i)], oz + i / 3, i % 3);
    }
    // Both report a state that einrichten() sets from the opening's findings, so the user cannot
    // change them.
    for (const char* ro : {"eingeplant", "rechnung"})
        haken_.value(QString::fromLatin1(ro))->setEnabled(false);
    return optionen;
}

// Stock on hand and in open orders, each with its details command.
void PositionHauptseite::lagerBauen() {
    lager_ = new QGroupBox(QStringLiteral("Lager"), this);
    auto* lg = new QGridLayout(lager_);
    for (const auto& [name, text, tip] : {std::tuple{"bestand", "Akt. Lagerbestand", "aktuell verfügbar"},
                                          std::tuple{"auftragsbestand", "Auftragsbestand", "Auftragsbestand"}}) {
        auto* b = textfeld(QString::fromLatin1(name), QString::fromUtf8(text), lager_);
        b->setReadOnly(true);
        b->setToolTip(QString::fromUtf8(tip));
        // Read before the row is filled, so the second pair goes below the first.
        const int r = lg->rowCount();
        lg->addWidget(beschriftungen_.value(QString::fromLatin1(name)), r, 0);
        lg->addWidget(b, r, 1);
        auto* details = new QPushButton(QStringLiteral("..."), lager_);
        details->setObjectName(QStringLiteral("details_") + QString::fromLatin1(name));
        details->setMaximumWidth(30);
        // These names are looked up again in einrichten(), which hides the button together with
        // its figure.
        const QString befehlName = QString::fromLatin1(name) == u"bestand" ? QStringLiteral("Details zur Bestandsermittlung")
                                                                           : QStringLiteral("Details zum Auftragsbestand");
        details->setToolTip(befehlName);
        befehle.insert(befehlName, details);
        connect(details, &QPushButton::clicked, this, [this, befehlName] { positionBefehl(befehlName, kontext_); });
        lg->addWidget(details, r, 2);
    }
}

// What the article, number, quantity and text inputs start when the user changes them.
void PositionHauptseite::eingabenAnschliessen(const Eingabefelder& e) {
    ui::BaseTextBox* nummer = e.nummer;
    ui::BaseTextBox* artnr = e.artnr;
    ui::BaseTextBox* menge = e.menge;
    connect(artikelBox, &ui::BaseComboText::changeRaised, this, [this] {
        // The flag is cleared before the article is taken. Taking it refreshes the bound boxes,
        // and a signal raised on the way then finds the flag false and does not take the article a
        // second time.
        if (artikelBox->changed) {
            artikelBox->changed = false;
            artikelNehmen(artikelBox->value(), true);
        }
    });
    connect(artikelWahl, &ui::BaseComboArtikel::userChanged, this, [this] {
        if (artikelWahl->changed) {
            artikelWahl->changed = false;
            artikelNehmen(artikelWahl->selectedID(), true);
        }
    });
    connect(artnr, &ui::BaseTextBox::userChanged, this, [this, artnr] {
        // A typed number goes through a search first. Without a chosen article nothing further is
        // started. Exceptions are caught inside the handler, as in the others here, because Qt
        // does not support letting them pass through a signal's delivery.
        try {
            const ArticleChoice wahl = searchArticleChoice(kontext_.edit.database(), ArticleField::Number, artnr->text());
            if (wahl.chosen > 0)
                artikelNehmen(wahl.chosen, false);
        } catch (const std::exception& e) {
            frame::basemsgbox(frame::userErrorMessage(e), frame::IconExclamation);
        }
    });
    // A changed number may take the sub-positions along (in the buffers).
    connect(nummer, &ui::BaseTextBox::userChanged, this, [this, nummer] {
        try {
            // The result is the number of changes made; the boxes are refreshed when there was at
            // least one.
            if (positionsnummerGeaendert(kontext_.edit, nummer->oldValue().toString(), nummer->text()) > 0)
                kontext_.form.binder().refresh();
        } catch (const std::exception& e) {
            frame::basemsgbox(frame::userErrorMessage(e), frame::IconExclamation);
        }
    });
    connect(menge, &ui::BaseTextBox::userChanged, this, [this, menge] {
        PositionEdit& edit = kontext_.edit;
        const QString eingabe = menge->text();
        // The box wrote the typed quantity; the change scales from the quantity it replaces.
        edit.position().setValue(n(P::adt_nmenge), menge->oldValue());
        try {
            mengeAendern(edit, eingabe);
            // The discount of the quantity's tier, and the unit price with it.
            rabattAnpassen(edit);
        } catch (const std::exception& e) {
            frame::basemsgbox(frame::userErrorMessage(e), frame::IconExclamation);
        }
        edit.lstat = true;
        // Runs after a failure too, so the boxes show what the buffer holds and not what was
        // typed.
        kontext_.form.binder().refresh();
        preisNeu();
    });
    connect(positionstext, &ui::BaseEdit::userChanged, this, [this] { positionstext->confirm(); });
}

// A form that opens its own position builds this page before the opening has run. The constructor
// therefore sets up widgets and handlers, and whatever depends on the position's cursors or on the
// opening's decisions waits for einrichten().
PositionHauptseite::PositionHauptseite(PositionSeitenKontext& kontext, QWidget* parent) : QWidget(parent), kontext_(kontext) {
    setObjectName(QStringLiteral("Page1"));
    auto* seite = new QVBoxLayout(this);
    seite->setContentsMargins(4, 4, 4, 4);
    auto* aussen = new QHBoxLayout;
    seite->addLayout(aussen, 1);

    // Left: article, texts, quantity.
    auto* links = links_ = new QGridLayout;
    int z = 0;
    // z comes back as the first free row. The left column takes rows 0 to 11, so the options strip
    // goes to row 12 and the strip made further down to row 13.
    const Eingabefelder eingaben = linkeSpalteBauen(links, z);
    links->setColumnStretch(1, 1);
    aussen->addLayout(links, 3);

    // Right: price block, dates, flags, stock.
    auto* rechts = new QVBoxLayout;
    rechts->addWidget(preisblockBauen());
    rechts->addWidget(termineBauen());
    rechts->addWidget(optionenBauen());
    lagerBauen();
    optionenLeiste = new PositionOptionenLeiste(kontext_, this);
    links->addWidget(optionenLeiste, z++, 0, 1, 2);
    // The strip changes buffers behind the bound boxes. The refresh brings those up to date, and
    // auffrischen() then does the same for the values worked out from them.
    connect(optionenLeiste, &PositionOptionenLeiste::geaendert, this, [this] {
        kontext_.form.binder().refresh();
        auffrischen();
    });

    auto* knoepfe = new QHBoxLayout;
    for (const char* b : {"Drucken", "Quoten", "Position verknüpfen", "Position öffnen"})
        befehl(QString::fromUtf8(b), this, knoepfe);
    knoepfe->addStretch(1);
    rechts->addLayout(knoepfe);
    aussen->addLayout(rechts, 2);

    // Connected once the columns are filled, since the handlers reach the price fields, totals and
    // captions built above.
    eingabenAnschliessen(eingaben);

    // The production state under the fields; the stock figures and the classification under the
    // price, dates and flags, so that the two columns come out about even and the page fits a
    // screen of 1000 lines; the further commands in a row across both. The link and date boxes
    // carry their leaving logic; a taken-over article asks its characteristics.
    kopfleiste = new PositionKopfleiste(kontext_, this);
    links->addWidget(kopfleiste, z++, 0, 1, 2);
    rechts->addWidget(lager_);
    rechts->addWidget(kopfleiste->klassifizierung());
    rechts->addStretch(1);
    seite->addWidget(kopfleiste->befehle());
    for (const char* f : {P::adt_crnr, P::adt_dldate, P::adt_dldate2})
        kopfleiste->feldAnschliessen(feld(n(f)), n(f));
    connect(kopfleiste, &PositionKopfleiste::geaendert, this, [this] { auffrischen(); });
    // Connected here, before the form connects its own slot to the same signal. Qt calls slots in
    // the order of connection, so the characteristics are asked before the form clears the extra
    // fields.
    connect(this, &PositionHauptseite::artikelUebernommen, this, [this] {
        try {
            MerkmaleDialog::bearbeiten(kontext_.edit, this);
        } catch (const std::exception& e) {
            frame::basemsgbox(frame::userErrorMessage(e), frame::IconExclamation);
        }
    });
}

// Binds the widgets and applies the opening's decisions. The position has to be open and
// edit.ansicht filled. Cursors of choices are opened once per session, and the texts are placed in
// the grid once, so a second run does not double them.
void PositionHauptseite::einrichten() {
    PositionEdit& edit = kontext_.edit;
    const PositionAnsicht& a = edit.ansicht;
    ui::Binder& binder = kontext_.form.binder();
    db::DataSession& s = edit.session();

    artikelBox->settings.ntype = a.artikelTyp;
    // Both choosers are bound to the same article field, whichever of them is shown.
    binder.bind(*artikelBox, kPos, n(P::adt_nartid2));
    binder.bind(*artikelWahl, kPos, n(P::adt_nartid2));
    artikelBox->setVisible(!a.neueArtikelAuswahl);
    feld(n(P::adt_cartnr))->setVisible(!a.neueArtikelAuswahl);
    beschriftung(n(P::adt_cartnr))->setVisible(!a.neueArtikelAuswahl);
    artikelWahl->setVisible(a.neueArtikelAuswahl);
    // The position's cursor is asked first and the side record second, so a name found in both
    // goes to the position. The side record has to stand on a row. Names in neither, such as
    // "gesflaeche", stay unbound and are filled by auffrischen().
    for (const QString& f : felder_.keys()) {
        if (db::Cursor* c = s.cursor(kPos); c && c->hasField(f))
            binder.bind(*felder_.value(f), kPos, f);
        else if (db::Cursor* z = s.cursor(kZusatz); z && !z->eof() && z->hasField(f))
            binder.bind(*felder_.value(f), kZusatz, f);
    }
    binder.bind(*positionstext, kPos, n(P::adt_mpos));
    // The same rule as for the text fields. The marks "eingeplant" and "rechnung" get their state
    // further down, from the opening.
    for (const QString& h : haken_.keys()) {
        if (db::Cursor* c = s.cursor(kPos); c && c->hasField(h))
            binder.bind(*haken_.value(h), kPos, h);
        else if (db::Cursor* z = s.cursor(kZusatz); z && !z->eof() && z->hasField(h))
            binder.bind(*haken_.value(h), kZusatz, h);
    }
    // Captions and presence per document kind.
    const bool anfrage = edit.belegArt == 9 || edit.belegArt == 10;
    haken(n(P::adt_laktiv))->setText(anfrage ? QStringLiteral("Alternativposition") : QStringLiteral("Nur Einzelpreis"));
    haken(n(P::adt_lgs))->setVisible(edit.belegArt == 51);
    haken(n(F::adtzusatz::adz_lkeinvorschlag))
        ->setVisible(frame::gettestsetting(QStringLiteral("Änderungen Produktion")).trimmed() == u"1");

    // The list of units stays in the session under its alias, so it is opened by whoever needs it
    // first and then shared.
    if (!s.cursor(kEinheiten)) {
        db::OpenSpec alle;
        alle.order = n(F::mengeneinheit::ein_cbez);
        alle.readOnly = true;
        s.openTable(n(F::mengeneinheit::kTable), kEinheiten, alle);
    }
    einheit->setRowSource(s, kEinheiten, n(F::mengeneinheit::ein_cbez), n(F::mengeneinheit::ein_nid));
    binder.bind(*einheit, kPos, n(P::adt_neinid));

    const QString typen = QStringLiteral("curpositionstyp");
    // The table of types is opened just for document kinds that show the type.
    if (a.positionstyp && !s.cursor(typen)) {
        db::OpenSpec alle;
        alle.order = n(F::positionstyp::pot_cname);
        alle.readOnly = true;
        s.openTable(n(F::positionstyp::kTable), typen, alle);
    }
    positionstyp->setVisible(a.positionstyp);
    beschriftung(n(P::adt_npotid))->setVisible(a.positionstyp);
    if (a.positionstyp) {
        positionstyp->setRowSource(s, typen, n(F::positionstyp::pot_cname), n(F::positionstyp::pot_nid));
        binder.bind(*positionstyp, kPos, n(P::adt_npotid));
    }

    const QString gruppen = QString::fromLatin1(PositionEdit::kGruppen);
    // Unlike the units, the groups are not opened here: if the editor has not provided their
    // cursor, box and caption are hidden.
    const bool mitGruppen = a.gruppen && s.cursor(gruppen);
    gruppe->setVisible(mitGruppen);
    beschriftung(n(P::adt_npogid))->setVisible(mitGruppen);
    if (mitGruppen) {
        gruppe->setRowSource(s, gruppen, n(F::posgruppen::pog_cgrp), n(F::posgruppen::pog_nid));
        binder.bind(*gruppe, kPos, n(P::adt_npogid));
    }
    const QString fremd = QString::fromLatin1(PositionEdit::kFremdleistung);
    db::Cursor* fl = s.cursor(fremd);
    // Binding needs the list of positions with its key field and the side record that stores the
    // choice. If one is lacking, the box can still be shown because the opening locked it; it then
    // stands there empty and disabled.
    const bool mitFremd = fl && fl->hasField(n(P::adt_nid)) && s.cursor(kZusatz);
    fremdleistung->setVisible(mitFremd || a.fremdleistungGesperrt);
    beschriftung(n(F::adtzusatz::adz_nadtid2))->setVisible(mitFremd || a.fremdleistungGesperrt);
    if (mitFremd) {
        fremdleistung->setRowSource(s, fremd, QStringList{n(P::adt_npos), n(P::adt_cprodukt)}, n(P::adt_nid));
        binder.bind(*fremdleistung, kZusatz, n(F::adtzusatz::adz_nadtid2));
    }
    fremdleistung->setEnabled(!a.fremdleistungGesperrt);

    // A mark the opening does not show is hidden and left unbound. Index 0 belongs to the field
    // adz_lf1, hence i + 1.
    for (std::size_t i = 0; i < a.kugeln.size(); ++i) {
        ui::BaseCheckBox* k = kugeln[i];
        k->setVisible(a.kugeln[i].gezeigt);
        if (!a.kugeln[i].gezeigt)
            continue;
        k->setText(a.kugeln[i].caption);
        if (s.cursor(kZusatz))
            binder.bind(*k, kZusatz, QStringLiteral("adz_lf%1").arg(i + 1));
    }

    // Labels and fields per document kind.
    beschriftung(n(P::adt_crnr))->setText(a.quellBeschriftung);
    // An empty caption from the opening means that this document kind has no source number, so
    // caption and box go together.
    beschriftung(n(P::adt_crnr))->setVisible(!a.quellBeschriftung.isEmpty());
    feld(n(P::adt_crnr))->setVisible(!a.quellBeschriftung.isEmpty());
    befehle.value(QStringLiteral("Position verknüpfen"))->setVisible(a.verknuepfen);
    befehle.value(QStringLiteral("Position öffnen"))->setVisible(a.verknuepfen);
    haken(n(P::adt_ldirekt))->setText(a.direktBeschriftung);
    beschriftung(n(P::adt_ckonr))->setText(a.bestellNrBeschriftung);
    // Fields are hidden along with their captions and buttons here and in the lists below, since a
    // caption left alone would keep its place on the page.
    for (QWidget* w : std::initializer_list<QWidget*>{haken(n(P::adt_lfix)), haken(n(P::adt_labruf)), feld(n(P::adt_dldate2)),
                                                       beschriftung(n(P::adt_dldate2))})
        w->setVisible(a.terminfelder);
    befehle.value(QStringLiteral("Quoten"))->setVisible(a.quoten);
    befehle.value(QStringLiteral("Drucken"))->setVisible(a.drucken);
    haken(QStringLiteral("eingeplant"))->setChecked(a.eingeplant);
    haken(QStringLiteral("rechnung"))->setChecked(a.rechnungErstellt);
    for (QWidget* w : std::initializer_list<QWidget*>{feld(n(P::adt_nprodmenge)), beschriftung(n(P::adt_nprodmenge)),
                                                       haken(n(P::adt_lprodstu))})
        w->setVisible(a.produktionsmenge);
    for (QWidget* w : std::initializer_list<QWidget*>{feld(QStringLiteral("bestand")), beschriftung(QStringLiteral("bestand")),
                                                       befehle.value(QStringLiteral("Details zur Bestandsermittlung"))})
        w->setVisible(a.bestand);
    for (QWidget* w : std::initializer_list<QWidget*>{feld(QStringLiteral("auftragsbestand")),
                                                       beschriftung(QStringLiteral("auftragsbestand")),
                                                       befehle.value(QStringLiteral("Details zum Auftragsbestand"))})
        w->setVisible(a.auftragsbestand);
    // Without either figure the group would be an empty frame.
    lager_->setVisible(a.bestand || a.auftragsbestand);
    // The order of the two texts is settled once. With kurztextOben set, the short text gets row 2
    // and the position text row 3, otherwise the other way round; the spare height goes to the row
    // of the position text in both cases.
    if (QGridLayout* grid = links_; grid && !textePlatziert_) {
        // "Kurztext nicht überschreiben": the short text above the position text, first in
        // the tab order of the two.
        const int kurz = a.kurztextOben ? 2 : 3;
        const int lang = a.kurztextOben ? 3 : 2;
        grid->addWidget(beschriftung(n(P::adt_cprodukt)), kurz, 0);
        grid->addWidget(feld(n(P::adt_cprodukt)), kurz, 1);
        grid->addWidget(textSpalte_, lang, 0);
        grid->addWidget(positionstext, lang, 1);
        grid->setRowStretch(lang, 1);
        if (a.kurztextOben)
            setTabOrder(feld(n(P::adt_cprodukt)), positionstext);
        else
            setTabOrder(positionstext, feld(n(P::adt_cprodukt)));
        textePlatziert_ = true;
    }
    // Each bind above showed its value. The strips bind and show what the kind shows; the
    // refresh after them shows their values.
    optionenLeiste->einrichten(*positionstext);
    kopfleiste->einrichten();
    auffrischen();
    // The delivery date is the delivery note's date on invoices, the invoice's on credit notes.
    beschriftung(n(P::adt_dldate))
        ->setText(edit.belegArt == 13   ? QStringLiteral("LS-Datum")
                  : edit.belegArt == 51 ? QStringLiteral("RG-Datum")
                                        : QStringLiteral("gew. Liefertermin"));
}

// "Storno" red while ticked, else dark blue; a cancelled position cannot be an alternative, nor
// one with a master article a direct order.
void PositionHauptseite::flaggenFaerben() {
    // Before the opening, or without a row, there is nothing to colour; the marks keep their last
    // state.
    db::Cursor* p = kontext_.edit.session().cursor(kPos);
    if (!p || p->eof())
        return;
    const bool storno = p->value(n(P::adt_lstorno)).toBool();
    haken(n(P::adt_lstorno))->setStyleSheet(storno ? QStringLiteral("color: red;") : QStringLiteral("color: darkblue;"));
    // "Vortext" bold red, "Nachtext" bold dark red while the text exists.
    for (const auto& [knopf, feldname, farbe] : {std::tuple{"Vortext", P::adt_mvtext, "red"}, std::tuple{"Nachtext", P::adt_mntext, "darkred"}}) {
        const bool da = !p->value(n(feldname)).toString().trimmed().isEmpty();
        befehle.value(QString::fromLatin1(knopf))
            ->setStyleSheet(da ? QStringLiteral("color: %1; font-weight: bold;").arg(QString::fromLatin1(farbe))
                               : QStringLiteral("color: darkblue;"));
    }
    // Read-only outranks the two rules below. They are applied again with each refresh and would
    // otherwise switch the marks back on after the form was locked.
    const bool nurLesen = kontext_.form.lreadonly();
    haken(n(P::adt_laktiv))->setEnabled(!nurLesen && !storno);
    haken(n(P::adt_ldirekt))->setEnabled(!nurLesen && p->value(n(P::adt_nartid2)).toInt() == 0);
}

// Works out the unit price from the inputs in the position's buffer and stores it there with two
// decimals, then has the page redrawn. Callers write their change to the buffer first; text that
// is still only in a box does not count.
void PositionHauptseite::preisNeu() {
    db::Cursor& p = kontext_.edit.position();
    PreisEingabe e;
    e.vko = p.value(n(P::adt_nvko)).toDecimal();
    e.tk = p.value(n(P::adt_ntk)).toDecimal();
    e.rab = p.value(n(P::adt_nrab)).toDecimal();
    e.tz = p.value(n(P::adt_ntz)).toDecimal();
    e.vpe = p.value(n(P::adt_nvpe)).toInt();
    e.fort = p.value(n(P::adt_nfort)).toDecimal();
    // The invoice type decides whether the progress percentage enters the price. Without a
    // document row the flag keeps its default.
    if (db::Cursor* b = kontext_.edit.session().cursor(QString::fromLatin1(PositionEdit::kBeleg)); b && !b->eof())
        e.mitLeistungsstand = rechnungMitLeistungsstand(int(b->value(n(F::auftrag::auf_nrgtyp)).toInt()));
    try {
        const Decimal vk = stueckpreis(e);
        // An equal price is not written again, so a recalculation without effect leaves the buffer
        // as it was. If the calculation throws, the former unit price stays and the message is
        // shown.
        if (!(p.value(n(P::adt_nvk)).toDecimal() == vk)) {
            p.setValue(n(P::adt_nvk), db::Value::numeric(vk, 2));
            // The box shows only what it read: without this it lags one input behind the total.
            feld(n(P::adt_nvk))->refreshFromCursor();
        }
    } catch (const std::exception& ex) {
        frame::basemsgbox(frame::userErrorMessage(ex), frame::IconExclamation);
    }
    // Runs after a failed calculation too, because totals and locks depend on more than the unit
    // price.
    auffrischen();
}

// Redraws the derived values from the position's buffer and does not itself write to the position.
// The blocks that call a price or quantity function catch their own exceptions, so a figure that
// cannot be worked out does not keep the rest of the page from being shown. Without a position row
// it returns at once.
void PositionHauptseite::auffrischen() {
    PositionEdit& edit = kontext_.edit;
    db::DataSession& s = edit.session();
    db::Cursor* p = s.cursor(kPos);
    if (!p || p->eof())
        return;
    optionenLeiste->auffrischen();
    flaggenFaerben();
    const Materialquelle quelle{p->value(n(P::adt_nid)).toInt(), p->value(n(P::adt_cmaterial)).toString(), p->value(n(P::adt_lmatman)).toBool(),
                                p->value(n(P::adt_nartid3)).toInt(), p->value(n(P::adt_nartid2)).toInt()};
    // While the user is in the box its text is left alone, or a refresh would wipe out what is
    // being typed. Without a service for the material text, the stored text is shown, trimmed.
    if (!material->hasFocus()) {
        const QString text = materialtextdienst() ? materialtextdienst()(s.database(), quelle) : quelle.cmaterial.trimmed();
        material->setProperty("gezeigt", text.trimmed());
        material->setValue(db::Value(text));
    }
    const Decimal vk = p->value(n(P::adt_nvk)).toDecimal();
    const Decimal menge = p->value(n(P::adt_nmenge)).toDecimal();
    // The total follows the unit price in being hidden: at a quantity of 1 it would give the price
    // away.
    const bool verdeckt = feld(n(P::adt_nvk))->priceHidden();
    try {
        gesamt->setText(verdeckt ? QStringLiteral("****") : zahl(zeilenwert(vk, menge)));
    } catch (const std::exception&) {
        gesamt->setText(QString());
    }
    // The price block decides which price fields are shown and editable.
    PositionsPreisDaten d;
    d.preis.vko = p->value(n(P::adt_nvko)).toDecimal();
    d.menge = menge;
    d.beleg = p->value(n(P::adt_naufid)).toInt();
    d.stammartikel = p->value(n(P::adt_nartid2)).toInt();
    d.eltern = p->value(n(P::adt_nadtid)).toInt();
    d.storniert = p->value(n(P::adt_lstorno)).toBool();
    d.intern = p->value(n(P::adt_lintpos)).toBool();
    d.zwischensumme = p->value(n(P::adt_lzwischen2)).toBool();
    d.auftragsart = edit.belegArt;
    if (db::Cursor* b = s.cursor(QString::fromLatin1(PositionEdit::kBeleg)); b && !b->eof())
        d.rgtyp = int(b->value(n(F::auftrag::auf_nrgtyp)).toInt());
    d.materialwert = p->value(n(P::adt_nek)).toDecimal();
    // A failure is only remembered. The block below is still worked out, and the master price then
    // shows as empty, which differs from a price of 0.
    bool stammpreisDa = true;
    try {
        stammpreiseLaden(s, d);
    } catch (const std::exception&) {
        stammpreisDa = false;  // the master-data price service is not there: shown empty
    }
    try {
        const Preisblock block = preisblock(d);
        const bool nurLesen = kontext_.form.lreadonly();
        // Read-only and the block's own rule are joined with "or": either is enough to lock the
        // field, and both have to allow a change.
        feld(n(P::adt_nvko))->setLocked(nurLesen || !block.grundpreisEditierbar);
        haken(n(P::adt_lfixpreis))->setEnabled(!nurLesen && block.fixEditierbar);
        // The loop covers the field and its unit. The name ending in "_einheit" belongs to a label
        // alone, so feld() finds no box for it and the pointer has to be tested; the caption
        // exists under both names.
        for (const QString& f : {n(P::adt_ntk), n(P::adt_ntk) + QStringLiteral("_einheit")}) {
            if (ui::BaseTextBox* b = feld(f))
                b->setVisible(block.transportSichtbar);
            beschriftung(f)->setVisible(block.transportSichtbar);
        }
        feld(n(P::adt_ntk))->setLocked(nurLesen || !block.transportEditierbar);
        for (const QString& f : {n(P::adt_nfort), n(P::adt_nfort) + QStringLiteral("_einheit")}) {
            if (ui::BaseTextBox* b = feld(f))
                b->setVisible(block.leistungsstandSichtbar);
            beschriftung(f)->setVisible(block.leistungsstandSichtbar);
        }
        feld(n(P::adt_nfort))->setLocked(nurLesen || !block.leistungsstandEditierbar);
        // Three cases: no value gives an empty box, a price hidden from this user gives four
        // stars, and otherwise the amount is shown with two decimals.
        const auto zeigen = [&](const char* name, const std::optional<Decimal>& wert) {
            ui::BaseTextBox* b = feld(QString::fromLatin1(name));
            b->setText(!wert ? QString() : b->priceHidden() ? QStringLiteral("****") : zahl(*wert));
        };
        zeigen("mivk", block.mindestpreis);
        zeigen("stammpreis", stammpreisDa ? std::optional<Decimal>(block.stammpreis) : std::nullopt);
        zeigen("kalkpreis", block.kalkpreis);
        for (const char* b : {"Preis aus den Stammdaten übernehmen", "Preis in die Stammdaten übernehmen"})
            befehle.value(QString::fromUtf8(b))->setEnabled(!nurLesen && block.stammTasten);
    } catch (const std::exception&) {
    }
    // Area and weight go through the same function as the line total, with the stored figure in
    // the place of the price. If it throws, that box is emptied and the other is still filled.
    const auto gesamtmass = [&](const char* name, const char* feldname) {
        try {
            feld(QString::fromLatin1(name))->setText(zahl(zeilenwert(p->value(n(feldname)).toDecimal(), menge)));
        } catch (const std::exception&) {
            feld(QString::fromLatin1(name))->setText(QString());
        }
    };
    gesamtmass("gesflaeche", P::adt_nqm);
    gesamtmass("gesgewicht", P::adt_ngew);
    // Stock figures of the master article as stored.
    if (edit.nartikel > 0) {
        namespace A = F::artikel;
        // The figures are read from the database at each refresh and not from a buffer, so they
        // show the stock as last stored. They are fetched just when the editor has a master
        // article.
        QSqlQuery q = s.database().exec(db::sqlText(u"SELECT {}, {}, {} FROM {} WHERE {} = ?", A::art_nbestand, A::art_nreserviert,
                                                    A::art_naufbest, A::kTable, A::art_nid),
                                        {edit.nartikel});
        if (q.next()) {
            // Text that cannot be parsed as a number counts as 0.
            const auto dez = [&](int i) { return Decimal::parse(q.value(i).toString()).value_or(Decimal(0)); };
            // Shows the stock less what is reserved: 12 in stock and 4.5 reserved leave 7.5. If
            // the subtraction yields no result, 0 is shown.
            feld(QStringLiteral("bestand"))->setText(zahl(Decimal::sub(dez(0), dez(1)).value_or(Decimal(0)), 3));
            feld(QStringLiteral("auftragsbestand"))->setText(zahl(dez(2), 3));
        }
    }
    // The quantity in production comes from the quantity step; until it is there, nothing shows.
    bool produktion = true;
    try {
        inProduktion->setText(zahl(mengeinproduktion(edit), 3));
    } catch (const std::exception&) {
        produktion = false;
    }
    inProduktion->setVisible(produktion);
    beschriftung(QStringLiteral("inproduktion"))->setVisible(produktion);
    // The strip is made after the options strip, whose signal already leads here, so it is tested
    // before use.
    if (kopfleiste)
        kopfleiste->auffrischen();
}

// Takes an article over by one of two ways. An article picked in a chooser runs artikelGewaehlt(),
// adjusts the discount and reports the takeover; a typed number runs artNeu() with the quantity in
// the buffer and reports nothing. Ids of 0 or less are ignored. If the editor function returns
// false or throws, the method ends before the refresh.
void PositionHauptseite::artikelNehmen(qint64 artid, bool ausWahl) {
    if (artid <= 0)
        return;
    PositionEdit& edit = kontext_.edit;
    try {
        if (ausWahl) {
            if (!artikelGewaehlt(edit, artid, true))
                return;
            rabattAnpassen(edit);
        } else if (!artNeu(edit, artid, edit.position().value(n(P::adt_nmenge)).toDecimal())) {
            return;
        }
    } catch (const std::exception& e) {
        frame::basemsgbox(frame::userErrorMessage(e), frame::IconExclamation);
        return;
    }
    // The signal comes last, so that its listeners find the boxes refreshed and the price worked
    // out for the new article.
    kontext_.form.binder().refresh();
    preisNeu();
    if (ausWahl)
        emit artikelUebernommen();
}

// Registers the two price commands under the names their buttons pass to positionBefehl(); the
// wording has to match letter for letter. A function that returns true has changed something, and
// the bound boxes are refreshed. The unit price is not handled here: the button's handler calls
// preisNeu() after the command.
void registerPositionPreisBefehle() {
    const auto befehl = [](const char* name, bool (*ausfuehren)(PositionEdit&)) {
        // The function pointer is copied into the handler, which stays registered after this call
        // has returned.
        registerPositionBefehl(QString::fromUtf8(name), [ausfuehren](PositionSeitenKontext& k) {
            try {
                if (ausfuehren(k.edit))
                    k.form.binder().refresh();
            } catch (const std::exception& e) {
                frame::basemsgbox(frame::userErrorMessage(e), frame::IconExclamation);
            }
        });
    };
    befehl("Preis aus den Stammdaten übernehmen", preisAusStammdaten);
    befehl("Preis in die Stammdaten übernehmen", preisInStammdaten);
}

// Picks the first useful input. On document kind 13 with an empty and visible source number, that
// is the source number; otherwise the article chooser in use, which for the older way means the
// article number and, if that is hidden, the article box. An invisible page is left alone, and the
// form asks again when the window or the page is shown.
void PositionHauptseite::fokus() {
    if (!isVisible())
        return;
    db::Cursor* p = kontext_.edit.session().cursor(kPos);
    ui::BaseTextBox* quelle = feld(n(P::adt_crnr));
    if (kontext_.edit.belegArt == 13 && p && !p->eof() && p->value(n(P::adt_crnr)).toString().trimmed().isEmpty() &&
        quelle->isVisible())
        quelle->setFocus();
    else if (artikelWahl->isVisible())
        artikelWahl->txt_nnr()->setFocus();
    else if (feld(n(P::adt_cartnr))->isVisible())
        feld(n(P::adt_cartnr))->setFocus();
    else
        artikelBox->textBox()->setFocus();
}

}  // namespace mivo::sales::forms
