// The sheet a workbook writes, read back from the package as a spreadsheet reads it: numbers in
// 15 significant digits, texts escaped and kept whole, rows and cells in order.
#include "platform/office/Arbeitsmappe.h"

#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>

using namespace mivo::officefile;
using Stil = Arbeitsmappe::Stil;

namespace {

struct OutputMappenZelle {
    QString typ, stil, wert, formel, text;
    bool textDa = false;
};

struct OutputMappenBlatt {
    std::map<QString, OutputMappenZelle> zellen;
    std::vector<std::pair<int, QString>> zeilen;  // number and style, in the order written
    QStringList reihenfolge;                       // the cells' references, in the order written
    QString fehler;
};

OutputMappenBlatt lesen(const QString& datei) {
    OutputMappenBlatt b;
    QuaZip zip(datei);
    if (!zip.open(QuaZip::mdUnzip) || !zip.setCurrentFile(QStringLiteral("xl/worksheets/sheet1.xml"))) {
        b.fehler = QStringLiteral("no sheet");
        return b;
    }
    QuaZipFile teil(&zip);
    teil.open(QIODevice::ReadOnly);
    QXmlStreamReader x(teil.readAll());
    QString ref;
    while (!x.atEnd()) {
        if (x.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (x.name() == u"row") {
            b.zeilen.emplace_back(x.attributes().value(QLatin1String("r")).toInt(), x.attributes().value(QLatin1String("s")).toString());
        } else if (x.name() == u"c") {
            ref = x.attributes().value(QLatin1String("r")).toString();
            b.reihenfolge << ref;
            b.zellen[ref].typ = x.attributes().value(QLatin1String("t")).toString();
            b.zellen[ref].stil = x.attributes().value(QLatin1String("s")).toString();
        } else if (x.name() == u"v") {
            b.zellen[ref].wert = x.readElementText();
        } else if (x.name() == u"f") {
            b.zellen[ref].formel = x.readElementText();
        } else if (x.name() == u"t") {
            b.zellen[ref].text = x.readElementText();
            b.zellen[ref].textDa = true;
        }
    }
    if (x.hasError())
        b.fehler = x.errorString();
    return b;
}

class OutputArbeitsmappe : public ::testing::Test {
protected:
    OutputMappenBlatt schreibenUndLesen(const Arbeitsmappe& m) {
        const QString datei = dir_.filePath(QStringLiteral("mappe.xlsx"));
        QString fehler;
        EXPECT_TRUE(m.schreiben(datei, fehler)) << fehler.toStdString();
        OutputMappenBlatt b = lesen(datei);
        EXPECT_EQ(b.fehler, QString()) << "the sheet is well-formed XML";
        return b;
    }
    QTemporaryDir dir_;
};

TEST_F(OutputArbeitsmappe, NumbersGoOutWithFifteenSignificantDigits) {
    const struct {
        double zahl;
        const char* geschrieben;
    } faelle[] = {
        {0, "0"},
        {-0.0, "0"},
        {46023, "46023"},
        {-1, "-1"},
        {0.1, "0.1"},
        {0.1 + 0.2, "0.3"},
        {1.0 / 3, "0.333333333333333"},
        {-98765.4321, "-98765.4321"},
        {12345.678901234567, "12345.6789012346"},
        {123456789012345.0, "123456789012345"},
        {1e15, "1e+15"},
        {1234567890123456.0, "1.23456789012346e+15"},
        {1e-5, "1e-05"},
        {46085.5515626852, "46085.5515626852"},
    };
    Arbeitsmappe m;
    for (int i = 0; i < int(std::size(faelle)); ++i)
        m.zahl(i, 0, faelle[i].zahl);
    const OutputMappenBlatt b = schreibenUndLesen(m);
    for (int i = 0; i < int(std::size(faelle)); ++i) {
        SCOPED_TRACE(faelle[i].geschrieben);
        const OutputMappenZelle& c = b.zellen.at(QStringLiteral("A%1").arg(i + 1));
        EXPECT_EQ(c.typ, QString());
        EXPECT_EQ(c.wert, QLatin1String(faelle[i].geschrieben));
    }
}

TEST_F(OutputArbeitsmappe, InfinityAndNanBecomeTheErrorValueNotABrokenNumber) {
    Arbeitsmappe m;
    m.zahl(0, 0, std::numeric_limits<double>::infinity());
    m.zahl(0, 1, std::nan(""), Stil::Zahl);
    m.formel(0, 2, QStringLiteral("1/0"), -std::numeric_limits<double>::infinity());
    m.zahl(0, 3, 2.5);
    const OutputMappenBlatt b = schreibenUndLesen(m);
    for (const char* ref : {"A1", "B1", "C1"}) {
        SCOPED_TRACE(ref);
        EXPECT_EQ(b.zellen.at(QLatin1String(ref)).typ, QStringLiteral("e"));
        EXPECT_EQ(b.zellen.at(QLatin1String(ref)).wert, QStringLiteral("#NUM!"));
    }
    EXPECT_EQ(b.zellen.at(QStringLiteral("B1")).stil, QStringLiteral("2"));
    EXPECT_EQ(b.zellen.at(QStringLiteral("C1")).formel, QStringLiteral("1/0"));
    EXPECT_EQ(b.zellen.at(QStringLiteral("D1")).wert, QStringLiteral("2.5"));
}

TEST_F(OutputArbeitsmappe, TextsArriveAsWrittenAndCharactersXmlCannotCarryAreLeftOut) {
    const struct {
        QString geschrieben, gelesen;
    } faelle[] = {
        {QStringLiteral("a<b>&\"c\" 'd'"), QStringLiteral("a<b>&\"c\" 'd'")},
        {QStringLiteral("  007  "), QStringLiteral("  007  ")},
        {QStringLiteral("Maße äöü € 😀"), QStringLiteral("Maße äöü € 😀")},
        {QStringLiteral("Zeile 1\nZeile 2\tTab"), QStringLiteral("Zeile 1\nZeile 2\tTab")},
        {QStringLiteral("x\x01y\x0bz\x1f") + QChar(0xFFFE) + QChar(0xFFFF), QStringLiteral("xyz")},
        // A lone surrogate once broke the whole sheet; now it is the replacement character.
        {QStringLiteral("a") + QChar(0xD800) + QStringLiteral("b") + QChar(0xDC00), QStringLiteral("a\uFFFDb\uFFFD")},
        {QString(), QString()},
    };
    Arbeitsmappe m;
    for (int i = 0; i < int(std::size(faelle)); ++i)
        m.text(i, 1, faelle[i].geschrieben);
    m.formel(0, 2, QStringLiteral("B1&\"<>\""), 0);
    const OutputMappenBlatt b = schreibenUndLesen(m);
    for (int i = 0; i < int(std::size(faelle)); ++i) {
        SCOPED_TRACE(i);
        const OutputMappenZelle& c = b.zellen.at(QStringLiteral("B%1").arg(i + 1));
        EXPECT_EQ(c.typ, QStringLiteral("inlineStr"));
        EXPECT_TRUE(c.textDa);
        EXPECT_EQ(c.text, faelle[i].gelesen);
    }
    EXPECT_EQ(b.zellen.at(QStringLiteral("C1")).formel, QStringLiteral("B1&\"<>\""));
}

TEST_F(OutputArbeitsmappe, RowsAndCellsComeOutInOrderOnceEachWithTheirStyles) {
    Arbeitsmappe m;
    m.text(4, 2, QStringLiteral("C5"));
    m.text(4, 0, QStringLiteral("A5"));
    m.zahl(4, 27, 7);
    m.text(4, 1, QStringLiteral("erst"));
    m.zahl(4, 1, 3, Stil::Zahl);  // the same cell again replaces it
    m.text(1, 0, QStringLiteral("A2"));
    m.zeileStil(4, Stil::Fett);
    m.zeileStil(7, Stil::Fett);  // a styled row without cells
    m.zeileStil(0, Stil::Titel);
    m.wahrheitswert(9, 0, true);
    m.wahrheitswert(9, 1, false);
    m.text(1048575, 16383, QStringLiteral("letzte"));
    m.verbinden(1, 0, 3);
    m.breite(2, 12.5);
    const OutputMappenBlatt b = schreibenUndLesen(m);

    const std::vector<std::pair<int, QString>> zeilen{{1, QStringLiteral("5")}, {2, {}}, {5, QStringLiteral("1")}, {8, QStringLiteral("1")},
                                                      {10, {}}, {1048576, {}}};
    EXPECT_EQ(b.zeilen, zeilen);
    EXPECT_EQ(b.reihenfolge, QStringList({QStringLiteral("A2"), QStringLiteral("A5"), QStringLiteral("B5"), QStringLiteral("C5"),
                                          QStringLiteral("AB5"), QStringLiteral("A10"), QStringLiteral("B10"), QStringLiteral("XFD1048576")}))
        << "cells in the order of their columns, whatever order they were written in";
    EXPECT_EQ(b.zellen.at(QStringLiteral("A5")).stil, QStringLiteral("1")) << "a cell without a style takes its row's";
    EXPECT_EQ(b.zellen.at(QStringLiteral("B5")).typ, QString());
    EXPECT_EQ(b.zellen.at(QStringLiteral("B5")).wert, QStringLiteral("3"));
    EXPECT_EQ(b.zellen.at(QStringLiteral("B5")).stil, QStringLiteral("2"));
    EXPECT_FALSE(b.zellen.at(QStringLiteral("B5")).textDa);
    EXPECT_EQ(b.zellen.at(QStringLiteral("AB5")).wert, QStringLiteral("7"));
    EXPECT_EQ(b.zellen.at(QStringLiteral("A10")).typ, QStringLiteral("b"));
    EXPECT_EQ(b.zellen.at(QStringLiteral("A10")).wert, QStringLiteral("1"));
    EXPECT_EQ(b.zellen.at(QStringLiteral("B10")).wert, QStringLiteral("0"));
    EXPECT_EQ(b.zellen.at(QStringLiteral("XFD1048576")).text, QStringLiteral("letzte"));
    EXPECT_EQ(m.inhaltsbreite(1), 4) << "the number that replaced the text counts";
    EXPECT_EQ(m.inhaltsbreite(2), 2);
}

}  // namespace
