// Dialling by "callto:", by the desktop and through the call window on the telephony device,
// and incoming calls of the device on a local socket.
#include "frame/core/AppContext.h"
#include "frame/core/LocalSettings.h"
#include "frame/dialogs/ScriptedMessageService.h"
#include "frame/procs/WebLinks.h"
#include "masters/AnrufEingang.h"
#include "masters/Anrufen.h"
#include "office/documents/Anrufen.h"
#include "office/documents/LokalesTelefon.h"
#include "office/documents/Registration.h"
#include "office/forms/TapiEinstellungenDialog.h"
#include "office/forms/TelefonieDialog.h"
#include "platform/db/Database.h"
#include "tests/office/Bildschirmfoto.h"
#include "tests/support/SchemaTables.h"
#include "tests/support/TestDatabases.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTemporaryDir>
#include <QUuid>
#include <gtest/gtest.h>

namespace mivo::test {
namespace {

QString t(const char* text) { return QString::fromUtf8(text); }

// The phone system's side of the line protocol: offers two lines, records what it is told.
class Telefonanlage {
public:
    Telefonanlage() : name_(t("mivo-test-") + QUuid::createUuid().toString(QUuid::Id128)) {
        QLocalServer::removeServer(name_);
        server_.listen(name_);
        QObject::connect(&server_, &QLocalServer::newConnection, [this] {
            client_ = server_.nextPendingConnection();
            client_->write("LINE Amt 1\nLINE Amt 2\nREADY\n");
            client_->flush();
            QObject::connect(client_, &QLocalSocket::readyRead, [this] {
                while (client_->canReadLine())
                    empfangen << QString::fromUtf8(client_->readLine()).trimmed();
            });
        });
    }
    const QString& name() const { return name_; }
    void anruf(const QString& nummer) {
        client_->write((t("CALL ") + nummer + u'\n').toUtf8());
        client_->flush();
    }
    bool verbunden() const { return client_ != nullptr; }
    QStringList empfangen;

private:
    QString name_;
    QLocalServer server_;
    QLocalSocket* client_ = nullptr;
};

// Lets the event loop run until `done` holds; false when it never does.
template <typename F>
bool warten(F done) {
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

class TelefonieTest : public ::testing::Test {
protected:
    void SetUp() override {
        settings = frame::LocalSettings::open(folder.filePath(t("settings.db")));
        context.context().services.localSettings = settings.get();
        context.context().paths.capplication = t("mivo");
        frame::setUrlOpener([this](const QUrl& url) {
            geoeffnet << url.toString();
            return true;
        });
        office::documents::registerDocumentServices();
        frame::savesetting(t("vornummer"), t("0"));
    }
    void TearDown() override {
        frame::setUrlOpener({});
        masters::setTelefonie({});
        masters::setAnrufQuelle({});
        office::documents::setAnrufFenster({});
    }
    QTemporaryDir folder;
    std::unique_ptr<frame::LocalSettings> settings;
    frame::ScopedAppContext context;
    frame::ScriptedMessageService meldungen;
    QStringList geoeffnet;
};

// The three routes with the prefix "0"; the callto route refuses numbers without area code.
TEST_F(TelefonieTest, RoutesWithPrefix) {
    QStringList fenster;
    office::documents::setAnrufFenster([&](const QString& n) { fenster << n; });
    const struct {
        const char* nummer;
        const char* callto;   // empty: refused
        const char* geraet;   // the device's and the desktop's number
    } faelle[] = {
        {"+49 (511) 12 34-56", "callto:0+49511123456", "00511123456"},
        {"0041 61 1234567", "callto:0+41611234567", "00041611234567"},
        {"1234567", "", "01234567"},
        {"*31#0511", "", "0*310511"},
        {"0511/1234", "callto:0+495111234", "005111234"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.nummer);
        geoeffnet.clear();
        fenster.clear();
        frame::savesetting(t("callto"), t("1"));
        const int vorher = int(meldungen.shownTexts().size());
        EXPECT_EQ(office::documents::anrufen(t(f.nummer), t("Becker")), *f.callto != 0);
        if (*f.callto) {
            EXPECT_EQ(geoeffnet, QStringList{t(f.callto)});
        } else {
            EXPECT_TRUE(geoeffnet.isEmpty());
            ASSERT_EQ(int(meldungen.shownTexts().size()), vorher + 1);
            EXPECT_EQ(meldungen.shownTexts().back(), office::documents::kOhneVorwahl);
        }
        frame::savesetting(t("callto"), t("0"));
        geoeffnet.clear();
        EXPECT_TRUE(office::documents::anrufen(t(f.nummer), t("Becker")));
        EXPECT_EQ(geoeffnet, QStringList{t("tel:") + t(f.geraet)});
        frame::savesetting(t("tapicallasynch"), t("1"));
        EXPECT_TRUE(office::documents::anrufen(t(f.nummer), t("Becker")));
        EXPECT_EQ(fenster, QStringList{t(f.geraet)}) << "the window gets the prefixed, converted number";
        frame::savesetting(t("tapicallasynch"), t("0"));
    }
    // +49 without prefix: a national number with one leading "0".
    frame::savesetting(t("vornummer"), QString());
    geoeffnet.clear();
    EXPECT_TRUE(office::documents::anrufen(t("+49 511 1234"), {}));
    EXPECT_EQ(geoeffnet, QStringList{t("tel:05111234")});
    // Nothing to dial: false, no message, nothing opened.
    geoeffnet.clear();
    const int vorher = int(meldungen.shownTexts().size());
    for (const char* leer : {"", "   ", "Zentrale"})
        EXPECT_FALSE(office::documents::anrufen(t(leer), {})) << leer;
    EXPECT_TRUE(geoeffnet.isEmpty());
    EXPECT_EQ(int(meldungen.shownTexts().size()), vorher);
    // The program's callers reach the same routine.
    masters::anrufen(t("0511 99"), t("Becker"));
    EXPECT_EQ(geoeffnet, QStringList{t("tel:051199")});
}

// The call window dials the number on the current line of the device and shows it.
TEST_F(TelefonieTest, CallWindowDialsOnTheDevice) {
    Telefonanlage anlage;
    office::documents::LokalesTelefon geraet(anlage.name());
    ASSERT_EQ(geraet.verbinden(), QString());
    ASSERT_EQ(geraet.numlines(), 2) << "the lines are known once connected";
    EXPECT_EQ(geraet.linename(), t("Amt 1"));
    geraet.setCurrentlineid(1);
    EXPECT_EQ(geraet.linename(), t("Amt 2"));
    office::forms::TelefonieDialog fenster(geraet, t("00511123456"));
    EXPECT_EQ(fenster.windowTitle(), t("Telefonie"));
    EXPECT_EQ(fenster.anzeige()->text(), t("Anruf an 00511123456"));
    EXPECT_TRUE(fenster.gewaehlt());
    ASSERT_TRUE(warten([&] { return anlage.empfangen.size() == 2; }));
    EXPECT_EQ(anlage.empfangen, (QStringList{t("SELECT 1"), t("DIAL 00511123456")}));

    office::forms::TelefonieDialog leer(geraet, {});
    EXPECT_EQ(leer.anzeige()->text(), t("Anruf an"));
    EXPECT_FALSE(leer.gewaehlt());

    // No device listening: told, nothing dialled.
    office::documents::LokalesTelefon fehlt(t("mivo-test-nobody-") + QUuid::createUuid().toString(QUuid::Id128));
    EXPECT_FALSE(fehlt.verbinden().isEmpty());
    office::forms::TelefonieDialog ohne(fehlt, t("0511"));
    EXPECT_FALSE(ohne.gewaehlt());
    EXPECT_TRUE(meldungen.shownTexts().back().startsWith(t("Das Telefoniegerät")));
}

// The settings dialog: the device's lines, a choice made current at once, check boxes saved at
// each click, prefixes only by OK, which restarts.
TEST_F(TelefonieTest, SettingsDialog) {
    Telefonanlage anlage;
    office::documents::LokalesTelefon geraet(anlage.name());
    ASSERT_EQ(geraet.verbinden(), QString());
    geraet.setCurrentlineid(1);
    int neustarts = 0;
    office::forms::TapiEinstellungenDialog d(geraet, [&] { ++neustarts; });
    ASSERT_TRUE(d.bereit());
    EXPECT_EQ(d.windowTitle(), t("Tapi-Einstellungen"));
    ASSERT_EQ(d.leitung()->count(), 2);
    EXPECT_EQ(d.leitung()->currentText(), t("Amt 2")) << "the device's line preselected";
    EXPECT_EQ(geraet.currentlineid(), 1) << "the remembered line is current again";
    d.leitung()->setCurrentIndex(0);
    EXPECT_EQ(geraet.linename(), t("Amt 1"));
    EXPECT_TRUE(d.zuruecksetzen()->isHidden());
    EXPECT_EQ(d.vornummer()->text(), t("0"));
    d.ausgehend()->setChecked(true);
    d.anzeigen()->setChecked(true);
    EXPECT_EQ(frame::getsetting(t("tapicallasynch"), t("0")).toString(), t("1"));
    EXPECT_EQ(frame::getsetting(t("ruf_anzeigen"), t("0")).toString(), t("1"));
    d.vornummer()->setText(t("9"));
    d.vornummer2()->setText(t("0"));
    EXPECT_EQ(frame::getsetting(t("vornummer"), QString()).toString(), t("0")) << "prefixes wait for OK";
    d.ok();
    EXPECT_EQ(frame::getsetting(t("vornummer"), QString()).toString(), t("9"));
    EXPECT_EQ(frame::getsetting(t("vornummer2"), QString()).toString(), t("0"));
    EXPECT_EQ(meldungen.shownTexts().back(), t("Neustart ist erforderlich"));
    EXPECT_EQ(neustarts, 1);

    office::documents::LokalesTelefon fehlt(t("mivo-test-nobody-") + QUuid::createUuid().toString(QUuid::Id128));
    office::forms::TapiEinstellungenDialog ohne(fehlt, {});
    EXPECT_FALSE(ohne.bereit());
    EXPECT_EQ(meldungen.shownTexts().back(), t("Kein Tapi Gerät vorhanden"));
}

TEST_F(TelefonieTest, Bildschirmfoto) {
    if (!bildschirmfotosAn())
        GTEST_SKIP() << "MIVO_SHOT_DIR not set";
    Telefonanlage anlage;
    office::documents::LokalesTelefon geraet(anlage.name());
    ASSERT_EQ(geraet.verbinden(), QString());
    office::forms::TelefonieDialog fenster(geraet, t("00511123456"));
    EXPECT_TRUE(bildschirmfoto(fenster, t("telefonie")));
    office::forms::TapiEinstellungenDialog einstellungen(geraet, {});
    EXPECT_TRUE(bildschirmfoto(einstellungen, t("atapi")));
}

class AnrufGeraetTest : public ::testing::TestWithParam<db::Engine> {
protected:
    void SetUp() override {
        scratch = std::make_unique<ScratchDatabase>(GetParam());
        db = scratch->connect();
        createSchemaTables(*db, {"adresse", "kommunikation", "messages", "nummern"});
        settings = frame::LocalSettings::open(folder.filePath(t("settings.db")));
        frame::AppContext& ctx = context.context();
        ctx.tenant.database = db.get();
        ctx.user.nuserlogin = 7;
        ctx.services.localSettings = settings.get();
        ctx.paths.capplication = t("mivo");
        office::documents::registerDocumentServices();
    }
    void TearDown() override {
        office::documents::telefongeraet().setOnCall({});
        masters::setTelefonie({});
        masters::setAnrufQuelle({});
    }
    QTemporaryDir folder;
    std::unique_ptr<ScratchDatabase> scratch;
    std::unique_ptr<db::Database> db;
    std::unique_ptr<frame::LocalSettings> settings;
    frame::ScopedAppContext context;
    frame::ScriptedMessageService meldungen;
};

// An incoming number on the device becomes a message row naming the caller.
TEST_P(AnrufGeraetTest, IncomingCallBecomesMessage) {
    const qint64 adresse = insertKeyedRow(*db, t("adresse"), t("adr_nid"), {{t("adr_cmatch"), t("STAHL")}});
    insertKeyedRow(*db, t("kommunikation"), t("kom_nid"), {{t("kom_nadrid"), adresse}, {t("kom_nart"), 1}, {t("kom_csuch"), t("0301234567")}});
    Telefonanlage anlage;
    frame::savesetting(t("telefon_socket"), anlage.name());
    frame::savesetting(t("ruf_anzeigen"), t("1"));
    masters::anrufeAnzeigen();
    ASSERT_TRUE(warten([&] { return anlage.verbunden(); }));
    anlage.anruf(t("+49301234567"));
    const auto zeilen = [&] { return db->scalar(t("SELECT COUNT(*) FROM messages")).toInt(); };
    ASSERT_TRUE(warten([&] { return zeilen() == 1; }));
    EXPECT_EQ(db->scalar(t("SELECT mes_nadrid FROM messages WHERE mes_nan = 7")).toLongLong(), adresse);
    EXPECT_EQ(db->scalar(t("SELECT mes_cnumber FROM messages")).toString().trimmed(), t("0301234567"));
    EXPECT_TRUE(meldungen.shownTexts().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Engines, AnrufGeraetTest, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
