// The raw-material list as a CSV file: written with every live row, read back into the same or
// another tenant; a faulty file stores nothing.
#include "tests/articles/ArticleTenant.h"

#include "articles/Rohmaterialliste.h"
#include "tests/support/SchemaTables.h"

#include <QFile>
#include <QTemporaryDir>

namespace mivo::test {
namespace {

class Rohmaterialliste : public ArticleTenant {
protected:
    void SetUp() override {
        ArticleTenant::SetUp();
        createSchemaTables(*db, {QStringLiteral("rohmaterial")});
    }
    static QString s(const char* t) { return QString::fromUtf8(t); }
    qint64 roh(const char* bez, const char* fab = "", const char* mivo = "") {
        return insert(s("rohmaterial"), s("roh_nid"), {{s("roh_cbez"), s(bez)}, {s("roh_cfab"), s(fab)}, {s("roh_cmivo"), s(mivo)}});
    }
    QString datei(const char* name) const { return dir.filePath(s(name)); }
    void schreiben(const char* name, const QByteArray& inhalt) {
        QFile f(datei(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(inhalt);
    }
    // "bez|fab|mivo" of every live row, by name.
    QStringList zeilen() {
        QStringList out;
        QSqlQuery q = db->exec(s("SELECT roh_cbez, roh_cfab, roh_cmivo FROM rohmaterial WHERE row_deleted = ") + db->falseLiteral() +
                               s(" ORDER BY roh_cbez"));
        while (q.next())
            out << s("%1|%2|%3").arg(q.value(0).toString().trimmed(), q.value(1).toString().trimmed(), q.value(2).toString().trimmed());
        return out;
    }
    QTemporaryDir dir;
};

TEST_P(Rohmaterialliste, ExportWritesEveryLiveRowAndReadsBackUnchanged) {
    const qint64 stahl = roh("S235", "Stahl;blank", "ST-1");
    roh("AlMg3", "Alu \"weich\"", "AL-3");
    const qint64 weg = roh("Alt");
    db->exec(s("UPDATE rohmaterial SET row_deleted = ? WHERE roh_nid = ?"), {true, weg});
    auto session = this->session();
    const articles::RohmaterialExport e = articles::rohmaterialExportieren(*session, datei("roh.csv"));
    ASSERT_TRUE(e.fehler.isEmpty()) << e.fehler.toStdString();
    EXPECT_EQ(e.zeilen, 2);
    QFile f(datei("roh.csv"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBFroh_nid;roh_cbez;roh_cfab;roh_cmivo\r\n")) << bytes.left(40).toHex().toStdString();
    const QString text = QString::fromUtf8(bytes);
    EXPECT_TRUE(text.contains(s("%1;S235;\"Stahl;blank\";ST-1").arg(stahl))) << text.toStdString();
    EXPECT_FALSE(text.contains(s("Alt")));

    // Read back into the same tenant: nothing new, nothing changed.
    const articles::RohmaterialImport zurueck = articles::rohmaterialImportieren(*session, datei("roh.csv"));
    ASSERT_TRUE(zurueck.fehler.isEmpty()) << zurueck.fehler.join(s(" | ")).toStdString();
    EXPECT_EQ(zurueck.neu, 0);
    EXPECT_EQ(zurueck.geaendert, 0);
    EXPECT_EQ(zeilen(), (QStringList{s("AlMg3|Alu \"weich\"|AL-3"), s("S235|Stahl;blank|ST-1")}));
}

TEST_P(Rohmaterialliste, ImportUpdatesByIdOrNameAndAddsTheRest) {
    const qint64 stahl = roh("S235", "alt", "ST-1");
    roh("AlMg3", "Alu", "AL-3");
    schreiben("neu.csv", QByteArray("roh_nid;roh_cbez;roh_cfab;roh_cmivo\r\n") +
                             QByteArray::number(stahl) + ";S235JR;Stahl;ST-1\r\n"  // renamed through its id
                             ";AlMg3;Aluminium;AL-3\r\n"                            // found by its name
                             "9999;Kupfer;Cu;\r\n"                                  // an id of elsewhere: new
                             ";Messing;Ms;MS-1\r\n");
    auto session = this->session();
    const articles::RohmaterialImport r = articles::rohmaterialImportieren(*session, datei("neu.csv"));
    ASSERT_TRUE(r.fehler.isEmpty()) << r.fehler.join(s(" | ")).toStdString();
    EXPECT_EQ(r.neu, 2);
    EXPECT_EQ(r.geaendert, 2);
    EXPECT_EQ(zeilen(), (QStringList{s("AlMg3|Aluminium|AL-3"), s("Kupfer|Cu|"), s("Messing|Ms|MS-1"), s("S235JR|Stahl|ST-1")}));
    EXPECT_EQ(scalar(s("SELECT roh_cbez FROM rohmaterial WHERE roh_nid = ?"), {stahl}).toString().trimmed(), s("S235JR"));

    // Only the name column, Windows-1252 text: the other names stay as stored.
    schreiben("ansi.csv", QByteArray("roh_cbez\r\nKupfer\r\nStahl gr\xfc") + "n\r\n");
    const articles::RohmaterialImport ansi = articles::rohmaterialImportieren(*session, datei("ansi.csv"));
    ASSERT_TRUE(ansi.fehler.isEmpty()) << ansi.fehler.join(s(" | ")).toStdString();
    EXPECT_EQ(ansi.neu, 1);
    EXPECT_EQ(ansi.geaendert, 0);
    EXPECT_TRUE(zeilen().contains(s("Kupfer|Cu|")));
    EXPECT_TRUE(zeilen().contains(s("Stahl grün||")));
}

TEST_P(Rohmaterialliste, AFaultyFileStoresNothingAndNamesEachLine) {
    roh("S235", "Stahl", "ST-1");
    struct Fall {
        const char* name;
        QByteArray inhalt;
        const char* fehler;
    };
    const Fall faelle[] = {
        {"too long", "roh_cbez;roh_cfab\r\nNeu;ok\r\nS235;123456789012345678901\r\n", "Zeile 3: „123456789012345678901“ ist länger als 20 Zeichen (roh_cfab)."},
        {"no name", "roh_cbez;roh_cfab\r\nNeu;ok\r\n;Stahl\r\n", "Zeile 3: Die Bezeichnung fehlt."},
        {"bad id", "roh_nid;roh_cbez\r\nx7;Neu\r\n", "Zeile 2: „x7“ ist keine gültige Nummer."},
        {"no name column", "bez;fab\r\nNeu;ok\r\n", nullptr},
    };
    auto session = this->session();
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        schreiben("f.csv", f.inhalt);
        const articles::RohmaterialImport r = articles::rohmaterialImportieren(*session, datei("f.csv"));
        ASSERT_EQ(r.fehler.size(), 1) << r.fehler.join(s(" | ")).toStdString();
        if (f.fehler) {
            EXPECT_EQ(r.fehler.front(), s(f.fehler));
        }
        EXPECT_EQ(r.neu + r.geaendert, 0);
        EXPECT_EQ(zeilen(), QStringList{s("S235|Stahl|ST-1")}) << "nothing stored";
    }
    EXPECT_FALSE(articles::rohmaterialImportieren(*session, datei("fehlt.csv")).fehler.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Engines, Rohmaterialliste, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
