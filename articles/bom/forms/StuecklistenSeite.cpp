/*
 * Builds the article form's bill page: a grid of lines, a grid of the chosen line's sub-lines, and
 * controls for the current line of the buffer kZeilenpuffer. Choosing a row runs through setDs,
 * which makes it the current line. An edit usually changes the buffer, then neuBerechnen rolls up
 * the prices and seiteAuffrischen sets the controls to match. Rebuilding a list can move cursors,
 * so ids are remembered first and located again afterwards. The handlers share aufbau_ (a rebuild
 * is running), ngrid (the grid last chosen from) and unterFuer_ (the line whose sub-lines are
 * listed).
 */
#include "articles/bom/forms/StuecklistenSeite.h"

#include "articles/ArtikelArt.h"
#include "articles/MaterialForm.h"
#include "articles/Stuecklistenpruefen.h"
#include "articles/Rechnen.h"
#include "articles/bom/Abmessungsfreigabe.h"
#include "articles/bom/Beschichtungen.h"
#include "articles/bom/Beschichtungszeilen.h"
#include "articles/bom/Bestellstatus.h"
#include "articles/bom/Flaeche.h"
#include "articles/bom/Freigabeeingabe.h"
#include "articles/bom/Komponentenzeile.h"
#include "articles/bom/Zeilenfelder.h"
#include "articles/bom/Zeilenregeln.h"
#include "articles/bom/forms/Importknoepfe.h"
#include "articles/bom/forms/Kostenartenwahl.h"
#include "articles/bom/forms/Preisbereich.h"
#include "articles/bom/forms/Zeilenbausteine.h"
#include "articles/bom/forms/Zeilenknoepfe.h"
#include "articles/bom/forms/Zeilenformat.h"
#include "articles/forms/Formeleditoren.h"
#include "frame/core/AppContext.h"
#include "frame/core/AppEvents.h"
#include "frame/core/GlobalSettings.h"
#include "frame/core/LocalSettings.h"
#include "frame/data/SaveRoutine.h"
#include "frame/dialogs/MessageService.h"
#include "frame/nav/EntryForms.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"
#include "ui/base/BaseButton.h"
#include "ui/base/BaseCheckBox.h"
#include "ui/base/BaseComboText.h"
#include "ui/base/BaseGrid.h"
#include "ui/base/BaseLabel.h"
#include "ui/base/BaseOptGrp.h"
#include "ui/base/BaseTextBox.h"
#include "ui/base/Binder.h"
#include "ui/base/Rollbereich.h"
#include "ui/base/StandardForm2.h"
#include "ui/base/entryparts/LookupRegistry.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QPixmap>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QSplitter>
#include <QTabBar>
#include <QVBoxLayout>

