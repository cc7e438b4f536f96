#include "app/AddressForms.h"

#include "app/EntryFormSetup.h"
#include "frame/core/AppContext.h"
#include "frame/dialogs/MessageService.h"
#include "masters/FehlendeAnschriften.h"
#include "masters/forms/AdresseForm.h"
#include "masters/forms/AdressSucheDialog.h"
#include "masters/forms/AdressTransferForm.h"
#include "masters/forms/AnredeForm.h"
#include "masters/forms/FelderForm.h"
#include "masters/forms/FreifelderForm.h"
#include "masters/forms/Kdzusatz2Form.h"
#include "masters/forms/KreditlimitFenster.h"
#include "masters/forms/StatiForm.h"
#include "schema/PostalBlockFill.h"
#include "ui/base/Zusatzfelder.h"
#include "frame/nav/MenuBaum.h"
#include "navigator/services/Hauptliste.h"
#include "navigator/services/StartForm.h"

#include <QDir>

namespace mivo::app {

void registerAddressForms() {
    registerCatalogueForm<masters::AnredeForm>(QStringLiteral("anrede"));  // anrede(nid, nkat)
    // adresse(nadrid or vCard path, nkat, nparent, lpersonal, nzentrale, nMotorId)
    nav::registerEntryForm(QStringLiteral("adresse"), [](const nav::EntryFormCall& call) {
        masters::AdresseAufruf aufruf;
        const QVariant erstes = call.args.value(0);
        bool zahl = false;
        aufruf.nadrid = erstes.toLongLong(&zahl);
        if (!zahl && erstes.typeId() == QMetaType::QString && !erstes.toString().trimmed().isEmpty())
            aufruf.vcfPfad = erstes.toString();  // a dropped vCard file
        aufruf.nkat = call.args.value(1).toLongLong();
        aufruf.nparent = call.args.value(2).toLongLong();
        aufruf.lpersonal = call.args.value(3).toBool();
        aufruf.nzentrale = call.args.value(4).toLongLong();
        aufruf.nMotorId = call.args.value(5).toLongLong();
        const int typ = aufruf.lpersonal ? 501 : frame::appContext().nav.akt_ntyp == 1001 ? 1001 : masters::AdresseForm::kTyp;
        frame::NavContext& nav = frame::appContext().nav;
        const bool readOnlyBefore = nav.lreadonly;
        nav.lreadonly = readOnlyBefore || call.readOnly;
        auto form = std::make_unique<masters::AdresseForm>(entryFormSetup(QStringLiteral("adresse"), typ), aufruf);
        nav.lreadonly = readOnlyBefore;
        return showEntryForm(std::move(form), call.modal);
    });
    // stati(): always modal
    nav::registerEntryForm(QStringLiteral("stati"), [](const nav::EntryFormCall&) {
        const ui::FormSetup setup = entryFormSetup(QStringLiteral("stati"), 0);
        return showEntryForm(std::make_unique<masters::StatiForm>(setup), true);
    });
    // adrsuch(): the address search, a window of its own.
    nav::registerEntryForm(QStringLiteral("adrsuch"), [](const nav::EntryFormCall&) {
        return showEntryForm(std::make_unique<masters::AdressSucheDialog>(entryFormSetup(QStringLiteral("adrsuch"), 0)), false);
    });
    // Tessavorn(aid_export): the chosen addresses' ids as a list; always modal. The further
    // tables come from the registry row of addresses. From the menu, without a list, the
    // addresses ticked in the main window's address list are the chosen ones.
    nav::registerEntryForm(QStringLiteral("Tessavorn"), [](const nav::EntryFormCall& call) {
        QVector<qint64> aid;
        for (const QVariant& id : call.args.value(0).toList())
            aid << id.toLongLong();
        if (call.args.isEmpty() && frame::appContext().nav.akt_ntyp == masters::AdresseForm::kTyp)
            aid = navigator::hauptlisteMarkiert();
        if (aid.isEmpty()) {
            frame::basemsgbox(QStringLiteral("Bitte markieren Sie in der Adressliste die Adressen, die übergeben werden sollen."),
                              frame::IconInformation);
            return false;
        }
        QStringList weitere;
        const QString registry = QDir(frame::appContext().paths.cdefpath).filePath(QStringLiteral("menu/menubaum.csv"));
        for (const nav::MenuBaumRow& row : nav::readMenuBaum(registry).rows)
            if (row.nstatus == masters::AdresseForm::kTyp && weitere.isEmpty())
                weitere = row.weitere;
        masters::AdressTransferForm form(aid, weitere);
        form.exec();
        return true;
    });
    // The update's offer to build missing postal blocks.
    schema::setPostalBlockFill([](db::Database& db) { masters::fehlendeAnschriftenErgaenzen(db); });
    // The credit-limit check's busy pointer and window `limit`.
    static masters::WidgetLimitWindow limitWindow;
    masters::setLimitWindow(&limitWindow);
    // felder(nid, nkat): the type of a new definition comes from akt_ntyp.
    nav::registerEntryForm(QStringLiteral("felder"), [](const nav::EntryFormCall& call) {
        const ui::FormSetup setup = entryFormSetup(QStringLiteral("felder"), frame::appContext().nav.akt_ntyp);
        return showEntryForm(std::make_unique<masters::FelderForm>(setup, call.args.value(0).toLongLong(),
                                                                   call.args.value(1).toLongLong()),
                             call.modal);
    });
    // kdzusatz2(ntyp, lstatus): always modal.
    nav::registerEntryForm(QStringLiteral("kdzusatz2"), [](const nav::EntryFormCall& call) {
        const ui::FormSetup setup = entryFormSetup(QStringLiteral("kdzusatz2"), 0);
        return showEntryForm(
            std::make_unique<masters::Kdzusatz2Form>(setup, call.args.value(0).toInt(), call.args.value(1).toBool()), true);
    });
    // freifelder(adressen): the marked addresses' ids as a list; always modal.
    nav::registerEntryForm(QStringLiteral("freifelder"), [](const nav::EntryFormCall& call) {
        QVector<qint64> adressen;
        for (const QVariant& id : call.args.value(0).toList())
            adressen << id.toLongLong();
        const ui::FormSetup setup = entryFormSetup(QStringLiteral("freifelder"), 1);
        return showEntryForm(std::make_unique<masters::FreifelderForm>(setup, adressen), true);
    });
    // "Neuer Eintrag" of the custom-field panels: a new definition of the panel's type.
    ui::Zusatzfelder::setDefinitionOpener([](int type) {
        frame::NavContext& nav = frame::appContext().nav;
        const int before = nav.akt_ntyp;
        nav.akt_ntyp = type;
        nav::openEntryForm({QStringLiteral("felder"), {0, 0}, true, false});
        nav.akt_ntyp = before;
    });
}

}  // namespace mivo::app
