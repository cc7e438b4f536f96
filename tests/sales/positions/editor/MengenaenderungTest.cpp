#include "tests/sales/positions/editor/MengenTenant.h"

#include "frame/dialogs/MessageService.h"
#include "sales/positions/Preisblock.h"
#include "sales/positions/Registration.h"
#include "sales/positions/editor/Mengenaenderung.h"

namespace mivo::test {
namespace {

using Mengenaenderung = MengenTenant;
using sales::MengenEinstellungen;

MengenEinstellungen proportional() { return {}; }
MengenEinstellungen nettobedarf() {
    MengenEinstellungen e;
    e.nettobedarf = true;
    return e;
}

// Every level below the edited position follows it in the proportional mode; numbers that only
// begin with the same digits and other documents stay as they are.
TEST_P(Mengenaenderung, ProportionalScalesEveryLevelBelowOnly) {
    struct Fall {
        const char* alt;
        const char* neu;
        const char *p11, *p111, *p12, *prod11;
    } faelle[] = {
        {"10", "20", "4", "6", "8", "2"},
        {"0", "5", "10", "15", "20", "5"},  // an old quantity of 0 counts as 1
        {"10", "0", "0", "0", "0", "0"},
        {"4", "1", "0.5", "0.75", "1", "0.25"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::string(f.alt) + " -> " + f.neu);
        const qint64 auf = dokument(11);
        const qint64 p1 = pos(auf, "1", f.alt);
        const qint64 p11 = pos(auf, "1.1", "2", {{s("adt_nprodmenge"), s("1")}});
        const qint64 p111 = pos(auf, "1.1.1", "3");
        const qint64 p12 = pos(auf, "1.2", "4");
        const qint64 p10 = pos(auf, "10", "5"), p101 = pos(auf, "10.1", "6"), p2 = pos(auf, "2", "7");
        const qint64 fremd = pos(dokument(11), "1.1", "8");
        auto edit = editor(p1);
        const sales::MengenErgebnis r = sales::mengeAendern(*edit, s(f.neu), proportional());
        ASSERT_TRUE(r.geaendert);
        // Nothing is written before OK.
        EXPECT_EQ(menge(p11), s("2"));
        ASSERT_TRUE(edit->session().commitAll().ok);
        EXPECT_EQ(menge(p1), s(f.neu));
        EXPECT_EQ(menge(p11), s(f.p11));
        EXPECT_EQ(menge(p111), s(f.p111));
        EXPECT_EQ(menge(p12), s(f.p12));
        EXPECT_EQ(prod(p11), s(f.prod11));
        EXPECT_EQ(prod(p12), s("0"));  // a production quantity of 0 stays 0
        for (auto [id, m] : {std::pair{p10, "5"}, {p101, "6"}, {p2, "7"}, {fremd, "8"}})
            EXPECT_EQ(menge(id), s(m));
        EXPECT_TRUE(edit->lstat);
        EXPECT_TRUE(r.status.startsWith(s("Dauer: ")) && r.status.endsWith(s(" sek. (Menge ändern)"))) << r.status.toStdString();
    }
}

// A change to 0 keeps what the sub-positions held with their side records: the next change
// from 0 restores their proportions, in the same editor or after OK in a new one, at every level.
TEST_P(Mengenaenderung, ZeroKeepsSubPositionsForTheNextChange) {
    struct Fall {
        const char* name;
        MengenEinstellungen e;
        bool neuerEditor;
        const char* zurueck;
        const char *p11, *p111, *prod11;
    } faelle[] = {
        {"proportional, same editor", proportional(), false, "10", "2", "3", "2"},
        {"proportional, after OK", proportional(), true, "10", "2", "3", "2"},
        {"proportional, to 20", proportional(), true, "20", "4", "6", "4"},
        // net requirement: the quantity of a plain sub-position is its production quantity
        {"net requirement, after OK", nettobedarf(), true, "10", "2", "1.5", "2"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const qint64 auf = dokument(11);
        const qint64 p1 = pos(auf, "1", "10");
        const qint64 p11 = pos(auf, "1.1", "2", {{s("adt_nprodmenge"), s("2")}});
        const qint64 p111 = pos(auf, "1.1.1", "3", {{s("adt_nprodmenge"), s("1.5")}});
        auto edit = editor(p1);
        sales::mengeAendern(*edit, s("0"), f.e);
        if (f.neuerEditor) {
            ASSERT_TRUE(edit->session().commitAll().ok);
            EXPECT_EQ(menge(p11), s("0"));
            EXPECT_EQ(prod(p11), s("0"));
            edit = editor(p1);
        }
        sales::mengeAendern(*edit, s(f.zurueck), f.e);
        ASSERT_TRUE(edit->session().commitAll().ok);
        EXPECT_EQ(menge(p11), s(f.p11));
        EXPECT_EQ(prod(p11), s(f.prod11));
        EXPECT_EQ(menge(p111), s(f.p111));
        // Taken back once: the next changes scale as usual.
        edit = editor(p1);
        sales::mengeAendern(*edit, s("0"), proportional());
        sales::mengeAendern(*edit, s("5"), proportional());
        sales::mengeAendern(*edit, s("10"), proportional());
        ASSERT_TRUE(edit->session().commitAll().ok);
        EXPECT_EQ(menge(p11), s("2"));  // 1.1 stands to 1 as 1 to 5 in every case
    }
}

// A quantity typed into the sub-position itself meanwhile is its own: nothing kept overrides it.
TEST_P(Mengenaenderung, ATypedSubPositionQuantityWinsOverWhatWasKept) {
    const qint64 auf = dokument(11);
    const qint64 p1 = pos(auf, "1", "10");
    const qint64 p11 = pos(auf, "1.1", "2");
    auto edit = editor(p1);
    sales::mengeAendern(*edit, s("0"), proportional());
    ASSERT_TRUE(edit->session().commitAll().ok);
    auto unter = editor(p11);
    sales::mengeAendern(*unter, s("3"), proportional());
    ASSERT_TRUE(unter->session().commitAll().ok);
    edit = editor(p1);
    sales::mengeAendern(*edit, s("2"), proportional());
    ASSERT_TRUE(edit->session().commitAll().ok);
    EXPECT_EQ(menge(p11), s("6"));  // 3 × 2, the old 0 counting as 1
}

// Net requirement: a stock-kept assembly takes what its stock does not cover, at least its
// minimum production quantity; deeper levels follow its own factor; an orphan stays.
TEST_P(Mengenaenderung, NetRequirementOfStockKeptAssemblies) {
    struct Fall {
        const char* bestand;
        const char* pmenge;
        const char *m11, *prod11, *m111, *m121;
    } faelle[] = {
        {"4", "0", "6", "6", "3", "7"},    // 6 + 5 + 0 - 1 - 4
        {"20", "0", "0", "6", "0", "7"},   // -10 gives way to the minimum production quantity 0
        {"20", "2", "2", "6", "1", "7"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::string("stock ") + f.bestand + ", minimum " + f.pmenge);
        const qint64 baugruppe = artikel("BG", {{s("art_llager"), true}, {s("art_nmbest"), 5}, {s("art_nprod"), 1},
                                                {s("art_nbestand"), s(f.bestand)}, {s("art_npmenge"), s(f.pmenge)}});
        const qint64 auf = dokument(11);
        const qint64 p1 = pos(auf, "1", "1");
        const qint64 p11 = pos(auf, "1.1", "2", {{s("adt_nprodmenge"), s("2")}, {s("adt_nartid2"), baugruppe}});
        const qint64 p111 = pos(auf, "1.1.1", "2", {{s("adt_nprodmenge"), s("1")}});
        const qint64 p121 = pos(auf, "1.2.1", "7");  // its parent 1.2 does not exist
        auto edit = editor(p1);
        sales::mengeAendern(*edit, s("3"), nettobedarf());
        ASSERT_TRUE(edit->session().commitAll().ok);
        EXPECT_EQ(menge(p11), s(f.m11));
        EXPECT_EQ(prod(p11), s(f.prod11));
        // 1.1.1: factor of 1.1 (new / old quantity 2) × production quantity 1
        EXPECT_EQ(menge(p111), s(f.m111));
        EXPECT_EQ(menge(p121), s(f.m121));
        EXPECT_TRUE(edit->bestandsArtikel.contains(baugruppe));
    }
}

// With 50 and more articles below the position the history is still written for every row.
TEST_P(Mengenaenderung, HistoryIsWrittenWhateverTheNumberOfArticles) {
    const qint64 auf = dokument(11);
    const qint64 p1 = pos(auf, "1", "1");
    for (int i = 1; i <= 55; ++i) {
        const qint64 art = artikel(QByteArray("A").append(QByteArray::number(i)).constData());
        pos(auf, QByteArray("1.").append(QByteArray::number(i)).constData(), "1", {{s("adt_nartid2"), art}});
    }
    auto edit = editor(p1);
    EXPECT_EQ(sales::mengeAendern(*edit, s("2"), proportional()).unterpositionen, 55);
    EXPECT_EQ(edit->bestandsArtikel.size(), 55);
    ASSERT_TRUE(edit->session().commitAll().ok);
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM \"histuser\" WHERE \"ctable\" = 'auftragdetail'")), 56);
}

