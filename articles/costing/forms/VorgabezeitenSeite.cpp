/*
 * Shows and edits the `sollzeit` rows of an article's routing, either as the article form's page
 * or, with `liste_` set, as the list variant with worker tabs. `aktivieren` provides the rows and
 * calls `update`, which reloads routing and material, recomputes the sums and ends in `listeBauen`
 * and `felderZeigen`. The session's `sollzeit` cursor is shared state: its current row is the row
 * shown and edited, so code that moves it must put it back. `fuellen_` and `lrefresh_` quieten
 * handlers while the page sets values itself, and `nstuid` holds the material line for the next
 * new row.
 */
#include "articles/costing/forms/VorgabezeitenSeite.h"

#include "articles/Rechnen.h"
#include "articles/Sollzeiten.h"
#include "articles/forms/ArtikelForm.h"
#include "articles/costing/RoutingBericht.h"
#include "frame/core/AppContext.h"
#include "frame/core/GlobalSettings.h"
#include "frame/core/LocalSettings.h"
#include "frame/data/RecordAccess.h"
#include "frame/data/SaveRoutine.h"
#include "frame/dialogs/MessageService.h"
#include "frame/nav/EntryForms.h"
#include "frame/nav/Subsystems.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"
#include "ui/base/BaseComboText.h"
#include "ui/base/BaseTextBox.h"
#include "ui/base/StandardForm2.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace mivo::articles::costing {

namespace F = mivo::fields;
namespace sol = F::sollzeit;
using namespace rechnen;

namespace {

// Turns the schema's `const char*` names into the `QString` that cursor and binder calls expect.
QString n(const char* s) { return QString::fromUtf8(s); }

// Only the decimal point is swapped for a comma, so `zahlAus` can read the shown text back.
QString zahlText(const Decimal& d, int stellen) { return d.toString(stellen).replace(u'.', u','); }

// A typed number in German or program notation; nullopt when it is none.
std::optional<Decimal> zahlAus(const QString& text) {
    // The comma decides the notation. "1.234,5" contains one, so its dots are dropped and it
    // becomes 1234.5. "1.234" has none, so its dot stays a decimal point and the result is 1.234.
    // An empty box yields a default `Decimal` rather than nullopt, so clearing a field raises no
    // error message.
    QString t = text.trimmed();
    t.remove(u' ');
    if (t.contains(u','))
        t = t.remove(u'.').replace(u',', u'.');
    if (t.isEmpty())
        return Decimal();
    return Decimal::parse(t);
}

// The spelling for minutes differs by variant, "Min" in the list variant and "min" otherwise.
// Minutes are also the fallback for any other unit value.
QString einheitText(Zeiteinheit e, bool liste) {
    switch (e) {
    case Zeiteinheit::Stunden:
        return QStringLiteral("Std");
    case Zeiteinheit::Sekunden:
        return QStringLiteral("Sek");
    default:
        return liste ? QStringLiteral("Min") : QStringLiteral("min");
    }
}

Decimal feldDez(const db::Cursor& c, const char* f) { return c.value(n(f)).toDecimal(); }

void nurNummer(QLineEdit* e) { e->setAlignment(Qt::AlignRight); }

// As wide as the widest value of its format, so that a narrow window squeezes the list, not
// the number.
void breiteFuer(QLineEdit* e, const QString& muster) { e->setMinimumWidth(e->fontMetrics().horizontalAdvance(muster) + 16); }

// Times in minutes with three decimals, in hours with four: some thousand minutes fit either way.
const QString kZeitMuster = QStringLiteral("00000,0000");
const QString kSatzMuster = QStringLiteral("000000,00");

}  // namespace

// The grid of the row's edit controls as the build steps fill it, row by row.
struct VorgabezeitenSeite::Eingaberaster {
    QWidget* seite;
    QGridLayout* g;
    // The next free grid row. The build steps receive the raster by reference and advance this
    // counter, so each one continues below the previous one and the order of the calls fixes the
    // layout.
    int zeile = 0;

    QLabel* label(const QString& t, int r, int c) const {
        auto* l = new QLabel(t, seite);
        g->addWidget(l, r, c);
        return l;
    }
};

// The unit is read before the build steps because `einheitenAnlegen` preselects its radio button
// from it, and `verbinden` comes last because it needs the finished widgets. No rows are loaded
// here; that waits for `aktivieren`. Mind the two similar names: `liste_` is the variant flag,
// `liste` the tree widget.
VorgabezeitenSeite::VorgabezeitenSeite(ArtikelSeitenKontext& kontext, bool listenVariante, QWidget* parent)
    : ArtikelSeite(parent), kontext_(kontext), liste_(listenVariante), binder_(kontext.form.session()) {
    setObjectName(liste_ ? QStringLiteral("vorgabezeiten2") : QStringLiteral("vorgabezeiten"));
    einheit_ = zeiteinheit(frame::getsetting(QStringLiteral("minstd"), QStringLiteral("1")).toString());
    // The article form's `lÜbernehmen`: every change of a row is committed at once.
    sofortUebernehmen_ = !liste_ && frame::getglobsetting(QStringLiteral("Lohnkosten übernehmen")).trimmed() == u"1";
    auto* aussen = new QHBoxLayout(this);
    auto* links = new QVBoxLayout;
    aussen->addLayout(links, 3);

    Eingaberaster e{this, new QGridLayout};
    links->addLayout(e.g);
    schrittAnlegen(e);
    saetzeAnlegen(e);
    mengeAnlegen(e);
    einheitenAnlegen(*links);
    gliederungAnlegen(*links);
    summenAnlegen(*links);
    knoepfeAnlegen(*links);
    listeAnlegen(*aussen);
    verbinden();
}

// The list variant's worker tabs, the step, the production stage, the unit and set-up times.
void VorgabezeitenSeite::schrittAnlegen(Eingaberaster& e) {
    // Only the list variant has worker tabs. `werkerTabs` is tested for null wherever it is used
    // later, and the tab index is what `werkerTab` receives: 0 for the first worker, 1 for the
    // second.
    if (liste_) {
        werkerTabs = new QTabBar(this);
        werkerTabs->setObjectName(QStringLiteral("werker_tabs"));
        werkerTabs->addTab(QStringLiteral("Werker 1"));
        werkerTabs->addTab(QStringLiteral("Werker 2"));
        e.g->addWidget(werkerTabs, e.zeile++, 0, 1, 4);
    }
    e.label(QStringLiteral("Arbeitsschritt"), e.zeile, 0);
    arbeitsschritt = new ui::BaseComboText(this);
    arbeitsschritt->setObjectName(QStringLiteral("arbeitsschritt"));
    // Type and display field are filled in before `Init()` is called, here and for the production
    // stage below. Keep that order when adding another combo.
    arbeitsschritt->settings.ntype = 4;
    arbeitsschritt->settings.canzeigefeld = n(F::arbeitsschritte::arb_ckbez);
    arbeitsschritt->Init();
    e.g->addWidget(arbeitsschritt, e.zeile++, 1, 1, 3);
    e.label(QStringLiteral("Fertigungsstufe"), e.zeile, 0);
    fertigungsstufe = new ui::BaseComboText(this);
    fertigungsstufe->setObjectName(QStringLiteral("fertigungsstufe"));
    fertigungsstufe->settings.ntype = 30;
    fertigungsstufe->settings.canzeigefeld = n(F::fertigungsstufe::fer_cbez);
    fertigungsstufe->Init();
    e.g->addWidget(fertigungsstufe, e.zeile++, 1, 1, 3);
    e.label(QStringLiteral("TE "), e.zeile, 0);
    stueck = new QLineEdit(this);
    stueck->setObjectName(QStringLiteral("soll_te"));
    stueck->setToolTip(QStringLiteral("Zeit pro Teil"));
    nurNummer(stueck);
    e.g->addWidget(stueck, e.zeile, 1);
    e.label(liste_ ? QStringLiteral("TR") : QStringLiteral("TR "), e.zeile, 2);
    ruesten = new QLineEdit(this);
    ruesten->setObjectName(QStringLiteral("soll_tr"));
    ruesten->setToolTip(QStringLiteral("Rüstzeit"));
    nurNummer(ruesten);
    e.g->addWidget(ruesten, e.zeile++, 3);
    for (QLineEdit* t : {stueck, ruesten})
        breiteFuer(t, kZeitMuster);
}

