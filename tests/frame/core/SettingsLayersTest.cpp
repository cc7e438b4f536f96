#include "frame/core/AppContext.h"
#include "frame/core/GlobDoku.h"
#include "frame/core/GlobalSettings.h"
#include "frame/core/LocalSettings.h"
#include "frame/core/SettingsCache.h"
#include "frame/dialogs/ScriptedMessageService.h"
#include "tests/frame/core/CoreTestSupport.h"

#include <QFileInfo>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>

using namespace mivo::frame;
using mivo::test::writeFile;

namespace {

class FakeGlobDoku : public GlobDokuSink {
public:
    void append(const GlobDokuEntry& entry) override {
        if (fail)
            throw std::runtime_error("Tabelle gesperrt");
        rows.push_back(entry);
    }
    std::vector<GlobDokuEntry> rows;
    bool fail = false;
};

// A process context with a data folder, a program folder and a local settings table.
class SettingsLayers : public ::testing::Test {
protected:
    void SetUp() override {
        ctx().paths.cdefpath = program.path();
        ctx().paths.cdatapath = data.path();
        ctx().paths.documentsRoot = program.path();
        ctx().paths.capplication = QStringLiteral("/opt/mivo/");
        local = LocalSettings::open(QDir(workstation.path()).filePath(QStringLiteral("settings.db")));
        ctx().services.localSettings = local.get();
        ctx().services.settingsCache = &cache;
        ctx().services.globDoku = &doku;
    }
    AppContext& ctx() { return scope.context(); }
    QString globalFile() const { return QDir(data.path()).filePath(QStringLiteral("mivoglob.ini")); }
    QString testFile() const { return QDir(data.path()).filePath(QStringLiteral("mivotest.ini")); }
    int rowCount() {
        return local->database().scalar(QStringLiteral("SELECT COUNT(*) FROM \"settings\"")).toInt();
    }

