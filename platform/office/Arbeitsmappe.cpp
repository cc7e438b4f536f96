/*
 * Collects the cells of one sheet in memory and writes them as a complete XLSX package. The cell
 * setters reach their cell through platz(), so a later call for the same place replaces the
 * earlier content. Rows, row styles and column widths lie in maps ordered by number, since the
 * worksheet XML lists them in ascending order. Only schreiben() touches the disk: it lets blatt()
 * turn the collected state into XML, packs that with the constant parts below and renames the
 * result into place. The setters may therefore be called in any order before it.
 */
#include "platform/office/Arbeitsmappe.h"
#include "platform/office/XlsxPaket.h"
#include "platform/office/XmlBytes.h"

#include <QFile>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <system_error>

namespace mivo::officefile {

namespace {

// These part names have to agree with the paths listed in schreiben(). A part added there without
// an Override here counts as plain application/xml and is not recognised as a sheet or style part.
const char* const kTypen =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
    R"(<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">)"
    R"(<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>)"
    R"(<Default Extension="xml" ContentType="application/xml"/>)"
    R"(<Override PartName="/xl/workbook.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"/>)"
    R"(<Override PartName="/xl/worksheets/sheet1.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"/>)"
    R"(<Override PartName="/xl/styles.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml"/>)"
    R"(</Types>)";
// The r:id of the sheet is the relationship id in kMappenBezug. fullCalcOnLoad has formulas
// computed on opening, so the values given to formel() need not be final.
const char* const kMappe =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
    R"(<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" )"
    R"(xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">)"
    R"(<sheets><sheet name="Tabelle1" sheetId="1" r:id="rId1"/></sheets><calcPr fullCalcOnLoad="1"/></workbook>)";
// Targets are relative to xl/, so "styles.xml" means xl/styles.xml.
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

// Turns the class's counting from 0 into a cell reference counting from 1: row 4, column 27
// becomes "AB5".
QString ref(int zeile, int spalte) { return spaltenname(spalte + 1) + QString::number(zeile + 1); }

}  // namespace

// Letters form a base 26 without a zero, hence the 1 taken off before each remainder and division.
// For 28 the remainder of 27 gives B, then n = 27 / 26 = 1 gives A: "AB". For 26 it gives Z and n
// becomes 0, which ends the loop.
QString spaltenname(int spalte) {
    QString out;
    for (int n = spalte; n > 0; n = (n - 1) / 26)
        out.prepend(QChar(u'A' + (n - 1) % 26));
    return out;
}

void Arbeitsmappe::datum(int zeile, int spalte, const QDate& datum) {
    // The spreadsheet counts days from 30 December 1899.
    if (datum.isValid())
        zahl(zeile, spalte, double(QDate(1899, 12, 30).daysTo(datum)), Stil::Datum);
}

// Picks the setter by the variant's type. Types without a case of their own, such as bool and
// QDateTime, become text through toString(); use wahrheitswert() and datumZeit() for real cell
// values.
void Arbeitsmappe::wert(int zeile, int spalte, const QVariant& wert, Stil stil) {
    // Returns before platz(), so no cell is made and one written earlier keeps its content.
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
    // `stil` has no effect here, because datum() sets the date style without which the day number
    // would show.
    case QMetaType::QDate:
        datum(zeile, spalte, wert.toDate());
        return;
    default:
        text(zeile, spalte, wert.toString(), stil);
    }
}

// Finds or makes a cell and keeps each row sorted by column with one cell per column, which the
// searches here and in inhaltsbreite() rely on. The reference points into a vector: another call
// for the same row may move the cells, so use it at once.
Arbeitsmappe::Zelle& Arbeitsmappe::platz(int zeile, int spalte) {
    Reihe* reihe = nullptr;
    // Filling from top to bottom needs no search of the map: the row is either a new last one or
    // the last one again. Only going back to an earlier row looks it up. The size of the previous
    // row is read before the insertion, since rbegin() is the new row afterwards.
    if (zellen_.empty() || zellen_.rbegin()->first < zeile) {
        // A new last row makes room for as many cells as the row before it had.
        const std::size_t vorher = zellen_.empty() ? 0 : zellen_.rbegin()->second.size();
        reihe = &zellen_.emplace_hint(zellen_.end(), zeile, Reihe{})->second;
        reihe->reserve(vorher);
    } else if (zellen_.rbegin()->first == zeile) {
        reihe = &zellen_.rbegin()->second;
    } else {
        reihe = &zellen_[zeile];
    }
    // Filling from left to right ends here, by appending.
    if (reihe->empty() || reihe->back().spalte < spalte) {
        reihe->emplace_back().spalte = spalte;
        return reihe->back();
    }
    // Finds the first cell not left of `spalte`. With columns 0, 2 and 5, column 2 returns the
    // existing cell, while column 3 stops at 5 and is inserted before it, which keeps the order.
    const auto it = std::lower_bound(reihe->begin(), reihe->end(), spalte, [](const Zelle& c, int s) { return c.spalte < s; });
    if (it != reihe->end() && it->spalte == spalte)
        return *it;
    Zelle& neu = *reihe->insert(it, Zelle{});
    neu.spalte = spalte;
    return neu;
}

