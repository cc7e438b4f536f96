// OK on the sales document form: the checks and questions first with nothing written, then the
// save and the closing steps of the kind in one transaction.
#include "frame/core/AppEvents.h"
#include "frame/core/LocalSettings.h"
#include "ui/base/entryparts/ArchiveFiling.h"

#include <QDir>
#include <QFile>
#include "sales/documents/editor/BelegOk.h"
#include "sales/documents/editor/Quoten.h"
#include "sales/documents/editor/BelegformDienste.h"
#include "sales/documents/editor/OkLagerbuchung.h"
#include "tests/sales/documents/editor/OkTenant.h"

namespace mivo {
namespace {

using test::s;
using frame::ResultNo;
using frame::ResultYes;

class OkTest : public test::OkTenant {
protected:
    void SetUp() override {
        OkTenant::SetUp();
        sales::BelegformDienste d;
        d.kapaSpeichern = [this](sales::SalesDocument& doc) { kapa.push_back(doc.aufnid); };
        sales::setBelegformDienste(d);
        frame::forgetStatusTextsTold();
        statusVerbindung = QObject::connect(&frame::appEvents(), &frame::AppEvents::statusTextChanged,
                                            [this](const QString& text) { status << text; });
    }
    void TearDown() override {
        QObject::disconnect(statusVerbindung);
        sales::setBelegformDienste({});
        OkTenant::TearDown();
    }
    // OK with the pages it asked for.
    bool ok(sales::SalesDocument& doc) {
        sales::OkUmgebung u;
        u.seiteZeigen = [this](const QString& seite) { seiten << seite; };
        u.verbergen = [this] { verborgen = true; };
        return sales::belegOk(doc, u);
    }
    // Boxes and status lines alike.
    QStringList texte() const { return messages.shownTexts() + status; }
    QStringList status;
    QMetaObject::Connection statusVerbindung;
    std::vector<qint64> kapa;
    QStringList seiten;
    bool verborgen = false;
};

TEST_P(OkTest, EachKindClosesWithItsOwnSteps) {
    struct Fall {
        int kind;
        std::vector<int> antworten;
        QStringList fragen;    // every dialog shown, in order
        const char* bestand;   // the parcel after OK
        const char* flagge;    // the customer's flag the kind keeps; null: none
    };
    const QString lager = s("Lagerbuchungen durchführen ?");
    const Fall faelle[] = {
        {9, {}, {}, "10.00", "adr_lanfrage"},
        {10, {}, {}, "10.00", "adr_langebot"},
        {11, {}, {}, "10.00", "adr_lauftrag"},
        {14, {ResultYes}, {lager}, "7.00", nullptr},
        {14, {ResultNo}, {lager}, "10.00", nullptr},
        {13, {}, {}, "10.00", nullptr},
        {51, {}, {}, "10.00", nullptr},
        {214, {ResultYes}, {lager}, "13.00", nullptr},
        {1414, {}, {}, "10.00", nullptr},
    };
    int gezogen = 0;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.kind);
        db->exec(s("DELETE FROM \"lagerbewegungen\""));
        db->exec(s("UPDATE \"artlager\" SET \"ala_nbestand\" = 10"));
        const std::size_t vorher = messages.shown().size();
        auto doc = formular(0, f.kind, {{s("auf_nab1"), 30}, {s("auf_nab2"), 70}});
        lagerposition(doc->aufnid);
        doc->grobplanungGezeigt = true;
        for (int a : f.antworten)
            messages.answerMessage(a);
        ASSERT_TRUE(ok(*doc));
        EXPECT_TRUE(verborgen);
        EXPECT_EQ(nummer(doc->aufnid), QStringLiteral("AU-%1").arg(++gezogen, 4, 10, QLatin1Char('0')));
        EXPECT_EQ(counter(s("AU")), gezogen);
        EXPECT_TRUE(doc->stand.lsaved);
        EXPECT_FALSE(doc->session().hasPendingChanges());
        EXPECT_EQ(bestand(), s(f.bestand));
        QStringList gezeigt;
        for (std::size_t i = vorher; i < messages.shown().size(); ++i)
            gezeigt << messages.shown()[i].text;
        EXPECT_EQ(gezeigt, f.fragen);
        if (f.flagge) {
            EXPECT_TRUE(field("adresse", f.flagge, "adr_nid", kunde).toBool());
        }
        EXPECT_EQ(kapa.back(), doc->aufnid);
    }
    EXPECT_TRUE(messages.problems().isEmpty()) << messages.problems().join(u'\n').toStdString();
}