// Text that is no quantity is refused and changes nothing; German decimals are read.
TEST_P(Mengenaenderung, BadInputChangesNothing) {
    const qint64 auf = dokument(11);
    const qint64 p1 = pos(auf, "1", "2");
    pos(auf, "1.1", "4");
    auto edit = editor(p1);
    for (const char* eingabe : {"abc", "1,2,3", "1e400", "9999999999999"}) {
        SCOPED_TRACE(eingabe);
        EXPECT_FALSE(sales::mengeAendern(*edit, s(eingabe), proportional()).geaendert);
        EXPECT_FALSE(edit->session().hasPendingChanges());
        EXPECT_FALSE(edit->lstat);
    }
    EXPECT_EQ(messages.shown().size(), 4u);
    EXPECT_TRUE(messages.shown().front().text.contains(s("keine gültige Menge")));
    EXPECT_TRUE(sales::mengeAendern(*edit, s("2,5"), proportional()).geaendert);
    edit->session().revertAll();
    EXPECT_FALSE(edit->session().hasPendingChanges());
    EXPECT_EQ(menge(p1), s("2"));
}

// The order stock of the touched articles follows with OK, once each.
TEST_P(Mengenaenderung, OrderStockFollowsTheSavedQuantities) {
    const qint64 art = artikel("L1", {{s("art_llager"), true}});
    const qint64 auf = dokument(11);
    const qint64 p1 = pos(auf, "1", "1", {{s("adt_nartid2"), art}});
    pos(auf, "1.1", "1");
    auto edit = editor(p1);
    sales::mengeAendern(*edit, s("4"), proportional());
    db::Transaction tx(*db);
    ASSERT_TRUE(edit->session().commitAll().ok);
    sales::mengenBestaendeAktualisieren(*edit);
    tx.commit();
    EXPECT_EQ(zahl("artikel", "art_naufbest", "art_nid", art), s("4"));
    EXPECT_TRUE(edit->bestandsArtikel.isEmpty());
}

