/*
 * Edits one production order together with two child tables, the further sales positions and the
 * work steps, through three cursors held by the session. The constructor opens the cursors first
 * and then builds the pages, because the widgets bind to these cursors and the grids are filled
 * from them. Handlers write changes into a cursor, raise the changed flag and redraw from the
 * cursor, so the cursors and not the widgets hold the state. The further positions wait for the
 * form's save, while deleting a work step is committed at once. Printing, transfer and opening a
 * work step save the form first. Both grids leave out cursor rows that are not visible, so a grid
 * row has to be counted back to its cursor row.
 */
#include "production/papers/forms/FertigungsauftragForm.h"

#include "frame/core/AppContext.h"
#include "frame/core/GlobalSettings.h"
#include "frame/data/NumberRanges.h"
#include "frame/dialogs/MessageService.h"
#include "frame/nav/EntryForms.h"
#include "frame/nav/Subsystems.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/LiveRows.h"
#include "platform/db/SqlText.h"
#include "production/papers/Fertigungsauftrag.h"
#include "production/papers/FertigungsauftragTransfer.h"
#include "schema/Fields.h"
#include "ui/base/BaseButton.h"
#include "ui/base/BaseCheckBox.h"
#include "ui/base/BaseComboText.h"
#include "ui/base/BaseLabel.h"
#include "ui/base/BaseTextBox.h"
#include "ui/base/KatTreeView.h"
#include "ui/base/entryparts/LookupRegistry.h"

#include <QColorDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace mivo::production::papers::forms {

namespace F = mivo::fields;
namespace Fa = F::fertauftrag;
namespace F2 = F::fertauftrag2;
namespace D = F::auftragdetail;
namespace Sol = F::sollzeit;

namespace {

QString n(const char* s) { return QString::fromUtf8(s); }
// Aliases under which the session keeps the three cursors. They are looked up by these names
// throughout, so opening and lookup must use the same constant.
const QString kAlias = QStringLiteral("fertauftrag");
const QString kWeitere = QStringLiteral("fertauftrag2");
const QString kZeiten = QStringLiteral("fa_sollzeit");
const QString kTitel = QStringLiteral("Fertigungsauftrag");

// Times are stored in minutes and shown in hours with two decimals and a German comma: 90 minutes
// become "1,50".
QString stunden(const db::Decimal& minuten) {
    return QLocale(QLocale::German).toString(minuten.toDouble() / 60.0, 'f', 2);
}

}  // namespace

// An id of 0 or less creates a new order, which then gets its position, date, user and number
// here. If the main record can't be opened the constructor stops before any page exists, so the
// widget pointers stay null and geoeffnet() is false. Callers have to ask geoeffnet() before they
// use the form.
FertigungsauftragForm::FertigungsauftragForm(const ui::FormSetup& setup, qint64 id, qint64 ordner, qint64 adtnid, QWidget* parent)
    : StandardForm2(setup, parent) {
    setObjectName(QStringLiteral("fertauftrag"));
    setWindowTitle(kTitel);
    titleLabel()->setText(kTitel);
    if (!openMainRecord(kAlias, n(Fa::far_nid), id, QStringLiteral("nicht gefunden")))
        return;
    db::Cursor& c = auftrag();
    if (id <= 0) {
        frame::AppContext& ctx = frame::appContext();
        // A negative position id is stored as 0, meaning no linked position.
        c.setValue(n(Fa::far_nadtid), db::Value(qint64(std::max<qint64>(adtnid, 0))));
        c.setValue(n(Fa::far_ddate), db::Value(QDate::currentDate()));
        c.setValue(n(Fa::far_nbearb), db::Value(qint64(ctx.user.nuserlogin)));
        // Drawn as final: the counter advances even when the form is cancelled.
        frame::NeueNummer nr;
        nr.ckey = ctx.nav.akt_ckey;
        nr.lentguelt = true;
        c.setValue(n(Fa::far_nextid), db::Value(frame::neue_nummer(session().database(), nr)));
    }
    // Both child cursors are keyed by the order's id, which is why the main record has to be open
    // before them. They also have to exist before aufbauen(), whose display methods dereference
    // them.
    session().openTable(n(F2::kTable), kWeitere, db::OpenSpec::byKey(n(F2::fa2_nfarid), farnid()));
    session().openTable(n(Sol::kTable), kZeiten, db::OpenSpec::byKey(n(Sol::sol_nfarid), farnid()));
    aufbauen(ordner);
    // A negative folder takes away the Cancel button. ordnerSeiteAufbauen later treats the same
    // value as folder 0.
    if (ordner < 0)
        cancelButton()->setEnabled(false);
    // Set only after the pages are built, so false covers a record that was not opened as well as
    // a failed init().
    geoeffnet_ = init();
    // Read-only: nothing that writes stays enabled.
    if (geoeffnet_ && lreadonly())
        for (QWidget* w : std::initializer_list<QWidget*>{transfer, neuePosition, loeschen, oeffnen, plus, minus, farbwahl_, hinweis_, verknuepfung})
            w->setEnabled(false);
}

