// The price classes' grid on both engines: a new row gets its own key, OK stores the rows, a
// deleted row is gone after OK, and cancel after a change keeps the table as it was.
#include "exchange/forms/PreisklassenForm.h"
#include "frame/core/AppContext.h"
#include "frame/core/LocalSettings.h"
#include "frame/dialogs/ScriptedMessageService.h"
#include "platform/db/Cursor.h"
#include "platform/db/Decimal.h"
#include "platform/db/DataSession.h"
#include "platform/db/LiveRows.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"
#include "tests/exchange/cad/LogikalAttrappe.h"
#include "tests/exchange/cad/LogikalFixture.h"

#include <QSqlQuery>
#include <QTemporaryDir>

using namespace mivo;
using namespace mivo::exchange::forms;

namespace {

QString u8(const char* t) { return QString::fromUtf8(t); }
namespace P = fields::preisklassen;

class Preisklassen : public ::testing::TestWithParam<db::Engine> {
protected:
    Preisklassen() : db(test::LogikalTenant::forEngine(GetParam()).db()) {
        settings = frame::LocalSettings::open(ordner.filePath(u8("settings.db")));
        frame::appContext().services.localSettings = settings.get();
        ordnerVorher = frame::appContext().paths.cdefpath;
        frame::appContext().paths.cdefpath = ordner.path();
    }
    ~Preisklassen() override {
        frame::appContext().paths.cdefpath = ordnerVorher;
        frame::appContext().services.localSettings = nullptr;
    }
    std::unique_ptr<PreisklassenForm> fenster() {
        ui::FormSetup s;
        s.database = &db;
        s.formName = u8("preisklassen");
        return std::make_unique<PreisklassenForm>(s);
    }
    QStringList namen() {
        QStringList n;
        for (QSqlQuery q = db.exec(db::sqlText(u"SELECT {} FROM {} WHERE ", P::prk_cbez, P::kTable) + db::liveRows(db) +
                                   db::sqlText(u" ORDER BY {}", P::prk_cbez));
             q.next();)
            n << q.value(0).toString().trimmed();
        return n;
    }
    void neu(PreisklassenForm& f, const char* name, const char* rabatt) {
        f.neu();
        db::Cursor& c = *f.session().cursor(u8(P::kTable));
        c.setValue(u8(P::prk_cbez), db::Value(u8(name)));
        c.setValue(u8(P::prk_nrab), db::Value(db::Decimal::parse(u8(rabatt)).value()));
    }

    db::Database& db;
    QTemporaryDir ordner;
    std::unique_ptr<frame::LocalSettings> settings;
    QString ordnerVorher;
    frame::ScriptedMessageService meldungen;
};

}  // namespace

TEST_P(Preisklassen, NewRowsAreStoredOnOkAndADeletedOneIsGone) {
    auto f = fenster();
    ASSERT_TRUE(f->geoeffnet());
    EXPECT_EQ(f->windowTitle(), u8("Preisklassen"));
    neu(*f, "Eloxal", "12.50");
    neu(*f, "Pulver", "5");
    ASSERT_TRUE(f->okClick());
    EXPECT_EQ(namen(), (QStringList{u8("Eloxal"), u8("Pulver")}));
    const qint64 eins = db.scalar(db::sqlText(u"SELECT MIN({}) FROM {}", P::prk_nid, P::kTable)).toLongLong();
    EXPECT_GT(eins, 0);
    EXPECT_EQ(db.scalar(db::sqlText(u"SELECT COUNT(DISTINCT {}) FROM {}", P::prk_nid, P::kTable)).toInt(), 2);

    auto zweites = fenster();
    db::Cursor& c = *zweites->session().cursor(u8(P::kTable));
    ASSERT_EQ(c.rowCount(), 2);
    for (int r = 0; r < c.rowCount(); ++r)
        if (c.go(r) && c.value(u8(P::prk_cbez)).toString().trimmed() == u8("Eloxal"))
            break;
    zweites->loeschen();
    ASSERT_TRUE(zweites->okClick());
    EXPECT_EQ(namen(), QStringList{u8("Pulver")});
}

TEST_P(Preisklassen, CancelAfterAChangeKeepsTheTable) {
    auto f = fenster();
    neu(*f, "Eloxal", "1");
    meldungen.answerMessage(frame::ResultYes);
    EXPECT_TRUE(f->cancelClick());
    EXPECT_TRUE(namen().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Engines, Preisklassen, ::testing::ValuesIn(mivo::test::engines()), mivo::test::EngineParamName());
