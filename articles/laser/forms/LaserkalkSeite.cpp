/*
 * Builds the laser costing page of the article form, passes typed values to a Blechteil and shows
 * its figures. The constructor creates the record and the widgets; the first aktivieren fills the
 * lists and initialises the calculation. Input handlers check a value and write it, and where the
 * costs are affected neu recomputes and lets anzeigen redraw the page. Boxes, speed buttons and
 * result labels are found again by name through boxen_, kopf_, geschw_ and figuren_. fuellt_ is
 * set while the page fills itself, so that signals caused by the program are not taken for input.
 */
#include "articles/laser/forms/LaserkalkSeite.h"

#include "articles/ArtikelSpeichern.h"
#include "articles/laser/BlechteilZugriff.h"
#include "frame/core/LocalSettings.h"
#include "frame/dialogs/MessageService.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"
#include "frame/nav/EntryForms.h"
#include "ui/base/BaseCheckBox.h"
#include "ui/base/BaseComboText.h"
#include "ui/base/BaseTextBox.h"
#include "ui/base/Binder.h"
#include "ui/base/StandardForm2.h"
#include "ui/base/entryparts/LookupRegistry.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace mivo::articles::laser {

namespace F = mivo::fields;
namespace M = F::masartikel;
namespace A = F::artikel;
using zugriff::n;

namespace {

QString zahlText(const Decimal& d, int stellen = 2) { return d.toString(stellen).replace(u'.', u','); }
QString ganzText(const Decimal& d) { return d.normalized().toString().replace(u'.', u','); }

// Reads German and plain notation. With a comma in the text, points count as thousands separators
// and are dropped: "1.234,5" becomes 1234.5. Without a comma a point is the decimal sign, so
// "1.234" stays 1.234. An empty box reads as 0, and text that Decimal cannot parse gives no value,
// which the callers answer with a message.
std::optional<Decimal> zahlAus(const QString& text) {
    QString t = text.trimmed();
    t.remove(u' ');
    if (t.contains(u','))
        t = t.remove(u'.').replace(u',', u'.');
    return Decimal::parse(t.isEmpty() ? QStringLiteral("0") : t);
}

// Fields whose typing clears the figures that follow the part's size.
bool teilgroesse(const QString& f) {
    return f == n(M::mar_nb) || f == n(M::mar_nh) || f == n(M::mar_nplatteb) || f == n(M::mar_nplatteh) ||
           f == n(M::mar_nzugabe) || f == n(M::mar_nzugabe2);
}

}  // namespace

// The grid of "Berechnung" as its rows are added: caption, then figures with the unit captions
// between them; the line's cost per part always stands in the last two columns.
struct LaserkalkSeite::Rechenraster {
    QGroupBox* gruppe;
    QGridLayout* g;
    // The next free grid row; zeile steps on only at its end.
    int row = 0;

    QLabel* einheit(const char* text) const {
        auto* l = new QLabel(QString::fromUtf8(text), gruppe);
        l->setAlignment(Qt::AlignCenter);
        return l;
    }
    // The entries fill the columns from 1 onwards, and a null entry leaves its column empty so
    // that the figures of neighbouring lines stay aligned. The cost goes to column 10, so at most
    // nine entries fit before it. A line without kosten gets no unit either, and jeStueck false
    // drops "€/Stk" where the value is not an amount.
    void zeile(const QString& caption, std::initializer_list<QWidget*> felder, QWidget* kosten, bool jeStueck = true) {
        g->addWidget(new QLabel(caption, gruppe), row, 0);
        int col = 1;
        for (QWidget* f : felder) {
            if (f)
                g->addWidget(f, row, col);
            ++col;
        }
        if (kosten)
            g->addWidget(kosten, row, 10);
        if (kosten && jeStueck)
            g->addWidget(einheit("€/Stk"), row, 11);
        ++row;
    }
};

LaserkalkSeite::LaserkalkSeite(ArtikelSeitenKontext& kontext, QWidget* parent)
    : ArtikelSeite(parent), kontext_(kontext) {
    setObjectName(QStringLiteral("laserkalk2"));
    // The Blechteil and its record come first, because the builders below bind controls to
    // masartikel. verbinden comes last, since it connects widgets that the builders have created.
    // The selection lists stay empty until aktivieren fills them.
    teil_ = std::make_unique<Blechteil>(kontext_.form.session(), kontext_.artnid);
    teil_->datensatzAnlegen();

    auto* aussen = new QHBoxLayout(this);
    auto* links = new QVBoxLayout;
    auto* rechts = new QVBoxLayout;
    aussen->addLayout(links, 1);
    aussen->addLayout(rechts, 1);
    links->addWidget(artikelAnlegen());
    links->addWidget(materialAnlegen());
    links->addWidget(konturenAnlegen());
    links->addWidget(arbeitsschritteAnlegen(), 1);
    rechts->addWidget(berechnungAnlegen());
    knoepfeAnlegen(*rechts);
    rechts->addStretch(1);
    verbinden();
}

// The article's header: texts, number, drawing, price, dimensions, date, customer.
QGroupBox* LaserkalkSeite::artikelAnlegen() {
    auto* art = new QGroupBox(QStringLiteral("Artikel"), this);
    auto* ag = new QGridLayout(art);
    ag->addWidget(new QLabel(QStringLiteral("Kurztext"), art), 0, 0);
    ag->addWidget(artikelBox(A::art_ckbez, QStringLiteral("txtArt_ckbez")), 0, 1, 1, 3);
    ag->addWidget(new QLabel(QStringLiteral("Artikelnummer"), art), 1, 0);
    ag->addWidget(artikelBox(A::art_nnr, QStringLiteral("Basetextbox5")), 1, 1);
    ag->addWidget(new QLabel(QStringLiteral("Rev."), art), 1, 2);
    ag->addWidget(artikelBox(A::art_crev, QStringLiteral("Basetextbox7")), 1, 3);
    ag->addWidget(new QLabel(QStringLiteral("Positionstext"), art), 2, 0);
    ag->addWidget(artikelBox(A::art_cname, QStringLiteral("Basedit1")), 2, 1, 1, 3);
    ag->addWidget(new QLabel(QStringLiteral("Zeichnung-Nr."), art), 3, 0);
    ag->addWidget(artikelBox(A::art_cteil, QStringLiteral("zgnr")), 3, 1);
    ag->addWidget(new QLabel(QStringLiteral("Vk-Preis    ="), art), 3, 2);
    ag->addWidget(artikelBox(A::art_nvk, QStringLiteral("txtArt_nvk")), 3, 3);
    ag->addWidget(new QLabel(QStringLiteral("Abmessungen"), art), 4, 0);
    auto* abm = new QHBoxLayout;
    abm->setSpacing(2);
    // The dimensions live in artzusatz, which need not be open in the session. Without it neither
    // the box nor its button is created, and verbinden therefore tests abmessungenKnopf before
    // connecting it.
    if (kontext_.form.session().isOpen(n(F::artzusatz::kTable))) {
        abmessungen = gebunden(new ui::BaseTextBox(art), n(F::artzusatz::kTable), F::artzusatz::arz_cabmess,
                               QStringLiteral("Basetextbox6"));
        abmessungenKnopf = new QPushButton(QStringLiteral("..."), art);
        abmessungenKnopf->setObjectName(QStringLiteral("Basebutton20"));
        abmessungenKnopf->setToolTip(QStringLiteral("Text bearbeiten"));
        abmessungenKnopf->setFixedWidth(28);
        abm->addWidget(abmessungen, 1);
        abm->addWidget(abmessungenKnopf);
    }
    ag->addLayout(abm, 4, 1);
    ag->addWidget(new QLabel(QStringLiteral("Datum"), art), 4, 2);
    datum = gebunden(new ui::BaseTextBox(art), n(M::kTable), M::mar_ddatum, QStringLiteral("txtMar_ddatum"));
    datum->setMaximumWidth(100);
    ag->addWidget(datum, 4, 3);
    kundeLabel_ = new QLabel(QStringLiteral("Kunde"), art);
    ag->addWidget(kundeLabel_, 5, 0);
    kunden = new ui::BaseComboText(art);
    kunden->settings.ntype = 1;
    kunden->settings.subtype = 1;
    kunden->settings.canzeigefeld = n(F::adresse::adr_cmatch);
    if (kunden->textBox())
        kunden->textBox()->setMinimumWidth(120);  // the two buttons must not squeeze the text
    // A type the registry does not know offers nothing; its box would only say so.
    if (ui::lookupTypeRow(kunden->settings.ntype))
        gebunden(kunden, n(A::kTable), A::art_nadrid, QStringLiteral("kunden"));
    else
        kunden->setEnabled(false);
    ag->addWidget(kunden, 5, 1);
    nichtMehrVerwenden = gebunden(new ui::BaseCheckBox(QStringLiteral("nicht mehr verwenden"), art), n(A::kTable),
                                  A::art_lerledigt, QStringLiteral("Check1"));
    ag->addWidget(nichtMehrVerwenden, 5, 2, 1, 2);
    return art;
}

