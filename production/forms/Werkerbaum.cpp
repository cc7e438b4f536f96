/*
 * Shows the workers that a Werkerauswahl supplies as a checkable tree with status icons and a
 * search line. The selection object holds criteria and nodes; auflisten refreshes it and zeigen
 * rebuilds the tree from it. A tick goes through geaendert to a queued ankreuzen, which asks the
 * selection and redraws whatever the outcome. Searching only hides items, so the nodes and their
 * ticks are unaffected.
 */
#include "production/forms/Werkerbaum.h"

#include "ui/base/BaseTreeView.h"

#include <QHash>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QVBoxLayout>

namespace mivo::production::forms {

namespace {

// A small round mark per image: free white, on a day plan blue, vacation green, sick red; a
// half day fills half the mark.
QIcon bild(Werkerbild b) {
    // Each icon is drawn once and then reused, since zeigen asks for one per row on every rebuild.
    static QHash<int, QIcon> cache;
    if (auto it = cache.constFind(int(b)); it != cache.constEnd())
        return *it;
    QColor farbe = Qt::white;
    bool halb = false;
    switch (b) {
    case Werkerbild::Frei: break;
    case Werkerbild::Eingeplant: farbe = QColor(70, 120, 220); break;
    // The half-day case only sets halb and falls through to take the colour of the full day; the
    // sick pair works the same way.
    case Werkerbild::UrlaubHalb: halb = true; [[fallthrough]];
    case Werkerbild::UrlaubGanz: farbe = QColor(60, 170, 60); break;
    case Werkerbild::KrankHalb: halb = true; [[fallthrough]];
    case Werkerbild::KrankGanz: farbe = QColor(210, 50, 50); break;
    }
    QPixmap p(14, 14);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QColor(90, 90, 90));
    // The white disc comes first so that the uncovered half of a half-day mark is white and not
    // transparent.
    g.setBrush(Qt::white);
    g.drawEllipse(1, 1, 12, 12);
    g.setBrush(farbe);
    // Qt counts angles in sixteenths of a degree, anticlockwise from three o'clock: start 1440 is
    // twelve o'clock and span 2880 is half a turn, so the left half is filled.
    if (halb)
        g.drawPie(1, 1, 12, 12, 90 * 16, 180 * 16);
    else
        g.drawEllipse(1, 1, 12, 12);
    // Painting must be finished before the pixmap is copied into the icon.
    g.end();
    return *cache.insert(int(b), QIcon(p));
}

QString bildText(Werkerbild b) {
    switch (b) {
    case Werkerbild::Frei: return {};
    case Werkerbild::Eingeplant: return QStringLiteral("eingeplant");
    case Werkerbild::UrlaubHalb: return QStringLiteral("halber Tag Urlaub");
    case Werkerbild::UrlaubGanz: return QStringLiteral("Urlaub");
    case Werkerbild::KrankHalb: return QStringLiteral("halber Tag krank");
    case Werkerbild::KrankGanz: return QStringLiteral("krank");
    }
    return {};
}

}  // namespace

// Builds an empty control. The owner sets the criteria and then calls auflisten(); nothing is
// listed before that.
Werkerbaum::Werkerbaum(db::DataSession& session, QWidget* parent) : QWidget(parent), auswahl_(session) {
    setObjectName(QStringLiteral("werkerauswahl"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    suche_ = new QLineEdit(this);
    suche_->setObjectName(QStringLiteral("suche"));
    suche_->setPlaceholderText(QStringLiteral("Name suchen"));
    suche_->hide();
    baum_ = new ui::BaseTreeView(this);
    baum_->setHeaderHidden(true);
    baum_->setRootIsDecorated(false);
    baum_->installEventFilter(this);
    suche_->installEventFilter(this);
    layout->addWidget(suche_);
    layout->addWidget(baum_);
    connect(baum_, &QTreeWidget::itemChanged, this, &Werkerbaum::geaendert);
    connect(suche_, &QLineEdit::textChanged, this, &Werkerbaum::suchen);
}

// Lists at once, as do the next two setters. To change several criteria with a single listing,
// write them through auswahl() and call auflisten() afterwards.
void Werkerbaum::setArbid(qint64 id) {
    auswahl_.arbid = id;
    auflisten();
}

void Werkerbaum::setDfert(const QDate& tag) {
    auswahl_.dfert = tag;
    auflisten();
}

void Werkerbaum::setTagid(qint64 id) {
    auswahl_.tagid = id;
    auflisten();
}

void Werkerbaum::auflisten() {
    auswahl_.auflisten();
    zeigen();
}

void Werkerbaum::zeigen() {
    // Flags, check state, icon and tooltip all fire itemChanged, so the guard has to span the
    // whole loop.
    fuellen_ = true;
    baum_->clearNodes();
    for (const Werkerknoten& k : auswahl_.knoten()) {
        QTreeWidgetItem* item = baum_->addNode(QString(), k.key, {k.text}, k.person);
        if (!item)
            continue;
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(0, k.haken ? Qt::Checked : Qt::Unchecked);
        item->setIcon(0, bild(k.bild));
        item->setToolTip(0, bildText(k.bild));
        // Applying the search text again keeps the list narrowed after a rebuild, for instance
        // when a tick is set during a search.
        item->setHidden(!Werkerauswahl::passt(k, suche_->text()));
    }
    fuellen_ = false;
}

bool Werkerbaum::ankreuzen(const QString& key, bool haken) {
    const bool ok = auswahl_.ankreuzen(key, haken);
    // Redraws after success as well as refusal, so the ticks come from the selection and not from
    // the click. This deletes the old items.
    zeigen();
    return ok;
}

void Werkerbaum::suchen(const QString& text) {
    for (const Werkerknoten& k : auswahl_.knoten())
        if (QTreeWidgetItem* item = baum_->node(k.key))
            item->setHidden(!Werkerauswahl::passt(k, text));
}

bool Werkerbaum::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Letters only: space and the arrow keys still reach the tree. Typing "m" there opens the
        // search line with "m", and the focus moves so that further letters go into it.
        if (watched == baum_ && !key->text().isEmpty() && key->text().front().isLetter()) {
            suche_->show();
            suche_->setFocus();
            suche_->setText(key->text());
            // Consuming the key keeps the tree from also running its own keyboard search.
            return true;
        }
        if (watched == suche_ && key->key() == Qt::Key_Escape) {
            // Clearing fires textChanged, so suchen runs with an empty text before the line
            // disappears.
            suche_->clear();
            suche_->hide();
            baum_->setFocus();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void Werkerbaum::geaendert(QTreeWidgetItem* item, int column) {
    if (fuellen_ || column != 0)
        return;
    const QString key = baum_->keyOf(item);
    const bool haken = item->checkState(0) == Qt::Checked;
    // Queued because ankreuzen rebuilds the tree and would delete the item while its own signal is
    // still being delivered. The key is captured instead of the item for the same reason.
    QMetaObject::invokeMethod(this, [this, key, haken] { ankreuzen(key, haken); }, Qt::QueuedConnection);
}

}  // namespace mivo::production::forms
