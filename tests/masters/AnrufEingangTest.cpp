/*
 * Follows an incoming call from the reported number to the stored message: the number is
 * normalised, an address is looked up in steps, and a message row is written for the user. The
 * fixture holds three addresses whose search numbers are written directly, so each test knows
 * which step can find them. Most calls go through a helper with a fixed user and time, while one
 * test feeds a number through the device callback. There the settings have to be saved before the
 * device is connected.
 */
#include "MastersTenant.h"

#include "frame/core/LocalSettings.h"
#include "masters/AnrufEingang.h"

using namespace mivo;
using namespace mivo::masters;

namespace {

// Stored numbers of three addresses, as the communication rows keep their search form.
class AnrufEingangTest : public test::MastersTenant {
protected:
    void SetUp() override {
        MastersTenant::SetUp();
        test::createSchemaTables(*db, {"kommunikation", "messages"});
        // One number in national form and one with "+49", so that both the reported form and the
        // national form have something to match.
        zentrale = firma("STAHL", {"0301234567", "+49301234999"});
        filiale = firma("FILIALE", {"0894455"});
        // "1234" and "123456" surround a five-digit caller: "12345" may find the longer one, and
        // "12340" must not fall back to the shorter.
        kurz = firma("KURZ", {"1234", "123456"});
    }
    qint64 firma(const char* match, std::initializer_list<const char*> nummern) {
        const qint64 id = address({{QStringLiteral("adr_cmatch"), QString::fromUtf8(match)}});
        for (const char* n : nummern)
            insert(QStringLiteral("kommunikation"), QStringLiteral("kom_nid"),
                   {{QStringLiteral("kom_nadrid"), id}, {QStringLiteral("kom_nart"), 1}, {QStringLiteral("kom_csuch"), QString::fromUtf8(n)}});
        return id;
    }
    // Recording is switched on here, and the fixed time makes the full message text comparable.
    AnrufErgebnis anruf(const QString& nummer, const QString& vornummer = {}, int user = kUser) {
        return onCall(*db, nummer, {true, vornummer}, user, QDateTime(QDate(2026, 12, 30), QTime(9, 15, 0)));
    }
    qint64 zentrale = 0, filiale = 0, kurz = 0;
};

// The four lookup steps and the prefix, each a reported number with the address and step it finds.
TEST_P(AnrufEingangTest, TheLookupStepsFindTheCallerInOrder) {
    // Steps run from exact to loose. "0301234511" without its last two digits is "03012345", the
    // start of "0301234567", so step 3 finds it. "0301234111" leaves "03012341", which fits
    // nothing, and only without three digits does "0301234" match in step 4. Address and step are
    // both 0 when nothing is found.
    struct Fall {
        const char* gemeldet;
        const char* vornummer;
        const char* nummer;  // normalised
        qint64 adresse;
        int schritt;
    } faelle[] = {
        {"+49301234999", "", "0301234999", zentrale, 1},  // stored as reported, with "+"
        {"+49301234567", "", "0301234567", zentrale, 2},  // international form -> national
        {"00301234567", "0", "0301234567", zentrale, 1},  // the exchange's "0" taken off
        {"0301234511", "", "0301234511", zentrale, 3},    // another extension (last two digits)
        {"0301234111", "", "0301234111", zentrale, 4},    // last three digits differ
        {"0894456", "", "0894456", filiale, 3},
        {"12345", "", "12345", kurz, 3},                  // five digits: one digit longer only
        {"12340", "", "12340", 0, 0},                                  // not the shorter "1234"
        {"0401111111", "", "0401111111", 0, 0},
        {"9301234567", "9", "301234567", 0, 0},                        // prefix taken off, unknown then
        {"0301234567", "9", "0301234567", zentrale, 1},   // prefix not in front: unchanged
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.gemeldet);
        const AnrufErgebnis r = anruf(QString::fromUtf8(f.gemeldet), QString::fromUtf8(f.vornummer));
        ASSERT_EQ(r.art, AnrufErgebnis::Art::Erfasst) << r.fehler.toStdString();
        EXPECT_EQ(r.nummer, QString::fromUtf8(f.nummer));
        EXPECT_EQ(r.treffer.adresse, f.adresse);
        EXPECT_EQ(r.treffer.schritt, f.schritt);
        EXPECT_EQ(r.warteText, QStringLiteral("Anruf mit Nummer ") + QString::fromUtf8(f.nummer));
    }
    // Callers without an address count as well, so the number of rows equals the number of cases.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM messages")), int(std::size(faelle))) << "one message per handled call";
}

