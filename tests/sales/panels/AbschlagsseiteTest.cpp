// The down-payment slots of the conditions page: reminder marks by task kind, the reminder
// buttons, and when the invoice sum and the text caption show.
#include "sales/panels/Abschlagsseite.h"

#include "frame/core/GlobalSettings.h"
#include "tests/sales/panels/AbschlagTenant.h"

namespace mivo::test {
namespace {

namespace panels = sales::panels;

class Abschlagsseite : public AbschlagTenant {
public:
    qint64 aufgabe(qint64 auf, int art, bool erinnern, QVariantMap v = {}) {
        v.insert(s("auf_naufid"), auf);
        v.insert(s("auf_ntyp"), art);
        v.insert(s("auf_lnotify"), erinnern);
        return insert("aufgaben", "auf_nid", std::move(v));
    }
};

// A slot is marked by a task of its kind with the reminder on; other kinds, reminders off,
// deleted tasks and other documents' tasks mark nothing.
TEST_P(Abschlagsseite, ReminderMarksFollowTasks) {
    const qint64 auf = dokument(sales::belegart::kAuftrag);
    const qint64 fremd = dokument(sales::belegart::kAuftrag);
    aufgabe(auf, 191, false);
    aufgabe(auf, 193, true);
    aufgabe(auf, 193, true);
    aufgabe(auf, 196, true);
    aufgabe(auf, 199, true);
    aufgabe(auf, 190, true);
    aufgabe(auf, 194, true, {{s("row_deleted"), true}});
    aufgabe(fremd, 192, true);
    const std::array<bool, 6> marken = panels::erinnerungsMarken(*db, auf);
    EXPECT_EQ(marken, (std::array<bool, 6>{false, false, true, false, false, true}));
    EXPECT_EQ(panels::erinnerungsMarken(*db, 0), (std::array<bool, 6>{}));
    EXPECT_EQ(panels::erinnerungsBild(true), s("symbole\\checkkalender16x16.bmp"));
    EXPECT_EQ(panels::erinnerungsBild(false), s("symbole\\kalender16x16.bmp"));
}

// Slot 2's button twice, No to editing the second time: two tasks of kind 192, each due on the
// date the buffer holds (not yet saved); the mark shows once the tasks are read again.
TEST_P(Abschlagsseite, SlotButtonMakesTasksOfItsKind) {
    const qint64 auf = dokument(sales::belegart::kAuftrag, {{s("auf_dab2"), QDate(2027, 1, 10)}});
    auto doc = geoeffnet(auf);
    const QDate faellig(2027, 5, 3);
    doc->auftrag().setValue(s("auf_dab2"), db::Value(faellig));
    sales::BelegformDienste d = sales::belegformDienste();
    std::vector<QDateTime> gezeigt;
    d.wiedervorlage = [&](sales::SalesDocument&, const sales::Wiedervorlage& w) -> std::optional<sales::Wiedervorlage> {
        gezeigt.push_back(w.zeit);
        return sales::Wiedervorlage{true, w.zeit, w.betreff};
    };
    sales::setBelegformDienste(d);
    EXPECT_FALSE(panels::erinnerungAnlegen(*doc, 0));
    EXPECT_FALSE(panels::erinnerungAnlegen(*doc, 7));
    EXPECT_TRUE(panels::erinnerungAnlegen(*doc, 2));
    messages.answerMessage(frame::ResultNo);
    EXPECT_TRUE(panels::erinnerungAnlegen(*doc, 2));
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM \"aufgaben\" WHERE \"auf_naufid\" = ? AND \"auf_ntyp\" = 192 AND \"auf_ddate\" = ?"),
                    {auf, faellig}),
              2);
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM \"aufgaben\"")), 2);
    ASSERT_EQ(gezeigt.size(), 2u);
    EXPECT_EQ(gezeigt[0].date(), faellig);
    EXPECT_EQ(panels::erinnerungsMarken(*db, auf), (std::array<bool, 6>{false, true, false, false, false, false}));
}

// The invoice sum by kind and setting; the text caption by "ar_kumuliert".
TEST_P(Abschlagsseite, SumAndCaptionByKindAndSettings) {
    struct Fall {
        int art;
        const char* nichtAbziehen;
        bool sichtbar;
    };
    for (const Fall& f : {Fall{13, "0", true}, Fall{13, "", true}, Fall{13, "1", false}, Fall{51, "0", false}, Fall{11, "0", false}}) {
        SCOPED_TRACE(testing::Message() << f.art << "/" << f.nichtAbziehen);
        frame::saveglobsetting(s("Abschlagsrechnungen nicht von Schlussrechnung abziehen"), s(f.nichtAbziehen));
        EXPECT_EQ(panels::abschlagssummeSichtbar(f.art), f.sichtbar);
    }
    for (const auto& [wert, beschriftet] : {std::pair{"0", true}, std::pair{"1", false}}) {
        frame::saveglobsetting(s("ar_kumuliert"), s(wert));
        EXPECT_EQ(panels::abschlagstextBeschriftet(), beschriftet) << wert;
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, Abschlagsseite, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
