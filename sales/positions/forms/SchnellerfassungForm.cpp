/*
 * Quick entry for the positions of one document: the boxes on top edit the current position, and
 * the grid below lists them. Rules and data lie in the Schnellerfassung object, which the form
 * owns and whose session it shares. A handler typically passes the input to that object and then
 * calls aktualisieren(), which brings boxes, grid and article number back in line with the cursor.
 * Rows are narrowed twice, by the search text and by the position filter through hidden rows, so
 * the filter is applied again when the grid's proxy changes.
 */
#include "sales/positions/forms/SchnellerfassungForm.h"

#include "frame/core/AppContext.h"
#include "frame/core/GlobalSettings.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "schema/Fields.h"
#include "ui/base/BaseButton.h"
#include "ui/base/BaseCombo.h"
#include "ui/base/BaseComboText.h"
#include "ui/base/BaseEdit.h"
#include "ui/base/BaseGrid.h"
#include "ui/base/BaseLabel.h"
#include "ui/base/BaseTextBox.h"
#include "ui/base/GridExtra.h"
#include "ui/base/PriceMask.h"

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QVBoxLayout>

namespace mivo::sales::forms {

namespace D = mivo::fields::auftragdetail;

namespace {

QString n(const char* name) { return QString::fromUtf8(name); }

const QString kEinheiten = QStringLiteral("schnell_einheiten");

// Points the form setup at the session and database of the entry, so the form's controls bind to
// the same cursors the entry works on.
ui::FormSetup inSitzung(ui::FormSetup setup, Schnellerfassung& erfassung) {
    return ui::inSitzung(std::move(setup), erfassung.session(), erfassung.database(), QStringLiteral("position_schnell"));
}

// Price columns for a user who may not see sales prices: "*" in every row.
class PreisMaske : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // The value is ignored, so an empty price shows "*" as well. Just the displayed text changes;
    // the model keeps its data.
    QString displayText(const QVariant&, const QLocale&) const override { return QStringLiteral("*"); }
};

bool darfPreiseNichtSehen() { return ui::priceAccess(ui::PriceKind::Sales, frame::appContext().user).hidden; }

}  // namespace

// The base class is initialised before the member erfassung_, so *erfassung is read while the
// parameter still holds the object. It must not be null.
SchnellerfassungForm::SchnellerfassungForm(const ui::FormSetup& setup, std::unique_ptr<Schnellerfassung> erfassung,
                                           QWidget* parent)
    : StandardForm2(inSitzung(setup, *erfassung), parent), erfassung_(std::move(erfassung)) {
    setObjectName(QStringLiteral("position_schnell"));
    titleLabel()->hide();
    autosperr = false;  // the quick entry locks nothing
}

// The order matters: the positions have to be open before aufbauen() binds boxes and grid to them,
// init() follows once the controls exist, and aktualisieren() comes last because it writes to
// those controls.
SchnellerfassungForm::SchnellerfassungForm(const ui::FormSetup& setup, db::Database& database, qint64 naufid, qint64 npogid,
                                           QWidget* parent)
    : SchnellerfassungForm(setup, std::make_unique<Schnellerfassung>(database), parent) {
    // If opening fails, the constructor ends here without building the controls, so methods that
    // use them, such as aktualisieren(), must not be called then.
    if (!erfassung_->oeffnen(naufid, npogid))
        return;
    setWindowTitle(erfassung_->titel);
    setMainCursor(n(Schnellerfassung::kPositionen));
    aufbauen();
    geoeffnet_ = init();
    aktualisieren();
}

SchnellerfassungForm::~SchnellerfassungForm() = default;

// Finds an input box by its object name, which felderBauen() sets to the field name. The result is
// null for a field without such a box, and for any field before felderBauen() has run.
ui::BaseTextBox* SchnellerfassungForm::feld(const char* name) const { return findChild<ui::BaseTextBox*>(n(name)); }

