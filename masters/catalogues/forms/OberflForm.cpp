/*
 * Edits one surface row and shows messages around it: possibly one while opening and one after
 * each save. The constructor opens the row, checks its stored name, builds the fields and finishes
 * with init(); afterSave() then works from the database rather than from the fields.
 */
#include "masters/catalogues/forms/OberflForm.h"

#include "frame/dialogs/MessageService.h"
#include "masters/catalogues/Oberflaeche.h"
#include "masters/catalogues/forms/Katalogform.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "schema/Fields.h"
#include "ui/base/BaseTextBox.h"

namespace mivo::masters::catalogues {

namespace {
namespace O = mivo::fields::oberflaeche;
QString n(const char* name) { return QString::fromUtf8(name); }
}  // namespace

OberflForm::OberflForm(const ui::FormSetup& setup, qint64 nid, qint64 nkat, ui::RightsCheck rights, QWidget* parent)
    : StandardForm2(setup, parent) {
    setObjectName(QStringLiteral("oberfl"));
    setWindowTitle(QStringLiteral("Oberfläche"));
    const QString alias = n(O::kTable);
    if (!openMainRecord(alias, n(O::obf_nid), nid, QStringLiteral("Oberfläche nicht gefunden")))
        return;
    const db::Cursor* c = session().cursor(alias);
    const qint64 id = c->id();
    // The form opens all the same.
    if (nid > 0 && oberflaecheOeffnenWarnen(c->value(n(O::obf_cbez)).toString()))
        frame::basemsgbox(kOberflaecheNichtAnpassen, frame::ButtonsOk, QStringLiteral("Warnung"));

    Feldzeilen f(*this, alias);
    nummer = f.nummer(QStringLiteral("OberflächeID"), O::obf_nid);
    bezeichnung = f.box(QStringLiteral("Bezeichnung"), O::obf_cbez, 50);
    ordner = feldUndOrdner(*this, f.layout(), kTyp, id, nkat, std::move(rights));
    geoeffnet_ = init();
}

void OberflForm::afterSave() {
    // The query runs after the save, so it already counts the row just written. Its result selects
    // both text and title, and a message appears whatever was changed.
    const Oberflaechenmeldung m = oberflaecheOkMeldung(keineOberflaechen(session().database()));
    frame::basemsgbox(m.text, frame::ButtonsOk, m.titel);
}

}  // namespace mivo::masters::catalogues
