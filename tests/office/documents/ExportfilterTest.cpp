// Export filters: the stored field table read whatever its root, the columns offered, the
// filters' buffer (kept only by saving or exporting), the export of chosen, renamed and
// reordered columns, and the main list with its details in blocks. On both engines.
#include "tests/office/documents/ExportTenant.h"

#include "office/documents/Exportfilter.h"
#include "office/documents/ExportfilterFelder.h"
#include "office/documents/Exportlauf.h"

namespace mivo {
namespace {

using test::s;
namespace od = office::documents;
using Z = test::Zelle;
using T = db::FieldType;

db::FieldMeta feld(const char* name, T typ, int breite = 0) { return {s(name), typ, breite, 0, {}, {}}; }

TEST(ExportfilterFelder, StoredTableReadWhateverItsRoot) {
    const od::Feldtabelle t = {{true, s("Nummer"), s("Nr. & Co <1>"), 2}, {false, s("Name"), s("Name"), 0}};
    QString fehler;
    EXPECT_EQ(od::feldtabelleLesen(od::feldtabelleXml(t), fehler).value().size(), 2);
    const auto zurueck = *od::feldtabelleLesen(od::feldtabelleXml(t), fehler);
    EXPECT_EQ(zurueck[0].neu, s("Nr. & Co <1>"));
    EXPECT_EQ(zurueck[0].sortierung, 2);
    EXPECT_FALSE(zurueck[1].auswahl);

    // An older text: another root, an inline schema, texts beyond 50 characters kept whole.
    const QString lang = QString(60, u'x');
    const QString alt = s("<?xml version=\"1.0\" encoding=\"Windows-1252\" standalone=\"yes\"?>\n<AlteDaten>"
                          "<xsd:schema xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" id=\"AlteDaten\"><xsd:element name=\"x\"/></xsd:schema>"
                          "<curfeldexport><auswahl>false</auswahl><bezeichnung_alt>%1</bezeichnung_alt>"
                          "<bezeichnung_neu>Neu</bezeichnung_neu><sortierung>3</sortierung></curfeldexport></AlteDaten>")
                            .arg(lang);
    const std::optional<od::Feldtabelle> gelesen = od::feldtabelleLesen(alt, fehler);
    ASSERT_TRUE(gelesen) << fehler.toStdString();
    ASSERT_EQ(gelesen->size(), 1);
    EXPECT_EQ((*gelesen)[0].alt, lang);
    EXPECT_EQ((*gelesen)[0].sortierung, 3);
    EXPECT_FALSE((*gelesen)[0].auswahl);

    EXPECT_FALSE(od::feldtabelleLesen(s("<a><curfeldexport>"), fehler));
    EXPECT_FALSE(fehler.isEmpty());
    EXPECT_TRUE(od::feldtabelleLesen(QString(), fehler).value().empty());
}

TEST(ExportfilterFelder, OfferedColumnsAndOrder) {
    od::ExcelTabelle data;
    data.spalten = {{s("cname"), T::Character, {}}, {s("interne_id"), T::Integer, {}}, {s("lgesperrt"), T::Logical, {}},
                    {s("P11"), T::Logical, {}}, {s("cort"), T::Character, {}}};
    // The first export: every offered column marked, in column order; logical ones but P11 only on request.
    od::Feldtabelle erst = od::feldtabelleAnbieten({}, data, false, {});
    QStringList alt;
    for (const od::Feldzeile& f : erst)
        alt << s("%1:%2:%3").arg(f.alt).arg(f.sortierung).arg(f.auswahl);
    EXPECT_EQ(alt, (QStringList{s("Cname:1:1"), s("P11:4:1"), s("Cort:5:1")}));
    EXPECT_EQ(od::feldtabelleAnbieten({}, data, true, {}).size(), 4);

    // A stored filter keeps its rows (also of a column that is gone); a new column comes marked
    // at its column number, flex fields after all columns.
    const od::Feldtabelle gespeichert = {{false, s("Cort"), s("Ort"), 1}, {true, s("Weg"), s("Weg"), 2}};
    const od::Feldtabelle spaeter = od::feldtabelleAnbieten(gespeichert, data, false, {s("Größe")});
    alt.clear();
    for (const od::Feldzeile& f : spaeter)
        alt << s("%1>%2:%3:%4").arg(f.alt, f.neu).arg(f.sortierung).arg(f.auswahl);
    EXPECT_EQ(alt, (QStringList{s("Cort>Ort:1:0"), s("Cname>Cname:1:1"), s("Weg>Weg:2:1"), s("P11>P11:4:1"), s("Größe>Größe:7:1")}));

    od::Feldtabelle t = spaeter;
    od::sortieren(t, {s("Größe"), s("P11"), s("Cname"), s("Cort"), s("Weg")});
    od::umnummerieren(t);
    alt.clear();
    for (const od::Feldzeile& f : t)
        alt << s("%1:%2").arg(f.alt).arg(f.sortierung);
    EXPECT_EQ(alt, (QStringList{s("Größe:1"), s("P11:2"), s("Cname:3"), s("Cort:0"), s("Weg:4")}));
}

// The list's own column names go out as words; a filter stored with the earlier header of such
// a column still names it, so no second row is offered for it.
TEST(ExportfilterFelder, OwnColumnNamesGoOutAsWordsAndStoredFiltersStillMatch) {
    od::ExcelTabelle data;
    data.spalten = {{s("Artikelnr_Lieferant"), T::Character, {}}, {s("EP_vormonat"), T::Numeric, {}}, {s("einheit2"), T::Character, {}},
                    {s("Preisänderung_am"), T::Date, {}},         {s("cname"), T::Character, {}}};
    QStringList koepfe;
    for (const od::ExcelSpalte& sp : data.spalten)
        koepfe << od::excelKopf(sp);
    EXPECT_EQ(koepfe, (QStringList{s("Artikelnr. Lieferant"), s("EP Vormonat"), s("Einheit 2"), s("Preisänderung am"), s("Cname")}));

    const od::Feldtabelle gespeichert = {{true, s("EP_vormonat"), s("Vormonat"), 1}};
    QStringList alt;
    for (const od::Feldzeile& f : od::feldtabelleAnbieten(gespeichert, data, false, {}))
        alt << f.alt;
    EXPECT_EQ(alt.count(s("EP Vormonat")), 0) << alt.join(s(" / ")).toStdString();
    EXPECT_EQ(alt.count(s("EP_vormonat")), 1);
    EXPECT_TRUE(od::excelKopfGleich(s("EP_vormonat"), s("EP Vormonat")));
    EXPECT_TRUE(od::excelKopfGleich(s("Tats_Liefertermin"), s("Tats. Liefertermin")));
    EXPECT_FALSE(od::excelKopfGleich(s("Bdt_cbez"), s("Bdt cbez"))) << "a field's header is compared as it stands";
}

TEST(ExportfilterFelder, MainListWithDetailsInBlocks) {
    od::ExcelTabelle haupt;
    haupt.spalten = {{s("interne_id"), T::Integer, {}}, {s("cnummer"), T::Character, {}}, {s("lfrei"), T::Logical, {}}};
    haupt.zeilen = {{db::Value(1), db::Value(s("B-1")), db::Value(true)}, {db::Value(2), db::Value(s("B-2")), db::Value(false)}};
    od::ExcelTabelle details;
    details.spalten = {{s("bdt_nbesid"), T::Integer, {}}, {s("bdt_cbez"), T::Character, {}}, {s("bdt_nmenge"), T::Numeric, {}}};
    details.zeilen = {{db::Value(1), db::Value(s("Blech  ")), db::Value(3)}, {db::Value(1), db::Value(s("Rohr")), db::Value(0)},
                      {db::Value(9), db::Value(s("fremd")), db::Value(1)}};
    const od::Feldtabelle felder = {{true, s("Bdt_cbez"), s("Bezeichnung"), 1}, {false, s("Bdt_nbesid"), s(""), 0}};
    QTemporaryDir dir;
    QString fehler;
    ASSERT_TRUE(od::mappeMitDetails(haupt, details, felder, false).schreiben(dir.filePath(s("k3.xlsx")), fehler));
    const test::Blattinhalt b = test::openpyxlLesen(dir.filePath(s("k3.xlsx")));
    struct Fall {
        const char* ref;
        Z erwartet;
    } const faelle[] = {
        {"A1", {s("str"), s("Cnummer")}}, {"A2", {s("str"), s("B-1")}}, {"B1", {}},  // id and logical column left out
        {"B3", {s("str"), s("Bezeichnung")}}, {"C3", {s("str"), s("Bdt_nmenge")}},
        {"B4", {s("str"), s("Blech")}}, {"C4", {s("int"), s("3")}}, {"B5", {s("str"), s("Rohr")}}, {"C5", {}},
        {"A6", {}}, {"B6", {}},
        {"A7", {s("str"), s("Cnummer")}}, {"A8", {s("str"), s("B-2")}}, {"B9", {s("str"), s("Bezeichnung")}},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(b[f.ref], f.erwartet) << f.ref;
    EXPECT_EQ(b.zeilen, 9);
}

class Exportfilter : public test::ExportTenant {
public:
    int filterZahl() { return count(s("SELECT COUNT(*) FROM \"exfilter\" WHERE \"row_deleted\" = ?"), {false}); }
};

TEST_P(Exportfilter, ChangesStayInTheBufferUntilSavedAndCancelDropsThem) {
    {
        od::Exportfilterliste liste(*db, 1);
        EXPECT_EQ(liste.aktuell(), -1);  // the first export of a list type: no filter
        liste.neu(s("Kunden"));
        liste.felderMerken({{true, s("Cname"), s("Name"), 1}});
        liste.setDatei(s("/tmp/kunden.xlsx"));
        EXPECT_EQ(filterZahl(), 0);
        ASSERT_TRUE(liste.festschreiben().ok);
    }
    EXPECT_EQ(filterZahl(), 1);
    {
        // "Abbrechen": a new filter, a deletion and a changed table are all dropped.
        od::Exportfilterliste liste(*db, 1);
        ASSERT_EQ(liste.namen(), QStringList{s("Kunden")});
        liste.felderMerken({});
        liste.neu(s("Zweiter"));
        liste.waehlen(0);
        liste.loeschen();
        EXPECT_EQ(liste.namen(), QStringList{s("Zweiter")});
        liste.verwerfen();
    }
    od::Exportfilterliste liste(*db, 1);
    ASSERT_EQ(liste.namen(), QStringList{s("Kunden")});
    QString fehler;
    ASSERT_EQ(liste.felder(fehler).size(), 1);
    EXPECT_EQ(liste.felder(fehler)[0].neu, s("Name"));
    EXPECT_EQ(liste.datei(), s("/tmp/kunden.xlsx"));
    // Kinds keep their own filters, and other list types see none of them.
    liste.setArt(od::Exportart::Details);
    EXPECT_TRUE(liste.namen().isEmpty());
    EXPECT_TRUE(od::Exportfilterliste(*db, 2).namen().isEmpty());
}

TEST_P(Exportfilter, ExportWritesChosenColumnsAndKeepsTheFilter) {
    auto session = this->session();
    db::Cursor& curerg = session->createCursor(s("curerg"), {feld("auswahl", T::Logical), feld("interne_id", T::Integer),
                                                             feld("kurzname", T::Character, 20), feld("ort", T::Character, 20),
                                                             feld("intern_lstorno", T::Logical), feld("lgesperrt", T::Logical)});
    curerg.appendAsRead({db::Value(true), db::Value(1), db::Value(s("ACME")), db::Value(s("Ulm")), db::Value(false), db::Value(true)});
    curerg.appendAsRead({db::Value(false), db::Value(2), db::Value(s("Nicht markiert")), db::Value(s("Bonn")), db::Value(false), db::Value(false)});
    curerg.appendAsRead({db::Value(true), db::Value(3), db::Value(s("Storniert")), db::Value(s("Kiel")), db::Value(true), db::Value(false)});
    curerg.appendAsRead({db::Value(true), db::Value(4), db::Value(s("Beta")), db::Value(s("Hof")), db::Value(false), db::Value(false)});

    od::Exportfilterliste liste(*db, 1);
    liste.neu(s("Orte zuerst"));
    const od::ExcelTabelle data = od::exportDaten(*db, od::Exportart::Hauptliste, curerg, nullptr, 1);
    od::Exportwahl w;
    w.felder = od::feldtabelleAnbieten({}, data, true, {});
    ASSERT_EQ(w.felder.size(), 4);  // the mark, the short name, the town, the logical column
    for (od::Feldzeile& f : w.felder) {
        if (f.alt == s("Lgesperrt"))
            f.auswahl = false;
        if (f.alt == s("Auswahl"))
            f.auswahl = false;
    }
    od::sortieren(w.felder, {s("Ort"), s("Auswahl"), s("Kurzname"), s("Lgesperrt")});
    w.felder[0].neu = s("Ort");
    w.logischeFelder = true;
    w.datei = datei("orte.xlsx");
    QString fehler;
    ASSERT_TRUE(od::exportfilterExportieren(*db, liste, w, curerg, nullptr, 1, fehler)) << fehler.toStdString();
    const test::Blattinhalt b = test::openpyxlLesen(datei("orte.xlsx"));
    EXPECT_EQ(b["A1"], (Z{s("str"), s("Ort")}));
    EXPECT_EQ(b["B1"], (Z{s("str"), s("Kurzname")}));
    EXPECT_EQ(b["A2"], (Z{s("str"), s("Ulm")}));
    EXPECT_EQ(b["B3"], (Z{s("str"), s("Beta")}));  // unmarked and cancelled rows are not exported
    EXPECT_EQ(b.zeilen, 3);
    EXPECT_EQ(b["C1"], Z{});

    // The filter, its table and the target were stored; the box state too.
    EXPECT_EQ(filterZahl(), 1);
    od::Exportfilterliste wieder(*db, 1);
    EXPECT_EQ(wieder.datei(), datei("orte.xlsx"));
    EXPECT_EQ(wieder.felder(fehler)[0].neu, s("Ort"));
    EXPECT_EQ(settings->getsetting(s("Excel_all"), s("0")).toString(), s("1"));

    // A folder that does not exist asks for the file; cancelling exports nothing.
    w.datei = s("/gibt/es/nicht/x.xlsx");
    dialogAntwort.clear();
    EXPECT_FALSE(od::exportfilterExportieren(*db, wieder, w, curerg, nullptr, 1, fehler));
    EXPECT_TRUE(fehler.isEmpty());
    EXPECT_EQ(dialoge, QStringList{s("export.xls")});
}

INSTANTIATE_TEST_SUITE_P(Engines, Exportfilter, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
}  // namespace mivo
