// The demo tenant the program makes on its first start carries a sample firm, so that a first
// printed document has a letterhead; a tenant made with `--neuer-mandant` carries none.
#include "app/ProgramRegistration.h"
#include "frame/core/AppContext.h"
#include "frame/core/GlobalSettings.h"
#include "frame/core/SessionOptions.h"
#include "frame/core/TenantDatabase.h"
#include "sales/print/Belegtexte.h"
#include "sales/print/DruckKontext.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "tests/navigator/lists/ListFixture.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os) { *os << s.toStdString(); }

namespace mivo {
namespace {

QString fusstext(const QString& parent, const QString& name, bool demo) {
    const frame::NewTenantResult made = frame::createTenantFolder(parent, name, demo);
    EXPECT_TRUE(made.ok) << made.message.toStdString();
    auto db = db::Database::open(db::ConnectionInfo::sqlite(QDir(made.folder).filePath(frame::kTenantDatabaseFile)));
    frame::applySessionOptions(*db, {});
    db::DataSession session(*db);
    sales::print::DruckKontext kontext;
    sales::print::eigeneAdresse(session, kontext);
    return kontext.print.fusstext;
}

TEST(DemoTenant, TheSampleFirmGivesTheLetterheadItsLines) {
    app::registerProgram();
    frame::ScopedAppContext context;
    QTemporaryDir home;
    const QString b = QStringLiteral(" \u2022 ");
    EXPECT_EQ(fusstext(home.path(), QStringLiteral("demo"), true),
              QStringLiteral("Metallbau Muster GmbH") + b + QStringLiteral("Industriestraße 12") + b + QStringLiteral("70173 Stuttgart") + b +
                  QStringLiteral("Telefon: 0711 123456-0") + b + QStringLiteral("Fax: 0711 123456-99\r\nBanken: Musterbank Stuttgart") + b + QStringLiteral("BLZ 370 400 44") + b +
                  QStringLiteral("Konto: 0532013000") + b + QStringLiteral("IBAN: DE89370400440532013000") + b +
                  QStringLiteral("BIC: COBADEFFXXX\r\n\r\n"));
    EXPECT_TRUE(fusstext(home.path(), QStringLiteral("firma"), false).isEmpty()) << "a firm's own tenant starts without sample data";
}

// What a new user meets first: "Drucken" opens the print dialog (`druckabfrage` not "0") with the
// letterhead ticked (`kopffuss` "1"), read from the tenant's settings file as the start finds
// it, and the address list shows the sample supplier and the sample firm under "Firma". A firm's
// own tenant keeps the defaults: straight to the preview, no letterhead, no rows.
TEST(DemoTenant, FirstPrintOpensTheDialogWithLetterheadAndTheFirmIsListed) {
    app::registerProgram();
    QTemporaryDir home;
    const struct {
        const char* name;
        bool demo;
        const char* druckabfrage;
        const char* kopffuss;
        QStringList firmen;
    } faelle[] = {{"demo", true, "1", "1", {QStringLiteral("Stahlgroßhandel Becker GmbH"), QStringLiteral("Metallbau Muster GmbH")}},
                  {"firma", false, "0", "0", {}}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        frame::ScopedAppContext context;
        const frame::NewTenantResult made = frame::createTenantFolder(home.path(), QString::fromUtf8(f.name), f.demo);
        ASSERT_TRUE(made.ok) << made.message.toStdString();
        const QString eigene = QDir(made.folder).filePath(QStringLiteral("mivoglob.ini"));
        frame::appContext().paths.cmivoglobini = QFileInfo::exists(eigene) ? eigene : home.filePath(QStringLiteral("mivoglob.ini"));
        EXPECT_EQ(frame::getglobsetting(QStringLiteral("druckabfrage"), QStringLiteral("0")), QString::fromUtf8(f.druckabfrage));
        EXPECT_EQ(frame::getglobsetting(QStringLiteral("kopffuss"), QStringLiteral("0")), QString::fromUtf8(f.kopffuss));
        auto db = db::Database::open(db::ConnectionInfo::sqlite(QDir(made.folder).filePath(frame::kTenantDatabaseFile)));
        frame::applySessionOptions(*db, {});
        const navigator::lists::ResultSet rows = test::runList(test::request(*db, 1, QStringLiteral("adresse"), QStringLiteral("adr_nid")));
        const int firma = rows.column(QStringLiteral("firma"));
        ASSERT_GE(firma, 0);
        QStringList gelistet;
        for (int r = 0; r < rows.rowCount(); ++r)
            gelistet << rows.value(r, firma).toString().trimmed();
        EXPECT_EQ(gelistet, f.firmen);
    }
}

}  // namespace
}  // namespace mivo
