// The three GAEB readers on small tenders kept with the tests: GAEB 90 records with both OZ
// masks, hints, optional items, two title records and contract conditions; GAEB 2000 with its
// OZ structure from the LVGlied entries (one without a name), needs items and RTF long texts
// against unrtf; GAEB XML against an xmlstarlet extraction, with and without namespace and with
// the attributes in another order; files that are not well formed or reach outside.
#include "exchange/cad/Gaeb.h"
#include "exchange/cad/Gaeb2000.h"
#include "exchange/cad/Gaeb90.h"
#include "exchange/cad/GaebXml.h"
#include "platform/rtf/RtfReader.h"
#include "platform/rtf/RtfWriter.h"
#include "schema/Fields.h"
#include "tests/support/Ausschreibungsdateien.h"
#include "tests/support/Spitzenspeicher.h"

#include <QBuffer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextDocument>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

using namespace mivo::exchange::cad;
using mivo::sales::outside::AusschreibungsZeile;

namespace {

namespace K = mivo::fields::aufgaeb;
// The trailing slash lets the helpers below append a bare file name.
const QString kFixtures = QStringLiteral(MIVO_CAD_FIXTURES) + QStringLiteral("/gaeb/");
// The parentheses matter at each call: u8("x") calls this function, whereas u8"x" would be a UTF-8
// literal of the language and no QString.
QString u8(const char* s) { return QString::fromUtf8(s); }
QString n(const char* s) { return QString::fromUtf8(s); }

// Meant for files that must read without error. The flag starts as false, so a true one can only
// come from gaebLesen. EXPECT is used instead of ASSERT because the function returns a value, so a
// failed check still hands the reading to the test.
GaebLesung lies(const char* name) {
    bool bekannt = false;
    GaebLesung l = gaebLesen(kFixtures + u8(name), bekannt);
    EXPECT_TRUE(bekannt);
    EXPECT_TRUE(l.fehler.isEmpty()) << l.fehler.toStdString();
    return l;
}

// One line per row: kind, own key, parent key, level, short text.
QStringList gerippe(const GaebLesung& l) {
    QStringList s;
    // An item with an index number gives "P 02.08.0010.1 <02.08> 3 Zulage". An empty parent key
    // still shows as <>, so a row at the top can be told from one with a wrong parent.
    for (const AusschreibungsZeile& z : l.ausschreibung.zeilen)
        s << QStringLiteral("%1 %2 <%3> %4 %5").arg(z.gruppe ? u8("G") : u8("P"), z.ordinal, z.eltern).arg(z.level).arg(z.kurztext);
    return s;
}

// Every field of every row, and the page.
QStringList alles(const GaebLesung& l) {
    // The outline lines come first, then one line per row with the remaining fields, then the
    // page. Two readings compare equal only if they agree in the number and order of rows as well
    // as in their fields.
    QStringList s = gerippe(l);
    for (const AusschreibungsZeile& z : l.ausschreibung.zeilen)
        s << QStringList{z.projekt, z.name, z.bez, z.text, z.menge.toString(), z.einheit, QString::number(z.alternativ), QString::number(z.auswahl)}.join(u8("|"));
    return s << l.seite;
}

// Hints and contract texts share one key, so welche picks among equal ones, counted from 0. It is
// lowered only on a match, since the key is tested first and && stops there otherwise. The result
// refers into l, which has to outlive it.
const AusschreibungsZeile& zeile(const GaebLesung& l, const char* ordinal, int welche = 0) {
    for (const AusschreibungsZeile& z : l.ausschreibung.zeilen)
        if (z.ordinal == u8(ordinal) && welche-- == 0)
            return z;
    // Static, because the function returns a reference and needs an object that still exists after
    // the call when no row matches.
    static AusschreibungsZeile leer;
    ADD_FAILURE() << "no row " << ordinal;
    return leer;
}

QByteArray roh(const char* name) {
    QFile f(kFixtures + u8(name));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name;
    return f.readAll();
}

// The file with line `nummer` (from 1) made over by `machen`, its break kept.
QByteArray zeileGeaendert(const QByteArray& inhalt, int nummer, const std::function<QByteArray(QByteArray)>& machen) {
    // Splitting at the line feed and joining with it again gives the file back unchanged apart
    // from the one line, including a break at the end. The line has to exist, as nummer - 1 is
    // used as an index directly.
    QList<QByteArray> z = inhalt.split('\n');
    QByteArray& zeile = z[nummer - 1];
    // The carriage return is taken off first and put back afterwards. Otherwise an X appended by
    // machen would stand behind it and the record would not end where the test means it to.
    const bool cr = zeile.endsWith('\r');
    if (cr)
        zeile.chop(1);
    zeile = machen(zeile) + (cr ? "\r" : "");
    return z.join('\n');
}
QByteArray umgedreht(QByteArray z) {
    for (char& c : z)
        c = char(~c);
    return z;
}

// A message of our own in German, never the parser's or the system's English.
bool deutsch(const QString& m) {
    // The fragments leave out the first letter so that "Error" and "error" are both caught without
    // a comparison that ignores case.
    for (const char* englisch : {"rror", "xpected", "remature", "nvalid", "ncountered", "No such", "denied", "ncorrectly"})
        if (m.contains(u8(englisch)))
            return false;
    return m.startsWith(u8("Die Datei"));
}

// The peak memory a read adds, in bytes.
qint64 zuwachs(const std::function<void()>& lesen) {
    // The peak is reset before the starting value is taken. Without that, a higher peak left by an
    // earlier case would hide what this read adds, and the result would be too small.
    mivo::test::spitzeZuruecksetzen();
    const qint64 vorher = mivo::test::spitzenspeicher();
    lesen();
    return mivo::test::spitzenspeicher() - vorher;
}

// Searches the executable path, so that tests which compare with an outside tool can skip
// themselves where it is not installed.
bool werkzeug(const char* name) { return !QStandardPaths::findExecutable(u8(name)).isEmpty(); }

QByteArray ausfuehren(const QString& programm, const QStringList& args) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(u8("LC_ALL"), u8("C.UTF-8"));  // the tools write UTF-8 then
    p.setProcessEnvironment(env);
    // The environment has to be set before the start, since a running process keeps the one it
    // began with. The call then waits up to 30 seconds and returns what the tool wrote to standard
    // output.
    p.start(programm, args);
    p.waitForFinished(30000);
    return p.readAllStandardOutput();
}

}  // namespace

