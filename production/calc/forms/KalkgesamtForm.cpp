/*
 * Binds the grids and price fields of a dialog to one KalkGesamt object, which holds the figures
 * and does the arithmetic. An edit is parsed, written into that object or its cursor rows, and
 * then recomputed along one of two paths. Markup and wage rate edits start a short timer that ends
 * in neuRechnen and refills the whole view, while surcharge edits recompute just the price chain
 * and repaint it through ketteAnzeigen. Because refilling the grids raises the same signal as
 * typing, fuellen_ must be set around every programmatic cell change. Saving and printing both
 * pass through beforeSave, which rejects an invalid surcharge before the surcharges are
 * distributed.
 */
#include "production/calc/forms/KalkgesamtForm.h"

#include "frame/core/AppContext.h"
#include "frame/dialogs/MessageService.h"
#include "output/PrintContext.h"
#include "output/Programmkontext.h"
#include "output/ReportRun.h"
#include "platform/db/Cursor.h"
#include "platform/db/DbError.h"
#include "production/calc/KalkGesamt.h"
#include "production/calc/KalkGesamtDruck.h"
#include "schema/Fields.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace mivo::production::calc::forms {

namespace F = mivo::fields;
namespace A = F::auftrag;
namespace K = F::kalkpara;

namespace {

QString n(const char* s) { return QString::fromUtf8(s); }

// Three parallel tables: index i names the text, percentage and kind fields of surcharge i, and
// the same i addresses zuschlagName, zuschlagProzent, zuschlagArt and zuschlagBetrag. The order
// must therefore match in all of them.
const std::array<const char*, 6> kNamen = {K::kal_cpara1, K::kal_cpara2, K::kal_cpara3, K::kal_cpara4, K::kal_cpara5, K::kal_cpara6};
const std::array<const char*, 6> kSaetze = {K::kal_npara1, K::kal_npara2, K::kal_npara3, K::kal_npara4, K::kal_npara5, K::kal_npara6};
const std::array<const char*, 6> kArten = {K::kal_npar11, K::kal_npar12, K::kal_npar13, K::kal_npar14, K::kal_npar15, K::kal_npar16};

// Two decimals with German separators, so 1234.5 becomes "1.234,50". zahlAus reads that form back.
QString zahlText(const db::Decimal& d) { return QLocale(QLocale::German).toString(d.toDouble(), 'f', 2); }

// German input ("1.234,5") or a plain decimal point ("15.5").
std::optional<db::Decimal> zahlAus(QString text) {
    text = text.trimmed();
    // An empty field counts as zero and is not an input error; the callers show their message only
    // for an empty optional.
    if (text.isEmpty())
        return db::Decimal();
    // Points are dropped as thousands separators only when a comma is present: "1.234,5" becomes
    // "1234,5" and then "1234.5". Without a comma the text goes to the parser unchanged, so "15.5"
    // keeps its point.
    if (text.contains(QLatin1Char(',')))
        text = text.remove(QLatin1Char('.')).replace(QLatin1Char(','), QLatin1Char('.'));
    return db::Decimal::parse(text);
}

// The caller hands the new item to a table with setItem, which then owns it and deletes the item
// it replaces.
QTableWidgetItem* zelle(const QString& text, bool zahl, bool editierbar) {
    auto* item = new QTableWidgetItem(text);
    if (zahl)
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Editing is ruled out per cell here, since raster switches on the edit triggers for the whole
    // table.
    if (!editierbar)
        item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    return item;
}

QTableWidget* raster(QWidget* parent, const QStringList& titel) {
    auto* t = new QTableWidget(parent);
    t->setColumnCount(int(titel.size()));
    t->setHorizontalHeaderLabels(titel);
    t->verticalHeader()->hide();
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    t->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    t->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    return t;
}

// Column positions of the two editable columns. They must agree with the header lists in the
// constructor and with the setItem calls in anzeigen, because the edit handlers ignore changes in
// any other column.
constexpr int kZuschlagSpalte = 2;
constexpr int kSatzSpalte = 3;

}  // namespace

