/*
 * Checks the transfer of addresses from a source database to a target tenant, including notes,
 * further tables and filing in a folder. Each test fills the source with q and qNotiz, runs the
 * transfer through a session on the target, and then compares the target's rows, the returned key
 * map and the messages shown. The result maps source keys to target keys, and links between
 * addresses are checked through that map because the two databases number their rows separately.
 * The last test runs the same transfer from the form, with an opener that supplies both databases.
 */
#include "MastersTenant.h"

#include "masters/AdressTransfer.h"
#include "masters/forms/AdressTransferForm.h"
#include "platform/db/CommitPipeline.h"
#include "platform/db/DbError.h"

#include <QPushButton>

using namespace mivo;
using namespace mivo::masters;

namespace {

// The sales tenant is a SQLite file; the target is the tenant of the engine under test.
class AdressTransferTest : public test::MastersTenant {
protected:
    void SetUp() override {
        MastersTenant::SetUp();
        // The target gets the tables the transfer writes besides those of the base fixture; the
        // source below needs its own set, as it starts as an empty scratch database.
        test::createSchemaTables(*db, {"notizen", "kommunikation"});
        quelleScratch = std::make_unique<test::ScratchDatabase>(db::Engine::SQLite);
        quelle = quelleScratch->connect();
        test::createSchemaTables(*quelle, {"adresse", "notizen", "kommunikation"});
    }
    void TearDown() override {
        // The connection is closed before the scratch database it came from is destroyed.
        quelle.reset();
        quelleScratch.reset();
        MastersTenant::TearDown();
    }
    qint64 q(QVariantMap werte) { return test::insertKeyedRow(*quelle, QStringLiteral("adresse"), QStringLiteral("adr_nid"), werte); }
    qint64 qNotiz(qint64 adr, const QString& text) {
        return test::insertKeyedRow(*quelle, QStringLiteral("notizen"), QStringLiteral("not_nid"),
                                    {{QStringLiteral("not_nadrid"), adr}, {QStringLiteral("not_text"), text}});
    }
    // Opens a new session on the target for each run, so consecutive runs in a test share the
    // stored rows but no session.
    AdressTransferErgebnis uebertragen(const QVector<qint64>& aid, const QStringList& weitere = {}) {
        auto s = session();
        return adressenUebertragen(*quelle, *s, aid, weitere);
    }
    // Counts rows not marked as deleted; the table name goes into the text because SQL cannot bind
    // identifiers as parameters.
    int zeilen(const char* tabelle) {
        return count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE row_deleted = %2").arg(QString::fromLatin1(tabelle), db->falseLiteral()));
    }
    QVariant ziel(const char* feld, qint64 id) {
        return scalar(QStringLiteral("SELECT %1 FROM adresse WHERE adr_nid = ?").arg(QString::fromLatin1(feld)), {id});
    }
    // Counts how often an address is filed in a folder: 1 is the normal case, 2 would mean it was
    // filed twice.
    int ablagen(qint64 ordner, qint64 adr) {
        return count(QStringLiteral("SELECT COUNT(*) FROM katzuordnung WHERE akt_nkatid = ? AND akt_nzuord = ?"), {ordner, adr});
    }
    std::unique_ptr<test::ScratchDatabase> quelleScratch;
    std::unique_ptr<db::Database> quelle;
};

TEST_P(AdressTransferTest, TheDuplicateTestTakesNumberThenShortNameThenStreetAndPostcode) {
    // Each existing row is bait for one step of the duplicate test: this one for the number, the
    // next two for the short name, and the last for street and postcode.
    const qint64 mitNr = address({{QStringLiteral("adr_cmatch"), QStringLiteral("NUMMER")}, {QStringLiteral("adr_ckdnr"), QStringLiteral("20001")}});
    address({{QStringLiteral("adr_cmatch"), QStringLiteral("MUELLER")}});
    const qint64 match = address({{QStringLiteral("adr_cmatch"), QStringLiteral("MEIER")}});
    const qint64 strasse = address({{QStringLiteral("adr_cmatch"), QStringLiteral("ALT")}, {QStringLiteral("adr_cstrasse"), QStringLiteral("Kai 5")},
                                    {QStringLiteral("adr_cplz"), QStringLiteral("20095")}, {QStringLiteral("adr_cort"), QStringLiteral("Hamburg")}});
    struct Fall {
        const char* name;
        QVariantMap quelle;
        int antwort;         // the answer to the box shown, 0 when none is shown
        qint64 erkanntAls;   // 0: copied
        const char* meldung; // shown message, "" for none
    };
    // In the first case MUELLER exists in the target, yet the address is copied without a
    // question, because it has a number, 10001, that the target lacks. Number 20001 is recognised
    // silently despite a different short name. Without a number the short name decides, and the
    // message offers no choice. Street and postcode leave it to the user. An empty street is not
    // compared, although other target rows have none either.
    const std::vector<Fall> faelle{
        {"Nummer vor Kurzname", {{"adr_cmatch", "MUELLER"}, {"adr_ckdnr", "10001"}}, 0, 0, ""},
        {"gleiche Nummer", {{"adr_cmatch", "ANDERS"}, {"adr_ckdnr", "20001"}}, 0, mitNr, ""},
        {"gleicher Kurzname", {{"adr_cmatch", "MEIER"}}, frame::ResultOk, match, "MEIER\nMatchcode dieser Adresse ist bereits vorhanden"},
        {"Strasse Ja", {{"adr_cmatch", "NEU1"}, {"adr_cstrasse", "Kai 5"}, {"adr_cplz", "20095"}}, frame::ResultYes, 0,
         "ALT\nKai 5\n20095 Hamburg\nist bereits vorhanden,trotzdem anlegen ?"},
        {"Strasse Nein", {{"adr_cmatch", "NEU2"}, {"adr_cstrasse", "Kai 5"}, {"adr_cplz", "20095"}}, frame::ResultNo, strasse,
         "ALT\nKai 5\n20095 Hamburg\nist bereits vorhanden,trotzdem anlegen ?"},
        {"leere Strasse fragt nicht", {{"adr_cmatch", "NEU3"}}, 0, 0, ""},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const qint64 alt = q(f.quelle);
        if (f.antwort)
            messages.answerMessage(f.antwort);
        // The cases run against one growing target, so rows and messages are compared as
        // differences. "Strasse Ja" even adds a second address at Kai 5, and the next case must
        // still report ALT.
        const int vorher = zeilen("adresse");
        const size_t gezeigt = messages.shown().size();
        const AdressTransferErgebnis e = uebertragen({alt});
        ASSERT_TRUE(e.ok) << e.meldung.toStdString();
        EXPECT_EQ(zeilen("adresse"), vorher + (f.erkanntAls ? 0 : 1));
        // Recognised addresses are in the map as well, with the key of the existing target row.
        const qint64 neu = e.adressen.value(alt);
        if (f.erkanntAls) {
            EXPECT_EQ(neu, f.erkanntAls);
        } else {
            EXPECT_NE(neu, 0);
            EXPECT_EQ(ziel("adr_cmatch", neu).toString(), f.quelle.value(QStringLiteral("adr_cmatch")).toString());
        }
        // Tests the first character, which is the terminating null for an empty text.
        const bool mitMeldung = *f.meldung;
        ASSERT_EQ(messages.shown().size() - gezeigt, mitMeldung ? 1u : 0u);
        if (mitMeldung) {
            EXPECT_EQ(messages.shown().back().text, QString::fromUtf8(f.meldung));
        }
        // Copied and recognised addresses are both filed in the folder, once each.
        EXPECT_EQ(ablagen(e.ordner, neu), 1);
    }
    EXPECT_TRUE(messages.problems().isEmpty()) << messages.problems().join(u'|').toStdString();
}

// A source address that names itself as its main address, and two that name each other: each
// comes along, the first of a cycle as a main address, and the user is told which.
TEST_P(AdressTransferTest, SelfLinkedAndCyclicSourceAddressesComeAlongAsMainAddresses) {
    const qint64 selbst = q({{"adr_cmatch", "SELBST"}, {"adr_ckdnr", "7"}});
    // The key is known only after the insert, so the link to itself is set afterwards. The cycle
    // below is closed the same way: b names a on insert, then a is updated to name b.
    quelle->exec(QStringLiteral("UPDATE adresse SET adr_nadrid = adr_nid WHERE adr_nid = ?"), {selbst});
    const qint64 a = q({{"adr_cmatch", "KREIS A"}});
    const qint64 b = q({{"adr_cmatch", "KREIS B"}, {"adr_nadrid", a}});
    quelle->exec(QStringLiteral("UPDATE adresse SET adr_nadrid = ? WHERE adr_nid = ?"), {b, a});
    // Only one member of the cycle is handed over; a has to be found through b's main address,
    // which makes three copies with selbst.
    const AdressTransferErgebnis e = uebertragen({selbst, b});
    ASSERT_TRUE(e.ok) << e.meldung.toStdString();
    EXPECT_EQ(e.kopiert, 3);
    ASSERT_TRUE(e.adressen.contains(selbst) && e.adressen.contains(a) && e.adressen.contains(b));
    EXPECT_EQ(ziel("adr_nadrid", e.adressen.value(selbst)).toLongLong(), 0);
    // One of the cycle is the main address, the other its contact.
    const qint64 zielA = e.adressen.value(a), zielB = e.adressen.value(b);
    const qint64 hauptA = ziel("adr_nadrid", zielA).toLongLong(), hauptB = ziel("adr_nadrid", zielB).toLongLong();
    // Either member may become the main address, so the test does not fix where the transfer
    // enters the cycle. Both ending up as main addresses, or still naming each other, would fail.
    EXPECT_TRUE((hauptA == 0 && hauptB == zielA) || (hauptB == 0 && hauptA == zielB)) << hauptA << " " << hauptB;
    const QStringList texte = messages.shownTexts();
    ASSERT_FALSE(texte.isEmpty());
    EXPECT_TRUE(texte.last().startsWith(QStringLiteral("Diese Adressen nennen im Kreis sich selbst als Hauptadresse")));
    EXPECT_TRUE(texte.last().contains(QStringLiteral("SELBST")));
}

TEST_P(AdressTransferTest, OneContactBringsItsFirmAndAllContactsWithLinksFollowingTheIdMap) {
    const qint64 zentrale = q({{"adr_cmatch", "ZENTRALE"}, {"adr_ckdnr", "1"}});
    // Two links lead to an address that is transferred too; 999 is not among the transferred keys
    // and must arrive as 0 instead of pointing at some unrelated target row.
    const qint64 firma = q({{"adr_cmatch", "FIRMA"}, {"adr_ckdnr", "2"}, {"adr_nzentrale", zentrale}, {"adr_ninkasso", 999},
                             {"adr_ntosadr", zentrale}});
    const qint64 k1 = q({{"adr_cmatch", "K1"}, {"adr_nadrid", firma}, {"adr_cstrasse", "A"}});
    const qint64 k2 = q({{"adr_cmatch", "K2"}, {"adr_nadrid", firma}});
    // Neither handed over nor linked to the others, so it must stay behind together with its note.
    const qint64 fremd = q({{"adr_cmatch", "FREMD"}, {"adr_ckdnr", "3"}});
    qNotiz(k2, QStringLiteral("Notiz von K2"));
    qNotiz(fremd, QStringLiteral("nicht dabei"));

    // From k1 the transfer goes up to firma and from there down to k2, which was not asked for.
    // With zentrale, handed over directly, that makes four addresses.
    const AdressTransferErgebnis e = uebertragen({k1, zentrale});
    ASSERT_TRUE(e.ok) << e.meldung.toStdString();
    EXPECT_EQ(e.kopiert, 4);
    ASSERT_EQ(e.adressen.keys(), (QList<qint64>{zentrale, firma, k1, k2}));
    const qint64 f = e.adressen.value(firma);
    for (qint64 k : {k1, k2})
        EXPECT_EQ(ziel("adr_nadrid", e.adressen.value(k)).toLongLong(), f);
    // Links must hold target keys; a source key copied unchanged could name a different address in
    // the target.
    EXPECT_EQ(ziel("adr_nzentrale", f).toLongLong(), e.adressen.value(zentrale));
    EXPECT_EQ(ziel("adr_ntosadr", f).toLongLong(), e.adressen.value(zentrale));
    EXPECT_EQ(ziel("adr_ninkasso", f).toLongLong(), 0) << "a link to an address that did not come along";
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM notizen WHERE not_nadrid = ? AND not_text = ?"),
                    {e.adressen.value(k2), QStringLiteral("Notiz von K2")}),
              1);
    // Only the note of k2 arrives; a count of 2 would mean that fremd's note was taken along.
    EXPECT_EQ(zeilen("notizen"), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT kat_ctext FROM kategorien WHERE kat_nid = ?"), {e.ordner}).toString(), kTransferOrdner);
    // The folder's key text is built from its own number, so folder 5 has "5_".
    EXPECT_EQ(scalar(QStringLiteral("SELECT kat_ckey FROM kategorien WHERE kat_nid = ?"), {e.ordner}).toString(),
              QStringLiteral("%1_").arg(e.ordner));
    EXPECT_EQ(zeilen("katzuordnung"), 4);
}