FertigungsauftragForm::~FertigungsauftragForm() = default;

// Dereferences the cursor without a check, so it may be called only after openMainRecord has
// succeeded.
db::Cursor& FertigungsauftragForm::auftrag() { return *session().cursor(kAlias); }
// The cast is needed because auftrag() is not const; nothing is changed, only the id is read.
qint64 FertigungsauftragForm::farnid() const { return const_cast<FertigungsauftragForm*>(this)->auftrag().id(); }

// A grid being filled row by row: its widget and the next free row.
struct FertigungsauftragForm::Raster {
    // Must stay declared before g, whose initializer uses it: members are initialized in the order
    // of their declaration. Creating the grid with this parent also installs it as the widget's
    // layout.
    QWidget* seite;
    QGridLayout* g = new QGridLayout(seite);
    int r = 0;

    // Places the text in the current row without moving on. The caller advances r with the last
    // widget of a row.
    void label(const QString& text, int spalte = 0, int spalten = 1) { g->addWidget(new ui::BaseLabel(text, seite), r, spalte, 1, spalten); }
};

// The display calls come last because they touch widgets of several pages: datenAnzeigen, for
// example, also switches weitereSeite_ on or off, which weitereSeiteAufbauen creates.
void FertigungsauftragForm::aufbauen(qint64 ordner) {
    auto* oben = new QHBoxLayout;
    seiten = new QTabWidget(this);
    oben->addWidget(seiten, 3);
    oben->addWidget(statusAufbauen(), 2);
    datenSeiteAufbauen();
    ordnerSeiteAufbauen(ordner);
    weitereSeiteAufbauen();
    contentLayout()->addLayout(oben);
    datenAnzeigen();
    zeitenLaden();
    weitereAnzeigen();
    farbeZeigen();
    resize(1100, 600);
}

// Creates a text box bound to a field of the main cursor, with the field name as object name. A
// limit of 0 leaves the box's input length as it is.
ui::BaseTextBox* FertigungsauftragForm::feldBox(QWidget* eltern, const char* feld, int zeichen) {
    auto* b = new ui::BaseTextBox(eltern);
    b->setObjectName(n(feld));
    binder().bind(*b, kAlias, n(feld));
    if (zeichen > 0)
        b->setInputLimit(zeichen);
    return b;
}

// Creates a person picker for a user field. When lookup type 8 is not registered, the box is left
// unbound and disabled, so the stored user remains untouched.
ui::BaseComboText* FertigungsauftragForm::personBox(QWidget* eltern, const char* feld, int subtype) {
    auto* p = new ui::BaseComboText(eltern);
    p->setObjectName(n(feld));
    p->settings.ntype = 8;
    p->settings.subtype = subtype;
    if (ui::lookupTypeRow(8))
        binder().bind(*p, kAlias, n(feld));
    else
        p->setEnabled(false);
    return p;
}

QGroupBox* FertigungsauftragForm::statusAufbauen() {
    auto* status = new QGroupBox(QStringLiteral("Status"), this);
    Raster s{status};
    s.label(QStringLiteral("Anforderung"), 0, 4);
    ++s.r;
    s.label(QStringLiteral("angefordert durch"));
    s.g->addWidget(personBox(status, Fa::far_nbearb, 0), s.r++, 1, 1, 3);
    frei = statusMarke(s, QStringLiteral("Freigabe"), Fa::far_lfrei, Fa::far_dfrei, Fa::far_nbearb2);
    infert = statusMarke(s, QStringLiteral("in Fertigung"), Fa::far_linfert, Fa::far_dinfert, Fa::far_nbearb3);
    s.label(QStringLiteral("Fertigstellung bis spätestens"), 0, 2);
    s.g->addWidget(feldBox(status, Fa::far_dfdate), s.r++, 2);
    s.label(QStringLiteral("Fertigstellung am"), 0, 2);
    s.g->addWidget(feldBox(status, Fa::far_dfertig), s.r++, 2);
    farbwahlAufbauen(s);
    pmc = new ui::BaseCheckBox(QStringLiteral("An PMC übergeben"), status);
    binder().bind(*pmc, kAlias, n(Fa::far_lpmc));
    s.g->addWidget(pmc, s.r++, 0, 1, 4);
    transfer = new QPushButton(QStringLiteral("Fertigungsauftrag bei Velmora anlegen"), status);
    // The button appears only when the setting has a value other than blanks. Its visibility
    // matters beyond the layout, since nummerVerlassen passes it on to the number check.
    transfer->setVisible(!frame::getglobsetting(QStringLiteral("velmorawws")).trimmed().isEmpty());
    s.g->addWidget(transfer, s.r++, 0, 1, 4);
    druckKnopf = new QPushButton(QStringLiteral("Drucken"), status);
    s.g->addWidget(druckKnopf, s.r++, 0, 1, 4);
    s.g->setRowStretch(s.r, 1);
    connect(transfer, &QPushButton::clicked, this, &FertigungsauftragForm::uebertragen);
    connect(druckKnopf, &QPushButton::clicked, this, &FertigungsauftragForm::drucken);
    return status;
}

