// The viewer `gaeb2` behind the sales document's "GAEB-Datei", on both engines: no file chosen
// takes nothing, an unknown extension says "Format unbekannt", the two cancel buttons and OK,
// and a GAEB 90 tender with two lots, an optional item and a hint taken into an offer as groups
// and positions with its tender header; a picture when MIVO_SCREENSHOT_DIR is set.
#include "tests/sales/outside/OutsideTenant.h"

#include "app/CadForms.h"
#include "platform/db/StoredValues.h"
#include "exchange/cad/Leistungsverzeichnis.h"
#include "exchange/forms/GaebViewer.h"
#include "output/PrintContext.h"
#include "sales/outside/AusschreibungUebernahme.h"
#include "tests/support/Bildschirmfoto.h"
#include "ui/base/BaseButton.h"
#include "ui/base/HtmlZoom.h"

#include <QApplication>
#include <QLabel>
#include <QProcess>
#include <QStandardPaths>
#include <QSqlQuery>
#include <QTextBrowser>
#include <QTimer>

namespace mivo::test {
namespace {

using exchange::forms::GaebViewer;
const QString kGaeb = QStringLiteral(MIVO_CAD_FIXTURES) + QStringLiteral("/gaeb/");

class GaebViewerTest : public OutsideTenant {
protected:
    void SetUp() override {
        OutsideTenant::SetUp();
        createSchemaTables(*db, {"aufgaeb", "uiconfig"});
        app::registerCadForms();
        vorher = exchange::forms::gaebDialoge().datei;
        exchange::forms::gaebDialoge().datei = [this] { return gewaehlt; };
    }
    void TearDown() override {
        exchange::forms::gaebDialoge().datei = vorher;
        sales::outside::setAusschreibungsleser({});
        OutsideTenant::TearDown();
    }
    // Runs `handeln` on the viewer while it is shown.
    void imViewer(std::function<void(GaebViewer&)> handeln) {
        QTimer::singleShot(0, [this, handeln] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* v = qobject_cast<GaebViewer*>(w); v && v->isVisible()) {
                    gesehen = true;
                    handeln(*v);
                }
        });
    }
    std::optional<sales::outside::Ausschreibung> lesen() {
        db::DataSession s(*db);
        return sales::outside::ausschreibungsleser()(s);
    }
    QString gewaehlt;
    bool gesehen = false;
    std::function<QString()> vorher;
};

TEST_P(GaebViewerTest, NoFileUnknownFormatAndTheThreeButtons) {
    EXPECT_FALSE(lesen()) << "no file chosen";
    EXPECT_FALSE(gesehen);

    gewaehlt = datei(s("tender.txt"), "irgendwas");
    imViewer([](GaebViewer& v) {
        EXPECT_TRUE(v.browser->toPlainText().trimmed().isEmpty());
        v.abbrechen->click();
    });
    EXPECT_FALSE(lesen()) << "the first Abbrechen takes nothing";
    EXPECT_TRUE(gesehen);
    EXPECT_TRUE(messages.shownTexts().contains(s("Format unbekannt")));

    gewaehlt = kGaeb + s("lv11.d81");
    imViewer([](GaebViewer& v) {
        EXPECT_EQ(v.zoom->labelZoom->text(), s("100%"));
        EXPECT_TRUE(v.browser->toPlainText().contains(s("Stunde")));
        v.abbrechen2->click();
    });
    const auto zweites = lesen();
    ASSERT_TRUE(zweites) << "the second Abbrechen goes on as after OK";
    EXPECT_EQ(zweites->zeilen.size(), 2u);
}

