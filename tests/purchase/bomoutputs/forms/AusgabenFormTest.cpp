// The order-BOM form's import, print and costing buttons offscreen, as a user presses them.
#include "articles/import/Arbeitsblatt.h"
#include "frame/core/AppContext.h"
#include "platform/db/Cursor.h"
#include "purchase/bomoutputs/forms/Stuecklistenausgaben.h"
#include "purchase/orderbom/forms/StuecklisteForm.h"
#include "tests/articles/Arbeitsmappen.h"
#include "tests/purchase/orderbom/OrderBomTenant.h"
#include "tests/support/Bildschirmfoto.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>

namespace mivo {
namespace {

using test::OrderBomTest;
using namespace purchase::orderbom;
using namespace purchase::bomoutputs;


class AusgabenForm : public OrderBomTest {
protected:
    void SetUp() override {
        OrderBomTest::SetUp();
        registerStuecklistenausgaben();
        gespeichert = ausgabedialoge();
        frame::appContext().paths.cdefpath = s(MIVO_SOURCE_DIR);  // the shipped template in vorlagen/
    }
    void TearDown() override {
        ausgabedialoge() = gespeichert;
        if (!gezeigt.isEmpty())
            QDir(QFileInfo(gezeigt).path()).removeRecursively();
        OrderBomTest::TearDown();
    }
    std::unique_ptr<StuecklisteForm> form(qint64 nid) {
        ui::FormSetup setup;
        setup.database = &db();
        setup.formName = s("stueckliste");
        return std::make_unique<StuecklisteForm>(setup, nid, 0, 0, 0);
    }
    Ausgabedialoge gespeichert;
    QTemporaryDir ordner;
    QString gezeigt;
};

TEST_P(AusgabenForm, ImportPrintAndCostingFromTheButtons) {
    const qint64 a = auftrag("4711");
    const qint64 p = position(a, "10");
    const qint64 k = kopf(a, p);
    zeile(k, "1", {{s("stu_cartbez"), s("Rahmen")}, {s("stu_nmenge"), 2}});
    const QString datei = ordner.filePath(s("konstruktion.xlsx"));
    ASSERT_TRUE(test::schreibeXlsx(datei, {{s("Benennung")}, {s("Gestell")}, {s("Pos."), s("Menge"), s("Bezeichnung")}, {s("2"), 4.0, s("Strebe")},
                                           {s("3"), 1.0, s("Platte")}}));
    ausgabedialoge().importdatei = [&](QWidget*) { return datei; };
    ausgabedialoge().position = [&] { return p; };
    ausgabedialoge().zeigen = [&](const QString& d) { gezeigt = d; };
    ausgabedialoge().abhaken = [](QWidget*, const std::vector<Rasterzeile>& z) {
        std::vector<bool> h(z.size(), true);
        h[0] = false;
        return std::optional<std::vector<bool>>(h);
    };

    auto f = form(k);
    ASSERT_TRUE(f->geoeffnet());
    f->show();
    f->knoepfe.value(s("Importieren"))->click();
    EXPECT_EQ(f->grid->rowCount(), 3);
    EXPECT_EQ(f->boxen.value(s("st2_cbez"))->text(), s("Gestell"));

    f->knoepfe.value(s("in Kalkulation"))->click();
    const qint64 kalk = db().scalar(s("SELECT art_nid FROM artikel WHERE art_nfert = 4 AND art_nadtid = ?"), {p}).toLongLong();
    ASSERT_GT(kalk, 0);
    EXPECT_EQ(anzahl("stueckliste", s("stu_nartid = ?"), {kalk}), 3);
    EXPECT_EQ(f->grid->rowCount(), 3);

    f->knoepfe.value(s("aus Kalkulation"))->click();
    EXPECT_EQ(f->grid->rowCount(), 6);

    meldungen->answerChoice({1, false});  // "Fertigungsüberwachung"
    f->knoepfe.value(s("Drucken"))->click();
    ASSERT_FALSE(gezeigt.isEmpty()) << meldungen->shownTexts().join(u'\n').toStdString();
    const auto blatt = articles::leseXlsx(gezeigt);
    ASSERT_TRUE(blatt.blatt.has_value());
    int gedruckt = 0;
    for (int i = 0; i < blatt.blatt->zeilenAnzahl(); ++i)
        if (blatt.blatt->zeilenNummer(i) >= 7 && blatt.blatt->zeilenNummer(i) < 7 + 5 && !blatt.blatt->text(i, 2).isEmpty())
            ++gedruckt;
    EXPECT_EQ(gedruckt, 5) << "one of six lines unticked";
    EXPECT_TRUE(meldungen->problems().isEmpty()) << meldungen->problems().join(u'\n').toStdString();
}

// The pick list of the lines to print, as the user sees it (a screenshot under Xvfb).
TEST_P(AusgabenForm, ThePickListOffersEveryLineTicked) {
    std::vector<Rasterzeile> zeilen(3);
    zeilen[0].pos = s("1");
    zeilen[0].artikel = s("Rahmen");
    zeilen[1].pos = s("2");
    zeilen[1].artikel = s("Strebe");
    zeilen[2].pos = s("3");
    zeilen[2].artikel = s("Platte");
    QTimer::singleShot(0, [] {
        if (qEnvironmentVariableIsSet("MIVO_BILDSCHIRMFOTO"))
            test::bildschirmfoto(qEnvironmentVariable("MIVO_BILDSCHIRMFOTO"));
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->windowTitle() == u"Fertigungsüberwachung")
                for (QPushButton* b : w->findChildren<QPushButton*>())
                    if (b->text() == u"OK")
                        b->click();
    });
    const auto haken = gespeichert.abhaken(nullptr, zeilen);
    ASSERT_TRUE(haken.has_value());
    EXPECT_EQ(*haken, std::vector<bool>(3, true));
}

INSTANTIATE_TEST_SUITE_P(Engines, AusgabenForm, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
}  // namespace mivo