    ScopedAppContext scope;
    QTemporaryDir program, data, workstation;
    std::unique_ptr<LocalSettings> local;
    SettingsCache cache;
    FakeGlobDoku doku;
};

enum class Layer { Local, Global, Test };

struct ReadCase {
    const char* name;
    Layer layer;
    std::function<void(LocalSettings&, const QString& globalFile, const QString& testFile)> arrange;
    QString key;
    QString where;      // path or section
    QVariant fallback;  // invalid = the operation's own default
    QVariant expected;
};

// "[Systemeinstellungen]\r\nDrucker für Rechnungen=Büro 2\r\n[Maße]\r\nBreite=1\r\n" in cp1252.
const QByteArray kWindowsIni("[Systemeinstellungen]\r\nDrucker f\xFCr Rechnungen=B\xFCro 2\r\n"
                             "[Ma\xDF" "e]\r\nBreite=1\r\nleer=\r\n");

void none(LocalSettings&, const QString&, const QString&) {}
auto localRow(QString name, QString value, QString path = {}) {
    return [=](LocalSettings& s, const QString&, const QString&) { s.savesetting(name, value, path); };
}
auto globalBytes(QByteArray bytes) {
    return [=](LocalSettings&, const QString& g, const QString&) { writeFile(g, bytes); };
}
auto testBytes(QByteArray bytes) {
    return [=](LocalSettings&, const QString&, const QString& t) { writeFile(t, bytes); };
}

TEST_F(SettingsLayers, ReadsFollowTheRulesOfEachLayer) {
    const QString longA = QString(50, QLatin1Char('n')) + QStringLiteral("_a");
    const QString longB = QString(50, QLatin1Char('n')) + QStringLiteral("_b");
    const QString value150(150, QLatin1Char('v'));
    const std::vector<ReadCase> cases = {
        {"local: no row gives the default as passed", Layer::Local, none, "breite", "", 42, 42},
        {"local: no default gives false", Layer::Local, none, "breite", "", QVariant(), false},
        {"local: a stored row gives text", Layer::Local, localRow("breite", "42"), "breite", "", 7,
         QString("42")},
        {"local: 'not defined' counts as no value", Layer::Local, localRow("x", " not defined "), "x",
         "", QString("d"), QString("d")},
        {"local: stored value trimmed", Layer::Local, localRow("x", "  a b  "), "x", "", QString(),
         QString("a b")},
        {"local: path matters", Layer::Local, localRow("x", "1", "grid\\adresse"), "x", "grid\\artikel",
         QString("0"), QString("0")},
        {"local: names compare with case", Layer::Local, localRow("Spalte", "1"), "spalte", "",
         QString("0"), QString("0")},
        {"local: trailing blanks of name and path ignored", Layer::Local, localRow("x  ", "1", "p "), "x",
         "p", QString("0"), QString("1")},
        {"local: long names are told apart", Layer::Local, localRow(longA, "A"), longB, "",
         QString("0"), QString("0")},
        {"global: missing file gives the default", Layer::Global, none, "k", "", QString("d"),
         QString("d")},
        {"global: empty section is Systemeinstellungen", Layer::Global, globalBytes(kWindowsIni),
         "drucker FÜR rechnungen", "", QString(), QString("Büro 2")},
        {"global: umlaut section of a Windows file", Layer::Global, globalBytes(kWindowsIni), "BREITE",
         "MAßE", QString("0"), QString("1")},
        {"global: empty value is empty, not the default", Layer::Global, globalBytes(kWindowsIni),
         "leer", "Maße", QString("d"), QString("")},
        {"global: long values stay whole", Layer::Global,
         globalBytes("[Systemeinstellungen]\nlang=" + value150.toLatin1() + "\n"), "lang", "",
         QString(), value150},
        {"test: default 0", Layer::Test, none, "glSysChangelog", "", QVariant(), QString("0")},
        {"test: switch on", Layer::Test, testBytes("[Systemeinstellungen]\r\nglSysChangelog=1\r\n"),
         "GLSYSCHANGELOG", "", QVariant(), QString("1")},
        {"test: switch in a section of a Windows file", Layer::Test, testBytes(kWindowsIni), "breite",
         "maße", QVariant(), QString("1")},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.name);
        local->database().exec(QStringLiteral("DELETE FROM \"settings\""));
        QFile::remove(globalFile());
        QFile::remove(testFile());
        ctx().paths.cmivoglobini.clear();
        c.arrange(*local, globalFile(), testFile());
        QVariant got;
        switch (c.layer) {
        case Layer::Local:
            got = c.fallback.isValid() ? getsetting(c.key, c.fallback, c.where) : getsetting(c.key);
            EXPECT_EQ(got.typeId(), c.expected.typeId());
            break;
        case Layer::Global:
            got = getglobsetting(c.key, c.fallback.toString(), c.where);
            break;
        case Layer::Test:
            got = c.fallback.isValid() ? gettestsetting(c.key, c.fallback.toString(), c.where)
                                       : gettestsetting(c.key, QStringLiteral("0"), c.where);
            break;
        }
        EXPECT_EQ(got, c.expected);
        // Served from the cache, the same read answers the same (except the local layer).
        if (c.layer != Layer::Local) {
            ctx().options.gloptionsfromarray = true;
            cache.clear();
            const QString cached = c.layer == Layer::Global
                                       ? getglobsetting(c.key, c.fallback.toString(), c.where)
                                       : gettestsetting(c.key, QStringLiteral("0"), c.where);
            EXPECT_EQ(QVariant(cached), c.expected);
            ctx().options.gloptionsfromarray = false;
        }
    }
}

