// A dialog takes the ticks of the main window's list into a list of its own: only the rows the
// list shows, ids beyond 32 bits whole, and nothing without a main list or its two fields.
#include "NavTenant.h"

#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "navigator/services/Hauptliste.h"

using namespace mivo;

namespace {

class Hauptliste : public mivo::test::NavTenant {
protected:
    void TearDown() override {
        navigator::clearHauptliste(this);
        NavTenant::TearDown();
    }
    db::Cursor& liste(db::DataSession& session, std::vector<db::FieldMeta> felder) {
        db::Cursor& c = session.createCursor(QStringLiteral("curerg"), std::move(felder));
        navigator::setHauptliste(this, [&c] { return &c; });
        return c;
    }
    static std::vector<std::pair<bool, qint64>> zeilen(const db::Cursor& c) {
        std::vector<std::pair<bool, qint64>> out;
        for (int r = 0; r < c.rowCount(); ++r)
            out.emplace_back(c.value(r, c.fieldIndex(QStringLiteral("auswahl"))).toBool(),
                             c.value(r, c.fieldIndex(QStringLiteral("interne_id"))).toInt());
        return out;
    }
};

TEST_P(Hauptliste, TheDialogGetsTheShownRowsWithTheirTicks) {
    db::DataSession haupt(*db), dialog(*db);
    db::Cursor& c = liste(haupt, {{QStringLiteral("kunde"), db::FieldType::Character},
                                  {QStringLiteral("auswahl"), db::FieldType::Logical},
                                  {QStringLiteral("interne_id"), db::FieldType::Numeric, 20}});
    const qint64 gross = qint64(1) << 40;
    for (const auto& [tick, id] : std::vector<std::pair<bool, qint64>>{{true, 7}, {false, 8}, {true, 9}, {true, gross}}) {
        c.append();
        c.setValue(QStringLiteral("auswahl"), db::Value(tick));
        c.setValue(QStringLiteral("interne_id"), db::Value(id));
    }
    c.go(2);
    c.markDeleted();  // a row the list no longer shows

    navigator::hauptlisteUebernehmen(dialog);
    const db::Cursor* erg = dialog.cursor(QStringLiteral("curerg"));
    ASSERT_NE(erg, nullptr);
    ASSERT_NE(erg, &c);
    EXPECT_EQ(zeilen(*erg), (std::vector<std::pair<bool, qint64>>{{true, 7}, {false, 8}, {true, gross}}));

    c.go(0);
    c.setValue(QStringLiteral("auswahl"), db::Value(false));
    EXPECT_TRUE(zeilen(*erg).front().first) << "the dialog's list is its own";
}

TEST_P(Hauptliste, NothingWithoutAMainListOrItsFields) {
    db::DataSession haupt(*db), dialog(*db);
    navigator::hauptlisteUebernehmen(dialog);
    EXPECT_EQ(dialog.cursor(QStringLiteral("curerg")), nullptr) << "no main window";

    liste(haupt, {{QStringLiteral("auswahl"), db::FieldType::Logical}}).append();
    navigator::hauptlisteUebernehmen(dialog);
    EXPECT_EQ(dialog.cursor(QStringLiteral("curerg")), nullptr) << "a list without ids";

    int fremd = 0;
    navigator::clearHauptliste(&fremd);  // only the owner ends it
    EXPECT_NE(navigator::hauptliste(), nullptr);
    navigator::clearHauptliste(this);
    EXPECT_EQ(navigator::hauptliste(), nullptr);
}

// The neighbours of a row among the rows the list shows, as the entry forms' previous and next
// buttons walk them.
TEST_P(Hauptliste, NeighboursAmongTheShownRows) {
    db::DataSession haupt(*db);
    EXPECT_EQ(navigator::hauptlisteNachbar(7, 1), 0) << "no main window";
    db::Cursor& c = liste(haupt, {{QStringLiteral("interne_id"), db::FieldType::Numeric, 20}});
    for (qint64 id : {7, 8, 9, 10}) {
        c.append();
        c.setValue(QStringLiteral("interne_id"), db::Value(id));
    }
    c.go(2);
    c.markDeleted();  // 9 is no longer shown
    const struct {
        qint64 id;
        int schritt;
        qint64 nachbar;
    } faelle[] = {{7, 1, 8}, {8, 1, 10}, {10, -1, 8}, {7, -1, 0}, {10, 1, 0}, {9, 1, 0}, {99, 1, 0}, {0, 1, 0}};
    for (const auto& f : faelle)
        EXPECT_EQ(navigator::hauptlisteNachbar(f.id, f.schritt), f.nachbar) << f.id << " " << f.schritt;
}

INSTANTIATE_TEST_SUITE_P(Engines, Hauptliste, ::testing::ValuesIn(mivo::test::engines()), mivo::test::EngineParamName());

}  // namespace