// The input fields above the list; returns the reference box, whose leaving the wiring hears.
ui::BaseTextBox* SchnellerfassungForm::felderBauen(QGridLayout* felder) {
    const QString alias = n(Schnellerfassung::kPositionen);
    db::DataSession& s = session();
    felder->setHorizontalSpacing(8);
    const auto beschriftung = [this](const QString& text) { return new ui::BaseLabel(text, this); };
    const auto box = [&](const char* feldname, ui::PriceKind preis = ui::PriceKind::None) {
        auto* b = new ui::BaseTextBox(this);
        b->setObjectName(n(feldname));
        if (preis != ui::PriceKind::None)
            b->setPriceKind(preis);
        binder().bind(*b, alias, n(feldname));
        return b;
    };
    // The label takes column spalte and the control the columns after it: for "Artikel", column 2
    // with width 3 puts the label in column 2 and the box across columns 3 to 5.
    const auto setze = [&](int zeile, int spalte, const QString& text, QWidget* w, int breite = 1) {
        felder->addWidget(beschriftung(text), zeile, spalte);
        felder->addWidget(w, zeile, spalte + 1, 1, breite);
    };

    ui::BaseTextBox* pos = box(D::adt_npos);
    pos->setFocusPolicy(Qt::ClickFocus);
    setze(0, 0, QStringLiteral("Pos."), pos);
    ui::BaseTextBox* lv = box(D::adt_cposlv);
    lv->setFocusPolicy(Qt::ClickFocus);
    setze(0, 2, QStringLiteral("Pos. lt. LV"), lv);

    // The number box with its drop list; shown only under "ArtikelNr".
    const bool mitNummer = frame::getglobsetting(QStringLiteral("ArtikelNr"), QStringLiteral("0")).trimmed() == u"1";
    artikelNummer = new QLineEdit(this);
    artikelNummer->setObjectName(QStringLiteral("artikelnummer"));
    auto* nummerLabel = beschriftung(QStringLiteral("Art.Nr."));
    felder->addWidget(nummerLabel, 1, 0);
    felder->addWidget(artikelNummer, 1, 1);
    // Label and box keep their place in the layout when hidden. Later code asks the box's
    // isVisible() to decide where the focus goes.
    nummerLabel->setVisible(mitNummer);
    artikelNummer->setVisible(mitNummer);
    artikelBox = new ui::BaseComboText(this);
    artikelBox->setObjectName(QStringLiteral("cboArtikel"));
    artikelBox->settings.ctable = QStringLiteral("artikel");
    artikelBox->settings.ntype = 62;
    binder().bind(*artikelBox, alias, n(D::adt_nartid2));
    setze(1, 2, QStringLiteral("Artikel"), artikelBox, 3);
    artikelListe = new QListWidget(this);
    artikelListe->setObjectName(QStringLiteral("baselist1"));
    artikelListe->setMaximumHeight(110);
    artikelListe->hide();
    felder->addWidget(artikelListe, 2, 1, 1, 3);

    langtext = new ui::BaseEdit(this);
    langtext->setObjectName(n(D::adt_mpos));
    langtext->setMaximumHeight(70);
    binder().bind(*langtext, alias, n(D::adt_mpos));
    textBearbeiten = new ui::BaseButton(QStringLiteral("..."), this);
    textBearbeiten->setToolTip(QStringLiteral("Text bearbeiten"));
    textBearbeiten->setFixedWidth(28);
    auto* textReihe = new QHBoxLayout;
    textReihe->addWidget(langtext);
    textReihe->addWidget(textBearbeiten, 0, Qt::AlignTop);
    felder->addWidget(beschriftung(QStringLiteral("Positionstext")), 3, 0, Qt::AlignTop);
    felder->addLayout(textReihe, 3, 1, 1, 5);

    setze(4, 0, QStringLiteral("Menge / Anzahl"), box(D::adt_nmenge));
    // Opened just when the alias is free, so a cursor already in the session is reused. It has to
    // exist before setRowSource names it as the source.
    if (!s.cursor(kEinheiten)) {
        db::OpenSpec alle;
        alle.order = n(mivo::fields::mengeneinheit::ein_cbez);
        alle.readOnly = true;
        s.openTable(n(mivo::fields::mengeneinheit::kTable), kEinheiten, alle);
    }
    einheit = new ui::BaseCombo(this);
    einheit->setObjectName(n(D::adt_neinid));
    einheit->setRowSource(s, kEinheiten, n(mivo::fields::mengeneinheit::ein_cbez), n(mivo::fields::mengeneinheit::ein_nid));
    binder().bind(*einheit, alias, n(D::adt_neinid));
    setze(4, 2, QStringLiteral("Einheit"), einheit);
    setze(5, 0, QStringLiteral("VKPreis"), box(D::adt_nvko, ui::PriceKind::Sales));
    setze(5, 2, QStringLiteral("Preis per"), box(D::adt_nvpe));
    setze(5, 4, QStringLiteral("Rabatt %"), box(D::adt_nrab, ui::PriceKind::Sales));
    setze(6, 0, QStringLiteral("Zuschlag %"), box(D::adt_ntz, ui::PriceKind::Sales));
    ui::BaseTextBox* vk = box(D::adt_nvk, ui::PriceKind::Sales);
    // Shown but not typed into: the box is read-only and takes no focus by tab or mouse.
    vk->setReadOnly(true);
    vk->setFocusPolicy(Qt::NoFocus);
    setze(6, 2, QStringLiteral("VKPreis incl. Rabatt"), vk);
    setze(7, 0, QStringLiteral("Lieferdatum"), box(D::adt_dldate));
    setze(7, 2, QStringLiteral("Fertigungstermin"), box(D::adt_dfert));
    ui::BaseTextBox* referenz = box(D::adt_crnr);
    referenz->setInputLimit(20);
    referenzLabel = beschriftung(QStringLiteral("Lieferschein-Nr."));
    felder->addWidget(referenzLabel, 7, 4);
    felder->addWidget(referenz, 7, 5);
    referenzLabel->setVisible(erfassung_->referenzSichtbar());
    referenz->setVisible(erfassung_->referenzSichtbar());
    felder->setColumnStretch(1, 1);
    felder->setColumnStretch(3, 1);
    felder->setColumnStretch(5, 1);
    return referenz;
}

