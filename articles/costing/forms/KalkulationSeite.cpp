/*
 * Builds the costing page of an article and keeps its figures in step with kalk_, which does the
 * roll-up. neuRechnen starts a roll-up, anzeigen fills the tables and sums from a result, and
 * auffrischen then refreshes the bound boxes, sets what may be edited and has preiseRechnen work
 * out the surcharges and prices. preiseRechnen ends in stand(), which leaves the figures in the
 * form's shared state. A changed surcharge needs only preiseRechnen, while a changed batch size or
 * table rate needs a new roll-up. fuellen_ tells cells filled by the page from cells typed by the
 * user.
 */
#include "articles/costing/forms/KalkulationSeite.h"

#include "articles/KalkDienste.h"
#include "articles/Rechnen.h"
#include "articles/costing/KalkUebernahme.h"
#include "articles/ArtikelSpeichern.h"
#include "articles/forms/ArtikelForm.h"
#include "frame/core/AppContext.h"
#include "frame/core/GlobalSettings.h"
#include "frame/core/LocalSettings.h"
#include "frame/data/RecordAccess.h"
#include "frame/dialogs/MessageService.h"
#include "frame/nav/EntryForms.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"
#include "ui/base/BaseTextBox.h"
#include "ui/base/StandardForm2.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace mivo::articles::costing {

namespace F = mivo::fields;
namespace A = F::artikel;
namespace K = F::kalkpara;
using namespace rechnen;

namespace {

QString n(const char* s) { return QString::fromUtf8(s); }
// Gives an amount with a decimal comma, so "12.50" is shown as "12,50". zahlAus reads this form
// back.
QString geld(const Decimal& d) { return d.toString(2).replace(u'.', u','); }

// Makes an empty display label for one figure. The Qt parent owns it, so the member pointers that
// hold these labels must not be deleted by hand.
QLabel* wert(QWidget* parent, const QString& name) {
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setMinimumWidth(70);
    l->setFrameShape(QFrame::StyledPanel);
    return l;
}

// The three arrays run in parallel: index i leads to the name, rate and kind fields of surcharge i
// + 1. A changed order in one of them would pair a rate with the wrong name or kind.
const char* const kNamen[6] = {K::kal_cpara1, K::kal_cpara2, K::kal_cpara3, K::kal_cpara4, K::kal_cpara5, K::kal_cpara6};
const char* const kSaetze[6] = {K::kal_npara1, K::kal_npara2, K::kal_npara3, K::kal_npara4, K::kal_npara5, K::kal_npara6};
const char* const kArten[6] = {K::kal_npar11, K::kal_npar12, K::kal_npar13, K::kal_npar14, K::kal_npar15, K::kal_npar16};

// Reads a number as typed. With a comma in the text, points count as thousands separators, so
// "1.234,5" becomes 1234.5; without a comma a point stays the decimal point, so "1.234" is read as
// 1.234. Empty text is 0, and callers must check the optional for text that cannot be parsed.
std::optional<Decimal> zahlAus(const QString& text) {
    QString t = text.trimmed();
    t.remove(u' ');
    if (t.contains(u','))
        t = t.remove(u'.').replace(u',', u'.');
    return Decimal::parse(t.isEmpty() ? QStringLiteral("0") : t);
}

}  // namespace

KalkulationSeite::KalkulationSeite(ArtikelSeitenKontext& kontext, QWidget* parent)
    : ArtikelSeite(parent), kontext_(kontext), binder_(kontext.form.session()),
      kalk_(std::make_unique<KostenKalkulation>(kontext.form.session(), kontext.artnid)) {
    setObjectName(QStringLiteral("kalkulation2"));
    kalk_->setSeite(this);
    // Starts from the flag kept in the form's state, so a page made anew goes on with what an
    // earlier one left there. uebernehmen later writes both copies.
    kalk_->kalkchanged = kontext_.stand.kalkchanged;
    auto* aussen = new QHBoxLayout(this);
    auto* links = new QVBoxLayout;
    auto* rechts = new QVBoxLayout;
    aussen->addLayout(links, 3);
    aussen->addLayout(rechts, 2);
    tabellenAnlegen(*links);
    zuschlaegeAnlegen(*links);
    preiseAnlegen(*rechts);
    positionAnlegen(*rechts);
    losgroessenAnlegen(*rechts);
    knoepfeAnlegen(*rechts);
    // Has to come after the building methods, because it connects buttons and tables through the
    // member pointers they set.
    verbinden();
    // The callback captures this page and is held by the form, so the destructor has to clear it.
    // With a form that is no ArtikelForm no callback is set.
    if (auto* f = qobject_cast<ArtikelForm*>(&kontext_.form))
        f->kalkrefresh = [this] {
            kalk_->neuberechnen();
        };
}

