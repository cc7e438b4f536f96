/*
 * Shows the positions of a document as a tree and reports clicks, selection and double clicks back
 * to it. aktualisieren builds a fresh node list, filters it, swaps it into the model and then
 * restores expansion, selection and current row by node number. Column widths the user drags are
 * stored in the local settings and laid over the designed widths after each rebuild;
 * lnocolumnwidthsave_ keeps the widths set during a rebuild from being stored as the user's.
 */
#include "sales/documents/forms/PositionsBaumAnsicht.h"

#include "frame/core/LocalSettings.h"
#include "frame/dialogs/MessageService.h"
#include "frame/dialogs/NichtVerfuegbar.h"
#include "platform/db/Cursor.h"
#include "sales/documents/editor/BelegformDienste.h"
#include "sales/documents/editor/Baumwerkzeuge.h"
#include "sales/documents/editor/Positionsbaum.h"
#include "sales/documents/editor/PositionsbaumAuswahl.h"
#include "sales/documents/editor/SalesDocument.h"
#include "sales/documents/forms/PositionsBaumModell.h"

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QSet>

#include <algorithm>

namespace mivo::sales::forms {

PositionsBaumAnsicht::PositionsBaumAnsicht(SalesDocument& doc, QWidget* parent)
    : QTreeView(parent), doc_(doc), modell_(new PositionsBaumModell(this)) {
    // Must come before the connections to selectionModel() below, since setting a model gives the
    // view a new selection model.
    setModel(modell_);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setFocusPolicy(Qt::ClickFocus);
    // A double click belongs to doppelklick alone; folding on it as well would change the tree
    // under the editor command.
    setExpandsOnDoubleClick(false);
    setHeaderHidden(false);
    setAllColumnsShowFocus(true);
    header()->setStretchLastSection(false);
    connect(header(), &QHeaderView::sectionResized, this,
            [this](int spalte, int, int breite) { spaltenbreiteGeaendert(spalte, breite); });
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& aktuell) { auswaehlen(aktuell); });
    // Clicking the row that is already current emits no currentChanged, so the click is reported
    // separately.
    connect(this, &QTreeView::clicked, this, [this](const QModelIndex& index) { auswaehlen(index); });
    connect(this, &QTreeView::doubleClicked, this, [this](const QModelIndex& index) { doppelklick(index); });
}

// Everything to be kept is saved as node numbers first, because the reset in setzen invalidates
// the old model indexes, including aktuell.
bool PositionsBaumAnsicht::aktualisieren() {
    lnocolumnwidthsave_ = true;
    const Positionsbaum& alt = modell_->baum();
    // With no earlier nodes there is no expansion state to keep, so a null pointer is passed
    // instead of an empty map.
    const bool erster = alt.knoten.empty();
    BaumZustand vorher;
    for (int k = 0; k < int(alt.knoten.size()); ++k)
        vorher.insert(alt.knoten[std::size_t(k)].nummer, isExpanded(modell_->indexVon(k)));
    QSet<qint64> ausgewaehlt;
    for (const QModelIndex& i : selectionModel()->selectedRows())
        ausgewaehlt.insert(i.data(Qt::UserRole).toLongLong());
    const QModelIndex aktuell = currentIndex();
    const qint64 aktuelleNummer = aktuell.isValid() ? aktuell.data(Qt::UserRole).toLongLong() : 0;
    // The placeholder node has number 0 too, so the number alone cannot tell "no current row" from
    // "placeholder was current".
    const bool mitAktuell = aktuell.isValid();

    Positionsbaum baum = positionsbaum(doc_, BaumSchalter::lesen(), erster ? nullptr : &vorher);
    baumFiltern(baum, doc_.positionsSuche);
    const bool gebaut = baum.gebaut;
    setUpdatesEnabled(false);
    modell_->setzen(std::move(baum));
    const Positionsbaum& neu = modell_->baum();
    for (int s = 0; s < int(neu.spalten.size()); ++s) {
        // A designed width of 0 hides the column. Otherwise the larger value counts: 60 designed
        // with a caption needing 75 gives 75.
        const int breite = neu.spalten[std::size_t(s)].breite;
        setColumnHidden(s, breite == 0);
        // The designed width, widened where this font needs more for the caption.
        if (breite > 0)
            setColumnWidth(s, std::max(breite, header()->sectionSizeHint(s)));
    }
    int zuWaehlen = -1;
    QItemSelection auswahl;
    for (int k = 0; k < int(neu.knoten.size()); ++k) {
        const BaumKnoten& n = neu.knoten[std::size_t(k)];
        // "keine Positionen" reads across the columns instead of being cut at "Pos.".
        if (n.nummer == 0) {
            const QModelIndex i = modell_->indexVon(k);
            setFirstColumnSpanned(i.row(), i.parent(), true);
        }
        if (n.aufgeklappt)
            setExpanded(modell_->indexVon(k), true);
        if (ausgewaehlt.contains(n.nummer))
            auswahl.select(modell_->indexVon(k), modell_->indexVon(k, int(neu.spalten.size()) - 1));
        if (mitAktuell && n.nummer == aktuelleNummer)
            zuWaehlen = k;
    }
    // The new current row is the former one if it still exists, else the topmost of the restored
    // selection, else the document's nindex, else the first node when no tree was built. nindex
    // counts from 1, so 3 means node 2; an index past the end is ignored.
    if (zuWaehlen < 0 && !auswahl.isEmpty())
        zuWaehlen = modell_->knotenIndex(auswahl.first().topLeft());
    if (zuWaehlen < 0 && doc_.nindex > 0 && doc_.nindex <= int(neu.knoten.size()))
        zuWaehlen = doc_.nindex - 1;
    if (zuWaehlen < 0 && !gebaut)
        zuWaehlen = 0;
    if (zuWaehlen >= 0) {
        const QModelIndex ziel = modell_->indexVon(zuWaehlen);
        // Setting the current index also runs auswaehlen, which tells the document the row. With a
        // selection to restore, NoUpdate moves only the current row and the selection follows as a
        // whole.
        selectionModel()->setCurrentIndex(ziel, auswahl.isEmpty() ? QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows
                                                                  : QItemSelectionModel::NoUpdate);
        if (!auswahl.isEmpty())
            selectionModel()->select(auswahl, QItemSelectionModel::ClearAndSelect);
        // Scrolling to a row inside a collapsed group would open the group.
        bool sichtbar = true;
        for (QModelIndex e = ziel.parent(); e.isValid() && sichtbar; e = e.parent())
            sichtbar = isExpanded(e);
        if (sichtbar)
            scrollTo(ziel);
    }
    // Comes after the designed widths so that the user's widths win, and before the flag is
    // cleared so that they are not written back.
    spaltenbreitenAnwenden();
    setUpdatesEnabled(true);
    lnocolumnwidthsave_ = false;
    return gebaut;
}

