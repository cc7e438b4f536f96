/*
 * Gives each test, per database engine, a scratch database, an application context and a temporary
 * program folder, so that lists of print definitions can be built under known conditions. SetUp
 * creates the tables and points the context at database, folder and settings. The helpers then add
 * definitions, layout files, an order or a denied right, and `liste` reads the outcome through a
 * session of its own. Template folders, shipped definitions and rights are held outside the
 * fixture and set through free functions, so TearDown resets them for the next test.
 */
#pragma once

#include "frame/core/AppContext.h"
#include "frame/core/GlobalSettings.h"
#include "frame/core/LocalSettings.h"
#include "frame/data/StandardHooks.h"
#include "frame/dialogs/ScriptedMessageService.h"
#include "frame/errors/ErrorLog.h"
#include "frame/rights/Rights.h"
#include "output/Druckdefinitionen.h"
#include "sales/print/Druckliste.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "tests/support/SchemaTables.h"
#include "tests/support/TestDatabases.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QVariantMap>
#include <gtest/gtest.h>
#include <memory>

namespace mivo::test {

inline QString u8(const char* t) { return QString::fromUtf8(t); }

// A tenant with the print definition tables, a program folder with report layouts and
// template folders, and shipped definitions given as table text.
class DefinitionTenant : public ::testing::TestWithParam<db::Engine> {
protected:
    void SetUp() override {
        scratch = std::make_unique<ScratchDatabase>(GetParam());
        db = scratch->connect();
        createSchemaTables(*db, {"uausdrucke", "ausdruck_einstellungen", "druckreihenfolge", "auftrag", "auftragzusatz",
                                 "auftragdetail", "fertigungsstufe", "berechtigungen", "person", "histuser",
                                 "loeschprotokoll", "sperren", "kategorien", "katzuordnung"});
        context = std::make_unique<frame::ScopedAppContext>();
        frame::AppContext& ctx = context->context();
        // The context gets a bare pointer here, and another for the local settings below; the
        // fixture stays the owner of both objects.
        ctx.tenant.database = db.get();
        ctx.user.nuserlogin = kUser;
        ctx.paths.capplication = u8("mivo");
        ctx.paths.cdatapath = folder.filePath(u8("daten"));
        ctx.paths.cdefpath = folder.path();
        ctx.run.nsystem = 0;
        QDir(folder.path()).mkpath(u8("daten"));
        QDir(folder.path()).mkpath(u8("reports"));
        settings = frame::LocalSettings::open(folder.filePath(u8("settings.db")));
        ctx.services.localSettings = settings.get();
        frame::setErrorLogLocation(folder.filePath(u8("log")), u8("mivo"));
        // Rights read for an earlier test must not answer for this one, whose `berechtigungen`
        // table starts new.
        frame::invalidateRights();
        // Type 13 alone has a template folder; an empty name stands for none.
        sales::print::setzeVorlagenordner([](int typ) { return typ == 13 ? u8("Rechnungen") : QString(); });
        for (const char* name : {"angebot", "rechnung", "lieferschein"})
            layout(name);
    }
    // The context goes before the settings and the database it points to, and the scratch database
    // goes last, after the connection made from it.
    void TearDown() override {
        sales::print::setzeVorlagenordner({});
        output::setzeStandarddefinitionen({});
        frame::invalidateRights();
        context.reset();
        settings.reset();
        db.reset();
        scratch.reset();
    }

public:
    // Shipped definitions: the column line and then one line per definition.
    void standard(const char* lines) {
        output::setzeStandarddefinitionen(output::parseStandarddefinitionen(
            u8("nid;status;text;befehl;pos;status2;status3;crep;csystem;nart;lnowerid\n") + u8(lines), u8("ausdrucke.csv")));
    }
    // The four named columns win over equal keys in `more`, because inserting into the map
    // replaces the value.
    qint64 eigene(int status, const char* text, int pos, const char* befehl, QVariantMap more = {}) {
        more.insert(u8("status"), status);
        more.insert(u8("text"), u8(text));
        more.insert(u8("pos"), pos);
        more.insert(u8("befehl"), u8(befehl));
        return insertKeyedRow(*db, u8("uausdrucke"), u8("uau_nid"), more);
    }
    void file(const QString& relative, const QByteArray& content = "{}") {
        const QString path = folder.filePath(relative);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        // A failed assertion leaves only this helper: the test is marked as failed, but the
        // calling code runs on.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
    }
    void layout(const char* name) { file(u8("reports/") + u8(name) + u8(".report.json")); }
    void order(qint64 user, qint64 aus, qint64 uau, int place) {
        insertKeyedRow(*db, u8("druckreihenfolge"), u8("drf_nid"),
                       {{u8("drf_nperid"), user}, {u8("drf_nausid"), aus}, {u8("drf_nuauid"), uau}, {u8("drf_norder"), place}});
    }
    void deny(const QString& key, int right) {
        insertKeyedRow(*db, u8("berechtigungen"), u8("ber_nid"),
                       {{u8("ber_cobjkey"), key}, {u8("ber_nuser"), kUser}, {u8("ber_nuserg"), 0}, {u8("ber_nrecht"), right}});
        // Has to follow the insert, otherwise rights already read would hide the new row.
        frame::invalidateRights();
    }
    std::unique_ptr<db::DataSession> session(db::Database* on = nullptr) {
        auto s = std::make_unique<db::DataSession>(on ? *on : *db);
        frame::attachStandardHooks(*s, kUser);
        return s;
    }
    std::unique_ptr<db::Database> connect() {
        auto other = scratch->connect();
        // The second connection takes over the catalog of the first, so both describe the tables
        // alike.
        other->setCatalog(db->catalog());
        return other;
    }
    std::vector<sales::print::Druckeintrag> liste(int typ, qint64 nid = 0, qint64 user = kUser, int art = 0) {
        sales::print::ListenAnfrage a;
        a.nstatus = typ;
        // Types 13 and 14 share a second status: `liste(13)` asks for 13 and 20000, while
        // `liste(10)` asks for 10 and 10.
        a.nstatus2 = (typ == 13 || typ == 14) ? 20000 : typ;
        a.nid = nid;
        a.nart = art;
        a.nuserlogin = user;
        auto s = session();
        return sales::print::cursorerstellen(*s, a);
    }
    // Keeps the order of the list, so a comparison checks the sequence as well as the entries.
    static QStringList texte(const std::vector<sales::print::Druckeintrag>& list) {
        QStringList out;
        for (const auto& e : list)
            out << e.text;
        return out;
    }

    std::unique_ptr<ScratchDatabase> scratch;
    std::unique_ptr<db::Database> db;
    std::unique_ptr<frame::ScopedAppContext> context;
    std::unique_ptr<frame::LocalSettings> settings;
    // Removed with the fixture, which is after TearDown has let go of the settings file inside it.
    QTemporaryDir folder;
    frame::ScriptedMessageService messages;
    // The login in the context, the user of denied rights and the default user of `liste` have to
    // be the same for a denial to show.
    static constexpr int kUser = 7;
};

}  // namespace mivo::test