// A rate of the row: its caption, the box bound to `feld` of `sollzeit`.
ui::BaseTextBox* VorgabezeitenSeite::satzFeld(Eingaberaster& e, const QString& caption, const char* feld, const QString& name) {
    // Uses columns 0 and 1 but leaves `e.zeile` where it is, so that the caller can still put the
    // default rate into columns 2 and 3 of the same row. The caller therefore has to advance the
    // row itself.
    e.label(caption, e.zeile, 0);
    auto* b = new ui::BaseTextBox(this);
    b->setObjectName(name);
    if (!liste_)
        b->setPriceKind(ui::PriceKind::Purchase);
    binder_.bind(*b, n(sol::kTable), n(feld));
    breiteFuer(b, kSatzMuster);
    e.g->addWidget(b, e.zeile, 1);
    return b;
}

// The rates with the step's default beside them; the list variant's set-up rates too.
void VorgabezeitenSeite::saetzeAnlegen(Eingaberaster& e) {
    satz = satzFeld(e, liste_ ? QStringLiteral("Stundensatz:") : QStringLiteral("Verrechnungs- satz"), sol::sol_nstdsatz,
                    QStringLiteral("satz"));
    e.label(QStringLiteral("Vorgabe:"), e.zeile, 2);
    vorgabe = new QLabel(this);
    e.g->addWidget(vorgabe, e.zeile++, 3);
    satz2 = satzFeld(e, liste_ ? QStringLiteral("Stundensatz: (intern)") : QStringLiteral("Verrechnungs- satz (intern)"),
                     sol::sol_nstdsatz2, QStringLiteral("satz2"));
    e.label(QStringLiteral("Vorgabe:"), e.zeile, 2);
    vorgabe2 = new QLabel(this);
    e.g->addWidget(vorgabe2, e.zeile++, 3);
    // The set-up rates have no default beside them, which is why the row is advanced by hand after
    // each one. In the other variant `satz3` and `satz4` are not created, and `felderZeigen` has
    // to skip them.
    if (liste_) {
        satz3 = satzFeld(e, QStringLiteral("Stundensatz: (Rüsten)"), sol::sol_nstdsatz3, QStringLiteral("satz3"));
        ++e.zeile;
        satz4 = satzFeld(e, QStringLiteral("Stundensatz: (intern, Rüsten)"), sol::sol_nstdsatz4, QStringLiteral("satz4"));
        ++e.zeile;
    }
}

// The material line with its quantity, the order, workers, buffer days, remark and the note
// on a row of a subordinate article.
void VorgabezeitenSeite::mengeAnlegen(Eingaberaster& e) {
    e.label(QStringLiteral("Material aus Stückliste"), e.zeile, 0);
    material = new QComboBox(this);
    material->setObjectName(QStringLiteral("material"));
    e.g->addWidget(material, e.zeile++, 1, 1, 3);
    // A plain `QLineEdit` and not a bound box, because the text shown is not the stored value:
    // `felderZeigen` divides the stored quantity by that of the material line, and
    // `mengeVerlassen` multiplies it back.
    menge = new QLineEdit(this);
    menge->setObjectName(QStringLiteral("menge"));
    menge->setMaxLength(liste_ ? 4 : 12);
    nurNummer(menge);
    breiteFuer(menge, QStringLiteral("00000,000"));
    e.label(QStringLiteral("Menge"), e.zeile, 0);
    e.g->addWidget(menge, e.zeile, 1);
    mengeFaktor = new QLabel(this);
    e.g->addWidget(mengeFaktor, e.zeile++, 2, 1, 2);
    e.label(QStringLiteral("Reihenfolge"), e.zeile, 0);
    reihenfolge = new ui::BaseTextBox(this);
    reihenfolge->setObjectName(QStringLiteral("reihenfolge"));
    reihenfolge->setFocusPolicy(Qt::ClickFocus);
    binder_.bind(*reihenfolge, n(sol::kTable), n(sol::sol_npos));
    breiteFuer(reihenfolge, QStringLiteral("00000"));
    e.g->addWidget(reihenfolge, e.zeile, 1);
    // Without this box the list variant has no place to type a number of workers; there
    // `sol_nwerker` tells the rows of the workers apart and is set by `newRecord`.
    if (!liste_) {
        e.label(QStringLiteral("Anzahl Werker (für Planung)"), e.zeile, 2);
        werker = new QLineEdit(this);
        werker->setObjectName(QStringLiteral("werker"));
        nurNummer(werker);
        e.g->addWidget(werker, e.zeile, 3);
    }
    // Advanced outside the condition, since the order box occupies this row in both variants.
    ++e.zeile;
    e.label(QStringLiteral("Pufferzeit"), e.zeile, 0);
    puffer = new ui::BaseTextBox(this);
    puffer->setObjectName(QStringLiteral("puffer"));
    binder_.bind(*puffer, n(sol::kTable), n(sol::sol_npuffer));
    breiteFuer(puffer, QStringLiteral("00000"));
    e.g->addWidget(puffer, e.zeile, 1);
    e.label(QStringLiteral("Tage"), e.zeile++, 2);
    e.label(QStringLiteral("Bemerkung"), e.zeile, 0);
    bemerkung = new ui::BaseTextBox(this);
    bemerkung->setObjectName(QStringLiteral("bemerkung"));
    binder_.bind(*bemerkung, n(sol::kTable), n(sol::sol_mbem));
    e.g->addWidget(bemerkung, e.zeile++, 1, 1, 3);
    // Created hidden, but with a grid row of its own. `felderZeigen` and `zeileWaehlen` only
    // switch its visibility.
    hinweis = new QLabel(QStringLiteral("Dieser Eintrag gehört zu einem untergeordneten Artikel"), this);
    hinweis->setStyleSheet(QStringLiteral("color: red;"));
    hinweis->hide();
    e.g->addWidget(hinweis, e.zeile++, 0, 1, 4);
}

