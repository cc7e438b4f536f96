/*
 * Collects the cells, row styles, column widths and merged ranges of a single sheet in memory and
 * writes them as an xlsx file. Callers fill it in any order with zero-based rows and columns; the
 * typed setters store into one sorted map of rows and cells. blatt() turns that state into the
 * sheet's XML, and schreiben() packs it with the fixed parts below into a temporary file that then
 * replaces the target. Nothing reaches the disk before schreiben().
 */
#include "output/Arbeitsmappe.h"
#include "output/XlsxPaket.h"
#include "platform/office/Blattxml.h"

#include <QFile>
#include <QXmlStreamWriter>

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace mivo::output {

namespace {

// Each part name here has to match a path in the list in schreiben(), or the spreadsheet program
// rejects the package.
const char* const kTypen =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
    R"(<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">)"
    R"(<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>)"
    R"(<Default Extension="xml" ContentType="application/xml"/>)"
    R"(<Override PartName="/xl/workbook.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"/>)"
    R"(<Override PartName="/xl/worksheets/sheet1.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"/>)"
    R"(<Override PartName="/xl/styles.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml"/>)"
    R"(</Types>)";
// fullCalcOnLoad has the formulas calculated when the file is opened, so the values handed to
// formel() only matter to readers that do not calculate. rId1 is resolved through kMappenBezug.
const char* const kMappe =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
    R"(<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" )"
    R"(xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">)"
    R"(<sheets><sheet name="Tabelle1" sheetId="1" r:id="rId1"/></sheets><calcPr fullCalcOnLoad="1"/></workbook>)";
// The targets are relative to the folder xl, where the workbook part lies.
const char* const kMappenBezug =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
    R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
    R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet1.xml"/>)"
    R"(<Relationship Id="rId2" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles" Target="styles.xml"/>)"
    R"(</Relationships>)";
// Styles in the order of Arbeitsmappe::Stil: standard, bold, "0.00", "0.00%", bold "0.00",
// bold 14 points, a date, a date with its time.
const char* const kStile =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
    R"(<styleSheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">)"
    R"(<fonts count="3"><font><sz val="11"/><name val="Calibri"/></font><font><b/><sz val="11"/><name val="Calibri"/></font>)"
    R"(<font><b/><sz val="14"/><name val="Calibri"/></font></fonts>)"
    R"(<fills count="2"><fill><patternFill patternType="none"/></fill><fill><patternFill patternType="gray125"/></fill></fills>)"
    R"(<borders count="1"><border><left/><right/><top/><bottom/><diagonal/></border></borders>)"
    R"(<cellStyleXfs count="1"><xf numFmtId="0" fontId="0" fillId="0" borderId="0"/></cellStyleXfs>)"
    R"(<cellXfs count="8"><xf numFmtId="0" fontId="0" fillId="0" borderId="0" xfId="0"/>)"
    R"(<xf numFmtId="0" fontId="1" fillId="0" borderId="0" xfId="0" applyFont="1"/>)"
    R"(<xf numFmtId="2" fontId="0" fillId="0" borderId="0" xfId="0" applyNumberFormat="1"/>)"
    R"(<xf numFmtId="10" fontId="0" fillId="0" borderId="0" xfId="0" applyNumberFormat="1"/>)"
    R"(<xf numFmtId="2" fontId="1" fillId="0" borderId="0" xfId="0" applyNumberFormat="1" applyFont="1"/>)"
    R"(<xf numFmtId="0" fontId="2" fillId="0" borderId="0" xfId="0" applyFont="1"/>)"
    R"(<xf numFmtId="14" fontId="0" fillId="0" borderId="0" xfId="0" applyNumberFormat="1"/>)"
    R"(<xf numFmtId="22" fontId="0" fillId="0" borderId="0" xfId="0" applyNumberFormat="1"/></cellXfs>)"
    R"(</styleSheet>)";

// Turns zero-based indexes into a cell name: row 4, column 27 becomes "AB5".
QString ref(int zeile, int spalte) { return spaltenname(spalte + 1) + QString::number(zeile + 1); }
// Fifteen significant digits drop the binary remainder of a double: 0.1 + 0.2 is written as 0.3.
QString zahlText(double x) { return QString::number(x, 'g', 15); }

}  // namespace

// Counts from 1, unlike the cell setters. There is no digit for zero in column names, hence the n
// - 1 in both places: 28 gives B, then (28 - 1) / 26 = 1 gives A, together "AB"; 26 gives "Z".
// Zero or less gives an empty string.
QString spaltenname(int spalte) {
    QString out;
    for (int n = spalte; n > 0; n = (n - 1) / 26)
        out.prepend(QChar(u'A' + (n - 1) % 26));
    return out;
}

// 1 January 2024 becomes 45292. An invalid date leaves the cell as it was.
void Arbeitsmappe::datum(int zeile, int spalte, const QDate& datum) {
    // The spreadsheet counts days from 30 December 1899.
    if (datum.isValid())
        zahl(zeile, spalte, double(QDate(1899, 12, 30).daysTo(datum)), Stil::Datum);
}

