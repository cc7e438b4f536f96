/*
 * Opens sales documents in many modes through belegOeffnen and checks the outcome, the buffered
 * rows and what the database holds afterwards. Each case of the large table prepares its data and
 * returns the call; the loop then opens the document with a counting lock callback and hands it to
 * the case's checks. The cases of one run share a database, number counters and settings, so the
 * loop resets the fixture's state, cases put back the settings they change, and those that save
 * stand last. Smaller tests cover the argument parsing, the choice of the VAT rate and the revenue
 * account.
 */
#include "tests/sales/documents/editor/DocumentTenant.h"

#include "frame/dialogs/MessageService.h"
#include "sales/documents/BelegSpeichern.h"
#include "sales/documents/Belegnummer.h"
#include "sales/documents/editor/BelegOeffnen.h"
#include "sales/documents/editor/UstSatzWahl.h"
#include "sales/positions/editor/PositionDienste.h"
#include "navigator/services/StartForm.h"

#include <functional>

namespace mivo {
namespace {

using sales::BelegAufruf;
using sales::BelegOeffnung;
using sales::SalesDocument;
using test::s;

// The helpers and fields are public because the case lambdas reach them through an Oeffnen
// reference. Protected members would be out of reach that way, even from within a TEST_P body.
class Oeffnen : public test::DocumentTenant {
protected:
    void SetUp() override {
        DocumentTenant::SetUp();
        ctx().nav = frame::NavContext{};
        // Stands in for the real lock: it counts the calls and returns whatever antwort holds at
        // that moment, so a case can still set the answer while preparing.
        sperre = [this](SalesDocument&) {
            ++gesperrt;
            return antwort;
        };
    }

public:
    int auftraege() { return count(s("SELECT COUNT(*) FROM \"auftrag\"")); }
    // An empty title matches any title. The search covers all dialogs in the list, and the loop
    // does not empty it between cases, so a text is proof for one case as long as no earlier case
    // shows it too.
    bool gezeigt(const QString& text, const QString& titel = {}) {
        for (const frame::ShownDialog& d : messages.shown())
            if (d.text == text && (titel.isEmpty() || d.title == titel))
                return true;
        return false;
    }
    QVariant feld(SalesDocument& doc, const char* f) { return wert(doc, SalesDocument::kAuftrag, f); }