namespace mivo::articles::bom {

namespace stu = mivo::fields::stueckliste;
namespace art = mivo::fields::artikel;
namespace grp = mivo::fields::stugrp;
namespace bes = mivo::fields::beschichtung;
namespace ein = mivo::fields::mengeneinheit;
using namespace rechnen;

namespace {

// Field constants are char pointers while the cursors take QString keys, hence this short wrapper
// at each access.
QString n(const char* name) { return QString::fromUtf8(name); }

// The shown columns of a grid: the first `anzahl` of the page's cursor columns.
std::vector<ui::GridColumn> spalten(int anzahl) {
    // Cursor column first, heading second. The order matters beyond the display: zeilenNeu and
    // setDs fix the widths of columns 6 and 7, which are "pa" and "bs" here. The sub-line grid
    // takes the first 9 entries and so ends at "zgnr", without the three dimensions.
    static const char* const namen[][2] = {{"pos", "Pos"},   {"nr", "Nr."},     {"bezeichnung", "Bezeichnung"}, {"menge", "Menge"},
                                           {"preis", "Preis"}, {"gesamt", "Gesamt"}, {"pa", "PA"}, {"bs", "BS"}, {"zgnr", "Zg.-Nr."},
                                           {"länge", "Länge"}, {"breite", "Breite"}, {"stärke", "Stärke"}};
    std::vector<ui::GridColumn> s;
    // `anzahl` must not exceed the 12 entries of the table, as the loop does not check it.
    for (int i = 0; i < anzahl; ++i)
        s.push_back({QString::fromUtf8(namen[i][0]), QString::fromUtf8(namen[i][0]), QString::fromUtf8(namen[i][1]), false});
    return s;
}

}  // namespace

// The steps depend on each other: komponenteAnlegen creates the import helper whose second button
// bestellungAnlegen places, and bestellungAnlegen creates the price area that zeilenNeu and
// neuBerechnen read. Signals are connected once all controls exist, and the lines are loaded last.
StuecklistenSeite::StuecklistenSeite(ArtikelSeitenKontext& kontext, QWidget* parent)
    : ArtikelSeite(parent), formelEditor(articles::formelOeffnen), kontext_(kontext), owner_(kontext.artnid), zeilen_(kontext) {
    setObjectName(QStringLiteral("st"));
    gitterAnlegen();
    QHBoxLayout* summen = summenAnlegen();
    // The raster carries the current grid row from step to step. Each step advances it when a row
    // is full, so the order of the calls below is the order of the fields from top to bottom.
    Feldraster felder{new QGridLayout};
    komponenteAnlegen(felder);
    mengenAnlegen(felder);
    einheitenAnlegen(felder);
    zeugnisAnlegen(felder);
    abmessungenAnlegen(felder);
    beschichtungAnlegen(felder);
    bestellungAnlegen(felder);
    seiteAnordnen(*summen, *felder.g);
    gitterVerbinden();
    komponenteVerbinden();
    abmessungenVerbinden();
    zeilenfelderVerbinden();

    // `Init`.
    zeilen_.kostenartenLaden(*seiten, *kostenartListe, aufbau_);
    frame::setStatusText(QStringLiteral("Ermittle Stückliste"));
    // This selects a line, the last one if none was current before. neuBerechnen has to follow,
    // because it writes the price into the row of the selected line and then shows the totals.
    zeilenNeu();
    frame::setStatusText(QString());
    neuBerechnen();
}

void StuecklistenSeite::gitterAnlegen() {
    zeilen_.kostenartenAnlegen(this, seiten, kostenartListe);
    grid1 = new ui::BaseGrid(this, false);
    grid1->setObjectName(QStringLiteral("Basegrid1"));
    grid1->lSortable = false;
    grid2 = new ui::BaseGrid(this, false);
    grid2->setObjectName(QStringLiteral("Basegrid2"));
    grid2->lSortable = false;
    // Both grids are for choosing whole rows; values are edited in the line's controls instead.
    // ClickFocus keeps the grids out of the tab order, so Tab moves through the fields.
    for (ui::BaseGrid* g : {grid1, grid2}) {
        g->setSelectionBehavior(QAbstractItemView::SelectRows);
        g->setSelectionMode(QAbstractItemView::SingleSelection);
        g->setEditTriggers(QAbstractItemView::NoEditTriggers);
        g->setTabKeyNavigation(false);
        g->setFocusPolicy(Qt::ClickFocus);
        g->verticalHeader()->hide();
    }
    grid1->verticalHeader()->setDefaultSectionSize(15);
    grid2->verticalHeader()->setDefaultSectionSize(17);
    grid1->setItemDelegate(new Zeilenformat(*grid1, false));
    grid2->setItemDelegate(new Zeilenformat(*grid2, true));
}

QHBoxLayout* StuecklistenSeite::summenAnlegen() {
    sumMat = anzeigefeld(this, "sum_mat");
    sumTeile = anzeigefeld(this, "sum_teile");
    gesKg = anzeigefeld(this, "geskg");
    gesQm = anzeigefeld(this, "gesqm");
    // The layout has no parent yet; seiteAnordnen takes it over with addLayout. The four boxes are
    // filled later by refreshtotal.
    auto* summen = new QHBoxLayout;
    // Only the first entry spells out std::pair: the element type of the list is deduced from it,
    // and the other braces are converted to that type.
    for (auto [text, feld] : {std::pair{"Summe Material", sumMat}, {"Summe Teile", sumTeile}, {"Gesamtgewicht (kg)", gesKg},
                              {"Gesamtfläche (m²)", gesQm}}) {
        summen->addWidget(beschriftung(this, text));
        summen->addWidget(feld);
    }
    return summen;
}

// Component, description, drawing and cost type.
void StuecklistenSeite::komponenteAnlegen(Feldraster& f) {
    // Controls made with this binder work directly on the fields of the buffered line, so their
    // handlers find the new value already in the cursor.
    ui::Binder& b = kontext_.form.binder();
    komponentenLabel = beschriftung(this, "Material/Artikel");
    komponentenLabel->setObjectName(QStringLiteral("Baselabel1"));
    artikel = zeilen_.komponentenbox(this, b, true);
    f.g->addWidget(komponentenLabel, f.z, 0);
    f.g->addWidget(artikel, f.z++, 1, 1, 3);
    f.g->addWidget(beschriftung(this, "Bezeichnung"), f.z, 0);
    bezeichnung = zeilenfeld(this, b, stu::stu_cartbez, "Basetextbox8");
    langtext = new ui::BaseButton(QStringLiteral("Text"), this);
    langtext->setObjectName(QStringLiteral("Basebutton5"));
    langtext->setToolTip(QStringLiteral("Text bearbeiten"));
    langtext->setFocusPolicy(Qt::NoFocus);
    f.g->addWidget(bezeichnung, f.z, 1, 1, 2);
    f.g->addWidget(langtext, f.z++, 3);
    // The drawing: chosen from the drawings or typed; the text stays in the line either way.
    f.g->addWidget(beschriftung(this, "Zg.-Nr."), f.z, 0);
    zeichnung = zeilennachschlag(this, b, {"Basecombotext3", 1235, mivo::fields::zeichnungen::zei_cnr, stu::stu_nzeiid, n(stu::stu_cteil)});
    f.g->addWidget(zeichnung, f.z, 1, 1, 2);
    // The helper owns two buttons that sit in different rows: the attachment button goes beside
    // the drawing here, the import button is placed by bestellungAnlegen. Its callbacks give it
    // the shown cost type, a rebuild of the list and a refresh of the page.
    importKnoepfe = new Importknoepfe(kontext_, this, {false, [this] { return getgrpid(); }, [this] { zeilenNeu(); }, [this] { seiteAuffrischen(); }});
    f.g->addWidget(importKnoepfe->anhangKnopf, f.z++, 3, Qt::AlignLeft);
    f.g->addWidget(beschriftung(this, "Kostenart"), f.z, 0);
    kostenart = zeilennachschlag(this, b, {"Basecombotext1", 99, grp::grp_cbez, stu::stu_ngrpid});
    f.g->addWidget(kostenart, f.z++, 1, 1, 3);
}

// Quantity, overhead, waste and divisor; the lookups keep whole rows for their buttons, so
// quantity and overhead share one.
void StuecklistenSeite::mengenAnlegen(Feldraster& f) {
    ui::Binder& b = kontext_.form.binder();
    f.g->addWidget(beschriftung(this, "Menge"), f.z, 0);
    menge = zeilenfeld(this, b, stu::stu_nmenge, "menge");
    // Number box, formula box and button share one cell; seiteAuffrischen shows either the number
    // or the formula.
    f.g->addWidget(formelPlatz(menge, stu::stu_mmenge, "Basedit1", "Basebutton7"), f.z, 1);
    f.g->addWidget(beschriftung(this, "MK-Zuschlag"), f.z, 2);
    // Not bound, because the box shows another form of the value than the line stores:
    // zuschlagAnzeige converts the stored factor for display, and zuschlagVerlassen converts the
    // input back with zuschlagFaktor.
    zuschlag = new QLineEdit(this);
    zuschlag->setObjectName(QStringLiteral("Basetextbox2"));
    zuschlag->setToolTip(QStringLiteral("Gemeinkostenzuschlag"));
    f.g->addWidget(zuschlag, f.z++, 3);
    f.g->addWidget(beschriftung(this, "Verschnitt"), f.z, 0);
    verschnitt = zeilenfeld(this, b, stu::stu_nkalk4, "Basetextbox15");
    verschnitt->setToolTip(QStringLiteral("Verschnitt"));
    verschnitt->setPriceKind(ui::PriceKind::Purchase);
    f.g->addWidget(verschnitt, f.z, 1);
    f.g->addWidget(beschriftung(this, "Teiler"), f.z, 2);
    teiler = zeilenfeld(this, b, stu::stu_nteiler, "Basetextbox6");
    f.g->addWidget(teiler, f.z++, 3);
}

// The quantity and price units and the remark for production.
void StuecklistenSeite::einheitenAnlegen(Feldraster& f) {
    mengeneinheit = new QComboBox(this);
    mengeneinheit->setObjectName(QStringLiteral("Basecombo2"));
    preiseinheit = new QComboBox(this);
    preiseinheit->setObjectName(QStringLiteral("Basecombo3"));
    for (QComboBox* c : {mengeneinheit, preiseinheit})
        c->setFocusPolicy(Qt::ClickFocus);
    // The units are loaded once, with their ids as item data. The boxes are not bound:
    // seiteAuffrischen selects the entry by id and abmessungenVerbinden writes the chosen id to
    // the line.
    einheitenFuellen(session().database(), {mengeneinheit, preiseinheit});
    f.g->addWidget(beschriftung(this, "Einheiten"), f.z, 0);
    f.g->addWidget(mengeneinheit, f.z, 1);
    f.g->addWidget(preiseinheit, f.z++, 3);
    f.g->addWidget(beschriftung(this, "Bemerk.f. Fertigung"), f.z, 0);
    // A plain box, since it holds just the first line of the remark memo. Binding it to the field
    // would put the whole memo at stake when the box is left.
    bemerkung = new QLineEdit(this);
    bemerkung->setObjectName(QStringLiteral("Basetextbox9"));
    f.g->addWidget(bemerkung, f.z++, 1, 1, 3);
}

// The certificate and the material form with its picture.
void StuecklistenSeite::zeugnisAnlegen(Feldraster& f) {
    ui::Binder& b = kontext_.form.binder();
    f.g->addWidget(beschriftung(this, "Zeugnis"), f.z, 0);
    zeugnis = zeilenfeld(this, b, stu::stu_czeugnis, "Basetextbox5");
    f.g->addWidget(zeugnis, f.z, 1);
    zeugnisSuchen = new ui::BaseButton(QStringLiteral("..."), this);
    zeugnisSuchen->setObjectName(QStringLiteral("Basebutton11"));
    zeugnisSuchen->setFocusPolicy(Qt::NoFocus);
    f.g->addWidget(zeugnisSuchen, f.z, 2);
    zeugnistext = zeilenfeld(this, b, stu::stu_mtext, "Basedit2");
    f.g->addWidget(zeugnistext, f.z++, 3);
    materialformLabel = beschriftung(this, "Materialform");
    materialformLabel->setObjectName(QStringLiteral("lblmatform"));
    // Left empty here; seiteAuffrischen fills it the first time a component with material forms is
    // shown.
    materialform = new QComboBox(this);
    materialform->setObjectName(QStringLiteral("Basecombo1"));
    materialformBild = new QLabel(this);
    materialformBild->setObjectName(QStringLiteral("matformbild"));
    materialformBild->hide();
    f.g->addWidget(materialformLabel, f.z, 0);
    f.g->addWidget(materialform, f.z, 1);
    f.g->addWidget(materialformBild, f.z++, 2);
}

// Dimensions (length, width and depth with their formulas), area and weight.
void StuecklistenSeite::abmessungenAnlegen(Feldraster& f) {
    ui::Binder& b = kontext_.form.binder();
    auto* abm = new QWidget(this);
    abm->setObjectName(QStringLiteral("abmessungen"));
    auto* a = new QGridLayout(abm);
    a->setContentsMargins(0, 0, 0, 0);
    // Each row names the label, the field, the object name and the member that receives the new
    // box, so the loop below can create all six the same way.
    const struct {
        const char* text;
        const char* feld;
        const char* name;
        ui::BaseTextBox** ziel;
    } masse[] = {{"Länge (mm)", stu::stu_nhoch, "txtArt_nhoch", &laenge},   {"Breite (mm)", stu::stu_nbreit, "txtArt_nbreit", &breite},
                 {"Tiefe (mm)", stu::stu_ntief, "txtArt_ntief", &tiefe},    {"Stärke (mm)", stu::stu_ndick, "txtArt_ndick", &dicke},
                 {"Durchmesser (mm) A:", stu::stu_ndu, "txtArt_ndu", &du}, {"I:", stu::stu_ndu2, "txtart_ndu2", &du2}};
    int i = 0;
    // Two dimensions share a grid row. Entry i = 2 (depth) goes to row 2 / 2 = 1 with its label in
    // column 0 and its box in column 1; i = 5 (inner diameter) goes to row 2, columns 2 and 3.
    // Rows 0 to 2 are then full, which is why the area starts in row 3.
    for (const auto& m : masse) {
        a->addWidget(beschriftung(this, m.text), i / 2, (i % 2) * 2);
        *m.ziel = zeilenfeld(this, b, m.feld, m.name);
        // This compares pointers, not text, and works because the table above uses the same
        // constants. Width, length and depth have a formula field, numbered 1, 2 and 3 in that
        // order, which is not the order of the table; thickness and the diameters have none.
        const char* formel = m.feld == stu::stu_nbreit ? stu::stu_mformel1 : m.feld == stu::stu_nhoch ? stu::stu_mformel2
                             : m.feld == stu::stu_ntief                     ? stu::stu_mformel3
                                                                            : nullptr;
        // The byte array for the button's name lives until the end of this statement, which is
        // enough because formelPlatz copies the name into the object name at once. The field
        // pointer is kept for later, so it has to be a constant that outlives the page.
        a->addWidget(formel ? formelPlatz(*m.ziel, formel, formel, (QStringLiteral("btn_") + n(formel)).toUtf8().constData())
                            : static_cast<QWidget*>(*m.ziel),
                     i / 2, (i % 2) * 2 + 1);
        ++i;
    }
    a->addWidget(beschriftung(this, "Fläche (m²)"), 3, 0);
    // Not bound: flaecheZeigen writes the calculated area here, and the box takes input only while
    // the "Manuell" tick beside it is set.
    qm = new QLineEdit(abm);
    qm->setObjectName(QStringLiteral("qm"));
    a->addWidget(qm, 3, 1);
    lqm = new ui::BaseCheckBox(QString(), abm);
    lqm->setObjectName(QStringLiteral("lqm"));
    lqm->setToolTip(QStringLiteral("Manuell"));
    b.bind(*lqm, kZeilenpuffer, n(stu::stu_lqm));
    a->addWidget(lqm, 3, 2);
    a->addWidget(beschriftung(this, "Gewicht (kg)"), 4, 0);
    gewicht = zeilenfeld(this, b, stu::stu_ngew, "txtArt_ngew");
    a->addWidget(gewicht, 4, 1);
    lgew = new ui::BaseCheckBox(QString(), abm);
    lgew->setObjectName(QStringLiteral("Basecheckbox2"));
    lgew->setToolTip(QStringLiteral("Manuell"));
    // The tick decides whether the weight box above can be edited; seiteAuffrischen applies it.
    b.bind(*lgew, kZeilenpuffer, n(stu::stu_lgew));
    a->addWidget(lgew, 4, 2);
    a->addWidget(beschriftung(this, "Fertiggew. (kg)"), 5, 0);
    fertiggewicht = zeilenfeld(this, b, stu::stu_ngew2, "Basetextbox12");
    a->addWidget(fertiggewicht, 5, 1);
    a->addWidget(beschriftung(this, "Einzel-Gw"), 5, 2);
    einzelgewicht = anzeigefeld(abm, "einzelgewicht");
    einzelgewicht->setToolTip(QStringLiteral("Einzel-Gewicht"));
    a->addWidget(einzelgewicht, 5, 3);
    f.g->addWidget(abm, f.z++, 0, 1, 4);
}

// The coating: one from the catalogue with its price, or "diverse" for several.
void StuecklistenSeite::beschichtungAnlegen(Feldraster& f) {
    ui::Binder& b = kontext_.form.binder();
    auto* lblBesch = beschriftung(this, "Beschichtung");
    lblBesch->setObjectName(QStringLiteral("lblStu_nbeschichtung"));
    beschichtung = zeilennachschlag(this, b, {"Basecombotext2", 72, bes::bes_cbez, stu::stu_nbesid});
    beschichtungPreis = zeilenfeld(this, b, stu::stu_nbeschichtung, "txtStu_nbeschichtung");
    mehrereBeschichtungen = new QWidget(this);
    mehrereBeschichtungen->setObjectName(QStringLiteral("Container1"));
    auto* mb = new QHBoxLayout(mehrereBeschichtungen);
    mb->setContentsMargins(0, 0, 0, 0);
    auto* diverse = new QLineEdit(QStringLiteral("diverse"), mehrereBeschichtungen);
    diverse->setReadOnly(true);
    mb->addWidget(diverse);
    mehrereBeschichtungen->hide();
    beschichtungenKnopf = new ui::BaseButton(QStringLiteral("+"), this);
    beschichtungenKnopf->setObjectName(QStringLiteral("Basebutton2"));
    beschichtungenKnopf->setToolTip(QStringLiteral("mehrere Beschichtungen zufügen"));
    f.g->addWidget(lblBesch, f.z, 0);
    f.g->addWidget(beschichtung, f.z, 1);
    // Same cell as the lookup above. seiteAuffrischen shows one of the two, or neither for
    // component kind 36.
    f.g->addWidget(mehrereBeschichtungen, f.z, 1);
    f.g->addWidget(beschichtungPreis, f.z, 2);
    f.g->addWidget(beschichtungenKnopf, f.z++, 3);
}

// The purchase state with its sizes, the line's order and position, the price area.
void StuecklistenSeite::bestellungAnlegen(Feldraster& f) {
    ui::Binder& b = kontext_.form.binder();
    bestellart = new ui::BaseOptGrp(QString(), this);
    bestellart->setObjectName(QStringLiteral("Baseoptiongroup1"));
    for (const char* o : {"keine", "Preisanfrage", "Bestellung"})
        bestellart->addOption(QString::fromUtf8(o));
    b.bind(*bestellart, kZeilenpuffer, n(stu::stu_nbeskz));
    f.g->addWidget(bestellart, f.z++, 0, 1, 4);
    bestellMengeLabel = beschriftung(this, "Menge (Stck)");
    bestellMengeLabel->setObjectName(QStringLiteral("lblStu_nbmenge"));
    bestellMenge = zeilenfeld(this, b, stu::stu_nbmenge, "txtStu_nbmenge");
    bestellBreite = zeilenfeld(this, b, stu::stu_nbbreit, "txtStu_nbbreit");
    bestellLaenge = zeilenfeld(this, b, stu::stu_nbhoch, "txtStu_nbhoch");
    bestellDicke = zeilenfeld(this, b, stu::stu_nbdick, "txtstu_nbdick");
    f.g->addWidget(bestellMengeLabel, f.z, 0);
    f.g->addWidget(bestellMenge, f.z, 1);
    f.g->addWidget(beschriftung(this, "Breite (mm)"), f.z, 2);
    f.g->addWidget(bestellBreite, f.z++, 3);
    f.g->addWidget(beschriftung(this, "Länge (mm)"), f.z, 0);
    f.g->addWidget(bestellLaenge, f.z, 1);
    f.g->addWidget(beschriftung(this, "Stärke (mm)"), f.z, 2);
    f.g->addWidget(bestellDicke, f.z++, 3);
    details = new ui::BaseButton(QStringLiteral("Details"), this);
    details->setObjectName(QStringLiteral("cmddetails"));
    lager = new ui::BaseButton(QStringLiteral("Lager"), this);
    lager->setObjectName(QStringLiteral("cmdlager"));
    f.g->addWidget(details, f.z, 0, 1, 2);
    f.g->addWidget(lager, f.z++, 2, 1, 2);
    erledigt = new ui::BaseCheckBox(QStringLiteral("erledigt"), this);
    erledigt->setObjectName(QStringLiteral("Basecheckbox1"));
    erledigt->setFocusPolicy(Qt::ClickFocus);
    b.bind(*erledigt, kZeilenpuffer, n(stu::stu_lerledigt));
    f.g->addWidget(erledigt, f.z, 0);
    f.g->addWidget(beschriftung(this, "Reihenfolge"), f.z, 1);
    reihenfolge = zeilenfeld(this, b, stu::stu_nsort, "Basetextbox10");
    f.g->addWidget(reihenfolge, f.z++, 2);
    f.g->addWidget(beschriftung(this, "Position lt. LV."), f.z, 0);
    position = zeilenfeld(this, b, stu::stu_cpos, "Basetextbox11");
    f.g->addWidget(position, f.z, 1);
    f.g->addWidget(importKnoepfe->importKnopf, f.z++, 3);
    // neuBerechnen rolls this area up and takes the line's price from its state, and
    // seiteAuffrischen asks it whether the overhead may be edited. It therefore has to exist
    // before the first zeilenNeu.
    preise = new Preisbereich(kontext_.form, owner_, {}, AufrollArt::gitter(), this);
    f.g->addWidget(preise, f.z++, 0, 1, 4);
    // The row after the last field is empty and takes the spare height, so the fields stay
    // together at the top.
    f.g->setRowStretch(f.z, 1);
}

// The grids with the totals and the line operations on the left, the line's controls on the
// right: they keep their height and scroll on a small form, and their width too, the grids
// give way.
void StuecklistenSeite::seiteAnordnen(QHBoxLayout& summen, QGridLayout& felder) {
    auto* links = new QVBoxLayout;
    links->addWidget(seiten);
    links->addWidget(kostenartListe);
    auto* spalt = new QSplitter(Qt::Vertical, this);
    spalt->addWidget(grid1);
    spalt->addWidget(grid2);
    spalt->setStretchFactor(0, 3);
    spalt->setStretchFactor(1, 2);
    links->addWidget(spalt, 1);
    links->addLayout(&summen);
    knoepfe = new Zeilenknoepfe(*this, kontext_, false, this);
    links->addWidget(knoepfe);
    // The current line changes with the grid's row.
    connect(grid1, &ui::BaseGrid::rowChanged, knoepfe, &Zeilenknoepfe::zeileGewechselt);
    // Qt calls directly connected slots in the order of connection. gitterVerbinden connects
    // later, so the buttons' slot runs before the page's own handler has called setDs for the new
    // row.
    connect(grid1, &QAbstractItemView::clicked, knoepfe, &Zeilenknoepfe::zeileGewechselt);
    auto* haupt = new QHBoxLayout(this);
    haupt->setContentsMargins(2, 2, 2, 2);
    haupt->addLayout(links, 3);
    auto* feldBereich = new QWidget;
    feldBereich->setLayout(&felder);
    auto* rollen = new ui::Rollbereich(this);
    rollen->setObjectName(QStringLiteral("zeilenfelder"));
    rollen->setInhalt(feldBereich);
    haupt->addWidget(rollen, 2);
}

// The grids' lists and what choosing, clicking and double-clicking their rows does.
void StuecklistenSeite::gitterVerbinden() {
    db::DataSession& s = session();
    // First builds, so that the grids have cursors to be attached to. They use cost type 0 and
    // hide the prices; zeilenNeu at the end of the constructor builds the line list again with the
    // shown cost type and the user's own price right.
    zeilenlisteAufbauen(s, owner_, 0, true);
    unterzeilenAufbauen(s, owner_, 0, false, true);
    grid1->setRecordSource(s, kCurStueckliste, spalten(12));
    grid2->setRecordSource(s, kCurStueckliste2, spalten(9));
    // aufbau_ is handed to kostenartenLaden, which fills the tabs and the list; while it is set, a
    // change of the index does not rebuild the lines.
    connect(seiten, &QTabBar::currentChanged, this, [this] {
        if (!aufbau_)
            zeilenNeu(), setDs();
    });
    connect(kostenartListe, &QComboBox::currentIndexChanged, this, [this] {
        if (!aufbau_)
            zeilenNeu(), setDs();
    });
    connect(grid1, &ui::BaseGrid::rowChanged, this, [this] {
        // During zeilenNeu the grid is refilled and its cursor moved. Acting on those row changes
        // would select lines in passing; zeilenNeu calls setDs itself once the final row is
        // reached.
        if (aufbau_)
            return;
        zeileVerlassen(session());  // the line left; a conflict is told and the edit stays
        // Must be set before neuBerechnen, which updates the grid row and the totals only when the
        // line grid is the one in use.
        ngrid = 1;
        setDs();
        neuBerechnen();
    });
    // The way back from the sub-line grid: the row of the line grid may be the same as before, but
    // the current line is still the sub-line.
    connect(grid1, &QAbstractItemView::clicked, this, [this] {
        ngrid = 1;
        setDs();
    });
    connect(grid2, &QAbstractItemView::clicked, this, [this] {
        const db::Cursor* c = session().cursor(kCurStueckliste2);
        if (!c || c->eof() || c->bof())
            return;
        // The line being left is finished first, while the buffer still stands on it; setDs then
        // moves on.
        zeileVerlassen(session());
        ngrid = 2;
        // The id comes from the sub-line row, and `true` tells setDs to keep both lists as they
        // are. With ngrid at 2, neuBerechnen rolls up the sub-line's prices but leaves the line
        // grid and the totals alone.
        setDs(c->value(n(stu::stu_nid)).toInt(), true);
        neuBerechnen();
    });
    // A double click opens the row's component: from the line grid through the lookup's
    // "Ansehen" without waiting (its prices are taken at the next activation); from the
    // sub-line grid waiting, with the row's line as the form's line context.
    connect(grid1, &QAbstractItemView::doubleClicked, this, [this] {
        // Empty list, no row, or a line without a component: there is nothing to open.
        const db::Cursor* c = session().cursor(kCurStueckliste);
        if (!c || c->eof() || c->bof() || c->value(n(stu::stu_nuartid)).toInt() == 0)
            return;
        komponenteOeffnen();
        // Remembered for aktivieren, which takes over the component's price when the user comes
        // back to this page.
        lpreisaktualisieren = true;
        kontext_.form.saveall();
    });
    connect(grid2, &QAbstractItemView::doubleClicked, this, [this] {
        const db::Cursor* c = session().cursor(kCurStueckliste2);
        if (!c || c->eof() || c->bof() || c->value(n(stu::stu_nuartid)).toInt() == 0)
            return;
        // Both ids are copied before saveall, so they do not depend on where the cursor stands
        // after saving.
        const qint64 komponente = c->value(n(stu::stu_nuartid)).toInt();
        const qint64 zeile = c->value(n(stu::stu_nid)).toInt();
        kontext_.form.saveall();
        setKomponentenzeile(zeile);
        nav::openEntryForm({QStringLiteral("artikel"), {komponente, 0, 0, 0, 0, 0, zeile}, true, false});
    });
}

// What leaving the component, its description, quantity, overhead and cost type does.
void StuecklistenSeite::komponenteVerbinden() {
    // Removes the lookup's own reaction to its open button; otherwise both that and
    // komponenteOeffnen would run on one click.
    disconnect(artikel->openButton(), &QPushButton::clicked, artikel, nullptr);
    connect(artikel->openButton(), &QPushButton::clicked, this, &StuecklistenSeite::komponenteOeffnen);
    connect(zeichnung, &ui::BaseComboText::auswahlboxCalled, this, &StuecklistenSeite::zeichnungGeschlossen);
    connect(langtext, &QPushButton::clicked, this, [this] {
        if (!zeile())
            return;
        // The text form gets the names of buffer and field, not the text itself. It is waited for,
        // and the binder is refreshed afterwards so that the controls show what the line now
        // holds.
        nav::openEntryForm({QStringLiteral("text"), {kZeilenpuffer + QLatin1Char('.') + n(stu::stu_martbez)}, true, false});
        kontext_.form.activateWindow();
        kontext_.form.binder().refresh();
        seiteAuffrischen();
    });
    connect(artikel, &ui::BaseComboText::changeRaised, this, &StuecklistenSeite::komponenteGewaehlt);
    connect(menge, &ui::BaseTextBox::userChanged, this, &StuecklistenSeite::mengeVerlassen);
    connect(zuschlag, &QLineEdit::editingFinished, this, &StuecklistenSeite::zuschlagVerlassen);
    connect(kostenart, &ui::BaseComboText::changeRaised, this, &StuecklistenSeite::kostenartGewaehlt);
    connect(bezeichnung, &ui::BaseTextBox::userChanged, this, &StuecklistenSeite::beschreibungVerlassen);
}

// Dimensions, waste, divisor, area and weight recalculate the line; the material form and the
// units are written into it first.
void StuecklistenSeite::abmessungenVerbinden() {
    for (ui::BaseTextBox* t : {breite, tiefe, dicke, du, du2, gewicht, fertiggewicht})
        connect(t, &ui::BaseTextBox::userChanged, this, [this] { abmessungGeaendert(false); });
    // The length has its own connection because it alone also applies the purchase state again.
    connect(laenge, &ui::BaseTextBox::userChanged, this, [this] { abmessungGeaendert(true); });
    for (ui::BaseTextBox* t : {verschnitt, teiler})
        connect(t, &ui::BaseTextBox::userChanged, this, [this] { neuBerechnen(); seiteAuffrischen(); });
    connect(qm, &QLineEdit::editingFinished, this, &StuecklistenSeite::flaecheVerlassen);
    for (ui::BaseCheckBox* c : {lqm, lgew})
        connect(c, &ui::BaseCheckBox::userChanged, this, [this] { neuBerechnen(); seiteAuffrischen(); });
    // `activated` is raised by a user's choice and not by setCurrentIndex, so seiteAuffrischen can
    // select entries without writing to the line. The item data holds the id to be stored. The
    // inner lambda copies the box and the field name, as it outlives this call.
    const auto auswahlSchreiben = [this](QComboBox* c, const char* feld) {
        connect(c, &QComboBox::activated, this, [this, c, feld](int i) {
            if (db::Cursor* l = zeile()) {
                l->setValue(n(feld), db::Value(c->itemData(i).toLongLong()));
                neuBerechnen();
                seiteAuffrischen();
            }
        });
    };
    auswahlSchreiben(materialform, stu::stu_nform);
    auswahlSchreiben(mengeneinheit, stu::stu_neinid2);
    auswahlSchreiben(preiseinheit, stu::stu_neinid);
}

// The remark, the certificate, the coatings, the purchase state and the buttons.
void StuecklistenSeite::zeilenfelderVerbinden() {
    connect(bemerkung, &QLineEdit::editingFinished, this, [this] {
        db::Cursor* l = zeile();
        // editingFinished also comes when the box is left unchanged. Without the check, passing
        // through would write the memo each time.
        if (!l || !bemerkung->isModified())
            return;
        bemerkung->setModified(false);
        // Only the first line of the memo is replaced by the box's text; the lines below it, which
        // the box does not show, are kept.
        l->setValue(n(stu::stu_mbem), db::Value::memo(ersteZeileErsetzen(l->value(n(stu::stu_mbem)).toString(), bemerkung->text())));
    });
    // The typed name is already in the line. If the catalogue knows it, its text is copied too;
    // for an unknown name the text stays as it was.
    connect(zeugnis, &ui::BaseTextBox::userChanged, this, [this] {
        if (db::Cursor* l = zeile())
            if (const auto z = zeugnisNachName(session().database(), l->value(n(stu::stu_czeugnis)).toString()))
                l->setValue(n(stu::stu_mtext), db::Value::memo(z->text));
        seiteAuffrischen();
    });
    connect(zeugnisSuchen, &QPushButton::clicked, this, [this] {
        db::Cursor* l = zeile();
        const auto wahl = ui::navigatorPick({403, 0, {}, this}, QStringLiteral("Die Zeugnisauswahl"));
        // A cancelled choice or a page without a line writes nothing. Name and text are taken from
        // the same certificate, so they match.
        if (l && wahl)
            if (const auto z = zeugnisNachId(session().database(), wahl->id)) {
                l->setValue(n(stu::stu_czeugnis), db::Value(z->name));
                l->setValue(n(stu::stu_mtext), db::Value::memo(z->text));
            }
        seiteAuffrischen();
    });
    connect(erledigt, &ui::BaseCheckBox::userChanged, this, [this] { zeilenNeu(); });
    connect(beschichtung, &ui::BaseComboText::changeRaised, this, &StuecklistenSeite::beschichtungGewaehlt);
    connect(beschichtungenKnopf, &QPushButton::clicked, this, [this] {
        // Waits for the form; the line is recalculated and its coatings brought up to date only if
        // the form reports success.
        if (nav::openEntryForm({QStringLiteral("stbeschichtungen"), {zeilenId()}, true, false})) {
            neuBerechnen();
            seiteAuffrischen();
            beschichtungenaktualisieren();
        }
    });
    connect(bestellart, &ui::BaseOptGrp::userChanged, this, &StuecklistenSeite::bestellartGeklickt);
    connect(details, &QPushButton::clicked, this, &StuecklistenSeite::detailsOeffnen);
    connect(lager, &QPushButton::clicked, this, &StuecklistenSeite::lagerOeffnen);
    connect(preise, &Preisbereich::listeNeuAufbauen, this, [this] { zeilenNeu(); });
}

db::DataSession& StuecklistenSeite::session() const { return kontext_.form.session(); }

// The first activation has nothing to do, since the constructor has just loaded the page.
void StuecklistenSeite::aktivieren(bool erstes) {
    if (erstes)
        return;
    // Taken before saving, because saveall and stuecklistenpruefen may leave the buffer on another
    // line.
    const qint64 id = zeilenId();
    // Coming back to the page saves the form's buffers and cleans the stored sub-lines.
    frame::setStatusText(QStringLiteral("Speichern"));
    kontext_.form.saveall();
    stuecklistenpruefen(session(), owner_);
    frame::setStatusText(QString());
    // If the check has removed the line, the last one becomes current.
    if (db::Cursor* l = session().cursor(kZeilenpuffer); l && !l->locateById(id))
        l->go(l->rowCount());
    // No line has this id, so setDs cannot return early: the check may have changed the stored
    // sub-lines, and they have to be listed again even if the same line is chosen.
    unterFuer_ = -1;
    zeilenNeu();
    neuBerechnen();
    // A component opened from the line may have changed its price: take what it saved.
    if (lpreisaktualisieren) {
        // The price goes to the line that was current on entry, and the second neuBerechnen brings
        // it into the grid and the totals.
        preise2(session(), id, lpreisaktualisieren);
        neuBerechnen();
    }
}

void StuecklistenSeite::auffrischen() { zeilenNeu(); }

// Each case rebuilds the list first, because the operation has changed the stored lines but not
// the rows shown. The cases differ in which line is current afterwards and where the focus goes.
void StuecklistenSeite::zeilenGeaendert(Zeilenaenderung was, qint64 id) {
    switch (was) {
    case Zeilenaenderung::Hinzugefuegt:
    case Zeilenaenderung::Eingefuegt:
        zeilenNeu();
        // zeilenNeu leaves the buffer on the row it has selected, so the new line is looked up
        // after it, not before.
        session().cursor(kZeilenpuffer)->locateById(id);
        neuBerechnen();
        seiteAuffrischen();
        artikel->setEnabled(zeilen_.komponenteDa());
        position->setFocus();
        break;
    case Zeilenaenderung::Kopiert:
        zeilenNeu();
        if (db::Cursor* c = session().cursor(kCurStueckliste))
            c->locate([id](const db::Cursor& k) { return k.value(n(stu::stu_nid)).toInt() == id; });
        // Order matters: the list's cursor is moved to the copy, the grid follows it, and then
        // setDs reads the id from that cursor.
        grid1->syncToCursor();
        setDs();
        neuBerechnen();
        artikel->setFocus();
        break;
    case Zeilenaenderung::Geloescht:
        // The deleted line is no longer found, so zeilenNeu falls back to the last row.
        zeilenNeu();
        neuBerechnen();
        seiteAuffrischen();
        break;
    case Zeilenaenderung::Sortiert:
    case Zeilenaenderung::Geaendert:
        zeilenNeu();
        break;
    }
}

qint64 StuecklistenSeite::getgrpid() const { return gezeigteKostenart(*seiten, *kostenartListe, 0); }

// Rebuilds the line list for the shown cost type and keeps the current line selected where
// possible. It ends in setDs, so the sub-lines and controls are up to date too; the totals are
// not, which is why many callers also call neuBerechnen.
void StuecklistenSeite::zeilenNeu() {
    const qint64 merke = zeilenId();
    aufbau_ = true;
    zeilenlisteAufbauen(session(), owner_, getgrpid(), frame::appContext().user.ldarfnichtekpreis);
    grid1->refresh();
    grid1->resizeColumnsToContents();
    // After the automatic sizing, which would overwrite it: "pa" and "bs" stay narrow.
    for (int spalte : {6, 7})
        grid1->setColumnWidth(spalte, 16);
    db::Cursor& c = *session().cursor(kCurStueckliste);
    if (merke == 0 || !c.locate([merke](const db::Cursor& k) { return k.value(n(stu::stu_nid)).toInt() == merke; }))
        c.go(c.rowCount());
    grid1->syncToCursor();
    // Cleared only after syncToCursor, so that a row change raised by it is still ignored.
    aufbau_ = false;
    setDs();
}

// Makes a line current. Without `ausUnterzeilen` the passed id is ignored and the row of the line
// grid decides; with it the id counts and the sub-line list stays. Callers set ngrid themselves.
void StuecklistenSeite::setDs(qint64 id, bool ausUnterzeilen) {
    db::Cursor& liste = *session().cursor(kCurStueckliste);
    if (!ausUnterzeilen)
        id = liste.eof() || liste.bof() ? 0 : liste.value(n(stu::stu_nid)).toInt();
    if (id != 0 && id == zeilenId() && (ausUnterzeilen || unterFuer_ == id))
        return;  // choosing the current line again changes nothing
    zeilen_.waehlen(id, ausUnterzeilen);
    if (!ausUnterzeilen) {
        const bool kalk = artikelArt(session(), owner_) == kArtKalkulation;
        // For id 0 the list is not built and the second grid is hidden, as it is when the line has
        // no sub-lines.
        const bool unter = id != 0 && unterzeilenAufbauen(session(), owner_, id, kalk, frame::appContext().user.ldarfnichtekpreis);
        grid2->refresh();
        grid2->resizeColumnsToContents();
        for (int spalte : {6, 7})
            grid2->setColumnWidth(spalte, 16);
        grid2->setVisible(unter);
        // Recorded so that the check above can tell whether the listed sub-lines belong to the
        // chosen line.
        unterFuer_ = id;
        // Building the sub-lines may have moved the buffer, and seiteAuffrischen below reads the
        // current line from it.
        session().cursor(kZeilenpuffer)->locateById(id);
    }
    seiteAuffrischen();
}

// Puts a number box, its formula box and the f(x) button into one widget for a single grid cell.
// The number box is moved into that widget. The pair is noted in formelFelder_, from which
// seiteAuffrischen decides which of the two is visible.
QWidget* StuecklistenSeite::formelPlatz(ui::BaseTextBox* zahl, const char* feld, const char* name, const char* knopfName) {
    auto* platz = new QWidget(this);
    auto* h = new QHBoxLayout(platz);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(1);
    zahl->setParent(platz);
    auto* formel = new ui::BaseTextBox(platz);
    formel->setObjectName(QString::fromUtf8(name));
    kontext_.form.binder().bind(*formel, kZeilenpuffer, n(feld));
    auto* knopf = new ui::BaseButton(QStringLiteral("f(x)"), platz);
    knopf->setObjectName(QString::fromUtf8(knopfName));
    knopf->setFocusPolicy(Qt::NoFocus);
    knopf->setToolTip(QStringLiteral("Formel"));
    h->addWidget(zahl, 1);
    h->addWidget(formel, 1);
    h->addWidget(knopf);
    formelFelder_.push_back({zahl, formel, feld});
    connect(formel, &ui::BaseTextBox::userChanged, this, [this] {
        neuBerechnen();
        seiteAuffrischen();
    });
    connect(knopf, &QPushButton::clicked, this, [this, feld] {
        db::Cursor* l = zeile();
        if (!l || !formelEditor)
            return;
        // The owner's characteristics and dimensions are offered; OK hands the formula back.
        const auto neu = formelEditor(session().database(), l->value(n(stu::stu_nartid)).toInt(), l->value(n(feld)).toString());
        if (!neu)
            return;
        // An empty result removes the formula, and seiteAuffrischen brings the number box back. A
        // cancelled editor returned above and left the formula as it was.
        l->setValue(n(feld), db::Value::memo(neu->trimmed()));
        neuBerechnen();
        seiteAuffrischen();
    });
    return platz;
}

// Sets the controls from the current line and its component. It also has to work without a line:
// boxes are then emptied or disabled. The binder is refreshed near the end, after flaecheZeigen,
// which may have rolled up the coatings.
void StuecklistenSeite::seiteAuffrischen() {
    db::Cursor* l = zeile();
    // A formula takes the place of its number box while it is set.
    for (const Formelfeld& f : formelFelder_) {
        // A formula of blanks counts as none.
        const bool hat = l && !l->value(n(f.feld)).toString().trimmed().isEmpty();
        f.zahl->setVisible(!hat);
        f.formel->setVisible(hat);
    }
    db::Database& db = session().database();
    ntype = zeilen_.komponentenartZeigen(*komponentenLabel, *artikel);
    // The label of the purchase quantity names the quantity unit.
    QString einheit = QStringLiteral("Stck");
    if (l) {
        // The unit's name comes from its table; without a line or a matching unit the label keeps
        // "Stck".
        const QVariant e = db.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", ein::ein_cbez, ein::kTable, ein::ein_nid),
                                     {l->value(n(stu::stu_neinid2)).toInt()});
        if (e.isValid())
            einheit = e.toString().trimmed();
    }
    bestellMengeLabel->setText(QStringLiteral("Menge (%1)").arg(einheit));
    // Which dimension boxes are enabled.
    const FreigabeEingabe f = freigabeEingabe(session(), l);
    const Freigabe g = dimensionenFreigeben(f);
    // The material-form box only for a component sold in material forms.
    materialformLabel->setVisible(g.materialform);
    materialform->setVisible(g.materialform);
    if (g.materialform) {
        // Filling the box and selecting an entry must not look like a change by the user.
        const QSignalBlocker sperre(materialform);
        if (materialform->count() == 0)
            for (const MaterialForm& m : materialformen().formen())
                materialform->addItem(m.cform.trimmed(), m.nid);
        // Without a form findData gets -1; an id that is not in the list leaves the box without a
        // selection.
        materialform->setCurrentIndex(materialform->findData(f.form ? f.form->nid : -1));
    }
    materialformBildZeigen(g.materialform, f.form);
    const bool lesen = kontext_.form.lreadonly();
    artikel->setEnabled(l && zeilen_.komponenteDa());  // read-only is the binder's
    zeilen_.abmessungenFreigeben({laenge, breite, tiefe, dicke, du, du2}, g, lesen);
    // The weight can be typed only when it is marked as manual.
    gewicht->setEnabled(l && l->value(n(stu::stu_lgew)).toBool() && !lesen);
    // Purchase sizes only on a marked line.
    const bool markiert = l && l->value(n(stu::stu_lbeskz)).toBool();
    for (ui::BaseTextBox* t : {bestellMenge, bestellBreite, bestellLaenge, bestellDicke})
        t->setEnabled(markiert && !lesen);
    details->setEnabled(markiert);
    for (auto [c, feld] : {std::pair{mengeneinheit, stu::stu_neinid2}, {preiseinheit, stu::stu_neinid}}) {
        const QSignalBlocker sperre(c);
        // findData gives -1 for an unknown id, which max turns into 0, so the first entry is
        // shown. The line itself is not changed by this.
        c->setCurrentIndex(std::max(0, c->findData(l ? l->value(n(feld)).toInt() : 0)));
        c->setEnabled(l && !lesen);
    }
    // Shows the text up to the first line break: "A\r\nB" gives "A". The two-character break
    // stands first in the pattern so that it counts as one.
    bemerkung->setText(l ? l->value(n(stu::stu_mbem)).toString().section(QRegularExpression(QStringLiteral("\\r\\n|\\r|\\n")), 0, 0)
                         : QString());
    bemerkung->setModified(false);
    bemerkung->setEnabled(l && !lesen);
    importKnoepfe->auffrischen();
    // The overhead box and the remark need a line; material-only controls need kind 2.
    zuschlag->setEnabled(l && !preise->stand().lkalkkunde && !lesen);
    zuschlag->setText(l ? zahlAnzeige(zuschlagAnzeige(l->value(n(stu::stu_nkalk1)).toDecimal()).normalized()) : QString());
    verschnitt->setVisible(ntype == 2);
    einzelgewicht->setText(l ? zahlAnzeige(bom::einzelgewicht(l->value(n(stu::stu_ngew)).toDecimal(), l->value(n(stu::stu_nteiler)).toDecimal()))
                             : QString());
    // Coatings by the line's own kind.
    const bool fremd = ntype == 36;
    const bool alsZeilen = beschichtungenAlsZeilen();
    // Called before the coating rows are counted, because it can roll up the coatings itself.
    flaecheZeigen();
    const bool mehrere = l && session().cursor(kBeschichtungsZeilen) && session().cursor(kBeschichtungsZeilen)->rowCount() > 0;
    // Kind 36 hides all coating controls. Otherwise rows in the coating cursor replace the lookup
    // by "diverse". The price box also disappears when coatings are kept as lines of the bill, as
    // the price then belongs to those lines.
    beschichtung->setVisible(!fremd && !mehrere);
    mehrereBeschichtungen->setVisible(!fremd && mehrere);
    beschichtungPreis->setVisible(!fremd && !alsZeilen);
    beschichtungenKnopf->setVisible(!fremd);
    kontext_.form.binder().refresh();
    eignerHalten(session(), owner_);
}