TEST_P(AdressTransferTest, ARecognisedAddressGetsTheFurtherRowsAndIsFiledOnce) {
    // Number 7 matches the source address while the town differs, which shows whether the existing
    // row gets overwritten.
    const qint64 vorhanden = address({{QStringLiteral("adr_cmatch"), QStringLiteral("ALT")}, {QStringLiteral("adr_ckdnr"), QStringLiteral("7")},
                                      {QStringLiteral("adr_cort"), QStringLiteral("Ziel")}});
    const qint64 alt = q({{"adr_cmatch", "ALT"}, {"adr_ckdnr", "7"}, {"adr_cort", "Quelle"}});
    qNotiz(alt, QStringLiteral("erste"));
    test::insertKeyedRow(*quelle, QStringLiteral("kommunikation"), QStringLiteral("kom_nid"),
                         {{QStringLiteral("kom_nadrid"), alt}, {QStringLiteral("kom_cwert"), QStringLiteral("040 1")}});
    // The second run repeats the first on the same target. Notes and communication rows are added
    // again each time, so their count equals the run number, whereas the filing and the folder
    // stay at one.
    for (int lauf = 1; lauf <= 2; ++lauf) {
        SCOPED_TRACE(lauf);
        // A further table is given as table name and address column, separated by a comma. The
        // notes are carried over without being listed.
        const AdressTransferErgebnis e = uebertragen({alt}, {QStringLiteral("kommunikation,kom_nadrid")});
        ASSERT_TRUE(e.ok) << e.meldung.toStdString();
        EXPECT_EQ(e.erkannt, 1);
        EXPECT_EQ(e.adressen.value(alt), vorhanden);
        EXPECT_EQ(ziel("adr_cort", vorhanden).toString(), QStringLiteral("Ziel")) << "the existing address is not changed";
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM notizen WHERE not_nadrid = ?"), {vorhanden}), lauf);
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM kommunikation WHERE kom_nadrid = ?"), {vorhanden}), lauf);
        EXPECT_EQ(ablagen(e.ordner, vorhanden), 1) << "filed only when not filed";
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM kategorien")), 1);
    }
}

