/*
 * Edits the custom fields of one stored sales document in a small dialog. The constructor looks
 * the document up first and builds the field panel only when it is found, and saving hands over to
 * that panel. A caller has to ask geoeffnet() before showing the form.
 */
#include "sales/documents/forms/AufzusatzForm.h"

#include "frame/dialogs/MessageService.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/LiveRows.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"
#include "ui/base/Zusatzfelder.h"

#include <QLabel>
#include <QVBoxLayout>

namespace mivo::sales::forms {

namespace A = mivo::fields::auftrag;
namespace KF = mivo::fields::kdfelder;

AufzusatzForm::AufzusatzForm(const ui::FormSetup& setup, qint64 aufid, ui::RightsCheck rights, QWidget* parent)
    : StandardForm2(setup, parent) {
    setObjectName(QStringLiteral("aufzusatz"));
    db::Database& database = session().database();
    // The text ends in AND, so the condition from liveRows completes it.
    const QVariant nummer = database.scalar(
        db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND ", A::auf_cfaufnr, A::kTable, A::auf_nid) + db::liveRows(database), {aufid});
    // Returning here leaves felder_ null and geoeffnet_ false.
    if (aufid <= 0 || !nummer.isValid()) {
        frame::basemsgbox(QStringLiteral("Der Vorgang wurde nicht gefunden."), frame::IconStop, QStringLiteral("Zusatzfelder"));
        return;
    }
    setWindowTitle(QStringLiteral("Zusatzfelder %1").arg(nummer.toString().trimmed()));
    titleLabel()->hide();
    felder_ = new ui::Zusatzfelder(*this, kTyp, QString::fromLatin1(KF::kdf_naufid), aufid, std::move(rights), this);
    felder_->setObjectName(QStringLiteral("zusatzfelder1"));
    felder_->ckey = QStringLiteral("Z4");
    contentLayout()->addWidget(felder_, 1);
    felder_->anzeigen();
    resize(640, 420);
    geoeffnet_ = init();
}

// Needs the panel, so it may run only on a form that found its document.
bool AufzusatzForm::beforeSave() { return felder_->speichern(); }

}  // namespace mivo::sales::forms
