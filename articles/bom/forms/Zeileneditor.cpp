/*
 * Edits the lines of an article's bill through two cursors: kCurStueckliste is the list behind the
 * grid, kZeilenpuffer the buffer the boxes are bound to. A new grid row runs setDs, which moves
 * the buffer to the line with the same id and calls boxenAuffrischen to recalculate and show it. A
 * changed box works on the buffer, and gitterNeu then rebuilds the list. Two flags keep this from
 * feeding back on itself: aufbau_ mutes the signals during a rebuild, and kontext_.lnogridrefresh
 * turns gitterNeu into a no-op.
 */
#include "articles/bom/forms/Zeileneditor.h"

#include "articles/Rechnen.h"
#include "articles/bom/Editorzeilen.h"
#include "articles/bom/MatKalkulieren.h"
#include "articles/bom/Zeilenliste.h"
#include "articles/bom/Zeilenoperationen.h"
#include "articles/bom/forms/Sortieren.h"
#include "articles/bom/forms/Zeilenbausteine.h"
#include "frame/core/AppContext.h"
#include "frame/dialogs/MessageService.h"
#include "frame/forms/LoeschenDialogs.h"
#include "frame/nav/EntryForms.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"
#include "ui/base/BaseButton.h"
#include "ui/base/BaseComboText.h"
#include "ui/base/BaseGrid.h"
#include "ui/base/BaseOptGrp.h"
#include "ui/base/BaseTextBox.h"
#include "ui/base/Binder.h"
#include "ui/base/CursorTableModel.h"
#include "ui/base/StandardForm2.h"
#include "ui/base/entryparts/LookupRegistry.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSortFilterProxyModel>
#include <QStyledItemDelegate>
#include <QTabBar>
#include <QVBoxLayout>

namespace mivo::articles::bom {

namespace stu = mivo::fields::stueckliste;
namespace art = mivo::fields::artikel;
namespace grp = mivo::fields::stugrp;
namespace txt = mivo::fields::texte;
using namespace rechnen;

namespace {

QString n(const char* name) { return QString::fromUtf8(name); }

// Rows whose purchase price is not the supplier's are drawn red and bold; font size 7.
class Editorformat : public QStyledItemDelegate {
public:
    // The grid is also the Qt parent, so it deletes the delegate and the reference held here stays
    // valid for the delegate's life.
    Editorformat(ui::BaseGrid& grid) : QStyledItemDelegate(&grid), grid_(grid) {}

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        QFont f = option->font;
        f.setPointSize(7);
        ui::CursorTableModel* m = grid_.cursorModel();
        const db::Cursor* c = m ? m->cursor() : nullptr;
        // The view's index may come from the proxy, whose row order can differ from the cursor's.
        // Without mapping back, the red would land on the wrong line.
        const QModelIndex quelle = grid_.proxy() ? grid_.proxy()->mapToSource(index) : index;
        // Without a cursor the row is -1, which leaves the line black and not bold.
        const int r = c ? m->cursorRow(quelle.row()) : -1;
        const bool rot = r >= 0 && editorZeileAbweichend(*c, r);
        f.setBold(rot);
        option->font = f;
        option->palette.setColor(QPalette::Text, rot ? QColor(255, 0, 0) : QColor(0, 0, 0));
    }

private:
    ui::BaseGrid& grid_;
};

// Without a focus policy the button leaves the focus in the box being edited when it is clicked,
// and Tab passes over it. A null `tip` means no tooltip.
ui::BaseButton* knopf(QWidget* parent, const char* text, const char* name, const char* tip) {
    auto* k = new ui::BaseButton(QString::fromUtf8(text), parent);
    k->setObjectName(QString::fromUtf8(name));
    if (tip)
        k->setToolTip(QString::fromUtf8(tip));
    k->setFocusPolicy(Qt::NoFocus);
    return k;
}

}  // namespace

// The registry is created on the first call, so code that registers pages during static
// initialisation finds it ready. Every caller gets the same object.
ui::PageRegistry<ZeileneditorKontext, ui::LazyPage>& positionskalkSeiten() {
    static ui::PageRegistry<ZeileneditorKontext, ui::LazyPage> r;
    return r;
}

