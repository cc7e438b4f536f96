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
#include "articles/bom/Komponentenuebernahme.h"
#include "articles/bom/Komponentenzeile.h"
#include "articles/bom/Zeilenfelder.h"
#include "articles/bom/Zeilenregeln.h"
#include "articles/bom/forms/Importknoepfe.h"
#include "articles/bom/forms/Kostenartenwahl.h"
#include "articles/bom/forms/Preisbereich.h"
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
#include "articles/bom/forms/Komponentenbox.h"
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
#include <QLocale>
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

QString n(const char* name) { return QString::fromUtf8(name); }
const QString kZeilen = QStringLiteral("stueckliste");

QLineEdit* anzeige(QWidget* parent, const char* name) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromUtf8(name));
    e->setReadOnly(true);
    e->setAlignment(Qt::AlignRight);
    e->setFocusPolicy(Qt::NoFocus);
    return e;
}

// A total with German grouping and decimal comma, whatever the workstation's language.
QString gruppiert(const Decimal& d, int stellen) {
    return QLocale(QLocale::German, QLocale::Germany).toString(runden(d, stellen).toString().toDouble(), 'f', stellen);
}

// The shown columns of a grid: the first `anzahl` of the page's cursor columns.
std::vector<ui::GridColumn> spalten(int anzahl) {
    static const char* const namen[][2] = {{"pos", "Pos"},   {"nr", "Nr."},     {"bezeichnung", "Bezeichnung"}, {"menge", "Menge"},
                                           {"preis", "Preis"}, {"gesamt", "Gesamt"}, {"pa", "PA"}, {"bs", "BS"}, {"zgnr", "Zg.-Nr."},
                                           {"länge", "Länge"}, {"breite", "Breite"}, {"stärke", "Stärke"}};
    std::vector<ui::GridColumn> s;
    for (int i = 0; i < anzahl; ++i)
        s.push_back({QString::fromUtf8(namen[i][0]), QString::fromUtf8(namen[i][0]), QString::fromUtf8(namen[i][1]), false});
    return s;
}

}  // namespace