// Loads the document before building any control, since captions, enabled states and the first
// fill all read from k_. If loading fails the constructor returns early with the control pointers
// still null and geoeffnet_ false, so a caller has to check geoeffnet() before using the form.
KalkgesamtForm::KalkgesamtForm(const ui::FormSetup& setup, qint64 auftrag, QWidget* parent) : StandardForm2(setup, parent) {
    setObjectName(QStringLiteral("kalkgesamt"));
    const QString titel = QStringLiteral("Gesamtkalkulation");
    setWindowTitle(titel);
    titleLabel()->setText(titel);
    autosperr = false;  // the calling document form holds the document
    k_ = std::make_unique<KalkGesamt>(session());
    if (!k_->oeffnen(auftrag))
        return;
    setMainCursor(n(KalkGesamt::kAuftrag));
    const bool verwalter = frame::appContext().user.nuserlogin == 1;

    details = new QCheckBox(QStringLiteral("Details anzeigen"), this);
    contentLayout()->addWidget(details);
    auto* mitte = new QHBoxLayout;
    auto* links = new QVBoxLayout;
    material = raster(this, {QStringLiteral("Kategorie"), QStringLiteral("EK-Preis"), QStringLiteral("Zuschlag %"), QStringLiteral("VK-Preis"),
                             QStringLiteral("Gewicht"), QStringLiteral("Beschichtung"), QStringLiteral("Lohnanteil"), QStringLiteral("Gewichtspreis")});
    links->addWidget(material, 3);
    // Has the same eight columns as the material grid, so a total can sit at the column index of
    // the figures it adds up.
    summen = raster(this, {QStringLiteral("Summen"), {}, {}, {}, {}, {}, {}, {}});
    summen->horizontalHeader()->hide();
    summen->setRowCount(1);
    // Room for the single row plus a few pixels for the frame; the vertical scroll bar is switched
    // off to match.
    summen->setFixedHeight(summen->verticalHeader()->defaultSectionSize() + 4);
    summen->setEditTriggers(QAbstractItemView::NoEditTriggers);
    summen->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    links->addWidget(summen);
    lohn = raster(this, {QStringLiteral("Lohngruppe"), k_->stunden ? QStringLiteral("TE (Std)") : QStringLiteral("TE (min)"),
                         k_->stunden ? QStringLiteral("TR (Std)") : QStringLiteral("TR (min)"), QStringLiteral("Satz"), QStringLiteral("Lohn")});
    links->addWidget(lohn, 2);
    mitte->addLayout(links, 3);

    auto* rechts = new QGridLayout;
    int z = 0;
    // Adds a caption and a right-aligned value label in row z and advances z. The counter is
    // captured by reference, so these rows and the surcharge rows built in the loop share one
    // sequence from top to bottom.
    const auto wert = [&](const QString& caption) {
        auto* l = new QLabel(this);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        rechts->addWidget(new QLabel(caption, this), z, 0, 1, 3);
        rechts->addWidget(l, z++, 3);
        return l;
    };
    summeLohn = wert(QStringLiteral("Summe-Lohn"));
    summeStunden = wert(QStringLiteral("Summe Std."));
    fracht = wert(QStringLiteral("Frachtkosten"));
    summeMaterial = wert(QStringLiteral("Summe-Material"));
    herstellkosten = wert(QStringLiteral("Herstellkosten"));
    for (int i = 0; i < 6; ++i) {
        zuschlagName[i] = new QLineEdit(this);
        zuschlagName[i]->setMaxLength(30);
        zuschlagName[i]->setPlaceholderText(QStringLiteral("+ Aufschlag"));
        zuschlagName[i]->setReadOnly(!verwalter);
        zuschlagProzent[i] = new QLineEdit(this);
        zuschlagProzent[i]->setAlignment(Qt::AlignRight);
        zuschlagProzent[i]->setMaximumWidth(70);
        zuschlagArt[i] = new QComboBox(this);
        // The item data 1 and 2 are the values stored in the kind field, whereas the list index is
        // 0 or 1. artGewaehlt saves the data, and anzeigen maps the stored value back to the
        // index.
        zuschlagArt[i]->addItem(QStringLiteral("vom Hundert"), 1);
        zuschlagArt[i]->addItem(QStringLiteral("im Hundert"), 2);
        zuschlagArt[i]->setEnabled(verwalter);
        zuschlagBetrag[i] = new QLabel(this);
        zuschlagBetrag[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        zuschlagBetrag[i]->setMinimumWidth(90);
        auto* prozent = new QHBoxLayout;
        prozent->addWidget(zuschlagProzent[i]);
        prozent->addWidget(new QLabel(QStringLiteral("%"), this));
        rechts->addWidget(zuschlagName[i], z, 0);
        rechts->addLayout(prozent, z, 1);
        rechts->addWidget(zuschlagArt[i], z, 2);
        rechts->addWidget(zuschlagBetrag[i], z++, 3);
        // Without a surcharge row there is nothing to write to, so the inputs are disabled,
        // including the kind box that was enabled for user 1 just above.
        const bool ohneZeile = !k_->zuschlagszeile();
        zuschlagName[i]->setEnabled(!ohneZeile);
        zuschlagProzent[i]->setEnabled(!ohneZeile);
        if (ohneZeile)
            zuschlagArt[i]->setEnabled(false);
        connect(zuschlagName[i], &QLineEdit::editingFinished, this, [this, i] {
            // The signal also arrives when the field is left untouched. Comparing the trimmed
            // texts keeps that from marking the document as changed.
            if (db::Cursor* c = k_->zuschlagszeile(); c && c->value(n(kNamen[i])).toString().trimmed() != zuschlagName[i]->text().trimmed()) {
                c->setValue(n(kNamen[i]), db::Value(zuschlagName[i]->text().trimmed()));
                setLchangedreally(true);
            }
        });
        connect(zuschlagProzent[i], &QLineEdit::editingFinished, this, [this, i] { prozentVerlassen(i); });
        // The activated signal comes from a user's choice and not from setCurrentIndex, so filling
        // the box in anzeigen does not run artGewaehlt.
        connect(zuschlagArt[i], &QComboBox::activated, this, [this, i] { artGewaehlt(i); });
    }
    verkaufspreis = wert(QStringLiteral("kalkul. Verkaufspreis"));
    vkCaption = new QLabel(QStringLiteral("VerkaufsPreis"), this);
    vkPreis = new QLineEdit(this);
    vkPreis->setAlignment(Qt::AlignRight);
    rechts->addWidget(vkCaption, z, 0, 1, 3);
    rechts->addWidget(vkPreis, z++, 3);
    rechts->setRowStretch(z, 1);
    mitte->addLayout(rechts, 2);
    contentLayout()->addLayout(mitte);

    auto* knoepfe = new QHBoxLayout;
    alsDefault = new QPushButton(QStringLiteral("Als Default speichern"), this);
    alsDefault->setVisible(verwalter);
    alsDefault->setEnabled(k_->zuschlagszeile() != nullptr);
    uebernehmen = new QPushButton(QStringLiteral("Übernehmen"), this);
    druckKnopf = new QPushButton(QStringLiteral("Kalkulation drucken"), this);
    knoepfe->addWidget(alsDefault);
    knoepfe->addStretch();
    knoepfe->addWidget(uebernehmen);
    knoepfe->addWidget(druckKnopf);
    contentLayout()->addLayout(knoepfe);

    nachrechnen = new QTimer(this);
    // Each start() restarts the 500 ms, so several quick edits lead to one recalculation. With
    // edits at 0 ms and 300 ms it runs at about 800 ms.
    nachrechnen->setSingleShot(true);
    nachrechnen->setInterval(500);
    connect(nachrechnen, &QTimer::timeout, this, &KalkgesamtForm::neuRechnen);
    connect(details, &QCheckBox::clicked, this, &KalkgesamtForm::neuRechnen);
    connect(material, &QTableWidget::cellChanged, this, &KalkgesamtForm::materialBearbeitet);
    connect(lohn, &QTableWidget::cellChanged, this, &KalkgesamtForm::lohnBearbeitet);
    connect(vkPreis, &QLineEdit::editingFinished, this, [this] {
        const std::optional<db::Decimal> w = zahlAus(vkPreis->text());
        db::Cursor& c = k_->auftragszeile();
        // Unreadable input is replaced by the price still held in the document row, so field and
        // row agree again.
        if (!w) {
            frame::basemsgbox(QStringLiteral("Bitte geben Sie eine Zahl ein."), frame::IconExclamation);
            vkPreis->setText(zahlText(c.value(n(A::auf_nwert)).toDecimal()));
            return;
        }
        if (c.value(n(A::auf_nwert)).toDecimal() != *w) {
            c.setValue(n(A::auf_nwert), db::Value(*w));
            setLchangedreally(true);
        }
    });
    connect(alsDefault, &QPushButton::clicked, this, [this] {
        if (db::Cursor* c = k_->zuschlagszeile(); c && !zuschlaegeAlsDefault(*c))
            frame::basemsgbox(QStringLiteral("Die Vorgaben konnten nicht gespeichert werden."), frame::IconExclamation);
    });
    connect(uebernehmen, &QPushButton::clicked, this, [this] {
        // Puts the calculated price into the document first; the field is then set by hand because
        // no full refresh follows.
        k_->uebernehmen();
        vkPreis->setText(zahlText(k_->kette.verkaufspreis));
        setLchangedreally(true);
    });
    connect(druckKnopf, &QPushButton::clicked, this, &KalkgesamtForm::drucken);

    // The first fill needs every control in place, as anzeigen writes to them without null checks.
    // init() comes last, and its result decides whether the form counts as opened.
    neuRechnen();
    resize(1280, 720);
    geoeffnet_ = init();
}

// Defined here because the header only forward-declares KalkGesamt, and unique_ptr needs the
// complete type to delete it.
KalkgesamtForm::~KalkgesamtForm() = default;

// Recomputes everything and refills the view. A database error is reported and caught here, so the
// code below still runs: the view shows what k_ holds, and the wait cursor and screen updates are
// restored.
void KalkgesamtForm::neuRechnen() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    setUpdatesEnabled(false);
    // Remembered before the refill, since the number of rows can change, for example when
    // switching between groups and single lines. A table without a current cell gives -1, which
    // the checks below skip; so is a row that no longer exists.
    const int mz = material->currentRow(), mc = material->currentColumn(), lz = lohn->currentRow(), lc = lohn->currentColumn();
    try {
        k_->neuRechnen(details->isChecked());
    } catch (const db::DbError& e) {
        frame::detailmsgbox(QStringLiteral("Die Kalkulation konnte nicht berechnet werden."), e.message(), frame::IconExclamation);
    }
    anzeigen();
    // The active cells as they were.
    if (mz >= 0 && mz < material->rowCount())
        material->setCurrentCell(mz, mc);
    if (lz >= 0 && lz < lohn->rowCount())
        lohn->setCurrentCell(lz, lc);
    setUpdatesEnabled(true);
    QApplication::restoreOverrideCursor();
}

