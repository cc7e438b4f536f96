#include "frame/dialogs/ScriptedMessageService.h"
#include "office/documents/Serienbrief.h"
#include "office/documents/SerienbriefAblage.h"
#include "output/Services.h"
#include "platform/db/DataSession.h"
#include "tests/office/AufgabenTenant.h"
#include "tests/office/documents/SerienbriefVorlagen.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace mivo::office::documents {
namespace {

QString s(const char* t) { return QString::fromUtf8(t); }

// Faxes as they would leave: number and name per job.
struct Faxausgang : output::FaxTransport {
    Faxausgang() { output::setFaxTransport(this); }
    ~Faxausgang() override { output::setFaxTransport(nullptr); }
    bool send(const QString& tiff, const QString& nummer, QString&) override {
        nummern << nummer;
        seiten << QFileInfo(tiff).size();
        return true;
    }
    QStringList nummern;
    QList<qint64> seiten;
};

class Serienbriefe : public ::testing::TestWithParam<db::Engine> {
protected:
    void SetUp() override {
        tenant = &test::AufgabenTenant::forEngine(GetParam());
        tenant->db().exec(s("DELETE FROM matzuordnung"));
        const struct {
            qint64 id;
            const char* name;
            const char* fax;
            const char* strasse;
        } adressen[] = {{11, "Kühn", "0711 1", "Am Hang 3"}, {12, "Berger", "", "Talweg 9"}, {13, "Ott", "0711 3", "Bergstraße 12"}};
        for (const auto& a : adressen) {
            tenant->insert(s("adresse"), {{s("adr_nid"), a.id}, {s("adr_cname"), s(a.name)}, {s("adr_lpersonal"), false}});
            daten << QVariantMap{{s("interne_id"), a.id},
                                 {s("fax"), s(a.fax)},
                                 {s("such"), s(a.name).toUpper()},
                                 {s("Briefanrede"), s("Sehr geehrte Familie %1").arg(s(a.name))},
                                 {s("Anschrift"), s("Familie %1\r%2\r73728 Esslingen").arg(s(a.name), s(a.strasse))}};
        }
        alt = serienbriefdienste();
        serienbriefdienste().wiedervorlage = [this](const WiedervorlageFrage& f) {
            fragen << f;
            return antwort;
        };
        serienbriefdienste().drucken = [this](const QString& datei, const QString&, QString&) {
            gedruckt << datei;
            return true;
        };
        serienbriefdienste().materialien = [this](db::DataSession&) { return material; };
        antwort = {false, true, QDateTime(QDate(2027, 1, 8), QTime(9, 0)), s("Angebot"), 7};
    }
    void TearDown() override { serienbriefdienste() = alt; }

    Serienlauf lauf(const QString& vorlage) { return {vorlage, daten, dir.path(), 3, QDateTime(QDate(2026, 12, 30), QTime(14, 5)), {}}; }
    int anzahl(const char* tabelle, const QString& wo = s("1 = 1"), const QVariantList& werte = {}) {
        return tenant->count(s(tabelle), wo, werte);
    }