TEST(Gaeb90, RowsOfTheMask1122PPPPI) {
    const GaebLesung l = lies("lv1122.D83");
    // The mask splits a number into two title levels of two digits, four digits for the position
    // and one for the index. Hints before the first title hang below a group H20 and contract
    // conditions below T0, both of which name themselves as parent. A hint inside a title hangs
    // below that title instead.
    EXPECT_EQ(gerippe(l), (QStringList{
                              u8("G H20 <H20> 0 Hinweistexte"),
                              u8("P H1 <H20> 1 Hinweistext"),
                              u8("P H1 <H20> 1 Hinweistext"),
                              u8("G 02 <> 0 Rohbau"),
                              u8("G 02.08 <02> 1 Mauerarbeiten"),
                              u8("P H1 <02.08> 2 Hinweistext"),
                              u8("P 02.08.0010. <02.08> 2 Mauerwerk KS 17,5"),
                              u8("P 02.08.0010.1 <02.08> 3 Zulage"),
                              u8("P 02.08.0020. <02.08> 2 Sturz"),
                              u8("G T0 <T0> 0 Vertragsbedingungen"),
                              u8("P T1 <T0> 1 Vertragsbedingungen"),
                              u8("P T1 <T0> 1 Vertragsbedingungen"),
                          }));
    const AusschreibungsZeile& mauer = zeile(l, "02.08.0010.");
    EXPECT_EQ(mauer.menge.toString(), u8("12.345")) << "three implied decimals kept";
    EXPECT_TRUE(mauer.alternativ) << "NEN";
    EXPECT_EQ(mauer.einheit, u8("m2"));
    EXPECT_TRUE(mauer.text.startsWith(u8("Kalksandstein-Mauerwerk, Wanddicke 17,5 cm,")));
    EXPECT_TRUE(mauer.text.contains(u8("Mörtelgruppe II a.")));
    EXPECT_TRUE(mauer.text.contains(u8("Hinweistext:\r\rHinweis drei\r"))) << "the hint after the last long-text line";
    const AusschreibungsZeile& zulage = zeile(l, "02.08.0010.1");
    EXPECT_FALSE(zulage.alternativ);
    EXPECT_EQ(zulage.menge.toString(3), u8("35.000"));
    EXPECT_EQ(zulage.einheit, u8("m²"));
    EXPECT_TRUE(zulage.text.isEmpty()) << "short text only";
    EXPECT_EQ(zeile(l, "02.08.0020.").kurztext, u8("Sturz")) << "no earlier short text carried over";
    // The three H1 rows are counted in file order. The first two stand below H20, so index 2 is
    // the one inside title 02.08.
    EXPECT_EQ(zeile(l, "H1", 2).text, u8("Hinweis im Titel"));
    EXPECT_EQ(zeile(l, "H1", 0).text, u8("Hinweis eins"));
    EXPECT_TRUE(zeile(l, "T1", 0).text.startsWith(u8("Bedingung A")));
    EXPECT_TRUE(zeile(l, "T1", 1).text.startsWith(u8("Bedingung B")));
    EXPECT_EQ(zeile(l, "T1", 1).menge.toString(0), u8("1"));
    EXPECT_TRUE(l.ausschreibung.zeilen.back().name.isEmpty()) << "the last row, a conditions text, has no project label";
    // The label is made of two record fields, each filled with blanks to 60 characters. The blanks
    // are kept, so the expected text is 120 characters long and a trimmed one would not match.
    EXPECT_EQ(zeile(l, "02").name, u8("Neubau einer Lagerhalle mit Büro und ").leftJustified(60) + u8("Sozialräumen").leftJustified(60));
    // cBez: a group's parent title, an item's group title until its own short text is read.
    EXPECT_EQ(zeile(l, "02").bez, u8(""));
    EXPECT_EQ(zeile(l, "02.08").bez, u8("Rohbau"));
    EXPECT_EQ(mauer.bez, u8("Mauerwerk KS 17,5"));
    EXPECT_EQ(zeile(l, "02.08.0020.").bez, u8("Sturz"));
    EXPECT_TRUE(zeile(l, "H1").bez.isEmpty() && zeile(l, "T1").bez.isEmpty());

    // Header values stay as the records write them: the date is eight digits without dots, and the
    // category is the bare number 83. Texts may be followed by filling blanks, hence trimmed() and
    // startsWith() below.
    const auto& kopf = l.ausschreibung.kopf;
    EXPECT_EQ(kopf.value(n(K::agb_ccat)), u8("83"));
    EXPECT_EQ(kopf.value(n(K::agb_clblboq)).trimmed(), u8("Rohbauarbeiten Halle 3"));
    EXPECT_EQ(kopf.value(n(K::agb_copendate)), u8("01102026"));
    EXPECT_EQ(kopf.value(n(K::agb_copentime)), u8("10:00"));
    EXPECT_EQ(kopf.value(n(K::agb_cevalend)), u8("31122026"));
    EXPECT_TRUE(kopf.value(n(K::agb_cname1)).startsWith(u8("Stadtwerke Musterstadt GmbH")));
    // The rows above hold a single group 02.08 although the file has two title records for it. The
    // page lists both, so this count and the outline differ on purpose.
    EXPECT_EQ(l.seite.count(u8(">02.08</td>")), 2) << "one page row per title record";
    EXPECT_TRUE(l.seite.contains(u8("Auftraggeber")));
}

