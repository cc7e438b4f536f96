#include "ArticleTenant.h"
#include "Lieferantendienst.h"

#include "articles/forms/Artikelimport.h"
#include "articles/forms/MaxdataImport.h"
#include "articles/forms/Verfuegbarkeit.h"
#include "ui/base/LookupRegistry.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace mivo;

namespace {

QString s(const char* t) { return QString::fromUtf8(t); }

class ArtikelImportForm : public test::ArticleTenant {
protected:
    void SetUp() override {
        ArticleTenant::SetUp();
        test::createSchemaTables(*db, {"werkstoff", "artpreis", "adresse", "berechtigungen"});
        frame::appContext().paths.ctempdir = folder.path();
        ui::setLookupTypeSource([](int typ) -> std::optional<ui::LookupTypeRow> {
            if (typ == 1)
                return ui::LookupTypeRow{1, s("S2_0"), s("adresse"), s("adr_nid")};
            if (typ == 62)
                return ui::LookupTypeRow{62, s("S1_3"), s("artikel"), s("art_nid"), {}, {}, s("Produkte")};
            return std::nullopt;
        });
        unit(s("Stk"), 4);
    }
    void TearDown() override {
        ui::setLookupTypeSource({});
        ArticleTenant::TearDown();
    }
    ui::FormSetup setup() {
        ui::FormSetup f;
        f.database = db.get();
        return f;
    }
    QString datei(const char* name, const QByteArray& inhalt) {
        QFile f(folder.filePath(s(name)));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(inhalt);
        return f.fileName();
    }
    int artikel() { return scalar(s("SELECT COUNT(*) FROM artikel")).toInt(); }
};

TEST_P(ArtikelImportForm, OkImportsRefusesUnknownKindsAndStaysOpenForThem) {
    articles::Artikelimport form(setup(), 62);
    form.show();
    if (QDir().mkpath(s("/tmp/shots/artsearch")))
        form.grab().save(s("/tmp/shots/artsearch/artikelimport-%1.png").arg(QString::fromStdString(test::engineName(GetParam()))));
    form.ok();  // an empty name does nothing
    EXPECT_TRUE(messages.shown().empty());
    form.dateiBox()->setText(datei("liste.txt", "A;1;1;x;a;b;1;x;PCE;100\n"));
    messages.answerMessage(frame::ResultOk);
    form.ok();
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shownTexts().value(0), s("Format nicht unterstützt"));
    EXPECT_TRUE(form.isVisible());
    form.dateiBox()->setText(datei("kaputt.001", "A;1;1;x;a;b;x;x;PCE;100\n"));
    messages.answerMessage(frame::ResultOk);
    form.ok();
    EXPECT_TRUE(messages.shownTexts().value(1).contains(s("kaputt.001, Zeile 1")));
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(artikel(), 0);
    form.dateiBox()->setText(datei("liste.001", "A;1;1;x;Schraube;M6;1;x;PCE;100\n"));
    form.ok();
    EXPECT_EQ(form.result(), int(QDialog::Accepted));
    EXPECT_EQ(artikel(), 1);
    EXPECT_EQ(scalar(s("SELECT art_nfert FROM artikel")).toInt(), 1);
}

TEST_P(ArtikelImportForm, SupplierImportFormAndAvailabilityControl) {
    test::Lieferantendienst dienst;
    const qint64 maxdata = insert(s("adresse"), s("adr_nid"), {{s("adr_cmatch"), s("MAXDATA")}});
    dienst.antwort = "<L><A><MaterialNumber>M-1</MaterialNumber><MaterialDescription>Monitor</MaterialDescription>"
                     "<ProductHierarchieDescriptionPart1>Bildschirme</ProductHierarchieDescriptionPart1></A></L>";
    {
        articles::MaxdataImport form(setup());
        form.zugang = dienst.zugang();
        const auto r = form.importieren();
        EXPECT_TRUE(r.ok) << r.meldung.toStdString();
        EXPECT_EQ(form.schritt()->text(), s("Artikel werden importiert"));
    }
    const qint64 monitor = scalar(s("SELECT art_nid FROM artikel WHERE art_nnr = 'M-1'")).toLongLong();
    ASSERT_NE(monitor, 0);
    const qint64 fremd = insert(s("artikel"), s("art_nid"), {{s("art_nnr"), s("F")}});

    QWidget host;
    articles::Verfuegbarkeit v(*db, &host);
    v.zugang = dienst.zugang(300);
    v.resize(180, 40);
    host.show();
    v.setArtnid(fremd);
    EXPECT_FALSE(v.isVisible());
    EXPECT_FALSE(v.btVerfuegbar()->isEnabled());
    v.setArtnid(monitor);
    EXPECT_TRUE(v.isVisible());
    EXPECT_EQ(v.btVerfuegbar()->text(), s("Verfügbarkeit"));
    EXPECT_EQ(v.btVerfuegbar()->size(), QSize(180, 40));

    dienst.antwort = "<L><A><AvailabilityIndicator>0</AvailabilityIndicator><EstimatedGoodsReceiptAmount>5</EstimatedGoodsReceiptAmount>"
                     "<EstimatedGoodsReceiptDate>2015-06-30</EstimatedGoodsReceiptDate></A></L>";
    v.btVerfuegbar()->click();
    EXPECT_EQ(v.btVerfuegbar()->text(), s("5 bestellt\nTermin: 30.06.2015"));
    EXPECT_TRUE(dienst.anfragen.last().endsWith(s("&mat=M-1")));
    // No reply in time: told, and the button shows the previous values again.
    dienst.stumm = true;
    messages.answerMessage(frame::ResultOk);
    v.btVerfuegbar()->click();
    EXPECT_EQ(messages.shownTexts().value(0), s("Zeitüberschreitung bei Antwort"));
    EXPECT_EQ(v.btVerfuegbar()->text(), s("5 bestellt\nTermin: 30.06.2015"));
    // A reply that is no XML: nothing is available.
    dienst.stumm = false;
    dienst.antwort = "Wartungsarbeiten";
    v.btVerfuegbar()->click();
    EXPECT_EQ(v.btVerfuegbar()->text(), s("nicht verfügbar"));
    (void)maxdata;
}

INSTANTIATE_TEST_SUITE_P(Engines, ArtikelImportForm, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
