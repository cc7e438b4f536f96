// The address exchange as the program registers it, on a new tenant: the address list's
// members on the bar, a vCard dropped on the list opens the address form filled from the card
// and saves it with its numbers, a file of two cards gives two addresses, a broken card opens
// nothing.
#include "frame/dialogs/ScriptedMessageService.h"
#include "masters/forms/AdresseForm.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "tests/app/program/ProgramTenant.h"
#include "navigator/ListDrop.h"
#include "navigator/ToolbarMembers.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QTimer>
#include <gtest/gtest.h>
#include <tuple>

namespace mivo::test {
namespace {

// Turns a literal into a QString as UTF-8, which keeps the umlauts in the expected texts intact.
QString s(const char* t) { return QString::fromUtf8(t); }

// Returns the first visible address form or null. A form that is closed but not yet deleted is
// passed over, so that a second card's form is not mistaken for the first.
masters::AdresseForm* offeneAdresse() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* f = qobject_cast<masters::AdresseForm*>(w); f && f->isVisible())
            return f;
    return nullptr;
}

class AddressExchangeCallers : public ProgramTenant {
protected:
    // Removes address forms that a test left behind. The windows are held as QPointers because
    // deleting one may take others with it, and their entries then turn null instead of dangling.
    void TearDown() override {
        QList<QPointer<QWidget>> fenster;
        for (QWidget* w : QApplication::topLevelWidgets())
            fenster << w;
        for (const QPointer<QWidget>& w : fenster)
            if (w && qobject_cast<masters::AdresseForm*>(w.data()))
                delete w.data();
        // Comes last, so that the forms and their data sessions are gone before the tenant they
        // work on is taken down.
        ProgramTenant::TearDown();
    }
    // Writes the bytes as they are, without changing line ends, so that a test decides between LF
    // and CRLF. The file is closed when the function returns, before the caller hands its path on.
    QString karte(const QByteArray& inhalt, const char* name) {
        const QString pfad = QDir(home.path()).filePath(s(name));
        QFile f(pfad);
        f.open(QIODevice::WriteOnly);
        f.write(inhalt);
        return pfad;
    }
};

TEST_P(AddressExchangeCallers, TheAddressListCarriesItsMembers) {
    // `ownRule` tells whether the member carries a rule for its visibility; the others must have
    // none.
    const struct {
        const char* name;
        const char* caption;
        bool ownRule;
    } erwartet[] = {{"serienbrief", "Serienbrief", false},     {"serienmail", "Serien-Mail", false},
                    {"tobit", "Export Tobit", false},          {"outlook", "Export Outlook", false},
                    {"Basebutton43", "Neu nummerieren", true}, {"Basebutton4", "Wiedervorlage", true},
                    {"Basebutton18", "Import", true}};
    for (const auto& e : erwartet) {
        SCOPED_TRACE(e.name);
        const auto& alle = navigator::memberCommands();
        const auto it = std::find_if(alle.begin(), alle.end(), [&](const navigator::MemberCommand& m) { return m.name == s(e.name); });
        ASSERT_NE(it, alle.end());
        EXPECT_EQ(it->caption, s(e.caption));
        EXPECT_TRUE(it->click);
        // Stops the test on a mismatch, because the calls below need a rule that is set.
        ASSERT_EQ(bool(it->rule), e.ownRule) << "the others follow the type switch with their rights";
        if (e.ownRule) {
            // The rule must show the member for list type 1 and hide it for 501, so a rule that
            // ignores the type fails.
            navigator::ToolbarContext c;
            c.akt_typ = 1;
            EXPECT_TRUE(it->rule(c));
            c.akt_typ = 501;
            EXPECT_FALSE(it->rule(c));
        }
    }
}

