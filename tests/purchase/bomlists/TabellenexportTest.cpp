// The lines of marked order bills exported into the spreadsheet template, read back.
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "purchase/bomlists/Tabellenexport.h"
#include "tests/purchase/bomlists/BomListTenant.h"
#include "tests/purchase/bomoutputs/Mappenblatt.h"
#include "tests/support/EigenerTempOrdner.h"

#include <QDir>
#include <QLocale>
#include <set>

namespace mivo {
namespace {

using namespace purchase::bomlists;
using test::lesen;

class Tabellenexport : public test::BomListTest {
protected:
    void SetUp() override {
        BomListTest::SetUp();
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        k1 = kopf(auftrag("4711"));
        k2 = kopf(auftrag("4712"));
        for (const char* p : {"1", "2", "10"})
            zeile(k1, p, {{s("stu_cartbez"), s("Teil %1").arg(s(p))}, {s("stu_nmenge"), 2}, {s("stu_ngew"), 1.5}});
        zeile(k2, "1.1", {{s("stu_cartbez"), s("Teil 1.1")}, {s("stu_nmenge"), 1}, {s("stu_ngew"), 4}});
    }
    // The export with the tick list answered: `ohne` lists the offered positions to untick.
    std::optional<QString> exportieren(const std::vector<qint64>& koepfe, const QStringList& ohne, const QString& datei = {}) {
        Exportdialoge d;
        d.auswaehlen = [&](db::DataSession& session) {
            db::Cursor& c = *session.cursor(s("curauswahl"));
            angeboten.clear();
            for (int r = 0; r < c.rowCount(); ++r) {
                const QString pos = c.value(r, c.fieldIndex(s("pos"))).toString().trimmed();
                angeboten << pos;
                EXPECT_TRUE(c.value(r, 0).toBool()) << "every line ticked at first";
                if (ohne.contains(pos))
                    c.setValue(r, 0, db::Value(false));
            }
            return true;
        };
        d.oeffnen = [&](const QString& f) { gezeigt = f; };
        db::DataSession session(db());
        return tabellenexport(session, koepfe, codes(), datei.isEmpty() ? vorlage : datei, d);
    }
    qint64 k1 = 0, k2 = 0;
    QStringList angeboten;
    QString gezeigt;
    test::EigenerTempOrdner temp;  // the filled workbooks go with the test
    QString vorlage = QDir(QStringLiteral(MIVO_SOURCE_ROOT)).filePath(QStringLiteral("vorlagen/stückliste.xlsx"));
};

// Two marked bills in one list in structure order; order and customer of the first; every line
// ticked gives the title "Stückliste", one left out "Fertigungsüberwachung" and its weight
// leaves the total.
TEST_P(Tabellenexport, LinesOfTheMarkedBillsFillTheTemplate) {
    struct Fall {
        QStringList ohne;
        const char* titel;
        QStringList zeilen;
        const char* gewicht;
    };
    for (const Fall& f : {Fall{{}, "Stückliste", {s("1"), s("1.1"), s("2"), s("10")}, "13 kg"},
                          Fall{{s("2")}, "Fertigungsüberwachung", {s("1"), s("1.1"), s("10")}, "10 kg"}}) {
        SCOPED_TRACE(f.titel);
        const auto datei = exportieren({k1, k2}, f.ohne);
        ASSERT_TRUE(datei.has_value()) << meldungen->shownTexts().join(u'\n').toStdString();
        EXPECT_EQ(gezeigt, *datei);
        EXPECT_EQ(angeboten, (QStringList{s("1"), s("1.1"), s("2"), s("10")}));
        const auto blatt = lesen(*datei);
        EXPECT_EQ(blatt.at(1).value(0), s(f.titel));
        EXPECT_EQ(blatt.at(2).value(1), s("4711"));
        EXPECT_EQ(blatt.at(3).value(1), s("Gesamtliste"));
        EXPECT_EQ(blatt.at(4).value(8), s(f.gewicht));
        EXPECT_EQ(blatt.at(5).value(1), s("-"));
        for (int i = 0; i < f.zeilen.size(); ++i)
            EXPECT_EQ(blatt.at(8 + i).value(0), f.zeilen[i]);
        EXPECT_EQ(blatt.at(8 + int(f.zeilen.size()) + 1).value(0), s("Geprüft:"));
        for (const auto& [nr, z] : blatt)
            for (const QString& zelle : z)
                EXPECT_FALSE(zelle.contains(s("ist nicht bekannt")) || zelle.contains(s("ist unbekannt"))) << nr << ": " << zelle.toStdString();
    }
}

// One ticked line fills the template row itself; a cancelled tick list makes nothing.
TEST_P(Tabellenexport, OneTickedLineAndCancel) {
    const auto datei = exportieren({k1}, {s("2"), s("10")});
    ASSERT_TRUE(datei.has_value());
    const auto blatt = lesen(*datei);
    EXPECT_EQ(blatt.at(8).value(0), s("1"));
    EXPECT_EQ(blatt.count(9), 0u);
    EXPECT_EQ(blatt.at(10).value(0), s("Geprüft:"));

    // The program's date format, whatever the locale says.
    QLocale::setDefault(QLocale::c());
    EXPECT_EQ(exportfuellung({}, {}, true, QDate(2026, 1, 5)).kopf.value(s("datum")), s("05.01.2026"));
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));

    Exportdialoge abbrechen;
    abbrechen.auswaehlen = [](db::DataSession&) { return false; };
    abbrechen.oeffnen = [&](const QString& f) { gezeigt = f; };
    gezeigt.clear();
    db::DataSession session(db());
    EXPECT_FALSE(tabellenexport(session, {k1}, codes(), vorlage, abbrechen).has_value());
    EXPECT_TRUE(gezeigt.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Engines, Tabellenexport, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
}  // namespace mivo