// The order matters: the buffer has to be there before boxes are bound to it, the tabs and the
// grid before kostenartenAnlegen fills them, and all controls before the connect steps use their
// pointers.
Zeileneditor::Zeileneditor(ZeileneditorKontext& kontext, QWidget* parent) : LazyPage(parent), kontext_(kontext) {
    setObjectName(QStringLiteral("st"));
    db::DataSession& s = session();
    // A buffer that the session already holds is used as it is, together with the edits in it.
    if (!s.cursor(kZeilenpuffer)) {
        db::OpenSpec spec = db::OpenSpec::byKey(n(stu::stu_nartid), kontext_.artnid);
        spec.order = n(stu::stu_nartid);
        s.openTable(n(stu::kTable), kZeilenpuffer, spec);
    }
    gitterAnlegen();
    // The build steps share this raster and each goes on at the row where the last one stopped, so
    // the order of the calls is the order on the page. The layout has no owner until seiteAnordnen
    // adds it.
    Feldraster f{new QGridLayout};
    komponenteAnlegen(f);
    preiseAnlegen(f);
    bestellungAnlegen(f);
    seiteAnordnen(*f.g);
    kostenartenAnlegen();
    gitterVerbinden();
    felderVerbinden();
    zusatzVerbinden();
}

void Zeileneditor::gitterAnlegen() {
    seiten = new QTabBar(this);
    seiten->setObjectName(QStringLiteral("Basepageframe1"));
    QFont klein = seiten->font();
    klein.setPointSize(7);
    seiten->setFont(klein);
    grid = new ui::BaseGrid(this, true);
    grid->setObjectName(QStringLiteral("Basegrid1"));
    // Sorting is done by headerclick, which orders the cursor itself, so that gitterNeu can repeat
    // it after a rebuild.
    grid->lSortable = false;
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setFocusPolicy(Qt::NoFocus);
    grid->verticalHeader()->hide();
    grid->verticalHeader()->setDefaultSectionSize(17);
    grid->setItemDelegate(new Editorformat(*grid));
    grid->horizontalHeader()->setFont(klein);
}

// Material, drawing, quantity, dimensions, units, cost type and supplier.
void Zeileneditor::komponenteAnlegen(Feldraster& f) {
    ui::Binder& b = kontext_.form.binder();
    // A typed text that matches no entry is kept in stu_cartbez, while stu_nuartid holds the id of
    // a chosen article.
    artikel = zeilennachschlag(this, b, {"artikel", 2, art::art_ckbez, stu::stu_nuartid, n(stu::stu_cartbez)});
    f.g->addWidget(beschriftung(this, "Material"), f.z, 0);
    // The last widget of a row advances f.z: the caption and this box stand in row 0, the next
    // caption in row 1. An increment at an earlier widget would tear the row apart.
    f.g->addWidget(artikel, f.z++, 1, 1, 3);
    f.g->addWidget(beschriftung(this, "Zeichnung-Nr."), f.z, 0);
    zeichnung = zeilenfeld(this, b, stu::stu_cteil, "Basetextbox1");
    f.g->addWidget(zeichnung, f.z++, 1, 1, 3);
    mengeLabel = beschriftung(this, "Menge (Stck)");
    // The text set here is only a start; boxenAuffrischen replaces it with the unit that suits the
    // current material.
    mengeLabel->setObjectName(QStringLiteral("lbleinheit"));
    menge = zeilenfeld(this, b, stu::stu_nmenge, "menge");
    f.g->addWidget(mengeLabel, f.z, 0);
    f.g->addWidget(menge, f.z++, 1);
    f.g->addWidget(beschriftung(this, "Abmessungen L/B (mm)"), f.z, 0);
    // The length is held in stu_nhoch and the width in stu_nbreit; the purchase sizes pair up the
    // same way.
    laenge = zeilenfeld(this, b, stu::stu_nhoch, "txtArt_nhoch");
    breite = zeilenfeld(this, b, stu::stu_nbreit, "txtArt_nbreit");
    f.g->addWidget(laenge, f.z, 1);
    f.g->addWidget(breite, f.z++, 2);
    // The unit boxes are not bound by the binder. boxenAuffrischen selects their entry, and the
    // handlers in felderVerbinden write a choice back.
    preiseinheit = new QComboBox(this);
    preiseinheit->setObjectName(QStringLiteral("BASECOMBO1"));
    mengeneinheit = new QComboBox(this);
    mengeneinheit->setObjectName(QStringLiteral("Basecombo2"));
    einheitenFuellen(session().database(), {preiseinheit, mengeneinheit});
    f.g->addWidget(beschriftung(this, "Preiseinheit"), f.z, 0);
    f.g->addWidget(preiseinheit, f.z, 1);
    f.g->addWidget(beschriftung(this, "Mengeneinheit"), f.z, 2);
    f.g->addWidget(mengeneinheit, f.z++, 3);
    kostenart = zeilennachschlag(this, b, {"Basecombotext1", 99, grp::grp_cbez, stu::stu_ngrpid});
    f.g->addWidget(beschriftung(this, "Kostenart"), f.z, 0);
    f.g->addWidget(kostenart, f.z++, 1, 1, 3);
    lieferant = zeilennachschlag(this, b, {"Basecombotext2", 1, mivo::fields::adrmatch::adr_cmatch, stu::stu_nadrid});
    f.g->addWidget(beschriftung(this, "Lieferant"), f.z, 0);
    f.g->addWidget(lieferant, f.z++, 1, 1, 3);
}

