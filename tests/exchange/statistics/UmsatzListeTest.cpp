/*
 * Checks the weekly turnover list from its data to its print: which offer and order positions
 * count and for whom, how the title names the period, which employees may be chosen, and that the
 * report reaches the preview. All tests share the documents stored by SetUp(), where an order of
 * one employee takes over a position from another's offer. The expected amounts are quantity times
 * price of those positions.
 */
#include "exchange/statistics/UmsatzListe.h"
#include "output/PrintContext.h"
#include "tests/exchange/statistics/UmsatzTenant.h"
#include "tests/output/RecordingServices.h"

namespace mivo::test {
namespace {

namespace S = exchange::statistics;

class UmsatzListe : public UmsatzTenant {
protected:
    void SetUp() override {
        // The base fixture has to be set up first, since the inserts below need its tenant.
        UmsatzTenant::SetUp();
        schulz = insert("person", "per_nid", {{s("per_cname"), s("Schulz")}});
        roth = insert("person", "per_nid", {{s("per_cname"), s("Roth")}});
        // Schulz's offer of the week: a position still open, an alternative one and one taken
        // over into Meyer's order, which also has a position of its own.
        const qint64 angebot = dokument(10, "A-1", QDate(2024, 3, 1), "0", {{s("auf_dsdatum"), QDate(2024, 3, 5)}, {s("auf_nsuser"), schulz}});
        offen = position(angebot, "50", "2", {{s("adt_npos"), s("1")}});
        // adt_laktiv marks the alternative position here. Its 70.00 may not turn up in any list.
        position(angebot, "70", "1", {{s("adt_npos"), s("2")}, {s("adt_laktiv"), true}});
        const qint64 genommen = position(angebot, "30", "4", {{s("adt_npos"), s("3")}});
        const qint64 auftrag = dokument(11, "AU-1", QDate(2024, 3, 6), "0", {{s("auf_nsuser"), kUser}});
        // adt_nadtid1 points to the offer's position. Through it the 4 × 30.00 count for Schulz,
        // although the order itself carries Meyer's id.
        uebernommen = position(auftrag, "30", "4", {{s("adt_npos"), s("1")}, {s("adt_nadtid1"), genommen}});
        position(auftrag, "99", "1", {{s("adt_npos"), s("2")}});
        const qint64 fremd = dokument(10, "A-2", QDate(2024, 3, 1), "0", {{s("auf_dsdatum"), QDate(2024, 3, 6)}, {s("auf_nsuser"), roth}});
        position(fremd, "10", "1");
    }

public:
    // One text per row: kind (1 offer, 2 order), document and position, employee, total. The
    // default period is the week of the documents, Monday to Sunday.
    QStringList liste(QSet<qint64> personen, const QDate& von = QDate(2024, 3, 4), const QDate& bis = QDate(2024, 3, 10)) {
        QStringList out;
        for (const S::UmsatzlistenZeile& z : S::umsatzlistenZeilen(*db, {von, bis, 0, personen}))
            out << s("%1 %2 %3 %4").arg(z.nart).arg(z.angebotpos.trimmed(), z.mitarbeiter, z.gesamt.toString(2));
        return out;
    }
    qint64 schulz = 0, roth = 0, offen = 0, uebernommen = 0;
};

TEST_P(UmsatzListe, OffersAndOrdersCountForTheEmployeeWhoseOfferItWas) {
    // Schulz has 2 × 50.00 still open in the offer and 4 × 30.00 taken over into AU-1. Position 3
    // of the offer is missing because it would count the same 120.00 twice.
    EXPECT_EQ(liste({kUser, schulz}), (QStringList{s("1 A-1/1 Schulz 100.00"), s("2 AU-1/1 Schulz 120.00")}))
        << "the alternative never, the taken-over offer position not as open, the order position without offer not at all";
    // AU-1 is Meyer's order, yet choosing him alone gives nothing: one position belongs to
    // Schulz's offer, the other has no offer behind it.
    EXPECT_TRUE(liste({kUser}).isEmpty()) << "an unticked employee contributes neither offers nor orders";
    EXPECT_EQ(liste({kUser, schulz, roth}).size(), 3);
    EXPECT_TRUE(liste({kUser, schulz}, QDate(2024, 3, 11), QDate(2024, 3, 17)).isEmpty());
}

TEST_P(UmsatzListe, TheTitleNamesTheWeekOrBothDates) {
    struct Fall {
        QDate von, bis;
        const char* titel;
    };
    // Monday to Sunday of one week gives the week number, a longer period gives both dates.
    for (const Fall& f : {Fall{QDate(2024, 3, 4), QDate(2024, 3, 10), "Umsatzliste         10.KW 2024"},
                          Fall{QDate(2024, 3, 4), QDate(2024, 3, 17), "Umsatzliste 04.03.2024-17.03.2024"},
                          Fall{QDate(2024, 12, 30), QDate(2025, 1, 5), "Umsatzliste          1.KW 2024"}})
        EXPECT_EQ(S::umsatzlistenTitel(f.von, f.bis), s(f.titel));
}

TEST_P(UmsatzListe, TheEmployeesAreThoseOfTheDocumentsNarrowedByTheUsersGroups) {
    auto namen = [](const std::vector<S::Mitarbeiter>& m) {
        QStringList out;
        for (const S::Mitarbeiter& x : m)
            out << x.name + (x.auswahl ? s("+") : s("-"));
        return out;
    };
    // The names come sorted and all ticked. User kUser is in no group yet, so nothing is narrowed.
    EXPECT_EQ(namen(S::umsatzMitarbeiter(*db, kUser, 1)), (QStringList{s("Meyer+"), s("Roth+"), s("Schulz+")}));
    const qint64 gruppe = ordner("Vertrieb", 0, 8);
    // Once the user shares a group with Schulz, Roth, who is not in it, disappears from the
    // choice.
    ablegen(kUser, gruppe, 8);
    ablegen(schulz, gruppe, 8);
    EXPECT_EQ(namen(S::umsatzMitarbeiter(*db, kUser, 1)), (QStringList{s("Meyer+"), s("Schulz+")}));
    EXPECT_EQ(namen(S::umsatzMitarbeiter(*db, kUser, 0)).size(), 3) << "without a plant chosen";
    EXPECT_EQ(namen(S::umsatzMitarbeiter(*db, 2, 1)).size(), 3) << "users 1 and 2 see everyone";
}

TEST_P(UmsatzListe, TheListPrintsThroughItsReport) {
    RecordingOutputs outputs;
    output::PrintContext context;
    context.programFolder = s(MIVO_SOURCE_ROOT);
    S::umsatzlisteDrucken(*db, {QDate(2024, 3, 4), QDate(2024, 3, 10), 0, {kUser, schulz}}, context);
    // The next check reads the first preview, so the test must stop here if none was recorded.
    ASSERT_EQ(outputs.previews.size(), 1u);
    EXPECT_TRUE(messages.shown().empty()) << messages.shownTexts().join(u'\n').toStdString();
    EXPECT_TRUE(outputs.previews.front().contains(s("A-1/1")));
}

INSTANTIATE_TEST_SUITE_P(Engines, UmsatzListe, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
