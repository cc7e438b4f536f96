#include "frame/dialogs/ScriptedMessageService.h"
#include "office/documents/Officeende.h"
#include "office/documents/SerienbriefAblage.h"
#include "platform/db/DataSession.h"
#include "tests/office/AufgabenTenant.h"
#include "tests/office/documents/SerienbriefVorlagen.h"

#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace mivo::office::documents {
namespace {

QString s(const char* t) { return QString::fromUtf8(t); }

class Dokumentende : public ::testing::TestWithParam<db::Engine> {
protected:
    // The merge data is appended in the order 21, 22, 23, so result files can later be picked by
    // index.
    void SetUp() override {
        tenant = &test::AufgabenTenant::forEngine(GetParam());
        tenant->db().exec(s("DELETE FROM matzuordnung"));
        for (qint64 id : {21, 22, 23}) {
            tenant->insert(s("adresse"), {{s("adr_nid"), id}, {s("adr_cname"), s("Adresse %1").arg(id)}, {s("adr_lpersonal"), false}});
            daten << QVariantMap{{s("interne_id"), id}, {s("Briefanrede"), s("Hallo %1").arg(id)}, {s("Anschrift"), s("Anschrift %1").arg(id)}};
        }
        // serienbriefdienste() hands out one shared, changeable object; its contents are kept here
        // before entries are replaced.
        alt = serienbriefdienste();
        // The lambda reads antwort at the moment of the call, so a test can still change it after
        // SetUp, as the cancelled case does with labort.
        serienbriefdienste().wiedervorlage = [this](const WiedervorlageFrage& f) {
            fragen << f;
            return antwort;
        };
        serienbriefdienste().materialien = [](db::DataSession&) { return std::optional<std::vector<Materialzeile>>(); };
        antwort = {false, false, jetzt, s("Rundschreiben"), 0};
    }
    // The installed lambda holds this fixture's pointer and must not stay in the shared services
    // after the fixture is gone.
    void TearDown() override { serienbriefdienste() = alt; }

    // The values are positional and must follow the member order of Officeuebergabe. The last one,
    // 5, is the user number the tests look for in auf_nuser.
    Officeuebergabe uebergabe(bool lsbrief = false) {
        return {test::standardvorlage(dir.path(), Vorlagenart::Docx), daten, lsbrief, 0, 0, dir.path(), 5};
    }
    // Without a condition this counts the whole table, so such counts rely on aufgaben being empty
    // when a test starts.
    int anzahl(const QString& wo = s("1 = 1"), const QVariantList& werte = {}) { return tenant->count(s("aufgaben"), wo, werte); }

    test::AufgabenTenant* tenant = nullptr;
    QTemporaryDir dir;
    QList<QVariantMap> daten;
    Serienbriefdienste alt;
    WiedervorlageAntwort antwort;
    QList<WiedervorlageFrage> fragen;
    // The seconds matter because the time goes into the file name: this one gives
    // Schreiben20261230162045.docx.
    const QDateTime jetzt{QDate(2026, 12, 30), QTime(16, 20, 45)};
};

TEST_P(Dokumentende, TheMainDocumentsCloseFilesOneLetterPerAddress) {
    db::DataSession session(tenant->db());
    Officeende ende(uebergabe());
    frame::ScriptedMessageService m;
    m.answerMessage(frame::ResultYes);  // last contact
    m.answerMessage(frame::ResultNo);   // no material
    const Laufergebnis r = ende.geschlossen(session, QFileInfo(ende.uebergabe().datei).fileName(), jetzt);
    ASSERT_EQ(r.dateien.size(), 3) << m.shownTexts().join(u'|').toStdString();
    EXPECT_FALSE(ende.gebunden());
    ASSERT_EQ(fragen.size(), 1);
    EXPECT_FALSE(fragen.first().nuserAuf) << "no user choice: the entries belong to the logged-in user";
    for (qint64 id : {21, 22, 23}) {
        EXPECT_TRUE(QFileInfo::exists(dir.filePath(s("Anschreiben/ADR%1/Schreiben20261230162045.docx").arg(id))));
        // The subject ends in the text that the scripted follow-up answer supplied in SetUp.
        EXPECT_EQ(anzahl(s("auf_nadrid = ? AND auf_cbetreff = ? AND auf_nuser = 5"), {id, s("Schreiben: Rundschreiben")}), 1);
        EXPECT_EQ(tenant->value(s("adresse"), id, s("adr_dlkont")).toDate(), jetzt.date());
    }
    // Index 1 is the letter for address 22, the second entry of the merge data.
    EXPECT_TRUE(test::gedruckterText(r.dateien.at(1), dir.path()).contains(s("Anschrift 22")));
    EXPECT_TRUE(m.shownTexts().join(u'|').contains(s("Haben Sie dem Serienbrief Material beigefügt")));
    // Closing it again after filing does nothing.
    EXPECT_TRUE(ende.geschlossen(session, QFileInfo(ende.uebergabe().datei).fileName(), jetzt).dateien.isEmpty());
    EXPECT_EQ(anzahl(), 3);
}

TEST_P(Dokumentende, WhatFilesNothing) {
    db::DataSession session(tenant->db());
    const struct {
        const char* fall;
        const char* name;  // null: the main document
        bool abbruch;
        bool bleibtGebunden;
    } faelle[] = {
        {"anderes Dokument", "notiz.docx", false, true},
        {"Sägeliste", "  Sägeliste Auftrag 4711.docx", false, true},
        {"Wiedervorlage abgebrochen", nullptr, true, false},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.fall);
        // The list belongs to the fixture and would otherwise carry the questions of the previous
        // case into the count below.
        fragen.clear();
        antwort.labort = f.abbruch;
        Officeende ende(uebergabe());
        frame::ScriptedMessageService m;
        const Laufergebnis r = ende.geschlossen(session, f.name ? s(f.name) : QFileInfo(ende.uebergabe().datei).fileName(), jetzt);
        EXPECT_TRUE(r.dateien.isEmpty());
        // A foreign document leaves the binding in place, while cancelling the follow-up dialog
        // for the main document ends it although nothing was filed.
        EXPECT_EQ(ende.gebunden(), f.bleibtGebunden);
        EXPECT_EQ(fragen.size(), f.name ? 0 : 1);
        EXPECT_EQ(anzahl(), 0);
        EXPECT_FALSE(QDir(dir.filePath(s("Anschreiben/ADR21"))).exists());
        EXPECT_TRUE(m.shownTexts().isEmpty()) << m.shownTexts().join(u'|').toStdString();
    }
}

