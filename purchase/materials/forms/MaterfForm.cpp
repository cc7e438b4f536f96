/*
 * Builds a dialog around one Materialerfassung and keeps both in step: a box or button hands its
 * edit or command to `erfassung_`, and zeigen() writes the resulting line, list and totals back
 * into the widgets. `zeigt_` is set while zeigen() fills them, so that the signals this raises are
 * not taken for user input. The document is opened before any widget is made, and the list and
 * line signals are connected after the boxes are filled. The column layout is stored per user, and
 * `geschlossen_` tells a finished OK or cancel from the window's close button.
 */
#include "purchase/materials/forms/MaterfForm.h"

#include "purchase/materials/Bestelluebernahme.h"
#include "purchase/materials/Materfzeilen.h"
#include "purchase/materials/Materialbericht.h"
#include "purchase/materials/Notizvorschlaege.h"
#include "purchase/materials/Stammdatenuebernahme.h"
#include "purchase/materials/forms/Posueber3Dialog.h"
#include "purchase/materials/forms/UebbestellDialog.h"
#include "frame/core/AppContext.h"
#include "frame/core/GlobalSettings.h"
#include "frame/dialogs/MessageService.h"
#include "frame/errors/UserError.h"
#include "frame/nav/EntryForms.h"
#include "frame/nav/Subsystems.h"
#include "platform/db/Cursor.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "platform/os/Processes.h"
#include "schema/Fields.h"
#include "ui/base/BaseComboText.h"
#include "ui/base/ColumnLayoutStore.h"
#include "ui/base/entryparts/LookupRegistry.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCompleter>
#include <QDialogButtonBox>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QStringListModel>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <iterator>

namespace mivo::purchase::materials {

namespace M = mivo::fields::materf;
using db::Decimal;
using db::Value;

namespace {
QString zahltext(const Decimal& d, int dezimalen) { return zahlText(d, dezimalen); }

// "Material": left without typing, the line keeps its text and article as they stand. The text
// of a free-text line names no article, and a line's text need not be its article's short text
// of today; looking it up again would call it invalid and drop the article.
class Materialbox : public ui::BaseComboText {
public:
    using BaseComboText::BaseComboText;

protected:
    // An untouched box that loses the focus bypasses the base class, which would look the text up.
    // A popup or a switch to another window is no real leaving, so `lfocus` stays set for these
    // two reasons. QWidget::eventFilter returns false, so the line edit still gets the event and
    // raises its own editingFinished.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == textBox() && event->type() == QEvent::FocusOut && !textBox()->isModified()) {
            const auto reason = static_cast<QFocusEvent*>(event)->reason();
            if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason)
                lfocus = false;
            return QWidget::eventFilter(watched, event);
        }
        return BaseComboText::eventFilter(watched, event);
    }
};
}  // namespace

// When the document cannot be opened, the constructor tells the reason and returns before
// `geoeffnet_` is set and before a widget exists, so such a form must not be shown or used.
// Otherwise the order is fixed: spaltenLaden() needs the list that aufbauen() makes, and
// auffrischen() fills everything at the end.
MaterfForm::MaterfForm(db::Database& db, qint64 naufid, qint64 nergid, qint64 nadtid, QWidget* parent)
    : QDialog(parent), db_(db), erfassung_(db) {
    setObjectName(QStringLiteral("materf"));
    setWindowTitle(QStringLiteral("Materialerfassung"));
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    setSizeGripEnabled(true);
    if (!erfassung_.oeffnen(naufid, nergid, nadtid)) {
        frame::basemsgbox(erfassung_.fehler(), frame::IconStop);
        return;
    }
    geoeffnet_ = true;
    aufbauen();
    spaltenLaden();
    auffrischen();
}

namespace {
// The list's columns by their names in the list, which the stored layout keys on.
const char* const kSpalten[] = {"Artikel", "Länge", "Breite",        "Gewicht", "Menge", "Lieferant",
                                "Gesamt",  "Gesamtgewicht", "Notiz", "Preis",   "EK"};
// The position of a name in the array is the column's logical index. The header labels in
// listeAufbauen() and the cell texts in zeigen() follow the same order and count, so a new column
// has to be added in all three places. The names differ from the labels in part: "Menge" is shown
// as "Anzahl", "EK" as "Preis/Einheit".
constexpr int kSpaltenzahl = int(std::size(kSpalten));

// Returns the logical index of a stored column name, -1 for a name that the list does not know.
int spalteZu(const QString& name) {
    for (int c = 0; c < kSpaltenzahl; ++c)
        if (name == QString::fromUtf8(kSpalten[c]))
            return c;
    return -1;
}
}  // namespace

// The layout is found by user login, form name and list name, so renaming either object separates
// users from the layout they saved.
void MaterfForm::spaltenLaden() {
    try {
        spaltenAnwenden(ui::ColumnLayoutStore(db_).load(frame::appContext().user.nuserlogin, objectName(), grid->objectName(), 0));
    } catch (const std::exception&) {
        // Without a stored layout the list keeps its own order.
    }
}

// Places the columns in the order of the entries; their `position` is not read. For the layout
// "Notiz", "Artikel", column 8 moves to place 0, column 0 then stands at place 1, and the columns
// not named follow behind. `sichtbar` counts hidden columns too, so a column keeps its place for
// when it is shown again.
void MaterfForm::spaltenAnwenden(const std::vector<ui::ColumnLayout>& layout) {
    QHeaderView* h = grid->horizontalHeader();
    // Each moveSection() can raise sectionMoved, which is connected to spaltenSpeichern(); without
    // the flag a half-applied layout would be stored.
    spaltenSetzen_ = true;
    int sichtbar = 0;
    for (const ui::ColumnLayout& l : layout) {
        const int c = spalteZu(l.key);
        if (c < 0)
            continue;  // a column the list no longer has
        h->moveSection(h->visualIndex(c), sichtbar++);
        h->setSectionHidden(c, !l.visible);
    }
    spaltenSetzen_ = false;
}

// Stores the order and visibility of the columns as the header shows them now. Runs after each
// drag by the user and at the end of spaltenWaehlen(). A failure is reported, and the list keeps
// the layout on screen.
void MaterfForm::spaltenSpeichern() {
    if (spaltenSetzen_)
        return;
    QHeaderView* h = grid->horizontalHeader();
    std::vector<ui::ColumnLayout> layout;
    for (int c = 0; c < kSpaltenzahl; ++c)
        layout.push_back({QString::fromUtf8(kSpalten[c]), h->visualIndex(c), 0, !h->isSectionHidden(c)});
    // The entries were collected by logical index; they are sorted by place on screen because
    // spaltenAnwenden() goes by their order alone.
    std::sort(layout.begin(), layout.end(), [](const auto& a, const auto& b) { return a.position < b.position; });
    try {
        ui::ColumnLayoutStore(db_).save(frame::appContext().user.nuserlogin, objectName(), grid->objectName(), 0, layout);
    } catch (const std::exception&) {
        frame::reportError(QStringLiteral("Die Spalten der Liste konnten nicht gespeichert werden."), std::current_exception(),
                           QStringLiteral("savecolumn"));
    }
}