TEST_P(AdressTransferTest, BadInputAndAStoppedRunLeaveTheTargetAsItWas) {
    const qint64 firma = q({{"adr_cmatch", "FIRMA"}, {"adr_ckdnr", "2"}});
    const qint64 kontakt = q({{"adr_cmatch", "KONTAKT"}, {"adr_nadrid", firma}});
    qNotiz(firma, QStringLiteral("Notiz"));
    // Takes the row counts of the four tables the transfer writes here; every failing run below
    // must leave them equal to the first reading.
    auto stand = [&] { return QList<int>{zeilen("adresse"), zeilen("notizen"), zeilen("kategorien"), zeilen("katzuordnung")}; };
    const QList<int> leer = stand();

    // No source address has this key. The reason comes back in the result, and the exact message
    // list further down shows that no box appears for it.
    AdressTransferErgebnis e = uebertragen({4711});
    EXPECT_FALSE(e.ok);
    EXPECT_EQ(e.meldung, QStringLiteral("Keine Daten zum Export"));
    // The address itself is valid, so this shows that an unknown further table stops the whole run
    // and not just its own part.
    e = uebertragen({firma}, {QStringLiteral("gibtsnicht,x_nadrid")});
    EXPECT_FALSE(e.ok);
    EXPECT_TRUE(e.meldung.contains(QStringLiteral("gibtsnicht")));
    EXPECT_EQ(stand(), leer);

    // A failing write part-way (here the filing) undoes every row written before it.
    struct Fehler : db::CommitHook {
        // Throws on the first filing row. Filing depends on the target keys, so the address rows
        // have already been written and there is something to undo.
        void beforeWrite(db::RowChange& c, db::CommitContext&) override {
            if (c.table->name == u"katzuordnung")
                throw db::DbError(db::DbErrorKind::Other, QStringLiteral("Schreibfehler"));
        }
    } fehler;
    {
        // uebertragen creates its own session, so the hook needs one opened here. The pipeline is
        // given a pointer to the local object, which is taken out again after the run.
        auto s = session();
        s->pipeline().add(&fehler);
        // A database error reaches the caller as an exception, unlike bad input, which returns a
        // result with ok set to false.
        EXPECT_THROW(adressenUebertragen(*quelle, *s, {kontakt}, {}), db::DbError);
        s->pipeline().remove(&fehler);
    }
    EXPECT_EQ(stand(), leer);

    // A contact whose firm did not come along is left out with its rows.
    quelle->exec(QStringLiteral("UPDATE adresse SET row_deleted = ") + quelle->trueLiteral() + QStringLiteral(" WHERE adr_nid = ?"),
                 {firma});
    // The source now has two notes, one of the deleted firm and one of the contact, matching the
    // two note messages expected below.
    qNotiz(kontakt, QStringLiteral("vom Kontakt"));
    // One answer for each of the three expected messages: the missing main address and the two
    // notes.
    for (int i = 0; i < 3; ++i)
        messages.answerMessage(frame::ResultOk);
    e = uebertragen({kontakt});
    // Leaving everything out still counts as a successful run; only the copy count and the
    // messages tell that nothing arrived.
    ASSERT_TRUE(e.ok) << e.meldung.toStdString();
    EXPECT_EQ(e.kopiert, 0);
    const QString notizFehlt = QStringLiteral("notizen - Adresse wurde nicht gefunden");
    EXPECT_EQ(messages.shownTexts(), (QStringList{QStringLiteral("Hauptadresse nicht gefunden"), notizFehlt, notizFehlt}));
    EXPECT_EQ(stand(), leer) << "nothing to file: no folder either";
    EXPECT_TRUE(messages.problems().isEmpty()) << messages.problems().join(u'|').toStdString();
}