// The quotas typed on the page "Quoten" are checked before anything is stored: a bad one keeps
// the form open on that page with nothing written, the document included.
TEST_P(OkTest, QuotasAreCheckedBeforeAnythingIsStored) {
    struct Quote {
        int monat;
        int proz;
    };
    struct Fall {
        const char* name;
        std::vector<Quote> quoten;
        const char* meldung;  // null: stored
    };
    const Fall faelle[] = {
        {"month 13", {{13, 50}}, "ungültiger Monat"},
        {"80 and 30", {{3, 80}, {4, 30}}, "Quotierung überschreitet 100%"},
        {"80 and 20", {{3, 80}, {4, 20}}, nullptr},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        auto doc = formular(0, 11, {{s("auf_nwert"), 1000}});
        const qint64 auf = doc->aufnid;
        db::Cursor& q = sales::belegQuoten(doc->session(), auf);
        for (const Quote& z : f.quoten) {
            q.appendWithDefaults();
            q.setValue(s("auq_naufid"), db::Value(auf));
            q.setValue(s("auq_nmonat"), db::Value(z.monat));
            q.setValue(s("auq_njahr"), db::Value(2026));
            q.setValue(s("auq_nproz"), db::Value(z.proz));
        }
        seiten.clear();
        const bool gespeichert = ok(*doc);
        const int quoten = count(s("SELECT COUNT(*) FROM \"auftragquoten\" WHERE \"auq_naufid\" = ?"), {auf});
        const int belege = count(s("SELECT COUNT(*) FROM \"auftrag\" WHERE \"auf_nid\" = ?"), {auf});
        if (!f.meldung) {
            EXPECT_TRUE(gespeichert);
            EXPECT_EQ(quoten, int(f.quoten.size()));
            continue;
        }
        EXPECT_FALSE(gespeichert);
        EXPECT_EQ(messages.shownTexts().back(), s(f.meldung));
        EXPECT_EQ(seiten, QStringList{s("Quoten")});
        EXPECT_EQ(quoten, 0);
        EXPECT_EQ(belege, 0);
        EXPECT_TRUE(doc->session().hasPendingChanges());
    }
}

TEST_P(OkTest, CapacityIsStoredOnlyFromABuiltRoughPlanningPage) {
    // Without the page nothing is stored and nothing is said to be missing; with it, a missing
    // routine is named once.
    sales::setBelegformDienste({});
    auto ohne = formular(0, 11, {});
    ASSERT_TRUE(ok(*ohne));
    EXPECT_FALSE(texte().join(u'\n').contains(s("kapa_speichern"))) << texte().join(u'\n').toStdString();
    auto mit = formular(0, 11, {});
    mit->grobplanungGezeigt = true;
    ASSERT_TRUE(ok(*mit));
    EXPECT_TRUE(texte().join(u'\n').contains(s("kapa_speichern"))) << texte().join(u'\n').toStdString();
}