// Sets each field except the column, as do the other setters, because platz() may return a cell
// that held another kind of value before.
void Arbeitsmappe::text(int zeile, int spalte, const QString& text, Stil stil) {
    Zelle& c = platz(zeile, spalte);
    c.art = Zelle::Art::Text;
    c.text = text;
    c.wert = 0;
    c.stil = stil;
}

void Arbeitsmappe::zahl(int zeile, int spalte, double wert, Stil stil) {
    Zelle& c = platz(zeile, spalte);
    c.art = Zelle::Art::Zahl;
    c.text.clear();
    c.wert = wert;
    c.stil = stil;
}

void Arbeitsmappe::wahrheitswert(int zeile, int spalte, bool wert, Stil stil) {
    Zelle& c = platz(zeile, spalte);
    c.art = Zelle::Art::Logisch;
    c.text.clear();
    c.wert = wert ? 1.0 : 0.0;
    c.stil = stil;
}

// The text field holds the formula itself here; `art` tells blatt() to write it as <f> and
// inhaltsbreite() to measure the value instead.
void Arbeitsmappe::formel(int zeile, int spalte, const QString& formel, double wert, Stil stil) {
    Zelle& c = platz(zeile, spalte);
    c.art = Zelle::Art::Formel;
    c.text = formel;
    c.wert = wert;
    c.stil = stil;
}

// A range lies within one row: row 2 from column 0 to 3 becomes "A3:D3". Ranges are kept as given,
// repeated ones too, so the caller must keep them from overlapping.
void Arbeitsmappe::verbinden(int zeile, int von, int bis) { verbunden_.push_back(ref(zeile, von) + QLatin1Char(':') + ref(zeile, bis)); }

// The style is combined with the cells only in blatt(), so it may be set before or after them. A
// row without cells still appears in the sheet.
void Arbeitsmappe::zeileStil(int zeile, Stil stil) { zeilen_[zeile] = stil; }

void Arbeitsmappe::breite(int spalte, double zeichen) { breiten_[spalte] = zeichen; }

// Numbers, formula values and truth values are measured with two decimals whatever their style:
// 1234.5 counts as "1234.50", 7 characters. Dates count by their day number, not by the date
// shown. A column without cells gives 0.
int Arbeitsmappe::inhaltsbreite(int spalte) const {
    int breit = 0;
    for (const auto& [z, reihe] : zellen_) {
        const auto it = std::lower_bound(reihe.begin(), reihe.end(), spalte, [](const Zelle& c, int s) { return c.spalte < s; });
        if (it == reihe.end() || it->spalte != spalte)
            continue;
        const Zelle& c = *it;
        breit = std::max(breit, int(c.art == Zelle::Art::Text ? c.text.size() : QString::number(c.wert, 'f', 2).size()));
    }
    return breit;
}

void Arbeitsmappe::datumZeit(int zeile, int spalte, const QDateTime& zeit) {
    if (!zeit.isValid())
        return;
    // The time becomes its share of the 86400000 milliseconds of a day: 1 January 2000, 18:00 is
    // 36526 + 64800000 / 86400000 = 36526.75.
    const double tage = double(QDate(1899, 12, 30).daysTo(zeit.date())) + zeit.time().msecsSinceStartOfDay() / 86400000.0;
    zahl(zeile, spalte, tage, Stil::DatumZeit);
}