void KalkgesamtForm::anzeigen() {
    // setItem and setText on an item raise cellChanged. While this flag is set the edit handlers
    // return at once; without it, filling the grid would be taken for user input and written back.
    fuellen_ = true;
    material->horizontalHeaderItem(0)->setText(k_->details ? QStringLiteral("Artikel") : QStringLiteral("Kategorie"));
    material->setRowCount(int(k_->materialraster.size()));
    for (int r = 0; r < material->rowCount(); ++r) {
        const Materialrasterzeile& m = k_->materialraster[std::size_t(r)];
        const Materialzeile& w = m.werte;
        material->setItem(r, 0, zelle(w.artikel, false, false));
        material->setItem(r, 1, zelle(zahlText(w.ekpreis), true, false));
        // Rows that stand for a single position show no markup and cannot be edited; the markup is
        // entered on the other rows.
        material->setItem(r, 2, zelle(m.position ? QString() : zahlText(w.zuschlag), true, !m.position));
        material->setItem(r, 3, zelle(zahlText(w.vkpreis), true, false));
        material->setItem(r, 4, zelle(zahlText(w.gewicht), true, false));
        material->setItem(r, 5, zelle(zahlText(w.beschichtung), true, false));
        material->setItem(r, 6, zelle(zahlText(w.lohnkosten), true, false));
        material->setItem(r, 7, zelle(zahlText(w.gewpreis), true, false));
    }
    const Rastersummen& s = k_->summen;
    summen->setItem(0, 0, zelle(QStringLiteral("Summen"), false, false));
    // Pairs of grid column and total. Column 2 is left out because the markup percentages are not
    // added up.
    const std::array<std::pair<int, db::Decimal>, 6> spalten = {
        {{1, s.ekpreis}, {3, s.vkpreis}, {4, s.gewicht}, {5, s.beschichtung}, {6, s.lohnkosten}, {7, s.gewpreis}}};
    for (const auto& [spalte, wert] : spalten)
        summen->setItem(0, spalte, zelle(zahlText(wert), true, false));
    lohn->setRowCount(int(k_->lohnraster.size()));
    for (int r = 0; r < lohn->rowCount(); ++r) {
        const Lohnrasterzeile& l = k_->lohnraster[std::size_t(r)];
        lohn->setItem(r, 0, zelle(l.gruppe, false, false));
        lohn->setItem(r, 1, zelle(zahlText(l.te), true, false));
        lohn->setItem(r, 2, zelle(zahlText(l.tr), true, false));
        lohn->setItem(r, 3, zelle(zahlText(l.satz), true, true));
        lohn->setItem(r, 4, zelle(zahlText(l.lohn), true, false));
    }
    summeLohn->setText(zahlText(k_->summeLohn));
    summeStunden->setText(zahlText(k_->summeStunden));
    fracht->setText(zahlText(k_->material().fracht));
    if (const db::Cursor* c = k_->zuschlagszeile()) {
        for (std::size_t i = 0; i < 6; ++i) {
            zuschlagName[i]->setText(c->value(n(kNamen[i])).toString().trimmed());
            zuschlagProzent[i]->setText(zahlText(c->value(n(kSaetze[i])).toDecimal()));
            // Any stored value other than 2, including an unset 0, is shown as "vom Hundert".
            // artGewaehlt reads the old value by the same rule.
            zuschlagArt[i]->setCurrentIndex(c->value(n(kArten[i])).toInt() == 2 ? 1 : 0);
        }
    }
    db::Cursor& kopf = k_->auftragszeile();
    vkPreis->setText(zahlText(kopf.value(n(A::auf_nwert)).toDecimal()));
    vkCaption->setVisible(k_->preisSichtbar);
    vkPreis->setVisible(k_->preisSichtbar);
    // Locked means read-only, not hidden: the price stays visible and can be copied. Visibility is
    // governed separately by preisSichtbar.
    vkPreis->setReadOnly(k_->preisGesperrt);
    ketteAnzeigen();
    fuellen_ = false;
}