QHBoxLayout* SchnellerfassungForm::leisteBauen() {
    auto* leiste = new QHBoxLayout;
    filterListe = new QComboBox(this);
    filterListe->setObjectName(QStringLiteral("filter"));
    filterListe->addItems({QStringLiteral("alle Positionen"), QStringLiteral("nur interne Positionen"),
                           QStringLiteral("keine internen Positionen")});
    // The entry counts its filters from 1, the combo from 0: filter 3 is index 2, "keine internen
    // Positionen". The handler in anschliessen() adds the 1 again.
    filterListe->setCurrentIndex(erfassung_->filter() - 1);
    leiste->addWidget(filterListe);
    suche = new QLineEdit(this);
    suche->setObjectName(QStringLiteral("suche"));
    suche->setPlaceholderText(QStringLiteral("Zeilen filtern"));
    suche->setClearButtonEnabled(true);
    leiste->addWidget(suche, 1);
    neuePos = new ui::BaseButton(QStringLiteral("Neue Pos."), this);
    neuePos->setObjectName(QStringLiteral("neuepos"));
    leiste->addWidget(neuePos);
    return leiste;
}

// The list of the document's positions.
void SchnellerfassungForm::listeBauen() {
    const QString alias = n(Schnellerfassung::kPositionen);
    db::DataSession& s = session();
    grid = new ui::BaseGrid(this, true);
    grid->setObjectName(QStringLiteral("grid"));
    const auto spalte = [](const char* feldname, const QString& titel) {
        ui::GridColumn c;
        c.field = n(feldname);
        c.caption = titel;
        return c;
    };
    grid->setRecordSource(s, alias,
                          {spalte(D::adt_npos, QStringLiteral("PositionsNr")), spalte(D::adt_cartnr, QStringLiteral("ArtNnr")),
                           spalte(D::adt_cposlv, QStringLiteral("Pos. lt. LV")),
                           spalte(D::adt_nmenge, QStringLiteral("Menge / Anzahl")),
                           spalte(D::adt_cprodukt, QStringLiteral("Positionstext")),
                           spalte(D::adt_dldate, QStringLiteral("Lieferdatum")),
                           spalte(D::adt_nvko, QStringLiteral("VK-Preis ohne Rabatt")), spalte(D::adt_nrab, QStringLiteral("Rabatt")),
                           spalte(D::adt_nvk, QStringLiteral("VKPreis"))});
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    if (darfPreiseNichtSehen()) {
        // The grid is the parent because setItemDelegateForColumn does not take ownership. The
        // numbers below are positions in the column list above, counted from 0: 6 is adt_nvko, 8
        // is adt_nvk. Moving or inserting columns there means changing them here.
        auto* maske = new PreisMaske(grid);
        grid->setItemDelegateForColumn(6, maske);
        grid->setItemDelegateForColumn(8, maske);
    }
    gridExtra = new ui::GridExtra(*grid);
    grid->AutoFit();
}

