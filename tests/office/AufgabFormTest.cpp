#include "frame/core/GlobalSettings.h"
#include "frame/dialogs/MessageService.h"
#include "frame/dialogs/ScriptedMessageService.h"
#include "office/Aufgabe.h"
#include "office/forms/AufgabForm.h"
#include "office/forms/KollisionDialog.h"
#include "platform/db/Cursor.h"
#include "tests/office/AufgabenTenant.h"
#include "tests/support/Bildschirmfoto.h"
#include "tests/support/Tippen.h"
#include "ui/base/BaseAnhang.h"
#include "ui/base/BaseButton.h"
#include "ui/base/BaseCheckBox.h"
#include "ui/base/BaseComboText.h"
#include "ui/base/BaseEdit.h"
#include "ui/base/BaseTextBox.h"
#include "ui/base/KatTreeView.h"

#include <QCheckBox>
#include <QRadioButton>
#include <QDateTimeEdit>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QLineEdit>
#include <QListWidget>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

using namespace mivo;
using namespace mivo::office;
using test::AufgabenTenant;

namespace {

constexpr qint64 kIch = 7;
const QDate kTag(2026, 3, 10);
QString s(const char* t) { return QString::fromUtf8(t); }

class AufgabFormTest : public ::testing::TestWithParam<db::Engine> {
protected:
    void SetUp() override {
        t.insert(s("person"), {{s("per_nid"), kIch}, {s("per_cname"), s("Meyer")}});
        t.insert(s("person"), {{s("per_nid"), 8}, {s("per_cname"), s("Schulz")}});
    }
    std::unique_ptr<forms::AufgabForm> form(const QVariantList& args) {
        auto a = std::make_unique<Aufgabe>(t.db(), kIch);
        if (a->oeffnen(aufgabeAufruf(args), QDateTime(kTag, QTime(8, 10))) != AufgabeOeffnung::Offen)
            return nullptr;
        ui::FormSetup setup;
        setup.formName = s("aufgab");
        auto f = std::make_unique<forms::AufgabForm>(setup, std::move(a));
        f->kollisionsFrage = [this](const std::vector<KollisionZeile>& z) {
            kollisionen += int(z.size());
            return true;
        };
        return f;
    }
    static bool eingeben(ui::BaseTextBox* box, const QString& text) {
        box->setText(text);
        return box->confirm();
    }
    static void startzeit(forms::AufgabForm& f, const QString& text) {
        f.beginnZeit->setEditText(text);
        f.beginnZeitUebernehmen();
    }

