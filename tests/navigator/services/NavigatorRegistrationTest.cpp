// The hooks the navigator registry serves once the program registered them: the number ranges
// climb the registry and find the keys of a table, the reminder captions its buttons by it.
#include "tests/navigator/services/NavTenant.h"

#include "frame/data/NumberRanges.h"
#include "frame/reminders/ReminderPopup.h"
#include "navigator/services/Registration.h"

#include <QDir>
#include <QFile>

namespace mivo::test {
namespace {

QString s(const char* text) { return QString::fromUtf8(text); }

class NavigatorRegistration : public NavTenant {
protected:
    void SetUp() override {
        NavTenant::SetUp();
        createSchemaTables(*db, {s("aufgaben"), s("auftrag")});
        context->context().paths.cdefpath = folder.path();
        QDir(folder.path()).mkpath(s("menu"));
        QFile f(folder.filePath(s("menu/menubaum.csv")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Two editions name the orders differently; the special orders have no range of their own.
        f.write("key;parent;text;icon;pos;nstatus;status2;formular;form2;table;katfield;csystem;filter\n"
                "VERTRIEB;;Vertrieb;;1;0;;;;;;1111;\n"
                "AUF;VERTRIEB;Kundenaufträge;;2;11;;auftrag;;auftrag;auf_nid;1000;\n"
                "AUF2;VERTRIEB;Aufträge;;3;11;;auftrag;;auftrag;auf_nid;0111;\n"
                "AUF_S;AUF;Sonderaufträge;;4;1011;;auftrag;;auftrag;auf_nid;1111;\n"
                "ART;VERTRIEB;Artikel;;5;2;;artikel;;artikel;art_nid;1111;\n");
        f.close();
        navigator::registerNavigatorServices();
    }
    void TearDown() override {
        frame::setTypRegister({});
        frame::setRegistryCaptionProvider({});
        NavTenant::TearDown();
    }
    void range(const char* key, const char* mask) {
        db->exec(s("INSERT INTO nummern (num_nid, num_ckey, num_cmaske, num_nvon, num_nbis, num_ntyp) VALUES (?, ?, ?, 1, 9999, 1)"),
                 {db->nextId(s("nummern"), s("num_nid")), s(key), s(mask)});
    }
    void folderOf(const char* parent, qint64 werid) {
        db->exec(s("INSERT INTO kategorien (kat_nid, kat_ckey, kat_cparent, kat_nwerid) VALUES (?, ?, ?, ?)"),
                 {db->nextId(s("kategorien"), s("kat_nid")), s(parent) + s("_1"), s(parent), werid});
    }
};

// A key without a range of its own takes its registry parent's; a table with exactly one folder
// of the business unit under its keys draws from that key.
TEST_P(NavigatorRegistration, NumberRangesClimbTheRegistry) {
    range("AUF", "A-####");
    QString key = s("AUF_S");
    EXPECT_EQ(frame::get_maske(*db, key), s("A-####"));
    EXPECT_EQ(key, s("AUF"));
    QString unknown = s("GIBTESNICHT");
    EXPECT_EQ(frame::get_maske(*db, unknown), QString());

    range("AUF2", "B-####");
    folderOf("AUF2", 3);
    EXPECT_EQ(frame::neue_nummer2(*db, s("auftrag"), 3), s("B-0001"));
    folderOf("AUF", 3);
    EXPECT_EQ(frame::neue_nummer2(*db, s("AUFTRAG"), 3), QString()) << "two folders of the unit: no number";
    EXPECT_EQ(frame::neue_nummer2(*db, s("auftrag"), 4), QString()) << "no folder of the unit";
}

// The order button of a reminder is captioned as the running edition names the kind.
TEST_P(NavigatorRegistration, ReminderButtonsTakeTheEditionsCaption) {
    db->exec(s("INSERT INTO auftrag (auf_nid, auf_nstatus) VALUES (55, 11)"));
    db->exec(s("INSERT INTO aufgaben (auf_nid, auf_naufid, auf_cbetreff) VALUES (100, 55, 'Nachfassen')"));
    const struct {
        int edition;
        const char* caption;
    } cases[] = {{0, "Kundenaufträge"}, {1, "Aufträge"}};
    for (const auto& c : cases) {
        context->context().run.nsystem = c.edition;
        frame::ReminderPopup popup(*db, 100, 0, QDateTime(QDate(2026, 3, 10), QTime(10, 0)));
        EXPECT_EQ(popup.view().auftrag.caption, s(c.caption)) << c.edition;
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, NavigatorRegistration, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
