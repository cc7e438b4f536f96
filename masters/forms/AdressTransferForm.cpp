/*
 * Hands a fixed list of addresses from one tenant database to another at the press of a button.
 * exportieren opens both databases through oeffner_, gives them the table layouts where they have
 * none, and runs adressenUebertragen with a session on the target. A tenant that cannot be opened,
 * a refused transfer and an exception in the transfer each end in a message and false, which keeps
 * the dialog open; success closes it as accepted.
 */
#include "masters/forms/AdressTransferForm.h"

#include "frame/core/AppContext.h"
#include "frame/core/AppEvents.h"
#include "frame/core/TenantDatabase.h"
#include "frame/data/StandardHooks.h"
#include "frame/dialogs/MessageService.h"
#include "frame/errors/UserError.h"
#include "frame/forms/DialogFlags.h"
#include "masters/AdressTransfer.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "schema/Registry.h"

#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

namespace mivo::masters {

namespace {
const QString kQuelle = QStringLiteral("mivo_vertrieb");
const QString kZiel = QStringLiteral("Tessavorn");
}  // namespace

AdressTransferForm::AdressTransferForm(QVector<qint64> aidExport, QStringList weitere, QWidget* parent)
    : QDialog(parent), aid_(std::move(aidExport)), weitere_(std::move(weitere)), oeffner_(&AdressTransferForm::mandantOeffnen) {
    setObjectName(QStringLiteral("Tessavorn"));
    frame::removeCloseBox(this);
    setModal(true);
    setWindowTitle(QStringLiteral("Übergabe Tessavorn"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("%1 Adressen zur Übergabe ausgewählt.").arg(aid_.size()), this));
    auto* buttons = new QDialogButtonBox(this);
    // The action role does not close the dialog by itself, so the click handler alone decides, and
    // after a failed run the user can press the button again.
    exportKnopf = frame::addButton(buttons, QStringLiteral("Exportieren"), "exportieren", QDialogButtonBox::ActionRole);
    schliessenKnopf = frame::addButton(buttons, QStringLiteral("Schließen"), "schliessen", QDialogButtonBox::RejectRole);
    connect(exportKnopf, &QPushButton::clicked, this, [this] {
        if (exportieren())
            accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    frame::setStatusText(kZiel);
    adjustSize();
    if (const QScreen* s = QGuiApplication::primaryScreen())
        move(s->availableGeometry().center() - rect().center());
}

// The second path wins over the first when it is set; the tenant's folder is looked for below it.
// Both steps get the same meldung, so the caller can show the reason whichever of them fails.
std::unique_ptr<db::Database> AdressTransferForm::mandantOeffnen(const QString& name, QString& meldung) {
    const frame::AppContext& ctx = frame::appContext();
    const QString basis = ctx.paths.cdefpath2.isEmpty() ? ctx.paths.cdefpath : ctx.paths.cdefpath2;
    const QString ordner = QDir(basis).filePath(frame::tenantFolderName(name));
    db::ConnectionInfo info;
    if (!frame::tenantConnection(ordner, info, meldung))
        return nullptr;
    return frame::openExistingTenant(info, meldung);
}

bool AdressTransferForm::exportieren() {
    QString meldung;
    std::unique_ptr<db::Database> quelle = oeffner_(kQuelle, meldung);
    // The target is tried only once the source is open, so meldung still holds the reason of the
    // first failure when it is shown.
    std::unique_ptr<db::Database> ziel = quelle ? oeffner_(kZiel, meldung) : nullptr;
    if (!quelle || !ziel) {
        frame::basemsgbox(meldung, frame::IconStop, windowTitle());
        return false;
    }
    // Both tenants read and write by the schema's table layouts.
    for (db::Database* d : {quelle.get(), ziel.get()})
        if (!d->catalog())
            d->setCatalog(&schema::Registry::instance());
    try {
        // The session works on *ziel and must end before that database does. Being local to this
        // block, it is gone before the catch code runs and before ziel is released.
        db::DataSession sitzung(*ziel);
        // The hooks have to be attached before the transfer, as they can only act on what is
        // written through the session afterwards.
        frame::attachStandardHooks(sitzung, frame::appContext().user.nuserlogin);
        const AdressTransferErgebnis e = adressenUebertragen(*quelle, sitzung, aid_, weitere_);
        // A refusal comes back as a result with its own text, not as an exception, and is shown as
        // a warning instead of an error report.
        if (!e.ok) {
            frame::basemsgbox(e.meldung, frame::IconExclamation, windowTitle());
            return false;
        }
    } catch (...) {
        frame::setStatusText({});
        frame::reportError(QStringLiteral("Die Übergabe ist fehlgeschlagen; es wurde nichts übernommen."), std::current_exception(),
                           QStringLiteral("TESSAVORN"), windowTitle());
        return false;
    }
    frame::basemsgbox(QStringLiteral("Fertig"), frame::IconInformation, windowTitle());
    return true;
}

}  // namespace mivo::masters
