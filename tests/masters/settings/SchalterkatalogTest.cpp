// The shipped catalogues: rows per area, numbering, keys and tabs, and the display filter.
#include "masters/settings/Schalterkatalog.h"

#include <QSet>
#include <gtest/gtest.h>

using namespace mivo::masters::settings;

namespace {

QString s(const char* text) { return QString::fromUtf8(text); }

// Sets the data folder variable before asking for the catalogue, so that code reading the variable
// finds the shipped tables. Tests go through this helper rather than calling systemKatalog()
// directly, which keeps them independent of the order they run in.
const Katalog& system() {
    qputenv("MIVO_SHIPPED_DATA_DIR", MIVO_SHIPPED_TABLES);
    return systemKatalog();
}
const Katalog& arbeitsplatz() {
    qputenv("MIVO_SHIPPED_DATA_DIR", MIVO_SHIPPED_TABLES);
    return arbeitsplatzKatalog();
}

// Translates positions in z into the catalogue numbers of those rows, keeping the order of idx.
// The filter returns zero-based positions while expectations are written as numbers, and the two
// must not be mixed. Each position has to lie inside z, because operator[] does not check it.
std::vector<int> nummern(const std::vector<Schalter>& z, const std::vector<int>& idx) {
    std::vector<int> out;
    for (int i : idx)
        out.push_back(z[std::size_t(i)].nr);
    return out;
}

TEST(Schalterkatalog, AreasHoldTheirRowsInCatalogueOrderEachKeyOnce) {
    const Katalog& k = system();
    ASSERT_TRUE(k.fehler.isEmpty()) << k.fehler.toStdString();
    // Numbers run on from one area to the next, so letzte - erste + 1 equals zeilen: Adressen has
    // 84 - 73 + 1 = 12 rows. The row counts add up to 417, the total asserted below, so a row in
    // an area not listed here makes the test fail. Adding a row to one area shifts the numbers of
    // all areas after it.
    const struct {
        const char* bereich;
        int sort, zeilen, erste, letzte;
        Ablage ablage;
    } faelle[] = {{"Allgemein", 1, 72, 1, 72, Ablage::Global},       {"Adressen", 2, 12, 73, 84, Ablage::Global},
                  {"Lagerverwaltung", 3, 18, 85, 102, Ablage::Global}, {"Artikel", 4, 31, 103, 133, Ablage::Global},
                  {"Zeiterfassung", 5, 39, 134, 172, Ablage::Global}, {"Vertrieb", 6, 57, 173, 229, Ablage::Global},
                  {"Einkauf", 7, 32, 230, 261, Ablage::Global},       {"Kalkulation", 8, 26, 262, 287, Ablage::Global},
                  {"Entwicklung", 9, 126, 288, 413, Ablage::Test},    {"Alle", 98, 1, 414, 414, Ablage::Keine},
                  {"WhiteList", 99, 3, 415, 417, Ablage::Global}};
    ASSERT_EQ(k.zeilen.size(), 417u);
    for (const auto& f : faelle) {
        std::vector<const Schalter*> zeilen;
        // The set starts empty for each area, so the same key may occur in two areas but not twice
        // in one.
        QSet<QString> keys;
        for (const Schalter& z : k.zeilen)
            if (z.bereich == s(f.bereich)) {
                // Pointers into k.zeilen stay valid because the catalogue is const here and the
                // vector does not grow.
                zeilen.push_back(&z);
                EXPECT_EQ(z.sort, f.sort) << f.bereich;
                EXPECT_EQ(z.ablage, f.ablage) << f.bereich;
                EXPECT_FALSE(z.tag.isEmpty() && keys.contains(z.tag)) << f.bereich;
                // Keys are compared in lower case, so two spellings that differ only in case count
                // as a duplicate. An empty key goes into the set like the others and may therefore
                // occur once per area.
                EXPECT_FALSE(keys.contains(z.tag.toLower())) << f.bereich << " " << z.tag.toStdString();
                keys.insert(z.tag.toLower());
            }
        // Must be an ASSERT: front() and back() below are undefined on an empty vector, and a
        // passing count guarantees at least one row.
        ASSERT_EQ(int(zeilen.size()), f.zeilen) << f.bereich;
        EXPECT_EQ(zeilen.front()->nr, f.erste) << f.bereich;
        EXPECT_EQ(zeilen.back()->nr, f.letzte) << f.bereich;
    }
    // The tabs follow the sort values, 1 to 9 and then 98 and 99, which puts Alle and WhiteList
    // last.
    QStringList reiter;
    for (const Bereich& b : bereiche(k.zeilen))
        reiter << b.name;
    EXPECT_EQ(reiter.join(u','), s("Allgemein,Adressen,Lagerverwaltung,Artikel,Zeiterfassung,Vertrieb,Einkauf,Kalkulation,"
                                    "Entwicklung,Alle,WhiteList"));
}

TEST(Schalterkatalog, KeysCaptionsAndNotesAreKeptExactly) {
    const Katalog& k = system();
    // Finds the first row whose key matches exactly, including case and umlauts, and gives nullptr
    // when there is none. The checks that dereference the result depend on their key being present
    // in the catalogue.
    const auto zeile = [&](const char* tag) -> const Schalter* {
        for (const Schalter& z : k.zeilen)
            if (z.tag == s(tag))
                return &z;
        return nullptr;
    };
    for (const char* tag : {"Alte Artikel-Nr. suchen", "Lieferprüf", "abzügesepkonto", "kalk_rüst",
                            "Änderungen Staffelpreise vom 27.05.2015", "Stückliste als Unterpos. eintragen",
                            "einkauf (Bezeichnung aus Stückliste)", "Allow File Execute"})
        EXPECT_NE(zeile(tag), nullptr) << tag;
    // The quotation marks around Artikel are part of the caption and have to survive the reading
    // of the table.
    EXPECT_EQ(zeile("alteBasecomboNeueArtikelAuswahl")->bez, s("Basecombotext verwendet beim Typ \"Artikel\" nun das Suchformular bei der Auswahl"));
    EXPECT_EQ(zeile("passwortschutz")->bez, s("<Aktivieren> Passwortschutz Syseinst. & Befehlsfenster"));
    EXPECT_TRUE(zeile("adressFilterset")->notiz.isEmpty());
    EXPECT_TRUE(zeile("aufgab_ausfuellen")->notiz.startsWith(s("Die Seite aus dem Kalender")));
    EXPECT_TRUE(zeile("Allow File Execute")->notiz.contains(s("mivoUpdate.txt")));
    // The one row without a key, and captions for every keyed row.
    int ohneKey = 0, aktivieren = 0, deaktivieren = 0, entwicklung = 0;
    // The single row of Alle is left out before anything is counted, so neither its caption nor
    // its key affects the totals.
    for (const Schalter& z : k.zeilen) {
        if (z.bereich == s("Alle"))
            continue;
        EXPECT_FALSE(z.bez.trimmed().isEmpty()) << z.tag.toStdString();
        // A bool adds 0 or 1, so the sums count the rows for which the condition holds.
        ohneKey += z.tag.isEmpty();
        if (z.bereich == s("Entwicklung")) {
            ++entwicklung;
            aktivieren += z.bez.startsWith(s("<Aktivieren>"));
            deaktivieren += z.bez.startsWith(s("<Deaktivieren>"));
        }
    }
    EXPECT_EQ(ohneKey, 1);
    EXPECT_EQ(aktivieren, 33);
    EXPECT_EQ(deaktivieren, 85);
    // No caption can start with both prefixes, so the difference is the number of development rows
    // with neither: 126 - 33 - 85 = 8.
    EXPECT_EQ(entwicklung - aktivieren - deaktivieren, 8);
}

TEST(Schalterkatalog, TabsAndSearchOnlyHideRows) {
    const std::vector<Schalter>& z = system().zeilen;
    // Names the area that the Alle tab leaves out. Its own tab still shows it, as the
    // Staffelpreise case below requires.
    const QString ohne = s("Entwicklung");
    // Collects the areas behind a list of positions. Being a set, it forgets order and how many
    // rows each area contributed.
    const auto bereicheVon = [&](const std::vector<int>& idx) {
        QSet<QString> b;
        for (int i : idx)
            b.insert(z[std::size_t(i)].bereich);
        return b;
    };
    // An empty search text hides nothing, so the size depends on the tab alone: 417 rows less 126
    // of Entwicklung and 1 of Alle leave 290.
    const std::vector<int> alle = sichtbareZeilen(z, s("Alle"), {}, false, ohne);
    EXPECT_EQ(alle.size(), 287u + 3u);  // the global areas and the white list, no placeholder
    EXPECT_FALSE(bereicheVon(alle).contains(s("Entwicklung")));
    EXPECT_FALSE(bereicheVon(alle).contains(s("Alle")));

    const struct {
        const char* reiter;
        const char* suche;
        bool entwicklung;
        // A lower bound, so further matching captions do not break a case. Cases with 0 are held
        // to exactly no rows by their empty area list.
        int mindestens;
        const char* bereiche;  // the areas found, comma-separated in any order; empty: nothing found
    } faelle[] = {
        {"Allgemein", "lager", false, 1, "Allgemein"},
        {"Alle", "LAGER", false, 5, "Allgemein,Lagerverwaltung,Zeiterfassung"},
        {"Allgemein", "druckabfrage", false, 0, ""},  // a key only: found in development mode alone
        {"Allgemein", "druckabfrage", true, 1, "Allgemein"},
        {"Artikel", "\"Artikel\"", false, 1, "Artikel"},
        {"Artikel", "'Abbrechen'", false, 1, "Artikel"},
        {"Entwicklung", "  Staffelpreise ", false, 2, "Entwicklung"},
        {"Kalkulation", "x(y", false, 0, ""},
    };
    for (const auto& f : faelle) {
        const std::vector<int> idx = sichtbareZeilen(z, s(f.reiter), s(f.suche), f.entwicklung, ohne);
        // The empty text needs its own branch, since splitting it would give a list with one empty
        // name instead of an empty set.
        const QSet<QString> erwartet = QString::fromUtf8(f.bereiche).isEmpty() ? QSet<QString>()
                                                                              : [&] {
                                                                                    // The list is named because begin() and end() must
                                                                                    // come from the same object.
                                                                                    const QStringList l = s(f.bereiche).split(u',');
                                                                                    return QSet<QString>(l.begin(), l.end());
                                                                                }();
        // The count also guards the area check below, which an empty result would pass. That check
        // asks whether the found areas lie within the expected ones, so it reports an unexpected
        // area but not an absent one.
        EXPECT_GE(int(idx.size()), f.mindestens) << f.reiter << "/" << f.suche;
        if (erwartet.isEmpty())
            EXPECT_TRUE(idx.empty()) << f.reiter << "/" << f.suche;
        else
            EXPECT_TRUE(erwartet.contains(bereicheVon(idx))) << f.reiter << "/" << f.suche;
        // Proves each hit from its text: the trimmed search must occur literally, in any case, in
        // the caption, or in the key when development mode is on.
        for (int i : idx)
            EXPECT_TRUE(z[std::size_t(i)].bez.contains(s(f.suche).trimmed(), Qt::CaseInsensitive) ||
                        (f.entwicklung && z[std::size_t(i)].tag.contains(s(f.suche).trimmed(), Qt::CaseInsensitive)));
    }
}

TEST(Arbeitsplatzkatalog, FortyEightOptionsInTheirTabs) {
    const Katalog& k = arbeitsplatz();
    ASSERT_TRUE(k.fehler.isEmpty()) << k.fehler.toStdString();
    // Stops the test before the fixed positions 29, 41 and 48 are read. The last row is the
    // placeholder of Alle, which leaves 48 real options at positions 0 to 47.
    ASSERT_EQ(k.zeilen.size(), 49u);
    EXPECT_EQ(k.zeilen[29].tag, s("Excel_all"));
    EXPECT_EQ(k.zeilen[48].ablage, Ablage::Keine);
    for (int i = 0; i < 48; ++i)
        EXPECT_EQ(k.zeilen[std::size_t(i)].ablage, Ablage::Lokal);
    QStringList reiter;
    for (const Bereich& b : bereiche(k.zeilen))
        reiter << b.name;
    EXPECT_EQ(reiter.join(u','), s("Allgemein,Aufgaben,Elo,Telefon,Einkauf,Vertrieb,SQL,Alle"));
    // Both tabs give the same two numbers, so the search finds nothing for this word outside
    // Allgemein.
    EXPECT_EQ(nummern(k.zeilen, sichtbareZeilen(k.zeilen, s("Allgemein"), s("lager"), false)), (std::vector<int>{17, 22}));
    EXPECT_EQ(nummern(k.zeilen, sichtbareZeilen(k.zeilen, s("Alle"), s("lager"), false)), (std::vector<int>{17, 22}));
    EXPECT_EQ(sichtbareZeilen(k.zeilen, s("Alle"), {}, false).size(), 48u);
    // Excel_all is a key that no caption in this tab contains, so the row appears only once
    // development mode extends the search to keys.
    EXPECT_TRUE(sichtbareZeilen(k.zeilen, s("Allgemein"), s("Excel_all"), false).empty());
    EXPECT_EQ(sichtbareZeilen(k.zeilen, s("Allgemein"), s("Excel_all"), true).size(), 1u);
    EXPECT_TRUE(k.zeilen[41].notiz.startsWith(s("Wenn das Buchungsdatum")));
}

TEST(Schalterkatalog, ABrokenTableGivesNoRowsAndNamesTheFile) {
    // The heading lacks the notiz column. The whole table is refused, and the message has to carry
    // the path that was passed in.
    const Katalog k = katalogAusText(s("bereich;sort;tag;bez\nAllgemein;1;a;b\n"), s("/x/systemschalter.csv"), false);
    EXPECT_TRUE(k.zeilen.empty());
    EXPECT_TRUE(k.fehler.contains(s("/x/systemschalter.csv"))) << k.fehler.toStdString();
    // Here the heading is complete but the sort value x is no number. One bad row also empties the
    // result, and the message speaks of the row.
    const Katalog ohneSort = katalogAusText(s("bereich;sort;tag;bez;notiz\nAllgemein;x;a;b;\n"), s("datei"), false);
    EXPECT_TRUE(ohneSort.zeilen.empty());
    EXPECT_TRUE(ohneSort.fehler.contains(s("Zeile")));
}

}  // namespace