TEST_P(OkTest, ABadEntryKeepsTheFormOpenWithNothingStored) {
    struct Fall {
        const char* name;
        int kind;
        QVariantMap werte;
        std::function<void(OkTest&, qint64 id)> vorbereiten;
        std::vector<int> antworten;
        QString text, titel;
        const char* seite;
    };
    const auto nichts = [](OkTest&, qint64) {};
    const Fall faelle[] = {
        {"no VAT rate", 11, {{s("auf_nust"), 0}}, nichts, {}, s("Bitte geben Sie einen UST-Satz an.\nDie Umsatzsteuersätze stehen im Navigator unter Verwaltung › Umsatzsteuer."), s("mivo"), nullptr},
        {"invoice without customer but with a value", 13, {{s("auf_nadrid"), 0}},
         [](OkTest& t, qint64 id) { t.position(id, "25.00", "2"); }, {},
         s("Für die Rechnung ist zwingend ein Kunde aus\ndem Adressenstamm notwendig,\nanderenfalls kann diese Rechnung nicht "
           "gebucht werden\nund fehlt in den Statistiken"),
         s("Fehlender Kunde"), nullptr},
        {"missing deadline", 10, {}, [](OkTest& t, qint64) { t.global("Abgabefrist", "1"); }, {},
         s("Bitte geben Sie eine Abgabefrist ein"), s("Abgabefrist fehlt"), nullptr},
        {"down-payments 30 + 50, No", 10, {{s("auf_nab1"), 30}, {s("auf_nab2"), 50}}, nichts, {ResultNo},
         s("Die Summe der geplanten Abschläge ergibt nicht 100%, trotzdem beenden"), s("Eingabefehler"), "Konditionen"},
        {"tender supplement, No", 10, {},
         [](OkTest& t, qint64 id) {
             t.position(id, "1.00", "1", {{s("adt_mpos"), s("Zulage ........ je Stück")}, {s("adt_cposlv"), s(" 01.02 ")}});
         },
         {ResultNo}, s("Für Pos.01.02 ist eine Bietergänzung notwendig,\ntrotzdem schließen ?"), s("Speichern und schließen"), nullptr},
        {"no shipping date, Yes", 11, {},
         [](OkTest&, qint64) { ASSERT_TRUE(frame::savesetting(s("Liefertermin als Versandtermin"), s("1"))); }, {ResultYes},
         s("Es wurde kein Versandtermin hinterlegt!\nMöchten Sie jetzt einen Termin eintragen?"), s("mivo"), "Termine"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        global("Abgabefrist", "0");
        frame::savesetting(s("Liefertermin als Versandtermin"), s("0"));
        seiten.clear();
        verborgen = false;
        auto doc = formular(0, f.kind, f.werte);
        doc->auftrag().setValue(s("auf_cbetreff"), db::Value(s("Halle 3")));
        f.vorbereiten(*this, doc->aufnid);
        doc->cursor(sales::SalesDocument::kPositionen).requery();
        for (int a : f.antworten)
            messages.answerMessage(a);
        EXPECT_FALSE(ok(*doc));
        ASSERT_FALSE(messages.shown().empty());
        EXPECT_EQ(messages.shown().back().text, f.text);
        EXPECT_EQ(messages.shown().back().title, f.titel);
        EXPECT_EQ(seiten, f.seite ? QStringList{s(f.seite)} : QStringList{});
        EXPECT_FALSE(verborgen);
        EXPECT_EQ(counter(s("AU")), 0) << "no number used";
        EXPECT_EQ(count(s("SELECT COUNT(*) FROM \"auftrag\" WHERE \"auf_nid\" = ?"), {doc->aufnid}), 0);
        EXPECT_EQ(doc->auftrag().value(s("auf_cbetreff")).toString().trimmed(), s("Halle 3")) << "the entry stays";
        EXPECT_TRUE(kapa.empty());
    }
    // The same checks let these through: an invoice without customer and value, a plan of 100 %.
    auto rechnung = formular(0, 13, {{s("auf_nadrid"), 0}});
    EXPECT_TRUE(ok(*rechnung));
    auto angebot = formular(0, 10, {{s("auf_nab1"), 30}, {s("auf_nab2"), 70}});
    EXPECT_TRUE(ok(*angebot));
}

TEST(OkLagerbuchung, DecisionByKindDateAndSettings) {
    using S = sales::LagerbuchungSchalter;
    const QDate jan5(2025, 1, 5);
    struct Fall {
        const char* name;
        int kind;
        QDate datum;
        S schalter;
        int richtung;
    };
    const S standard;
    const S angebot{true, false, false, false}, rechnung{false, true, false, false}, kein{false, false, true, false},
        immer{false, false, false, true}, keinImmer{false, false, true, true};
    const Fall faelle[] = {
        {"delivery note of 20 December closed on 5 January", 14, QDate(2024, 12, 20), standard, -1},
        {"delivery note of 1 November", 14, QDate(2024, 11, 1), standard, 0},
        {"delivery note of 1 November with lagerimmer", 14, QDate(2024, 11, 1), immer, -1},
        {"delivery note of 1 November, same year", 14, QDate(2025, 11, 1), standard, -1},
        {"delivery note without date", 14, QDate(), standard, -1},
        {"delivery note with lagerbuchenangebot", 14, jan5, angebot, 0},
        {"delivery note with lagerbuchenrechnung", 14, jan5, rechnung, 0},
        {"order by default", 11, jan5, standard, 0},
        {"order with lagerbuchenangebot", 11, jan5, angebot, -1},
        {"invoice by default", 13, jan5, standard, 0},
        {"invoice with lagerbuchenrechnung", 13, jan5, rechnung, -1},
        {"delivery note with keinlagerbuchen", 14, jan5, kein, 0},
        {"keinlagerbuchen beats lagerimmer", 14, QDate(2024, 11, 1), keinImmer, 0},
        {"production delivery with keinlagerbuchen", 214, QDate(2023, 1, 1), kein, 1},
        {"offer", 10, jan5, angebot, 0},
        {"credit note", 51, jan5, rechnung, 0},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(sales::lagerbuchungRichtung(f.kind, f.datum, jan5, f.schalter), f.richtung) << f.name;
}

TEST_P(OkTest, AFailingStockPostingLeavesEverythingAsBefore) {
    auto doc = formular(0, 14, {{s("auf_cbetreff"), s("Halle 3")}});
    lagerposition(doc->aufnid);
    auto scheitern = [this](bool an) {
        if (db->engine() == db::Engine::SQLite) {
            db->exec(an ? s("CREATE TRIGGER fail_lag BEFORE INSERT ON lagerbewegungen BEGIN SELECT RAISE(ABORT, 'eingespielter Fehler'); END")
                        : s("DROP TRIGGER fail_lag"));
        } else if (an) {
            db->exec(s("CREATE OR REPLACE FUNCTION fail_lag() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION 'eingespielter Fehler'; END $$ "
                       "LANGUAGE plpgsql"));
            db->exec(s("CREATE TRIGGER fail_lag BEFORE INSERT ON lagerbewegungen FOR EACH ROW EXECUTE FUNCTION fail_lag()"));
        } else {
            db->exec(s("DROP TRIGGER fail_lag ON lagerbewegungen"));
        }
    };
    scheitern(true);
    messages.answerMessage(ResultYes);
    EXPECT_FALSE(ok(*doc));
    scheitern(false);
    EXPECT_EQ(messages.shown().back().text, s("Die Lagerbuchungen des Belegs wurden nicht durchgeführt."));
    EXPECT_FALSE(verborgen);
    EXPECT_EQ(counter(s("AU")), 0) << "no number used";
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM \"auftrag\"")), 0);
    EXPECT_EQ(bewegungen(), 0);
    EXPECT_EQ(bestand(), s("10.00"));
    EXPECT_EQ(doc->stand.nid, 0);
    EXPECT_FALSE(doc->stand.lsaved);
    EXPECT_TRUE(doc->session().hasPendingChanges()) << "the buffers keep the document";
    EXPECT_EQ(doc->auftrag().value(s("auf_cbetreff")).toString().trimmed(), s("Halle 3"));

    // Once the fault is gone the same form closes with the first number.
    messages.answerMessage(ResultYes);
    EXPECT_TRUE(ok(*doc));
    EXPECT_EQ(nummer(doc->aufnid), s("AU-0001"));
    EXPECT_EQ(bestand(), s("7.00"));
    EXPECT_EQ(bewegungen(), 1);
}