// The material by cost type with its sums, and the labour.
void KalkulationSeite::tabellenAnlegen(QVBoxLayout& links) {
    // The column numbers are a contract with anzeigen and with the cellChanged handler in
    // verbinden: column 2 is the surcharge and the only one that can become editable. Moving a
    // column means changing all three places.
    material = new QTableWidget(0, 8, this);
    material->setObjectName(QStringLiteral("Basegrid1"));
    material->setHorizontalHeaderLabels({QStringLiteral("Kostenart"), QStringLiteral("EK-Preis"), QStringLiteral("Zuschlag %"),
                                         QStringLiteral("VK-Preis"), QStringLiteral("Gewicht"), QStringLiteral("Beschichtung"),
                                         QStringLiteral("Lohnkosten"), QStringLiteral("Gewichtspreis")});
    material->verticalHeader()->hide();
    links.addWidget(material, 2);
    auto* summen = new QGridLayout;
    summen->addWidget(new QLabel(QStringLiteral("Summen"), this), 0, 0);
    summen->addWidget(ekpreis = wert(this, QStringLiteral("ekpreis")), 0, 1);
    summen->addWidget(vkpreis = wert(this, QStringLiteral("vkpreis")), 0, 2);
    summen->addWidget(gewicht = wert(this, QStringLiteral("gewicht")), 0, 3);
    summen->addWidget(beschicht = wert(this, QStringLiteral("beschicht")), 0, 4);
    summen->addWidget(lohnkosten = wert(this, QStringLiteral("lohnkosten")), 0, 5);
    summen->addWidget(gewpreis = wert(this, QStringLiteral("gewpreis")), 0, 6);
    links.addLayout(summen);
    // Gets no header texts here, since anzeigen sets them with each result: the unit shown for TE
    // and TR depends on that result.
    lohn = new QTableWidget(0, 5, this);
    lohn->setObjectName(QStringLiteral("Basegrid2"));
    lohn->verticalHeader()->hide();
    links.addWidget(lohn, 1);
}

// Step 1 to the calculated price: the sums, the manufacturing costs, the six surcharges.
void KalkulationSeite::zuschlaegeAnlegen(QVBoxLayout& links) {
    auto* zeilen = new QGridLayout;
    int r = 0;
    // Takes the member pointer by reference, so one call both makes the label and stores it in the
    // member. The shared counter r moves on once the value is placed.
    const auto zeile = [&](const QString& text, QLabel*& ziel, const QString& name) {
        zeilen->addWidget(new QLabel(text, this), r, 0);
        zeilen->addWidget(ziel = wert(this, name), r++, 1);
    };
    zeile(QStringLiteral("Summe Std."), summeStd, QStringLiteral("Basetextbox9"));
    zeile(QStringLiteral("Frachtkosten"), fracht, QStringLiteral("fracht"));
    zeile(QStringLiteral("Summe-Material"), summeMaterial, QStringLiteral("Basetextbox4"));
    zeile(QStringLiteral("Summe-Lohn"), summeLohn, QStringLiteral("Basetextbox1"));
    zeile(QStringLiteral("Herstellkosten"), herstellkosten, QStringLiteral("vkpreis1"));
    // The surcharges use the same row counter as zeile. The five lines above take rows 0 to 4, the
    // surcharges rows 5 to 10, and the calculated price ends up in row 11.
    for (int i = 0; i < 6; ++i)
        zuschlagAnlegen(*zeilen, r++, i);
    zeile(QStringLiteral("kalk. VK-Preis"), kalkpreis, QStringLiteral("kalkpreis"));
    links.addLayout(zeilen);
}

// Surcharge `i` in row `r`: name, rate, "vom Hundert" or "im Hundert", its amount.
void KalkulationSeite::zuschlagAnlegen(QGridLayout& zeilen, int r, int i) {
    zeilen.addWidget(new QLabel(QStringLiteral("+ Aufschlag"), this), r, 0);
    auto* name = new ui::BaseTextBox(this);
    name->setObjectName(QStringLiteral("txtArt_cparam%1").arg(i + 1));
    binder_.bind(*name, n(K::kTable), n(kNamen[i]));
    zuschlagName[std::size_t(i)] = name;
    zeilen.addWidget(name, r, 1);
    auto* satz = new ui::BaseTextBox(this);
    // The object names follow two series: i = 0 to 2 gives txtArt_nparam1 to txtArt_nparam3, i = 3
    // to 5 gives Basetextbox14 to Basetextbox16.
    satz->setObjectName(i < 3 ? QStringLiteral("txtArt_nparam%1").arg(i + 1) : QStringLiteral("Basetextbox%1").arg(14 + i - 3));
    binder_.bind(*satz, n(K::kTable), n(kSaetze[i]));
    zuschlagSatz[std::size_t(i)] = satz;
    zeilen.addWidget(satz, r, 2);
    zeilen.addWidget(new QLabel(QStringLiteral("%"), this), r, 3);
    auto* box = new QGroupBox(this);
    box->setObjectName(QStringLiteral("Optiongroup%1").arg(i + 1));
    auto* bl = new QHBoxLayout(box);
    bl->setContentsMargins(2, 0, 2, 0);
    auto* gruppe = new QButtonGroup(box);
    auto* vom = new QRadioButton(QStringLiteral("vom Hundert"), box);
    auto* im = new QRadioButton(QStringLiteral("im Hundert"), box);
    // The button ids are the values stored in the kind field, 1 for "vom Hundert" and 2 for "im
    // Hundert". regelnAnwenden looks the button up by the same ids, so they must not change
    // without the stored data.
    gruppe->addButton(vom, 1);
    gruppe->addButton(im, 2);
    bl->addWidget(vom);
    bl->addWidget(im);
    zuschlagArt[std::size_t(i)] = gruppe;
    zuschlagArtBox[std::size_t(i)] = box;
    zeilen.addWidget(box, r, 4);
    zeilen.addWidget(p[std::size_t(i)] = wert(this, QStringLiteral("p%1").arg(i + 1)), r, 5);
    // A surcharge only affects the step from the manufacturing costs to the price, so the last
    // roll-up result is priced again without a new roll-up.
    connect(satz, &QLineEdit::editingFinished, this, [this] { preiseRechnen(); });
    // idClicked comes only from a click, not from setChecked, so regelnAnwenden can select the
    // stored kind without writing it back here. The kind must be in the cursor before the prices
    // are worked out; with no current row it is not stored.
    connect(gruppe, &QButtonGroup::idClicked, this, [this, i](int art) {
        if (db::Cursor* k = kontext_.form.session().cursor(n(K::kTable)); k && !k->eof())
            k->setValue(n(kArten[i]), qint64(art));
        preiseRechnen();
    });
}