// Material, machine, plate and part.
QGroupBox* LaserkalkSeite::materialAnlegen() {
    auto* kopf = new QGroupBox(QStringLiteral("Material und Maschine"), this);
    auto* k = new QGridLayout(kopf);
    material = new QComboBox(kopf);
    material->setObjectName(QStringLiteral("artikel"));
    maschine = new QComboBox(kopf);
    maschine->setObjectName(QStringLiteral("Basecombo4"));
    format = new QComboBox(kopf);
    format->setObjectName(QStringLiteral("format"));
    // The quantity is no feldBox and so not in boxen_: its text goes through mengeEingabe, and
    // anzeigen sets it from teil_->menge().
    anzahl = new QLineEdit(kopf);
    anzahl->setObjectName(QStringLiteral("Anzahl1"));
    anzahl->setMaximumWidth(90);
    anzahl->setAlignment(Qt::AlignRight);
    k->addWidget(new QLabel(QStringLiteral("Material"), kopf), 0, 0);
    k->addWidget(material, 0, 1, 1, 3);
    k->addWidget(werkstoffAnlegen(*kopf), 5, 0, 1, 4);
    k->addWidget(new QLabel(QStringLiteral("Maschine"), kopf), 1, 0);
    k->addWidget(maschine, 1, 1);
    k->addWidget(new QLabel(QStringLiteral("Stdsatz"), kopf), 1, 2);
    k->addWidget(feldBox(M::mar_nstdsatz, QStringLiteral("stdsatz")), 1, 3);
    k->addWidget(new QLabel(QStringLiteral("Format"), kopf), 2, 0);
    k->addWidget(format, 2, 1);
    k->addWidget(new QLabel(QStringLiteral("Tafelmaße"), kopf), 2, 2);
    auto* tafel = new QHBoxLayout;
    tafel->addWidget(feldBox(M::mar_nplatteb, QStringLiteral("platteb")));
    tafel->addWidget(feldBox(M::mar_nplatteh, QStringLiteral("platteh")));
    k->addLayout(tafel, 2, 3);
    k->addWidget(new QLabel(QStringLiteral("Breite"), kopf), 3, 0);
    k->addWidget(feldBox(M::mar_nb, QStringLiteral("b")), 3, 1);
    k->addWidget(new QLabel(QStringLiteral("Länge"), kopf), 3, 2);
    k->addWidget(feldBox(M::mar_nh, QStringLiteral("h")), 3, 3);
    k->addWidget(new QLabel(QStringLiteral("Stückzahl"), kopf), 4, 0);
    k->addWidget(anzahl, 4, 1);
    k->addWidget(new QLabel(QStringLiteral("Zugabe"), kopf), 4, 2);
    auto* zug = new QHBoxLayout;
    zug->addWidget(feldBox(M::mar_nzugabe, QStringLiteral("zugabe")));
    zug->addWidget(feldBox(M::mar_nzugabe2, QStringLiteral("zugabe2")));
    k->addLayout(zug, 4, 3);
    return kopf;
}

// Thickness, grade and surface, shown while the material follows them.
QWidget* LaserkalkSeite::werkstoffAnlegen(QGroupBox& kopf) {
    staerkeWerkstoffOberflaeche = new QWidget(&kopf);
    staerkeWerkstoffOberflaeche->setObjectName(QStringLiteral("ContainerStärkeWerstoffOberfläche"));
    auto* swo = new QHBoxLayout(staerkeWerkstoffOberflaeche);
    swo->setContentsMargins(0, 0, 0, 0);
    werkstoff = new QComboBox(staerkeWerkstoffOberflaeche);
    werkstoff->setObjectName(QStringLiteral("werkstoff"));
    oberflaeche = new QComboBox(staerkeWerkstoffOberflaeche);
    oberflaeche->setObjectName(QStringLiteral("oberfläche"));
    swo->addWidget(new QLabel(QStringLiteral("Stärke"), staerkeWerkstoffOberflaeche));
    swo->addWidget(feldBox(M::mar_ndick, QStringLiteral("staerke")));
    swo->addWidget(new QLabel(QStringLiteral("Werkstoff"), staerkeWerkstoffOberflaeche));
    swo->addWidget(werkstoff, 1);
    swo->addWidget(new QLabel(QStringLiteral("Oberfläche"), staerkeWerkstoffOberflaeche));
    swo->addWidget(oberflaeche, 1);
    // Hidden until the first aktivieren, which shows the container if teil_->keinBasismaterial()
    // holds after init.
    staerkeWerkstoffOberflaeche->hide();
    return staerkeWerkstoffOberflaeche;
}