TEST(Gaeb90, MaskWithoutSecondLevelAndOrdinalTable) {
    const GaebLesung l = lies("lv11.d81");
    // With one title level the item still gets level 2, below a group at level 0. The level
    // follows from the kind of row and not from the depth of the tree.
    EXPECT_EQ(gerippe(l), (QStringList{u8("G 02 <> 0 Los 2"), u8("P 02.0010. <02> 2 Stunde")}));
    const struct {
        // Each case gives the mask, the digits as read and whether they belong to an item.
        // 020800101 is cut by 1122PPPPI into 02, 08, 0010 and 1 and becomes 02.08.0010.1 at level
        // 3; without the last digit the number ends in a dot and the level is 2.
        const char *maske, *roh;
        bool position;
        const char* nummer;
        const char* eltern;
        int level;
    } faelle[] = {{"1122PPPPI", "0208", false, "02.08", "02", 1},
                  {"1122PPPPI", "02", false, "02", "", 0},
                  {"1122PPPPI", "02080010", true, "02.08.0010.", "", 2},
                  {"1122PPPPI", "020800101", true, "02.08.0010.1", "", 3},
                  {"11PPPPI", "020010", true, "02.0010.", "", 2}};
    for (const auto& f : faelle) {
        // A parent comes back for groups alone: 0208 names 02. For items it is empty here, and the
        // rows of the full reading carry the title they stand in.
        const Gaeb90Ordnung o = gaeb90Ordnung(u8(f.maske), u8(f.roh), f.position);
        EXPECT_EQ(o.nummer, u8(f.nummer)) << f.roh;
        EXPECT_EQ(o.eltern, u8(f.eltern)) << f.roh;
        EXPECT_EQ(o.level, f.level) << f.roh;
    }
}

TEST(Gaeb2000, StructureFromTheEntriesAndTheBillOfQuantities) {
    const GaebLesung l = lies("lv.P83");
    // Keys end in a dot on every level here, for groups too, unlike the titles of GAEB 90. The
    // structure 224 means two, two and four digits, so 01010010 reads as 01.01.0010.
    EXPECT_EQ(gerippe(l), (QStringList{
                              u8("G 01. <> 0 Erdarbeiten"),
                              u8("G 01.01. <01.> 1 Aushub"),
                              u8("P 01.01.0010. <01.01.> 2 Boden ausheben"),
                              u8("P 01.01.0020. <01.01.> 2 Schacht"),
                              u8("G 01.02. <01.> 1 Verfüllung"),
                              u8("P 01.02.0010. <01.02.> 2 Verfüllen"),
                          })) << "224 although the second level has no name";
    const AusschreibungsZeile& boden = zeile(l, "01.01.0010.");
    // The two kinds of needs item differ in this flag: the one "ohne GB" is marked as an
    // alternative, the one "mit GB" further down is not. Both get their note in front of the long
    // text, closed by a carriage return.
    EXPECT_TRUE(boden.alternativ);
    EXPECT_EQ(boden.menge.toString(1), u8("12.5"));
    EXPECT_EQ(boden.einheit, u8("m3"));
    EXPECT_TRUE(boden.text.startsWith(u8("***Bedarfsposition ohne GB***\r")));
    EXPECT_FALSE(zeile(l, "01.01.0020.").alternativ);
    EXPECT_FALSE(zeile(l, "01.01.0020.").text.contains(u8("Bedarf"))) << "the note stays with its position";
    EXPECT_TRUE(zeile(l, "01.02.0010.").text.startsWith(u8("***Bedarfsposition mit GB***\r")));
    EXPECT_FALSE(zeile(l, "01.02.0010.").alternativ);
    // cBez: the title of the enclosing section, of the section opened last for an item.
    EXPECT_EQ(zeile(l, "01.").bez, u8(""));
    EXPECT_EQ(zeile(l, "01.01.").bez, u8("Erdarbeiten"));
    EXPECT_EQ(boden.bez, u8("Aushub"));
    EXPECT_EQ(zeile(l, "01.02.0010.").bez, u8("Verfüllung"));
    for (const AusschreibungsZeile& z : l.ausschreibung.zeilen) {
        EXPECT_EQ(z.projekt, u8("Halle 3"));
        EXPECT_EQ(z.name, u8("Neubau einer Lagerhalle"));
        // A backslash or a brace left in a text would mean that RTF markup got through to the row
        // unread.
        EXPECT_FALSE(z.text.contains(QLatin1Char('\\')) || z.text.contains(QLatin1Char('{'))) << z.text.toStdString();
    }
    const auto& kopf = l.ausschreibung.kopf;
    EXPECT_EQ(kopf.value(n(K::agb_cnameprj)), u8("Halle 3"));
    EXPECT_EQ(kopf.value(n(K::agb_copendate)), u8("01.10.2026"));
    EXPECT_EQ(kopf.value(n(K::agb_csubmloc)), u8("Rathaus, Zimmer 12"));
    EXPECT_EQ(kopf.value(n(K::agb_ccnstend)), u8("30.09.2027"));
    // The category is a text in this format, where GAEB 90 gives a number under the same key, and
    // dates come with dots.
    EXPECT_EQ(kopf.value(n(K::agb_ccat)), u8("Öffentliche Ausschreibung"));
    EXPECT_EQ(kopf.value(n(K::agb_clvname)), u8("LV-01"));
    EXPECT_EQ(kopf.value(n(K::agb_clblboq)), u8("Rohbau Halle 3"));
    EXPECT_TRUE(l.seite.contains(u8("Los | ")) && l.seite.contains(u8("LVStufenbez.")));
    EXPECT_TRUE(l.seite.contains(u8("EPAnteile")));
}