// The sales price, its divisor, the further surcharge with its quick rates.
void KalkulationSeite::preiseAnlegen(QVBoxLayout& rechts) {
    auto* preise = new QGridLayout;
    preise->addWidget(new QLabel(QStringLiteral("VK-Preis"), this), 0, 0);
    vkPreis = new ui::BaseTextBox(this);
    vkPreis->setObjectName(QStringLiteral("txtArt_nvk"));
    vkPreis->setPriceKind(ui::PriceKind::Sales);
    binder_.bind(*vkPreis, n(A::kTable), n(A::art_nvk));
    preise->addWidget(vkPreis, 0, 1);
    preise->addWidget(teilungLabel = new QLabel(QStringLiteral("Teilung"), this), 1, 0);
    teilung = new ui::BaseTextBox(this);
    teilung->setObjectName(QStringLiteral("Basetextbox10"));
    binder_.bind(*teilung, n(A::kTable), n(A::art_nvpe));
    preise->addWidget(teilung, 1, 1);
    preise->addWidget(new QLabel(QStringLiteral("sonstiger Zuschlag"), this), 2, 0);
    // This member shares its name with the namespace db. Before a :: the compiler looks only for
    // namespaces and types, so db::Cursor and db::Value still work inside the class.
    db = new ui::BaseTextBox(this);
    db->setObjectName(QStringLiteral("db"));
    binder_.bind(*db, n(A::kTable), n(A::art_ndb));
    preise->addWidget(db, 2, 1);
    preise->addWidget(new QLabel(QStringLiteral("%"), this), 2, 2);
    connect(db, &QLineEdit::editingFinished, this, [this] { preiseRechnen(); });
    rechts.addLayout(preise);
    dbsatz = new QGroupBox(this);
    dbsatz->setObjectName(QStringLiteral("Optiongroup7"));
    auto* dl = new QHBoxLayout(dbsatz);
    const QStringList saetze = dbsatzKnoepfe(frame::getglobsetting(QStringLiteral("dbsatz")));
    for (const QString& s : saetze) {
        auto* b = new QPushButton(s, dbsatz);
        dl->addWidget(b);
        dbKnoepfe.push_back(b);
        // The rate text is captured by value because the list ends with this method. Setting the
        // cursor does not make the box emit editingFinished, so the box is refreshed and the
        // prices are worked out here. A button whose text is no number does nothing.
        connect(b, &QPushButton::clicked, this, [this, s] {
            db::Cursor* a = kontext_.artikel();
            if (const auto v = zahlAus(s); a && v) {
                a->setValue(n(A::art_ndb), db::Value::numeric(*v, 1));
                binder_.refresh();
                preiseRechnen();
            }
        });
    }
    dbsatz->setVisible(!saetze.isEmpty());
    rechts.addWidget(dbsatz);
}

// The bound position: its quantity and value, the total, the price per kg.
void KalkulationSeite::positionAnlegen(QVBoxLayout& rechts) {
    position = new QGroupBox(this);
    auto* pl = new QGridLayout(position);
    const auto posZeile = [&](int z, const QString& text, QLabel*& ziel, const QString& name) {
        pl->addWidget(new QLabel(text, position), z, 0);
        pl->addWidget(ziel = wert(position, name), z, 1);
    };
    posZeile(0, QStringLiteral("Menge Position"), mengePosition, QStringLiteral("Basetextbox7"));
    posZeile(1, QStringLiteral("Gesamtwert Position"), wertPosition, QStringLiteral("Basetextbox5"));
    posZeile(2, QStringLiteral("Gesamtwert"), gesamtwert, QStringLiteral("Basetextbox6"));
    posZeile(3, QStringLiteral("€/kg"), proKg, QStringLiteral("Basetextbox8"));
    rechts.addWidget(position);
}