TEST_P(OkTest, APositionChangedOnAnotherWorkstationIsReportedNotOverwritten) {
    const qint64 id = dokument(14, {{s("auf_cfaufnr"), s("L-7")}});
    const qint64 pos = lagerposition(id);
    auto doc = formular(id);
    db::Cursor& p = doc->cursor(sales::SalesDocument::kPositionen);
    ASSERT_TRUE(p.locateById(pos));
    p.setValue(s("adt_nmenge"), db::Value(5));
    auto zweiter = connect();
    auto fremd = session(zweiter.get());
    fremd->updateWhere(s("auftragdetail"), {{s("adt_nmenge"), 4}}, s("\"adt_nid\" = ?"), {pos});

    EXPECT_FALSE(ok(*doc));
    EXPECT_EQ(messages.shown().back().text,
              s("Der Beleg wurde inzwischen von einem anderen Benutzer geändert. Bitte laden Sie ihn neu; Ihre Änderungen bleiben erhalten."));
    EXPECT_EQ(amount("auftragdetail", "adt_nmenge", "adt_nid", pos), s("4.00"));
    EXPECT_TRUE(p.hasPendingChanges());
    ASSERT_TRUE(p.locateById(pos));
    EXPECT_EQ(p.value(s("adt_nmenge")).toInt(), 5);
    EXPECT_EQ(bewegungen(), 0);
    EXPECT_TRUE(kapa.empty());
}