// Offers the columns in their present order on screen, each with its name from `kSpalten` as key,
// so that the answer can be matched again whatever its order. Choosing the defaults makes all
// columns visible in the order of `kSpalten`; cancelling changes nothing.
void MaterfForm::spaltenWaehlen() {
    QHeaderView* h = grid->horizontalHeader();
    std::vector<frame::ColumnInfo> spalten;
    for (int v = 0; v < kSpaltenzahl; ++v) {
        const int c = h->logicalIndex(v);
        spalten.push_back({!h->isSectionHidden(c), grid->horizontalHeaderItem(c)->text(), false, c + 1, QString::fromUtf8(kSpalten[c])});
    }
    const std::optional<frame::ColumnChoice> wahl = frame::spalten(spalten);
    if (!wahl)
        return;
    std::vector<ui::ColumnLayout> layout;
    if (wahl->defaults) {
        for (int c = 0; c < kSpaltenzahl; ++c)
            layout.push_back({QString::fromUtf8(kSpalten[c]), c, 0, true});
    } else {
        for (const frame::ColumnInfo& s : wahl->columns)
            layout.push_back({s.csrc, int(layout.size()), 0, s.sichtbar});
    }
    // Applying a layout suppresses saving, so the new one has to be saved by a call of its own
    // afterwards.
    spaltenAnwenden(layout);
    spaltenSpeichern();
}

MaterfForm::~MaterfForm() {
    // Hiding takes the focus off a box; leaving it must not act on a form being taken down.
    zeigt_ = true;
    hide();
}

// Expects the id in the first and the text in the second column of the query. With `leer` an empty
// entry of id 0 comes first; zeigen() falls back to this index when a line holds 0 or an id that
// is not in the box.
void MaterfForm::comboFuellen(QComboBox* box, const QString& sql, bool leer) {
    box->clear();
    if (leer)
        box->addItem(QString(), qlonglong(0));
    db_.read(sql, {}, [&](QSqlQuery& q) {
        while (q.next())
            box->addItem(q.value(1).toString().trimmed(), q.value(0).toLongLong());
        return 0;
    });
}

// Makes a text box and exchanges its handler for feldVerlassen(). The old one has to go, or the
// typed text would be written into the numeric field unparsed. `feld` is captured as a pointer and
// must therefore outlive the box, as the field name constants do.
QLineEdit* MaterfForm::zahlBox(const QString& titel, const char* feld, int dezimalen, bool rechnen) {
    QLineEdit* box = textBox(titel, feld, 90);
    box->setAlignment(Qt::AlignRight);
    disconnect(box, &QLineEdit::editingFinished, nullptr, nullptr);
    connect(box, &QLineEdit::editingFinished, this, [=, this] { feldVerlassen(box, feld, dezimalen, rechnen); });
    return box;
}

// Adds a label and a box at `zeile_` and `spalte_` and moves on by one row, so the caller sets
// both before the first box of a column. The box is entered in `boxen` under its field name, from
// which zeigen() fills it; the name must be a field of the lines. Leaving the box writes to the
// buffered line without committing it.
QLineEdit* MaterfForm::textBox(const QString& titel, const char* feld, int breite) {
    auto* box = new QLineEdit(this);
    box->setObjectName(QString::fromUtf8(feld));
    box->setMinimumWidth(breite);
    detail_->addWidget(new QLabel(titel, this), zeile_, spalte_);
    detail_->addWidget(box, zeile_, spalte_ + 1);
    ++zeile_;
    boxen.insert(QString::fromUtf8(feld), box);
    connect(box, &QLineEdit::editingFinished, this, [=, this] {
        if (zeigt_ || erfassung_.aktuelleZeile() == 0)
            return;
        erfassung_.zeile().setValue(QString::fromUtf8(feld), Value(box->text().trimmed()));
        // Reached for the account only when suchBox() had no lookup and made a plain box.
        // kontoGesetzt() may refuse and clear the account, which the zeigen() below then makes
        // visible.
        if (QString::fromUtf8(feld) == QString::fromUtf8(M::maf_ckto))
            erfassung_.kontoGesetzt(box->text());
        zeigen();
    });
    return box;
}

// Makes a box with lookup, or a plain text box and a null result when the lookup type is not
// registered. `konto` and `kostenstelle` can therefore be null, and code that uses them has to
// test for it; the plain box is then served through `boxen`.
ui::BaseComboText* MaterfForm::suchBox(const QString& titel, const char* feld, int typ, const char* anzeige) {
    if (!ui::lookupTypeRow(typ)) {
        textBox(titel, feld, 90);
        return nullptr;
    }
    auto* box = new ui::BaseComboText(this);
    box->setObjectName(QString::fromUtf8(feld));
    box->settings.ntype = typ;
    // The shown field is the entry's number: a typed number is looked for there, not among the
    // internal ids.
    box->settings.canzeigefeld = QString::fromUtf8(anzeige);
    box->settings.cnummerfeld = box->settings.canzeigefeld;
    box->Init();
    detail_->addWidget(new QLabel(titel, this), zeile_, spalte_);
    detail_->addWidget(box, zeile_++, spalte_ + 1);
    // The line stores the shown number of the chosen entry; a text that finds none clears it.
    connect(box, &ui::BaseComboText::changeRaised, this, [=, this] {
        if (zeigt_ || erfassung_.aktuelleZeile() == 0)
            return;
        box->changed = false;
        const QString f = QString::fromUtf8(feld);
        const QString neu = box->value() != 0 ? box->displayValue().trimmed() : QString();
        // Leaving the box with the number the line already has writes nothing and does not run the
        // account check again.
        if (neu != erfassung_.zeile().value(f).toString().trimmed()) {
            if (f == QString::fromUtf8(M::maf_ckto))
                erfassung_.kontoGesetzt(neu);
            else
                erfassung_.zeile().setValue(f, Value(neu));
        }
        zeigen();
    });
    return box;
}

// Takes over a typed number: parse, store with the field's decimals, then recalculate what depends
// on it. An entry that is no number is told and replaced by the stored value. The zeigen() at the
// end sets the text anew, which also resets the box's modified mark, so a second editingFinished
// without typing does nothing.
void MaterfForm::feldVerlassen(QLineEdit* box, const char* feld, int dezimalen, bool rechnen) {
    // Only a typed entry is read back: a shown "1.000" (one, with a point as decimal sign) would
    // read as a thousand.
    if (zeigt_ || erfassung_.aktuelleZeile() == 0 || !box->isModified())
        return;
    db::Cursor& c = erfassung_.zeile();
    const QString f = QString::fromUtf8(feld);
    const auto zahl = zahlAusText(box->text());
    if (!zahl) {
        frame::basemsgbox(QStringLiteral("Bitte geben Sie eine Zahl ein."), frame::IconExclamation);
        zeigen();
        return;
    }
    // Compared before the write, since afterwards the field would hold the new value and no change
    // could be seen.
    const bool geaendert = c.value(f).toDecimal() != *zahl;
    c.setValue(f, Value::numeric(*zahl, dezimalen));
    if (f == QString::fromUtf8(M::maf_nmenge))
        erfassung_.zeileSpeichern();
    // A typed weight other than 0 marks the line as weighed by hand, and abmessungGeaendert() then
    // leaves it alone. Typing 0 takes the mark away, so the weight is calculated again with the
    // next change of length, width or quantity.
    if (geaendert && f == QString::fromUtf8(M::maf_ngew))
        c.setValue(QString::fromUtf8(M::maf_lman), Value(!zahl->isZero()));
    // Length, width and quantity also affect the weight and take the wider recalculation; the
    // other boxes made with `rechnen` only need the price. Typing the same value again
    // recalculates nothing.
    if (geaendert && (f == QString::fromUtf8(M::maf_h) || f == QString::fromUtf8(M::maf_b) || f == QString::fromUtf8(M::maf_nmenge)))
        erfassung_.abmessungGeaendert();
    else if (geaendert && rechnen)
        erfassung_.kalkulieren();
    zeigen();
}