// The batch-size column: each figure per piece and for the batch.
void KalkulationSeite::losgroessenAnlegen(QVBoxLayout& rechts) {
    losgroessen = new QGroupBox(this);
    losgroessen->setObjectName(QStringLiteral("Losgrößen"));
    auto* ll = new QGridLayout(losgroessen);
    ll->addWidget(new QLabel(QStringLiteral("Losgröße:"), losgroessen), 0, 0);
    losgroesse = new ui::BaseTextBox(losgroessen);
    losgroesse->setObjectName(QStringLiteral("Basetextbox14"));
    binder_.bind(*losgroesse, n(A::kTable), n(A::art_nmenge));
    ll->addWidget(losgroesse, 0, 1);
    // The batch figures are part of the roll-up result, so a new batch size needs neuRechnen and
    // not just preiseRechnen. The check of fuellen_ keeps a roll-up from starting while anzeigen
    // is still filling the page.
    connect(losgroesse, &QLineEdit::editingFinished, this, [this] {
        if (!fuellen_)
            neuRechnen();
    });
    ll->addWidget(new QLabel(QStringLiteral("Preis / Stück (Losgröße)"), losgroessen), 1, 1);
    ll->addWidget(new QLabel(QStringLiteral("Summe (Losgröße)"), losgroessen), 1, 2);
    int lr = 2;
    // Makes the pair of labels for one figure, per piece and for the batch, and moves on one row.
    // Object names such as p1, vkpreis1 and kalkpreis also occur in the surcharge grid, so a
    // search by name has to start at losgroessen to find these labels.
    const auto losZeile = [&](const QString& text, QLabel*& stueck, QLabel*& gesamt, const QString& n1, const QString& n2) {
        ll->addWidget(new QLabel(text, losgroessen), lr, 0);
        ll->addWidget(stueck = wert(losgroessen, n1), lr, 1);
        ll->addWidget(gesamt = wert(losgroessen, n2), lr++, 2);
    };
    losZeile(QStringLiteral("Lohn"), losLohn, losLohnGesamt, QStringLiteral("Basetextbox1"), QStringLiteral("Basetextbox13"));
    losZeile(QStringLiteral("Material"), losMaterial, losMaterialGesamt, QStringLiteral("Basetextbox4"), QStringLiteral("Basetextbox12"));
    losZeile(QStringLiteral("Herstellkosten"), losHerstell, losHerstellGesamt, QStringLiteral("vkpreis1"), QStringLiteral("Basetextbox11"));
    // The position in the array decides, not the number in the name: entry i names the batch total
    // of surcharge i + 1.
    const char* gesamtNamen[6] = {"Basetextbox10", "Basetextbox3", "Basetextbox8", "Basetextbox6", "Basetextbox7", "Basetextbox5"};
    for (int i = 0; i < 6; ++i)
        losZeile(QStringLiteral("+ Aufschlag %1").arg(i + 1), losP[std::size_t(i)], losPGesamt[std::size_t(i)],
                 QStringLiteral("p%1").arg(i + 1), QString::fromLatin1(gesamtNamen[i]));
    losZeile(QStringLiteral("kalk. VK-Preis"), losKalkpreis, losKalkpreisGesamt, QStringLiteral("kalkpreis"),
             QStringLiteral("Basetextbox9"));
    rechts.addWidget(losgroessen);
}

// "Details anzeigen" and the buttons: take-over, default, the prints.
void KalkulationSeite::knoepfeAnlegen(QVBoxLayout& rechts) {
    detailsBox = new QCheckBox(QStringLiteral("Details anzeigen"), this);
    detailsBox->setObjectName(QStringLiteral("Basecheckbox1"));
    // Any stored text other than "0" counts as on, and a missing setting counts as off. setChecked
    // does not emit clicked, so restoring the state neither saves the setting again nor starts a
    // roll-up.
    detailsBox->setChecked(frame::getsetting(QStringLiteral("details_anzeigen"), QStringLiteral("0")).toString().trimmed() != u"0");
    connect(detailsBox, &QCheckBox::clicked, this, [this](bool an) { details(an); });
    rechts.addWidget(detailsBox);
    auto* knoepfe = new QGridLayout;
    const auto knopf = [&](const QString& t, const QString& name, int z, int s) {
        auto* b = new QPushButton(t, this);
        b->setObjectName(name);
        knoepfe->addWidget(b, z, s);
        return b;
    };
    uebernehmenKnopf = knopf(QStringLiteral("Übernehmen"), QStringLiteral("Basebutton1"), 0, 0);
    defaultKnopf = knopf(QStringLiteral("Als Default speichern"), QStringLiteral("Basebutton4"), 0, 1);
    fertigungsliste = knopf(QStringLiteral("Fertigungsliste drucken"), QStringLiteral("Basebutton3"), 1, 0);
    druckenKnopf = knopf(QStringLiteral("Kalkulation drucken"), QStringLiteral("drucken"), 1, 1);
    uebersicht = knopf(QStringLiteral("Kalkulationsübersicht drucken"), QStringLiteral("Basebutton2"), 2, 0);
    rechts.addLayout(knoepfe);
    rechts.addStretch(1);
}

