/*
 * Shows the planning of several orders as a tree: order, position, week plan, day plan. Nodes
 * carry their kind, their id and their position's id as item data, and the two planning buttons
 * work from that data on the current node. They open the matching entry form by name and then
 * rebuild the whole tree from the database, so no item pointer may be kept across laden().
 */
#include "production/weekplan/forms/FertigungsplanungForm.h"

#include "frame/dialogs/MessageService.h"
#include "frame/nav/EntryForms.h"
#include "platform/db/DataSession.h"
#include "ui/base/BaseButton.h"

#include <QHBoxLayout>
#include <QLocale>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace mivo::production::weekplan::forms {

namespace {

QString zahl(double v) { return QLocale(QLocale::German).toString(v, 'f', 3); }
QString tagText(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : QString(); }

// Passing the parent to the item's constructor already inserts it there, and the parent owns it.
// The three values sit in column 0, whichever column the user clicked.
QTreeWidgetItem* knoten(QTreeWidgetItem* oben, int art, qint64 id, qint64 adtid, const QStringList& spalten) {
    auto* i = new QTreeWidgetItem(oben, spalten);
    i->setData(0, FertigungsplanungForm::kArtRolle, art);
    i->setData(0, FertigungsplanungForm::kIdRolle, id);
    i->setData(0, FertigungsplanungForm::kPositionRolle, adtid);
    return i;
}

// The four empty texts skip the columns for name, week, group and quantity, so that the date lands
// under "Tag". Used for the days of a week plan and for those hanging directly under a position.
void tage(QTreeWidgetItem* oben, const std::vector<PpsTagplan>& liste, qint64 adtid) {
    for (const PpsTagplan& t : liste)
        knoten(oben, FertigungsplanungForm::Tag, t.tagid, adtid, {QString(), QString(), QString(), QString(), tagText(t.datum), t.arbeitsschritt, t.mitarbeiter});
}

const QString kTitel = QStringLiteral("Fertigungsplanung");

}  // namespace

FertigungsplanungForm::FertigungsplanungForm(const ui::FormSetup& setup, const QVector<qint64>& auftraege, QWidget* parent)
    : StandardForm(setup, parent), auftraege_(auftraege) {
    setObjectName(QStringLiteral("fertigungsplanung"));
    setWindowTitle(kTitel);
    auto* haupt = new QVBoxLayout(this);
    baum = new QTreeWidget(this);
    baum->setObjectName(QStringLiteral("plaene"));
    baum->setHeaderLabels({QStringLiteral("Auftrag / Position"), QStringLiteral("Woche"), QStringLiteral("Fertigungsgruppe"),
                           QStringLiteral("Menge"), QStringLiteral("Tag"), QStringLiteral("Arbeitsschritt"), QStringLiteral("Mitarbeiter")});
    haupt->addWidget(baum, 1);
    auto* unten = new QHBoxLayout;
    woche = new ui::BaseButton(QStringLiteral("Wochenplanung"), this);
    woche->setObjectName(QStringLiteral("wochenplanung"));
    tag = new ui::BaseButton(QStringLiteral("Tagesplanung"), this);
    tag->setObjectName(QStringLiteral("tagesplanung"));
    ok = new ui::BaseButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("ok"));
    unten->addWidget(woche);
    unten->addWidget(tag);
    unten->addStretch(1);
    unten->addWidget(ok);
    haupt->addLayout(unten);
    connect(woche, &QPushButton::clicked, this, [this] { wochenplanung(); });
    connect(tag, &QPushButton::clicked, this, [this] { tagesplanung(); });
    connect(ok, &QPushButton::clicked, this, [this] { accept(); });
    // Needs the tree and its columns in place, so it runs after they are set up.
    laden();
    resize(900, 480);
}

