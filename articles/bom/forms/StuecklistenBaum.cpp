/*
 * Shows an article's bill of material as a tree with its line fields, totals and prices, and keeps
 * tree, line buffer and page in step. An edit goes into the buffer and ends in treerefresh, which
 * builds the tree anew and then restores selection, expansion and scroll position. Selecting a
 * node runs knotenGeklickt, which makes the node's line current and has seiteAuffrischen enable
 * and fill the controls. The flag ltreerefresh is shared by these paths: while it is set, signals
 * caused by the rebuild itself start no further one.
 */
#include "articles/bom/forms/StuecklistenBaum.h"

#include "articles/ArtikelArt.h"
#include "articles/Stuecklistenpruefen.h"
#include "articles/bom/Baumwerte.h"
#include "articles/bom/Firmenimporte.h"
#include "articles/bom/Freigabeeingabe.h"
#include "articles/bom/Zeichnungen.h"
#include "articles/bom/Zeilenliste.h"
#include "articles/bom/forms/BaumModell.h"
#include "articles/bom/forms/Importknoepfe.h"
#include "articles/bom/forms/Kostenartenwahl.h"
#include "articles/bom/forms/Preisbereich.h"
#include "articles/bom/forms/Zeilenbausteine.h"
#include "articles/bom/forms/Zeilenknoepfe.h"
#include "articles/bom/Baumloeschliste.h"
#include "articles/costing/Konstruktionsprogramm.h"
#include "articles/costing/ZeitKalkulieren.h"
#include "articles/import/StuecklistenImport.h"
#include "frame/core/AppContext.h"
#include "frame/core/AppEvents.h"
#include "frame/core/GlobalSettings.h"
#include "frame/data/SaveRoutine.h"
#include "frame/dialogs/MessageService.h"
#include "frame/nav/EntryForms.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "schema/Fields.h"
#include "ui/base/BaseButton.h"
#include "ui/base/BaseCheckBox.h"
#include "ui/base/BaseComboText.h"
#include "ui/base/BaseLabel.h"
#include "ui/base/BaseTextBox.h"
#include "ui/base/Binder.h"
#include "ui/base/StandardForm2.h"

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTreeView>
#include <QVBoxLayout>