// The order matters: `detail_` must exist before the four column builders place boxes in it,
// knoepfeAufbauen() connects the button made in buchungAufbauen(), and tabfolgeSetzen() needs the
// boxes and the search row. The list and line signals come last, so that filling the filter box
// does not already start a refresh.
void MaterfForm::aufbauen() {
    resize(1280, 700);  // within a 1366×768 screen with its title bar
    auto* layout = new QVBoxLayout(this);
    projektkopfAufbauen(layout);
    sucheAufbauen(layout);
    listeAufbauen(layout);
    auto* mitte = new QHBoxLayout;
    auto* detailBox = new QGroupBox(this);
    detail_ = new QGridLayout(detailBox);
    zeilenkopfAufbauen();
    mengenUndPreiseAufbauen();
    zuschlaegeAufbauen();
    buchungAufbauen();
    mitte->addWidget(detailBox, 1);
    mitte->addWidget(summenAufbauen());
    layout->addLayout(mitte);
    tabfolgeSetzen();
    layout->addLayout(knoepfeAufbauen());
    listeVerbinden();
    zeileVerbinden();
    auswahlenSetzen();
}

QString MaterfForm::kostenartenSql() const {
    namespace G = mivo::fields::stugrp;
    return db::sqlText(u"SELECT {}, {} FROM {} WHERE \"row_deleted\" = %1 ORDER BY {}", G::grp_nid, G::grp_cbez, G::kTable, G::grp_cbez)
        .arg(db_.falseLiteral());
}

// The project header stands for a project of status 777 only; it is made for that alone.
void MaterfForm::projektkopfAufbauen(QVBoxLayout* layout) {
    const Belegkopf k = erfassung_.kopf();
    if (erfassung_.modus().rechnung() || k.status != 777)
        return;
    projektkopf = new QGroupBox(this);
    auto* kopf = new QHBoxLayout(projektkopf);
    kopf->addWidget(new QLabel(QStringLiteral("Projekt-Nr."), projektkopf));
    projektNr = new ui::BaseComboText(projektkopf);
    projektNr->setObjectName(QStringLiteral("txtProjektNr"));
    projektNr->settings.ntype = 777;
    kopf->addWidget(projektNr, 1);
    kopf->addWidget(new QLabel(QStringLiteral("Kunde"), projektkopf));
    kunde = new QLineEdit(k.kunde, projektkopf);
    kunde->setReadOnly(true);
    kopf->addWidget(kunde, 1);
    kopf->addWidget(new QLabel(QStringLiteral("Projektbezeichnung"), projektkopf));
    projektbezeichnung = new QLineEdit(k.beschreibung, projektkopf);
    projektbezeichnung->setReadOnly(true);
    kopf->addWidget(projektbezeichnung, 2);
    projektNr->Init();
    projektNr->setValue(erfassung_.modus().naufid);
    // The preset project is not a choice of the user; the mark is cleared so that leaving the box
    // untouched does not switch projects.
    projektNr->changed = false;
    connect(projektNr, &ui::BaseComboText::changeRaised, this, [this] {
        if (zeigt_ || !projektNr->changed)
            return;
        projektNr->changed = false;
        projektGewaehlt(projektNr->value());
    });
    layout->addWidget(projektkopf);
}

void MaterfForm::sucheAufbauen(QVBoxLayout* layout) {
    auto* suchzeile = new QHBoxLayout;
    suchzeile->addWidget(new QLabel(QStringLiteral("Filter"), this));
    filter = new QComboBox(this);
    filter->setObjectName(QStringLiteral("cboFilter"));
    comboFuellen(filter, kostenartenSql(), true);
    suchzeile->addWidget(filter);
    suchzeile->addWidget(new QLabel(QStringLiteral("Suchen"), this));
    suchen = new QLineEdit(this);
    suchen->setObjectName(QStringLiteral("txtSuchen"));
    suchzeile->addWidget(suchen, 1);
    layout->addLayout(suchzeile);
}

// The list of lines; its columns are moved by dragging and chosen from the header's menu.
void MaterfForm::listeAufbauen(QVBoxLayout* layout) {
    grid = new QTableWidget(this);
    grid->setObjectName(QStringLiteral("grid1"));
    grid->setColumnCount(11);
    grid->setHorizontalHeaderLabels({QStringLiteral("Artikel"), QStringLiteral("Länge"), QStringLiteral("Breite"), QStringLiteral("Gewicht"),
                                     QStringLiteral("Anzahl"), QStringLiteral("Lieferant"), QStringLiteral("Gesamtpreis"),
                                     QStringLiteral("Gesamtgewicht"), QStringLiteral("Notiz"), QStringLiteral("Preis/Stck."),
                                     QStringLiteral("Preis/Einheit")});
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The mode belongs to the logical column, so "Artikel" takes the spare width even after it was
    // dragged elsewhere. The other columns are fitted to their contents by zeigen().
    grid->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    grid->setFocusPolicy(Qt::ClickFocus);
    layout->addWidget(grid, 1);
    QHeaderView* kopfzeile = grid->horizontalHeader();
    kopfzeile->setSectionsMovable(true);
    kopfzeile->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(kopfzeile, &QHeaderView::customContextMenuRequested, this, [this, kopfzeile](const QPoint& p) {
        QMenu menue(this);
        menue.addAction(QStringLiteral("Spalten..."), this, &MaterfForm::spaltenWaehlen);
        menue.exec(kopfzeile->mapToGlobal(p));
    });
    // Also raised by the moves in spaltenAnwenden(), which spaltenSpeichern() recognises by
    // `spaltenSetzen_`.
    connect(kopfzeile, &QHeaderView::sectionMoved, this, [this] { spaltenSpeichern(); });
}

// "Material" and "Lieferant" over the width of the first two columns.
void MaterfForm::zeilenkopfAufbauen() {
    material = new Materialbox(this);
    material->setObjectName(QStringLiteral("txtMaterial"));
    // The box shows what the line keeps of its article, the short text (`maf_cbez`), and finds a
    // typed article number. Showing another field, it would look the line's text, put back after
    // each choice, up as an entry of that field and lose the article.
    material->settings.ntype = 2;
    material->settings.canzeigefeld = QString::fromUtf8(mivo::fields::artikel::art_ckbez);
    material->settings.cnummerfeld = QString::fromUtf8(mivo::fields::artikel::art_nnr);
    material->Init();
    detail_->addWidget(new QLabel(QStringLiteral("Material"), this), 0, 0);
    detail_->addWidget(material, 0, 1, 1, 3);
    lieferant = new ui::BaseComboText(this);
    lieferant->setObjectName(QStringLiteral("txtLieferant"));
    lieferant->settings.ntype = 1;
    lieferant->settings.subtype = 2;
    lieferant->Init();
    detail_->addWidget(new QLabel(QStringLiteral("Lieferant"), this), 1, 0);
    detail_->addWidget(lieferant, 1, 1, 1, 3);
}