// Purchase price and surcharge, the calculated prices, weight, price date and the note.
void Zeileneditor::preiseAnlegen(Feldraster& f) {
    ui::Binder& b = kontext_.form.binder();
    preis = zeilenfeld(this, b, stu::stu_nek, "preis");
    preis->setPriceKind(ui::PriceKind::Purchase);
    aufschlag = zeilenfeld(this, b, stu::stu_nkalk3, "aufschlag");
    f.g->addWidget(beschriftung(this, "EK-Preis "), f.z, 0);
    f.g->addWidget(preis, f.z, 1);
    f.g->addWidget(beschriftung(this, "Aufschlag %"), f.z, 2);
    f.g->addWidget(aufschlag, f.z++, 3);
    // Both calculated prices are plain display fields without a binding; boxenAuffrischen writes
    // them after each calculation.
    ekpreis = anzeigefeld(this, "ekpreis");
    ekpreis2 = anzeigefeld(this, "ekpreis2");
    f.g->addWidget(beschriftung(this, "KAL-Preis/Einzel"), f.z, 0);
    f.g->addWidget(ekpreis, f.z, 1);
    f.g->addWidget(beschriftung(this, "KAL-Preis/Gesamt"), f.z, 2);
    f.g->addWidget(ekpreis2, f.z++, 3);
    gewicht = zeilenfeld(this, b, stu::stu_ngew, "txtArt_ngew");
    gewicht->setReadOnly(true);
    preisstand = zeilenfeld(this, b, stu::stu_dpreis, "Basetextbox5");
    f.g->addWidget(beschriftung(this, "Gewicht (kg)"), f.z, 0);
    f.g->addWidget(gewicht, f.z, 1);
    f.g->addWidget(beschriftung(this, "Preisstand"), f.z, 2);
    f.g->addWidget(preisstand, f.z++, 3);
    // Left unbound because it shows just the first line of stu_mbem; a binding would replace the
    // whole memo with that line.
    notiz = new QLineEdit(this);
    notiz->setObjectName(QStringLiteral("Basetextbox9"));
    f.g->addWidget(beschriftung(this, "Notiz"), f.z, 0);
    f.g->addWidget(notiz, f.z++, 1, 1, 3);
}

// The purchase kind with its progress, the purchase sizes and the certificate.
void Zeileneditor::bestellungAnlegen(Feldraster& f) {
    ui::Binder& b = kontext_.form.binder();
    bestellart = new ui::BaseOptGrp(QString(), this);
    bestellart->setObjectName(QStringLiteral("Optiongroup2"));
    // The group numbers its options from 1, so stu_nbeskz holds 1 for "keine", 2 for
    // "Preisanfrage" and 3 for "Bestellung". Reordering the texts would change what stored lines
    // mean.
    for (const char* o : {"keine", "Preisanfrage", "Bestellung"})
        bestellart->addOption(QString::fromUtf8(o));
    b.bind(*bestellart, kZeilenpuffer, n(stu::stu_nbeskz));
    fortschritt = new ui::BaseOptGrp(QString(), this);
    fortschritt->setObjectName(QStringLiteral("Optiongroup1"));
    // The buttons are remembered because setDs gives them other texts for an inquiry than for an
    // order.
    for (const QString& o : editorFortschrittTexte(2))
        fortschrittKnoepfe_ << fortschritt->addOption(o);
    // The progress is only shown: its value comes from editorFortschritt and is not typed by the
    // user.
    fortschritt->setEnabled(false);
    f.g->addWidget(bestellart, f.z, 0, 1, 2);
    f.g->addWidget(fortschritt, f.z++, 2, 1, 2);
    bestellMengeLabel = beschriftung(this, "Menge (Stck)");
    bestellMengeLabel->setObjectName(QStringLiteral("lblStu_nbmenge"));
    bestellMenge = zeilenfeld(this, b, stu::stu_nbmenge, "txtStu_nbmenge");
    f.g->addWidget(bestellMengeLabel, f.z, 0);
    f.g->addWidget(bestellMenge, f.z++, 1);
    bestellLaenge = zeilenfeld(this, b, stu::stu_nbhoch, "txtStu_nbhoch");
    bestellBreite = zeilenfeld(this, b, stu::stu_nbbreit, "txtStu_nbbreit");
    f.g->addWidget(beschriftung(this, "Länge (mm)"), f.z, 0);
    f.g->addWidget(bestellLaenge, f.z, 1);
    f.g->addWidget(beschriftung(this, "Breite (mm)"), f.z, 2);
    f.g->addWidget(bestellBreite, f.z++, 3);
    zeugnis = zeilenfeld(this, b, stu::stu_mtext, "Basedit2");
    zeugnisWahl = knopf(this, "...", "Basebutton11", "Zeugnis wählen");
    f.g->addWidget(beschriftung(this, "Zeugnis"), f.z, 0);
    f.g->addWidget(zeugnis, f.z, 1, 1, 2);
    f.g->addWidget(zeugnisWahl, f.z++, 3);
    // The empty row after the last one takes the spare height and keeps the boxes at the top. This
    // works only while this step is the last to add rows.
    f.g->setRowStretch(f.z, 1);
}

