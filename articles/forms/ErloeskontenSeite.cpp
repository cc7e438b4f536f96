/*
 * Shows the article's deviating revenue accounts as a list with one line per VAT rate and lets the
 * user change the account of the selected line in an input below. The constructor opens the rows
 * as a cursor in the form's session and has missing ones added. RefreshDisplay rebuilds the list
 * from that cursor and the VAT names, and SetRecord moves the cursor to the selected line. The
 * input is bound to the cursor, so the cursor position decides which row is shown and edited.
 */
#include "articles/forms/ErloeskontenSeite.h"

#include "articles/pages/Seitenregeln.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"
#include "ui/base/BaseComboText.h"
#include "ui/base/BaseLabel.h"
#include "ui/base/BaseTextBox.h"
#include "ui/base/Binder.h"
#include "ui/base/StandardForm2.h"
#include "ui/base/entryparts/LookupRegistry.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QTableWidget>
#include <QVBoxLayout>

namespace mivo::articles {

namespace aek = mivo::fields::artikelerloeskonten;
namespace ums = mivo::fields::umsatzsteuer;

namespace {
QString n(const char* name) { return QString::fromUtf8(name); }
const QString kKonten = QStringLiteral("artikelerloeskonten");
}  // namespace

ErloeskontenSeite::ErloeskontenSeite(ArtikelSeitenKontext& kontext, QWidget* parent) : ArtikelSeite(parent), kontext_(kontext) {
    setObjectName(QStringLiteral("erloeskonten"));
    db::DataSession& s = kontext_.form.session();
    // A cursor already open in the session is used again, so edits buffered in it are kept.
    if (!s.cursor(kKonten))
        s.openTable(n(aek::kTable), kKonten, db::OpenSpec::byKey(n(aek::aek_nartid), kontext_.artnid));
    pages::erloeskontenAnlegen(s, kKonten, kontext_.artnid);

    liste = new QTableWidget(this);
    liste->setObjectName(QStringLiteral("grid"));
    liste->setColumnCount(2);
    liste->setHorizontalHeaderLabels({QStringLiteral("Umsatzsteuer"), QStringLiteral("Erlöskonto")});
    liste->horizontalHeader()->setStretchLastSection(true);
    liste->setSelectionBehavior(QAbstractItemView::SelectRows);
    // The list is for choosing only. Accounts are changed through the bound input, which writes to
    // the cursor.
    liste->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Both branches bind to the same field and rebuild the list after a change. The rest of the
    // page can therefore treat `konto` as a plain widget.
    if (ui::lookupTypeRow(3001)) {
        auto* box = new ui::BaseComboText(this);
        box->settings.ntype = 3001;
        box->settings.canzeigefeld = n(mivo::fields::konten::kon_ckonto);
        kontext_.form.binder().bind(*box, kKonten, n(aek::aek_ckonto));
        connect(box, &ui::BaseComboText::changeRaised, this, &ErloeskontenSeite::RefreshDisplay);
        konto = box;
    } else {
        auto* box = new ui::BaseTextBox(this);
        kontext_.form.binder().bind(*box, kKonten, n(aek::aek_ckonto));
        box->setInputLimit(10);
        connect(box, &ui::BaseTextBox::userChanged, this, &ErloeskontenSeite::RefreshDisplay);
        konto = box;
    }
    konto->setObjectName(n(aek::aek_ckonto));
    auto* zeile = new QHBoxLayout;
    zeile->addWidget(new ui::BaseLabel(QStringLiteral("Erlöskonto:"), this));
    zeile->addWidget(konto, 1);
    auto* l = new QVBoxLayout(this);
    l->addWidget(new ui::BaseLabel(QStringLiteral("Abweichende Erlöskonten:"), this));
    l->addWidget(liste, 1);
    l->addLayout(zeile);
    connect(liste, &QTableWidget::currentCellChanged, this, [this] { SetRecord(); });
}

void ErloeskontenSeite::aktivieren(bool) { RefreshDisplay(); }

// Rebuilds the list from the buffered rows, so it also shows accounts that have been changed but
// not saved.
void ErloeskontenSeite::RefreshDisplay() {
    db::DataSession& s = kontext_.form.session();
    db::Cursor* c = s.cursor(kKonten);
    if (!c)
        return;
    QHash<qint64, QString> saetze;
    {
        // The names are copied into a map first and the helper cursor is closed again. The
        // reference `u` must not be used after the close.
        db::Cursor& u = s.select(QStringLiteral("curUms"), db::sqlText(u"SELECT {}, {} FROM {}", ums::ums_nid, ums::ums_cbez, ums::kTable));
        for (bool ok = u.first(); ok; ok = u.next())
            saetze.insert(u.value(n(ums::ums_nid)).toInt(), u.value(n(ums::ums_cbez)).toString().trimmed());
        s.close(QStringLiteral("curUms"));
    }
    const int vorher = liste->currentRow();
    // Emptying the list and setting the current cell would otherwise emit currentCellChanged and
    // move the cursor while its rows are being read. Because the signal is held back, SetRecord is
    // called directly at the end.
    const QSignalBlocker sperre(liste);
    liste->setRowCount(0);
    for (int r = 0; r < c->rowCount(); ++r) {
        // Rows the cursor reports as not visible and rows of other articles are left out, so a
        // list line number is not a cursor row number.
        if (!c->isVisible(r) || c->value(r, c->fieldIndex(n(aek::aek_nartid))).toInt() != kontext_.artnid)
            continue;
        const qint64 satz = c->value(r, c->fieldIndex(n(aek::aek_numsid))).toInt();
        if (!saetze.contains(satz))
            continue;  // a rate that no longer exists
        const int i = liste->rowCount();
        liste->insertRow(i);
        auto* a = new QTableWidgetItem(saetze.value(satz));
        // The row's id travels with the first column; SetRecord finds the cursor row by it.
        a->setData(Qt::UserRole, qint64(c->value(r, c->fieldIndex(n(aek::aek_nid))).toInt()));
        liste->setItem(i, 0, a);
        liste->setItem(i, 1, new QTableWidgetItem(c->value(r, c->fieldIndex(n(aek::aek_ckonto))).toString().trimmed()));
    }
    if (liste->rowCount() > 0)
        liste->setCurrentCell(vorher >= 0 && vorher < liste->rowCount() ? vorher : 0, 0);
    SetRecord();
}

// The cursor has to move before the refresh, so that the input shows the selected row. With an
// empty list there is no current item, and if the id is not found the refresh is left out as well.
void ErloeskontenSeite::SetRecord() {
    db::Cursor* c = kontext_.form.session().cursor(kKonten);
    const QTableWidgetItem* item = liste->item(liste->currentRow(), 0);
    if (c && item && c->locateById(item->data(Qt::UserRole).toLongLong()))
        kontext_.form.binder().refresh();
}

}  // namespace mivo::articles