namespace mivo::articles::bom {

namespace stu = mivo::fields::stueckliste;
namespace grp = mivo::fields::stugrp;

namespace {

QString n(const char* name) { return QString::fromUtf8(name); }

bool test(const char* key, const char* wert) { return frame::gettestsetting(QString::fromUtf8(key)).trimmed() == QString::fromUtf8(wert); }
// True when the global setting equals `wert`; `vorgabe` stands in for a setting that is not there.
// With both the same, as in treerefresh, a missing setting counts as a match.
bool glob(const char* key, const char* vorgabe, const char* wert) {
    return frame::getglobsetting(QString::fromUtf8(key), QString::fromUtf8(vorgabe)).trimmed() == QString::fromUtf8(wert);
}

ui::BaseButton* knopf(QWidget* parent, const QString& text, const char* name, const QString& tipp) {
    auto* k = new ui::BaseButton(text, parent);
    k->setObjectName(QString::fromUtf8(name));
    k->setToolTip(tipp);
    return k;
}

// The picture of "Zusatzinfo Logikal": an "i" in a blue circle.
QIcon infoBild() {
    QPixmap p(16, 16);
    p.fill(Qt::transparent);
    QPainter m(&p);
    m.setRenderHint(QPainter::Antialiasing);
    m.setPen(Qt::NoPen);
    m.setBrush(QColor(40, 100, 190));
    m.drawEllipse(QRectF(1, 1, 14, 14));
    m.setPen(QPen(Qt::white, 2));
    m.drawPoint(QPointF(8, 4.5));
    m.drawLine(QPointF(8, 7), QPointF(8, 12));
    return QIcon(p);
}

}  // namespace

// The order matters: the settings come first because the layout functions read them, and the
// signals are connected once the widgets exist. The cost types are loaded after that, with
// ltreerefresh handed over as the lock, so filling the tabs does not rebuild the tree before the
// forced rebuild that follows.
StuecklistenBaum::StuecklistenBaum(ArtikelSeitenKontext& kontext, QWidget* parent)
    : ArtikelSeite(parent), kontext_(kontext), owner_(kontext.artnid), zeilen_(kontext) {
    setObjectName(QStringLiteral("st"));
    einstellungenLesen();
    auto* haupt = new QHBoxLayout(this);
    haupt->setContentsMargins(2, 2, 2, 2);
    auto* links = new QVBoxLayout;
    kopfAnlegen(*links);
    baumAnlegen(*links);
    summenAnlegen(*links);
    haupt->addLayout(links, 3);
    auto* rechts = new QVBoxLayout;
    felderAnlegen(*rechts);
    abmessungenAnlegen(*rechts);
    revisionUndPreiseAnlegen(*rechts);
    haupt->addLayout(rechts, 2);
    logikalKnopf->setVisible(!vollansicht);
    verbinden();

    zeilen_.kostenartenLaden(*seiten, *kostenartListe, ltreerefresh);
    frame::setStatusText(QString());
    // The rebuild clicks nodes and so moves the buffer. The key noted here brings it back to the
    // line that was current when the page opened.
    const qint64 nstueckid = zeile() ? zeile()->id() : 0;
    treerefresh({}, false, true);
    if (db::Cursor* l = session().cursor(kZeilenpuffer); l && nstueckid)
        l->locateById(nstueckid);
    preise->aufrollen();
    refreshtotal();
    seiteAuffrischen();
}

// Two settings work in reverse: optimierung_ is on unless its setting is "1", and the extra
// columns are shown unless theirs is "0", so an empty setting turns both on. The columns depend on
// these flags through standard() and must be loaded after them.
void StuecklistenBaum::einstellungenLesen() {
    optimierung_ = !test("Optimierung Stückliste", "1");
    neueRevFarblich_ = test("revFarblichStueckliste", "1");
    revInTree_ = glob("revInStueckliste", "0", "1");
    extraSpalten_ = frame::gettestsetting(QStringLiteral("neueSpalteninStueckliste")).trimmed() != u"0";
    vollansicht = test("Stückliste_b_ansicht", "1");
    spalten = ladecolumn(standard());
    // Makes the first rebuild set the column widths, which it otherwise does only when the
    // headings change.
    lneuaufbauen = true;
}

// The cost types with "Aktualisieren" and "Zusatzinfo Logikal" above the tree.
void StuecklistenBaum::kopfAnlegen(QVBoxLayout& links) {
    auto* kopf = new QHBoxLayout;
    zeilen_.kostenartenAnlegen(this, seiten, kostenartListe);
    kopf->addWidget(seiten, 1);
    kopf->addWidget(kostenartListe);
    aktualisierenKnopf = knopf(this, QStringLiteral("Aktualisieren"), "Basebutton20", QStringLiteral("Stückliste aktualisieren"));
    logikalKnopf = knopf(this, QString(), "btn_logikal", QStringLiteral("Zusatzinfo Logikal"));
    logikalKnopf->setIcon(infoBild());
    kopf->addWidget(aktualisierenKnopf);
    kopf->addWidget(logikalKnopf);
    links.addLayout(kopf);
}

void StuecklistenBaum::baumAnlegen(QVBoxLayout& links) {
    baum = new QTreeView(this);
    baum->setObjectName(QStringLiteral("basetreeview1"));
    modell = new BaumModell(baum);
    baum->setModel(modell);
    baum->setItemDelegate(new BaumZeichner(baum));
    baum->setEditTriggers(QAbstractItemView::NoEditTriggers);
    baum->setSelectionBehavior(QAbstractItemView::SelectRows);
    baum->setSelectionMode(QAbstractItemView::SingleSelection);
    baum->setContextMenuPolicy(Qt::CustomContextMenu);
    baum->setRootIsDecorated(false);  // tree lines come with the first rebuild
    baum->setUniformRowHeights(true);
    baum->setIndentation(10);
    QFont kf = baum->header()->font();
    kf.setBold(true);
    baum->header()->setFont(kf);
    baum->header()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    baum->setStyleSheet(QStringLiteral(
        "QTreeView#basetreeview1 { border: 1px solid rgb(153,153,153); font-size: 8pt; }"
        "QTreeView#basetreeview1::item:selected { background: rgb(253,241,154); color: black; }"
        "QHeaderView::section { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 rgb(246,246,246), stop:1 rgb(232,232,232));"
        " border: 0px; border-right: 1px solid rgb(200,200,200); padding: 2px; }"));
    links.addWidget(baum, 1);
}

// The totals in two rows and the line operations under the tree.
void StuecklistenBaum::summenAnlegen(QVBoxLayout& links) {
    auto* summen = new QGridLayout;
    sumMat = anzeigefeld(this, "summat");
    sumTeile = anzeigefeld(this, "sumteile");
    gesKg = anzeigefeld(this, "geskg");
    gesQm = anzeigefeld(this, "gesqm");
    summen->addWidget(new ui::BaseLabel(QStringLiteral("Summe Material"), this), 0, 0);
    summen->addWidget(sumMat, 0, 1);
    summen->addWidget(new ui::BaseLabel(QStringLiteral("Summe Teile"), this), 0, 2);
    summen->addWidget(sumTeile, 0, 3);
    summen->addWidget(new ui::BaseLabel(QStringLiteral("Gesamtfläche (m²)"), this), 1, 0);
    summen->addWidget(gesQm, 1, 1);
    summen->addWidget(new ui::BaseLabel(QStringLiteral("Gesamtgewicht (kg)"), this), 1, 2);
    summen->addWidget(gesKg, 1, 3);
    links.addLayout(summen);
    knoepfe = new Zeilenknoepfe(*this, kontext_, true, this);
    links.addWidget(knoepfe);
}

// "Import" above the line's fields; "Zeichnungen anhängen" beside the drawing number.
void StuecklistenBaum::felderAnlegen(QVBoxLayout& rechts) {
    auto* importZeile = new QHBoxLayout;
    // The import buttons know nothing of the tree; these callbacks let them ask for the cost type
    // shown and start a rebuild or a page refresh after an import.
    Importknoepfe::Seite wege;
    wege.baum = true;
    wege.kostenart = [this] { return getgrpid(); };
    wege.neuAufbauen = [this] { treerefresh(); };
    wege.auffrischen = [this] { seiteAuffrischen(); };
    importHilfe = new Importknoepfe(kontext_, this, std::move(wege));
    importKnopf = importHilfe->importKnopf;
    anhangKnopf = importHilfe->anhangKnopf;
    importZeile->addWidget(importKnopf);
    importZeile->addStretch(1);
    rechts.addLayout(importZeile);

    ui::Binder& b = kontext_.form.binder();
    auto* felder = new QGridLayout;
    int z = 0;
    komponentenLabel = new ui::BaseLabel(QStringLiteral("Material/Artikel"), this);
    komponentenLabel->setObjectName(QStringLiteral("Baselabel1"));
    artikel = zeilen_.komponentenbox(this, b, test("aenderungStuecklisteModal", "1"));
    felder->addWidget(komponentenLabel, z, 0);
    felder->addWidget(artikel, z++, 1, 1, 3);
    felder->addWidget(new ui::BaseLabel(QStringLiteral("Bezeichnung"), this), z, 0);
    bezeichnung = zeilenfeld(this, b, stu::stu_cartbez, "Basetextbox8");
    felder->addWidget(bezeichnung, z++, 1, 1, 3);
    felder->addWidget(new ui::BaseLabel(QStringLiteral("Menge"), this), z, 0);
    menge = zeilenfeld(this, b, stu::stu_nmenge, "menge");
    felder->addWidget(menge, z, 1);
    felder->addWidget(new ui::BaseLabel(QStringLiteral("Position lt. LV."), this), z, 2);
    position = zeilenfeld(this, b, stu::stu_cpos, "Basetextbox11");
    felder->addWidget(position, z++, 3);
    felder->addWidget(new ui::BaseLabel(QStringLiteral("Kostenart"), this), z, 0);
    // kostenartDa_ is filled here and read in seiteAuffrischen, where the box stays disabled as
    // long as it is false.
    kostenart = zeilennachschlag(this, b, {"Basecombotext1", 99, grp::grp_cbez, stu::stu_ngrpid}, &kostenartDa_);
    felder->addWidget(kostenart, z++, 1, 1, 3);
    felder->addWidget(new ui::BaseLabel(QStringLiteral("Reihenfolge"), this), z, 0);
    reihenfolge = zeilenfeld(this, b, stu::stu_nsort, "reihenfolge");
    felder->addWidget(reihenfolge, z, 1);
    felder->addWidget(new ui::BaseLabel(QStringLiteral("Zg.-Nr."), this), z, 2);
    auto* zg = new QHBoxLayout;
    zeichnung = zeilenfeld(this, b, stu::stu_cteil, "Basetextbox12");
    zg->addWidget(zeichnung, 1);
    zg->addWidget(anhangKnopf);
    felder->addLayout(zg, z++, 3);
    rechts.addLayout(felder);
}

// Length, width and thickness: "abmessungen" in the full layout, "abmessungen2" in the compact one.
void StuecklistenBaum::abmessungenAnlegen(QVBoxLayout& rechts) {
    ui::Binder& b = kontext_.form.binder();
    auto* gruppe = new QGroupBox(QStringLiteral("Abmessungen"), this);
    gruppe->setObjectName(vollansicht ? QStringLiteral("abmessungen") : QStringLiteral("abmessungen2"));
    abmessungen = gruppe;
    auto* ag = new QGridLayout(gruppe);
    laenge = new ui::BaseTextBox(gruppe);
    laenge->setObjectName(QStringLiteral("laenge"));
    breite = new ui::BaseTextBox(gruppe);
    breite->setObjectName(QStringLiteral("breite"));
    dicke = new ui::BaseTextBox(gruppe);
    dicke->setObjectName(QStringLiteral("dicke"));
    // The length box works on the field stu_nhoch, the other two on fields that match their
    // captions. Code that looks for the length of a line has to read stu_nhoch.
    b.bind(*laenge, kZeilenpuffer, n(stu::stu_nhoch));
    b.bind(*breite, kZeilenpuffer, n(stu::stu_nbreit));
    b.bind(*dicke, kZeilenpuffer, n(stu::stu_ndick));
    ag->addWidget(new QLabel(QStringLiteral("Länge"), gruppe), 0, 0);
    ag->addWidget(laenge, 0, 1);
    ag->addWidget(new QLabel(QStringLiteral("Breite"), gruppe), 0, 2);
    ag->addWidget(breite, 0, 3);
    ag->addWidget(new QLabel(QStringLiteral("Stärke"), gruppe), 0, 4);
    ag->addWidget(dicke, 0, 5);
    rechts.addWidget(gruppe);
}

// The line's new-revision mark (shown with "revFarblichStueckliste") and the price area.
void StuecklistenBaum::revisionUndPreiseAnlegen(QVBoxLayout& rechts) {
    neueRevision = new ui::BaseCheckBox(QStringLiteral("Neue Revision"), this);
    neueRevision->setObjectName(QStringLiteral("Basecheckbox2"));
    neueRevision->setToolTip(QStringLiteral("Artikel hat neue, ungeprüfte Revision"));
    kontext_.form.binder().bind(*neueRevision, kZeilenpuffer, n(stu::stu_lneurev));
    neueRevision->setVisible(neueRevFarblich_);
    rechts.addWidget(neueRevision);
    preise = new Preisbereich(kontext_.form, owner_, {}, AufrollArt::baum(), this);
    rechts.addWidget(preise);
    rechts.addStretch(1);
}

void StuecklistenBaum::verbinden() {
    // While ltreerefresh is set the tabs or the list are being changed by code, and the rebuild is
    // left to whoever set the flag. The cost-type list below follows the same rule.
    connect(seiten, &QTabBar::currentChanged, this, [this] {
        if (!ltreerefresh)
            treerefresh();
    });
    connect(kostenartListe, &QComboBox::currentIndexChanged, this, [this] {
        if (!ltreerefresh)
            treerefresh();
    });
    connect(aktualisierenKnopf, &QPushButton::clicked, this, [this] {
        // The button rebuilds even when automatic updating is switched off, and sets the columns
        // back to their stored widths.
        lneuaufbauen = true;
        treerefresh({}, false, true);
    });
    connect(logikalKnopf, &QPushButton::clicked, this, &StuecklistenBaum::logikalZusatz);
    connect(neueRevision, &QCheckBox::clicked, this, [this] {
        // The mark is written from the buffer before the rebuild, so the tree is built from the
        // new state.
        frame::mivo_tblupdate(session(), kZeilenpuffer);
        treerefresh();
    });
    // Clicking another node raises both this signal and currentRowChanged below. This one is
    // needed for a click on the node that is already current, the other for moving by keyboard.
    connect(baum, &QTreeView::clicked, this, [this](const QModelIndex& i) { knotenGeklickt(modell->position(i)); });
    connect(baum->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& i) {
        // With optimierung_ on, selection changes during a rebuild are ignored, as treerefresh
        // clicks the nodes it needs itself. With it off they are handled even then.
        if (!ltreerefresh || !optimierung_)
            knotenGeklickt(modell->position(i));
    });
    connect(baum, &QTreeView::doubleClicked, this, [this] { oeffnen(); });
    connect(baum, &QWidget::customContextMenuRequested, this, [this] { spaltenWaehlen(); });
    connect(artikel, &ui::BaseComboText::changeRaised, this, &StuecklistenBaum::komponenteGewaehlt);
    connect(menge, &ui::BaseTextBox::userChanged, this, &StuecklistenBaum::mengeVerlassen);
    connect(kostenart, &ui::BaseComboText::changeRaised, this, &StuecklistenBaum::kostenartGewaehlt);
    for (ui::BaseTextBox* t : {bezeichnung, position, zeichnung, reihenfolge, laenge, breite, dicke})
        connect(t, &ui::BaseTextBox::userChanged, this, &StuecklistenBaum::feldVerlassen);
    connect(preise, &Preisbereich::listeNeuAufbauen, this, [this] { treerefresh(); });
}

