/*
 * Checks how text blocks stored in texte are picked and joined for a document, how the
 * placeholders in a text are filled, and how a block is appended or gets a proposed name. The
 * tests on the database store blocks through block and then call gettext or mahnstufeBelegt. The
 * last two tests work on strings alone.
 */
#include "PropertiesTenant.h"

#include "masters/properties/Platzhalter.h"
#include "masters/properties/Textbausteine.h"
#include "masters/properties/Textbearbeitung.h"
#include "platform/db/Cursor.h"
#include "platform/expr/Scope.h"

using namespace mivo;
using namespace mivo::masters::properties;
using test::s;

namespace {

class Texte : public test::PropertiesTenant {
public:
    qint64 block(int art, const QString& text, QVariantMap mehr = {}) {
        // Kind and text replace entries of the same name in mehr; flags, user, level and invoice
        // kind come from the caller through that map.
        mehr.insert(s("txt_ntyp"), art);
        mehr.insert(s("txt_mtxt"), text);
        return insert("texte", "txt_nid", mehr);
    }
    qint64 englisch() {
        insert("sprachen", "spr_nid", {{s("spr_csprache"), s("DEU")}, {s("spr_clang"), s("Deutsch")}});
        // Both languages are stored, but only the id of English is returned, for the translation
        // row and the request.
        return insert("sprachen", "spr_nid", {{s("spr_csprache"), s("ENG")}, {s("spr_clang"), s("Englisch")}});
    }
};

TEST_P(Texte, GettextTakesTheFlaggedBlocksOfTheUserInTheLanguage) {
    const qint64 a = block(1, s("Vielen Dank für Ihre Anfrage."), {{s("txt_lang"), true}});
    block(1, s("Nur für Aufträge"), {{s("txt_lauf"), true}});
    block(1, s("Für einen anderen Benutzer"), {{s("txt_lang"), true}, {s("txt_nperid"), 99}});
    block(1, s("Für mich"), {{s("txt_lang"), true}, {s("txt_nperid"), kUser}});
    block(2, s("Endtext"), {{s("txt_lang"), true}});
    const qint64 eng = englisch();
    insert("textelng", "tes_nid", {{s("tes_ntxtid"), a}, {s("tes_nsprid"), eng}, {s("tes_mtxt"), s("Thank you for your inquiry.")}});

    // Asks for kind 1, flag column txt_lang, language 0, no invoice kinds, and user 7.
    TextAnfrage f{1, s("txt_lang"), 0, 0, 0, kUser};
    // Two of the five blocks remain: one has another flag, one belongs to user 99 and one is of
    // kind 2. A block without a user suits everybody, and the texts are joined with CR LF.
    EXPECT_EQ(gettext(*db, f), s("Vielen Dank für Ihre Anfrage.\r\nFür mich"));
    f.sprache = eng;
    EXPECT_EQ(gettext(*db, f), s("Thank you for your inquiry.\r\nFür mich")) << "an empty translation falls back to txt_mtxt";
    f.flagge = s(".f.");
    EXPECT_EQ(gettext(*db, f), QString()) << "a flag no block has selects none";
}

TEST_P(Texte, GettextOfInvoicesKeepsToTheInvoiceKind) {
    block(1, s("Alle"), {{s("txt_lreg"), true}});
    block(1, s("Abschlag"), {{s("txt_lreg"), true}, {s("txt_nrgtyp"), 3}, {s("txt_nrgtyp2"), 1}});
    TextAnfrage f{1, s("txt_lreg"), 0, 3, 1, kUser};
    EXPECT_EQ(gettext(*db, f), s("Alle\r\nAbschlag"));
    // A block without an invoice kind fits each request, while the one stored for kind 3 drops out
    // once the request asks for 2.
    f.rgtyp = 2;
    EXPECT_EQ(gettext(*db, f), s("Alle"));
}

TEST_P(Texte, OnlyOneDunningTextPerLevel) {
    const qint64 erste = block(4, s("Erste Mahnung"), {{s("txt_ntyp2"), 1}});
    // The last argument is the id of the block being edited, which is left out of the search; 0
    // leaves none out, as for a block not stored yet.
    EXPECT_FALSE(mahnstufeBelegt(*db, 4, 1, erste)) << "the block itself does not count";
    EXPECT_TRUE(mahnstufeBelegt(*db, 4, 1, 0));
    EXPECT_FALSE(mahnstufeBelegt(*db, 5, 1, 0)) << "a kind-5 text of level 1 is another letter";
    EXPECT_FALSE(mahnstufeBelegt(*db, 4, 2, 0));
    block(6, s("Lieferanmahnung"), {{s("txt_ntyp2"), 1}});
    EXPECT_FALSE(mahnstufeBelegt(*db, 6, 1, 0)) << "kind 6 has no level rule";
}

INSTANTIATE_TEST_SUITE_P(Engines, Texte, ::testing::ValuesIn(test::engines()), test::EngineParamName());

TEST(Platzhalter, NamesAreFilledUnknownOnesStayAndOthersAreRefused) {
    expr::Variables v;
    v.set(s("ckunde"), expr::Value(s("Müller GmbH")));
    v.set(s("nbetrag"), expr::Value(12.5));
    const Mischung m = platzhalterMischen(s("Sehr geehrte <<ckunde>>,\nBetrag <<nbetrag>> <<unbekannt>> << offen"), v);
    ASSERT_TRUE(m.ok()) << m.fehler.toStdString();
    // The number comes out with a decimal point, and a << without its closing >> is ordinary text.
    EXPECT_EQ(m.text, s("Sehr geehrte Müller GmbH,\nBetrag 12.5 <<unbekannt>> << offen"));

    // Only names are allowed between the brackets. A calculation is refused even though nbetrag is
    // known, and the error quotes the placeholder.
    const Mischung falsch = platzhalterMischen(s("Summe <<nbetrag * 2>>"), v);
    EXPECT_FALSE(falsch.ok());
    EXPECT_TRUE(falsch.fehler.contains(s("<<nbetrag * 2>>"))) << falsch.fehler.toStdString();
    EXPECT_EQ(falsch.text, s("Summe <<nbetrag * 2>>")) << "nothing of the text is lost";
    // Names qualified with a dot or an arrow pass the check; an empty result means no complaint.
    EXPECT_EQ(platzhalterPruefen(s("<<auftrag.auf_cnr>> und <<a->b>>")), QString());
}

TEST(Textbearbeitung, AppendingAndNames) {
    // With true the old text loses its trailing space and a lone CR joins the two; with false the
    // block replaces the text.
    EXPECT_EQ(bausteinAnfuegen(s("A "), s("B"), true), s("A\rB"));
    EXPECT_EQ(bausteinAnfuegen(s("A "), s("B"), false), s("B"));
    EXPECT_EQ(namensvorschlag(s("Erste Zeile\r\nzweite\r\ndritte")), s("Erste Zeile"));
    // A proposed name ends at the first line break or after 50 characters, so 60 become 50.
    EXPECT_EQ(namensvorschlag(QString(60, QLatin1Char('x'))).size(), 50);
}

}  // namespace
