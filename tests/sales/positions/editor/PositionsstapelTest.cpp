// The batch of new positions against the editor's own import mode: for each kind of master and
// document the batch writes the position, its side record, custom fields and calculation
// article as the editor opened on a fresh position writes them; and it refuses what the
// editor's opening refuses for the whole document.
#include "tests/sales/positions/editor/UebernahmeTenant.h"

#include "frame/core/AppContext.h"
#include "platform/db/Cursor.h"
#include "sales/positions/editor/PositionOeffnen.h"
#include "sales/positions/editor/Positionsstapel.h"

#include <QSqlQuery>
#include <QSqlRecord>

#include <map>
#include <optional>
#include <string>

namespace mivo::test {
namespace {

// A row as the comparison sees it: every column but keys, links to the document and the
// position, and the stamps of the commit.
using Spalten = std::map<std::string, std::string>;

class PositionsstapelTest : public UebernahmeTenant {
protected:
    void SetUp() override {
        UebernahmeTenant::SetUp();
        // The recalculation's costing reads the calculation article from the table, as the
        // program's does: its area counts only when the article is stored.
        articles::KalkDienste k = articles::kalkDienste();
        k.kalkulieren = [this](db::DataSession&, const articles::KalkulierenAufruf& a) {
            if (a.summen && count(s("SELECT COUNT(*) FROM \"artikel\" WHERE \"art_nid\" = ?"), {a.artnid}) == 1)
                a.summen->flaeche = Decimal(7);
            return Decimal(0);
        };
        articles::setKalkDienste(k);
        sales::PositionDienste d = sales::positionDienste();
        d.posPruefen = [](db::DataSession&, qint64, qint64, int, bool) {};
        sales::setPositionDienste(d);
    }

public:
    // The editor's import mode on a fresh position of the document: the row written, then opened
    // with the article and closed unattended.
    qint64 imEditor(qint64 auf, qint64 art) {
        const qint64 p = session()->insertRow(s("auftragdetail"), {{s("adt_naufid"), auf}});
        sales::PositionEdit edit(*db);
        sales::PositionAufruf a;
        a.nid = p;
        a.naufid = auf;
        a.nartid = art;
        a.lclose = true;
        a.limport = true;
        EXPECT_EQ(sales::positionOeffnen(edit, a), sales::PositionOeffnung::Erledigt) << messages.shownTexts().join(u'|').toStdString();
        return p;
    }
    // The batch of one position; with `neu` its master is made by the batch with these values.
    qint64 imStapel(qint64 auf, qint64 art, const QVariantMap& neu) {
        auto dokument = session();
        sales::Positionsstapel stapel(*dokument, auf);
        if (!neu.isEmpty())
            art = stapel.artikelAnlegen(neu);
        EXPECT_TRUE(stapel.anlegen(art));
        EXPECT_TRUE(stapel.uebernehmen());
        const qint64 p = stapel.position(0).id();
        EXPECT_TRUE(stapel.speichern()) << messages.shownTexts().join(u'|').toStdString();
        return p;
    }