// The buttons (each print saves the form first) and a surcharge or rate typed into the tables.
void KalkulationSeite::verbinden() {
    connect(uebernehmenKnopf, &QPushButton::clicked, this, [this] { uebernehmen(); });
    connect(defaultKnopf, &QPushButton::clicked, this, [this] { alsDefault(); });
    // The form is saved before the print opens, and a failed save ends the action before the
    // quantity is asked for.
    connect(fertigungsliste, &QPushButton::clicked, this, [this] {
        if (!kontext_.form.saveall())
            return;
        bool ok = false;
        const QString menge = QInputDialog::getText(this, QStringLiteral("Menge"), QStringLiteral("Menge"), QLineEdit::Normal,
                                                    QStringLiteral("1"), &ok);
        // Text that cannot be read as a number gives a quantity of 0, as does a dialog closed
        // without OK.
        const Decimal m = ok ? zahlAus(menge).value_or(Decimal()) : Decimal();
        nav::openEntryForm({QStringLiteral("fertigliste"), {nadtid(), m.toString(), false, false, qint64(0)}, true});
        auffrischen();
    });
    connect(druckenKnopf, &QPushButton::clicked, this, [this] {
        if (!kontext_.form.saveall())
            return;
        // Opens the same entry form as the production list. The calls differ in their arguments:
        // here the quantity is fixed at "0", the fourth argument is true and the fifth carries the
        // article id.
        nav::openEntryForm({QStringLiteral("fertigliste"), {nadtid(), QStringLiteral("0"), false, true, kontext_.artnid}, true});
        auffrischen();
    });
    connect(uebersicht, &QPushButton::clicked, this, [this] {
        if (!kontext_.form.saveall())
            return;
        namespace P = F::auftragdetail;
        db::Database& d = kontext_.form.session().database();
        // Finds the order that the bound position belongs to, because the overview is opened for
        // the order and not for the position. With an id of 0 or less nothing is opened, but the
        // page is still refreshed.
        const qint64 beleg = d.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", P::adt_naufid, P::kTable, P::adt_nid), {nadtid()})
                                 .toLongLong();
        if (beleg > 0)
            nav::openEntryForm({QStringLiteral("vorkalk"), {beleg}, true});
        auffrischen();
    });
    // cellChanged also fires when anzeigen sets its items, hence the check of fuellen_. The table
    // row is used directly as index into curartgrp, so the rows must stay in the order of the
    // result; sorting the table would put the rate on another cost type.
    connect(material, &QTableWidget::cellChanged, this, [this](int row, int col) {
        if (fuellen_ || col != 2 || row >= int(kalk_->curartgrp().size()))
            return;
        const std::optional<Decimal> v = zahlAus(material->item(row, col)->text());
        // Unreadable input leaves the old surcharge in kalk_. The typed text stays in the cell
        // until the table is filled again.
        if (!v) {
            frame::basemsgbox(QStringLiteral("Bitte geben Sie eine Zahl ein."), frame::IconExclamation);
            return;
        }
        // The rate has to be in the row before changefaktoren runs, as that call takes no argument
        // and works from what kalk_ holds. Its answer is passed on to the form, which is asked for
        // the recalculation instead of starting it inside this cell's signal handler.
        kalk_->curartgrp()[std::size_t(row)].zuschlag = *v;
        const bool geaendert = kalk_->changefaktoren();
        if (auto* f = qobject_cast<ArtikelForm*>(&kontext_.form))
            f->neuberechnungPlanen(geaendert);
    });
    // Works like the handler above, but for the rate in column 3 of the labour table, with
    // curlohntmp as the buffer and changelohn as the call that takes the change over.
    connect(lohn, &QTableWidget::cellChanged, this, [this](int row, int col) {
        if (fuellen_ || col != 3 || row >= int(kalk_->curlohntmp().size()))
            return;
        const std::optional<Decimal> v = zahlAus(lohn->item(row, col)->text());
        if (!v) {
            frame::basemsgbox(QStringLiteral("Bitte geben Sie eine Zahl ein."), frame::IconExclamation);
            return;
        }
        kalk_->curlohntmp()[std::size_t(row)].satz = *v;
        const bool geaendert = kalk_->changelohn();
        if (auto* f = qobject_cast<ArtikelForm*>(&kontext_.form))
            f->neuberechnungPlanen(geaendert);
    });
}

// Clears what the form would otherwise keep of this page: the callback, which would call into a
// destroyed object, and the figures that stand() put into the shared state.
KalkulationSeite::~KalkulationSeite() {
    if (auto* f = qobject_cast<ArtikelForm*>(&kontext_.form))
        f->kalkrefresh = {};
    kontext_.stand.kalk.reset();
}

// Gives 0 both when there is no article row and when the article has no position. Callers take 0
// as "no position bound".
qint64 KalkulationSeite::nadtid() const {
    const db::Cursor* a = kontext_.artikel(false);
    return a ? a->value(n(A::art_nadtid)).toInt() : 0;
}

// Ignores its flag and recalculates on every call, so changes made to the lines or set times in
// the meantime enter the figures.
void KalkulationSeite::aktivieren(bool) {
    // The roll-up works on the form's lines and set times; a form whose bill-of-material or
    // routing page was not shown yet has them opened here.
    db::DataSession& s = kontext_.form.session();
    frame::use_table(s, n(F::stueckliste::kTable), n(F::stueckliste::kTable), n(F::stueckliste::stu_nartid), kontext_.artnid);
    frame::use_table(s, n(F::sollzeit::kTable), n(F::sollzeit::kTable), n(F::sollzeit::sol_nartid), kontext_.artnid);
    neuRechnen();
}

// The order matters: regelnAnwenden decides through positionZeigen whether the batch group is
// visible, and preiseRechnen reads that visibility to choose which price to mark.
void KalkulationSeite::auffrischen() {
    binder_.refresh();
    regelnAnwenden();
    preiseRechnen();
}

// Runs the roll-up with the current state of the details box. A DienstFehlt becomes a message
// here, so it does not leave the Qt slots that call this method; other exceptions pass through.
void KalkulationSeite::neuRechnen() {
    try {
        kalk_->kalkrefresh(detailsBox->isChecked());
    } catch (const DienstFehlt& e) {
        frame::basemsgbox(e.text());
    }
}