TEST(Gaeb2000, LongTextsAgreeWithUnrtf) {
    if (!werkzeug("unrtf"))
        GTEST_SKIP() << "unrtf is not installed";
    const GaebLesung l = lies("lv.P83");
    // The RTF of each long text as the file holds it, its lines joined by line breaks.
    QFile f(kFixtures + u8("lv.P83"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Latin-1 maps every byte to one character and back, so toLatin1() below writes exactly the
    // bytes of the file, whatever code page the RTF declares.
    const QString text = QString::fromLatin1(f.readAll());
    // The match is the shortest one, so it stops at the first [end] and does not run on into the
    // next long text. The option lets the dot match line breaks too, as a text can span several
    // lines.
    static const QRegularExpression lang(u8("\\[Langtext\\](.*?)\\[end\\]"), QRegularExpression::DotMatchesEverythingOption);
    QStringList erwartet;
    QTemporaryDir dir;
    for (auto it = lang.globalMatch(text); it.hasNext();) {
        QFile r(dir.filePath(u8("t.rtf")));
        ASSERT_TRUE(r.open(QIODevice::WriteOnly | QIODevice::Truncate));
        r.write(it.next().captured(1).toLatin1());
        r.close();
        // unrtf writes the text in the document's code page.
        QStringList zeilen = QString::fromLatin1(ausfuehren(u8("unrtf"), {u8("--text"), r.fileName()})).split(QLatin1Char('\n'));
        // unrtf puts a header of its own before the text and closes it with a line of dashes. The
        // loop drops everything up to that line, and the removal after it drops the line itself.
        while (!zeilen.isEmpty() && !zeilen.front().startsWith(u8("-----")))
            zeilen.removeFirst();
        zeilen.removeFirst();
        QStringList inhalt;
        for (const QString& z : zeilen)
            if (!z.trimmed().isEmpty())
                inhalt << z.trimmed();
        erwartet << inhalt.join(QLatin1Char('\r'));
    }
    QStringList gelesen;
    for (const AusschreibungsZeile& z : l.ausschreibung.zeilen)
        if (!z.gruppe) {
            QString t = z.text;
            // The reader puts the note on a needs item in front of the text. It is not part of the
            // RTF, so it is cut off up to its carriage return before comparing.
            t.remove(QRegularExpression(u8("^\\*\\*\\*[^\r]*\r")));
            gelesen << t;
        }
    EXPECT_EQ(gelesen.join(u8("|")).toStdString(), erwartet.join(u8("|")).toStdString());
    // value(0) gives an empty string if no item was read, so the check fails instead of reading
    // past the end of the list.
    EXPECT_EQ(gelesen.value(0), u8("Boden abtragen,\rseitlich lagern.")) << "the line break keeps the word after \\par";
}

// The long texts tender programs write are read straight from their RTF, any other by the
// shared RTF reader: each reads as that reader reads it, to the empty text of one it cannot.
TEST(Gaeb2000, LongTextsReadAsTheSharedRtfReaderReadsThem) {
    // The cases cover paragraphs, tables, code page bytes, Unicode escapes, groups whose content
    // is no text, pictures with binary data, empty documents, text after the closing brace, a
    // group left open and plain text without any RTF.
    const char* const texte[] = {
        "{\\rtf1\\ansi Kalksandstein-Mauerwerk,\\par\r\nWanddicke 17,5 cm\\par}",
        "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}}{\\colortbl ;\\red255\\green0\\blue0;}\\pard\\f0\\fs20 "
        "Text \\b fett\\b0  und \\'e4\\'f6\\'fc \\'80 \\'96\\par\r\nZeile 2\\line weiter\\tab x\\par}",
        "{\\rtf1{\\*\\generator Msftedit 5.41;}\\uc1\\pard Preis \\u8364? netto\\par}",
        "{\\rtf1\\uc0 \\u228\\u246 x\\~y\\emdash z {\\i kursiv} \\{ \\} \\\\\\par}",
        "{\\rtf1 {\\stylesheet{\\s0 Normal;}}{\\info{\\title Titel}}Text}",
        "{\\rtf1 erste\\par\\par dritte}",
        "{\\rtf1\\par\\par}",
        "{\\rtf1}",
        "  {\\rtf1 vorne Leerzeichen\\par}  ",
        "{\\rtf1 Text}nachher",
        "{\\rtf1 A\\intbl B\\cell C\\cell\\row D\\par}",
        "{\\rtf1 {\\pict\\bin3 {}x} nach\\par}",
        "{\\rtf1 \\unbekannt x}",
        "{\\rtf1 Umbruch \\'0d im Text}",
        "{\\rtf1 offen",
        "kein RTF",
    };
    QTextDocument dokument;
    for (const char* t : texte) {
        const QString rtf = QString::fromLatin1(t);
        QString erwartet = rtf;
        // Text that does not begin with a brace is no RTF and is expected back unchanged. For the
        // rest the shared reader sets the measure, and a document it refuses is expected as a null
        // string.
        if (rtf.trimmed().startsWith(QLatin1Char('{')))
            erwartet = mivo::rtf::readRtf(rtf.toLatin1(), dokument) ? mivo::rtf::plainTextOf(dokument).trimmed() : QString();
        const QString gelesen = gaebRtfText(rtf);
        EXPECT_EQ(gelesen.toStdString(), erwartet.toStdString()) << t;
        // Qt treats a null and an empty string as equal, so the line above cannot tell a document
        // that could not be read from one that holds no text. This check does.
        EXPECT_EQ(gelesen.isNull(), erwartet.isNull()) << t;
    }
}

TEST(Gaeb2000, Getpos) {
    const struct {
        // A number may stop at any level, so 0102 gives 01.02. and an empty one stays empty. A
        // level left blank is shown as underscores of its width: "01  0010" becomes 01.__.0010.
        const char *roh, *struktur, *nummer;
    } faelle[] = {{"01", "224", "01."}, {"0102", "224", "01.02."}, {"01020010", "224", "01.02.0010."}, {"01  0010", "224", "01.__.0010."}, {"", "224", ""}};
    for (const auto& f : faelle)
        EXPECT_EQ(getpos(u8(f.roh), u8(f.struktur)), u8(f.nummer)) << f.roh;
}

// A device that gives the first bytes of a file and then fails, as a disk or a share can.
class AbbrechendeQuelle : public QIODevice {
public:
    // The device opens itself, so a reader can be handed a finished object and start reading at
    // once.
    explicit AbbrechendeQuelle(QByteArray daten) : daten_(std::move(daten)) { open(QIODevice::ReadOnly); }
    // A sequential device offers neither a size nor seeking, so a reader cannot find out
    // beforehand where the data will stop.
    bool isSequential() const override { return true; }

protected:
    // Hands out whatever is left, at most max bytes, and reports the failure with -1 on the call
    // after that. The good bytes therefore reach the reader before the error does.
    qint64 readData(char* ziel, qint64 max) override {
        if (pos_ >= daten_.size())
            return -1;
        const qint64 n = std::min<qint64>(max, daten_.size() - pos_);
        std::memcpy(ziel, daten_.constData() + pos_, size_t(n));
        pos_ += n;
        return n;
    }
    // QIODevice declares this as pure virtual, so it has to be defined although the device is
    // opened for reading alone.
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QByteArray daten_;
    qint64 pos_ = 0;
};

// A read error mid-file is told with file and line, and nothing is taken, where the readers
// took the part before it as the whole tender.
TEST(Gaeb, AReadErrorMidFileIsToldAndNothingIsTaken) {
    const struct {
        const char* format;
        QByteArray datei;
        GaebLesung (*lesen)(QIODevice&, const QString&);
    } faelle[] = {
        {"GAEB-90", mivo::test::gaeb90Datei(40), &gaeb90},
        {"GAEB-2000", mivo::test::gaeb2000Datei(40), &gaeb2000},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.format);
        const QByteArray teil = f.datei.left(f.datei.size() / 2);
        // Cut back to the last line break, so every line handed over is complete. A refusal then
        // comes from the failing device and not from a record torn in half. The name passed to the
        // reader below serves the message, as no such file exists.
        AbbrechendeQuelle quelle(teil.left(teil.lastIndexOf('\n') + 1));
        const GaebLesung l = f.lesen(quelle, QStringLiteral("lv.d83"));
        EXPECT_TRUE(l.fehler.startsWith(QStringLiteral("Die Datei lv.d83 ist keine lesbare %1-Datei: Zeile ").arg(QLatin1String(f.format))))
            << l.fehler.toStdString();
        EXPECT_TRUE(l.fehler.contains(QStringLiteral("nicht gelesen werden"))) << l.fehler.toStdString();
        EXPECT_TRUE(l.ausschreibung.zeilen.empty());
    }
}

TEST(GaebXml, CategoriesAndItemsByNameWhateverTheOrderOrNamespace) {
    const GaebLesung l = lies("lv.X83");
    // Levels start at 1 here, where the other two readers give their top groups 0. An item lies
    // one level below its category, and 9000 has none, so its parent is empty and its level is 1.
    EXPECT_EQ(gerippe(l), (QStringList{
                              u8("G 01. <> 1 Rohbau"),
                              u8("G 01.02. <01.> 2 Mauerwerk"),
                              u8("P 01.02.0010. <01.02.> 3 Wand KS 17,5"),
                              u8("P 01.02.0020. <01.02.> 3 Sturz"),
                              u8("P 01.0030. <01.> 2 Baustelle räumen"),
                              u8("G 03. <> 1 Stahlbau"),
                              u8("P 03.0010. <03.> 2 Stahl S235"),
                              u8("P 9000. <> 1 Stundenlohn"),
                          })) << "items beside sub-categories and at the top are read";
    EXPECT_EQ(gerippe(lies("lv_umgestellt.x83")), gerippe(l));
    const AusschreibungsZeile& wand = zeile(l, "01.02.0010.");
    EXPECT_EQ(wand.menge.toString(), u8("12.345"));
    // Paragraphs and line breaks of the long text arrive as single carriage returns, as in the
    // other formats.
    EXPECT_EQ(wand.text, u8("Kalksandstein,\rWanddicke 17,5 cm"));
    EXPECT_EQ(wand.projekt, u8("Halle 3"));
    EXPECT_EQ(wand.name, u8("Neubau einer Lagerhalle & Büro")) << "by name although the label comes first";
    // cBez: the enclosing category's title.
    EXPECT_EQ((QStringList{zeile(l, "01.").bez, zeile(l, "01.02.").bez, wand.bez, zeile(l, "01.0030.").bez, zeile(l, "9000.").bez}),
              (QStringList{u8(""), u8("Rohbau"), u8("Mauerwerk"), u8("Rohbau"), u8("")}));
    // This reader fills no header fields; the project data reach the user through the page.
    EXPECT_TRUE(l.ausschreibung.kopf.isEmpty());
    // The page is HTML and has the ampersand escaped, while the row checked above holds the plain
    // character.
    EXPECT_TRUE(l.seite.contains(u8("Neubau einer Lagerhalle &amp; Büro")));
    EXPECT_TRUE(l.seite.contains(u8("Alle Maße prüfen")));
}

TEST(GaebXml, ItemsEqualAnXPathExtraction) {
    if (!werkzeug("xmllint") || !werkzeug("xmlstarlet"))
        GTEST_SKIP() << "xmllint or xmlstarlet is not installed";
    for (const char* name : {"lv.X83", "lv_umgestellt.x83"}) {
        QProcess pruefen;
        // With --noout xmllint checks the file and prints nothing. Exit code 0 confirms that the
        // fixture is well formed, so a difference below cannot come from a damaged file.
        pruefen.start(u8("xmllint"), {u8("--noout"), kFixtures + u8(name)});
        pruefen.waitForFinished();
        EXPECT_EQ(pruefen.exitCode(), 0) << name;
        // For each item the query prints the number part of every enclosing category, outermost
        // first, each with a dot, then the item's own part, and behind that quantity, unit and
        // short text. The first item begins with 01.02.0010.|12.345|. Matching by local-name()
        // makes the query work with and without a namespace.
        const QString xpath = QString::fromUtf8(ausfuehren(
            u8("xmlstarlet"),
            {u8("sel"), u8("-t"), u8("-m"), u8("//*[local-name()='Item']"), u8("-m"), u8("ancestor::*[local-name()='BoQCtgy']"), u8("-v"),
             u8("@RNoPart"), u8("-o"), u8("."), u8("-b"), u8("-v"), u8("@RNoPart"), u8("-o"), u8(".|"), u8("-v"),
             u8("*[local-name()='Qty']"), u8("-o"), u8("|"), u8("-v"), u8("*[local-name()='QU']"), u8("-o"), u8("|"), u8("-v"),
             u8("normalize-space(.//*[local-name()='TextOutlTxt'])"), u8("-n"), kFixtures + u8(name)}));
        QStringList unsere;
        for (const AusschreibungsZeile& z : lies(name).ausschreibung.zeilen)
            if (!z.gruppe)
                unsere << QStringLiteral("%1|%2|%3|%4").arg(z.ordinal, z.menge.toString(), z.einheit, z.kurztext);
        EXPECT_EQ(unsere, xpath.trimmed().split(QLatin1Char('\n'))) << name;
    }
}

TEST(GaebXml, BrokenOrOutsideReachingFilesTakeNothing) {
    bool bekannt = false;
    const GaebLesung kaputt = gaebLesen(kFixtures + u8("kaputt.X83"), bekannt);
    EXPECT_TRUE(kaputt.ausschreibung.zeilen.empty());
    EXPECT_TRUE(kaputt.fehler.contains(u8("kaputt.X83"))) << kaputt.fehler.toStdString();
    EXPECT_TRUE(kaputt.fehler.contains(u8("Zeile 4"))) << kaputt.fehler.toStdString();

    QTemporaryDir dir;
    QFile geheim(dir.filePath(u8("geheim.txt")));
    ASSERT_TRUE(geheim.open(QIODevice::WriteOnly));
    geheim.write("GEHEIM");
    geheim.close();
    // The document declares an entity that points to the file written above and uses it as the
    // project name. Had the parser followed it, the word from that file would appear on the page
    // or in the message, so both are searched.
    const QByteArray xml = "<?xml version=\"1.0\"?><!DOCTYPE GAEB [<!ENTITY x SYSTEM \"file://" + geheim.fileName().toUtf8() +
                           "\">]><GAEB><PrjInfo><NamePrj>&x;</NamePrj></PrjInfo></GAEB>";
    const GaebLesung aussen = gaebxml(xml, u8("aussen.X83"));
    EXPECT_FALSE(aussen.seite.contains(u8("GEHEIM")));
    EXPECT_FALSE(aussen.fehler.contains(u8("GEHEIM")));
}

// The same tender in the ways XML allows writing it reads alike: walked by the reader itself
// or left to the full parser (a section, an instruction), from bytes or from a device in
// blocks, small or larger than a block.
TEST(GaebXml, EveryWayOfWritingTheSameTenderReadsAlike) {
    const QByteArray xml = roh("lv.X83");
    // Replaces in a copy, since QByteArray::replace changes the object it is called on. Each
    // search text has to stand in lv.X83 exactly as written here, or the case would compare the
    // file with itself.
    const auto ersetzt = [&](const char* von, const char* nach) { return QByteArray(xml).replace(von, nach); };
    const struct {
        const char* name;
        QByteArray inhalt;
    } faelle[] = {
        {"an instruction after the root element", ersetzt("<GAEBInfo>", "<?stil x?><GAEBInfo>")},
        {"a text as a CDATA section", ersetzt("<span>Rohbau</span>", "<span><![CDATA[Rohbau]]></span>")},
        {"a comment within a title", ersetzt("<span>Mauerwerk</span>", "<span>Mauer<!-- Teil -->werk</span>")},
        {"letters as character references", ersetzt("<span>Stahlbau</span>", "<span>St&#97;hl&#x62;au</span>")},
        {"attributes in single quotes, one with a declared prefix",
         ersetzt("<Item ID=\"I1\" RNoPart=\"0010\">", "<Item ID='I1' xmlns:x='urn:x' x:y='1' RNoPart='0010'>")},
        {"a byte order mark", "\xEF\xBB\xBF" + xml},
        {"no declaration", xml.mid(xml.indexOf("?>") + 2)},
    };
    // The unchanged file sets the measure and is required to read without error, as two failed
    // readings would also compare equal.
    const GaebLesung erwartet = gaebxml(xml, u8("lv.X83"));
    ASSERT_TRUE(erwartet.fehler.isEmpty()) << erwartet.fehler.toStdString();
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        const GaebLesung l = gaebxml(f.inhalt, u8("lv.X83"));
        EXPECT_TRUE(l.fehler.isEmpty()) << l.fehler.toStdString();
        EXPECT_EQ(alles(l), alles(erwartet));
    }

    const QByteArray gross = mivo::test::gaebXmlDatei(4000);  // some 1.5 MB
    QBuffer geraet;
    geraet.setData(gross);
    ASSERT_TRUE(geraet.open(QIODevice::ReadOnly));
    const GaebLesung ausBytes = gaebxml(gross, u8("gross.X83"));
    // The generated tender has 50 items to a title and 10 titles to a lot, so 4000 items bring 80
    // titles and 8 lots, and each of these is a row.
    EXPECT_EQ(ausBytes.ausschreibung.zeilen.size(), 4000u + 80u + 8u);
    EXPECT_EQ(alles(gaebxml(geraet, u8("gross.X83"))), alles(ausBytes)) << "read from a device in blocks";
    // The instruction put in behind the BoQ tag hands the large file to the full parser, so both
    // ways of reading are compared on the same content.
    EXPECT_EQ(alles(gaebxml(QByteArray(gross).replace("<BoQ ID=\"B\">", "<BoQ ID=\"B\"><?stil x?>"), u8("gross.X83"))), alles(ausBytes))
        << "read by the full parser";
}

