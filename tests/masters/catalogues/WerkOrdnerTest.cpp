// A plant's document folders: created under each registered document type, renamed with the
// short name, all in one transaction.
#include "tests/masters/catalogues/CatalogueTenant.h"

#include "masters/catalogues/WerkOrdner.h"

#include "platform/db/DbError.h"

namespace mivo {
namespace {

namespace mc = masters::catalogues;
using test::s;

class WerkOrdner : public test::CatalogueTenant {
public:
    std::vector<nav::MenuBaumRow> typen(const std::vector<std::pair<const char*, int>>& t) {
        std::vector<nav::MenuBaumRow> rows;
        for (const auto& [key, typ] : t) {
            nav::MenuBaumRow r;
            r.key = s(key);
            r.parent = s("VERTRIEB");
            r.nstatus = typ;
            rows.push_back(r);
        }
        return rows;
    }
    int ordner(qint64 werk) {
        return count(s("SELECT COUNT(*) FROM \"kategorien\" WHERE \"kat_nwerid\" = ? AND \"row_deleted\" = ?"), {werk, false});
    }
};

// Refuses the third folder written, so the whole run rolls back.
class DritterOrdnerVerweigert : public db::CommitHook {
public:
    void beforeWrite(db::RowChange& change, db::CommitContext&) override {
        if (change.table && change.table->name == s("kategorien") && ++geschrieben == 3)
            throw db::DbError(db::DbErrorKind::Other, s("verweigert"));
    }
    int geschrieben = 0;
};

TEST_P(WerkOrdner, YesCreatesThenRenamesOneFolderPerRegisteredType) {
    const qint64 werk = insert("werk", "wer_nid", {{s("wer_cbez"), s("Werk Nord")}, {s("wer_ckbez"), s("Nord")}});
    const auto registry = typen({{"ANG", 10}, {"AUF", 11}, {"RE", 13}, {"ADR", 1}});
    EXPECT_EQ(mc::werkOrdnerFrage(*db, werk),
              s("Sollen für diesen Unternehmnsbereich Kategorien im Vertrieb und Einkauf angelegt werden?"));
    auto ss = session();
    EXPECT_EQ(mc::werkOrdnerAnlegen(*ss, werk, registry), 3);
    EXPECT_EQ(ordner(werk), 3) << "no folder for a type without registry row, none for a type not listed";
    EXPECT_EQ(scalar(s("SELECT \"kat_ckey\" FROM \"kategorien\" WHERE \"kat_ntyp\" = 11")).toString(), s("AUF_W%1").arg(werk));
    EXPECT_EQ(scalar(s("SELECT \"kat_cparent\" FROM \"kategorien\" WHERE \"kat_ntyp\" = 11")).toString(), s("AUF"));
    EXPECT_EQ(scalar(s("SELECT \"kat_ctext\" FROM \"kategorien\" WHERE \"kat_ntyp\" = 13")).toString(), s("Nord"));
    EXPECT_EQ(mc::werkOrdnerFrage(*db, werk), s("Sollen die vorhandenen Kategorien angepasst werden?"));

    // A new short name renames them and fills the gap of a newly registered type.
    db->exec(s("UPDATE \"werk\" SET \"wer_ckbez\" = 'Nordost' WHERE \"wer_nid\" = ?"), {werk});
    const qint64 auftrag = scalar(s("SELECT \"kat_nid\" FROM \"kategorien\" WHERE \"kat_ntyp\" = 11")).toLongLong();
    EXPECT_EQ(mc::werkOrdnerAnlegen(*ss, werk, typen({{"ANG", 10}, {"AUF", 11}, {"RE", 13}, {"LIE", 14}})), 4);
    EXPECT_EQ(ordner(werk), 4);
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM \"kategorien\" WHERE \"kat_ctext\" = 'Nordost'")), 4);
    EXPECT_EQ(scalar(s("SELECT \"kat_nid\" FROM \"kategorien\" WHERE \"kat_ntyp\" = 11")).toLongLong(), auftrag) << "renamed, not new";

    EXPECT_EQ(mc::werkOrdnerAnlegen(*ss, werk + 50, registry), -1) << "a missing plant writes nothing";
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM \"kategorien\"")), 4);
}

TEST_P(WerkOrdner, OneYesIsOneTransaction) {
    const qint64 werk = insert("werk", "wer_nid", {{s("wer_ckbez"), s("Süd")}});
    auto ss = session();
    DritterOrdnerVerweigert verweigert;
    ss->pipeline().add(&verweigert);
    EXPECT_ANY_THROW(mc::werkOrdnerAnlegen(*ss, werk, typen({{"ANG", 10}, {"AUF", 11}, {"RE", 13}})));
    ss->pipeline().remove(&verweigert);
    EXPECT_EQ(ordner(werk), 0);
}

INSTANTIATE_TEST_SUITE_P(Engines, WerkOrdner, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
}  // namespace mivo
