/*
 * Checks which captions, pages, markers and fields the document editor shows for each kind of
 * document, on every engine the suite is given. Most tests fill a BelegLage by hand and pass it to
 * setCaptions for the labels, entfernteBelegSeiten for the pages to take away, or belegAnsicht for
 * the whole view. The last test gets the BelegLage from an opened document through belegLage
 * instead. Tests that depend on settings store them before asking for the view.
 */
#include "tests/sales/documents/BelegTenant.h"

#include "platform/db/Cursor.h"
#include "sales/documents/editor/BelegAnsicht.h"
#include "sales/documents/editor/SalesDocument.h"

namespace mivo::test {
namespace {

using sales::BelegLage;

class BelegAnsichtTest : public BelegTenant {};

// One row of the table below: the name labels failures, art, rgtyp and abruf are the input, and
// the remaining members are expected results. The rows are filled by position, so a new member
// needs its value at the same place in each row.
struct Art {
    const char* name;
    int art;
    int rgtyp = 0;
    bool abruf = false;
    const char* nachfolger;  // null: no successor button
    const char* datum;
    const char* vorgaengerNr;
    const char* vorgaengerDatum;
    const char* frist;  // null: the deadline is hidden
    // Compared only when frist is set; rows with a hidden deadline leave it empty.
    const char* fristFeld;
    const char* liefertermin;
    const char* erledigt;
    int nbefore;
    // Pages that must stay, while ohne holds those that must go. A page in neither list is not
    // checked, so an empty list demands nothing.
    QStringList mit;
    QStringList ohne;
};

QStringList l(std::initializer_list<const char*> t) {
    QStringList r;
    for (const char* c : t)
        r << s(c);
    return r;
}

// Rows that differ in one input show what that input decides. With kind 11, abruf turns
// "Eingangsdatum" into "Beginn-Termin" and "Liefertermin" into "End-Termin"; with kind 13, going
// from rgtyp 1 to 2 keeps the page "Bürgschaft".
TEST_P(BelegAnsichtTest, EveryKindShowsItsLabelsAndKeepsOnlyItsPages) {
    const std::vector<Art> arten = {
        {"Anfrage", 9, 0, false, "Angebot", "Anfrage erfasst am", "Vorgänger:", "Datum", "Abgabefrist ", "auf_dadatum",
         "Liefertermin", "erledigt", 9, l({"Logikal", "Grobplanung", "Aktivitäten", "Ordner"}),
         l({"Quoten", "Feinplanung", "Versand", "Bürgschaft", "Quot. Aufträge", "Bestellungen"})},
        {"Angebot", 10, 0, false, "Auftrag", "Angebotsdatum", "Anfrage-Nr.", "Anfrage erfasst am", "Abgabefrist ",
         "auf_dadatum", "Liefertermin", "Auftrag erstellt", 9, l({"Logikal", "Grobplanung", "Bestellungen"}),
         l({"Quoten", "Feinplanung", "Versand"})},
        {"Auftrag", 11, 0, false, "Lieferschein", "Eingangsdatum", "Angebots-Nr.", "Angebot erfasst am", "Bestelltermin",
         "auf_dadatum", "Liefertermin", "erledigt", 10, l({"Quoten", "Feinplanung", "Grobplanung", "Logikal", "Bestellungen"}),
         l({"Versand", "Quot. Aufträge", "Bürgschaft"})},
        {"Abrufauftrag", 11, 0, true, "Lieferschein", "Beginn-Termin", "Angebots-Nr.", "Angebot erfasst am",
         "Bestelltermin", "auf_dadatum", "End-Termin", "erledigt", 10, l({"Quoten"}), {}},
        {"Beschichtung", 114, 0, false, "Lieferschein", "Versendedatum", "Auftrag-Nr.", "Auftrags-Datum", nullptr, "",
         "Liefertermin", "Von Beschichtung zurück", 11, l({"Grobplanung"}), l({"Quoten", "Versand", "Logikal"})},
        {"Lieferschein", 14, 0, false, "Rechnung", "LS-Datum", "Auftrags-Nr.", "Auftrag erfasst am", nullptr, "",
         "Liefertermin", "Rechnung erstellt", 11, l({"Versand"}), l({"Grobplanung", "Logikal", "Quoten", "Bestellungen"})},
        {"Rechnung", 13, 1, false, "Gutschrift", "Rechnungsdatum", "Vorgänger:", "Datum", "Mahnstufe", "auf_nmahn",
         "Liefertermin", "komplett bezahlt", 14, l({"Versand", "Quot. Aufträge"}), l({"Bürgschaft", "Grobplanung"})},
        {"Schlussrechnung", 13, 2, false, "Gutschrift", "Rechnungsdatum", "Vorgänger:", "Datum", "Mahnstufe", "auf_nmahn",
         "Liefertermin", "komplett bezahlt", 14, l({"Bürgschaft", "Versand"}), {}},
        {"Gutschrift", 51, 0, false, nullptr, "Gutschriftdatum", "Rechnung-Nr.", "Rechnung-Datum", nullptr, "",
         "Liefertermin", "erledigt", 0, {}, l({"Versand", "Grobplanung", "Bürgschaft", "Logikal"})},
        {"Wiederkehrend", 53, 0, false, "Rechnung", "Erstellt am", "Vorgänger:", "zuletzt ausgeführt am", nullptr, "",
         "Nächste Ausführung", "Erledigt", 0, {}, {}},
    };
    for (const Art& a : arten) {
        SCOPED_TRACE(a.name);
        // A fresh object for each row, so nothing set for one kind carries over to the next.
        BelegLage lage;
        lage.nstatus = a.art;
        lage.nrgtyp = a.rgtyp;
        lage.abruf = a.abruf;
        const sales::BelegBeschriftung b = sales::setCaptions(lage);
        // Visibility is checked for every row, the caption only where a button is expected; the
        // credit note, kind 51, is the row without one.
        EXPECT_EQ(b.nachfolgerSichtbar, a.nachfolger != nullptr);
        if (a.nachfolger) {
            EXPECT_EQ(b.nachfolger, s(a.nachfolger));
        }
        EXPECT_EQ(b.datum, s(a.datum));
        EXPECT_EQ(b.vorgaengerNr, s(a.vorgaengerNr));
        EXPECT_EQ(b.vorgaengerDatum, s(a.vorgaengerDatum));
        EXPECT_EQ(b.fristSichtbar, a.frist != nullptr);
        if (a.frist) {
            EXPECT_EQ(b.frist, s(a.frist));
            EXPECT_EQ(b.fristFeld, s(a.fristFeld));
        }
        EXPECT_EQ(b.liefertermin, s(a.liefertermin));
        EXPECT_EQ(b.erledigt, s(a.erledigt));
        EXPECT_EQ(b.nbefore, a.nbefore);
        EXPECT_EQ(b.angebotGueltigSichtbar, a.art == 9 || a.art == 10);

        // The result names the pages to remove, so a page that stays must be missing from it.
        const QStringList weg = sales::entfernteBelegSeiten(lage);
        for (const QString& seite : a.mit)
            EXPECT_FALSE(weg.contains(seite)) << seite.toStdString();
        for (const QString& seite : a.ohne)
            EXPECT_TRUE(weg.contains(seite)) << seite.toStdString();
        // No kind in the table may lose these pages.
        for (const char* immer : {"Daten", "Texte", "Konditionen", "Notizen", "Dokumente", "Vertreter", "GAEB", "Termine", "Bild"})
            EXPECT_FALSE(weg.contains(s(immer))) << immer;
        // What stays keeps the designed order.
        QStringList bleiben = sales::belegSeiten();
        // Starts from the full list and takes out the removed names, which leaves the remaining
        // pages in their original sequence.
        for (const QString& w : weg)
            bleiben.removeOne(w);
        EXPECT_EQ(bleiben.first(), s("Daten"));
        // The full list does not depend on the kind: it has 21 pages before anything is removed.
        EXPECT_EQ(sales::belegSeiten().size(), 21);
    }
}

// The recurring-invoice template hides its number, call-off and print controls; the packing
// slip has no successor, disabled position buttons and loses two tree columns.
TEST_P(BelegAnsichtTest, TemplateAndPackingSlipHideWhatTheyCannotUse) {
    BelegLage vorlage;
    vorlage.nstatus = 53;
    const sales::BelegBeschriftung v = sales::setCaptions(vorlage);
    EXPECT_FALSE(v.nummerSichtbar);
    EXPECT_FALSE(v.abrufSichtbar);
    EXPECT_FALSE(v.druckenSichtbar);
    EXPECT_FALSE(v.vorgaengerNrSichtbar);
    EXPECT_FALSE(v.vorgaengerBoxSichtbar);
    EXPECT_TRUE(v.positionsKnoepfeAktiv);

    BelegLage packzettel;
    packzettel.nstatus = 1414;
    const sales::BelegAnsicht p = sales::belegAnsicht(packzettel);
    EXPECT_FALSE(p.beschriftung.nachfolgerSichtbar);
    EXPECT_FALSE(p.beschriftung.positionsKnoepfeAktiv);
    // The higher index stands first. Removing column 6 leaves column 5 in place, whereas removing
    // 5 first would move the old 6 down to 5.
    EXPECT_EQ(p.entfernteBaumSpalten, (QVector<int>{6, 5}));
    EXPECT_TRUE(sales::belegAnsicht(vorlage).entfernteBaumSpalten.isEmpty());

    // 777 appears in no row of the table above and serves as a kind without captions of its own.
    BelegLage projekt;  // other kinds keep the designed captions
    projekt.nstatus = 777;
    const sales::BelegBeschriftung d = sales::setCaptions(projekt);
    EXPECT_EQ(d.nachfolger, s("Auftrag"));
    EXPECT_EQ(d.datum, s("Datum"));
    EXPECT_EQ(d.liefertermin, s("Liefertermin"));
    EXPECT_TRUE(d.positionsKnoepfeAktiv);
}

// Without the price right the activities, the post-costing and the folder go for every kind; the switch
// "Änderungen für Ordner" keeps the folder for offers, orders and burn orders only; a document
// without folders loses "Kategorien".
TEST_P(BelegAnsichtTest, PriceRightFolderSwitchAndEmptyFolderTreeRemovePages) {
    for (int art : {9, 10, 11, 13, 14, 51}) {
        SCOPED_TRACE(art);
        BelegLage lage;
        lage.nstatus = art;
        // The flag is negative: true means the user lacks the price right.
        lage.darfNichtPreis = true;
        const QStringList weg = sales::entfernteBelegSeiten(lage);
        EXPECT_TRUE(weg.contains(s("Aktivitäten")));
        EXPECT_TRUE(weg.contains(s("Nachkalkulation")));
        EXPECT_TRUE(weg.contains(s("Ordner")));
        // Neither the kind nor the price right touches this page; it depends on lage.kategorien,
        // which keeps its default here.
        EXPECT_FALSE(weg.contains(s("Kategorien")));
    }
    // Stored only after the first loop, which therefore ran without the switch. Kind 9 shows the
    // effect: it keeps "Ordner" in the table test above but loses it here.
    ASSERT_TRUE(frame::savetestsetting(s("Änderungen für Ordner"), s("1")));
    for (const auto& [art, ordner] : {std::pair{10, true}, std::pair{11, true}, std::pair{666, true}, std::pair{9, false},
                                      std::pair{13, false}, std::pair{14, false}}) {
        SCOPED_TRACE(art);
        BelegLage lage;
        lage.nstatus = art;
        // The second value of each pair says whether the page stays, hence the negation.
        EXPECT_EQ(!sales::entfernteBelegSeiten(lage).contains(s("Ordner")), ordner);
    }
    BelegLage ohneOrdner;
    ohneOrdner.nstatus = 11;
    ohneOrdner.kategorien = false;
    EXPECT_TRUE(sales::entfernteBelegSeiten(ohneOrdner).contains(s("Kategorien")));
}

// Markers show only with "T" for the document's kind; priority, NA and the done date follow
// their settings and kinds.
TEST_P(BelegAnsichtTest, MarkersPriorityAndFieldsFollowTheSettings) {
    // The key is made of the marker's number, the kind and the property, so x1_11 belongs to
    // kugeln[0] of an order, kind 11. A marker needs its own "sichtbar" entry; a label alone does
    // not show it.
    ASSERT_TRUE(frame::saveglobsetting(s("x1_11_langbezeichnung"), s("Geprüft"), s("Kugeln")));
    ASSERT_TRUE(frame::saveglobsetting(s("x1_11_sichtbar"), s("T"), s("Kugeln")));
    ASSERT_TRUE(frame::saveglobsetting(s("x2_11_langbezeichnung"), s("Versendet"), s("Kugeln")));  // not visible
    ASSERT_TRUE(frame::saveglobsetting(s("x3_11_sichtbar"), s("F"), s("Kugeln")));
    ASSERT_TRUE(frame::saveglobsetting(s("x4_11_sichtbar"), s("T"), s("Kugeln")));  // visible without a label
    BelegLage auftrag;
    auftrag.nstatus = 11;
    sales::BelegAnsicht a = sales::belegAnsicht(auftrag);
    EXPECT_TRUE(a.kugeln[0].sichtbar);
    EXPECT_EQ(a.kugeln[0].caption, s("Geprüft"));
    EXPECT_FALSE(a.kugeln[1].sichtbar);
    EXPECT_FALSE(a.kugeln[2].sichtbar);
    EXPECT_TRUE(a.kugeln[3].sichtbar);
    // Without a stored label the caption falls back to "frei" and the marker's number, counted
    // from 1: index 3 gives "frei4".
    EXPECT_EQ(a.kugeln[3].caption, s("frei4"));
    EXPECT_FALSE(a.kugeln[4].sichtbar);
    BelegLage angebot;
    angebot.nstatus = 10;
    // Kind 10 has no entries of its own, so what is stored for kind 11 does not reach it.
    EXPECT_FALSE(sales::belegAnsicht(angebot).kugeln[0].sichtbar) << "the settings are per kind";

    EXPECT_FALSE(a.prioritaetAuswahl);
    EXPECT_TRUE(a.naSichtbar);
    EXPECT_FALSE(a.erledigtAmSichtbar);
    ASSERT_TRUE(frame::saveglobsetting(s("ueberarbprio"), s("1")));
    ASSERT_TRUE(frame::saveglobsetting(s("Teilfertige Arbeiten nach erledigt"), s("1")));
    // The view has to be built again, since the earlier one keeps the values from before the two
    // settings were stored.
    a = sales::belegAnsicht(auftrag);
    EXPECT_TRUE(a.prioritaetAuswahl);
    EXPECT_TRUE(a.erledigtAmSichtbar);
    const sales::BelegAnsicht o = sales::belegAnsicht(angebot);
    EXPECT_TRUE(o.naSichtbar);
    // The setting is already on at this point, so it is the kind that hides the field.
    EXPECT_FALSE(o.erledigtAmSichtbar) << "orders only";
    BelegLage rechnung;
    rechnung.nstatus = 13;
    const sales::BelegAnsicht r = sales::belegAnsicht(rechnung);
    EXPECT_FALSE(r.naSichtbar);
    EXPECT_TRUE(r.zahlungenSichtbar);
    EXPECT_FALSE(a.zahlungenSichtbar);
}

// The document's own row decides kind, invoice kind and call-off; the login the price right.
TEST_P(BelegAnsichtTest, LageComesFromTheOpenedDocument) {
    // Type 2 and the call-off flag are stored in the row so that the values found in lage below
    // can only come from there.
    const qint64 auf = beleg(13, {{s("auf_nrgtyp"), 2}, {s("auf_labruf"), true}});
    sales::SalesDocument doc(*db);
    doc.session()
        .openTable(s("auftrag"), s(sales::SalesDocument::kAuftrag), db::OpenSpec::byKey(s("auf_nid"), auf))
        .first();
    // Set before belegLage is called, because the flag is taken over into the result at that
    // moment.
    frame::appContext().user.ldarfnichtpreis = true;
    const BelegLage lage = sales::belegLage(doc);
    EXPECT_EQ(lage.nstatus, 13);
    EXPECT_EQ(lage.nrgtyp, 2);
    EXPECT_TRUE(lage.abruf);
    EXPECT_TRUE(lage.darfNichtPreis);
    const QStringList weg = sales::entfernteBelegSeiten(lage);
    // Invoice type 2 keeps this page, as for "Schlussrechnung" in the table above, while the
    // missing price right removes the activities.
    EXPECT_FALSE(weg.contains(s("Bürgschaft")));
    EXPECT_TRUE(weg.contains(s("Aktivitäten")));
}

// Runs each test above once per entry of engines(), with the engine as part of the test's name.
INSTANTIATE_TEST_SUITE_P(Engines, BelegAnsichtTest, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