// Chooses the cell kind by the type of the variant. A null value writes nothing, so an earlier
// content of the cell stays. Dates ignore stil, because datum() sets the date style itself.
void Arbeitsmappe::wert(int zeile, int spalte, const QVariant& wert, Stil stil) {
    if (!wert.isValid() || wert.isNull())
        return;
    switch (wert.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
        zahl(zeile, spalte, wert.toDouble(), stil);
        return;
    case QMetaType::QDate:
        datum(zeile, spalte, wert.toDate());
        return;
    // Types not listed above, booleans and date-times among them, end up as the text QVariant
    // makes of them.
    default:
        text(zeile, spalte, wert.toString(), stil);
    }
}

// The row and the cell come into being on first use, and a second write to the same place replaces
// content and style. The maps keep rows and columns ascending, the order in which blatt() has to
// write them.
void Arbeitsmappe::text(int zeile, int spalte, const QString& text, Stil stil) {
    zellen_[zeile][spalte] = {Zelle::Art::Text, text, 0, stil};
}

void Arbeitsmappe::zahl(int zeile, int spalte, double wert, Stil stil) { zellen_[zeile][spalte] = {Zelle::Art::Zahl, {}, wert, stil}; }

void Arbeitsmappe::wahrheitswert(int zeile, int spalte, bool wert, Stil stil) {
    zellen_[zeile][spalte] = {Zelle::Art::Logisch, {}, wert ? 1.0 : 0.0, stil};
}

// The formula is written into the file as given, and the format expects it without a leading
// equals sign. wert is stored beside it as the last known result.
void Arbeitsmappe::formel(int zeile, int spalte, const QString& formel, double wert, Stil stil) {
    zellen_[zeile][spalte] = {Zelle::Art::Formel, formel, wert, stil};
}

// Both columns belong to the range: row 0 from 0 to 3 gives "A1:D1". A spreadsheet shows only the
// content of the leftmost cell of a merged range.
void Arbeitsmappe::verbinden(int zeile, int von, int bis) { verbunden_.push_back(ref(zeile, von) + QLatin1Char(':') + ref(zeile, bis)); }

// Works for a row without cells too; blatt() then writes an empty styled row.
void Arbeitsmappe::zeileStil(int zeile, Stil stil) { zeilen_[zeile] = stil; }

void Arbeitsmappe::breite(int spalte, double zeichen) { breiten_[spalte] = zeichen; }

// Length in characters of the longest content of the column, 0 when it has none. Anything but text
// is measured with two decimals, whatever its style: 1234.5 counts as "1234.50", 7 characters, and
// a formula counts by the value given with it.
int Arbeitsmappe::inhaltsbreite(int spalte) const {
    int breit = 0;
    for (const auto& [z, reihe] : zellen_) {
        const auto it = reihe.find(spalte);
        if (it == reihe.end())
            continue;
        const Zelle& c = it->second;
        breit = std::max(breit, int(c.art == Zelle::Art::Text ? c.text.size() : QString::number(c.wert, 'f', 2).size()));
    }
    return breit;
}

void Arbeitsmappe::datumZeit(int zeile, int spalte, const QDateTime& zeit) {
    if (!zeit.isValid())
        return;
    // The time is the fraction of a day in milliseconds, so noon on 1 January 2024 is 45292.5.
    const double tage = double(QDate(1899, 12, 30).daysTo(zeit.date())) + zeit.time().msecsSinceStartOfDay() / 86400000.0;
    zahl(zeile, spalte, tage, Stil::DatumZeit);
}