// The display unit of the times: minutes, hours or seconds.
void VorgabezeitenSeite::einheitenAnlegen(QVBoxLayout& links) {
    auto* einheiten = new QGroupBox(liste_ ? QStringLiteral("Zeit in") : QString(), this);
    auto* eh = new QHBoxLayout(einheiten);
    minuten = new QRadioButton(liste_ ? QStringLiteral("(Min)") : QStringLiteral("(min)"), einheiten);
    stunden = new QRadioButton(liste_ ? QStringLiteral("(Std)") : QStringLiteral("(Std)"), einheiten);
    sekunden = new QRadioButton(liste_ ? QStringLiteral("(Sek)") : QStringLiteral("(sec)"), einheiten);
    for (QRadioButton* r : {minuten, stunden, sekunden}) {
        r->setFocusPolicy(Qt::NoFocus);
        eh->addWidget(r);
    }
    (einheit_ == Zeiteinheit::Stunden ? stunden : einheit_ == Zeiteinheit::Sekunden ? sekunden : minuten)->setChecked(true);
    // `clicked` comes from the user's click and not from `setChecked`, so the preselection above
    // neither writes the setting nor starts an `update` while the page is still being built.
    connect(minuten, &QRadioButton::clicked, this, [this] { einheitSetzen(Zeiteinheit::Minuten); });
    connect(stunden, &QRadioButton::clicked, this, [this] { einheitSetzen(Zeiteinheit::Stunden); });
    connect(sekunden, &QRadioButton::clicked, this, [this] { einheitSetzen(Zeiteinheit::Sekunden); });
    links.addWidget(einheiten);
}

// The list by material line or not, kept as the workstation's setting "gliederung".
void VorgabezeitenSeite::gliederungAnlegen(QVBoxLayout& links) {
    auto* gliederung = new QGroupBox(this);
    auto* gh = new QHBoxLayout(gliederung);
    gegliedert = new QRadioButton(QStringLiteral("Gliederung nach Material"), gliederung);
    ungegliedert = new QRadioButton(QStringLiteral("keine Gliederung"), gliederung);
    gh->addWidget(gegliedert);
    gh->addWidget(ungegliedert);
    (frame::getsetting(QStringLiteral("gliederung"), QStringLiteral("1")).toString().trimmed() == u"2" ? ungegliedert
                                                                                                        : gegliedert)
        ->setChecked(true);
    // Grouping changes only the presentation, so the tree is rebuilt from the rows already held in
    // `zeilen_` and `material_` without loading them again. The setting is "1" for grouped and "2"
    // for ungrouped, and when it is read any value other than "2" counts as grouped.
    const auto gliedern = [this](bool an) {
        frame::savesetting(QStringLiteral("gliederung"), an ? QStringLiteral("1") : QStringLiteral("2"));
        listeBauen();
    };
    connect(gegliedert, &QRadioButton::clicked, this, [gliedern] { gliedern(true); });
    connect(ungegliedert, &QRadioButton::clicked, this, [gliedern] { gliedern(false); });
    links.addWidget(gliederung);
}

void VorgabezeitenSeite::summenAnlegen(QVBoxLayout& links) {
    auto* summen = new QGroupBox(QStringLiteral("Summen"), this);
    auto* sg = new QGridLayout(summen);
    sg->addWidget(new QLabel(QStringLiteral("Te"), summen), 0, 0);
    sg->addWidget(summeTe = new QLabel(summen), 0, 1);
    sg->addWidget(new QLabel(QStringLiteral("Tr"), summen), 1, 0);
    sg->addWidget(summeTr = new QLabel(summen), 1, 1);
    sg->addWidget(new QLabel(QStringLiteral("Lohnkosten"), summen), 2, 0);
    sg->addWidget(lohnkosten = new QLabel(summen), 2, 1);
    sg->addWidget(new QLabel(QStringLiteral("Preisstand Lohn"), summen), 3, 0);
    sg->addWidget(preisstand = new QLabel(summen), 3, 1);
    summeTe->setObjectName(QStringLiteral("summe_te"));
    summeTr->setObjectName(QStringLiteral("summe_tr"));
    lohnkosten->setObjectName(QStringLiteral("lohnkosten"));
    links.addWidget(summen);
}

void VorgabezeitenSeite::knoepfeAnlegen(QVBoxLayout& links) {
    auto* knoepfe = new QGridLayout;
    const auto knopf = [&](const QString& t, int r, int c) {
        auto* b = new QPushButton(t, this);
        knoepfe->addWidget(b, r, c);
        return b;
    };
    neu = knopf(QStringLiteral("Hinzufügen"), 0, 0);
    weg = knopf(QStringLiteral("Löschen"), 0, 1);
    loehne = knopf(QStringLiteral("Löhne aktualisieren"), 0, 2);
    fertigungsauftrag = knopf(QStringLiteral("aus Fertigungsauftrag"), 1, 0);
    uebernehmenKnopf = knopf(QStringLiteral("Übernehmen"), 1, 1);
    if (liste_)
        druckenKnopf = knopf(QStringLiteral("Drucken"), 1, 2);
    links.addLayout(knoepfe);
    links.addStretch(1);
}

// The routing's rows beside the controls: step, times, quantity, rate and labour.
void VorgabezeitenSeite::listeAnlegen(QHBoxLayout& aussen) {
    liste = new QTreeWidget(this);
    liste->setObjectName(QStringLiteral("liste"));
    liste->setFocusPolicy(Qt::NoFocus);
    liste->setHeaderLabels({QString(), QStringLiteral("Arbeitsschritt"), QStringLiteral("TE"), QStringLiteral("TR/Pos.Menge"),
                            QStringLiteral("Summe"), QStringLiteral("Satz"), QStringLiteral("Gesamt"), QString(), QString()});
    // The two hidden columns carry the keys that the click handler needs: 7 holds the id of the
    // `sollzeit` row, 8 the `stuid` of its material line. Adding or moving columns means adjusting
    // `listeBauen` and the handler in `verbinden` as well.
    liste->setColumnHidden(7, true);
    liste->setColumnHidden(8, true);
    liste->setRootIsDecorated(true);
    aussen.addWidget(liste, 5);
}