// The tabs, the grid and the buttons under it on the left, the line's boxes on the right.
void Zeileneditor::seiteAnordnen(QGridLayout& felder) {
    auto* knoepfe = new QHBoxLayout;
    neu = knopf(this, "+", "Basebutton3", "Hinzufügen");
    kopie = knopf(this, "Kopie", "Basebutton12", "Kopieren");
    weg = knopf(this, "-", "Basebutton4", "Löschen");
    ekAktualisieren = knopf(this, "EK-Preise aktualisieren", "Basebutton1", nullptr);
    details = knopf(this, "Details", "Basebutton9", nullptr);
    sortierKnopf = knopf(this, "Sortieren", "Basebutton10", nullptr);
    for (ui::BaseButton* k : {neu, kopie, weg, ekAktualisieren, details, sortierKnopf})
        knoepfe->addWidget(k);
    knoepfe->addStretch();

    auto* links = new QVBoxLayout;
    links->addWidget(seiten);
    links->addWidget(grid, 1);
    links->addLayout(knoepfe);
    auto* haupt = new QHBoxLayout(this);
    haupt->setContentsMargins(2, 2, 2, 2);
    haupt->addLayout(links, 3);
    // Adding the layout hands it over to the page's layout, which owns it from here on.
    haupt->addLayout(&felder, 2);
}

// The tabs once per form: "Gesamt", then the cost types of the business unit; the grid shows
// every line first.
void Zeileneditor::kostenartenAnlegen() {
    db::DataSession& s = session();
    aufbau_ = true;
    editorKostenarten(s, frame::appContext().nav.akt_nwerid);
    const int t0 = seiten->addTab(QStringLiteral("Gesamt"));
    // The tab's data is what tag() returns, and so what selects the lines of the list and the cost
    // type given to a new one.
    seiten->setTabData(t0, kEditorGesamt);
    const db::Cursor& g = *s.cursor(kCurGrp);
    for (int r = 0; r < g.rowCount(); ++r) {
        const int t = seiten->addTab(g.value(r, g.fieldIndex(n(grp::grp_cbez))).toString().trimmed());
        seiten->setTabData(t, g.value(r, g.fieldIndex(n(grp::grp_nid))).toInt());
    }
    // The list cursor has to exist before the grid takes it as its record source below.
    editorListeAufbauen(s, kontext_.artnid, kEditorGesamt);
    std::vector<ui::GridColumn> spalten;
    const QStringList felder = {"Artikel", "Länge", "Breite", "Menge", "Einheit", "Lieferant", "Preis", "Aufschlag", "Gewicht", "KALPreis", "KALGesamt"};
    // Names and editorSpalten() are parallel lists: entry i of one belongs to entry i of the
    // other, so a column has to be added or moved in both.
    for (int i = 0; i < felder.size(); ++i)
        spalten.push_back({felder[i], felder[i], editorSpalten()[i], false});
    grid->setRecordSource(s, kCurStueckliste, spalten);
    aufbau_ = false;
}