// The first column: dimensions, quantity, units, pack, price and discount.
void MaterfForm::mengenUndPreiseAufbauen() {
    // Rows 0 and 1 of the first four grid columns are taken by "Material" and "Lieferant", so this
    // column and the one of zuschlaegeAufbauen() start at row 2.
    zeile_ = 2;
    spalte_ = 0;
    zahlBox(QStringLiteral("Abmessungen L (mm)"), M::maf_h, 1, true);
    zahlBox(QStringLiteral("Abmessungen B (mm)"), M::maf_b, 1, true);
    zahlBox(QStringLiteral("Menge"), M::maf_nmenge, 3, true);
    preiseinheit = new QComboBox(this);
    mengeneinheit = new QComboBox(this);
    namespace E = mivo::fields::mengeneinheit;
    const QString einheiten =
        db::sqlText(u"SELECT {}, {} FROM {} WHERE \"row_deleted\" = %1 ORDER BY {}", E::ein_nid, E::ein_cbez, E::kTable, E::ein_cbez)
            .arg(db_.falseLiteral());
    comboFuellen(preiseinheit, einheiten, true);
    comboFuellen(mengeneinheit, einheiten, true);
    detail_->addWidget(new QLabel(QStringLiteral("Preiseinheit"), this), zeile_, spalte_);
    detail_->addWidget(preiseinheit, zeile_++, spalte_ + 1);
    detail_->addWidget(new QLabel(QStringLiteral("Mengeneinheit"), this), zeile_, spalte_);
    detail_->addWidget(mengeneinheit, zeile_++, spalte_ + 1);
    zahlBox(QStringLiteral("VPE"), M::maf_nvpe, 0, true);
    zahlBox(QStringLiteral("Preis/Einheit"), M::maf_nek, 3, true);
    zahlBox(QStringLiteral("Rabatt %"), M::maf_nrab, 2, true);
}

// The second column: surcharges, weight, price date and the line's prices.
void MaterfForm::zuschlaegeAufbauen() {
    zeile_ = 2;
    spalte_ = 2;
    zahlBox(QStringLiteral("TZ %"), M::maf_ntz, 2, true);
    zahlBox(QStringLiteral("TZ1 €"), M::maf_ntza, 4, true);
    zahlBox(QStringLiteral("TZ2 €"), M::maf_ntzb, 4, true);
    zahlBox(QStringLiteral("LZ €"), M::maf_nlz, 2, true);
    zahlBox(QStringLiteral("SZ €"), M::maf_nsz, 3, true);
    zahlBox(QStringLiteral("Aufschlag %"), M::maf_nkalk3, 2, true);
    zahlBox(QStringLiteral("Gewicht (kg)"), M::maf_ngew, 3, true);
    textBox(QStringLiteral("Preisstand"), M::maf_dpreis, 90)->setReadOnly(true);
    // The unit price is a result of the calculation and only displayed: the box is read-only, and
    // its handler would not start a recalculation.
    QLineEdit* stueckpreis = zahlBox(QStringLiteral("Preis/Stck."), M::maf_npreisf, 4, false);
    stueckpreis->setReadOnly(true);
    detail_->addWidget(new QLabel(QStringLiteral("Gesamt"), this), zeile_, spalte_);
    gesamt = new QLineEdit(this);
    gesamt->setObjectName(QStringLiteral("txtGesamt"));
    gesamt->setReadOnly(true);
    gesamt->setAlignment(Qt::AlignRight);
    detail_->addWidget(gesamt, zeile_, spalte_ + 1);
}

// The third column: cost type, note, the booking fields, the invoice number or, in invoice mode,
// the project and its position.
void MaterfForm::buchungAufbauen() {
    // The wide boxes of zeilenkopfAufbauen() end at grid column 3, so this column can start at row
    // 0.
    zeile_ = 0;
    spalte_ = 4;
    kostenart = new QComboBox(this);
    comboFuellen(kostenart, kostenartenSql(), true);
    detail_->addWidget(new QLabel(QStringLiteral("Kostenart"), this), zeile_, spalte_);
    detail_->addWidget(kostenart, zeile_++, spalte_ + 1);
    QLineEdit* notiz = textBox(QStringLiteral("Notiz"), M::maf_cnotiz, 160);
    // Notes complete from those typed on earlier lines, a new one joins the choices at once.
    auto* notizen = new QStringListModel(notizvorschlaege(db_), notiz);
    auto* vervollstaendigen = new QCompleter(notizen, notiz);
    vervollstaendigen->setCaseSensitivity(Qt::CaseInsensitive);
    notiz->setCompleter(vervollstaendigen);
    connect(notiz, &QLineEdit::editingFinished, this, [notiz, notizen] {
        const QString text = notiz->text().trimmed();
        QStringList liste = notizen->stringList();
        // Compared without regard to case, as in notizvorschlaege(): after "Dichtung", a typed
        // "dichtung" adds no second choice.
        if (!text.isEmpty() && !liste.contains(text, Qt::CaseInsensitive)) {
            liste << text;
            liste.sort(Qt::CaseInsensitive);
            notizen->setStringList(liste);
        }
    });
    konto = suchBox(QStringLiteral("abw. Aufwandskonto"), M::maf_ckto, 3001, mivo::fields::konten::kon_ckonto);
    kostenstelle = suchBox(QStringLiteral("abw. Kostenstelle"), M::maf_ckostst, 25, mivo::fields::kostst::kos_nr);
    ust = new QComboBox(this);
    namespace U = mivo::fields::umsatzsteuer;
    comboFuellen(ust,
                 db::sqlText(u"SELECT {}, {} FROM {} WHERE \"row_deleted\" = %1 ORDER BY {}", U::ums_nid, U::ums_cbez, U::kTable, U::ums_cbez)
                     .arg(db_.falseLiteral()),
                 true);
    detail_->addWidget(new QLabel(QStringLiteral("abw. Umsatzsteuer"), this), zeile_, spalte_);
    detail_->addWidget(ust, zeile_++, spalte_ + 1);
    textBox(QStringLiteral("abw. Steuercode"), M::maf_ccode, 90);
    textBox(QStringLiteral("Buchungskreis"), M::maf_cbukreis, 40);
    textBox(QStringLiteral("Buchungsschlüssel"), M::maf_cbu, 40);
    textBox(QStringLiteral("Kontoauszug"), M::maf_ckauszug, 90);
    btnAnzeigen = new QPushButton(QStringLiteral("Anzeigen"), this);
    btnAnzeigen->setObjectName(QStringLiteral("cmdAnzeigen"));
    const QString elopath = frame::getglobsetting(QStringLiteral("elopath"), {});
    // The button is made in any case, because knoepfeAufbauen() connects it, but it shows only
    // when the setting names a folder that holds the program.
    btnAnzeigen->setVisible(!elopath.isEmpty() && QFileInfo::exists(QDir(elopath).filePath(QStringLiteral("trovik2.exe"))));
    // textBox() has already moved on by one row, so `zeile_ - 1` puts the button beside
    // "Kontoauszug".
    detail_->addWidget(btnAnzeigen, zeile_ - 1, spalte_ + 2);
    // `projekt` and `posNr` are made in invoice mode only; zeileVerbinden() and zeigen() test them
    // for null before use.
    if (!erfassung_.modus().rechnung()) {
        textBox(QStringLiteral("Rechnungs-Nr."), M::maf_cregnr, 90);
    } else {
        projekt = new ui::BaseComboText(this);
        projekt->setObjectName(QStringLiteral("txtProjekt"));
        projekt->settings.ntype = 777;
        projekt->Init();
        detail_->addWidget(new QLabel(QStringLiteral("Projekt"), this), zeile_, spalte_);
        detail_->addWidget(projekt, zeile_++, spalte_ + 1);
        posNr = new QComboBox(this);
        posNr->setObjectName(QStringLiteral("cboPos"));
        detail_->addWidget(new QLabel(QStringLiteral("Pos.-Nr."), this), zeile_, spalte_);
        detail_->addWidget(posNr, zeile_++, spalte_ + 1);
    }
}

