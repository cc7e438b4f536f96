// Reading an order BOM from a spreadsheet into the open order BOM.
#include "platform/db/Cursor.h"
#include "purchase/bomoutputs/Tabellenimport.h"
#include "tests/articles/Arbeitsmappen.h"
#include "tests/purchase/bomoutputs/BomOutputsTenant.h"

#include <QSqlQuery>
#include <QTemporaryDir>

namespace mivo {
namespace {

using test::BomOutputsTest;
using test::Blatt;
using namespace purchase::bomoutputs;

QString s(const char* t) { return QString::fromUtf8(t); }
QVariant t(const char* text) { return s(text); }

struct Gelesen {
    QString pos, bez, werks;
    qint64 einheit = 0, dispo = 0;
    QString menge, gewicht;
    bool operator==(const Gelesen&) const = default;
};

class Import : public BomOutputsTest {
protected:
    // A sheet as the design office sends it: header labels with their values below, a title
    // row, then rows with a quantity, a zero quantity, an empty one and an unknown unit and code.
    Blatt blatt(const char* posTitel, bool mitGewicht) {
        Blatt b = {
            {t("Benennung"), {}, t("Zeichnungs-Nr."), t("Datum"), t("Name"), t("Rev."), t("Auftrag")},
            {t("Rahmen"), {}, t("ZG-1"), t("01.02.2026"), t("plan"), t("B"), t("4711")},
            {},
            {t(posTitel), t("Menge"), t("Mengeneinheit"), t("Bezeichnung"), t("Dispo"), t("Werkstoff")},
            {t("1"), 2.0, t("m"), t("Blech"), t("S"), t("S235")},
            {t("2"), 0.0, t("Stück"), t("Null"), {}, {}},
            {t("3"), {}, t("Stück"), t("Leer"), {}, {}},
            {t("4"), t("1,5 Stk"), t("Meter"), t("Unbekannt"), t("Q"), {}},
        };
        if (mitGewicht) {
            b[3].append(t("Gewicht [kg]"));
            b[4].append(7.5);
            b[7].append(t("2"));
        }
        return b;
    }
    std::vector<Gelesen> zeilen(qint64 k) {
        QSqlQuery q = db().exec(s("SELECT stu_cpos, stu_cartbez, stu_cwerks, stu_neinid, stu_ndispid, stu_nmenge, stu_ngew FROM stueckliste "
                                  "WHERE stu_nst2id = ? AND row_deleted = ") +
                                    db().falseLiteral() + s(" ORDER BY stu_nid"),
                                {k});
        std::vector<Gelesen> g;
        while (q.next())
            g.push_back({q.value(0).toString().trimmed(), q.value(1).toString().trimmed(), q.value(2).toString().trimmed(), q.value(3).toLongLong(),
                         q.value(4).toLongLong(), db::Decimal::parse(q.value(5).toString())->normalized().shortest(),
                         db::Decimal::parse(q.value(6).toString())->normalized().shortest()});
        return g;
    }
    QTemporaryDir ordner;
};

TEST_P(Import, CaptionsUnitsCodesAndQuantitiesInBothFormats) {
    const qint64 a = auftrag("4711");
    const qint64 meter = einheit("m", 1);
    struct Fall {
        const char* name;
        const char* posTitel;
        bool mitGewicht;
        bool xls;
        std::vector<Gelesen> erwartet;
    };
    const std::vector<Fall> faelle = {
        {"Pos.-Nr. fills the position, weight column", "Pos.-Nr.", true, false,
         {{s("1"), s("Blech"), s("S235"), meter, 8, s("2"), s("7.5")}, {s("4"), s("Unbekannt"), {}, stueck, 0, s("1.5"), s("2")}}},
        {"the same sheet as XLS", "Pos.-Nr.", true, true,
         {{s("1"), s("Blech"), s("S235"), meter, 8, s("2"), s("7.5")}, {s("4"), s("Unbekannt"), {}, stueck, 0, s("1.5"), s("2")}}},
        {"Position is found but fills no position; no weight column", "Position", false, true,
         {{{}, s("Blech"), s("S235"), meter, 8, s("2"), s("0")}, {{}, s("Unbekannt"), {}, stueck, 0, s("1.5"), s("0")}}},
    };
    int nr = 0;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const QString datei = ordner.filePath(QStringLiteral("blatt%1.%2").arg(nr++).arg(f.xls ? s("xls") : s("xlsx")));
        ASSERT_TRUE(f.xls ? test::schreibeXls(datei, blatt(f.posTitel, f.mitGewicht)) : test::schreibeXlsx(datei, blatt(f.posTitel, f.mitGewicht)));
        const qint64 k = kopf(0);
        auto bom = oeffnen(k);
        const std::size_t vorher = meldungen->shown().size();
        ASSERT_TRUE(importieren(*bom, datei, {}));
        EXPECT_EQ(zeilen(k), f.erwartet);
        EXPECT_EQ(wert("stueckliste2", "st2_nid", k, "st2_cbez").toString().trimmed(), s("Rahmen"));
        EXPECT_EQ(wert("stueckliste2", "st2_nid", k, "st2_czeichnung").toString().trimmed(), s("ZG-1"));
        EXPECT_EQ(wert("stueckliste2", "st2_nid", k, "st2_crev").toString().trimmed(), s("B"));
        EXPECT_EQ(wert("stueckliste2", "st2_nid", k, "st2_ddatum").toDate(), QDate(2026, 2, 1));
        EXPECT_EQ(wert("stueckliste2", "st2_nid", k, "st2_naufid").toLongLong(), a);
        EXPECT_EQ(wert("stueckliste2", "st2_nid", k, "st2_nbearb").toLongLong(), ich);
        QStringList texte;
        for (std::size_t i = vorher; i < meldungen->shown().size(); ++i)
            texte << meldungen->shown()[i].text;
        // The empty quantity is named only where the sheet has a position column.
        EXPECT_EQ(texte.contains(s("Bitte prüfen Sie die Mengenangabe bei Pos.3")), f.posTitel == std::string("Pos.-Nr."));
        EXPECT_TRUE(texte.join(u'\n').contains(s("Einheit \"Meter\" unbekannt"))) << texte.join(u'\n').toStdString();
        EXPECT_TRUE(texte.join(u'\n').contains(s("\"Q\" unbekannt")));
    }
}

TEST_P(Import, WithoutTitleRowNothingIsImported) {
    const QString datei = ordner.filePath(QStringLiteral("ohne.xlsx"));
    ASSERT_TRUE(test::schreibeXlsx(datei, {{t("Benennung")}, {t("Rahmen")}, {t("Teil"), 2.0}}));
    const qint64 k = kopf(0, 0, {{s("st2_cbez"), s("bisher")}});
    auto bom = oeffnen(k);
    EXPECT_FALSE(importieren(*bom, datei, {}));
    ASSERT_FALSE(meldungen->shown().empty());
    EXPECT_EQ(meldungen->shown().back().text, s("Positionsbereich wurde nicht gefunden"));
    EXPECT_EQ(meldungen->shown().back().title, s("Abbruch"));
    EXPECT_EQ(bom->kopf().value(s("st2_cbez")).toString().trimmed(), s("bisher"));
    EXPECT_EQ(anzahl("stueckliste"), 0);

    EXPECT_FALSE(importieren(*bom, ordner.filePath(QStringLiteral("fehlt.xlsx")), {}));
    EXPECT_EQ(anzahl("stueckliste"), 0);
}

TEST_P(Import, AnUnknownOrderNumberIsNamedAndTheLinesStillCome) {
    const QString datei = ordner.filePath(QStringLiteral("auftrag.xlsx"));
    ASSERT_TRUE(test::schreibeXlsx(datei, {{t("Kom.-Nr.")}, {t("9999")}, {t("Pos."), t("Anz.")}, {t("1"), 3.0}}));
    const qint64 a = auftrag("4711");
    const qint64 k = kopf(a);
    auto bom = oeffnen(k);
    ASSERT_TRUE(importieren(*bom, datei, {}));
    EXPECT_TRUE(meldungen->shownTexts().contains(s("Auftrag-Nr. nicht gefunden"))) << meldungen->shownTexts().join(u'\n').toStdString();
    EXPECT_EQ(bom->naufid(), a) << "the BOM keeps its order";
    EXPECT_EQ(anzahl("stueckliste", s("stu_nst2id = ?"), {k}), 1);
}

TEST_P(Import, AnEditorNamedTwiceIsPicked) {
    const qint64 zweiter = insert("person", "per_nid", {{s("per_cname"), s("planerin")}});
    const QString datei = ordner.filePath(QStringLiteral("name.xlsx"));
    ASSERT_TRUE(test::schreibeXlsx(datei, {{t("Name")}, {t("plan")}, {t("Pos."), t("Menge")}, {t("1"), 1.0}}));
    const qint64 k = kopf(0);
    auto bom = oeffnen(k);
    int gefragt = 0;
    ASSERT_TRUE(importieren(*bom, datei, {[&] { ++gefragt; return zweiter; }}));
    EXPECT_EQ(gefragt, 1);
    EXPECT_EQ(meldungen->shown().front().text, s("Bearbeiterplan nicht gefunden"));
    EXPECT_EQ(wert("stueckliste2", "st2_nid", k, "st2_nbearb").toLongLong(), zweiter);
    EXPECT_EQ(fuehrendeZahl(s(" 12,5 mm")), *db::Decimal::parse(s("12.5")));
    EXPECT_EQ(fuehrendeZahl(s("ca. 3")), db::Decimal());
}

INSTANTIATE_TEST_SUITE_P(Engines, Import, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
}  // namespace mivo