db::DataSession& StuecklistenBaum::session() const { return kontext_.form.session(); }

std::vector<Standardspalte> StuecklistenBaum::standard() const { return standardspalten({optimierung_, revInTree_, extraSpalten_}); }

// Pairs each heading shown with its present width, so widths are saved by heading and do not
// depend on the column order.
std::vector<Baumbreite> StuecklistenBaum::breiten() const {
    std::vector<Baumbreite> out;
    for (int i = 0; i < modell->columnCount(); ++i)
        out.push_back({modell->koepfe().value(i), baum->columnWidth(i)});
    return out;
}

qint64 StuecklistenBaum::getgrpid() const { return gezeigteKostenart(*seiten, *kostenartListe, kGesamt); }

// Rebuilds the tree and returns true, or returns false untouched when the global setting is not
// "0" and `erzwingen` is not given. `ziel` names a node to click in place of the last one;
// `zumEnde` overrides it and goes to the last top-level node. View state is kept as node
// positions, the current line by its key.
bool StuecklistenBaum::treerefresh(std::optional<int> ziel, bool zumEnde, bool erzwingen) {
    if (!glob("Stückliste nicht automatisch aktualisieren", "0", "0") && !erzwingen)
        return false;
    ltreerefresh = true;
    // All of this has to be read before the model is filled again, because the old indexes and the
    // selection do not outlast that.
    const int scroll = baum->horizontalScrollBar()->value();
    const QModelIndex oben = baum->indexAt(QPoint(1, 1));
    int ersterSichtbar = modell->position(oben);
    int gewaehlt = modell->position(baum->currentIndex());
    const qint64 aktuell = zeile() ? zeile()->id() : 0;
    // Painting stays off until the end of the function, so the half-built tree is not seen. A
    // return added in between would leave the page frozen.
    setUpdatesEnabled(false);
    frame::setStatusText(QStringLiteral("Stückliste"));
    BaumAufruf a;
    a.owner = owner_;
    a.grpid = getgrpid();
    a.ekVerborgen = frame::appContext().user.ldarfnichtekpreis;
    a.neueRevFarblich = neueRevFarblich_;
    a.revision = revInTree_;
    a.extraSpalten = extraSpalten_;
    a.spalten = sichtbareSpalten(spalten);
    db::DataSession& s = session();
    a.lohn = [&s](qint64 id, const Decimal& m) { return costing::getsolllohnkosten(s, id, m); };
    BaumAufbau aufbau = baumAufbauen(s, a);
    const std::vector<Standardspalte> std_ = standard();
    std::vector<bool> rechts;
    for (const QString& k : a.spalten)
        rechts.push_back(rechtsbuendig(k, std_));
    const bool neueSpalten = lneuaufbauen || modell->koepfe() != a.spalten;
    // Must be read before the next statement, which moves `aufbau` into the model.
    const int letzter = aufbau.letzterOberknoten;
    modell->setzen(std::move(aufbau), a.spalten, rechts);
    if (neueSpalten) {
        // The stored widths count at the tree's font; a header stays readable in full.
        const QFontMetrics kopfSchrift(baum->header()->font());
        // If a heading is 70 pixels wide and its stored width 60, the column gets max(60, 70 + 12)
        // = 82; with a stored width of 120 it stays at 120.
        for (int i = 0; i < a.spalten.size(); ++i)
            baum->setColumnWidth(i, std::max(spaltenweite(a.spalten[i], std_), kopfSchrift.horizontalAdvance(a.spalten[i]) + 12));
        lneuaufbauen = false;
    }
    if (db::Cursor* l = s.cursor(kZeilenpuffer); l && aktuell)
        l->locateById(aktuell);
    // Opens and closes the nodes as knotenGeklickt last noted them. The notes go by position, so
    // those beyond the end of a tree that has become shorter are skipped.
    for (auto it = warOffen_.cbegin(); it != warOffen_.cend(); ++it)
        if (it.key() >= 0 && it.key() < modell->knotenAnzahl())
            baum->setExpanded(modell->knotenIndex(it.key()), it.value());
    frame::setStatusText(QString());
    // The clicks below refresh the page only if the flag is down or optimierung_ is off. With
    // optimierung_ on, the flag therefore has to fall before them.
    if (optimierung_)
        ltreerefresh = false;
    // Picks the node for the first click: the last one clicked, else `ziel`, else the end. The
    // node selected before the rebuild is clicked after it, so with `ziel` 3 and node 5 selected,
    // 3 is clicked first and the line of 5 ends up current. With `zumEnde` both are the same node.
    int klick = nlastindex;
    if (ziel && !zumEnde)
        klick = *ziel;
    if (zumEnde) {
        klick = letzter;
        ersterSichtbar = gewaehlt = letzter;
    }
    if (klick >= 0 && klick < modell->knotenAnzahl())
        knotenGeklickt(klick);
    if (ersterSichtbar >= 0 && ersterSichtbar < modell->knotenAnzahl())
        baum->scrollTo(modell->knotenIndex(ersterSichtbar), QAbstractItemView::PositionAtTop);
    if (gewaehlt >= 0 && gewaehlt < modell->knotenAnzahl()) {
        ltreerefresh = true;  // selecting the remembered node clicks it once, below
        baum->setCurrentIndex(modell->knotenIndex(gewaehlt));
        ltreerefresh = false;
        knotenGeklickt(gewaehlt);
    }
    ltreerefresh = false;
    baum->horizontalScrollBar()->setValue(scroll);
    baum->setRootIsDecorated(true);
    setUpdatesEnabled(true);
    return true;
}

