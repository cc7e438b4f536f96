/*
 * Checks which print entries a user is offered for a type code, in what order and under what text.
 * A test seeds shipped definitions as semicolon-separated text with standard() and a tenant's own
 * ones with eigene(), reads them back with liste() and compares the texts joined by texte(). The
 * entries read are then passed to the functions that hide, rename and order them. Those functions
 * change the database, so the list is read again after them to see the effect. The result depends
 * on user, record and settings, so the cases vary one of these at a time.
 */
#include "DefinitionTenant.h"

#include "platform/db/Cursor.h"

namespace mivo::test {
namespace {

using sales::print::Druckeintrag;

// Adds nothing to the tenant. It gives the tests a suite name of their own, which the
// instantiation at the end binds to the engines.
class Druckliste : public DefinitionTenant {};

// Fields in order: id, type code, text, command, position, invoice kind, invoice sub-kind, needed
// files, edition flags, record kind, and a last one that stays 0 here. Row 2 has no m.nid in its
// command, row 3 has other edition flags, and row 4 writes M.NID in capitals to show that case
// does not matter.
const char* const kAngebote =
    "1;10;Angebot;REPORT FORM reports\\angebot FOR adt_naufid=m.nid TO PRINTER;10;0;0;;1111;0;0\n"
    "2;10;Angebotsliste;REPORT FORM reports\\angebot FOR akt_cfilter TO PRINTER;20;0;0;;1111;0;0\n"
    "3;10;Andere Edition;REPORT FORM reports\\angebot FOR adt_naufid=m.nid TO PRINTER;5;0;0;;0100;0;0\n"
    "4;10;Art zwei;REPORT FORM reports\\angebot FOR adt_naufid=M.NID TO PRINTER;30;0;0;;1111;2;0\n";

// With record 5 the shipped "Angebotsliste" drops out, since its command does not use m.nid.
// "Eigenes" has no m.nid either and stays, because own definitions skip that filter. Kind 0
// filters nothing, while kind 2 leaves "Art zwei" as the one shipped row.
TEST_P(Druckliste, RecordKindAndEditionFiltersApplyToShippedDefinitionsOnly) {
    standard(kAngebote);
    eigene(10, "Eigenes", 15, "REPORT FORM reports\\angebot");
    eigene(11, "Anderer Typ", 1, "REPORT FORM reports\\angebot");
    // Position 1 would put this row, like the one of type 11 above, at the front of the list if
    // the deletion or the type code were ignored.
    const qint64 geloescht = eigene(10, "Geloescht", 1, "REPORT FORM reports\\angebot");
    session()->deleteWhere(u8("uausdrucke"), u8("\"uau_nid\" = ?"), {geloescht});
    const struct {
        qint64 nid;
        int art;
        QStringList expected;
    } cases[] = {
        {0, 0, {u8("Angebot"), u8("Eigenes"), u8("Angebotsliste"), u8("Art zwei")}},
        {5, 0, {u8("Angebot"), u8("Eigenes"), u8("Art zwei")}},
        {5, 2, {u8("Eigenes"), u8("Art zwei")}},
    };
    for (const auto& c : cases) {
        // Folds record and kind into one number for the failure trace: record 5 with kind 2 shows
        // as 52.
        SCOPED_TRACE(c.nid * 10 + c.art);
        EXPECT_EQ(texte(liste(10, c.nid, kUser, c.art)), c.expected);
    }
    // Positions 10 and 15 put the shipped "Angebot" before "Eigenes", so index 1 is the own entry.
    const auto list = liste(10);
    EXPECT_TRUE(list.front().standard);
    EXPECT_FALSE(list.at(1).standard);
    EXPECT_TRUE(list.at(1).parameter.isEmpty());
}

// Arguments of order() are user, shipped id, own id and place, with 0 for the id that does not
// apply. User 0 stands for everybody. A place from these rows competes directly with the
// definitions' positions.
TEST_P(Druckliste, OrderRowsMixWithPositionsPerUser) {
    standard("1;10;A;REPORT FORM reports\\angebot;10;0;0;;1111;0;0\n"
             "2;10;B;REPORT FORM reports\\angebot;20;0;0;;1111;0;0\n"
             "3;10;C;REPORT FORM reports\\angebot;30;0;0;;1111;0;0\n");
    const qint64 d = eigene(10, "D", 25, "REPORT FORM reports\\angebot");
    order(kUser, 3, 0, 15);  // C between A and B for the user
    order(kUser, 0, d, 1);   // D first for the user
    order(0, 2, 0, 5);       // B first for everybody without an own row
    order(9, 2, 0, 40);      // user 9 puts B last
    // For kUser the places are D 1, B 5 (from the general row), A 10 and C 15. User 8 has no rows
    // and gets B 5, A 10, D 25, C 30. For user 9 the own row replaces the general one, so B moves
    // from 5 to 40, behind C.
    const struct {
        qint64 user;
        const char* expected;
    } cases[] = {
        {kUser, "D B A C"},
        {8, "B A D C"},
        {9, "A D C B"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.user);
        EXPECT_EQ(texte(liste(10, 0, c.user)).join(u8(" ")), u8(c.expected));
    }
    // With the order switched off every user sees the positions.
    ASSERT_TRUE(frame::savetestsetting(u8("Druckreihenfolge bei den Ausdrucken"), u8("1")));
    frame::globopttoarray();
    // Plain positions again: A 10, B 20, D 25, C 30. Neither the rows of kUser nor the general one
    // has an effect now.
    EXPECT_EQ(texte(liste(10, 0, kUser)).join(u8(" ")), u8("A B D C"));
}

TEST_P(Druckliste, SameIdInBothTablesKeepsSeparateSettingsAndOrder) {
    // The own row comes first because its id is given out on insert; the shipped definition can
    // then be built with the same number.
    const qint64 id = eigene(10, "Eigene Nummer", 20, "REPORT FORM reports\\angebot");
    // The temporary byte array lives until the end of this statement, so the pointer stays valid
    // for the whole call.
    standard(QStringLiteral("%1;10;Gleiche Nummer;REPORT FORM reports\\angebot;10;0;0;;1111;0;0\n").arg(id).toUtf8().constData());
    auto s = session();
    auto list = liste(10);
    ASSERT_EQ(list.size(), 2u);
    sales::print::umbenennen(*s, list[1], u8("Umbenannt"));
    sales::print::verstecken(*s, list[0]);
    // Position 10 makes list[0] the shipped entry and position 20 makes list[1] the own one. User
    // 8 no longer sees the hidden entry, while user 1 still gets it, marked by the prefix.
    EXPECT_EQ(texte(liste(10, 0, 8)), QStringList{u8("Umbenannt")});
    EXPECT_EQ(texte(liste(10, 0, 1)), (QStringList{u8("(Verstecken)Gleiche Nummer"), u8("Umbenannt")}));
    // Both settings rows carry the same number in this column. A lookup by the number alone would
    // mix the two entries up.
    EXPECT_EQ(db->scalar(u8("SELECT COUNT(*) FROM \"ausdruck_einstellungen\" WHERE \"aue_nausid\" = ?"), {id}).toInt(), 2);

    // Places are numbered from 1 in the sequence passed in: the own entry gets 1 and the shipped
    // one 2, although the shipped one is hidden.
    sales::print::reihenfolgeSpeichern(*s, kUser, {list[1], list[0]});
    EXPECT_EQ(texte(liste(10, 0, 1)).size(), 2);
    const auto ordered = liste(10, 0, kUser);
    ASSERT_EQ(ordered.size(), 1u);  // the hidden one is gone for the user
    EXPECT_FALSE(ordered[0].standard);
    // The order table keeps the two ids in separate columns, drf_nuauid for own and drf_nausid for
    // shipped definitions, so the equal numbers do not collide.
    EXPECT_EQ(db->scalar(u8("SELECT \"drf_norder\" FROM \"druckreihenfolge\" WHERE \"drf_nuauid\" = ?"), {id}).toInt(), 1);
    EXPECT_EQ(db->scalar(u8("SELECT \"drf_norder\" FROM \"druckreihenfolge\" WHERE \"drf_nausid\" = ?"), {id}).toInt(), 2);
    // Saving again places the rows anew instead of adding rows.
    sales::print::reihenfolgeSpeichern(*s, kUser, {list[0], list[1]});
    // Rows marked as deleted are left out of the count, so the check holds whether saving updates
    // the old rows or replaces them.
    EXPECT_EQ(db->scalar(u8("SELECT COUNT(*) FROM \"druckreihenfolge\" WHERE \"row_deleted\" = ?"), {false}).toInt(), 2);
    EXPECT_EQ(db->scalar(u8("SELECT \"drf_norder\" FROM \"druckreihenfolge\" WHERE \"drf_nausid\" = ?"), {id}).toInt(), 1);
}

TEST_P(Druckliste, HidingAndRenamingAreWrittenAtOnceAndUndone) {
    standard("1;10;Angebot;REPORT FORM reports\\angebot;10;0;0;;1111;0;0\n"
             "2;10;Liste;REPORT FORM reports\\angebot;20;0;0;;1111;0;0\n");
    auto s = session();
    auto list = liste(10, 0, 1);
    // The calls below change the entry passed to them as well as the database, so this copy has to
    // follow the changes from call to call.
    Druckeintrag angebot = list[0];

    sales::print::verstecken(*s, angebot);
    EXPECT_EQ(angebot.text, u8("(Verstecken)Angebot"));
    EXPECT_EQ(texte(liste(10, 0, kUser)), QStringList{u8("Liste")});
    EXPECT_EQ(texte(liste(10, 0, 1)), (QStringList{u8("(Verstecken)Angebot"), u8("Liste")}));

    // The same call undoes the hiding: it takes the prefix off when the entry already has it.
    sales::print::verstecken(*s, angebot);
    EXPECT_EQ(angebot.text, u8("Angebot"));
    // The settings row outlives the undo and holds the plain text again. The query has no
    // condition because this is the one row in the table.
    EXPECT_EQ(db->scalar(u8("SELECT \"aue_canzeigetext\" FROM \"ausdruck_einstellungen\"")).toString(), u8("Angebot"));
    EXPECT_EQ(texte(liste(10, 0, kUser)), (QStringList{u8("Angebot"), u8("Liste")}));

    sales::print::umbenennen(*s, angebot, u8("Offerte"));
    EXPECT_EQ(angebot.text, u8("Offerte"));
    EXPECT_EQ(texte(liste(10, 0, kUser)).first(), u8("Offerte"));
    // An empty name goes back to the definition's own text, "Angebot", and not to an empty entry.
    sales::print::umbenennen(*s, angebot, QString());  // the input box's cancel
    EXPECT_EQ(angebot.text, u8("Angebot"));
    EXPECT_EQ(texte(liste(10, 0, kUser)).first(), u8("Angebot"));
    // Two hidings and two renamings of the same entry have all gone into one row.
    EXPECT_EQ(db->scalar(u8("SELECT COUNT(*) FROM \"ausdruck_einstellungen\"")).toInt(), 1);

    // A renamed entry hidden later keeps its name behind the prefix.
    Druckeintrag liste2 = list[1];
    sales::print::umbenennen(*s, liste2, u8("Sammelliste"));
    sales::print::verstecken(*s, liste2);
    EXPECT_EQ(liste2.text, u8("(Verstecken)Sammelliste"));
}

// The sixth field is the invoice kind and the seventh the sub-kind; a row with kind 0 fits every
// invoice. An invoice of kind 0 is offered all rows. Kind 3 with sub-kind 1 drops "Abschlag",
// whose sub-kind is 0, and takes "Abschlag Teil". A missing side record counts as sub-kind 0.
TEST_P(Druckliste, InvoiceKindDecidesTheOfferedRows) {
    standard("1;13;Rechnung;REPORT FORM reports\\rechnung FOR adt_naufid=m.nid TO PRINTER;10;0;0;;1111;0;0\n"
             "2;13;Schlussrechnung;REPORT FORM reports\\rechnung FOR adt_naufid=m.nid TO PRINTER;20;2;0;;1111;0;0\n"
             "3;13;Abschlag;REPORT FORM reports\\rechnung FOR adt_naufid=m.nid TO PRINTER;30;3;0;;1111;0;0\n"
             "4;13;Abschlag Teil;REPORT FORM reports\\rechnung FOR adt_naufid=m.nid TO PRINTER;40;3;1;;1111;0;0\n");
    const struct {
        int art;
        int unterart;  // -1: no side record
        const char* expected;
    } cases[] = {
        {0, -1, "Rechnung|Schlussrechnung|Abschlag|Abschlag Teil"},
        {3, -1, "Rechnung|Abschlag"},
        {3, 0, "Rechnung|Abschlag"},
        {3, 1, "Rechnung|Abschlag Teil"},
        {2, -1, "Rechnung|Schlussrechnung"},
        {6, -1, "Rechnung"},
    };
    for (const auto& c : cases) {
        // The numbers stay distinct even with -1: kind 3 gives 29, 30 and 31.
        SCOPED_TRACE(c.art * 10 + c.unterart);
        const qint64 rg = insertKeyedRow(*db, u8("auftrag"), u8("auf_nid"), {{u8("auf_nstatus"), 13}, {u8("auf_nrgtyp"), c.art}});
        if (c.unterart >= 0)
            insertKeyedRow(*db, u8("auftragzusatz"), u8("afz_nid"), {{u8("afz_naufid"), rg}, {u8("afz_nrgtyp2"), c.unterart}});
        EXPECT_EQ(texte(liste(13, rg)).join(u8("|")), u8(c.expected));
    }
}

TEST_P(Druckliste, RightsAndMissingFilesRemoveEntriesUnlessSwitchedOff) {
    // The login name has to be set before the list is read: "packliste" has no file under its
    // plain name here and is found as packliste_acme.
    context->context().run.cfirmalogin = u8("acme");
    file(u8("reports/packliste_acme.report.json"));
    file(u8("vorlagen/da.txt"));
    standard("1;14;Lieferschein;REPORT FORM reports\\lieferschein FOR adt_naufid=m.nid TO PRINTER;10;0;0;;1111;0;0\n"
             "20;14;Gesperrt;REPORT FORM reports\\lieferschein;20;0;0;;1111;0;0\n"
             "3;14;Ohne Vorlage;REPORT FORM reports\\fehlt;30;0;0;;1111;0;0\n"
             "4;14;Firmenvariante;REPORT FORM reports\\packliste;40;0;0;;1111;0;0\n"
             "5;14;Datei fehlt;DO etwas;50;0;0;vorlagen\\fehlt.txt;1111;0;0\n"
             "6;14;Datei da;DO etwas;60;0;0;vorlagen\\da.txt|vorlagen\\fehlt.txt;1111;0;0\n");
    eigene(14, "Eigene ohne Vorlage", 70, "REPORT FORM", {{u8("parameter"), u8("reports\\nichtda")}});
    eigene(14, "Eigene mit Vorlage", 80, "REPORT FORM", {{u8("parameter"), u8("reports\\angebot")}});
    // The key of a right is "dr_" and the definition's id, so this blocks the row with id 20 and
    // leaves the others alone.
    deny(u8("dr_20"), 26);
    // "Datei da" stays because one of its two files separated by a bar exists. An own entry can
    // name its report in the parameter field instead of the command, and that report is checked
    // too.
    EXPECT_EQ(texte(liste(14)).join(u8("|")).toStdString(), "Lieferschein|Firmenvariante|Datei da|Eigene mit Vorlage");
    ASSERT_TRUE(frame::saveglobsetting(u8("einzelrecht_ausdruck"), u8("1")));
    frame::globopttoarray();
    // Six shipped and two own rows: the one setting lifts the check of rights and that of files.
    EXPECT_EQ(liste(14).size(), 8u);
}

TEST_P(Druckliste, ShippingRowsAndTemplatesFollowInvoicesAndDeliveryNotes) {
    standard("1;13;Rechnung;REPORT FORM reports\\rechnung;10;0;0;;1111;0;0\n"
             "2;20000;Versandetikett;REPORT FORM reports\\rechnung;5;0;0;;1111;0;0\n"
             "3;14;Lieferschein;REPORT FORM reports\\lieferschein;10;0;0;;1111;0;0\n");
    // Twenty own shipping rows at positions 100 to 19100, all behind the shipped rows at 5 and 10.
    for (int i = 0; i < 20000; i += 1000)
        eigene(20000, "Versand", 100 + i, "REPORT FORM reports\\rechnung");
    file(u8("vorlagen/Rechnungen/brief an kunde.docx"));
    file(u8("vorlagen/Rechnungen/o'brien.DOC"));
    file(u8("vorlagen/Rechnungen/notiz.txt"));
    file(u8("vorlagen/Versand/zoll.xlsx"));
    const auto rechnung = liste(13);
    // Indexes 0 and 1 are the shipped rows, 2 to 21 the own ones and 22 to 24 the templates. The
    // .txt file is not offered.
    ASSERT_EQ(rechnung.size(), 2u + 20u + 3u);
    EXPECT_EQ(rechnung[0].text, u8("Versandetikett"));
    EXPECT_EQ(rechnung[0].status, 20000);
    EXPECT_EQ(rechnung[1].text, u8("Rechnung"));
    const Druckeintrag& brief = rechnung[22];
    EXPECT_EQ(brief.text, u8("Brief An Kunde.docx"));
    // The command keeps the file name as it is on disk, while the shown text gets capital initials
    // and a small extension. The name is quoted with apostrophes, or with double quotes if it
    // contains an apostrophe, as with o'brien below.
    EXPECT_EQ(brief.befehl, u8("do office with 'vorlagen\\Rechnungen\\brief an kunde.docx',13"));
    EXPECT_EQ(brief.status, 13);
    EXPECT_EQ(brief.nid, 0);
    EXPECT_FALSE(brief.standard);
    // A template has id 0, so the key of its right is built from the file name instead.
    EXPECT_EQ(sales::print::rechteschluessel(brief), u8("dr_brief an kunde.docx"));
    EXPECT_EQ(rechnung[23].text, u8("O'brien.doc"));
    EXPECT_EQ(rechnung[23].befehl, u8("do office with \"vorlagen\\Rechnungen\\o'brien.DOC\",13"));
    // Files of the shipping folder carry type code 20000 in entry and command, although the list
    // was asked for 13.
    EXPECT_EQ(rechnung[24].befehl, u8("do office with 'vorlagen\\Versand\\zoll.xlsx',20000"));
    EXPECT_EQ(rechnung[24].status, 20000);

    // Delivery notes: the same shipping rows and folder, no invoice templates (no registry name).
    const auto lieferschein = liste(14);
    EXPECT_EQ(lieferschein.size(), 2u + 20u + 1u);
    EXPECT_EQ(lieferschein.back().text, u8("Zoll.xlsx"));
    // Templates take no display settings.
    auto s = session();
    // Hiding needs an entry it can change, and the list is const.
    Druckeintrag vorlage = rechnung[22];
    sales::print::verstecken(*s, vorlage);
    EXPECT_EQ(db->scalar(u8("SELECT COUNT(*) FROM \"ausdruck_einstellungen\"")).toInt(), 0);
}

TEST_P(Druckliste, StageEntriesAndTheComplaintPrintOfPositions) {
    auto stufe = [&](const char* bez, bool verfolgen) {
        return insertKeyedRow(*db, u8("fertigungsstufe"), u8("fer_nid"), {{u8("fer_cbez"), u8(bez)}, {u8("fer_lnachverfolgen"), verfolgen}});
    };
    const qint64 lasern = stufe("Lasern", true);
    stufe("Biegen", false);
    const qint64 pos = insertKeyedRow(*db, u8("auftragdetail"), u8("adt_nid"), {{u8("adt_npos"), u8("010")}});
    const qint64 reklamation = insertKeyedRow(*db, u8("auftragdetail"), u8("adt_nid"), {{u8("adt_npos"), u8("r-2")}});
    const char* const mit97 =
        "97;10011;Stufenliste;REPORT FORM reports\\angebot FOR m.nid=1 TO PRINTER;10;0;0;;1111;0;0\n"
        "178;10011;Reklamation;REPORT FORM reports\\angebot FOR m.nid=1 TO PRINTER;20;0;0;;1111;0;0\n";
    const char* const ohne97 = "178;10011;Reklamation;REPORT FORM reports\\angebot FOR m.nid=1 TO PRINTER;20;0;0;;1111;0;0\n";
    // With the switch on, each tracked stage adds an entry made of row 97's text, a space and the
    // stage name; "Biegen" is not tracked and adds none. Without row 97 the text in front is
    // empty, which leaves " Lasern". Row 178 appears for position "r-2" but not for "010".
    const struct {
        const char* definitions;
        bool schalter;
        qint64 position;
        const char* expected;
    } cases[] = {
        {mit97, false, pos, "Stufenliste"},
        {mit97, false, reklamation, "Stufenliste|Reklamation"},
        {mit97, true, pos, "Stufenliste|Stufenliste Lasern"},
        {ohne97, true, reklamation, "Reklamation| Lasern"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        // Every pass sets its definitions anew; the last case expects no "Stufenliste" left over
        // from the one before.
        standard(c.definitions);
        ASSERT_TRUE(frame::savetestsetting(u8("neueFertigungsstufen"), c.schalter ? u8("1") : u8("0")));
        frame::globopttoarray();
        const auto list = liste(10011, c.position);
        EXPECT_EQ(texte(list).join(u8("|")), u8(c.expected));
        if (c.schalter) {
            EXPECT_EQ(list.back().befehl, QStringLiteral("do fertigliste2 with m.nid,%1").arg(lasern));
            // The key keeps the 97 even in the case where no definition 97 exists.
            EXPECT_EQ(sales::print::rechteschluessel(list.back()), QStringLiteral("dr_97_%1").arg(lasern));
        }
    }
}

// Whether a type code has a print definition at all (the position editor offers "Drucken" by
// it): shipped ones of the running edition and live own ones count.
TEST_P(Druckliste, DefinitionPresentPerTypeCode) {
    standard("1;10011;Auftragsposition;REPORT FORM reports\\pos FOR m.nid TO PRINTER;10;0;0;;1111;0;0\n"
             "2;10010;Andere Edition;REPORT FORM reports\\pos TO PRINTER;10;0;0;;0000;0;0\n");
    eigene(10014, "Eigene LS-Position", 1, "REPORT FORM reports\\pos");
    const qint64 geloescht = eigene(10013, "Geloescht", 1, "REPORT FORM reports\\pos");
    auto s = session();
    s->deleteWhere(u8("uausdrucke"), u8("\"uau_nid\" = ?"), {geloescht});
    // 10011 counts by its shipped row and 10014 by an own one. 10010 fails on edition flags 0000,
    // 10013 on the deletion, and 10009 has no definition.
    const struct {
        int status;
        bool vorhanden;
    } faelle[] = {{10011, true}, {10014, true}, {10010, false}, {10013, false}, {10009, false}};
    for (const auto& f : faelle)
        EXPECT_EQ(sales::print::druckdefinitionVorhanden(*s, f.status), f.vorhanden) << f.status;
}

// Runs every test above once per engine, with the engine's name in the test name.
INSTANTIATE_TEST_SUITE_P(Engines, Druckliste, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
}  // namespace mivo::test
