/*
 * Lets the user pair columns of an outside view, or constants, with fields of an entry type's
 * table. The pairs are rows of one cursor in the caller's session; adding and deleting change that
 * cursor and then rebuild both lists from it, and OK commits it. The two list widgets and
 * `zeilen_` run in parallel, so one row number means the same mapping in all three. Selecting a
 * target moves the cursor, and deleting relies on that position.
 */
#include "masters/catalogues/forms/FeldzuordnungForm.h"

#include "frame/data/RecordAccess.h"
#include "frame/dialogs/MessageService.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"
#include "ui/base/BaseButton.h"
#include "ui/base/BaseLabel.h"
#include "ui/base/BaseTextBox.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QVBoxLayout>

namespace mivo::masters::catalogues {

namespace {
namespace Fzu = mivo::fields::feldzuordnung;
QString n(const char* name) { return QString::fromUtf8(name); }
}  // namespace

// Everything that can fail comes first: the table lookup, then reading the view's columns. If
// either fails, a message is shown and the constructor returns with `geoeffnet_` false and the
// control pointers still null, so a caller must ask `geoeffnet()` before using the form.
FeldzuordnungForm::FeldzuordnungForm(const ui::FormSetup& setup, const QString& cview, int nstatus,
                                     const std::vector<nav::MenuBaumRow>& registry, QWidget* parent)
    : StandardForm(setup, parent), cview_(cview.trimmed()) {
    setObjectName(QStringLiteral("feldzuordnung"));
    setModal(true);
    const nav::MenuBaumRow* typ = nav::findType(registry, nstatus);
    const db::Catalog* katalog = session().database().catalog();
    // An unknown type, a missing catalogue and a table the catalogue doesn't know all end in the
    // same null and the same message.
    const db::TableMeta* tabelle = typ && katalog ? katalog->table(typ->table) : nullptr;
    if (!tabelle) {
        frame::basemsgbox(QStringLiteral("Für den Typ %1 ist keine Tabelle eingetragen.").arg(nstatus), frame::IconStop);
        return;
    }
    QStringList spaltenNamen;
    try {
        spaltenNamen = ansichtSpalten(session().database(), cview_);
    } catch (const db::DbError& e) {
        frame::basemsgbox(QStringLiteral("Die Ansicht „%1“ kann nicht geöffnet werden.\n%2").arg(cview_, e.message()),
                          frame::IconStop);
        return;
    }
    ziele_ = zielfelder(*tabelle);
    // Limits the cursor to this view's mappings, in id order. The lists and the commit work on
    // this cursor, so mappings of other views are not listed here.
    db::OpenSpec dieseAnsicht;
    dieseAnsicht.where = db::sqlText(u"{} = ?", Fzu::fzu_cview);
    dieseAnsicht.params = {cview_};
    dieseAnsicht.order = n(Fzu::fzu_nid);
    session().openTable(n(Fzu::kTable), n(Fzu::kTable), dieseAnsicht).first();

    auto* haupt = new QVBoxLayout(this);
    haupt->addWidget(new ui::BaseLabel(QStringLiteral("Felder zuordnen"), this));
    auto* seiten = new QHBoxLayout;
    auto* extern_ = new QGroupBox(QStringLiteral("externe Datenbank"), this);
    auto* el = new QVBoxLayout(extern_);
    spalten = new QComboBox(extern_);
    spalten->setObjectName(QStringLiteral("spalten"));
    spalten->addItems(spaltenNamen);
    quellen = new QListWidget(extern_);
    quellen->setObjectName(QStringLiteral("quellen"));
    // Disabled because it only mirrors the target list; a selection made here would not move the
    // cursor.
    quellen->setEnabled(false);
    el->addWidget(spalten);
    el->addWidget(quellen);
    auto* mivo = new QGroupBox(QStringLiteral("mivo Datenbank"), this);
    auto* ml = new QVBoxLayout(mivo);
    ziele = new QComboBox(mivo);
    ziele->setObjectName(QStringLiteral("ziele"));
    // The entry shows the display text but carries the field name as its data, and it is the name
    // that `hinzufuegen` stores.
    for (const Zielfeld& z : ziele_)
        ziele->addItem(z.anzeige, z.name);
    zuordnungen = new QListWidget(mivo);
    zuordnungen->setObjectName(QStringLiteral("zuordnungen"));
    ml->addWidget(ziele);
    ml->addWidget(zuordnungen);
    seiten->addWidget(extern_);
    seiten->addWidget(new ui::BaseLabel(QStringLiteral("<<"), this));
    seiten->addWidget(mivo);
    haupt->addLayout(seiten);
    auto* zeile = new QHBoxLayout;
    zeile->addWidget(new ui::BaseLabel(QStringLiteral("Konstante"), this));
    konstante = new ui::BaseTextBox(this);
    konstante->setObjectName(QStringLiteral("konstante"));
    zeile->addWidget(konstante, 1);
    hinzufuegenKnopf = new ui::BaseButton(QStringLiteral("Hinzufügen"), this);
    loeschenKnopf = new ui::BaseButton(QStringLiteral("Löschen"), this);
    ok = new ui::BaseButton(QStringLiteral("OK"), this);
    zeile->addWidget(hinzufuegenKnopf);
    zeile->addWidget(loeschenKnopf);
    zeile->addWidget(ok);
    haupt->addLayout(zeile);
    connect(hinzufuegenKnopf, &QPushButton::clicked, this, &FeldzuordnungForm::hinzufuegen);
    connect(loeschenKnopf, &QPushButton::clicked, this, &FeldzuordnungForm::loeschen);
    connect(ok, &QPushButton::clicked, this, &FeldzuordnungForm::okClick);
    // Choosing a target row makes that mapping current; the source list follows.
    connect(zuordnungen, &QListWidget::currentRowChanged, this, [this](int row) {
        quellen->setCurrentRow(row);
        // The row is -1 when the selection is cleared; the cursor then stays where it is.
        if (row >= 0 && std::size_t(row) < zeilen_.size())
            session().cursor(n(Fzu::kTable))->locateById(zeilen_[std::size_t(row)]);
    });
    listenLesen();
    // Set last, so it is true only once the cursor is open and all controls exist.
    geoeffnet_ = true;
}

// Rebuilds both lists and `zeilen_` in a single pass over the cursor, skipping rows that are not
// visible. List rows and cursor rows can therefore differ: if cursor row 1 of 0 to 2 is hidden,
// list row 1 is cursor row 2. This is why the selection goes by id through `zeilen_` and not by
// row number.
void FeldzuordnungForm::listenLesen() {
    db::Cursor& c = *session().cursor(n(Fzu::kTable));
    // Remembered by id, since a list position can shift when rows are added or hidden. 0 stands
    // for no current record.
    const qint64 aktuell = c.eof() || c.bof() ? 0 : c.id();
    // Without this, clearing and refilling the target list would fire `currentRowChanged` and move
    // the cursor in the middle of the rebuild.
    const QSignalBlocker sperre(zuordnungen);
    quellen->clear();
    zuordnungen->clear();
    zeilen_.clear();
    int aktuelleZeile = -1;
    for (int r = 0; r < c.rowCount(); ++r) {
        if (!c.isVisible(r))
            continue;
        const qint64 id = c.value(r, c.fieldIndex(n(Fzu::fzu_nid))).toInt();
        if (id == aktuell)
            aktuelleZeile = int(zeilen_.size());
        zeilen_.push_back(id);
        quellen->addItem(c.value(r, c.fieldIndex(n(Fzu::fzu_cfeld1))).toString().trimmed());
        zuordnungen->addItem(c.value(r, c.fieldIndex(n(Fzu::fzu_cfeld2))).toString().trimmed());
    }
    // Signals are still blocked, so the source list has to be set by hand as well. If the
    // remembered record is no longer visible, both end without a selection and `loeschen` does
    // nothing until a row is picked.
    zuordnungen->setCurrentRow(aktuelleZeile);
    quellen->setCurrentRow(aktuelleZeile);
}

// A constant takes precedence over the chosen column: with "19" typed, "19" is stored as the
// source whatever the column box shows. Both kinds go into `fzu_cfeld1`.
void FeldzuordnungForm::hinzufuegen() {
    const QString feste = konstante->text().trimmed();
    const QString quelle = feste.isEmpty() ? spalten->currentText() : feste;
    const QString ziel = ziele->currentData().toString();
    // The new record must come first, as the values below are set on the cursor's current row.
    frame::neuer_datensatz(session(), n(Fzu::kTable), n(Fzu::fzu_nid));
    db::Cursor& c = *session().cursor(n(Fzu::kTable));
    c.setValue(n(Fzu::fzu_cview), db::Value(cview_));
    c.setValue(n(Fzu::fzu_cfeld1), db::Value(quelle));
    c.setValue(n(Fzu::fzu_cfeld2), db::Value(ziel));
    listenLesen();
}

void FeldzuordnungForm::loeschen() {
    db::Cursor& c = *session().cursor(n(Fzu::kTable));
    // The cursor may stand on a record while the list has no selection; requiring a selected row
    // keeps a mapping the user hasn't picked from being deleted.
    if (c.eof() || c.bof() || zuordnungen->currentRow() < 0)
        return;
    if (frame::basemsgbox(QStringLiteral("Wirklich löschen?"), frame::ButtonsYesNo | frame::IconQuestion, QString()) !=
        frame::ResultYes)
        return;
    c.markDeleted();
    listenLesen();
}

bool FeldzuordnungForm::okClick() {
    // Only the mapping rows: the caller's other buffered tables stay the caller's to save.
    const db::CommitResult r = session().commit(*session().cursor(n(Fzu::kTable)));
    // On failure the dialog stays open, so the user can correct the mappings or try again.
    if (!r.ok) {
        frame::basemsgbox(QStringLiteral("Die Zuordnungen wurden nicht gespeichert.\n%1").arg(r.error), frame::IconStop);
        return false;
    }
    finish(QDialog::Accepted);
    return true;
}

}  // namespace mivo::masters::catalogues
