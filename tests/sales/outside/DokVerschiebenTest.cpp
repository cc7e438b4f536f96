// Moving and copying entries between the commercial and the technical list of a document, and
// the outgoing mail of the document's family.
#include "tests/sales/outside/OutsideTenant.h"

#include "platform/db/Cursor.h"
#include "sales/outside/DokVerschieben.h"
#include "sales/outside/Dokumentlisten.h"

namespace mivo::test {
namespace {

using sales::outside::dokVerschieben;

// Each test starts from the tenant of the base class and hands dokVerschieben a callback in place
// of the tick dialog. What the callback was offered is kept in gezeigt, so a test can check both
// the offer and the resulting lists.
class DokVerschiebenTest : public OutsideTenant {
protected:
    // The tick list left as offered (every entry picked) unless a file name is to be unticked.
    sales::outside::Tickliste liste(QStringList ohne = {}, bool abbrechen = false) {
        // The flags are captured by value because the callback runs after liste() has returned;
        // only the fixture is reached through its pointer, to fill gezeigt.
        return [this, ohne, abbrechen](db::DataSession& session, const QString& caption) {
            EXPECT_EQ(caption, s("Auswahl"));
            db::Cursor* c = session.cursor(s("curloeschen"));
            EXPECT_TRUE(c);
            // EXPECT_TRUE records a failure but goes on, so the loop tests the cursor again before
            // using it.
            for (int r = 0; c && r < c->rowCount(); ++r) {
                // The name is appended before the comparison, so gezeigt.last() is the current
                // row's name. Trimming lets a blank-padded column value match the plain names in
                // ohne.
                gezeigt << c->value(r, c->fieldIndex(s("dateiname"))).toString().trimmed();
                if (ohne.contains(gezeigt.last()))
                    c->setValue(r, c->fieldIndex(s("auswahl")), db::Value(false));
            }
            // True means the user cancelled: dokVerschieben then returns false and leaves the
            // lists alone.
            return abbrechen;
        };
    }
    QStringList gezeigt;
};

TEST_P(DokVerschiebenTest, MovingAndCopyingChangeTheListsAndReportDuplicates) {
    const QString a = pfad(s("daten/a.pdf")), b = pfad(s("daten/b.pdf"));
    const QString kauf = a + s("\r\n") + b + s("\r\nohne-ordner.txt\r\n");
    struct Fall {
        const char* name;
        int richtung;
        bool verschieben;
        QString manhang, manhang2;
        QString nachher, nachher2;
        QStringList meldungen;
    };
    // In "already there" the technical list holds b in capitals and still counts as the same file:
    // b stays in the commercial list, only a is appended to the other one, and the message spells
    // the name as the source list does. In "back" direction 2 reads auf_manhang2, and a path
    // without a line end gets one when it arrives.
    const Fall faelle[] = {
        {"moved", 1, true, kauf, {}, s("ohne-ordner.txt\r\n"), a + s("\r\n") + b + s("\r\n"), {}},
        {"copied", 1, false, kauf, {}, kauf, a + s("\r\n") + b + s("\r\n"), {}},
        {"already there", 1, true, kauf, b.toUpper() + s("\r\n"), b + s("\r\nohne-ordner.txt\r\n"),
         b.toUpper() + s("\r\n") + a + s("\r\n"), {s("Datei b.pdf ist bereits vorhanden")}},
        {"back", 2, true, {}, a, a + s("\r\n"), {}, {}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const qint64 id = dokument(10, {{s("auf_manhang"), f.manhang}, {s("auf_manhang2"), f.manhang2}});
        auto doc = geoeffnet(id);
        // Messages pile up over all cases of the loop, so the count before the call marks where
        // this case's own messages begin.
        const int vorher = int(messages.shown().size());
        gezeigt.clear();
        ASSERT_TRUE(dokVerschieben(*doc, f.richtung, f.verschieben, liste()));
        EXPECT_FALSE(gezeigt.contains(s("ohne-ordner.txt"))) << "a line without a folder is not offered";
        EXPECT_EQ(text(*doc, "auf_manhang"), f.nachher);
        EXPECT_EQ(text(*doc, "auf_manhang2"), f.nachher2);
        QStringList meldungen;
        for (std::size_t i = std::size_t(vorher); i < messages.shown().size(); ++i)
            meldungen << messages.shown()[i].text;
        EXPECT_EQ(meldungen, f.meldungen);
    }
}

TEST_P(DokVerschiebenTest, CancellingChangesNothingAndUntickedFilesStay) {
    const QString a = pfad(s("daten/a.pdf")), b = pfad(s("daten/b.pdf"));
    const qint64 id = dokument(10, {{s("auf_manhang"), a + s("\r\n") + b + s("\r\n")}});
    auto doc = geoeffnet(id);
    EXPECT_FALSE(dokVerschieben(*doc, 1, true, liste({}, true)));
    EXPECT_EQ(text(*doc, "auf_manhang"), a + s("\r\n") + b + s("\r\n"));
    // This second call works on the same open document, so it also relies on the cancelled one
    // having left both paths in place. Unticking a.pdf moves b.pdf alone.
    ASSERT_TRUE(dokVerschieben(*doc, 1, true, liste({s("a.pdf")})));
    EXPECT_EQ(text(*doc, "auf_manhang"), a + s("\r\n"));
    EXPECT_EQ(text(*doc, "auf_manhang2"), b + s("\r\n"));
}

// Only files that exist and are not in the document folder yet are offered for copying.
TEST_P(DokVerschiebenTest, PickedFilesAreOfferedForCopyingIntoTheDocumentFolder) {
    const QString a = datei(s("daten/a.pdf"), "A"), b = datei(s("daten/b.pdf"), "B");
    const QString fehlt = pfad(s("daten/fehlt.pdf"));
    datei(s("ablage/P-1/b.pdf"), "alt");
    frame::saveglobsetting(s("documentpath"), pfad(s("ablage")));
    // The number is stored with blanks around it while the folder is plain P-1, so the target is
    // found only if the number is trimmed.
    const qint64 id = dokument(10, {{s("auf_cprojnr"), s(" P-1 ")}, {s("auf_manhang"), a + s("\r\n") + b + s("\r\n") + fehlt}});
    auto doc = geoeffnet(id);
    messages.answerMessage(frame::ResultYes);
    ASSERT_TRUE(dokVerschieben(*doc, 1, false, liste()));
    // One question for three paths: b.pdf already lies in the folder and fehlt.pdf does not exist,
    // so neither is asked about.
    EXPECT_EQ(messages.shownTexts(), QStringList{s("Die Datei a.pdf auch in den Auftrags-Ordner kopieren?")});
    EXPECT_EQ(lesen(pfad(s("ablage/P-1/a.pdf"))), s("A"));
    EXPECT_EQ(lesen(pfad(s("ablage/P-1/b.pdf"))), s("alt"));
    EXPECT_TRUE(text(*doc, "auf_manhang2").contains(fehlt)) << "a missing file still changes lists";
}

TEST_P(DokVerschiebenTest, WithoutADocumentsPathTheOrderNumberIsRelative) {
    EXPECT_EQ(sales::outside::auftragsOrdner(s(" P-1 ")), s("P-1"));
}

// Two tasks of the family with the same date and subject: the same mail logged twice.
TEST_P(DokVerschiebenTest, OutgoingMailListsEachMailOfTheFamilyOnce) {
    const qint64 angebot = dokument(10);
    const qint64 pos = position(angebot, "10", "1");
    const qint64 auftrag = dokument(11);
    position(auftrag, "10", "1", {{s("adt_nadtid1"), pos}});
    const qint64 fremd = dokument(11);
    auto aufgabe = [this](qint64 auf, const QDate& d, const char* betreff, const char* zeit, const char* anhang) {
        insert("aufgaben", "auf_nid",
               {{s("auf_naufid"), auf}, {s("auf_ddate"), d}, {s("auf_cbetreff"), s(betreff)}, {s("auf_ctime"), s(zeit)},
                {s("auf_manhang"), s(anhang)}});
    };
    // This path has blanks around it and another time than the next task's, yet both give one
    // line. The later date comes first in the result, so ab.pdf of April stands before angebot.pdf
    // of March. The order belongs to the family through adt_nadtid1, which points at the offer's
    // position; fremd has no such link and its mail is left out.
    aufgabe(angebot, QDate(2026, 3, 1), "Angebot", "09:00", " /mail/angebot.pdf ");
    aufgabe(auftrag, QDate(2026, 3, 1), "Angebot", "09:30", "/mail/angebot.pdf");
    aufgabe(auftrag, QDate(2026, 4, 2), "Bestätigung", "10:00", "/mail/ab.pdf");
    aufgabe(fremd, QDate(2026, 5, 1), "Fremd", "10:00", "/mail/fremd.pdf");
    EXPECT_EQ(sales::outside::postausgang(*db, angebot), s("/mail/ab.pdf\r\n/mail/angebot.pdf\r\n"));
}

INSTANTIATE_TEST_SUITE_P(Engines, DokVerschiebenTest, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