// Makes the node's line current everywhere: pending changes of the old line are written, the
// page's list and the buffer move to the new one, then prices, totals and line buttons follow.
// Positions outside the tree are ignored, so callers may pass -1 for no node.
void StuecklistenBaum::knotenGeklickt(int pos) {
    if (pos < 0 || pos >= modell->knotenAnzahl())
        return;
    const qint64 id = modell->aufbau().knoten[std::size_t(pos)].id;
    // Written before waehlen moves the buffer away from the edited line. A second click on the
    // same node writes nothing, so an edit in progress stays in the buffer.
    if (db::Cursor* l = zeile(); l && l->id() != id && l->rowHasChanges(l->position()))
        frame::mivo_tblupdate(session(), kZeilenpuffer);
    db::Cursor& c = *session().cursor(kCurStueckliste);
    // A line that the page's list does not hold, such as one from a component's own bill, puts the
    // list's cursor behind its last row, so that it does not point at a different line.
    if (!c.locate([id](const db::Cursor& k) { return k.value(n(stu::stu_nid)).toInt() == id; }))
        c.go(c.rowCount());
    zeilen_.waehlen(id, true);
    // treerefresh restores the expansion from this note. It is taken on a click, so a node never
    // clicked has no entry.
    warOffen_.insert(pos, baum->isExpanded(modell->knotenIndex(pos)));
    nlastindex = pos;
    if (modell->position(baum->currentIndex()) != pos) {  // a click from code selects the node too
        // Without the blocker the selection change would call this function again for the same
        // node. As the view is not told of the change either, it is asked to repaint.
        const QSignalBlocker still(baum->selectionModel());
        baum->setCurrentIndex(modell->knotenIndex(pos));
        baum->viewport()->update();
    }
    preise->aufrollen();
    eignerHalten(session(), owner_);
    refreshtotal();
    if (knoepfe)
        knoepfe->zeileGewechselt();
    if (!ltreerefresh || !optimierung_)
        seiteAuffrischen();
}