// The tabs, the grid's rows and header, and the buttons under the grid.
void Zeileneditor::gitterVerbinden() {
    connect(seiten, &QTabBar::currentChanged, this, [this] {
        if (aufbau_)
            return;
        // The block is usually on after the first activation; unless it is lifted here, the grid
        // would go on showing the lines of the tab just left.
        kontext_.lnogridrefresh = false;
        gitterNeu();
        setDs();
    });
    connect(grid, &ui::BaseGrid::rowChanged, this, [this] {
        // A rebuild moves the grid's row as well. Following it then would take the buffer off the
        // line being edited.
        if (!aufbau_)
            setDs();
    });
    connect(grid->horizontalHeader(), &QHeaderView::sectionClicked, this, &Zeileneditor::headerclick);
    connect(grid, &QAbstractItemView::doubleClicked, this, [this] {
        const db::Cursor* c = session().cursor(kCurStueckliste);
        // A line without an article, such as one with typed text only, has no form to open.
        if (!c || c->eof() || c->bof() || c->value(n(stu::stu_nuartid)).toInt() == 0)
            return;
        // Saving comes before the article's form opens, so that the form does not start from
        // values that are still only in the buffer.
        kontext_.form.saveall();
        nav::openEntryForm({QStringLiteral("artikel"),
                            {c->value(n(stu::stu_nuartid)).toInt(), 0, 0, 0, 0, 0, c->value(n(stu::stu_nid)).toInt()},
                            true, false});
        kontext_.lnogridrefresh = false;
        gitterNeu();
    });
    connect(neu, &QPushButton::clicked, this, &Zeileneditor::hinzufuegen);
    connect(kopie, &QPushButton::clicked, this, &Zeileneditor::kopieren);
    connect(weg, &QPushButton::clicked, this, &Zeileneditor::loeschen);
    connect(ekAktualisieren, &QPushButton::clicked, this, &Zeileneditor::ekPreiseAktualisieren);
    connect(sortierKnopf, &QPushButton::clicked, this, &Zeileneditor::sortieren);
    connect(details, &QPushButton::clicked, this, [this] {
        if (const db::Cursor* l = session().cursor(kZeilenpuffer); l && !l->eof() && !l->bof())
            nav::openEntryForm({QStringLiteral("position2"), {l->value(n(stu::stu_nbdtid)).toInt()}, true, false});
    });
}

// What leaving the line's boxes does: the material and the supplier are taken over, a cost type
// moves the line to its tab, prices and quantity are committed; each recalculates the line.
void Zeileneditor::felderVerbinden() {
    connect(artikel, &ui::BaseComboText::changeRaised, this, [this] {
        const bool geaendert = artikel->changed;
        // The flag is cleared before the take-over so that one change is handled once. Unlike the
        // supplier's handler, this one runs the take-over even without a change and passes on
        // which case it is.
        artikel->changed = false;
        editorArtikelVerlassen(session(), geaendert);
        boxenAuffrischen();
        zeileInListe();
    });
    connect(lieferant, &ui::BaseComboText::changeRaised, this, [this] {
        if (!lieferant->changed)
            return;
        lieferant->changed = false;
        editorLieferantVerlassen(session());
        boxenAuffrischen();
        zeileInListe();
    });
    connect(kostenart, &ui::BaseComboText::changeRaised, this, [this] {
        if (!kostenart->changed)
            return;
        kostenart->changed = false;
        // The line may no longer belong to the tab shown and then drops out of the list, so setDs
        // follows whatever row the grid stands on after the rebuild.
        kontext_.lnogridrefresh = false;
        gitterNeu();
        setDs();
    });
    for (ui::BaseTextBox* t : {preis, aufschlag, menge})
        connect(t, &ui::BaseTextBox::userChanged, this, [this] {
            // The buffer is committed first; the calculation and the rebuild of the list come
            // after it.
            frame::mivo_tblupdate(session(), kZeilenpuffer);
            boxenAuffrischen();
            zeileInListe();
        });
    for (ui::BaseTextBox* t : {laenge, breite})
        connect(t, &ui::BaseTextBox::userChanged, this, [this] {
            boxenAuffrischen();
            zeileInListe();
        });
    const auto einheit = [this](QComboBox* c, const char* feld) {
        // `activated` comes only from a choice by the user, so the setCurrentIndex calls in
        // boxenAuffrischen do not write to the line. The empty entry stores 0. `c` and `feld` are
        // captured by value because the handler outlives this function.
        connect(c, &QComboBox::activated, this, [this, c, feld](int i) {
            if (db::Cursor* l = session().cursor(kZeilenpuffer); l && !l->eof() && !l->bof()) {
                l->setValue(n(feld), db::Value(c->itemData(i).toLongLong()));
                boxenAuffrischen();
            }
        });
    };
    einheit(preiseinheit, stu::stu_neinid);
    einheit(mengeneinheit, stu::stu_neinid2);
}