TEST_P(OkTest, AnOrdersProspectBecomesACustomerWithANewNumber) {
    auto ordner = [this](const char* text, int art, const char* key) {
        return insert("kategorien", "kat_nid", {{s("kat_ntyp"), 1}, {s("kat_nart"), art}, {s("kat_ctext"), s(text)}, {s("kat_ckey"), s(key)}});
    };
    const qint64 interessenten = ordner(" Interessenten ", 6, "IN");
    const qint64 kunden = ordner("Kunden", 0, "KD");
    ordner("Lieferanten", 0, "LI");
    global("Interessent zu Kunde", "1");
    range(s("KD"), s("K-###"), 1, 999, 0);
    // K-001 is taken by another main address, so the draw goes on to K-002.
    insert("adresse", "adr_nid", {{s("adr_ckdnr"), s("K-001")}});
    auto abgelegt = [this](qint64 adr, qint64 kat) {
        return lebend("katzuordnung", "\"akt_nzuord\" = ? AND \"akt_nstatus\" = 1 AND \"akt_nkatid\" = ?", {adr, kat});
    };
    struct Fall {
        const char* name;
        bool nummernkreis;
        const char* kdnr;
    };
    for (const Fall& f : {Fall{"with a number range", true, "K-002"}, Fall{"range gives no number", false, "P-9"}}) {
        SCOPED_TRACE(f.name);
        if (!f.nummernkreis)
            db->exec(s("DELETE FROM \"nummern\" WHERE \"num_ckey\" = 'KD'"));
        const qint64 prospect = insert("adresse", "adr_nid", {{s("adr_ckdnr"), s("P-9")}});
        insert("katzuordnung", "akt_nid", {{s("akt_nzuord"), prospect}, {s("akt_nstatus"), 1}, {s("akt_nkatid"), interessenten}});
        auto doc = formular(0, 11, {{s("auf_nadrid"), prospect}});
        ASSERT_TRUE(ok(*doc));
        EXPECT_EQ(abgelegt(prospect, interessenten), 0);
        EXPECT_EQ(abgelegt(prospect, kunden), 1);
        EXPECT_EQ(field("adresse", "adr_ckdnr", "adr_nid", prospect).toString().trimmed(), s(f.kdnr));
    }
    // Without the suppliers folder the address stays where it is, and OK goes on.
    db->exec(s("DELETE FROM \"kategorien\" WHERE \"kat_ctext\" = 'Lieferanten'"));
    const qint64 prospect = insert("adresse", "adr_nid", {{s("adr_ckdnr"), s("P-10")}});
    insert("katzuordnung", "akt_nid", {{s("akt_nzuord"), prospect}, {s("akt_nstatus"), 1}, {s("akt_nkatid"), interessenten}});
    auto doc = formular(0, 11, {{s("auf_nadrid"), prospect}});
    EXPECT_TRUE(ok(*doc));
    EXPECT_EQ(messages.shown().back().text, s("Die Adresse kann nicht verschoben werden!\nBitte prüfen Sie die Ordnerstruktur in den Adressen!"));
    EXPECT_EQ(abgelegt(prospect, interessenten), 1);
}