// Keeps the choice for the next time the page is built and rolls up again at once, since
// neuRechnen reads the box and the result's details flag decides whether the rates can be edited.
void KalkulationSeite::details(bool an) {
    frame::savesetting(QStringLiteral("details_anzeigen"), an ? QStringLiteral("1") : QStringLiteral("0"));
    neuRechnen();
}

// Fills tables and sums from e, but the closing auffrischen prices from kalk_->ergebnis(). Both
// must therefore be the same result: kalk_ has to hold it before this method is called.
void KalkulationSeite::anzeigen(const KalkErgebnis& e) {
    fuellen_ = true;
    material->setRowCount(int(e.artgrp.size()));
    for (int r = 0; r < int(e.artgrp.size()); ++r) {
        const MaterialZeile& z = e.artgrp[std::size_t(r)];
        const QString werte[8] = {z.name, geld(z.ekpreis), z.zuschlag.toString().replace(u'.', u','), geld(z.vkpreis), z.gewicht.toString(3).replace(u'.', u','),
                                  geld(z.beschichtung), geld(z.lohnkosten), geld(z.gewpreis)};
        for (int c = 0; c < 8; ++c) {
            auto* it = new QTableWidgetItem(werte[c]);
            // Items are editable by default, so the flag is taken away everywhere but in the
            // surcharge column, and there too unless the result has details.
            if (c != 2 || e.details)
                it->setFlags(it->flags() & ~Qt::ItemIsEditable);
            if (c > 0)
                it->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // The table takes ownership of the item and deletes the one it replaces, so pointers
            // to cells must not be kept across a refill.
            material->setItem(r, c, it);
        }
    }
    const QString einheit = e.stunden ? QStringLiteral("(Std)") : QStringLiteral("(min)");
    lohn->setHorizontalHeaderLabels({QStringLiteral("Fertigungsstufe"), QStringLiteral("TE ") + einheit, QStringLiteral("TR ") + einheit,
                                     QStringLiteral("Satz"), QStringLiteral("Lohnkosten")});
    lohn->setRowCount(int(e.lohntmp.size()));
    for (int r = 0; r < int(e.lohntmp.size()); ++r) {
        const LohnZeile& z = e.lohntmp[std::size_t(r)];
        // Hours are shown with four places and minutes with three, because the same time is a much
        // smaller number in hours: one minute is about 0.0167 hours.
        const QString werte[5] = {z.name, runden(z.te, 4).toString(e.stunden ? 4 : 3).replace(u'.', u','),
                                  runden(z.tr, 4).toString(e.stunden ? 4 : 3).replace(u'.', u','), geld(z.satz), geld(z.kosten)};
        for (int c = 0; c < 5; ++c) {
            auto* it = new QTableWidgetItem(werte[c]);
            if (c != 3 || e.details)
                it->setFlags(it->flags() & ~Qt::ItemIsEditable);
            if (c > 0)
                it->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            lohn->setItem(r, c, it);
        }
    }
    material->resizeColumnsToContents();
    lohn->resizeColumnsToContents();
    ekpreis->setText(geld(e.ekSumme));
    vkpreis->setText(geld(e.vkSumme));
    gewicht->setText(e.gewichtSumme.toString(3).replace(u'.', u','));
    beschicht->setText(geld(e.beschichtSumme));
    lohnkosten->setText(geld(e.lohnGewSumme));
    gewpreis->setText(geld(e.gewpreisSumme));
    summeStd->setText(geld(e.summeStd));
    fracht->setText(geld(e.fracht));
    summeLohn->setText(geld(e.lohn));
    herstellkosten->setText(geld(e.herstellkosten));
    losLohn->setText(geld(e.losLohnStueck));
    losLohnGesamt->setText(geld(e.losLohnGesamt));
    losHerstell->setText(geld(e.losKostenStueck));
    losHerstellGesamt->setText(geld(e.losKostenGesamt));
    // From here on a changed cell counts as user input. Any new way out of this method must reset
    // the flag as well, or the handlers would go on ignoring edits in both tables and in the batch
    // size.
    fuellen_ = false;
    auffrischen();
}