// Step 5: which price question a quantity change asks.
TEST_P(Mengenaenderung, PriceQuestionsAfterTheChange) {
    struct Fall {
        const char* name;
        int art;
        bool staffel, staffelAlt, ober, fix, ruest;
        const char* menge;
        int antwort;
        const char* frage;   // nullptr: no question
        const char *vko, *rab;
    } faelle[] = {
        {"tier 50 of 10/50/100 at 60", 10, true, false, false, false, false, "60", frame::ResultYes,
         "Soll der passende Staffelpreis übernommen werden?", "45", "3"},
        {"tier offered to a fixed price too", 10, true, false, false, true, false, "100", frame::ResultYes,
         "Soll der passende Staffelpreis übernommen werden?", "40", "4"},
        {"tier declined", 10, true, false, false, false, false, "60", frame::ResultNo,
         "Soll der passende Staffelpreis übernommen werden?", "50", "0"},
        {"a tier without price is passed over", 10, true, false, false, false, false, "35", frame::ResultYes,
         "Soll der passende Staffelpreis übernommen werden?", "49", "0"},
        {"below every tier", 10, true, false, false, false, false, "5", 0, nullptr, "50", "0"},
        {"tiers switched off", 10, true, true, false, false, false, "60", frame::ResultYes,
         "Aufgrund der Menge ergibt sich ein anderer Preis, anpassen?", "48", "0"},
        {"article price", 11, false, false, false, false, false, "60", frame::ResultYes,
         "Aufgrund der Menge ergibt sich ein anderer Preis, anpassen?", "48", "0"},
        {"fixed price", 11, false, false, false, true, false, "60", 0, nullptr, "50", "0"},
        {"without charge", 10, true, false, true, false, false, "60", 0, nullptr, "50", "0"},
        {"delivery note", 12, false, false, false, false, false, "60", 0, nullptr, "50", "0"},
        {"set-up times ask for a recalculation", 11, false, false, false, false, true, "60", frame::ResultNo,
         "Möchten Sie jetzt neu kalkulieren", "50", "0"},
    };
    // The article's price 50 and, from 11 pieces on, its tier price 48.
    sales::registerPositionServices();
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const qint64 stamm = artikel("S", {{s("art_nvk"), 50}, {s("art_nmeng1"), 11}, {s("art_nvk1"), 48}});
        const qint64 auf = dokument(f.art, {{s("auf_lstaffel"), f.staffel}, {s("auf_nmenge1"), 10},
                                            {s("auf_nmenge2"), 50}, {s("auf_nmenge3"), 100}, {s("auf_nmenge4"), 30}});
        const qint64 p1 = pos(auf, "1", "1",
                              {{s("adt_nvko"), 50}, {s("adt_nartid2"), stamm}, {s("adt_lober"), f.ober}, {s("adt_lfixpreis"), f.fix},
                               {s("adt_nvk1"), 49}, {s("adt_nvk2"), 45}, {s("adt_nvk3"), 40}, {s("adt_nvk4"), 0},
                               {s("adt_nproz2"), 3}, {s("adt_nproz3"), 4}, {s("adt_nproz4"), 9}});
        if (f.ruest) {
            const qint64 kalk = artikel("K", {{s("art_nadtid"), p1}});
            insert("sollzeit", "sol_nid", {{s("sol_nartid"), kalk}, {s("sol_ntr"), 15}});
        }
        auto edit = editor(p1);
        const std::size_t vorher = messages.shown().size();
        if (f.antwort)
            messages.answerMessage(f.antwort);
        const sales::MengenErgebnis r = sales::mengeAendern(*edit, s(f.menge), {false, f.staffelAlt, false});
        const auto gezeigt = std::vector<frame::ShownDialog>(messages.shown().begin() + std::ptrdiff_t(vorher), messages.shown().end());
        if (f.frage) {
            ASSERT_EQ(gezeigt.size(), 1u);
            EXPECT_TRUE(gezeigt[0].text.contains(s(f.frage))) << gezeigt[0].text.toStdString();
        } else {
            EXPECT_TRUE(gezeigt.empty()) << gezeigt.front().text.toStdString();
        }
        EXPECT_EQ(edit->position().value(s("adt_nvko")).toDecimal(), dez(f.vko));
        EXPECT_EQ(edit->position().value(s("adt_nrab")).toDecimal(), dez(f.rab));
        EXPECT_EQ(r.rabattAnpassen, !r.staffelpreisUebernommen);
    }
    sales::setVkPreisDienst({});
    EXPECT_TRUE(messages.problems().isEmpty()) << messages.problems().join(u'|').toStdString();
}