TEST_P(AddressExchangeCallers, ADroppedVcardOpensAFilledAddressFormAndSaves) {
    frame::ScriptedMessageService m;
    // FN differs from N in its capitals, which shows where each goes: N gives name and first name,
    // FN the match name. The town is the fourth part of ADR. This card uses plain LF line ends.
    const QString pfad = karte("BEGIN:VCARD\nVERSION:2.1\nN:Weber;Klara;;Frau\nFN:WEBER\nORG:Weber Metall\n"
                               "TEL;WORK;VOICE:0711 42\nEMAIL:klara@example.org\nBDAY:1980-02-29\nADR;WORK:;;Am Hang 3;Esslingen;;73728;D\n"
                               "END:VCARD\n",
                               "weber.vcf");
    // The form opens modally: it is read, saved and closed from inside its own loop.
    QVariantMap gelesen;
    qint64 id = 0;
    bool gespeichert = false;
    // Captures itself by reference, so that it can put itself on the timer again. It tries every
    // 20 ms until the form is visible, since the first call may come before that.
    std::function<void()> imFormular = [&] {
        masters::AdresseForm* f = offeneAdresse();
        if (!f) {
            QTimer::singleShot(20, imFormular);
            return;
        }
        // The values are copied out before the form closes, and before saving, so they show what
        // the card filled in.
        db::Cursor& a = *f->session().cursor(s("adresse"));
        for (const char* feld : {"adr_cname", "adr_cvname", "adr_cmatch", "adr_cort"})
            gelesen.insert(s(feld), a.value(s(feld)).toString());
        gelesen.insert(s("adr_dgeb"), a.value(s("adr_dgeb")).toDate());
        id = a.id();
        gespeichert = f->speichern();
        // Ends the form's modal loop. Without it the drop below would not return.
        f->close();
    };
    // Must be set before the drop, which blocks while the form is open; the timer then fires
    // inside the form's loop.
    QTimer::singleShot(0, imFormular);
    // The result is the number of addresses taken over, here one.
    EXPECT_EQ(navigator::dropFilesOntoList(1, 0, {pfad}), 1) << m.shownTexts().join(u'|').toStdString();
    EXPECT_EQ(gelesen.value(s("adr_cname")).toString(), s("Weber"));
    EXPECT_EQ(gelesen.value(s("adr_cvname")).toString(), s("Klara"));
    EXPECT_EQ(gelesen.value(s("adr_cmatch")).toString(), s("WEBER"));
    EXPECT_EQ(gelesen.value(s("adr_cort")).toString(), s("Esslingen"));
    EXPECT_EQ(gelesen.value(s("adr_dgeb")).toDate(), QDate(1980, 2, 29));
    ASSERT_TRUE(gespeichert) << m.shownTexts().join(u'|').toStdString();
    // Trimmed, so that trailing blanks in the stored name do not count.
    EXPECT_EQ(db->scalar(s("SELECT adr_cname FROM adresse WHERE adr_nid = ?"), {id}).toString().trimmed(), s("Weber"));
    // Each number once, and one blank row for each kind the card had none of.
    EXPECT_EQ(db->scalar(s("SELECT COUNT(*) FROM kommunikation WHERE kom_nadrid = ?"), {id}).toInt(), 6);
    // The telephone number is kind 1 and the mail address kind 5. These are the two filled rows
    // among the six; the other four are blank.
    EXPECT_EQ(db->scalar(s("SELECT COUNT(*) FROM kommunikation WHERE kom_nadrid = ? AND kom_nart = 1 AND kom_cwert = ?"),
                         {id, s("0711 42")})
                  .toInt(),
              1);
    EXPECT_EQ(db->scalar(s("SELECT COUNT(*) FROM kommunikation WHERE kom_nadrid = ? AND kom_nart = 5 AND kom_cwert = ?"),
                         {id, s("klara@example.org")})
                  .toInt(),
              1);
}