// Builds one status step on two grid rows: the tick box with its date, and below it the person. It
// leaves s.r on the next free row. The click handler keeps the pointers datum and durch, not
// copies of the text, so pass constants that outlive the form.
ui::BaseCheckBox* FertigungsauftragForm::statusMarke(Raster& s, const QString& text, const char* feld, const char* datum, const char* durch) {
    auto* box = new ui::BaseCheckBox(text, s.seite);
    box->setObjectName(n(feld));
    binder().bind(*box, kAlias, n(feld));
    s.g->addWidget(box, s.r, 0);
    s.label(QStringLiteral("am"), 1);
    s.g->addWidget(feldBox(s.seite, datum), s.r, 2);
    ++s.r;
    s.label(QStringLiteral("durch"), 1);
    s.g->addWidget(personBox(s.seite, durch, 1), s.r++, 2, 1, 2);
    // Each click records the clicking user; a date, once filled, stays.
    connect(box, &ui::BaseCheckBox::userChanged, this, [this, datum, durch] {
        // Writes to the cursor instead of the boxes; binder().refresh() then brings the new user
        // and date into the bound widgets. Clearing the tick runs this too, so the user changes
        // while an existing date stays.
        db::Cursor& c = auftrag();
        c.setValue(n(durch), db::Value(qint64(frame::appContext().user.nuserlogin)));
        if (c.value(n(datum)).toDate().isNull())
            c.setValue(n(datum), db::Value(QDate::currentDate()));
        setLchangedreally(true);
        binder().refresh();
    });
    return box;
}

void FertigungsauftragForm::farbwahlAufbauen(Raster& s) {
    s.label(QStringLiteral("Farbe"));
    farbe = new QLabel(s.seite);
    farbe->setFixedSize(40, 20);
    farbe->setAutoFillBackground(true);
    auto* farbwahl = new QPushButton(QStringLiteral("..."), s.seite);
    farbwahl_ = farbwahl;
    farbwahl->setMaximumWidth(30);
    s.g->addWidget(farbe, s.r, 1);
    s.g->addWidget(farbwahl, s.r++, 2, Qt::AlignLeft);
    connect(farbwahl, &QPushButton::clicked, this, [this] {
        const QColor neu = QColorDialog::getColor(QColor::fromRgb(QRgb(auftrag().value(n(Fa::far_ncolor)).toInt())), this);
        // An invalid colour means the colour dialog was cancelled, and the stored colour is kept.
        if (!neu.isValid() || lreadonly())
            return;
        // rgb() carries the alpha value in its top byte. The mask removes it, so pure red is
        // stored as 0xFF0000 (16711680) and not as 0xFFFF0000. Reading it back with fromRgb gives
        // an opaque colour again.
        auftrag().setValue(n(Fa::far_ncolor), db::Value(qint64(neu.rgb() & 0xFFFFFF)));
        setLchangedreally(true);
        farbeZeigen();
    });
}