// The note's first line, the purchase kind and the certificate chosen in the navigator.
void Zeileneditor::zusatzVerbinden() {
    connect(notiz, &QLineEdit::editingFinished, this, [this] {
        db::Cursor* l = session().cursor(kZeilenpuffer);
        // editingFinished also comes when the box is left untouched, so only a modified text is
        // written.
        if (!l || l->eof() || l->bof() || !notiz->isModified())
            return;
        notiz->setModified(false);
        // Only the first line is edited; the further lines stay.
        QStringList zeilen = l->value(n(stu::stu_mbem)).toString().split(QStringLiteral("\r\n"));
        // split() returns at least one element even for an empty memo, so index 0 exists.
        zeilen[0] = notiz->text();
        l->setValue(n(stu::stu_mbem), db::Value::memo(zeilen.join(QStringLiteral("\r\n"))));
        zeileInListe();
    });
    connect(bestellart, &ui::BaseOptGrp::userChanged, this, [this] {
        // boxenAuffrischen has to follow, because it enables the purchase boxes according to
        // stu_lbeskz.
        editorBestellart(session());
        boxenAuffrischen();
    });
    connect(zeugnisWahl, &QPushButton::clicked, this, [this] {
        db::Cursor* l = session().cursor(kZeilenpuffer);
        const auto wahl = ui::navigatorPick({403, 0, {}, this}, QStringLiteral("Die Zeugnisauswahl"));
        // Leaving the navigator without a choice, or with an entry that has no real id, keeps the
        // present certificate text.
        if (!l || l->eof() || l->bof() || !wahl || wahl->id <= 0)
            return;
        const QVariant text =
            session().database().scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", txt::txt_mtxt, txt::kTable, txt::txt_nid), {wahl->id});
        // The text itself is copied into the line, not its id, so a later change of the stored
        // text does not alter this line.
        l->setValue(n(stu::stu_mtext), db::Value::memo(text.toString()));
        boxenAuffrischen();
    });
}

db::DataSession& Zeileneditor::session() const { return kontext_.form.session(); }

// Before any tab exists the answer is "Gesamt".
qint64 Zeileneditor::tag() const { return seiten->count() > 0 ? seiten->tabData(seiten->currentIndex()).toLongLong() : kEditorGesamt; }

// The constructor has already built the list, so the first activation only shows it, goes to the
// first line and then blocks further rebuilds. Later activations refresh, and there gitterNeu
// still obeys the block.
void Zeileneditor::aktivieren(bool erstes) {
    if (erstes) {
        grid->refresh();
        grid->resizeColumnsToContents();
        if (db::Cursor* c = session().cursor(kCurStueckliste))
            c->first();
        grid->syncToCursor();
        setDs();
        kontext_.lnogridrefresh = true;
        return;
    }
    auffrischen();
}

void Zeileneditor::auffrischen() {
    gitterNeu();
    boxenAuffrischen();
}

// Rebuilds the list for the active tab, unless lnogridrefresh forbids it. Callers that need the
// new rows for certain set the flag to false first. The buffer is not moved here; that is left to
// setDs.
void Zeileneditor::gitterNeu() {
    if (kontext_.lnogridrefresh)
        return;
    aufbau_ = true;
    editorListeAufbauen(session(), kontext_.artnid, tag());
    // The rebuild does not keep the order chosen by a header click, so it is applied again before
    // the grid reads the rows.
    if (!cfield.isEmpty())
        editorSortieren(session(), cfield, lascending);
    grid->refresh();
    grid->resizeColumnsToContents();
    grid->syncToCursor();
    aufbau_ = false;
}

// Brings the buffer to the line on which the list stands, then refreshes the boxes. Without either
// cursor it does nothing.
void Zeileneditor::setDs() {
    db::Cursor* liste = session().cursor(kCurStueckliste);
    db::Cursor* l = session().cursor(kZeilenpuffer);
    if (!liste || !l)
        return;
    const bool da = !liste->eof() && !liste->bof();
    const qint64 id = da ? liste->value(n(stu::stu_nid)).toInt() : 0;
    const QStringList texte = editorFortschrittTexte(da ? liste->value(n(stu::stu_nbeskz)).toInt() : 2);
    // Only an inquiry (2) or an order (3) has progress texts of its own; for other kinds the
    // buttons keep their last texts.
    if (da && (liste->value(n(stu::stu_nbeskz)).toInt() == 2 || liste->value(n(stu::stu_nbeskz)).toInt() == 3))
        for (int i = 0; i < 3 && i < fortschrittKnoepfe_.size(); ++i)
            fortschrittKnoepfe_[i]->setText(texte[i]);
    // Rows count from 0, so in a buffer of five lines go(5) stands behind the last one. The boxes
    // then find no current line and are emptied or disabled instead of showing a wrong line.
    if (id == 0 || !l->locateById(id))
        l->go(l->rowCount());
    // A change mark left over from the previous line would make the next changeRaised run a
    // take-over on this one.
    artikel->changed = lieferant->changed = false;
    const bool halten = kontext_.lnogridrefresh;
    // Calculating the line can change its price, which would rebuild the list in the middle of a
    // row change. The block prevents that, and the former value is put back afterwards.
    kontext_.lnogridrefresh = true;
    boxenAuffrischen();
    kontext_.lnogridrefresh = halten;
}

