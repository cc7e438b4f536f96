// The demo tenant the program makes on its first start carries a sample firm, so that a first
// printed document has a letterhead; a tenant made with `--neuer-mandant` carries none.
#include "app/ProgramRegistration.h"
#include "frame/core/AppContext.h"
#include "frame/core/SessionOptions.h"
#include "frame/core/TenantDatabase.h"
#include "output/print/Belegtexte.h"
#include "output/print/DruckKontext.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"

#include <QDir>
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
    output::print::DruckKontext kontext;
    output::print::eigeneAdresse(session, kontext);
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
                  QStringLiteral("Konto: 0532013000") + b + QStringLiteral("IBAN:DE89370400440532013000") + b +
                  QStringLiteral("BIC:COBADEFFXXX\r\n\r\n"));
    EXPECT_TRUE(fusstext(home.path(), QStringLiteral("firma"), false).isEmpty()) << "a firm's own tenant starts without sample data";
}

}  // namespace
}  // namespace mivo