// Needs boxes, filter bar and grid to exist, as it connects to controls in each of them.
void SchnellerfassungForm::anschliessen(ui::BaseTextBox* referenz) {
    connect(grid, &ui::BaseGrid::rowChanged, this, [this] { aktualisieren(); });
    // Sorting changes which record sits in a proxy row, and a reset rebuilds the rows. Hiding
    // works by row number, so it is worked out again after both.
    connect(grid->proxy(), &QAbstractItemModel::layoutChanged, this, [this] { filterAnwenden(); });
    connect(grid->proxy(), &QAbstractItemModel::modelReset, this, [this] { filterAnwenden(); });
    connect(suche, &QLineEdit::textChanged, this, [this](const QString& t) {
        // The search changes the set of proxy rows, so the position filter has to run over the new
        // set.
        gridExtra->setFilter(t);
        filterAnwenden();
    });
    connect(filterListe, qOverload<int>(&QComboBox::activated), this, [this](int i) {
        erfassung_->filterSetzen(i + 1);
        filterAnwenden();
        // Moves to the first row still shown, as the current one may now be hidden. If no row is
        // left, the current index is not moved.
        for (int r = 0; r < grid->proxy()->rowCount(); ++r)
            if (!grid->isRowHidden(r)) {
                grid->setCurrentIndex(grid->proxy()->index(r, 0));
                break;
            }
        aktualisieren();
    });
    connect(neuePos, &QPushButton::clicked, this, [this] {
        erfassung_->neuePosition();
        // The new position is made by code and not typed into a bound box, so the form is told of
        // the change by hand.
        setLchangedreally(true);
        grid->refresh();
        aktualisieren();
        if (artikelNummer->isVisible())
            artikelNummer->setFocus();
        else
            artikelBox->textBox()->setFocus();
    });
    // feld() has to find each of these names, so felderBauen() must keep a box for them. A change
    // to one goes through aktualisieren(), where the entry refreshes before boxes and grid are
    // read again.
    for (const char* preisfeld : {D::adt_nvko, D::adt_nvpe, D::adt_nrab, D::adt_ntz, D::adt_nmenge})
        connect(feld(preisfeld), &ui::BaseTextBox::userChanged, this, [this] { aktualisieren(); });
    connect(langtext, &ui::BaseEdit::userChanged, this, [this] {
        erfassung_->langtextVerlassen();
        aktualisieren();
    });
    connect(referenz, &ui::BaseTextBox::userChanged, this, [this, referenz] {
        const QString text = referenz->text();
        if (!text.trimmed().isEmpty())
            erfassung_->referenz(text);
        aktualisieren();
    });
    connect(artikelBox, &ui::BaseComboText::changeRaised, this, [this] {
        // The signal alone does not count as a new article; the flag decides. It is cleared before
        // the work, so a signal raised meanwhile is not taken as a second choice.
        if (!artikelBox->changed)
            return;
        artikelBox->changed = false;
        // stammartikel_ still holds the id from the last aktualisieren(), so the entry gets the
        // chosen article together with the one before it.
        erfassung_->artikelGewaehlt(artikelBox->value(), stammartikel_);
        aktualisieren();
    });
    // textEdited is sent for typing but not for setText(), so filling the box from the list or
    // from aktualisieren() does not open the suggestions again.
    connect(artikelNummer, &QLineEdit::textEdited, this, [this](const QString& t) {
        vorschlagIds_.clear();
        artikelListe->clear();
        const QStringList treffer = erfassung_->vorschlaege(t, &vorschlagIds_);
        artikelListe->addItems(treffer);
        artikelListe->setVisible(!treffer.isEmpty());
    });
    // The text before the first double blank is the number: "4711  Flansch" gives "4711". A single
    // click just fills the box; a double click also takes the number.
    connect(artikelListe, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        artikelNummer->setText(item->text().section(QStringLiteral("  "), 0, 0));
    });
    connect(artikelListe, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        artikelNummer->setText(item->text().section(QStringLiteral("  "), 0, 0));
        artikelListe->hide();
        artikelNummerVerlassen();
    });
    connect(artikelNummer, &QLineEdit::editingFinished, this, [this] {
        // Moving into the drop list keeps it open and takes nothing yet.
        QTimer::singleShot(0, this, [this] {
            // The zero timer lets the current event finish first, so the focus has settled when it
            // is asked for. Enter in the number box leaves the focus there and so takes the
            // number.
            if (artikelListe->hasFocus())
                return;
            artikelListe->hide();
            artikelNummerVerlassen();
        });
    });
    connect(textBearbeiten, &QPushButton::clicked, this, [this] {
        db::Cursor& c = erfassung_->positionen();
        if (c.eof() || c.bof())
            return;
        QDialog dlg(this);
        dlg.setWindowTitle(QStringLiteral("Positionstext"));
        auto* edit = new QPlainTextEdit(c.value(n(D::adt_mpos)).toString(), &dlg);
        auto* knoepfe = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dlg);
        auto* l = new QVBoxLayout(&dlg);
        l->addWidget(edit);
        l->addWidget(knoepfe);
        connect(knoepfe, &QDialogButtonBox::accepted, &dlg, &QDialog::accept);
        connect(knoepfe, &QDialogButtonBox::rejected, &dlg, &QDialog::reject);
        dlg.resize(520, 320);
        // The read-only state is checked after the dialog, so the text can still be opened for
        // reading but a change is not written.
        if (dlg.exec() != QDialog::Accepted || lreadonly())
            return;
        // This writes past the bound box, so the follow-up is done by hand: the entry treats the
        // text as if its box had been left, the form is marked as changed and the boxes are read
        // again.
        c.setValue(n(D::adt_mpos), db::Value::memo(edit->toPlainText()));
        erfassung_->langtextVerlassen();
        setLchangedreally(true);
        aktualisieren();
    });
}

