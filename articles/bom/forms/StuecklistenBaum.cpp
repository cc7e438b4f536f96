#include "articles/bom/forms/StuecklistenBaum.h"

#include "articles/ArtikelArt.h"
#include "articles/Rechnen.h"
#include "articles/Stuecklistenpruefen.h"
#include "articles/bom/Baumwerte.h"
#include "articles/bom/Firmenimporte.h"
#include "articles/bom/Freigabeeingabe.h"
#include "articles/bom/Komponentenuebernahme.h"
#include "articles/bom/Komponentenzeile.h"
#include "articles/bom/Zeichnungen.h"
#include "articles/bom/Zeilenfelder.h"
#include "articles/bom/Zeilenliste.h"
#include "articles/bom/forms/BaumModell.h"
#include "articles/bom/forms/Importknoepfe.h"
#include "articles/bom/forms/Kostenartenwahl.h"
#include "articles/bom/forms/Preisbereich.h"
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
#include "platform/db/SqlText.h"
#include "schema/Fields.h"
#include "ui/base/BaseButton.h"
#include "ui/base/BaseCheckBox.h"
#include "articles/bom/forms/Komponentenbox.h"
#include "ui/base/BaseComboText.h"
#include "ui/base/BaseLabel.h"
#include "ui/base/BaseTextBox.h"
#include "ui/base/Binder.h"
#include "ui/base/StandardForm2.h"
#include "ui/base/entryparts/LookupRegistry.h"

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
#include <QLocale>
#include <QPainter>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTreeView>
#include <QVBoxLayout>