// The contours: drillings, cut-outs, outer contour and diameters, each with its speed.
QGroupBox* LaserkalkSeite::konturenAnlegen() {
    auto* kont = new QGroupBox(QStringLiteral("Konturen"), this);
    auto* c = new QGridLayout(kont);
    c->setVerticalSpacing(2);
    int row = 0;
    c->addWidget(new QLabel(QStringLiteral("Anzahl"), kont), row, 1);
    c->addWidget(new QLabel(QStringLiteral("Ø / Breite"), kont), row, 2);
    c->addWidget(new QLabel(QStringLiteral("Länge"), kont), row, 3);
    ++row;
    // The arrays belong together by index: the first drilling takes nanz1, ndu1 and ns1. Column 3
    // stays empty in these rows, as a hole has a diameter and no length.
    const char* anz[] = {M::mar_nanz1, M::mar_nanz2, M::mar_nanz3, M::mar_nanz4};
    const char* du[] = {M::mar_ndu1, M::mar_ndu2, M::mar_ndu3, M::mar_ndu4};
    const char* sl[] = {M::mar_ns1, M::mar_ns2, M::mar_ns3, M::mar_ns4};
    for (int i = 0; i < 4; ++i, ++row) {
        c->addWidget(new QLabel(QStringLiteral("Bohrungen %1").arg(i + 1), kont), row, 0);
        c->addWidget(feldBox(anz[i], QStringLiteral("txtMar_nanz%1").arg(i + 1)), row, 1);
        c->addWidget(feldBox(du[i], QStringLiteral("txtMar_ndu%1").arg(i + 1)), row, 2);
        c->addWidget(geschwindigkeit(sl[i]), row, 4);
    }
    const char* aanz[] = {M::mar_nanz1a, M::mar_nanz2a, M::mar_nanz3a};
    const char* ab[] = {M::mar_nb1, M::mar_nb2, M::mar_nb3};
    const char* ah[] = {M::mar_nh1, M::mar_nh2, M::mar_nh3};
    const char* as[] = {M::mar_ns1a, M::mar_ns2a, M::mar_ns3a};
    for (int i = 0; i < 3; ++i, ++row) {
        c->addWidget(new QLabel(i == 0 ? QStringLiteral("Durchbrüche, Langlöcher") : QString(), kont), row, 0);
        c->addWidget(feldBox(aanz[i], QStringLiteral("txtMar_nanz%1a").arg(i + 1)), row, 1);
        c->addWidget(feldBox(ab[i], QStringLiteral("txtMar_nb%1").arg(i + 1)), row, 2);
        c->addWidget(feldBox(ah[i], QStringLiteral("txtMar_nh%1").arg(i + 1)), row, 3);
        c->addWidget(geschwindigkeit(as[i]), row, 4);
    }
    c->addWidget(new QLabel(QStringLiteral("Außenkontur"), kont), row, 0);
    c->addWidget(feldBox(M::mar_nb4, QStringLiteral("txtMar_nb4")), row, 2);
    c->addWidget(feldBox(M::mar_nh4, QStringLiteral("txtMar_nh4")), row, 3);
    // row++ sits in the last call for each line, so the calls before it still use that line's row.
    c->addWidget(geschwindigkeit(M::mar_ns4a), row++, 4);
    c->addWidget(new QLabel(QStringLiteral("Ø Außen"), kont), row, 0);
    c->addWidget(feldBox(M::mar_ndu5, QStringLiteral("txtMar_ndu5")), row, 2);
    c->addWidget(geschwindigkeit(M::mar_ns5), row++, 4);
    c->addWidget(new QLabel(QStringLiteral("Ø Innen"), kont), row, 0);
    c->addWidget(feldBox(M::mar_ndu6, QStringLiteral("txtmar_ndu6")), row, 2);
    c->addWidget(geschwindigkeit(M::mar_ns6), row++, 4);
    c->addWidget(new QLabel(QStringLiteral("Schnittlänge ges."), kont), row, 0);
    c->addWidget(feldBox(M::mar_nges, QStringLiteral("txtMar_nges")), row, 2);
    c->addWidget(geschwindigkeit(M::mar_ns5a), row++, 4);
    c->addWidget(new QLabel(QStringLiteral("Anstichwege"), kont), row, 0);
    // The lead-in path has no speed of its own. rechnen adds it to each drilling and to the two
    // diameters, at the speed chosen there.
    c->addWidget(feldBox(M::mar_nwege, QStringLiteral("Basetextbox8")), row++, 2);
    return kont;
}

// Further work steps: the time unit and the grid of steps.
QGroupBox* LaserkalkSeite::arbeitsschritteAnlegen() {
    auto* weitere = new QGroupBox(QStringLiteral("Weitere Arbeitsschritte"), this);
    auto* w = new QVBoxLayout(weitere);
    auto* einheiten = new QHBoxLayout;
    einheit = new QButtonGroup(weitere);
    // The button ids 1, 2 and 3 are the unit codes that setEinheit takes, that the setting
    // "minstd" stores and that lohnZeigen turns into a column title, so the order of this list
    // must not change.
    int nr = 1;
    for (const char* e : {"Min.", "Std.", "Sek."}) {
        auto* r = new QRadioButton(QString::fromUtf8(e), weitere);
        einheit->addButton(r, nr++);
        einheiten->addWidget(r);
    }
    einheiten->addStretch(1);
    w->addLayout(einheiten);
    // The columns are step, time, set-up and rate; the cellChanged handler and lohnZeigen rely on
    // this order.
    lohn = new QTableWidget(0, 4, weitere);
    lohn->setObjectName(QStringLiteral("Basegrid2"));
    lohn->verticalHeader()->hide();
    lohn->setColumnWidth(0, 200);
    w->addWidget(lohn);
    return weitere;
}

// "Berechnung": the cost lines, then the totals; the override fields are reached by click only.
QGroupBox* LaserkalkSeite::berechnungAnlegen() {
    auto* rech = new QGroupBox(QStringLiteral("Berechnung"), this);
    auto* g = new QGridLayout(rech);
    g->setVerticalSpacing(2);
    g->setHorizontalSpacing(3);
    // One grid object goes by reference through both builders, so the total lines continue at the
    // row where the cost lines stopped.
    Rechenraster r{rech, g};
    kostenzeilenAnlegen(r);
    summenzeilenAnlegen(r);
    // box() can find these two fields only once kostenzeilenAnlegen has created them, so the loop
    // has to follow it.
    for (const char* f : {M::mar_ngew, M::mar_nschneiden})
        box(f)->setFocusPolicy(Qt::ClickFocus);
    return rech;
}

// Cutting, piercing, pulsing, set-up, program, material, parts per plate and gas.
void LaserkalkSeite::kostenzeilenAnlegen(Rechenraster& r) {
    // The line reads as a formula: 12,00 m / 4 m/min = 3,00 min, times 1,50 €/min gives 4,50 € per
    // part. es1a shows the computed time; es1 beside it takes a typed one, which then replaces it
    // in the cost.
    r.zeile(QStringLiteral("Schneiden 1"),
            {figurLabel(QStringLiteral("s1")), r.einheit("m /"), feldBox(M::mar_ngeschw1, QStringLiteral("l1")),
             r.einheit("m / min ="), figurLabel(QStringLiteral("es1a")), feldBox(M::mar_nschneiden, QStringLiteral("es1")),
             r.einheit("min *"), figurLabel(QStringLiteral("satz1")), r.einheit("€ / min =")},
            figurLabel(QStringLiteral("ks1")));
    // The second speed has no typed time, so a null entry holds that column.
    r.zeile(QStringLiteral("Schneiden 2"),
            {figurLabel(QStringLiteral("s2")), r.einheit("m /"), feldBox(M::mar_ngeschw2, QStringLiteral("l2")),
             r.einheit("m / min ="), figurLabel(QStringLiteral("es2")), nullptr, r.einheit("min *"),
             figurLabel(QStringLiteral("satz2")), r.einheit("€ / min =")},
            figurLabel(QStringLiteral("ks2")));
    // anz is the count from rechnen: all drillings and cut-outs, plus one for each other contour
    // present. 24 pierces of 0.5 s make 0,20 min.
    r.zeile(QStringLiteral("Anstich"),
            {figurLabel(QStringLiteral("anz")), r.einheit("*"), feldBox(M::mar_nanstech, QStringLiteral("a1")),
             r.einheit("s / 60  ="), figurLabel(QStringLiteral("ea1")), nullptr, r.einheit("min *"),
             feldBox(M::mar_nanstech2, QStringLiteral("pa")), r.einheit("€ / min")},
            figurLabel(QStringLiteral("kpa")));
    r.zeile(QStringLiteral("Anpulsen"),
            {feldBox(M::mar_nanpuls, QStringLiteral("a2")), r.einheit("s *"), feldBox(M::mar_nanpulsm, QStringLiteral("anz2")),
             r.einheit("/ 60  ="), figurLabel(QStringLiteral("ea2")), nullptr, r.einheit("min *"),
             feldBox(M::mar_nanpuls2, QStringLiteral("pa2")), r.einheit("€ / min")},
            figurLabel(QStringLiteral("kpa2")));
    // manz1 is the number of pieces per set-up, which can be lower than the quantity: 30 min / 120
    // pieces = 0,25 min. The cost in kr is worked out from the full set-up time and the hourly
    // rate, not from the rounded minutes shown in between.
    r.zeile(QStringLiteral("Rüstzeit"),
            {feldBox(M::mar_nrzeit, QStringLiteral("rzeit")), r.einheit("min /"), feldBox(M::mar_nst2, QStringLiteral("manz1")),
             r.einheit("Stk ="), figurLabel(QStringLiteral("rz1")), nullptr, r.einheit("min *"),
             feldBox(M::mar_nrk, QStringLiteral("r")), r.einheit("€ / Std")},
            figurLabel(QStringLiteral("kr")));
    // While this is ticked, the programming cost stays 0 in rechnen, so neither this line nor the
    // sum contains it.
    ausweisen = new QCheckBox(QStringLiteral("ausweisen"), r.gruppe);
    ausweisen->setObjectName(QStringLiteral("chkMar_lgesond"));
    r.zeile(QStringLiteral("Programm"),
            {feldBox(M::mar_npk, QStringLiteral("p")), r.einheit("€ /"), figurLabel(QStringLiteral("manz3")), r.einheit("Stk"),
             ausweisen},
            figurLabel(QStringLiteral("kp")));
    // A plate of 23,550 kg with 12 parts proposes 1,96 kg in ema. em is the weight field of the
    // record, where a typed weight can take the place of the proposal.
    r.zeile(QStringLiteral("Material"),
            {figurLabel(QStringLiteral("m")), r.einheit("kg /"), figurLabel(QStringLiteral("manz2")), r.einheit("Stk ="),
             figurLabel(QStringLiteral("ema")), feldBox(M::mar_ngew, QStringLiteral("em")), r.einheit("kg *"),
             feldBox(M::mar_npreis, QStringLiteral("pm")), r.einheit("€ / kg ")},
            figurLabel(QStringLiteral("km")));
    // The proposed count multiplies whole parts only, so 5,8 * 3,2 leads to 15 pieces and not to
    // 18. The line carries no cost of its own, hence the null at the end.
    r.zeile(QStringLiteral("Anzahl X * Y   =    Stück/Tafel "),
            {figurLabel(QStringLiteral("x")), r.einheit("*"), figurLabel(QStringLiteral("y")), r.einheit("="),
             feldBox(M::mar_nstueck, QStringLiteral("manz"))},
            nullptr);
    r.zeile(QStringLiteral("Gaskosten"),
            {figurLabel(QStringLiteral("gaskosten")), r.einheit("Liter /"), figurLabel(QStringLiteral("manz4")),
             r.einheit("Stk ="), figurLabel(QStringLiteral("gz1")), nullptr, r.einheit("Liter*"),
             feldBox(M::mar_ngaspreis, QStringLiteral("g")), r.einheit("€/Liter ")},
            figurLabel(QStringLiteral("kg")));
}