// Builds the controls, lays them out and connects them last, since anschliessen() dereferences the
// grid, the filter bar and the boxes.
void SchnellerfassungForm::aufbauen() {
    auto* felder = new QGridLayout;
    ui::BaseTextBox* referenz = felderBauen(felder);
    // Filter list, search and the new-position button above the grid.
    QHBoxLayout* leiste = leisteBauen();
    listeBauen();

    contentLayout()->addLayout(felder);
    contentLayout()->addLayout(leiste);
    contentLayout()->addWidget(grid, 1);
    // Without focus of their own, the two buttons stay out of the tab order.
    okButton()->setFocusPolicy(Qt::NoFocus);
    cancelButton()->setFocusPolicy(Qt::NoFocus);
    resize(1120, 660);

    // Wiring.
    anschliessen(referenz);
}

// Takes a typed number once. Unchanged or empty text starts no lookup, so leaving the box without
// an edit does nothing. Empty text is remembered, though: after "4711" is cleared and the box
// left, typing "4711" again differs from the empty text and is taken.
void SchnellerfassungForm::artikelNummerVerlassen() {
    const QString text = artikelNummer->text().trimmed();
    if (text == artikelNummerAlt_ || text.isEmpty()) {
        artikelNummerAlt_ = text;
        return;
    }
    artikelNummerAlt_ = text;
    erfassung_->artikelNummer(text);
    aktualisieren();
}

// Hides the rows the position filter leaves out. sichtbar() wants a cursor row, so each proxy row
// is mapped to its source row and from there to the cursor; after sorting, proxy row 0 may be
// source row 4. The mark is set both ways, so a row hidden earlier comes back when it fits again.
void SchnellerfassungForm::filterAnwenden() {
    QSortFilterProxyModel* proxy = grid->proxy();
    ui::CursorTableModel* model = grid->cursorModel();
    if (!proxy || !model)
        return;
    for (int r = 0; r < proxy->rowCount(); ++r) {
        const int quelle = proxy->mapToSource(proxy->index(r, 0)).row();
        grid->setRowHidden(r, !erfassung_->sichtbar(model->cursorRow(quelle)));
    }
}

// The common way from data to screen, in a fixed order: the entry refreshes, boxes and grid model
// read the cursor, the grid moves to the cursor's row, and the hidden rows are set last on the
// renewed model. If the boxes were read first, they would miss what the entry's refresh changes.
void SchnellerfassungForm::aktualisieren() {
    erfassung_->auffrischen();
    binder().refresh();
    grid->cursorModel()->refresh();
    grid->syncToCursor();
    filterAnwenden();
    // The number box shows the master article's number; the lookup box leaves the tab order
    // while the number box holds one.
    db::Cursor& c = erfassung_->positionen();
    const QString nummer = c.eof() || c.bof() ? QString() : c.value(n(D::adt_cartnr)).toString().trimmed();
    // At either end of the cursor there is no current position: the number is then empty and the
    // article id 0.
    stammartikel_ = c.eof() || c.bof() ? 0 : c.value(n(D::adt_nartid2)).toInt();
    artikelNummer->setText(nummer);
    // Remembered as the last number, so leaving the box untouched starts no lookup in
    // artikelNummerVerlassen().
    artikelNummerAlt_ = nummer;
    artikelBox->textBox()->setFocusPolicy(artikelNummer->isVisible() && !nummer.isEmpty() ? Qt::ClickFocus : Qt::StrongFocus);
}

bool SchnellerfassungForm::beforeSave() {
    // When the entry refuses, the method returns false and leaves both flags as they were; they
    // are set once ok() has succeeded.
    if (!erfassung_->ok())
        return false;
    lsaved = true;
    laktualisieren = true;
    return true;
}

void SchnellerfassungForm::beforeRevert() { erfassung_->abbrechen(); }

}  // namespace mivo::sales::forms