namespace mivo::articles::bom {

namespace stu = mivo::fields::stueckliste;
namespace grp = mivo::fields::stugrp;
using namespace rechnen;

namespace {

QString n(const char* name) { return QString::fromUtf8(name); }
const QString kZeilen = QStringLiteral("stueckliste");

bool test(const char* key, const char* wert) { return frame::gettestsetting(QString::fromUtf8(key)).trimmed() == QString::fromUtf8(wert); }
bool glob(const char* key, const char* vorgabe, const char* wert) {
    return frame::getglobsetting(QString::fromUtf8(key), QString::fromUtf8(vorgabe)).trimmed() == QString::fromUtf8(wert);
}

QLineEdit* anzeige(QWidget* parent, const char* name) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromUtf8(name));
    e->setReadOnly(true);
    e->setAlignment(Qt::AlignRight);
    e->setFocusPolicy(Qt::NoFocus);
    return e;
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

StuecklistenBaum::StuecklistenBaum(ArtikelSeitenKontext& kontext, QWidget* parent)
    : ArtikelSeite(parent), kontext_(kontext), owner_(kontext.artnid) {
    setObjectName(QStringLiteral("st"));
    db::DataSession& s = session();
    if (!s.cursor(kZeilen)) {
        db::OpenSpec spec = db::OpenSpec::byKey(n(stu::stu_nartid), owner_);
        spec.order = n(stu::stu_nsort) + QStringLiteral(",") + n(stu::stu_nid);
        s.openTable(n(stu::kTable), kZeilen, spec);
    }
    optimierung_ = !test("Optimierung Stückliste", "1");
    neueRevFarblich_ = test("revFarblichStueckliste", "1");
    revInTree_ = glob("revInStueckliste", "0", "1");
    extraSpalten_ = frame::gettestsetting(QStringLiteral("neueSpalteninStueckliste")).trimmed() != u"0";
    vollansicht = test("Stückliste_b_ansicht", "1");
    spalten = ladecolumn(standard());
    lneuaufbauen = true;

    ui::Binder& b = kontext_.form.binder();
    const auto box = [&](const char* feld, const char* name) {
        auto* t = new ui::BaseTextBox(this);
        t->setObjectName(QString::fromUtf8(name));
        b.bind(*t, kZeilen, n(feld));
        return t;
    };
    const auto knopf = [this](const QString& text, const char* name, const QString& tipp = {}) {
        auto* k = new ui::BaseButton(text, this);
        k->setObjectName(QString::fromUtf8(name));
        if (!tipp.isEmpty())
            k->setToolTip(tipp);
        return k;
    };
    auto* haupt = new QHBoxLayout(this);
    haupt->setContentsMargins(2, 2, 2, 2);
    auto* links = new QVBoxLayout;
    auto* kopf = new QHBoxLayout;
    seiten = new QTabBar(this);
    seiten->setObjectName(QStringLiteral("Basepageframe1"));
    kostenartListe = new QComboBox(this);
    kostenartListe->setObjectName(QStringLiteral("Basecombo4"));
    kostenartListe->hide();
    kopf->addWidget(seiten, 1);
    kopf->addWidget(kostenartListe);
    aktualisierenKnopf = knopf(QStringLiteral("Aktualisieren"), "Basebutton20", QStringLiteral("Stückliste aktualisieren"));
    logikalKnopf = knopf(QString(), "btn_logikal", QStringLiteral("Zusatzinfo Logikal"));
    logikalKnopf->setIcon(infoBild());
    kopf->addWidget(aktualisierenKnopf);
    kopf->addWidget(logikalKnopf);
    links->addLayout(kopf);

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
    links->addWidget(baum, 1);

    auto* summen = new QGridLayout;
    sumMat = anzeige(this, "summat");
    sumTeile = anzeige(this, "sumteile");
    gesKg = anzeige(this, "geskg");
    gesQm = anzeige(this, "gesqm");
    summen->addWidget(new ui::BaseLabel(QStringLiteral("Summe Material"), this), 0, 0);
    summen->addWidget(sumMat, 0, 1);
    summen->addWidget(new ui::BaseLabel(QStringLiteral("Summe Teile"), this), 0, 2);
    summen->addWidget(sumTeile, 0, 3);
    summen->addWidget(new ui::BaseLabel(QStringLiteral("Gesamtfläche (m²)"), this), 1, 0);
    summen->addWidget(gesQm, 1, 1);
    summen->addWidget(new ui::BaseLabel(QStringLiteral("Gesamtgewicht (kg)"), this), 1, 2);
    summen->addWidget(gesKg, 1, 3);
    links->addLayout(summen);
    knoepfe = new Zeilenknoepfe(*this, kontext_, true, this);
    links->addWidget(knoepfe);
    haupt->addLayout(links, 3);

    auto* rechts = new QVBoxLayout;
    auto* knoepfe = new QHBoxLayout;
    Importknoepfe::Seite wege;
    wege.baum = true;
    wege.kostenart = [this] { return getgrpid(); };
    wege.neuAufbauen = [this] { treerefresh(); };
    wege.auffrischen = [this] { seiteAuffrischen(); };
    importHilfe = new Importknoepfe(kontext_, this, std::move(wege));
    importKnopf = importHilfe->importKnopf;
    anhangKnopf = importHilfe->anhangKnopf;
    knoepfe->addWidget(importKnopf);
    knoepfe->addStretch(1);
    rechts->addLayout(knoepfe);

    auto* felder = new QGridLayout;
    int z = 0;
    komponentenLabel = new ui::BaseLabel(QStringLiteral("Material/Artikel"), this);
    komponentenLabel->setObjectName(QStringLiteral("Baselabel1"));
    artikel = new ui::BaseComboText(this);
    artikel->setObjectName(QStringLiteral("artikel"));
    artikel->settings.ntype = 2;
    artikel->settings.canzeigefeld = n(mivo::fields::artikel::art_ckbez);
    artikel->lcheckstate = true;
    artikel->lnotmodal = test("aenderungStuecklisteModal", "1");
    artikelGebunden_ = bool(ui::lookupTypeRow(2));
    if (artikelGebunden_)
        b.bind(*artikel, kZeilen, n(stu::stu_nuartid));
    else
        artikel->setEnabled(false);
    felder->addWidget(komponentenLabel, z, 0);
    felder->addWidget(artikel, z++, 1, 1, 3);
    felder->addWidget(new ui::BaseLabel(QStringLiteral("Bezeichnung"), this), z, 0);
    bezeichnung = box(stu::stu_cartbez, "Basetextbox8");
    felder->addWidget(bezeichnung, z++, 1, 1, 3);
    felder->addWidget(new ui::BaseLabel(QStringLiteral("Menge"), this), z, 0);
    menge = box(stu::stu_nmenge, "menge");
    felder->addWidget(menge, z, 1);
    felder->addWidget(new ui::BaseLabel(QStringLiteral("Position lt. LV."), this), z, 2);
    position = box(stu::stu_cpos, "Basetextbox11");
    felder->addWidget(position, z++, 3);
    felder->addWidget(new ui::BaseLabel(QStringLiteral("Kostenart"), this), z, 0);
    kostenart = new ui::BaseComboText(this);
    kostenart->setObjectName(QStringLiteral("Basecombotext1"));
    kostenart->settings.ntype = 99;
    kostenart->settings.canzeigefeld = n(grp::grp_cbez);
    kostenartDa_ = bool(ui::lookupTypeRow(99));
    if (kostenartDa_)
        b.bind(*kostenart, kZeilen, n(stu::stu_ngrpid));
    else
        kostenart->setEnabled(false);
    felder->addWidget(kostenart, z++, 1, 1, 3);
    felder->addWidget(new ui::BaseLabel(QStringLiteral("Reihenfolge"), this), z, 0);
    reihenfolge = box(stu::stu_nsort, "reihenfolge");
    felder->addWidget(reihenfolge, z, 1);
    felder->addWidget(new ui::BaseLabel(QStringLiteral("Zg.-Nr."), this), z, 2);
    auto* zg = new QHBoxLayout;
    zeichnung = box(stu::stu_cteil, "Basetextbox12");
    zg->addWidget(zeichnung, 1);
    zg->addWidget(anhangKnopf);
    felder->addLayout(zg, z++, 3);
    rechts->addLayout(felder);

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
    b.bind(*laenge, kZeilen, n(stu::stu_nhoch));
    b.bind(*breite, kZeilen, n(stu::stu_nbreit));
    b.bind(*dicke, kZeilen, n(stu::stu_ndick));
    ag->addWidget(new QLabel(QStringLiteral("Länge"), gruppe), 0, 0);
    ag->addWidget(laenge, 0, 1);
    ag->addWidget(new QLabel(QStringLiteral("Breite"), gruppe), 0, 2);
    ag->addWidget(breite, 0, 3);
    ag->addWidget(new QLabel(QStringLiteral("Stärke"), gruppe), 0, 4);
    ag->addWidget(dicke, 0, 5);
    rechts->addWidget(gruppe);

    neueRevision = new ui::BaseCheckBox(QStringLiteral("Neue Revision"), this);
    neueRevision->setObjectName(QStringLiteral("Basecheckbox2"));
    neueRevision->setToolTip(QStringLiteral("Artikel hat neue, ungeprüfte Revision"));
    b.bind(*neueRevision, kZeilen, n(stu::stu_lneurev));
    neueRevision->setVisible(neueRevFarblich_);
    rechts->addWidget(neueRevision);

    preise = new Preisbereich(kontext_.form, owner_, {}, AufrollArt::baum(), this);
    rechts->addWidget(preise);
    rechts->addStretch(1);
    haupt->addLayout(rechts, 2);
    logikalKnopf->setVisible(!vollansicht);

    connect(seiten, &QTabBar::currentChanged, this, [this] {
        if (!ltreerefresh)
            treerefresh();
    });
    connect(kostenartListe, &QComboBox::currentIndexChanged, this, [this] {
        if (!ltreerefresh)
            treerefresh();
    });
    connect(aktualisierenKnopf, &QPushButton::clicked, this, [this] {
        lneuaufbauen = true;
        treerefresh({}, false, true);
    });
    connect(logikalKnopf, &QPushButton::clicked, this, &StuecklistenBaum::logikalZusatz);
    connect(neueRevision, &QCheckBox::clicked, this, [this] {
        frame::mivo_tblupdate(session(), kZeilen);
        treerefresh();
    });
    connect(baum, &QTreeView::clicked, this, [this](const QModelIndex& i) { knotenGeklickt(modell->position(i)); });
    connect(baum->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& i) {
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

    kostenartenAufbauen();
    const qint64 nstueckid = zeile() ? zeile()->id() : 0;
    treerefresh({}, false, true);
    if (db::Cursor* l = session().cursor(kZeilen); l && nstueckid)
        l->locateById(nstueckid);
    preise->aufrollen();
    refreshtotal();
    seiteAuffrischen();
}

db::DataSession& StuecklistenBaum::session() const { return kontext_.form.session(); }

db::Cursor* StuecklistenBaum::zeile() const {
    db::Cursor* l = session().cursor(kZeilen);
    return l && !l->eof() && !l->bof() && !l->isDeleted() ? l : nullptr;
}

std::vector<Standardspalte> StuecklistenBaum::standard() const { return standardspalten({optimierung_, revInTree_, extraSpalten_}); }

std::vector<Baumbreite> StuecklistenBaum::breiten() const {
    std::vector<Baumbreite> out;
    for (int i = 0; i < modell->columnCount(); ++i)
        out.push_back({modell->koepfe().value(i), baum->columnWidth(i)});
    return out;
}

void StuecklistenBaum::kostenartenAufbauen() {
    frame::setStatusText(QStringLiteral("Stücklistengruppen"));
    const frame::AppContext& ctx = frame::appContext();
    const int anzahl = bom::kostenartenAufbauen(session(), owner_, ctx.nav.akt_nwerid, ctx.nav.akt_ckategorie);
    frame::setStatusText(QStringLiteral("Seiten aufbauen"));
    const db::Cursor& c = *session().cursor(kCurGrp);
    ltreerefresh = true;
    kostenartenZeigen(c, anzahl, *seiten, *kostenartListe);
    ltreerefresh = false;
    frame::setStatusText(QString());
}

qint64 StuecklistenBaum::getgrpid() const {
    if (!seiten->isHidden() && seiten->count() > 0)
        return seiten->tabData(seiten->currentIndex()).toLongLong();
    if (!kostenartListe->isHidden() && kostenartListe->currentIndex() >= 0)
        return kostenartListe->currentData().toLongLong();
    return kGesamt;
}

bool StuecklistenBaum::treerefresh(std::optional<int> ziel, bool zumEnde, bool erzwingen) {
    if (!glob("Stückliste nicht automatisch aktualisieren", "0", "0") && !erzwingen)
        return false;
    ltreerefresh = true;
    const int scroll = baum->horizontalScrollBar()->value();
    const QModelIndex oben = baum->indexAt(QPoint(1, 1));
    int ersterSichtbar = modell->position(oben);
    int gewaehlt = modell->position(baum->currentIndex());
    const qint64 aktuell = zeile() ? zeile()->id() : 0;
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
    const int letzter = aufbau.letzterOberknoten;
    modell->setzen(std::move(aufbau), a.spalten, rechts);
    if (neueSpalten) {
        // The stored widths count at the tree's font; a header stays readable in full.
        const QFontMetrics kopfSchrift(baum->header()->font());
        for (int i = 0; i < a.spalten.size(); ++i)
            baum->setColumnWidth(i, std::max(spaltenweite(a.spalten[i], std_), kopfSchrift.horizontalAdvance(a.spalten[i]) + 12));
        lneuaufbauen = false;
    }
    if (db::Cursor* l = s.cursor(kZeilen); l && aktuell)
        l->locateById(aktuell);
    for (auto it = warOffen_.cbegin(); it != warOffen_.cend(); ++it)
        if (it.key() >= 0 && it.key() < modell->knotenAnzahl())
            baum->setExpanded(modell->knotenIndex(it.key()), it.value());
    frame::setStatusText(QString());
    if (optimierung_)
        ltreerefresh = false;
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

void StuecklistenBaum::zeileHolen(qint64 id) {
    db::Cursor* l = session().cursor(kZeilen);
    if (!l || id == 0 || l->locateById(id))
        return;
    // A line of a component's bill joins the buffer, so that it is edited and saved with the
    // page like the article's own lines.
    if (fremdeZeilen_.contains(id) || !frame::mivo_tblupdate(session(), kZeilen, true))
        return;
    fremdeZeilen_ << id;
    db::OpenSpec spec;
    spec.where = db::sqlText(u"{} = ? OR {} IN (", stu::stu_nartid, stu::stu_nid) + db::placeholders(fremdeZeilen_.size()) + QStringLiteral(")");
    spec.params = {owner_};
    for (qint64 f : fremdeZeilen_)
        spec.params << f;
    spec.order = l->openSpec().order;
    l->requery(spec);
    l->locateById(id);
}

void StuecklistenBaum::knotenGeklickt(int pos) {
    if (pos < 0 || pos >= modell->knotenAnzahl())
        return;
    const qint64 id = modell->aufbau().knoten[std::size_t(pos)].id;
    if (db::Cursor* l = zeile(); l && l->id() != id && l->rowHasChanges(l->position()))
        frame::mivo_tblupdate(session(), kZeilen);
    db::Cursor& c = *session().cursor(kCurStueckliste);
    if (!c.locate([id](const db::Cursor& k) { return k.value(n(stu::stu_nid)).toInt() == id; }))
        c.go(c.rowCount());
    zeileHolen(id);
    if (db::Cursor* l = session().cursor(kZeilen); l && !l->locateById(id))
        l->go(l->rowCount());
    komponenteVorher_ = zeile() ? zeile()->value(n(stu::stu_nuartid)).toInt() : 0;
    if (zeile())
        letzteMengen_.merken(zeile()->id(), zeile()->value(n(stu::stu_nmenge)).toDecimal());
    warOffen_.insert(pos, baum->isExpanded(modell->knotenIndex(pos)));
    nlastindex = pos;
    if (modell->position(baum->currentIndex()) != pos) {  // a click from code selects the node too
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

void StuecklistenBaum::seiteAuffrischen() {
    ++auffrischungen;
    db::Cursor* l = zeile();
    const Komponentenart k = komponentenart(session(), l ? l->value(n(stu::stu_ngrpid)).toInt() : 0);
    ntype = k.typ;
    komponentenLabel->setText(k.text);
    artikelDa_ = komponentenboxEinstellen(*artikel, artikelGebunden_, k.typ);
    abmessungen->setVisible(!vollansicht || ntype == 2);
    if (l)
        toteVerweiseLoesen(session());
    // Every control directly on the page follows the read-only flag.
    const bool lesen = frame::appContext().nav.lreadonly;
    for (QWidget* w : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        w->setEnabled(!lesen);
    importHilfe->auffrischen();
    kostenart->setEnabled(!lesen && l && kostenartDa_);
    artikel->setEnabled(!lesen && l && artikelDa_);
    for (QWidget* w : std::initializer_list<QWidget*>{bezeichnung, menge, position, zeichnung, reihenfolge, neueRevision, abmessungen})
        w->setEnabled(!lesen && l);
    // The dimension boxes follow the price unit, the component's flags and its material form,
    // in both layouts; a material form clears what it does not ask for (the length stays).
    const Freigabe g = dimensionenFreigeben(freigabeEingabe(session(), l));
    const struct {
        ui::BaseTextBox* box;
        bool frei;
        const char* feld;
    } boxen[] = {{laenge, g.laenge, stu::stu_nhoch}, {breite, g.breite, stu::stu_nbreit}, {dicke, g.dicke, stu::stu_ndick}};
    for (const auto& x : boxen) {
        x.box->setEnabled(l && x.frei && !lesen);
        if (l && g.gesperrteNullen && !x.frei && x.box != laenge && !l->value(n(x.feld)).toDecimal().isZero())
            l->setValue(n(x.feld), db::Value::numeric(Decimal(), 1));
    }
    kontext_.form.binder().refresh();
    eignerHalten(session(), owner_);
}

void StuecklistenBaum::refreshtotal() {
    const db::Cursor* c = session().cursor(kCurStueckliste);
    if (!c)
        return;
    const Summen t = summen(*c);
    const QLocale de(QLocale::German, QLocale::Germany);
    if (!frame::appContext().user.ldarfnichtekpreis)
        sumMat->setText(de.toString(runden(t.material, 2).toString().toDouble(), 'f', 2));
    sumTeile->setText(de.toString(t.teile.normalized().toString().toDouble()));
    gesKg->setText(de.toString(runden(t.gewicht, 3).toString().toDouble(), 'f', 3));
    gesQm->setText(de.toString(runden(t.flaeche, 3).toString().toDouble(), 'f', 3));
}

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
    if (db::Cursor* l = session().cursor(kZeilen); l && id)
        l->locateById(id);
    if (lpreisaktualisieren) {
        preise2(session(), id, lpreisaktualisieren);
        preise->aufrollen();
    }
    seiteAuffrischen();
}

void StuecklistenBaum::auffrischen() { treerefresh(); }

bool StuecklistenBaum::okPruefen() {
    if (glob("Stueck_baum", "0", "1"))
        savecolumn();
    return true;
}

void StuecklistenBaum::verlassen() { okPruefen(); }

void StuecklistenBaum::savecolumn() { bom::savecolumn(spalten, breiten()); }

void StuecklistenBaum::spaltenWaehlen() {
    bom::spaltenDialog(spalten, standard(), breiten(), [this](const QString& kopf, int weite) {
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
    lnorefresh = true;
    nav::openEntryForm({QStringLiteral("logikal_zusatz"), {zeile() ? zeile()->id() : 0}, true});
    baum->setFocus();
}

void StuecklistenBaum::oeffnen() {
    db::Cursor* l = zeile();
    setKomponentenzeile(l ? l->id() : 0);
    if (l)
        frame::mivo_tblupdate(session(), kZeilen);
    artikel->oeffnen();
    lpreisaktualisieren = true;
    kontext_.form.saveall();
}

void StuecklistenBaum::komponenteGewaehlt() {
    db::Cursor* l = zeile();
    if (!l)
        return;
    const qint64 neu = artikel->value();
    const qint64 id = l->id();
    if (neu != 0 && neu != komponenteVorher_) {
        const UebernahmeErgebnis e = komponenteUebernehmen(session(), owner_, id, neu, UebernahmeArt::gitter(getgrpid() > 0));
        if (!e.ok) {
            if (session().cursor(kZeilen)->locateById(id))
                session().cursor(kZeilen)->setValue(n(stu::stu_nuartid), db::Value(komponenteVorher_));
            artikel->Refresh();
            return;
        }
        komponenteVorher_ = neu;
    }
    frame::mivo_tblupdate(session(), kZeilen);
    treerefresh();
}

void StuecklistenBaum::mengeVerlassen() {
    db::Cursor* l = zeile();
    if (!l)
        return;
    const qint64 id = l->id();
    letzteMengen_.verlassen(session(), *l);
    session().cursor(kZeilen)->locateById(id);
    treerefresh();
}

void StuecklistenBaum::kostenartGewaehlt() {
    db::Cursor* l = zeile();
    if (!l || !kostenart->changed)
        return;
    kostenart->changed = false;
    if (const auto f = kostenartFaktor(session().database(), kostenart->value()))
        l->setValue(n(stu::stu_nkalk1), db::Value::numeric(*f, 4));
    treerefresh();
}

void StuecklistenBaum::neuBerechnen() {
    preise->aufrollen();
    refreshtotal();
}

void StuecklistenBaum::zeilenGeaendert(Zeilenaenderung was, qint64 id) {
    switch (was) {
    case Zeilenaenderung::Hinzugefuegt:
    case Zeilenaenderung::Eingefuegt: {
        const int gewaehlt = modell->position(baum->currentIndex());
        if (db::Cursor* l = session().cursor(kZeilen))
            l->locateById(id);
        neuBerechnen();
        artikel->setEnabled(artikelDa_ && !frame::appContext().nav.lreadonly);
        position->setFocus();
        if (was == Zeilenaenderung::Eingefuegt && gewaehlt >= 0)
            treerefresh(gewaehlt);
        else
            treerefresh(1, true);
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
    baumLoeschlisteAufbauen(session(), owner_, markiert, frame::appContext().user.ldarfnichtekpreis);
}

void StuecklistenBaum::feldVerlassen() {
    if (zeile())
        treerefresh();
}

}  // namespace mivo::articles::bom
