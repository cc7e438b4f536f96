// The order BOM printed into the spreadsheet template, read back from the filled workbook.
#include "platform/db/Cursor.h"
#include "purchase/bomoutputs/Stuecklistendruck.h"
#include "tests/articles/Arbeitsmappen.h"
#include "tests/purchase/bomoutputs/BomOutputsTenant.h"
#include "tests/purchase/bomoutputs/Mappenblatt.h"
#include "tests/support/EigenerTempOrdner.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <set>
#include <quazip/quazip.h>
#include <quazip/quazipfile.h>

namespace mivo {
namespace {

using test::BomOutputsTest;
using test::lesen;
using namespace purchase::bomoutputs;

QString s(const char* t) { return QString::fromUtf8(t); }

QByteArray teil(const QString& datei, const char* name) {
    QuaZip zip(datei);
    zip.open(QuaZip::mdUnzip);
    zip.setCurrentFile(QString::fromLatin1(name));
    QuaZipFile f(&zip);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

class Druck : public BomOutputsTest {
protected:
    void SetUp() override {
        BomOutputsTest::SetUp();
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        const qint64 a = auftrag("4711");
        const qint64 p = position(a, "10");
        k = kopf(a, p, {{s("st2_cbez"), s("Rahmen")}, {s("st2_nmenge"), 0}, {s("st2_labnahme"), true}, {s("st2_nbearb"), ich}});
        for (int i = 1; i <= 5; ++i)
            zeile(k, QByteArray::number(i).constData(),
                  {{s("stu_cartbez"), QStringLiteral("Teil %1").arg(i)}, {s("stu_nmenge"), i}, {s("stu_cwerks"), s("S235")}});
    }
    std::vector<purchase::orderbom::Rasterzeile> rows(purchase::orderbom::Auftragsstueckliste& bom) { return raster(bom).zeilen; }
    qint64 k = 0;
    test::EigenerTempOrdner temp;  // the filled workbooks go with the test
    QTemporaryDir ordner;
    QString vorlage = QDir(QStringLiteral(MIVO_SOURCE_DIR)).filePath(QStringLiteral("vorlagen/stückliste.xlsx"));
};

TEST_P(Druck, StuecklistePrintsEveryLineBelowTheFilledHead) {
    auto bom = oeffnen(k);
    auto zeilen = rows(*bom);
    zeilen[0].gesamtgewicht = *db::Decimal::parse(s("1.5"));
    zeilen[1].gesamtgewicht = *db::Decimal::parse(s("2"));
    QString gezeigt;
    const auto datei = drucken(*bom, zeilen, vorlage,
                               {[] { return std::optional<Druckart>(Druckart::Stueckliste); }, {}, [&](const QString& d) { gezeigt = d; }});
    ASSERT_TRUE(datei.has_value()) << meldungen->shownTexts().join(u'\n').toStdString();
    EXPECT_EQ(gezeigt, *datei);
    EXPECT_EQ(QFileInfo(*datei).fileName(), s("stückliste.xlsx"));
    EXPECT_TRUE(QFileInfo(*datei).dir().dirName().startsWith(s("yqb")));
    EXPECT_EQ(QFileInfo(*datei).dir().dirName().size(), 11);

    const auto blatt = lesen(*datei);
    EXPECT_EQ(blatt.at(1).value(0), s("Stückliste"));
    ASSERT_EQ(blatt.count(2), 1u);
    EXPECT_EQ(blatt.at(2).value(1), s("4711"));
    EXPECT_EQ(blatt.at(3).value(1), s("Rahmen"));
    EXPECT_EQ(blatt.at(4).value(1), s("--")) << "quantity 0";
    EXPECT_EQ(blatt.at(4).value(4), s("planer"));
    EXPECT_EQ(blatt.at(4).value(8), s("3,5 kg"));
    EXPECT_EQ(blatt.at(5).value(1), s("+"));
    EXPECT_EQ(blatt.at(5).value(4), s("-"));
    for (int i = 1; i <= 5; ++i) {
        SCOPED_TRACE(i);
        ASSERT_EQ(blatt.count(7 + i), 1u);
        EXPECT_EQ(blatt.at(7 + i).value(0), QString::number(i));
        EXPECT_EQ(blatt.at(7 + i).value(2), QStringLiteral("Teil %1").arg(i));
        EXPECT_EQ(blatt.at(7 + i).value(4), s("S235"));
    }
    EXPECT_EQ(blatt.at(14).value(0), s("Geprüft:")) << "the rows below the template row move down";
    const QByteArray mappe = teil(*datei, "xl/workbook.xml");
    EXPECT_TRUE(mappe.contains("!$A$1:$AJ$13<")) << mappe.toStdString();
    EXPECT_TRUE(teil(*datei, "xl/worksheets/sheet1.xml").contains("zoomScale=\"65\""));
}

TEST_P(Druck, FertigungsueberwachungPrintsTheTickedLinesAndStrikesFinishedOnes) {
    auto bom = oeffnen(k);
    auto zeilen = rows(*bom);
    zeilen[2].stu_lerledigt = true;
    const auto datei = drucken(*bom, zeilen, vorlage,
                               {[] { return std::optional<Druckart>(Druckart::Fertigungsueberwachung); },
                                [](const auto& z) {
                                    std::vector<bool> haken(z.size(), true);
                                    haken[1] = haken[3] = false;
                                    return std::optional<std::vector<bool>>(haken);
                                },
                                {}});
    ASSERT_TRUE(datei.has_value());
    const auto blatt = lesen(*datei);
    EXPECT_EQ(blatt.at(1).value(0), s("Fertigungsüberwachung"));
    EXPECT_EQ(blatt.at(8).value(0), s("1"));
    EXPECT_EQ(blatt.at(9).value(0), s("3"));
    EXPECT_EQ(blatt.at(10).value(0), s("5"));
    EXPECT_EQ(blatt.count(11), 0u);
    EXPECT_EQ(blatt.at(12).value(0), s("Geprüft:"));

    // Line 3 is finished: its first three cells carry a style whose font strikes through.
    const QString stile = QString::fromUtf8(teil(*datei, "xl/styles.xml"));
    const QString blattXml = QString::fromUtf8(teil(*datei, "xl/worksheets/sheet1.xml"));
    const auto stil = [&](const char* ref) {
        const auto m = QRegularExpression(QStringLiteral("<c r=\"%1\"[^>]* s=\"(\\d+)\"").arg(s(ref))).match(blattXml);
        return m.hasMatch() ? m.captured(1).toInt() : -1;
    };
    QStringList xfs;
    const QString zellStile = stile.section(s("<cellXfs"), 1).section(s("</cellXfs>"), 0, 0);
    for (auto it = QRegularExpression(s("<xf\\b[^>]*>")).globalMatch(zellStile); it.hasNext();)
        xfs << it.next().captured(0);
    QStringList fonts;
    for (auto it = QRegularExpression(s("<font\\b.*?</font>")).globalMatch(stile.section(s("<fonts"), 1).section(s("</fonts>"), 0, 0));
         it.hasNext();)
        fonts << it.next().captured(0);
    auto gestrichen = [&](const char* ref) {
        const int s = stil(ref);
        if (s < 0 || s >= xfs.size())
            return false;
        const auto f = QRegularExpression(QStringLiteral("fontId=\"(\\d+)\"")).match(xfs[s]);
        return f.hasMatch() && fonts.value(f.captured(1).toInt()).contains(QLatin1String("<strike/>"));
    };
    EXPECT_TRUE(gestrichen("A9"));
    EXPECT_TRUE(gestrichen("C9"));
    EXPECT_FALSE(gestrichen("D9"));
    EXPECT_FALSE(gestrichen("A8"));
    EXPECT_FALSE(gestrichen("A10"));
}

TEST_P(Druck, BrokenTemplatesAndUnknownPlaceholders) {
    auto bom = oeffnen(k);
    const auto zeilen = rows(*bom);
    const Druckdialoge stueckliste{[] { return std::optional<Druckart>(Druckart::Stueckliste); }, {}, {}};

    const QString ohnePos = ordner.filePath(s("ohne.xlsx"));
    ASSERT_TRUE(test::schreibeXlsx(ohnePos, {{s("<<auftrag>>")}, {s("Pos."), s("Menge")}}));
    EXPECT_FALSE(drucken(*bom, zeilen, ohnePos, stueckliste));
    EXPECT_EQ(meldungen->shown().back().text, s("Positionsbereich wurde nicht gefunden"));
    EXPECT_EQ(meldungen->shown().back().title, s("Abbruch"));

    EXPECT_FALSE(drucken(*bom, zeilen, ordner.filePath(s("fehlt.xlsx")), stueckliste));
    EXPECT_TRUE(meldungen->shown().back().text.startsWith(s("Das Erstellen einer Kopie der Stückliste auf Ihrem Rechner ist fehlgeschlagen\n")));
    EXPECT_TRUE(meldungen->shown().back().text.contains(s("SystemadministratorFehlermeldung vom System:\n")));
    EXPECT_EQ(meldungen->shown().back().title, s("Fehler"));

    EXPECT_FALSE(drucken(*bom, zeilen, vorlage, {[] { return std::optional<Druckart>(); }, {}, {}})) << "cancelled choice";

    const QString unbekannt = ordner.filePath(s("unbekannt.xlsx"));
    ASSERT_TRUE(test::schreibeXlsx(unbekannt, {{s("<<kopfzeile>>"), s("<<auftrag>> / <<kunde>>")}, {s("<<pos>>"), s("<<preis>>"), s("<<artikel>>")}}));
    const auto datei = drucken(*bom, zeilen, unbekannt, stueckliste);
    ASSERT_TRUE(datei.has_value());
    const auto blatt = lesen(*datei);
    EXPECT_EQ(blatt.at(1).value(0), s("<<kopfzeile>> ist nicht bekannt"));
    EXPECT_EQ(blatt.at(1).value(1), s("4711 /"));
    EXPECT_EQ(blatt.at(2).value(1), s("<<preis>> ist unbekannt"));
    EXPECT_EQ(blatt.at(6).value(2), s("Teil 5"));
}

INSTANTIATE_TEST_SUITE_P(Engines, Druck, ::testing::ValuesIn(test::engines()), test::EngineParamName());

TEST(Platzhalter, NamesAreReplacedAndNothingElseRuns) {
    const Platzhalter w{{s("pos"), s("1.1")}, {s("menge"), s("2")}};
    EXPECT_EQ(einsetzen(s("<<pos>>"), w), s("1.1"));
    EXPECT_EQ(einsetzen(s("<<POS>>-<< menge >>x"), w), s("1.1-2x"));
    EXPECT_EQ(einsetzen(s("kein Platzhalter"), w), s("kein Platzhalter"));
    EXPECT_EQ(einsetzen(s("<<pos+1>>"), w), std::nullopt);
    EXPECT_EQ(einsetzen(s("<<offen"), w), s("<<offen"));
}

}  // namespace
}  // namespace mivo