// The buttons, leaving the edit controls, and a click in the list.
void VorgabezeitenSeite::verbinden() {
    if (werkerTabs)
        connect(werkerTabs, &QTabBar::currentChanged, this, [this](int t) {
            // While `lrefresh_` is set the tab is being changed by the page itself. Without this
            // test, resetting the tab after a click in the list would call `werkerTab` and move
            // the cursor again.
            if (!lrefresh_)
                werkerTab(t);
        });
    connect(neu, &QPushButton::clicked, this, [this] { hinzufuegen(); });
    connect(weg, &QPushButton::clicked, this, [this] { loeschen(); });
    connect(loehne, &QPushButton::clicked, this, [this] { loehneAktualisieren(); });
    connect(uebernehmenKnopf, &QPushButton::clicked, this, [this] { uebernehmen(); });
    connect(fertigungsauftrag, &QPushButton::clicked, this, [this] { ausFertigungsauftrag(); });
    if (druckenKnopf)
        connect(druckenKnopf, &QPushButton::clicked, this, [this] { drucken(); });
    // `editingFinished` also fires when a box loses focus without any change, so the handlers
    // compare the entry with the stored value or accept that the same value is written again.
    connect(stueck, &QLineEdit::editingFinished, this, [this] { zeitVerlassenFeld(stueck, sol::sol_nte, false); });
    connect(ruesten, &QLineEdit::editingFinished, this, [this] { zeitVerlassenFeld(ruesten, sol::sol_ntr, true); });
    connect(menge, &QLineEdit::editingFinished, this, [this] { mengeVerlassen(); });
    if (werker)
        connect(werker, &QLineEdit::editingFinished, this, [this] { werkerVerlassen(); });
    connect(arbeitsschritt, &ui::BaseComboText::changeRaised, this, [this] { schrittGewaehlt(); });
    connect(material, &QComboBox::activated, this, [this] { materialGewaehlt(); });
    connect(fertigungsstufe, &ui::BaseComboText::changeRaised, this, [this] { stufeGewaehlt(); });
    // Order number and remark are bound boxes without a handler of their own, yet both belong to
    // the fields that the rows of one step share. `syncRecords` passes them on and returns at once
    // outside the list variant.
    for (ui::BaseTextBox* b : {reihenfolge, bemerkung})
        connect(b, &QLineEdit::editingFinished, this, [this] { syncRecords(); });
    connect(liste, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
        // Captions and separators have no row id in column 7; the empty text converts to 0. A
        // click on a caption therefore leaves the current row alone and only remembers the
        // material line for the next `newRecord`. Under the caption "Alle" that line is 0, meaning
        // none.
        const qint64 id = item->text(7).toLongLong();
        if (id != 0) {
            zeileWaehlen(id);
            if (werkerTabs) {
                // In the list variant the tree shows only rows with `solid` 0, so a clicked row
                // belongs to the first worker's tab. The flag keeps this reset from being taken
                // for a user's choice.
                lrefresh_ = true;
                werkerTabs->setCurrentIndex(0);
                lrefresh_ = false;
            }
        } else {
            nstuid = item->text(8).toLongLong();
        }
    });
}

VorgabezeitenSeite::~VorgabezeitenSeite() = default;

// The cursor is looked up by table name on each call instead of being kept. It is null as long as
// the table has not been opened in the session, so callers test it.
db::Cursor* VorgabezeitenSeite::sollzeit() const { return kontext_.form.session().cursor(n(sol::kTable)); }

// True only if the cursor stands on a real, visible row. The edit handlers ask this first, because
// without a current row there is nothing they could read or write.
bool VorgabezeitenSeite::hatZeile() const {
    const db::Cursor* c = sollzeit();
    return c && !c->eof() && !c->bof() && c->isVisible(c->position());
}

void VorgabezeitenSeite::aktivieren(bool) {
    db::DataSession& s = kontext_.form.session();
    // The standard work steps of an article without general rows, left in the buffer.
    articles::sollzeit(s, kontext_.artnid, kontext_.stand.naufid, kontext_.ntype);
    // A cursor that already stands on a valid row is left there, so returning to the page keeps
    // the selection. Otherwise the first row owned by this article is chosen.
    if (db::Cursor* c = sollzeit(); c && !hatZeile())
        c->locate([this](const db::Cursor& z) { return z.value(n(sol::sol_nartid)).toInt() == kontext_.artnid; });
    // Has to be set before `update()`, which hands it to `routingLaden` and, through `listeBauen`,
    // lets it decide which rows are listed.
    if (db::Cursor* a = kontext_.artikel(false))
        artFert_ = a->value(n(F::artikel::art_nfert)).toInt();
    update();
}

// Redraws the controls from the current row only. The routing, the sums and the tree are not
// reloaded; that takes `update()`.
void VorgabezeitenSeite::auffrischen() { felderZeigen(); }

// Reloads everything derived from the rows, in this order: batch quantity, routing and material,
// the material box, the sums, the tree, the fields. The tree and the fields read `p_`, `zeilen_`
// and `material_`, so they have to come last. Call it after any change that affects times, rates
// or quantities shown in the list.
void VorgabezeitenSeite::update() {
    db::DataSession& s = kontext_.form.session();
    const db::Cursor* a = kontext_.artikel(false);
    p_ = positionsMenge(s, a ? a->value(n(F::artikel::art_nadtid)).toInt() : 0);
    RoutingDaten daten = routingLaden(s, kontext_.artnid, artFert_, liste_);
    material_ = std::move(daten.material);
    zeilen_ = std::move(daten.zeilen);
    if (liste_)
        std::erase_if(zeilen_, [](const RoutingAnzeige& z) { return !z.hatSchritt; });
    // The box is filled before `felderZeigen` runs, which looks up the current row's material line
    // in it. The `stuid` stored with each item is the key for that search and for
    // `materialGewaehlt`.
    fuellen_ = true;
    material->clear();
    for (const RoutingMaterial& m : material_)
        material->addItem(m.name, m.stuid);
    fuellen_ = false;
    std::vector<RoutingWerte> werte;
    for (const RoutingAnzeige& z : zeilen_)
        werte.push_back(z.werte);
    // The sums are computed over all loaded rows, including those that `listeBauen` leaves out of
    // the tree. The list variant then replaces only the labour total with one from its own
    // routine.
    summen_ = routingSummen(werte, p_, einheit_);
    if (liste_)
        summen_.lohnkosten = routingListeLohn(werte, p_);
    const int d = stellen(einheit_);
    const QString e = QLatin1Char(' ') + einheitText(einheit_, false);
    summeTe->setText(zahlText(summen_.te, d) + e);
    summeTr->setText(zahlText(summen_.tr, d) + e);
    lohnkosten->setText(zahlText(summen_.lohnkosten, 2) + QStringLiteral(" €"));
    listeBauen();
    felderZeigen();
}

