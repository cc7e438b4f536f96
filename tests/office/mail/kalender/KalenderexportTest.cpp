/*
 * Saves appointments, tasks and follow-ups through Aufgabe and checks what the calendar export
 * makes of them: .ics files in a desktop folder and, in ServerExport, items in IMAP folders on a
 * Dovecot. SetUp hooks the export in by registering the services, and settings switch the targets
 * on, so a plain speichern triggers everything. The exported items are read back as JSON by a
 * Python reader. The entry's row remembers its exported items, a creation time for the desktop and
 * an item number for the server, and the tests follow these through update, loss, refusal and
 * delete.
 */
#include "frame/dialogs/ScriptedMessageService.h"
#include "office/Aufgabe.h"
#include "office/AufgabenUebergabe.h"
#include "office/mail/ImapKonto.h"
#include "office/mail/MailDienste.h"
#include "office/mail/MailserverEinstellungen.h"
#include "office/mail/Registration.h"
#include "office/mail/kalender/Kalenderexport.h"
#include "office/mail/kalender/Registration.h"
#include "tests/office/AufgabenTenant.h"
#include "tests/office/mail/MailFixture.h"
#include "tests/support/EigenerTempOrdner.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace mivo::test {
namespace {

using office::Aufgabe;

// The tests act as the user kIch; kSchulz is a colleague to invite and kFirma the address the
// entries belong to. SetUp inserts the rows under these ids.
constexpr qint64 kIch = 7, kSchulz = 8, kFirma = 20;
// A fixed day, so that expected dates can be written out, such as 2026-03-11 as the exclusive end
// of a whole day.
const QDate kTag(2026, 3, 10);

// The items as python3-icalendar reads them, one object per file.
QJsonArray lesen(const QStringList& dateien) {
    // The reader runs as a process of its own, takes all paths at once and prints one JSON array.
    // When it fails, its error output becomes part of the test message, and the array returned is
    // empty if the output is no valid JSON.
    QProcess p;
    p.start(systemPython(), QStringList{s(MIVO_ICS_READER)} + dateien);
    EXPECT_TRUE(p.waitForFinished(30000));
    const QByteArray aus = p.readAllStandardOutput();
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    return QJsonDocument::fromJson(aus).array();
}
// For an empty array at(0) yields an undefined value and so an empty object: the comparisons in
// the test then fail, but nothing crashes.
QJsonObject lesen(const QString& datei) { return lesen(QStringList{datei}).at(0).toObject(); }

QStringList texte(const QJsonValue& v) {
    QStringList out;
    for (const QJsonValue& x : v.toArray())
        out << x.toString();
    return out;
}

class KalenderExport : public ::testing::TestWithParam<db::Engine> {
protected:
    void SetUp() override {
        t.insert(s("person"), {{s("per_nid"), kIch}, {s("per_cname"), s("Meyer")}});
        t.insert(s("person"), {{s("per_nid"), kSchulz}, {s("per_cname"), s("Schulz")}});
        t.insert(s("adresse"), {{s("adr_nid"), kFirma},
                                {s("adr_cmatch"), s("Bau GmbH")},
                                {s("adr_cstrasse"), s("Hafenstraße 4")},
                                {s("adr_cplz"), s("28195")},
                                {s("adr_cort"), s("Bremen")},
                                {s("adr_ctel1"), s("0421 12345")},
                                {s("adr_cmail"), s("info@bau.example")}});
        office::mail::registerMailServices();
        office::mail::kalender::registerKalenderServices();
        // Set after the registration, so that the registration cannot replace it. It notes the
        // path and reports success, so no calendar program is started on the test machine.
        office::mail::mailDienste().dateiOeffnen = [this](const QString& datei) {
            geoeffnet << datei;
            return true;
        };
        kontext.settings().savesetting(s("kalenderordner"), kalender.path());
    }
    // Both service objects are global, and the lambda above holds a pointer to this fixture.
    // Without the reset a later test could call into an object that no longer exists.
    void TearDown() override {
        office::aufgabenUebergabe() = {};
        office::mail::mailDienste() = {};
    }
    void setzen(const char* name, const QString& wert, const QString& pfad = {}) { kontext.settings().savesetting(s(name), wert, pfad); }

