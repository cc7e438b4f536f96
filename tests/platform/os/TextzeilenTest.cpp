// Outside text files read a line at a time: each kind of break and how each line ended, a CR LF
// split between two reads, a last line without break, empty lines, the rules of a record file
// (line length, NUL bytes, byte order mark), a read error, the same lines again from the start,
// and the opening of a file too large or missing.
#include "platform/os/Textzeilen.h"

#include "platform/os/Einlesegrenze.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

namespace mivo::os {
namespace {

struct Gelesen {
    QList<QByteArray> zeilen, enden;
};

Gelesen lesen(Textzeilen& t) {
    Gelesen g;
    while (t.naechste()) {
        g.zeilen << t.zeile().toByteArray();
        g.enden << t.ende().toByteArray();
        EXPECT_EQ(t.nummer(), g.zeilen.size());
        EXPECT_EQ(t.ohneUmbruch(), t.ende().isEmpty());
    }
    return g;
}

// Gives `gut` bytes, then fails as a broken disk or network share does.
class Abbrechend : public QIODevice {
public:
    explicit Abbrechend(QByteArray gut) : gut_(std::move(gut)) {}
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char* ziel, qint64 max) override {
        if (pos_ >= gut_.size())
            return -1;
        const qint64 n = std::min<qint64>(max, gut_.size() - pos_);
        std::memcpy(ziel, gut_.constData() + pos_, std::size_t(n));
        pos_ += n;
        return n;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QByteArray gut_;
    qint64 pos_ = 0;
};

const QString kNullbyte = QStringLiteral("Zeile 2 enthält ein Nullbyte: Die Datei ist kein Text in der Windows-Codepage oder in UTF-8 "
                                         "(sondern etwa UTF-16 oder eine Binärdatei).");

TEST(Textzeilen, EveryBreakOfItsKindEndsALineUnderTheFilesRules) {
    constexpr Zeilenregeln lf{.umbruch = Zeilenumbruch::Zeilenvorschub};
    constexpr Zeilenregeln jede{};
    constexpr Zeilenregeln vier{.maxZeile = 4};
    const Zeilenregeln satz = kSatzdateiRegeln;
    const QByteArray bom("\xEF\xBB\xBF");
    const struct {
        const char* name;
        QByteArray inhalt;
        Zeilenregeln regeln;
        QList<QByteArray> zeilen, enden;
        QString fehler;
    } faelle[] = {
        {"LF", "a\nb\n", lf, {"a", "b"}, {"\n", "\n"}, {}},
        {"CR stays before LF", "a\r\nb", lf, {"a\r", "b"}, {"\n", ""}, {}},
        {"a lone CR is no break", "a\rb\n", lf, {"a\rb"}, {"\n"}, {}},
        {"CR LF once", "a\r\nb\r\n", jede, {"a", "b"}, {"\r\n", "\r\n"}, {}},
        {"CR alone", "a\rb\rc", jede, {"a", "b", "c"}, {"\r", "\r", ""}, {}},
        {"mixed and empty", "a\n\r\n\rb", jede, {"a", "", "", "b"}, {"\n", "\r\n", "\r", ""}, {}},
        {"LF CR is two", "a\n\rb", jede, {"a", "", "b"}, {"\n", "\r", ""}, {}},
        {"a CR last", "a\r", jede, {"a"}, {"\r"}, {}},
        {"empty file", "", jede, {}, {}, {}},
        {"a break alone", "\n", lf, {""}, {"\n"}, {}},
        {"NUL bytes stay", QByteArray("a\0b\n", 4), lf, {QByteArray("a\0b", 3)}, {"\n"}, {}},
        {"NUL bytes stay in every break", QByteArray("a\r\0\n", 4), jede, {"a", QByteArray("\0", 1)}, {"\r", "\n"}, {}},
        {"record file: NUL refused", QByteArray("ab\r\nc\0d\r\ne", 10), satz, {"ab"}, {"\r\n"}, kNullbyte},
        {"record file: NUL refused with LF only", QByteArray("ab\nc\0", 5), {.umbruch = Zeilenumbruch::Zeilenvorschub, .nullbyteFehler = true},
         {"ab"}, {"\n"}, kNullbyte},
        {"a line at the length", "abcd\nx", vier, {"abcd", "x"}, {"\n", ""}, {}},
        {"a line above the length", "abcd\nabcde\nx", vier, {"abcd"}, {"\n"},
         QStringLiteral("Zeile 2 ist länger als 4 Zeichen: Die Datei hat nicht das erwartete Format.")},
        {"record file: a last line above the length", "a\n" + QByteArray(kMaxTextzeile + 1, 'x'), satz, {"a"}, {"\n"},
         QStringLiteral("Zeile 2 ist länger als 65536 Zeichen: Die Datei hat nicht das erwartete Format.")},
        {"record file: byte order mark dropped once", bom + "a\r\n" + bom + "b", satz, {"a", bom + "b"}, {"\r\n", ""}, {}},
        {"byte order mark kept", bom + "a", jede, {bom + "a"}, {""}, {}},
        {"record file: a byte order mark alone", bom, satz, {""}, {""}, {}},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        QBuffer b;
        b.setData(f.inhalt);
        ASSERT_TRUE(b.open(QIODevice::ReadOnly));
        Textzeilen t(b, f.regeln);
        const Gelesen g = lesen(t);
        EXPECT_EQ(g.zeilen, f.zeilen);
        EXPECT_EQ(g.enden, f.enden);
        EXPECT_EQ(t.fehler(), f.fehler);
        EXPECT_FALSE(t.naechste()) << "nothing after the end or a fault";
    }
}

// Lines longer than a read, a CR LF across the boundary between two reads, a fault found in a
// later read; each the same again from the start.
TEST(Textzeilen, LinesAcrossReadsAndFromTheStartAgain) {
    QByteArray inhalt;
    QList<QByteArray> erwartet;
    for (int i = 0; i < 40; ++i) {
        const QByteArray z = QByteArray(i * 9973 % 300000, char('a' + i % 26));
        erwartet << z;
        inhalt += z + (i % 2 ? "\r\n" : "\r");
    }
    const qsizetype block = 256 * 1024;
    // A CR as the last byte of the first read, its LF the first of the second.
    const QByteArray grenze = QByteArray(block - 1, 'x') + "\r\n" + "y";
    QList<QByteArray> saetze;
    QByteArray satzdatei;
    while (satzdatei.size() < 3 * block) {
        saetze << QByteArray::number(saetze.size()).rightJustified(60, '0');
        satzdatei += saetze.back() + "\r\n";
    }
    const struct {
        const char* name;
        QByteArray daten;
        Zeilenregeln regeln;
        QList<QByteArray> zeilen;
        QString fehler;
    } faelle[] = {
        {"long lines", inhalt, {}, erwartet, {}},
        {"CR LF split", grenze, {}, {QByteArray(block - 1, 'x'), "y"}, {}},
        {"record file: CR LF split", grenze, {.maxZeile = block}, {QByteArray(block - 1, 'x'), "y"}, {}},
        {"record file: NUL in the third read", satzdatei + QByteArray(1, '\0'), kSatzdateiRegeln, saetze,
         QStringLiteral("Zeile %1 enthält ein Nullbyte: Die Datei ist kein Text in der Windows-Codepage oder in UTF-8 "
                        "(sondern etwa UTF-16 oder eine Binärdatei).")
             .arg(saetze.size() + 1)},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        QBuffer b;
        b.setData(f.daten);
        ASSERT_TRUE(b.open(QIODevice::ReadOnly));
        Textzeilen t(b, f.regeln);
        EXPECT_EQ(lesen(t).zeilen, f.zeilen);
        EXPECT_EQ(t.fehler(), f.fehler);
        ASSERT_TRUE(t.vonVorn());
        EXPECT_EQ(lesen(t).zeilen, f.zeilen) << "the same lines from the start";
        EXPECT_EQ(t.fehler(), f.fehler);
    }
}

// A device that fails after a line and a half: the whole line comes, then the fault, in German.
TEST(Textzeilen, AReadErrorIsAFaultNotTheEnd) {
    Abbrechend quelle("eins\r\nzw");
    ASSERT_TRUE(quelle.open(QIODevice::ReadOnly));
    Textzeilen t(quelle);
    const Gelesen g = lesen(t);
    EXPECT_EQ(g.zeilen, QList<QByteArray>{"eins"});
    EXPECT_EQ(t.fehler(), QStringLiteral("Die Datei kann ab Zeile 2 nicht gelesen werden."));
}

TEST(Textzeilen, AnOutsideFileOpensUnlessTooLargeOrMissing) {
    QTemporaryDir dir;
    const auto datei = [&](const char* name, qint64 groesse) {
        QFile f(dir.filePath(QString::fromLatin1(name)));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("a\r\n");
        EXPECT_TRUE(f.resize(groesse));  // sparse: no 64 MB written
        return f.fileName();
    };
    const struct {
        const char* name;
        QString pfad;
        std::optional<QString> fehler;
    } faelle[] = {
        {"at the limit", datei("genau.txt", kEinlesegrenzeBytes), std::nullopt},
        {"above the limit", datei("gross.txt", kEinlesegrenzeBytes + 1),
         QStringLiteral("Die Datei \"gross.txt\" ist größer als 64 MB und wird nicht eingelesen.")},
        {"missing", dir.filePath(QStringLiteral("fehlt.txt")), QStringLiteral("Die Datei \"fehlt.txt\" kann nicht gelesen werden.")},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        QFile q(f.pfad);
        EXPECT_EQ(textdateiOeffnen(q), f.fehler);
        EXPECT_EQ(q.isOpen(), !f.fehler);
        if (q.isOpen()) {
            Textzeilen t(q, kSatzdateiRegeln);
            ASSERT_TRUE(t.naechste());
            EXPECT_EQ(t.zeile().toByteArray(), QByteArray("a"));
        }
    }
}

}  // namespace
}  // namespace mivo::os
