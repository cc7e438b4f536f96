#include "ArticleTenant.h"

#include "articles/Abmessungen.h"
#include "articles/NumFormat.h"
#include "platform/db/Cursor.h"

using namespace mivo;
using db::Decimal;
using test::dec;

namespace {

TEST(NumFormat, GermanMarksAndOnlyTheDecimalsPresent) {
    struct Fall {
        const char* zahl;
        const char* text;
    };
    for (const Fall& f : {Fall{"0", "0"}, Fall{"3", "3"}, Fall{"2.50", "2,5"}, Fall{"1000", "1.000"},
                          Fall{"1234.5", "1.234,5"}, Fall{"1234567.125", "1.234.567,125"}, Fall{"-1500.25", "-1.500,25"},
                          Fall{"999", "999"}, Fall{"0.05", "0,05"}}) {
        SCOPED_TRACE(f.zahl);
        EXPECT_EQ(articles::numformat(dec(f.zahl)), QString::fromUtf8(f.text));
    }
    EXPECT_EQ(articles::deutscheZahl(dec("1234.45"), 1), QStringLiteral("1.234,5"));
    EXPECT_EQ(articles::deutscheZahl(dec("25"), 1), QStringLiteral("25,0"));
    EXPECT_EQ(articles::deutscheZahl(dec("12345.6"), 1), QStringLiteral("12.345,6")) << "beyond the picture's four digits";
}

TEST(Abmessungen2, CasesOfTheText) {
    struct Fall {
        const char *b, *l, *t, *du, *du2;
        const char* text;
    };
    const Fall faelle[] = {
        {"0", "0", "2", "30", "0", "Ø 30,0 mm Stärke 2,0 mm"},
        {"1000", "2000", "3", "0", "0", "3,00 x 1.000 x 2.000 mm"},
        {"1000", "0", "3", "0", "0", "3,00 x 1.000 mm"},
        {"0", "2000", "3", "0", "0", "3,00 x 2.000 mm"},
        {"0", "2500", "0", "0", "0", "Länge 2.500 mm"},
        {"300", "0", "0", "0", "0", "Breite 300 mm"},
        {"300", "2500.5", "0", "0", "0", "300 x 2.500,5 mm"},
        {"0", "0", "3", "0", "0", ""},
        {"0", "0", "0", "0", "0", ""},
        {"0", "0", "0", "30", "20", "Außen-Ø 30,0 mm Innen-Ø 20,0 mm"},
        {"0", "0", "0", "0", "20", "Innen-Ø 20,0 mm"},
        {"0", "6000", "0", "60.3", "0", "Ø 60,3 mm Länge 6.000 mm"},
        {"0", "6000", "2.9", "60.3", "0", "Ø 60,3 mm 2,90 x 6.000 mm"},
        {"0", "0", "12345.5", "1234.5", "0", "Ø 1.234,5 mm Stärke 12.345,5 mm"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.text);
        EXPECT_EQ(articles::abmessungen2(dec(f.b), dec(f.l), dec(f.t), dec(f.du), dec(f.du2)), QString::fromUtf8(f.text));
    }
    EXPECT_EQ(articles::abmessungen2(dec("1000"), dec("2000"), dec("3")), QStringLiteral("3,00 x 1.000 x 2.000 mm"));
}

class Abmessungen : public test::ArticleTenant {
protected:
    const articles::MaterialFormKatalog& formen() {
        static const auto k = articles::MaterialFormKatalog::laden(QStringLiteral(MIVO_SHIPPED_TABLES));
        return k;
    }
    // A position with the values, made current in the session's "bestelldetails".
    db::Cursor& position(db::DataSession& s, const QVariantMap& values) {
        const qint64 id = insert(QStringLiteral("bestelldetails"), QStringLiteral("bdt_nid"), values);
        db::Cursor& c = s.openTable(QStringLiteral("bestelldetails"), {}, db::OpenSpec::byKey(QStringLiteral("bdt_nid"), id));
        c.first();
        return c;
    }
    QString gespeichert(const char* field) {
        return scalar(QStringLiteral("SELECT %1 FROM bestelldetails").arg(QString::fromLatin1(field))).toString();
    }
};

TEST_P(Abmessungen, CasesOfThePosition) {
    const qint64 art = insert(QStringLiteral("artikel"), QStringLiteral("art_nid"),
                              {{QStringLiteral("art_cname"), QStringLiteral("S235JR")}});
    struct Fall {
        const char* name;
        QVariantMap werte;
        QString cabmess;  // written when it was empty
        QString block;
        QString mpos = {};
    };
    const QString cr = QStringLiteral("\r");
    const std::vector<Fall> faelle = {
        {"Blechmaße", {{"bdt_nbreit", 1000}, {"bdt_nhoch", 2000}, {"bdt_ndick", 3}},
         QStringLiteral("3,00 x 1.000 x 2.000 mm"), QStringLiteral("3,00 x 1.000 x 2.000 mm")},
        {"nur Länge", {{"bdt_nhoch", 2500}}, QStringLiteral("Länge 2.500 mm"), QStringLiteral("Länge 2.500 mm")},
        {"nur Breite", {{"bdt_nbreit", 300}}, QStringLiteral("Breite 300 mm"), QStringLiteral("Breite 300 mm")},
        {"nur Stärke", {{"bdt_ndick", 3}}, QString(), QString()},
        {"Durchmesser und Stärke", {{"bdt_ndu", 30}, {"bdt_ndick", 2}}, QStringLiteral("Ø 30,0 mm Stärke: 2,0 mm"),
         QStringLiteral(" Ø 30,0 mm Stärke: 2,0 mm")},
        {"Außen und Innen", {{"bdt_ndu", 30}, {"bdt_ndu2", 20}}, QStringLiteral("Außen-Ø 30,0 mm Innen-Ø 20,0 m"),
         QStringLiteral(" Außen-Ø 30,0 mm Innen-Ø 20,0 mm")},
        {"Tiefe", {{"bdt_nbreit", 300}, {"bdt_ntief", 40}}, QStringLiteral("Breite 300 mm  Tiefe 40,0 mm"),
         QStringLiteral("Breite 300 mm Tiefe 40,0 mm")},
        {"gefüllter Text bleibt", {{"bdt_cabmess", "HEA 200"}, {"bdt_ndu", 30}, {"bdt_ndick", 2}, {"bdt_nhoch", 999}},
         QStringLiteral("HEA 200"), QStringLiteral("HEA 200 Ø 30,0 mm Stärke: 2,0 mm")},
        {"Zusatztext und Werkstoff", {{"bdt_nhoch", 2500}, {"bdt_mtext", "gesägt"}, {"bdt_cwerks", "S235"}},
         QStringLiteral("Länge 2.500 mm"), QStringLiteral("Länge 2.500 mm") + cr + QStringLiteral("gesägt") + cr},
        {"bei 30 abgeschnitten",
         {{"bdt_ndu", 1234.5}, {"bdt_ndu2", 1000}, {"bdt_ntief", 25}},
         QStringLiteral("Außen-Ø 1.234,5 mm Innen-Ø 1.0"),
         QStringLiteral(" Außen-Ø 1.234,5 mm Innen-Ø 1.000,0 mm Tiefe 25,0 mm")},
        {"Materialform mit Text", {{"bdt_nform", 3}, {"bdt_ndu", 60.3}, {"bdt_ndick", 2.9}, {"bdt_nartid", art},
                                   {"bdt_mtext", "verzinkt"}},
         QStringLiteral("Ø 60,3 mm Stärke: 2,9 mm"), QStringLiteral("Rohr Ø 60,3 x 2,90 mm") + cr + cr + QStringLiteral("verzinkt"),
         QStringLiteral("Rohr 2,9 mm S235JR")},
        {"unbekannte Materialform", {{"bdt_nform", 77}, {"bdt_nbreit", 1000}, {"bdt_ndick", 3}, {"bdt_nartid", art}},
         QStringLiteral("3,00 x 1.000 mm"), QStringLiteral("3,00 x 1.000 mm"), QStringLiteral(" 3 mm S235JR")},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        db->exec(QStringLiteral("DELETE FROM bestelldetails"));
        auto s = session();
        position(*s, f.werte);
        articles::abmessungen(*s, {}, {}, false, &formen());
        EXPECT_FALSE(s->hasPendingChanges()) << "committed";
        EXPECT_EQ(gespeichert("bdt_cabmess"), f.cabmess);
        EXPECT_EQ(gespeichert("bdt_mtext2"), f.block);
        EXPECT_EQ(gespeichert("bdt_mpos"), f.mpos);
    }
    EXPECT_TRUE(messages.shown().empty()) << messages.shownTexts().join(QStringLiteral(" | ")).toStdString();
}

TEST_P(Abmessungen, AGivenTextAndTheNoSaveFlag) {
    auto s = session();
    db::Cursor& c = position(*s, {{"bdt_nbreit", 1000}, {"bdt_nhoch", 2000}, {"bdt_ndick", 3}});
    articles::abmessungen(*s, QStringLiteral("A-1"), QStringLiteral("Zuschnitt 1"), true, &formen());
    EXPECT_TRUE(s->hasPendingChanges());
    EXPECT_EQ(c.value(QStringLiteral("bdt_cabmess")).toString(), QString()) << "a given text is not stored";
    EXPECT_EQ(c.value(QStringLiteral("bdt_mtext2")).toString(), QStringLiteral("Zuschnitt 1"));
    EXPECT_EQ(gespeichert("bdt_mtext2"), QString()) << "nothing committed";
}

// The form's text keeps its own spelling: only the field names are read on the position.
TEST_P(Abmessungen, TheFormTextKeepsItsLiterals) {
    const auto k = articles::MaterialFormKatalog::ausText(
        QStringLiteral("mf_nid;mf_cform;mf_cformel;mf_cabmess;mf_csymbol;mf_lbreit;mf_ltief;mf_ldu;mf_ldu2;mf_ldick\n"
                       "5;Profil;;\"'STU_Profil ' + ALLTRIM(STR(STU_NHOCH, 10, 0)) + ' Stück'\";;0;0;0;0;0\n"),
        QStringLiteral("test"));
    ASSERT_TRUE(k.fehler().isEmpty()) << k.fehler().toStdString();
    auto s = session();
    position(*s, {{"bdt_nform", 5}, {"bdt_nhoch", 1500}});
    articles::abmessungen(*s, {}, {}, false, &k);
    EXPECT_EQ(gespeichert("bdt_mtext2"), QStringLiteral("STU_Profil 1500 Stück\r"));
}

TEST_P(Abmessungen, AFailingFormTextIsReportedAndTheValuesStand) {
    const auto k = articles::MaterialFormKatalog::ausText(
        QStringLiteral("mf_nid;mf_cform;mf_cformel;mf_cabmess;mf_csymbol;mf_lbreit;mf_ltief;mf_ldu;mf_ldu2;mf_ldick\n"
                       "5;Offen;;'Profil ' +;;0;0;0;0;0\n"
                       "6;Falsch;;'Profil ' + stu_nhoch;;0;0;0;0;0\n"),
        QStringLiteral("test"));
    for (const int form : {5, 6}) {
        SCOPED_TRACE(form);
        db->exec(QStringLiteral("DELETE FROM bestelldetails"));
        frame::ScriptedMessageService shown;
        auto s = session();
        position(*s, {{"bdt_nform", form}, {"bdt_nhoch", 1500}});
        articles::abmessungen(*s, {}, {}, false, &k);
        EXPECT_EQ(gespeichert("bdt_mtext2"), QStringLiteral("Länge 1.500 mm"));
        ASSERT_EQ(shown.shown().size(), 1u);
        EXPECT_TRUE(shown.shown().front().text.contains(QStringLiteral("Fehler in Formel der Materialform")))
            << shown.shown().front().text.toStdString();
        EXPECT_TRUE(errorLogText().contains(QStringLiteral("Fehler in Formel der Materialform")));
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, Abmessungen, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
