#include "tests/sales/print/DruckTenant.h"
#include "tests/sales/documents/Vorkassedaten.h"

#include "platform/expr/Commands.h"
#include "sales/documents/Vorkasse.h"

#include <QFileInfo>

namespace mivo::test {
namespace {

const QString kPositionen = s("REPORT FORM testbeleg FOR adt_naufid=m.nid TO PRINTER");

// The print run with its checks as the program registers them.
class Druckpruefungen : public DruckTenant {
public:
    // An offer in price group 3 whose one position "001" is an article of group 5 with the
    // given discount; group 5 may give 10 % in price group 3.
    qint64 angebot(const char* nummer, const char* rabatt) {
        if (artikel == 0) {
            artikel = insert("artikel", "art_nid", {{s("art_nnr"), s("Welle")}, {s("art_nagrid"), 5}});
            insert("rabattgrenze", "rag_nid", {{s("rag_nagrid"), 5}, {s("rag_npgpid"), 3}, {s("rag_nrabatt"), s("10")}});
        }
        const qint64 auf = dokument(10, nummer, adresse(), {{s("auf_npgpid"), 3}});
        db->exec(s("UPDATE \"auftragdetail\" SET \"adt_nartid\" = ?, \"adt_npos\" = ?, \"adt_nrab\" = ? WHERE \"adt_naufid\" = ?"),
                 {artikel, s("001"), s(rabatt), auf});
        return auf;
    }
    // Prints the one document to a PDF in the tenant's folder; the run's answer.
    bool alsPdf(int art, qint64 auf) {
        dialog = {};
        dialog.nstatus = art;
        dialog.nid = auf;
        liste({{auf, true}});
        definition(kPositionen);
        QString file = folder.filePath(s("Angebot.pdf"));
        return drucken(1, &file, 0, 4);
    }
    qint64 artikel = 0;
};

// An offer beyond its discount limit is left out with the message that names it, its position
// and the limit, and the run reports failure; within its limit it is printed.
TEST_P(Druckpruefungen, AnOfferBeyondItsDiscountLimitFailsTheRun) {
    struct Fall {
        const char* nummer;
        const char* rabatt;
        bool gedruckt;
        const char* datei;
    };
    const Fall faelle[] = {{"AN-1", "15", false, "AN1.pdf"}, {"AN-2", "10", true, "AN2.pdf"}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.nummer);
        const std::size_t vorher = messages.shown().size();
        EXPECT_EQ(alsPdf(10, angebot(f.nummer, f.rabatt)), f.gedruckt);
        EXPECT_EQ(QFileInfo::exists(folder.filePath(s(f.datei))), f.gedruckt);
        if (f.gedruckt) {
            EXPECT_EQ(messages.shown().size(), vorher) << messages.shownTexts().join(u'|').toStdString();
        } else {
            ASSERT_EQ(messages.shown().size(), vorher + 1);
            EXPECT_EQ(messages.shown().back().text, s("Angebot AN-1: Pos. 001 überschreitet mit 15 % Rabatt die Rabattgrenze von 10 %."));
        }
    }
}

// Without the discount-limit check no offer can be printed, and the run says so.
class OhneRabattgrenze : public Druckpruefungen {
protected:
    void SetUp() override {
        Druckpruefungen::SetUp();
        sales::print::druckpruefungen().rabattgrenze = {};
    }
};

TEST_P(OhneRabattgrenze, NoOfferIsPrintedAndTheRunFails) {
    EXPECT_FALSE(alsPdf(10, angebot("AN-3", "0")));
    EXPECT_FALSE(QFileInfo::exists(folder.filePath(s("AN3.pdf"))));
    EXPECT_EQ(messages.shown().back().text, s("Rabattgrenze nicht verfügbar"));
}

// The document's retentions are in the context a layout reads, four texts; a document without
// retentions leaves no texts of the one printed before.
TEST_P(Druckpruefungen, TheRetentionTextsOfThePrintedDocument) {
    const qint64 mit = dokument(13, "RE-1", adresse());
    for (const auto& [satz, zweck] : {std::pair{"5", "Gewährleistungseinbehalt"}, std::pair{"2.5", ""}})
        position(mit, "0", "1", {{s("adt_labzugpos"), true}, {s("adt_nparam1"), s(satz)}, {s("adt_cprodukt"), s(zweck)}});
    const qint64 ohne = dokument(13, "RE-2", adresse());
    struct Fall {
        qint64 auf;
        QStringList texte;
    };
    const Fall faelle[] = {{mit, {s("5 % Gewährleistungseinbehalt"), s("2,5 % Einbehalt"), {}, {}}}, {ohne, {{}, {}, {}, {}}}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.auf);
        dialog = {};
        dialog.nstatus = 13;
        dialog.nid = f.auf;
        liste({{f.auf, true}});
        definition(kPositionen);
        ASSERT_TRUE(drucken(0));
        const expr::Variables& werte = kontext.print.values;
        const int h = werte.resolve({}, s("aeinbehalte"), true);
        ASSERT_GE(h, 0);
        ASSERT_EQ(werte.arraySize(h), 4);
        QStringList texte;
        for (int i = 1; i <= 4; ++i)
            texte << werte.element(h, i).toDisplay();
        EXPECT_EQ(texte, f.texte);
    }
    EXPECT_TRUE(gezeigt().contains(s("Pos RE-1-a"))) << "the retentions are no printed positions";
    EXPECT_FALSE(gezeigt().contains(s("Gewährleistungseinbehalt")));
}

// Production papers of an order whose prepayment is open end the run with the check's message;
// once it is paid they are printed.
TEST_P(Druckpruefungen, ProductionPapersWaitForThePrepayment) {
    static int gedruckt;  // the routine outlives the test in the run's registry
    gedruckt = 0;
    sales::print::druckbefehle().registerRoutine(s("fertbestimmungen"), [](const expr::CallContext&) {
        ++gedruckt;
        return expr::Value();
    });
    const qint64 auf = dokument(11, "AU-5", adresse(), {{s("auf_nskonid"), vorkasseBedingung(*db)}});
    const qint64 zusatz = vorkasseStand(*db, auf, sales::kVorkasseOffen);
    for (const bool bezahlt : {false, true}) {
        SCOPED_TRACE(bezahlt);
        if (bezahlt)
            db->exec(s("UPDATE \"auftragzusatz\" SET \"afz_nvbezahlt\" = ? WHERE \"afz_nid\" = ?"), {sales::kVorkasseBezahlt, zusatz});
        dialog = {};
        dialog.nstatus = 11;
        dialog.nid = auf;
        liste({{auf, true}});
        definition(s("DO fertbestimmungen WITH m.nid"));
        const std::size_t vorher = messages.shown().size();
        EXPECT_EQ(drucken(0), bezahlt);
        EXPECT_EQ(gedruckt, bezahlt ? 1 : 0);
        if (!bezahlt) {
            ASSERT_EQ(messages.shown().size(), vorher + 1);
            EXPECT_EQ(messages.shown().back().text,
                      s("Der Auftrag \"AU-5\" muss erst bezahlt werden!\nAls Zahlungsbedingung ist Vorkasse hinterlegt!"));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, Druckpruefungen, ::testing::ValuesIn(engines()), EngineParamName());
INSTANTIATE_TEST_SUITE_P(Engines, OhneRabattgrenze, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
