#pragma once
// Purchase documents made and merged from list rows on both engines: one database per engine
// with the purchasing tables and every table that points at a purchase position or document,
// the folder picker and the supplier picker answering as a user would, the document form
// recording what it is asked to open.
#include "frame/core/AppContext.h"
#include "frame/dialogs/ScriptedMessageService.h"
#include "frame/nav/EntryForms.h"
#include "frame/nav/Subsystems.h"
#include "platform/db/CommitPipeline.h"
#include "platform/db/DataSession.h"
#include "platform/db/DbError.h"
#include "schema/Fields.h"
#include "tests/stock/StockFixture.h"
#include "tests/support/SchemaTables.h"
#include "tests/support/TestDatabases.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace mivo::test {

inline QString u8(const char* text) { return QString::fromUtf8(text); }

class FromListTenant {
public:
    static FromListTenant& forEngine(db::Engine engine) {
        (void)registered;
        auto& slot = all()[engine];
        if (!slot)
            slot.reset(new FromListTenant(engine));
        for (const char* name : tables())
            slot->db_->exec(QStringLiteral("DELETE FROM %1").arg(db::Database::quote(QString::fromLatin1(name))));
        return *slot;
    }
    db::Database& db() { return *db_; }
    const ScratchDatabase& scratch() const { return scratch_; }

private:
    static std::map<db::Engine, std::unique_ptr<FromListTenant>>& all() {
        static std::map<db::Engine, std::unique_ptr<FromListTenant>> tenants;
        return tenants;
    }
    // The databases go before the program's statics do.
    struct Ende : ::testing::Environment {
        void TearDown() override { all().clear(); }
    };
    static inline const bool registered = (::testing::AddGlobalTestEnvironment(new Ende), true);
    static std::vector<const char*> tables() {
        return {"artikel", "artlager", "artlief", "lagerplatz", "lagerbewegungen", "bestell", "bestelldetails", "auftragbestell", "adresse",
                "anschrift", "person", "auftrag", "auftragdetail", "adtzusatz", "stueckliste", "stubestell", "materf", "teillieferungen",
                "zeugnis", "serials", "notizen", "eingangsrg", "eingangsrg_bestell", "aufgaben", "planung", "kategorien", "katzuordnung",
                "aenderung_katzuordnung", "nummern", "ntabelle", "sperren", "histuser", "loeschprotokoll", "journal", "mengeneinheit",
                "skonto", "skontolng", "sprachen", "texte", "textelng", "waehrung", "umsatzsteuer", "feiertag", "schluesselmarke"};
    }
    explicit FromListTenant(db::Engine engine) : scratch_(engine) {
        db_ = scratch_.connect();
        QStringList names;
        for (const char* name : tables())
            names << QString::fromLatin1(name);
        createSchemaTables(*db_, names);
    }
    ScratchDatabase scratch_;
    std::unique_ptr<db::Database> db_;
};

// Fails the n-th new row of a table, as a refused write would.
class FailingInsert : public db::CommitHook {
public:
    FailingInsert(const char* table, int nth) : table_(QString::fromUtf8(table)), nth_(nth) {}
    void beforeWrite(db::RowChange& c, db::CommitContext&) override {
        if (c.kind == db::RowChangeKind::Inserted && c.table->name == table_ && ++seen_ == nth_)
            throw db::DbError(db::DbErrorKind::Constraint, QStringLiteral("abgelehnt"));
    }

private:
    QString table_;
    int nth_;
    int seen_ = 0;
};

class FromListFixture : public ::testing::TestWithParam<db::Engine> {
protected:
    void SetUp() override {
        qputenv("MIVO_SHIPPED_DATA_DIR", QByteArrayLiteral(MIVO_SHIPPED_TABLES));
        tenant = &FromListTenant::forEngine(GetParam());
        f = std::make_unique<StockFixture>(tenant->db());
        frame::AppContext& ctx = frame::appContext();
        saved = ctx.nav;
        ctx.paths.cdatapath = data.path();
        ctx.paths.cmivoglobini.clear();
        ctx.tenant.database = &tenant->db();
        ctx.user.nuserlogin = kUser;
        ctx.nav.akt_ckey = u8("VORHER");
        namespace N = fields::nummern;
        for (const auto& [key, maske] : {std::pair{"B1", "B-####"}, std::pair{"P1", "P-####"}})
            f->insert(N::kTable, {{N::num_ckey, u8(key)}, {N::num_cmaske, u8(maske)}, {N::num_nvon, 1}, {N::num_nbis, 9999}, {N::num_ntyp, 1}});
        nav::registerSubsystem(u8("ordner"), [this](const QVariantMap& args, QVariantMap& answer) {
            ordnerFragen.push_back(args);
            answer = ordnerAntwort;
            return true;
        });
        nav::registerSubsystem(u8("lieferantenauswahl"), [this](const QVariantMap&, QVariantMap& answer) {
            answer = {{u8("gaauswahl"), weitere}, {u8("labort"), weitere.isEmpty()}};
            return true;
        });
        nav::registerEntryForm(u8("bestell"), [this](const nav::EntryFormCall& c) {
            geoeffnet.push_back(c.args.value(0).toLongLong());
            return true;
        });
        messages = std::make_unique<frame::ScriptedMessageService>();
    }
    void TearDown() override {
        messages.reset();
        nav::registerSubsystem(u8("ordner"), {});
        nav::registerSubsystem(u8("lieferantenauswahl"), {});
        nav::unregisterEntryForm(u8("bestell"));
        frame::appContext().nav = saved;
        frame::appContext().tenant.database = nullptr;
        f.reset();
    }

    db::Database& db() { return tenant->db(); }
    db::Value wert(const char* table, qint64 id, const char* field) { return f->value(table, id, field); }
    int anzahl(const char* table, const QString& where = QStringLiteral("1 = 1"), const QVariantList& params = {}) {
        return f->count(table, where, params);
    }
    // The live rows' ids of a table matching the condition, in key order.
    std::vector<qint64> ids(const char* table, const char* idField, const QString& where, const QVariantList& params = {}) {
        QSqlQuery q = db().exec(QStringLiteral("SELECT %1 FROM %2 WHERE %3 AND row_deleted = %4 ORDER BY %1")
                                    .arg(u8(idField), db::Database::quote(u8(table)), where, db().falseLiteral()),
                                params);
        std::vector<qint64> out;
        while (q.next())
            out.push_back(q.value(0).toLongLong());
        return out;
    }
    qint64 ordner(int typ, const char* key) {
        namespace K = fields::kategorien;
        return f->insert(K::kTable, {{K::kat_ntyp, typ}, {K::kat_ctext, u8(key)}, {K::kat_ckey, u8(key)}});
    }

    static constexpr int kUser = 7;
    FromListTenant* tenant = nullptr;
    std::unique_ptr<StockFixture> f;
    std::unique_ptr<frame::ScriptedMessageService> messages;
    QTemporaryDir data;
    frame::NavContext saved;
    QVariantMap ordnerAntwort;
    std::vector<QVariantMap> ordnerFragen;
    QVariantList weitere;
    std::vector<qint64> geoeffnet;
};

}  // namespace mivo::test