// Element order is fixed by the format: cols, sheetData, mergeCells. The pieces of a tag
// interlock: one ends inside an open attribute value and the next begins with the closing quote,
// so a piece can't be moved or dropped alone.
QByteArray Arbeitsmappe::blatt() const {
    // A rough size estimate for the buffer: 1000 rows of 10 cells give 1024 + 1000 * (32 + 400) =
    // 433024 bytes.
    qsizetype erwartet = 1024;
    for (const auto& [z, reihe] : zellen_)
        erwartet += 32 + qsizetype(reihe.size()) * 40;
    XmlBytes x(erwartet);
    x.roh(R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
          R"(<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">)");
    // An empty <cols> is not valid, so it is left out without widths; the same goes for
    // <mergeCells> below.
    if (!breiten_.empty()) {
        x.roh("<cols>");
        for (const auto& [spalte, zeichen] : breiten_) {
            x.roh(R"(<col min=")");
            x.ganz(spalte + 1);
            x.roh(R"(" max=")");
            x.ganz(spalte + 1);
            x.roh(R"(" width=")");
            const QByteArray breite = QByteArray::number(zeichen);
            x.roh({breite.constData(), std::size_t(breite.size())});
            x.roh(R"(" customWidth="1"/>)");
        }
        x.roh("</cols>");
    }
    x.roh("<sheetData>");
    // Rows with cells and styled rows without any, in the order of their numbers.
    const Reihe keine;
    // Walks both sorted maps side by side and takes the smaller row number each time. Cells in
    // rows 0 and 2 with styles for 1 and 2 give rows 0, 1, 2, and row 2 moves both iterators on,
    // so it is written once.
    auto zr = zellen_.begin();
    auto sr = zeilen_.begin();
    while (zr != zellen_.end() || sr != zeilen_.end()) {
        const int z = zr == zellen_.end() ? sr->first : sr == zeilen_.end() ? zr->first : std::min(zr->first, sr->first);
        const bool mitZellen = zr != zellen_.end() && zr->first == z;
        const Reihe& reihe = mitZellen ? zr->second : keine;
        const bool gestaltet = sr != zeilen_.end() && sr->first == z;
        const Stil zeilenStil = gestaltet ? sr->second : Stil::Standard;
        // Both iterators move on before anything is written, because the branch for empty rows
        // leaves the pass early. `reihe` stays valid, as it refers to the map's element and not to
        // the iterator.
        if (mitZellen)
            ++zr;
        if (gestaltet)
            ++sr;
        x.roh(R"(<row r=")");
        x.ganz(z + 1);
        if (gestaltet) {
            x.roh(R"(" s=")");
            x.ganz(int(zeilenStil));
            // Without customFormat the spreadsheet ignores the row's style. The value's closing
            // quote comes from the "/> or "> that follows.
            x.roh(R"(" customFormat="1)");
        }
        if (reihe.empty()) {
            x.roh(R"("/>)");
            continue;
        }
        x.roh(R"(">)");
        for (const Zelle& c : reihe) {
            x.roh(R"(<c r=")");
            x.zelle(z, c.spalte);
            // A cell in a styled row without its own style takes the row's.
            const Stil stil = c.stil == Stil::Standard && gestaltet ? zeilenStil : c.stil;
            // Standard is style 0, which a cell without s has anyway. The enum's number is the
            // index into cellXfs of kStile, so the two must keep the same order.
            if (stil != Stil::Standard) {
                x.roh(R"(" s=")");
                x.ganz(int(stil));
            }
            switch (c.art) {
            case Zelle::Art::Text:
                // The text stands in the cell itself, so the package needs no shared strings part;
                // xml:space keeps leading and trailing blanks.
                x.roh(R"(" t="inlineStr"><is><t xml:space="preserve">)");
                x.text(c.text);
                x.roh("</t></is></c>");
                break;
            case Zelle::Art::Logisch:
                x.roh(c.wert != 0 ? R"(" t="b"><v>1</v></c>)" : R"(" t="b"><v>0</v></c>)");
                break;
            case Zelle::Art::Formel:
            case Zelle::Art::Zahl:
                if (!std::isfinite(c.wert)) {
                    // No cell holds infinity or NaN; the spreadsheet's own error value says so.
                    x.roh(R"(" t="e">)");
                    if (c.art == Zelle::Art::Formel) {
                        x.roh("<f>");
                        x.text(c.text);
                        x.roh("</f>");
                    }
                    x.roh("<v>#NUM!</v></c>");
                    break;
                }
                x.roh(R"(">)");
                if (c.art == Zelle::Art::Formel) {
                    x.roh("<f>");
                    x.text(c.text);
                    x.roh("</f>");
                }
                x.roh("<v>");
                x.zahl(c.wert);
                x.roh("</v></c>");
                break;
            }
        }
        x.roh("</row>");
    }
    x.roh("</sheetData>");
    if (!verbunden_.empty()) {
        x.roh(R"(<mergeCells count=")");
        x.ganz(qsizetype(verbunden_.size()));
        x.roh(R"(">)");
        for (const QString& v : verbunden_) {
            x.roh(R"(<mergeCell ref=")");
            x.text(v);
            x.roh(R"("/>)");
        }
        x.roh("</mergeCells>");
    }
    x.roh("</worksheet>");
    return x.fertig();
}

// The temporary file lies beside the target, so the rename stays within one folder.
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
    // std::filesystem::rename replaces an existing file, which QFile::rename refuses to do. The
    // paths go over as UTF-16, so umlauts do not depend on the system's code page.
    std::filesystem::rename(std::filesystem::path(temp.toStdU16String()), std::filesystem::path(datei.toStdU16String()), ec);
    if (ec) {
        fehler = nichtGeschrieben;
        QFile::remove(temp);
        return false;
    }
    return true;
}

}  // namespace mivo::officefile