// A hostile file nests an item in a paragraph of an item and a remark in a remark: read
// without harm, the outer paragraph left off where the inner item or remark begins.
TEST(GaebXml, AnItemInAParagraphAndARemarkInARemarkAreReadWithoutHarm) {
    const QByteArray xml = "<GAEB><Award><BoQ><BoQBody><Remark><Description><p>vorne<Remark><p>innen</p></Remark>hinten</p></Description></Remark>"
                           "<Itemlist><Item RNoPart=\"1\"><Description><CompleteText><DetailTxt><Text><p>vor<Item RNoPart=\"2\"><Qty>3</Qty></Item>nach</p>"
                           "</Text></DetailTxt></CompleteText></Description></Item></Itemlist></BoQBody></BoQ></Award></GAEB>";
    // The second form has an instruction in it and so goes to the full parser, which has to give
    // the same result as the reader's own walk.
    for (const QByteArray& inhalt : {xml, QByteArray(xml).replace("<Award>", "<Award><?stil x?>")}) {
        const GaebLesung l = gaebxml(inhalt, u8("feindlich.X83"));
        EXPECT_TRUE(l.fehler.isEmpty()) << l.fehler.toStdString();
        // Of the two nested items the inner one alone becomes a row. It stands in no category, so
        // its parent is empty and its level is 1.
        EXPECT_EQ(gerippe(l), QStringList{u8("P 2. <> 1 ")});
        EXPECT_EQ(zeile(l, "2.").menge.toString(), u8("3"));
        EXPECT_TRUE(zeile(l, "2.").text.isEmpty()) << "nothing of the outer paragraph";
        EXPECT_TRUE(l.seite.contains(u8("innen")));
        // The search for "vor" covers "vorne" from the outer remark as well, so one word checks
        // both paragraphs.
        EXPECT_FALSE(l.seite.contains(u8("vor")) || l.seite.contains(u8("nach")) || l.seite.contains(u8("hinten")));
    }
}

