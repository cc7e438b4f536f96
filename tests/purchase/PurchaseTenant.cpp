#include "tests/purchase/PurchaseTenant.h"

#include "frame/core/AppContext.h"
#include "tests/support/SchemaTables.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <map>

namespace mivo::test {

namespace {
const char* const kTables[] = {"artikel",        "artlager",        "lagerplatz",   "lagerpl2",  "lagerbewegungen",
                               "fehlerprotokoll", "bestell",        "bestelldetails", "auftragbestell", "journal",
                               "adresse",        "person",          "auftrag",      "auftragdetail", "adtzusatz",
                               "stueckliste",    "histuser",        "loeschprotokoll", "aenderung_katzuordnung",
                               "schluesselmarke", "mengeneinheit",  "skonto",       "auftragzusatz", "artlief",
                               "waehrung", "anschrift", "serials", "teillieferungen", "materf", "eingangsrg", "nummern", "ntabelle", "kategorien", "sperren", "katzuordnung",
                               "texte", "textelng", "umsatzsteuer", "posgruppen", "konten", "kostst", "eingangsrg_bestell", "sprachen", "skontolng", "aufgaben",
                               "zeugnis", "stubestell", "feiertag", "artikel_vpe", "verpackungseinheiten", "stugrp"};

std::map<db::Engine, std::unique_ptr<PurchaseTenant>>& tenants() {
    static std::map<db::Engine, std::unique_ptr<PurchaseTenant>> all;
    return all;
}
// The global settings file lives in the data folder: one of this process's own, so that test
// processes run side by side do not read each other's switches.
struct Cleanup : ::testing::Environment {
    QTemporaryDir data;
    void SetUp() override {
        frame::AppContext& ctx = frame::appContext();
        ctx.paths.cdatapath = data.path();
        ctx.paths.cmivoglobini.clear();
    }
    void TearDown() override { tenants().clear(); }
};
const bool registered = (::testing::AddGlobalTestEnvironment(new Cleanup), true);
}  // namespace

PurchaseTenant::PurchaseTenant(db::Engine engine) : scratch_(engine) {
    db_ = scratch_.connect();
    QStringList names;
    for (const char* name : kTables)
        names << QString::fromLatin1(name);
    createSchemaTables(*db_, names);
}

PurchaseTenant& PurchaseTenant::forEngine(db::Engine engine) {
    (void)registered;
    auto& slot = tenants()[engine];
    if (!slot)
        slot.reset(new PurchaseTenant(engine));
    for (const char* name : kTables)
        slot->db().exec(QStringLiteral("DELETE FROM %1").arg(db::Database::quote(QString::fromLatin1(name))));
    return *slot;
}

}  // namespace mivo::test