TEST_P(AnrufEingangTest, TheMessageRowNamesTheCallerAndANumberWithoutAddressIsStillRecorded) {
    // Only "+49" is replaced by "0"; the blanks stay. With them the number does not match the
    // stored "0894455", which is why address 0 is expected, while the call without blanks further
    // down finds the branch.
    const AnrufErgebnis r = anruf(QStringLiteral("+49 89 4455"));
    EXPECT_EQ(r.nummer, QStringLiteral("0 89 4455"));
    const AnrufErgebnis ohne = anruf(QStringLiteral("0401111111"));
    struct {
        qint64 id;
        const char* text;
        qint64 adresse;
        const char* nummer;
    } zeilen[] = {{r.nachricht, "Anruf von 0 89 4455\r\r30.12.2026 09:15:00", 0, "0 89 4455"},
                  {ohne.nachricht, "Anruf von 0401111111\r\r30.12.2026 09:15:00", 0, "0401111111"}};
    for (const auto& z : zeilen) {
        ASSERT_NE(z.id, 0);
        const auto row = db->firstRow(QStringLiteral("SELECT mes_text, mes_ntyp, mes_nan, mes_nvon, mes_nadrid, mes_cnumber FROM messages WHERE mes_nid = ?"),
                                      {z.id});
        ASSERT_TRUE(row);
        EXPECT_EQ(row->value(0).toString(), QString::fromUtf8(z.text));
        EXPECT_EQ(row->value(1).toInt(), 999);
        EXPECT_EQ(row->value(2).toInt(), kUser);
        EXPECT_EQ(row->value(3).toInt(), kUser);
        EXPECT_EQ(row->value(4).toLongLong(), z.adresse);
        // Trimmed so that padding of the column does not matter.
        EXPECT_EQ(row->value(5).toString().trimmed(), QString::fromUtf8(z.nummer));
    }
    const AnrufErgebnis gefunden = anruf(QStringLiteral("0894455"));
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT mes_text FROM messages WHERE mes_nid = ?"), {gefunden.nachricht}).toString(),
              QStringLiteral("Anruf von 0894455\rFILIALE\r30.12.2026 09:15:00"));
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT mes_nadrid FROM messages WHERE mes_nid = ?"), {gefunden.nachricht}).toLongLong(), filiale);
}

// Calls that are not recorded: switched off, nobody logged in, anonymous, no digits; a wildcard
// character the device reports matches only itself.
TEST_P(AnrufEingangTest, CallsWithoutUserNumberOrDigitsWriteNoMessage) {
    // With user 0 the waiting text is still produced, but no row is written. An empty number
    // counts as a call without number, whereas "0000" is ignored: it is reduced to nothing by the
    // normalisation.
    struct Fall {
        const char* gemeldet;
        bool anzeigen;
        int user;
        AnrufErgebnis::Art art;
        const char* warteText;
    } faelle[] = {
        {"0301234567", false, kUser, AnrufErgebnis::Art::Ignoriert, ""},
        {"0301234567", true, 0, AnrufErgebnis::Art::OhneBenutzer, "Anruf mit Nummer 0301234567"},
        {"", true, kUser, AnrufErgebnis::Art::OhneNummer, "Anruf ohne Nummer "},
        {"0000", true, kUser, AnrufErgebnis::Art::Ignoriert, ""},
        {"*31#", true, kUser, AnrufErgebnis::Art::Ignoriert, ""},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.gemeldet);
        const AnrufErgebnis r = onCall(*db, QString::fromUtf8(f.gemeldet), {f.anzeigen, {}}, f.user, QDateTime::currentDateTime());
        EXPECT_EQ(r.art, f.art);
        EXPECT_EQ(r.warteText, QString::fromUtf8(f.warteText));
    }
    // Counted before the next call, which passes a user and a number and so may write a row.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM messages")), 0);
    // As a pattern, "0301%34567" would match the stored "0301234567", with "%" standing for the 2.
    const AnrufErgebnis wild = anruf(QStringLiteral("0301%34567"));
    EXPECT_EQ(wild.treffer.adresse, 0) << "'%' is a character of the number, not a wildcard";
}

// At the main window's start: switched on, the device's calls become messages of the logged-in
// user with the exchange's prefix taken off; a missing device is told once; switched off nothing.
TEST_P(AnrufEingangTest, TheDeviceFeedsCallsOnlyWhenSwitchedOn) {
    AnrufMelder melder;
    int verbunden = 0;
    // This source keeps the callback it is given and reports success with an empty string.
    setAnrufQuelle([&](AnrufMelder m) {
        melder = std::move(m);
        ++verbunden;
        return QString();
    });
    anrufeAnzeigen();
    EXPECT_EQ(verbunden, 0) << "\"ruf_anzeigen\" is \"0\" by default";
    frame::savesetting(QStringLiteral("ruf_anzeigen"), QStringLiteral("1"));
    // Saved before the device is connected again. The "0" is the prefix that turns the reported
    // "00894455" into the stored "0894455".
    frame::savesetting(QStringLiteral("vornummer2"), QStringLiteral("0"));
    anrufeAnzeigen();
    ASSERT_EQ(verbunden, 1);
    ASSERT_TRUE(melder);
    melder(QStringLiteral("00894455"));
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT mes_nadrid FROM messages WHERE mes_nan = ?"), {kUser}).toLongLong(), filiale);
    // Removes the source, whose lambda refers to locals of this test. The setting is still on, so
    // the next start has to report the missing device.
    setAnrufQuelle({});
    // Compared with the earlier count, so that messages shown before do not disturb the check.
    const int vorher = int(messages.shownTexts().size());
    anrufeAnzeigen();
    ASSERT_EQ(int(messages.shownTexts().size()), vorher + 1);
    EXPECT_EQ(messages.shownTexts().back(), QStringLiteral("Tapi konnte nicht geladen werden\rTelefonie nicht verfügbar"));
}

// Both "+49" and "0049" become "0", while another country's "+" becomes "00", as in "+43 1 234".
// Zeros alone or a number that starts with a letter give an empty result, but "0049" gives "0".
TEST(AnrufNormalisiert, PlusCountryCodeAndLeadingDigits) {
    const struct {
        const char* in;
        const char* out;
    } faelle[] = {{"+4989123", "089123"}, {"004989123", "089123"}, {"+43 1 234", "0043 1 234"}, {"089123", "089123"},
                  {"000", ""},           {"abc123", ""},          {"+", ""},                   {"0049", "0"}};
    for (const auto& f : faelle)
        EXPECT_EQ(anrufNormalisiert(QString::fromUtf8(f.in)), QString::fromUtf8(f.out)) << f.in;
}

INSTANTIATE_TEST_SUITE_P(Engines, AnrufEingangTest, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
