/*
 * Collects cells and column widths in memory and turns them into an XLSX package in a single pass
 * when schliessen is called. Until then nothing touches the disk, so a workbook that is dropped
 * without schliessen leaves no file. Cells may be written in any order, and a second write to the
 * same cell replaces the first. After schliessen, further writes are ignored.
 */
#include "stock/inventory/Arbeitsmappe.h"

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>

#include <QMap>
#include <QMetaType>
#include <QPair>

#include <map>

// Written as the XLSX parts themselves through QuaZip: libxlsxwriter's bundled zip routines
// share their names with QuaZip's, and the program loads both.
namespace mivo::stock::inventory {

namespace {

// wert holds the unescaped text of the cell; escaping happens when the sheet is built. stil is the
// index into cellXfs of xl/styles.xml, so the two must change together.
struct Zelle {
    enum Art { Zahl, Text, Formel } art = Text;
    QString wert;
    int stil = 0;  // 0 plain, 1 bold, 2 title
};

// The ampersand goes first: "a<b" becomes "a&lt;b", whereas replacing it last would turn that into
// "a&amp;lt;b".
QString xml(QString s) {
    return s.replace(u'&', QStringLiteral("&amp;")).replace(u'<', QStringLiteral("&lt;")).replace(u'>', QStringLiteral("&gt;"))
        .replace(u'"', QStringLiteral("&quot;"));
}

}  // namespace

struct Arbeitsmappe::Daten {
    QString pfad;
    // Row, then column. The sorted maps matter because the sheet format expects rows and cells in
    // ascending order.
    std::map<int, std::map<int, Zelle>> zeilen;
    std::map<int, double> breiten;
    bool offen = true;
};

Arbeitsmappe::Arbeitsmappe(const QString& pfad) : d_(std::make_unique<Daten>()) { d_->pfad = pfad; }

// Defined here because unique_ptr needs the complete Daten to delete it, and the header only
// declares that type.
Arbeitsmappe::~Arbeitsmappe() = default;

bool Arbeitsmappe::offen() const { return d_->offen; }

void Arbeitsmappe::schreiben(int zeile, int spalte, const QVariant& wert, bool fett, double groesse) {
    // A null value returns early and so leaves a cell written before as it is; it does not clear
    // it.
    if (!offen() || !wert.isValid() || wert.isNull())
        return;
    Zelle z;
    // Any positive groesse selects the title style, bold 14 point, and overrides fett; the number
    // itself is not used as a font size.
    z.stil = groesse > 0 ? 2 : fett ? 1 : 0;
    switch (wert.typeId()) {
    // Only these three types become numeric cells. Others, for example bool or QDate, fall to the
    // default branch and are stored as their text.
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Double:
        z.art = Zelle::Zahl;
        // QString::number writes a decimal point whatever the locale, as the XML requires. Fifteen
        // digits hide binary noise: 0.1 + 0.2 is written as 0.3.
        z.wert = QString::number(wert.toDouble(), 'g', 15);
        break;
    default:
        z.wert = wert.toString();
    }
    d_->zeilen[zeile][spalte] = z;
}

void Arbeitsmappe::formel(int zeile, int spalte, const QString& formel, bool fett) {
    if (!offen())
        return;
    Zelle z;
    z.art = Zelle::Formel;
    // The f element takes the formula without its equals sign, so "=SUM(M8:M10)" is stored as
    // "SUM(M8:M10)".
    z.wert = formel.startsWith(u'=') ? formel.mid(1) : formel;
    z.stil = fett ? 1 : 0;
    d_->zeilen[zeile][spalte] = z;
}

void Arbeitsmappe::spaltenbreite(int spalte, double zeichen) {
    if (offen())
        d_->breiten[spalte] = zeichen;
}

bool Arbeitsmappe::schliessen() {
    if (!d_->offen)
        return false;
    // Set before anything is written, so a failed write cannot be repeated on this object; a new
    // workbook has to be filled.
    d_->offen = false;
    QString blatt = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                                   "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">");
    if (!d_->breiten.empty()) {
        blatt += QStringLiteral("<cols>");
        // Each entry covers one column, since min and max are the same. Widths of 0 or less are
        // skipped and leave the column at the default.
        for (const auto& [s, b] : d_->breiten)
            if (b > 0)
                blatt += QStringLiteral("<col min=\"%1\" max=\"%1\" width=\"%2\" customWidth=\"1\"/>").arg(s).arg(b);
        blatt += QStringLiteral("</cols>");
    }
    blatt += QStringLiteral("<sheetData>");
    for (const auto& [r, zellen] : d_->zeilen) {
        blatt += QStringLiteral("<row r=\"%1\">").arg(r);
        for (const auto& [s, z] : zellen) {
            // Column 13 in row 8 gives "M8".
            const QString ref = spaltenname(s) + QString::number(r);
            // Style 0 is the format's default, so plain cells carry no attribute.
            const QString stil = z.stil ? QStringLiteral(" s=\"%1\"").arg(z.stil) : QString();
            switch (z.art) {
            case Zelle::Zahl: blatt += QStringLiteral("<c r=\"%1\"%2><v>%3</v></c>").arg(ref, stil, z.wert); break;
            // No result is stored with the formula; fullCalcOnLoad in xl/workbook.xml makes the
            // spreadsheet program compute it on opening.
            case Zelle::Formel: blatt += QStringLiteral("<c r=\"%1\"%2><f>%3</f></c>").arg(ref, stil, xml(z.wert)); break;
            case Zelle::Text:
                // Inline strings keep the text in the cell, so the package needs no shared string
                // part. xml:space="preserve" keeps leading and trailing blanks.
                blatt += QStringLiteral("<c r=\"%1\"%2 t=\"inlineStr\"><is><t xml:space=\"preserve\">%3</t></is></c>")
                             .arg(ref, stil, xml(z.wert));
            }
        }
        blatt += QStringLiteral("</row>");
    }
    blatt += QStringLiteral("</sheetData></worksheet>");
    // The parts refer to each other by name and id: the content types list the workbook, sheet and
    // styles, and rId1 in the workbook must match rId1 in its relationships. Renaming or adding a
    // part means changing all these places.
    const QList<QPair<QString, QString>> teile{
        {QStringLiteral("[Content_Types].xml"),
         QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<Types "
                        "xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\"><Default Extension=\"rels\" "
                        "ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/><Default Extension=\"xml\" "
                        "ContentType=\"application/xml\"/><Override PartName=\"/xl/workbook.xml\" "
                        "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/><Override "
                        "PartName=\"/xl/worksheets/sheet1.xml\" "
                        "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/><Override "
                        "PartName=\"/xl/styles.xml\" "
                        "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml\"/></Types>")},
        {QStringLiteral("_rels/.rels"),
         QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<Relationships "
                        "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\"><Relationship Id=\"rId1\" "
                        "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
                        "Target=\"xl/workbook.xml\"/></Relationships>")},
        {QStringLiteral("xl/workbook.xml"),
         QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<workbook "
                        "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
                        "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><sheets><sheet "
                        "name=\"Tabelle1\" sheetId=\"1\" r:id=\"rId1\"/></sheets><calcPr fullCalcOnLoad=\"1\"/></workbook>")},
        {QStringLiteral("xl/_rels/workbook.xml.rels"),
         QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<Relationships "
                        "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\"><Relationship Id=\"rId1\" "
                        "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet\" "
                        "Target=\"worksheets/sheet1.xml\"/><Relationship Id=\"rId2\" "
                        "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles\" "
                        "Target=\"styles.xml\"/></Relationships>")},
        {QStringLiteral("xl/styles.xml"),
         QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<styleSheet "
                        "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><fonts count=\"3\"><font><sz "
                        "val=\"11\"/><name val=\"Calibri\"/></font><font><b/><sz val=\"11\"/><name "
                        "val=\"Calibri\"/></font><font><b/><sz val=\"14\"/><name val=\"Calibri\"/></font></fonts><fills "
                        "count=\"1\"><fill><patternFill patternType=\"none\"/></fill></fills><borders "
                        "count=\"1\"><border/></borders><cellStyleXfs count=\"1\"><xf/></cellStyleXfs><cellXfs "
                        "count=\"3\"><xf fontId=\"0\"/><xf fontId=\"1\" applyFont=\"1\"/><xf fontId=\"2\" "
                        "applyFont=\"1\"/></cellXfs></styleSheet>")},
        {QStringLiteral("xl/worksheets/sheet1.xml"), blatt},
    };
    QuaZip zip(d_->pfad);
    if (!zip.open(QuaZip::mdCreate)) {
        fehler_ = QStringLiteral("Die Datei %1 kann nicht angelegt werden").arg(d_->pfad);
        return false;
    }
    for (const auto& [name, inhalt] : teile) {
        QuaZipFile f(&zip);
        if (!f.open(QIODevice::WriteOnly, QuaZipNewInfo(name)) || f.write(inhalt.toUtf8()) < 0) {
            fehler_ = QStringLiteral("Die Arbeitsmappe kann nicht geschrieben werden");
            return false;
        }
        // A zip archive being written takes one open entry at a time, so each is closed before the
        // next one opens.
        f.close();
    }
    zip.close();
    // The archive's central directory is written by close, so an error such as a full disk may
    // show up only here.
    if (zip.getZipError() != 0) {
        fehler_ = QStringLiteral("Die Arbeitsmappe kann nicht geschrieben werden");
        return false;
    }
    return true;
}

QString spaltenname(int spalte) {
    QString out;
    // The letters form a base 26 without a zero digit, hence the n - 1. For 28: 27 % 26 = 1 gives
    // "B", then 27 / 26 = 1 gives "A", so "AB"; 52 gives "AZ". A column of 0 or less gives an
    // empty string.
    for (int n = spalte; n > 0; n = (n - 1) / 26)
        out.prepend(QChar(u'A' + (n - 1) % 26));
    return out;
}

}  // namespace mivo::stock::inventory