// Page "Daten": the order's own fields, its link to the sales positions and its work steps.
void FertigungsauftragForm::datenSeiteAufbauen() {
    Raster d{new QWidget(seiten)};
    QWidget* daten = d.seite;
    d.label(QStringLiteral("Nr."));
    nummer = feldBox(daten, Fa::far_nextid, 20);
    d.g->addWidget(nummer, d.r, 1);
    d.label(QStringLiteral("Erstellt am"), 2);
    d.g->addWidget(feldBox(daten, Fa::far_ddate), d.r++, 3);
    d.label(QStringLiteral("Zg.-Nr."));
    zgnr = feldBox(daten, Fa::far_czgnr, 20);
    d.g->addWidget(zgnr, d.r++, 1);
    d.label(QStringLiteral("Bezeichnung"));
    bez = feldBox(daten, Fa::far_cbez, 20);
    d.g->addWidget(bez, d.r++, 1, 1, 3);
    d.label(QStringLiteral("Menge"));
    menge = feldBox(daten, Fa::far_nmenge);
    d.g->addWidget(menge, d.r, 1);
    d.label(QStringLiteral("Gesamtmenge"), 2);
    gmenge = feldBox(daten, Fa::far_ngmenge);
    // Locked because beforeSave works the total out from the order's quantity and the further
    // positions.
    gmenge->setLocked(true);
    d.g->addWidget(gmenge, d.r++, 3);
    d.label(QStringLiteral("Oberfläche"));
    auto* oberflaeche = new ui::BaseComboText(daten);
    oberflaeche->settings.ntype = 3;
    oberflaeche->settings.canzeigefeld = F::oberflaeche::obf_cbez;
    // As in personBox, a lookup type that is not registered leaves the box unbound and disabled.
    if (ui::lookupTypeRow(3))
        binder().bind(*oberflaeche, kAlias, n(Fa::far_coberf));
    else
        oberflaeche->setEnabled(false);
    d.g->addWidget(oberflaeche, d.r++, 1, 1, 3);
    d.label(QStringLiteral("Hinweistext"));
    auto* hinweis = new QPlainTextEdit(daten);
    hinweis_ = hinweis;
    // The text is set before the signal is connected. The other way round, merely opening the form
    // would count as a change.
    hinweis->setPlainText(auftrag().value(n(Fa::far_mbeschreibung)).toString());
    hinweis->setMaximumHeight(70);
    // The note box is not bound through the binder, so it copies its text into the cursor itself,
    // on each change and not just when the focus leaves.
    connect(hinweis, &QPlainTextEdit::textChanged, this, [this, hinweis] {
        auftrag().setValue(n(Fa::far_mbeschreibung), db::Value(hinweis->toPlainText()));
        setLchangedreally(true);
    });
    d.g->addWidget(hinweis, d.r++, 1, 1, 3);
    verknuepfungAufbauen(d);
    zeitenAufbauen(d);
    d.g->setColumnStretch(1, 1);
    d.g->setColumnStretch(3, 1);
    seiten->addTab(daten, QStringLiteral("Daten"));
    connect(nummer, &QLineEdit::editingFinished, this, [this] { nummerVerlassen(); });
}

// The linked sales position: one typed or picked, or the list of several.
void FertigungsauftragForm::verknuepfungAufbauen(Raster& d) {
    auto* verkCaption = new ui::BaseLabel(QStringLiteral("Auftrag/Position/ Stücklistenpos."), d.seite);
    verkCaption->setVisible(frame::appContext().run.nsystem != 3);
    d.g->addWidget(verkCaption, d.r, 0);
    verknuepfung = new QLineEdit(d.seite);
    verknuepfungen = new QListWidget(d.seite);
    verknuepfungen->setMaximumHeight(60);
    oeffnen = new QPushButton(QStringLiteral("..."), d.seite);
    oeffnen->setToolTip(QStringLiteral("Öffnen"));
    oeffnen->setMaximumWidth(30);
    // The input line and the list share the same grid cells. datenAnzeigen shows one and hides the
    // other, depending on whether there are several links.
    d.g->addWidget(verknuepfung, d.r, 1, 1, 2);
    d.g->addWidget(verknuepfungen, d.r, 1, 1, 2);
    d.g->addWidget(oeffnen, d.r++, 3, Qt::AlignLeft);
    connect(verknuepfung, &QLineEdit::editingFinished, this, [this] { verknuepfungVerlassen(); });
    connect(oeffnen, &QPushButton::clicked, this, [this] {
        QVariantMap antwort;
        // An answer without "npos" yields 0, which positionUebernehmen ignores.
        if (nav::runSubsystem(QStringLiteral("hauptfrm"), {{QStringLiteral("typ"), 11}}, antwort))
            positionUebernehmen(antwort.value(QStringLiteral("npos")).toLongLong());
    });
}

// The work steps with their target times; a double click opens one, the buttons add and delete.
void FertigungsauftragForm::zeitenAufbauen(Raster& d) {
    zeiten = new QTableWidget(0, 4, d.seite);
    zeiten->setHorizontalHeaderLabels({QStringLiteral("Menge"), QStringLiteral("Arbeitsschritt"), QStringLiteral("Te (Std)"), QStringLiteral("Tr (Std)")});
    zeiten->setEditTriggers(QAbstractItemView::NoEditTriggers);
    zeiten->setSelectionBehavior(QAbstractItemView::SelectRows);
    zeiten->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    zeiten->verticalHeader()->hide();
    d.g->addWidget(zeiten, d.r++, 0, 1, 4);
    auto* zk = new QHBoxLayout;
    neuePosition = new QPushButton(QStringLiteral("Neue Position"), d.seite);
    loeschen = new QPushButton(QStringLiteral("Löschen"), d.seite);
    zk->addWidget(neuePosition);
    zk->addWidget(loeschen);
    zk->addStretch();
    d.g->addLayout(zk, d.r++, 0, 1, 4);
    connect(zeiten, &QTableWidget::cellDoubleClicked, this, [this](int zeile, int) {
        db::Cursor& z = *session().cursor(kZeiten);
        // Translates the clicked grid row into a cursor row by collecting the visible ones, in the
        // order zeitenLaden lists them. If cursor row 1 of 0 to 3 is hidden, the list is 0, 2, 3
        // and grid row 1 opens cursor row 2.
        std::vector<int> sichtbar;
        for (int i = 0; i < z.rowCount(); ++i)
            if (z.isVisible(i))
                sichtbar.push_back(i);
        if (zeile >= 0 && zeile < int(sichtbar.size()))
            zeitOeffnen(z.value(sichtbar[std::size_t(zeile)], z.fieldIndex(n(Sol::sol_nid))).toInt());
    });
    // Id 0 stands for a work step that does not exist yet.
    connect(neuePosition, &QPushButton::clicked, this, [this] { zeitOeffnen(0); });
    connect(loeschen, &QPushButton::clicked, this, &FertigungsauftragForm::zeitLoeschen);
}