TEST_P(GaebViewerTest, TwoLotsWithAnOptionalItemAndAHintBecomeGroupsAndPositions) {
    gewaehlt = kGaeb + s("zwei_lose.D83");
    imViewer([](GaebViewer& v) {
        if (const QString dir = qEnvironmentVariable("MIVO_SCREENSHOT_DIR"); !dir.isEmpty())
            bildschirmfoto(dir + s("/gaeb2.png"));
        v.ok->click();
    });
    const qint64 auf = dokument(1);
    auto doc = geoeffnet(auf);
    ASSERT_TRUE(sales::outside::ausschreibungUebernehmen(*doc, [](db::DataSession&, const QString&) { return false; }))
        << messages.shownTexts().join(u'|').toStdString();
    EXPECT_TRUE(gesehen);
    QStringList gruppen;
    for (QSqlQuery q = db->exec(s("SELECT \"pog_cpos\", \"pog_cgrp\" FROM \"posgruppen\" WHERE \"pog_naufid\" = ? ORDER BY \"pog_nid\""), {auf});
         q.next();)
        gruppen << q.value(0).toString().trimmed() + s(" ") + q.value(1).toString().trimmed();
    EXPECT_EQ(gruppen, (QStringList{s("H20 Hinweistexte"), s("01 Fenster"), s("02 Türen")}));
    QStringList positionen;
    for (QSqlQuery q = db->exec(s("SELECT \"adt_cposlv\", \"adt_nmenge\", \"adt_laktiv\" FROM \"auftragdetail\" WHERE \"adt_naufid\" = ? "
                                  "ORDER BY \"adt_nid\""),
                                {auf});
         q.next();)
        positionen << QStringLiteral("%1 %2 %3").arg(q.value(0).toString().trimmed()).arg(q.value(1).toDouble()).arg(db::storedBool(q.value(2)));
    EXPECT_EQ(positionen, (QStringList{s("H1 0 0"), s("01.0010. 4 0"), s("01.0020. 2.5 1"), s("02.0010. 1 0")}))
        << "the optional item does not count in the total";
    EXPECT_EQ(wert(*doc, "aufgaeb", "agb_clblboq").toString().trimmed(), s("Fenster und Türen"));
    EXPECT_EQ(wert(*doc, "aufgaeb", "agb_copendate").toString().trimmed(), s("01102026"));
    EXPECT_EQ(text(*doc, "auf_cbetreff").trimmed(), s("Schule Nord"));

    // The tender print writes the bill of quantities as PDF: its ordinal numbers in order.
    insert("aufgaeb", "agb_nid", {{s("agb_naufid"), auf}, {s("agb_clblboq"), s("Fenster und Türen")}});
    output::PrintContext context;
    context.programFolder = s(MIVO_SOURCE_DIR);
    const QString pdf = pfad(s("lv.pdf"));
    ASSERT_TRUE(exchange::cad::gaeblv(context, *db, QString::number(auf), 2, pdf, false)) << messages.shownTexts().join(u'|').toStdString();
    ASSERT_TRUE(QFileInfo::exists(pdf));
    if (QStandardPaths::findExecutable(s("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext is not installed";
    QProcess p;
    p.start(s("pdftotext"), {s("-layout"), pdf, s("-")});
    p.waitForFinished();
    const QString inhalt = QString::fromUtf8(p.readAllStandardOutput());
    int bei = 0;
    for (const char* oz : {"Leistungsverzeichnis", "Fenster und Türen", "01", "01.0010.", "Fenster einflügelig", "01.0020.", "02", "02.0010.", "Haustür"}) {
        const int i = int(inhalt.indexOf(s(oz), bei));
        EXPECT_GE(i, 0) << oz << "\n" << inhalt.toStdString();
        if (i >= 0)
            bei = i;
    }
    EXPECT_FALSE(exchange::cad::gaeblv(context, *db, s("999999"), 2, pfad(s("leer.pdf")), false)) << "a document without positions";
}

// A damaged GAEB 90, GAEB 2000 or GAEB XML file: the viewer says which line could not be read
// and opens no empty page; taken into a document it writes no group, position or header.
TEST_P(GaebViewerTest, ADamagedFileSaysWhichLineAndOpensNoPage) {
    const auto fixture = [](const char* name) {
        QFile f(kGaeb + s(name));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    };
    QByteArray d81 = fixture("lv11.d81");
    d81.replace("21020010 ", "2 020010 ");  // the fourth record loses its kind
    QByteArray p83 = fixture("lv.P83");
    p83.replace("\r\n#begin[Position]\r\n[OZ]01010010", "\r\nbegin[Position]\r\n[OZ]01010010");  // line 46 neither marker nor data
    const struct {
        const char* name;
        QByteArray inhalt;
        const char* zeile;
    } faelle[] = {{"kaputt.d81", d81, "Zeile 4"}, {"kaputt.p83", p83, "Zeile 46"}, {"kaputt.x83", fixture("kaputt.X83"), "Zeile 4"}};
    const qint64 auf = dokument(10);
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        gewaehlt = datei(s(f.name), f.inhalt);
        gesehen = false;
        imViewer([](GaebViewer& v) { v.ok->click(); });
        auto doc = geoeffnet(auf);
        EXPECT_FALSE(sales::outside::ausschreibungUebernehmen(*doc, [](db::DataSession&, const QString&) { return false; }));
        QApplication::processEvents();
        EXPECT_FALSE(gesehen) << "no page opens";
        const QString meldung = messages.shownTexts().value(messages.shownTexts().size() - 1);
        EXPECT_TRUE(meldung.contains(s(f.name)) && meldung.contains(s(f.zeile) + s(" kann nicht gelesen werden"))) << meldung.toStdString();
        EXPECT_EQ(messages.shown().back().title, s("Gaeb-Import"));
        EXPECT_TRUE(text(*doc, "auf_cbetreff").trimmed().isEmpty()) << "no header taken";
    }
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM \"posgruppen\" WHERE \"pog_naufid\" = ?"), {auf}), 0);
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM \"auftragdetail\" WHERE \"adt_naufid\" = ?"), {auf}), 0);
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM \"aufgaeb\"")), 0);
}

INSTANTIATE_TEST_SUITE_P(Engines, GaebViewerTest, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