StuecklistenSeite::StuecklistenSeite(ArtikelSeitenKontext& kontext, QWidget* parent)
    : ArtikelSeite(parent), formelEditor(articles::formelOeffnen), kontext_(kontext), owner_(kontext.artnid) {
    setObjectName(QStringLiteral("st"));
    db::DataSession& s = session();
    if (!s.cursor(kZeilen)) {
        db::OpenSpec spec = db::OpenSpec::byKey(n(stu::stu_nartid), owner_);
        spec.order = n(stu::stu_nsort) + QStringLiteral(",") + n(stu::stu_nid);
        s.openTable(n(stu::kTable), kZeilen, spec);
    }
    ui::Binder& b = kontext_.form.binder();
    const auto box = [&](const char* feld, const char* name) {
        auto* t = new ui::BaseTextBox(this);
        t->setObjectName(QString::fromUtf8(name));
        b.bind(*t, kZeilen, n(feld));
        return t;
    };
    const auto label = [this](const char* text) { return new ui::BaseLabel(QString::fromUtf8(text), this); };

    seiten = new QTabBar(this);
    seiten->setObjectName(QStringLiteral("Basepageframe1"));
    kostenartListe = new QComboBox(this);
    kostenartListe->setObjectName(QStringLiteral("Basecombo4"));
    kostenartListe->hide();
    grid1 = new ui::BaseGrid(this, false);
    grid1->setObjectName(QStringLiteral("Basegrid1"));
    grid1->lSortable = false;
    grid2 = new ui::BaseGrid(this, false);
    grid2->setObjectName(QStringLiteral("Basegrid2"));
    grid2->lSortable = false;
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

    sumMat = anzeige(this, "sum_mat");
    sumTeile = anzeige(this, "sum_teile");
    gesKg = anzeige(this, "geskg");
    gesQm = anzeige(this, "gesqm");
    auto* summen = new QHBoxLayout;
    for (auto [text, feld] : {std::pair{"Summe Material", sumMat}, {"Summe Teile", sumTeile}, {"Gesamtgewicht (kg)", gesKg},
                              {"Gesamtfläche (m²)", gesQm}}) {
        summen->addWidget(label(text));
        summen->addWidget(feld);
    }

    // The current line's controls.
    auto* felder = new QGridLayout;
    int z = 0;
    komponentenLabel = label("Material/Artikel");
    komponentenLabel->setObjectName(QStringLiteral("Baselabel1"));
    artikel = new ui::BaseComboText(this);
    artikel->setObjectName(QStringLiteral("artikel"));
    artikel->settings.ntype = 2;
    artikel->settings.canzeigefeld = n(art::art_ckbez);
    artikel->lcheckstate = true;
    artikel->lnotmodal = true;
    artikelGebunden_ = bool(ui::lookupTypeRow(2));
    artikelDa_ = artikelGebunden_;
    if (artikelGebunden_)
        b.bind(*artikel, kZeilen, n(stu::stu_nuartid));
    else
        artikel->setEnabled(false);
    felder->addWidget(komponentenLabel, z, 0);
    felder->addWidget(artikel, z++, 1, 1, 3);
    felder->addWidget(label("Bezeichnung"), z, 0);
    bezeichnung = box(stu::stu_cartbez, "Basetextbox8");
    langtext = new ui::BaseButton(QStringLiteral("Text"), this);
    langtext->setObjectName(QStringLiteral("Basebutton5"));
    langtext->setToolTip(QStringLiteral("Text bearbeiten"));
    langtext->setFocusPolicy(Qt::NoFocus);
    felder->addWidget(bezeichnung, z, 1, 1, 2);
    felder->addWidget(langtext, z++, 3);
    // The drawing: chosen from the drawings or typed; the text stays in the line either way.
    felder->addWidget(label("Zg.-Nr."), z, 0);
    zeichnung = new ui::BaseComboText(this);
    zeichnung->setObjectName(QStringLiteral("Basecombotext3"));
    zeichnung->settings.ntype = 1235;
    zeichnung->settings.canzeigefeld = n(mivo::fields::zeichnungen::zei_cnr);
    zeichnung->controlsource2 = kZeilen + QLatin1Char('.') + n(stu::stu_cteil);
    if (ui::lookupTypeRow(1235))
        b.bind(*zeichnung, kZeilen, n(stu::stu_nzeiid));
    else
        zeichnung->setEnabled(false);
    felder->addWidget(zeichnung, z, 1, 1, 2);
    importKnoepfe = new Importknoepfe(kontext_, this, {false, [this] { return getgrpid(); }, [this] { zeilenNeu(); }, [this] { seiteAuffrischen(); }});
    felder->addWidget(importKnoepfe->anhangKnopf, z++, 3, Qt::AlignLeft);
    felder->addWidget(label("Kostenart"), z, 0);
    kostenart = new ui::BaseComboText(this);
    kostenart->setObjectName(QStringLiteral("Basecombotext1"));
    kostenart->settings.ntype = 99;
    kostenart->settings.canzeigefeld = n(grp::grp_cbez);
    if (ui::lookupTypeRow(99))
        b.bind(*kostenart, kZeilen, n(stu::stu_ngrpid));
    else
        kostenart->setEnabled(false);
    felder->addWidget(kostenart, z++, 1, 1, 3);
    // The lookups keep whole rows for their buttons; quantity and overhead share one.
    felder->addWidget(label("Menge"), z, 0);
    menge = box(stu::stu_nmenge, "menge");
    felder->addWidget(formelPlatz(menge, stu::stu_mmenge, "Basedit1", "Basebutton7"), z, 1);
    felder->addWidget(label("MK-Zuschlag"), z, 2);
    zuschlag = new QLineEdit(this);
    zuschlag->setObjectName(QStringLiteral("Basetextbox2"));
    zuschlag->setToolTip(QStringLiteral("Gemeinkostenzuschlag"));
    felder->addWidget(zuschlag, z++, 3);
    felder->addWidget(label("Verschnitt"), z, 0);
    verschnitt = box(stu::stu_nkalk4, "Basetextbox15");
    verschnitt->setToolTip(QStringLiteral("Verschnitt"));
    verschnitt->setPriceKind(ui::PriceKind::Purchase);
    felder->addWidget(verschnitt, z, 1);
    felder->addWidget(label("Teiler"), z, 2);
    teiler = box(stu::stu_nteiler, "Basetextbox6");
    felder->addWidget(teiler, z++, 3);
    // Units, remark for production and certificate.
    mengeneinheit = new QComboBox(this);
    mengeneinheit->setObjectName(QStringLiteral("Basecombo2"));
    preiseinheit = new QComboBox(this);
    preiseinheit->setObjectName(QStringLiteral("Basecombo3"));
    {
        QSqlQuery e = s.database().exec(db::sqlText(u"SELECT {}, {} FROM {} WHERE \"row_deleted\" = %1 ORDER BY {}", ein::ein_nid,
                                                    ein::ein_cbez, ein::kTable, ein::ein_cbez)
                                            .arg(s.database().falseLiteral()));
        for (QComboBox* c : {mengeneinheit, preiseinheit}) {
            c->setFocusPolicy(Qt::ClickFocus);
            c->addItem(QString(), qint64(0));
        }
        while (e.next())
            for (QComboBox* c : {mengeneinheit, preiseinheit})
                c->addItem(e.value(1).toString().trimmed(), e.value(0).toLongLong());
    }
    felder->addWidget(label("Einheiten"), z, 0);
    felder->addWidget(mengeneinheit, z, 1);
    felder->addWidget(preiseinheit, z++, 3);
    felder->addWidget(label("Bemerk.f. Fertigung"), z, 0);
    bemerkung = new QLineEdit(this);
    bemerkung->setObjectName(QStringLiteral("Basetextbox9"));
    felder->addWidget(bemerkung, z++, 1, 1, 3);
    felder->addWidget(label("Zeugnis"), z, 0);
    zeugnis = box(stu::stu_czeugnis, "Basetextbox5");
    felder->addWidget(zeugnis, z, 1);
    zeugnisSuchen = new ui::BaseButton(QStringLiteral("..."), this);
    zeugnisSuchen->setObjectName(QStringLiteral("Basebutton11"));
    zeugnisSuchen->setFocusPolicy(Qt::NoFocus);
    felder->addWidget(zeugnisSuchen, z, 2);
    zeugnistext = box(stu::stu_mtext, "Basedit2");
    felder->addWidget(zeugnistext, z++, 3);
    materialformLabel = label("Materialform");
    materialformLabel->setObjectName(QStringLiteral("lblmatform"));
    materialform = new QComboBox(this);
    materialform->setObjectName(QStringLiteral("Basecombo1"));
    materialformBild = new QLabel(this);
    materialformBild->setObjectName(QStringLiteral("matformbild"));
    materialformBild->hide();
    felder->addWidget(materialformLabel, z, 0);
    felder->addWidget(materialform, z, 1);
    felder->addWidget(materialformBild, z++, 2);

    // Dimensions, area and weight.
    auto* abm = new QWidget(this);
    abm->setObjectName(QStringLiteral("abmessungen"));
    auto* a = new QGridLayout(abm);
    a->setContentsMargins(0, 0, 0, 0);
    const struct {
        const char* text;
        const char* feld;
        const char* name;
        ui::BaseTextBox** ziel;
    } masse[] = {{"Länge (mm)", stu::stu_nhoch, "txtArt_nhoch", &laenge},   {"Breite (mm)", stu::stu_nbreit, "txtArt_nbreit", &breite},
                 {"Tiefe (mm)", stu::stu_ntief, "txtArt_ntief", &tiefe},    {"Stärke (mm)", stu::stu_ndick, "txtArt_ndick", &dicke},
                 {"Durchmesser (mm) A:", stu::stu_ndu, "txtArt_ndu", &du}, {"I:", stu::stu_ndu2, "txtart_ndu2", &du2}};
    int i = 0;
    for (const auto& m : masse) {
        a->addWidget(label(m.text), i / 2, (i % 2) * 2);
        *m.ziel = box(m.feld, m.name);
        const char* formel = m.feld == stu::stu_nbreit ? stu::stu_mformel1 : m.feld == stu::stu_nhoch ? stu::stu_mformel2
                             : m.feld == stu::stu_ntief                     ? stu::stu_mformel3
                                                                            : nullptr;
        a->addWidget(formel ? formelPlatz(*m.ziel, formel, formel, (QStringLiteral("btn_") + n(formel)).toUtf8().constData())
                            : static_cast<QWidget*>(*m.ziel),
                     i / 2, (i % 2) * 2 + 1);
        ++i;
    }
    a->addWidget(label("Fläche (m²)"), 3, 0);
    qm = new QLineEdit(abm);
    qm->setObjectName(QStringLiteral("qm"));
    a->addWidget(qm, 3, 1);
    lqm = new ui::BaseCheckBox(QString(), abm);
    lqm->setObjectName(QStringLiteral("lqm"));
    lqm->setToolTip(QStringLiteral("Manuell"));
    b.bind(*lqm, kZeilen, n(stu::stu_lqm));
    a->addWidget(lqm, 3, 2);
    a->addWidget(label("Gewicht (kg)"), 4, 0);
    gewicht = box(stu::stu_ngew, "txtArt_ngew");
    a->addWidget(gewicht, 4, 1);
    lgew = new ui::BaseCheckBox(QString(), abm);
    lgew->setObjectName(QStringLiteral("Basecheckbox2"));
    lgew->setToolTip(QStringLiteral("Manuell"));
    b.bind(*lgew, kZeilen, n(stu::stu_lgew));
    a->addWidget(lgew, 4, 2);
    a->addWidget(label("Fertiggew. (kg)"), 5, 0);
    fertiggewicht = box(stu::stu_ngew2, "Basetextbox12");
    a->addWidget(fertiggewicht, 5, 1);
    a->addWidget(label("Einzel-Gw"), 5, 2);
    einzelgewicht = anzeige(abm, "einzelgewicht");
    einzelgewicht->setToolTip(QStringLiteral("Einzel-Gewicht"));
    a->addWidget(einzelgewicht, 5, 3);
    felder->addWidget(abm, z++, 0, 1, 4);

    // Coatings.
    auto* lblBesch = label("Beschichtung");
    lblBesch->setObjectName(QStringLiteral("lblStu_nbeschichtung"));
    beschichtung = new ui::BaseComboText(this);
    beschichtung->setObjectName(QStringLiteral("Basecombotext2"));
    beschichtung->settings.ntype = 72;
    beschichtung->settings.canzeigefeld = n(bes::bes_cbez);
    if (ui::lookupTypeRow(72))
        b.bind(*beschichtung, kZeilen, n(stu::stu_nbesid));
    else
        beschichtung->setEnabled(false);
    beschichtungPreis = box(stu::stu_nbeschichtung, "txtStu_nbeschichtung");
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
    felder->addWidget(lblBesch, z, 0);
    felder->addWidget(beschichtung, z, 1);
    felder->addWidget(mehrereBeschichtungen, z, 1);
    felder->addWidget(beschichtungPreis, z, 2);
    felder->addWidget(beschichtungenKnopf, z++, 3);

    // Purchase state.
    bestellart = new ui::BaseOptGrp(QString(), this);
    bestellart->setObjectName(QStringLiteral("Baseoptiongroup1"));
    for (const char* o : {"keine", "Preisanfrage", "Bestellung"})
        bestellart->addOption(QString::fromUtf8(o));
    b.bind(*bestellart, kZeilen, n(stu::stu_nbeskz));
    felder->addWidget(bestellart, z++, 0, 1, 4);
    bestellMengeLabel = label("Menge (Stck)");
    bestellMengeLabel->setObjectName(QStringLiteral("lblStu_nbmenge"));
    bestellMenge = box(stu::stu_nbmenge, "txtStu_nbmenge");
    bestellBreite = box(stu::stu_nbbreit, "txtStu_nbbreit");
    bestellLaenge = box(stu::stu_nbhoch, "txtStu_nbhoch");
    bestellDicke = box(stu::stu_nbdick, "txtstu_nbdick");
    felder->addWidget(bestellMengeLabel, z, 0);
    felder->addWidget(bestellMenge, z, 1);
    felder->addWidget(label("Breite (mm)"), z, 2);
    felder->addWidget(bestellBreite, z++, 3);
    felder->addWidget(label("Länge (mm)"), z, 0);
    felder->addWidget(bestellLaenge, z, 1);
    felder->addWidget(label("Stärke (mm)"), z, 2);
    felder->addWidget(bestellDicke, z++, 3);
    details = new ui::BaseButton(QStringLiteral("Details"), this);
    details->setObjectName(QStringLiteral("cmddetails"));
    lager = new ui::BaseButton(QStringLiteral("Lager"), this);
    lager->setObjectName(QStringLiteral("cmdlager"));
    felder->addWidget(details, z, 0, 1, 2);
    felder->addWidget(lager, z++, 2, 1, 2);
    erledigt = new ui::BaseCheckBox(QStringLiteral("erledigt"), this);
    erledigt->setObjectName(QStringLiteral("Basecheckbox1"));
    erledigt->setFocusPolicy(Qt::ClickFocus);
    b.bind(*erledigt, kZeilen, n(stu::stu_lerledigt));
    felder->addWidget(erledigt, z, 0);
    felder->addWidget(label("Reihenfolge"), z, 1);
    reihenfolge = box(stu::stu_nsort, "Basetextbox10");
    felder->addWidget(reihenfolge, z++, 2);
    felder->addWidget(label("Position lt. LV."), z, 0);
    position = box(stu::stu_cpos, "Basetextbox11");
    felder->addWidget(position, z, 1);
    felder->addWidget(importKnoepfe->importKnopf, z++, 3);
    preise = new Preisbereich(kontext_.form, owner_, {}, AufrollArt::gitter(), this);
    felder->addWidget(preise, z++, 0, 1, 4);
    felder->setRowStretch(z, 1);

    auto* links = new QVBoxLayout;
    links->addWidget(seiten);
    links->addWidget(kostenartListe);
    auto* spalt = new QSplitter(Qt::Vertical, this);
    spalt->addWidget(grid1);
    spalt->addWidget(grid2);
    spalt->setStretchFactor(0, 3);
    spalt->setStretchFactor(1, 2);
    links->addWidget(spalt, 1);
    links->addLayout(summen);
    knoepfe = new Zeilenknoepfe(*this, kontext_, false, this);
    links->addWidget(knoepfe);
    // The current line changes with the grid's row.
    connect(grid1, &ui::BaseGrid::rowChanged, knoepfe, &Zeilenknoepfe::zeileGewechselt);
    connect(grid1, &QAbstractItemView::clicked, knoepfe, &Zeilenknoepfe::zeileGewechselt);
    auto* haupt = new QHBoxLayout(this);
    haupt->setContentsMargins(2, 2, 2, 2);
    haupt->addLayout(links, 3);
    // The line's controls keep their height and scroll on a small form; they keep their width
    // too, the grids give way.
    auto* feldBereich = new QWidget;
    feldBereich->setLayout(felder);
    auto* rollen = new ui::Rollbereich(this);
    rollen->setObjectName(QStringLiteral("zeilenfelder"));
    rollen->setInhalt(feldBereich);
    haupt->addWidget(rollen, 2);

    zeilenlisteAufbauen(s, owner_, 0, true);
    unterzeilenAufbauen(s, owner_, 0, false, true);
    grid1->setRecordSource(s, kCurStueckliste, spalten(12));
    grid2->setRecordSource(s, kCurStueckliste2, spalten(9));
    connect(seiten, &QTabBar::currentChanged, this, [this] {
        if (!aufbau_)
            zeilenNeu(), setDs();
    });
    connect(kostenartListe, &QComboBox::currentIndexChanged, this, [this] {
        if (!aufbau_)
            zeilenNeu(), setDs();
    });
    connect(grid1, &ui::BaseGrid::rowChanged, this, [this] {
        if (aufbau_)
            return;
        zeileVerlassen(session());  // the line left; a conflict is told and the edit stays
        ngrid = 1;
        setDs();
        neuBerechnen();
    });
    connect(grid1, &QAbstractItemView::clicked, this, [this] {
        ngrid = 1;
        setDs();
    });
    connect(grid2, &QAbstractItemView::clicked, this, [this] {
        const db::Cursor* c = session().cursor(kCurStueckliste2);
        if (!c || c->eof() || c->bof())
            return;
        zeileVerlassen(session());
        ngrid = 2;
        setDs(c->value(n(stu::stu_nid)).toInt(), true);
        neuBerechnen();
    });
    // A double click opens the row's component: from the line grid through the lookup's
    // "Ansehen" without waiting (its prices are taken at the next activation); from the
    // sub-line grid waiting, with the row's line as the form's line context.
    connect(grid1, &QAbstractItemView::doubleClicked, this, [this] {
        const db::Cursor* c = session().cursor(kCurStueckliste);
        if (!c || c->eof() || c->bof() || c->value(n(stu::stu_nuartid)).toInt() == 0)
            return;
        komponenteOeffnen();
        lpreisaktualisieren = true;
        kontext_.form.saveall();
    });
    connect(grid2, &QAbstractItemView::doubleClicked, this, [this] {
        const db::Cursor* c = session().cursor(kCurStueckliste2);
        if (!c || c->eof() || c->bof() || c->value(n(stu::stu_nuartid)).toInt() == 0)
            return;
        const qint64 komponente = c->value(n(stu::stu_nuartid)).toInt();
        const qint64 zeile = c->value(n(stu::stu_nid)).toInt();
        kontext_.form.saveall();
        setKomponentenzeile(zeile);
        nav::openEntryForm({QStringLiteral("artikel"), {komponente, 0, 0, 0, 0, 0, zeile}, true, false});
    });
    disconnect(artikel->openButton(), &QPushButton::clicked, artikel, nullptr);
    connect(artikel->openButton(), &QPushButton::clicked, this, &StuecklistenSeite::komponenteOeffnen);
    connect(zeichnung, &ui::BaseComboText::auswahlboxCalled, this, &StuecklistenSeite::zeichnungGeschlossen);
    connect(langtext, &QPushButton::clicked, this, [this] {
        if (!zeile())
            return;
        nav::openEntryForm({QStringLiteral("text"), {kZeilen + QLatin1Char('.') + n(stu::stu_martbez)}, true, false});
        kontext_.form.activateWindow();
        kontext_.form.binder().refresh();
        seiteAuffrischen();
    });
    connect(artikel, &ui::BaseComboText::changeRaised, this, &StuecklistenSeite::komponenteGewaehlt);
    connect(menge, &ui::BaseTextBox::userChanged, this, &StuecklistenSeite::mengeVerlassen);
    connect(zuschlag, &QLineEdit::editingFinished, this, &StuecklistenSeite::zuschlagVerlassen);
    connect(kostenart, &ui::BaseComboText::changeRaised, this, &StuecklistenSeite::kostenartGewaehlt);
    connect(bezeichnung, &ui::BaseTextBox::userChanged, this, &StuecklistenSeite::beschreibungVerlassen);
    for (ui::BaseTextBox* t : {breite, tiefe, dicke, du, du2, gewicht, fertiggewicht})
        connect(t, &ui::BaseTextBox::userChanged, this, [this] { abmessungGeaendert(false); });
    connect(laenge, &ui::BaseTextBox::userChanged, this, [this] { abmessungGeaendert(true); });
    for (ui::BaseTextBox* t : {verschnitt, teiler})
        connect(t, &ui::BaseTextBox::userChanged, this, [this] { neuBerechnen(); seiteAuffrischen(); });
    connect(qm, &QLineEdit::editingFinished, this, &StuecklistenSeite::flaecheVerlassen);
    for (ui::BaseCheckBox* c : {lqm, lgew})
        connect(c, &ui::BaseCheckBox::userChanged, this, [this] { neuBerechnen(); seiteAuffrischen(); });
    connect(materialform, &QComboBox::activated, this, [this](int i) {
        if (db::Cursor* l = zeile()) {
            l->setValue(n(stu::stu_nform), db::Value(materialform->itemData(i).toLongLong()));
            neuBerechnen();
            seiteAuffrischen();
        }
    });
    const auto einheitWaehlen = [this](QComboBox* c, const char* feld) {
        connect(c, &QComboBox::activated, this, [this, c, feld](int i) {
            if (db::Cursor* l = zeile()) {
                l->setValue(n(feld), db::Value(c->itemData(i).toLongLong()));
                neuBerechnen();
                seiteAuffrischen();
            }
        });
    };
    einheitWaehlen(mengeneinheit, stu::stu_neinid2);
    einheitWaehlen(preiseinheit, stu::stu_neinid);
    connect(bemerkung, &QLineEdit::editingFinished, this, [this] {
        db::Cursor* l = zeile();
        if (!l || !bemerkung->isModified())
            return;
        bemerkung->setModified(false);
        l->setValue(n(stu::stu_mbem), db::Value::memo(ersteZeileErsetzen(l->value(n(stu::stu_mbem)).toString(), bemerkung->text())));
    });
    connect(zeugnis, &ui::BaseTextBox::userChanged, this, [this] {
        if (db::Cursor* l = zeile())
            if (const auto z = zeugnisNachName(session().database(), l->value(n(stu::stu_czeugnis)).toString()))
                l->setValue(n(stu::stu_mtext), db::Value::memo(z->text));
        seiteAuffrischen();
    });
    connect(zeugnisSuchen, &QPushButton::clicked, this, [this] {
        db::Cursor* l = zeile();
        const auto wahl = ui::navigatorPick({403, 0, {}, this}, QStringLiteral("Die Zeugnisauswahl"));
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

    // `Init`.
    kostenartenAufbauen();
    frame::setStatusText(QStringLiteral("Ermittle Stückliste"));
    zeilenNeu();
    frame::setStatusText(QString());
    neuBerechnen();
}

db::DataSession& StuecklistenSeite::session() const { return kontext_.form.session(); }

db::Cursor* StuecklistenSeite::zeile() const {
    db::Cursor* l = session().cursor(kZeilen);
    return l && !l->eof() && !l->bof() && !l->isDeleted() ? l : nullptr;
}

qint64 StuecklistenSeite::zeilenId() const { return zeile() ? zeile()->id() : 0; }

void StuecklistenSeite::aktivieren(bool erstes) {
    if (erstes)
        return;
    const qint64 id = zeilenId();
    // Coming back to the page saves the form's buffers and cleans the stored sub-lines.
    frame::setStatusText(QStringLiteral("Speichern"));
    kontext_.form.saveall();
    stuecklistenpruefen(session(), owner_);
    frame::setStatusText(QString());
    if (db::Cursor* l = session().cursor(kZeilen); l && !l->locateById(id))
        l->go(l->rowCount());
    unterFuer_ = -1;
    zeilenNeu();
    neuBerechnen();
    // A component opened from the line may have changed its price: take what it saved.
    if (lpreisaktualisieren) {
        preise2(session(), id, lpreisaktualisieren);
        neuBerechnen();
    }
}

void StuecklistenSeite::auffrischen() { zeilenNeu(); }

void StuecklistenSeite::zeilenGeaendert(Zeilenaenderung was, qint64 id) {
    switch (was) {
    case Zeilenaenderung::Hinzugefuegt:
    case Zeilenaenderung::Eingefuegt:
        zeilenNeu();
        session().cursor(kZeilen)->locateById(id);
        neuBerechnen();
        seiteAuffrischen();
        artikel->setEnabled(artikelDa_);
        position->setFocus();
        break;
    case Zeilenaenderung::Kopiert:
        zeilenNeu();
        if (db::Cursor* c = session().cursor(kCurStueckliste))
            c->locate([id](const db::Cursor& k) { return k.value(n(stu::stu_nid)).toInt() == id; });
        grid1->syncToCursor();
        setDs();
        neuBerechnen();
        artikel->setFocus();
        break;
    case Zeilenaenderung::Geloescht:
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

void StuecklistenSeite::kostenartenAufbauen() {
    frame::setStatusText(QStringLiteral("Stücklistengruppen"));
    const frame::AppContext& ctx = frame::appContext();
    const int anzahl = bom::kostenartenAufbauen(session(), owner_, ctx.nav.akt_nwerid, ctx.nav.akt_ckategorie);
    frame::setStatusText(QStringLiteral("Seiten aufbauen"));
    const db::Cursor& c = *session().cursor(kCurGrp);
    aufbau_ = true;
    kostenartenZeigen(c, anzahl, *seiten, *kostenartListe);
    aufbau_ = false;
}

qint64 StuecklistenSeite::getgrpid() const {
    if (seiten->isVisibleTo(this) && seiten->count() > 0)
        return seiten->tabData(seiten->currentIndex()).toLongLong();
    if (kostenartListe->isVisibleTo(this) && kostenartListe->currentIndex() >= 0)
        return kostenartListe->currentData().toLongLong();
    return 0;
}

void StuecklistenSeite::zeilenNeu() {
    const qint64 merke = zeilenId();
    aufbau_ = true;
    zeilenlisteAufbauen(session(), owner_, getgrpid(), frame::appContext().user.ldarfnichtekpreis);
    grid1->refresh();
    grid1->resizeColumnsToContents();
    for (int spalte : {6, 7})
        grid1->setColumnWidth(spalte, 16);
    db::Cursor& c = *session().cursor(kCurStueckliste);
    if (merke == 0 || !c.locate([merke](const db::Cursor& k) { return k.value(n(stu::stu_nid)).toInt() == merke; }))
        c.go(c.rowCount());
    grid1->syncToCursor();
    aufbau_ = false;
    setDs();
}

void StuecklistenSeite::setDs(qint64 id, bool ausUnterzeilen) {
    db::Cursor& liste = *session().cursor(kCurStueckliste);
    if (!ausUnterzeilen)
        id = liste.eof() || liste.bof() ? 0 : liste.value(n(stu::stu_nid)).toInt();
    db::Cursor* l = session().cursor(kZeilen);
    if (id != 0 && id == zeilenId() && (ausUnterzeilen || unterFuer_ == id))
        return;  // choosing the current line again changes nothing
    if (!l->locateById(id) && id != 0 && ausUnterzeilen && !fremdeZeilen_.contains(id) &&
        frame::mivo_tblupdate(session(), kZeilen, true)) {
        // A line of a component's own bill joins the buffer, so that it is edited and saved
        // with the page like the article's own lines.
        fremdeZeilen_ << id;
        db::OpenSpec spec;
        spec.where = db::sqlText(u"{} = ? OR {} IN (", stu::stu_nartid, stu::stu_nid) + db::placeholders(fremdeZeilen_.size()) +
                     QStringLiteral(")");
        spec.params = {owner_};
        for (qint64 f : fremdeZeilen_)
            spec.params << f;
        spec.order = l->openSpec().order;
        l->requery(spec);
    }
    if (!l->locateById(id))
        l->go(l->rowCount());
    komponenteVorher_ = zeile() ? zeile()->value(n(stu::stu_nuartid)).toInt() : 0;
    if (zeile())
        letzteMengen_.merken(id, zeile()->value(n(stu::stu_nmenge)).toDecimal());
    if (!ausUnterzeilen) {
        const bool kalk = artikelArt(session(), owner_) == kArtKalkulation;
        const bool unter = id != 0 && unterzeilenAufbauen(session(), owner_, id, kalk, frame::appContext().user.ldarfnichtekpreis);
        grid2->refresh();
        grid2->resizeColumnsToContents();
        for (int spalte : {6, 7})
            grid2->setColumnWidth(spalte, 16);
        grid2->setVisible(unter);
        unterFuer_ = id;
        l->locateById(id);
    }
    seiteAuffrischen();
}

QWidget* StuecklistenSeite::formelPlatz(ui::BaseTextBox* zahl, const char* feld, const char* name, const char* knopfName) {
    auto* platz = new QWidget(this);
    auto* h = new QHBoxLayout(platz);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(1);
    zahl->setParent(platz);
    auto* formel = new ui::BaseTextBox(platz);
    formel->setObjectName(QString::fromUtf8(name));
    kontext_.form.binder().bind(*formel, kZeilen, n(feld));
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
        l->setValue(n(feld), db::Value::memo(neu->trimmed()));
        neuBerechnen();
        seiteAuffrischen();
    });
    return platz;
}

void StuecklistenSeite::seiteAuffrischen() {
    db::Cursor* l = zeile();
    // A formula takes the place of its number box while it is set.
    for (const Formelfeld& f : formelFelder_) {
        const bool hat = l && !l->value(n(f.feld)).toString().trimmed().isEmpty();
        f.zahl->setVisible(!hat);
        f.formel->setVisible(hat);
    }
    db::Database& db = session().database();
    // The component kind by the line's cost type.
    const Komponentenart k = komponentenart(session(), l ? l->value(n(stu::stu_ngrpid)).toInt() : 0);
    ntype = k.typ;
    komponentenLabel->setText(k.text);
    artikelDa_ = komponentenboxEinstellen(*artikel, artikelGebunden_, k.typ);
    if (l)
        toteVerweiseLoesen(session());
    // The label of the purchase quantity names the quantity unit.
    QString einheit = QStringLiteral("Stck");
    if (l) {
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
        const QSignalBlocker sperre(materialform);
        if (materialform->count() == 0)
            for (const MaterialForm& m : materialformen().formen())
                materialform->addItem(m.cform.trimmed(), m.nid);
        materialform->setCurrentIndex(materialform->findData(f.form ? f.form->nid : -1));
    }
    materialformBildZeigen(g.materialform, f.form);
    const bool lesen = kontext_.form.lreadonly();
    artikel->setEnabled(l && artikelDa_);  // read-only is the binder's
    const struct {
        ui::BaseTextBox* box;
        bool frei;
        const char* feld;
    } boxen[] = {{laenge, g.laenge, stu::stu_nhoch}, {breite, g.breite, stu::stu_nbreit}, {tiefe, g.tiefe, stu::stu_ntief},
                 {dicke, g.dicke, stu::stu_ndick},   {du, g.du, stu::stu_ndu},             {du2, g.du2, stu::stu_ndu2}};
    for (const auto& x : boxen) {
        x.box->setEnabled(l && x.frei && !lesen);
        // A material form clears what it does not ask for (the length always stays).
        if (l && g.gesperrteNullen && !x.frei && x.box != laenge && !l->value(n(x.feld)).toDecimal().isZero())
            l->setValue(n(x.feld), db::Value::numeric(Decimal(), 1));
    }
    gewicht->setEnabled(l && l->value(n(stu::stu_lgew)).toBool() && !lesen);
    // Purchase sizes only on a marked line.
    const bool markiert = l && l->value(n(stu::stu_lbeskz)).toBool();
    for (ui::BaseTextBox* t : {bestellMenge, bestellBreite, bestellLaenge, bestellDicke})
        t->setEnabled(markiert && !lesen);
    details->setEnabled(markiert);
    for (auto [c, feld] : {std::pair{mengeneinheit, stu::stu_neinid2}, {preiseinheit, stu::stu_neinid}}) {
        const QSignalBlocker sperre(c);
        c->setCurrentIndex(std::max(0, c->findData(l ? l->value(n(feld)).toInt() : 0)));
        c->setEnabled(l && !lesen);
    }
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
    flaecheZeigen();
    const bool mehrere = l && session().cursor(kBeschichtungsZeilen) && session().cursor(kBeschichtungsZeilen)->rowCount() > 0;
    beschichtung->setVisible(!fremd && !mehrere);
    mehrereBeschichtungen->setVisible(!fremd && mehrere);
    beschichtungPreis->setVisible(!fremd && !alsZeilen);
    beschichtungenKnopf->setVisible(!fremd);
    kontext_.form.binder().refresh();
    eignerHalten(session(), owner_);
}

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
    zeilen.formelnAnwenden = !e.formel1.trimmed().isEmpty() || !e.formel2.trimmed().isEmpty();
    zeilen.lqm = e.lqm;
    e.formelnAnwenden = l->value(n(stu::stu_nbesid)).toInt() > 0 && q.isValid();
    const Flaeche f = flaecheBerechnen(e);
    if (f.fehler)
        frame::setStatusText(kFormelFehler);
    qm->setReadOnly(!e.lqm);
    qm->setText(zahlAnzeige(runden(f.wert, 3)));
    zeilenFlaeche_ = flaecheBerechnen(zeilen).wert;
    if (!beschichtungenAlsZeilen())
        beschichtungAufrollen(session(), l->id(), f.wert, zeilenFlaeche_);
    l->locateById(l->id());
}

bool StuecklistenSeite::beschichtungenAlsZeilen() {
    return frame::getglobsetting(QStringLiteral("Fremdleistungen als Stücklisteneinträge"), QStringLiteral("0")).trimmed() == u"1";
}

void StuecklistenSeite::beschichtungenaktualisieren() {
    db::Cursor* l = zeile();
    if (!l || !beschichtungenAlsZeilen())
        return;
    frame::setStatusText(QStringLiteral("Fremdleistungen werden aktualisiert..."));
    const qint64 id = l->id();
    flaecheZeigen();
    beschichtungszeilenAbgleichen(session(), owner_, id, zeilenFlaeche_);
    neuBerechnen();
    zeilenNeu();
    session().cursor(kZeilen)->locateById(id);
    refreshtotal();
    frame::setStatusText(QString());
}

void StuecklistenSeite::neuBerechnen() {
    preise->aufrollen();
    db::Cursor* l = zeile();
    if (ngrid == 1 && l) {
        db::Cursor& c = *session().cursor(kCurStueckliste);
        if (!c.eof() && !c.bof() && c.value(n(stu::stu_nid)).toInt() == l->id()) {
            const bool verborgen = frame::appContext().user.ldarfnichtekpreis;
            const Decimal preis = verborgen ? Decimal() : preise->stand().werte.S;
            c.setValue(QStringLiteral("preis"), db::Value::numeric(preis, 2));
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

void StuecklistenSeite::refreshtotal() {
    const db::Cursor* c = session().cursor(kCurStueckliste);
    if (!c)
        return;
    const Summen t = summen(*c);
    if (!frame::appContext().user.ldarfnichtekpreis)
        sumMat->setText(gruppiert(t.material, 2));
    sumTeile->setText(QLocale(QLocale::German, QLocale::Germany).toString(t.teile.normalized().toString().toDouble()));
    gesKg->setText(gruppiert(t.gewicht, 3));
    gesQm->setText(gruppiert(t.flaeche, 3));
}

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
    if (k != 0 && q.next())
        nr = q.value(0).toString(), kbez = q.value(1).toString().trimmed();
    const QString eigene = l->value(n(stu::stu_cartbez)).toString().trimmed();
    c->setValue(n(stu::stu_nuartid), db::Value(k));
    c->setValue(QStringLiteral("nr"), db::Value(nr));
    c->setValue(QStringLiteral("bezeichnung"), db::Value(eigene.isEmpty() ? kbez : eigene));
    c->setValue(QStringLiteral("menge"), db::Value::numeric(l->value(n(stu::stu_nmenge)).toDecimal(), 3));
    (ngrid == 1 ? grid1 : grid2)->viewport()->update();
}

void StuecklistenSeite::komponenteGewaehlt() {
    db::Cursor* l = zeile();
    if (!l)
        return;
    const qint64 neu = artikel->value();
    const qint64 id = l->id();
    if (neu != 0 && neu != komponenteVorher_) {
        const bool einzeln = getgrpid() > 0;
        const UebernahmeErgebnis e = komponenteUebernehmen(session(), owner_, id, neu, UebernahmeArt::gitter(einzeln));
        if (!e.ok) {
            if (session().cursor(kZeilen)->locateById(id))
                session().cursor(kZeilen)->setValue(n(stu::stu_nuartid), db::Value(komponenteVorher_));
            artikel->Refresh();
            return;
        }
        komponenteVorher_ = neu;
        session().cursor(kZeilen)->locateById(id);
    }
    zeilenzeileSchreiben();
    if (db::Cursor* a = session().cursor(n(art::kTable)); a && !a->locateById(owner_))
        frame::basemsgbox(QStringLiteral("Interner Fehler!"), frame::IconExclamation, QStringLiteral("mivo"));
    frame::mivo_tblupdate(session(), kZeilen);
    const bool unter = unterzeilenAufbauen(session(), owner_, id, artikelArt(session(), owner_) == kArtKalkulation,
                                           frame::appContext().user.ldarfnichtekpreis);
    session().cursor(kZeilen)->locateById(id);
    grid2->refresh();
    grid2->setVisible(unter);
    unterFuer_ = id;
    neuBerechnen();
    seiteAuffrischen();
}

void StuecklistenSeite::komponenteOeffnen() {
    db::Cursor* l = zeile();
    setKomponentenzeile(l ? l->id() : 0);
    if (l)
        frame::mivo_tblupdate(session(), kZeilen);
    artikel->oeffnen();
}

void StuecklistenSeite::zeichnungGeschlossen() {
    const qint64 id = zeilenId();
    if (id == 0)
        return;
    // The drawing's form may have changed what the line takes from it.
    setUpdatesEnabled(false);
    frame::mivo_tblupdate(session(), kZeilen);
    lpreisaktualisieren = true;
    neuBerechnen();
    zeilenNeu();
    session().cursor(kZeilen)->locateById(id);
    preise->aufrollen();
    setUpdatesEnabled(true);
}

void StuecklistenSeite::materialformBildZeigen(bool sichtbar, const MaterialForm* form) {
    const QString name = form ? form->csymbol.trimmed() : QString();
    const QString datei =
        name.isEmpty() ? QString() : QDir(frame::appContext().paths.cdefpath).filePath(QStringLiteral("symbole/") + name + QStringLiteral(".bmp"));
    const QPixmap bild = sichtbar && !datei.isEmpty() && QFileInfo::exists(datei) ? QPixmap(datei) : QPixmap();
    materialformBild->setPixmap(bild);
    materialformBild->setToolTip(bild.isNull() ? QString() : name);
    materialformBild->setVisible(!bild.isNull());
}

void StuecklistenSeite::mengeVerlassen() {
    db::Cursor* l = zeile();
    if (!l)
        return;
    letzteMengen_.verlassen(session(), *l);
    zeilenzeileSchreiben();
    neuBerechnen();
    seiteAuffrischen();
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
    if (!wert) {
        frame::basemsgbox(kKeineZahl, frame::IconExclamation, QStringLiteral("MK-Zuschlag"));
        zuschlag->setText(zahlAnzeige(zuschlagAnzeige(l->value(n(stu::stu_nkalk1)).toDecimal()).normalized()));
        return;
    }
    const Decimal faktor = zuschlagFaktor(*wert);
    l->setValue(n(stu::stu_nkalk1), db::Value::numeric(faktor, 4));
    frame::savesetting(QStringLiteral("kalk1"), einstellungText(faktor));
    neuBerechnen();
    seiteAuffrischen();
}

void StuecklistenSeite::kostenartGewaehlt() {
    db::Cursor* l = zeile();
    if (!l || !kostenart->changed)
        return;
    kostenart->changed = false;
    if (const auto f = kostenartFaktor(session().database(), kostenart->value()))
        l->setValue(n(stu::stu_nkalk1), db::Value::numeric(*f, 4));
    neuBerechnen();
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
    if (laengeGeaendert && l->value(n(stu::stu_nbeskz)).toInt() > 0)
        bestellartWaehlen(session(), int(l->value(n(stu::stu_nbeskz)).toInt()));
    neuBerechnen();
    seiteAuffrischen();
    beschichtungenaktualisieren();
}

void StuecklistenSeite::flaecheVerlassen() {
    db::Cursor* l = zeile();
    if (!l || qm->isReadOnly() || !qm->isModified())
        return;
    qm->setModified(false);
    const auto wert = zahlAusEingabe(qm->text());
    if (!wert) {
        frame::basemsgbox(kKeineZahl, frame::IconExclamation, QStringLiteral("Fläche (m²)"));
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
    beschichtung->changed = false;
    const qint64 id = beschichtung->value();
    if (id != 0) {
        const auto preis = beschichtungsPreis(session().database(), id);
        if (!preis) {
            frame::basemsgbox(QStringLiteral("Die Beschichtung steht nicht im Katalog."), frame::IconExclamation,
                              QStringLiteral("Beschichtung"));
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
    if (l->value(n(stu::stu_nbeskz)).toInt() == kBestellBrennauftrag) {
        const qint64 pos = l->value(n(stu::stu_nadtid2)).toInt();
        if (pos == 0)
            frame::basemsgbox(QStringLiteral("Noch nicht erstellt"), frame::IconInformation, QStringLiteral("Details"));
        else
            nav::openEntryForm({QStringLiteral("position"), {pos}, false, false});
        return;
    }
    nav::openEntryForm({QStringLiteral("preisvgl"), {l->id(), l->value(n(stu::stu_nbdtid)).toInt()}, true, false});
    seiteAuffrischen();
}

void StuecklistenSeite::lagerOeffnen() {
    db::Cursor* l = zeile();
    const qint64 komponente = l ? l->value(n(stu::stu_nuartid)).toInt() : 0;
    qint64 position = 0;
    if (db::Cursor* a = session().cursor(n(art::kTable)); a && a->locateById(owner_))
        position = a->value(n(art::art_nadtid)).toInt();
    nav::openEntryForm({QStringLiteral("bestandsbuchung"), {komponente, position}, true, false});
}

}  // namespace mivo::articles::bom
