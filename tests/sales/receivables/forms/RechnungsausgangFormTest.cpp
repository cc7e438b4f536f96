// The invoice-out list dialog: its controls and remembered settings, the run's outcome for
// the dialog, bad input and a screenshot.
#include "tests/sales/receivables/forms/ListenFormTenant.h"

#include "frame/core/LocalSettings.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "sales/receivables/forms/RechnungsausgangForm.h"
#include "tests/output/RecordingServices.h"
#include "ui/base/BaseButton.h"
#include "ui/base/BaseCheckBox.h"
#include "ui/base/BaseComboText.h"
#include "ui/base/BaseOptGrp.h"
#include "ui/base/LookupConfig.h"

#include <QComboBox>
#include <QRadioButton>

using namespace mivo;

namespace mivo::test {
namespace {

using sales::forms::RechnungsausgangForm;
namespace U = sales::umsatz;

class RechnungsausgangFormTest : public ListenFormTenant {
protected:
    void SetUp() override {
        ListenFormTenant::SetUp();
        U::registrieren([this](db::DataSession& session, const U::Anfrage& a) {
            anfragen.push_back(a);
            db::Cursor& cur = U::ergebnisAnlegen(session);
            for (int i = 0; i < zeilen; ++i) {
                cur.append();
                cur.setValue(s("nart"), db::Value(U::kRechnung));
                cur.setValue(s("cart"), db::Value(s("Rechnungen ")));
                cur.setValue(s("auf_nid"), db::Value(qint64(500 + i)));
                cur.setValue(s("auf_cfaufnr"), db::Value(s("R-%1").arg(i + 1)));
                cur.setValue(s("adr_cmatch"), db::Value(s("Adler")));
                cur.setValue(s("auf_nwert"), db::Value(db::Decimal(100)));
            }
            return QString();
        });
    }
    void TearDown() override {
        U::registrieren({});
        ListenFormTenant::TearDown();
    }
    static void waehlen(ui::BaseOptGrp* g, int option) {
        g->findChildren<QRadioButton*>().at(option - 1)->click();
    }
    QString gemerkt(const char* key) { return frame::getsetting(s(key), s("-")).toString(); }
    int zeilen = 2;
    std::vector<U::Anfrage> anfragen;
};

TEST_P(RechnungsausgangFormTest, RemembersEachChoiceOnClickAndTheTickedChoiceAfterARun) {
    RecordingOutputs outputs;
    {
        RechnungsausgangForm f(setup("rechnungsausgang"), 0, QDate(2024, 4, 10));
        f.show();
        EXPECT_EQ(f.windowTitle(), s("Druck Rechnungsausgang"));
        EXPECT_EQ(f.nart(), 13);
        EXPECT_EQ(f.intern->value(), 1);
        EXPECT_EQ(f.bezahlt->value(), 1);
        EXPECT_EQ(f.sortierung->value(), 1);
        EXPECT_EQ(f.rechnungsauswahl->value(), 2);
        EXPECT_EQ(f.mahnstufe->text(), s("0"));
        EXPECT_FALSE(f.sparte->isEnabled());
        f.nachSparte->click();
        EXPECT_TRUE(f.sparte->isEnabled());

        waehlen(f.bezahlt, 3);
        waehlen(f.sortierung, 4);
        f.zahlungen->click();
        waehlen(f.titel, 2);
        waehlen(f.rechnungsauswahl, 1);
        EXPECT_EQ(gemerkt("O2"), s("3"));
        EXPECT_EQ(gemerkt("RSort"), s("4")) << "the sort choice apart from the paid state";
        EXPECT_EQ(gemerkt("R6"), s("1"));
        EXPECT_EQ(gemerkt("RechnungListeAuswahl"), s("-")) << "not on click";

        f.nachDatum->click();
        f.ok->click();
        EXPECT_TRUE(messages.shown().empty()) << messages.shownTexts().join(u'|').toStdString();
        ASSERT_EQ(anfragen.size(), 1u);
        EXPECT_EQ(anfragen.back().von, QDate(2024, 3, 1));
        EXPECT_EQ(anfragen.back().corder, s(",adr_cmatch,auf_cfaufnr"));
        EXPECT_TRUE(anfragen.back().lzahlung);
        EXPECT_EQ(outputs.previews.size(), 1u);
        EXPECT_TRUE(f.isVisible()) << "the dialog stays open for the next list";
        EXPECT_EQ(gemerkt("RechnungListeAuswahl"), s("1"));
    }
    RechnungsausgangForm wieder(setup("rechnungsausgang"), 9013, QDate(2024, 4, 10));
    EXPECT_EQ(wieder.nart(), 9013);
    EXPECT_EQ(wieder.bezahlt->value(), 3);
    EXPECT_EQ(wieder.sortierung->value(), 4);
    EXPECT_TRUE(wieder.zahlungen->isChecked());
    EXPECT_EQ(wieder.titel->value(), 1) << "the title is not remembered";
    EXPECT_EQ(wieder.rechnungsauswahl->value(), 1);
    EXPECT_FALSE(wieder.nachDatum->isChecked());
}

TEST_P(RechnungsausgangFormTest, BadInputIsRefusedWithAMessageAndNothingPrinted) {
    RecordingOutputs outputs;
    const qint64 weg = insert("adresse", "adr_nid", {{s("adr_cmatch"), s("Alt")}, {s("adr_cdeb"), s("10099")}});
    RechnungsausgangForm f(setup("rechnungsausgang"), 13, QDate(2024, 4, 10));
    f.show();

    const struct {
        const char* fall;
        std::function<void()> eingabe;
        std::function<void()> zurueck;
        const char* meldung;
    } faelle[] = {
        {"bis vor von",
         [&] {
             f.nachDatum->click();
             eingeben(f.von, s("10.03.2024"));
             eingeben(f.bis, s("09.03.2024"));
         },
         [&] { f.nachDatum->click(); }, "„bis“ liegt vor"},
        {"Mahnstufe keine Zahl",
         [&] {
             f.mitMahnstufe->click();
             f.mahnstufe->setText(s("zwei"));
         },
         [&] { f.mitMahnstufe->click(); }, "Mahnstufe muss eine ganze Zahl"},
        {"Kunde nicht mehr da",
         [&] {
             f.kunde->setValue(weg);
             db->exec(s("UPDATE adresse SET row_deleted = ? WHERE adr_nid = ?"), {true, weg});
         },
         [&] { f.kunde->setValue(0); }, "nicht mehr vorhanden"},
    };
    for (const auto& fall : faelle) {
        const std::size_t vorher = messages.shown().size();
        fall.eingabe();
        f.ok->click();
        ASSERT_EQ(messages.shown().size(), vorher + 1) << fall.fall;
        EXPECT_TRUE(messages.shown().back().text.contains(QString::fromUtf8(fall.meldung)))
            << fall.fall << ": " << messages.shown().back().text.toStdString();
        EXPECT_TRUE(anfragen.empty()) << fall.fall;
        EXPECT_TRUE(outputs.previews.empty()) << fall.fall;
        EXPECT_TRUE(f.isVisible()) << fall.fall;
        fall.zurueck();
    }
    const std::size_t vorher = messages.shown().size();
    f.ok->click();
    EXPECT_EQ(messages.shown().size(), vorher) << messages.shownTexts().join(u'|').toStdString();
    EXPECT_EQ(outputs.previews.size(), 1u) << "corrected, the list prints";
}

TEST_P(RechnungsausgangFormTest, KeineDatenClosesTheDialogAndAMissingQueryKeepsItOpen) {
    RecordingOutputs outputs;
    zeilen = 0;
    RechnungsausgangForm leer(setup("rechnungsausgang"), 13, QDate(2024, 4, 10));
    leer.show();
    waehlen(leer.rechnungsauswahl, 1);
    leer.ok->click();
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown().back().text, s("Keine Daten"));
    EXPECT_FALSE(leer.isVisible());
    EXPECT_TRUE(outputs.previews.empty());
    EXPECT_EQ(gemerkt("RechnungListeAuswahl"), s("-")) << "not written without a completed run";

