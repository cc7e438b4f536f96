/*
 * Shows work steps as a checkable tree and turns ticks into assignments in the form's session. The
 * constructor opens the steps' table there under kAlias, and aufbauen fills the tree from that
 * cursor. A tick by the user reaches geaendert, which queues ankreuzen; that calls schrittZuordnen
 * and either confirms the tick or rebuilds the tree. While the code itself changes items, fuellen_
 * keeps geaendert quiet.
 */
#include "production/forms/Schrittbaum.h"

#include "frame/core/AppContext.h"
#include "frame/dialogs/MessageService.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "production/Schrittzuordnung.h"
#include "schema/Fields.h"
#include "ui/base/StandardForm2.h"

#include <QHeaderView>

namespace mivo::production::forms {

const QString Schrittbaum::kAlias = QStringLiteral("schritte");

// The form is held by reference and must outlive the tree. If kAlias is already open in its
// session, that cursor is used as it is, along with whatever is buffered in it.
Schrittbaum::Schrittbaum(ui::StandardForm2& form, QString feld, qint64 eigene, QString frage, QWidget* parent)
    : BaseTreeView(parent), form_(form), feld_(std::move(feld)), eigene_(eigene), frage_(std::move(frage)) {
    setObjectName(QStringLiteral("schrittbaum"));
    setHeaderHidden(true);
    setRootIsDecorated(false);
    if (!form_.session().isOpen(kAlias))
        form_.session().openTable(QString::fromUtf8(fields::arbeitsschritte::kTable), kAlias);
    connect(this, &QTreeWidget::itemChanged, this, &Schrittbaum::geaendert);
    aufbauen();
}

// Relies on kAlias being open, which the constructor ensures. Existing items are deleted, so no
// item pointer may be kept across a call.
void Schrittbaum::aufbauen() {
    // Setting flags and check states fires itemChanged; without the guard each filled row would
    // come back as a tick of the user.
    fuellen_ = true;
    clearNodes();
    const db::Cursor& schritte = *form_.session().cursor(kAlias);
    for (const Schrittknoten& k :
         schrittbaum(form_.session().database(), schritte, feld_, eigene_, frame::appContext().nav.akt_nwerid)) {
        QTreeWidgetItem* item = addNode(QString(), k.key, {k.text}, k.id);
        if (!item)
            continue;
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(0, k.markiert ? Qt::Checked : Qt::Unchecked);
    }
    fuellen_ = false;
}

bool Schrittbaum::ankreuzen(const QString& key, bool haken) {
    QTreeWidgetItem* item = node(key);
    if (!item)
        return false;
    db::Cursor& schritte = *form_.session().cursor(kAlias);
    // The lambda is the question handed to schrittZuordnen; only a Yes makes it return true. The
    // step's id comes from the node's data, not from its key.
    const Zuordnung z = schrittZuordnen(form_.session().database(), schritte, item->data(0, Qt::UserRole + 1).toLongLong(), feld_, eigene_,
                                        haken, [this] {
                                            return frame::basemsgbox(frage_ + QStringLiteral("\nMöchten Sie dies ändern"),
                                                                     frame::ButtonsYesNo | frame::IconQuestion,
                                                                     QStringLiteral("Gruppe")) == frame::ResultYes;
                                        });
    if (z == Zuordnung::Fehlt)
        frame::basemsgbox(QStringLiteral("Arbeitsschritt nicht mehr vorhanden"), frame::IconStop);
    // The user's click has already changed the box on screen, so a refusal rebuilds the tree from
    // the cursor. After that, item is dangling and must not be used.
    if (z != Zuordnung::Geaendert) {
        aufbauen();
        return false;
    }
    // Makes the box match when ankreuzen was called directly and not through a click; the guard
    // keeps this from starting a second round.
    fuellen_ = true;
    item->setCheckState(0, haken ? Qt::Checked : Qt::Unchecked);
    fuellen_ = false;
    return true;
}

void Schrittbaum::geaendert(QTreeWidgetItem* item, int column) {
    if (fuellen_ || column != 0)
        return;
    // Key and state are copied now because the item may be gone when the queued call runs.
    const QString key = keyOf(item);
    const bool haken = item->checkState(0) == Qt::Checked;
    // Rebuilding inside the item's own signal would delete it under Qt's feet.
    QMetaObject::invokeMethod(this, [this, key, haken] { ankreuzen(key, haken); }, Qt::QueuedConnection);
}

}  // namespace mivo::production::forms
