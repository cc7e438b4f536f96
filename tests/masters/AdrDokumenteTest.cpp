#include "AdresseFormFixture.h"
#include "ArchivSchleife.h"
#include "MastersTenant.h"

#include "frame/forms/Checkboxen.h"
#include "frame/locks/RecordLocks.h"
#include "frame/locks/Sperren.h"
#include "masters/ArchivBruecke.h"
#include "masters/forms/AdrDokumente.h"
#include "masters/forms/AdresseForm.h"
#include "masters/forms/AdressSeitenrahmen.h"
#include "platform/db/Cursor.h"
#include "platform/db/RecordLockService.h"
#include "platform/ini/IniFile.h"
#include "tests/frame/forms/DialogDriver.h"
#include "ui/base/BaseAnhang.h"
#include "ui/base/BaseButton.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <functional>

using namespace mivo;
using masters::AdrSeite;

namespace {

class NoLockDialog : public frame::SperreDialogRunner {
public:
    int run(const frame::SperreContext&) override { return frame::SperreGiveUp; }
};

// The address form on a tenant whose global settings name the loopback bridge.
class AdrDokumenteTest : public test::MastersTenant {
protected:
    void SetUp() override {
        MastersTenant::SetUp();
        frame::AppContext& ctx = frame::appContext();
        ctx.paths.cdatapath = folder.path();
        ctx.paths.cdefpath = programm.path();
        ctx.paths.ctempdir = temp.path();
        test::createSchemaTables(*db, test::adresseFormTabellen());
        test::setAdresseLookupTypen();
        ini::IniFile ini;
        ini.setValue(QStringLiteral("Systemeinstellungen"), QStringLiteral("elopath"), bruecke.path());
        ASSERT_TRUE(ini.saveAs(QDir(folder.path()).filePath(QStringLiteral("mivoglob.ini"))));
        ctx.paths.cmivoglobini = QDir(folder.path()).filePath(QStringLiteral("mivoglob.ini"));
        lockService = db::RecordLockService::open(scratch->info());
        locks = std::make_unique<frame::RecordLocks>(*db, *lockService);
        firm = address({{QStringLiteral("adr_cmatch"), QStringLiteral("L'ARTE")}, {QStringLiteral("adr_cdeb"), QStringLiteral("10001")},
                        {QStringLiteral("adr_ckred"), QStringLiteral("70001")},
                        {QStringLiteral("adr_manhang"), QStringLiteral("C:\\alt\\brief.pdf")}});
    }
    void TearDown() override {
        ui::setLookupTypeSource({});
        locks.reset();
        lockService.reset();
        MastersTenant::TearDown();
    }
    std::unique_ptr<masters::AdresseForm> open() {
        ui::FormSetup s;
        s.database = db.get();
        s.formName = QStringLiteral("adresse");
        s.typeCode = 1;
        s.locks = locks.get();
        s.lockDialog = &lockDialog;
        masters::AdresseAufruf a;
        a.nadrid = firm;
        return std::make_unique<masters::AdresseForm>(s, a);
    }
    // The event loop runs until the condition holds (the archive answers in its own time).
    static void warten(const std::function<bool()>& bis) {
        QElapsedTimer uhr;
        uhr.start();
        while (!bis() && uhr.elapsed() < 30000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    masters::AdrDokumente* dokumente(masters::AdresseForm& form) {
        form.seiten()->zeigen(AdrSeite::Dokumente);
        return static_cast<masters::AdrDokumente*>(form.seiten()->inhalt(AdrSeite::Dokumente));
    }

    QTemporaryDir programm, bruecke, temp;
    std::unique_ptr<db::RecordLockService> lockService;
    std::unique_ptr<frame::RecordLocks> locks;
    NoLockDialog lockDialog;
    qint64 firm = 0;
};

TEST_P(AdrDokumenteTest, AFiledDocumentComesBackAsAnAttachmentThatTheSaveKeeps) {
    ASSERT_TRUE(test::archivSchleifeAnlegen(bruecke.path()));
    ASSERT_TRUE(test::archivAntwort(bruecke.path(), "K=Lieferschein 12\r\n"));
    QString kopie;
    {
        auto form = open();
        ASSERT_TRUE(form->geoeffnet());
        form->resize(900, 640);
        form->show();
        masters::AdrDokumente* seite = dokumente(*form);
        ASSERT_NE(seite, nullptr);
        const QString ordner = masters::adressAnhangOrdner(firm);
        EXPECT_TRUE(QFileInfo(ordner).isDir()) << "the page makes the address's folder";
        EXPECT_EQ(seite->baseanhang1->attachments().folder(), ordner);
        ASSERT_EQ(seite->baseanhang1->attachments().entries().size(), 1u);
        for (ui::BaseButton* b : {seite->eloAnzeigen, seite->eloStruktur, seite->eloVerschlagworten})
            EXPECT_EQ(b->focusPolicy(), Qt::NoFocus);

        messages.answerMessage(frame::ResultYes);
        QStringList boxen;
        test::whenModalOpens([&](QWidget* dialog) {
            for (QCheckBox* box : static_cast<frame::CheckboxenDialog*>(dialog)->boxen())
                boxen << box->text() + (box->isChecked() ? QStringLiteral("+") : QStringLiteral("-"));
            dialog->findChild<QCheckBox*>(QStringLiteral("check2"))->click();
            test::click(dialog, "ok");
        });
        seite->eloVerschlagworten->click();
        warten([&] { return seite->baseanhang1->attachments().entries().size() == 2u; });
        EXPECT_EQ(boxen, (QStringList{QStringLiteral("Kunde+"), QStringLiteral("Lieferant-")}));
        const QStringList felder = test::archivArgument(bruecke.path()).split(masters::kSatzTrenner);
        ASSERT_EQ(felder.size(), 31);
        EXPECT_EQ(felder[4], QStringLiteral("LARTE"));
        EXPECT_EQ(felder[8], QStringLiteral("70001")) << "Lieferant ticked: the creditor account";
        EXPECT_EQ(felder[11], QStringLiteral("L%1").arg(firm));
        ASSERT_EQ(seite->baseanhang1->attachments().entries().size(), 2u);
        kopie = seite->baseanhang1->attachments().entries().back().path;
        EXPECT_TRUE(QFileInfo(kopie).fileName().startsWith(QStringLiteral("Lieferschein 12")));
        EXPECT_TRUE(QFileInfo::exists(kopie));
        QDir().mkpath(QStringLiteral("/tmp/shots/adrsearch"));
        form->grab().save(QStringLiteral("/tmp/shots/adrsearch/dokumente.png"));
        ASSERT_TRUE(form->okClick()) << messages.shownTexts().join(u'|').toStdString();
    }
    const QString memo = scalar(QStringLiteral("SELECT adr_manhang FROM adresse WHERE adr_nid = ?"), {firm}).toString();
    EXPECT_TRUE(memo.startsWith(QStringLiteral("C:\\alt\\brief.pdf\r\n")));
    EXPECT_TRUE(memo.contains(kopie));
    EXPECT_TRUE(messages.problems().isEmpty()) << messages.problems().join(u'|').toStdString();
}

// The form is not held while the archive files: the click returns at once with the button off,
// and the answer that comes later is attached to the memo as it stands then.
TEST_P(AdrDokumenteTest, TheFormStaysUsableWhileTheArchiveFiles) {
    ASSERT_TRUE(test::archivSchleifeAnlegen(bruecke.path()));  // started, but it does not answer
    auto form = open();
    ASSERT_TRUE(form->geoeffnet());
    form->show();
    masters::AdrDokumente* seite = dokumente(*form);
    ASSERT_NE(seite, nullptr);
    seite->warteMs = 200;
    messages.answerMessage(frame::ResultYes);
    test::whenModalOpens([&](QWidget* dialog) { test::click(dialog, "ok"); });
    seite->eloVerschlagworten->click();
    EXPECT_FALSE(seite->eloVerschlagworten->isEnabled()) << "one filing at a time";
    warten([&] { return !test::archivArgument(bruecke.path()).isEmpty(); });
    const QString satz = test::archivArgument(bruecke.path());
    const int ab = satz.indexOf(QStringLiteral("RETURNTO:"));
    ASSERT_GE(ab, 0) << satz.toStdString();
    const QString rueckgabe = QDir::fromNativeSeparators(satz.mid(ab + 9).section(masters::kSatzTrenner, 0, 0));
    db::Cursor* adresse = form->session().cursor(QStringLiteral("adresse"));
    ASSERT_NE(adresse, nullptr);
    EXPECT_TRUE(messages.shownTexts().filter(QStringLiteral("Rückgabedatei")).isEmpty());
    {
        QFile f(rueckgabe);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("K=Zeichnung 7\r\n");
    }
    warten([&] { return seite->eloVerschlagworten->isEnabled(); });
    EXPECT_TRUE(seite->eloVerschlagworten->isEnabled());
    const QString memo = adresse->value(QStringLiteral("adr_manhang")).toString();
    EXPECT_TRUE(memo.startsWith(QStringLiteral("C:\\alt\\brief.pdf\r\n"))) << memo.toStdString();
    EXPECT_TRUE(memo.contains(QStringLiteral("Zeichnung 7"))) << memo.toStdString();
    EXPECT_FALSE(QFileInfo::exists(rueckgabe)) << "the return file is removed";
    EXPECT_TRUE(messages.problems().isEmpty()) << messages.problems().join(u'|').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Engines, AdrDokumenteTest, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