// Calculates two areas from the same dimensions: the one shown in the box and zeilenFlaeche_,
// which beschichtungenaktualisieren passes on to the coating lines. They differ in when the
// component's area formulas are applied.
void StuecklistenSeite::flaecheZeigen() {
    db::Cursor* l = zeile();
    if (!l) {
        qm->clear();
        qm->setReadOnly(true);
        return;
    }
    db::Database& db = session().database();
    FlaechenEingabe e;
    e.breit = l->value(n(stu::stu_nbreit)).toDecimal();
    e.hoch = l->value(n(stu::stu_nhoch)).toDecimal();
    e.du = l->value(n(stu::stu_ndu)).toDecimal();
    e.dick = l->value(n(stu::stu_ndick)).toDecimal();
    e.lqm = l->value(n(stu::stu_lqm)).toBool();
    e.nqm = l->value(n(stu::stu_nqm)).toDecimal();
    QSqlQuery q = db.exec(db::sqlText(u"SELECT {}, {} FROM {} WHERE {} = ?", art::art_cqmformel, art::art_cqmformel2, art::kTable, art::art_nid),
                          {l->value(n(stu::stu_nuartid)).toInt()});
    if (q.next()) {
        e.formel1 = q.value(0).toString();
        e.formel2 = q.value(1).toString();
    }
    FlaechenEingabe zeilen = e;
    // For the coating lines one non-blank formula is enough.
    zeilen.formelnAnwenden = !e.formel1.trimmed().isEmpty() || !e.formel2.trimmed().isEmpty();
    zeilen.lqm = e.lqm;
    // For the shown area the line must also have a coating; isValid is true only if the component
    // was found above. Example: a component with a formula but no coating shows the area from its
    // dimensions, while zeilenFlaeche_ already follows the formula.
    e.formelnAnwenden = l->value(n(stu::stu_nbesid)).toInt() > 0 && q.isValid();
    const Flaeche f = flaecheBerechnen(e);
    if (f.fehler)
        frame::setStatusText(kFormelFehler);
    qm->setReadOnly(!e.lqm);
    // Rounded for display only; the coatings below are rolled up with the unrounded value.
    qm->setText(zahlAnzeige(runden(f.wert, 3)));
    zeilenFlaeche_ = flaecheBerechnen(zeilen).wert;
    if (!beschichtungenAlsZeilen())
        beschichtungAufrollen(session(), l->id(), f.wert, zeilenFlaeche_);
    l->locateById(l->id());
}