TEST_P(Dokumentende, APersonnelAddressKeepsEveryLastContactAndLetterModeFilesTheDocumentItself) {
    // One personnel address among the three is enough: the dates of 21 and 22 must stay empty too.
    tenant->db().exec(s("UPDATE adresse SET adr_lpersonal = ? WHERE adr_nid = 23"), {true});
    db::DataSession session(tenant->db());
    {
        Officeende ende(uebergabe());
        frame::ScriptedMessageService m;
        m.answerMessage(frame::ResultNo);  // material
        EXPECT_EQ(ende.geschlossen(session, QFileInfo(ende.uebergabe().datei).fileName(), jetzt).dateien.size(), 3);
        EXPECT_TRUE(m.shownTexts().filter(s("Letzter Kontakt")).isEmpty()) << "not even asked";
        for (qint64 id : {21, 22, 23})
            EXPECT_TRUE(tenant->value(s("adresse"), id, s("adr_dlkont")).toDate().isNull());
    }
    // One addressee, linked to a sales and a purchase document: the edited letter is filed as it is.
    Officeuebergabe brief = uebergabe(true);
    brief.daten = daten.mid(0, 1);
    brief.naufid = 900;
    brief.nbesid = 901;
    Officeende ende(brief);
    frame::ScriptedMessageService m;
    m.answerMessage(frame::ResultNo);
    m.answerMessage(frame::ResultNo);
    // Address 21 already has a letter from the run above, and the names carry the time to the
    // second, so the next one is closed a minute later.
    const QDateTime spaeter = jetzt.addSecs(60);
    const Laufergebnis r = ende.geschlossen(session, QFileInfo(brief.datei).fileName(), spaeter);
    ASSERT_EQ(r.dateien.size(), 1);
    QFile a(brief.datei), b(r.dateien.first());
    ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
    QString fehler;
    // The document parts are compared rather than the package files, so differences in packing
    // would not count.
    EXPECT_EQ(*vorlageLesen(r.dateien.first(), fehler)->paket.teil(s("word/document.xml")),
              *vorlageLesen(brief.datei, fehler)->paket.teil(s("word/document.xml")))
        << "fields of a letter are not merged";
    EXPECT_EQ(anzahl(s("auf_naufid = 900 AND auf_nbesid = 901 AND auf_nadrid = 21")), 1);
}

TEST(OfficeendeBeobachter, TheLockFileGoingEndsTheEditingOnce) {
    QTemporaryDir dir;
    const QString datei = dir.filePath(s("abcdefgh.docx"));
    OfficeendeBeobachter w(datei, 60000);
    QSignalSpy ende(&w, &OfficeendeBeobachter::beendet);
    // A missing lock file means closing only after one has been seen; otherwise a slow program
    // start would end the editing at once.
    w.pruefen();
    EXPECT_EQ(ende.count(), 0) << "no lock file seen yet: the program has not opened it";
    // Every lock file name the watcher knows gets its own watcher, so none can pass on the
    // strength of another.
    for (const QString& sperre : OfficeendeBeobachter::sperrdateien(datei)) {
        SCOPED_TRACE(sperre.toStdString());
        OfficeendeBeobachter b(datei, 60000);
        QSignalSpy e(&b, &OfficeendeBeobachter::beendet);
        QFile f(sperre);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.close();
        b.pruefen();
        EXPECT_TRUE(b.gesehen());
        EXPECT_EQ(e.count(), 0);
        QFile::remove(sperre);
        b.pruefen();
        // The second check after the removal shows that the signal is not repeated.
        b.pruefen();
        EXPECT_EQ(e.count(), 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, Dokumentende, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
}  // namespace mivo::office::documents
