/*
 * Answers questions about integer list codes from constants compiled into the program. One table
 * ties a code to its caption, database table, id field and sales status; three separate sets
 * decide caching, treatment as a sales document and the position view. The sets are not derived
 * from the table, so a new code gets a property only when it is also entered in the matching set.
 * Nothing here changes at run time, so the pointers and spans handed out stay valid while the
 * program runs. Lookups are linear, as neither the table nor the sets are kept in numeric order.
 */
#include "navigator/lists/TypeCodes.h"

#include "schema/Fields.h"

#include <algorithm>
#include <cstdlib>

namespace F = mivo::fields;

namespace mivo::navigator::lists {

namespace {

// The vocabulary of type codes; which registry row uses a code is installation data.
constexpr TypeCode kCodes[] = {
    {1, "Adressen", "adresse", F::adresse::adr_nid, -1},
    {501, "Personaladressen", "adresse", F::adresse::adr_nid, -1},
    {1001, "eigene Adresse", "adresse", F::adresse::adr_nid, -1},
    {1996, "Adressen mit Motordaten", "adresse", F::adresse::adr_nid, -1},
    {2, "Artikel", "artikel", F::artikel::art_nid, -1},
    {62, "Produkte", "artikel", F::artikel::art_nid, -1},
    {63, "Baugruppen", "artikel", F::artikel::art_nid, -1},
    {64, "Laserteile", "artikel", F::artikel::art_nid, -1},
    {36, "Artikel Untertyp 6", "artikel", F::artikel::art_nid, -1},
    {66, "Artikel Untertyp 6", "artikel", F::artikel::art_nid, -1},
    {37, "Artikel Untertyp 7", "artikel", F::artikel::art_nid, -1},
    {6002, "Baugruppen ohne Auftragsposition", "artikel", F::artikel::art_nid, -1},
    {997, "alle Artikelarten", "", "", -1},
    {2002, "Artikel", "artikel", F::artikel::art_nid, -1},
    {9062, "Produkte", "artikel", F::artikel::art_nid, -1},
    {3, "Oberflächen", "oberfläche", F::oberflaeche::obf_nid, -1},
    {4, "Arbeitsschritte", "arbeitsschritte", F::arbeitsschritte::arb_nid, -1},
    {5, "Feiertage", "feiertag", F::feiertag::fei_nid, -1},
    {6, "Umsatzsteuersätze", "umsatzsteuer", F::umsatzsteuer::ums_nid, -1},
    {7, "Lagerplätze", "lagerplatz", F::lagerplatz::lpl_nid, -1},
    {7001, "Inventur", "inventur", F::inventur::inv_nid, -1},
    {8, "Personen", "person", F::person::per_nid, -1},
    {908, "Maschinen", "person", F::person::per_nid, -1},
    {988, "Personen und Maschinen", "", "", -1},
    {-508, "Anwesenheit", "person", F::person::per_nid, -1},
    {518, "Monatsansicht Arbeitszeit", "person", F::person::per_nid, -1},
    {26, "Arbeitstage", "arbeitszeitist", F::arbeitszeitist::azi_nid, -1},
    {28, "Urlaubskalender", "", "", -1},
    {-88888, "vergessene Buchungen", "", "", -1},
    {22, "Arbeitszeitmodelle", "arbeitszeit", F::arbeitszeit::aze_nid, -1},
    {23, "Arbeitsplätze", "arbeitsplatz", F::arbeitsplatz::apl_nid, -1},
    {24, "Maschinen der Fertigung", "maschinen", F::maschinen::mas_nid, -1},
    {25, "Kostenstellen", "kostst", F::kostst::kos_nid, -1},
    {29, "Mengeneinheiten", "mengeneinheit", F::mengeneinheit::ein_nid, -1},
    {30, "Fertigungsstufen", "fertigungsstufe", F::fertigungsstufe::fer_nid, -1},
    {31, "Anreden", "", "", -1},
    {33, "Fertigungsgruppen", "fertgrp", F::fertgrp::fgr_nid, -1},
    {39, "Kapazitätsgruppen", "kapagrp", F::kapagrp::kgr_nid, -1},
    {61, "Materialien mit Preis", "material", F::material::mat_nid, -1},
    {71, "Werkstoffe", "werkstoff", F::werkstoff::wer_nid, -1},
    {711, "Werkstoffgruppen", "werkstoffgrp", F::werkstoffgrp::wgp_nid, -1},
    {72, "Beschichtungen", "beschichtung", F::beschichtung::bes_nid, -1},
    {91, "Plattenformate", "plattenformat", F::plattenformat::plt_nid, -1},
    {85, "Zahlungsbedingungen", "skonto", F::skonto::sko_nid, -1},
    {90, "Werke", "werk", F::werk::wer_nid, -1},
    {92, "Währungen", "waehrung", F::waehrung::wae_nid, -1},
    {93, "Sprachen", "sprachen", F::sprachen::spr_nid, -1},
    {96, "Lieferbedingungen", "lieferbedingungen", F::lieferbedingungen::lbd_nid, -1},
    {97, "Versandarten", "versandart", F::versandart::vsd_nid, -1},
    {98, "Preisgruppen", "preisgrp", F::preisgrp::pgp_nid, -1},
    {99, "Kostenarten", "stugrp", F::stugrp::grp_nid, -1},
    {398, "Preisklassen", "preisklassen", F::preisklassen::prk_nid, -1},
    {200, "Fahrzeuge", "fahrzeug", F::fahrzeug::fzg_nid, -1},
    {202, "Fahrberichte", "fahrbericht", F::fahrbericht::fah_nid, -1},
    {222, "Zutrittsmodelle", "zutrittsmodel", F::zutrittsmodel::zum_nid, -1},
    {223, "Zeiterfassungsterminals", "datafox", F::datafox::daf_nid, -1},
    {5015, "Terminalbuchungen", "datafox", F::datafox::daf_nid, -1},
    {1006, "Maschinenartikel", "martikel", F::martikel::ma2_nid, -1},
    {1234, "Rohmaterial", "rohmaterial", F::rohmaterial::roh_nid, -1},
    {1235, "Zeichnungen", "zeichnungen", F::zeichnungen::zei_nid, -1},
    {1236, "Prioritäten", "prioritäten", F::prioritaeten::pri_nid, -1},
    {3001, "Konten", "konten", F::konten::kon_nid, -1},
    {3008, "Lohnarten", "lohnart", F::lohnart::loh_nid, -1},
    {8001, "Kennzeichen", "kennzeichen", F::kennzeichen::ken_nid, -1},
    {9001, "Artikelgruppen", "artgrp", F::artgrp::agr_nid, -1},
    {401, "Textbausteine Vortext", "texte", F::texte::txt_nid, -1},
    {402, "Textbausteine Endtext", "texte", F::texte::txt_nid, -1},
    {403, "Textbausteine Positionen", "texte", F::texte::txt_nid, -1},
    {9, "Anfragen", "auftrag", F::auftrag::auf_nid, 9},
    {10, "Angebote", "auftrag", F::auftrag::auf_nid, 10},
    {11, "Aufträge", "auftrag", F::auftrag::auf_nid, 11},
    {14, "Lieferscheine", "auftrag", F::auftrag::auf_nid, 14},
    {13, "Rechnungen", "auftrag", F::auftrag::auf_nid, 13},
    {51, "Gutschriften", "auftrag", F::auftrag::auf_nid, 51},
    {53, "Abo-Rechnungen", "auftrag", F::auftrag::auf_nid, 53},
    {114, "Beschichtungslieferscheine", "auftrag", F::auftrag::auf_nid, 114},
    {1414, "Packzettel", "auftrag", F::auftrag::auf_nid, 1414},
    {2011, "Fertigungsaufträge", "auftrag", F::auftrag::auf_nid, 2011},
    {3011, "Arbeitnehmerüberlassung", "auftrag", F::auftrag::auf_nid, 3011},
    {9013, "Rechnungen Arbeitnehmerüberlassung", "auftrag", F::auftrag::auf_nid, 13},
    {1111, "Vorgänge", "auftrag", F::auftrag::auf_nid, 1111},
    {214, "Fertigungslieferscheine", "auftrag", F::auftrag::auf_nid, 214},
    {1130, "Rahmenaufträge", "auftrag", F::auftrag::auf_nid, 1130},
    {665, "Brennanfragen", "auftrag", F::auftrag::auf_nid, 665},
    {666, "Brennaufträge", "auftrag", F::auftrag::auf_nid, 666},
    {777, "Projekte", "auftrag", F::auftrag::auf_nid, 777},
    {778, "Projekte Elektro", "auftrag", F::auftrag::auf_nid, 777},
    {779, "Ersatzteilprojekte", "auftrag", F::auftrag::auf_nid, 777},
    {-777, "Unterlisten der Projekte", "auftrag", F::auftrag::auf_nid, 777},
    {1066, "Provisionen", "auftrag", F::auftrag::auf_nid, 13},
    {12, "Bestellungen", "bestell", F::bestell::bes_nid, 0},
    {19, "Preisanfragen", "bestell", F::bestell::bes_nid, 1},
    {112, "Materialanforderungen", "bestell", F::bestell::bes_nid, -1},
    {119, "Materialanforderungen", "bestell", F::bestell::bes_nid, -1},
    {2012, "Retouren", "bestell", F::bestell::bes_nid, -1},
    {3012, "Lohnaufträge", "bestell", F::bestell::bes_nid, -1},
    {4012, "Lageranforderungen", "bestell", F::bestell::bes_nid, -1},
    {5012, "Abrufe", "bestell", F::bestell::bes_nid, -1},
    {1214, "Beistellscheine", "bestell", F::bestell::bes_nid, -1},
    {17, "Bestellpositionen", "bestelldetails", F::bestelldetails::bdt_nid, -1},
    {1900, "Prüfzeugnisse", "zeugnis", F::zeugnis::zeu_nid, -1},
    {32, "Eingangsrechnungen", "eingangsrg", F::eingangsrg::erg_nid, -1},
    {1032, "Eingangsgutschriften", "eingangsrg", F::eingangsrg::erg_nid, -1},
    {65, "Zahlungen", "zahlungen", F::zahlungen::zah_nid, -1},
    {1065, "Buchungen", "buchungen", F::buchungen::buc_nid, -1},
    {67, "Kassenbuch", "kassenbuch", F::kassenbuch::kas_nid, -1},
    {21, "Aufgaben", "aufgaben", F::aufgaben::auf_nid, -1},
    {27, "Termine", "aufgaben", F::aufgaben::auf_nid, -1},
    {521, "meine Wiedervorlagen", "aufgaben", F::aufgaben::auf_nid, -1},
    {1021, "Aufgaben", "aufgaben", F::aufgaben::auf_nid, -1},
    {2153, "Aufgaben Art 301", "aufgaben", F::aufgaben::auf_nid, -1},
    {9502, "Fertigungsmeldungen", "aufgaben", F::aufgaben::auf_nid, -1},
    {40, "Wochenplanung", "planung", F::planung::pla_nid, -1},
    {41, "Tagesplanung", "tagplan", F::tagplan::tag_nid, -1},
    {4041, "Tagesplanung eingeplant", "tagplan", F::tagplan::tag_nid, -1},
    {-2043, "Tagesplanung je Maschine", "tagplan", F::tagplan::tag_nid, -1},
    {-9777, "Kapazitätswochen", "kapares", F::kapares::krs_nid, -1},
    {-6100, "Lagerbewegungen je Maschine", "lagerbewegungen", F::lagerbewegungen::lag_nid, -1},
    {-6110, "Lagerbewegungen je Maschine im Jahr", "lagerbewegungen", F::lagerbewegungen::lag_nid, -1},
    {-6120, "Lagerbewegungen je Maschine im Monat", "lagerbewegungen", F::lagerbewegungen::lag_nid, -1},
    {-6130, "Lagerbewegungen je Werker", "lagerbewegungen", F::lagerbewegungen::lag_nid, -1},
    {-6140, "Lagerbewegungen je Werker im Jahr", "lagerbewegungen", F::lagerbewegungen::lag_nid, -1},
    {-6150, "Lagerbewegungen je Werker im Monat", "lagerbewegungen", F::lagerbewegungen::lag_nid, -1},
    {9500, "Auftragsstücklisten", "stueckliste2", F::stueckliste2::st2_nid, -1},
    {9501, "Arbeitsaufträge", "fertauftrag", F::fertauftrag::far_nid, -1},
    {-9502, "Arbeitsaufträge eines Tages", "fertauftrag", F::fertauftrag::far_nid, -1},
    {9599, "Auftragspositionen", "auftragdetail", F::auftragdetail::adt_nid, -1},
    {1112, "Schachteljobs", "schachtel", F::schachtel::sch_nid, -1},
    {1991, "Tickets", "ticket", F::ticket::tic_nid, -1},
    {1992, "Wissensdatenbank", "wissensdatenbank", F::wissensdatenbank::wdb_nid, -1},
    {8000, "Bürgschaften", "bürgschaft", F::buergschaft::brg_nid, -1},
    {8010, "Bürgschaften", "bürgschaft", F::buergschaft::brg_nid, -1},
    {8020, "Bürgschaften", "bürgschaft", F::buergschaft::brg_nid, -1},
    {5001, "Seriennummern", "seriennr", F::seriennr::ser_nid, -1},
    {-1299, "Ausschussmeldungen", "ausschuss", F::ausschuss::aus_nid, -1},
    {-66, "Offene Posten", "auftrag", F::auftrag::auf_nid, 13},
    {-68, "Übergabe an die Buchhaltung", "auftrag", F::auftrag::auf_nid, 13},
    {-69, "Übergabe zurücknehmen", "auftrag", F::auftrag::auf_nid, 13},
    {-65, "Zahlungen eines Jahres", "zahlungen", F::zahlungen::zah_nid, -1},
    {-165, "Zahlungen eines Jahres", "zahlungen", F::zahlungen::zah_nid, -1},
    {-71, "Eingangsrechnungen eines Jahres", "eingangsrg", F::eingangsrg::erg_nid, -1},
    {-72, "Eingangsrechnungen eines Jahres", "eingangsrg", F::eingangsrg::erg_nid, -1},
    {-2032, "Einkaufsvolumen je Lieferant und Jahr", "eingangsrg", F::eingangsrg::erg_nid, -1},
    {-1012, "Einkaufsvolumen je Lieferant", "bestell", F::bestell::bes_nid, -1},
    {-1013, "Umsatz je Kunde", "auftrag", F::auftrag::auf_nid, -1},
    {-2013, "Umsatz je Zentrale", "auftrag", F::auftrag::auf_nid, -1},
    {-3013, "Umsatz je Kunde im Monat", "auftrag", F::auftrag::auf_nid, -1},
    {-9011, "Reklamationen Verkaufspositionen", "auftrag", F::auftrag::auf_nid, 11},
    {-9012, "Reklamationen Einkaufspositionen", "bestell", F::bestell::bes_nid, -1},
    {-43, "Fertigungsplan", "", "", -1},
    {-1002, "Einkäufe je Artikel und Lieferant", "artikel", F::artikel::art_nid, -1},
    {-2002, "Bestand je Artikel, Platz und Charge", "artikel", F::artikel::art_nid, -1},
    {-3001, "Bestellvorschläge", "artikel", F::artikel::art_nid, -1},
    {-3002, "Produktionsvorschläge", "artikel", F::artikel::art_nid, -1},
    {-3003, "Lagerwerte", "artikel", F::artikel::art_nid, -1},
    {1062, "Artikelumsatz je Kunde", "artikel", F::artikel::art_nid, -1},
    {2062, "Artikelumsatz", "artikel", F::artikel::art_nid, -1},
    {2063, "Artikelumsatz im Monat", "artikel", F::artikel::art_nid, -1},
    {-99999, "Datenbankansichten", "", "", -1},
    {999, "Verkaufsbelege", "", "", -1},
    {998, "Verkaufsbelege nach Art", "", "", -1},
    {992, "Einkaufsbelege", "", "", -1},
};

// Not the month's article sales (2063): its rows come from invoice positions, which the
// articles' change counter does not see, so a refresh would keep last figures.
constexpr int kCached[] = {1, 2, 9, 10, 11, 12, 13, 14, 19, 51, 62, 63, 64, 777, 778, 779, 1021, 2012, 3012};
// Membership is listed by hand and does not follow from salesKind: 1414, 214 and 777 carry a sales
// status in the table and are still absent here. 9013 has its own entry although its status is 13,
// because the test compares the list code and not the status.
constexpr int kSales[] = {9, 10, 11, 13, 14, 51, 53, 114, 666, 1111, 2011, 3011, 9013};
// This set crosses the sales and purchase sides: 12, 112 and 119 read the purchase table, the
// others the sales table. It is neither a subset nor a superset of kSales: 1414 stands only here,
// while 53, 666, 1111, 3011 and 9013 stand only there.
constexpr int kPositionView[] = {9, 10, 11, 12, 13, 14, 1414, 114, 51, 112, 119, 2011};

// Taking the array by reference keeps its length in the type, so N is deduced and a code can be
// added to a set without a count to maintain. A plain pointer parameter would lose the length, and
// std::end would no longer compile.
template <std::size_t N>
bool contains(const int (&set)[N], int code) {
    // The search compares exact values, sign included, and relies on no order, so new codes may go
    // anywhere in a set. A code entered twice would change nothing. The longest set has 19
    // entries, which keeps a linear scan cheap.
    return std::find(std::begin(set), std::end(set), code) != std::end(set);
}

}  // namespace

// The span is a view of the static table and copies nothing. Callers see the rows in the order
// written above, which is grouped by subject and not by number, so a binary search over it would
// miss codes.
std::span<const TypeCode> typeCodes() { return kCodes; }

// Finds the row by exact code, and the sign is part of the code: 9502 gives the production reports
// on table aufgaben, while -9502 gives the work orders of one day on table fertauftrag. The result
// points into the static table, so the caller neither owns nor frees it.
const TypeCode* typeCode(int code) {
    // The loop variable has to be a reference, because its address is returned. With a copy per
    // pass the pointer would refer to a local that is gone after the return. Should two rows ever
    // share a code, the first one wins.
    for (const TypeCode& t : kCodes)
        if (t.code == code)
            return &t;
    // Reached for a code without a row, for example 0. A row that exists can still have an empty
    // table name, as 997 and 28 do, so a result that is not null does not yet mean there is a
    // table to query.
    return nullptr;
}

// For one-off sets written at the call, as in isOneOf(code, {12, 19}). The braces' array lives
// until the call has returned, which is long enough because the list is not kept.
bool isOneOf(int code, std::initializer_list<int> codes) {
    // An empty list yields false, since begin and end are then equal and the search returns end at
    // once.
    return std::find(codes.begin(), codes.end(), code) != codes.end();
}

// The sign is dropped first, so a special list shares the setting of its positive counterpart:
// -777, the sublists of the projects, becomes 777 and counts as cached. -2002 becomes 2002, which
// is not in the set, and gives false. Adding a positive code therefore also switches on its
// negative twin.
bool isCachedList(int code) { return contains(kCached, std::abs(code)); }
// Here the sign counts, unlike in isCachedList: -66 reads invoices with status 13 but is not a
// sales document list, while 13 itself is.
bool isSalesDocumentList(int code) { return contains(kSales, code); }
// Also tested with the sign and on the list code itself, so 13 has the view and 9013, which
// selects the same status 13, does not.
bool hasPositionView(int code) { return contains(kPositionView, code); }

}  // namespace mivo::navigator::lists