// Further times, the subtotal, the surcharges, the sum and the total time.
void LaserkalkSeite::summenzeilenAnlegen(Rechenraster& r) {
    // The percentages act in the order of these lines: distribution time on the time costs, the
    // material surcharge on the material, then zuschlag and skonto on the running total. The
    // amount in the "+" line is added after them.
    r.zeile(QStringLiteral("Weitere Zeiten"), {}, figurLabel(QStringLiteral("Nach1")));
    r.zeile(QStringLiteral("Zwischensumme   ="), {}, figurLabel(QStringLiteral("zwsum")));
    r.zeile(QStringLiteral("Verteilzeit"), {feldBox(M::mar_nvt1, QStringLiteral("vt1")), r.einheit("%")},
            figurLabel(QStringLiteral("vt2")));
    r.zeile(QStringLiteral("Materialaufschlag"), {feldBox(M::mar_nmatauf, QStringLiteral("matauf")), r.einheit("%")},
            figurLabel(QStringLiteral("matauf2")));
    // This rate is a label and not a box: it cannot be typed here, and anzeigen takes it from
    // teil_->eingaben().
    r.zeile(QStringLiteral("Zuschlag"), {figurLabel(QStringLiteral("zuschlag")), r.einheit("%")},
            figurLabel(QStringLiteral("zuschlag2")));
    r.zeile(QStringLiteral("Skonto"), {feldBox(M::mar_nskonto, QStringLiteral("skonto")), r.einheit("%")},
            figurLabel(QStringLiteral("skonto2")));
    auto* bezzusch = gebunden(new ui::BaseTextBox(r.gruppe), n(M::kTable), M::mar_cbezzusch, QStringLiteral("bezzusch"));
    // The text for the extra amount spans five columns, which zeile cannot do. It is therefore
    // placed first, and the zeile call after it completes the same row and moves on.
    r.g->addWidget(bezzusch, r.row, 1, 1, 5);
    r.zeile(QStringLiteral("+"), {}, feldBox(M::mar_nzusch, QStringLiteral("zusch")));
    r.zeile(QStringLiteral("Summe    ="), {}, figurLabel(QStringLiteral("sum1")));
    // The null entries push the second caption to column 8, close to its figure in column 10. That
    // figure is a duration such as 2'30'', so no "€/Stk" follows it.
    r.zeile(QStringLiteral("Gesamtzeit"),
            {figurLabel(QStringLiteral("geszeit")), r.einheit("min"), nullptr, nullptr, nullptr, nullptr, nullptr,
             new QLabel(QStringLiteral("Schneidzeit / Stück"), r.gruppe)},
            figurLabel(QStringLiteral("ezeit")), false);
}

// "Übernehmen", the two hidden transfers into the bill of material and "Standardwerte".
void LaserkalkSeite::knoepfeAnlegen(QVBoxLayout& rechts) {
    auto* knoepfe = new QHBoxLayout;
    uebernehmenKnopf = new QPushButton(QStringLiteral("Übernehmen"), this);
    uebernehmenKnopf->setObjectName(QStringLiteral("Basebutton2"));
    auto* zeitKnopf = new QPushButton(QStringLiteral("Stückliste "), this);
    zeitKnopf->setObjectName(QStringLiteral("Basebutton1"));
    zeitKnopf->setToolTip(QStringLiteral("Zeit in Stückliste übernehmen"));
    auto* mengeKnopf = new QPushButton(QStringLiteral("Stückliste"), this);
    mengeKnopf->setObjectName(QStringLiteral("Basebutton3"));
    mengeKnopf->setToolTip(QStringLiteral("Menge in Stückliste übernehmen"));
    auto* standard = new QPushButton(QStringLiteral("Standardwerte"), this);
    standard->setObjectName(QStringLiteral("Basebutton4"));
    knoepfe->addWidget(uebernehmenKnopf);
    knoepfe->addWidget(zeitKnopf);
    knoepfe->addWidget(mengeKnopf);
    knoepfe->addWidget(standard);
    knoepfe->addStretch(1);
    rechts.addLayout(knoepfe);
    zeitKnopf->setVisible(false);
    mengeKnopf->setVisible(false);
    connect(uebernehmenKnopf, &QPushButton::clicked, this, &LaserkalkSeite::uebernehmenKlick);
    connect(standard, &QPushButton::clicked, this, [this] {
        teil_->standardwerte();
        neu();
    });
    connect(zeitKnopf, &QPushButton::clicked, this, [this] { teil_->zeitInStueckliste(); });
    connect(mengeKnopf, &QPushButton::clicked, this, [this] { teil_->mengeInStueckliste(); });
}