// True only for the setting "1". Coatings are then kept as lines of the bill by
// beschichtungenaktualisieren; otherwise flaecheZeigen rolls them up within the line.
bool StuecklistenSeite::beschichtungenAlsZeilen() {
    return frame::getglobsetting(QStringLiteral("Fremdleistungen als Stücklisteneinträge"), QStringLiteral("0")).trimmed() == u"1";
}

void StuecklistenSeite::beschichtungenaktualisieren() {
    db::Cursor* l = zeile();
    if (!l || !beschichtungenAlsZeilen())
        return;
    frame::setStatusText(QStringLiteral("Fremdleistungen werden aktualisiert..."));
    const qint64 id = l->id();
    // Brings zeilenFlaeche_ up to date before the coating lines are matched against it.
    flaecheZeigen();
    beschichtungszeilenAbgleichen(session(), owner_, id, zeilenFlaeche_);
    neuBerechnen();
    // Matching may have added or removed lines, so the list is rebuilt and the line located again
    // in the buffer by its id.
    zeilenNeu();
    session().cursor(kZeilenpuffer)->locateById(id);
    // Called directly because neuBerechnen skips the totals while a sub-line is current, though
    // the coating lines count in them.
    refreshtotal();
    frame::setStatusText(QString());
}

// Rolls up the current line's prices and copies the results into its grid row, so the list need
// not be rebuilt after each edit.
void StuecklistenSeite::neuBerechnen() {
    preise->aufrollen();
    db::Cursor* l = zeile();
    if (ngrid == 1 && l) {
        db::Cursor& c = *session().cursor(kCurStueckliste);
        // The list's cursor may stand on another row than the buffer; the price of one line must
        // not end up in the row of another.
        if (!c.eof() && !c.bof() && c.value(n(stu::stu_nid)).toInt() == l->id()) {
            const bool verborgen = frame::appContext().user.ldarfnichtekpreis;
            // A user who may not see purchase prices gets 0 here, and so a total of 0 as well.
            const Decimal preis = verborgen ? Decimal() : preise->stand().werte.S;
            c.setValue(QStringLiteral("preis"), db::Value::numeric(preis, 2));
            // The quantity is read from the grid row, not from the line: 1.333 at 2.00 gives
            // 2.666, stored as 2.67. After a change of quantity zeilenzeileSchreiben therefore has
            // to run before this method.
            c.setValue(QStringLiteral("gesamt"), db::Value::numeric(runden(mul(c.value(QStringLiteral("menge")).toDecimal(), preis), 2), 2));
            c.setValue(QStringLiteral("gewicht"),
                       db::Value::numeric(bom::gewicht(l->value(n(stu::stu_ngew)).toDecimal(), l->value(n(stu::stu_ngew2)).toDecimal()), 3));
            c.setValue(QStringLiteral("qm"), l->value(n(stu::stu_nqm)));
            grid1->viewport()->update();
        }
    }
    if (ngrid == 1)
        refreshtotal();
}