void VorgabezeitenSeite::listeBauen() {
    liste->clear();
    const int d = stellen(einheit_);
    const QString e = QLatin1Char(' ') + einheitText(einheit_, liste_);
    // Decides whether empty rows of subordinate articles are listed as well. If this is false,
    // `eintrag` skips a row that belongs to another article and has neither a unit time nor a
    // set-up time per position; the article's own rows are shown even when both are zero.
    const bool alle = artFert_ == 4 || liste_ ||
                      frame::gettestsetting(QStringLiteral("sollzeiten"), QStringLiteral("0")).trimmed() == u"1";
    const auto eintrag = [&](QTreeWidgetItem* kopf, const RoutingAnzeige& z) {
        const RoutingZeile w = routingZeile(z.werte, p_, einheit_);
        if (!alle && z.nartid != kontext_.artnid && w.te.isZero() && w.trProPos.isZero())
            return;
        auto* it = new QTreeWidgetItem(kopf);
        it->setText(1, z.schritt);
        it->setText(2, z.werte.q.normalized().toString().replace(u'.', u',') + QStringLiteral(" x ") + zahlText(w.te, d) + e);
        it->setText(3, zahlText(w.trProPos, d) + e);
        it->setText(4, zahlText(w.summe, 4) + QStringLiteral(" Std."));
        it->setText(5, zahlText(z.werte.satz, 2) + QStringLiteral(" €"));
        it->setText(6, zahlText(liste_ ? routingListeGesamt(z.werte, p_, einheit_) : w.gesamt, 2) + QStringLiteral(" €"));
        it->setText(7, QString::number(z.solNid));
        it->setText(8, QString::number(z.stuid));
        // In the form variant a row without any time stays in the tree but is greyed, so that it
        // can still be clicked and filled in.
        const bool grau = !liste_ && w.te.isZero() && w.trProPos.isZero();
        for (int c = 1; c <= 6; ++c) {
            it->setTextAlignment(c, c == 1 ? Qt::AlignLeft : Qt::AlignRight);
            if (grau)
                it->setForeground(c, QColor(128, 128, 128));
        }
        // Red marks a rate that differs from the one held by the work step, for instance 55 in the
        // row against 60 in the step. It is set after the grey, so it wins in column 5.
        if (z.hatSchritt && z.schrittSatz != z.werte.satz)
            it->setForeground(5, QColor(255, 0, 0));
    };
    const auto kopfEintrag = [&](const QString& text, qint64 stuid) {
        auto* k = new QTreeWidgetItem(liste);
        k->setText(1, text);
        k->setText(8, QString::number(stuid));
        QFont f = k->font(1);
        f.setBold(true);
        k->setFont(1, f);
        return k;
    };
    const bool gruppen = gegliedert->isChecked();
    if (!gruppen) {
        QTreeWidgetItem* k = kopfEintrag(QStringLiteral("Alle"), 0);
        for (const RoutingAnzeige& z : zeilen_)
            if (!liste_ || z.solid == 0)
                eintrag(k, z);
    } else {
        bool erste = true;
        // Grouped, each material line becomes a caption and takes the rows with its `stuid`. A
        // line with `stufe` 0 opens a new block, and an empty item separates it from the previous
        // one; `erste` prevents a separator at the very top.
        for (const RoutingMaterial& m : material_) {
            if (m.stufe == 0 && !erste)
                new QTreeWidgetItem(liste);  // separator
            erste = false;
            QStringList teile;
            for (const QString& t : {m.pos, m.name, m.abmess, m.teil})
                if (!t.trimmed().isEmpty())
                    teile << t.trimmed();
            QTreeWidgetItem* k = kopfEintrag(teile.join(QLatin1Char(' ')) + QLatin1Char(' '), m.stuid);
            // Subordinate levels (`stufe` above 0) are dark blue, and that takes precedence over
            // the green for a negative `stuid2`.
            if (m.stuid2 < 0 || m.stufe > 0)
                k->setForeground(1, m.stufe > 0 ? QColor(0, 0, 128) : QColor(0, 128, 0));
            // The weight shown is per divisor: 12 with a `teiler` of 4 gives 3 kg. A divisor of 0
            // is replaced by 1, which avoids a division by zero and shows the weight as it stands.
            if (!m.gewicht.isZero())
                k->setText(2, zahlText(div(m.gewicht, m.teiler.isZero() ? zahl(1) : m.teiler), 3) + QStringLiteral(" kg"));
            if (!liste_)
                k->setText(3, m.artnr);
            for (const RoutingAnzeige& z : zeilen_)
                if (z.stuid == m.stuid && (!liste_ || z.solid == 0))
                    eintrag(k, z);
        }
    }
    // Expanded first, because the column widths are measured from the items laid out in the view;
    // rows under a collapsed caption would not count.
    liste->expandAll();
    for (int c = 1; c <= 6; ++c)
        liste->resizeColumnToContents(c);
}

// Makes the given row current and takes over its material line, so that a row added next belongs
// to the same line. If the row is not in the cursor, `nstuid` keeps its value and the result is
// false.
bool VorgabezeitenSeite::zeileWaehlen(qint64 solNid) {
    db::Cursor* c = sollzeit();
    const bool da = c && c->locateById(solNid);
    hinweis->setVisible(!da);
    if (da)
        nstuid = c->value(n(sol::sol_nstuid)).toInt();
    felderZeigen();
    return da;
}