// What choosing and typing in the header, the material lists and the work-step grid does.
void LaserkalkSeite::verbinden() {
    // QComboBox::activated comes only from the user's choice and not from setCurrentIndex in
    // anzeigen, so the list handlers here need no fuellt_ test. The item data is the record id,
    // with 0 for the empty first entry.
    for (QComboBox* c : {werkstoff, oberflaeche})
        connect(c, &QComboBox::activated, this, [this, c](int i) {
            teil_->setFeld(c == werkstoff ? M::mar_nwerid : M::mar_nobfid, Decimal(c->itemData(i).toLongLong()));
            // The grade or surface must be stored before the material is determined again, and neu
            // has to come after that so the costs use the material found.
            teil_->refreshmaterial();
            neu();
        });
    // editingFinished also fires when the box is merely left, and there is no isModified test as
    // in feldBox, so passing through the quantity recomputes too.
    connect(anzahl, &QLineEdit::editingFinished, this, [this] { mengeEingabe(anzahl->text()); });
    connect(material, &QComboBox::activated, this, [this](int i) {
        teil_->materialEintragen(material->itemData(i).toLongLong());
        neu();
    });
    connect(maschine, &QComboBox::activated, this, [this](int i) {
        teil_->maschineEintragen(maschine->itemData(i).toLongLong());
        neu();
    });
    connect(format, &QComboBox::activated, this, [this](int i) {
        teil_->formatWaehlen(format->itemData(i).toLongLong());
        neu();
    });
    connect(ausweisen, &QCheckBox::toggled, this, [this](bool an) {
        // toggled also fires when anzeigen changes the tick. Without this test that would write
        // the record again and start a redraw inside the redraw.
        if (fuellt_)
            return;
        zugriff::setze(*kontext_.form.session().cursor(QStringLiteral("masartikel")), M::mar_lgesond, db::Value(an));
        neu();
    });
    connect(kunden, &ui::BaseComboText::changeRaised, this, [this] {
        // The return value of kundeSkonto decides whether the figures have to be recomputed for
        // the new customer.
        if (!fuellt_ && teil_->kundeSkonto(kunden->value()))
            neu();
    });
    if (abmessungenKnopf)
        connect(abmessungenKnopf, &QPushButton::clicked, this, [this] {
            // The text form works on the artzusatz field itself, past the box on this page, so the
            // redraw through neu is needed to show the new text.
            nav::openEntryForm({QStringLiteral("text"), {n(F::artzusatz::kTable) + u'.' + n(F::artzusatz::arz_cabmess)}, true, false});
            kontext_.form.activateWindow();
            neu();
        });
    lohnVerbinden();
}

// The work-step grid: the time unit, a typed time or rate, the remark by double click and as tip.
void LaserkalkSeite::lohnVerbinden() {
    // idClicked answers clicks only, so the setChecked call in aktivieren does not write the
    // setting again. The costs stay as they are; only the grid is redrawn in the new unit.
    connect(einheit, &QButtonGroup::idClicked, this, [this](int id) {
        frame::savesetting(QStringLiteral("minstd"), QString::number(id));
        teil_->setEinheit(id);
        lohnZeigen();
    });
    connect(lohn, &QTableWidget::cellChanged, this, [this](int r, int col) {
        // Filling the grid fires cellChanged as well, which fuellt_ filters out. Column 0 is the
        // step's name and holds no number.
        if (fuellt_ || col < 1 || r >= int(teil_->lohnZeilen().size()))
            return;
        const std::optional<Decimal> v = zahlAus(lohn->item(r, col)->text());
        // The cell already shows the rejected text, so the grid is redrawn from the unchanged
        // lines.
        if (!v || v->sign() < 0) {
            frame::basemsgbox(QStringLiteral("Bitte eine Zahl von 0 an eingeben."), frame::ButtonsOk | frame::IconExclamation,
                              QStringLiteral("mivo"));
            lohnZeigen();
            return;
        }
        // The value has to be in the line before addlohn runs, because addlohn is given only the
        // row index.
        LohnZeile& z = teil_->lohn()[std::size_t(r)];
        (col == 1 ? z.te : col == 2 ? z.ruesten : z.satz) = *v;
        teil_->addlohn(r);
        anzeigen();
    });
    connect(lohn, &QTableWidget::cellDoubleClicked, this, [this](int r, int col) {
        if (col >= 1)
            bemerkungBearbeiten(r);
    });
    connect(lohn, &QTableWidget::currentCellChanged, this, [this](int r) {
        // r is -1 when no cell is current, as in an empty grid; the tip is then cleared.
        const auto& zeilen = teil_->lohnZeilen();
        lohn->setToolTip(r >= 0 && r < int(zeilen.size()) ? zeilen[std::size_t(r)].bemerkung.trimmed() : QString());
    });
}

// Defined here, where Blechteil is a complete type, which destroying the pointer teil_ requires.
LaserkalkSeite::~LaserkalkSeite() = default;

// Serves controls that the form's binder connects to a table field. Each one is also entered in
// gebunden_, because anzeigen refreshes from that list; a control bound without it would keep its
// old content after a redraw. The same pointer is returned so that the caller can place it in a
// layout at once.
template <class Control>
Control* LaserkalkSeite::gebunden(Control* c, const QString& alias, const char* feld, const QString& name) {
    c->setObjectName(name);
    kontext_.form.binder().bind(*c, alias, n(feld));
    gebunden_.push_back(c);
    return c;
}

// A step without a remark source has nothing to edit. Otherwise the text form works on that
// source, bemerkungUebernehmen then takes the result into the line, and only after that is the
// grid rebuilt, so that its tips show the new remark.
void LaserkalkSeite::bemerkungBearbeiten(int zeile) {
    const QString quelle = teil_->bemerkungsQuelle(zeile);
    if (quelle.isEmpty())
        return;
    nav::openEntryForm({QStringLiteral("text"), {quelle}, true, false});
    teil_->bemerkungUebernehmen(zeile);
    anzeigen();
    lohnZeigen();
    lohn->setCurrentCell(zeile, 1);
}

// Creates the box for one numeric field of the laser record and enters it in boxen_, from where
// anzeigen fills it. The handler keeps the pointer feld and not a copy of the text, so callers
// must pass names that live as long as the page, as the field constants do.
QLineEdit* LaserkalkSeite::feldBox(const char* feld, const QString& name) {
    auto* e = new QLineEdit(this);
    e->setObjectName(name);
    e->setMaximumWidth(75);
    e->setMinimumWidth(50);
    e->setAlignment(Qt::AlignRight);
    const QString f = n(feld);
    boxen_.insert(f, e);
    connect(e, &QLineEdit::editingFinished, this, [this, e, feld] {
        // setText clears the modified flag, so only text typed by the user gets through. The flag
        // is reset before eingabe is called, because a message box shown there takes the focus and
        // can fire editingFinished a second time.
        if (!fuellt_ && e->isModified()) {
            e->setModified(false);
            // Accepted input recomputes; refused input only redraws, which puts the stored value
            // back into the box.
            if (eingabe(feld, e->text()))
                neu();
            else
                anzeigen();
        }
    });
    return e;
}

// Unlike feldBox this writes to the article itself and starts no recomputation, since the header
// texts and the sales price are not inputs of rechnen.
QLineEdit* LaserkalkSeite::artikelBox(const char* feld, const QString& name) {
    auto* e = new QLineEdit(this);
    e->setObjectName(name);
    kopf_.insert(n(feld), e);
    connect(e, &QLineEdit::editingFinished, this, [this, e, feld] {
        if (fuellt_ || !e->isModified())
            return;
        e->setModified(false);
        // The article cursor belongs to the form's session and may stand on another record, so it
        // is positioned first. If the article is not found, nothing is written.
        db::Cursor* c = kontext_.form.session().cursor(n(A::kTable));
        if (!c || !c->locateById(kontext_.artnid))
            return;
        const int i = c->fieldIndex(n(feld));
        // The column type decides: character and memo columns take the text as typed, with a memo
        // wrapped in its own kind of value, and the remaining types are read as a number below.
        if (c->fields()[std::size_t(i)].type == db::FieldType::Character || c->fields()[std::size_t(i)].type == db::FieldType::Memo) {
            zugriff::setze(*c, feld, c->fields()[std::size_t(i)].type == db::FieldType::Memo ? db::Value::memo(e->text())
                                                                                                : db::Value(e->text()));
            return;
        }
        const std::optional<Decimal> v = zahlAus(e->text());
        if (!v || v->sign() < 0 || !zugriff::passt(*c, feld, *v)) {
            frame::basemsgbox(QStringLiteral("„%1“ ist kein gültiger Preis.").arg(e->text().trimmed()),
                              frame::ButtonsOk | frame::IconExclamation, QStringLiteral("mivo"));
            // Nothing was written, so the redraw brings back the stored price.
            anzeigen();
            return;
        }
        zugriff::setzeZahl(*c, feld, *v);
    });
    return e;
}