TEST_F(SettingsLayers, WritesReplaceOneRowOrKey) {
    EXPECT_TRUE(savesetting(QStringLiteral("drucker"), QStringLiteral("A"), QStringLiteral("p")));
    EXPECT_TRUE(savesetting(QStringLiteral("drucker"), QStringLiteral("B"), QStringLiteral("p")));
    EXPECT_EQ(rowCount(), 1);
    EXPECT_EQ(getsetting(QStringLiteral("drucker"), QString(), QStringLiteral("p")), QString("B"));
    EXPECT_TRUE(savesetting(QStringLiteral("drucker"), QStringLiteral("C"), QStringLiteral("p"), true));
    EXPECT_EQ(rowCount(), 2) << "lneu always appends";
    EXPECT_EQ(getsetting(QStringLiteral("drucker"), QString(), QStringLiteral("p")), QString("B"))
        << "the first row wins";

    // Rows by prefix, with the wildcard characters of the engine taken literally.
    savesetting(QStringLiteral("Selected_1"), QStringLiteral("1"), QStringLiteral("firma_a\\grid"));
    savesetting(QStringLiteral("SelectedX"), QStringLiteral("1"), QStringLiteral("firmaXa"));
    savesetting(QStringLiteral("selected_2"), QStringLiteral("1"), QStringLiteral("firma_a"));
    EXPECT_EQ(local->removeRows(QStringLiteral("Selected"), QStringLiteral("firma_a")), 1);
    EXPECT_EQ(getsetting(QStringLiteral("SelectedX"), QString(), QStringLiteral("firmaXa")), QString("1"));
    EXPECT_EQ(getsetting(QStringLiteral("selected_2"), QString(), QStringLiteral("firma_a")), QString("1"));

    // Before the start-up has set the folders nothing is written.
    ctx().paths.capplication.clear();
    EXPECT_FALSE(savesetting(QStringLiteral("x"), QStringLiteral("1")));
    ctx().paths.capplication = QStringLiteral("/opt/mivo/");
    ctx().services.localSettings = nullptr;
    EXPECT_FALSE(savesetting(QStringLiteral("x"), QStringLiteral("1")));
    EXPECT_EQ(getsetting(QStringLiteral("x"), 5), 5);

    // Global: an empty section writes Systemeinstellungen; keys keep their spelling in the file.
    writeFile(globalFile(), kWindowsIni);
    EXPECT_TRUE(saveglobsetting(QStringLiteral("DRUCKER FÜR RECHNUNGEN"), QStringLiteral("Lager")));
    EXPECT_TRUE(saveglobsetting(QStringLiteral("neu"), {}));
    QFile file(globalFile());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("[Systemeinstellungen]\r\nDrucker f\xFCr Rechnungen=Lager\r\n"
                                         "neu=\r\n[Ma\xDF" "e]\r\nBreite=1\r\nleer=\r\n"));
    EXPECT_TRUE(savetestsetting(QStringLiteral("schalter"), QStringLiteral("1")));
    EXPECT_EQ(gettestsetting(QStringLiteral("SCHALTER")), QString("1"));
    EXPECT_EQ(gettestfile(), testFile());
}

TEST_F(SettingsLayers, DocumentPathFallsBackToTheOutputFolder) {
    const QString expected = QDir::toNativeSeparators(QDir(program.path()).filePath("ausdrucke"));
    EXPECT_EQ(getglobsetting(QStringLiteral("DocumentPath")), expected);
    EXPECT_TRUE(QFileInfo(expected).isDir());
    saveglobsetting(QStringLiteral("documentpath"), QStringLiteral("/srv/ablage"));
    EXPECT_EQ(getglobsetting(QStringLiteral("documentpath")), QStringLiteral("/srv/ablage"));
}

TEST_F(SettingsLayers, CachedReadsSeeOwnWritesButNotOtherWriters) {
    writeFile(globalFile(), "[Systemeinstellungen]\r\nfarbe=rot\r\n");
    ctx().options.gloptionsfromarray = true;
    EXPECT_EQ(getglobsetting(QStringLiteral("farbe")), QStringLiteral("rot"));
    ASSERT_TRUE(saveglobsetting(QStringLiteral("farbe"), QStringLiteral("blau")));
    EXPECT_EQ(getglobsetting(QStringLiteral("farbe")), QStringLiteral("blau"));
    // Another workstation's write shows after the cache is reloaded.
    writeFile(globalFile(), "[Systemeinstellungen]\r\nfarbe=grün\r\n");
    EXPECT_EQ(getglobsetting(QStringLiteral("farbe")), QStringLiteral("blau"));
    globopttoarray();
    EXPECT_EQ(getglobsetting(QStringLiteral("farbe")), QStringLiteral("grün"));
}