// The order of the blocks, widths, then rows, then merged ranges, is laid down by the format; a
// sheet with them in another order is reported as damaged.
QByteArray Arbeitsmappe::blatt() const {
    QByteArray xml;
    QXmlStreamWriter x(&xml);
    x.writeStartDocument(QStringLiteral("1.0"), true);
    x.writeStartElement(QStringLiteral("worksheet"));
    x.writeDefaultNamespace(QStringLiteral("http://schemas.openxmlformats.org/spreadsheetml/2006/main"));
    // The format does not allow an empty list of columns, so the element is left out when no width
    // was set. The same holds for the merged ranges below.
    if (!breiten_.empty()) {
        x.writeStartElement(QStringLiteral("cols"));
        for (const auto& [spalte, zeichen] : breiten_) {
            x.writeStartElement(QStringLiteral("col"));
            x.writeAttribute(QStringLiteral("min"), QString::number(spalte + 1));
            x.writeAttribute(QStringLiteral("max"), QString::number(spalte + 1));
            x.writeAttribute(QStringLiteral("width"), QString::number(zeichen));
            x.writeAttribute(QStringLiteral("customWidth"), QStringLiteral("1"));
            x.writeEndElement();
        }
        x.writeEndElement();
    }
    x.writeStartElement(QStringLiteral("sheetData"));
    // Styled rows without cells are written too; the cells are not copied for them, a large
    // export would pay for it.
    std::map<int, std::map<int, Zelle>> leer;
    for (const auto& [z, stil] : zeilen_)
        if (!zellen_.count(z))
            leer[z];
    // Pointers into both maps spare the copying; neither map changes until the rows are written.
    std::vector<const std::pair<const int, std::map<int, Zelle>>*> reihen;
    reihen.reserve(zellen_.size() + leer.size());
    for (const auto& r : zellen_)
        reihen.push_back(&r);
    for (const auto& r : leer)
        reihen.push_back(&r);
    // Rows must ascend in the file. Cells in rows 0 and 4 and a styled row 2 arrive here as 0, 4,
    // 2. Without such extra rows the map's own order is enough and the sort is saved.
    if (!leer.empty())
        std::sort(reihen.begin(), reihen.end(), [](auto* a, auto* b) { return a->first < b->first; });
    for (const auto* zr : reihen) {
        const int z = zr->first;
        const std::map<int, Zelle>& reihe = zr->second;
        x.writeStartElement(QStringLiteral("row"));
        x.writeAttribute(QStringLiteral("r"), QString::number(z + 1));
        const auto zs = zeilen_.find(z);
        if (zs != zeilen_.end()) {
            // The number of a Stil is its index in the cellXfs list of kStile, so the enum and
            // that list have to change together.
            x.writeAttribute(QStringLiteral("s"), QString::number(int(zs->second)));
            x.writeAttribute(QStringLiteral("customFormat"), QStringLiteral("1"));
        }
        for (const auto& [s, c] : reihe) {
            x.writeStartElement(QStringLiteral("c"));
            x.writeAttribute(QStringLiteral("r"), ref(z, s));
            // A cell in a styled row without its own style takes the row's.
            const Stil stil = c.stil == Stil::Standard && zs != zeilen_.end() ? zs->second : c.stil;
            if (stil != Stil::Standard)
                x.writeAttribute(QStringLiteral("s"), QString::number(int(stil)));
            if (c.art == Zelle::Art::Text) {
                officedatei::textzelleSchreiben(x, c.text);
            } else if (c.art == Zelle::Art::Logisch) {
                // The stream writer takes attributes only before the first child element, so the
                // type comes ahead of the value.
                x.writeAttribute(QStringLiteral("t"), QStringLiteral("b"));
                x.writeTextElement(QStringLiteral("v"), c.wert != 0 ? QStringLiteral("1") : QStringLiteral("0"));
            } else {
                // The formula has to stand before its value within the cell.
                if (c.art == Zelle::Art::Formel)
                    x.writeTextElement(QStringLiteral("f"), c.text);
                x.writeTextElement(QStringLiteral("v"), zahlText(c.wert));
            }
            x.writeEndElement();
        }
        x.writeEndElement();
    }
    x.writeEndElement();
    if (!verbunden_.empty()) {
        x.writeStartElement(QStringLiteral("mergeCells"));
        x.writeAttribute(QStringLiteral("count"), QString::number(verbunden_.size()));
        for (const QString& v : verbunden_) {
            x.writeStartElement(QStringLiteral("mergeCell"));
            x.writeAttribute(QStringLiteral("ref"), v);
            x.writeEndElement();
        }
        x.writeEndElement();
    }
    x.writeEndElement();
    x.writeEndDocument();
    return xml;
}

// False with a German text in fehler when the package or the replacement fails. The temporary file
// lies beside the target, which keeps the rename within one file system.
bool Arbeitsmappe::schreiben(const QString& datei, QString& fehler) const {
    const QString temp = datei + QStringLiteral(".neu");
    const QString nichtGeschrieben = QStringLiteral("Die Datei \"%1\" konnte nicht geschrieben werden.").arg(datei);
    if (!xlsxPaketSchreiben(temp, datei,
                            {{QStringLiteral("[Content_Types].xml"), kTypen},
                             {QStringLiteral("_rels/.rels"), kXlsxPaketBezug},
                             {QStringLiteral("xl/workbook.xml"), kMappe},
                             {QStringLiteral("xl/_rels/workbook.xml.rels"), kMappenBezug},
                             {QStringLiteral("xl/styles.xml"), kStile},
                             {QStringLiteral("xl/worksheets/sheet1.xml"), blatt()}},
                            fehler))
        return false;
    // One rename replaces the old file: until it succeeds the old file stays as it was.
    std::error_code ec;
    // Unlike QFile::rename, this one replaces an existing target. The UTF-16 paths keep umlauts
    // intact on Windows.
    std::filesystem::rename(std::filesystem::path(temp.toStdU16String()), std::filesystem::path(datei.toStdU16String()), ec);
    if (ec) {
        fehler = nichtGeschrieben;
        // The target is untouched here, only the finished temporary file has to go.
        QFile::remove(temp);
        return false;
    }
    return true;
}

}  // namespace mivo::output
