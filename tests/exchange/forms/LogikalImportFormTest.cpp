// The construction-program import forms reached by name as their callers open them: the progress
// window imports the position once when shown and closes itself; the article import takes the
// export's purchase data into the articles.
#include "app/CadForms.h"
#include "exchange/forms/LogikalImportForm.h"
#include "frame/nav/EntryForms.h"
#include "tests/exchange/cad/LogikalFixture.h"

#include <QLabel>
#include <QProgressBar>

using namespace mivo;

namespace {

namespace F = mivo::fields;
using test::u8;
using db::Value;

class LogikalFormulare : public test::LogikalFixture {
protected:
    void SetUp() override {
        LogikalFixture::SetUp();
        app::registerCadForms();
        f->insert(F::mengeneinheit::kTable, {{F::mengeneinheit::ein_cbez, Value(u8("Stk"))}});
        kalk = f->insert(F::artikel::kTable, {{F::artikel::art_nfert, Value(4)}});
        pos = f->insert(F::auftragdetail::kTable, {{F::auftragdetail::adt_nartid, Value(kalk)}});
        datei = programm.filePath(u8("pos.xml"));
        QFile x(datei);
        ASSERT_TRUE(x.open(QIODevice::WriteOnly));
        x.write("<Export><Position><Profiles/><Fittings><F Number=\"B100\" Name=\"Griff\" Qty=\"2\"/><F Number=\"K12\" Name=\"Kappe\" Qty=\"1\"/>"
                "</Fittings><Accessories/><Glasses/><Calculation Price=\"99\"/></Position></Export>");
    }
    qint64 kalk = 0, pos = 0;
    QString datei;
};

}  // namespace

TEST_P(LogikalFormulare, ImportRunsOnceWhenShownAndCloses) {
    messages->answerMessage(frame::ResultNo);
    EXPECT_TRUE(nav::openEntryForm({u8("logikalimport"), {pos, kalk, datei}, true, false}));
    EXPECT_EQ(anzahl(F::stueckliste::kTable, u8("stu_nartid = ?"), {kalk}), 2);
    EXPECT_EQ(eins(u8("SELECT stu_npreis FROM stueckliste WHERE stu_cpos = '002'")).toDouble(), 5.0) << "K12 keeps its own price";
    EXPECT_EQ(wert(F::auftragdetail::kTable, pos, F::auftragdetail::adt_nvk).toDouble(), 99.0);

    exchange::forms::LogikalImportForm form(ui::FormSetup{&db(), nullptr, u8("logikalimport")}, pos, kalk, datei);
    EXPECT_EQ(form.windowTitle(), u8("LOGIKAL"));
    EXPECT_EQ(form.lbImport->text(), u8("Import läuft...."));
    EXPECT_FALSE(form.windowFlags() & Qt::WindowCloseButtonHint);
    messages->answerMessage(frame::ResultNo);
    EXPECT_TRUE(form.import());
    EXPECT_EQ(form.lbImport->text(), u8("1 von 1 Beschlägen"));
    EXPECT_EQ(form.fortschritt->maximum(), 1);
    f->insert(F::stueckliste::kTable, {{F::stueckliste::stu_nartid, Value(kalk)}});
    EXPECT_TRUE(form.import());
    EXPECT_EQ(anzahl(F::stueckliste::kTable, u8("stu_nartid = ?"), {kalk}), 3) << "the run happens once";
}

TEST_P(LogikalFormulare, ArticleImportOpensByName) {
    const qint64 id = f->insert(F::artikel::kTable, {{F::artikel::art_nnr, Value(u8("XY B100 7016"))}});
    EXPECT_TRUE(nav::openEntryForm({u8("artikel_import_logikal"), {programm.filePath(u8("articles.mdb"))}, true, false}));
    EXPECT_EQ(wert(F::artikel::kTable, id, F::artikel::art_nek).toDouble(), 3.5);
    EXPECT_TRUE(messages->shownTexts().contains(u8("1 Artikel aktualisiert, 0 ohne Artikeldaten des Konstruktionsprogramms.")));
}

INSTANTIATE_TEST_SUITE_P(Engines, LogikalFormulare, ::testing::ValuesIn(test::engines()), test::EngineParamName());