// A value saved with blanks keeps them in the file; reads, direct or cached, answer as the
// profile functions read the file: without the blanks around the value.
TEST_F(SettingsLayers, SavedBlanksStayInTheFile) {
    const struct {
        QString value;
        QByteArray line;
        QString read;
    } cases[] = {
        {QStringLiteral("Fracht  "), "Aufschlag1=Fracht  \r\n", QStringLiteral("Fracht")},
        {QStringLiteral("  Fracht"), "Aufschlag1=  Fracht\r\n", QStringLiteral("Fracht")},
        {QStringLiteral("         1"), "Aufschlag1=         1\r\n", QStringLiteral("1")},
    };
    for (const bool cached : {false, true}) {
        ctx().options.gloptionsfromarray = cached;
        for (const auto& c : cases) {
            ASSERT_TRUE(saveglobsetting(QStringLiteral("Aufschlag1"), c.value, QStringLiteral("Vorkalkulation")));
            QFile file(globalFile());
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            EXPECT_TRUE(file.readAll().contains(c.line)) << c.line.toStdString();
            EXPECT_EQ(getglobsetting(QStringLiteral("Aufschlag1"), {}, QStringLiteral("Vorkalkulation")), c.read)
                << c.line.toStdString() << (cached ? " cached" : "");
        }
    }
    ctx().options.gloptionsfromarray = false;
}

// With the file-access log on, a missing settings file is logged once, not at every cached read.
TEST_F(SettingsLayers, AMissingFileIsLoggedOncePerProcess) {
    static QStringList lines;
    lines.clear();
    const QtMessageHandler before = qInstallMessageHandler([](QtMsgType, const QMessageLogContext& c, const QString& text) {
        if (QLatin1String(c.category) == QLatin1String("mivo.settings"))
            lines << text;
    });
    ctx().options.gloptionsfromarray = true;
    ctx().options.gllockfileaccess = true;
    const struct {
        const char* name;
        std::function<QString()> read;
        QString file;
    } cases[] = {
        {"feature switches", [] { return gettestsetting(QStringLiteral("schalter")); }, testFile()},
        {"global settings", [] { return getglobsetting(QStringLiteral("farbe"), QStringLiteral("rot")); }, globalFile()},
    };
    for (const auto& c : cases) {
        lines.clear();
        for (int i = 0; i < 5; ++i)
            c.read();
        ASSERT_EQ(lines.size(), 1) << c.name << ": " << lines.join(u'|').toStdString();
        EXPECT_TRUE(lines.front().contains(c.file)) << c.name;
    }
    qInstallMessageHandler(before);
}