TEST_P(OkTest, AFirstSaveWithoutANumberRangeNamesTheFolderAndWhereRangesAreKept) {
    db->exec(s("DELETE FROM \"nummern\""));
    insert("kategorien", "kat_nid", {{s("kat_ckey"), s("AU")}, {s("kat_ctext"), s("Metallbau")}, {s("kat_ntyp"), 11}});
    auto ohne = formular(0, 11, {});
    ASSERT_TRUE(ok(*ohne));
    EXPECT_TRUE(ohne->session().cursor(s(sales::SalesDocument::kAuftrag))->value(s("auf_cfaufnr")).toString().trimmed().isEmpty());
    EXPECT_TRUE(texte().contains(s("Für Belege im Ordner „Metallbau“ ist kein Nummernkreis angelegt; der Beleg wurde ohne Nummer "
                                   "gespeichert.\nNummernkreise legen Sie in den Eigenschaften des Ordners (Seite „Nummernkreis“) "
                                   "oder unter Extras › Nummernkreis anlegen an.")))
        << texte().join(u'\n').toStdString();
    // With a range nothing is said, and a stored document's next OK draws nothing.
    range(s("AU"), s("AU-####"), 1, 9999, 0);
    const qsizetype vorher = texte().size();
    auto mit = formular(0, 11, {});
    ASSERT_TRUE(ok(*mit));
    EXPECT_EQ(mit->session().cursor(s(sales::SalesDocument::kAuftrag))->value(s("auf_cfaufnr")).toString().trimmed(), s("AU-0001"));
    for (qsizetype i = vorher; i < texte().size(); ++i)
        EXPECT_FALSE(texte().at(i).contains(s("Nummernkreis"))) << texte().at(i).toStdString();
}

TEST_P(OkTest, AChangedDocumentUpdatesItsFamilyUpToItsOwnKindCode) {
    const qint64 angebot = dokument(10);
    const qint64 auftrag = dokument(11, {{s("auf_ndach"), angebot}});
    const qint64 lieferschein = dokument(14, {{s("auf_ndach"), auftrag}});
    const qint64 rechnung = dokument(13, {{s("auf_ndach"), lieferschein}});
    struct Fall {
        qint64 id;
        std::vector<Pruefung> erwartet;
    };
    const Fall faelle[] = {
        {rechnung, {{angebot, 0, 10, false}, {auftrag, 0, 11, false}, {rechnung, 0, 13, false}}},
        {lieferschein, {{angebot, 0, 10, false}, {auftrag, 0, 11, false}, {lieferschein, 0, 14, false}, {rechnung, 0, 13, false}}},
    };
    for (const Fall& f : faelle) {
        geprueft.clear();
        auto doc = formular(f.id);
        doc->changed = true;
        if (doc->nstatus == 14)
            messages.answerMessage(ResultNo);
        ASSERT_TRUE(ok(*doc));
        EXPECT_EQ(geprueft, f.erwartet) << f.id;
    }
    // Unchanged, the family is left alone.
    geprueft.clear();
    auto doc = formular(rechnung);
    ASSERT_TRUE(ok(*doc));
    EXPECT_TRUE(geprueft.empty());
}

