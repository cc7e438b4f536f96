/*
 * Opens the text panel on one document row, in a dialog that has only an OK button. The
 * constructor looks for the row first. If it finds none, panel and ok stay null and geoeffnet()
 * returns false, so a caller has to ask that before showing the dialog.
 */
#include "sales/panels/forms/AuftextDialog.h"

#include "frame/core/AppContext.h"
#include "frame/errors/ErrorHandler.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "schema/Fields.h"
#include "ui/base/BaseButton.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace mivo::sales::panels::forms {

namespace A = mivo::fields::auftrag;

AuftextDialog::AuftextDialog(const ui::FormSetup& setup, qint64 nid, QWidget* parent) : StandardForm(setup, parent) {
    setObjectName(QStringLiteral("auftext"));
    setWindowTitle(QStringLiteral("Texte"));
    const QString alias = QString::fromUtf8(A::kTable);
    db::Cursor* beleg = StandardForm::session().cursor(alias);
    // A cursor already open in the session is taken as it is, with its unsaved edits; the row is
    // read by its key only when there is none.
    if (!beleg)
        beleg = &StandardForm::session().openTable(alias, alias, db::OpenSpec::byKey(QString::fromUtf8(A::auf_nid), nid));
    bool gefunden = false;
    for (int i = 0; i < beleg->rowCount() && !gefunden; ++i) {
        // The loop ends at the first hit, which leaves the cursor standing on the wanted row.
        // Deleted rows do not count.
        beleg->go(i);
        gefunden = !beleg->isDeleted() && beleg->id() == nid;
    }
    if (!gefunden) {
        frame::ErrorInfo info;
        info.routine = QStringLiteral("auftext");
        info.programFile = QStringLiteral("auftext");
        info.message = QStringLiteral("Auftrag nicht gefunden");
        info.retryAllowed = false;
        frame::errhand(info);
        return;
    }
    auto* layout = new QVBoxLayout(this);
    panel = new TextePanel(*this, this);
    panel->setCtyp(QStringLiteral("auftrag"));
    layout->addWidget(panel);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    ok = new ui::BaseButton(QStringLiteral("OK"), this);
    knoepfe->addWidget(ok);
    layout->addLayout(knoepfe);
    connect(ok, &QPushButton::clicked, this, [this] { okClick(); });
    resize(760, 520);
    geoeffnet_ = true;
}

bool AuftextDialog::okClick() {
    frame::appContext().refresh.laktualisieren = true;
    finish(QDialog::Accepted);
    return true;
}

}  // namespace mivo::sales::panels::forms
