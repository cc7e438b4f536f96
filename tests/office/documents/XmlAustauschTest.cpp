#include "office/documents/XmlAustausch.h"

#include "frame/data/HistorySwitches.h"
#include "frame/dialogs/ScriptedMessageService.h"
#include "office/forms/XmlForm.h"
#include "frame/data/StandardHooks.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "schema/NewTenant.h"
#include "schema/Registry.h"
#include "tests/support/TestDatabases.h"

#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstring>

namespace mivo::office::documents {
namespace {

QString s(const char* text) { return QString::fromUtf8(text); }

// One tenant with the full schema; the history hooks of the program are on every session.
struct Mandant {
    explicit Mandant(db::Engine engine) : scratch(engine), db(scratch.connect()) {
        schema::createTenantSchema(*db);
        db->setCatalog(&schema::Registry::instance());
    }
    qint64 neu(const char* table, const QVariantMap& werte) {
        db::DataSession session(*db);
        return session.insertRow(s(table), werte);
    }
    int anzahl(const char* table, const QString& bedingung = s("1 = 1"), const QVariantList& werte = {}) {
        return db->scalar(s("SELECT COUNT(*) FROM %1 WHERE row_deleted = %2 AND (%3)").arg(s(table), db->falseLiteral(), bedingung), werte)
            .toInt();
    }
    QVariant wert(const QString& sql, const QVariantList& werte = {}) { return db->scalar(sql, werte); }
    XmlImportErgebnis importieren(const XmlListe& liste, const XmlDatensatz& daten) {
        db::DataSession session(*db);
        frame::attachStandardHooks(session, 1);
        return xmlImportieren(session, liste, daten, [](int typ) { return typ == 2 ? s("Artikel") : QString(); });
    }
    XmlDatensatz exportieren(const XmlListe& liste, const std::vector<qint64>& ids) {
        db::DataSession session(*db);
        QString meldung;
        std::optional<XmlDatensatz> d = xmlExportDaten(session, liste, ids, meldung);
        EXPECT_TRUE(d.has_value()) << meldung.toStdString();
        // Through the file text, as another installation reads it.
        QString fehler;
        std::optional<XmlDatensatz> gelesen = xmlDatensatzLesen(xmlDatensatzSchreiben(d.value_or(XmlDatensatz{})), fehler);
        EXPECT_TRUE(gelesen.has_value()) << fehler.toStdString();
        return gelesen.value_or(XmlDatensatz{});
    }
    test::ScratchDatabase scratch;
    std::unique_ptr<db::Database> db;
};

const XmlListe kAdressen{s("adresse"), s("adr_nid"), 1, {s("adresse,adr_nadrid"), s("kommunikation,kom_nadrid")}};

// Two main addresses (one with a customer number and a mail number), a contact, in two folders
// of which the second is the first's child.
struct Adressbestand {
    explicit Adressbestand(Mandant& m) {
        ordner1 = m.neu("kategorien", {{s("kat_ntyp"), 1}, {s("kat_ctext"), s("Kunden")}, {s("kat_ckey"), s("K1_")}});
        ordner2 = m.neu("kategorien", {{s("kat_ntyp"), 1}, {s("kat_ctext"), s("Nord")}, {s("kat_ckey"), s("K1_N_")}, {s("kat_cparent"), s("K1_")}});
        mitNummer = m.neu("adresse", {{s("adr_cmatch"), s("MÜLLER")}, {s("adr_ckdnr"), s("10001")}, {s("adr_cname"), s("Müller GmbH")}});
        ohneNummer = m.neu("adresse", {{s("adr_cmatch"), s("SCHULZ")}, {s("adr_cname"), s("Schulz")}});
        kontakt = m.neu("adresse", {{s("adr_cmatch"), s("MEIER")}, {s("adr_nadrid"), mitNummer}, {s("adr_ctel1"), s("0711 1")}});
        m.neu("kommunikation", {{s("kom_nadrid"), mitNummer}, {s("kom_nart"), 5}, {s("kom_cwert"), s("meier@example.org")}});
        m.neu("katzuordnung", {{s("akt_nkatid"), ordner1}, {s("akt_nzuord"), mitNummer}, {s("akt_nstatus"), 1}});
        m.neu("katzuordnung", {{s("akt_nkatid"), ordner2}, {s("akt_nzuord"), ohneNummer}, {s("akt_nstatus"), 1}});
        const qint64 geloescht = m.neu("adresse", {{s("adr_cmatch"), s("WEG")}});
        m.db->exec(s("UPDATE adresse SET row_deleted = %1 WHERE adr_nid = ?").arg(m.db->trueLiteral()), {geloescht});
        alle = {mitNummer, ohneNummer, geloescht};
    }
    qint64 ordner1, ordner2, mitNummer, ohneNummer, kontakt;
    std::vector<qint64> alle;
};

// Rows of another writer: fields in another order and case, one the layout does not name, one
// left out; each value lands in its own field.
TEST(XmlDatensatzLesenTest, FieldsInAnyOrderAndCaseLandInTheirOwnColumns) {
    XmlTabelle t;
    t.name = s("curdata1");
    for (const auto& [name, typ] : {std::pair{"a", db::FieldType::Character}, {"b", db::FieldType::Integer}, {"c", db::FieldType::Character}}) {
        db::FieldMeta f;
        f.name = s(name);
        f.type = typ;
        f.width = 10;
        t.felder.push_back(f);
    }
    XmlDatensatz d;
    d.tabellen.push_back(t);
    const QByteArray leer = xmlDatensatzSchreiben(d);
    const qsizetype schema = leer.indexOf("</xsd:schema>") + qsizetype(std::strlen("</xsd:schema>"));
    const QByteArray text = leer.left(schema) +
                            "<curdata1><B>2</B><a>x</a><zz>fremd</zz></curdata1>"
                            "<curdata1><a>y</a><b>3</b><C>z</C></curdata1>"
                            "<curdata1><c>w</c><b>4</b><a>v</a></curdata1>" +
                            leer.mid(leer.lastIndexOf("</"));
    QString fehler;
    const std::optional<XmlDatensatz> gelesen = xmlDatensatzLesen(text, fehler);
    ASSERT_TRUE(gelesen.has_value()) << fehler.toStdString();
    const std::vector<std::vector<db::Value>>& zeilen = gelesen->tabellen.at(0).zeilen;
    ASSERT_EQ(zeilen.size(), 3u);
    const std::vector<std::vector<QString>> erwartet{{s("x"), s("2"), QString()}, {s("y"), s("3"), s("z")}, {s("v"), s("4"), s("w")}};
    for (std::size_t r = 0; r < zeilen.size(); ++r)
        for (std::size_t f = 0; f < 3; ++f) {
            SCOPED_TRACE(testing::Message() << "row " << r << " field " << f);
            EXPECT_EQ(zeilen[r][f].toString().trimmed(), erwartet[r][f]);
        }
}

class XmlAustauschTest : public ::testing::TestWithParam<db::Engine> {};

TEST_P(XmlAustauschTest, AddressesTwiceIntoAnotherTenantUpdateNumberedOnesAndMatchContacts) {
    Mandant quelle(db::Engine::SQLite), ziel(GetParam());
    const Adressbestand b(quelle);
    const XmlDatensatz daten = quelle.exportieren(kAdressen, b.alle);
    ASSERT_GE(daten.tabellen.size(), 5u);
    EXPECT_EQ(daten.tabellen[0].zeilen.size(), 2u) << "the deleted address is not exported";
    EXPECT_EQ(daten.tabellen[1].zeilen.size(), 2u);

    ASSERT_TRUE(ziel.importieren(kAdressen, daten).ok);
    ziel.db->exec(s("UPDATE adresse SET adr_cname = ? WHERE adr_ckdnr = ?"), {s("geändert"), s("10001")});
    const XmlImportErgebnis zweiter = ziel.importieren(kAdressen, daten);
    ASSERT_TRUE(zweiter.ok) << zweiter.meldung.toStdString();

    struct Fall {
        const char* was;
        const char* tabelle;
        QString bedingung;
        int erwartet;
    } faelle[] = {
        {"numbered main address updated in place", "adresse", s("adr_ckdnr = '10001'"), 1},
        {"address without number added again", "adresse", s("adr_cmatch = 'SCHULZ'"), 2},
        {"contact matched", "adresse", s("adr_cmatch = 'MEIER'"), 1},
        {"number matched", "kommunikation", s("1 = 1"), 1},
        {"folders added again", "kategorien", s("1 = 1"), 4},
        {"assignments added again", "katzuordnung", s("1 = 1"), 4},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(ziel.anzahl(f.tabelle, f.bedingung), f.erwartet) << f.was;
    EXPECT_EQ(ziel.wert(s("SELECT adr_cname FROM adresse WHERE adr_ckdnr = '10001'")).toString(), s("Müller GmbH"));
    // The contact and the number name their imported address.
    const qint64 kopf = ziel.wert(s("SELECT adr_nid FROM adresse WHERE adr_ckdnr = '10001'")).toLongLong();
    EXPECT_EQ(ziel.wert(s("SELECT adr_nadrid FROM adresse WHERE adr_cmatch = 'MEIER'")).toLongLong(), kopf);
    EXPECT_EQ(ziel.wert(s("SELECT kom_nadrid FROM kommunikation")).toLongLong(), kopf);
    // New folders: keys from their new ids, the child under its parent's new key.
    ASSERT_EQ(zweiter.zuordnungen.ids.size(), 2u);
    const XmlOrdnerZuordnung& eltern = zweiter.zuordnungen.ids[0];
    EXPECT_EQ(eltern.newkey, QString::number(eltern.newid) + u'_');
    EXPECT_EQ(ziel.wert(s("SELECT kat_cparent FROM kategorien WHERE kat_nid = ?"), {zweiter.zuordnungen.ids[1].newid}).toString(),
              eltern.newkey);
    EXPECT_EQ(ziel.anzahl("katzuordnung", s("akt_nkatid = ? AND akt_nstatus = 1"), {eltern.newid}), 1);
    EXPECT_EQ(ziel.anzahl("histuser"), 0) << "no change history for the import";
}

TEST_P(XmlAustauschTest, IntoItsOwnTenantFoldersArePresentAndKeepTheirIds) {
    Mandant m(GetParam());
    const Adressbestand b(m);
    const XmlImportErgebnis e = m.importieren(kAdressen, m.exportieren(kAdressen, b.alle));
    ASSERT_TRUE(e.ok) << e.meldung.toStdString();
    EXPECT_TRUE(e.zuordnungen.ids.empty());
    EXPECT_EQ(m.anzahl("kategorien"), 2);
    EXPECT_EQ(m.anzahl("katzuordnung", s("akt_nkatid = ?"), {b.ordner1}), 2);
    EXPECT_EQ(m.anzahl("katzuordnung", s("akt_nkatid = ?"), {b.ordner2}), 2);
}

TEST_P(XmlAustauschTest, DocumentPositionsNameArticlesThatComeLaterAndRepeatsGoOnce) {
    Mandant quelle(db::Engine::SQLite), ziel(GetParam());
    const XmlListe belege{s("auftrag"), s("auf_nid"), 11, {s("auftragdetail,adt_naufid")}};
    const qint64 auf = quelle.neu("auftrag", {{s("auf_cfaufnr"), s("A-1")}, {s("auf_nstatus"), 11}});
    const qint64 pos = quelle.neu("auftragdetail", {{s("adt_naufid"), auf}, {s("adt_npos"), 1}});
    const qint64 art = quelle.neu("artikel", {{s("art_nadtid"), pos}, {s("art_nfert"), 3}, {s("art_ckbez"), s("Blech")}});
    quelle.db->exec(s("UPDATE auftragdetail SET adt_nartid = ? WHERE adt_nid = ?"), {art, pos});
    quelle.neu("stueckliste", {{s("stu_nartid"), art}});
    quelle.neu("masartikel", {{s("mar_nid"), art}, {s("mar_nb"), 120}});
    // Ids of the target lie above the source's, so a key left unmapped would show.
    for (int i = 0; i < 3; ++i)
        ziel.neu("artikel", {{s("art_ckbez"), s("alt")}});

    const XmlImportErgebnis e = ziel.importieren(belege, quelle.exportieren(belege, {auf}));
    ASSERT_TRUE(e.ok) << e.meldung.toStdString();
    const qint64 neuerArtikel = ziel.wert(s("SELECT art_nid FROM artikel WHERE art_ckbez = 'Blech'")).toLongLong();
    const qint64 neuePos = ziel.wert(s("SELECT adt_nid FROM auftragdetail")).toLongLong();
    EXPECT_EQ(ziel.anzahl("artikel", s("art_ckbez = 'Blech'")), 1) << "the second article list adds no copy";
    EXPECT_EQ(ziel.anzahl("masartikel"), 1);
    EXPECT_EQ(ziel.wert(s("SELECT adt_nartid FROM auftragdetail")).toLongLong(), neuerArtikel);
    EXPECT_EQ(ziel.wert(s("SELECT art_nadtid FROM artikel WHERE art_nid = ?"), {neuerArtikel}).toLongLong(), neuePos);
    EXPECT_EQ(ziel.wert(s("SELECT mar_nid FROM masartikel")).toLongLong(), neuerArtikel);
    EXPECT_EQ(ziel.wert(s("SELECT stu_nartid FROM stueckliste")).toLongLong(), neuerArtikel);
    EXPECT_EQ(ziel.wert(s("SELECT adt_naufid FROM auftragdetail")).toLongLong(),
              ziel.wert(s("SELECT auf_nid FROM auftrag WHERE auf_cfaufnr = 'A-1'")).toLongLong());
}

TEST_P(XmlAustauschTest, BadInputIsToldAndWritesNothing) {
    Mandant quelle(db::Engine::SQLite), ziel(GetParam());
    const Adressbestand b(quelle);
    const XmlDatensatz gut = quelle.exportieren(kAdressen, b.alle);
    const QByteArray text = xmlDatensatzSchreiben(gut);

    XmlDatensatz falscherTyp = gut;
    falscherTyp.tabellen[1].zeilen[0][std::size_t(falscherTyp.tabellen[1].feld(s("kat_ntyp")))] = db::Value(2);
    XmlDatensatz zuKurz = gut;
    zuKurz.tabellen.resize(2);
    // A contact whose net days do not fit their field fails after the main rows were taken.
    XmlDatensatz halb = gut;
    halb.tabellen[3].zeilen[0][std::size_t(halb.tabellen[3].feld(s("adr_nnetto")))] = db::Value(123456);

    struct Fall {
        const char* was;
        std::optional<XmlDatensatz> daten;  // none: the text is read
        QByteArray datei;
        QString meldung;
    } faelle[] = {
        {"damaged file", std::nullopt, text.left(text.size() / 2), s("Fehler beim Import, Format stimmt nicht")},
        {"value not of its type", std::nullopt, QByteArray(text).replace("<kom_nart>5</kom_nart>", "<kom_nart>fünf</kom_nart>"),
         s("Fehler beim Import, Format stimmt nicht")},
        {"fewer than three tables", zuKurz, {}, s("Fehler beim Import, Format stimmt nicht")},
        {"folders of another type", falscherTyp, {}, s("Daten können hier nicht importiert werden\nDatentyp ist Artikel")},
        {"failure halfway", halb, {}, s("Der Import ist fehlgeschlagen, es wurde nichts gespeichert.")},
    };
    for (const Fall& f : faelle) {
        QString meldung;
        std::optional<XmlDatensatz> daten = f.daten;
        if (!daten) {
            QTemporaryDir dir;
            const QString pfad = dir.filePath(s("export.xml"));
            QFile datei(pfad);
            ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
            datei.write(f.datei);
            datei.close();
            daten = xmlImportDatei(pfad, meldung);
            EXPECT_FALSE(daten.has_value()) << f.was;
        }
        if (daten) {
            const XmlImportErgebnis e = ziel.importieren(kAdressen, *daten);
            EXPECT_FALSE(e.ok) << f.was;
            meldung = e.meldung;
        }
        EXPECT_TRUE(meldung.startsWith(f.meldung)) << f.was << ": " << meldung.toStdString();
        for (const char* tabelle : {"adresse", "kommunikation", "kategorien", "katzuordnung"})
            EXPECT_EQ(ziel.anzahl(tabelle), 0) << f.was << " " << tabelle;
    }
}

TEST_P(XmlAustauschTest, ExportNeedsMarkedEntriesWithRows) {
    Mandant m(GetParam());
    const Adressbestand b(m);
    db::DataSession session(*m.db);
    struct Fall {
        std::vector<qint64> ids;
        QString meldung;
    } faelle[] = {{{}, s("Sie haben nichts ausgewählt")}, {{b.alle.back()}, s("Keine Daten zum Export")}};
    for (const Fall& f : faelle) {
        QString meldung;
        EXPECT_FALSE(xmlExportDaten(session, kAdressen, f.ids, meldung).has_value());
        EXPECT_EQ(meldung, f.meldung);
    }
}

// The form writes the marked entries into the chosen file and reads such a file into another
// tenant; a file that is no data set is refused with the format message.
TEST_P(XmlAustauschTest, FormWritesAFileAndReadsItBack) {
    Mandant quelle(db::Engine::SQLite), ziel(GetParam());
    const Adressbestand b(quelle);
    frame::ScriptedMessageService messages;
    QTemporaryDir dir;
    const QString pfad = dir.filePath(s("export.xml"));
    forms::XmlFormDienste d;
    d.markiert = [&b] { return b.alle; };
    d.exportDatei = [&pfad] { return pfad; };
    d.importDatei = [&pfad] { return pfad; };
    forms::XmlForm exportForm(*quelle.db, kAdressen, d);
    QStringList knoepfe;
    for (const QPushButton* k : exportForm.findChildren<QPushButton*>())
        knoepfe << k->text();
    EXPECT_EQ(knoepfe, (QStringList{s("Importieren"), s("Exportieren"), s("Schließen")}));
    EXPECT_EQ(exportForm.windowTitle(), s("XML"));
    ASSERT_TRUE(exportForm.exportieren());
    EXPECT_EQ(messages.shown().back().text, s("Fertig"));

    forms::XmlForm importForm(*ziel.db, kAdressen, d);
    ASSERT_TRUE(importForm.importieren()) << messages.shownTexts().join(u'|').toStdString();
    EXPECT_EQ(messages.shown().back().text, s("Fertig"));
    EXPECT_EQ(ziel.anzahl("adresse"), 3);
    EXPECT_EQ(importForm.zuordnungen().ids2.size(), 2u);

    QFile datei(pfad);
    ASSERT_TRUE(datei.open(QIODevice::WriteOnly | QIODevice::Truncate));
    datei.write("<datensatz><adresse>");
    datei.close();
    EXPECT_FALSE(importForm.importieren());
    EXPECT_EQ(messages.shown().back().text, s("Fehler beim Import, Format stimmt nicht"));
    EXPECT_EQ(messages.shown().back().title, s("Fehler"));
    EXPECT_EQ(ziel.anzahl("adresse"), 3) << "nothing more written";
}

INSTANTIATE_TEST_SUITE_P(Engines, XmlAustauschTest, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
}  // namespace mivo::office::documents