// Prices the last roll-up result three times: per piece, per piece at the batch size, and for the
// whole batch. It reads the surcharges through the session, so it can run after each change to
// them without a new roll-up.
void KalkulationSeite::preiseRechnen() {
    const KalkErgebnis& e = kalk_->ergebnis();
    db::DataSession& s = kontext_.form.session();
    const auto& zuschlaege = kalkDienste().kalkzuschlaege;
    // Without the surcharge service the price labels stay as they are, and stand() is not reached
    // either, so the shared state is not updated.
    if (!zuschlaege)
        return;
    const db::Cursor* a = kontext_.artikel(false);
    // Material here means the sales value plus coating and freight: 100,00 + 5,00 + 12,50 gives
    // 117,50. stand() forms the same sum, so a change to one belongs in the other too.
    const Decimal materialSumme = add(add(e.vkSumme, e.beschichtSumme), e.fracht);
    summeMaterial->setText(geld(materialSumme));
    const KalkZuschlaege stueck = zuschlaege(s, kontext_.artnid, e.herstellkosten);
    for (std::size_t i = 0; i < 6; ++i)
        p[i]->setText(geld(stueck.p[i]));
    // The amount is kept as a number beside its label, because uebernehmen and stand() work with
    // the value and not with the displayed text.
    kalkpreisWert_ = stueck.betrag;
    kalkpreis->setText(geld(kalkpreisWert_));
    const Decimal los = a ? a->value(n(A::art_nmenge)).toDecimal() : Decimal();
    // A batch size of 0, or no article row, counts as one piece, so the material total then equals
    // the price per piece.
    const Decimal nLos = los.isZero() ? zahl(1) : los;
    const KalkZuschlaege losStueck = zuschlaege(s, kontext_.artnid, e.losKostenStueck);
    // The batch total gets its surcharges from its own base and is not the piece price multiplied
    // by the batch size.
    const KalkZuschlaege losGesamt = zuschlaege(s, kontext_.artnid, e.losKostenGesamt);
    for (std::size_t i = 0; i < 6; ++i) {
        losP[i]->setText(geld(losStueck.p[i]));
        losPGesamt[i]->setText(geld(losGesamt.p[i]));
    }
    losKalkpreisWert_ = losStueck.betrag;
    losKalkpreis->setText(geld(losKalkpreisWert_));
    losKalkpreisGesamt->setText(geld(losGesamt.betrag));
    losMaterial->setText(geld(materialSumme));
    // Material costs the same per piece at any batch size, so the total is a plain product: 117,50
    // at a batch size of 10 gives 1175,00.
    losMaterialGesamt->setText(geld(mul(materialSumme, nLos)));
    // The price "Übernehmen" takes is marked.
    const QString rosa = QStringLiteral("background: rgb(255,199,206);");
    // uebernehmen makes the same choice and has to stay in step with it. With the batch group
    // visible, a size other than 0 marks the batch price and a size of 0 the piece price; with the
    // group hidden neither is marked.
    const bool losPreis = losgroessen->isVisible() && !los.isZero();
    kalkpreis->setStyleSheet(losgroessen->isVisible() && !losPreis ? rosa : QString());
    losKalkpreis->setStyleSheet(losPreis ? rosa : QString());
    stand();
}

// Starts from a fresh KalkWerte each time, so batch figures of an earlier result do not linger
// when the current one has no batch panel. It must run after both prices are set, since it copies
// them from the members.
void KalkulationSeite::stand() {
    const KalkErgebnis& e = kalk_->ergebnis();
    KalkWerte w;
    w.materialSumme = add(add(e.vkSumme, e.beschichtSumme), e.fracht);
    w.kalkVk = kalkpreisWert_;
    w.herstellkosten = e.herstellkosten;
    w.lohnSumme = e.lohn;
    w.materialkosten = e.ekSumme;
    w.losAnzeige = e.losPanel;
    if (e.losPanel) {
        w.losKalkVk = losKalkpreisWert_;
        w.losHerstellkosten = e.losKostenStueck;
        w.losLohnSumme = e.losLohnStueck;
    }
    kontext_.stand.kalk = w;
}

void KalkulationSeite::positionZeigen() {
    const qint64 adt = nadtid();
    // The two groups exclude each other: an article bound to a position shows that position's
    // quantity and value, any other article shows the batch sizes.
    position->setVisible(adt != 0);
    losgroessen->setVisible(adt == 0);
    if (adt == 0)
        return;
    namespace P = F::auftragdetail;
    db::Database& d = kontext_.form.session().database();
    QSqlQuery q = d.exec(db::sqlText(u"SELECT {}, {}, {} FROM {} WHERE {} = ?", P::adt_nmenge, P::adt_nvk, P::adt_naufid, P::kTable,
                                     P::adt_nid),
                         {adt});
    if (!q.next())
        return;
    const Decimal menge = db::fromVariant(q.value(0)).toDecimal(), vk = db::fromVariant(q.value(1)).toDecimal();
    // Reads all lines of the same order that are not marked deleted. The %1 is left over by
    // sqlText, which fills the {} places, and then receives the false literal of the database in
    // use.
    QSqlQuery alle = d.exec(db::sqlText(u"SELECT {}, {} FROM {} WHERE {} = ? AND row_deleted = %1", P::adt_nmenge, P::adt_nvk, P::kTable,
                                        P::adt_naufid)
                                .arg(d.falseLiteral()),
                            {q.value(2)});
    Decimal summe;
    // Each line is rounded to two places before it is added, so the total equals the sum of the
    // line values as shown: two lines of 1 × 1,004 give 2,00 and not 2,01.
    while (alle.next())
        summe = add(summe, runden(mul(db::fromVariant(alle.value(0)).toDecimal(), db::fromVariant(alle.value(1)).toDecimal()), 2));
    mengePosition->setText(menge.toString().replace(u'.', u','));
    wertPosition->setText(geld(runden(mul(menge, vk), 2)));
    gesamtwert->setText(geld(summe));
    const Decimal g = kalk_->ergebnis().gewichtSumme;
    // A weight of 0 shows a price per kg of 0 instead of dividing by it.
    proKg->setText(geld(g.isZero() ? Decimal() : runden(div(kalkpreisWert_, g), 2)));
}