TEST_P(OkTest, AnOrdersCheckFlagsReachItsCallOffsAndACheckedOrderSkipsTheLimit) {
    const qint64 rahmen = dokument(11, {{s("auf_lprueft"), true}, {s("auf_lpruefk"), true}});
    const qint64 abruf1 = dokument(11, {{s("auf_ndach"), rahmen}});
    const qint64 abruf2 = dokument(11, {{s("auf_ndach"), rahmen}, {s("auf_lprueft"), true}});
    const qint64 lieferung = dokument(14, {{s("auf_ndach"), rahmen}});
    auto doc = formular(rahmen);
    ASSERT_TRUE(ok(*doc));
    for (qint64 id : {abruf1, abruf2}) {
        EXPECT_TRUE(field("auftrag", "auf_lprueft", "auf_nid", id).toBool());
        EXPECT_TRUE(field("auftrag", "auf_lpruefk", "auf_nid", id).toBool());
    }
    EXPECT_FALSE(field("auftrag", "auf_lpruefk", "auf_nid", lieferung).toBool());
    EXPECT_TRUE(doc->stand.limit);
}

TEST_P(OkTest, AnInvoiceGivesTheCustomerItsNumberAsDebtorNumber) {
    global("kundedeb", "1");
    auto doc = formular(0, 13);
    ASSERT_TRUE(ok(*doc));
    EXPECT_EQ(field("adresse", "adr_cdeb", "adr_nid", kunde).toString().trimmed(), s("K-1"));

    global("debitorpruefen", "1");
    const qint64 ohne = insert("adresse", "adr_nid", {{s("adr_cmatch"), s("OHNE")}});
    auto zweite = formular(0, 51, {{s("auf_nadrid"), ohne}});
    ASSERT_TRUE(ok(*zweite));
    EXPECT_EQ(messages.shown().back().text, s("Adresse hat keine Debitor-Nummer"));
    EXPECT_EQ(messages.shown().back().title, s("Achtung"));
}

TEST_P(OkTest, ADoneOrderFreesItsReservedPurchaseStockAndAChangedOrderRecountsItsOrderStock) {
    global("freieslager", "1");
    const qint64 id = dokument(11, {{s("auf_lber"), true}});
    lagerposition(id, "3");
    const qint64 offen = insert("bestell", "bes_nid", {{s("bes_nstatus"), 0}, {s("bes_naufid"), id}});
    const qint64 geliefert = insert("bestell", "bes_nid", {{s("bes_nstatus"), 1}, {s("bes_naufid"), id}});
    const qint64 perKopf = insert("bestelldetails", "bdt_nid", {{s("bdt_nbesid"), offen}, {s("bdt_nbestand"), 5}});
    const qint64 perPosition = insert("bestelldetails", "bdt_nid", {{s("bdt_nbesid"), insert("bestell", "bes_nid", {{s("bes_nstatus"), 0}})},
                                                                     {s("bdt_naufid"), id}, {s("bdt_nbestand"), 2}});
    const qint64 fremd = insert("bestelldetails", "bdt_nid", {{s("bdt_nbesid"), offen}, {s("bdt_naufid"), id + 100}, {s("bdt_nbestand"), 4}});
    const qint64 alt = insert("bestelldetails", "bdt_nid", {{s("bdt_nbesid"), geliefert}, {s("bdt_nbestand"), 6}});
    auto doc = formular(id);
    doc->changed = true;
    ASSERT_TRUE(ok(*doc));
    EXPECT_EQ(messages.shown().front().text, s("Achtung: Bestand in den Bestellpositionen wird zurückgesetzt!\nWarnung: Lagerorte in den Bestellposition prüfen "));
    const std::pair<qint64, const char*> erwartet[] = {{perKopf, "0.00"}, {perPosition, "0.00"}, {fremd, "4.00"}, {alt, "6.00"}};
    for (const auto& [bdt, bestand] : erwartet)
        EXPECT_EQ(amount("bestelldetails", "bdt_nbestand", "bdt_nid", bdt), s(bestand)) << bdt;
    // the order is done: nothing of it is open any more
    EXPECT_EQ(amount("artikel", "art_naufbest", "art_nid", artikel), s("0.00"));
    db->exec(s("UPDATE \"auftrag\" SET \"auf_lber\" = ") + db->falseLiteral());
    auto offenerAuftrag = formular(id);
    offenerAuftrag->changed = true;
    ASSERT_TRUE(ok(*offenerAuftrag));
    EXPECT_EQ(amount("artikel", "art_naufbest", "art_nid", artikel), s("3.00"));
}