// The name is both the object name and the key in figuren_, so it must be unique on the page.
QLabel* LaserkalkSeite::figurLabel(const QString& name) {
    auto* l = new QLabel(this);
    l->setObjectName(name);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setMinimumWidth(55);
    l->setFrameShape(QFrame::StyledPanel);
    figuren_.insert(name, l);
    return l;
}

// Shows one contour's speed as two buttons. The group is stored under the field name so that
// anzeigen can set the buttons from the record, where 0 stands for no speed.
QWidget* LaserkalkSeite::geschwindigkeit(const char* feld) {
    auto* box = new QWidget(this);
    auto* l = new QHBoxLayout(box);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(1);
    auto* gruppe = new QButtonGroup(box);
    for (int k = 1; k <= 2; ++k) {
        auto* b = new QToolButton(box);
        b->setText(QString::number(k));
        b->setCheckable(true);
        gruppe->addButton(b, k);
        l->addWidget(b);
    }
    l->addStretch(1);
    // An exclusive group would not let the checked button be released, neither by a second click
    // nor by anzeigen when the speed is 0. That no more than one stays checked is ensured by the
    // redraw instead.
    gruppe->setExclusive(false);
    geschw_.insert(n(feld), gruppe);
    // A click chooses the speed; clicking the chosen one again leaves the contour uncut.
    connect(gruppe, &QButtonGroup::idClicked, this, [this, feld](int id) {
        if (fuellt_)
            return;
        // With 1 stored, a click on 1 stores 0 and a click on 2 stores 2. Qt has already toggled
        // the clicked button by then, so neu has to set both from the record again.
        teil_->setFeld(feld, teil_->feld(feld) == Decimal(id) ? Decimal() : Decimal(id));
        neu();
    });
    return box;
}

// Checks one typed field and stores it. false means that nothing was stored and the caller has to
// restore the box. All refusals come before the first write, so a rejected value triggers none of
// the follow-up changes.
bool LaserkalkSeite::eingabe(const char* feld, const QString& text) {
    const std::optional<Decimal> v = zahlAus(text);
    if (!v) {
        frame::basemsgbox(QStringLiteral("„%1“ ist keine Zahl.").arg(text.trimmed()), frame::ButtonsOk | frame::IconExclamation,
                          QStringLiteral("mivo"));
        return false;
    }
    if (v->sign() < 0) {
        frame::basemsgbox(QStringLiteral("Maße, Geschwindigkeiten, Zugaben und Stückzahlen dürfen nicht negativ sein."),
                          frame::ButtonsOk | frame::IconExclamation, QStringLiteral("mivo"));
        return false;
    }
    const QString f = n(feld);
    // The same limit as in eingabeFehler. Refusing the value here keeps it out of the record,
    // where rechnen would throw on it.
    if (f == n(M::mar_nskonto) && *v >= Decimal(100)) {
        frame::basemsgbox(QStringLiteral("Skonto muss unter 100 % liegen"), frame::ButtonsOk | frame::IconExclamation,
                          QStringLiteral("mivo"));
        return false;
    }
    // The hourly rate is left entirely to stundensatzVerlassen; the early return keeps setFeld and
    // the follow-ups below from running for it.
    if (f == n(M::mar_nstdsatz)) {
        teil_->stundensatzVerlassen(*v);
        return true;
    }
    teil_->setFeld(feld, *v);
    if (teilgroesse(f))
        teil_->teilgroesseGetippt();
    // The two part sizes are carried over into the "Außenkontur" boxes and replace what stood
    // there. This happens only when a size is typed, so the contour can still be changed on its
    // own afterwards.
    if (f == n(M::mar_nb))
        teil_->setFeld(M::mar_nh4, *v);
    if (f == n(M::mar_nh))
        teil_->setFeld(M::mar_nb4, *v);
    // A round part takes its outer diameter as width and length: 120 makes it 120 by 120 on the
    // plate. setFeld is called directly, so the outer contour is not filled along with it.
    if (f == n(M::mar_ndu5)) {
        teil_->setFeld(M::mar_nb, *v);
        teil_->setFeld(M::mar_nh, *v);
    }
    // mar_nvt2 is zero while the weight follows the computed value, which anzeigen shows in
    // italics. A different number of pieces changes the weight per part, so a weight typed earlier
    // gives way to the proposal again.
    if (f == n(M::mar_nstueck) || f == n(M::mar_nst2))
        teil_->setFeld(M::mar_nvt2, Decimal());
    if (f == n(M::mar_ngew))
        teil_->gewichtGetippt();
    if (f == n(M::mar_nschneiden))
        teil_->zeitGetippt();
    // The thickness is one of the things a material is found by, so the material is determined
    // again before the caller recomputes.
    if (f == n(M::mar_ndick))
        teil_->refreshmaterial();
    // This rate and the distribution time below are also kept as local settings, beyond the
    // current article. They are written with a decimal point, not with the comma the page
    // displays.
    if (f == n(M::mar_nmatauf))
        frame::savesetting(QStringLiteral("mataufschlag"), v->normalized().toString());
    if (f == n(M::mar_nvt1))
        frame::savesetting(QStringLiteral("verteilzeit1"), v->normalized().toString());
    return true;
}

void LaserkalkSeite::mengeEingabe(const QString& text) {
    // 0 is a valid quantity here: rechnen then uses 1 wherever it needs a divisor, while the total
    // time and the gas come out as 0.
    const std::optional<Decimal> v = zahlAus(text);
    if (!v || v->sign() < 0) {
        frame::basemsgbox(QStringLiteral("Bitte eine Stückzahl von 0 an eingeben."), frame::ButtonsOk | frame::IconExclamation,
                          QStringLiteral("mivo"));
        anzeigen();
        return;
    }
    teil_->mengeVerlassen(*v);
    neu();
}

void LaserkalkSeite::uebernehmenKlick() {
    // The fields are collected before uebernahme runs, so the colours show the state at the moment
    // of the click. They are only a hint: the transfer goes ahead even if some are marked red.
    const QStringList null = teil_->nullFelder();
    // Only the fields named in this condition are coloured. White is set explicitly, so that a
    // field filled since the last click loses its red.
    for (auto it = boxen_.begin(); it != boxen_.end(); ++it)
        if (it.key() == n(M::mar_nanstech) || it.key() == n(M::mar_nrk) || it.key() == n(M::mar_npk) ||
            it.key() == n(M::mar_nmatauf) || it.key() == n(M::mar_nstdsatz) || it.key() == n(M::mar_nb) ||
            it.key() == n(M::mar_nh) || it.key() == n(M::mar_ngeschw1) || it.key() == n(M::mar_ngeschw2) ||
            it.key() == n(M::mar_nstueck) || it.key() == n(M::mar_nanstech2) || it.key() == n(M::mar_npreis))
            it.value()->setStyleSheet(null.contains(it.key()) ? QStringLiteral("background: #ff8080;")
                                                              : QStringLiteral("background: white;"));
    teil_->uebernahme();
    anzeigen();
}