// Recalculates the buffer's current line and sets every box from it: values, captions, visibility
// and what may be edited. It also has to work without a line, when `da` is false and the boxes are
// cleared or locked.
void Zeileneditor::boxenAuffrischen() {
    db::DataSession& s = session();
    kontext_.form.binder().refresh();
    db::Cursor* l = s.cursor(kZeilenpuffer);
    const bool da = l && !l->eof() && !l->bof() && !l->isDeleted();
    db::Database& db = s.database();
    const qint64 kid = da ? l->value(n(stu::stu_nuartid)).toInt() : 0;
    Decimal einzel, gesamt;
    if (da) {
        const qint64 id = l->id();
        // The old price is kept to tell whether the calculation changed anything; only then is a
        // rebuild of the list worthwhile.
        const Decimal vorher = l->value(n(stu::stu_npreis)).toDecimal();
        matKalkulieren(s, MatKalkAufruf{kontext_.artnid, id, true, eignerMasse(s, QStringLiteral("artikel"), kontext_.artnid), kZeilenpuffer});
        // The calculation works on the same buffer cursor and may leave it on another line, so the
        // line is looked up again by its id. The same is done after the rebuild below.
        l->locateById(id);
        einzel = l->value(n(stu::stu_npreis)).toDecimal();
        // The total uses the unrounded unit price: 1.234 times 10 shows "1,23" as the single price
        // but "12,340" as the total, not 12,300.
        gesamt = runden(mul(einzel, l->value(n(stu::stu_nmenge)).toDecimal()), 3);
        if (einzel != vorher)
            gitterNeu();
        l->locateById(id);
    }
    const QLocale deutsch(QLocale::German);
    ekpreis->setText(deutsch.toString(runden(einzel, 2).toString().toDouble(), 'f', 2));
    ekpreis2->setText(deutsch.toString(gesamt.toString().toDouble(), 'f', 3));
    const QString einheit = editorMengeLabel(db, kid);
    mengeLabel->setText(einheit);
    bestellMengeLabel->setText(einheit);
    const EditorMasse m = editorMasse(db, kid);
    // A dimension can be typed only where the material has it, as editorMasse tells; the purchase
    // sizes also need stu_lbeskz to be set.
    laenge->setEnabled(da && m.laenge);
    breite->setEnabled(da && m.breite);
    const bool bestellt = da && l->value(n(stu::stu_lbeskz)).toBool();
    bestellMenge->setEnabled(bestellt);
    bestellLaenge->setEnabled(bestellt && m.laenge);
    bestellBreite->setEnabled(bestellt && m.breite);
    zeugnis->setEnabled(bestellt);
    // Quantity, length and width each give way when their memo field holds text, blanks not
    // counting. Length goes with stu_mformel2 and width with stu_mformel1; without a line all are
    // visible.
    menge->setVisible(!da || l->value(n(stu::stu_mmenge)).toString().trimmed().isEmpty());
    laenge->setVisible(!da || l->value(n(stu::stu_mformel2)).toString().trimmed().isEmpty());
    breite->setVisible(!da || l->value(n(stu::stu_mformel1)).toString().trimmed().isEmpty());
    notiz->setEnabled(da);
    notiz->setText(da ? l->value(n(stu::stu_mbem)).toString().section(QRegularExpression(QStringLiteral("[\r\n]")), 0, 0) : QString());
    notiz->setModified(false);
    for (QComboBox* c : {preiseinheit, mengeneinheit}) {
        const char* feld = c == preiseinheit ? stu::stu_neinid : stu::stu_neinid2;
        // A unit missing from the box, for instance one deleted since, gives -1 from findData and
        // falls back to the empty entry 0. The line keeps its stored id, as this selection writes
        // nothing.
        c->setCurrentIndex(std::max(0, c->findData(qint64(da ? l->value(n(feld)).toInt() : 0))));
        c->setEnabled(da);
    }
    details->setEnabled(da && l->value(n(stu::stu_nbdtid)).toInt() != 0);
    fortschritt->setValue(editorFortschritt(s));
    // The list may stand on another line than the buffer, so the prices are copied only when the
    // ids agree. A total of 12.340 enters the list as 12.34.
    if (db::Cursor* c = s.cursor(kCurStueckliste); c && da && !c->eof() && !c->bof() && c->value(n(stu::stu_nid)).toInt() == l->id()) {
        c->setValue(QStringLiteral("KALPreis"), db::Value::numeric(einzel, 4));
        c->setValue(QStringLiteral("KALGesamt"), db::Value::numeric(runden(gesamt, 2), 2));
    }
}

