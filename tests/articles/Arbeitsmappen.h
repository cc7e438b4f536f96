#pragma once

// Workbooks written by the tests: one sheet of cells (text or number, an invalid QVariant for
// an empty cell) as XLSX through QuaZip and as XLS (BIFF8 in a compound file), so that both
// readers see the same sheet.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QVariant>
#include <QVector>
#include <QtEndian>
#include <algorithm>
#include <cstring>
#include <quazip/quazip.h>
#include <quazip/quazipfile.h>

namespace mivo::test {

using Blatt = QVector<QVector<QVariant>>;

inline QString xmlText(QString t) {
    return t.replace(u'&', QStringLiteral("&amp;")).replace(u'<', QStringLiteral("&lt;")).replace(u'>', QStringLiteral("&gt;"));
}

inline QString spaltenName(int c) {
    QString s;
    for (++c; c > 0; c = (c - 1) / 26)
        s.prepend(QChar(u'A' + (c - 1) % 26));
    return s;
}

inline bool schreibeXlsx(const QString& datei, const Blatt& blatt) {
    QStringList strings;
    QString zeilen;
    for (int r = 0; r < blatt.size(); ++r) {
        zeilen += QStringLiteral("<row r=\"%1\">").arg(r + 1);
        for (int c = 0; c < blatt[r].size(); ++c) {
            const QVariant& v = blatt[r][c];
            const QString ref = spaltenName(c) + QString::number(r + 1);
            if (v.typeId() == QMetaType::QString) {
                if (!strings.contains(v.toString()))
                    strings << v.toString();
                zeilen += QStringLiteral("<c r=\"%1\" t=\"s\"><v>%2</v></c>").arg(ref).arg(strings.indexOf(v.toString()));
            } else if (v.isValid()) {
                zeilen += QStringLiteral("<c r=\"%1\"><v>%2</v></c>").arg(ref, QString::number(v.toDouble(), 'g', 15));
            }
        }
        zeilen += QStringLiteral("</row>");
    }
    QString sst;
    for (const QString& s : strings)
        sst += QStringLiteral("<si><t xml:space=\"preserve\">%1</t></si>").arg(xmlText(s));
    const QString ns = QStringLiteral("http://schemas.openxmlformats.org/spreadsheetml/2006/main");
    const QString rel = QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships");
    const std::pair<const char*, QString> teile[] = {
        {"[Content_Types].xml",
         QStringLiteral("<?xml version=\"1.0\"?><Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
                        "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
                        "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
                        "<Override PartName=\"/xl/workbook.xml\" ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/>"
                        "<Override PartName=\"/xl/worksheets/sheet1.xml\" ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/>"
                        "<Override PartName=\"/xl/sharedStrings.xml\" ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml\"/></Types>")},
        {"_rels/.rels",
         QStringLiteral("<?xml version=\"1.0\"?><Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                        "<Relationship Id=\"rId1\" Type=\"%1/officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>").arg(rel)},
        {"xl/workbook.xml", QStringLiteral("<?xml version=\"1.0\"?><workbook xmlns=\"%1\" xmlns:r=\"%2\"><sheets>"
                                           "<sheet name=\"Tabelle1\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>").arg(ns, rel)},
        {"xl/_rels/workbook.xml.rels",
         QStringLiteral("<?xml version=\"1.0\"?><Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                        "<Relationship Id=\"rId1\" Type=\"%1/worksheet\" Target=\"worksheets/sheet1.xml\"/>"
                        "<Relationship Id=\"rId2\" Type=\"%1/sharedStrings\" Target=\"sharedStrings.xml\"/></Relationships>").arg(rel)},
        {"xl/worksheets/sheet1.xml", QStringLiteral("<?xml version=\"1.0\"?><worksheet xmlns=\"%1\"><sheetData>%2</sheetData></worksheet>").arg(ns, zeilen)},
        {"xl/sharedStrings.xml", QStringLiteral("<?xml version=\"1.0\"?><sst xmlns=\"%1\" count=\"%2\">%3</sst>").arg(ns).arg(strings.size()).arg(sst)},
    };
    QuaZip zip(datei);
    if (!zip.open(QuaZip::mdCreate))
        return false;
    for (const auto& [name, text] : teile) {
        QuaZipFile f(&zip);
        if (!f.open(QIODevice::WriteOnly, QuaZipNewInfo(QString::fromUtf8(name))))
            return false;
        f.write(text.toUtf8());
        f.close();
    }
    zip.close();
    return zip.getZipError() == 0;
}

// A workbook of parts written as they stand: the escapes and shapes other programs write. A
// part's middle piece may repeat `mal` times, so that a large part is written without being held.
struct Teil {
    QString name;
    QByteArray anfang;
    QByteArray wiederholt = {};
    qint64 mal = 0;
    QByteArray ende = {};
};
inline bool schreibeTeile(const QString& datei, const QVector<Teil>& teile) {
    QuaZip zip(datei);
    if (!zip.open(QuaZip::mdCreate))
        return false;
    for (const Teil& t : teile) {
        QuaZipFile f(&zip);
        if (!f.open(QIODevice::WriteOnly, QuaZipNewInfo(t.name)))
            return false;
        f.write(t.anfang);
        for (qint64 i = 0; i < t.mal; ++i)
            f.write(t.wiederholt);
        f.write(t.ende);
        f.close();
    }
    zip.close();
    return zip.getZipError() == 0;
}

namespace biff {

inline void le16(QByteArray& b, quint16 v) { b.append(char(v & 0xFF)).append(char(v >> 8)); }
inline void le32(QByteArray& b, quint32 v) {
    le16(b, quint16(v & 0xFFFF));
    le16(b, quint16(v >> 16));
}
inline QByteArray satz(quint16 typ, const QByteArray& daten) {
    QByteArray b;
    le16(b, typ);
    le16(b, quint16(daten.size()));
    return b + daten;
}
inline QByteArray bof(quint16 art) {
    QByteArray d;
    le16(d, 0x0600);
    le16(d, art);
    le16(d, 0x0DBB);
    le16(d, 0x07CC);
    le32(d, 0);
    le32(d, 6);
    return satz(0x0809, d);
}

}  // namespace biff

// BIFF8: the globals (code page UTF-16, shared strings, one sheet entry) and the sheet's cells,
// in a version-3 compound file with the stream "Workbook".
inline bool schreibeXls(const QString& datei, const Blatt& blatt) {
    using namespace biff;
    QStringList strings;
    int verweise = 0;
    for (const auto& z : blatt)
        for (const QVariant& v : z)
            if (v.typeId() == QMetaType::QString) {
                ++verweise;
                if (!strings.contains(v.toString()))
                    strings << v.toString();
            }
    QByteArray g = bof(0x0005);
    QByteArray cp;
    le16(cp, 1200);
    g += satz(0x0042, cp);
    QByteArray sst;
    le32(sst, quint32(verweise));
    le32(sst, quint32(strings.size()));
    for (const QString& s : strings) {
        le16(sst, quint16(s.size()));
        sst.append(char(1));
        for (QChar ch : s)
            le16(sst, ch.unicode());
    }
    g += satz(0x00FC, sst);
    const QString name = QStringLiteral("Tabelle1");
    const int bsLaenge = 4 + 8 + 2 * int(name.size());
    const QByteArray ende = satz(0x000A, {});
    QByteArray bs;
    le32(bs, quint32(g.size() + bsLaenge + ende.size()));
    bs.append(char(0)).append(char(0)).append(char(name.size())).append(char(1));
    for (QChar ch : name)
        le16(bs, ch.unicode());
    g += satz(0x0085, bs) + ende;

    int spalten = 0;
    for (const auto& z : blatt)
        spalten = std::max(spalten, int(z.size()));
    QByteArray s = bof(0x0010);
    QByteArray dim;
    le32(dim, 0);
    le32(dim, quint32(blatt.size()));
    le16(dim, 0);
    le16(dim, quint16(spalten));
    le16(dim, 0);
    s += satz(0x0200, dim);
    for (int r = 0; r < blatt.size(); ++r)
        for (int c = 0; c < blatt[r].size(); ++c) {
            const QVariant& v = blatt[r][c];
            if (!v.isValid())
                continue;
            QByteArray d;
            le16(d, quint16(r));
            le16(d, quint16(c));
            le16(d, 15);
            if (v.typeId() == QMetaType::QString) {
                le32(d, quint32(strings.indexOf(v.toString())));
                s += satz(0x00FD, d);
            } else {
                const double x = v.toDouble();
                quint64 bits;
                std::memcpy(&bits, &x, 8);
                le32(d, quint32(bits & 0xFFFFFFFF));
                le32(d, quint32(bits >> 32));
                s += satz(0x0203, d);
            }
        }
    s += satz(0x000A, {});
    QByteArray strom = g + s;
    // Streams below 4096 bytes would live in the mini stream; padding keeps them in sectors.
    strom.resize(std::max<qsizetype>(4096, (strom.size() + 511) / 512 * 512), '\0');
    const int sektoren = int(strom.size() / 512);
    if (sektoren + 2 > 128)
        return false;

    QByteArray kopf = QByteArray::fromHex("D0CF11E0A1B11AE1") + QByteArray(16, '\0');
    for (quint16 v : {quint16(0x3E), quint16(3), quint16(0xFFFE), quint16(9), quint16(6)})
        le16(kopf, v);
    kopf += QByteArray(6, '\0');
    for (quint32 v : {0u, 1u, 1u, 0u, 0x1000u, 0xFFFFFFFEu, 0u, 0xFFFFFFFEu, 0u})
        le32(kopf, v);
    le32(kopf, 0);  // the FAT in sector 0
    for (int i = 0; i < 108; ++i)
        le32(kopf, 0xFFFFFFFFu);
    QByteArray fat;
    le32(fat, 0xFFFFFFFDu);  // sector 0: the FAT
    le32(fat, 0xFFFFFFFEu);  // sector 1: the directory
    for (int i = 2; i < 2 + sektoren - 1; ++i)
        le32(fat, quint32(i + 1));
    le32(fat, 0xFFFFFFFEu);
    while (fat.size() < 512)
        le32(fat, 0xFFFFFFFFu);
    auto eintrag = [](const QString& n, char typ, quint32 start, quint32 groesse, quint32 kind) {
        QByteArray e;
        for (QChar ch : n)
            le16(e, ch.unicode());
        le16(e, 0);
        const quint16 laenge = quint16(e.size());
        e.resize(64, '\0');
        le16(e, laenge);
        e.append(typ).append(char(1));
        le32(e, 0xFFFFFFFFu);
        le32(e, 0xFFFFFFFFu);
        le32(e, kind);
        e += QByteArray(36, '\0');
        le32(e, start);
        le32(e, groesse);
        le32(e, 0);
        return e;
    };
    QByteArray verzeichnis = eintrag(QStringLiteral("Root Entry"), 5, 0xFFFFFFFEu, 0, 1) +
                             eintrag(QStringLiteral("Workbook"), 2, 2, quint32(strom.size()), 0xFFFFFFFFu);
    verzeichnis.resize(512, '\0');
    QFile f(datei);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return f.write(kopf + fat + verzeichnis + strom) == 512 * (3 + sektoren);
}

}  // namespace mivo::test