// clear() deletes the items and with them the current selection; after a reload the user has to
// pick a node again.
void FertigungsplanungForm::laden() {
    baum->clear();
    for (const PpsAuftrag& a : fertigungsplanung(session().database(), auftraege_)) {
        // The invisible root lets top-level nodes go through the same helper as the others. An
        // order belongs to no single position, hence the 0.
        QTreeWidgetItem* ai = knoten(baum->invisibleRootItem(), Auftrag, a.aufid, 0, {QStringLiteral("Auftrag %1").arg(a.nummer)});
        for (const PpsPosition& p : a.positionen) {
            // The position's id is stored twice, as the node's own id and as its position, so both
            // buttons can read kPositionRolle without knowing the kind. trimmed() drops the blank
            // left by an empty text: "Pos. 3 " becomes "Pos. 3".
            QTreeWidgetItem* pi = knoten(ai, Position, p.adtid, p.adtid,
                                         {(QStringLiteral("Pos. %1 %2").arg(p.pos, p.text)).trimmed(), QString(), QString(), zahl(p.menge)});
            for (const PpsWoche& w : p.wochen) {
                QTreeWidgetItem* wi = knoten(pi, Woche, w.plaid, p.adtid,
                                             {QString(), QStringLiteral("KW %1/%2").arg(w.kw).arg(w.jahr), w.gruppe, zahl(w.menge)});
                tage(wi, w.tage, p.adtid);
            }
            // Day plans without a week plan become siblings of the week nodes.
            tage(pi, p.ohneWoche, p.adtid);
        }
    }
    // Expanded first, because the column widths are measured on visible nodes only.
    baum->expandAll();
    for (int c = 0; c < baum->columnCount(); ++c)
        baum->resizeColumnToContents(c);
}

// Kind and id must both match, since a week plan and a day plan may have the same number. Gives
// nullptr when nothing matches; a result is valid only until the next laden().
QTreeWidgetItem* FertigungsplanungForm::eintrag(Art art, qint64 id) const {
    for (QTreeWidgetItemIterator it(baum); *it; ++it)
        if ((*it)->data(0, kArtRolle).toInt() == art && (*it)->data(0, kIdRolle).toLongLong() == id)
            return *it;
    return nullptr;
}

void FertigungsplanungForm::wochenplanung() {
    const QTreeWidgetItem* i = baum->currentItem();
    const int art = i ? i->data(0, kArtRolle).toInt() : 0;
    if (art != Position && art != Woche) {
        frame::basemsgbox(QStringLiteral("Bitte wählen Sie eine Position oder einen Wochenplan."), frame::IconExclamation, kTitel);
        return;
    }
    const qint64 adtid = i->data(0, kPositionRolle).toLongLong();
    // On a position node no week plan is chosen, so 0 is passed together with the position's id.
    const qint64 plaid = art == Woche ? i->data(0, kIdRolle).toLongLong() : 0;
    nav::openEntryForm({QStringLiteral("planung"), {plaid, 0, adtid, false}, true});
    laden();
}

void FertigungsplanungForm::tagesplanung() {
    const QTreeWidgetItem* i = baum->currentItem();
    const int art = i ? i->data(0, kArtRolle).toInt() : 0;
    if (art != Woche && art != Tag) {
        frame::basemsgbox(QStringLiteral("Bitte wählen Sie einen Wochenplan oder einen Tagesplan."), frame::IconExclamation, kTitel);
        return;
    }
    const qint64 adtid = i->data(0, kPositionRolle).toLongLong();
    // A day plan opens by its own id. A week plan instead passes 0 in that place, followed by its
    // own id and the step that naechsterSchritt proposes with its minutes; when there is no such
    // step, only the message appears.
    if (art == Tag)
        nav::openEntryForm({QStringLiteral("tagplan"), {i->data(0, kIdRolle).toLongLong()}, true});
    else if (const auto schritt = naechsterSchritt(session().database(), adtid, i->data(0, kIdRolle).toLongLong()))
        nav::openEntryForm(
            {QStringLiteral("tagplan"), {0, i->data(0, kIdRolle).toLongLong(), schritt->arbid, schritt->minuten, schritt->solid, adtid}, true});
    else
        frame::basemsgbox(QStringLiteral("Für diesen Wochenplan ist kein Arbeitsschritt mehr einzuplanen."), frame::IconInformation, kTitel);
    laden();
}

}  // namespace mivo::production::weekplan::forms
