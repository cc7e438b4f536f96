/*
 * Edits one plant and, after a save, offers to set up its folders from a menu definition file. The
 * constructor opens the row, binds the fields and ends with init(). The cost centre is picked
 * through a lookup box that depends on a registered lookup type. afterSave() reads the id from the
 * open row, asks the user and passes the rows of the file to werkOrdnerAnlegen().
 */
#include "masters/catalogues/forms/WerkForm.h"

#include "frame/core/AppContext.h"
#include "frame/dialogs/MessageService.h"
#include "frame/nav/MenuBaum.h"
#include "masters/catalogues/WerkOrdner.h"
#include "masters/catalogues/forms/Katalogform.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/DbError.h"
#include "schema/Fields.h"
#include "ui/base/BaseComboText.h"
#include "ui/base/entryparts/LookupRegistry.h"
#include "ui/base/BaseTextBox.h"

#include <QDir>
#include <QGridLayout>

namespace mivo::masters::catalogues {

namespace {
namespace W = mivo::fields::werk;
namespace Kos = mivo::fields::kostst;
QString n(const char* name) { return QString::fromUtf8(name); }
}  // namespace

WerkForm::WerkForm(const ui::FormSetup& setup, qint64 nid, qint64 nkat, ui::RightsCheck rights, QWidget* parent)
    : StandardForm2(setup, parent) {
    setObjectName(QStringLiteral("werk"));
    setWindowTitle(QStringLiteral("Unternehmensbereich"));
    const QString alias = n(W::kTable);
    if (!openMainRecord(alias, n(W::wer_nid), nid, QStringLiteral("Nicht gefunden")))
        return;
    const qint64 id = session().cursor(alias)->id();

    Feldzeilen f(*this, alias);
    nummer = f.nummer(QStringLiteral("Nr."), W::wer_nid);
    bezeichnung = f.box(QStringLiteral("Bezeichnung"), W::wer_cbez, 50);
    kurzbezeichnung = f.box(QStringLiteral("Kurzbezeichnung"), W::wer_ckbez, 20);
    steuernummer = f.box(QStringLiteral("Steuer-Nummer"), W::wer_cstnr, 50);
    ustId = f.box(QStringLiteral("Ust-ID Nr"), W::wer_custid, 14);
    // The cost centre through the lookup box of type 25, showing its name.
    f.beschriftung(QStringLiteral("Kostenstelle"));
    kostenstelle = new ui::BaseComboText(this);
    kostenstelle->setObjectName(n(W::wer_nkosid));
    // 25 is the type number that KoststForm carries as kTyp, so changing one means changing the
    // other.
    kostenstelle->settings.ntype = 25;
    kostenstelle->settings.canzeigefeld = Kos::kos_cbez;
    // If type 25 is not registered, the box is left unbound as well as disabled. The form then
    // never writes wer_nkosid, and the stored cost centre survives a save.
    if (ui::lookupTypeRow(25))
        binder().bind(*kostenstelle, alias, n(W::wer_nkosid));
    else
        kostenstelle->setEnabled(false);
    f.layout()->addWidget(kostenstelle, f.zeile(), 1);
    f.weiter();

    ordner = feldUndOrdner(*this, f.layout(), kTyp, id, nkat, std::move(rights));
    geoeffnet_ = init();
}

void WerkForm::afterSave() {
    const qint64 id = session().cursor(n(W::kTable))->id();
    // The wording of the question comes from the database for this plant, so it is fetched anew
    // after each save.
    const QString frage = werkOrdnerFrage(session().database(), id);
    if (frame::basemsgbox(frage, frame::ButtonsYesNo | frame::IconQuestion, kWerkFrageTitel) != frame::ResultYes)
        return;
    const QString datei = QDir(frame::appContext().paths.cdefpath).filePath(QStringLiteral("menu/menubaum.csv"));
    try {
        // The file is read only after a Yes, and completely, before the first folder is created,
        // because the argument is evaluated ahead of the call.
        werkOrdnerAnlegen(session(), id, nav::readMenuBaum(datei).rows);
    } catch (const db::DbError& e) {
        // The plant stays saved; its folders are all or none.
        frame::basemsgbox(QStringLiteral("Die Kategorien konnten nicht angelegt werden.\n%1").arg(e.message()), frame::IconStop,
                          kWerkFrageTitel);
    }
}

}  // namespace mivo::masters::catalogues