    U::registrieren({});
    RechnungsausgangForm ohne(setup("rechnungsausgang"), 13, QDate(2024, 4, 10));
    ohne.show();
    ohne.ok->click();
    EXPECT_EQ(messages.shown().back().text, s("Umsatzabfrage nicht verfügbar"));
    EXPECT_TRUE(ohne.isVisible());
    EXPECT_TRUE(outputs.previews.empty());
}

TEST_P(RechnungsausgangFormTest, TheAreaIsTheFolderNameOrWithSeveralFoldersThePlant) {
    frame::NavContext& nav = context->context().nav;
    nav.akt_ckategorie = s("Nord ");
    nav.akt_nwerid = 4;
    db::DataSession arbeitsbereich(*db);
    ui::FormSetup geteilt = setup("rechnungsausgang");
    geteilt.sharedSession = &arbeitsbereich;
    RechnungsausgangForm f(geteilt, 13, QDate(2024, 4, 10));
    EXPECT_EQ(f.bereich().akt_ckategorie, s("Nord "));
    EXPECT_FALSE(f.bereich().mehrereKategorien);
    db::Cursor& kat = arbeitsbereich.createCursor(s("curkategor"), {{s("kat_nid"), db::FieldType::Integer}});
    kat.append();
    EXPECT_FALSE(f.bereich().mehrereKategorien) << "one folder";
    kat.append();
    EXPECT_TRUE(f.bereich().mehrereKategorien);
    EXPECT_EQ(f.bereich().akt_nwerid, 4);
}

TEST_P(RechnungsausgangFormTest, TheHeadquartersBoxOffersOnlyHeadquartersInCustomerFolders) {
    const qint64 kundenordner = insert("kategorien", "kat_nid", {{s("kat_ctext"), s("Kunden")}, {s("kat_nart"), 1}});
    const qint64 zentrale = insert("adresse", "adr_nid", {{s("adr_cmatch"), s("Zentrale")}, {s("adr_lzentrale"), true}});
    const qint64 filiale = insert("adresse", "adr_nid", {{s("adr_cmatch"), s("Filiale")}, {s("adr_lzentrale"), false}});
    const qint64 fremd = insert("adresse", "adr_nid", {{s("adr_cmatch"), s("Lieferant")}, {s("adr_lzentrale"), true}});
    for (qint64 a : {zentrale, filiale})
        ablegen(a, kundenordner, 1);
    RechnungsausgangForm f(setup("rechnungsausgang"), 13, QDate(2024, 4, 10));
    const ui::LookupConfig& c = f.zentrale->config();
    ASSERT_TRUE(c.valid()) << c.error.toStdString();
    QSqlQuery q = db->exec(s("SELECT adr_nid FROM adresse WHERE ") + c.offer.sql + s(" ORDER BY adr_nid"), c.offer.params);
    QList<qint64> angeboten;
    while (q.next())
        angeboten << q.value(0).toLongLong();
    EXPECT_EQ(angeboten, QList<qint64>{zentrale}) << "not the branch, not the headquarters outside customer folders";
    EXPECT_TRUE(angeboten.indexOf(fremd) < 0);
}

// A picture of the dialog when MIVO_RECHNUNGSAUSGANG_SHOT names a file (under Xvfb).
TEST_P(RechnungsausgangFormTest, Screenshot) {
    const QString datei = qEnvironmentVariable("MIVO_RECHNUNGSAUSGANG_SHOT");
    if (datei.isEmpty() || GetParam() != db::Engine::SQLite)
        GTEST_SKIP() << "no screenshot asked";
    RechnungsausgangForm f(setup("rechnungsausgang"), 13, QDate(2024, 4, 10));
    f.move(0, 0);
    f.show();
    f.nachDatum->click();
    bildschirmfoto(datei);
}

INSTANTIATE_TEST_SUITE_P(Engines, RechnungsausgangFormTest, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