TEST_P(AdressTransferTest, TheFormHandsOverAndClosesOrStaysOpenWithTheReason) {
    const qint64 firma = q({{"adr_cmatch", "FIRMA"}, {"adr_ckdnr", "2"}});
    QStringList geoeffnet;
    // Hands the form a new connection on each call, to the source or to the target by name. For
    // another name it returns null and gives the reason through meldung.
    auto oeffner = [&](const QString& name, QString& meldung) -> std::unique_ptr<db::Database> {
        geoeffnet << name;
        if (name == u"mivo_vertrieb")
            return quelleScratch->connect();
        if (name == u"Tessavorn")
            return scratch->connect();
        meldung = QStringLiteral("unbekannt");
        return nullptr;
    };
    struct Fall {
        QVector<qint64> aid;
        const char* meldung;
        bool geschlossen;
        int adressen;
    };
    // Both cases use the same target, so adressen is the total after the run: 0 after the refused
    // transfer, 1 after the successful one. The form closes only in the second.
    for (const Fall& f : {Fall{{4711}, "Keine Daten zum Export", false, 0}, Fall{{firma}, "Fertig", true, 1}}) {
        masters::AdressTransferForm form(f.aid, {});
        // The opener has to be set before the click that starts the transfer.
        form.setMandantOeffner(oeffner);
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Übergabe Tessavorn"));
        form.show();
        messages.answerMessage(frame::ResultOk);
        form.exportKnopf->click();
        EXPECT_EQ(messages.shown().back().text, QString::fromUtf8(f.meldung));
        EXPECT_EQ(form.isVisible(), !f.geschlossen);
        EXPECT_EQ(zeilen("adresse"), f.adressen);
    }
    // Each click opens the source first and then the target, also in the run that finds nothing to
    // export.
    EXPECT_EQ(geoeffnet, (QStringList{QStringLiteral("mivo_vertrieb"), QStringLiteral("Tessavorn"), QStringLiteral("mivo_vertrieb"),
                                      QStringLiteral("Tessavorn")}));
    EXPECT_TRUE(messages.problems().isEmpty()) << messages.problems().join(u'|').toStdString();
}

// The engine varies for the target only; the source is SQLite in every run, so most runs may cross
// from one engine to another.
INSTANTIATE_TEST_SUITE_P(Engines, AdressTransferTest, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