// The totals by cost kind; labour and the small-material surcharge for an order only, the
// invoice amount in invoice mode.
QGroupBox* MaterfForm::summenAufbauen() {
    // One row for each total: the title in column 0, the amount in column 2, and column 1 free for
    // the percentage box of row 3. All labels are made in every mode and merely hidden, so
    // zeigen() can set them without asking for the mode.
    auto* summen = new QGroupBox(this);
    auto* s = new QGridLayout(summen);
    const auto summe = [&](const QString& titel, int z) {
        auto* wert = new QLabel(summen);
        wert->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        wert->setMinimumWidth(90);
        auto* l = new QLabel(titel, summen);
        s->addWidget(l, z, 0);
        s->addWidget(wert, z, 2);
        return std::pair{l, wert};
    };
    summeMaterial = summe(QStringLiteral("Gesamt (Material)"), 0).second;
    summeFremd = summe(QStringLiteral("Gesamt (Spesen/sonstiges)"), 1).second;
    auto [lohnText, lohn] = summe(QStringLiteral("Lohnkosten"), 2);
    summeLohn = lohn;
    auto [aufschlagText, aufschlag] = summe(QStringLiteral("Materialaufschlag Kleinmaterial"), 3);
    summeAufschlag = aufschlag;
    matauf = new QLineEdit(summen);
    matauf->setObjectName(QStringLiteral("txtMatauf"));
    matauf->setMaximumWidth(50);
    matauf->setAlignment(Qt::AlignRight);
    auto* prozent = new QHBoxLayout;
    prozent->addWidget(matauf);
    prozent->addWidget(new QLabel(QStringLiteral("%"), summen));
    s->addLayout(prozent, 3, 1);
    auto [mkText, mk] = summe(QStringLiteral("Materialkosten"), 4);
    summeMaterialkosten = mk;
    auto [rgText, rg] = summe(QStringLiteral("Rechnungsbetrag"), 5);
    rechnungsbetrag = rg;
    // True in order mode and in position mode, which both carry an order id.
    const bool auftragModus = erfassung_.modus().naufid != 0;
    for (QWidget* w : {static_cast<QWidget*>(lohnText), static_cast<QWidget*>(lohn), static_cast<QWidget*>(aufschlagText),
                       static_cast<QWidget*>(aufschlag), static_cast<QWidget*>(matauf), static_cast<QWidget*>(mkText),
                       static_cast<QWidget*>(mk)})
        w->setVisible(auftragModus);
    rgText->setVisible(erfassung_.modus().rechnung());
    rg->setVisible(erfassung_.modus().rechnung());
    return summen;
}

// The boxes the tab key passes over; the mouse still reaches them.
void MaterfForm::tabfolgeSetzen() {
    const auto ueberspringen = [](QWidget* w) {
        if (w)
            w->setFocusPolicy(Qt::ClickFocus);
    };
    // The account and the cost centre are in `boxen` only when suchBox() fell back to a plain box;
    // otherwise value() gives null, which the helper skips, and the loop below handles their
    // parts.
    for (const char* f : {M::maf_nvpe, M::maf_dpreis, M::maf_ckto, M::maf_ckostst, M::maf_cbukreis, M::maf_cbu, M::maf_ckauszug})
        ueberspringen(boxen.value(QString::fromUtf8(f)));
    for (ui::BaseComboText* b : {konto, kostenstelle})
        if (b)
            for (QWidget* w : {static_cast<QWidget*>(b->textBox()), static_cast<QWidget*>(b->searchButton()),
                               static_cast<QWidget*>(b->openButton())})
                ueberspringen(w);
    for (QWidget* w : {static_cast<QWidget*>(preiseinheit), static_cast<QWidget*>(ust), static_cast<QWidget*>(filter),
                       static_cast<QWidget*>(suchen), static_cast<QWidget*>(grid)})
        ueberspringen(w);
}

// The commands on lines, then OK and "Abbrechen".
QHBoxLayout* MaterfForm::knoepfeAufbauen() {
    auto* knoepfe = new QHBoxLayout;
    const auto knopf = [&](const QString& text, const QString& name, void (MaterfForm::*slot)()) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(name);
        knoepfe->addWidget(b);
        connect(b, &QPushButton::clicked, this, slot);
        return b;
    };
    knopf(QStringLiteral("Hinzufügen"), QStringLiteral("cmdNeu"), &MaterfForm::hinzufuegen);
    knopf(QStringLiteral("Kopieren"), QStringLiteral("cmdKopieren"), &MaterfForm::kopieren);
    knopf(QStringLiteral("Löschen"), QStringLiteral("cmdLoeschen"), &MaterfForm::loeschen);
    knopf(QStringLiteral("Verschieben"), QStringLiteral("cmdVerschieben"), &MaterfForm::verschieben);
    knopf(QStringLiteral("Übernehmen aus Bestellung"), QStringLiteral("cmdBestellung"), &MaterfForm::ausBestellung);
    knopf(QStringLiteral("In Stammdaten speichern"), QStringLiteral("cmdStammdaten"), &MaterfForm::inStammdaten);
    auto* langtext = new QPushButton(QStringLiteral("Langtext bearbeiten"), this);
    knoepfe->addWidget(langtext);
    connect(langtext, &QPushButton::clicked, this, &MaterfForm::langtextBearbeiten);
    knopf(QStringLiteral("Drucken"), QStringLiteral("cmdDrucken"), &MaterfForm::drucken);
    knoepfe->addStretch(1);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("cmdOk"));
    auto* abbrechen = new QPushButton(QStringLiteral("Abbrechen"), this);
    abbrechen->setObjectName(QStringLiteral("cmdAbbrechen"));
    knoepfe->addWidget(ok);
    knoepfe->addWidget(abbrechen);
    connect(ok, &QPushButton::clicked, this, [this] { okKlick(); });
    connect(abbrechen, &QPushButton::clicked, this, &MaterfForm::abbrechenKlick);
    connect(btnAnzeigen, &QPushButton::clicked, this, &MaterfForm::anzeigenKlick);
    return knoepfe;
}

void MaterfForm::langtextBearbeiten() {
    if (erfassung_.aktuelleZeile() == 0)
        return;
    // The line's long text, edited in place; it is stored with the line's next commit.
    QDialog d(this);
    d.setWindowTitle(QStringLiteral("Langbezeichnung"));
    auto* l = new QVBoxLayout(&d);
    auto* text = new QPlainTextEdit(erfassung_.zeile().value(QString::fromUtf8(M::maf_mbez)).toString(), &d);
    l->addWidget(text);
    auto* knoepfe = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &d);
    knoepfe->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Abbrechen"));
    l->addWidget(knoepfe);
    connect(knoepfe, &QDialogButtonBox::accepted, &d, &QDialog::accept);
    connect(knoepfe, &QDialogButtonBox::rejected, &d, &QDialog::reject);
    // The text reaches the buffered line only on OK; after cancelling, the line is not touched and
    // gets no pending change.
    if (d.exec() == QDialog::Accepted)
        erfassung_.zeile().setValue(QString::fromUtf8(M::maf_mbez), Value::memo(text->toPlainText()));
}

