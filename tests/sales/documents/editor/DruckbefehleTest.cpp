/*
 * Checks the print side of the sales document form: which buttons show, what the print dialog is
 * offered, and what the task, save, protocol, driver service and extra field commands do. The
 * fixture puts recorders in place of the print dialog, the entry forms and the task picker, so a
 * command runs through to the point where a window would open and leaves a line of text behind.
 * Tests store a document, open it with geoeffnet(), call the command and compare the recorded
 * lines, the messages and the database rows. The recorders are registered globally and write into
 * the fixture, so TearDown has to take them out again.
 */
#include "tests/sales/documents/editor/DocumentTenant.h"

#include "frame/core/AppContext.h"
#include "frame/core/AppEvents.h"
#include "frame/core/GlobalSettings.h"
#include "output/ReportRun.h"
#include "output/Druckdefinitionen.h"
#include "sales/print/Druckliste.h"
#include "sales/print/DrucklaufDaten.h"
#include "sales/documents/editor/Druckbefehle.h"
#include "sales/positions/editor/PositionDienste.h"
#include "navigator/services/StartForm.h"
#include "frame/nav/Subsystems.h"

#include <QDate>
#include <QSqlQuery>
#include <QTime>

#include <cstdlib>

namespace mivo {
namespace {

using sales::Druckknopf;
using test::s;

// Visibility and activity are two separate answers. A button hidden by the document kind is still
// expected to be active, as with printing on inquiries, while a read-only save button stays
// visible and is merely inactive.
TEST(Druckknoepfe, EachButtonByKindSettingsAndReadOnlyState) {
    // One row is a complete input for druckKnopf with its expected answer. The first four flags
    // are inputs and the last two are results.
    struct Fall {
        const char* name;
        Druckknopf knopf;
        int art;
        bool lagerAuftrag, lagerRechnung, lesend, lockfuncpos;
        bool sichtbar, aktiv;
    };
    using K = Druckknopf;
    const Fall faelle[] = {
        {"no print on inquiries", K::Drucken, 9, false, false, false, true, false, true},
        {"print on offers", K::Drucken, 10, false, false, true, true, true, true},
        {"driver service on orders", K::Fahrdienst, 11, false, false, true, true, true, true},
        {"no driver service on invoices", K::Fahrdienst, 13, false, false, false, true, false, true},
        {"save read-only", K::Speichern, 11, false, false, true, true, true, false},
        {"save read-only, position functions free", K::Speichern, 11, false, false, true, false, true, true},
        {"task always", K::Aufgabe, 51, false, false, true, true, true, true},
        {"protocol on delivery notes by default", K::Protokoll, 14, false, false, false, true, true, true},
        {"protocol not on orders by default", K::Protokoll, 11, false, false, false, true, false, true},
        {"protocol on orders posting stock", K::Protokoll, 11, true, false, false, true, true, true},
        {"protocol leaves delivery notes when invoices post", K::Protokoll, 14, false, true, false, true, false, true},
        {"protocol on invoices posting stock", K::Protokoll, 13, false, true, false, true, true, true},
        {"protocol never on offers", K::Protokoll, 10, true, true, false, true, false, true},
    };
    for (const Fall& f : faelle) {
        // Names the row in the failure output, since all rows share the same two expectations.
        SCOPED_TRACE(f.name);
        sales::Knopflage l;
        l.nstatus = f.art;
        l.lagerMitAuftrag = f.lagerAuftrag;
        l.lagerMitRechnung = f.lagerRechnung;
        l.lesend = f.lesend;
        l.llockfuncpos = f.lockfuncpos;
        const sales::Knopfzustand z = sales::druckKnopf(f.knopf, l);
        EXPECT_EQ(z.sichtbar, f.sichtbar);
        EXPECT_EQ(z.aktiv, f.aktiv);
    }
}

class Druckbefehle : public test::DocumentTenant {
protected:
    void SetUp() override {
        DocumentTenant::SetUp();
        // These tables are needed by the print, protocol and driver service commands and are not
        // among those DocumentTenant creates.
        test::createSchemaTables(*db, {"uausdrucke", "druckreihenfolge", "ausdruck_einstellungen", "lagerplatz", "fahrbericht"});
        // Definitions for one document name its id in their command.
        const QString einzeln = s("DRUCK(m.nid)");
        // Three of the six definitions share type code 2011, but "Produktionsliste" has a command
        // without m.nid. The tests print a single document, so they expect
        // "Produktionsauftrag,Laufkarte" for 2011, and the list definition must be left out.
        output::setzeStandarddefinitionen({{1, 11, s("Auftragsbestätigung"), einzeln, 10, 0, 0, {}, s("1111")},
                                                  {2, 13, s("Rechnung"), einzeln, 10, 1, 0, {}, s("1111")},
                                                  {3, 2011, s("Produktionsauftrag"), einzeln, 10, 0, 0, {}, s("1111")},
                                                  {4, 2011, s("Laufkarte"), einzeln, 20, 0, 0, {}, s("1111")},
                                                  {5, 9013, s("Stundennachweis"), einzeln, 10, 0, 0, {}, s("1111")},
                                                  {6, 2011, s("Produktionsliste"), s("LISTE()"), 30, 0, 0, {}, s("1111")}});
        sales::Druckdienste d;
        // Stands in for the print dialog. It builds the list of definitions from the same session
        // the dialog would get, then notes the arguments, the offered texts and the selection row
        // in one line, so a test can compare everything at once.
        d.ausdruck = [this](db::DataSession& session, int typ, const QString& order, qint64 nid) {
            sales::print::ListenAnfrage a;
            a.nstatus = typ;
            a.nstatus2 = typ;
            a.nid = nid;
            QStringList texte;
            for (const sales::print::Druckeintrag& e : sales::print::cursorerstellen(session, a))
                texte << e.text.trimmed();
            // The selection cursor is looked up, not created. If the command did not provide it,
            // the last part of the recorded line stays empty and the comparison fails instead of
            // crashing.
            const db::Cursor* erg = session.cursor(s("curerg"));
            QStringList zeile;
            if (erg)
                for (const char* f : {"auswahl", "interne_id", "interne_adrid", "interne_adrid2", "interne_aufid"})
                    zeile << erg->value(s(f)).toVariant().toString();
            drucke << s("%1|%2|%3|%4|%5").arg(typ).arg(order).arg(nid).arg(texte.join(u',')).arg(zeile.join(u','));
            // The type has to be noted while the dialog callback runs, because the command puts
            // the former value back before it returns.
            typWaehrend = frame::appContext().nav.akt_ntyp;
        };
        d.protokoll = [this](db::DataSession&) { ++protokolle; };
        sales::setDruckdienste(std::move(d));
        // One recorder serves all three forms. The name is captured as a pointer to a string
        // literal, which stays valid after the loop has ended.
        for (const char* form : {"aufgab", "fahrbericht", "aufzusatz"})
            nav::registerEntryForm(s(form), [this, form](const nav::EntryFormCall& call) {
                QStringList a;
                for (const QVariant& v : call.args)
                    a << v.toString();
                offen << s(form) + u'(' + a.join(u',') + u')';
                // Taken at the moment of opening, as a command may lift the read-only flag just
                // for the form and set it again afterwards.
                lesendBeimOeffnen = frame::appContext().nav.lreadonly;
                return true;
            });
        // Plays the task picker: it notes which document and type it was asked for and answers
        // with the id the test has scripted in aufgabeGewaehlt.
        nav::registerSubsystem(s("uwvl"), [this](const QVariantMap& args, QVariantMap& antwort) {
            offen << s("uwvl(%1,%2)").arg(args.value(s("id")).toString(), args.value(s("typ")).toString());
            antwort.insert(s("naufgab"), aufgabeGewaehlt);
            return true;
        });
    }
    // The callbacks capture this, so they have to be gone before the fixture is destroyed.
    // Otherwise a later test could call into a dead object.
    void TearDown() override {
        sales::setDruckdienste({});
        output::setzeStandarddefinitionen({});
        for (const char* form : {"aufgab", "fahrbericht", "aufzusatz"})
            nav::unregisterEntryForm(s(form));
        nav::registerSubsystem(s("uwvl"), {});
        sales::setPositionDienste({});
        DocumentTenant::TearDown();
    }

public:
    // Each entry of drucke reads "type|order|document id|definition texts|selection row". Each
    // entry of offen reads like a call, for example "aufgab(12)".
    QStringList drucke, offen;
    int typWaehrend = 0;
    int protokolle = 0;
    qint64 aufgabeGewaehlt = 0;
    // Starts as true, so a false seen by a test proves that a form was opened and found the flag
    // lifted.
    bool lesendBeimOeffnen = true;
};

// The type code picks the definitions offered: a production order lists those of 2011, a
// labour-leasing invoice those of 9013; the dialog gets the one-row selection of the document.
TEST_P(Druckbefehle, PrintOffersTheDefinitionsOfTheTypeCode) {
    // A second address beside the customer, so that the selection row shows which of its two
    // address fields takes which id.
    const qint64 partner = adresse("PARTNER");
    struct Fall {
        const char* name;
        int art;
        QVariantMap felder;
        int typ;
        const char* definitionen;
    };
    // The third row sets both marks on one document. With labour leasing winning, the code would
    // not be 2011 and the list would differ.
    const Fall faelle[] = {
        {"production order", 11, {{s("auf_lprod"), true}}, 2011, "Produktionsauftrag,Laufkarte"},
        {"labour-leasing invoice", 13, {{s("auf_laül"), true}}, 9013, "Stundennachweis"},
        {"production wins over labour leasing", 11, {{s("auf_lprod"), true}, {s("auf_laül"), true}}, 2011, "Produktionsauftrag,Laufkarte"},
        {"plain invoice", 13, {}, 13, "Rechnung"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // The fixture is shared by all rows of the table, so the record is emptied to make the
        // size check count one print.
        drucke.clear();
        QVariantMap felder = f.felder;
        felder.insert(s("auf_nadrid3"), partner);
        const qint64 auf = dokument(f.art, felder);
        auto doc = geoeffnet(auf);
        doc->akt_ckey = s("K%1").arg(f.art);
        // An arbitrary value that matches no type code in the table. Seeing it again after the
        // print proves that the former type was restored and not just left alone, since
        // typWaehrend shows the other value in between.
        ctx().nav.akt_ntyp = 4711;
        sales::drucken(*doc, {});
        ASSERT_EQ(drucke.size(), 1);
        // The order part is empty, hence the two bars in a row. With document 7, customer 1,
        // partner 2 and a production order the line is
        // "2011||7|Produktionsauftrag,Laufkarte|true,7,1,2,7".
        EXPECT_EQ(drucke.front(), s("%1||%2|%3|true,%2,%4,%5,%2").arg(f.typ).arg(auf).arg(s(f.definitionen)).arg(kunde).arg(partner));
        EXPECT_EQ(typWaehrend, f.typ);
        EXPECT_EQ(ctx().nav.akt_ntyp, 4711);
        EXPECT_EQ(ctx().nav.akt_ckey, s("K%1").arg(f.art));
        // Printing leaves the document marked as changed, although no save was supplied and
        // nothing was edited.
        EXPECT_TRUE(doc->changed);
    }
}

// A changed document has its delivered state re-checked before the print; a save that fails
// does not stop the print.
TEST_P(Druckbefehle, ChangedDocumentIsRecheckedAndAFailedSaveStillPrints) {
    QStringList geprueft;
    sales::PositionDienste p;
    // Records the call in place of the real check. The flag is written as a number, so true shows
    // up as 1.
    p.posPruefen = [&](db::DataSession&, qint64 auf, qint64 adt, int art, bool flag) {
        geprueft << s("%1,%2,%3,%4").arg(auf).arg(adt).arg(art).arg(flag);
    };
    sales::setPositionDienste(p);
    const qint64 auf = dokument(14);
    auto doc = geoeffnet(auf);
    doc->changed = true;
    sales::Befehlsumgebung u;
    u.speichern = [](sales::SalesDocument&) { return false; };
    sales::drucken(*doc, u);
    // The check runs once for the whole document: position 0, kind 14 and the flag set, for
    // example "7,0,14,1" for document 7.
    EXPECT_EQ(geprueft, QStringList{s("%1,0,14,1").arg(auf)});
    EXPECT_EQ(drucke.size(), 1);
    EXPECT_TRUE(doc->changed);
    // The mark has to be cleared by hand, because the first print left it set. The second print
    // then must not add another entry.
    doc->changed = false;
    sales::drucken(*doc, u);
    EXPECT_EQ(geprueft.size(), 1) << "an unchanged document is not re-checked";
}

// Without tasks the command stores one at once and opens it; with tasks the picker decides;
// the read-only flag is given back every time.
TEST_P(Druckbefehle, TaskIsCreatedAtOnceWithoutTasksOrChosenInThePicker) {
    const qint64 auf = dokument(11);
    auto doc = geoeffnet(auf);
    // Set on purpose, so that the recorder seeing false shows that the command lifts the flag for
    // the task form, and the later check shows that it is given back.
    ctx().nav.lreadonly = true;
    const QTime vorher = QTime::currentTime();
    const qint64 neu = sales::aufgabe(*doc);
    ASSERT_GT(neu, 0);
    EXPECT_EQ(offen, QStringList{s("aufgab(%1)").arg(neu)});
    EXPECT_FALSE(lesendBeimOeffnen);
    EXPECT_TRUE(ctx().nav.lreadonly);
    // Reads the stored task itself: it has to carry the document, its customer, today's date,
    // priority 2, type 0 and the current user in both user fields.
    QSqlQuery q = db->exec(s("SELECT \"auf_naufid\", \"auf_nadrid\", \"auf_ddate\", \"auf_nprio\", \"auf_ntyp\", \"auf_ctime\", "
                             "\"auf_nuser\", \"auf_nuser2\" FROM \"aufgaben\" WHERE \"auf_nid\" = ?"),
                           {neu});
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toLongLong(), auf);
    EXPECT_EQ(q.value(1).toLongLong(), kunde);
    EXPECT_EQ(q.value(2).toDate(), QDate::currentDate());
    EXPECT_EQ(q.value(3).toInt(), 2);
    EXPECT_EQ(q.value(4).toInt(), 0);
    const QTime zeit = QTime::fromString(q.value(5).toString().trimmed(), s("HH:mm"));
    EXPECT_TRUE(zeit.isValid()) << q.value(5).toString().toStdString();
    // The time is stored in whole minutes, so it can lie up to 59 seconds before the noted start.
    // Two minutes also leave room for a slow engine.
    EXPECT_LE(std::abs(zeit.secsTo(vorher)), 120);
    EXPECT_EQ(q.value(6).toInt(), kUser);
    EXPECT_EQ(q.value(7).toInt(), kUser);

    // Now the document has a task: the picker is asked; cancel opens nothing, a choice opens it.
    const int aufgaben = count(s("SELECT COUNT(*) FROM \"aufgaben\""));
    // Drops the entry of the first task form, so the next comparison sees the picker call alone.
    offen.clear();
    // The picker's answer for cancel. The command turns it into 0 and opens no form.
    aufgabeGewaehlt = -1;
    EXPECT_EQ(sales::aufgabe(*doc), 0);
    EXPECT_EQ(offen, QStringList{s("uwvl(%1,1)").arg(auf)});
    // The choice is handed through: the same id is returned, opened in the form and not stored a
    // second time, as the unchanged row count shows.
    aufgabeGewaehlt = neu;
    EXPECT_EQ(sales::aufgabe(*doc), neu);
    EXPECT_EQ(offen.back(), s("aufgab(%1)").arg(neu));
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM \"aufgaben\"")), aufgaben);
    EXPECT_TRUE(ctx().nav.lreadonly);
}

