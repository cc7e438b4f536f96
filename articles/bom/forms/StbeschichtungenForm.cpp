/*
 * Edits the coating rows that belong to one bill line, on a cursor opened with that line's key.
 * The constructor opens the catalogue and the rows, then builds a read-only table over them and
 * two boxes for the chosen row. The cursor's current row is the shared state: zeileZeigen moves it
 * to the row selected in the table, and the boxes, the price binding and the delete button work on
 * it. Each change ends in listeNeu, which rebuilds the table and shows a row again.
 */
#include "articles/bom/forms/StbeschichtungenForm.h"

#include "articles/bom/Beschichtungen.h"
#include "frame/dialogs/MessageService.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"
#include "ui/base/BaseButton.h"
#include "ui/base/OkAbbrechen.h"
#include "ui/base/BaseLabel.h"
#include "ui/base/BaseTextBox.h"
#include "ui/base/CursorTableModel.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QSignalBlocker>
#include <QSqlQuery>
#include <QTableView>
#include <QVBoxLayout>

namespace mivo::articles::bom {

namespace stb = mivo::fields::stbeschichtungen;
namespace bes = mivo::fields::beschichtung;
namespace stu = mivo::fields::stueckliste;

namespace {
QString n(const char* name) { return QString::fromUtf8(name); }
QString alias() { return n(stb::kTable); }
const QString kKatalog = QStringLiteral("beschichtung_katalog");
const QString kTitel = QStringLiteral("Beschichtungen");
}  // namespace

StbeschichtungenForm::StbeschichtungenForm(const ui::FormSetup& setup, qint64 stuid, QWidget* parent)
    : StandardForm2(setup, parent), stuid_(stuid) {
    setObjectName(QStringLiteral("stbeschichtungen"));
    setWindowTitle(kTitel);
    titleLabel()->hide();
    db::Database& db = session().database();
    // Without a stored line there is nothing the rows could belong to. The early return leaves
    // geoeffnet() false and the widget pointers null, so a caller has to ask geoeffnet() before
    // using the form.
    if (stuid_ <= 0 || !db.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", stu::stu_nid, stu::kTable, stu::stu_nid), {stuid_}).isValid()) {
        frame::basemsgbox(QStringLiteral("Die Stücklistenzeile wurde nicht gefunden."), frame::IconStop, kTitel);
        return;
    }
    db::OpenSpec katalog;
    katalog.order = n(bes::bes_cbez);
    db::Cursor& k = session().openTable(n(bes::kTable), kKatalog, katalog);
    db::OpenSpec spec = db::OpenSpec::byKey(n(stb::stb_nstuid), stuid_);
    spec.order = n(stb::stb_nid);
    db::Cursor& c = session().openTable(alias(), alias(), spec);
    autosperr = false;  // the rows belong to the line the article form has locked

    ui::GridColumn name;
    name.key = QStringLiteral("beschichtung");
    name.field = n(bes::bes_cbez);
    name.caption = QStringLiteral("Beschichtung");
    name.relatedAlias = kKatalog;
    // Joins a coating row to its catalogue row by searching the catalogue for the key. With
    // catalogue keys 3, 7, 9 a row that stores 7 gets row 1; a key that is not found gives -1.
    name.relatedRow = [this](const db::Cursor& own, int row) {
        db::Cursor& kat = *session().cursor(kKatalog);
        const qint64 id = own.value(row, own.fieldIndex(n(stb::stb_nbesid))).toInt();
        for (int r = 0; r < kat.rowCount(); ++r)
            if (kat.value(r, kat.fieldIndex(n(bes::bes_nid))).toInt() == id)
                return r;
        return -1;
    };
    modell = new ui::CursorTableModel(session(), alias(),
                                      {name, {QStringLiteral("preis"), n(stb::stb_npreis), QStringLiteral("Preis")},
                                       {QStringLiteral("menge"), n(stb::stb_nmenge), QStringLiteral("Menge")}},
                                      this);
    modell->setReadOnly(true);
    tabelle = new QTableView(this);
    tabelle->setObjectName(QStringLiteral("tabelle"));
    tabelle->setSelectionBehavior(QAbstractItemView::SelectRows);
    tabelle->setSelectionMode(QAbstractItemView::SingleSelection);
    tabelle->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tabelle->horizontalHeader()->setStretchLastSection(true);
    tabelle->setModel(modell);
    contentLayout()->addWidget(tabelle, 1);

    auto* raster = new QGridLayout;
    raster->addWidget(new ui::BaseLabel(QStringLiteral("Beschichtung"), this), 0, 0);
    beschichtung = new QComboBox(this);
    beschichtung->setObjectName(n(stb::stb_nbesid));
    // The blank entry has to stay at index 0 with key 0: zeileZeigen falls back to that index for
    // a missing or unknown coating, and beforeSave refuses rows whose key is 0.
    beschichtung->addItem(QString(), qint64(0));
    for (int r = 0; r < k.rowCount(); ++r) {
        k.go(r);
        if (!k.isDeleted())
            beschichtung->addItem(k.value(n(bes::bes_cbez)).toString().trimmed(), qint64(k.value(n(bes::bes_nid)).toInt()));
    }
    raster->addWidget(beschichtung, 0, 1);
    raster->addWidget(new ui::BaseLabel(QStringLiteral("Preis"), this), 1, 0);
    preis = new ui::BaseTextBox(this);
    preis->setObjectName(n(stb::stb_npreis));
    binder().bind(*preis, alias(), n(stb::stb_npreis));
    raster->addWidget(preis, 1, 1);
    contentLayout()->addLayout(raster);

    const ui::NeuLoeschen knoepfe = ui::neuLoeschen(contentLayout(), this);
    neuKnopf = knoepfe.neu;
    loeschenKnopf = knoepfe.loeschen;

    connect(neuKnopf, &QPushButton::clicked, this, [this] { neu(); });
    connect(loeschenKnopf, &QPushButton::clicked, this, [this] { loeschen(); });
    connect(beschichtung, &QComboBox::currentIndexChanged, this, [this](int i) { beschichtungGewaehlt(i); });
    // A typed price shows in the table only after a refresh; passing the cursor's own position
    // keeps the edited row selected.
    connect(preis, &ui::BaseTextBox::userChanged, this, [this] { listeNeu(session().cursor(alias())->position()); });
    connect(tabelle->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& jetzt) { zeileZeigen(jetzt.row()); });
    listeNeu(c.rowCount() > 0 ? modell->cursorRow(0) : -1);
    resize(480, 360);
    geoeffnet_ = init();
}