// Search, filter and the list: the chosen line is shown, a double click opens its article.
void MaterfForm::listeVerbinden() {
    // Runs with each typed character. The refresh can drop the current line from the list, and
    // then another one becomes current and its values fill the boxes. zeigen() does not write to
    // the search box, so typing can go on.
    connect(suchen, &QLineEdit::textChanged, this, [this](const QString& t) {
        erfassung_.filter.suchen = t;
        auffrischen();
    });
    connect(filter, &QComboBox::currentIndexChanged, this, [this] {
        erfassung_.filter.kostenart = filter->currentData().toLongLong();
        auffrischen();
    });
    // zeigen() fills the rows one to one from liste(), so the row is the index into it. The signal
    // also comes while zeigen() sets the current cell, and with row -1 when no cell is current;
    // both are skipped.
    connect(grid, &QTableWidget::currentCellChanged, this, [this](int r) {
        if (zeigt_ || r < 0 || r >= int(erfassung_.liste().size()))
            return;
        erfassung_.zeileWaehlen(erfassung_.liste()[std::size_t(r)].maf_nid);
        zeigen();
    });
    // A free-text line has no article to open, so a double click on it does nothing.
    connect(grid, &QTableWidget::cellDoubleClicked, this, [this](int r) {
        if (r < 0 || r >= int(erfassung_.liste().size()) || erfassung_.liste()[std::size_t(r)].maf_nartid == 0)
            return;
        const qint64 art = erfassung_.liste()[std::size_t(r)].maf_nartid;
        if (!nav::entryFormRegistered(QStringLiteral("artikel")) || !nav::openEntryForm({QStringLiteral("artikel"), {art}, true}))
            frame::basemsgbox(QStringLiteral("Artikel konnte nicht geöffnet werden"), frame::IconStop, QString::number(art));
    });
}

// The boxes of the line that are no plain text or number boxes.
void MaterfForm::zeileVerbinden() {
    // The mark is cleared before the line changes, so one choice is handled once. zeigen() then
    // puts the line's own values back into the box, including what artikelGewaehlt() changed in
    // the price and unit fields.
    connect(material, &ui::BaseComboText::changeRaised, this, [this] {
        if (zeigt_ || !material->changed)
            return;
        material->changed = false;
        erfassung_.artikelGewaehlt(material->value(), material->displayValue());
        zeigen();
    });
    // Handles a typed text that names no article. If the line holds article 12 and the box now has
    // no entry but the text "Blech", the line becomes a free-text line "Blech". When text and
    // article already agree with the line, for instance because the handler above has run, nothing
    // is written.
    connect(material->textBox(), &QLineEdit::editingFinished, this, [this] {
        if (zeigt_ || erfassung_.aktuelleZeile() == 0 || material->value() != 0)
            return;
        const QString text = material->textBox()->text().trimmed();
        if (text != erfassung_.zeile().value(QString::fromUtf8(M::maf_cbez)).toString().trimmed() ||
            erfassung_.zeile().value(QString::fromUtf8(M::maf_nartid)).toInt() != 0) {
            erfassung_.artikelGewaehlt(0, text);
            zeigen();
        }
    });
    connect(lieferant, &ui::BaseComboText::changeRaised, this, [this] {
        if (zeigt_ || !lieferant->changed)
            return;
        lieferant->changed = false;
        erfassung_.lieferantGewaehlt(lieferant->value());
        zeigen();
    });
    if (projekt)
        connect(projekt, &ui::BaseComboText::changeRaised, this, [this] {
            if (zeigt_ || !projekt->changed)
                return;
            projekt->changed = false;
            erfassung_.projektGesetzt(projekt->value());
            zeigen();
        });
    // `activated` comes from choices of the user only, not from the setCurrentIndex() in zeigen().
    // The position is buffered in the line and changes no other displayed box, so no redisplay
    // follows.
    if (posNr)
        connect(posNr, &QComboBox::activated, this, [this] {
            if (!zeigt_ && erfassung_.aktuelleZeile() != 0)
                erfassung_.zeile().setValue(QString::fromUtf8(M::maf_nadtid), Value(posNr->currentData().toLongLong()));
        });
    connect(preiseinheit, &QComboBox::activated, this, [this] {
        if (zeigt_)
            return;
        erfassung_.preiseinheitGewaehlt(preiseinheit->currentData().toLongLong());
        zeigen();
    });
    // Unlike the price unit above, the quantity unit is only stored: it starts no recalculation
    // here.
    connect(mengeneinheit, &QComboBox::activated, this, [this] {
        if (!zeigt_ && erfassung_.aktuelleZeile() != 0)
            erfassung_.zeile().setValue(QString::fromUtf8(M::maf_neinid2), Value(mengeneinheit->currentData().toLongLong()));
    });
    connect(kostenart, &QComboBox::activated, this, [this] {
        if (zeigt_ || erfassung_.aktuelleZeile() == 0)
            return;
        erfassung_.zeile().setValue(QString::fromUtf8(M::maf_ngrpid), Value(kostenart->currentData().toLongLong()));
        zeigen();
    });
    // ustGesetzt() may refuse the choice and clear the field; the redisplay then sets the box back
    // to its empty entry.
    connect(ust, &QComboBox::activated, this, [this] {
        if (zeigt_)
            return;
        erfassung_.ustGesetzt(ust->currentData().toLongLong());
        zeigen();
    });
    // The percentage belongs to the document, not to the line, so it can be edited without a
    // current line. After an entry that is no number, zeigen() brings the stored percentage back;
    // after a valid one it shows the new totals.
    connect(matauf, &QLineEdit::editingFinished, this, [this] {
        if (zeigt_)
            return;
        if (const auto p = zahlAusText(matauf->text()))
            erfassung_.setMatauf(*p);
        else
            frame::basemsgbox(QStringLiteral("Bitte geben Sie eine Zahl ein."), frame::IconExclamation);
        zeigen();
    });
}

// The choices the commands ask for, as dialogs; a test replaces them.
void MaterfForm::auswahlenSetzen() {
    auswahl = [this](const QString& caption) { return auswahlDialog(caption); };
    // Returns the chosen order id, 0 when the dialog was cancelled; ausBestellung() stops on 0.
    bestellungWaehlen = [this](qint64 naufid, qint64 lieferant) -> qint64 {
        UebbestellDialog wahl(db_, naufid, true, lieferant, this);
        return wahl.exec() == QDialog::Accepted ? wahl.nbesid() : 0;
    };
    // No value means that the dialog could not open or was cancelled. Otherwise the pair holds the
    // lines to take over and the dialog's flag, both passed on to ausBestellungUebernehmen().
    mengenWaehlen = [this](qint64 besid) -> std::optional<std::pair<std::vector<UebernahmeZeile>, bool>> {
        Posueber3Dialog mengen(db_, besid, this);
        if (!mengen.geoeffnet() || mengen.exec() != QDialog::Accepted)
            return std::nullopt;
        return std::pair{mengen.zeilen(), mengen.lueber()};
    };
}

// An empty box (0) and the project already open are ignored. After a failed change the form keeps
// its document, and a message appears here only if fehler() has a text.
void MaterfForm::projektGewaehlt(qint64 projekt) {
    if (projekt == 0 || projekt == erfassung_.modus().naufid)
        return;
    if (!erfassung_.projektWechseln(projekt)) {
        if (!erfassung_.fehler().isEmpty())
            frame::basemsgbox(erfassung_.fehler(), frame::IconStop);
        return;
    }
    const Belegkopf k = erfassung_.kopf();
    // zeigen() does not fill the header boxes, so customer and description are set here.
    kunde->setText(k.kunde);
    projektbezeichnung->setText(k.beschreibung);
    zeigen();
}

// For changes of filter or search text, after which the list has to be rebuilt. The commands of
// `erfassung_` rebuild it themselves, so their handlers call zeigen() alone.
void MaterfForm::auffrischen() {
    erfassung_.gridrefresh();
    zeigen();
}

