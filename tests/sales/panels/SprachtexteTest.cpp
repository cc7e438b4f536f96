/*
 * Checks what happens to a document's texts when its language changes: up to two questions are
 * asked, the first for the header texts and the second for the position texts, and each Yes
 * overwrites its part in the buffer. The fixture stores one order in language 2 with three
 * positions, and each test opens that order afresh and queues its answers before calling
 * spracheGewechselt. Results are read from the document's cursors, and one test also commits to
 * see them in the tables. The word used in the questions is checked separately without a database.
 */
#include "tests/sales/panels/KonditionenTenant.h"

#include "sales/panels/Sprachtexte.h"

namespace mivo::test {
namespace {

namespace panels = sales::panels;
using sales::SalesDocument;

// Two articles: one with texts in English (language 2) and a unit of its own there, one whose
// English row and master are partly empty; a position of each, and one without article.
class SprachtexteTest : public KonditionenTenant {
protected:
    void SetUp() override {
        KonditionenTenant::SetUp();
        // The language 2 counterpart of the unit `stueck`, tied to it by ein_neinid. A position
        // whose article uses `stueck` is expected to end up with this row's id.
        const qint64 pcs = insert("mengeneinheit", "ein_nid", {{s("ein_cbez"), s("pcs")}, {s("ein_neinid"), stueck}, {s("ein_nsprid"), 2}});
        englischeEinheit = pcs;
        voll = artikel("100", {{s("art_ckbez"), s("Winkel")}, {s("art_cname"), s("Winkel verzinkt")}, {s("art_mtextrtf"), s("{\\rtf Winkel}")},
                               {s("art_neinid2"), stueck}});
        insert("artzusatz", "arz_nid", {{s("arz_nartid"), voll}, {s("arz_mposrtfohne"), s("Winkel verzinkt, ohne Codes")}});
        // The trailing blank in "Bracket " is deliberate: the position must receive "Bracket",
        // which shows the trimming.
        insert("artikellng", "ars_nid",
               {{s("ars_nartid"), voll}, {s("ars_nsprid"), 2}, {s("ars_ckbez"), s("Bracket ")}, {s("ars_mbez"), s("Bracket galvanised")},
                {s("ars_mbezrtf"), s("{\\rtf Bracket}")}, {s("ars_mposrtfohne"), s("Bracket galvanised, plain")}});
        // The gaps lie in different places: the master has no short text and no unit, the language
        // 2 row has a short text but an empty long one.
        luecken = artikel("200", {{s("art_ckbez"), s("")}, {s("art_cname"), s("Blech")}, {s("art_neinid2"), 0}});
        insert("artikellng", "ars_nid", {{s("ars_nartid"), luecken}, {s("ars_nsprid"), 2}, {s("ars_ckbez"), s("Sheet")}, {s("ars_mbez"), s("")}});
        auf = belegMitZusatz(sales::belegart::kAuftrag, {{s("auf_nsprid"), 2}});
        // All three positions start with the same old texts and unit, so whatever differs
        // afterwards came from the article.
        const QVariantMap alt = {{s("adt_mpos"), s("alter Text")}, {s("adt_cprodukt"), s("alt")}, {s("adt_mposrtf"), s("{\\rtf alt}")},
                                 {s("adt_neinid"), stueck}};
        QVariantMap v = alt;
        v.insert(s("adt_nartid2"), voll);
        pVoll = position(auf, "10", "1", v);
        // Inserting under an existing key replaces its value, so the second position differs from
        // the first in its article alone.
        v.insert(s("adt_nartid2"), luecken);
        pLuecken = position(auf, "10", "1", v);
        pOhne = position(auf, "10", "1", alt);
    }

public:
    QString text(SalesDocument& doc, qint64 pos, const char* feld) { return puffer(doc, SalesDocument::kPositionen, pos, feld).toString(); }
    // Finds the side row by the position it belongs to, as its own key is not known here. Without
    // such a row the result is a null QString, which Qt compares equal to an empty one, so a
    // missing row and an empty text look alike.
    QString ohneCodes(SalesDocument& doc, qint64 pos) {
        db::Cursor& z = doc.cursor(SalesDocument::kPosZusatz);
        return z.locate([&](const db::Cursor& c) { return c.value(s("adz_nadtid")).toInt() == pos; }) ? z.value(s("adz_mposrtfohne")).toString()
                                                                                                    : QString();
    }
    void spracheSetzen(SalesDocument& doc, qint64 sprache) { doc.auftrag().setValue(s("auf_nsprid"), db::Value(sprache)); }
    qint64 voll = 0, luecken = 0, auf = 0, pVoll = 0, pLuecken = 0, pOhne = 0, englischeEinheit = 0;
};

TEST(Sprachwort, LowerCaseWithEn) {
    EXPECT_EQ(panels::sprachwort(s(" Englisch ")), s("englischen"));
    EXPECT_EQ(panels::sprachwort(s("Deutsch")), s("deutschen"));
}

// The article texts of the language, trimmed; empty ones and a missing unit leave the
// position's own; the position without article and the header stay.
TEST_P(SprachtexteTest, PositionsTakeTheLanguagesArticleTexts) {
    auto doc = oeffnen(auf);
    // Answers are used up in the order of the questions, so both are queued before the call and
    // the header's comes first.
    messages.answerMessage(frame::ResultNo);   // header texts
    messages.answerMessage(frame::ResultYes);  // position texts
    const panels::Sprachwechsel r = panels::spracheGewechselt(*doc, s("Englisch"));
    EXPECT_FALSE(r.kopfUebernommen);
    // Counts the positions that have an article. The one with gaps is included although it keeps
    // part of its old texts.
    EXPECT_EQ(r.positionen, 2);
    ASSERT_EQ(messages.shown().size(), 2u);
    EXPECT_EQ(messages.shown()[0].text, s("Soll der aktuelle Vortext, Endtext und die Zahlungsbedingungen mit den englischen Texten "
                                          "überschrieben werden, wenn diese vorhanden sind?"));
    EXPECT_EQ(messages.shown()[1].text, s("Soll die Positionstexte mit den englischen Artikeltexten überschrieben werden?"));
    EXPECT_EQ(messages.shown()[1].title, s("Texte"));

    EXPECT_EQ(text(*doc, pVoll, "adt_cprodukt"), s("Bracket"));
    EXPECT_EQ(text(*doc, pVoll, "adt_mpos"), s("Bracket galvanised"));
    EXPECT_EQ(text(*doc, pVoll, "adt_mposrtf"), s("{\\rtf Bracket}"));
    EXPECT_EQ(puffer(*doc, SalesDocument::kPositionen, pVoll, "adt_neinid").toLongLong(), englischeEinheit);
    EXPECT_EQ(ohneCodes(*doc, pVoll), s("Bracket galvanised, plain"));

    // The short text exists in language 2 and is taken; the long text is empty there, so the old
    // one survives. Unit 0 in the master likewise leaves `stueck` in place.
    EXPECT_EQ(text(*doc, pLuecken, "adt_cprodukt"), s("Sheet"));
    EXPECT_EQ(text(*doc, pLuecken, "adt_mpos"), s("alter Text"));
    EXPECT_EQ(text(*doc, pLuecken, "adt_mposrtf"), s("{\\rtf alt}"));
    EXPECT_EQ(puffer(*doc, SalesDocument::kPositionen, pLuecken, "adt_neinid").toLongLong(), stueck);
    EXPECT_EQ(ohneCodes(*doc, pLuecken), QString());

    EXPECT_EQ(text(*doc, pOhne, "adt_mpos"), s("alter Text"));
    // The side row appended for the position is saved with the document.
    ASSERT_TRUE(doc->session().commitAll());
    // Reads the tables after the commit, so both the position and its side row must have been
    // written, the latter under the position's key.
    EXPECT_EQ(field("adtzusatz", "adz_mposrtfohne", "adz_nadtid", pVoll).toString(), s("Bracket galvanised, plain"));
    EXPECT_EQ(field("auftragdetail", "adt_mpos", "adt_nid", pVoll).toString(), s("Bracket galvanised"));
}

// Which questions come and what they change.
TEST_P(SprachtexteTest, QuestionsAndLanguages) {
    struct Fall {
        const char* name;
        qint64 sprache;
        std::vector<int> antworten;
        int fragen;
        int positionen;
        const char* vollKurz;
        const char* lueckenLang;
    };
    // Language 1 reads the article master, so "Blech" arrives as the long text. Language 3 has no
    // article rows and the second question is dropped; language 0 asks nothing at all.
    const std::vector<Fall> faelle = {
        {"no to the positions", 2, {frame::ResultYes, frame::ResultNo}, 2, 0, "alt", "alter Text"},
        {"base language from the article master, empty texts skipped", 1, {frame::ResultNo, frame::ResultYes}, 2, 2, "Winkel", "Blech"},
        {"a language without article texts", 3, {frame::ResultNo}, 1, 0, "alt", "alter Text"},
        {"no language", 0, {}, 0, 0, "alt", "alter Text"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // No case commits, so opening the stored order again discards what the previous case
        // changed in its buffer.
        auto doc = oeffnen(auf);
        spracheSetzen(*doc, f.sprache);
        // The list of shown messages grows over all cases, so each case counts from its own
        // starting point.
        const size_t vorher = messages.shown().size();
        for (int a : f.antworten)
            messages.answerMessage(a);
        const panels::Sprachwechsel r = panels::spracheGewechselt(*doc, f.sprache == 1 ? s("Deutsch") : s("Französisch"));
        EXPECT_EQ(int(messages.shown().size() - vorher), f.fragen);
        EXPECT_EQ(r.positionen, f.positionen);
        EXPECT_EQ(text(*doc, pVoll, "adt_cprodukt"), s(f.vollKurz));
        EXPECT_EQ(text(*doc, pLuecken, "adt_mpos"), s(f.lueckenLang));
        // Only the base language reaches the master article's gaps, hence these extra checks for
        // that one case.
        if (f.sprache == 1) {
            // The master article's empty short text and missing unit do not wipe the position's.
            EXPECT_EQ(text(*doc, pLuecken, "adt_cprodukt"), s("alt"));
            EXPECT_EQ(puffer(*doc, SalesDocument::kPositionen, pLuecken, "adt_neinid").toLongLong(), stueck);
            EXPECT_EQ(ohneCodes(*doc, pVoll), s("Winkel verzinkt, ohne Codes"));
        }
    }
    EXPECT_TRUE(messages.problems().isEmpty()) << messages.problems().join(u'\n').toStdString();
}

// Yes to the first question takes the payment term's text in the language.
TEST_P(SprachtexteTest, HeaderTextsOnYes) {
    const qint64 sko = zahlungsziel("30 Tage", "0", 0, "0", 0, 30, "30 Tage netto");
    insert("skontolng", "sks_nid", {{s("sks_nskoid"), sko}, {s("sks_nsprid"), 2}, {s("sks_mtxt"), s("30 days net")}});
    // The term has to be stored before the document is opened, because the header is read into the
    // buffer at that point.
    db->exec(s("UPDATE \"auftrag\" SET \"auf_nskonid\" = ? WHERE \"auf_nid\" = ?"), {sko, auf});
    auto doc = oeffnen(auf);
    messages.answerMessage(frame::ResultYes);
    messages.answerMessage(frame::ResultNo);
    EXPECT_TRUE(panels::spracheGewechselt(*doc, s("Englisch")).kopfUebernommen);
    // The text comes from the term's language 2 row, while the net days, which have no language,
    // come from the term itself. The language chosen in the header must survive the takeover.
    EXPECT_EQ(doc->auftrag().value(s("auf_mzahltxt")).toString(), s("30 days net"));
    EXPECT_EQ(doc->auftrag().value(s("auf_nsprid")).toInt(), 2);
    EXPECT_EQ(doc->auftrag().value(s("auf_nnetto")).toInt(), 30);
}

INSTANTIATE_TEST_SUITE_P(Engines, SprachtexteTest, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