// Repaints the results that depend on the surcharges and leaves grids and input fields alone, so a
// surcharge edit needs no full refresh. The document's own price is not touched either; it follows
// the calculated one only through "Übernehmen".
void KalkgesamtForm::ketteAnzeigen() {
    summeMaterial->setText(zahlText(k_->summeMaterial()));
    herstellkosten->setText(zahlText(k_->herstellkosten));
    for (std::size_t i = 0; i < 6; ++i)
        zuschlagBetrag[i]->setText(zahlText(k_->kette.betrag[i]));
    verkaufspreis->setText(zahlText(k_->kette.verkaufspreis));
}

void KalkgesamtForm::materialBearbeitet(int zeile, int spalte) {
    // A row number in the grid is also the index into materialraster, so it is checked against the
    // size before use.
    if (fuellen_ || spalte != kZuschlagSpalte || zeile < 0 || zeile >= int(k_->materialraster.size()))
        return;
    Materialrasterzeile& m = k_->materialraster[std::size_t(zeile)];
    const std::optional<db::Decimal> neu = zahlAus(material->item(zeile, spalte)->text());
    if (!neu) {
        frame::basemsgbox(QStringLiteral("Bitte geben Sie eine Zahl ein."), frame::IconExclamation);
        // Putting the old text back raises cellChanged again, hence the flag around it.
        fuellen_ = true;
        material->item(zeile, spalte)->setText(zahlText(m.werte.zuschlag));
        fuellen_ = false;
        return;
    }
    m.werte.zuschlag = *neu;
    try {
        // Recalculates only if applying the factors reports at least one change. Going through the
        // timer also keeps neuRechnen, which replaces the grid's items, from running inside the
        // signal of the cell just edited.
        if (k_->faktorenAnwenden() > 0)
            nachrechnen->start();
    } catch (const db::DbError& e) {
        frame::detailmsgbox(QStringLiteral("Der Zuschlag konnte nicht gespeichert werden."), e.message(), frame::IconExclamation);
    }
}