// Page "Kategorien": the folders of the type, removed when it has none.
void FertigungsauftragForm::ordnerSeiteAufbauen(qint64 ordner) {
    ordnerBaum = new ui::KatTreeView(*this, ui::loggedInUserRights(), seiten);
    ordnerBaum->ntype = kTyp;
    ordnerBaum->nzuord = farnid();
    ordnerBaum->start(std::max<qint64>(ordner, 0));
    ordnerBaum->katrefresh();
    if (ordnerBaum->nodeCount() > 0)
        seiten->addTab(ordnerBaum, QStringLiteral("Kategorien"));
    else
        ordnerBaum->hide();
}

// Page "weitere Aufträge": further sales positions made by this order, their quantity editable.
void FertigungsauftragForm::weitereSeiteAufbauen() {
    weitereSeite_ = new QWidget(seiten);
    auto* w = new QVBoxLayout(weitereSeite_);
    weitere = new QTableWidget(0, 4, weitereSeite_);
    weitere->setHorizontalHeaderLabels({QStringLiteral("Menge"), QStringLiteral("Auftrag"), QStringLiteral("Pos."), QStringLiteral("Bezeichnung")});
    weitere->horizontalHeader()->setSectionResizeMode(3, QHeaderView::Stretch);
    weitere->verticalHeader()->hide();
    weitere->setSelectionBehavior(QAbstractItemView::SelectRows);
    w->addWidget(weitere);
    auto* wk = new QHBoxLayout;
    plus = new QPushButton(QStringLiteral("+"), weitereSeite_);
    minus = new QPushButton(QStringLiteral("−"), weitereSeite_);
    wk->addWidget(plus);
    wk->addWidget(minus);
    wk->addStretch();
    w->addLayout(wk);
    seiten->addTab(weitereSeite_, QStringLiteral("weitere Aufträge"));
    connect(plus, &QPushButton::clicked, this, [this] {
        QVariantMap antwort;
        if (nav::runSubsystem(QStringLiteral("hauptfrm"), {{QStringLiteral("typ"), 11}}, antwort))
            weitereHinzufuegen(antwort.value(QStringLiteral("npos")).toLongLong());
    });
    connect(minus, &QPushButton::clicked, this, &FertigungsauftragForm::weitereEntfernen);
    // cellChanged also fires when the program fills cells, which is why weitereAnzeigen blocks the
    // table's signals while it works.
    connect(weitere, &QTableWidget::cellChanged, this, &FertigungsauftragForm::weitereMengeUebernehmen);
}

// "Menge" of a further position, edited in its grid column.
void FertigungsauftragForm::weitereMengeUebernehmen(int zeile, int spalte) {
    // Column 0 is the only editable one; the others are display text taken from the sales order.
    if (spalte != 0 || zeile < 0)
        return;
    db::Cursor& c = *session().cursor(kWeitere);
    // Counts visible cursor rows until the count equals the grid row. Starting at -1 gives the
    // first visible row the number 0.
    int sichtbar = -1;
    for (int i = 0; i < c.rowCount(); ++i)
        if (c.isVisible(i) && ++sichtbar == zeile) {
            QString text = weitere->item(zeile, 0)->text().trimmed();
            // The user types a German comma while the parser gets a point: "2,5" is read as "2.5".
            text.replace(QLatin1Char(','), QLatin1Char('.'));
            // Text that is not a number is ignored and the cursor keeps its old quantity. An
            // unchanged quantity is not written either, so it doesn't mark the form as changed.
            if (const auto m = db::Decimal::parse(text); m && c.value(i, c.fieldIndex(n(F2::fa2_nmenge))).toDecimal() != *m) {
                c.setValue(i, c.fieldIndex(n(F2::fa2_nmenge)), db::Value(*m));
                setLchangedreally(true);
            }
        }
}

