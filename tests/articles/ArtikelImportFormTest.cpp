#include "ArticleTenant.h"
#include "Lieferantendienst.h"

#include "articles/forms/Artikelimport.h"
#include "articles/forms/MaxdataImport.h"
#include "articles/forms/Verfuegbarkeit.h"
#include "ui/base/Fortschritt.h"
#include "ui/base/entryparts/LookupRegistry.h"

#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QtTest/QTest>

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
    // For the visual review on a real display (Xvfb): the whole screen once the window is up.
    void bildschirm(QWidget& w, const char* name) {
        if (QGuiApplication::platformName() != u"xcb" || GetParam() != db::Engine::SQLite)
            return;
        (void)QTest::qWaitForWindowExposed(&w);
        QCoreApplication::processEvents();
        if (QScreen* screen = QGuiApplication::primaryScreen(); screen && QDir().mkpath(s("/tmp/shots/adrrest")))
            screen->grabWindow(0).save(s("/tmp/shots/adrrest/%1.png").arg(s(name)));
    }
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

TEST_P(ArtikelImportForm, EscDuringTheImportAsksAndYesTakesEveryRowBack) {
    QByteArray zeilen;
    for (int i = 1; i <= 12; ++i)
        zeilen += QStringLiteral("A;1;%1;x;Teil;%1;1;x;PCE;100\n").arg(i).toLatin1();
    enum Weg { Esc, EscImFenster, Schliessfeld };
    struct Fall {
        const char* name;
        Weg weg;
        int antwort;        // to "Programm anhalten"
        int artikel;
        bool offen;
    };
    const Fall faelle[] = {
        {"Esc, no: the import runs on", Esc, frame::ResultNo, 12, false},
        {"Esc, yes: stopped and taken back", Esc, frame::ResultYes, 0, true},
        {"Esc in the wait window, yes", EscImFenster, frame::ResultYes, 0, true},
        {"close box, no: the import runs on", Schliessfeld, frame::ResultNo, 12, false},
        {"close box, yes: stopped, the form stays", Schliessfeld, frame::ResultYes, 0, true},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        db->exec(s("DELETE FROM artikel"));
        const int vorher = int(messages.shown().size());
        articles::Artikelimport form(setup(), 62);
        form.show();
        form.dateiBox()->setText(datei("lang.001", zeilen));
        bool fensterGesehen = false;
        QTimer::singleShot(0, &form, [&] {
            ui::Fortschritt* w = form.fortschritt();
            ASSERT_NE(w, nullptr) << "the import is running";
            fensterGesehen = w->isVisible() && w->max() == 12 && w->caption() == s("Import läuft....");
            bildschirm(*w, "import-fortschritt");
            messages.answerMessage(f.antwort);
            if (f.offen)
                messages.answerMessage(frame::ResultOk);  // "Vorgang gestoppt"
            if (f.weg == Schliessfeld)
                form.close();
            else
                QTest::keyClick(f.weg == Esc ? static_cast<QWidget*>(&form) : w, Qt::Key_Escape);
        });
        form.ok();
        EXPECT_TRUE(fensterGesehen) << "the wait window counts the lines";
        EXPECT_FALSE(form.importLaeuft());
        const QStringList gesagt = messages.shownTexts().mid(vorher);
        EXPECT_EQ(gesagt.value(0), s("Programm anhalten"));
        EXPECT_EQ(artikel(), f.artikel);
        EXPECT_EQ(form.isVisible(), f.offen);
        if (f.offen) {
            EXPECT_EQ(gesagt.value(1), s("Vorgang gestoppt\nDer Import wurde angehalten; es wurde nichts importiert."));
            EXPECT_TRUE(form.fortschritt() == nullptr);
            // The stop left nothing behind in the form's session: the next try imports every line.
            form.ok();
            EXPECT_EQ(artikel(), 12);
            EXPECT_EQ(scalar(s("SELECT COUNT(*) FROM mengeneinheit")).toInt(), 1) << "Stk found again, not created twice";
            EXPECT_FALSE(form.isVisible());
            EXPECT_EQ(int(messages.shown().size()), vorher + 2) << "no message after the finished import";
        }
    }
}

// Wherever the form stands on the screen, the progress window opens beside it on that screen,
// so that the form's title and boxes stay readable while the import runs.
TEST_P(ArtikelImportForm, TheProgressWindowLeavesTheFormUncovered) {
    QByteArray zeilen;
    for (int i = 1; i <= 12; ++i)
        zeilen += QStringLiteral("A;1;%1;x;Teil;%1;1;x;PCE;100\n").arg(i).toLatin1();
    enum Ort { ObenLinks, UntenRechts, Mitte };
    for (const Ort ort : {ObenLinks, UntenRechts, Mitte}) {
        SCOPED_TRACE(int(ort));
        db->exec(s("DELETE FROM artikel"));
        articles::Artikelimport form(setup(), 62);
        form.show();
        const QRect platz = form.screen()->availableGeometry();
        form.resize(form.minimumSizeHint().expandedTo(QSize(300, 150)));
        const QSize g = form.frameGeometry().size();
        const QPoint orte[] = {platz.topLeft(), platz.bottomRight() - QPoint(g.width(), g.height()) + QPoint(1, 1),
                               platz.center() - QPoint(g.width() / 2, g.height() / 2)};
        form.move(orte[ort]);
        ASSERT_TRUE(platz.contains(form.frameGeometry())) << "the form fits on the screen";
        form.dateiBox()->setText(datei("lang.001", zeilen));
        QRect fenster, formRahmen;
        QString caption;
        QTimer::singleShot(0, &form, [&] {
            ui::Fortschritt* w = form.fortschritt();
            ASSERT_NE(w, nullptr);
            ASSERT_TRUE(w->isVisible());
            fenster = w->frameGeometry();
            formRahmen = form.frameGeometry();
            caption = w->caption();
        });
        form.ok();
        EXPECT_EQ(artikel(), 12);
        EXPECT_EQ(caption, s("Import läuft...."));
        EXPECT_FALSE(fenster.isEmpty());
        EXPECT_FALSE(fenster.intersects(formRahmen)) << "window " << fenster.x() << "," << fenster.y() << " "
                                                      << fenster.width() << "x" << fenster.height();
        EXPECT_TRUE(platz.contains(fenster)) << "on the form's screen";
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, ArtikelImportForm, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
