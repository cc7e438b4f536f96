/*
 * Shows in six tabs where an article is used and what it sold. Each inner page builds its own
 * switches once in the constructor; aufbauen() then reads them through schalter(), has umsatzListe
 * work on the session cursor named by alias(), and binds grid, totals and, for the statistics, the
 * chart to the result. Activating the page, changing the tab and operating a switch all lead to
 * aufbauen(). Chart drawing and opening a document read the same cursor as the grid, so its
 * current row is shared state.
 */
#include "articles/forms/UmsatzSeite.h"

#include "articles/ArtikelDienste.h"
#include "articles/NumFormat.h"
#include "articles/forms/ArtikelForm.h"
#include "frame/core/AppContext.h"
#include "frame/core/GlobalSettings.h"
#include "frame/core/LocalSettings.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/SqlText.h"
#include "platform/db/Value.h"
#include "schema/Fields.h"
#include "ui/base/BaseCheckBox.h"
#include "ui/base/BaseGrid.h"
#include "ui/base/BaseLabel.h"
#include "ui/base/BaseTextBox.h"
#include "ui/base/StandardForm2.h"
#include "frame/nav/EntryForms.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QButtonGroup>
#include <QChart>
#include <QChartView>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QValueAxis>
#include <QVBoxLayout>

namespace mivo::articles {

namespace F = mivo::fields;

namespace {

// One inner page: which list it shows, its tab caption and the heading above the list. The texts
// are UTF-8 bytes and go through QString::fromUtf8 when used; an empty heading means that no label
// is created.
struct Entwurf {
    UmsatzListe liste;
    const char* caption;
    const char* ueberschrift;
};
// The order here is the tab order, and with it the index into `innen_`.
const Entwurf kInnen[] = {
    {UmsatzListe::Angebot, "Angebot", "Dieser Artikel wird in folgenden Angeboten verwendet"},
    {UmsatzListe::Auftrag, "Auftrag", "Dieser Artikel wird in folgenden Aufträgen verwendet"},
    {UmsatzListe::Bestellung, "Bestellung", "Dieser Artikel wird in folgenden Bestellungen verwendet"},
    {UmsatzListe::Statistik, "Umsatzstatistik", ""},
    {UmsatzListe::Rechnungen, "Rechnungen", "Dieser Artikel wird in folgenden Rechnungen verwendet"},
    {UmsatzListe::Lieferscheine, "Lieferscheine", "Dieser Artikel wird in folgenden Lieferscheinen verwendet"},
};

// Creates a total box that the user cannot edit. The price kind ties the box to the purchase or
// sales price right; None is for quantities and dates. The caller places it in a layout.
ui::BaseTextBox* summenfeld(QWidget* parent, const QString& name, ui::PriceKind preis) {
    auto* b = new ui::BaseTextBox(parent);
    b->setObjectName(name);
    b->setPriceKind(preis);
    b->setReadOnly(true);
    b->setLocked(true);
    b->setMaximumWidth(140);
    return b;
}

// A missing number becomes an empty text, so that "no value" stays distinguishable from a zero.
QString zahlText(const std::optional<Decimal>& d, int stellen) {
    return d ? deutscheZahl(*d, stellen) : QString();
}

}  // namespace

// Creates only the switches that belong to the given list; the pointers of the others stay null,
// which schalter() relies on. No data is read here, so the grid stays without a source until the
// first aufbauen().
UmsatzInnenseite::UmsatzInnenseite(ArtikelSeitenKontext& kontext, UmsatzListe liste, QWidget* parent)
    : QWidget(parent), kontext_(kontext), liste_(liste) {
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(4, 4, 4, 4);
    for (const Entwurf& e : kInnen)
        if (e.liste == liste && *e.ueberschrift)
            l->addWidget(new ui::BaseLabel(QString::fromUtf8(e.ueberschrift), this));
    auto* schalterReihe = new QHBoxLayout;
    l->addLayout(schalterReihe);
    const auto neuAufbauen = [this] { aufbauen(); };
    // Adds a radio button to the row and to its group. The result is stored only for buttons that
    // are queried later; the preselected ones ("Bestellungen", "Aufträge", "Grafik") are
    // recognised by the others being unchecked.
    const auto radio = [&](const char* text, QButtonGroup* gruppe, bool an) {
        auto* r = new QRadioButton(QString::fromUtf8(text), this);
        r->setChecked(an);
        gruppe->addButton(r);
        schalterReihe->addWidget(r);
        return r;
    };
    if (liste == UmsatzListe::Auftrag) {
        nurOffen = new ui::BaseCheckBox(QStringLiteral("nur offene Aufträge anzeigen"), this);
        details = new ui::BaseCheckBox(QStringLiteral("Details anzeigen"), this);
        prodAusblenden = new ui::BaseCheckBox(QStringLiteral("Produktionsaufträge ausblenden"), this);
        prodAusblenden->setChecked(frame::getsetting(QStringLiteral("umsatzprodausblenden"), QStringLiteral("0")).toString().trimmed() ==
                                   u"1");
        // `clicked` reacts to the user only, so setting a check mark from code, as with the saved
        // setting above, does not trigger a rebuild.
        for (ui::BaseCheckBox* b : {nurOffen, details, prodAusblenden}) {
            schalterReihe->addWidget(b);
            connect(b, &QCheckBox::clicked, this, neuAufbauen);
        }
        // The box has two handlers: the rebuild connected above and this one, which stores the
        // choice for the next time the page is created. Their order does not matter, because the
        // rebuild reads the box and not the setting.
        connect(prodAusblenden, &QCheckBox::clicked, this, [this](bool an) {
            frame::savesetting(QStringLiteral("umsatzprodausblenden"), an ? QStringLiteral("1") : QStringLiteral("0"));
        });
    } else if (liste == UmsatzListe::Bestellung) {
        auto* g = new QButtonGroup(this);
        radio("Bestellungen", g, true);
        beistell = radio("Beistelllieferscheine", g, false);
        connect(g, &QButtonGroup::buttonClicked, this, neuAufbauen);
        nurOffen = new ui::BaseCheckBox(QStringLiteral("nur offene Bestellungen anzeigen"), this);
        schalterReihe->addWidget(nurOffen);
        connect(nurOffen, &QCheckBox::clicked, this, neuAufbauen);
    } else if (liste == UmsatzListe::Statistik) {
        auto* arten = new QButtonGroup(this);
        radio("Aufträge", arten, true);
        statLieferscheine = radio("Lieferscheine", arten, false);
        statRechnungen = radio("Rechnungen", arten, false);
        connect(arten, &QButtonGroup::buttonClicked, this, neuAufbauen);
        schalterReihe->addSpacing(12);
        schalterReihe->addWidget(new ui::BaseLabel(QStringLiteral("Jahr"), this));
        jahr = new QLineEdit(QString::number(QDate::currentDate().year()), this);
        jahr->setObjectName(QStringLiteral("jahr"));
        // With a validator set, QLineEdit emits editingFinished only for acceptable input, so an
        // empty year does not start a rebuild by itself.
        jahr->setValidator(new QIntValidator(1, 9999, jahr));
        jahr->setMaximumWidth(70);
        schalterReihe->addWidget(jahr);
        connect(jahr, &QLineEdit::editingFinished, this, neuAufbauen);
        schalterReihe->addSpacing(12);
        // A second group is needed because radio buttons with the same parent would otherwise
        // exclude each other; this way the choice of view does not clear the choice of document
        // type.
        auto* ansicht = new QButtonGroup(this);
        radio("Grafik", ansicht, true);
        liste_ansicht = radio("Liste", ansicht, false);
        connect(ansicht, &QButtonGroup::buttonClicked, this, neuAufbauen);
    }
    schalterReihe->addStretch(1);

    warten = new ui::BaseLabel(QString(), this);
    warten->setObjectName(QStringLiteral("warten"));
    warten->hide();
    l->addWidget(warten);
    grid = new ui::BaseGrid(this, true);
    grid->setObjectName(QStringLiteral("grid_") + alias());
    grid->setReadOnly(true);
    l->addWidget(grid, 1);
    connect(grid, &QAbstractItemView::doubleClicked, this, [this] { oeffnen(); });
    // The chart shares the space with the grid; grafikZeigen() shows one and hides the other. Only
    // an empty holder is created here, and the chart view follows when it is first needed.
    if (liste == UmsatzListe::Statistik) {
        grafikPlatz_ = new QWidget(this);
        grafikPlatz_->setObjectName(QStringLiteral("grafikPlatz"));
        new QVBoxLayout(grafikPlatz_);
        grafikPlatz_->layout()->setContentsMargins(0, 0, 0, 0);
        l->addWidget(grafikPlatz_, 1);
    }

    auto* summen = new QHBoxLayout;
    l->addLayout(summen);
    // Purchase orders are the one list valued at purchase prices, hence the other caption and
    // price kind for the second box, and the additional box for open orders.
    const bool ek = liste == UmsatzListe::Bestellung;
    summen->addWidget(new ui::BaseLabel(QStringLiteral("Gesamtmenge"), this));
    gesamtmenge = summenfeld(this, QStringLiteral("gesamtmenge"), ui::PriceKind::None);
    summen->addWidget(gesamtmenge);
    const QString zweite = liste == UmsatzListe::Lieferscheine ? QStringLiteral("Letzte Lieferung")
                           : ek                                 ? QStringLiteral("Gesamt-EK")
                                                                : QStringLiteral("Gesamt-VK");
    summen->addWidget(new ui::BaseLabel(zweite, this));
    gesamtwert = summenfeld(this, QStringLiteral("gesamtwert"),
                            liste == UmsatzListe::Lieferscheine ? ui::PriceKind::None
                            : ek                                 ? ui::PriceKind::Purchase
                                                                 : ui::PriceKind::Sales);
    summen->addWidget(gesamtwert);
    if (ek) {
        offenLabel = new ui::BaseLabel(QStringLiteral("offene Bestellungen"), this);
        summen->addWidget(offenLabel);
        offeneBestellungen = summenfeld(this, QStringLiteral("offeneBestellungen"), ui::PriceKind::None);
        summen->addWidget(offeneBestellungen);
    }
    summen->addStretch(1);
}

// Name of the session cursor behind this page. Each list has its own, so the six pages do not
// overwrite each other's rows. It depends on `liste_` alone and can therefore be used in the
// constructor for the grid's object name.
QString UmsatzInnenseite::alias() const {
    switch (liste_) {
    case UmsatzListe::Angebot: return QStringLiteral("curangebote");
    case UmsatzListe::Auftrag: return QStringLiteral("curauftraege");
    case UmsatzListe::Bestellung: return QStringLiteral("curbestellungen");
    case UmsatzListe::Statistik: return QStringLiteral("curstatistik");
    case UmsatzListe::Rechnungen: return QStringLiteral("currechnungen");
    case UmsatzListe::Lieferscheine: return QStringLiteral("curlieferscheine");
    }
    return {};
}

// Collects user rights, the global setting and the page's switches into one value. A switch that
// this page does not have is a null pointer and counts as off.
UmsatzSchalter UmsatzInnenseite::schalter() const {
    UmsatzSchalter s;
    const frame::AppContext& ctx = frame::appContext();
    s.keinVk = ctx.user.ldarfnichtpreis;
    s.keinEk = ctx.user.ldarfnichtekpreis;
    s.abrufauftraege = frame::getglobsetting(QStringLiteral("Abrufaufträge statt Abrufe"), QStringLiteral("0")).trimmed() == u"1";
    s.nurOffen = nurOffen && nurOffen->isChecked();
    s.details = details && details->isChecked();
    s.prodAusblenden = prodAusblenden && prodAusblenden->isChecked();
    s.beistell = beistell && beistell->isChecked();
    // Delivery notes give 14, invoices 13, and everything else 11, including the pages without
    // these buttons.
    s.statistikArt = statLieferscheine && statLieferscheine->isChecked() ? 14
                     : statRechnungen && statRechnungen->isChecked()     ? 13
                                                                         : 11;
    // The year is 0 when the page has no year field or its text is not a number.
    s.jahr = jahr ? jahr->text().trimmed().toInt() : 0;
    return s;
}

// Rebuilds the page from the database with the current switches. The steps depend on each other:
// the ordered quantity is updated before the list is computed, the list before the cursor is
// looked up, and the grid is bound before the chart or the form's grid additions come into play.
void UmsatzInnenseite::aufbauen() {
    db::DataSession& session = kontext_.form.session();
    const UmsatzSchalter sw = schalter();
    if (liste_ == UmsatzListe::Bestellung) {
        warten->setText(QStringLiteral("Bitte warten - Bestellmenge wird aktualisiert"));
        warten->show();
        // The work that follows blocks the event loop, so the label has to be painted at once or
        // the text would not appear in time.
        warten->repaint();
        // Without the purchasing the stored ordered quantity stays; the page says so.
        QString hinweis;
        // The update needs both the service and a valid article id. Without the service a notice
        // is kept and shown after the calculation; with the service but no article the step is
        // skipped silently.
        if (const auto& f = artikelDienste().bestellmengeAktualisieren; f && kontext_.artnid > 0)
            f(session, kontext_.artnid);
        else if (!f)
            hinweis = nichtVerfuegbar(QStringLiteral("bestellmenge_aktualisieren"));
        warten->setText(QStringLiteral("Bitte warten - Werte werden berechnet"));
        warten->repaint();
        if (hinweis.isEmpty())
            warten->hide();
        else
            warten->setText(hinweis);
    }
    const UmsatzSummen summen = umsatzListe(session, alias(), kontext_.artnid, liste_, sw);
    db::Cursor* cur = session.cursor(alias());
    std::vector<ui::GridColumn> spalten;
    // Only the leading fields become grid columns, and the cursor must have at least that many.
    // Fields behind them stay readable in code. For a count of 5 the columns are fields 0 to 4;
    // without a cursor the grid gets none.
    const int sichtbar = umsatzSichtbareSpalten(liste_, sw);
    for (int i = 0; i < sichtbar && cur; ++i) {
        const db::FieldMeta& f = cur->fields()[std::size_t(i)];
        spalten.push_back({f.name, f.name, f.caption});
    }
    grid->setRecordSource(session, alias(), spalten);
    QFont klein = grid->font();
    klein.setPointSize(8);
    grid->setFont(klein);
    grid->resizeColumnsToContents();
    // The order list with details leaves the total boxes untouched.
    if (!(liste_ == UmsatzListe::Auftrag && sw.details))
        summenZeigen(summen);
    if (liste_ == UmsatzListe::Bestellung) {
        db::Cursor* a = kontext_.artikel(false);
        // Open purchase orders are shown only for articles whose art_nfert is 0; without an
        // article record both label and box are hidden.
        const bool material = a && a->value(QString::fromUtf8(F::artikel::art_nfert)).toInt() == 0;
        offenLabel->setVisible(material);
        offeneBestellungen->setVisible(material);
        if (material) {
            // Read from the article table itself, after the update at the top of this method, so
            // that a newly stored quantity is the one shown.
            const QVariant bestellt = session.database().scalar(
                db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", F::artikel::art_nbestellt, F::artikel::kTable, F::artikel::art_nid),
                {kontext_.artnid});
            offeneBestellungen->setValue(
                db::Value(bestellt.isValid() ? deutscheZahl(db::fromVariant(bestellt).toDecimal(), 3) : QString()));
        }
    }
    // The statistics page chooses between chart and grid. On the others the grid additions come
    // from the article form, and the cast skips them when the host is some other form.
    if (liste_ == UmsatzListe::Statistik)
        grafikZeigen();
    else if (auto* form = qobject_cast<ArtikelForm*>(&kontext_.form))
        form->gridZusatzSetzen(*grid);
}

// Writes the totals of the last list run. The flag also covers the order list: both show the
// quantity with 2 decimals, the other lists with 3.
void UmsatzInnenseite::summenZeigen(const UmsatzSummen& s) {
    const bool statistik = liste_ == UmsatzListe::Statistik || liste_ == UmsatzListe::Auftrag;
    gesamtmenge->setValue(db::Value(zahlText(s.menge, statistik ? 2 : 3)));
    // For delivery notes the second box holds a date instead of an amount, and stays empty when
    // there are no rows or no valid date.
    if (liste_ == UmsatzListe::Lieferscheine)
        gesamtwert->setValue(db::Value(s.zeilen > 0 && s.letzteLieferung.isValid()
                                           ? s.letzteLieferung.toString(QStringLiteral("dd.MM.yyyy"))
                                           : QString()));
    else
        gesamtwert->setValue(db::Value(zahlText(s.wert, 2)));  // a price box under the right shows stars
}

// Switches the statistics page between grid and chart and redraws the chart from the cursor. It
// needs `liste_ansicht` and the chart holder, which exist on that page only. In list view it stops
// early, and since changing the view runs aufbauen(), the chart is redrawn when it is chosen
// again.
void UmsatzInnenseite::grafikZeigen() {
    const bool alsListe = liste_ansicht->isChecked();
    grid->setVisible(alsListe);
    grafikPlatz_->setVisible(!alsListe);
    if (alsListe)
        return;
    if (!grafik) {  // added on the first showing, filling the page's height
        grafik = new QChartView(grafikPlatz_);
        grafik->setObjectName(QStringLiteral("grafik"));
        grafikPlatz_->layout()->addWidget(grafik);
        grafik->show();  // a child added to a shown page would wait for the event loop
    }
    auto* menge = new QBarSet(QStringLiteral("Menge "));
    auto* wert = new QBarSet(QStringLiteral("Wert in €"));
    auto* deckung = new QBarSet(QStringLiteral("Wert in €"));
    QStringList monate;
    db::Cursor* cur = kontext_.form.session().cursor(alias());
    // Each row adds one month label and one value to every bar set, so position i means the same
    // month in all four. Three rows give three groups of three bars.
    for (int r = 0; cur && r < cur->rowCount(); ++r) {
        cur->go(r);
        monate << cur->value(QStringLiteral("monjahr")).toString();
        *menge << cur->value(QStringLiteral("menge")).toDouble();
        *wert << cur->value(QStringLiteral("wert")).toDouble();
        *deckung << cur->value(QStringLiteral("deckungsbeitrag")).toDouble();
    }
    // The loop moved the cursor that the grid also uses, so it is put back on the first row.
    if (cur)
        cur->first();
    auto* reihen = new QBarSeries;
    // The series takes over the bar sets, and the chart later takes over the series and both axes;
    // none of them is deleted separately.
    reihen->append({menge, wert, deckung});
    reihen->setLabelsVisible(false);
    auto* chart = new QChart;
    chart->setLocalizeNumbers(true);  // axis labels with a decimal comma
    const QFont schrift(QStringLiteral("Verdana"), 9);
    chart->setTitle(QStringLiteral("Umsatzstatistik"));
    chart->setTitleFont(QFont(QStringLiteral("Verdana"), 11, QFont::Bold));
    chart->setBackgroundBrush(Qt::white);
    chart->addSeries(reihen);
    auto* x = new QBarCategoryAxis;
    x->append(monate);
    x->setLabelsFont(schrift);
    auto* y = new QValueAxis;
    y->setLabelsFont(schrift);
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    // An axis can only be attached once it and the series belong to the same chart, so this
    // follows addSeries and addAxis.
    reihen->attachAxis(x);
    reihen->attachAxis(y);
    chart->legend()->setFont(schrift);
    chart->legend()->setAlignment(Qt::AlignBottom);
    // setChart does not delete the chart it replaces, so the old one is fetched first and deleted
    // after the exchange. On the first run that is the empty chart the view was created with.
    QChart* alt = grafik->chart();
    grafik->setChart(chart);
    delete alt;
}

// Works on the cursor's current row, not on the clicked index. An empty list or a row without a
// positive `interne_id` opens nothing.
void UmsatzInnenseite::oeffnen() {
    db::Cursor* cur = kontext_.form.session().cursor(alias());
    if (!cur || cur->eof())
        return;
    const qint64 id = cur->value(QStringLiteral("interne_id")).toInt();
    if (id <= 0)
        return;
    nav::EntryFormCall call;
    // Purchase orders have their own entry form; every other list goes to "auftrag".
    call.form = liste_ == UmsatzListe::Bestellung ? QStringLiteral("bestell") : QStringLiteral("auftrag");
    call.args = {id};
    nav::openEntryForm(call);
}

UmsatzSeite::UmsatzSeite(ArtikelSeitenKontext& kontext, QWidget* parent) : ArtikelSeite(parent) {
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    seiten = new QTabWidget(this);
    seiten->setObjectName(QStringLiteral("pageframe1"));
    l->addWidget(seiten);
    // Page and tab are added in the same step, so a tab index is also the index into `innen_`. The
    // tab widget owns the pages; the vector only refers to them.
    for (const Entwurf& e : kInnen) {
        auto* s = new UmsatzInnenseite(kontext, e.liste, seiten);
        innen_.push_back(s);
        seiten->addTab(s, QString::fromUtf8(e.caption));
    }
    // Connected after the tabs were added, because adding the first tab already emits
    // currentChanged and would start a database query during construction.
    connect(seiten, &QTabWidget::currentChanged, this, [this](int i) {
        if (i >= 0 && std::size_t(i) < innen_.size())
            innen_[std::size_t(i)]->aufbauen();
    });
}

// Rebuilds the visible inner page only; the others follow when their tab is chosen.
void UmsatzSeite::aktivieren(bool) {
    const int i = seiten->currentIndex();
    if (i >= 0 && std::size_t(i) < innen_.size())
        innen_[std::size_t(i)]->aufbauen();
}

// Finds the inner page of a list, or null if there is none.
UmsatzInnenseite* UmsatzSeite::innen(UmsatzListe liste) const {
    for (UmsatzInnenseite* s : innen_)
        if (s->liste() == liste)
            return s;
    return nullptr;
}

}  // namespace mivo::articles