    AufgabenTenant& t = AufgabenTenant::forEngine(GetParam());
    test::AufgabenKontext kontext{t.db(), int(kIch)};
    frame::ScriptedMessageService meldungen;
    int kollisionen = 0;
};

TEST_P(AufgabFormTest, OpenedEditedSavedAndReopened) {
    qint64 id = 0;
    {
        auto f = form({0, 0, kTag, QString(), 1});
        ASSERT_TRUE(f && f->geoeffnet());
        EXPECT_EQ(f->windowTitle(), s("Neuer Termin"));
        EXPECT_EQ(f->beginnZeit->currentText(), s("08:30"));
        EXPECT_EQ(f->endeZeit->currentText(), s("09:00"));
        EXPECT_EQ(f->erstelltVon->text(), s("Erstellt von Meyer"));
        ASSERT_EQ(f->mitarbeiter->count(), 1);
        ASSERT_TRUE(eingeben(f->betreff, s("Abnahme Halle 3")));
        f->endeZeit->setCurrentIndex(2);  // one hour
        emit f->endeZeit->activated(2);
        startzeit(*f, s("10:00"));
        EXPECT_EQ(f->endeZeit->currentText(), s("11:00"));
        f->erinnerung->setChecked(true);
        f->vorlauf->setCurrentIndex(3);
        emit f->vorlauf->activated(3);  // one hour ahead
        id = f->aufgabe().id();
        QTemporaryDir quelle;
        QFile plan(quelle.filePath(s("plan.pdf")));
        ASSERT_TRUE(plan.open(QIODevice::WriteOnly));
        plan.write("%PDF");
        plan.close();
        f->anhaenge->addFiles({plan.fileName()});
        ASSERT_TRUE(f->okClick());
    }
    EXPECT_EQ(t.value(s("aufgaben"), id, s("auf_cbetreff")).toString().trimmed(), s("Abnahme Halle 3"));
    EXPECT_EQ(t.value(s("aufgaben"), id, s("auf_tdateend")).toDateTime(), QDateTime(kTag, QTime(11, 0)));
    EXPECT_EQ(t.value(s("aufgaben"), id, s("auf_tnotify")).toDateTime(), QDateTime(kTag, QTime(9, 0)));
    EXPECT_EQ(t.count(s("auferinner"), s("eri_naufid = ?"), {id}), 1);
    const QString anhang = t.value(s("aufgaben"), id, s("auf_manhang")).toString();
    EXPECT_TRUE(anhang.endsWith(s("Anhänge/AUFGABE%1/plan.pdf").arg(id))) << anhang.toStdString();
    EXPECT_TRUE(QFile::exists(anhang));

    auto f = form({id});
    ASSERT_TRUE(f && f->geoeffnet());
    EXPECT_EQ(f->windowTitle(), s("Termin bearbeiten"));
    EXPECT_EQ(f->betreff->text().trimmed(), s("Abnahme Halle 3"));
    EXPECT_EQ(f->beginnZeit->currentText(), s("10:00"));
    EXPECT_EQ(f->endeZeit->currentText(), s("11:00"));
    EXPECT_EQ(f->vorlauf->currentText(), s(" 1 Stunde"));
    EXPECT_TRUE(f->erinnerung->isChecked());
    EXPECT_EQ(kollisionen, 0);
}

TEST_P(AufgabFormTest, BadTimesAreToldAndTheFormKeepsItsEdits) {
    auto f = form({0, 0, kTag, s("09:00"), 0});
    ASSERT_TRUE(f && f->geoeffnet());
    ASSERT_TRUE(eingeben(f->betreff, s("Angebot nachfassen")));
    startzeit(*f, s("9 Uhr"));
    EXPECT_EQ(f->aufgabe().beginnZeit(), s("09:00"));
    f->endeDatum->setDate(kTag.addDays(-1));
    EXPECT_FALSE(f->okClick());
    EXPECT_EQ(meldungen.shownTexts(),
              (QStringList{s("Die Uhrzeit „9 Uhr“ ist nicht lesbar. Bitte geben Sie sie als hh:mm ein."), s("Das Enddatum liegt vor dem Beginn !")}));
    EXPECT_FALSE(f->isHidden() && f->lformunload);
    EXPECT_EQ(f->betreff->text(), s("Angebot nachfassen"));
    EXPECT_EQ(t.count(s("aufgaben")), 0);
    f->endeDatum->setDate(kTag);
    ASSERT_TRUE(f->okClick());
    EXPECT_EQ(t.count(s("aufgaben")), 1);
}

// Added users and a refused save leave nothing behind once the editor is cancelled.
TEST_P(AufgabFormTest, CancelLeavesNothingStored) {
    t.insert(s("aufgaben"), {{s("auf_nid"), 40}, {s("auf_ntyp"), 0}, {s("auf_ddate"), kTag}, {s("auf_ctime"), s("09:00")},
                             {s("auf_tdateend"), QDateTime(kTag, QTime(10, 0))}, {s("auf_nuser"), kIch}, {s("auf_nuser2"), kIch}});
    auto f = form({40});
    ASSERT_TRUE(f && f->geoeffnet());
    f->aufgabe().mitarbeiterHinzufuegen({8});
    f->endeDatum->setDate(kTag.addDays(-2));
    EXPECT_FALSE(f->okClick());
    meldungen.answerMessage(frame::ResultYes);
    ASSERT_TRUE(f->cancelClick());
    EXPECT_EQ(t.count(s("aufuser")), 0);
    EXPECT_EQ(t.count(s("messages")), 0);
    EXPECT_EQ(t.value(s("aufgaben"), 40, s("auf_tdateend")).toDateTime(), QDateTime(kTag, QTime(10, 0)));
}

TEST_P(AufgabFormTest, FollowUpShowsItsTimeInPlaceOfTheEnd) {
    auto f = form({0, 0, kTag, s("09:00"), 101});
    ASSERT_TRUE(f && f->geoeffnet());
    f->show();
    EXPECT_EQ(f->windowTitle(), s("Wiedervorlage"));
    EXPECT_FALSE(f->endeDatum->isVisible());
    EXPECT_FALSE(f->vorlauf->isVisible());
    EXPECT_TRUE(f->wiedervorlage->isVisible());
    EXPECT_FALSE(f->artTermin->isVisible());
    f->hide();
}

TEST_P(AufgabFormTest, CollisionListShowsItsRows) {
    forms::KollisionDialog d(ui::FormSetup{&t.db()}, s(kKollisionUeberschrift),
                             {{kTag, s("09:00"), s("Besprechung"), 4}, {kTag, s("10:00"), s("Abnahme"), 5}});
    ASSERT_EQ(d.liste()->rowCount(), 2);
    EXPECT_EQ(d.liste()->columnCount(), 3);
    EXPECT_EQ(d.liste()->item(1, 2)->text(), s("Abnahme"));
    EXPECT_EQ(d.liste()->item(0, 0)->text(), s("10.03.2026"));
}

// Typed and clicked as the user does: every control writes where OK stores it.
TEST_P(AufgabFormTest, TypedAndClickedEntriesAreStored) {
    auto f = form({0, 0, kTag, QString(), 1});
    ASSERT_TRUE(f && f->geoeffnet());
    test::tippen(f->betreff, s("Abnahme Halle 3"));
    QTest::mouseClick(f->artAufgabe, Qt::LeftButton);
    EXPECT_EQ(f->ordner->ntype, 21) << "the folders of a task";
    test::tippen(f->beginnZeit->lineEdit(), s("10:00"));
    EXPECT_EQ(f->endeZeit->currentText().left(5), s("10:30")) << "the end keeps its length";
    ASSERT_TRUE(test::fokussieren(f->prioritaet));
    QTest::keyClick(f->prioritaet, Qt::Key_Up);
    EXPECT_EQ(f->prioritaet->currentText(), s("hoch"));
    QTest::mouseClick(f->erinnerung, Qt::LeftButton);
    EXPECT_TRUE(f->vorlauf->isEnabled()) << "a lead only with a reminder";
    test::tippen(f->vermerk, s("dringend"));
    test::tippen(f->langtext, s("Messprotokoll mitbringen"));
    QTest::mouseClick(f->erledigt, Qt::LeftButton);
    QTest::mouseClick(f->privat, Qt::LeftButton);
    const qint64 id = f->aufgabe().id();
    QTest::mouseClick(f->okButton(), Qt::LeftButton);
    EXPECT_TRUE(meldungen.problems().isEmpty()) << meldungen.problems().join(u'\n').toStdString();
    ASSERT_EQ(t.count(s("aufgaben")), 1);
    const auto feld = [&](const char* name) { return t.value(s("aufgaben"), id, s(name)); };
    EXPECT_EQ(feld("auf_cbetreff").toString().trimmed(), s("Abnahme Halle 3"));
    EXPECT_EQ(feld("auf_ntyp").toInt(), 0);
    EXPECT_EQ(feld("auf_ctime").toString().trimmed(), s("10:00"));
    EXPECT_EQ(feld("auf_tdateend").toDateTime(), QDateTime(kTag, QTime(10, 30)));
    EXPECT_EQ(feld("auf_nprio").toInt(), 1);
    EXPECT_TRUE(feld("auf_lnotify").toBool());
    EXPECT_EQ(feld("auf_cvermerk").toString().trimmed(), s("dringend"));
    EXPECT_EQ(feld("auf_mmemo").toString(), s("Messprotokoll mitbringen"));
    EXPECT_TRUE(feld("auf_lerledigt").toBool());
    EXPECT_TRUE(feld("auf_lprivat").toBool());
}

// Which of the time controls show, by kind and the all-day box clicked.
TEST_P(AufgabFormTest, TimeControlsShowByKindAndAllDay) {
    struct Fall {
        const char* was;
        int art;
        bool ganztagsKlicken;
        bool uhrzeit, ende, vorlauf, wiedervorlage, artWahl;
    };
    const Fall faelle[] = {
        {"appointment", 1, false, true, true, true, false, true},
        {"appointment all day", 1, true, false, true, true, false, true},
        {"task", 0, false, true, true, true, false, true},
        {"follow-up", 101, false, true, false, false, true, false},
    };
    for (const Fall& c : faelle) {
        SCOPED_TRACE(c.was);
        auto f = form({0, 0, kTag, s("09:00"), c.art});
        ASSERT_TRUE(f && f->geoeffnet());
        f->show();
        if (c.ganztagsKlicken)
            QTest::mouseClick(f->ganztags, Qt::LeftButton);
        EXPECT_EQ(f->beginnZeit->isVisible(), c.uhrzeit);
        EXPECT_EQ(f->endeZeit->isVisible(), c.uhrzeit && c.ende);
        EXPECT_EQ(f->endeDatum->isVisible(), c.ende);
        EXPECT_EQ(f->ganztags->isVisible(), c.ende);
        EXPECT_EQ(f->vorlauf->isVisible(), c.vorlauf);
        EXPECT_EQ(f->wiedervorlage->isVisible(), c.wiedervorlage);
        EXPECT_EQ(f->artTermin->isVisible(), c.artWahl);
        EXPECT_EQ(f->artTermin->isChecked(), c.art == 1);
        f->hide();
    }
}

// The links to addresses, documents and invoices are offered except with edition 3.
TEST_P(AufgabFormTest, LinksOfferedByEdition) {
    for (const char* edition : {"0", "3"}) {
        SCOPED_TRACE(edition);
        frame::saveglobsetting(s("nsystem"), s(edition));
        auto f = form({0, 0, kTag, s("09:00"), 0});
        ASSERT_TRUE(f && f->geoeffnet());
        f->show();
        const bool angeboten = s(edition) != u"3";
        for (const char* feld : {"auf_nadrid", "auf_naufid", "auf_nbesid", "auf_nergid"})
            EXPECT_EQ(f->lookup(s(feld))->isVisible(), angeboten) << feld;
        for (const char* feld : {"auf_nkz", "auf_nperid"})
            EXPECT_TRUE(f->lookup(s(feld))->isVisible()) << feld;
        f->hide();
    }
    frame::saveglobsetting(s("nsystem"), s("0"));
}

// A picture of the editor (MIVO_SHOT_AUFGAB names the file; under Xvfb).
TEST_P(AufgabFormTest, Screenshot) {
    const QString datei = qEnvironmentVariable("MIVO_SHOT_AUFGAB");
    if (datei.isEmpty() || GetParam() != db::Engine::SQLite)
        GTEST_SKIP() << "no screenshot asked";
    auto f = form({0, 0, kTag, s("09:00"), 1, 0, 0, 0, 0, QVariantMap{{s("aPerID"), QVariantList{kIch, 8}}}});
    ASSERT_TRUE(f && f->geoeffnet());
    eingeben(f->betreff, s("Abnahme Halle 3 beim Kunden"));
    f->langtext->setPlainText(s("Bitte Messprotokoll mitbringen."));
    f->move(0, 0);
    f->show();
    test::bildschirmfoto(datei);
    f->hide();
}

INSTANTIATE_TEST_SUITE_P(Engines, AufgabFormTest, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
