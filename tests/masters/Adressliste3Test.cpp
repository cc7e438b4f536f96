// The address list with open values: the ticked rows of the main list, each with the check's
// sums, through the shipped layout and the report runner; on each engine.
#include "frame/dialogs/ScriptedMessageService.h"
#include "masters/Adressliste3.h"
#include "masters/LimitWindow.h"
#include "platform/db/DataSession.h"
#include "schema/Fields.h"
#include "tests/masters/LimitFixture.h"
#include "tests/output/RecordingServices.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace mivo;
using namespace mivo::test::limits;
namespace O = mivo::fields::auftrag;

namespace {

// Logical and integer columns leave the width at 0; the character columns of the list pass theirs.
db::FieldMeta meta(const char* name, db::FieldType type, int width = 0) {
    db::FieldMeta f;
    f.name = QString::fromLatin1(name);
    f.type = type;
    f.width = width;
    return f;
}

class Adressliste3Test : public ::testing::TestWithParam<db::Engine> {
protected:
    Adressliste3Test() {
        // The shipped layouts lie in reports/ of the source tree, as in the program folder.
        context.programFolder = QStringLiteral(MIVO_SOURCE_DIR);
        // A fixed day keeps the result independent of the date on which the tests run.
        env.today = QDate(2026, 3, 2);
        env.settings.nolimit = true;  // no effect without the window
    }
    // The main list: auswahl, the address columns of the list and interne_id.
    db::Cursor& list() {
        using T = db::FieldType;
        return session.createCursor(QStringLiteral("curerg"),
                                    {meta("auswahl", T::Logical), meta("adr_ckdnr", T::Character, 10),
                                     meta("firma", T::Character, 50), meta("adr_cplz", T::Character, 10),
                                     meta("adr_cort", T::Character, 50), meta("aufbestand", T::Character, 10),
                                     meta("interne_id", T::Integer)});
    }
    // Postcode and town are the same in each row and are expected in print as one text, "12345
    // Musterstadt". The "alt" in aufbestand is a marker: the printed list has a sum under that
    // column name, so the marker must not show up in the output.
    void row(db::Cursor& c, bool ticked, const char* number, const char* firm, qint64 id) {
        c.append();
        c.setValue(QStringLiteral("auswahl"), db::Value(ticked));
        c.setValue(QStringLiteral("adr_ckdnr"), db::Value(number));
        c.setValue(QStringLiteral("firma"), db::Value(firm));
        c.setValue(QStringLiteral("adr_cplz"), db::Value("12345"));
        c.setValue(QStringLiteral("adr_cort"), db::Value("Musterstadt"));
        c.setValue(QStringLiteral("aufbestand"), db::Value("alt"));
        c.setValue(QStringLiteral("interne_id"), db::Value(id));
    }

    // The order of these members matters: the session is built from the tenant's database, so the
    // tenant must be constructed before it and destroyed after it.
    LimitTenant tenant{GetParam()};
    db::DataSession session{tenant.db()};
    // Neither the message service nor the outputs are passed to adressliste3, yet the tests read
    // from them what was shown and previewed, so both must exist before it is called.
    frame::ScriptedMessageService messages;
    test::RecordingOutputs outputs;
    output::PrintContext context;
    masters::LimitEnvironment env;
};

}  // namespace

TEST_P(Adressliste3Test, PrintsTheTickedAddressesWithTheirOpenValues) {
    LimitDocuments f(tenant.db());
    const qint64 owing = f.address(1000);
    // The expected sums fit these figures: 10 less 4 at 100 gives 600,00, 4 less 1 at 100 gives
    // 300,00, and the last document brings its own 200,00. The id p ties the two later positions
    // to the first one.
    const qint64 p = f.position(f.document(owing, 11, 1000), 10, 100);
    f.position(f.document(owing, 14, 400), 4, 100, p);
    f.position(f.document(owing, 13, 200), 1, 100, p);
    const qint64 notTicked = f.address(1000);
    // The amount 777 occurs nowhere else, so finding it in the print would prove that an unticked
    // address was included.
    f.document(notTicked, 13, 777);
    const qint64 clean = f.address(0);

    db::Cursor& curerg = list();
    row(curerg, true, "K-1", "Schuldner GmbH", owing);
    row(curerg, false, "K-2", "Nicht gewählt AG", notTicked);
    row(curerg, true, "K-3", "Ohne Belege KG", clean);
    output::ReportArgs print;
    // The caller's report name must have no influence; the list is expected in its usual layout
    // all the same.
    print.creport = QStringLiteral("nicht benutzt");
    masters::adressliste3(curerg, tenant.db(), env, context, print);

    EXPECT_TRUE(messages.shown().empty()) << messages.shownTexts().join(u'\n').toStdString();
    ASSERT_EQ(outputs.previews.size(), 1u);
    const QString& dump = outputs.previews.front();
    // The closing line counts the ticked addresses only, 2 of the 3 rows. Amounts are searched
    // with their quotes so that a whole field has to match.
    for (const char* shown : {"\"K-1\"", "\"Schuldner GmbH\"", "\"12345 Musterstadt\"", "\"600,00\"", "\"300,00\"",
                              "\"200,00\"", "\"K-3\"", "\"Summe über 2 Adressen\""})
        EXPECT_TRUE(dump.contains(QString::fromUtf8(shown))) << shown << "\n" << dump.toStdString();
    EXPECT_FALSE(dump.contains(QStringLiteral("K-2")));
    EXPECT_FALSE(dump.contains(QStringLiteral("777")));
    EXPECT_FALSE(dump.contains(QStringLiteral("alt"))) << "the list's own column of that name yields to the sum";
    // One zero for each of the three sums of K-3. Without the quotes the search would also hit the
    // end of "600,00" and the other amounts.
    EXPECT_EQ(dump.count(QStringLiteral("\"0,00\"")), 3) << "the clean address";
}

TEST_P(Adressliste3Test, AUserWhoMayNotSeePricesGetsTheListWithoutAmounts) {
    LimitDocuments f(tenant.db());
    const qint64 owing = f.address(1000);
    // The same document prints as 200,00 in the test above, so its absence here comes from the
    // price flag and not from missing data.
    f.document(owing, 13, 200);
    db::Cursor& curerg = list();
    row(curerg, true, "K-1", "Schuldner GmbH", owing);
    context.ldarfnichtpreis = true;
    masters::adressliste3(curerg, tenant.db(), env, context, {});
    ASSERT_EQ(outputs.previews.size(), 1u);
    EXPECT_TRUE(outputs.previews.front().contains(QStringLiteral("\"Schuldner GmbH\"")));
    EXPECT_FALSE(outputs.previews.front().contains(QStringLiteral("200,00")));
}

TEST_P(Adressliste3Test, WithoutATickedRowItSaysSoAndPrintsNothing) {
    db::Cursor& curerg = list();
    row(curerg, false, "K-1", "Schuldner GmbH", 1);
    masters::adressliste3(curerg, tenant.db(), env, context, {});
    // Comparing the whole list also proves that no second message follows. The id 1 needs no
    // stored address, as the row is not ticked.
    EXPECT_EQ(messages.shownTexts(), QStringList{QStringLiteral("Es ist keine Adresse ausgewählt.")});
    EXPECT_TRUE(outputs.previews.empty());
}

INSTANTIATE_TEST_SUITE_P(Engines, Adressliste3Test, ::testing::ValuesIn(test::engines()), test::EngineParamName());