    sales::BelegSperre sperre;
    // The first value says whether the opening may go on, the second whether it goes on read-only:
    // {false, false} makes it fail, {true, true} opens the document read-only. The default lets it
    // open for editing.
    sales::SperrAntwort antwort;
    int gesperrt = 0;
    int gewaehlt = 0;
    qint64 anderswo = 0;
    // This id and the two after it carry a value from a case's preparation to its checks, where
    // the local variable is gone. The loop does not reset them, so a case must write them before
    // it reads them.
    qint64 kontoId = 0;
    qint64 ziel = 0;
    qint64 ausland = 0;
    QStringList aufrufe;
};

// One opening: what is set up, the call, the outcome and what it left.
struct Fall {
    const char* name;
    // Runs before the SalesDocument exists. It may store documents; the loop counts them apart
    // from whatever the opening itself might store.
    std::function<BelegAufruf(Oeffnen&)> vorbereiten;
    BelegOeffnung ergebnis;
    std::function<void(Oeffnen&, SalesDocument&)> pruefen;
};

// Leaves nid at its default, which makes this a call for a new document.
BelegAufruf neu(int art, qint64 kunde = 0) {
    BelegAufruf a;
    a.nart = art;
    a.nadrid = kunde;
    return a;
}

// The kind stays 0 for a plain opening; -1 and -2 are passed here to select the special modes for
// an existing document.
BelegAufruf vorhanden(qint64 id, int art = 0) {
    BelegAufruf a;
    a.nid = id;
    a.nart = art;
    return a;
}

// A new document of the kind: its defaults in the buffer, nothing stored, the number a preview.
Fall neuerBeleg(int art, int kind) {
    // Both lambdas capture their number by value, since they are called long after this function
    // has returned. The key AU selects the number range that the preview is taken from.
    return {"neu", [art](Oeffnen& t) { t.ctx().nav.akt_ckey = s("AU"); return neu(art, t.kunde); }, BelegOeffnung::Offen,
            [kind](Oeffnen& t, SalesDocument& doc) {
                EXPECT_EQ(t.feld(doc, "auf_nstatus").toInt(), kind);
                EXPECT_EQ(doc.nstatus, kind);
                EXPECT_EQ(t.feld(doc, "auf_nust").toLongLong(), t.ust19);
                EXPECT_EQ(t.feld(doc, "auf_nadrid").toLongLong(), t.kunde);
                EXPECT_EQ(t.feld(doc, "auf_deing").toDate(), QDate::currentDate());
                EXPECT_EQ(t.feld(doc, "auf_dbudat").toDate(), QDate::currentDate());
                EXPECT_EQ(t.feld(doc, "auf_nbearb").toInt(), test::BelegTenant::kUser);
                EXPECT_EQ(t.feld(doc, "auf_nnkstatus").toInt(), 1);
                // The counter stands at 41, so the next number is 42, padded to the four places of
                // the mask AU-####.
                EXPECT_EQ(t.feld(doc, "auf_cfaufnr").toString().trimmed(), s("AU-0042"));
                EXPECT_EQ(t.feld(doc, "auf_laül").toBool(), false);
                EXPECT_EQ(t.feld(doc, "auf_nrgtyp").toInt(), kind == 13 ? 1 : 0);
                // An order gets its own previewed number as its project number; the other kinds
                // leave the field empty.
                EXPECT_EQ(t.feld(doc, "auf_cprojnr").toString().trimmed(), kind == 11 ? s("AU-0042") : QString());
                EXPECT_TRUE(doc.lneuerdatensatz);
                EXPECT_TRUE(doc.changed);
                EXPECT_TRUE(t.ctx().refresh.lneuereintrag);
                // A zero here marks a document that has no stored row yet. For an existing
                // document the same field equals aufnid.
                EXPECT_EQ(doc.stand.nid, 0);
                EXPECT_EQ(doc.aufnid, doc.auftrag().id());
                // The side row points to the document's id while both rows are still in the
                // buffer, so that the first save can store them as a matching pair.
                EXPECT_EQ(t.wert(doc, SalesDocument::kZusatz, "afz_naufid").toLongLong(), doc.aufnid);
                // The preview does not advance the counter; the buffer holds the row until the first save.
                EXPECT_EQ(t.counter(s("AU")), 41);
                EXPECT_EQ(t.auftraege(), 0);
                EXPECT_EQ(t.count(s("SELECT COUNT(*) FROM \"auftragzusatz\"")), 0);
                EXPECT_EQ(t.gesperrt, 1);
            }};
}

TEST_P(Oeffnen, EveryOpeningMode) {
    // The last argument is the counter's current value, so AU continues with 42 and the other two
    // start at 1. The masks matter as well: the Z places bring up the address picker, and the x is
    // replaced by the division the user enters.
    range(s("AU"), s("AU-####"), 1, 9999, 41);
    range(s("AZ"), s("ZZZZZ-####"), 1, 9999, 0);
    range(s("AX"), s("x-####"), 1, 9999, 0);
    // The order of the cases counts. The new documents expect the AU counter at 41 and an empty
    // side table, so they come before the cases that store a side row or save.
    std::vector<Fall> faelle{
        neuerBeleg(9, 9),
        neuerBeleg(10, 10),
        neuerBeleg(11, 11),
        neuerBeleg(13, 13),
        neuerBeleg(14, 14),
        neuerBeleg(51, 51),
        {"9013: labour-leasing invoice", [](Oeffnen& t) { return neu(9013, t.kunde); }, BelegOeffnung::Offen,
         [](Oeffnen& t, SalesDocument& doc) {
             // The kind of the call is split up: 9013 is stored as status 13 plus the flag
             // auf_laül, and ordnerTyp keeps the full 9013.
             EXPECT_EQ(t.feld(doc, "auf_nstatus").toInt(), 13);
             EXPECT_TRUE(t.feld(doc, "auf_laül").toBool());
             EXPECT_FALSE(t.feld(doc, "auf_lprod").toBool());
             EXPECT_EQ(doc.ordnerTyp, 9013);
         }},
        {"2011: production order", [](Oeffnen& t) { return neu(2011, t.kunde); }, BelegOeffnung::Offen,
         [](Oeffnen& t, SalesDocument& doc) {
             // Works like 9013: status 11 plus the production flag, here also set on the document
             // object itself.
             EXPECT_EQ(t.feld(doc, "auf_nstatus").toInt(), 11);
             EXPECT_TRUE(t.feld(doc, "auf_lprod").toBool());
             EXPECT_TRUE(doc.lprod);
             EXPECT_EQ(doc.ordnerTyp, 2011);
         }},
        {"-1: existing, counts as changed", [](Oeffnen& t) { return vorhanden(t.dokument(11), -1); }, BelegOeffnung::Offen,
         [](Oeffnen&, SalesDocument& doc) {
             // The document counts as changed although nobody has edited it, yet it is not treated
             // as new.
             EXPECT_TRUE(doc.changed);
             EXPECT_FALSE(doc.texteSeite);
             EXPECT_FALSE(doc.lneuerdatensatz);
         }},
        {"-2: texts page", [](Oeffnen& t) { return vorhanden(t.dokument(11), -2); }, BelegOeffnung::Offen,
         [](Oeffnen&, SalesDocument& doc) {
             EXPECT_TRUE(doc.changed);
             EXPECT_TRUE(doc.texteSeite);
         }},
        {"-2 with texte_abfragen",
         [](Oeffnen& t) {
             // With this setting on, mode -2 still marks the document as changed but no longer
             // goes to the texts page.
             frame::saveglobsetting(s("texte_abfragen"), s("1"));
             return vorhanden(t.dokument(11), -2);
         },
         BelegOeffnung::Offen,
         [](Oeffnen&, SalesDocument& doc) {
             EXPECT_TRUE(doc.changed);
             EXPECT_FALSE(doc.texteSeite);
             // Global settings outlive the case, and the loop does not touch them. Without this
             // reset later cases would run with the changed value.
             frame::saveglobsetting(s("texte_abfragen"), s("0"));
         }},
        {"existing", [](Oeffnen& t) { return vorhanden(t.dokument(10, {{s("auf_cbetreff"), s("Tore")}})); }, BelegOeffnung::Offen,
         [](Oeffnen& t, SalesDocument& doc) {
             EXPECT_EQ(t.feld(doc, "auf_cbetreff").toString().trimmed(), s("Tore"));
             EXPECT_EQ(doc.stand.nid, doc.aufnid);
             EXPECT_EQ(doc.stand.kdnr, s("10001"));
             EXPECT_FALSE(doc.changed);
             EXPECT_FALSE(doc.lneuerdatensatz);
             EXPECT_FALSE(doc.lreadonly);
             EXPECT_EQ(t.gesperrt, 1);
             EXPECT_EQ(doc.caption, s("A-100 Angebote"));
             EXPECT_EQ(doc.ordnerTyp, 10);
         }},
        {"not found",
         [](Oeffnen& t) {
             t.messages.answerMessage(frame::ResultOk);
             return vorhanden(999999);
         }, BelegOeffnung::Fehlgeschlagen,
         [](Oeffnen& t, SalesDocument&) {
             EXPECT_TRUE(t.gezeigt(s("nicht gefunden")));
             // The row is looked up before the lock is requested, so a missing document leaves no
             // lock behind.
             EXPECT_EQ(t.gesperrt, 0);
         }},
        {"3011 opens the labour-leasing form",
         [](Oeffnen& t) {
             const qint64 id = t.dokument(3011);
             // The stored kind alone decides here, as the call passes none. The handler notes the
             // id it receives, and the opening ends with Anderswo instead of showing this form.
             nav::registerEntryForm(s("auftrag_aül"), [&t](const nav::EntryFormCall& c) {
                 t.anderswo = c.args.value(0).toLongLong();
                 return true;
             });
             return vorhanden(id);
         },
         BelegOeffnung::Anderswo,
         [](Oeffnen& t, SalesDocument&) {
             // The handler refers to the fixture, so it is removed again before the fixture can go
             // away.
             nav::unregisterEntryForm(s("auftrag_aül"));
             EXPECT_GT(t.anderswo, 0);
             EXPECT_EQ(t.gesperrt, 0);
         }},
        {"Z mask, picker cancelled",
         [](Oeffnen& t) {
             t.ctx().nav.akt_ckey = s("AZ");
             // The call names no customer, which together with the Z mask leads to the picker. Its
             // -1 means cancelled: the document still opens, with address 0.
             sales::BelegformDienste d;
             d.adresseWaehlen = [&t](SalesDocument&) {
                 ++t.gewaehlt;
                 return qint64(-1);
             };
             sales::setBelegformDienste(d);
             return neu(11);
         },
         BelegOeffnung::Offen,
         [](Oeffnen& t, SalesDocument& doc) {
             EXPECT_EQ(t.gewaehlt, 1);
             EXPECT_EQ(t.feld(doc, "auf_nadrid").toLongLong(), 0);
         }},
        {"Z mask, picker chooses",
         [](Oeffnen& t) {
             t.ctx().nav.akt_ckey = s("AZ");
             sales::BelegformDienste d;
             d.adresseWaehlen = [&t](SalesDocument&) { return t.kunde; };
             sales::setBelegformDienste(d);
             return neu(11);
         },
         BelegOeffnung::Offen,
         [](Oeffnen& t, SalesDocument& doc) { EXPECT_EQ(t.feld(doc, "auf_nadrid").toLongLong(), t.kunde); }},
        {"Z mask without a picker",
         [](Oeffnen& t) {
             t.ctx().nav.akt_ckey = s("AZ");
             return neu(11);
         },
         BelegOeffnung::Offen,
         [](Oeffnen& t, SalesDocument& doc) {
             EXPECT_EQ(t.feld(doc, "auf_nadrid").toLongLong(), 0);
             // A missing service does not stop the opening; its name is noted in nichtVerfuegbar.
             EXPECT_TRUE(doc.nichtVerfuegbar.contains(s("Adressauswahl")));
         }},
        {"x mask asks for the division",
         [](Oeffnen& t) {
             t.ctx().nav.akt_ckey = s("AX");
             // The input is trimmed before use: " 2 " is stored as the text 2 and as the number 2,
             // and it takes the place of the x in the mask. With the counter at 0 this gives
             // 2-0001.
             t.messages.answerInput(s(" 2 "));
             return neu(10, t.kunde);
         },
         BelegOeffnung::Offen,
         [](Oeffnen& t, SalesDocument& doc) {
             EXPECT_EQ(t.feld(doc, "auf_csparte").toString(), s("2"));
             EXPECT_EQ(t.feld(doc, "auf_nsparte").toInt(), 2);
             EXPECT_EQ(t.feld(doc, "auf_cfaufnr").toString().trimmed(), s("2-0001"));
         }},
        {"blocked customer",
         [](Oeffnen& t) {
             t.messages.answerMessage(frame::ResultOk);
             // The reason from the address goes below the fixed text in the same dialog. The block
             // is a warning and the document still opens.
             const qint64 k = t.adresse("GESPERRT", {{s("adr_lsperre"), true}, {s("adr_msperre"), s("Zahlt nicht")}});
             return vorhanden(t.dokument(11, {{s("auf_nadrid"), k}}));
         },
         BelegOeffnung::Offen,
         [](Oeffnen& t, SalesDocument&) { EXPECT_TRUE(t.gezeigt(s("Kunde ist gesperrt\nZahlt nicht"), s("Sperre"))); }},
        {"read-only: no lock taken",
         [](Oeffnen& t) {
             t.ctx().nav.lreadonly = true;
             return vorhanden(t.dokument(11));
         },
         BelegOeffnung::Offen,
         [](Oeffnen& t, SalesDocument& doc) {
             EXPECT_TRUE(doc.lreadonly);
             EXPECT_TRUE(doc.llockfuncpos);
             EXPECT_EQ(t.gesperrt, 0);
         }},
        {"lockposfunc 1 opens for editing",
         [](Oeffnen& t) {
             // The setting overrides the navigator's read-only request: the flag is cleared in the
             // navigator too, and the lock is taken as in a normal opening.
             frame::saveglobsetting(s("lockposfunc"), s("1"));
             t.ctx().nav.lreadonly = true;
             return vorhanden(t.dokument(11));
         },
         BelegOeffnung::Offen,
         [](Oeffnen& t, SalesDocument& doc) {
             frame::saveglobsetting(s("lockposfunc"), s("0"));
             EXPECT_FALSE(doc.lreadonly);
             EXPECT_FALSE(doc.llockfuncpos);
             EXPECT_FALSE(t.ctx().nav.lreadonly);
             EXPECT_EQ(t.gesperrt, 1);
         }},
        {"lock refused",
         [](Oeffnen& t) {
             // The single counted call shows that the opening failed at the lock and not before
             // it.
             t.antwort = {false, false};
             return vorhanden(t.dokument(11));
         },
         BelegOeffnung::Fehlgeschlagen, [](Oeffnen& t, SalesDocument&) { EXPECT_EQ(t.gesperrt, 1); }},
        {"lock dialog opens read-only",
         [](Oeffnen& t) {
             t.antwort = {true, true};
             return vorhanden(t.dokument(11));
         },
         BelegOeffnung::Offen, [](Oeffnen&, SalesDocument& doc) { EXPECT_TRUE(doc.lreadonly); }},
        {"missing side row",
         [](Oeffnen& t) { return vorhanden(t.dokument(11)); }, BelegOeffnung::Offen,
         [](Oeffnen& t, SalesDocument& doc) {
             db::Cursor& z = doc.cursor(SalesDocument::kZusatz);
             EXPECT_EQ(z.rowCount(), 1);
             EXPECT_EQ(z.value(s("afz_naufid")).toInt(), doc.aufnid);
             // The added side row exists in the buffer alone. The count covers the whole table, so
             // this case has to come before the next one, which stores a side row.
             EXPECT_EQ(t.count(s("SELECT COUNT(*) FROM \"auftragzusatz\"")), 0);
         }},
        {"side row present",
         [](Oeffnen& t) {
             const qint64 id = t.dokument(11);
             t.insert("auftragzusatz", "afz_nid", {{s("afz_naufid"), id}});
             return vorhanden(id);
         },
         BelegOeffnung::Offen,
         [](Oeffnen&, SalesDocument& doc) {
             db::Cursor& z = doc.cursor(SalesDocument::kZusatz);
             EXPECT_EQ(z.rowCount(), 1);
             // A side row that was loaded must not look edited, or it would be written back
             // without need.
             EXPECT_FALSE(z.hasPendingChanges());
         }},
        {"technical contact named",
         [](Oeffnen& t) {
             // The parts are trimmed and joined with single spaces, and the result replaces the
             // old name: " Herr ", "Hans " and "Huber" become "Herr Hans Huber".
             const qint64 k = t.kontakt(t.kunde, " Herr ", "Hans ", "Huber");
             return vorhanden(t.dokument(11, {{s("auf_nadrid4"), k}, {s("auf_cansprech2"), s("alt")}}));
         },
         BelegOeffnung::Offen,
         [](Oeffnen& t, SalesDocument& doc) { EXPECT_EQ(t.feld(doc, "auf_cansprech2").toString().trimmed(), s("Herr Hans Huber")); }},
        {"deleted technical contact clears the name",
         [](Oeffnen& t) {
             const qint64 k = t.kontakt(t.kunde, "Frau", "Eva", "Weg");
             // The contact is marked as deleted while its row stays in the table, so the
             // document's reference still finds a row. The literal for true differs between the
             // engines.
             t.db->exec(s("UPDATE \"adresse\" SET \"row_deleted\" = %1 WHERE \"adr_nid\" = ?").arg(t.db->trueLiteral()), {k});
             return vorhanden(t.dokument(11, {{s("auf_nadrid4"), k}, {s("auf_cansprech2"), s("Frau Eva Weg")}}));
         },
         BelegOeffnung::Offen,
         [](Oeffnen& t, SalesDocument& doc) { EXPECT_EQ(t.feld(doc, "auf_cansprech2").toString().trimmed(), QString()); }},
        {"invoice gets invoice kind 1", [](Oeffnen& t) { return vorhanden(t.dokument(13)); }, BelegOeffnung::Offen,
         [](Oeffnen& t, SalesDocument& doc) { EXPECT_EQ(t.feld(doc, "auf_nrgtyp").toInt(), 1); }},
        {"final invoice keeps its kind", [](Oeffnen& t) { return vorhanden(t.dokument(13, {{s("auf_nrgtyp"), 2}})); },
         BelegOeffnung::Offen, [](Oeffnen& t, SalesDocument& doc) { EXPECT_EQ(t.feld(doc, "auf_nrgtyp").toInt(), 2); }},
        {"order's project number",
         [](Oeffnen& t) { return vorhanden(t.dokument(11, {{s("auf_cfaufnr"), s("AU-7")}, {s("auf_cprojnr"), s("P-1")}})); },
         BelegOeffnung::Offen,
         [](Oeffnen& t, SalesDocument& doc) { EXPECT_EQ(t.feld(doc, "auf_cprojnr").toString().trimmed(), s("AU-7")); }},
        {"existing without a VAT rate gets one with its account",
         [](Oeffnen& t) {
             // The document has no rate, so it gets the 19 percent one. That rate names the
             // account by its number 8400, whereas the document stores the id of the ledger row.
             const qint64 k = t.konto("8400");
             t.db->exec(s("UPDATE \"umsatzsteuer\" SET \"ums_cerlkto\" = '8400' WHERE \"ums_nid\" = ?"), {t.ust19});
             t.kontoId = k;
             return vorhanden(t.dokument(11, {{s("auf_nust"), 0}}));
         },
         BelegOeffnung::Offen,
         [](Oeffnen& t, SalesDocument& doc) {
             // The rate row is shared by all cases, so the account is taken out again.
             t.db->exec(s("UPDATE \"umsatzsteuer\" SET \"ums_cerlkto\" = '' WHERE \"ums_nid\" = ?"), {t.ust19});
             EXPECT_EQ(t.feld(doc, "auf_nust").toLongLong(), t.ust19);
             EXPECT_EQ(t.feld(doc, "auf_nkonid").toLongLong(), t.kontoId);
         }},
        {"gross open amount from the net one",
         [](Oeffnen& t) { return vorhanden(t.dokument(11, {{s("auf_nrestwert"), s("100.00")}})); }, BelegOeffnung::Offen,
         [](Oeffnen&, SalesDocument& doc) {
             // 100.00 net with 19 percent VAT gives 119.00. Comparing the decimal as text avoids
             // rounding through a double.
             EXPECT_EQ(doc.auftrag().value(s("auf_nrestwert2")).toDecimal().toString(2), s("119.00"));
         }},
        {"value clears the provisional value",
         [](Oeffnen& t) { return vorhanden(t.dokument(11, {{s("auf_nwert"), s("50.00")}, {s("auf_nvwert"), s("40.00")}})); },
         BelegOeffnung::Offen, [](Oeffnen& t, SalesDocument& doc) { EXPECT_EQ(t.feld(doc, "auf_nvwert").toDouble(), 0.0); }},
        {"quantity tiers only on inquiries and offers",
         [](Oeffnen& t) { return vorhanden(t.dokument(11, {{s("auf_lstaffel"), true}})); }, BelegOeffnung::Offen,
         [](Oeffnen& t, SalesDocument& doc) { EXPECT_FALSE(t.feld(doc, "auf_lstaffel").toBool()); }},
        {"customer services missing are named once",
         [](Oeffnen& t) { return neu(11, t.kunde); }, BelegOeffnung::Offen,
         [](Oeffnen&, SalesDocument& doc) {
             // The loop has removed all services, so each of these steps finds none. The count of
             // exactly one makes sure that a name is not listed twice.
             for (const char* was : {"Stammauftrag", "Zahlungsbedingungen", "Anschrift", "Textbausteine"})
                 EXPECT_EQ(doc.nichtVerfuegbar.count(s(was)), 1) << was;
         }},
        {"customer services, stock place, payment term, delivery addresses",
         [](Oeffnen& t) {
             t.settings->savesetting(s("lagerortvk"), s("5"));
             const qint64 k = t.adresse("LIEFERN", {{s("adr_nskoid1"), 33}});
             const qint64 ziel = t.adresse("ZIEL");
             t.insert("lieferans", "lia_nid", {{s("lia_nadrid"), k}, {s("lia_nliefid"), ziel}});
             t.ziel = ziel;
             sales::BelegformDienste d;
             // All four services write to one list, so the check covers their order as well as the
             // fact that each is called once. The payment term 33 comes from the customer's
             // address.
             d.skonto = [&t](SalesDocument&, qint64 sko) { t.aufrufe << s("skonto %1").arg(sko); };
             d.anschrift = [&t](SalesDocument&) { t.aufrufe << s("anschrift"); };
             d.texte = [&t](SalesDocument&) { t.aufrufe << s("texte"); };
             d.createstammauftrag = [&t](SalesDocument&) { t.aufrufe << s("stammauftrag"); };
             sales::setBelegformDienste(d);
             return neu(11, k);
         },
         BelegOeffnung::Offen,
         [](Oeffnen& t, SalesDocument& doc) {
             t.settings->savesetting(s("lagerortvk"), s("0"));
             EXPECT_EQ(t.aufrufe, (QStringList{s("stammauftrag"), s("skonto 33"), s("anschrift"), s("texte")}));
             EXPECT_TRUE(doc.nichtVerfuegbar.isEmpty());
             EXPECT_EQ(t.feld(doc, "auf_nlplid").toInt(), 5);
             EXPECT_EQ(t.feld(doc, "auf_nskonid").toInt(), 33);
             EXPECT_EQ(doc.lieferadressen, (QVector<qint64>{t.ziel}));
         }},
        {"production dates of the top-level positions",
         [](Oeffnen& t) {
             frame::savetestsetting(s("soldfertberechnen"), s("1"));
             const qint64 id = t.dokument(11, {{s("auf_lprod"), true}, {s("auf_dldate"), QDate(2026, 3, 1)}});
             // The first position has no date and takes the document's, 2026-03-01. The
             // sub-position 001.001 is skipped, and 002 keeps its own date, 2026-02-01. That makes
             // two calls for three positions.
             t.position(id, "1", "1", {{s("adt_npos"), s("001")}});
             t.position(id, "1", "1", {{s("adt_npos"), s("001.001")}});
             t.position(id, "1", "1", {{s("adt_npos"), s("002")}, {s("adt_dldate"), QDate(2026, 2, 1)}});
             sales::PositionDienste d;
             d.soldfertBerechnen = [&t](db::DataSession&, qint64, const QDate& termin) { t.aufrufe << termin.toString(Qt::ISODate); };
             sales::setPositionDienste(d);
             return vorhanden(id);
         },
         BelegOeffnung::Offen,
         [](Oeffnen& t, SalesDocument& doc) {
             frame::savetestsetting(s("soldfertberechnen"), s("0"));
             // The loop resets the form's services but not these, and this lambda would otherwise
             // stay registered for later cases.
             sales::setPositionDienste({});
             EXPECT_EQ(t.aufrufe, (QStringList{s("2026-03-01"), s("2026-02-01")}));
             EXPECT_TRUE(t.wert(doc, SalesDocument::kZusatz, "afz_lsoldfertberechnet").toBool());
         }},
        {"hand-over without the fax and mail service",
         [](Oeffnen& t) {
             t.messages.answerMessage(frame::ResultOk);
             // An entryId asks for a hand-over. Without a service to take it the opening fails
             // with a message, unlike the other missing services.
             BelegAufruf a = neu(11, t.kunde);
             a.entryId = s("E-1");
             return a;
         },
         BelegOeffnung::Fehlgeschlagen,
         [](Oeffnen& t, SalesDocument&) {
             EXPECT_TRUE(t.gezeigt(s("Die Übernahme von Fax und Mail ist nicht verfügbar.")));
         }},
        {"new with the settings' defaults",
         [](Oeffnen& t) {
             // These defaults replace the usual ones: the clerk becomes 9 instead of the logged-in
             // user, and the folder's text goes, trimmed, into the customer's order number.
             frame::saveglobsetting(s("ansprech10"), s("9"), s("Ansprechpartner"));
             frame::saveglobsetting(s("Materialzuschlag"), s("12.5"), s("Nachkalkulation"));
             frame::saveglobsetting(s("VK-Zuschlag"), s("3"), s("Nachkalkulation"));
             frame::saveglobsetting(s("OrdnerzuKundenBestellnummer"), s("1"));
             t.ordner("AU", " Müller Tore ");
             t.ctx().nav.akt_ckey = s("AU");
             t.ctx().nav.akt_nkosid = 4;
             return neu(10, t.kunde);
         },
         BelegOeffnung::Offen,
         [](Oeffnen& t, SalesDocument& doc) {
             // The settings live in two sections, so the reset picks the section by the start of
             // the key.
             for (const char* key : {"ansprech10", "Materialzuschlag", "VK-Zuschlag"})
                 frame::saveglobsetting(s(key), s("0"), QString::fromUtf8(key).startsWith(u"ans") ? s("Ansprechpartner") : s("Nachkalkulation"));
             frame::saveglobsetting(s("OrdnerzuKundenBestellnummer"), s("0"));
             EXPECT_EQ(t.feld(doc, "auf_nbearb").toInt(), 9);
             EXPECT_EQ(doc.auftrag().value(s("auf_nmatauf")).toDecimal().toString(2), s("12.50"));
             EXPECT_EQ(doc.auftrag().value(s("auf_nvkz")).toDecimal().toString(2), s("3.00"));
             EXPECT_EQ(t.feld(doc, "auf_ckonr").toString().trimmed(), s("Müller Tore"));
             EXPECT_EQ(t.feld(doc, "auf_nkosid").toInt(), 4);
             EXPECT_EQ(doc.caption, s("AU-0042 Angebote"));
         }},
        {"project opens the project form beside it",
         [](Oeffnen& t) {
             // The handler gets the document's id and the category 12 from the call. Unlike the
             // labour-leasing case, the document itself opens too, so the result is Offen.
             nav::registerEntryForm(s("projekt"), [&t](const nav::EntryFormCall& c) {
                 t.aufrufe << s("projekt %1 %2").arg(c.args.value(0).toLongLong()).arg(c.args.value(1).toLongLong());
                 return true;
             });
             BelegAufruf a = vorhanden(t.dokument(777));
             a.nkat = 12;
             return a;
         },
         BelegOeffnung::Offen,
         [](Oeffnen& t, SalesDocument& doc) {
             nav::unregisterEntryForm(s("projekt"));
             EXPECT_EQ(t.aufrufe, QStringList{s("projekt %1 12").arg(doc.aufnid)});
             EXPECT_TRUE(doc.projektformOeffnen);
         }},
        {"caption with the process number",
         [](Oeffnen& t) { return vorhanden(t.dokument(11, {{s("auf_cvorgang"), s("V-9 ")}})); }, BelegOeffnung::Offen,
         [](Oeffnen&, SalesDocument& doc) { EXPECT_EQ(doc.caption, s("A-100 Aufträge - Vorgang:V-9")); }},
        {"kind without a registry row keeps the caption empty",
         [](Oeffnen& t) { return vorhanden(t.dokument(114)); }, BelegOeffnung::Offen,
         [](Oeffnen&, SalesDocument& doc) { EXPECT_EQ(doc.caption, QString()); }},
        {"customer's VAT kind chooses the rate",
         [](Oeffnen& t) {
             // The customer carries VAT kind 2, so this rate is chosen in place of the 19 percent
             // one that new documents get otherwise.
             t.ausland = t.ust(2, QDate(2019, 1, 1), "0");
             const qint64 k = t.adresse("EXPORT", {{s("adr_numsart"), 2}});
             return neu(10, k);
         },
         BelegOeffnung::Offen,
         [](Oeffnen& t, SalesDocument& doc) { EXPECT_EQ(t.feld(doc, "auf_nust").toLongLong(), t.ausland); }},
        {"hand-over taken",
         [](Oeffnen& t) {
             sales::BelegformDienste d;
             d.tobit = [&t](SalesDocument&, const QString& entry) {
                 t.aufrufe << entry;
                 return true;
             };
             sales::setBelegformDienste(d);
             BelegAufruf a = neu(11, t.kunde);
             a.entryId = s("E-2");
             return a;
         },
         BelegOeffnung::Offen, [](Oeffnen& t, SalesDocument&) { EXPECT_EQ(t.aufrufe, QStringList{s("E-2")}); }},
        {"hand-over refused",
         [](Oeffnen& t) {
             sales::BelegformDienste d;
             // A refused hand-over ends the opening before the lock and requests that the form
             // quits.
             d.tobit = [](SalesDocument&, const QString&) { return false; };
             sales::setBelegformDienste(d);
             BelegAufruf a = neu(11, t.kunde);
             a.entryId = s("E-3");
             return a;
         },
         BelegOeffnung::Fehlgeschlagen,
         [](Oeffnen& t, SalesDocument&) {
             EXPECT_EQ(t.gesperrt, 0);
             EXPECT_TRUE(t.ctx().run.lquit);
             // The loop does not reset the run state, so the quit request is taken back here.
             t.ctx().run.lquit = false;
         }},
        {"offer keeps its quantity tiers",
         [](Oeffnen& t) { return vorhanden(t.dokument(10, {{s("auf_lstaffel"), true}})); }, BelegOeffnung::Offen,
         [](Oeffnen& t, SalesDocument& doc) { EXPECT_TRUE(t.feld(doc, "auf_lstaffel").toBool()); }},
        // These save: the counter moves from here on.
        {"new document: the first save draws the previewed number",
         [](Oeffnen& t) {
             t.ctx().nav.akt_ckey = s("AU");
             return neu(13, t.kunde);
         },
         BelegOeffnung::Offen,
         [](Oeffnen& t, SalesDocument& doc) {
             // The save draws the number itself: the counter goes from 41 to 42, which matches the
             // preview because nobody drew a number in between. The side row is stored in the same
             // call.
             ASSERT_TRUE(sales::speichern(doc.session(), doc.auftrag(), doc.stand));
             EXPECT_EQ(t.field("auftrag", "auf_cfaufnr", "auf_nid", doc.aufnid).toString().trimmed(), s("AU-0042"));
             EXPECT_EQ(t.field("auftragzusatz", "afz_naufid", "afz_naufid", doc.aufnid).toLongLong(), doc.aufnid);
             EXPECT_EQ(t.counter(s("AU")), 42);
         }},
        {"stored without a number: drawn by the next save",
         [](Oeffnen& t) {
             t.ctx().nav.akt_ckey = s("AU");
             return vorhanden(t.dokument(13, {{s("auf_cfaufnr"), s("")}}));
         },
         BelegOeffnung::Offen,
         [](Oeffnen& t, SalesDocument& doc) {
             // A stored document without a number shows a placeholder instead of a preview. The
             // counter is still at 42 from the case before and moves when the document is saved,
             // which then gives AU-0043.
             EXPECT_EQ(t.feld(doc, "auf_cfaufnr").toString().trimmed(), sales::kNeueNummer);
             EXPECT_EQ(t.counter(s("AU")), 42);
             ASSERT_TRUE(sales::speichern(doc.session(), doc.auftrag(), doc.stand));
             EXPECT_EQ(t.field("auftrag", "auf_cfaufnr", "auf_nid", doc.aufnid).toString().trimmed(), s("AU-0043"));
         }},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // Each case starts from the navigator's state of a fresh opening.
        ctx().nav = frame::NavContext{};
        ctx().refresh = frame::RefreshRequests{};
        antwort = {};
        gesperrt = 0;
        gewaehlt = 0;
        anderswo = 0;
        aufrufe.clear();
        // Services are removed before the preparation, so a case finds exactly those it registers
        // itself.
        sales::setBelegformDienste({});
        const int vorher = auftraege();
        // Problems pile up over the whole run, so each case compares with the number it started
        // with.
        const qsizetype probleme = messages.problems().size();
        const BelegAufruf a = f.vorbereiten(*this);
        // Documents stored by the preparation are set aside here. If a case prepares one document,
        // the difference must still be one after the opening.
        const int angelegt = auftraege() - vorher;
        SalesDocument doc(*db);
        const BelegOeffnung o = sales::belegOeffnen(doc, a, sperre);
        EXPECT_EQ(o, f.ergebnis);
        // Opening never stores a document.
        EXPECT_EQ(auftraege() - vorher, angelegt);
        f.pruefen(*this, doc);
        EXPECT_EQ(messages.problems().size(), probleme) << messages.problems().join(s("; ")).toStdString();
    }
}

TEST_P(Oeffnen, ArgumentsAreNumbersOrRefused) {
    struct Arg {
        QVariantList args;
        bool ok;
        qint64 nid, nkat;
        int nart;
        qint64 nadrid;
    };
    // Null, empty and absent arguments count as 0, and numbers given as text are converted: "7",
    // "", "11", "4" gives 7, 0, 11, 4. Text that is not a whole number, such as "abc" or "1,5",
    // refuses the entire call.
    const Arg faelle[] = {
        {{}, true, 0, 0, 0, 0},
        {{12, QVariant(), -2}, true, 12, 0, -2, 0},
        {{s("7"), s(""), s("11"), s("4")}, true, 7, 0, 11, 4},
        {{0, 3, 2011, 0, 0, s("E-9"), true}, true, 0, 3, 2011, 0},
        {{s("abc")}, false, 0, 0, 0, 0},
        {{1, 2, s("1,5")}, false, 0, 0, 0, 0},
    };
    for (const Arg& f : faelle) {
        SCOPED_TRACE(QVariant(f.args).toStringList().join(s(",")).toStdString());
        const auto a = sales::belegAufruf(f.args);
        // Must stop the test on a mismatch, since the lines below dereference the result.
        ASSERT_EQ(a.has_value(), f.ok);
        if (!f.ok)
            continue;
        EXPECT_EQ(a->nid, f.nid);
        EXPECT_EQ(a->nkat, f.nkat);
        EXPECT_EQ(a->nart, f.nart);
        EXPECT_EQ(a->nadrid, f.nadrid);
    }
    const auto mit = sales::belegAufruf({0, 3, 2011, 0, 0, s("E-9"), true});
    EXPECT_EQ(mit->entryId, s("E-9"));
    EXPECT_TRUE(mit->lNoCancelButton);
    // Both refusals said why.
    EXPECT_EQ(messages.shown().size(), 2u);
}


TEST_P(Oeffnen, VatRateChoice) {
    const QDate heute = QDate::currentDate();
    const QDate morgen = heute.addDays(1);
    // Kind 2 has three rates: 2010, 2020 and one starting tomorrow. The future one is left out,
    // and of the other two the later start wins.
    const qint64 a2010 = ust(2, QDate(2010, 1, 1), "16");
    const qint64 b2020 = ust(2, QDate(2020, 1, 1), "19");
    ust(2, morgen, "21");
    ust(3, QDate(2020, 1, 1), "7");
    // Same kind and same start date as the row before, so the row stored last has to win.
    const qint64 gleich = ust(3, QDate(2020, 1, 1), "7");
    ust(4, morgen, "5");
    const qint64 inland = ust(5, QDate(2010, 1, 1), "19");
    const qint64 neuer = ust(5, QDate(2021, 1, 1), "19");
    // Both rates of kind 5 lie in a folder named Inland. Unit 7 has the older rate in its VAT
    // folder, while the newer rate is filed there under another unit, or under unit 7 in a folder
    // of another type. Unit 7 therefore gets the older rate.
    ablegen(inland, ordner("U7", "Inland", 6, 7), 6);
    ablegen(neuer, ordner("U8", "Inland", 6, 8), 6);
    ablegen(neuer, ordner("U7b", "Inland", 0, 7), 0);  // not a VAT folder
    const qint64 k8400 = konto("8400");
    // The account number is stored with blanks around it and must still find ledger account 8400.
    const qint64 mitKonto = ust(6, QDate(2015, 1, 1), "19", " 8400 ");
    struct Fall {
        const char* name;
        int art;
        qint64 werk;
        const char* ordnerText;
        qint64 ust, konto;
    };
    // The folder text is trimmed before the comparison, as " Inland " shows. If the unit has no
    // folder of that name, or no unit is given, the search falls back to all rates of the kind and
    // finds the newer one.
    const Fall faelle[] = {
        {"kind 0 counts as 1", 0, 0, "", ust19, 0},
        {"latest valid-from not after today", 2, 0, "", b2020, 0},
        {"equal dates: the last one", 3, 0, "", gleich, 0},
        {"none valid yet", 4, 0, "", 0, 0},
        {"business unit's VAT folder", 5, 7, " Inland ", inland, 0},
        {"business unit without a matching folder: all rates", 5, 7, "Ausland", neuer, 0},
        {"no business unit: all rates", 5, 0, "Inland", neuer, 0},
        {"revenue account of the rate", 6, 0, "", mitKonto, k8400},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const sales::UstWahl w = sales::ustSatzWaehlen(*db, {f.art, f.werk, s(f.ordnerText), heute});
        EXPECT_EQ(w.ustId, f.ust);
        EXPECT_EQ(w.kontoId, f.konto);
    }
    (void)a2010;
}

TEST_P(Oeffnen, RevenueAccountByInvoiceKind) {
    const qint64 k8400 = konto("8400");
    const qint64 k8402 = konto("8402");
    const qint64 k8405 = konto("8405");
    // Kinds 2, 4 and 5 have accounts of their own in this rate; the others use the general account
    // 8400. No ledger row is created for 4711.
    const qint64 rate = insert("umsatzsteuer", "ums_nid",
                               {{s("ums_nart"), 1}, {s("ums_cerlkto"), s("8400")}, {s("ums_cerlkontoart2"), s("8402")},
                                {s("ums_cerlkontoart5"), s("8405")}, {s("ums_cerlkontoart4"), s("4711")}});
    const qint64 fremd = insert("umsatzsteuer", "ums_nid", {{s("ums_nart"), 1}, {s("ums_cerlkto"), s("9999")}});
    struct Fall {
        qint64 ust;
        int rgtyp;
        qint64 erwartet;
    };
    // The value 77 is the account passed in, and it comes back when none can be found. Kind 4
    // shows that an own account missing from the ledger does not fall back to the general one. A
    // rate id of 0 also leaves the account as it was.
    const Fall faelle[] = {
        {rate, 0, k8400}, {rate, 1, k8400}, {rate, 2, k8402}, {rate, 3, k8400}, {rate, 5, k8405},
        {rate, 4, 77},  // its own account is not in the ledger: unchanged
        {fremd, 0, 77},
        {0, 0, 77},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.rgtyp);
        EXPECT_EQ(sales::erloeskontoErmitteln(*db, f.ust, f.rgtyp, 77), f.erwartet);
    }
}

// Repeats every test of the fixture for each database engine that engines() returns.
INSTANTIATE_TEST_SUITE_P(Engines, Oeffnen, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
}  // namespace mivo
