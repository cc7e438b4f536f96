/*
 * Ties two grids of an invoice page to two session cursors and turns a double click into an action
 * on the cursor's current record. Activation runs quotenAbrechnen for the open document and then
 * binds the grids to kCurquot and kCurberechnet; auffrischen only refreshes the grids without
 * computing again. The upper list opens an order in its entry form, the lower one prints a month's
 * turnover report. Both actions touch shared state, the navigation entry or the document cursor,
 * and put it back afterwards.
 */
#include "sales/quotas/forms/QuotaufPanel.h"

#include "frame/core/AppContext.h"
#include "frame/errors/Geschuetzt.h"
#include "frame/nav/EntryForms.h"
#include "output/PrintContext.h"
#include "output/Programmkontext.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "sales/documents/editor/SalesDocument.h"
#include "sales/quotas/Monatsumsatz.h"
#include "sales/quotas/Quotenabrechnung.h"
#include "schema/Fields.h"
#include "ui/base/BaseGrid.h"
#include "ui/base/BaseLabel.h"

#include <QApplication>
#include <QVBoxLayout>
#include <utility>

namespace mivo::sales::quotas::forms {

namespace {
namespace A = mivo::fields::auftrag;
namespace Q = mivo::fields::auftragquoten;
QString n(const char* name) { return QString::fromUtf8(name); }
const QString kTitel = QStringLiteral("Quot. Aufträge");

ui::BaseGrid* liste(QWidget* parent, const char* name) {
    auto* g = new ui::BaseGrid(parent, true);
    g->setObjectName(QString::fromUtf8(name));
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->lSortable = false;
    return g;
}
}  // namespace

QuotaufPanel::QuotaufPanel(sales::forms::BelegSeitenKontext& kontext, QWidget* parent)
    : BelegSeite(parent), kontext_(kontext) {
    setObjectName(QStringLiteral("q"));
    auto* spalte = new QVBoxLayout(this);
    spalte->setContentsMargins(0, 0, 0, 0);
    spalte->addWidget(new ui::BaseLabel(QStringLiteral("Quotierte Aufträge"), this));
    grid1_ = liste(this, "grid1");
    spalte->addWidget(grid1_, 1);
    spalte->addWidget(new ui::BaseLabel(QStringLiteral("davon bereits berechnet"), this));
    grid2_ = liste(this, "grid2");
    spalte->addWidget(grid2_, 1);
    // The clicked index is dropped: both handlers read the cursor's current record, so the grid
    // and its cursor must stand on the same row.
    connect(grid1_, &QAbstractItemView::doubleClicked, this, [this] { frame::geschuetzt(kTitel, [this] { auftragOeffnen(); }); });
    connect(grid2_, &QAbstractItemView::doubleClicked, this, [this] { frame::geschuetzt(kTitel, [this] { monatDrucken(); }); });
}

// First and later showings are treated alike, so the argument is ignored. The computation has to
// come before the binding, because the grids show the cursors named here; the widths are fitted
// last, once the columns are set.
void QuotaufPanel::aktivieren(bool /*erstes*/) {
    db::DataSession& s = kontext_.doc.session();
    quotenAbrechnen(s, kontext_.doc.aufnid);
    grid1_->setRecordSource(s, n(kCurquot),
                            {{{}, QStringLiteral("rechnungpos"), QStringLiteral("Rechnung Pos."), false},
                             {{}, QStringLiteral("auftrag"), QStringLiteral("Auftrag"), false},
                             {{}, QStringLiteral("pos"), QStringLiteral("Pos."), false},
                             {{}, QStringLiteral("monat"), QStringLiteral("Monat"), false},
                             {{}, QStringLiteral("jahr"), QStringLiteral("Jahr"), false},
                             {{}, QStringLiteral("quotierung"), QStringLiteral("Quotierung"), false}});
    grid2_->setRecordSource(s, n(kCurberechnet),
                            {{{}, QStringLiteral("monat"), QStringLiteral("Monat"), false},
                             {{}, QStringLiteral("jahr"), QStringLiteral("Jahr"), false},
                             {{}, QStringLiteral("berechnet"), QStringLiteral("Berechnet"), false},
                             {{}, QStringLiteral("quotiert"), QStringLiteral("Quotiert"), false}});
    grid1_->AutoFit();
    grid2_->AutoFit();
}

void QuotaufPanel::auffrischen() {
    grid1_->refresh();
    grid2_->refresh();
}

void QuotaufPanel::auftragOeffnen() {
    // A missing cursor, a cursor at its end or an order id of 0 or less ends the call without
    // opening a form.
    const db::Cursor* c = kontext_.doc.session().cursor(n(kCurquot));
    if (!c || c->eof())
        return;
    const qint64 auf = c->value(n(Q::auq_naufid)).toInt();
    if (auf <= 0)
        return;
    // The order opens under its own type; the caller's entry is restored afterwards.
    frame::AppContext& app = frame::appContext();
    // The key is not changed here, but it is noted along with the type so that whatever the opened
    // form leaves in it is undone.
    const QString key = app.nav.akt_ckey;
    const int typ = app.nav.akt_ntyp;
    app.nav.akt_ntyp = 11;
    nav::openEntryForm({QStringLiteral("auftrag"), {auf}, false, false});
    app.nav.akt_ckey = key;
    app.nav.akt_ntyp = typ;
}

void QuotaufPanel::monatDrucken() {
    const db::Cursor* c = kontext_.doc.session().cursor(n(kCurberechnet));
    if (!c || c->eof())
        return;
    const int monat = int(c->value(QStringLiteral("monat")).toInt());
    const int jahr = int(c->value(QStringLiteral("jahr")).toInt());
    db::Cursor& auftrag = kontext_.doc.auftrag();
    // The id and the customer are read before the report runs; the id serves to find the open
    // document's record again on both ways out.
    const qint64 offen = auftrag.id();
    const qint64 kunde = auftrag.value(n(A::auf_nadrid)).toInt();
    output::PrintContext druck;
    output::programmDruckkontext(druck);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    bool zurueck = false;
    // Qt stacks override cursors, so the one set above needs exactly one restore. The report
    // receives this callback and may end the wait cursor early; the flag then turns the later
    // calls here into no-ops.
    const auto normal = [&zurueck] {
        if (!std::exchange(zurueck, true))
            QApplication::restoreOverrideCursor();
    };
    try {
        monatsumsatzDrucken(kontext_.doc.session(), kunde, monat, jahr, frame::appContext().nav.akt_nwerid, druck, normal);
    } catch (...) {
        // On failure the same clean-up runs before the exception goes on to the caller, so the
        // document cursor is put back here too.
        normal();
        auftrag.locateById(offen);
        throw;
    }
    normal();
    auftrag.locateById(offen);
}

}  // namespace mivo::sales::quotas::forms