void StuecklistenSeite::refreshtotal() { summenZeigen(session(), {sumMat, sumTeile, gesKg, gesQm}); }

// Copies component, number, description and quantity of the current line into its row of the grid
// in use. Nothing happens if that grid does not list the line.
void StuecklistenSeite::zeilenzeileSchreiben() {
    db::Cursor* l = zeile();
    db::Cursor* c = session().cursor(ngrid == 1 ? kCurStueckliste : kCurStueckliste2);
    if (!l || !c)
        return;
    if (!c->locate([id = l->id()](const db::Cursor& k) { return k.value(n(stu::stu_nid)).toInt() == id; }))
        return;
    const qint64 k = l->value(n(stu::stu_nuartid)).toInt();
    QString nr, kbez;
    QSqlQuery q = session().database().exec(
        db::sqlText(u"SELECT {}, {} FROM {} WHERE {} = ?", art::art_nnr, art::art_ckbez, art::kTable, art::art_nid), {k});
    // Without a component, number and name stay empty.
    if (k != 0 && q.next())
        nr = q.value(0).toString(), kbez = q.value(1).toString().trimmed();
    const QString eigene = l->value(n(stu::stu_cartbez)).toString().trimmed();
    c->setValue(n(stu::stu_nuartid), db::Value(k));
    c->setValue(QStringLiteral("nr"), db::Value(nr));
    // The line's own description wins; the component's short name is shown only when that is
    // blank.
    c->setValue(QStringLiteral("bezeichnung"), db::Value(eigene.isEmpty() ? kbez : eigene));
    c->setValue(QStringLiteral("menge"), db::Value::numeric(l->value(n(stu::stu_nmenge)).toDecimal(), 3));
    (ngrid == 1 ? grid1 : grid2)->viewport()->update();
}

