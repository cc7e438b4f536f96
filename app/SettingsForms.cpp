#include "app/SettingsForms.h"

#include "app/EntryFormSetup.h"
#include "frame/core/AppContext.h"
#include "frame/core/GlobalSettings.h"
#include "frame/nav/MenuBaum.h"
#include "frame/rights/Rights.h"
#include "masters/settings/Ressourcenpruefung.h"
#include "masters/settings/forms/EinstellungenForm.h"
#include "masters/settings/forms/SyseinstForm.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"
#include "stock/StockSettings.h"
#include "navigator/entries/EntryDelete.h"
#include "navigator/services/StartForm.h"

#include <QDir>
#include <QSqlQuery>

namespace mivo::app {

namespace {

namespace P = mivo::fields::person;

constexpr int kPersonTyp = 8;

// Machines and vehicles are person records: they go by the rules of the navigator's delete of
// persons, which keeps day plans and bookings from pointing at nothing.
std::vector<qint64> ressourcenLoeschen(db::Database& db, const std::vector<qint64>& ids) {
    const nav::MenuBaumLoad registry =
        nav::readMenuBaum(QDir(frame::appContext().paths.cdefpath).filePath(QStringLiteral("menu/menubaum.csv")));
    const nav::MenuBaumRow* row = nav::findType(registry.rows, kPersonTyp);
    navigator::DeleteRequest r;
    r.listType = kPersonTyp;
    r.table = row ? row->table : QString::fromUtf8(P::kTable);
    r.keyField = row && !row->katfield.isEmpty() ? row->katfield : QString::fromUtf8(P::per_nid);
    r.rightsKey = row ? row->key : QStringLiteral("PER");
    r.weitere = row ? row->weitere : QStringList();
    r.ids = ids;
    r.confirmed = true;  // the settings asked already; each refused one is named at the end
    r.fibu = frame::getglobsetting(QStringLiteral("Fibu"), QStringLiteral("0")).toInt();
    r.stockSettings = stock::readPostingSettings();
    r.berechtigung = [](const QString& key, int right) { return frame::berechtigung(key, right); };
    navigator::eintragLoeschen(db, r, frame::appContext().user.nuserlogin);
    std::vector<qint64> uebrig;
    for (qint64 id : ids)
        if (db.scalar(db::sqlText(u"SELECT COUNT(*) FROM {} WHERE {} = ? AND row_deleted = %1", P::kTable, P::per_nid)
                          .arg(db.falseLiteral()),
                      {id})
                .toInt() > 0)
            uebrig.push_back(id);
    return uebrig;
}

}  // namespace

void registerSettingsForms() {
    nav::registerEntryForm(QStringLiteral("syseinst"), [](const nav::EntryFormCall& call) {
        return showEntryForm(std::make_unique<masters::settings::forms::SyseinstForm>(listDialogSetup(QStringLiteral("syseinst"), 0)),
                             call.modal);
    });
    nav::registerEntryForm(QStringLiteral("einstellungen"), [](const nav::EntryFormCall& call) {
        return showEntryForm(
            std::make_unique<masters::settings::forms::EinstellungenForm>(listDialogSetup(QStringLiteral("einstellungen"), 0)),
            call.modal);
    });
    masters::settings::setRessourcenLoeschen(ressourcenLoeschen);
}

}  // namespace mivo::app
