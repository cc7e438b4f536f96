/*
 * Edits a person's wage periods through a list that selects and four boxes that change the
 * selected row. List and boxes share one cursor: `zeileZeigen` moves it to the chosen row and
 * refreshes the boxes, and `zeilenLaden` rebuilds the list and restores a selection. Adding and
 * deleting commit their row at once, while edits in the boxes wait for saving, when `beforeSave`
 * checks the periods.
 */
#include "time/forms/PerlohnForm.h"

#include "frame/dialogs/MessageService.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"
#include "time/Loehne.h"
#include "time/forms/Formbausteine.h"
#include "time/forms/UebertragTabelle.h"
#include "ui/base/BaseButton.h"
#include "ui/base/BaseLabel.h"
#include "ui/base/BaseTextBox.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QTableView>
#include <QVBoxLayout>

namespace mivo::time::forms {

namespace pel = fields::perlohn;
namespace per = fields::person;

namespace {
QString n(const char* name) { return QString::fromUtf8(name); }
QString alias() { return n(pel::kTable); }

// A date in year 1 counts as empty just like an invalid one, so 0001-01-01 is no date here, while
// 0002-01-01 is.
bool datumLeer(const db::Value& v) {
    const QDate d = v.toDate();
    return !d.isValid() || d.year() <= 1;
}
}  // namespace

// An unknown person ends construction early, with `geoeffnet_` false and the list, boxes and
// buttons still null.
PerlohnForm::PerlohnForm(const ui::FormSetup& setup, qint64 person, QWidget* parent) : StandardForm2(setup, parent), person_(person) {
    setObjectName(QStringLiteral("perlohn"));
    setWindowTitle(QStringLiteral("Löhne"));
    titleLabel()->hide();
    const std::optional<QString> personName = personenName(session().database(), person_);
    if (!personName) {
        frame::basemsgbox(QStringLiteral("Person nicht gefunden"), frame::IconStop);
        return;
    }
    name = new ui::BaseLabel(*personName, this);
    name->setObjectName(QStringLiteral("name"));
    contentLayout()->addWidget(name);

    db::OpenSpec spec;
    spec.where = db::sqlText(u"{} = ?", pel::pel_nperid);
    spec.params = {person_};
    // The id as second key gives periods with the same start date a fixed order.
    spec.order = n(pel::pel_dvon) + QLatin1Char(',') + n(pel::pel_nid);
    session().openTable(alias(), alias(), spec);
    tabelle = uebertragRaster(this);
    // The list only chooses; the boxes below edit.
    tabelle->setEditTriggers(QAbstractItemView::NoEditTriggers);
    modell = new UebertragTabelle(session(), alias(),
                                  {{QStringLiteral("Gültig von"), n(pel::pel_dvon)},
                                   {QStringLiteral("Gültig bis"), n(pel::pel_dbis)},
                                   {QStringLiteral("Kalkulatorischer Lohn"), n(pel::pel_nkalk)},
                                   {QStringLiteral("Stundenlohn (intern)"), n(pel::pel_nstlohn)}},
                                  this);
    tabelle->setModel(modell);
    contentLayout()->addWidget(tabelle, 1);

    auto* raster = new QGridLayout;
    // The boxes are bound to the table, not to a list row, so they show whichever row the cursor
    // stands on.
    kalk = textfeld(*this, *raster, 0, QStringLiteral("kalkulatorischer Lohn"), alias(), pel::pel_nkalk);
    stlohn = textfeld(*this, *raster, 1, QStringLiteral("Stundenlohn (intern)"), alias(), pel::pel_nstlohn);
    von = textfeld(*this, *raster, 2, QStringLiteral("Gültig von"), alias(), pel::pel_dvon);
    bis = textfeld(*this, *raster, 3, QStringLiteral("bis"), alias(), pel::pel_dbis);
    contentLayout()->addLayout(raster);
    // An edit in a box shows in the list at once.
    for (ui::BaseTextBox* box : {kalk, stlohn, von, bis})
        connect(box, &ui::BaseTextBox::userChanged, this, [this] {
            const QModelIndex i = tabelle->currentIndex();
            // Reports the whole row from the first to the last column as changed, because the
            // handler does not tell which box was edited. Without a current row nothing is sent.
            if (i.isValid())
                emit modell->dataChanged(modell->index(i.row(), 0), modell->index(i.row(), modell->columnCount() - 1));
        });

    auto* knoepfe = new QHBoxLayout;
    hinzufuegenKnopf = new ui::BaseButton(QStringLiteral("Hinzufügen"), this);
    hinzufuegenKnopf->setObjectName(QStringLiteral("hinzufuegen"));
    loeschenKnopf = new ui::BaseButton(QStringLiteral("Löschen"), this);
    loeschenKnopf->setObjectName(QStringLiteral("loeschen"));
    knoepfe->addWidget(hinzufuegenKnopf);
    knoepfe->addWidget(loeschenKnopf);
    knoepfe->addStretch(1);
    contentLayout()->addLayout(knoepfe);
    connect(hinzufuegenKnopf, &QPushButton::clicked, this, [this] { hinzufuegen(); });
    connect(loeschenKnopf, &QPushButton::clicked, this, [this] { loeschen(); });
    // Connected after `setModel`, since Qt gives the view a new selection model there, and before
    // the first `zeilenLaden`, so that its selection already passes through `zeileZeigen`.
    connect(tabelle->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& jetzt) { zeileZeigen(jetzt.row()); });
    zeilenLaden(0);
    resize(520, 420);
    geoeffnet_ = init();
}

