#include "articles/prices/XlsxExport.h"

#include <QFile>
#include <QXmlStreamWriter>
#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <quazip/quazipnewinfo.h>

namespace mivo::articles::prices {

namespace {

// The fixed parts of a workbook with one sheet; style 1 shows a date.
const char* const kTypen =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
    R"(<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">)"
    R"(<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>)"
    R"(<Default Extension="xml" ContentType="application/xml"/>)"
    R"(<Override PartName="/xl/workbook.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"/>)"
    R"(<Override PartName="/xl/worksheets/sheet1.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"/>)"
    R"(<Override PartName="/xl/styles.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml"/>)"
    R"(</Types>)";
const char* const kPaketBezug =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
    R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
    R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="xl/workbook.xml"/>)"
    R"(</Relationships>)";
const char* const kMappe =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
    R"(<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" )"
    R"(xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">)"
    R"(<sheets><sheet name="Export" sheetId="1" r:id="rId1"/></sheets></workbook>)";
const char* const kMappenBezug =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
    R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
    R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet1.xml"/>)"
    R"(<Relationship Id="rId2" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles" Target="styles.xml"/>)"
    R"(</Relationships>)";
const char* const kStile =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
    R"(<styleSheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">)"
    R"(<fonts count="1"><font><sz val="11"/><name val="Calibri"/></font></fonts>)"
    R"(<fills count="2"><fill><patternFill patternType="none"/></fill><fill><patternFill patternType="gray125"/></fill></fills>)"
    R"(<borders count="1"><border><left/><right/><top/><bottom/><diagonal/></border></borders>)"
    R"(<cellStyleXfs count="1"><xf numFmtId="0" fontId="0" fillId="0" borderId="0"/></cellStyleXfs>)"
    R"(<cellXfs count="2"><xf numFmtId="0" fontId="0" fillId="0" borderId="0" xfId="0"/>)"
    R"(<xf numFmtId="14" fontId="0" fillId="0" borderId="0" xfId="0" applyNumberFormat="1"/></cellXfs>)"
    R"(</styleSheet>)";

// "A", ..., "Z", "AA", ... for column index 0, 1, ...
QString spaltenName(int spalte) {
    QString name;
    for (int n = spalte + 1; n > 0; n = (n - 1) / 26)
        name.prepend(QChar(u'A' + (n - 1) % 26));
    return name;
}

void textZelle(QXmlStreamWriter& x, const QString& ref, const QString& text) {
    x.writeStartElement(QStringLiteral("c"));
    x.writeAttribute(QStringLiteral("r"), ref);
    x.writeAttribute(QStringLiteral("t"), QStringLiteral("inlineStr"));
    x.writeStartElement(QStringLiteral("is"));
    x.writeStartElement(QStringLiteral("t"));
    x.writeAttribute(QStringLiteral("xml:space"), QStringLiteral("preserve"));
    x.writeCharacters(text);
    x.writeEndElement();
    x.writeEndElement();
    x.writeEndElement();
}

void zahlZelle(QXmlStreamWriter& x, const QString& ref, const QString& zahl, bool datum) {
    x.writeStartElement(QStringLiteral("c"));
    x.writeAttribute(QStringLiteral("r"), ref);
    if (datum)
        x.writeAttribute(QStringLiteral("s"), QStringLiteral("1"));
    x.writeTextElement(QStringLiteral("v"), zahl);
    x.writeEndElement();
}

QByteArray blatt(const Liste& liste, const std::vector<int>& zeilen) {
    QByteArray xml;
    QXmlStreamWriter x(&xml);
    x.writeStartDocument(QStringLiteral("1.0"), true);
    x.writeStartElement(QStringLiteral("worksheet"));
    x.writeDefaultNamespace(QStringLiteral("http://schemas.openxmlformats.org/spreadsheetml/2006/main"));
    x.writeStartElement(QStringLiteral("sheetData"));
    const QDate basis(1899, 12, 30);  // day 0 of the spreadsheet's dates
    const auto zeile = [&](int nummer, const auto& zellen) {
        x.writeStartElement(QStringLiteral("row"));
        x.writeAttribute(QStringLiteral("r"), QString::number(nummer));
        zellen(QString::number(nummer));
        x.writeEndElement();
    };
    zeile(1, [&](const QString& r) {
        for (int s = 0; s < int(liste.titel.size()); ++s)
            textZelle(x, spaltenName(s) + r, liste.titel[std::size_t(s)]);
    });
    int nummer = 2;
    for (int i : zeilen) {
        zeile(nummer++, [&](const QString& r) {
            const std::vector<Zelle>& z = liste.zeilen[std::size_t(i)];
            for (int s = 0; s < int(z.size()); ++s) {
                const QString ref = spaltenName(s) + r;
                if (const QString* t = std::get_if<QString>(&z[std::size_t(s)])) {
                    if (!t->isEmpty())
                        textZelle(x, ref, *t);
                } else if (const QDate* d = std::get_if<QDate>(&z[std::size_t(s)])) {
                    if (d->isValid())
                        zahlZelle(x, ref, QString::number(basis.daysTo(*d)), true);
                } else {
                    zahlZelle(x, ref, std::get<db::Decimal>(z[std::size_t(s)]).toString(), false);
                }
            }
        });
    }
    x.writeEndElement();
    x.writeEndElement();
    x.writeEndDocument();
    return xml;
}

}  // namespace

bool xlsxSchreiben(const QString& datei, const Liste& liste, const std::vector<int>& zeilen, QString& fehler) {
    const QString temp = datei + QStringLiteral(".neu");
    QFile::remove(temp);
    {
        QuaZip zip(temp);
        if (!zip.open(QuaZip::mdCreate)) {
            fehler = QStringLiteral("Die Datei \"%1\" kann nicht angelegt werden.").arg(datei);
            return false;
        }
        const std::pair<const char*, QByteArray> teile[] = {{"[Content_Types].xml", kTypen},
                                                            {"_rels/.rels", kPaketBezug},
                                                            {"xl/workbook.xml", kMappe},
                                                            {"xl/_rels/workbook.xml.rels", kMappenBezug},
                                                            {"xl/styles.xml", kStile},
                                                            {"xl/worksheets/sheet1.xml", blatt(liste, zeilen)}};
        for (const auto& [name, inhalt] : teile) {
            QuaZipFile teil(&zip);
            if (!teil.open(QIODevice::WriteOnly, QuaZipNewInfo(QString::fromLatin1(name))) || teil.write(inhalt) != inhalt.size()) {
                fehler = QStringLiteral("Die Datei \"%1\" konnte nicht geschrieben werden.").arg(datei);
                zip.close();
                QFile::remove(temp);
                return false;
            }
            teil.close();
        }
        zip.close();
        if (zip.getZipError() != 0) {
            fehler = QStringLiteral("Die Datei \"%1\" konnte nicht geschrieben werden.").arg(datei);
            QFile::remove(temp);
            return false;
        }
    }
    // The old file goes only once the new one is complete.
    QFile::remove(datei);
    if (!QFile::rename(temp, datei)) {
        fehler = QStringLiteral("Die Datei \"%1\" konnte nicht geschrieben werden.").arg(datei);
        QFile::remove(temp);
        return false;
    }
    return true;
}

}  // namespace mivo::articles::prices
