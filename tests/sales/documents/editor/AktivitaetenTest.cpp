#include "sales/documents/editor/Aktivitaeten.h"

#include "sales/documents/editor/AktivitaetenPositionen.h"
#include "sales/documents/editor/Belegarten.h"
#include "sales/documents/editor/Quoten.h"
#include "tests/sales/documents/editor/DocumentTenant.h"
#include "ui/base/entryparts/ArchiveFiling.h"
#include "navigator/services/StartForm.h"

#include <QFile>

namespace mivo::test {
namespace {

class Aktivitaeten : public DocumentTenant {
public:
    void SetUp() override {
        DocumentTenant::SetUp();
        createSchemaTables(*db, {"auftragsarten"});
        // An offer, the order made from it, a delivery note and a partial order made from the
        // order's position, a document filed below the order without linked positions, and an
        // unrelated order.
        angebot = dokument(10, {{s("auf_cfaufnr"), s("AN-1")}});
        auftrag = dokument(11, {{s("auf_cfaufnr"), s("AU-1")}, {s("auf_ndach"), angebot}});
        lieferschein = dokument(14, {{s("auf_cfaufnr"), s("LS-1")}, {s("auf_ndach"), auftrag}});
        teilauftrag = dokument(11, {{s("auf_cfaufnr"), s("AU-2")}});
        notiz = dokument(11, {{s("auf_cfaufnr"), s("AU-3")}, {s("auf_ndach"), auftrag}});
        fremd = dokument(11, {{s("auf_cfaufnr"), s("AU-9")}});
        const qint64 pAn = position(angebot, "10", "1");
        const qint64 pAu = position(auftrag, "10", "1", {{s("adt_nadtid1"), pAn}});
        position(lieferschein, "10", "1", {{s("adt_nadtid2"), pAu}});
        position(teilauftrag, "10", "1", {{s("adt_nadtid6"), pAu}});
        position(fremd, "10", "1");
        // A deleted position links nothing.
        position(fremd, "10", "1", {{s("adt_nadtid2"), pAu}, {s("row_deleted"), true}});
    }
    void TearDown() override {
        nav::unregisterEntryForm(s("aufgab"));
        ui::setArchiveFiler({});
        DocumentTenant::TearDown();
    }
    // A task of the document; an invalid reminder time leaves the field empty.
    qint64 aufgabe(qint64 beleg, const char* betreff, QDateTime erinnerung, QVariantMap v = {}) {
        v.insert(s("auf_naufid"), beleg);
        v.insert(s("auf_cbetreff"), s(betreff));
        if (erinnerung.isValid())
            v.insert(s("auf_tnotify"), erinnerung);
        return insert("aufgaben", "auf_nid", std::move(v));
    }
    int lebendeAufgaben() { return count(s("SELECT COUNT(*) FROM \"aufgaben\" WHERE \"row_deleted\" = ") + db->falseLiteral()); }