    Spalten spalten(const char* table, const char* key, qint64 id) {
        static const QStringList ohne = {s("adt_nid"), s("adt_naufid"), s("adt_nartid"), s("adz_nid"), s("adz_nadtid"), s("art_nid"),
                                         s("art_nadtid"), s("kdf_nid"), s("kdf_nadtid"), s("row_version"), s("pk")};
        Spalten out;
        const std::optional<QSqlRecord> r = db->firstRow(s("SELECT * FROM \"%1\" WHERE \"%2\" = ?").arg(s(table), s(key)), {id});
        if (!r)
            return out;
        for (int i = 0; i < r->count(); ++i) {
            const QString name = r->fieldName(i);
            if (ohne.contains(name) || name.endsWith(u"_derst") || name.endsWith(u"_dlaen") || name.endsWith(u"_dlaen2") ||
                name.endsWith(u"_nuser") || name.endsWith(u"_nerstuser"))
                continue;
            // The master by its number: one the batch made has an id of its own.
            out[name.toStdString()] = (name == u"adt_nartid2" ? field("artikel", "art_nnr", "art_nid", r->value(i).toLongLong()).toString()
                                                              : r->value(i).toString())
                                             .toStdString();
        }
        return out;
    }
    // The position with its side record, custom fields and calculation article.
    std::vector<Spalten> geschrieben(qint64 p) {
        std::vector<Spalten> out{spalten("auftragdetail", "adt_nid", p)};
        out.push_back(spalten("adtzusatz", "adz_nid", db->scalar(s("SELECT \"adz_nid\" FROM \"adtzusatz\" WHERE \"adz_nadtid\" = ?"), {p}).toLongLong()));
        out.push_back(spalten("artikel", "art_nid", field("auftragdetail", "adt_nartid", "adt_nid", p).toLongLong()));
        QSqlQuery q = db->exec(s("SELECT \"kdf_nid\" FROM \"kdfelder\" WHERE \"kdf_nadtid\" = ? ORDER BY \"kdf_nid\""), {p});
        while (q.next())
            out.push_back(spalten("kdfelder", "kdf_nid", q.value(0).toLongLong()));
        return out;
    }
};

// For each master and document: the same values by both ways, and the same messages.
TEST_P(PositionsstapelTest, TheBatchWritesWhatTheEditorsImportModeWrites) {
    const qint64 lieferant = insert("adresse", "adr_nid", {{s("adr_cmatch"), s("STAHL")}});
    const qint64 verzinkt = insert("oberfläche", "obf_nid", {{s("obf_cbez"), s("verzinkt")}});
    const qint64 konsole = artikel("K12", {{s("art_nfert"), 1}, {s("art_ckbez"), s("Konsole")}, {s("art_cname"), s("Konsole lang")},
                                           {s("art_nvk"), s("12.50")}, {s("art_nmat"), s("3.25")}, {s("art_nmime"), 10},
                                           {s("art_nbreit"), 40}, {s("art_nhoch"), 30}, {s("art_cteil"), s("Z-77")},
                                           {s("art_nvpe"), 100}, {s("art_neinid2"), stueck}, {s("art_cwerks"), s("S235")},
                                           {s("art_nobfid"), verzinkt}, {s("art_cdatei"), s("C:\\zeich\\k12.pdf")},
                                           {s("art_mbild"), s("C:\\bild\\k12.png")}, {s("art_mbezkunde"), s("bracket")}});
    insert("artlief", "arl_nid", {{s("arl_nartid"), konsole}, {s("arl_nadrid"), 4711}, {s("arl_lkz"), false}});
    insert("artlief", "arl_nid", {{s("arl_nartid"), konsole}, {s("arl_nadrid"), lieferant}, {s("arl_lkz"), true}});
    insert("artzusatz", "arz_nid", {{s("arz_nartid"), konsole}, {s("arz_cparam3"), s("P3")}, {s("arz_lkeinrabatt"), true},
                                    {s("arz_cabmess"), s("40 x 30")}, {s("arz_mposrtfohne"), s("Verkaufstext")}});
    insert("kdfelder", "kdf_nid", {{s("kdf_nartid"), konsole}, {s("kdf_nfelid"), 3}, {s("kdf_cvalue"), s("rot")}, {s("kdf_ntype"), 1}});
    const qint64 laser = artikel("L-1", {{s("art_nfert"), 5}, {s("art_ckbez"), s("Blechteil")}, {s("art_nobfid"), verzinkt}});
    // Laser data share the key of their article.
    db->exec(s("INSERT INTO \"masartikel\" (\"mar_nid\", \"mar_nartid\", \"mar_nobfid\") VALUES (?, ?, ?)"), {laser, konsole, verzinkt});
    const qint64 zeiten = artikel("Z-1", {{s("art_nfert"), 1}, {s("art_ckbez"), s("Geschweisst")}, {s("art_nbreit"), 1000}});
    insert("sollzeit", "sol_nid", {{s("sol_nartid"), zeiten}, {s("sol_npos"), 10}, {s("sol_nte"), 5}});
    const qint64 englisch = insert("sprachen", "spr_nid", {{s("spr_csprache"), s("EN")}});
    const qint64 pcs = insert("mengeneinheit", "ein_nid", {{s("ein_cbez"), s("pcs")}, {s("ein_neinid"), stueck}, {s("ein_nsprid"), englisch}});
    const qint64 halter = artikel("S-1", {{s("art_nfert"), 1}, {s("art_ckbez"), s("Halter")}, {s("art_neinid2"), stueck}});
    insert("artikellng", "ars_nid", {{s("ars_nartid"), halter}, {s("ars_nsprid"), englisch}, {s("ars_mbez"), s("holder")}, {s("ars_ckbez"), s("holder")}});
    const QVariantMap winkel{{s("art_nnr"), s("N-1")}, {s("art_nfert"), 1}, {s("art_ckbez"), s("Winkel")}, {s("art_cname"), s("Winkel 40")},
                             {s("art_neinid"), stueck}, {s("art_neinid2"), stueck}, {s("art_nadrid"), kunde}, {s("art_nbreit"), 20}};
    const qint64 schlicht = insert("artikel", "art_nid", winkel);
    // Each case with a value of the batch's position that shows the case took effect.
    const struct {
        const char* name;
        int art;
        qint64 artikel;
        QVariantMap neu;
        QVariantMap beleg;
        const char* spalte;
        QVariant wert;
    } faelle[] = {
        {"an order, a master with supplier, side record, surface, files and custom fields", 11, konsole, {}, {}, "adt_nadrid", lieferant},
        {"an offer", 10, konsole, {}, {}, "adt_cbeschichtung", s("verzinkt")},
        {"a credit note, which has no calculation article", 51, konsole, {}, {}, "adt_nartid", konsole},
        {"a laser part with laser data, copied by the article copy", 11, laser, {}, {}, "adt_nartid3", konsole},
        {"a master with set times, copied by the article copy", 11, zeiten, {}, {}, "adt_nqm", 7},
        {"the texts of the document's language", 11, halter, {}, {{s("auf_nsprid"), englisch}}, "adt_neinid", pcs},
        {"a master the batch makes itself, its calculation article stored before the recalculation", 11, schlicht, winkel, {},
         "adt_nqm", 7},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        const qint64 editorBeleg = dokument(f.art, f.beleg), stapelBeleg = dokument(f.art, f.beleg);
        const qsizetype gezeigt = messages.shown().size();
        const qint64 vomEditor = imEditor(editorBeleg, f.artikel);
        const QStringList editorTexte = messages.shownTexts().mid(gezeigt);
        const qint64 vomStapel = imStapel(stapelBeleg, f.artikel, f.neu);
        EXPECT_EQ(messages.shownTexts().mid(gezeigt + editorTexte.size()), editorTexte);
        EXPECT_EQ(field("auftragdetail", f.spalte, "adt_nid", vomStapel).toDouble(), f.wert.toDouble()) << f.spalte;
        const std::vector<Spalten> soll = geschrieben(vomEditor), ist = geschrieben(vomStapel);
        ASSERT_EQ(ist.size(), soll.size());
        for (std::size_t i = 0; i < soll.size(); ++i)
            for (const auto& [spalte, wert] : soll[i])
                EXPECT_EQ(ist[i].count(spalte) ? ist[i].at(spalte) : std::string("<fehlt>"), wert) << spalte;
        EXPECT_EQ(text("auftrag", "auf_manhang", "auf_nid", stapelBeleg), text("auftrag", "auf_manhang", "auf_nid", editorBeleg));
        EXPECT_EQ(field("auftrag", "auf_lanhang", "auf_nid", stapelBeleg), field("auftrag", "auf_lanhang", "auf_nid", editorBeleg));
    }
}

// What the opening refuses for every position of the document is told once, at the first
// position, and nothing of the batch is written.
TEST_P(PositionsstapelTest, TheFirstPositionMeetsTheDocumentsRefusal) {
    const qint64 art = artikel("N-1", {{s("art_nfert"), 1}, {s("art_ckbez"), s("Winkel")}});
    const QString schreibgeschuetzt = s("Die Position ist schreibgeschützt und wird nicht gespeichert.");
    const struct {
        const char* name;
        bool vorhanden;
        QVariantMap beleg;
        bool lesend;
        QString meldung;
    } faelle[] = {
        {"a read-only workstation", true, {}, true, schreibgeschuetzt},
        {"a locked document", true, {{s("auf_lsperre"), true}}, false, schreibgeschuetzt},
        {"a booked document", true, {{s("auf_tgebucht"), QDateTime(QDate(2026, 1, 5), QTime(8, 0))}}, false, schreibgeschuetzt},
        {"a document that is not there", false, {}, false, s("Position kann nicht geöffnet werden")},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        const qint64 auf = f.vorhanden ? dokument(11, f.beleg) : 987654;
        const qsizetype gezeigt = messages.shown().size();
        frame::appContext().nav.lreadonly = f.lesend;
        auto dokumentSession = session();
        {
            sales::Positionsstapel stapel(*dokumentSession, auf);
            EXPECT_FALSE(stapel.anlegen(art));
        }
        frame::appContext().nav.lreadonly = false;
        EXPECT_EQ(messages.shownTexts().mid(gezeigt), QStringList{f.meldung});
        EXPECT_EQ(count(s("SELECT COUNT(*) FROM \"auftragdetail\"")), 0);
        EXPECT_EQ(count(s("SELECT COUNT(*) FROM \"artikel\"")), 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, PositionsstapelTest, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