void StuecklistenSeite::komponenteGewaehlt() {
    // 0 means that no component was taken over, and the page stays as it is.
    const qint64 id = zeilen_.komponenteUebernehmen(*artikel, getgrpid() > 0);
    if (id == 0)
        return;
    zeilenzeileSchreiben();
    // The article cursor is put back on the page's owner. If that fails the user is told, but the
    // chosen component is still processed.
    if (db::Cursor* a = session().cursor(n(art::kTable)); a && !a->locateById(owner_))
        frame::basemsgbox(QStringLiteral("Interner Fehler!"), frame::IconExclamation, QStringLiteral("mivo"));
    // The line is stored with its new component before its sub-lines are built.
    frame::mivo_tblupdate(session(), kZeilenpuffer);
    const bool unter = unterzeilenAufbauen(session(), owner_, id, artikelArt(session(), owner_) == kArtKalkulation,
                                           frame::appContext().user.ldarfnichtekpreis);
    session().cursor(kZeilenpuffer)->locateById(id);
    grid2->refresh();
    grid2->setVisible(unter);
    // The sub-lines were built here and not in setDs, so the note it relies on is set here too.
    unterFuer_ = id;
    neuBerechnen();
    seiteAuffrischen();
}

void StuecklistenSeite::komponenteOeffnen() { zeilen_.komponenteAnsehen(*artikel); }