// The quantity of a material line, used as the factor between the stored and the shown quantity.
// Zero means "no factor": for `stuid` 0, for an unknown line and for a line without quantity.
// Callers have to test for zero before dividing.
Decimal VorgabezeitenSeite::linienMenge(qint64 stuid, bool nurStueck) const {
    for (const RoutingMaterial& m : material_)
        if (m.stuid == stuid && stuid != 0 && !m.menge.isZero()) {
            if (!nurStueck || liste_)
                return m.menge;
            namespace E = F::mengeneinheit;
            // With `nurStueck` the form variant also asks for the type of the line's unit. The
            // quantity counts as a factor if the type is 4 or the unit is not found; any other
            // type gives zero. The list variant never gets here.
            db::Database& db = kontext_.form.session().database();
            QSqlQuery q = db.exec(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", E::ein_ntyp, E::kTable, E::ein_nid), {m.einid2});
            if (!q.next() || q.value(0).toInt() == 4)
                return m.menge;
            return Decimal();
        }
    return Decimal();
}

// Fills the controls from the cursor's current row, or empties them if there is none, and then
// sets what may be edited. `fuellen_` is true for the whole run so that handlers do not take these
// values for input; a return added in the middle would leave it set and block them for good.
void VorgabezeitenSeite::felderZeigen() {
    fuellen_ = true;
    const bool zeile = hatZeile();
    const bool nurLesen = frame::appContext().nav.lreadonly || kontext_.form.lreadonly();
    // Covers only the bound boxes. Times, quantity, workers and the combos are converted or looked
    // up, and are therefore set one by one below.
    binder_.refresh();
    db::Cursor* c = sollzeit();
    if (zeile) {
        // Seconds show Te to two places (whole seconds in the list variant), Tr whole.
        const int teStellen = einheit_ == Zeiteinheit::Sekunden ? (liste_ ? 0 : 2) : stellen(einheit_);
        // The last argument has to match the one that `zeitVerlassenFeld` passes to
        // `zeitVerlassen`: `liste_` for Te and true for Tr. Change both places together, since one
        // produces the text that the other reads back.
        const Decimal teWert = inEinheit(feldDez(*c, sol::sol_nte), einheit_, liste_);
        stueck->setText(zahlText(teWert, teStellen));
        ruesten->setText(zahlText(inEinheit(feldDez(*c, sol::sol_ntr), einheit_, true), stellen(einheit_)));
        const qint64 arb = c->value(n(sol::sol_narbid)).toInt();
        arbeitsschritt->setValue(arb);
        fertigungsstufe->setValue(c->value(n(sol::sol_nferid)).toInt());
        const qint64 stu = c->value(n(sol::sol_nstuid)).toInt();
        // `findData` gives -1 for a line that is not in the box; the box then shows its first
        // entry, while the row keeps its own `sol_nstuid`.
        material->setCurrentIndex(std::max(0, material->findData(stu)));
        const Decimal linie = linienMenge(stu, true);
        const Decimal q = feldDez(*c, sol::sol_nmenge);
        // A stored quantity of 6 on a line with quantity 4 appears as 1,500 with the factor 4
        // beside it. Without a factor the stored quantity is shown directly. The list variant
        // shows the quotient without rounding.
        menge->setText(linie.isZero() ? q.toString().replace(u'.', u',')
                       : liste_      ? div(q, linie).toString().replace(u'.', u',')
                                     : zahlText(runden(div(q, linie), 3), 3));
        mengeFaktor->setText(linie.isZero() ? QString() : QStringLiteral("X ") + linie.toString().replace(u'.', u','));
        if (werker)
            werker->setText(QString::number(c->value(n(sol::sol_nwerker)).toInt()));
        namespace A = F::arbeitsschritte;
        db::Database& db = kontext_.form.session().database();
        // The defaults come from the work step itself and not from the row, so they show the
        // step's present rates even if the row was given different ones. Both labels are emptied
        // when the step is not found.
        QSqlQuery s = db.exec(db::sqlText(u"SELECT {}, {} FROM {} WHERE {} = ?", A::arb_nstdsatz, A::arb_nstdsatz2, A::kTable, A::arb_nid),
                              {arb});
        const bool gefunden = s.next();
        vorgabe->setText(gefunden ? zahlText(db::fromVariant(s.value(0)).toDecimal(), 2) + QStringLiteral(" €") : QString());
        vorgabe2->setText(gefunden ? zahlText(db::fromVariant(s.value(1)).toDecimal(), 2) + QStringLiteral(" €") : QString());
        const qint64 eigner = c->value(n(sol::sol_nartid)).toInt();
        // The note appears for a row owned by another article. An owner of 0 does not count as
        // another article.
        hinweis->setVisible(eigner != kontext_.artnid && eigner != 0);
    } else {
        for (QLineEdit* e : {stueck, ruesten, menge})
            e->clear();
        if (werker)
            werker->clear();
        mengeFaktor->clear();
    }
    if (const db::Cursor* a = kontext_.artikel(false)) {
        const db::Value stand = a->value(n(F::artikel::art_dpdatum2));
        preisstand->setText(stand.toString().trimmed());
    }
    // Some entries are null depending on the variant: `werker` in the list variant, `satz3` and
    // `satz4` in the other one, hence the test in the loop.
    for (QWidget* w : std::initializer_list<QWidget*>{arbeitsschritt, fertigungsstufe, material, stueck, ruesten, menge, werker, satz, satz2,
                                                      satz3, satz4, reihenfolge, puffer, bemerkung})
        if (w)
            w->setEnabled(!nurLesen && zeile);
    for (QPushButton* b : {neu, weg, loehne, fertigungsauftrag, druckenKnopf})
        if (b)
            b->setEnabled(!nurLesen);
    uebernehmenKnopf->setEnabled(!nurLesen && zeile);
    // Has to follow the loop over the buttons, which enables `weg` without looking at the row;
    // deleting additionally needs a current one.
    weg->setEnabled(!nurLesen && zeile);
    fuellen_ = false;
}

// Shared by Te and Tr. The text is read, `zeitVerlassen` converts it from the display unit using
// the stored value, and the row is written only if the result differs. Input that is not a number
// is reported and replaced by the stored value through `felderZeigen`.
void VorgabezeitenSeite::zeitVerlassenFeld(QLineEdit* feld, const char* field, bool istRuesten) {
    db::Cursor* c = sollzeit();
    if (fuellen_ || !c || !hatZeile())
        return;
    const std::optional<Decimal> getippt = zahlAus(feld->text());
    const Decimal gespeichert = feldDez(*c, field);
    if (!getippt) {
        frame::basemsgbox(QStringLiteral("Bitte geben Sie eine Zahl ein."), frame::IconExclamation);
        felderZeigen();
        return;
    }
    const Decimal minuten = zeitVerlassen(gespeichert, *getippt, einheit_, istRuesten || liste_);
    if (minuten != gespeichert) {
        // The number of decimals is taken from the cursor's own description of the field, so the
        // stored value follows the column's definition and not the display unit.
        c->setValue(n(field), db::Value::numeric(minuten, c->fields()[std::size_t(c->fieldIndex(n(field)))].decimals));
        if (liste_ && istRuesten)
            syncRecords();
        if (sofortUebernehmen_)
            uebernehmen();
    }
}

void VorgabezeitenSeite::mengeVerlassen() {
    db::Cursor* c = sollzeit();
    if (fuellen_ || !c || !hatZeile())
        return;
    const std::optional<Decimal> getippt = zahlAus(menge->text());
    if (!getippt) {
        frame::basemsgbox(QStringLiteral("Bitte geben Sie eine Zahl ein."), frame::IconExclamation);
        felderZeigen();
        return;
    }
    const Decimal linie = linienMenge(c->value(n(sol::sol_nstuid)).toInt(), true);
    // The comparison uses the same rounding as the form variant's display. With 100 stored and a
    // line quantity of 30 the box shows 3,333. Just leaving it must not write, because 3.333 times
    // 30 would turn the 100 into 99.99.
    const Decimal gezeigt = linie.isZero() ? feldDez(*c, sol::sol_nmenge) : runden(div(feldDez(*c, sol::sol_nmenge), linie), 3);
    if (*getippt == gezeigt)
        return;  // unchanged: the stored quantity stays as it is
    // The typed quantity is per line quantity: 2 on a line of 4 stores 8. Without a factor it is
    // multiplied by 1.
    c->setValue(n(sol::sol_nmenge), db::Value::numeric(mul(*getippt, linie.isZero() ? zahl(1) : linie), 2));
}

bool VorgabezeitenSeite::werkerVerlassen() {
    db::Cursor* c = sollzeit();
    if (fuellen_ || !c || !hatZeile())
        return true;
    bool ok = false;
    const int w = werker->text().trimmed().toInt(&ok);
    // Text that is not a whole number is treated like -1, so it gets its message from the same
    // routine as a number out of range.
    const std::optional<QString> fehler = ok ? werkerFehler(w) : std::optional<QString>(werkerFehler(-1));
    if (fehler) {
        frame::basemsgbox(*fehler, frame::IconStop);
        werker->setFocus();
        return false;
    }
    c->setValue(n(sol::sol_nwerker), qint64(w));
    return true;
}

// Choosing another work step copies that step's rates, production stage and buffer days into the
// row, overwriting what was there. If the step chosen is the one already stored, nothing is
// copied, so rates changed by hand survive.
void VorgabezeitenSeite::schrittGewaehlt() {
    db::Cursor* c = sollzeit();
    if (!c || !hatZeile())
        return;
    const qint64 arb = arbeitsschritt->value();
    if (arb != c->value(n(sol::sol_narbid)).toInt()) {
        namespace A = F::arbeitsschritte;
        db::Database& db = kontext_.form.session().database();
        QSqlQuery q = db.exec(db::sqlText(u"SELECT {}, {}, {}, {}, {}, {} FROM {} WHERE {} = ? AND row_deleted = %1", A::arb_nstdsatz,
                                          A::arb_nstdsatz2, A::arb_nferid, A::arb_npuffer, A::arb_nstdsatz3, A::arb_nstdsatz4,
                                          A::kTable, A::arb_nid)
                                  .arg(db.falseLiteral()),
                              {arb});
        // Written before the query result is tested: a step that is deleted or not found still
        // becomes the row's step, but the row then keeps its previous rates, stage and buffer.
        c->setValue(n(sol::sol_narbid), arb);
        if (q.next()) {
            const auto d = [&](int i) { return db::fromVariant(q.value(i)).toDecimal(); };
            c->setValue(n(sol::sol_nstdsatz), db::Value::numeric(d(0), 2));
            c->setValue(n(sol::sol_nstdsatz2), db::Value::numeric(d(1), 2));
            c->setValue(n(sol::sol_nferid), qint64(q.value(2).toLongLong()));
            c->setValue(n(sol::sol_npuffer), qint64(q.value(3).toLongLong()));
            if (liste_) {
                // A set-up rate of 0 in the step means that the normal one applies. With 60 as
                // normal rate and 0 for set-up, the row gets 60 in both fields; with 45 for set-up
                // it gets 45. The internal rates follow the same rule.
                c->setValue(n(sol::sol_nstdsatz3), db::Value::numeric(d(4).isZero() ? d(0) : d(4), 2));
                c->setValue(n(sol::sol_nstdsatz4), db::Value::numeric(d(5).isZero() ? d(1) : d(5), 2));
            }
        }
        if (!liste_ && sofortUebernehmen_)
            uebernehmen();
    }
    if (liste_)
        syncRecords();
    felderZeigen();
}

// The comparison with the stored stage avoids a needless write, and in the form variant the
// immediate commit and reload that would follow it.
void VorgabezeitenSeite::stufeGewaehlt() {
    db::Cursor* c = sollzeit();
    if (fuellen_ || !c || !hatZeile())
        return;
    const qint64 stufe = fertigungsstufe->value();
    if (stufe == c->value(n(sol::sol_nferid)).toInt())
        return;
    c->setValue(n(sol::sol_nferid), stufe);
    if (liste_)
        syncRecords();
    else if (sofortUebernehmen_)
        uebernehmen();
}

void VorgabezeitenSeite::materialGewaehlt() {
    db::Cursor* c = sollzeit();
    if (!c || !hatZeile())
        return;
    // There is no test of `fuellen_` here, because `activated` is sent only when the user picks an
    // entry, not when `felderZeigen` sets the index. The following `felderZeigen` is needed
    // because the new line can have another quantity factor.
    c->setValue(n(sol::sol_nstuid), material->currentData().toLongLong());
    if (liste_)
        syncRecords();
    felderZeigen();
}

// The id of the main row in the current row's group. A row with `sol_nsolid` 10 belongs to main
// row 10; a row with 0 there is a main row itself and returns its own id. The result is 0 if there
// is no current row.
qint64 VorgabezeitenSeite::hauptZeile() const {
    const db::Cursor* c = sollzeit();
    if (!c || !hatZeile())
        return 0;
    const qint64 solid = c->value(n(sol::sol_nsolid)).toInt();
    return solid != 0 ? solid : c->id();
}

// Copies the fields that the workers of one step have in common from the current row to the other
// rows of its group, in either direction: an edit on the second worker's row reaches the main row
// too. Times, rates and quantity are not among them and stay separate for each worker.
void VorgabezeitenSeite::syncRecords() {
    db::Cursor* c = sollzeit();
    if (!liste_ || !c || !hatZeile())
        return;
    const qint64 haupt = hauptZeile();
    const int aktuell = c->position();
    const char* geteilt[] = {sol::sol_npos, sol::sol_narbid, sol::sol_nstuid, sol::sol_nferid, sol::sol_mbem};
    std::vector<db::Value> werte;
    for (const char* f : geteilt)
        werte.push_back(c->value(n(f)));
    const int iNid = c->fieldIndex(n(sol::sol_nid)), iSolid = c->fieldIndex(n(sol::sol_nsolid));
    // Rows are addressed by number so that the cursor does not move and the edited row stays
    // current. A value that is already equal is not written again.
    for (int r = 0; r < c->rowCount(); ++r) {
        if (r == aktuell || !c->isVisible(r))
            continue;
        if (c->value(r, iNid).toInt() != haupt && c->value(r, iSolid).toInt() != haupt)
            continue;
        for (std::size_t i = 0; i < werte.size(); ++i)
            if (c->value(r, c->fieldIndex(n(geteilt[i]))) != werte[i])
                c->setValue(r, c->fieldIndex(n(geteilt[i])), werte[i]);
    }
}

// Stored means that the form is not on a new record, or that the new record has been saved in the
// meantime.
bool VorgabezeitenSeite::artikelGespeichert() const {
    const ArtikelFormStand& st = kontext_.stand;
    return !st.lneuerdatensatz || st.lsaved;
}

void VorgabezeitenSeite::speichernWennGespeichert() {
    if (!artikelGespeichert())
        return;  // an article not yet stored keeps its set times in the buffer for its save
    frame::mivo_tblupdate(kontext_.form.session(), n(sol::kTable), true);
}

void VorgabezeitenSeite::hinzufuegen() { newRecord(1, 0); }

// Adds a row for this article and makes it current. `sollId` is the main row for a further worker
// and 0 otherwise. The row takes its material line from `nstuid`, so a caller that wants a
// particular line has to set that member first.
void VorgabezeitenSeite::newRecord(int werkerNr, qint64 sollId) {
    db::DataSession& s = kontext_.form.session();
    db::Cursor* c = sollzeit();
    if (!c)
        c = &s.openTable(n(sol::kTable), n(sol::kTable), db::OpenSpec::byKey(n(sol::sol_nartid), kontext_.artnid));
    // Read before the new record is made, because afterwards the cursor stands on the new row. It
    // is stored below in `sol_nstufe`, with 0 if no row was current.
    const qint64 vorgaenger = hatZeile() ? c->id() : 0;
    // The order number: the highest of the owner's main rows plus one.
    qint64 pos = 0;
    for (int r = 0; r < c->rowCount(); ++r)
        if (c->isVisible(r) && c->value(r, c->fieldIndex(n(sol::sol_nartid))).toInt() == kontext_.artnid &&
            (!liste_ || c->value(r, c->fieldIndex(n(sol::sol_nsolid))).toInt() == 0))
            pos = std::max<qint64>(pos, c->value(r, c->fieldIndex(n(sol::sol_npos))).toInt());
    // The line's quantity becomes the stored quantity, so a new row starts at one per line: on a
    // line of 4 it stores 4 and shows 1,000. Without a factor it stores 1.
    const Decimal linie = linienMenge(nstuid, true);
    frame::neuer_datensatz(s, n(sol::kTable), n(sol::sol_nid));
    // A row id that hides the button member of the same name within this method.
    const qint64 neu = c->id();
    c->setValue(n(sol::sol_nartid), kontext_.artnid);
    c->setValue(n(sol::sol_nmenge), db::Value::numeric(linie.isZero() ? zahl(1) : linie, 2));
    c->setValue(n(sol::sol_nstuid), nstuid);
    c->setValue(n(sol::sol_nstufe), vorgaenger);
    c->setValue(n(sol::sol_npos), pos + 1);
    // In the list variant the main row gets 0 and the second worker's row 2, which is the value
    // `werkerTab` searches for. The form variant starts with one worker.
    c->setValue(n(sol::sol_nwerker), qint64(liste_ ? (werkerNr == 1 ? 0 : werkerNr) : 1));
    if (liste_)
        c->setValue(n(sol::sol_nsolid), sollId);
    else if (artFert_ == 3 || artFert_ == 5)
        c->setValue(n(sol::sol_nlasid), kontext_.artnid);
    // A further worker's row takes step, order number, stage, material line and remark from its
    // main row. The cursor has to stand on the main row for this, since `syncRecords` copies from
    // the current row, and then returns to the new one. The order number assigned above is
    // replaced in the process.
    if (liste_ && werkerNr != 1 && c->locateById(sollId)) {
        syncRecords();
        c->locateById(neu);
    }
    speichernWennGespeichert();
    // Sets the position again after saving, so that `felderZeigen` below shows the new row
    // wherever the save has left the cursor.
    c->locateById(neu);
    if (liste_)
        update();
    felderZeigen();
    arbeitsschritt->setFocus();
}

// Shows the row of the chosen worker for the current step. The second worker's row is created when
// its tab is first opened, so merely switching to it can add a record and, for a stored article,
// save it.
void VorgabezeitenSeite::werkerTab(int tab) {
    db::Cursor* c = sollzeit();
    if (!liste_ || !c || !hatZeile())
        return;
    const qint64 haupt = hauptZeile();
    lrefresh_ = true;
    if (tab == 0) {
        c->locateById(haupt);
    } else if (!c->locate([haupt](const db::Cursor& z) {
                   return z.value(n(sol::sol_nsolid)).toInt() == haupt && z.value(n(sol::sol_nwerker)).toInt() == 2;
               })) {
        // The failed search may have moved the cursor. It goes back to the main row first, because
        // both `nstuid` and the predecessor that `newRecord` records are taken from there.
        c->locateById(haupt);
        nstuid = c->value(n(sol::sol_nstuid)).toInt();
        newRecord(2, haupt);
    }
    felderZeigen();
    lrefresh_ = false;
}

void VorgabezeitenSeite::loeschen() {
    db::Cursor* c = sollzeit();
    if (c && hatZeile() &&
        frame::basemsgbox(QStringLiteral("Wirklich löschen ?"), frame::ButtonsYesNo | frame::IconQuestion, QStringLiteral("Löschen")) ==
            frame::ResultYes) {
        // Remembered before the row is marked, since the list variant uses it to find the
        // dependent rows. Deleting main row 10 also removes the rows with `sol_nsolid` 10, whereas
        // deleting a second worker's row matches none and leaves the main row in place.
        const qint64 id = c->id();
        c->markDeleted();
        if (liste_)
            for (int r = 0; r < c->rowCount(); ++r)
                if (c->isVisible(r) && c->value(r, c->fieldIndex(n(sol::sol_nsolid))).toInt() == id) {
                    // `markDeleted` works on the current row, so the cursor has to be moved onto
                    // each dependent row; it is placed on one of the article's rows again after
                    // saving.
                    c->go(r);
                    c->markDeleted();
                }
        speichernWennGespeichert();
        c->locate([this](const db::Cursor& z) { return z.value(n(sol::sol_nartid)).toInt() == kontext_.artnid; });
    }
    update();
}

void VorgabezeitenSeite::loehneAktualisieren() {
    if (frame::basemsgbox(QStringLiteral("Möchten Sie wirklich die Löhne aktualisieren?"), frame::ButtonsYesNo | frame::IconQuestion,
                          QStringLiteral("Löhne aktualisieren")) == frame::ResultYes) {
        // Qualified with the namespace because the method of the same name would otherwise hide
        // the free function that does the work.
        const LohnAktualisierung a = costing::loehneAktualisieren(kontext_.form.session(), n(sol::kTable), kontext_.artnid);
        liste->setFocus();
        frame::basemsgbox(a.text, frame::IconExclamation, QStringLiteral("Löhne"));
    }
    update();
}

void VorgabezeitenSeite::ausFertigungsauftrag() {
    constexpr int kFertigungsauftraege = 9501;
    frame::appContext().pick.nnummer = -1;
    QVariantMap antwort;
    if (!nav::runSubsystem(QStringLiteral("hauptfrm"), {{QStringLiteral("typ"), kFertigungsauftraege}}, antwort))
        return;  // the picker said it is not there
    // If the picker is left without a choice the answer has no "nnummer", which converts to 0 and
    // ends the method without a change.
    const qint64 farid = antwort.value(QStringLiteral("nnummer")).toLongLong();
    if (farid <= 0)
        return;
    db::DataSession& s = kontext_.form.session();
    const std::vector<SollzeitWerte> zeiten = fertigungsauftragZeiten(s, farid, kontext_.artnid);
    if (zeiten.empty()) {
        frame::basemsgbox(QStringLiteral("Der gewählte Fertigungsauftrag hat keine Vorgabezeiten."), frame::IconInformation,
                          QStringLiteral("aus Fertigungsauftrag"));
        return;
    }
    // Without an open table there is no cursor for the loop to write to. This is done only once it
    // is certain that the order has times to copy.
    if (!sollzeit())
        s.openTable(n(sol::kTable), n(sol::kTable), db::OpenSpec::byKey(n(sol::sol_nartid), kontext_.artnid));
    // The order's times are added to the rows already there; nothing is replaced. Each set becomes
    // a record of its own and is saved at once if the article is stored, otherwise it waits in the
    // buffer.
    for (const SollzeitWerte& werte : zeiten) {
        frame::neuer_datensatz(s, n(sol::kTable), n(sol::sol_nid));
        db::Cursor* c = sollzeit();
        for (const auto& [feld, wert] : werte)
            c->setValue(feld, wert);
        speichernWennGespeichert();
    }
    update();
    felderZeigen();
    arbeitsschritt->setFocus();
}

void VorgabezeitenSeite::uebernehmen() {
    // A row of an article not yet stored would be left behind by the form's Cancel: it waits
    // in the buffer for the article's save, and the list shows it from there.
    if (hatZeile() && artikelGespeichert())
        frame::mivo_tblupdate(kontext_.form.session(), n(sol::kTable));
    // Runs even when nothing was saved, so the list and the sums also pick up changes that exist
    // only in the buffer.
    update();
}

// Changes the display only: the rows keep their stored times, and `update` converts them anew for
// the list, the sums and the boxes. The codes "1", "2" and "3" for minutes, hours and seconds are
// what the constructor reads back through `zeiteinheit`.
void VorgabezeitenSeite::einheitSetzen(Zeiteinheit e) {
    einheit_ = e;
    frame::savesetting(QStringLiteral("minstd"), e == Zeiteinheit::Stunden    ? QStringLiteral("2")
                                                 : e == Zeiteinheit::Sekunden ? QStringLiteral("3")
                                                                              : QStringLiteral("1"));
    update();
}

void VorgabezeitenSeite::drucken() {
    db::Cursor* a = kontext_.artikel(false);
    // Without an article record the last argument is 0, the same fallback that `update` uses for
    // the batch quantity.
    routingDrucken(kontext_.form.session(), kontext_.artnid, a ? a->value(n(F::artikel::art_nadtid)).toInt() : 0);
}

}  // namespace mivo::articles::costing