TEST_P(Mengenaenderung, BelowTheMinimumSalesQuantityTellsAndTakesTheQuantity) {
    const qint64 stamm = artikel("M", {{s("art_nmime"), s("2.5")}});
    const qint64 p1 = pos(dokument(12), "1", "5", {{s("adt_nartid2"), stamm}});
    auto edit = editor(p1);
    sales::mengeAendern(*edit, s("2"), proportional());
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].text, s("Mindestmenge wird unterschritten"));
    EXPECT_EQ(messages.shown()[0].title, s("Mindestmenge 2,5"));
    EXPECT_EQ(edit->position().value(s("adt_nmenge")).toDecimal(), db::Decimal(2));
}

TEST_P(Mengenaenderung, QuantityInProductionAndInternalSubPositions) {
    const qint64 art = artikel("P");
    const qint64 prod1 = dokument(11, {{s("auf_lprod"), true}});
    const qint64 erledigt = dokument(11, {{s("auf_lprod"), true}, {s("auf_lber"), true}});
    pos(prod1, "1", "3", {{s("adt_nartid2"), art}});
    pos(prod1, "2", "4.5", {{s("adt_nartid2"), art}});
    pos(erledigt, "1", "100", {{s("adt_nartid2"), art}});
    pos(dokument(11), "1", "100", {{s("adt_nartid2"), art}});
    struct Fall {
        int art;
        bool prod;
        std::optional<const char*> erwartet;
    } faelle[] = {{10, false, "7.5"}, {9, false, "7.5"}, {11, false, "7.5"}, {11, true, std::nullopt}, {12, false, std::nullopt}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.art);
        const qint64 auf = dokument(f.art, {{s("auf_lprod"), f.prod}});
        auto edit = editor(pos(auf, "1", "1", {{s("adt_nartid2"), art}}));
        const auto anzeige = sales::mengeInProduktionAnzeige(*edit);
        ASSERT_EQ(anzeige.has_value(), f.erwartet.has_value());
        if (anzeige) {
            EXPECT_EQ(*anzeige, dez(*f.erwartet));
        }
    }

    const qint64 auf = dokument(10);
    const qint64 p1 = pos(auf, "1", "1");
    const qint64 p11 = pos(auf, "1.1", "1");
    pos(auf, "10.1", "1", {{s("adt_lintpos"), true}});
    auto edit = editor(p1);
    EXPECT_FALSE(sales::lSubPositions(*edit));
    db::Cursor& weitere = edit->session().openTable(s("auftragdetail"), s(sales::PositionEdit::kPosition1),
                                                     db::OpenSpec::byKey(s("adt_nid"), p11));
    weitere.setValue(s("adt_lintpos"), db::Value(true));
    EXPECT_TRUE(sales::lSubPositions(*edit));  // unsaved changes count
}

INSTANTIATE_TEST_SUITE_P(Engines, Mengenaenderung, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