void StuecklistenSeite::zeichnungGeschlossen() {
    const qint64 id = zeilenId();
    if (id == 0)
        return;
    // The drawing's form may have changed what the line takes from it.
    setUpdatesEnabled(false);
    // Painting is off until the end, so the steps in between are not visible. The line is stored,
    // and its price is taken over at the next activation.
    frame::mivo_tblupdate(session(), kZeilenpuffer);
    lpreisaktualisieren = true;
    neuBerechnen();
    zeilenNeu();
    session().cursor(kZeilenpuffer)->locateById(id);
    // Rolled up once more, because zeilenNeu may have selected another line before the buffer was
    // put back on this one.
    preise->aufrollen();
    setUpdatesEnabled(true);
}

void StuecklistenSeite::materialformBildZeigen(bool sichtbar, const MaterialForm* form) {
    const QString name = form ? form->csymbol.trimmed() : QString();
    // For the symbol "rohr" this is symbole/rohr.bmp below the definition path; the name is
    // trimmed first.
    const QString datei =
        name.isEmpty() ? QString() : QDir(frame::appContext().paths.cdefpath).filePath(QStringLiteral("symbole/") + name + QStringLiteral(".bmp"));
    const QPixmap bild = sichtbar && !datei.isEmpty() && QFileInfo::exists(datei) ? QPixmap(datei) : QPixmap();
    materialformBild->setPixmap(bild);
    materialformBild->setToolTip(bild.isNull() ? QString() : name);
    // The label shows only if a picture was really loaded: with no form, no symbol name, no file
    // or an unreadable one the pixmap is null.
    materialformBild->setVisible(!bild.isNull());
}

