/*
 * Offers the page's bill lines as a draggable list and hands the order the user leaves them in to
 * the routine that renumbers them. The constructor copies the rows of the session's open list
 * once, each with its line key; reihenfolge reads these keys back from top to bottom, and okClick
 * passes them on after a confirmed question. Dragging changes the widget alone, so cancelling has
 * nothing to undo.
 */
#include "articles/bom/forms/Sortieren.h"

#include "articles/bom/Sortieren.h"
#include "frame/dialogs/MessageService.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "schema/Fields.h"
#include "ui/base/BaseButton.h"
#include "ui/base/BaseList.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QVBoxLayout>

namespace mivo::articles::bom {

namespace {
const QString kListe = QStringLiteral("curstueckliste");
}  // namespace

Sortieren::Sortieren(const ui::FormSetup& setup, QWidget* parent) : StandardForm(setup, parent) {
    setObjectName(QStringLiteral("sortieren"));
    setWindowTitle(QStringLiteral("Sortieren"));
    setModal(true);
    liste = new ui::BaseList(this);
    liste->setObjectName(QStringLiteral("liste"));
    liste->setColumns({QStringLiteral("Pos."), QStringLiteral("Art.-Nr."), QStringLiteral("Bezeichnung"), QStringLiteral("Zg.-Nr."),
                       QString()});
    const int breiten[] = {80, 80, 240, 80, 0};
    for (int i = 0; i < 5; ++i)
        liste->setColumnWidth(i, breiten[i]);
    liste->setColumnHidden(4, true);
    // Rows move by dragging inside the list.
    liste->setDragDropMode(QAbstractItemView::InternalMove);
    liste->setSelectionMode(QAbstractItemView::SingleSelection);

    // 1. The page's rows in the page's order, those with a description.
    if (const db::Cursor* c = session().cursor(kListe)) {
        // The first four indexes fill the visible columns, the last one gives the line key. Index
        // 2, the description, also decides below whether a row is listed.
        const int felder[] = {c->fieldIndex(QStringLiteral("pos")), c->fieldIndex(QStringLiteral("nr")),
                              c->fieldIndex(QStringLiteral("bezeichnung")), c->fieldIndex(QStringLiteral("zgnr")),
                              c->fieldIndex(QString::fromUtf8(mivo::fields::stueckliste::stu_nid))};
        for (int r = 0; r < c->rowCount(); ++r) {
            // Without a description field no row passes this test and the list stays empty. A
            // skipped row is missing from reihenfolge as well, so its key does not reach the
            // renumbering.
            if (c->rowAt(r).deleted || felder[2] < 0 || c->value(r, felder[2]).isNull())
                continue;
            QStringList zellen;
            for (int f : felder)
                zellen << (f >= 0 ? c->value(r, f).toString().trimmed() : QString());
            liste->addRow(zellen, felder[4] >= 0 ? QVariant(c->value(r, felder[4]).toInt()) : QVariant());
        }
    }
    ok = new ui::BaseButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("ok"));
    ok->setAutoDefault(false);  // Enter does not confirm
    ok->setDefault(false);
    abbrechen = new ui::BaseButton(QStringLiteral("Abbrechen"), this);
    abbrechen->setObjectName(QStringLiteral("abbrechen"));
    abbrechen->setAutoDefault(false);
    connect(ok, &QPushButton::clicked, this, [this] { okClick(); });
    connect(abbrechen, &QPushButton::clicked, this, [this] { cancelClick(); });

    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    knoepfe->addWidget(ok);
    knoepfe->addWidget(abbrechen);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(liste);
    layout->addLayout(knoepfe);
    resize(560, 420);
}

// Reads the key the constructor handed to addRow, expected under Qt::UserRole in column 0; a row
// without one counts as 0. With keys 11, 12, 13 and the last row dragged to the top, the result is
// 13, 11, 12.
std::vector<qint64> Sortieren::reihenfolge() const {
    std::vector<qint64> ids;
    for (int i = 0; i < liste->topLevelItemCount(); ++i)
        ids.push_back(liste->topLevelItem(i)->data(0, Qt::UserRole).toLongLong());
    return ids;
}

// Answering No closes the dialog just as Cancel does. A failed take-over also ends as Rejected, so
// Accepted and true both mean that sortierenUebernehmen reported success.
bool Sortieren::okClick() {
    bool gespeichert = false;
    if (frame::basemsgbox(QStringLiteral("Sortieren ändert die Positions-Nrn. in der Stückliste, trotzdem sortieren"),
                          frame::ButtonsYesNo | frame::IconExclamation, QStringLiteral("Sortieren")) == frame::ResultYes)
        gespeichert = sortierenUebernehmen(session(), QString::fromUtf8(mivo::fields::stueckliste::kTable), reihenfolge());
    finish(gespeichert ? QDialog::Accepted : QDialog::Rejected);
    return gespeichert;
}

void Sortieren::cancelClick() { finish(QDialog::Rejected); }

}  // namespace mivo::articles::bom
