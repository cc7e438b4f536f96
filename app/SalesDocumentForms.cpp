#include "app/SalesDocumentForms.h"

#include "app/EntryFormSetup.h"
#include "frame/core/AppContext.h"
#include "frame/dialogs/MessageService.h"
#include "frame/nav/Subsystems.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "sales/documents/Rabattanfragen.h"
#include "sales/documents/editor/BelegOeffnen.h"
#include "sales/documents/editor/BelegformDienste.h"
#include "sales/documents/editor/KapaSpeichern.h"
#include "sales/documents/forms/AuftragForm.h"
#include "sales/documents/forms/BaseSqlAussen.h"
#include "sales/documents/forms/BelegBildSeite.h"
#include "sales/documents/forms/BelegNotizenSeite.h"
#include "ui/base/entryparts/LookupRegistry.h"

#include <QApplication>

#include <map>
#include <set>

namespace mivo::app {

void registerSalesDocumentForms() {
    // The reminder timer's round over the open discount requests.
    nav::registerSubsystem(QStringLiteral("Rabattanfragen"), [](const QVariantMap&, QVariantMap&) {
        const frame::AppContext& ctx = frame::appContext();
        if (!ctx.tenant.database)
            return false;
        // Put back for this program run, per tenant database.
        static std::map<QString, std::set<qint64>> zurueckgestellt;
        // The question box runs the event loop and the timer ticks on: one round at a time, and
        // none over a modal window the user is working in.
        static bool laeuft = false;
        if (laeuft || QApplication::activeModalWidget())
            return true;
        laeuft = true;
        try {
            sales::rabattanfragenRunde(*ctx.tenant.database, ctx.user.nuserlogin, zurueckgestellt[ctx.tenant.database->connectionInfo().describe()],
                                       QDateTime::currentDateTime());
        } catch (...) {
            laeuft = false;
            throw;
        }
        laeuft = false;
        return true;
    });
    sales::forms::registerBelegPanel(QStringLiteral("notizen"), [](sales::forms::BelegSeitenKontext& k, QWidget* parent) {
        return static_cast<sales::forms::BelegSeite*>(new sales::forms::BelegNotizenSeite(k, parent));
    });
    sales::forms::registerBelegPanel(QStringLiteral("bild"), [](sales::forms::BelegSeitenKontext& k, QWidget* parent) {
        return static_cast<sales::forms::BelegSeite*>(new sales::forms::BelegBildSeite(k, parent));
    });
    nav::registerEntryForm(QStringLiteral("auftrag"), [](const nav::EntryFormCall& call) {
        const std::optional<sales::BelegAufruf> aufruf = sales::belegAufruf(call.args);
        if (!aufruf)
            return false;  // told by the argument check; nothing opened
        db::Database* tenant = frame::appContext().tenant.database;
        if (!tenant)
            return false;
        // The caller's read-only wish holds for this opening only.
        frame::NavContext& nav = frame::appContext().nav;
        const bool readOnlyBefore = nav.lreadonly;
        nav.lreadonly = readOnlyBefore || call.readOnly;
        auto form = std::make_unique<sales::forms::AuftragForm>(
            entryFormSetup(QStringLiteral("auftrag"), sales::forms::AuftragForm::kTyp), *tenant, *aufruf);
        nav.lreadonly = readOnlyBefore;
        // A labour-leasing document opened its own form instead.
        if (form->oeffnung() == sales::BelegOeffnung::Anderswo)
            return true;
        return showEntryForm(std::move(form), call.modal);
    });
    // The customer of a new document whose number holds the customer number: the navigator as
    // picker for addresses (type 1, subtype 1); -1 when cancelled or when there is no picker.
    sales::BelegformDienste dienste = sales::belegformDienste();
    dienste.kapaSpeichern = [](sales::SalesDocument& doc) {
        if (db::Cursor* grid = doc.session().cursor(QStringLiteral("curkapauf")))
            sales::kapaSpeichern(doc.session(), doc.aufnid, *grid, doc.kapaWochen);
    };
    dienste.adresseWaehlen = [](sales::SalesDocument&) -> qint64 {
        ui::LookupPickRequest request;
        request.ntype = 1;
        request.subtype = 1;
        const std::optional<ui::LookupPick> pick = ui::navigatorPick(request, QStringLiteral("Adressauswahl"));
        return pick && pick->id > 0 ? pick->id : -1;
    };
    // The outside production database of OK's project number, over ODBC.
    dienste.aussenSql = [](db::DataSession& session) -> std::unique_ptr<sales::AussenSql> {
        return std::make_unique<sales::forms::BaseSqlAussen>(session);
    };
    sales::setBelegformDienste(std::move(dienste));
}

}  // namespace mivo::app