// The label has no text; its colour comes from the palette's window role, which shows because
// autoFillBackground was switched on when the label was built.
void FertigungsauftragForm::farbeZeigen() {
    QPalette p = farbe->palette();
    p.setColor(QPalette::Window, QColor::fromRgb(QRgb(auftrag().value(n(Fa::far_ncolor)).toInt())));
    farbe->setPalette(p);
}

// Reads the links of the order afresh and shows them as one editable text or as a list. With
// several links the input line is hidden and emptied and the page of further positions is
// disabled. The closing refresh brings changed cursor values, such as a quantity taken from a
// position, into the bound boxes.
void FertigungsauftragForm::datenAnzeigen() {
    const Verknuepfungen v = papers::verknuepfungen(session().database(), farnid(), auftrag().value(n(Fa::far_nadtid)).toInt());
    verknuepfungen->clear();
    verknuepfungen->addItems(v.zeilen);
    verknuepfungen->setVisible(v.mehrere);
    verknuepfung->setVisible(!v.mehrere);
    verknuepfung->setText(v.mehrere ? QString() : v.text);
    weitereSeite_->setEnabled(!v.mehrere);
    binder().refresh();
}

// Rereads the work steps from the database and rebuilds the grid, so it has to run after the step
// form or a deletion has changed them. The order by position is set again after each requery.
void FertigungsauftragForm::zeitenLaden() {
    db::Cursor& z = *session().cursor(kZeiten);
    z.requery();
    z.setOrder(n(Sol::sol_npos));
    // The names of the work steps are fetched once into a map instead of by a query per row. An id
    // that is not in the map gives an empty cell.
    QHash<qint64, QString> schritte;
    QSqlQuery q = session().database().exec(db::sqlText(u"SELECT {}, {} FROM {}", F::arbeitsschritte::arb_nid, F::arbeitsschritte::arb_ckbez,
                                                        F::arbeitsschritte::kTable));
    while (q.next())
        schritte.insert(q.value(0).toLongLong(), q.value(1).toString().trimmed());
    zeiten->setRowCount(0);
    for (int i = 0; i < z.rowCount(); ++i) {
        if (!z.isVisible(i))
            continue;
        const int r = zeiten->rowCount();
        zeiten->insertRow(r);
        const auto wert = [&](const char* f) { return z.value(i, z.fieldIndex(n(f))); };
        zeiten->setItem(r, 0, new QTableWidgetItem(QLocale(QLocale::German).toString(wert(Sol::sol_nmenge).toDecimal().toDouble(), 'f', 2)));
        zeiten->setItem(r, 1, new QTableWidgetItem(schritte.value(wert(Sol::sol_narbid).toInt())));
        zeiten->setItem(r, 2, new QTableWidgetItem(stunden(wert(Sol::sol_nte).toDecimal())));
        zeiten->setItem(r, 3, new QTableWidgetItem(stunden(wert(Sol::sol_ntr).toDecimal())));
    }
}

void FertigungsauftragForm::weitereAnzeigen() {
    db::Cursor& c = *session().cursor(kWeitere);
    // Setting an item emits cellChanged. Without the blocker, weitereMengeUebernehmen would run in
    // the middle of filling and treat the rounded display text as user input.
    const QSignalBlocker sperre(weitere);
    weitere->setRowCount(0);
    db::Database& db = session().database();
    for (int i = 0; i < c.rowCount(); ++i) {
        if (!c.isVisible(i))
            continue;
        const int r = weitere->rowCount();
        weitere->insertRow(r);
        QString nr, pos, text;
        QSqlQuery q = db.exec(db::sqlText(u"SELECT a.{}, p.{}, p.{} FROM {} p JOIN {} a ON a.{} = p.{} WHERE p.{} = ?", F::auftrag::auf_cfaufnr,
                                          D::adt_npos, D::adt_cprodukt, D::kTable, F::auftrag::kTable, F::auftrag::auf_nid, D::adt_naufid, D::adt_nid),
                              {c.value(i, c.fieldIndex(n(F2::fa2_nadtid))).toInt()});
        // If the position or its sales order isn't found, the texts stay empty but the row is
        // still shown. Dropping it would shift the grid rows against the visible cursor rows that
        // the edit and delete handlers count.
        if (q.next()) {
            nr = q.value(0).toString().trimmed();
            pos = q.value(1).toString().trimmed();
            text = q.value(2).toString().trimmed();
        }
        weitere->setItem(r, 0, new QTableWidgetItem(QLocale(QLocale::German).toString(
                                   c.value(i, c.fieldIndex(n(F2::fa2_nmenge))).toDecimal().toDouble(), 'f', 2)));
        for (int k = 1; k < 4; ++k) {
            auto* item = new QTableWidgetItem(k == 1 ? nr : k == 2 ? pos : text);
            // Locks order, position and designation, leaving the quantity in column 0 open for
            // editing.
            item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            weitere->setItem(r, k, item);
        }
    }
}