    qint64 angebot = 0, auftrag = 0, lieferschein = 0, teilauftrag = 0, notiz = 0, fremd = 0;
};

// The documents listed: with the switch off those linked through positions (along every link
// field, both ways and over several steps), with it on the family and the documents made from
// this one; the document itself always.
TEST_P(Aktivitaeten, RelatedDocumentsFollowTheSwitch) {
    struct Fall {
        const char* name;
        qint64 Aktivitaeten::* beleg;
        bool familie;
        std::vector<qint64 Aktivitaeten::*> erwartet;
    };
    using A = Aktivitaeten;
    const Fall faelle[] = {
        {"order by positions", &A::auftrag, false, {&A::angebot, &A::auftrag, &A::lieferschein, &A::teilauftrag}},
        {"delivery note by positions, over the order", &A::lieferschein, false, {&A::angebot, &A::auftrag, &A::lieferschein, &A::teilauftrag}},
        {"order by family", &A::auftrag, true, {&A::angebot, &A::auftrag, &A::lieferschein, &A::notiz}},
        {"unrelated order", &A::fremd, false, {&A::fremd}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        std::vector<qint64> erwartet;
        for (auto m : f.erwartet)
            erwartet.push_back(this->*m);
        std::sort(erwartet.begin(), erwartet.end());
        EXPECT_EQ(sales::aktivitaetenBelege(*db, this->*f.beleg, f.familie), erwartet);
    }
    // The linked positions name their documents' numbers and kinds.
    const std::vector<sales::VerknuepftePosition> p = sales::verknuepftePositionen(*db, lieferschein);
    QStringList namen;
    for (const auto& v : p)
        namen << v.nr + QLatin1Char('/') + QString::number(v.status);
    namen.sort();
    EXPECT_EQ(namen, (QStringList{s("AN-1/10"), s("AU-1/11"), s("AU-2/11")}));

    // The switch as stored.
    frame::saveglobsetting(s("Änderungen Aktivitäten"), s("1"));
    EXPECT_TRUE(sales::aktivitaetenNachFamilie());
    frame::saveglobsetting(s("Änderungen Aktivitäten"), s("0"));
    EXPECT_FALSE(sales::aktivitaetenNachFamilie());
}

// The list: every live task of the documents, latest reminder first and those without one
// last, the document's number and the user's name; the same rows and values on both engines.
TEST_P(Aktivitaeten, TheTaskListIsTheSameOnBothEngines) {
    const QDateTime frueh(QDate(2027, 1, 10), QTime(8, 0));
    const QDateTime spaet(QDate(2027, 2, 1), QTime(14, 30));
    aufgabe(auftrag, "Rückruf", frueh, {{s("auf_ddate"), QDate(2027, 1, 9)}, {s("auf_ctime"), s("09:15")}, {s("auf_nuser"), kUser}});
    aufgabe(auftrag, "ohne Erinnerung", QDateTime(), {{s("auf_manhang"), s("/tmp/a.pdf\n/tmp/b.pdf")}});
    aufgabe(angebot, "Angebot nachfassen", spaet, {{s("auf_nuser"), 999}});
    aufgabe(auftrag, "gelöscht", spaet, {{s("row_deleted"), true}});
    aufgabe(fremd, "fremd", spaet);

    auto doc = geoeffnet(auftrag);
    db::Cursor& liste = sales::aktivitaetenLesen(*doc);
    EXPECT_EQ(&liste, doc->session().cursor(s("curaufgaben")));
    QStringList zeilen;
    for (int r = 0; r < liste.rowCount(); ++r) {
        liste.go(r);
        zeilen << QStringList{liste.value(s("nr")).toString().trimmed(),       liste.value(s("datum")).toDate().toString(Qt::ISODate),
                              liste.value(s("uhrzeit")).toString().trimmed(),  liste.value(s("text")).toString().trimmed(),
                              liste.value(s("user")).toString().trimmed(),     liste.value(s("erinnerung")).toDateTime().toString(Qt::ISODate),
                              liste.value(s("auf_manhang")).toString()}
                      .join(u'|');
    }
    EXPECT_EQ(zeilen, (QStringList{s("AN-1|||Angebot nachfassen||2027-02-01T14:30:00|"),
                                   s("AU-1|2027-01-09|09:15|Rückruf|Meyer|2027-01-10T08:00:00|"),
                                   s("AU-1|||ohne Erinnerung|||/tmp/a.pdf\n/tmp/b.pdf")}));
    EXPECT_GT(liste.value(s("auf_nid")).toInt(), 0);

    // Built again, the list replaces its rows; a document without related tasks lists none.
    auto leer = geoeffnet(fremd);
    db::Cursor& andere = sales::aktivitaetenLesen(leer->session(), {notiz});
    EXPECT_EQ(andere.rowCount(), 0);
}

// Deleting: only the administrator, only after Yes, and then at once.
TEST_P(Aktivitaeten, OnlyTheAdministratorDeletesATaskAfterYes) {
    const qint64 t = aufgabe(auftrag, "Rückruf", QDateTime());
    auto doc = geoeffnet(auftrag);
    EXPECT_FALSE(sales::aufgabenLoeschenErlaubt());
    EXPECT_FALSE(sales::aufgabeLoeschen(doc->session(), t));
    EXPECT_TRUE(messages.shownTexts().isEmpty()) << "no question for another user";

    ctx().user.nuserlogin = 1;
    ASSERT_TRUE(sales::aufgabenLoeschenErlaubt());
    messages.answerMessage(frame::ResultNo);
    EXPECT_FALSE(sales::aufgabeLoeschen(doc->session(), t));
    EXPECT_EQ(lebendeAufgaben(), 1);
    messages.answerMessage(frame::ResultYes);
    EXPECT_TRUE(sales::aufgabeLoeschen(doc->session(), t));
    EXPECT_EQ(messages.shownTexts().back(), s("Wirklich löschen"));
    EXPECT_EQ(messages.shown().back().title, s("Löschen"));
    EXPECT_EQ(lebendeAufgaben(), 0);
    EXPECT_EQ(sales::aktivitaetenLesen(*doc).rowCount(), 0);
}

// "Hinzufügen" and "Bearbeiten" open the task editor with the document's customer and id, or
// the task; without an editor they say so and nothing is written.
TEST_P(Aktivitaeten, TheTaskEditorIsOpenedForANewOrTheChosenTask) {
    auto doc = geoeffnet(auftrag);
    EXPECT_FALSE(sales::aufgabeOeffnen(*doc, 0));
    EXPECT_EQ(messages.shownTexts().back(), s("Aufgaben nicht verfügbar"));
    EXPECT_EQ(lebendeAufgaben(), 0);

    std::vector<nav::EntryFormCall> aufrufe;
    nav::registerEntryForm(s("aufgab"), [&](const nav::EntryFormCall& c) {
        aufrufe.push_back(c);
        return true;
    });
    EXPECT_TRUE(sales::aufgabeOeffnen(*doc, 0));
    EXPECT_TRUE(sales::aufgabeOeffnen(*doc, 42));
    ASSERT_EQ(aufrufe.size(), 2u);
    EXPECT_EQ(aufrufe[0].args, (QVariantList{0, 0, 0, 0, 0, kunde, auftrag}));
    EXPECT_EQ(aufrufe[1].args, (QVariantList{qint64(42)}));
    EXPECT_TRUE(aufrufe[0].modal && aufrufe[1].modal);
}

// "ELO-Ablage" files the first attachment only; none does nothing; a missing file and an
// archive that is not there are told.
TEST_P(Aktivitaeten, OnlyTheFirstAttachmentIsFiled) {
    struct Fall {
        const char* anhaenge;
        const char* erster;
    };
    const QString lang(300, u'x');
    for (const Fall& f : {Fall{"", ""}, Fall{"/a/b.pdf", "/a/b.pdf"}, Fall{"/a/b.pdf\r\n/c.pdf", "/a/b.pdf"}, Fall{"\n/c.pdf", ""},
                          Fall{" /a b.pdf \n", "/a b.pdf"}}) {
        SCOPED_TRACE(f.anhaenge);
        EXPECT_EQ(sales::ersterAnhang(s(f.anhaenge)), s(f.erster));
    }
    EXPECT_EQ(sales::ersterAnhang(lang + s("\n/c.pdf")).size(), 255);

    const QString datei = folder.filePath(s("angebot.pdf"));
    QFile(datei).open(QIODevice::WriteOnly);
    const QString fehlt = folder.filePath(s("fehlt.pdf"));

    EXPECT_FALSE(sales::anhangAblegen(auftrag, datei));
    EXPECT_EQ(messages.shownTexts().back(), ui::archiveUnavailable());

    std::vector<std::pair<qint64, QString>> abgelegt;
    ui::setArchiveFiler([&](qint64 id, const QString& file, int mode, QString*) {
        EXPECT_EQ(mode, 0);
        abgelegt.emplace_back(id, file);
        return true;
    });
    const std::size_t gezeigt = messages.shown().size();
    EXPECT_FALSE(sales::anhangAblegen(auftrag, QString()));
    EXPECT_EQ(messages.shown().size(), gezeigt) << "no attachment: nothing said";
    EXPECT_FALSE(sales::anhangAblegen(auftrag, fehlt + s("\n") + datei));
    EXPECT_EQ(messages.shownTexts().back(), s("Datei %1 nicht gefunden").arg(fehlt));
    EXPECT_EQ(messages.shown().back().title, s("Fehler"));
    EXPECT_TRUE(sales::anhangAblegen(auftrag, datei + s("\n") + fehlt));
    ASSERT_EQ(abgelegt.size(), 1u);
    EXPECT_EQ(abgelegt[0], std::make_pair(auftrag, datei));
}

// A quota of a position forbids quoting the whole document; the page lists only the
// document's own quotas, by year and month.
TEST_P(Aktivitaeten, QuotasOfTheDocumentAndOfItsPositions) {
    auto quote = [&](qint64 beleg, qint64 adt, int monat, int jahr = 2027) {
        insert("auftragquoten", "auq_nid",
               {{s("auq_naufid"), beleg}, {s("auq_nadtid"), adt}, {s("auq_nmonat"), monat}, {s("auq_njahr"), jahr}, {s("auq_nproz"), 50}});
    };
    quote(auftrag, 0, 3);
    quote(auftrag, 0, 11, 2026);
    quote(fremd, 0, 2);
    EXPECT_FALSE(sales::positionenQuotiert(*db, auftrag));
    auto doc = geoeffnet(auftrag);
    db::Cursor& q = sales::belegQuoten(doc->session(), auftrag);
    QList<int> monate;
    for (int r = 0; r < q.rowCount(); ++r)
        monate << q.value(r, q.fieldIndex(s("auq_nmonat"))).toInt();
    EXPECT_EQ(monate, (QList<int>{11, 3}));

    quote(auftrag, 77, 4);
    quote(fremd, 78, 4);
    EXPECT_TRUE(sales::positionenQuotiert(*db, auftrag));
    EXPECT_FALSE(sales::positionenQuotiert(*db, teilauftrag));
    EXPECT_EQ(sales::belegQuoten(doc->session(), auftrag).rowCount(), 2);
    EXPECT_EQ(sales::positionenQuotiertText(),
              s("Es wurden Positionen diese Auftrages einzeln quotiert\nDaher ist eine auftragsweise Quotierung nicht mehr zulässig"));
}

// The document type is chosen from the types in id order, not on a locked or read-only document.
TEST_P(Aktivitaeten, TheDocumentTypeIsChosenUnlessLocked) {
    for (const auto& [id, text] : {std::pair{2, "Einzelfertigung"}, std::pair{1, "Serienfertigung"}})
        db->exec(s("INSERT INTO \"auftragsarten\" (\"aau_nid\", \"aau_ctext\") VALUES (?, ?)"), {id, s(text)});
    const qint64 gesperrt = dokument(13, {{s("auf_lsperre"), true}});
    auto doc = geoeffnet(auftrag);
    db::Cursor& arten = sales::belegarten(*doc);
    ASSERT_EQ(arten.rowCount(), 2);
    arten.first();
    EXPECT_EQ(arten.value(s("aau_ctext")).toString().trimmed(), s("Serienfertigung"));
    EXPECT_TRUE(sales::belegartWaehlbar(*doc, false));
    EXPECT_FALSE(sales::belegartWaehlbar(*doc, true));
    doc->lreadonly = true;
    EXPECT_FALSE(sales::belegartWaehlbar(*doc, false));
    auto zu = geoeffnet(gesperrt);
    EXPECT_FALSE(sales::belegartWaehlbar(*zu, false));
}

INSTANTIATE_TEST_SUITE_P(Engines, Aktivitaeten, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
}  // namespace mivo::test