// Without the task editor the command writes no task, with or without tasks on the document,
// and says so in words.
TEST_P(Druckbefehle, TaskWithoutItsEditorWritesNothing) {
    // Two documents, because the command takes different ways with and without tasks. Neither may
    // get as far as storing a row or asking the picker.
    const qint64 ohne = dokument(11), mit = dokument(11);
    insert("aufgaben", "auf_nid", {{s("auf_naufid"), mit}});
    // Takes back what SetUp registered. TearDown unregisters the same form once more.
    nav::unregisterEntryForm(s("aufgab"));
    for (qint64 auf : {ohne, mit}) {
        SCOPED_TRACE(auf == ohne ? "ohne Aufgaben" : "mit Aufgaben");
        auto doc = geoeffnet(auf);
        const int aufgaben = count(s("SELECT COUNT(*) FROM \"aufgaben\""));
        offen.clear();
        EXPECT_EQ(sales::aufgabe(*doc), 0);
        EXPECT_EQ(count(s("SELECT COUNT(*) FROM \"aufgaben\"")), aufgaben);
        // The picker records into the same list, so an empty list rules out both the picker and
        // the form.
        EXPECT_TRUE(offen.isEmpty());
        // Has to be an ASSERT, because back() on an empty container is undefined.
        ASSERT_FALSE(messages.shown().empty());
        EXPECT_EQ(messages.shown().back().text, s("Die Aufgabenverwaltung ist noch nicht verfügbar."));
    }
}

