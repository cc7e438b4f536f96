// The archive hand-over of an incoming invoice through a stand-in bridge program: the parameter
// files, the one argument, the result files and what they leave in the attachment list.
#include "tests/purchase/ZahlungsTenant.h"

#include "frame/core/GlobalSettings.h"
#include "masters/ArchivBruecke.h"
#include "platform/db/Cursor.h"
#include "platform/ini/Cp1252.h"
#include "purchase/invoices/Archivbruecke.h"
#include "purchase/invoices/Rechnungsdienste.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLocale>
#include <QRegularExpression>
#include <QThread>

namespace mivo::test {
namespace {

namespace I = purchase::invoices;

// The form as the hand-over sees it: the invoice in a buffered cursor of its own session; a
// new invoice gets its id when the form creates the row and is stored by the first save.
class Testform : public I::Archivform {
public:
    // `id` 0: a new invoice.
    Testform(db::Database& d, qint64 id) : session_(d) {
        const bool neu = id == 0;
        frame::attachStandardHooks(session_, 7);
        db::Cursor& c = session_.openTable(QStringLiteral("eingangsrg"), {}, neu ? db::OpenSpec::none() : db::OpenSpec::byKey(QStringLiteral("erg_nid"), id));
        if (neu) {
            // The appended row gets its id here, before anything is stored. The id read below is
            // therefore valid while the table holds no such row yet.
            c.appendRow(false, true);
            c.setValue(QStringLiteral("erg_crgnr"), db::Value(QStringLiteral("NEU-1")));
        } else {
            c.first();
        }
        id_ = c.id();
    }
    QWidget* fenster() override { return nullptr; }
    db::DataSession& sitzung() override { return session_; }
    bool zwischenspeichern() override { return session_.commitAll().ok; }
    qint64 rechnungsId() const override { return id_; }
    QDate skontodatum(int stufe) const override { return stufe == 1 ? skonto1 : skonto2; }
    QDate faelligkeit() const override { return netto; }
    // The attachment list is one memo text in which a carriage return ends each path, so a new
    // path goes behind what is there. Without `sofort` the change stays in the buffered cursor
    // until a later save. The recorded entry carries the mark " (sofort)", nine characters, so a
    // test can tell both ways apart and cut the mark off again.
    void anhangAnfuegen(const QString& pfad, bool sofort) override {
        db::Cursor& c = *session_.cursor(QStringLiteral("eingangsrg"));
        c.setValue(QStringLiteral("erg_mdatei"), db::Value::memo(c.value(QStringLiteral("erg_mdatei")).toString() + pfad + QStringLiteral("\r")));
        if (sofort)
            session_.commitAll();
        angefuegt << pfad + (sofort ? QStringLiteral(" (sofort)") : QString());
    }
    void pufferLoesen() override { puffer << QStringLiteral("lösen"); }
    void pufferAufnehmen() override { puffer << QStringLiteral("aufnehmen"); }