// Settings count columns from 1 while the view counts from 0: column 0 is read under
// spaltenSchluessel(1). Missing or non-numeric text fails the conversion and keeps the designed
// width.
void PositionsBaumAnsicht::spaltenbreitenAnwenden() {
    // A stored width that does not fit the current columns is passed over.
    for (int s = 0; s < modell_->columnCount(); ++s) {
        bool zahl = false;
        const int breite = frame::getsetting(spaltenSchluessel(s + 1), QString()).toString().trimmed().toInt(&zahl);
        if (zahl && breite > 0 && !isColumnHidden(s))
            setColumnWidth(s, breite);
    }
}

// Hiding a column reports a width of 0, which must not replace the stored one.
void PositionsBaumAnsicht::spaltenbreiteGeaendert(int spalte, int breite) {
    if (lnocolumnwidthsave_ || breite <= 0)
        return;
    frame::savesetting(spaltenSchluessel(spalte + 1), QString::number(breite));
}

// An index outside the tree gives node -1 and number 0, which is passed on as "nothing chosen".
void PositionsBaumAnsicht::auswaehlen(const QModelIndex& index) {
    const int k = modell_->knotenIndex(index);
    baumAuswahl(doc_, k, k < 0 ? 0 : modell_->baum().knoten[std::size_t(k)].nummer);
}

void PositionsBaumAnsicht::doppelklick(const QModelIndex& index) {
    const int k = modell_->knotenIndex(index);
    if (k < 0)
        return;
    // The tree is rebuilt only when the command reports true; index and k are not valid after
    // that.
    if (baumDoppelklick(doc_, k, modell_->baum().knoten[std::size_t(k)].nummer, speichern))
        aktualisieren();
}

void PositionsBaumAnsicht::auswahlUebergeben() {
    std::vector<int> knoten;
    for (const QModelIndex& i : selectionModel()->selectedRows())
        knoten.push_back(modell_->knotenIndex(i));
    // selectedRows() does not promise display order, so the node positions are sorted: rows picked
    // as 5, then 2 are handed over as 2, 5.
    std::sort(knoten.begin(), knoten.end());
    QVector<qint64> nummern;
    for (int k : knoten)
        nummern.push_back(modell_->baum().knoten[std::size_t(k)].nummer);
    auswahlUebernehmen(doc_, nummern);
}

void PositionsBaumAnsicht::focusOutEvent(QFocusEvent* event) {
    // The selection is handed over before the base class handles the event, so the document has it
    // once the focus has moved on.
    auswahlUebergeben();
    QTreeView::focusOutEvent(event);
}

void PositionsBaumAnsicht::contextMenuEvent(QContextMenuEvent* event) {
    QVector<qint64> ausgewaehlt;
    for (const QModelIndex& i : selectionModel()->selectedRows())
        ausgewaehlt << i.data(Qt::UserRole).toLongLong();
    // Without construction data in the selection the right click does nothing; the message about
    // the menu appears only when there would have been something to show.
    const std::vector<KonstruktionsPosition> positionen = konstruktionsPositionen(doc_, ausgewaehlt);
    if (positionen.empty())
        return;
    const auto& menue = belegformDienste().konstruktionsMenue;
    if (!menue) {
        frame::nichtVerfuegbar("konstruktionsMenue", QStringLiteral("Konstruktionsprogramm-Menü nicht verfügbar"), frame::IconExclamation,
                               QStringLiteral("mivo"));
        return;
    }
    // The menu's actions may move the positions cursor; the row current before comes back.
    db::Cursor* pos = doc_.findCursor(SalesDocument::kPositionen);
    // 0 stands for no row to return to, either because the cursor does not exist or because it is
    // at its end.
    const qint64 vorher = pos && !pos->eof() ? pos->id() : 0;
    menue(doc_, positionen, event->globalPos().x(), event->globalPos().y());
    if (pos && vorher != 0)
        pos->locateById(vorher);
}

}  // namespace mivo::sales::forms