bool FertigungsauftragForm::nummerVerlassen() {
    const QString text = nummer->text().trimmed();
    // An empty number is accepted here, and beforeSave accepts it as well.
    if (text.isEmpty())
        return true;
    // isVisibleTo(this) tells whether the transfer button is offered even while the form itself is
    // not on screen yet; isVisible() would be false then.
    const QString fehler = nummerFehler(session().database(), farnid(), text, transfer->isVisibleTo(this));
    if (fehler.isEmpty())
        return true;
    // The title of the message depends on the exact wording nummerFehler returns. If that text
    // changes, this comparison has to change with it.
    const bool ziffern = fehler == u"Nur Ziffern zulässig";
    frame::basemsgbox(fehler, frame::IconStop, ziffern ? QStringLiteral("Eingabefehler") : QStringLiteral("Bereits vorhanden"));
    nummer->setFocus();
    return false;
}

// Resolves the typed text into a sales position. Text that matches no position leaves the order
// unchanged and returns the focus to the box. Otherwise document, position and quantity are taken
// over together, so the order's own quantity is replaced too.
bool FertigungsauftragForm::verknuepfungVerlassen() {
    const Verknuepfung v = verknuepfungLesen(session().database(), verknuepfung->text());
    if (v.art == Verknuepfung::NichtGefunden) {
        frame::basemsgbox(QStringLiteral("Auftrag/Pos nicht gefunden"), frame::IconExclamation, kTitel);
        verknuepfung->setFocus();
        return false;
    }
    if (v.art == Verknuepfung::Ungueltig)
        frame::basemsgbox(QStringLiteral("Eingabe ungültig"), frame::IconExclamation, kTitel, 1);
    db::Cursor& c = auftrag();
    c.setValue(n(Fa::far_naufid), db::Value(v.aufnid));
    c.setValue(n(Fa::far_nadtid), db::Value(v.adtnid));
    c.setValue(n(Fa::far_nmenge), db::Value(v.menge));
    setLchangedreally(true);
    datenAnzeigen();
    return true;
}

void FertigungsauftragForm::positionUebernehmen(qint64 adtnid) {
    if (adtnid <= 0)
        return;
    // The picker delivers just the position's id; the document and the quantity are looked up
    // here. An id without a row leaves the order as it was.
    QSqlQuery q = session().database().exec(db::sqlText(u"SELECT {}, {} FROM {} WHERE {} = ?", D::adt_naufid, D::adt_nmenge, D::kTable, D::adt_nid),
                                            {adtnid});
    if (!q.next())
        return;
    db::Cursor& c = auftrag();
    c.setValue(n(Fa::far_naufid), db::Value(q.value(0).toLongLong()));
    c.setValue(n(Fa::far_nadtid), db::Value(adtnid));
    c.setValue(n(Fa::far_nmenge), db::Value(db::fromVariant(q.value(1)).toDecimal()));
    setLchangedreally(true);
    datenAnzeigen();
}

void FertigungsauftragForm::weitereHinzufuegen(qint64 adtnid) {
    if (adtnid <= 0)
        return;
    const QVariant m = session().database().scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", D::adt_nmenge, D::kTable, D::adt_nid), {adtnid});
    // An invalid value means that no such position exists, and no row is appended.
    if (!m.isValid())
        return;
    db::Cursor& c = *session().cursor(kWeitere);
    c.appendWithDefaults(true);
    // The setters without a row number write to the current row, the one just appended. farnid()
    // ties it to this order, matching the key the cursor was opened with.
    c.setValue(n(F2::fa2_nfarid), db::Value(farnid()));
    c.setValue(n(F2::fa2_nadtid), db::Value(adtnid));
    // Starts with the full quantity of the sales position; the user can lower it in the grid
    // afterwards.
    c.setValue(n(F2::fa2_nmenge), db::Value(db::fromVariant(m).toDecimal()));
    setLchangedreally(true);
    weitereAnzeigen();
}

void FertigungsauftragForm::weitereEntfernen() {
    db::Cursor& c = *session().cursor(kWeitere);
    const int zeile = weitere->currentRow();
    // Without a selected row zeile is -1. The count is raised before it is compared, so it starts
    // at 0, nothing matches and nothing is deleted.
    int sichtbar = -1;
    for (int i = 0; i < c.rowCount(); ++i)
        if (c.isVisible(i) && ++sichtbar == zeile) {
            c.go(i);
            // The row is only marked here; the deletion reaches the database with the form's save.
            // Marked rows no longer count as visible, which also takes them out of the total.
            c.markDeleted();
            setLchangedreally(true);
            break;
        }
    weitereAnzeigen();
}