// Takes a row of the cursor, not of the table, because table rows are counted anew by the refresh.
// A negative value selects the first table row; with an empty table zeileZeigen gets -1 and
// disables the boxes.
void StbeschichtungenForm::listeNeu(int cursorZeile) {
    modell->refresh();
    const int zeile = cursorZeile >= 0 ? modell->modelRow(cursorZeile) : (modell->rowCount() > 0 ? 0 : -1);
    if (zeile >= 0) {
        // Selecting would also reach zeileZeigen through currentRowChanged. With the signals
        // blocked it runs once, in the call below, which also covers the case without a row.
        const QSignalBlocker still(tabelle->selectionModel());
        tabelle->selectRow(zeile);
        tabelle->setCurrentIndex(modell->index(zeile, 0));
    }
    zeileZeigen(zeile);
}

// Makes the table row the cursor's current row before the boxes are filled, since the bound price
// box and beschichtungGewaehlt work on the current row.
void StbeschichtungenForm::zeileZeigen(int listenZeile) {
    db::Cursor& c = *session().cursor(alias());
    const int r = listenZeile >= 0 ? modell->cursorRow(listenZeile) : -1;
    if (r >= 0)
        c.go(r);
    beschichtung->setEnabled(r >= 0 && !lreadonly());
    preis->setEnabled(r >= 0);
    {
        // Without the blocker, showing a row would count as a choice: beschichtungGewaehlt would
        // run and replace a price the user had typed with the catalogue's.
        const QSignalBlocker still(beschichtung);
        const int i = r >= 0 ? beschichtung->findData(qint64(c.value(n(stb::stb_nbesid)).toInt())) : 0;
        beschichtung->setCurrentIndex(i >= 0 ? i : 0);
    }
    binder().refresh();
}

// Runs on the user's choice, as zeileZeigen blocks the signal while it sets the box. The blank
// entry writes key 0, and a coating without a catalogue price leaves the row's price as it was.
void StbeschichtungenForm::beschichtungGewaehlt(int index) {
    db::Cursor& c = *session().cursor(alias());
    const int zeile = c.position();
    if (zeile < 0 || lreadonly())
        return;
    const qint64 besid = beschichtung->itemData(index).toLongLong();
    c.setValue(n(stb::stb_nbesid), db::Value(besid));
    // The catalogue's price as the proposal; the user may type another one.
    if (const auto p = beschichtungsPreis(session().database(), besid))
        c.setValue(n(stb::stb_npreis), db::Value::numeric(*p, 3));
    listeNeu(zeile);
}

void StbeschichtungenForm::neu() {
    if (lreadonly())
        return;
    // The new row must be the current one afterwards: the line's key is written into it next,
    // which ties it to this bill line, and listeNeu selects it by its position.
    neuer_datensatz(alias(), n(stb::stb_nid));
    db::Cursor& c = *session().cursor(alias());
    c.setValue(n(stb::stb_nstuid), db::Value(stuid_));
    listeNeu(c.position());
    beschichtung->setFocus();
}

void StbeschichtungenForm::loeschen() {
    if (lreadonly())
        return;
    db::Cursor& c = *session().cursor(alias());
    // The row is taken from the table's selection and not from the cursor's position, so the row
    // marked on screen is the one deleted. Without a selection the mapped row is negative and
    // nothing happens.
    const int r = modell->cursorRow(tabelle->currentIndex().row());
    if (r < 0 || !c.go(r))
        return;
    if (frame::basemsgbox(QStringLiteral("Wirklich löschen ?"), frame::ButtonsYesNo | frame::IconQuestion, QStringLiteral("Löschen")) !=
        frame::ResultYes)
        return;
    c.markDeleted();
    listeNeu(-1);
}

// Checks the rows the table shows and stops at the first without a coating, such as one added by
// neu whose box was left blank. Returning false keeps the save from going ahead.
bool StbeschichtungenForm::beforeSave() {
    const db::Cursor& c = *session().cursor(alias());
    for (int zeile = 0; zeile < modell->rowCount(); ++zeile) {
        const int r = modell->cursorRow(zeile);
        if (c.value(r, c.fieldIndex(n(stb::stb_nbesid))).toInt() == 0) {
            frame::basemsgbox(QStringLiteral("Bitte wählen Sie für jede Zeile eine Beschichtung."), frame::IconExclamation, kTitel);
            return false;
        }
    }
    return true;
}

}  // namespace mivo::articles::bom