TEST_P(AddressExchangeCallers, ADroppedFileOfTwoCardsGivesTwoAddresses) {
    frame::ScriptedMessageService m;
    // The answer is laid down before the drop, as the question about the two addresses comes up
    // while the drop is running.
    m.answerMessage(frame::ResultYes);
    const QString pfad = karte("BEGIN:VCARD\r\nVERSION:3.0\r\nN:Erste;Anna\r\nFN:ERSTE\r\nTEL;TYPE=CELL:0170 1\r\nEND:VCARD\r\n"
                               "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Zweiter;Bernd\r\nFN:ZWEITER\r\nEMAIL;TYPE=WORK:b@example.org\r\n"
                               "END:VCARD\r\n",
                               "zwei.vcf");
    // Each card opens the form modally in turn: each is saved and closed from inside its loop.
    QStringList gespeichert;
    // Handles one form per call and then puts itself on the timer for the next.
    std::function<void()> imFormular = [&] {
        masters::AdresseForm* f = offeneAdresse();
        if (!f) {
            QTimer::singleShot(20, imFormular);
            return;
        }
        const QString name = f->session().cursor(s("adresse"))->value(s("adr_cname")).toString();
        if (f->speichern())
            gespeichert << name;
        f->close();
        // After the first card one name is stored, so the timer is set again and fires in the
        // second form's loop. After the second there are two, and no further call is left waiting.
        if (gespeichert.size() < 2)
            QTimer::singleShot(20, imFormular);
    };
    QTimer::singleShot(0, imFormular);
    EXPECT_EQ(navigator::dropFilesOntoList(1, 0, {pfad}), 2) << m.shownTexts().join(u'|').toStdString();
    // The list also fixes the order: the cards are opened as they stand in the file.
    EXPECT_EQ(gespeichert, (QStringList{s("Erste"), s("Zweiter")}));
    // Stops the test before `first()` is called on an empty list.
    ASSERT_FALSE(m.shownTexts().isEmpty());
    EXPECT_TRUE(m.shownTexts().first().contains(s("enthält 2 Adressen"))) << m.shownTexts().first().toStdString();
    // The mobile number is stored as kind 4, unlike the work number of the earlier test, which is
    // kind 1.
    for (const auto& [name, art, wert] : {std::tuple{"Erste", 4, "0170 1"}, std::tuple{"Zweiter", 5, "b@example.org"}}) {
        SCOPED_TRACE(name);
        // A name that was not found gives 0, and the check below then stops the test.
        const qint64 id = db->scalar(s("SELECT adr_nid FROM adresse WHERE adr_cname = ?"), {s(name)}).toLongLong();
        ASSERT_GT(id, 0);
        EXPECT_EQ(db->scalar(s("SELECT COUNT(*) FROM kommunikation WHERE kom_nadrid = ? AND kom_nart = ? AND kom_cwert = ?"),
                             {id, art, s(wert)})
                      .toInt(),
                  1);
    }
}

TEST_P(AddressExchangeCallers, ABrokenCardOpensNothing) {
    frame::ScriptedMessageService m;
    const int vorher = db->scalar(s("SELECT COUNT(*) FROM adresse")).toInt();
    // The card has no END:VCARD line and so is not complete.
    const QString pfad = karte("BEGIN:VCARD\r\nN:Halb;Karte\r\n", "halb.vcf");
    // No timer is set here, because no form is expected that would have to be closed.
    EXPECT_EQ(navigator::dropFilesOntoList(1, 0, {pfad}), 0);
    EXPECT_EQ(offeneAdresse(), nullptr);
    // The message has to name the file, written with the separators of the platform.
    EXPECT_TRUE(m.shownTexts().join(u'|').contains(QDir::toNativeSeparators(pfad))) << m.shownTexts().join(u'|').toStdString();
    // Compared with the count from before, so the test does not depend on the new tenant starting
    // without addresses.
    EXPECT_EQ(db->scalar(s("SELECT COUNT(*) FROM adresse")).toInt(), vorher);
}

INSTANTIATE_TEST_SUITE_P(Engines, AddressExchangeCallers, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