// Lifts the block for a single rebuild and then restores it, so an edited line appears in the grid
// whatever state the caller was in. setDs is not called, so the buffer stays on its line.
void Zeileneditor::zeileInListe() {
    const bool halten = kontext_.lnogridrefresh;
    kontext_.lnogridrefresh = false;
    gitterNeu();
    kontext_.lnogridrefresh = halten;
}

void Zeileneditor::headerclick(int spalte) {
    const db::Cursor* c = session().cursor(kCurStueckliste);
    ui::CursorTableModel* m = grid->cursorModel();
    if (!c || !m || spalte < 0 || spalte >= int(m->columns().size()))
        return;
    const QString feld = m->columns()[std::size_t(spalte)].field;
    // A column without a field offers nothing to sort by, and the order in force stays.
    if (feld.isEmpty())
        return;
    // Field and direction are kept in members so that gitterNeu can restore this order after each
    // rebuild.
    cfield = feld;
    lascending = !lascending;  // the first click sorts ascending, each further one turns
    editorSortieren(session(), cfield, lascending);
    grid->horizontalHeader()->setSortIndicatorShown(true);
    grid->horizontalHeader()->setSortIndicator(spalte, lascending ? Qt::AscendingOrder : Qt::DescendingOrder);
    grid->refresh();
    grid->syncToCursor();
    setDs();
}

// Common end of the operations that add, remove or reorder lines: rebuild, go to line `zeile` if
// one is given, and load it into the boxes. Afterwards the block is on, whatever it was before.
void Zeileneditor::neuAufbauen(qint64 zeile) {
    kontext_.lnogridrefresh = false;
    gitterNeu();
    if (zeile != 0) {
        // Searched by line id, since the row number from before the rebuild means nothing in the
        // new list.
        if (db::Cursor* c = session().cursor(kCurStueckliste))
            c->locate([zeile](const db::Cursor& k) { return k.value(n(stu::stu_nid)).toInt() == zeile; });
        grid->syncToCursor();
    }
    setDs();
    kontext_.lnogridrefresh = true;
}

void Zeileneditor::hinzufuegen() {
    // The active tab's tag goes along so that the new line can be created under the cost type
    // shown. An id of 0 means that no line was made, and the page stays as it is.
    const qint64 id = editorNeueZeile(session(), kontext_.artnid, tag());
    if (id == 0)
        return;
    neuAufbauen(id);
    artikel->setEnabled(true);
    // The focus goes to the material, the first thing a new line needs.
    artikel->setFocus();
}

void Zeileneditor::kopieren() {
    const qint64 id = editorKopieren(session());
    if (id == 0)
        return;
    neuAufbauen(id);
    artikel->setFocus();
}

void Zeileneditor::loeschen() {
    // The list of candidates has to be prepared before the dialog, which lets the user tick lines
    // in it; angekreuzt() then reads the ticks from the same session.
    editorLoeschliste(session());
    // A true result ends the operation here, before any line is deleted.
    if (frame::loeschen(session(), QStringLiteral("Löschen"), false, this))
        return;
    editorLoeschen(session(), angekreuzt(session()));
    neuAufbauen();
}

void Zeileneditor::ekPreiseAktualisieren() {
    if (frame::basemsgbox(QStringLiteral("Möchten Sie wirklich die EK-Preise aktualisieren?"), frame::ButtonsYesNo | frame::IconQuestion,
                          QStringLiteral("EK-Preise aktualisieren")) != frame::ResultYes)
        return;
    // The call receives the article and not the active tab. The number it returns is reported only
    // after the rebuild, so the grid behind the message already shows the new prices.
    const int angepasst = editorEkPreiseAktualisieren(session(), kontext_.artnid);
    neuAufbauen();
    frame::basemsgbox(editorEkPreiseMeldung(angepasst), frame::IconExclamation, QStringLiteral("EK-Preise"));
}

void Zeileneditor::sortieren() {
    ui::FormSetup setup;
    setup.database = &session().database();
    // The dialog works in the page's own session and therefore on the same cursors. Its result is
    // not asked for: the list is rebuilt however the dialog was closed.
    setup.sharedSession = &session();
    Sortieren dialog(setup, this);
    dialog.exec();
    neuAufbauen();
}

}  // namespace mivo::articles::bom