// Writes the whole state of `erfassung_` into the widgets and changes nothing in it. Handlers call
// it after an edit, so that refused, cleared or recalculated values become visible. `zeigt_` is
// set in the first line and reset in the last; a return in between would leave it set, and the
// form would ignore further input.
void MaterfForm::zeigen() {
    zeigt_ = true;
    const auto& liste = erfassung_.liste();
    grid->setRowCount(int(liste.size()));
    int aktuell = -1;
    for (int r = 0; r < int(liste.size()); ++r) {
        const ListenZeile& z = liste[std::size_t(r)];
        // The texts stand in the order of `kSpalten`; a text in another place would appear under
        // the wrong heading.
        const QStringList texte{z.artikel, zahltext(z.laenge, 1), zahltext(z.breite, 1), zahltext(z.gewicht, 3), zahltext(z.menge, 2),
                                z.lieferant, zahltext(z.gesamt, 2), zahltext(z.gesamtgewicht, 2), z.notiz, zahltext(z.preis, 4),
                                zahltext(z.ek, 3)};
        for (int c = 0; c < 11; ++c) {
            auto* item = new QTableWidgetItem(texte[c]);
            // Free-text lines in orange, lines with an article in black.
            item->setForeground(z.maf_nartid == 0 ? QColor(255, 128, 0) : QColor(Qt::black));
            // Columns 0, 5 and 8 are the article, the supplier and the note and stay left-aligned;
            // the others hold numbers.
            if (c != 0 && c != 5 && c != 8)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            grid->setItem(r, c, item);
        }
        if (z.maf_nid == erfassung_.aktuelleZeile())
            aktuell = r;
    }
    for (int c = 1; c < 11; ++c)
        grid->resizeColumnToContents(c);
    // The cell column the user was in is kept; before a first selection currentColumn() is -1, and
    // column 0 is taken.
    if (aktuell >= 0)
        grid->setCurrentCell(aktuell, grid->currentColumn() < 0 ? 0 : grid->currentColumn());
    const bool zeile = erfassung_.aktuelleZeile() != 0;
    for (auto it = boxen.begin(); it != boxen.end(); ++it) {
        it.value()->setEnabled(zeile);
        // Without a current line there is no row to read from, so the box is emptied and the field
        // access below is skipped.
        if (!zeile) {
            it.value()->clear();
            continue;
        }
        const db::Cursor& c = erfassung_.zeile();
        const int i = c.fieldIndex(it.key());
        const db::FieldMeta& f = c.fields()[std::size_t(i)];
        const Value v = c.value(it.key());
        // The type of the field decides the format: numbers with the decimals of the field,
        // integers with none, a date as day, month and year, other values as trimmed text. An
        // invalid date or one in year 1 or earlier stands for no date and is shown empty.
        if (f.type == db::FieldType::Numeric || f.type == db::FieldType::Integer)
            it.value()->setText(zahltext(v.toDecimal(), f.type == db::FieldType::Integer ? 0 : f.decimals));
        else if (f.type == db::FieldType::Date)
            it.value()->setText(v.toDate().isValid() && v.toDate().year() > 1 ? v.toDate().toString(QStringLiteral("dd.MM.yyyy")) : QString());
        else
            it.value()->setText(v.toString().trimmed());
    }
    for (QComboBox* box : {preiseinheit, mengeneinheit, kostenart, ust})
        box->setEnabled(zeile);
    material->setEnabled(zeile);
    lieferant->setEnabled(zeile);
    // The line stores the number of the account or cost centre, not its id. The box therefore gets
    // value 0 and only the number as text, and the mark is cleared so that this does not count as
    // an entry.
    for (auto [box, feld] : {std::pair{konto, M::maf_ckto}, std::pair{kostenstelle, M::maf_ckostst}}) {
        if (!box)
            continue;
        box->setEnabled(zeile);
        box->setValue(0);
        box->setDisplayValue(zeile ? erfassung_.zeile().value(QString::fromUtf8(feld)).toString().trimmed() : QString());
        box->changed = false;
    }
    if (zeile) {
        db::Cursor& c = erfassung_.zeile();
        // findData() gives -1 for an id that is not in the box, and max() turns it into 0, the
        // empty entry. A line whose unit is no longer in the list thus shows an empty box, while
        // its stored id stays as it is.
        const auto setze = [](QComboBox* box, qint64 id) { box->setCurrentIndex(std::max(0, box->findData(qlonglong(id)))); };
        setze(preiseinheit, c.value(QString::fromUtf8(M::maf_neinid)).toInt());
        setze(mengeneinheit, c.value(QString::fromUtf8(M::maf_neinid2)).toInt());
        setze(kostenart, c.value(QString::fromUtf8(M::maf_ngrpid)).toInt());
        setze(ust, c.value(QString::fromUtf8(M::maf_nust)).toInt());
        // Narrows what was enabled above: both units are open only for a free-text line. Length
        // and width are always open for such a line, otherwise as abmessungsboxen() allows for the
        // article.
        const bool freitext = c.value(QString::fromUtf8(M::maf_nartid)).toInt() == 0;
        preiseinheit->setEnabled(freitext);
        mengeneinheit->setEnabled(freitext);
        const auto ab = erfassung_.abmessungsboxen();
        boxen.value(QString::fromUtf8(M::maf_h))->setEnabled(freitext || ab.laenge);
        boxen.value(QString::fromUtf8(M::maf_b))->setEnabled(freitext || ab.breite);
        // An italic weight tells the user that it was typed in and is not recalculated;
        // feldVerlassen() sets the mark behind it.
        QFont kursiv = boxen.value(QString::fromUtf8(M::maf_ngew))->font();
        kursiv.setItalic(c.value(QString::fromUtf8(M::maf_lman)).toBool());
        boxen.value(QString::fromUtf8(M::maf_ngew))->setFont(kursiv);
        // First the article, then the text of the line: in this order the line's own text remains
        // in the box even when it differs from the article's.
        material->setValue(c.value(QString::fromUtf8(M::maf_nartid)).toInt());
        material->setDisplayValue(c.value(QString::fromUtf8(M::maf_cbez)).toString().trimmed());
        material->changed = false;
        lieferant->setValue(c.value(QString::fromUtf8(M::maf_nadrid)).toInt());
        lieferant->changed = false;
        // The line total is worked out from the buffered quantity and unit price for display; it
        // is not written to the line.
        gesamt->setText(zahltext(zeilenkosten(c.value(QString::fromUtf8(M::maf_nmenge)).toDecimal(),
                                              c.value(QString::fromUtf8(M::maf_npreisf)).toDecimal()),
                                 2));
        if (projekt) {
            projekt->setValue(c.value(QString::fromUtf8(M::maf_naufid)).toInt());
            projekt->changed = false;
        }
        // The positions depend on the current line, so the box is filled anew on each display. A
        // position that is no longer among them shows as the first entry.
        if (posNr) {
            posNr->clear();
            for (const Positionswahl& p : erfassung_.positionen())
                posNr->addItem(p.pos + QStringLiteral("  ") + p.postext, qlonglong(p.posid));
            posNr->setCurrentIndex(std::max(0, posNr->findData(qlonglong(c.value(QString::fromUtf8(M::maf_nadtid)).toInt()))));
        }
    } else {
        gesamt->clear();
    }
    // The totals are set even without a current line and for labels hidden in this mode.
    const Kostensummen s = erfassung_.summen();
    summeMaterial->setText(zahltext(s.material, 2));
    summeFremd->setText(zahltext(s.fremd, 2));
    summeLohn->setText(zahltext(s.lohn, 2));
    summeAufschlag->setText(zahltext(s.aufschlag, 2));
    summeMaterialkosten->setText(zahltext(s.materialkosten, 2));
    matauf->setText(zahltext(erfassung_.matauf(), 2));
    rechnungsbetrag->setText(zahltext(erfassung_.rechnungsbetrag(), 2));
    zeigt_ = false;
}

