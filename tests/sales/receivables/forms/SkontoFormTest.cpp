// The payment-terms master: the base text is required, each further language has its page
// with a row made on first showing, Cancel takes back what the form made.
#include "tests/sales/receivables/SkontoTenant.h"

#include "platform/db/Cursor.h"
#include "sales/receivables/Skonto.h"
#include "sales/receivables/forms/SkontoForm.h"
#include "ui/base/BaseCheckBox.h"
#include "ui/base/BaseEdit.h"
#include "ui/base/BaseLabel.h"
#include "ui/base/BaseTextBox.h"
#include "ui/base/KatTreeView.h"

#include <QApplication>
#include <QTabBar>

using namespace mivo;

namespace mivo::test {
namespace {

using sales::forms::SkontoForm;

class SkontoFormTest : public SkontoTenant {
protected:
    std::unique_ptr<SkontoForm> form(qint64 id, qint64 nkat = 0) {
        ui::FormSetup setup;
        setup.database = db.get();
        setup.formName = s("skonto");
        setup.typeCode = 85;
        auto f = std::make_unique<SkontoForm>(setup, id, nkat, [](const QString&, int) { return true; });
        if (f->geoeffnet())
            f->show();
        return f;
    }
    static void eingeben(ui::BaseTextBox* box, const QString& text) {
        box->setText(text);
        ASSERT_TRUE(box->confirm());
    }
    // Typed without leaving the box: a page change or OK must take the text over.
    static void schreiben(ui::BaseEdit* edit, const QString& text) { edit->setPlainText(text); }
    QString gespeichert(const char* field, qint64 id) {
        return scalar(s("SELECT %1 FROM skonto WHERE sko_nid = ?").arg(s(field)), {id}).toString().trimmed();
    }
    QString sprachtext(qint64 sko, qint64 sprache) {
        return scalar(s("SELECT sks_mtxt FROM skontolng WHERE sks_nskoid = ? AND sks_nsprid = ?"), {sko, sprache}).toString();
    }
    int sprachzeilen(qint64 sko) { return count(s("SELECT COUNT(*) FROM skontolng WHERE sks_nskoid = ?"), {sko}); }
};

TEST_P(SkontoFormTest, ANewTermIsRefusedWithoutBaseTextThenSavedWithItsTranslationAndFolder) {
    const qint64 ordnerId = ordner("Standard", 85);
    qint64 id = 0;
    {
        auto f = form(0, ordnerId);
        ASSERT_TRUE(f->geoeffnet());
        id = f->skoid();
        EXPECT_EQ(f->nummer->text().trimmed(), QString::number(id));
        ASSERT_EQ(f->sprachseiten->count(), 2);
        EXPECT_EQ(f->sprachseiten->tabText(0), s("Deutsch"));
        EXPECT_EQ(f->sprachseiten->tabText(1), s("Englisch"));
        QStringList texte;
        for (const ui::BaseLabel* l : f->findChildren<ui::BaseLabel*>())
            texte << l->text();
        for (const char* t : {"Nr.", "Bezeichnung", "Skonto", "%", "SkontoTage", "Skonto2", "SkontoTage2", "Nettotage", "Text",
                              "Diese Werte werden für die Berechnung des Fälligkeitsdatums und der Skonti verwendet. Bitte daher "
                              "das Eintragen nicht vergessen !",
                              "Dieser Text erscheint auf den Angeboten, Auftragsbestätigungen, Lieferscheinen und Rechnungen"})
            EXPECT_TRUE(texte.contains(s(t))) << t;

        eingeben(f->bezeichnung, s("2 % 14 Tage"));
        eingeben(f->skonto1, s("2"));
        eingeben(f->tage1, s("14"));
        eingeben(f->nettotage, s("30"));
        f->vorkasse->click();
        f->seiteWaehlen(1);
        schreiben(f->text, s("14 days 2 %, 30 days net"));

        // The translation alone is not enough.
        EXPECT_FALSE(f->okClick());
        ASSERT_EQ(messages.shown().size(), 1u);
        EXPECT_EQ(messages.shown().back().text, s(sales::skonto::kOhneText));
        EXPECT_EQ(messages.shown().back().type & 0xF0, frame::IconStop);
        EXPECT_EQ(count(s("SELECT COUNT(*) FROM skonto")), 0) << "nothing saved";
        EXPECT_EQ(sprachzeilen(id), 0);

        f->seiteWaehlen(0);
        EXPECT_TRUE(f->text->toPlainText().isEmpty()) << "the first page is the base text";
        schreiben(f->text, s("14 Tage 2 %, 30 Tage netto"));
        f->seiteWaehlen(1);
        EXPECT_EQ(f->text->toPlainText(), s("14 days 2 %, 30 days net")) << "the page keeps what was typed";
        ASSERT_TRUE(f->okClick()) << messages.shownTexts().join(u'|').toStdString();
    }
    EXPECT_EQ(gespeichert("sko_cbez", id), s("2 % 14 Tage"));
    EXPECT_EQ(gespeichert("sko_mbem", id), s("14 Tage 2 %, 30 Tage netto"));
    EXPECT_EQ(scalar(s("SELECT sko_nsko1 FROM skonto WHERE sko_nid = ?"), {id}).toDouble(), 2.0);
    EXPECT_EQ(scalar(s("SELECT sko_ntag1 FROM skonto WHERE sko_nid = ?"), {id}).toInt(), 14);
    EXPECT_EQ(scalar(s("SELECT sko_ntag FROM skonto WHERE sko_nid = ?"), {id}).toInt(), 30);
    EXPECT_TRUE(scalar(s("SELECT sko_lvorkasse FROM skonto WHERE sko_nid = ?"), {id}).toBool());
    EXPECT_EQ(sprachtext(id, englisch), s("14 days 2 %, 30 days net"));
    EXPECT_EQ(sprachzeilen(id), 1);
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM katzuordnung WHERE akt_nzuord = ? AND akt_nkatid = ?"), {id, ordnerId}), 1);
    EXPECT_EQ(sales::skonto::zahlungstext(*db, id, englisch), s("14 days 2 %, 30 days net"));

    // Reopened: both pages show what was saved.
    auto wieder = form(id);
    ASSERT_TRUE(wieder->geoeffnet());
    EXPECT_EQ(wieder->text->toPlainText(), s("14 Tage 2 %, 30 Tage netto"));
    wieder->seiteWaehlen(1);
    EXPECT_EQ(wieder->text->toPlainText(), s("14 days 2 %, 30 days net"));
    EXPECT_EQ(sprachzeilen(id), 1);
    if (const QByteArray shot = qgetenv("MIVO_SKONTO_SHOT"); !shot.isEmpty() && GetParam() == db::Engine::SQLite) {
        wieder->raise();
        wieder->activateWindow();
        for (int i = 0; i < 20; ++i)
            QApplication::processEvents();
        wieder->grab().save(QString::fromLocal8Bit(shot));
    }
}

TEST_P(SkontoFormTest, AnEmptyLanguagePageLeavesAnEmptyRowAndTheBaseTextForDocuments) {
    const qint64 franz = insert("sprachen", "spr_nid", {{s("spr_csprache"), s("FRA")}, {s("spr_clang"), s("Französisch")}});
    const qint64 id = insert("skonto", "sko_nid", {{s("sko_mbem"), s("30 Tage netto")}});
    {
        auto f = form(id);
        ASSERT_TRUE(f->geoeffnet());
        ASSERT_EQ(f->sprachseiten->count(), 3);
        f->seiteWaehlen(2);
        EXPECT_TRUE(f->text->toPlainText().isEmpty());
        ASSERT_TRUE(f->okClick());
    }
    EXPECT_EQ(sprachzeilen(id), 1) << "only the page shown got its row";
    EXPECT_EQ(sprachtext(id, franz), QString());
    EXPECT_EQ(sales::skonto::zahlungstext(*db, id, franz), s("30 Tage netto"));
    // A term with nothing but its base text saves.
    EXPECT_EQ(scalar(s("SELECT sko_ntag FROM skonto WHERE sko_nid = ?"), {id}).toInt(), 0);
}

TEST_P(SkontoFormTest, CancelTakesBackTheTermAndTheRowsTheFormMade) {
    const struct Fall {
        const char* name;
        bool neu;
    } faelle[] = {{"an existing term", false}, {"a new term", true}};
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        const qint64 vorhanden = fall.neu ? 0 : insert("skonto", "sko_nid", {{s("sko_mbem"), s("netto")}});
        const int termeVorher = count(s("SELECT COUNT(*) FROM skonto"));
        auto f = form(vorhanden);
        ASSERT_TRUE(f->geoeffnet());
        const qint64 id = f->skoid();
        schreiben(f->text, s("geändert"));
        f->seiteWaehlen(1);
        schreiben(f->text, s("changed"));
        messages.answerMessage(frame::ResultYes);
        ASSERT_TRUE(f->cancelClick());
        EXPECT_EQ(count(s("SELECT COUNT(*) FROM skonto")), termeVorher);
        EXPECT_EQ(sprachzeilen(id), 0);
        if (!fall.neu) {
            EXPECT_EQ(gespeichert("sko_mbem", id), s("netto"));
        }
    }
}

TEST_P(SkontoFormTest, AnUnknownTermIsNotOpened) {
    auto f = form(4711);
    EXPECT_FALSE(f->geoeffnet());
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown().front().text, s("Nicht gefunden"));
    EXPECT_EQ(messages.shown().front().type & 0xF0, frame::IconStop);
}

INSTANTIATE_TEST_SUITE_P(Engines, SkontoFormTest, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