TEST_P(OkTest, TheDocumentFolderAndTheHandedOverAttachmentsFollowTheStoredDocument) {
    ASSERT_TRUE(frame::savetestsetting(s("Änderungen für Ordner"), s("1")));
    global("documentpath", folder.filePath(s("belege")).toUtf8().constData());
    QFile datei(folder.filePath(s("fax.pdf")));
    ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
    datei.close();
    std::vector<std::pair<qint64, QString>> abgelegt;
    ui::setArchiveFiler([&](qint64 id, const QString& file, int mode, QString*) {
        abgelegt.emplace_back(id, file + QString::number(mode));
        return true;
    });
    auto doc = formular(0, 11, {{s("auf_manhang"), datei.fileName() + s("\r\n") + folder.filePath(s("fehlt.pdf"))}});
    doc->lanhanguebernehmen = true;
    ASSERT_TRUE(ok(*doc));
    ui::setArchiveFiler({});
    const QString ordner = folder.filePath(s("belege/AU-0001"));
    EXPECT_TRUE(QDir(ordner).exists());
    EXPECT_EQ(QDir::fromNativeSeparators(field("auftrag", "auf_mordner", "auf_nid", doc->aufnid).toString().trimmed()), ordner);
    EXPECT_TRUE(field("auftrag", "auf_lanhang", "auf_nid", doc->aufnid).toBool());
    EXPECT_EQ(field("auftrag", "auf_nlplid", "auf_nid", doc->aufnid).toLongLong(), 0);

    // The workstation's sales stock place becomes the document's; without one the place stays.
    ASSERT_TRUE(frame::savesetting(s("lagerortvk"), QString::number(platz)));
    auto mitPlatz = formular(doc->aufnid);
    ASSERT_TRUE(ok(*mitPlatz));
    EXPECT_EQ(field("auftrag", "auf_nlplid", "auf_nid", doc->aufnid).toLongLong(), platz);
    ASSERT_TRUE(frame::savesetting(s("lagerortvk"), QString()));
    auto ohnePlatz = formular(doc->aufnid);
    ASSERT_TRUE(ok(*ohnePlatz));
    EXPECT_EQ(field("auftrag", "auf_nlplid", "auf_nid", doc->aufnid).toLongLong(), platz);
    ASSERT_EQ(abgelegt.size(), 1u);
    EXPECT_EQ(abgelegt.front().first, doc->aufnid);
    EXPECT_EQ(abgelegt.front().second, datei.fileName() + s("0"));
}

// Without an archive the handed-over attachments stay where they are: the document is stored,
// no box, and the status line says it once over two saves.
TEST_P(OkTest, WithoutAnArchiveTheHandedOverAttachmentsAreToldOnce) {
    ui::setArchiveFiler({});
    QFile datei(folder.filePath(s("mail.pdf")));
    ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
    datei.close();
    for (int mal = 0; mal < 2; ++mal) {
        auto doc = formular(0, 11, {{s("auf_manhang"), datei.fileName()}});
        doc->lanhanguebernehmen = true;
        const std::size_t vorher = messages.shown().size();
        ASSERT_TRUE(ok(*doc));
        EXPECT_GT(doc->aufnid, 0);
        for (std::size_t i = vorher; i < messages.shown().size(); ++i)
            EXPECT_FALSE(messages.shown()[i].text.contains(s("Archiv"))) << messages.shown()[i].text.toStdString();
    }
    EXPECT_EQ(status.filter(s("Archiv")), QStringList{s("Beim Speichern ausgelassen: Ablage der Anhänge im Archiv nicht verfügbar")});
}

INSTANTIATE_TEST_SUITE_P(Engines, OkTest, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
}  // namespace mivo
