// The construction-program import forms reached by name as their callers open them: the progress
// window imports the position once when shown and closes itself, also as the take-backs after
// the construction program's editor, which are handed the data file; the article import takes
// the export's purchase data into the articles; a line's construction data is shown to read.
#include "app/CadForms.h"
#include "exchange/forms/LogikalImportForm.h"
#include "exchange/forms/LogikalZusatzForm.h"
#include "ui/base/BaseButton.h"
#include "frame/nav/EntryForms.h"
#include "tests/exchange/cad/LogikalFixture.h"

#include <QLabel>
#include <QApplication>
#include <QFormLayout>
#include <QProgressBar>
#include <QTimer>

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

TEST_P(LogikalFormulare, TheTakeBacksImportTheExportBesideTheDataFile) {
    const QString mitExport = programm.filePath(u8("pos.mdb")), ohneExport = programm.filePath(u8("ohne.mdb"));
    const struct {
        const char* form;
        QString datei;
        int zeilen;
        const char* meldung;
    } faelle[] = {
        {"logikalimport_2", mitExport, 2, nullptr},
        {"logikalimport_3", mitExport, 2, nullptr},
        {"logikalimport_3", ohneExport, 1,
         "Zur Positionsdatei \"ohne.mdb\" gibt es keinen Positionsexport des Konstruktionsprogramms.\nEs wurde nichts importiert."},
        {"logikalimport_2", {}, 1,
         "Zur Positionsdatei \"\" gibt es keinen Positionsexport des Konstruktionsprogramms.\nEs wurde nichts importiert."},
    };
    messages->answerMessage(frame::ResultNo);  // the first run creates the articles and asks for stock parts
    for (const auto& f : faelle) {
        SCOPED_TRACE(std::string(f.form) + " " + f.datei.toStdString());
        db().exec(u8("DELETE FROM stueckliste"));
        this->f->insert(F::stueckliste::kTable, {{F::stueckliste::stu_nartid, Value(kalk)}});
        const qsizetype vorher = messages->shownTexts().size();
        EXPECT_EQ(nav::openEntryForm({u8(f.form), {pos, kalk, f.datei}, true}), f.meldung == nullptr);
        EXPECT_EQ(anzahl(F::stueckliste::kTable, u8("stu_nartid = ?"), {kalk}), f.zeilen);
        if (f.meldung) {
            EXPECT_EQ(messages->shownTexts().mid(vorher), QStringList{u8(f.meldung)});
        }
    }
}

TEST_P(LogikalFormulare, TheLinesConstructionDataIsShownToRead) {
    namespace S = F::stueckliste;
    namespace SL = F::stueckliste_logikal;
    const qint64 profil = f->insert(F::artikel::kTable, {{F::artikel::art_nnr, Value(u8("P600"))}, {F::artikel::art_ckbez, Value(u8("Blendrahmen"))}});
    const qint64 zeile = f->insert(S::kTable, {{S::stu_nartid, Value(kalk)}, {S::stu_nuartid, Value(profil)}, {S::stu_cpos, Value(u8("001"))}});
    f->insert(SL::kTable, {{SL::stl_nstuid, Value(zeile)}, {SL::stl_ncutl1, Value(45.5)}, {SL::stl_ncutl2, Value(0)}, {SL::stl_ncutr1, Value(90)},
                           {SL::stl_ncutr2, Value(0)}, {SL::stl_nnotchl, Value(0)}, {SL::stl_nnotchr, Value(0)}, {SL::stl_larched, Value(true)}});
    const qint64 ohne = f->insert(S::kTable, {{S::stu_nartid, Value(kalk)}, {S::stu_cpos, Value(u8("002"))}, {S::stu_cartbez, Value(u8("Montage"))}});
    const struct {
        const char* name;
        qint64 stuid;
        QStringList gezeigt;
        const char* meldung;
    } faelle[] = {
        {"a profile's cut data", zeile,
         {u8("001  P600 Blendrahmen"), u8("Schnitt links 1: 45,50"), u8("Schnitt links 2: 0,00"), u8("Schnitt rechts 1: 90,00"),
          u8("Schnitt rechts 2: 0,00"), u8("Kerbe links: 0,00"), u8("Kerbe rechts: 0,00"), u8("Gewölbt: Ja")},
         nullptr},
        {"a line the program gave nothing", ohne, {}, "Für die Zeile 002 gibt es keine Daten des Konstruktionsprogramms."},
        {"no current line", 0, {}, "Keine Stücklistenzeile gewählt."},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        QStringList gezeigt;
        QTimer uhr;
        uhr.setInterval(20);
        QObject::connect(&uhr, &QTimer::timeout, [&] {
            auto* form = qobject_cast<exchange::forms::LogikalZusatzForm*>(QApplication::activeModalWidget());
            if (!form || !gezeigt.isEmpty())
                return;
            gezeigt << form->findChild<QLabel*>(u8("lbZeile"))->text();
            for (int i = 0; i < form->felder->rowCount(); ++i) {
                auto* wert = qobject_cast<QLabel*>(form->felder->itemAt(i, QFormLayout::FieldRole)->widget());
                auto* text = qobject_cast<QLabel*>(form->felder->itemAt(i, QFormLayout::LabelRole)->widget());
                gezeigt << text->text() + u8(": ") + wert->text();
                EXPECT_FALSE(wert->textInteractionFlags() & Qt::TextEditable) << "to read only";
            }
            form->schliessen->click();
        });
        uhr.start();
        const qsizetype vorher = messages->shownTexts().size();
        // As the bill-of-material tree opens it: the current line, modal.
        EXPECT_EQ(nav::openEntryForm({u8("logikal_zusatz"), {fall.stuid}, true}), fall.meldung == nullptr);
        uhr.stop();
        EXPECT_EQ(gezeigt, fall.gezeigt);
        EXPECT_EQ(messages->shownTexts().mid(vorher), fall.meldung ? QStringList{u8(fall.meldung)} : QStringList());
    }
    EXPECT_EQ(anzahl(SL::kTable), 1) << "nothing written";
}

TEST_P(LogikalFormulare, ArticleImportOpensByName) {
    const qint64 id = f->insert(F::artikel::kTable, {{F::artikel::art_nnr, Value(u8("XY B100 7016"))}});
    EXPECT_TRUE(nav::openEntryForm({u8("artikel_import_logikal"), {programm.filePath(u8("articles.mdb"))}, true, false}));
    EXPECT_EQ(wert(F::artikel::kTable, id, F::artikel::art_nek).toDouble(), 3.5);
    EXPECT_TRUE(messages->shownTexts().contains(u8("1 Artikel aktualisiert, 0 ohne Artikeldaten des Konstruktionsprogramms.")));
}

INSTANTIATE_TEST_SUITE_P(Engines, LogikalFormulare, ::testing::ValuesIn(test::engines()), test::EngineParamName());
