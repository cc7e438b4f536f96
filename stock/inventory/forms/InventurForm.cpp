/*
 * Edits one stocktaking sheet through two session cursors, one for the head record and one for the
 * counted lines, with the input fields bound to the line the cursor stands on. The line cursor is
 * the source: posten() copies its visible rows, the free listeAufbauen() turns them into liste_,
 * and the grid, the sums, the deletion dialog and the printout draw on that list. A change goes
 * into the cursor first, then the list is rebuilt and the bound fields are refreshed. Grid rows
 * and liste_.zeilen share their indexes, so both are filled together.
 */
#include "stock/inventory/forms/InventurForm.h"

#include "frame/dialogs/MessageService.h"
#include "frame/forms/Dateiwahl.h"
#include "frame/forms/LoeschenDialogs.h"
#include "frame/nav/EntryForms.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"
#include "stock/inventory/Bestandspruefung.h"
#include "ui/base/BaseCheckBox.h"
#include "ui/base/BaseComboText.h"
#include "ui/base/BaseLabel.h"
#include "ui/base/BaseTextBox.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>


namespace mivo::stock::inventory::forms {

namespace F = mivo::fields;
namespace I = F::inventur;
namespace D = F::invdetails;
namespace R = F::artikel;
using db::Value;

namespace {

QString n(const char* s) { return QString::fromUtf8(s); }
const QString kKopf = n(I::kTable);
const QString kLinien = n(D::kTable);

// Rounds to two decimals in the default locale; under a German one 1234.5 reads "1.234,50". The
// double goes into the text alone and is not calculated with further.
QString betrag(const db::Decimal& d) { return QLocale().toString(d.toDouble(), 'f', 2); }

}  // namespace

InventurForm::InventurForm(const ui::FormSetup& setup, qint64 nid, qint64 nkat, QWidget* parent) : StandardForm2(setup, parent) {
    (void)nkat;  // the folder is not used
    setObjectName(QStringLiteral("inventur"));
    setWindowTitle(QStringLiteral("Inventur"));
    // An id of zero or below means a new sheet; linienSpeichern() reads this flag to hold the
    // lines back.
    neu_ = nid <= 0;
    // On failure the constructor ends here: geoeffnet_ stays false and the widget pointers stay
    // null, so geoeffnet() has to be asked before the form is used.
    if (!openMainRecord(kKopf, n(I::inv_nid), nid, QStringLiteral("Inventur nicht gefunden")))
        return;
    db::Cursor& kopf = *session().cursor(kKopf);
    // Taken from the cursor and not from nid, which names no record for a new sheet. The line
    // filter below and hinzufuegen() both tie lines to this value.
    id_ = kopf.id();
    if (neu_)
        kopf.setValue(n(I::inv_njahr), Value(qint64(inventurjahr(QDate::currentDate()))));
    db::OpenSpec spec;
    spec.where = db::sqlText(u"{} = ?", D::ind_ninvid);
    spec.params = {id_};
    spec.order = n(D::ind_nlfd);
    // first() gives the bound fields a line to start on; a sheet without lines has no current row,
    // and freigeben() then disables the line inputs.
    session().openTable(kLinien, kLinien, spec).first();

    // Puts a label in col and a bound text box in col + 1, so callers step by two columns: 0, 2
    // and 4 in the head row. The object name is the field name.
    const auto box = [this](const QString& alias, const char* field, QGridLayout* g, int row, int col, const QString& titel) {
        g->addWidget(new ui::BaseLabel(titel, this), row, col);
        auto* b = new ui::BaseTextBox(this);
        b->setObjectName(n(field));
        binder().bind(*b, alias, n(field));
        g->addWidget(b, row, col + 1);
        return b;
    };
    auto* k = new QGridLayout;
    jahr = box(kKopf, I::inv_njahr, k, 0, 0, QStringLiteral("Jahr"));
    blatt = box(kKopf, I::inv_cblatt, k, 0, 2, QStringLiteral("Blatt "));
    datum = box(kKopf, I::inv_ddatum, k, 0, 4, QStringLiteral("Datum:"));
    gesperrt = new ui::BaseCheckBox(QStringLiteral("Gesperrt"), this);
    gesperrt->setObjectName(n(I::inv_lgesperrt));
    binder().bind(*gesperrt, kKopf, n(I::inv_lgesperrt));
    k->addWidget(gesperrt, 0, 6);
    contentLayout()->addLayout(k);

    auto* z = new QGridLayout;
    z->addWidget(new ui::BaseLabel(QStringLiteral("Material"), this), 0, 0);
    material = new ui::BaseComboText(this);
    material->setObjectName(QStringLiteral("material"));
    material->settings.ntype = 2;
    material->settings.ctable = n(R::kTable);
    material->settings.canzeigefeld = n(R::art_ckbez);
    material->settings.cnummerfeld = n(R::art_nnr);
    // Only stock articles not tied to an order, in the type-ahead and in the picker.
    material->settings.filter = QStringLiteral("%1 AND %2 = 0").arg(n(R::art_llager), n(R::art_nadtid));
    material->settings.filter3 = material->settings.filter;
    binder().bind(*material, kLinien, n(D::ind_nartid));
    z->addWidget(material, 0, 1, 1, 3);
    inventar = box(kLinien, D::ind_cnr, z, 0, 4, QStringLiteral("Inventar-Nummer"));
    z->addWidget(new ui::BaseLabel(QStringLiteral("Lagerort"), this), 1, 0);
    lagerort = new ui::BaseComboText(this);
    lagerort->setObjectName(QStringLiteral("lagerort"));
    lagerort->settings.ntype = 7;
    lagerort->settings.ctable = n(F::lagerplatz::kTable);
    lagerort->settings.canzeigefeld = n(F::lagerplatz::lpl_cbez);
    binder().bind(*lagerort, kLinien, n(D::ind_nplid));
    z->addWidget(lagerort, 1, 1, 1, 3);
    z->addWidget(new ui::BaseLabel(QStringLiteral("Abmessungen L/B/Stärke (mm)"), this), 2, 0);
    auto* masse = new QHBoxLayout;
    // Fills three member pointers through their addresses, since these boxes share one row under a
    // single label and box() would give each a label of its own. Mind the pairing: length is kept
    // in ind_nh, width in ind_nb, thickness in ind_ndick.
    for (auto [ziel, feld] : {std::pair{&laenge, D::ind_nh}, std::pair{&breite, D::ind_nb}, std::pair{&staerke, D::ind_ndick}}) {
        *ziel = new ui::BaseTextBox(this);
        (*ziel)->setObjectName(n(feld));
        binder().bind(**ziel, kLinien, n(feld));
        masse->addWidget(*ziel);
    }
    z->addLayout(masse, 2, 1, 1, 3);
    menge = box(kLinien, D::ind_nmenge, z, 1, 4, QStringLiteral("Menge"));
    ek = box(kLinien, D::ind_nek, z, 3, 0, QStringLiteral("EK-Preis/Einheit"));
    vk = box(kLinien, D::ind_nvk, z, 3, 2, QStringLiteral("VK-Preis/Einheit"));
    charge = box(kLinien, D::ind_cser, z, 2, 4, QStringLiteral("Charge"));
    gewicht = box(kLinien, D::ind_ngew, z, 3, 4, QStringLiteral("Einzelgewicht (kg)"));
    gewicht->setLocked(true);
    notiz = box(kLinien, D::ind_cnotiz, z, 4, 0, QStringLiteral("Notiz"));
    contentLayout()->addLayout(z);

    auto* leiste = new QHBoxLayout;
    leiste->addWidget(new ui::BaseLabel(QStringLiteral("Suchen"), this));
    suchen = new QLineEdit(this);
    suchen->setObjectName(QStringLiteral("suchen"));
    leiste->addWidget(suchen, 1);
    plus = new QPushButton(QStringLiteral("+"), this);
    plus->setObjectName(QStringLiteral("hinzufuegen"));
    plus->setToolTip(QStringLiteral("Hinzufügen"));
    minus = new QPushButton(QStringLiteral("−"), this);
    minus->setObjectName(QStringLiteral("loeschen"));
    minus->setToolTip(QStringLiteral("Löschen"));
    druck = new QPushButton(QStringLiteral("Drucken"), this);
    druck->setObjectName(QStringLiteral("drucken"));
    leiste->addWidget(plus);
    leiste->addWidget(minus);
    leiste->addWidget(druck);
    leiste->addWidget(new ui::BaseLabel(QStringLiteral("Summe EK"), this));
    summeEk = new QLineEdit(this);
    summeEk->setObjectName(QStringLiteral("summeek"));
    summeEk->setReadOnly(true);
    leiste->addWidget(summeEk);
    leiste->addWidget(new ui::BaseLabel(QStringLiteral("Summe VK"), this));
    summeVk = new QLineEdit(this);
    summeVk->setObjectName(QStringLiteral("summevk"));
    summeVk->setReadOnly(true);
    leiste->addWidget(summeVk);
    contentLayout()->addLayout(leiste);

    // The 15 columns match the 15 labels here and the 15 texts in listeAufbauen(); a further
    // column has to be added in these places and in the loop bound there.
    grid = new QTableWidget(0, 15, this);
    grid->setObjectName(QStringLiteral("liste"));
    grid->setHorizontalHeaderLabels({QStringLiteral("lfd.-Nr."), QStringLiteral("Inv.-Nr."), QStringLiteral("Artikel Nr."),
                                     QStringLiteral("Artikel"), QStringLiteral("Länge"), QStringLiteral("Breite"),
                                     QStringLiteral("Stärke"), QStringLiteral("Anzahl"), QStringLiteral("VK-Preis/Einheit"),
                                     QStringLiteral("Preis/Einheit"), QStringLiteral("EKPreis/Stk."), QStringLiteral("VKPreis/Stk"),
                                     QStringLiteral("Gesamt EK"), QStringLiteral("Gesamt VK"), QStringLiteral("Gesamtgewicht")});
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Sorting in the grid would break the match between grid row and liste_.zeilen index on which
    // the selection and double-click handlers rely.
    grid->setSortingEnabled(false);
    contentLayout()->addWidget(grid, 1);

    connect(suchen, &QLineEdit::textChanged, this, &InventurForm::listeAufbauen);
    connect(plus, &QPushButton::clicked, this, &InventurForm::hinzufuegen);
    connect(minus, &QPushButton::clicked, this, [this] { loeschen(); });
    connect(druck, &QPushButton::clicked, this, [this] { drucken(); });
    connect(material, &ui::BaseComboText::changeRaised, this, &InventurForm::artikelGewaehlt);
    for (ui::BaseTextBox* b : {laenge, breite, staerke, menge})
        connect(b, &ui::BaseTextBox::userChanged, this, [this, b] {
            // The old weight no longer fits the new size or quantity, and posten() would pass it
            // on to the calculation, so it is cleared first. For a line without an article
            // zeileBerechnen() sets no weight and the zero stays.
            if (db::Cursor* c = session().cursor(kLinien); c && !c->eof())
                c->setValue(n(D::ind_ngew), Value::numeric(db::Decimal(), 3));
            // A counted quantity of a stored sheet is kept at once, before its recalculation.
            if (b == menge)
                linienSpeichern();
            zeileBerechnen();
        });
    for (ui::BaseTextBox* b : {ek, vk, charge})
        connect(b, &ui::BaseTextBox::userChanged, this, &InventurForm::zeileBerechnen);
    connect(grid, &QTableWidget::currentCellChanged, this, [this](int row) {
        if (row >= 0 && row < int(liste_.zeilen.size()))
            zeileWaehlen(liste_.zeilen[std::size_t(row)].id);
    });
    connect(grid, &QTableWidget::cellDoubleClicked, this, [this](int row) {
        if (row < 0 || row >= int(liste_.zeilen.size()) || liste_.zeilen[std::size_t(row)].artikelId == 0)
            return;
        nav::openEntryForm({QStringLiteral("artikel"), {liste_.zeilen[std::size_t(row)].artikelId}, true, false});
        binder().refresh();
    });
    material->Init();
    lagerort->Init();
    listeAufbauen();
    freigeben();
    resize(1100, 720);
    geoeffnet_ = init();
}

// Takes a snapshot of the line cursor in its row order, including edits not yet stored. Callers
// get copies, so a change reaches the sheet through the cursor alone.
std::vector<Inventurposten> InventurForm::posten() {
    const db::Cursor& c = *session().cursor(kLinien);
    const auto f = [&](const char* name) { return c.fieldIndex(n(name)); };
    const int iId = f(D::ind_nid), iArt = f(D::ind_nartid), iPl = f(D::ind_nplid), iLfd = f(D::ind_nlfd), iCnr = f(D::ind_cnr),
              iSer = f(D::ind_cser), iNot = f(D::ind_cnotiz), iH = f(D::ind_nh), iB = f(D::ind_nb), iD = f(D::ind_ndick),
              iM = f(D::ind_nmenge), iEk = f(D::ind_nek), iVk = f(D::ind_nvk), iP = f(D::ind_npreis), iPv = f(D::ind_npreisvk),
              iG = f(D::ind_ngew);
    std::vector<Inventurposten> out;
    for (int r = 0; r < c.rowCount(); ++r) {
        if (!c.isVisible(r))
            continue;
        Inventurposten p;
        p.id = c.value(r, iId).toInt();
        p.artikel = c.value(r, iArt).toInt();
        p.platz = c.value(r, iPl).toInt();
        p.lfd = int(c.value(r, iLfd).toInt());
        p.inventar = c.value(r, iCnr).toString();
        p.charge = c.value(r, iSer).toString();
        p.notiz = c.value(r, iNot).toString();
        p.laenge = c.value(r, iH).toDecimal();
        p.breite = c.value(r, iB).toDecimal();
        p.staerke = c.value(r, iD).toDecimal();
        p.menge = c.value(r, iM).toDecimal();
        p.ek = c.value(r, iEk).toDecimal();
        p.vk = c.value(r, iVk).toDecimal();
        p.preis = c.value(r, iP).toDecimal();
        p.preisvk = c.value(r, iPv).toDecimal();
        p.gewicht = c.value(r, iG).toDecimal();
        out.push_back(p);
    }
    return out;
}

void InventurForm::listeAufbauen() {
    const db::Cursor* c = session().cursor(kLinien);
    // Remembers the current line by id, as its row in the grid can change with the rebuild; 0
    // stands for no current line.
    const qint64 aktuell = c && !c->eof() && !c->bof() ? c->id() : 0;
    // The qualifier is needed, as the bare name would find this member function. The search text
    // goes in here, so liste_ can differ from the whole sheet that posten() returns.
    liste_ = inventory::listeAufbauen(session().database(), posten(), suchen->text());
    // setRowCount() and setCurrentCell() can emit currentCellChanged. Unblocked, that would call
    // zeileWaehlen() in the middle of the rebuild and could move the cursor to another line.
    QSignalBlocker block(grid);
    grid->setRowCount(int(liste_.zeilen.size()));
    int aktuelleZeile = -1;
    for (int r = 0; r < int(liste_.zeilen.size()); ++r) {
        const Inventurzeile& z = liste_.zeilen[std::size_t(r)];
        const QString texte[] = {QString::number(z.lfd), z.inventar.trimmed(), z.artnr, z.artikel, zahlText(z.laenge),
                                 zahlText(z.breite), zahlText(z.staerke), zahlText(z.menge), betrag(z.vk), betrag(z.ek),
                                 betrag(z.preis), betrag(z.preisvk), betrag(z.gesamt), betrag(z.gesamtvk), zahlText(z.gesamtgewicht)};
        for (int s = 0; s < 15; ++s) {
            auto* item = new QTableWidgetItem(texte[s]);
            if (s >= 4)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            grid->setItem(r, s, item);
        }
        if (z.id == aktuell)
            aktuelleZeile = r;
    }
    if (aktuelleZeile >= 0)
        grid->setCurrentCell(aktuelleZeile, 0);
    summeEk->setText(betrag(liste_.summeEk));
    summeVk->setText(betrag(liste_.summeVk));
}

// Makes the line with this id current and shows it in the fields. The search goes by id because
// cursor rows and grid rows differ as soon as rows are hidden or a search text shapes the list. An
// id not found leaves cursor and fields as they are.
void InventurForm::zeileWaehlen(qint64 id) {
    db::Cursor& c = *session().cursor(kLinien);
    const int iId = c.fieldIndex(n(D::ind_nid));
    bool gefunden = false;
    for (int r = 0; r < c.rowCount() && !gefunden; ++r)
        gefunden = c.isVisible(r) && c.value(r, iId).toInt() == id && c.go(r);
    if (gefunden) {
        binder().refresh();
        freigeben();
    }
}

// Has to run after the cursor moves or the article changes. The three dimensions depend on what
// abmessungenFreigeben() answers for the article, and that function also receives its previous
// answer; the other line inputs need a current line and nothing more.
void InventurForm::freigeben() {
    const db::Cursor* c = session().cursor(kLinien);
    const bool zeile = c && !c->eof() && !c->bof();
    freigabe_ = abmessungenFreigeben(session().database(), zeile ? c->value(n(D::ind_nartid)).toInt() : 0, freigabe_);
    laenge->setEnabled(zeile && freigabe_.laenge);
    breite->setEnabled(zeile && freigabe_.breite);
    staerke->setEnabled(zeile && freigabe_.staerke);
    for (QWidget* w : std::initializer_list<QWidget*>{material, inventar, lagerort, menge, ek, vk, charge, notiz})
        w->setEnabled(zeile);
}

// Works from what posten() reads out of the cursor and not from the text in the boxes, so a change
// has to be in the cursor before the call. The results go back into the cursor, from which list
// and fields are then rebuilt.
void InventurForm::zeileBerechnen() {
    db::Cursor* c = session().cursor(kLinien);
    if (!c || c->eof() || c->bof())
        return;
    std::vector<Inventurposten> alle = posten();
    const qint64 id = c->id();
    const auto it = std::find_if(alle.begin(), alle.end(), [id](const Inventurposten& p) { return p.id == id; });
    if (it == alle.end())
        return;
    const Stueckwerte w = inventory::zeileBerechnen(session(), *it);
    for (const QString& m : w.meldungen)
        frame::basemsgbox(m, frame::IconExclamation);
    // Without an article the weight in the cursor is left alone, while the piece values below are
    // written in either case. Weight is kept to three decimals, values to two.
    if (it->artikel != 0)
        c->setValue(n(D::ind_ngew), Value::numeric(w.gewicht, 3));
    c->setValue(n(D::ind_npreis), Value::numeric(w.preis, 2));
    c->setValue(n(D::ind_npreisvk), Value::numeric(w.preisvk, 2));
    listeAufbauen();
    binder().refresh();
}

void InventurForm::artikelGewaehlt() {
    db::Cursor* c = session().cursor(kLinien);
    if (!c || c->eof() || c->bof())
        return;
    const Artikelvorgaben v = artikelVorgaben(session(), c->value(n(D::ind_nartid)).toInt());
    c->setValue(n(D::ind_nvk), Value::numeric(v.vk, 2));
    c->setValue(n(D::ind_nek), Value::numeric(v.ek, 2));
    c->setValue(n(D::ind_nh), Value::numeric(v.laenge, 2));
    c->setValue(n(D::ind_nb), Value::numeric(v.breite, 2));
    c->setValue(n(D::ind_ndick), Value::numeric(v.staerke, 2));
    // freigeben() needs the new article to decide which dimensions can be edited, and
    // zeileBerechnen() needs the prices and sizes set above. Called earlier, it would value the
    // line with the former figures.
    freigeben();
    zeileBerechnen();
}

void InventurForm::linienSpeichern() {
    // A stored sheet keeps added and deleted lines at once; a new one only with its OK.
    if (neu_)
        return;
    // The whole line cursor is committed, so other pending edits of lines go along with the one
    // that prompted the call. A failure is shown, but not reported back: the caller carries on.
    const db::CommitResult r = session().commit(*session().cursor(kLinien));
    if (!r.ok)
        frame::basemsgbox(r.error, frame::IconStop);
}

void InventurForm::hinzufuegen() {
    if (lreadonly())
        return;
    std::vector<int> nummern;
    // The numbers come from posten() and not from liste_, which depends on the search text; a line
    // missing from the list still holds its number.
    for (const Inventurposten& p : posten())
        nummern.push_back(p.lfd);
    db::Cursor& c = *session().cursor(kLinien);
    // append() makes the new row current, so the setValue() calls below fill it and
    // listeAufbauen() can mark it in the grid.
    c.append();
    c.setValue(n(D::ind_ninvid), Value(id_));
    c.setValue(n(D::ind_nlfd), Value(qint64(naechsteLaufnummer(nummern))));
    linienSpeichern();
    setLchangedreally(true);
    listeAufbauen();
    freigeben();
    binder().refresh();
    inventar->setFocus();
}

void InventurForm::loeschen() {
    if (lreadonly())
        return;
    using db::FieldMeta;
    using db::FieldType;
    const QString alias = QStringLiteral("curloeschen");
    // Leaving the dialog without deleting returns below before the cursor is closed, so one from
    // an earlier call can still be open under this alias.
    session().close(alias);
    db::Cursor& c = session().createCursor(
        alias, {FieldMeta{QStringLiteral("auswahl"), FieldType::Logical}, FieldMeta{QStringLiteral("Artikel"), FieldType::Character, 80},
                FieldMeta{QStringLiteral("Länge"), FieldType::Numeric, 10, 2}, FieldMeta{QStringLiteral("Breite"), FieldType::Numeric, 10, 2},
                FieldMeta{QStringLiteral("stärke"), FieldType::Numeric, 10, 2}, FieldMeta{QStringLiteral("Menge"), FieldType::Numeric, 10, 2},
                FieldMeta{n(D::ind_nid), FieldType::Integer}});
    for (const Inventurzeile& z : liste_.zeilen) {
        c.append();
        c.setValue(QStringLiteral("auswahl"), Value(false));
        c.setValue(QStringLiteral("Artikel"), Value(z.artikel));
        c.setValue(QStringLiteral("Länge"), Value::numeric(z.laenge, 2));
        c.setValue(QStringLiteral("Breite"), Value::numeric(z.breite, 2));
        c.setValue(QStringLiteral("stärke"), Value::numeric(z.staerke, 2));
        c.setValue(QStringLiteral("Menge"), Value::numeric(z.menge, 2));
        c.setValue(n(D::ind_nid), Value(z.id));
    }
    c.first();
    if (frame::loeschen(session(), QStringLiteral("Löschen"), false, this))
        return;
    // The ids are copied out before close(), after which the reference c must not be used. With
    // nothing ticked the vector is empty and zeilenLoeschen() returns at once.
    std::vector<qint64> ids;
    const int iAuswahl = c.fieldIndex(QStringLiteral("auswahl")), iId = c.fieldIndex(n(D::ind_nid));
    for (int r = 0; r < c.rowCount(); ++r)
        if (c.value(r, iAuswahl).toBool())
            ids.push_back(c.value(r, iId).toInt());
    session().close(alias);
    zeilenLoeschen(ids);
}

void InventurForm::zeilenLoeschen(const std::vector<qint64>& ids) {
    if (lreadonly() || ids.empty())
        return;
    db::Cursor& c = *session().cursor(kLinien);
    const int iId = c.fieldIndex(n(D::ind_nid));
    // Searched in the buffer only: a line deleted there is gone, even before it is stored.
    const auto finden = [&](qint64 id) {
        for (int r = 0; r < c.rowCount(); ++r)
            if (c.isVisible(r) && c.value(r, iId).toInt() == id)
                return c.go(r);
        return false;
    };
    for (qint64 id : ids) {
        if (finden(id))
            c.markDeleted();
        else
            frame::basemsgbox(QStringLiteral("Löschen fehlgeschlagen %1").arg(id), frame::IconStop, QStringLiteral("Löschen"));
    }
    linienSpeichern();
    setLchangedreally(true);
    // first() may land on a row marked deleted, so the loop moves on to the first remaining one.
    // If there is none the cursor ends at eof and freigeben() disables the line inputs.
    c.first();
    while (!c.eof() && c.isDeleted())
        c.next();
    listeAufbauen();
    freigeben();
    binder().refresh();
}

bool InventurForm::drucken(QString pfad) {
    if (pfad.isEmpty())
        pfad = frame::dateiSpeichern(this, QStringLiteral("Speichern"), QStringLiteral("inventur.xlsx"),
                                     QStringLiteral("Excel-Arbeitsmappe (*.xlsx)"));
    if (pfad.isEmpty())
        return false;
    const db::Cursor& k = *session().cursor(kKopf);
    QString fehler;
    // Writes liste_ as last built, so the workbook follows the grid, search text included. Year,
    // sheet and date come from the head cursor and thus include edits not yet stored.
    if (!inventurDrucken(liste_, int(k.value(n(I::inv_njahr)).toInt()), k.value(n(I::inv_cblatt)).toString(),
                         k.value(n(I::inv_ddatum)).toDate(), pfad, &fehler)) {
        frame::basemsgbox(fehler, frame::IconStop);
        return false;
    }
    return true;
}

}  // namespace mivo::stock::inventory::forms