void KalkgesamtForm::lohnBearbeitet(int zeile, int spalte) {
    // Same pattern as materialBearbeitet, with the rate column of the wage grid and lohnraster as
    // its source.
    if (fuellen_ || spalte != kSatzSpalte || zeile < 0 || zeile >= int(k_->lohnraster.size()))
        return;
    Lohnrasterzeile& l = k_->lohnraster[std::size_t(zeile)];
    const std::optional<db::Decimal> neu = zahlAus(lohn->item(zeile, spalte)->text());
    if (!neu) {
        frame::basemsgbox(QStringLiteral("Bitte geben Sie eine Zahl ein."), frame::IconExclamation);
        fuellen_ = true;
        lohn->item(zeile, spalte)->setText(zahlText(l.satz));
        fuellen_ = false;
        return;
    }
    l.satz = *neu;
    try {
        // Shares the timer with the markup edits, so a change in each grid within the interval is
        // handled by one recalculation.
        if (k_->saetzeAnwenden() > 0)
            nachrechnen->start();
    } catch (const db::DbError& e) {
        frame::detailmsgbox(QStringLiteral("Der Satz konnte nicht gespeichert werden."), e.message(), frame::IconExclamation);
    }
}

// Takes over a percentage when its field is left. An unchanged value ends early, without marking
// the document as changed or recomputing.
void KalkgesamtForm::prozentVerlassen(int i) {
    db::Cursor* c = k_->zuschlagszeile();
    if (!c)
        return;
    const QString feld = n(kSaetze[std::size_t(i)]);
    const db::Decimal alt = c->value(feld).toDecimal();
    const std::optional<db::Decimal> neu = zahlAus(zuschlagProzent[i]->text());
    if (!neu) {
        frame::basemsgbox(QStringLiteral("Bitte geben Sie eine Zahl ein."), frame::IconExclamation);
        zuschlagProzent[i]->setText(zahlText(alt));
        return;
    }
    if (*neu == alt)
        return;
    // Written before the check, because ungueltigerZuschlag takes no argument and judges the
    // stored surcharges. It reports positions from 1: for the third field i is 2 and a refusal
    // comes back as 3. On refusal the old value is put back into both the row and the field.
    c->setValue(feld, db::Value(*neu));
    // "im Hundert" at 100 % or more has no price: refused, the percentage stays as it was.
    if (k_->ungueltigerZuschlag() == i + 1) {
        c->setValue(feld, db::Value(alt));
        frame::basemsgbox(QString::fromUtf8(kZuschlagZuHoch), frame::IconExclamation);
        zuschlagProzent[i]->setText(zahlText(alt));
        return;
    }
    setLchangedreally(true);
    k_->ketteRechnen();
    ketteAnzeigen();
}