// The state of a layer's file is looked up when the layers are read into memory, not at each
// read: a file removed after loading is not looked for, one absent at loading is logged once;
// without the cache an unreadable file (a folder in its place) is read at every call and still
// logged once.
TEST_F(SettingsLayers, AFileIsLookedUpAtLoadingNotAtEachRead) {
    static QStringList lines;
    const QtMessageHandler before = qInstallMessageHandler([](QtMsgType, const QMessageLogContext& c, const QString& text) {
        if (QLatin1String(c.category) == QLatin1String("mivo.settings"))
            lines << text;
    });
    ScriptedMessageService dialogs;
    ctx().options.gllockfileaccess = true;
    const struct {
        const char* name;
        bool cached;
        std::function<void(const QString& file)> beforeLoading, afterLoading;
        int logged;
    } cases[] = {
        {"removed after loading", true, [](const QString& f) { writeFile(f, "[Systemeinstellungen]\r\nschalter=1\r\n"); },
         [](const QString& f) { QFile::remove(f); }, 0},
        {"absent at loading, there afterwards", true, [](const QString&) {},
         [](const QString& f) { writeFile(f, "[Systemeinstellungen]\r\nschalter=1\r\n"); }, 1},
        {"a folder in its place, without the cache", false, [](const QString& f) { QDir().mkpath(f); }, [](const QString&) {}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir folder;
        ctx().paths.cdatapath = folder.path();
        const QString file = QDir(folder.path()).filePath(QStringLiteral("mivotest.ini"));
        ctx().options.gloptionsfromarray = c.cached;
        c.beforeLoading(file);
        cache.load(globalFile(), file);
        c.afterLoading(file);
        lines.clear();
        for (int i = 0; i < 5; ++i)
            gettestsetting(QStringLiteral("schalter"));
        EXPECT_EQ(lines.size(), c.logged) << lines.join(u'|').toStdString();
        cache.clear();
    }
    ctx().options.gloptionsfromarray = false;
    qInstallMessageHandler(before);
}

TEST_F(SettingsLayers, ChangeLogAsksForAReasonOnlyForRealChanges) {
    writeFile(testFile(), "[Systemeinstellungen]\r\nglSysChangelog=1\r\n");
    writeFile(globalFile(), "[Systemeinstellungen]\r\nmwst=19\r\n");
    ctx().options.glsyschangelog = true;
    ctx().user.nuserlogin = 7;
    ScriptedMessageService dialogs;

    EXPECT_TRUE(saveglobsetting(QStringLiteral("mwst"), QStringLiteral(" 19 "))) << "unchanged";
    EXPECT_TRUE(saveglobsetting(QStringLiteral("neu"), QStringLiteral("x"))) << "first save";
    EXPECT_TRUE(dialogs.shown().empty());
    EXPECT_TRUE(doku.rows.empty());

    dialogs.answerInput(QString(120, QLatin1Char('r')));
    EXPECT_TRUE(saveglobsetting(QStringLiteral("mwst"), QStringLiteral("16")));
    ASSERT_EQ(doku.rows.size(), 1u);
    EXPECT_EQ(doku.rows[0].user, 7);
    EXPECT_EQ(doku.rows[0].date, QDate::currentDate());
    EXPECT_EQ(doku.rows[0].doku, QString(45, QLatin1Char('r')));
    EXPECT_EQ(dialogs.shown().back().text,
              QStringLiteral("Die Systemeinstellung mwst wurde geändert.Bitte dokumentieren Sie!"));

    // No reason, or no place to document it: nothing is saved.
    dialogs.answerInput(QStringLiteral("   "));
    dialogs.answerMessage(ResultOk);
    EXPECT_FALSE(saveglobsetting(QStringLiteral("mwst"), QStringLiteral("7")));
    doku.fail = true;
    dialogs.answerInput(QStringLiteral("Gesetz"));
    dialogs.answerMessage(ResultOk);
    EXPECT_FALSE(saveglobsetting(QStringLiteral("mwst"), QStringLiteral("7")));
    EXPECT_EQ(getglobsetting(QStringLiteral("mwst")), QStringLiteral("16"));
    EXPECT_EQ(doku.rows.size(), 1u);
    EXPECT_TRUE(dialogs.problems().isEmpty()) << dialogs.problems().join('\n').toStdString();
}

TEST_F(SettingsLayers, UnreadableFilesGiveDefaultsAMessageAndStayUntouched) {
    // A folder in place of the file stands for a file that cannot be read.
    ASSERT_TRUE(QDir().mkpath(globalFile()));
    ScriptedMessageService dialogs;
    dialogs.answerMessage(ResultOk);
    EXPECT_EQ(getglobsetting(QStringLiteral("k"), QStringLiteral("d")), QStringLiteral("d"));
    EXPECT_EQ(getglobsetting(QStringLiteral("k2"), QStringLiteral("e")), QStringLiteral("e"));
    ASSERT_EQ(dialogs.shown().size(), 1u) << "told once, not at every read";
    EXPECT_TRUE(dialogs.shown()[0].text.contains(QStringLiteral("kann nicht gelesen werden")));
    EXPECT_TRUE(dialogs.shown()[0].text.contains(QDir::toNativeSeparators(globalFile())));
    EXPECT_FALSE(saveglobsetting(QStringLiteral("k"), QStringLiteral("v")));
    EXPECT_TRUE(QFileInfo(globalFile()).isDir());

    // A data folder that cannot be written: the save fails and says so.
    ctx().paths.cdatapath = QDir(data.path()).filePath(QStringLiteral("fehlt"));
    dialogs.answerMessage(ResultOk);
    EXPECT_FALSE(savetestsetting(QStringLiteral("s"), QStringLiteral("1")));
    EXPECT_TRUE(dialogs.shown().back().text.contains(QStringLiteral("nicht gespeichert")));
    EXPECT_TRUE(dialogs.problems().isEmpty()) << dialogs.problems().join('\n').toStdString();
}

}  // namespace