// "Speichern" confirms a good save in the status line with the document's number; a failed save
// (told by the save) is not confirmed.
TEST_P(Druckbefehle, SaveButtonConfirmsAGoodSaveInTheStatusLine) {
    QStringList status;
    // The lambda holds a reference to the local list, so the connection must not outlive this
    // test. It is cut at the end of the test body.
    const auto verbindung = QObject::connect(&frame::appEvents(), &frame::AppEvents::statusTextChanged,
                                             [&](const QString& text) { status << text; });
    struct Fall {
        const char* name;
        const char* nummer;
        bool gelingt;
        QStringList erwartet;
    };
    // An empty number gives a sentence without the gap a blank number would leave. The failed row
    // expects no status text at all, as distinct from an empty one.
    const Fall faelle[] = {
        {"mit Nummer", "AU-7", true, {s("Der Beleg AU-7 wurde gespeichert.")}},
        {"ohne Nummer", "", true, {s("Der Beleg wurde gespeichert.")}},
        {"misslungen", "AU-8", false, {}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        status.clear();
        // An empty number counts as given, so dokument() does not replace it with its default.
        auto doc = geoeffnet(dokument(11, {{s("auf_cfaufnr"), s(f.nummer)}}));
        sales::Befehlsumgebung u;
        const bool gelingt = f.gelingt;
        u.speichern = [gelingt](sales::SalesDocument&) { return gelingt; };
        EXPECT_EQ(sales::speichernKnopf(*doc, u), f.gelingt);
        EXPECT_EQ(status, f.erwartet);
    }
    QObject::disconnect(verbindung);
}

// The stock movements booked for the document's number, with article and place names where
// they exist, laid out by the shipped protocol layout.
TEST_P(Druckbefehle, ProtocolListsTheDocumentsMovementsAndPrintsThem) {
    const qint64 schraube = artikel("S-1", {{s("art_ckbez"), s("Schraube M8")}});
    const qint64 platz = insert("lagerplatz", "lpl_nid", {{s("lpl_cbez"), s("Regal 3")}});
    // The trailing blanks are deliberate. The movements below carry "LS-7" without them, and the
    // two still have to match.
    const qint64 auf = dokument(14, {{s("auf_cfaufnr"), s("LS-7  ")}});
    auto bewegung = [&](const char* nr, qint64 art, qint64 pl, const char* menge) {
        return insert("lagerbewegungen", "lag_nid",
                      {{s("lag_nlnr"), s(nr)}, {s("lag_nartid"), art}, {s("lag_nplatz"), pl}, {s("lag_nmenge"), s(menge)},
                       {s("lag_dldate"), QDate(2026, 3, 2)}});
    };
    // Three bookings, two of them for this document. "LS-70" begins with the same characters and
    // would slip in if the number were compared as a prefix.
    bewegung("LS-7", schraube, platz, "-4");
    bewegung("LS-7", 99999, 88888, "2");  // article and place gone
    bewegung("LS-70", schraube, platz, "1");
    auto doc = geoeffnet(auf);
    // The result is the number of movements found, and the protocol callback runs once for all of
    // them. The rows stay in the session as "curbericht", where the following checks read them.
    EXPECT_EQ(sales::protokoll(*doc, {}), 2);
    EXPECT_EQ(protokolle, 1);
    const db::Cursor& bericht = *doc->session().cursor(s("curbericht"));
    ASSERT_EQ(bericht.rowCount(), 2);
    EXPECT_EQ(bericht.value(0, bericht.fieldIndex(s("art_ckbez"))).toString().trimmed(), s("Schraube M8"));
    EXPECT_EQ(bericht.value(0, bericht.fieldIndex(s("lpl_cbez"))).toString().trimmed(), s("Regal 3"));
    // The movement whose article is gone is still listed, with an empty name. Dropping it would
    // hide a real booking.
    EXPECT_TRUE(bericht.value(1, bericht.fieldIndex(s("art_ckbez"))).toString().trimmed().isEmpty());
    EXPECT_GE(bericht.fieldIndex(s("lag_nbtdid")), 0) << "every field of the movements";

    // From here on the rows are laid out with the report from the source tree, so a field renamed
    // in the cursor but not in the layout shows up in this test.
    output::PrintContext druck;
    druck.programFolder = s(MIVO_SOURCE_DIR);
    const report::Rows zeilen = sales::print::cursorZeilen(bericht, s("curbericht"));
    output::ReportData daten;
    // Only the address is passed on, so zeilen has to live until the rendering is done.
    daten.rows = &zeilen;
    output::ReportArgs args;
    args.creport = sales::kProtokollReport;
    QString fehler;
    const std::optional<report::Document> seiten = output::renderPreview(druck, daten, args, fehler);
    ASSERT_TRUE(seiten) << fehler.toStdString();
    // Text is gathered over all pages, so the check does not depend on where a page breaks.
    QStringList text;
    for (const report::Page& p : seiten->pages)
        for (const report::TextRun& t : p.texts)
            text << t.text.trimmed();
    // The values are expected in their printed form: the quantity "-4" becomes "-4,000" and the
    // date 2026-03-02 becomes "02.03.2026". The last entry is the count of the listed rows.
    for (const char* erwartet : {"Lagerbewegungen LS-7", "Schraube M8", "Regal 3", "-4,000", "2,000", "02.03.2026", "2 Bewegungen"})
        EXPECT_TRUE(text.contains(s(erwartet))) << erwartet << "\n" << text.join(u'|').toStdString();
}

TEST_P(Druckbefehle, DriverServiceAndExtraFieldsOpenTheirFormsWithTheDocument) {
    // The place gets trailing blanks, like the texts of the order below, to show that the form
    // receives them trimmed.
    db->exec(s("UPDATE \"adresse\" SET \"adr_cort\" = ? WHERE \"adr_nid\" = ?"), {s("Bremen  "), kunde});
    const qint64 auf = dokument(11, {{s("auf_cfaufnr"), s("AU-9 ")}, {s("auf_mrans"), s(" Meyer\nBremen ")}, {s("auf_mans"), s("Lager Süd ")}});
    auto doc = geoeffnet(auf);
    sales::fahrdienst(*doc);
    const QString heute = QDate::currentDate().toString(Qt::ISODate);
    // The line break inside the address is kept and just the outer blanks go: " Meyer\nBremen "
    // arrives as "Meyer\nBremen". The place from the customer's address stands between the two
    // address texts.
    EXPECT_EQ(offen.back(), s("fahrbericht(0,0,%1,,0,%2,%3,AU-9,Meyer\nBremen,Bremen,Lager Süd)").arg(heute).arg(kunde).arg(auf));

    // No address row has this id. The user is told that the place is missing, yet the form still
    // opens, with its last three arguments empty.
    const qint64 ohneKunde = dokument(11, {{s("auf_nadrid"), 424242}});
    auto doc2 = geoeffnet(ohneKunde);
    sales::fahrdienst(*doc2);
    EXPECT_EQ(messages.shown().back().text, s("Kein Ort in der Adresse hinterlegt"));
    EXPECT_TRUE(offen.back().contains(s(",424242,%1,A-100,,,)").arg(ohneKunde))) << offen.back().toStdString();

    // An edit that is not stored yet. The form works on the database, so the command has to save
    // before opening it, and the field read back at the end shows that it did.
    doc->auftrag().setValue(s("auf_cbetreff"), s("neu"));
    EXPECT_TRUE(sales::zusatzfelder(*doc, {}));
    EXPECT_EQ(offen.back(), s("aufzusatz(%1)").arg(auf));
    EXPECT_EQ(field("auftrag", "auf_cbetreff", "auf_nid", auf).toString().trimmed(), s("neu")) << "saved before";
}

// Runs every TEST_P above once per database engine, each time with a fresh tenant. The button test
// needs no database and is a plain TEST.
INSTANTIATE_TEST_SUITE_P(Engines, Druckbefehle, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
}  // namespace mivo