    // Builds a new entry that is open but not saved yet. The kinds used here are 0 for a task, 1
    // for an appointment and 101 for a follow-up. EXPECT is used instead of ASSERT because the
    // function returns a value.
    std::unique_ptr<Aufgabe> neu(int art, QTime von = QTime(10, 0)) {
        auto a = std::make_unique<Aufgabe>(t.db(), kIch);
        office::AufgabeAufruf aufruf;
        aufruf.typ = art;
        aufruf.datum = kTag;
        aufruf.zeit = von.toString(s("HH:mm"));
        aufruf.nadrid = kFirma;
        EXPECT_EQ(a->oeffnen(aufruf), office::AufgabeOeffnung::Offen);
        // One hour after the start, so 10:00 gives 11:00. QTime wraps at midnight, so a start from
        // 23:00 on would get an end that lies before it.
        a->setEndeZeit(von.addSecs(3600).toString(s("HH:mm")));
        a->zeile().setValue(s("auf_cbetreff"), db::Value(s("Abnahme")));
        return a;
    }
    // Loads a saved entry into a new object, as opening it again would do. A second save therefore
    // has only the database to find its exported item by, not anything the first object still
    // remembers.
    std::unique_ptr<Aufgabe> offen(qint64 id) {
        auto a = std::make_unique<Aufgabe>(t.db(), kIch);
        office::AufgabeAufruf aufruf;
        aufruf.nid = id;
        EXPECT_EQ(a->oeffnen(aufruf), office::AufgabeOeffnung::Offen);
        return a;
    }
    // Reads the folder anew on each call and returns full paths, so the result can be compared
    // directly with geoeffnet.
    QStringList dateien() const {
        QStringList out;
        for (const QString& n : QDir(kalender.path()).entryList({s("*.ics")}, QDir::Files))
            out << QDir(kalender.path()).filePath(n);
        return out;
    }
    // The folder is a parameter so that two files of the same name can exist side by side. The
    // file is closed when f goes, before the caller uses the returned path.
    QString anhang(const QString& ordner, const QString& name, const QByteArray& inhalt) {
        QDir().mkpath(dateienOrdner.filePath(ordner));
        QFile f(dateienOrdner.filePath(ordner + s("/") + name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(inhalt);
        return f.fileName();
    }

    // The vCards are written to the temporary folder: one of this test's own, so that a run in
    // parallel never takes the file name first.
    EigenerTempOrdner temp;
    AufgabenTenant& t = AufgabenTenant::forEngine(GetParam());
    // Has to stay below t, since members are initialised in the order of their declaration and
    // this one already needs the database of t.
    AufgabenKontext kontext{t.db(), int(kIch)};
    frame::ScriptedMessageService meldungen;
    QTemporaryDir kalender, dateienOrdner;
    QStringList geoeffnet;
    // The answer to the question about colliding entries: always true, whatever rows it is given,
    // so that overlapping times do not hold up a save.
    Aufgabe::KollisionsFrage weiter = [](const std::vector<office::KollisionZeile>&) { return true; };
};

TEST_P(KalenderExport, DesktopAppointmentIsWrittenOpenedAndUpdatedInPlace) {
    // With this setting alone the export runs without asking; the question needs outlookaufgab2 as
    // well.
    setzen("outlookaufgaben", s("1"));
    auto a = neu(1);
    a->setGanztags(true);
    a->setErinnerung(true);
    a->mitarbeiterHinzufuegen({kSchulz});
    // The same file name from two folders goes in once.
    a->zeile().setValue(s("auf_manhang"), db::Value::memo(anhang(s("a"), s("Plan.pdf"), "%PDF a") + s("\n") +
                                                            anhang(s("b"), s("plan.PDF"), "%PDF b") + s("\n") +
                                                            anhang(s("a"), s("Notiz.txt"), "Text")));
    ASSERT_TRUE(a->speichern(weiter));
    EXPECT_TRUE(meldungen.shown().empty()) << meldungen.shownTexts().join(s("; ")).toStdString();
    ASSERT_EQ(dateien().size(), 1);
    // The one file written was opened, and opened only once.
    EXPECT_EQ(geoeffnet, dateien());
    const QJsonObject e = lesen(dateien().at(0));
    EXPECT_EQ(e[s("kind")].toString(), s("VEVENT"));
    EXPECT_TRUE(e[s("start")][s("date")].toBool());
    EXPECT_EQ(e[s("start")][s("value")].toString(), s("2026-03-10"));
    EXPECT_TRUE(e[s("end")][s("date")].toBool());
    EXPECT_EQ(e[s("end")][s("value")].toString(), s("2026-03-11"));  // the whole day, end exclusive
    EXPECT_EQ(e[s("summary")].toString(), s("Abnahme Bau GmbH"));
    EXPECT_TRUE(e[s("description")].toString().contains(s("Hafenstraße 4\n28195 Bremen\nTel.:0421 12345\nEmail:info@bau.example")));
    // Plan.pdf and plan.PDF count as the same name although the case differs, and the first one
    // wins. The vCard of the address comes after the entry's own files.
    EXPECT_EQ(texte(e[s("attachments")]), (QStringList{s("Plan.pdf"), s("Notiz.txt"), s("Bau GmbH.vcf")}));
    // Only Schulz was added; Meyer is there as the user whose entry it is.
    EXPECT_EQ(texte(e[s("attendees")]), (QStringList{s("Meyer"), s("Schulz")}));
    EXPECT_EQ(e[s("alarms")].toArray().size(), 1);
    const qint64 id = a->id();
    const QDateTime erstellt = t.value(s("aufgaben"), id, s("auf_toutlook")).toDateTime();
    ASSERT_TRUE(erstellt.isValid());
    // Compared in whole seconds, because a calendar file stores no fractions of a second.
    EXPECT_EQ(QDateTime::fromString(e[s("created")][s("value")].toString(), Qt::ISODate).toSecsSinceEpoch(), erstellt.toSecsSinceEpoch());

    // A second save updates the same item; its attachments stay once.
    auto b = offen(id);
    b->zeile().setValue(s("auf_cbetreff"), db::Value(s("Endabnahme")));
    ASSERT_TRUE(b->speichern(weiter));
    ASSERT_EQ(dateien().size(), 1);
    const QJsonObject f = lesen(dateien().at(0));
    // The same uid with a higher sequence is what makes a calendar program replace its item
    // instead of adding a second one. The count starts at 0, so the first update carries 1.
    EXPECT_EQ(f[s("uid")], e[s("uid")]);
    EXPECT_EQ(f[s("sequence")].toInt(), 1);
    EXPECT_EQ(f[s("summary")].toString(), s("Endabnahme Bau GmbH"));
    EXPECT_EQ(texte(f[s("attachments")]).size(), 3);
    // The creation time belongs to the item and not to the last save, so an update must leave it
    // alone.
    EXPECT_EQ(t.value(s("aufgaben"), id, s("auf_toutlook")).toDateTime(), erstellt);

    // Gone from the calendar: the next save writes a new item.
    QFile::remove(dateien().at(0));
    auto c = offen(id);
    ASSERT_TRUE(c->speichern(weiter));
    ASSERT_EQ(dateien().size(), 1);
    EXPECT_NE(lesen(dateien().at(0))[s("uid")], e[s("uid")]);
}

TEST_P(KalenderExport, TasksAndFollowUpsBecomeTodosWithTheirReminderAndDoneState) {
    setzen("outlookaufgaben", s("1"));
    const struct {
        const char* name;
        int art;
        bool erinnerung;
        qint64 erinnerungNachStart;  // seconds; follow-ups only
        bool erledigt;
        // The alarms as the reader reports them: 15 for the default lead, none without a reminder,
        // and 0 for the follow-up.
        QList<double> alarme;
        const char* status;
    } faelle[] = {
        {"task, default lead", 0, true, 0, false, {15}, "NEEDS-ACTION"},
        {"task without reminder, done", 0, false, 0, true, {}, "COMPLETED"},
        {"follow-up due after its start", 101, true, 2 * 86400, false, {0}, "NEEDS-ACTION"},
    };
    for (const auto& fall : faelle) {
        // The cases share one folder. Without clearing it the count of 1 would fail from the
        // second case on, and at(0) could be the file of another case.
        for (const QString& d : dateien())
            QFile::remove(d);
        auto a = neu(fall.art);
        a->setErinnerung(fall.erinnerung);
        if (fall.art == 101)
            a->setWiedervorlageZeit(QDateTime(kTag, QTime(10, 0)).addSecs(fall.erinnerungNachStart));
        a->zeile().setValue(s("auf_lerledigt"), db::Value(fall.erledigt));
        ASSERT_TRUE(a->speichern(weiter)) << fall.name;
        ASSERT_EQ(dateien().size(), 1) << fall.name;
        const QJsonObject e = lesen(dateien().at(0));
        EXPECT_EQ(e[s("kind")].toString(), s("VTODO")) << fall.name;
        // The start keeps its time of day; only the appointment set to the whole day is written as
        // a bare date.
        EXPECT_FALSE(e[s("start")][s("date")].toBool()) << fall.name;
        EXPECT_EQ(e[s("summary")].toString(), s("Abnahme")) << fall.name;
        EXPECT_EQ(e[s("contact")].toString(), s("Bau GmbH")) << fall.name;
        EXPECT_EQ(e[s("status")].toString(), s(fall.status)) << fall.name;
        QList<double> alarme;
        for (const QJsonValue& v : e[s("alarms")].toArray())
            alarme << v.toDouble();
        EXPECT_EQ(alarme, fall.alarme) << fall.name;
    }
}

TEST_P(KalenderExport, TheQuestionComesPerTargetDesktopFirstAndNoExportsNothing) {
    setzen("outlookaufgaben", s("1"));
    setzen("tobitaufgaben", s("1"));
    setzen("outlookaufgab2", s("1"));
    // The answers are queued before the save, one for each question expected.
    meldungen.answerMessage(frame::ResultNo);
    meldungen.answerMessage(frame::ResultNo);
    auto a = neu(0);
    ASSERT_TRUE(a->speichern(weiter));
    // Exactly the two questions. A further dialog, such as the failure message of a target, would
    // show that the No had not stopped the export.
    ASSERT_EQ(meldungen.shown().size(), 2u);
    EXPECT_EQ(meldungen.shown()[0].text, s("Möchten Sie diese Aufgabe bei Outlook eintragen?"));
    EXPECT_EQ(meldungen.shown()[0].title, s("Outlook"));
    EXPECT_EQ(meldungen.shown()[1].text, s("Möchten Sie diese Aufgabe bei Tobit eintragen?"));
    EXPECT_TRUE(dateien().isEmpty());
    // Neither target may leave a trace in the row, or a later save would take the entry for one
    // already exported.
    EXPECT_FALSE(t.value(s("aufgaben"), a->id(), s("auf_toutlook")).toDateTime().isValid());
    EXPECT_EQ(t.value(s("aufgaben"), a->id(), s("auf_ntobitid")).toInt(), 0);
}

// A throw-away Dovecot for the suite.
class Dovecot {
public:
    // Started at first use and kept until the program ends, so the tests of all engines share one
    // server and the start-up time is paid once.
    static Dovecot& get() {
        static Dovecot d;
        return d;
    }
    // Short and outside the tests' own temporary folders: the server's sockets live there.
    QTemporaryDir ordner{QStringLiteral("/tmp/mivo-dovecot-XXXXXX")};
    // Declared after ordner and therefore destroyed before it, so the folder is not removed while
    // the server object still exists.
    std::unique_ptr<TestServer> server;
    int port = 0;

private:
    Dovecot() {
        server = std::make_unique<TestServer>(s("/bin/sh"), QStringList{s(MIVO_MAIL_TEST_DIR "/dovecot_server.sh"), ordner.path()});
        // The script prints its port as the first line. Anything that is not a number becomes 0,
        // which SetUp takes as not started.
        port = server->ersteZeile.toInt();
    }
};

class ServerExport : public KalenderExport {
protected:
    void SetUp() override {
        KalenderExport::SetUp();
        if (Dovecot::get().port == 0)
            GTEST_SKIP() << "no throw-away Dovecot: " << Dovecot::get().server->grund.toStdString();
        zugang.server = s("127.0.0.1:%1").arg(Dovecot::get().port);
        zugang.benutzer = s("mivo");
        zugang.kennwort = s("geheim");
        // The export finds its server through the database, while zugang is kept for the tests'
        // own look into the folders.
        ASSERT_TRUE(office::mail::mailserverSpeichern(&t.db(), zugang));
        // each test its own folders: the server lives for the suite
        ++lauf;
        // The first test gets Kalender1 and Aufgaben1, the next Kalender2 and Aufgaben2, so
        // leftovers on the shared server do not disturb the counts.
        kalenderOrdner = s("Kalender%1").arg(lauf);
        aufgabenOrdner = s("Aufgaben%1").arg(lauf);
        setzen("Calendar", kalenderOrdner, s("imap"));
        setzen("Tasks", aufgabenOrdner, s("imap"));
        setzen("tobitaufgaben", s("1"));
    }
    // The items of a folder, each read back into a file.
    QStringList items(const QString& ordner) {
        office::mail::ImapKonto konto(zugang);
        QStringList out;
        const auto uids = konto.eintraege(ordner);
        for (qint64 uid : uids.wert) {
            QFile f(dateienOrdner.filePath(s("%1-%2.eml").arg(ordner).arg(uid)));
            EXPECT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(konto.lesen(ordner, uid).wert);
            out << f.fileName();
        }
        return out;
    }
    QList<qint64> uids(const QString& ordner) { return office::mail::ImapKonto(zugang).eintraege(ordner).wert; }

    // Static, because googletest builds a new fixture object for each test and a plain member
    // would start at 0 every time.
    static inline int lauf = 0;
    office::mail::ImapZugang zugang;
    QString kalenderOrdner, aufgabenOrdner;
};

TEST_P(ServerExport, BothTargetsKeepTheirOwnItemAndTheDeleteRemovesTheServersOne) {
    setzen("outlookaufgaben", s("1"));
    auto a = neu(0);
    ASSERT_TRUE(a->speichern(weiter));
    EXPECT_TRUE(meldungen.shown().empty()) << meldungen.shownTexts().join(s("; ")).toStdString();
    const qint64 id = a->id();
    const qint64 erster = t.value(s("aufgaben"), id, s("auf_ntobitid")).toInt();
    // The number kept in the row is the uid of the item in its IMAP folder, and it is the only
    // item there.
    ASSERT_EQ(uids(aufgabenOrdner), QList<qint64>{erster});
    const QJsonObject e = lesen(items(aufgabenOrdner).at(0));
    EXPECT_EQ(e[s("kind")].toString(), s("VTODO"));
    EXPECT_EQ(texte(e[s("attachments")]), QStringList{s("Bau GmbH.vcf")});

    // Saved again: each target updates its one item, none of them is duplicated.
    auto b = offen(id);
    b->zeile().setValue(s("auf_lerledigt"), db::Value(true));
    ASSERT_TRUE(b->speichern(weiter));
    // Read again because a stored IMAP message cannot be changed in place: an update means a new
    // message with a new number, and the old one has to go. The row must follow, while the
    // calendar uid inside the item stays the same.
    const qint64 zweiter = t.value(s("aufgaben"), id, s("auf_ntobitid")).toInt();
    ASSERT_EQ(uids(aufgabenOrdner), QList<qint64>{zweiter});
    const QJsonObject f = lesen(items(aufgabenOrdner).at(0));
    EXPECT_EQ(f[s("uid")], e[s("uid")]);
    EXPECT_EQ(f[s("sequence")].toInt(), 1);
    EXPECT_EQ(f[s("status")].toString(), s("COMPLETED"));
    ASSERT_EQ(dateien().size(), 1);
    // The desktop item went through the same update on its own; neither target's bookkeeping
    // disturbs the other's.
    EXPECT_EQ(lesen(dateien().at(0))[s("sequence")].toInt(), 1);

    // An appointment goes to the calendar folder.
    auto termin = neu(1);
    ASSERT_TRUE(termin->speichern(weiter));
    EXPECT_EQ(uids(kalenderOrdner).size(), 1);
    EXPECT_EQ(lesen(items(kalenderOrdner).at(0))[s("kind")].toString(), s("VEVENT"));

    // The navigator's delete: the server item of the task goes, the appointment's stays.
    EXPECT_EQ(office::mail::kalender::serverEintragLoeschen(t.db(), zweiter), QString());
    EXPECT_TRUE(uids(aufgabenOrdner).isEmpty());
    EXPECT_EQ(uids(kalenderOrdner).size(), 1);
    EXPECT_EQ(office::mail::kalender::serverEintragLoeschen(t.db(), zweiter), QString()) << "gone already: nothing to do";
}

TEST_P(ServerExport, AFailingTargetIsToldAndKeepsItsIdentity) {
    const struct {
        const char* name;
        std::function<void(office::mail::ImapZugang&)> aendern;
        const char* grund;
    } faelle[] = {
        {"wrong login", [](office::mail::ImapZugang& z) { z.kennwort = s("falsch"); }, "Anmeldung am Mailserver"},
        {"unreachable", [](office::mail::ImapZugang& z) { z.server = s("127.0.0.1:1"); }, "127.0.0.1"},
        {"no server", [](office::mail::ImapZugang& z) { z.server.clear(); }, "Es ist kein Mailserver eingerichtet."},
    };
    for (const auto& fall : faelle) {
        // Only the copy is broken. zugang stays valid, because the last check of the test still
        // has to log in with it.
        office::mail::ImapZugang z = zugang;
        fall.aendern(z);
        ASSERT_TRUE(office::mail::mailserverSpeichern(&t.db(), z));
        // The messages pile up over the cases, so each one is measured against the count before
        // it: exactly one more.
        const std::size_t vorher = meldungen.shown().size();
        auto a = neu(0);
        ASSERT_TRUE(a->speichern(weiter)) << fall.name;  // the entry itself is saved
        ASSERT_EQ(meldungen.shown().size(), vorher + 1) << fall.name;
        const frame::ShownDialog& m = meldungen.shown().back();
        EXPECT_EQ(m.text, s("Die Aufgabe wurde nicht bei Tobit eingetragen.")) << fall.name;
        EXPECT_EQ(m.title, s("Tobit")) << fall.name;
        // The reason stands in the detail and differs per case, while text and title are the same
        // for all three.
        EXPECT_TRUE(m.detail.contains(s(fall.grund))) << fall.name << ": " << m.detail.toStdString();
        // 0 means no server item. A number stored after a failure would make the next save look
        // for an item that was never written.
        EXPECT_EQ(t.value(s("aufgaben"), a->id(), s("auf_ntobitid")).toInt(), 0) << fall.name;
    }
    EXPECT_TRUE(uids(aufgabenOrdner).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Engines, KalenderExport, ::testing::ValuesIn(engines()), EngineParamName());
// A derived fixture is a test suite of its own and does not take over the instantiation of its
// base.
INSTANTIATE_TEST_SUITE_P(Engines, ServerExport, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