    test::AufgabenTenant* tenant = nullptr;
    QTemporaryDir dir;
    QList<QVariantMap> daten;
    Serienbriefdienste alt;
    WiedervorlageAntwort antwort;
    QList<WiedervorlageFrage> fragen;
    QStringList gedruckt;
    std::optional<std::vector<Materialzeile>> material;
};

TEST_P(Serienbriefe, PrintRunFilesOneLetterPerAddressOnceADay) {
    for (Vorlagenart art : {Vorlagenart::Docx, Vorlagenart::Odt}) {
        SCOPED_TRACE(art == Vorlagenart::Docx ? "docx" : "odt");
        tenant->db().exec(s("DELETE FROM aufgaben"));
        tenant->db().exec(s("DELETE FROM auferinner"));
        gedruckt.clear();
        fragen.clear();
        db::DataSession session(tenant->db());
        const Serienlauf l = lauf(test::standardvorlage(dir.path(), art));
        frame::ScriptedMessageService m;
        m.answerMessage(frame::ResultYes);  // last contact
        const Laufergebnis r = einzelneDok(session, l, Ablageart::Druck);
        ASSERT_FALSE(r.abgebrochen) << m.shownTexts().join(u'|').toStdString();
        ASSERT_EQ(r.dateien.size(), 3) << r.uebersprungen.join(u'|').toStdString();
        EXPECT_EQ(gedruckt, r.dateien) << "every filed letter was printed";
        ASSERT_EQ(fragen.size(), 1);
        EXPECT_EQ(fragen.last().nuserAuf, 3) << "the user choice starts at the logged-in user";
        for (int i = 0; i < 3; ++i) {
            const qint64 adrid = daten.at(i).value(s("interne_id")).toLongLong();
            const QString erwartet = QDir(dir.path()).filePath(s("Anschreiben/ADR%1/Schreiben20261230000000%2")
                                                                   .arg(adrid)
                                                                   .arg(art == Vorlagenart::Docx ? s(".docx") : s(".odt")));
            EXPECT_EQ(r.dateien.at(i), erwartet);
            const QString text = test::gedruckterText(r.dateien.at(i), dir.path());
            for (const QString& zeile : daten.at(i).value(s("Anschrift")).toString().split(u'\r'))
                EXPECT_TRUE(text.contains(zeile)) << zeile.toStdString() << " in " << text.toStdString();
            EXPECT_TRUE(text.contains(daten.at(i).value(s("Briefanrede")).toString())) << text.toStdString();
            EXPECT_EQ(anzahl("aufgaben", s("auf_nadrid = ? AND auf_ntyp = 101 AND auf_cbetreff = ? AND auf_nuser = 7 AND auf_ctime = ?"),
                             {adrid, s("Schreiben: Angebot"), s("14:05")}),
                      1);
            EXPECT_EQ(tenant->value(s("adresse"), adrid, s("adr_dlkont")).toDate(), QDate(2026, 12, 30));
        }
        EXPECT_EQ(anzahl("auferinner", s("eri_nperid = 7")), 3);

        // The same day again: each address already has its letter.
        frame::ScriptedMessageService zweiter;
        zweiter.answerMessage(frame::ResultNo);
        const Laufergebnis wieder = einzelneDok(session, l, Ablageart::Druck);
        EXPECT_TRUE(wieder.dateien.isEmpty());
        EXPECT_EQ(zweiter.shownTexts().filter(s("ist bereits vorhanden")).size(), 3) << zweiter.shownTexts().join(u'|').toStdString();
        EXPECT_EQ(gedruckt.size(), 3) << "nothing printed twice";
        EXPECT_EQ(anzahl("aufgaben"), 3);
    }
}

TEST_P(Serienbriefe, FaxAndMailRunsFileWhatTheyShould) {
    Faxausgang faxe;
    db::DataSession session(tenant->db());
    const Serienlauf l = lauf(test::standardvorlage(dir.path(), Vorlagenart::Docx));
    {
        frame::ScriptedMessageService m;
        m.answerMessage(frame::ResultNo);
        const Laufergebnis r = einzelneDok(session, l, Ablageart::Fax);
        EXPECT_EQ(faxe.nummern, (QStringList{s("0711 1"), s("0711 3")})) << m.shownTexts().join(u'|').toStdString();
        EXPECT_EQ(r.dateien.size(), 2);
        EXPECT_TRUE(r.uebersprungen.join(u'|').contains(s("ADR12: Keine Fax-Nummer")));
        EXPECT_FALSE(QFileInfo::exists(briefpfad(dir.path(), 12, QDateTime(QDate(2026, 12, 30), QTime(0, 0)), s(".docx"))));
        EXPECT_EQ(anzahl("aufgaben", s("auf_cbetreff = ?"), {s("Fax: Angebot")}), 2);
        EXPECT_EQ(anzahl("aufgaben", s("auf_nadrid = 12")), 0);
        EXPECT_TRUE(tenant->value(s("adresse"), 11, s("adr_dlkont")).toDate().isNull()) << "last contact left as answered";
        for (qint64 seite : faxe.seiten)
            EXPECT_GT(seite, 0);
    }
    // Another day, so no letter is there yet: the e-mail run files all three without entries.
    Serienlauf mail = l;
    mail.jetzt = l.jetzt.addDays(1);
    fragen.clear();
    frame::ScriptedMessageService m;
    const Laufergebnis r = einzelneDok(session, mail, Ablageart::Email);
    EXPECT_EQ(r.dateien.size(), 3);
    EXPECT_TRUE(fragen.isEmpty()) << "the mail form logs each mail itself";
    EXPECT_EQ(anzahl("aufgaben"), 2);
    EXPECT_TRUE(m.shownTexts().filter(s("Letzter Kontakt")).isEmpty());
    EXPECT_EQ(QString(anhangsmuster(mail)).replace(s("{adressnr}"), s("13")), QDir::toNativeSeparators(r.dateien.at(2)));
}

TEST_P(Serienbriefe, MaterialIsRecordedPerAddressAndPickedLine) {
    db::DataSession session(tenant->db());
    const struct {
        const char* fall;
        int antwort;
        std::optional<std::vector<Materialzeile>> gewaehlt;
        int zeilen;
        const char* meldung;
    } faelle[] = {
        {"nein", frame::ResultNo, std::vector<Materialzeile>{{1, s("Prospekt"), 4}}, 0, nullptr},
        {"zwei Materialien", frame::ResultYes, std::vector<Materialzeile>{{2, s("Prospekt"), 4}, {1, s("Muster"), 0}}, 6, nullptr},
        {"nichts gewählt", frame::ResultYes, std::vector<Materialzeile>{}, 0, "Kein Material gewählt"},
        {"abgebrochen", frame::ResultYes, std::nullopt, 0, "Kein Material gewählt"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.fall);
        tenant->db().exec(s("DELETE FROM matzuordnung"));
        material = f.gewaehlt;
        frame::ScriptedMessageService m;
        m.answerMessage(f.antwort);
        EXPECT_EQ(materialSchritt(session, daten, QDate(2026, 12, 30)), f.zeilen);
        EXPECT_EQ(anzahl("matzuordnung"), f.zeilen);
        if (f.zeilen) {
            EXPECT_EQ(anzahl("matzuordnung", s("mzu_nadrid = 12 AND mzu_nmatid = 4 AND mzu_nmenge = 2 AND mzu_ddatum = ?"),
                             {QDate(2026, 12, 30)}),
                      1);
        }
        if (f.meldung) {
            EXPECT_TRUE(m.shownTexts().join(u'|').contains(s(f.meldung))) << m.shownTexts().join(u'|').toStdString();
        }
    }
}

TEST_P(Serienbriefe, ABrokenTemplateOrAFailingWriteFilesNothing) {
    db::DataSession session(tenant->db());
    {
        frame::ScriptedMessageService m;
        const Serienlauf l = lauf(test::vorlageSchreiben(
            dir.path(), s("kaputt"), Vorlagenart::Docx,
            "<w:p><w:r><w:fldChar w:fldCharType=\"begin\"/></w:r><w:r><w:instrText> MERGEFIELD </w:instrText></w:r>"
            "<w:r><w:fldChar w:fldCharType=\"end\"/></w:r></w:p>"));
        const Laufergebnis r = einzelneDok(session, l, Ablageart::Druck);
        EXPECT_TRUE(r.abgebrochen);
        EXPECT_TRUE(m.shownTexts().join(u'|').contains(s("Serienbrief kann nicht aktiviert werden\rDas Seriendruckfeld")))
            << m.shownTexts().join(u'|').toStdString();
        EXPECT_TRUE(fragen.isEmpty()) << "nothing asked for a template that cannot be merged";
    }
    // A tenant whose reminder table is gone: the entries of the run are rolled back and its
    // letters removed again.
    test::ScratchDatabase scratch(GetParam());
    std::unique_ptr<db::Database> kaputt = scratch.connect();
    schema::createTenantSchema(*kaputt);
    kaputt->setCatalog(&schema::Registry::instance());
    kaputt->exec(s("DROP TABLE auferinner"));
    db::DataSession s2(*kaputt);
    frame::ScriptedMessageService m;
    m.answerMessage(frame::ResultYes);
    const Laufergebnis r = einzelneDok(s2, lauf(test::standardvorlage(dir.path(), Vorlagenart::Docx)), Ablageart::Druck);
    EXPECT_TRUE(r.abgebrochen);
    EXPECT_TRUE(m.shownTexts().join(u'|').contains(s("Die Schreiben wurden nicht abgelegt."))) << m.shownTexts().join(u'|').toStdString();
    EXPECT_EQ(kaputt->scalar(s("SELECT COUNT(*) FROM aufgaben")).toInt(), 0);
    EXPECT_FALSE(QDir(dir.filePath(s("Anschreiben/ADR11"))).exists() &&
                 !QDir(dir.filePath(s("Anschreiben/ADR11"))).entryList(QDir::Files).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Engines, Serienbriefe, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
}  // namespace mivo::office::documents