// Switching the kind can make an existing percentage invalid: 120 % is accepted as "vom Hundert"
// but refused as "im Hundert". The new kind is therefore stored on trial and taken back if the
// check names this surcharge.
void KalkgesamtForm::artGewaehlt(int i) {
    db::Cursor* c = k_->zuschlagszeile();
    if (!c)
        return;
    const QString feld = n(kArten[std::size_t(i)]);
    const int alt = c->value(feld).toInt() == 2 ? 2 : 1;
    const int neu = zuschlagArt[i]->currentData().toInt();
    if (neu == alt)
        return;
    c->setValue(feld, db::Value(neu));
    if (k_->ungueltigerZuschlag() == i + 1) {
        c->setValue(feld, db::Value(alt));
        frame::basemsgbox(QString::fromUtf8(kZuschlagZuHoch), frame::IconExclamation);
        zuschlagArt[i]->setCurrentIndex(alt == 2 ? 1 : 0);
        return;
    }
    setLchangedreally(true);
    k_->ketteRechnen();
    ketteAnzeigen();
}

bool KalkgesamtForm::beforeSave() {
    // Edits are checked as they are made, but a row can already hold an invalid surcharge when it
    // is loaded, so the check is repeated before anything is distributed.
    if (const std::optional<int> falsch = k_->ungueltigerZuschlag()) {
        frame::basemsgbox(QString::fromUtf8(kZuschlagZuHoch), frame::IconExclamation);
        // The reported position counts from 1 and the array from 0.
        zuschlagProzent[*falsch - 1]->setFocus();
        return false;
    }
    k_->zuschlaegeVerteilen();
    return true;
}

void KalkgesamtForm::drucken() {
    // Checks and saves first, and prints nothing if either step fails.
    if (!beforeSave() || !saveall())
        return;
    output::PrintContext druck;
    output::programmDruckkontext(druck);
    try {
        kalkgesamtDrucken(*k_, druck, output::ReportArgs{});
    } catch (const db::DbError& e) {
        frame::detailmsgbox(QStringLiteral("Die Kalkulation konnte nicht gedruckt werden."), e.message(), frame::IconExclamation);
    }
}

}  // namespace mivo::production::calc::forms