// Sets what is visible and editable from the read-only state, the user's rights and the article's
// flags. It runs with every auffrischen, so a state set elsewhere on these widgets lasts only
// until the next refresh.
void KalkulationSeite::regelnAnwenden() {
    const frame::AppContext& ctx = frame::appContext();
    const bool nurLesen = ctx.nav.lreadonly || kontext_.form.lreadonly();
    const db::Cursor* a = kontext_.artikel(false);
    // Either of the two flags locks the sales price and its take-over, while saving the defaults
    // is blocked by the first one alone. That is why formel and lvk are kept apart.
    const bool formel = a && (a->value(n(A::art_lvk)).toBool() || a->value(n(A::art_lvk2)).toBool());
    const bool lvk = a && a->value(n(A::art_lvk)).toBool();
    const bool vkRecht = !ctx.user.ldarfnichtvkaendern;
    positionZeigen();
    for (ui::BaseTextBox* b : {vkPreis, teilung, db, losgroesse})
        b->setReadOnly(nurLesen);
    for (int i = 0; i < 6; ++i) {
        ui::BaseTextBox* name = zuschlagName[std::size_t(i)];
        // A name fixed in the global settings replaces the one in the record and locks the box.
        // The cursor is written only when the text differs, so a repeated refresh does not set the
        // same value again.
        const QString fest = frame::getglobsetting(QStringLiteral("Aufschlagsbezeichnung%1").arg(i + 1), {},
                                                   QStringLiteral("Vorkalkulation"))
                                 .trimmed();
        if (!fest.isEmpty())
            if (db::Cursor* k = kontext_.form.session().cursor(n(K::kTable)); k && !k->eof() &&
                                                                               k->value(n(kNamen[i])).toString().trimmed() != fest) {
                k->setValue(n(kNamen[i]), fest);
                name->refreshFromCursor();
            }
        name->setReadOnly(nurLesen || !fest.isEmpty());
        name->setEnabled(!nurLesen && ctx.user.luseradmin);
        zuschlagSatz[std::size_t(i)]->setReadOnly(nurLesen);
        zuschlagSatz[std::size_t(i)]->setEnabled(!nurLesen);
        zuschlagArtBox[std::size_t(i)]->setVisible(ctx.user.luseradmin);
        zuschlagArtBox[std::size_t(i)]->setEnabled(!nurLesen);
        const db::Cursor* k = kontext_.form.session().cursor(n(K::kTable));
        // A missing row counts as kind 1, and so does any stored value other than 2, so one of the
        // two buttons is always selected.
        const int art = k && !k->eof() ? int(k->value(n(kArten[i])).toInt()) : 1;
        if (QAbstractButton* b = zuschlagArt[std::size_t(i)]->button(art == 2 ? 2 : 1))
            b->setChecked(true);
    }
    const bool teilungZeigen = a && a->value(n(A::art_nfert)).toInt() > 0;
    teilung->setVisible(teilungZeigen);
    teilungLabel->setVisible(teilungZeigen);
    for (QPushButton* b : dbKnoepfe)
        b->setEnabled(!nurLesen);
    detailsBox->setEnabled(!nurLesen);
    // Taking over the price and typing it in obey the same three conditions, as both change the
    // same sales price. Whoever may not do one must not get round it through the other.
    uebernehmenKnopf->setEnabled(!formel && vkRecht && !nurLesen);
    vkPreis->setEnabled(!formel && vkRecht && !nurLesen);
    defaultKnopf->setVisible(ctx.user.nuserlogin == 1);
    defaultKnopf->setEnabled(!lvk && !nurLesen);
    fertigungsliste->setEnabled(nadtid() != 0 && !nurLesen);
    druckenKnopf->setEnabled(!nurLesen);
    uebersicht->setEnabled(!nurLesen);
}

// Takes over the price that preiseRechnen marks: the batch price if the batch group is visible and
// the size is not 0, otherwise the piece price. With a size of 0 it is therefore the piece price
// even though the batch column is shown.
void KalkulationSeite::uebernehmen() {
    const db::Cursor* a = kontext_.artikel(false);
    const Decimal los = a ? a->value(n(A::art_nmenge)).toDecimal() : Decimal();
    const Decimal preis = losgroessen->isVisible() && !los.isZero() ? losKalkpreisWert_ : kalkpreisWert_;
    const ArtikelFormStand& st = kontext_.stand;
    // The question is passed as a callback, so the take-over can ask about a fixed position price
    // at the point where it matters, and only Yes counts as consent. The last argument is true for
    // a record that was not new or has been saved since.
    const Uebernahme u = kalkUebernehmen(
        kontext_.form.session(), kontext_.artnid, preis,
        [] {
            return frame::basemsgbox(QStringLiteral("Preis in Position ist fix, trotzdem überschreiben?"),
                                     frame::ButtonsYesNo | frame::IconQuestion) == frame::ResultYes;
        },
        !st.lneuerdatensatz || st.lsaved);
    // The constructor copies this flag into kalk_ only once, so both copies have to be set here or
    // they would drift apart.
    kontext_.stand.kalkchanged = u.preis;
    kalk_->kalkchanged = u.preis;
    // The form has a binder of its own beside the page's. This refreshes the form's boxes, and
    // auffrischen then does the same for the page.
    kontext_.form.binder().refresh();
    auffrischen();
}

// Passes on only the session and the article id, so the prices worked out on the page play no
// part, and no refresh follows.
void KalkulationSeite::alsDefault() { zuschlaegeAlsDefault(kontext_.form.session(), kontext_.artnid); }

}  // namespace mivo::articles::costing