void StuecklistenSeite::mengeVerlassen() {
    if (!zeilen_.mengeVerlassen())
        return;
    db::Cursor* l = zeile();
    // Before neuBerechnen, which multiplies the price by the quantity in the grid row.
    zeilenzeileSchreiben();
    neuBerechnen();
    seiteAuffrischen();
    // A line with a purchase state has it applied again, so that its purchase data follow the new
    // quantity; the second refresh shows them.
    if (const int v = int(l->value(n(stu::stu_nbeskz)).toInt()); v > 0) {
        bestellartWaehlen(session(), v);
        seiteAuffrischen();
    }
}

void StuecklistenSeite::zuschlagVerlassen() {
    db::Cursor* l = zeile();
    if (!l || !zuschlag->isModified())
        return;
    zuschlag->setModified(false);
    const auto wert = zahlAusEingabe(zuschlag->text());
    // Input that is not a number is reported and the box goes back to the stored value; the line
    // stays unchanged.
    if (!wert) {
        frame::basemsgbox(kKeineZahl, frame::IconExclamation, QStringLiteral("MK-Zuschlag"));
        zuschlag->setText(zahlAnzeige(zuschlagAnzeige(l->value(n(stu::stu_nkalk1)).toDecimal()).normalized()));
        return;
    }
    const Decimal faktor = zuschlagFaktor(*wert);
    l->setValue(n(stu::stu_nkalk1), db::Value::numeric(faktor, 4));
    // The factor is also remembered as the setting "kalk1", beyond this line.
    frame::savesetting(QStringLiteral("kalk1"), einstellungText(faktor));
    neuBerechnen();
    seiteAuffrischen();
}

void StuecklistenSeite::kostenartGewaehlt() {
    if (!zeilen_.kostenartUebernehmen(*kostenart))
        return;
    neuBerechnen();
    // The line may no longer belong to the shown cost type; it then leaves the list and the last
    // row is selected.
    zeilenNeu();
    seiteAuffrischen();
}

void StuecklistenSeite::beschreibungVerlassen() {
    db::Cursor* l = zeile();
    if (!l)
        return;
    const qint64 k = l->value(n(stu::stu_nuartid)).toInt();
    const QString name = session()
                             .database()
                             .scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", art::art_cname, art::kTable, art::art_nid), {k})
                             .toString();
    // The helper decides from the description, the present long text and the component's name
    // whether the long text is to change; no result leaves it alone.
    if (const auto text = langtextNachBeschreibung(l->value(n(stu::stu_cartbez)).toString(), l->value(n(stu::stu_martbez)).toString(),
                                                   name, k != 0))
        l->setValue(n(stu::stu_martbez), db::Value::memo(*text));
    if (!l->value(n(stu::stu_cartbez)).toString().trimmed().isEmpty())
        zeilenzeileSchreiben();
    neuBerechnen();
}

void StuecklistenSeite::abmessungGeaendert(bool laengeGeaendert) {
    db::Cursor* l = zeile();
    if (!l)
        return;
    // Applied before the recalculation, so the prices already reflect the purchase data set for
    // the new length.
    if (laengeGeaendert && l->value(n(stu::stu_nbeskz)).toInt() > 0)
        bestellartWaehlen(session(), int(l->value(n(stu::stu_nbeskz)).toInt()));
    neuBerechnen();
    seiteAuffrischen();
    // Last, since it may rebuild the list; it does nothing unless coatings are kept as lines.
    beschichtungenaktualisieren();
}

void StuecklistenSeite::flaecheVerlassen() {
    db::Cursor* l = zeile();
    // The box shows 3 decimals while the line keeps 7. Without the check for a real change, merely
    // leaving the box would overwrite 0.1234567 with 0.123.
    if (!l || qm->isReadOnly() || !qm->isModified())
        return;
    qm->setModified(false);
    const auto wert = zahlAusEingabe(qm->text());
    if (!wert) {
        frame::basemsgbox(kKeineZahl, frame::IconExclamation, QStringLiteral("Fläche (m²)"));
        // Puts the valid area back into the box.
        flaecheZeigen();
        return;
    }
    l->setValue(n(stu::stu_nqm), db::Value::numeric(*wert, 7));
    neuBerechnen();
    seiteAuffrischen();
}

void StuecklistenSeite::beschichtungGewaehlt() {
    db::Cursor* l = zeile();
    if (!l || !beschichtung->changed)
        return;
    // Cleared at once, so one choice is handled once.
    beschichtung->changed = false;
    const qint64 id = beschichtung->value();
    if (id != 0) {
        const auto preis = beschichtungsPreis(session().database(), id);
        if (!preis) {
            frame::basemsgbox(QStringLiteral("Die Beschichtung steht nicht im Katalog."), frame::IconExclamation,
                              QStringLiteral("Beschichtung"));
            // A coating unknown to the catalogue is taken out of the line again, and the lookup is
            // refreshed to show that. Nothing is recalculated.
            l->setValue(n(stu::stu_nbesid), db::Value(qint64(0)));
            beschichtung->Refresh();
            return;
        }
        l->setValue(n(stu::stu_nbeschichtung), db::Value::numeric(*preis, 2));
    }
    neuBerechnen();
    seiteAuffrischen();
    beschichtungenaktualisieren();
}

void StuecklistenSeite::bestellartGeklickt() {
    if (!zeile())
        return;
    bestellartWaehlen(session(), bestellart->value());
    seiteAuffrischen();
}

void StuecklistenSeite::detailsOeffnen() {
    db::Cursor* l = zeile();
    if (!l)
        return;
    // This state has a position of its own instead of a price comparison; 0 means that it has not
    // been created yet. The position opens without waiting, so no refresh follows.
    if (l->value(n(stu::stu_nbeskz)).toInt() == kBestellBrennauftrag) {
        const qint64 pos = l->value(n(stu::stu_nadtid2)).toInt();
        if (pos == 0)
            frame::basemsgbox(QStringLiteral("Noch nicht erstellt"), frame::IconInformation, QStringLiteral("Details"));
        else
            nav::openEntryForm({QStringLiteral("position"), {pos}, false, false});
        return;
    }
    // Waits for the comparison, then shows what it may have changed in the line.
    nav::openEntryForm({QStringLiteral("preisvgl"), {l->id(), l->value(n(stu::stu_nbdtid)).toInt()}, true, false});
    seiteAuffrischen();
}

void StuecklistenSeite::lagerOeffnen() {
    db::Cursor* l = zeile();
    // The stock booking also opens without a line, then with component 0. The position comes from
    // the owner's article and stays 0 if that is not found.
    const qint64 komponente = l ? l->value(n(stu::stu_nuartid)).toInt() : 0;
    qint64 position = 0;
    if (db::Cursor* a = session().cursor(n(art::kTable)); a && a->locateById(owner_))
        position = a->value(n(art::art_nadtid)).toInt();
    nav::openEntryForm({QStringLiteral("bestandsbuchung"), {komponente, position}, true, false});
}

}  // namespace mivo::articles::bom
