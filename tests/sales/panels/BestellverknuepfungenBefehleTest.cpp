#include "tests/sales/panels/BestellverknuepfungenTenant.h"

#include "platform/db/Cursor.h"
#include "sales/panels/BestellverknuepfungenBefehle.h"

#include <QSqlQuery>

namespace mivo::test {
namespace {

namespace panels = sales::panels;
using panels::Zuordnung;

class BestellverknuepfungenBefehleTest : public BestellverknuepfungenTenant {
protected:
    void SetUp() override {
        BestellverknuepfungenTenant::SetUp();
        szenario();
        doc = geoeffnet(auf);
        panels::setBestellDienste({});
    }
    void TearDown() override {
        panels::setBestellDienste({});
        BestellverknuepfungenTenant::TearDown();
    }

public:
    // Services that note what they were asked.
    void dienste(std::optional<panels::BestellDienste::Ordner> ordner = panels::BestellDienste::Ordner{s("BES"), 55}, qint64 gewaehlt = 0) {
        panels::BestellDienste d;
        d.ordner = [this, ordner](int typ, qint64 werk) {
            protokoll << s("ordner %1 %2").arg(typ).arg(werk);
            return ordner;
        };
        d.bestellungWaehlen = [this, gewaehlt] {
            protokoll << s("waehlen");
            return gewaehlt;
        };
        d.bestell = [this](const QVariantList& args) {
            QStringList a;
            for (const QVariant& v : args)
                a << v.toString();
            protokoll << s("bestell %1 als %2 %3").arg(a.join(u','), frame::appContext().nav.akt_ckey).arg(frame::appContext().nav.akt_ntyp);
        };
        d.position2 = [this](qint64 id) { protokoll << s("position2 %1").arg(id); };
        d.excelExport = [this](const db::Cursor& c, const QString& datei, bool zeigen, int spalten, const QString& titel) {
            int sichtbar = 0;
            for (int r = 0; r < c.rowCount(); ++r)
                sichtbar += c.isVisible(r) ? 1 : 0;
            protokoll << s("export %1 %2 %3 %4 '%5'").arg(datei).arg(zeigen ? 1 : 0).arg(spalten).arg(sichtbar).arg(titel);
        };
        panels::setBestellDienste(std::move(d));
    }
    panels::BestellHost host() {
        return {doc->session(), [this] { protokoll << s("speichern"); }};
    }
    QString kopf(qint64 bes) {
        return s("%1 %2").arg(field("bestell", "bes_naufid", "bes_nid", bes).toLongLong()).arg(field("bestell", "bes_caufnr", "bes_nid", bes).toString());
    }
    // The live links of a purchase document: sales document and purchase position each.
    QStringList links(qint64 bes) {
        QSqlQuery q = db->exec(s("SELECT aub_naufid, aub_nbdtid FROM auftragbestell WHERE aub_nbesid = ? AND row_deleted = ") + db->falseLiteral() +
                                   s(" ORDER BY aub_nid"),
                               {bes});
        QStringList out;
        while (q.next())
            out << s("%1/%2").arg(q.value(0).toLongLong()).arg(q.value(1).toLongLong());
        return out;
    }
    std::unique_ptr<sales::SalesDocument> doc;
    QStringList protokoll;
};

// Adding a purchase order: an unassigned one takes the document in its header; one of another
// document moves whole on "yes" (header, positions' order number, no other links) and gets a
// link of its own on "no" or when it has no links; one that already serves the document (by a
// link or by its header) or one that is gone changes nothing.
TEST_P(BestellverknuepfungenBefehleTest, AddingAPurchaseOrder) {
    const qint64 fremd = bestellung("B-100", 0, {{s("bes_naufid"), andere}, {s("bes_caufnr"), s("A-200")}});
    const qint64 fp1 = bpos(fremd, "001", "1", "1.00", {{s("bdt_caufnr"), s("A-200")}});
    const qint64 fp2 = bpos(fremd, "002", "1", "1.00", {{s("bdt_caufnr"), s("A-200")}});
    link(fremd, fp1, q1, "1", "0", "0", andere);
    const qint64 nurKopf = bestellung("B-101", 0, {{s("bes_naufid"), andere}, {s("bes_caufnr"), s("A-200")}});
    const qint64 frei = bestellung("B-102", 0);
    const QString frage = s("Bestellung ist bereits einem anderen Auftrag zugeordnet, Zuordnung entfernen ?");
    const QString bereits = s("Bestellung ist bereits zugeordnet");
    struct Fall {
        const char* name;
        qint64 bes;
        int antwort;  // 0: no question expected
        Zuordnung ergebnis;
        QString kopf;
        QStringList links;
        QString meldung;
    };
    const QString hier = s("%1/0").arg(auf);
    const QString dort = s("%1/%2").arg(andere).arg(fp1);
    const std::vector<Fall> faelle = {
        {"unassigned", frei, 0, Zuordnung::Zugeordnet, s("%1 A-100").arg(auf), {}, {}},
        {"now assigned by its header", frei, 0, Zuordnung::BereitsZugeordnet, s("%1 A-100").arg(auf), {}, bereits},
        {"another's, no: a link is added", fremd, frame::ResultNo, Zuordnung::Verknuepft, s("%1 A-200").arg(andere), {dort, hier}, frage},
        {"linked already", fremd, 0, Zuordnung::BereitsZugeordnet, s("%1 A-200").arg(andere), {dort, hier}, bereits},
        {"another's by its header only", nurKopf, 0, Zuordnung::Verknuepft, s("%1 A-200").arg(andere), {hier}, {}},
        {"gone", 999999, 0, Zuordnung::Keine, {}, {}, s("Die Bestellung wurde nicht gefunden.")},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const std::size_t vorher = messages.shown().size();
        if (f.antwort)
            messages.answerMessage(f.antwort);
        EXPECT_EQ(panels::bestellungZuordnen(doc->session(), f.bes, auf, s("A-100")), f.ergebnis);
        if (f.bes != 999999) {
            EXPECT_EQ(kopf(f.bes), f.kopf);
            EXPECT_EQ(links(f.bes), f.links);
        }
        const QStringList texte = messages.shownTexts().mid(qsizetype(vorher));
        EXPECT_EQ(texte, f.meldung.isEmpty() ? QStringList() : QStringList{f.meldung});
    }
    // "yes" moves it whole: header, every position's order number, no other link.
    const qint64 zweite = bestellung("B-103", 0, {{s("bes_naufid"), andere}, {s("bes_caufnr"), s("A-200")}});
    const qint64 zp = bpos(zweite, "001", "1", "1.00", {{s("bdt_caufnr"), s("A-200")}});
    link(zweite, zp, q1, "1", "0", "0", andere);
    link(zweite, 0, 0, "0", "0", "0", andere);
    messages.answerMessage(frame::ResultYes);
    EXPECT_EQ(panels::bestellungZuordnen(doc->session(), zweite, auf, s("A-100")), Zuordnung::Verschoben);
    EXPECT_EQ(kopf(zweite), s("%1 A-100").arg(auf));
    EXPECT_TRUE(links(zweite).isEmpty());
    EXPECT_EQ(field("bestelldetails", "bdt_caufnr", "bdt_nid", zp).toString(), s("A-100"));
    EXPECT_EQ(field("bestelldetails", "bdt_caufnr", "bdt_nid", fp2).toString(), s("A-200")) << "other purchase orders stay";

    // What was added shows on the page with its positions.
    panels::bestellungenAufbauen(doc->session(), {auf, 0, false, panels::Bestellauswahl::Bestellungen, false});
    const QStringList belege = zeilen(doc->session());
    for (const char* nr : {"B-100", "B-101", "B-102", "B-103"})
        EXPECT_TRUE(belege.contains(s(nr))) << nr;
    panels::bestellungenAufbauen(doc->session(), {auf, 0, true, panels::Bestellauswahl::Bestellungen, false});
    EXPECT_TRUE(zeilen(doc->session()).contains(s("B-103 001 D 1.000")));
}

// The command saves the document first, asks for the purchase order, and stops when none is
// chosen or the picker is missing.
TEST_P(BestellverknuepfungenBefehleTest, AddCommandSavesAndPicks) {
    const qint64 frei = bestellung("B-102", 0);
    panels::BestellHost h = host();
    EXPECT_EQ(panels::bestellungHinzufuegen(h), Zuordnung::Keine);
    EXPECT_EQ(messages.shownTexts(), QStringList{s("Bestellungsauswahl nicht verfügbar")});
    EXPECT_TRUE(protokoll.isEmpty()) << "nothing saved";
    dienste(std::nullopt, 0);
    EXPECT_EQ(panels::bestellungHinzufuegen(h), Zuordnung::Keine);
    EXPECT_EQ(protokoll, (QStringList{s("speichern"), s("waehlen")}));
    protokoll.clear();
    dienste(std::nullopt, frei);
    EXPECT_EQ(panels::bestellungHinzufuegen(h), Zuordnung::Zugeordnet);
    EXPECT_EQ(kopf(frei), s("%1 A-100").arg(auf));
}

// "Neue Bestellung": saved first, the folder of purchase orders for the plant, then the purchase
// form for a new order of the document in that folder, under the folder's key and type 12; the
// globals are back afterwards; a cancelled folder picker or a missing form opens nothing.
TEST_P(BestellverknuepfungenBefehleTest, NewPurchaseOrder) {
    frame::appContext().nav.akt_ckey = s("K11");
    frame::appContext().nav.akt_ntyp = 11;
    frame::appContext().nav.akt_nwerid = 3;
    panels::BestellHost h = host();
    panels::neueBestellung(h);
    EXPECT_EQ(messages.shownTexts(), QStringList{s("Die Ordnerauswahl ist noch nicht verfügbar.")});
    EXPECT_TRUE(protokoll.isEmpty());

    dienste();
    panels::neueBestellung(h);
    EXPECT_EQ(protokoll, (QStringList{s("speichern"), s("ordner 12 3"), s("bestell 0,55,0,%1,%1 als BES 12").arg(auf)}));
    EXPECT_EQ(frame::appContext().nav.akt_ckey, s("K11"));
    EXPECT_EQ(frame::appContext().nav.akt_ntyp, 11);

    protokoll.clear();
    dienste(std::nullopt);
    panels::neueBestellung(h);
    EXPECT_EQ(protokoll, (QStringList{s("speichern"), s("ordner 12 3")}));
    EXPECT_EQ(frame::appContext().nav.akt_ckey, s("K11"));
}

// Double click: the document's buffered rows are committed first; the documents view opens the
// purchase document, the details view the purchase position or, with "Bestellung öffnen", the
// purchase document; the total row opens nothing.
TEST_P(BestellverknuepfungenBefehleTest, OpeningARow) {
    dienste();
    db::DataSession& ss = doc->session();
    doc->auftrag().setValue(s("auf_cbetreff"), db::Value(s("geändert")));
    panels::bestellungenAufbauen(ss, {auf, 0, false, panels::Bestellauswahl::Bestellungen, false});
    panels::bestellzeileOeffnen(ss, finde(ss, "bes_nid", e1), false, false);
    EXPECT_EQ(field("auftrag", "auf_cbetreff", "auf_nid", auf).toString(), s("geändert"));
    EXPECT_EQ(protokoll, QStringList{s("bestell %1 als  0").arg(e1)});

    panels::bestellungenAufbauen(ss, {auf, 0, true, panels::Bestellauswahl::Bestellungen, false});
    protokoll.clear();
    panels::bestellzeileOeffnen(ss, finde(ss, "aub_nid", l31), true, false);
    panels::bestellzeileOeffnen(ss, finde(ss, "aub_nid", l31), true, true);
    panels::bestellzeileOeffnen(ss, ss.cursor(s(panels::kCurbestell))->rowCount() - 1, true, false);
    panels::bestellzeileOeffnen(ss, ss.cursor(s(panels::kCurbestell))->rowCount() - 1, true, true);
    EXPECT_EQ(protokoll, (QStringList{s("position2 %1").arg(b3), s("bestell %1 als  0").arg(e3)}));
}

// Export: the rows the search left, every column but the last, the order's number as the
// title (an offer has none); no file chosen or no export service: nothing is written.
TEST_P(BestellverknuepfungenBefehleTest, ExportOfTheShownRows) {
    db::DataSession& ss = doc->session();
    panels::bestellungenAufbauen(ss, {auf, 0, false, panels::Bestellauswahl::Bestellungen, false});
    const auto datei = [] { return s("/tmp/export.xls"); };
    panels::bestellungenExportieren(ss, datei);
    EXPECT_EQ(messages.shownTexts(), QStringList{s("excel_export nicht verfügbar")});
    dienste();
    panels::bestellungenExportieren(ss, [] { return QString(); });
    EXPECT_TRUE(protokoll.isEmpty());
    panels::bestellungenSuchen(*ss.cursor(s(panels::kCurbestell)), s("L-0"));
    panels::bestellungenExportieren(ss, datei);
    const int spalten = int(panels::bestellspalten(false).size()) - 1;
    EXPECT_EQ(protokoll, QStringList{s("export /tmp/export.xls 1 %1 2 'Auftrag A-100'").arg(spalten)});

    const qint64 angebot = dokument(10, {{s("auf_cfaufnr"), s("AN-7")}});
    auto offer = geoeffnet(angebot);
    protokoll.clear();
    panels::bestellungenAufbauen(offer->session(), {angebot, 0, true, panels::Bestellauswahl::Bestellungen, false});
    panels::bestellungenExportieren(offer->session(), datei);
    EXPECT_EQ(protokoll, QStringList{s("export /tmp/export.xls 1 %1 1 ''").arg(int(panels::bestellspalten(true).size()) - 1)});
}

INSTANTIATE_TEST_SUITE_P(Engines, BestellverknuepfungenBefehleTest, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
