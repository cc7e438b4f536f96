#include "app/QuotaForms.h"

#include "app/EntryFormSetup.h"
#include "frame/nav/EntryForms.h"
#include "platform/db/Cursor.h"
#include "sales/documents/editor/Quoten.h"
#include "sales/documents/editor/SalesDocument.h"
#include "sales/documents/forms/BelegPanels.h"
#include "sales/positions/forms/PositionSeite.h"
#include "sales/positions/forms/PositionZeitDialog.h"
#include "sales/quotas/Belegquoten.h"
#include "sales/quotas/forms/QuotaufPanel.h"
#include "sales/quotas/forms/QuotierungDialog.h"
#include "sales/quotas/forms/QuotprozDialog.h"
#include "sales/quotas/forms/UmsatzplanSeite.h"
#include "schema/Fields.h"
#include "navigator/services/Hauptliste.h"

namespace mivo::app {

namespace {
namespace A = mivo::fields::auftrag;
QString n(const char* name) { return QString::fromUtf8(name); }
qint64 zahl(const nav::EntryFormCall& call, int i) { return call.args.value(i).toLongLong(); }
}  // namespace

void registerQuotaForms() {
    sales::forms::registerBelegPanel(QStringLiteral("quotauf"), [](sales::forms::BelegSeitenKontext& k, QWidget* parent) {
        return static_cast<sales::forms::BelegSeite*>(new sales::quotas::forms::QuotaufPanel(k, parent));
    });
    sales::forms::registerPositionSeite(QStringLiteral("auftragplan"), [](sales::forms::PositionSeitenKontext& k, QWidget* parent) {
        return static_cast<sales::forms::PositionSeite*>(new sales::quotas::forms::UmsatzplanSeite(k, parent));
    });
    sales::forms::registerBelegBefehl(QStringLiteral("Quote hinzufügen"), [](sales::forms::BelegSeitenKontext& k) {
        sales::SalesDocument& doc = k.doc;
        db::Cursor& quoten = sales::belegQuoten(doc.session(), doc.aufnid);
        sales::quotas::belegquoteHinzufuegen(quoten, doc.aufnid, doc.auftrag().value(n(A::auf_nwert)).toDecimal(),
                                             doc.auftrag().value(n(A::auf_deing)).toDate());
    });
    // quotproz(position id), from the position form's "Quoten" and the toolbar.
    nav::registerEntryForm(QStringLiteral("quotproz"), [](const nav::EntryFormCall& call) {
        return showEntryForm(std::make_unique<sales::quotas::forms::QuotprozDialog>(entryFormSetup(QStringLiteral("quotproz"), 0), zahl(call, 0)),
                             true);
    });
    // quotierung: the orders ticked in the main list.
    nav::registerEntryForm(QStringLiteral("quotierung"), [](const nav::EntryFormCall&) {
        auto dialog = std::make_unique<sales::quotas::forms::QuotierungDialog>(listDialogSetup(QStringLiteral("quotierung"), 11));
        navigator::hauptlisteUebernehmen(dialog->session());
        return showEntryForm(std::move(dialog), true);
    });
    // position_zeit(set-time id, production order, position).
    nav::registerEntryForm(QStringLiteral("position_zeit"), [](const nav::EntryFormCall& call) {
        return showEntryForm(std::make_unique<sales::forms::PositionZeitDialog>(entryFormSetup(QStringLiteral("position_zeit"), 0),
                                                                                 zahl(call, 0), zahl(call, 1), zahl(call, 2)),
                             true);
    });
}

}  // namespace mivo::app
