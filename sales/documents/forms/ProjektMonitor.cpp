/*
 * Shows the project around the form's document as a tree and opens a node on double click. The
 * first activation takes the document's id and loads the tree; after that only the reload button
 * builds it again, for the same id. Each item carries the data id and kind that knotenOeffnen
 * reads back, and button and double-click actions run through frame::geschuetzt.
 */
#include "sales/documents/forms/ProjektMonitor.h"

#include "frame/errors/Geschuetzt.h"
#include "platform/db/DataSession.h"
#include "sales/documents/editor/Projektfamilie.h"
#include "sales/documents/editor/SalesDocument.h"

#include <QColor>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QStyle>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <functional>
#include <vector>

namespace mivo::sales::forms {

namespace {

const QColor kEigen(0, 0, 128);  // navy: the form's own document

// Sets the item and its whole subtree, so folding also closes the inner levels and they do not
// reappear open later.
void allesSetzen(QTreeWidgetItem* item, bool auf) {
    item->setExpanded(auf);
    for (int i = 0; i < item->childCount(); ++i)
        allesSetzen(item->child(i), auf);
}

}  // namespace

ProjektMonitor::ProjektMonitor(BelegSeitenKontext& kontext, QWidget* parent) : BelegSeite(parent), kontext_(kontext) {
    setObjectName(QStringLiteral("projectscreen"));
    setFixedWidth(kBreite);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(2);
    auto* kopf = new QHBoxLayout;
    titel_ = new QLabel(QStringLiteral("Projektmonitor"), this);
    titel_->setObjectName(QStringLiteral("lblTitel"));
    QFont f = titel_->font();
    f.setBold(true);
    titel_->setFont(f);
    kopf->addWidget(titel_, 1);
    // The tip serves three times: as tooltip, as the name passed to frame::geschuetzt, and as the
    // key by which knopf() finds the button.
    struct Knopf {
        const char* tip;
        QStyle::StandardPixmap bild;
        std::function<void()> tun;
    };
    const Knopf knoepfe[] = {
        {"Alles expandieren", QStyle::SP_ArrowDown, [this] { alleKnoten(true); }},
        {"Alles reduzieren", QStyle::SP_ArrowUp, [this] { alleKnoten(false); }},
        {"Aktualisieren", QStyle::SP_BrowserReload, [this] { baumAufbauen(); }},
    };
    for (const Knopf& k : knoepfe) {
        auto* b = new QToolButton(this);
        b->setToolTip(QString::fromUtf8(k.tip));
        b->setIcon(style()->standardIcon(k.bild));
        b->setAutoRaise(true);
        const QString tip = b->toolTip();
        // Tip and action are captured by copy, because the table ends with the constructor while
        // the button lives on.
        connect(b, &QToolButton::clicked, this, [tip, tun = k.tun] { frame::geschuetzt(tip, tun); });
        kopf->addWidget(b);
    }
    l->addLayout(kopf);

    baum_ = new QTreeWidget(this);
    baum_->setObjectName(QStringLiteral("basetreeview"));
    baum_->setColumnCount(1);
    baum_->setHeaderLabels({QStringLiteral("Projektmonitor")});
    baum_->header()->hide();
    baum_->header()->setStretchLastSection(true);
    // Our double click opens the node first and then folds it.
    baum_->setExpandsOnDoubleClick(false);
    connect(baum_, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* item) { frame::geschuetzt(QStringLiteral("Projektmonitor"), [&] { knotenOeffnen(item); }); });
    l->addWidget(baum_, 1);
}

// Needs the exact tooltip text; a text no button has gives null.
QToolButton* ProjektMonitor::knopf(const QString& tip) const {
    for (QToolButton* b : findChildren<QToolButton*>())
        if (b->toolTip() == tip)
            return b;
    return nullptr;
}

// Later activations return at once, which keeps the tree with its folding and current item.
void ProjektMonitor::aktivieren(bool erstes) {
    if (!erstes)
        return;
    naufid = kontext_.doc.aufnid;
    baumAufbauen();
}

bool ProjektMonitor::baumAufbauen() {
    // Before the first activation, or for a document without an id, there is no project to load
    // and the tree stays as it is.
    if (naufid == 0)
        return false;
    // Loaded before the old tree is cleared, so an exception while reading leaves the previous
    // display in place.
    const std::vector<ProjektKnoten> knoten = projektbaum(kontext_.doc.session().database(), naufid);
    baum_->clear();
    // The parents along the current path, by level.
    std::vector<std::pair<int, QTreeWidgetItem*>> pfad;
    for (const ProjektKnoten& k : knoten) {
        // Nodes arrive parents first. Going from level 3 back to level 2 removes the entries of
        // levels 3 and 2, and the new item hangs under the last entry of level 1, or at the top if
        // none is left.
        while (!pfad.empty() && pfad.back().first >= k.ebene)
            pfad.pop_back();
        auto* item = pfad.empty() ? new QTreeWidgetItem(baum_) : new QTreeWidgetItem(pfad.back().second);
        item->setText(0, k.text);
        item->setData(0, kDaten, k.daten);
        item->setData(0, kArt, k.art);
        if (k.eigen)
            item->setForeground(0, kEigen);
        pfad.emplace_back(k.ebene, item);
    }
    // The kinds open, so that the documents show and their positions stay folded.
    for (int i = 0; i < baum_->topLevelItemCount(); ++i)
        baum_->topLevelItem(i)->setExpanded(true);
    // True means the tree was rebuilt, even if the project gave no nodes.
    return true;
}

void ProjektMonitor::alleKnoten(bool aufklappen) {
    for (int i = 0; i < baum_->topLevelItemCount(); ++i)
        allesSetzen(baum_->topLevelItem(i), aufklappen);
    // The current item may have vanished inside a folded branch, so the first top node becomes
    // current and is scrolled into view; an empty tree has none.
    if (QTreeWidgetItem* erstes = baum_->topLevelItem(0)) {
        baum_->setCurrentItem(erstes);
        baum_->scrollToItem(erstes);
    }
}

void ProjektMonitor::knotenOeffnen(QTreeWidgetItem* item) {
    if (!item)
        return;
    const qint64 daten = item->data(0, kDaten).toLongLong();
    const int art = item->data(0, kArt).toInt();
    // Nodes without an id or kind have nothing to open. They do not fold on a double click either,
    // since the built-in folding is off.
    if (daten == 0 || art == 0)
        return;
    projektKnotenOeffnen(kontext_.doc.session().database(), daten, art);
    // Reached only if opening did not throw, so a failed opening leaves the node folded or
    // unfolded as it was.
    item->setExpanded(!item->isExpanded());
}

}  // namespace mivo::sales::forms