void FertigungsauftragForm::zeitOeffnen(qint64 solnid) {
    // The step form receives the ids of the order and its position, so a new or changed order has
    // to be stored before it opens. If saving fails, the step form does not open.
    if (!saveall())
        return;
    nav::openEntryForm({QStringLiteral("position_zeit"), {solnid, farnid(), auftrag().value(n(Fa::far_nadtid)).toInt()}, true});
    zeitenLaden();
}

// Deletes the selected work step after a confirmation and commits the step cursor straight away.
// Cancelling the form later does not bring the step back, unlike with a further position.
void FertigungsauftragForm::zeitLoeschen() {
    db::Cursor& z = *session().cursor(kZeiten);
    const int zeile = zeiten->currentRow();
    if (zeile < 0)
        return;
    if (frame::basemsgbox(QStringLiteral("Wirklich löschen ?"), frame::ButtonsYesNo | frame::IconQuestion, QStringLiteral("Löschen")) !=
        frame::ResultYes)
        return;
    int sichtbar = -1;
    for (int i = 0; i < z.rowCount(); ++i)
        if (z.isVisible(i) && ++sichtbar == zeile) {
            z.go(i);
            z.markDeleted();
            break;
        }
    const db::CommitResult r = session().commit(z);
    // A conflict with another user's change and a plain database error are reported with different
    // details. The grid is reloaded in both cases, as it is after success.
    if (!r.ok)
        frame::detailmsgbox(QStringLiteral("Der Arbeitsschritt konnte nicht gelöscht werden."), r.conflicts.empty() ? r.error : r.conflictText(),
                            frame::IconExclamation);
    zeitenLaden();
}

// Checks the number and settles the total before a save; false stops the save. The number is
// checked again because leaving the number box only shows a message and does not keep a refused
// number out of the cursor.
bool FertigungsauftragForm::beforeSave() {
    db::Cursor& c = auftrag();
    const QString nr = c.value(n(Fa::far_nextid)).toString().trimmed();
    if (!nr.isEmpty() && !nummerFehler(session().database(), farnid(), nr, false).isEmpty()) {
        frame::basemsgbox(QStringLiteral("Nummer ist bereits vorhanden"), frame::IconStop, QStringLiteral("Bereits vorhanden"));
        return false;
    }
    // The total: the quantity and the further positions listed now.
    db::Decimal gesamt = c.value(n(Fa::far_nmenge)).toDecimal();
    const db::Cursor& w = *session().cursor(kWeitere);
    for (int i = 0; i < w.rowCount(); ++i)
        if (w.isVisible(i))
            gesamt = db::Decimal::add(gesamt, w.value(i, w.fieldIndex(n(F2::fa2_nmenge))).toDecimal()).value_or(gesamt);
    // Written only when it differs, so saving an unchanged order doesn't alter the record.
    if (c.value(n(Fa::far_ngmenge)).toDecimal() != gesamt)
        c.setValue(n(Fa::far_ngmenge), db::Value(gesamt));
    lsaved = true;
    laktualisieren = true;
    return true;
}

void FertigungsauftragForm::drucken() {
    // beforeSave comes first, so a refused number ends printing before anything is stored.
    if (!beforeSave() || !saveall())
        return;
    // Printing needs a linked sales position. The order has already been saved when this message
    // appears.
    if (auftrag().value(n(Fa::far_nadtid)).toInt() <= 0) {
        frame::basemsgbox(QStringLiteral("Bitte ordnen Sie eine Auftragsposition zu"), frame::IconStop);
        return;
    }
    // A temporary cursor with one row that marks this order as selected. It is there for the print
    // subsystem to find by name while it runs, and it is closed afterwards; erg must not be used
    // after that.
    db::Cursor& erg = session().createCursor(QStringLiteral("curerg"), {{QStringLiteral("auswahl"), db::FieldType::Logical},
                                                                        {QStringLiteral("interne_id"), db::FieldType::Integer}});
    erg.append();
    erg.setValue(QStringLiteral("auswahl"), db::Value(true));
    erg.setValue(QStringLiteral("interne_id"), db::Value(farnid()));
    QVariantMap antwort;
    nav::runSubsystem(QStringLiteral("ausdruck"), {{QStringLiteral("typ"), kTyp}, {QStringLiteral("ids"), QVariantList{farnid()}}}, antwort);
    session().close(QStringLiteral("curerg"));
}

void FertigungsauftragForm::uebertragen() {
    // The order is stored before it is handed over, and a failed check or save ends the transfer
    // here.
    if (!beforeSave() || !saveall())
        return;
    try {
        fertigungsauftragUebertragen(session(), farnid());
    } catch (const db::DbError& e) {
        frame::detailmsgbox(QStringLiteral("Der Fertigungsauftrag konnte nicht übertragen werden."), e.message(), frame::IconStop);
    }
}

}  // namespace mivo::production::papers::forms