// Sets what the controls allow and show for the current line. The general rule comes first and the
// narrower ones after it; the bound values are refreshed near the end, because releasing the
// dimension boxes may clear fields of the line.
void StuecklistenBaum::seiteAuffrischen() {
    ++auffrischungen;
    db::Cursor* l = zeile();
    ntype = zeilen_.komponentenartZeigen(*komponentenLabel, *artikel);
    // The compact layout always shows the group, the full one only for component type 2.
    abmessungen->setVisible(!vollansicht || ntype == 2);
    // Every control directly on the page follows the read-only flag.
    const bool lesen = frame::appContext().nav.lreadonly;
    // This also enables controls that need a line, so the specific rules must follow it. The
    // dimension boxes are children of their group and not reached here; abmessungenFreigeben sets
    // them.
    for (QWidget* w : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        w->setEnabled(!lesen);
    importHilfe->auffrischen();
    kostenart->setEnabled(!lesen && l && kostenartDa_);
    artikel->setEnabled(!lesen && l && zeilen_.komponenteDa());
    for (QWidget* w : std::initializer_list<QWidget*>{bezeichnung, menge, position, zeichnung, reihenfolge, neueRevision, abmessungen})
        w->setEnabled(!lesen && l);
    // The dimension boxes follow the price unit, the component's flags and its material form,
    // in both layouts; a material form clears what it does not ask for (the length stays).
    zeilen_.abmessungenFreigeben({.laenge = laenge, .breite = breite, .dicke = dicke}, dimensionenFreigeben(freigabeEingabe(session(), l)),
                                 lesen);
    kontext_.form.binder().refresh();
    eignerHalten(session(), owner_);
}

void StuecklistenBaum::refreshtotal() { summenZeigen(session(), {sumMat, sumTeile, gesKg, gesQm}); }

// Runs when the page comes to the front. The first time is skipped because the constructor has
// just built everything, and one more is skipped after logikalZusatz, which sets lnorefresh.
// Otherwise pending edits are saved before the bill is checked and the tree rebuilt, so both work
// on the saved state.
void StuecklistenBaum::aktivieren(bool erstes) {
    if (erstes)
        return;
    if (lnorefresh) {
        lnorefresh = false;
        return;
    }
    const qint64 id = zeile() ? zeile()->id() : 0;
    kontext_.form.saveall();
    stuecklistenpruefen(session(), owner_);
    ++nactivecount;
    treerefresh();
    // The rebuild leaves the buffer on the node it clicked last; the line noted above becomes
    // current again before its prices are worked on.
    if (db::Cursor* l = session().cursor(kZeilenpuffer); l && id)
        l->locateById(id);
    // Set by oeffnen: the component's form was opened from here and its prices may have changed
    // since, so the line's prices are worked out again.
    if (lpreisaktualisieren) {
        preise2(session(), id, lpreisaktualisieren);
        preise->aufrollen();
    }
    seiteAuffrischen();
}

void StuecklistenBaum::auffrischen() { treerefresh(); }

// Never holds the user back; it is the point where the column widths are stored, provided
// "Stueck_baum" is "1". verlassen uses it for the same purpose.
bool StuecklistenBaum::okPruefen() {
    if (glob("Stueck_baum", "0", "1"))
        savecolumn();
    return true;
}

void StuecklistenBaum::verlassen() { okPruefen(); }

void StuecklistenBaum::savecolumn() { bom::savecolumn(spalten, breiten()); }

void StuecklistenBaum::spaltenWaehlen() {
    bom::spaltenDialog(spalten, standard(), breiten(), [this](const QString& kopf, int weite) {
        // A new width shows at once if its column is in the tree. For a column not shown the index
        // is -1 and the width waits for the next rebuild, which lneuaufbauen makes set the widths
        // anew.
        const int i = int(modell->koepfe().indexOf(kopf));
        if (i >= 0)
            baum->setColumnWidth(i, weite);
    });
    lneuaufbauen = true;
}

void StuecklistenBaum::logikalZusatz() {
    if (!costing::konstruktionsprogramm()) {
        articles::costing::konstruktionsprogrammFehltMelden();
        return;
    }
    // Set just before the form opens, so that coming back skips one rebuild in aktivieren. Setting
    // it before the check above would swallow the next activation although no form had been
    // opened.
    lnorefresh = true;
    nav::openEntryForm({QStringLiteral("logikal_zusatz"), {zeile() ? zeile()->id() : 0}, true});
    baum->setFocus();
}

// The flag tells the next aktivieren to bring the line's prices up to date, since the component
// can be edited in the form opened here.
void StuecklistenBaum::oeffnen() {
    zeilen_.komponenteAnsehen(*artikel);
    lpreisaktualisieren = true;
    kontext_.form.saveall();
}

void StuecklistenBaum::komponenteGewaehlt() {
    // A value of getgrpid above 0 means that a single cost type is shown. On 0 the line is
    // unchanged in its component, so nothing is written or rebuilt.
    if (zeilen_.komponenteUebernehmen(*artikel, getgrpid() > 0) == 0)
        return;
    frame::mivo_tblupdate(session(), kZeilenpuffer);
    treerefresh();
}

void StuecklistenBaum::mengeVerlassen() {
    // The key is noted first, so the line can be found again wherever scaling the set times leaves
    // the buffer. Past the check below there was a current line, hence the buffer exists and needs
    // no null test.
    const qint64 id = zeilen_.zeilenId();
    if (!zeilen_.mengeVerlassen())
        return;
    session().cursor(kZeilenpuffer)->locateById(id);
    treerefresh();
}

void StuecklistenBaum::kostenartGewaehlt() {
    if (zeilen_.kostenartUebernehmen(*kostenart))
        treerefresh();
}

void StuecklistenBaum::neuBerechnen() {
    preise->aufrollen();
    refreshtotal();
}

// Brings the page in line with what the line buttons did to line `id`. Adding, inserting and
// copying recalculate prices and totals before the rebuild; deleting refreshes the page first, so
// that the controls no longer stand for the removed line.
void StuecklistenBaum::zeilenGeaendert(Zeilenaenderung was, qint64 id) {
    switch (was) {
    case Zeilenaenderung::Hinzugefuegt:
    case Zeilenaenderung::Eingefuegt: {
        // Read before the recalculation and the rebuild, as it decides where an inserted line is
        // shown. With node 3 selected, inserting calls treerefresh(3); with nothing selected it
        // goes to the end like an added line. The 1 passed there has no effect, because `zumEnde`
        // overrides it.
        const int gewaehlt = modell->position(baum->currentIndex());
        if (db::Cursor* l = session().cursor(kZeilenpuffer))
            l->locateById(id);
        neuBerechnen();
        artikel->setEnabled(zeilen_.komponenteDa() && !frame::appContext().nav.lreadonly);
        position->setFocus();
        if (was == Zeilenaenderung::Eingefuegt && gewaehlt >= 0)
            treerefresh(gewaehlt);
        else
            treerefresh(1, true);
        // Comes after the rebuild and takes the focus from the position box, so entry of a new
        // line starts at its cost type.
        kostenart->setFocus();
        break;
    }
    case Zeilenaenderung::Kopiert:
        neuBerechnen();
        artikel->setFocus();
        treerefresh();
        break;
    case Zeilenaenderung::Geloescht:
        seiteAuffrischen();
        treerefresh();
        break;
    case Zeilenaenderung::Sortiert:
        break;  // the new order shows at the next rebuild
    case Zeilenaenderung::Geaendert:
        treerefresh();
        break;
    }
}

void StuecklistenBaum::loeschlisteAufbauen(qint64 markiert) {
    // The user's flag is the one treerefresh hands over as ekVerborgen, so the delete list follows
    // the same price restriction as the tree.
    baumLoeschlisteAufbauen(session(), owner_, markiert, frame::appContext().user.ldarfnichtekpreis);
}

// Shared by the plain boxes, whose values need no take-over of their own. Without a current line
// there is nothing to show anew.
void StuecklistenBaum::feldVerlassen() {
    if (zeile())
        treerefresh();
}

}  // namespace mivo::articles::bom