void LaserkalkSeite::listenFuellen() {
    fuellt_ = true;
    db::Database& db = kontext_.form.session().database();
    // The list offers articles with at least one link to a cutting-parameter row that still
    // exists. Here and in the other lists an empty entry with id 0 comes first, to which anzeigen
    // falls back when a stored id is not found.
    material->clear();
    material->addItem(QString(), 0);
    // %1 stands several times in the statement; the single arg call replaces each of them with the
    // database's literal for false.
    QSqlQuery q = db.exec(db::sqlText(u"SELECT {}, {} FROM {} WHERE {} = 0 AND row_deleted = %1 AND {} IN (SELECT l.{} FROM {} l "
                                      u"JOIN {} p ON p.{} = l.{} WHERE l.row_deleted = %1 AND p.row_deleted = %1) ORDER BY {}",
                                      A::art_nid, A::art_ckbez, A::kTable, A::art_nfert, A::art_nid, F::artschneid::asc_nartid,
                                      F::artschneid::kTable, F::martikel::kTable, F::martikel::ma2_nid,
                                      F::artschneid::asc_nma2id, A::art_ckbez)
                              .arg(db.falseLiteral()));
    while (q.next())
        material->addItem(q.value(1).toString().trimmed(), q.value(0).toLongLong());
    format->clear();
    format->addItem(QString(), 0);
    QSqlQuery p = db.exec(db::sqlText(u"SELECT {}, {} FROM {} WHERE row_deleted = %1 ORDER BY {}", F::plattenformat::plt_nid,
                                      F::plattenformat::plt_cbez, F::plattenformat::kTable, F::plattenformat::plt_cbez)
                              .arg(db.falseLiteral()));
    while (p.next())
        format->addItem(p.value(1).toString().trimmed(), p.value(0).toLongLong());
    auto liste = [&db](QComboBox* c, const char* table, const char* id, const char* name) {
        c->clear();
        c->addItem(QString(), 0);
        QSqlQuery q = db.exec(db::sqlText(u"SELECT {}, {} FROM {} WHERE row_deleted = %1 ORDER BY {}", id, name, table, name)
                                  .arg(db.falseLiteral()));
        while (q.next())
            c->addItem(q.value(1).toString().trimmed(), q.value(0).toLongLong());
    };
    liste(werkstoff, F::werkstoff::kTable, F::werkstoff::wer_nid, F::werkstoff::wer_cbez);
    liste(oberflaeche, F::oberflaeche::kTable, F::oberflaeche::obf_nid, F::oberflaeche::obf_cbez);
    fuellt_ = false;
}

// On the first activation the lists and the unit are set up before init, and what is visible is
// decided after it. Later activations keep the lists and only call lohn() and berechnen(). Both
// ways end with a redraw of the figures and of the grid.
void LaserkalkSeite::aktivieren(bool erstes) {
    if (erstes) {
        listenFuellen();
        // Unit 1, minutes, applies until another one has been stored. The button is looked up by
        // the unit that teil_ reports back, and a code without a button checks none.
        const int minstd = frame::getsetting(QStringLiteral("minstd"), QStringLiteral("1")).toInt();
        teil_->setEinheit(minstd);
        if (QAbstractButton* b = einheit->button(teil_->einheit()))
            b->setChecked(true);
        teil_->init(kontext_.stand.nstuid, kontext_.stand.nid);
        staerkeWerkstoffOberflaeche->setVisible(teil_->keinBasismaterial());
        // While the material follows thickness, grade and surface, the Tab key passes the list by,
        // but a click still reaches it.
        material->setFocusPolicy(teil_->keinBasismaterial() ? Qt::ClickFocus : Qt::StrongFocus);
        // Customer and "nicht mehr verwenden" belong to a part of its own, not to a line or position.
        const bool eigenes = teil_->stueckliste() == 0 &&
                             zugriff::id(*kontext_.form.session().cursor(n(A::kTable)), A::art_nadtid) == 0;
        for (QWidget* w : {static_cast<QWidget*>(kundeLabel_), static_cast<QWidget*>(kunden),
                           static_cast<QWidget*>(nichtMehrVerwenden)})
            w->setVisible(eigenes);
        // Both transfers need a bill of material to write to, so they stay hidden while
        // stueckliste() is 0.
        if (auto* z = findChild<QPushButton*>(QStringLiteral("Basebutton1")))
            z->setVisible(teil_->stueckliste() != 0);
        if (auto* m = findChild<QPushButton*>(QStringLiteral("Basebutton3")))
            m->setVisible(teil_->stueckliste() != 0 && !teil_->mengeUebernehmen());
    } else {
        teil_->lohn();
        teil_->berechnen();
    }
    anzeigen();
    lohnZeigen();
}

// Nothing is recomputed here, so the figures shown are those of the last calculation.
void LaserkalkSeite::auffrischen() { anzeigen(); }

bool LaserkalkSeite::okPruefen() {
    // This runs first, so that the comparison uses the sum and the sales price as they stand after
    // it.
    teil_->uebernehmen();
    const Decimal stueck = teil_->ergebnis().summe;
    const Decimal vk = zugriff::zahlFeld(*kontext_.form.session().cursor(n(A::kTable)), A::art_nvk);
    // With a calculated 12,40 a price of 12,40 or more passes silently, while 12,00 brings the
    // question, and "No" returns false. A sum of 0 is not compared at all.
    if (stueck.isZero() || stueck <= vk)
        return true;
    return frame::basemsgbox(QStringLiteral("Der VK-Preis ist kleiner als der kalkulierte Preis!\nMöchten Sie trotzdem fortfahren?"),
                             frame::ButtonsYesNo | frame::IconQuestion, QStringLiteral("mivo")) == frame::ResultYes;
}

// To be called after a write that affects the costs. The order matters, because anzeigen reads the
// stored result and does not calculate.
void LaserkalkSeite::neu() {
    teil_->berechnen();
    anzeigen();
}