    // Dates a test leaves alone stay invalid, which stands for an invoice without that step or due
    // date.
    QDate skonto1, skonto2, netto;
    QStringList angefuegt, puffer;

private:
    db::DataSession session_;
    qint64 id_ = 0;
};

class Archivbruecke : public ZahlungsTenant {
protected:
    void SetUp() override {
        ZahlungsTenant::SetUp();
        bruecke = folder.filePath(s("elo"));
        QDir().mkpath(bruecke);
        const QString programm = QDir(bruecke).filePath(s("trovik2.exe"));
        // QFile::copy does not overwrite, so this also fails if the folder already holds a
        // program. A fatal failure in SetUp keeps the test body from running.
        ASSERT_TRUE(QFile::copy(s(MIVO_TROVIK2_STANDIN), programm));
        QFile::setPermissions(programm, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        frame::saveglobsetting(s("elopath"), bruecke);
        context->context().run.cfirmalogin = s("Nordbau");
        warten.tempOrdner = folder.filePath(s("tmp"));
        // One wait: up to a fifth of a second, ended by the file; 45 or 60 of them give the
        // stand-in time to start on a loaded machine.
        warten.einmal = [this](const QString& text, const QString& datei) {
            // Noted before the polling starts, so the length of the list is the number of waits,
            // including one whose file is already there.
            wartetexte << text;
            QElapsedTimer t;
            t.start();
            while (t.elapsed() < 200 && !QFile::exists(datei)) {
                QCoreApplication::processEvents();
                QThread::msleep(10);
            }
        };
    }
    // The first line of arguments.txt is the number of arguments, then each argument has its own
    // line: "1\nC:/x.par\n" gives the one entry "C:/x.par", and the empty piece after the last
    // line break is cut off by the count. A missing file and a count of 0 both give an empty list.
    QStringList argumente() {
        QFile f(QDir(bruecke).filePath(s("arguments.txt")));
        if (!f.open(QIODevice::ReadOnly))
            return {};
        const QStringList z = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
        return z.mid(1, z.value(0).toInt());
    }
    // The fields of the parameter file the bridge was given (its one argument).
    QStringList parameter() {
        const QStringList a = argumente();
        if (a.size() != 1)
            return {};
        QFile f(a.front());
        if (!f.open(QIODevice::ReadOnly))
            return {};
        const QByteArray bytes = f.readAll();
        EXPECT_TRUE(bytes.endsWith('\xB6'));
        QStringList felder = ini::decodeCp1252(bytes).split(QChar(0xB6));
        // Every field ends with the separator, the last one too, so "a¶b¶" splits into a, b and an
        // empty piece that is no field. Empty fields in between are kept, because the checks go by
        // position.
        felder.removeLast();
        return felder;
    }
    // Stores an invoice with linked order, job and account whose values come back in the parameter
    // file: B-17 as field 13, 5400 as field 15, and of the two-line job text just "Halle 3" as
    // field 10. The number matters beyond its text: with KEINEANTWORT, OHNEKEY or ABBRUCH the
    // tests expect another outcome than with an ordinary number.
    qint64 gespeicherteRechnung(const char* nr) {
        const qint64 bes = insert("bestell", "bes_nid", {{"bes_nextid", "B-17"}});
        const qint64 auf = insert("auftrag", "auf_nid", {{"auf_cbv", "Halle 3\rNordseite"}});
        const qint64 kon = insert("konten", "kon_nid", {{"kon_ckonto", "5400"}});
        return rechnung("1000.00", "1190.00",
                        {{"erg_crgnr", s(nr)}, {"erg_ddatum", QDate(2026, 3, 2)}, {"erg_ckosttr", "K-9"}, {"erg_naufid", auf},
                         {"erg_nbesid", bes}, {"erg_düber", QDate(2026, 3, 20)}, {"erg_nkonid", kon}, {"erg_ckostst", "100"},
                         {"erg_cbelegnr", "BN-5"}, {"erg_dbdatum", QDate(2026, 3, 3)}});
    }
    QString bruecke;
    I::Archivwarten warten;
    QStringList wartetexte;
};

TEST_P(Archivbruecke, TheScanHandsOverTwentyFiveFieldsAndAttachesItsImage) {
    const qint64 erg = gespeicherteRechnung("R-100");
    Testform form(*db, erg);
    I::scannen(form, warten);
    const QString ergebnis = QDir(I::rechnungsAnhangOrdner(erg)).filePath(QString());
    const QStringList f = parameter();
    ASSERT_EQ(f.size(), 25);
    // The gross amount is written with the decimal sign of the current locale, so the expected
    // text is put together at run time.
    const QString brutto = s("1190") + QLocale().decimalPoint() + s("00");
    EXPECT_EQ(f.mid(0, 20), (QStringList{s("Quickscan"), s("Eingangsrechnung"), s("1"), s("1"), s("Stahl Nord"), s("R-100"), s("02.03.2026"),
                                         s("K-9"), s("70001"), s("Eingangsrechnung"), s("Halle 3"), s("L%1").arg(lieferant), s("Nordbau"),
                                         s("B-17"), s("20.03.2026"), s("5400"), s("100"), s("BN-5"), brutto, s("03.03.2026")}));
    // Field 20 tells the bridge where to put the image: "RETURNTO:" has nine characters, hence
    // mid(9) below for the bare path. The file name is ER plus eight digits or capitals, in the
    // folder of this invoice; either slash is accepted since the path may be in native form.
    EXPECT_TRUE(f[20].startsWith(s("RETURNTO:")));
    EXPECT_TRUE(QRegularExpression(s("ERG%1[/\\\\]ER[0-9A-Z]{8}\\.tif$").arg(erg)).match(f[20]).hasMatch()) << f[20].toStdString();
    EXPECT_EQ(f.mid(21), (QStringList{s("eingangsrg"), s("erg_nid"), QString::number(erg), s("erg_neloid")}));
    ASSERT_EQ(form.angefuegt.size(), 1);
    // The equality also shows that the scan attaches without saving at once, as Testform would
    // otherwise have added " (sofort)" to the entry.
    EXPECT_EQ(QDir::fromNativeSeparators(form.angefuegt.front()), QDir::fromNativeSeparators(f[20].mid(9)));
    EXPECT_EQ(form.puffer, (QStringList{s("lösen"), s("aufnehmen")}));
    EXPECT_TRUE(wartetexte.isEmpty() || wartetexte.front().startsWith(s("Warte auf ") + QDir::toNativeSeparators(ergebnis)));
    EXPECT_EQ(messages.shownTexts(), QStringList{s("Scan erfolgreich")});
}

// A new invoice is saved by the scan first; its folder and key field carry the id it was made with.
TEST_P(Archivbruecke, AnUnsavedInvoiceIsScannedUnderItsNewId) {
    Testform form(*db, 0);
    const qint64 id = form.rechnungsId();
    ASSERT_GT(id, 0);
    // The id exists in the form while the table does not know it; this is the starting point the
    // scan has to cope with.
    EXPECT_FALSE(feld("eingangsrg", "erg_nid", "erg_nid", id).isValid());
    I::scannen(form, warten);
    // Testform writes to the table through zwischenspeichern() or an attachment made at once. The
    // scan does not attach at once, so a stored number means it asked the form to save.
    EXPECT_EQ(feld("eingangsrg", "erg_crgnr", "erg_nid", id).toString().trimmed(), s("NEU-1"));
    EXPECT_TRUE(QDir(folder.filePath(s("Anhänge/ERG%1").arg(id))).exists());
    const QStringList f = parameter();
    ASSERT_EQ(f.size(), 25);
    EXPECT_EQ(f[23], QString::number(id));
    ASSERT_EQ(form.angefuegt.size(), 1);
    EXPECT_TRUE(form.angefuegt.front().contains(s("ERG%1").arg(id)));
}

TEST_P(Archivbruecke, AScanWithoutResultSaysSoAndAttachesNothing) {
    const qint64 erg = gespeicherteRechnung("KEINEANTWORT");
    Testform form(*db, erg);
    // Three waits of at most 200 ms keep the failing case to about 0.6 seconds. As the image never
    // appears, all three are used up.
    warten.scanMal = 3;
    I::scannen(form, warten);
    EXPECT_EQ(wartetexte.size(), 3);
    EXPECT_TRUE(form.angefuegt.isEmpty());
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_TRUE(messages.shown().front().text.endsWith(s(".tif konnte nicht erstellt werden!")));
    // Bits 4 to 7 of the type are compared, so whatever its other bits hold has no influence.
    EXPECT_EQ(messages.shown().front().type & 0xF0, frame::IconStop);
}

// With eloscan.ini beside the program the bridge gets no argument and no parameter file is written.
TEST_P(Archivbruecke, WithEloscanIniTheBridgeStartsWithoutArgument) {
    // The file stays empty: its presence alone switches the hand-over. It lies in the tenant's
    // folder, not in the bridge folder.
    QFile ini(folder.filePath(s("eloscan.ini")));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.close();
    const qint64 erg = gespeicherteRechnung("R-1");
    Testform form(*db, erg);
    warten.scanMal = 2;
    I::scannen(form, warten);
    QElapsedTimer t;
    t.start();
    while (argumente().isEmpty() && !QFile::exists(QDir(bruecke).filePath(s("arguments.txt"))) && t.elapsed() < 5000)
        QThread::msleep(20);
    EXPECT_EQ(argumente(), QStringList());
    EXPECT_TRUE(QDir(warten.tempOrdner).entryList({s("*.par")}).isEmpty());
}

TEST_P(Archivbruecke, TaggingAttachesANamedCopyAtOnce) {
    struct Fall {
        const char* nr;
        const char* name;  // the copy's name before its time stamp; nullptr: nothing attached
    };
    // An ordinary answer gives the copy its name, an answer without a key leaves the name empty
    // and just the time stamp remains, and a cancelled tagging attaches nothing.
    for (const Fall& fall : std::vector<Fall>{{"R-7", "Beleg 4711"}, {"OHNEKEY", ""}, {"ABBRUCH", nullptr}}) {
        SCOPED_TRACE(fall.nr);
        const qint64 erg = gespeicherteRechnung(fall.nr);
        Testform form(*db, erg);
        form.skonto2 = QDate(2026, 3, 12);
        form.netto = QDate(2026, 4, 1);
        wartetexte.clear();
        I::verschlagworten(form, warten);
        const QStringList f = parameter();
        // Thirty fields are the 20 of the scan, five of the tagging's own, the return path at 25
        // and the four key fields at 26 to 29.
        ASSERT_EQ(f.size(), 30);
        EXPECT_EQ(f[0], s("NoQuickscan"));
        // The first step has no date here, so the second step's 12.03.2026 is handed over and not
        // the later due date 01.04.2026. The "0" is the navigator's folder type, the last of the
        // five the folder name, which is empty because neither navigator nor invoice has a folder.
        EXPECT_EQ(f.mid(20, 5), (QStringList{s("12.03.2026"), {}, s("0"), {}, {}}));
        EXPECT_TRUE(QRegularExpression(s("^RETURNTO:.*ERG%1[/\\\\]ER_[0-9A-Z]{8}\\.ecd$").arg(erg)).match(f[25]).hasMatch());
        EXPECT_EQ(f.mid(26), (QStringList{s("eingangsrg"), s("erg_nid"), QString::number(erg), s("erg_neloid")}));
        const QString ergebnis = QDir::fromNativeSeparators(f[25].mid(9));
        if (!fall.name) {
            EXPECT_TRUE(form.angefuegt.isEmpty());
            continue;
        }
        ASSERT_EQ(form.angefuegt.size(), 1);
        const QString zeile = QDir::fromNativeSeparators(form.angefuegt.front());
        EXPECT_TRUE(QRegularExpression(s("^Anhänge/ERG%1/%2_\\d{14}\\.ecd \\(sofort\\)$").arg(erg).arg(s(fall.name)))
                        .match(zeile)
                        .hasMatch())
            << zeile.toStdString();
        // The entry is relative to the tenant's folder; chopped(9) takes off the " (sofort)"
        // Testform added. The copy must exist while the bridge's result file is gone, so no second
        // file stays behind.
        EXPECT_TRUE(QFile::exists(folder.filePath(zeile.chopped(9))));
        EXPECT_FALSE(QFile::exists(ergebnis));
        // Read from the table and not from the form's cursor, which proves the list was saved at
        // once.
        EXPECT_TRUE(feld("eingangsrg", "erg_mdatei", "erg_nid", erg).toString().contains(s("ERG%1").arg(erg)));
    }
    EXPECT_TRUE(messages.shown().empty());
}

// The folder of the tagging: the navigator's, else the invoice's first folder of type 32.
TEST_P(Archivbruecke, TheTaggingFolderFallsBackToTheInvoicesFolder) {
    const qint64 erg = gespeicherteRechnung("R-8");
    const qint64 kat = insert("kategorien", "kat_nid", {{"kat_ctext", " Eingang 2026 "}, {"kat_ntyp", 32}});
    // The assignment links the invoice to the folder and carries type 32 itself, like the folder
    // row.
    insert("katzuordnung", "akt_nid", {{"akt_nzuord", erg}, {"akt_nkatid", kat}, {"akt_nstatus", 32}});
    EXPECT_EQ(I::rechnungsordner(*db, erg), s("Eingang 2026"));
    context->context().nav.akt_ntyp = 1032;
    Testform form(*db, erg);
    I::verschlagworten(form, warten);
    QStringList f = parameter();
    ASSERT_EQ(f.size(), 30);
    EXPECT_EQ(f[22], s("1032"));
    EXPECT_EQ(f[24], s("Eingang 2026"));
    // Once the navigator names a folder it wins over the invoice's own. Both names arrive without
    // their outer blanks.
    context->context().nav.akt_ckategorie = s(" Lieferanten ");
    I::verschlagworten(form, warten);
    f = parameter();
    ASSERT_EQ(f.size(), 30);
    EXPECT_EQ(f[24], s("Lieferanten"));
}

// Without the program in the folder every action ends silently; without the setting the scan is
// not offered.
TEST_P(Archivbruecke, AMissingBridgeEndsSilently) {
    // Just the program goes, the setting still names the folder. The two flags differ here because
    // `scannen` follows the setting and `bruecke` the program.
    QFile::remove(QDir(bruecke).filePath(s("trovik2.exe")));
    EXPECT_TRUE(I::archivzustandLesen().scannen);
    EXPECT_FALSE(I::archivzustandLesen().bruecke);
    const qint64 erg = gespeicherteRechnung("R-9");
    Testform form(*db, erg);
    I::scannen(form, warten);
    I::verschlagworten(form, warten);
    EXPECT_TRUE(form.angefuegt.isEmpty());
    EXPECT_TRUE(wartetexte.isEmpty());
    // Each of the two calls releases the buffer and takes it up again even though no bridge was
    // started, so the form is not left without its buffer.
    EXPECT_EQ(form.puffer, (QStringList{s("lösen"), s("aufnehmen"), s("lösen"), s("aufnehmen")}));
    EXPECT_TRUE(messages.shown().empty());
    frame::saveglobsetting(s("elopath"), QString());
    EXPECT_FALSE(I::archivzustandLesen().scannen);
}

// "Anzeigen" hands the bridge exactly one argument, whatever the statement reference holds.
TEST_P(Archivbruecke, ShowingPassesOneArgument) {
    const QChar p(0xB6);
    // Here the argument is the command itself and not the path of a parameter file. The document
    // id is field 1; a statement reference goes into field 4 and leaves the id empty, as the check
    // below shows.
    EXPECT_EQ(I::dokumentArgument(4711), s("Gotoeloid") + p + s("4711") + p + p);
    I::kontoauszugAnzeigen(s(" KA \"12\" -x "));
    QElapsedTimer t;
    t.start();
    // The call does not wait for the bridge, so its record is polled for. Quotes, inner blanks and
    // "-x" must arrive inside the one argument; the outer blanks are trimmed.
    while (argumente().isEmpty() && t.elapsed() < 5000)
        QThread::msleep(20);
    EXPECT_EQ(argumente(), QStringList{s("Gotoeloid") + p + p + p + p + s("KA \"12\" -x") + p});
}

TEST(ArchivAnhangName, FromTheResultText) {
    const QDateTime jetzt(QDate(2026, 3, 4), QTime(5, 6, 7));
    struct Fall {
        const char* text;
        const char* name;
    };
    // The name is the rest of the first line that starts with the key, in either case: "K=x\rK=y"
    // gives x. Without a key it is empty. Characters such as brackets, slashes, quotes, § and =
    // are dropped, so thirteen letters remain in the third case. The time 04.03.2026 05:06:07
    // becomes 20260304050607.
    for (const Fall& f : std::vector<Fall>{{"Ablage\r\nK=Beleg 4711\r\nweiter", "Beleg 4711_20260304050607.ecd"},
                                           {"ohne Schlüssel", "_20260304050607.ecd"},
                                           {"k=[A]:b?c*d/e\\f;g|h<i>j§k=l\"m", "Abcdefghijklm_20260304050607.ecd"},
                                           {"K=x\rK=y", "x_20260304050607.ecd"}}) {
        SCOPED_TRACE(f.text);
        EXPECT_EQ(I::anhangName(QString::fromUtf8(f.text), jetzt), QString::fromUtf8(f.name));
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, Archivbruecke, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