TEST(Gaeb, ReaderByTheFirstLetterOfTheExtension) {
    QTemporaryDir dir;
    // The first letter decides in either case: D, P and X each have a reader, whatever follows
    // them. A name without an extension counts as unknown, like one starting with another letter.
    for (const auto& [name, bekannt] : {std::pair{"angebot.txt", false}, std::pair{"angebot", false}, std::pair{"angebot.DOC", true},
                                        std::pair{"angebot.p81", true}, std::pair{"angebot.x86", true}}) {
        QFile f(dir.filePath(u8(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("<GAEB/>");
        f.close();
        // Starts as the opposite of what is expected, so the check passes only if gaebLesen sets
        // the flag itself, to false as well as to true.
        bool b = !bekannt;
        gaebLesen(f.fileName(), b);
        EXPECT_EQ(b, bekannt) << name;
    }
}

// A damaged line in a GAEB 90, GAEB 2000 or GAEB XML file: the file is not read, and the
// message names the file and the line that could not be read.
TEST(Gaeb, ADamagedLineIsNamedAndNothingIsRead) {
    QTemporaryDir dir;
    const QByteArray d90 = roh("lv1122.D83"), p2000 = roh("lv.P83");
    // The extension in datei picks the reader, and zeile is the line that was damaged. The NUL is
    // given with an explicit length because a literal "\0" would count as an empty string. Cutting
    // a record to 40 columns removes the running number at its end, hence the reason expected
    // there.
    const struct {
        const char* name;
        const char* datei;
        QByteArray inhalt;
        const char* zeile;
        const char* grund;
    } faelle[] = {
        {"a record without its kind", "a.D83", zeileGeaendert(d90, 19, [](QByteArray z) { return "  " + z.mid(2); }), "Zeile 19",
         "keine Satzart"},
        {"a record of 81 columns", "b.D83", zeileGeaendert(d90, 7, [](QByteArray z) { return z + "X"; }), "Zeile 7", "länger als 80 Spalten"},
        {"a record cut short", "c.D83", zeileGeaendert(d90, 20, [](QByteArray z) { return z.left(40); }), "Zeile 20", "laufende Nummer"},
        {"a NUL in a record", "d.D83", zeileGeaendert(d90, 3, [](QByteArray z) { return z.replace(5, 1, QByteArray(1, '\0')); }), "Zeile 3",
         "Steuerzeichen"},
        {"a line neither marker nor data", "e.P83", zeileGeaendert(p2000, 46, [](QByteArray z) { return z.mid(1); }), "Zeile 46",
         "weder Abschnittsmarke noch Datenzeile"},
        {"a marker broken", "f.P83", zeileGeaendert(p2000, 40, [](QByteArray z) { return z.left(8); }), "Zeile 40", "Abschnittsmarke"},
        {"a control character", "g.P83", zeileGeaendert(p2000, 8, [](QByteArray z) { return z.replace(3, 1, "\x01"); }), "Zeile 8",
         "Steuerzeichen"},
        {"an element not closed", "h.X83", roh("kaputt.X83"), "Zeile 4", "kein wohlgeformtes XML"},
        {"a tag broken in line 5", "i.X83", zeileGeaendert(mivo::test::gaebXmlDatei(100), 5, [](QByteArray z) { return z.replace('>', ""); }),
         "Zeile 5", "kein wohlgeformtes XML"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        QFile datei(dir.filePath(u8(f.datei)));
        ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
        datei.write(f.inhalt);
        datei.close();
        bool bekannt = false;
        const GaebLesung l = gaebLesen(datei.fileName(), bekannt);
        // Rows, header fields and page all have to be empty, so nothing read before the damaged
        // line may be left in the result.
        EXPECT_TRUE(l.ausschreibung.zeilen.empty() && l.ausschreibung.kopf.isEmpty() && l.seite.isEmpty());
        // The message has to carry three things together: the file name, the line with the fixed
        // wording, and the reason. Without the reason a refusal on other grounds in the same line
        // would pass.
        EXPECT_TRUE(l.fehler.contains(u8(f.datei)) && l.fehler.contains(u8(f.zeile) + u8(" kann nicht gelesen werden")) &&
                    l.fehler.contains(u8(f.grund)))
            << l.fehler.toStdString();
        EXPECT_TRUE(deutsch(l.fehler)) << l.fehler.toStdString();
    }
}

// Hostile files for the three readers: cut short, bytes turned over, far too large, in another
// encoding, nothing but NULs, nested without end. Each gives a German message, reads nothing
// and takes next to no memory.
TEST(Gaeb, HostileFilesAreRefusedInGermanWithinBoundedMemory) {
    QTemporaryDir dir;
    const QByteArray d90 = roh("lv1122.D83"), p2000 = roh("lv.P83"), xml = roh("lv.X83");
    const auto utf16 = [](const QByteArray& latin) {
        const QString t = QString::fromLatin1(latin);
        return QByteArray("\xFF\xFE") + QByteArray(reinterpret_cast<const char*>(t.utf16()), t.size() * 2);
    };
    // A hundred thousand elements are opened and none is closed. The reader has to give up at its
    // limit of 256 levels, long before it could notice the missing end tags.
    QByteArray tief = "<?xml version=\"1.0\"?><GAEB>";
    for (int i = 0; i < 100000; ++i)
        tief += "<BoQBody>";
    // One megabyte above the limit of 64 MB named in the message.
    const qint64 riesig = 65LL * 1024 * 1024;
    // Some cuts are placed with care: indexOf + 6 keeps "[OZ]01" of the number, a line without its
    // [end], while the next case stops cleanly before #end[LV] and lacks only the closing markers.
    // The Latin-1 case turns umlauts into single bytes that are not valid UTF-8.
    const struct {
        const char* name;
        const char* datei;
        QByteArray inhalt;
        qint64 groesse;  // a sparse file of this size instead
        const char* grund;
    } faelle[] = {
        {"GAEB 90 cut short", "kurz.D83", d90.left(d90.size() - 40), 0, "laufende Nummer"},
        {"GAEB 90 turned over", "dreh.D83", zeileGeaendert(d90, 19, umgedreht), 0, "Satzart"},
        {"GAEB 90 too large", "gross.D83", {}, riesig, "größer als 64 MB"},
        {"GAEB 90 in UTF-16", "utf16.D83", utf16(d90), 0, "Zeile 1 kann nicht gelesen werden (Steuerzeichen"},
        {"GAEB 90 of NULs", "nul.D83", QByteArray(4096, '\0'), 0, "Zeile 1 kann nicht gelesen werden (Steuerzeichen"},
        {"GAEB 2000 cut in a line", "kurz.P83", p2000.left(p2000.indexOf("[OZ]01010010") + 6), 0, "endet nicht mit [end]"},
        {"GAEB 2000 cut at a line", "ende.P83", p2000.left(p2000.indexOf("#end[LV]")), 0, "#end[GAEB] fehlt"},
        {"GAEB 2000 turned over", "dreh.P83", zeileGeaendert(p2000, 47, umgedreht), 0, "Zeile 47"},
        {"GAEB 2000 too large", "gross.P83", {}, riesig, "größer als 64 MB"},
        {"GAEB 2000 in UTF-16", "utf16.P83", utf16(p2000), 0, "Zeile 1 kann nicht gelesen werden (Steuerzeichen"},
        {"GAEB 2000 of NULs", "nul.P83", QByteArray(4096, '\0'), 0, "Steuerzeichen"},
        {"GAEB XML cut short", "kurz.X83", xml.left(xml.size() / 2), 0, "unvollständig"},
        {"GAEB XML turned over", "dreh.X83", umgedreht(xml), 0, "Zeile 1"},
        {"GAEB XML too large", "gross.X83", {}, riesig, "größer als 64 MB"},
        {"GAEB XML in Latin-1 declared UTF-8", "latin.X83", QString::fromUtf8(xml).toLatin1(), 0, "falsche Zeichenkodierung"},
        {"GAEB XML of NULs", "nul.X83", QByteArray(4096, '\0'), 0, "Zeile 1"},
        {"GAEB XML nested without end", "tief.X83", tief, 0, "tiefer als 256 Stufen verschachtelt"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        QFile datei(dir.filePath(u8(f.datei)));
        ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
        datei.write(f.inhalt);
        // Growing the file by resize avoids building 65 MB in the test itself, which would disturb
        // the memory being measured.
        if (f.groesse > 0) {
            ASSERT_TRUE(datei.resize(f.groesse));
        }
        datei.close();
        // Declared outside the measured call so that the reading can still be checked afterwards.
        GaebLesung l;
        const qint64 mehr = zuwachs([&] {
            bool bekannt = false;
            l = gaebLesen(datei.fileName(), bekannt);
        });
        EXPECT_TRUE(l.ausschreibung.zeilen.empty() && l.seite.isEmpty()) << "nothing read";
        EXPECT_TRUE(l.fehler.contains(u8(f.grund))) << l.fehler.toStdString();
        EXPECT_TRUE(deutsch(l.fehler)) << l.fehler.toStdString();
        // The bound lies far below the 65 MB of the largest files, so a reader that loaded such a
        // file before refusing it would fail here.
        EXPECT_LT(mehr, 16LL * 1024 * 1024) << "peak memory added";
    }
}

// A large tender below the limit: its memory grows with the file (rows and the page the viewer
// shows), not with copies of it.
TEST(Gaeb, ALargeTenderTakesMemoryInProportionToItsFile) {
    QTemporaryDir dir;
    for (const auto& [name, inhalt] : {std::pair{"gross.D83", mivo::test::gaeb90Datei(20000)}, std::pair{"gross.P83", mivo::test::gaeb2000Datei(20000)},
                                       std::pair{"gross.X83", mivo::test::gaebXmlDatei(20000)}}) {
        SCOPED_TRACE(name);
        QFile datei(dir.filePath(u8(name)));
        ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
        datei.write(inhalt);
        datei.close();
        // Carries the row count out of the measured call. The reading itself is freed when the
        // call ends, but the peak it caused remains and is what zuwachs returns.
        std::size_t zeilen = 0;
        const qint64 mehr = zuwachs([&] {
            bool bekannt = false;
            const GaebLesung l = gaebLesen(datei.fileName(), bekannt);
            EXPECT_TRUE(l.fehler.isEmpty()) << l.fehler.toStdString();
            zeilen = l.ausschreibung.zeilen.size();
        });
        // The same proportions as in the smaller tender above: 50 items to a title and 10 titles
        // to a lot.
        EXPECT_EQ(zeilen, 20000u + 400u + 40u) << "items, titles and lots";
        // The generated content is in memory before the measurement starts and so does not count.
        // The bound is ten times the file size, which scales with each format instead of being one
        // fixed number for all three.
        EXPECT_LT(mehr, 10 * inhalt.size()) << mehr / 1024 / 1024 << " MB for a file of " << inhalt.size() / 1024 / 1024 << " MB";
    }
}