// Rebuilds the list and selects the row with id `waehlen`. An id that is not found, such as the 0
// passed for "no preference", falls back to the first row; an empty list gives -1.
void PerlohnForm::zeilenLaden(qint64 waehlen) {
    db::Cursor& c = *session().cursor(alias());
    // The rows are read again only when nothing is pending, so unsaved edits are not put at risk
    // by a reload.
    if (!c.hasPendingChanges())
        c.requery();
    modell->neuLaden();
    int zeile = modell->rowCount() > 0 ? 0 : -1;
    // The search itself moves the cursor from row to row, so its position is meaningless until
    // `zeileZeigen` sets it again.
    for (int r = 0; r < modell->rowCount(); ++r)
        if (c.go(modell->cursorZeile(r)) && c.id() == waehlen)
            zeile = r;
    if (zeile >= 0) {
        tabelle->selectRow(zeile);
        tabelle->setCurrentIndex(modell->index(zeile, 0));
    }
    // Called directly as well, because the selection signal fires only when the current row
    // changes and never reports an empty list that was empty before.
    zeileZeigen(zeile);
}

// The cursor has to move before `refresh`, or the boxes would show the previous row. With a
// negative row the boxes are disabled, so nothing can be typed without a period behind it.
void PerlohnForm::zeileZeigen(int listenZeile) {
    db::Cursor& c = *session().cursor(alias());
    const int r = listenZeile >= 0 ? modell->cursorZeile(listenZeile) : -1;
    if (r >= 0)
        c.go(r);
    for (ui::BaseTextBox* box : {kalk, stlohn, von, bis})
        box->setEnabled(r >= 0);
    binder().refresh();
}

void PerlohnForm::hinzufuegen() {
    if (lreadonly())
        return;
    // Pending edits first, checked as OK checks them.
    if (session().cursor(alias())->hasPendingChanges() && (!beforeSave() || !saveall()))
        return;
    db::Cursor& c = *session().cursor(alias());
    c.requery();
    qint64 id = 0;
    // A period still without dates is taken again rather than a second empty one.
    for (int r = 0; r < c.rowCount() && id == 0; ++r)
        if (c.isVisible(r) && datumLeer(c.value(r, c.fieldIndex(n(pel::pel_dvon)))) &&
            datumLeer(c.value(r, c.fieldIndex(n(pel::pel_dbis))))) {
            c.go(r);
            id = c.id();
        }
    // Only if no empty period was found is a row created, given its person and committed at once.
    // With an empty row of id 7, for instance, `id` is 7, this block is skipped and row 7 is
    // selected.
    if (id == 0) {
        id = neuer_datensatz(alias(), n(pel::pel_nid));
        c.setValue(n(pel::pel_nperid), db::Value(person_));
        const db::CommitResult ok = session().commit(c, db::CommitScope::CurrentRow);
        // A rejected row is taken back so that it does not linger as a pending change. The message
        // uses the error text, or the conflict text when there is none.
        if (!ok) {
            c.revert();
            frame::basemsgbox(ok.error.isEmpty() ? ok.conflictText() : ok.error, frame::IconStop, QStringLiteral("Löhne"));
            zeilenLaden(0);
            return;
        }
    }
    zeilenLaden(id);
}

// Does nothing on a read-only form and asks before deleting. The deletion is committed
// immediately, so it does not wait for OK.
void PerlohnForm::loeschen() {
    if (lreadonly())
        return;
    if (frame::basemsgbox(QStringLiteral("Wirklich löschen ?"), frame::ButtonsYesNo | frame::IconQuestion, QStringLiteral("Löschen")) !=
        frame::ResultYes)
        return;
    db::Cursor& c = *session().cursor(alias());
    const int r = modell->cursorZeile(tabelle->currentIndex().row());
    // Refuses when no row is selected, the cursor cannot reach it, or the row has id 0.
    if (r < 0 || !c.go(r) || c.id() == 0) {
        frame::basemsgbox(QStringLiteral("Löschen nicht möglich"), frame::IconExclamation, QStringLiteral("Löschen"));
        zeilenLaden(0);
        return;
    }
    c.markDeleted();
    const db::CommitResult ok = session().commit(c, db::CommitScope::CurrentRow);
    if (!ok) {
        // Undoes the mark on this row alone, so a failed deletion leaves changes in other rows as
        // they are.
        c.revert(db::CommitScope::CurrentRow);
        frame::basemsgbox(QStringLiteral("Löschen nicht möglich"), frame::IconExclamation, QStringLiteral("Löschen"));
    }
    zeilenLaden(0);
}

// Runs for saving and also from `hinzufuegen` before pending edits are stored. It covers the rows
// the list shows.
bool PerlohnForm::beforeSave() {
    const db::Cursor& c = *session().cursor(alias());
    std::vector<Lohnzeitraum> zeitraeume;
    for (int zeile = 0; zeile < modell->rowCount(); ++zeile) {
        const int r = modell->cursorZeile(zeile);
        Lohnzeitraum z;
        // Empty dates are reduced to a null `QDate`, so the check meets one form of "no date": a
        // stored 0001-01-01 arrives there as null, not as a real day in year 1.
        z.von = datumLeer(c.value(r, c.fieldIndex(n(pel::pel_dvon)))) ? QDate() : c.value(r, c.fieldIndex(n(pel::pel_dvon))).toDate();
        z.bis = datumLeer(c.value(r, c.fieldIndex(n(pel::pel_dbis)))) ? QDate() : c.value(r, c.fieldIndex(n(pel::pel_dbis))).toDate();
        zeitraeume.push_back(z);
    }
    const QString fehler = zeitraeumePruefen(zeitraeume);
    if (fehler.isEmpty())
        return true;
    frame::basemsgbox(fehler, frame::IconExclamation, QStringLiteral("Löhne"));
    return false;
}

}  // namespace mivo::time::forms
