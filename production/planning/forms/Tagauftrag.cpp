/*
 * Offers modal pick lists over the session's curplan2 cursor, as a grid or as large buttons. The
 * choice travels back as the position of that cursor, with gewaehlt_ telling a pick from a
 * cancelled dialog. tagauftrag() is the way in: it checks the cursors, opens the variant for art
 * and turns the flag into labort. Both dialogs look the cursor up again on a click, so the session
 * must outlive them.
 */
#include "production/planning/forms/Tagauftrag.h"

#include "frame/dialogs/MessageService.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "schema/Fields.h"
#include "ui/base/BaseGrid.h"
#include "ui/base/CursorTableModel.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QVBoxLayout>

namespace mivo::production::planning::forms {

namespace {

const QString kPlan = QStringLiteral("curplan");
const QString kPlan2 = QStringLiteral("curplan2");
constexpr int kZeilenhoehe = 40;

QLabel* textzeile(QDialog* d, const QString& caption, const QString& text) {
    d->setWindowTitle(caption);
    auto* l = new QLabel(text, d);
    l->setObjectName(QStringLiteral("lblText"));
    l->setWordWrap(true);
    return l;
}

}  // namespace

Tagauftrag::Tagauftrag(db::DataSession& session, int spalten, const QString& caption, const QString& text, QWidget* parent)
    : QDialog(parent) {
    setObjectName(spalten == 1 ? QStringLiteral("tagauftrag") : QStringLiteral("tagauftrag3"));
    auto* l = new QVBoxLayout(this);
    text_ = textzeile(this, caption, text);
    l->addWidget(text_);
    if (db::Cursor* plan = session.cursor(kPlan))
        plan->first();
    grid_ = new ui::BaseGrid(this, true);
    grid_->lSortable = false;
    const db::Cursor* c = session.cursor(kPlan2);
    std::vector<ui::GridColumn> cols;
    const QStringList koepfe{QStringLiteral("Auftrag"), QStringLiteral("Werker")};
    // Stops at whichever is smaller, the wanted columns or the existing fields: two wanted but one
    // present gives just "Auftrag". koepfe has two entries, so spalten must not exceed 2.
    for (int i = 0; c && i < spalten && i < c->fieldCount(); ++i) {
        const QString f = c->fields()[std::size_t(i)].name;
        cols.push_back({f, f, koepfe[i]});
    }
    grid_->setRecordSource(session, kPlan2, cols);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    grid_->verticalHeader()->setDefaultSectionSize(kZeilenhoehe);
    grid_->verticalHeader()->hide();
    grid_->horizontalHeader()->setFixedHeight(kZeilenhoehe);
    grid_->horizontalHeader()->setStretchLastSection(true);
    l->addWidget(grid_, 1);
    connect(grid_, &QAbstractItemView::clicked, this, [this, &session](const QModelIndex& index) {
        db::Cursor* c2 = session.cursor(kPlan2);
        // Grid row and cursor row need not be the same number, so the model translates. Without a
        // model the result is -1 and the click is ignored, leaving the dialog open.
        const int r = grid_->cursorModel() ? grid_->cursorModel()->cursorRow(index.row()) : -1;
        if (!c2 || r < 0)
            return;
        c2->go(r);
        gewaehlt_ = true;
        accept();
    });
    resize(500, 500);
}

// Fills columns from top to bottom. For 900 × 600 and 9 buttons, w is 300 and h is 550 * 3 / 9 =
// 183; tops lie at 30, 213 and 396, and the next y of 579 passes the limit of 397, so column two
// starts at x = 300. A count of 0 returns before the division.
std::vector<QRect> arbeitsschrittKnoepfe(int breite, int hoehe, int anzahl) {
    std::vector<QRect> out;
    if (anzahl <= 0)
        return out;
    const int w = breite / 3;
    const int h = (hoehe - 50) * 3 / anzahl;
    int x = 0, y = 30;
    for (int i = 0; i < anzahl; ++i) {
        out.emplace_back(x, y, w, h);
        y += h;
        // Starts a new column once another button would come within 20 of the bottom edge.
        if (y >= hoehe - h - 20) {
            x += w;
            y = 30;
        }
    }
    return out;
}

// The buttons get no layout; their places come from anordnen() through the resize event. If the
// cursor or one of the two fields is missing, the dialog has no buttons.
Tagauftrag2::Tagauftrag2(db::DataSession& session, const QString& caption, const QString& text, QWidget* parent)
    : QDialog(parent), session_(session) {
    setObjectName(QStringLiteral("tagauftrag2"));
    text_ = textzeile(this, caption, text);
    text_->setGeometry(0, 0, 600, 28);
    const db::Cursor* c = session.cursor(kPlan2);
    namespace A = mivo::fields::arbeitsschritte;
    const int id = c ? c->fieldIndex(QString::fromUtf8(A::arb_nid)) : -1;
    const int name = c ? c->fieldIndex(QStringLiteral("arbeitsschritt")) : -1;
    for (int r = 0; c && id >= 0 && name >= 0 && r < c->rowCount(); ++r) {
        const qint64 schritt = c->value(r, id).toInt();
        auto* b = new QPushButton(c->value(r, name).toString().trimmed(), this);
        b->setObjectName(QString::number(schritt));
        b->setProperty("tag", schritt);
        QFont f = b->font();
        f.setPointSize(14);
        b->setFont(f);
        b->setStyleSheet(QStringLiteral("text-align: left; padding: 4px;"));
        // The step number is captured by value because the loop variable is gone by the time of
        // the click. The row is searched by that number, not by a remembered index.
        connect(b, &QPushButton::clicked, this, [this, schritt] {
            db::Cursor* c2 = session_.cursor(kPlan2);
            const int feld = c2 ? c2->fieldIndex(QString::fromUtf8(mivo::fields::arbeitsschritte::arb_nid)) : -1;
            // The order of the tests matters: locate() runs only with a cursor and a valid field
            // index. If the step is not found, the dialog stays open.
            if (!c2 || feld < 0 || !c2->locate([&](const db::Cursor& k) { return k.value(k.position(), feld).toInt() == schritt; })) {
                frame::basemsgbox(QStringLiteral("Nicht gefunden"), frame::IconStop);
                return;
            }
            gewaehlt_ = true;
            accept();
        });
    }
    // On a hidden dialog Qt delivers the resize event before showing it, which gives the buttons
    // their first places.
    resize(900, 600);
}

// Treats each direct child button as a work step, in order of creation and thus of the cursor
// rows. A push button added for another purpose would be laid out among them.
void Tagauftrag2::anordnen() {
    const QList<QPushButton*> knoepfe = findChildren<QPushButton*>(QString(), Qt::FindDirectChildrenOnly);
    const std::vector<QRect> orte = arbeitsschrittKnoepfe(width(), height(), int(knoepfe.size()));
    for (int i = 0; i < knoepfe.size(); ++i)
        knoepfe[i]->setGeometry(orte[std::size_t(i)]);
}

void Tagauftrag2::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    anordnen();
}

void tagauftrag(db::DataSession& session, int art, bool& labort, const QString& caption, const QString& text, QWidget* parent) {
    // curplan is required for the grid variants only. Returning here leaves labort untouched,
    // which the caller sees as no pick.
    if (!session.cursor(kPlan2) || (art != 2 && !session.cursor(kPlan)))
        return;
    bool gewaehlt = false;
    if (art == 2) {
        Tagauftrag2 d(session, caption, text, parent);
        d.exec();
        gewaehlt = d.gewaehlt();
    } else {
        Tagauftrag d(session, art == 3 ? 2 : 1, caption, text, parent);
        d.exec();
        gewaehlt = d.gewaehlt();
    }
    if (gewaehlt)
        labort = false;
}

}  // namespace mivo::production::planning::forms