void LaserkalkSeite::anzeigen() {
    // fuellt_ is a plain flag and not a counter, so this method must not run inside another
    // filling: the inner call would clear the flag too early. The same holds for lohnZeigen, which
    // is why callers run the two one after the other.
    fuellt_ = true;
    for (auto it = boxen_.begin(); it != boxen_.end(); ++it) {
        // The bytes are kept in a variable because the calls below receive a pointer into them.
        const QByteArray name = it.key().toUtf8();
        const Decimal v = teil_->feld(name.constData());
        QLineEdit* e = it.value();
        e->setText(ganzText(v));
        // Fields without a proposal keep their style, so the colours set by uebernehmenKlick
        // survive the redraw there. Where a proposal exists, orange marks a value that departs
        // from it, and agreement clears the colour.
        if (teil_->vorschlag(name.constData()))
            e->setStyleSheet(teil_->weichtAb(name.constData()) ? QStringLiteral("background: orange;") : QString());
    }
    // The two override fields are italic while they follow the computed value.
    if (QLineEdit* em = box(M::mar_ngew)) {
        QFont font = em->font();
        font.setItalic(teil_->feld(M::mar_nvt2).isZero());
        em->setFont(font);
    }
    if (QLineEdit* es = box(M::mar_nschneiden)) {
        QFont font = es->font();
        // mar_nzk2 is for the cutting time what mar_nvt2 is for the weight: zero while the
        // computed value applies.
        font.setItalic(teil_->feld(M::mar_nzk2).isZero());
        es->setFont(font);
    }
    for (auto it = geschw_.begin(); it != geschw_.end(); ++it) {
        const QByteArray name = it.key().toUtf8();
        const Decimal v = teil_->feld(name.constData());
        for (int k = 1; k <= 2; ++k) {
            QAbstractButton* b = it.value()->button(k);
            // A stored 0 matches neither button, so both end up unchecked and blue.
            b->setChecked(v == Decimal(k));
            b->setStyleSheet(v == Decimal(k) ? QStringLiteral("color: white; background: red;")
                                             : QStringLiteral("color: white; background: darkblue;"));
        }
    }
    anzahl->setText(ganzText(teil_->menge()));
    for (ui::BoundControl* b : gebunden_)
        b->refreshFromCursor();
    // If the article is not found, the header boxes keep their former text.
    if (db::Cursor* c = kontext_.form.session().cursor(n(A::kTable)); c && c->locateById(kontext_.artnid)) {
        for (auto it = kopf_.begin(); it != kopf_.end(); ++it) {
            const QByteArray name = it.key().toUtf8();
            it.value()->setText(name == A::art_nvk ? zahlText(zugriff::zahlFeld(*c, A::art_nvk))
                                                   : c->value(it.key()).toString().trimmed());
        }
        // The revision can be edited only while art_nadtid is 0, which is also part of the test by
        // which aktivieren recognises a part of its own.
        kopfFeld(A::art_crev)->setEnabled(zugriff::id(*c, A::art_nadtid) == 0);
    }
    const qint64 mat = zugriff::id(*kontext_.form.session().cursor(QStringLiteral("masartikel")), M::mar_nartid);
    if (mat != 0 && material->findData(mat) < 0) {
        // A material found by thickness, grade and surface may have no cutting parameters yet.
        db::Database& db = kontext_.form.session().database();
        if (QSqlQuery q = zugriff::zeile(db, A::kTable, A::art_nid, mat, {n(A::art_ckbez)}); q.isValid())
            material->addItem(q.value(0).toString().trimmed(), mat);
    }
    // findData returns -1 for an unknown id, and max turns that into row 0, the empty entry. The
    // lists below do the same, and there an id without a readable number counts as 0.
    material->setCurrentIndex(std::max(0, material->findData(mat)));
    // Unlike the lists from listenFuellen this one is rebuilt on each redraw from what teil_
    // offers at that moment. It has to be filled before the stored machine can be selected in it.
    maschine->clear();
    maschine->addItem(QString(), 0);
    for (const auto& [id, name] : teil_->maschinen())
        maschine->addItem(name, id);
    maschine->setCurrentIndex(std::max(0, maschine->findData(qint64(teil_->feld(M::mar_nmasid).toInt64().value_or(0)))));
    format->setCurrentIndex(std::max(0, format->findData(qint64(teil_->feld(M::mar_npltid).toInt64().value_or(0)))));
    werkstoff->setCurrentIndex(std::max(0, werkstoff->findData(qint64(teil_->feld(M::mar_nwerid).toInt64().value_or(0)))));
    oberflaeche->setCurrentIndex(std::max(0, oberflaeche->findData(qint64(teil_->feld(M::mar_nobfid).toInt64().value_or(0)))));
    ausweisen->setChecked(zugriff::logisch(*kontext_.form.session().cursor(QStringLiteral("masartikel")), M::mar_lgesond));

    const LaserErgebnis& r = teil_->ergebnis();
    // A name without a label is passed over silently, so a misspelt one shows up as an empty label
    // and not as a failure.
    auto setze = [this](const char* name, const QString& text) {
        if (QLabel* l = figur(QString::fromUtf8(name)))
            l->setText(text);
    };
    setze("s1", zahlText(r.laengeM[0]));
    setze("s2", zahlText(r.laengeM[1]));
    setze("es1a", zahlText(r.zeit1Vorschlag));
    setze("es2", zahlText(r.zeit2));
    setze("satz1", zahlText(r.satz1));
    setze("satz2", zahlText(r.satz2));
    setze("ks1", zahlText(r.kosten1));
    setze("ks2", zahlText(r.kosten2));
    setze("anz", QString::number(r.anstiche));
    setze("ea1", zahlText(r.anstichZeit));
    setze("ea2", zahlText(r.anpulsZeit));
    setze("kpa", zahlText(r.anstichKostenTeil));
    setze("kpa2", zahlText(r.anpulsKostenTeil));
    setze("rz1", zahlText(r.ruestMinuten));
    setze("kr", zahlText(r.ruestKosten));
    setze("kp", zahlText(r.programmKosten));
    setze("gaskosten", zahlText(r.gasLiter));
    setze("gz1", zahlText(r.gasLiterTeil));
    setze("kg", zahlText(r.gasKosten));
    setze("m", zahlText(r.plattenGewicht, 3));
    setze("x", ganzText(r.x));
    setze("y", ganzText(r.y));
    setze("manz2", ganzText(r.stueck));
    setze("ema", zahlText(r.gewichtVorschlag));
    setze("manz3", ganzText(r.st1));
    setze("manz4", ganzText(r.st1));
    setze("km", zahlText(r.materialKosten));
    setze("Nach1", zahlText(r.weitere));
    setze("vt2", zahlText(r.verteilzeit));
    setze("zwsum", zahlText(r.zwischensumme));
    setze("matauf2", zahlText(r.materialAufschlag));
    // The rate is an input of the calculation and not part of its result, so it is read from the
    // inputs.
    setze("zuschlag", zahlText(teil_->eingaben().zuschlag));
    setze("zuschlag2", zahlText(r.zuschlag));
    setze("skonto2", zahlText(r.skonto));
    setze("sum1", zahlText(r.summe));
    setze("geszeit", ganzText(r.gesamtMinuten));
    setze("ezeit", r.zeitJeTeil);
    // Cleared last; from here on a change counts as input again.
    fuellt_ = false;
}

void LaserkalkSeite::lohnZeigen() {
    fuellt_ = true;
    const auto& zeilen = teil_->lohnZeilen();
    lohn->setRowCount(int(zeilen.size()));
    const QString einheitText = teil_->einheit() == 2 ? QStringLiteral("Std.") : teil_->einheit() == 3 ? QStringLiteral("Sek.")
                                                                                                        : QStringLiteral("Min.");
    lohn->setHorizontalHeaderLabels({QStringLiteral("Arbeitsschritt"), einheitText, QStringLiteral("Rüsten"), QStringLiteral("Satz")});
    for (int i = 0; i < int(zeilen.size()); ++i) {
        const LohnZeile& z = zeilen[std::size_t(i)];
        const QString texte[] = {z.bezeichnung, zahlText(z.te), zahlText(z.ruesten), zahlText(z.satz)};
        // A step with a time or a set-up time stands out in bold. The test uses the minute values,
        // so it does not depend on the unit chosen for display.
        const bool fett = !(z.teMinuten.isZero() && z.trMinuten.isZero());
        for (int col = 0; col < 4; ++col) {
            auto* item = new QTableWidgetItem(texte[col]);
            QFont font = item->font();
            font.setPointSize(8);
            font.setBold(fett);
            item->setFont(font);
            if (col == 0) {
                // The name cannot be edited, which matches the handler in lohnVerbinden that
                // ignores column 0.
                item->setFlags(item->flags() & ~Qt::ItemIsEditable);
                item->setBackground(Qt::lightGray);
            } else {
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            }
            item->setToolTip(z.bemerkung);
            // The table takes ownership of the new item and deletes the one that stood there, so
            // no item pointer may be kept across a rebuild. The call also fires cellChanged, which
            // is why fuellt_ stays set until the loop is done.
            lohn->setItem(i, col, item);
        }
    }
    fuellt_ = false;
}

}  // namespace mivo::articles::laser