// On success the new line is current and the focus goes to "Material", ready for typing; on
// failure the display stays as it was.
void MaterfForm::hinzufuegen() {
    if (erfassung_.hinzufuegen()) {
        zeigen();
        material->textBox()->setFocus();
    }
}

void MaterfForm::kopieren() {
    if (erfassung_.kopieren()) {
        zeigen();
        material->textBox()->setFocus();
    }
}

// Offers the listed lines for ticking, so lines hidden by the filter or the search cannot be
// chosen. No value means cancelled, while an empty vector means OK with nothing ticked.
std::optional<std::vector<qint64>> MaterfForm::auswahlDialog(const QString& caption) {
    QDialog d(this);
    d.setWindowTitle(caption);
    auto* layout = new QVBoxLayout(&d);
    auto* liste = new QListWidget(&d);
    for (const ListenZeile& z : erfassung_.liste()) {
        auto* item = new QListWidgetItem(z.artikel + QStringLiteral("  ") + zahltext(z.laenge, 1) + QStringLiteral(" × ") +
                                             zahltext(z.breite, 1) + QStringLiteral("  ") + zahltext(z.menge, 2) +
                                             QStringLiteral("  ") + z.lieferant,
                                         liste);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
        // The id travels with the entry, so the result does not depend on the row it stands in.
        item->setData(Qt::UserRole, z.maf_nid);
    }
    layout->addWidget(liste);
    auto* knoepfe = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &d);
    knoepfe->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Abbrechen"));
    layout->addWidget(knoepfe);
    connect(knoepfe, &QDialogButtonBox::accepted, &d, &QDialog::accept);
    connect(knoepfe, &QDialogButtonBox::rejected, &d, &QDialog::reject);
    if (d.exec() != QDialog::Accepted)
        return std::nullopt;
    std::vector<qint64> ids;
    for (int i = 0; i < liste->count(); ++i)
        if (liste->item(i)->checkState() == Qt::Checked)
            ids.push_back(liste->item(i)->data(Qt::UserRole).toLongLong());
    return ids;
}

// Calls the replaceable `auswahl`, not the dialog directly. The list is shown again whatever the
// number of lines deleted.
void MaterfForm::loeschen() {
    const auto ids = auswahl(QStringLiteral("Löschen"));
    if (!ids)
        return;
    erfassung_.loeschen(*ids);
    grid->setFocus();
    zeigen();
}

// Asks for the lines first and for the target project second; cancelling either, ticking nothing
// or picking no project leaves the lines where they are.
void MaterfForm::verschieben() {
    const auto ids = auswahl(QStringLiteral("Verschieben"));
    if (!ids || ids->empty())
        return;
    const auto wahl = ui::navigatorPick({777, 0, {}, this}, QStringLiteral("Die Projektauswahl"));
    if (!wahl || wahl->id == 0)
        return;
    erfassung_.verschieben(*ids, wahl->id);
    zeigen();
}

// Takes lines over from a purchase order: save, choose the order, choose the quantities, write,
// read again. The save has to come first, because the take-over writes through the database and
// not through this session, and neuLaden() refuses while edits are pending. A cancelled dialog
// ends the command with only that save done.
void MaterfForm::ausBestellung() {
    if (!erfassung_.allesSpeichern())
        return;
    const Rechnungsvorgabe vorgabe = rechnungsvorgabe(db_, erfassung_.modus());
    const qint64 besid = bestellungWaehlen(erfassung_.modus().naufid, vorgabe.lieferant);
    if (besid == 0)
        return;
    const auto mengen = mengenWaehlen(besid);
    if (!mengen)
        return;
    const UebernahmeErgebnis r = ausBestellungUebernehmen(db_, erfassung_.modus(), besid, mengen->first, mengen->second);
    if (!r.ok)
        return;
    erfassung_.neuLaden();
    // Outside invoice mode the first listed line becomes current after the take-over; in invoice
    // mode the choice made by neuLaden() stands.
    if (!erfassung_.modus().rechnung() && !erfassung_.liste().empty())
        erfassung_.zeileWaehlen(erfassung_.liste().front().maf_nid);
    zeigen();
}

// Passes the folder choice as a callback, which is called only when the line has no existing
// article. A subsystem that did not run or reports an abort gives no folder, and then nothing is
// created.
void MaterfForm::inStammdaten() {
    const qint64 artikel = inStammdatenSpeichern(erfassung_, [this]() -> std::optional<Artikelordner> {
        QVariantMap antwort;
        if (!nav::runSubsystem(QStringLiteral("ordner"), {{QStringLiteral("typ"), 997}}, antwort) ||
            antwort.value(QStringLiteral("labort")).toBool())
            return std::nullopt;
        return Artikelordner{antwort.value(QStringLiteral("ckey")).toString().trimmed(), antwort.value(QStringLiteral("nwohin")).toLongLong(),
                             antwort.value(QStringLiteral("ntyp_ziel")).toInt()};
    });
    // Shown again even without a result, since the line was saved at the start and its article may
    // have been set back after a failure. The article form opens only for an id other than 0.
    zeigen();
    if (artikel != 0)
        nav::openEntryForm({QStringLiteral("artikel"), {artikel, 0, 0, 0, 0, 0, 0, 5}, true});
}

// Printing saves the buffered edits, so the form is shown again afterwards.
void MaterfForm::drucken() {
    output::PrintContext druck;
    materialDrucken(erfassung_, druck);
    zeigen();
}

// The setting is read anew with each click, while the button's visibility was decided when the
// form was built. If the program has gone since, the failed start is told.
void MaterfForm::anzeigenKlick() {
    if (erfassung_.aktuelleZeile() == 0)
        return;
    const QString elopath = frame::getglobsetting(QStringLiteral("elopath"), {});
    const QString programm = QDir(elopath).filePath(QStringLiteral("trovik2.exe"));
    // One argument, the statement reference as data: nothing of it is interpreted.
    const QString argument = QStringLiteral("Gotoeloid") + QString(4, QChar(0xB6)) +
                             erfassung_.zeile().value(QString::fromUtf8(M::maf_ckauszug)).toString().trimmed() + QChar(0xB6);
    if (!os::startProgram(programm, {argument}))
        frame::basemsgbox(QStringLiteral("Das Archivprogramm konnte nicht gestartet werden."), frame::IconExclamation);
}

// Returns false and leaves the form open with its edits when ok() refuses, for example because an
// invoice line has no project.
bool MaterfForm::okKlick() {
    if (!erfassung_.ok())
        return false;
    // Set before accept(), so that a close event on the way out passes without the cancel
    // question.
    geschlossen_ = true;
    accept();
    return true;
}

// Asks only while edits are pending and then drops them with revertAll(). Lines already committed
// by adding, copying, moving or deleting are not taken back by cancelling. On no, the form stays
// open and the edits remain.
void MaterfForm::abbrechenKlick() {
    if (erfassung_.session().hasPendingChanges()) {
        if (frame::basemsgbox(QStringLiteral("Möchten Sie wirklich 'Abbrechen' ?"), frame::ButtonsYesNo | frame::IconQuestion) !=
            frame::ResultYes)
            return;
        erfassung_.session().revertAll();
    }
    geschlossen_ = true;
    reject();
}

// The window's close button takes the same way as "Abbrechen": the event is ignored, and
// abbrechenKlick() decides whether the form closes. Accepting it at once would skip the question
// about pending edits.
void MaterfForm::closeEvent(QCloseEvent* event) {
    if (geschlossen_) {
        event->accept();
        return;
    }
    event->ignore();
    abbrechenKlick();
}

}  // namespace mivo::purchase::materials
