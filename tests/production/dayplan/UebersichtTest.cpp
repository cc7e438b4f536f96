// The result grid: headers without the id column, the case-folded search over character
// columns only, plain text with brackets and quotes, the sums grid and the double click.
#include "frame/nav/EntryForms.h"
#include "frame/nav/MenuBaum.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "production/dayplan/Uebersicht.h"
#include "production/dayplan/forms/UebersichtForm.h"
#include "tests/production/weekplan/WochenplanTenant.h"

#include <QTableWidget>

namespace mivo::test {
namespace {

namespace dp = production::dayplan;

class Uebersicht : public WochenplanTenant {
public:
    db::Cursor& ergebnis(db::DataSession& ses) {
        db::Cursor& c = ses.createCursor(s("curstat"), {{s("nummer"), db::FieldType::Character, 20},
                                                        {s("betrag"), db::FieldType::Numeric, 12, 2},
                                                        {s("kunde"), db::FieldType::Character, 40},
                                                        {s("id"), db::FieldType::Integer}});
        const struct {
            const char* nummer;
            double betrag;
            const char* kunde;
            qint64 id;
        } zeilen[] = {{"RE-100", 120.5, "MÜLLER (Süd), \"Alt\"", 7}, {"RE-101", 100, "Meyer", 0}, {"RE-102", 12, "Schulz", 9}};
        for (const auto& z : zeilen) {
            c.append();
            c.setValue(s("nummer"), s(z.nummer));
            c.setValue(s("betrag"), db::Value::numeric(z.betrag, 2));
            c.setValue(s("kunde"), s(z.kunde));
            c.setValue(s("id"), z.id);
        }
        return c;
    }
};

TEST_P(Uebersicht, SearchFoldsCaseOnCharacterColumnsOnly) {
    auto ses = session();
    dp::Uebersicht u(ergebnis(*ses));
    EXPECT_EQ(u.kopf(), (QStringList{s("Nummer"), s("Betrag"), s("Kunde")}));
    const struct {
        const char* suche;
        std::vector<int> zeilen;
    } faelle[] = {{"müller", {0}}, {"(süd), \"alt\"", {0}}, {"re-10", {0, 1, 2}}, {"102", {2}}, {"12", {}}, {"", {0, 1, 2}}};
    for (const auto& f : faelle) {
        u.suchen(s(f.suche));
        EXPECT_EQ(u.zeilen(), f.zeilen) << f.suche;
    }
    u.suchen({});
    EXPECT_EQ(u.id(0), 7);
    EXPECT_EQ(u.text(0, 1), s("120,50"));
}

TEST_P(Uebersicht, DoubleClickOpensTheTypesFormAndClosingDropsTheSums) {
    auto ses = session();
    ergebnis(*ses);
    db::Cursor& summe = ses->createCursor(s("cursummen"), {{s("nummer"), db::FieldType::Character, 20},
                                                          {s("betrag"), db::FieldType::Numeric, 12, 2},
                                                          {s("kunde"), db::FieldType::Character, 40},
                                                          {s("id"), db::FieldType::Integer}});
    summe.append();
    summe.setValue(s("nummer"), s("Summen"));
    std::vector<nav::MenuBaumRow> registry(2);
    registry[0].nstatus = 13;
    registry[1].nstatus = 13;
    registry[1].formular = s("auftrag");  // the invoices' form, as the navigator registry names it
    QVariantList geoeffnet;
    nav::registerEntryForm(s("auftrag"), [&](const nav::EntryFormCall& call) {
        geoeffnet << call.args;
        return true;
    });
    {
        production::dayplan::forms::UebersichtForm f(*ses, s("curstat"), 13, registry);
        ASSERT_TRUE(f.geoeffnet());
        EXPECT_EQ(f.liste->columnCount(), 3);
        EXPECT_FALSE(f.summen->isHidden());
        EXPECT_EQ(f.summen->item(0, 0)->text(), s("Summen"));
        EXPECT_TRUE(f.oeffnen(0));
        EXPECT_FALSE(f.oeffnen(1));  // id 0
        f.schliessen();
    }
    EXPECT_EQ(geoeffnet, QVariantList{7});
    EXPECT_FALSE(ses->isOpen(s("cursummen")));
    {
        production::dayplan::forms::UebersichtForm ohne(*ses, s("curstat"), 0, registry);
        EXPECT_TRUE(ohne.summen->isHidden());
        EXPECT_FALSE(ohne.oeffnen(0));  // no type code
    }
    EXPECT_EQ(dp::uebersichtFormular(registry, 14), QString());
    nav::unregisterEntryForm(s("auftrag"));
}

INSTANTIATE_TEST_SUITE_P(Engines, Uebersicht, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
