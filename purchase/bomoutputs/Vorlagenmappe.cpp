/*
 * Fills an XLSX template in place: the file at the given path is read, changed in memory and
 * written back to the same path. vorlageFuellen loads every entry of the zip archive, parses the
 * rows of the first sheet, fills the placeholders above the line row, repeats that row once per
 * line and moves the rows below it. Struck-through styles and the print area are patched into
 * their parts as text, and the sheet is streamed through once more with the new rows in place of
 * the old. The archive is opened for writing only after all this, so an earlier failure leaves the
 * file as it was.
 */
#include "purchase/bomoutputs/Vorlagenmappe.h"

#include "platform/office/Arbeitsblatt.h"
#include "platform/office/Blattxml.h"

#include <QBuffer>
#include <QFile>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <map>
#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <quazip/quazipnewinfo.h>
#include <set>

namespace mivo::purchase::bomoutputs {

namespace {

const QString kNs = QStringLiteral("http://schemas.openxmlformats.org/spreadsheetml/2006/main");
// The first column index, counted from 0, that is no longer filled in a line row; the rows above
// it have no such limit.
constexpr int kMaxZellen = 200;

// A cell is written in one of two ways: from text when neu is set, otherwise from rohInhalt as it
// was read. textSetzen moves a cell from the second way to the first.
struct Zelle {
    int spalte = 0;
    QXmlStreamAttributes attribute;  // without r
    QString text;                    // the cell's text as the sheet shows it
    QString rohInhalt;               // the cell's inner XML, kept when the cell is not rewritten
    // True for shared and inline texts, the only cells searched for placeholders. The text result
    // of a formula does not count.
    bool istText = false;
    bool neu = false;                // filled here: written as an inline text
};
struct Zeile {
    int nummer = 0;  // from 1
    QXmlStreamAttributes attribute;
    std::vector<Zelle> zellen;
};

// Columns from 0 here; the sheet's own helpers count from 1.
QString spaltenName(int spalte) {
    return officefile::Arbeitsblatt::spaltenName(spalte + 1);
}
int spalteAus(const QString& ref) {
    return officefile::Arbeitsblatt::spalteAus(ref) - 1;
}

using officefile::innerXml;
using officefile::ohne;
using officefile::Textteile;

QString texteIn(const QString& xml) {
    return officefile::texteIn(xml, Textteile::NurTexte);
}

// Expects the reader on the start of a row element and leaves it on that row's end, so the
// caller's loop can go straight on to the next row.
Zeile zeileLesen(QXmlStreamReader& r, const std::vector<QString>& texte) {
    Zeile z;
    z.nummer = r.attributes().value(QStringLiteral("r")).toInt();
    // The row number is written anew from nummer because rows move; spans is only an optional hint
    // in the format and is dropped rather than kept up to date.
    z.attribute = ohne(r.attributes(), {"r", "spans"});
    while (!r.atEnd()) {
        r.readNext();
        if (r.isEndElement() && r.name() == u"row")
            break;
        if (!r.isStartElement() || r.name() != u"c")
            continue;
        Zelle c;
        c.spalte = spalteAus(r.attributes().value(QStringLiteral("r")).toString());
        const QString typ = r.attributes().value(QStringLiteral("t")).toString();
        c.attribute = ohne(r.attributes(), {"r"});
        // Comes after the attributes are taken, because reading the content moves the reader on
        // from the cell's start element.
        c.rohInhalt = innerXml(r);
        if (typ == u"s") {
            // A shared text is stored as an index into the common list. The wrapper gives the
            // fragment the single root element that an XML reader needs.
            QXmlStreamReader v(QStringLiteral("<x>") + c.rohInhalt + QStringLiteral("</x>"));
            while (!v.atEnd())
                if (v.readNext() == QXmlStreamReader::StartElement && v.name() == u"v") {
                    const int i = v.readElementText().toInt();
                    // An index outside the list gives an empty text, which can never look like a
                    // placeholder.
                    c.text = i >= 0 && i < int(texte.size()) ? texte[std::size_t(i)] : QString();
                }
            c.istText = true;
        } else if (typ == u"inlineStr" || typ == u"str") {
            // Type "str" is the text result of a formula. Its text stays empty, so the formula
            // passes through in rohInhalt untouched.
            c.text = typ == u"str" ? QString() : texteIn(c.rohInhalt);
            c.istText = typ == u"inlineStr";
        }
        z.zellen.push_back(std::move(c));
    }
    return z;
}

// The cell becomes an inline text, keeping its style; written as such by zeileSchreiben.
void textSetzen(Zelle& c, const QString& text) {
    // The old type has to go first, as a second t attribute would make the XML invalid. The style
    // attribute s stays, and clearing rohInhalt removes the old index into the shared texts.
    QXmlStreamAttributes a = ohne(c.attribute, {"t"});
    a.append(QStringLiteral("t"), QStringLiteral("inlineStr"));
    c.attribute = a;
    c.rohInhalt.clear();
    c.text = text;
    c.istText = true;
    c.neu = true;
}

// Cell references are rebuilt from the row number, so moving a row takes no more than a new
// nummer: column 1 in row 12 is written as "B12".
void zeileSchreiben(QXmlStreamWriter& w, const Zeile& z) {
    w.writeStartElement(QStringLiteral("row"));
    w.writeAttribute(QStringLiteral("r"), QString::number(z.nummer));
    w.writeAttributes(z.attribute);
    for (const Zelle& c : z.zellen) {
        w.writeStartElement(QStringLiteral("c"));
        w.writeAttribute(QStringLiteral("r"), spaltenName(c.spalte) + QString::number(z.nummer));
        w.writeAttributes(c.attribute);
        if (c.neu) {
            w.writeStartElement(QStringLiteral("is"));
            w.writeStartElement(QStringLiteral("t"));
            // Without this attribute a spreadsheet program may drop blanks at the ends of the
            // text.
            w.writeAttribute(QStringLiteral("xml:space"), QStringLiteral("preserve"));
            w.writeCharacters(c.text);
            w.writeEndElement();
            w.writeEndElement();
        } else if (!c.rohInhalt.isEmpty()) {
            // The content may hold several siblings, such as a formula and its value, so it needs
            // a root to be read. The root's default namespace matches the sheet's, and the copying
            // loop stops at its end, so the wrapper itself is not written.
            QXmlStreamReader r(QStringLiteral("<x xmlns=\"%1\">").arg(kNs) + c.rohInhalt + QStringLiteral("</x>"));
            r.readNext();
            r.readNext();  // <x>
            while (!r.atEnd()) {
                r.readNext();
                if (r.isEndElement() && r.name() == u"x")
                    break;
                if (r.isStartElement()) {
                    w.writeStartElement(r.name().toString());
                    w.writeAttributes(r.attributes());
                } else if (r.isEndElement()) {
                    w.writeEndElement();
                } else if (r.isCharacters()) {
                    w.writeCharacters(r.text().toString());
                }
            }
        }
        w.writeEndElement();
    }
    w.writeEndElement();
}

// Struck-through copies of the cell styles used: a new font with <strike/> and one xf each.
QByteArray durchgestricheneStile(const QByteArray& styles, const std::set<int>& stile, std::map<int, int>& neu) {
    // Fills neu with the index of the struck-through copy for each style asked for. If the fonts
    // or cell formats cannot be found, the bytes return unchanged and neu stays empty, which the
    // caller takes as a sign to leave the cells alone.
    QString t = QString::fromUtf8(styles);
    static const QRegularExpression fontsRe(QStringLiteral(R"(<fonts([^>]*)>(.*?)</fonts>)"), QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression fontRe(QStringLiteral(R"(<font\b(?:[^>]*/>|.*?</font>))"), QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression xfsRe(QStringLiteral(R"(<cellXfs([^>]*)>(.*?)</cellXfs>)"), QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression xfRe(QStringLiteral(R"(<xf\b(?:[^>]*/>|.*?</xf>))"), QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression countRe(QStringLiteral(R"(count="\d+")"));
    static const QRegularExpression fontIdRe(QStringLiteral(R"(fontId="\d+")"));
    const auto fm = fontsRe.match(t);
    const auto xm = xfsRe.match(t);
    if (!fm.hasMatch() || !xm.hasMatch())
        return styles;
    QStringList fonts, xfs;
    for (auto it = fontRe.globalMatch(fm.captured(2)); it.hasNext();)
        fonts << it.next().captured(0);
    for (auto it = xfRe.globalMatch(xm.captured(2)); it.hasNext();)
        xfs << it.next().captured(0);
    if (fonts.isEmpty() || xfs.isEmpty())
        return styles;
    // One font serves all struck cells: a copy of the template's first font with the strike added.
    // A self-closing element has to be opened up first to take a child.
    QString gestrichen = fonts.front();
    gestrichen = gestrichen.endsWith(QLatin1String("/>")) ? gestrichen.chopped(2) + QStringLiteral("><strike/></font>")
                                                           : gestrichen.replace(QRegularExpression(QStringLiteral("^<font\\b([^>]*)>")),
                                                                                QStringLiteral("<font\\1><strike/>"));
    // Cells and formats refer to these lists by position, so new entries go only at the end and
    // existing numbers keep their meaning.
    const int fontId = int(fonts.size());
    fonts << gestrichen;
    for (const int s : stile) {
        // A style number outside the list falls back to the first format.
        QString xf = s >= 0 && s < xfs.size() ? xfs[s] : xfs.front();
        xf = xf.contains(fontIdRe) ? xf.replace(fontIdRe, QStringLiteral("fontId=\"%1\"").arg(fontId))
                                   : xf.replace(0, 3, QStringLiteral("<xf fontId=\"%1\"").arg(fontId));
        // Added only when missing, because an attribute may not occur twice in one element.
        if (!xf.contains(QLatin1String("applyFont")))
            xf.replace(0, 3, QStringLiteral("<xf applyFont=\"1\""));
        // The position the copy is about to take. With 5 formats and styles 2 and 4 asked for, neu
        // maps 2 to 5 and 4 to 6, and the count below becomes 7.
        neu[s] = int(xfs.size());
        xfs << xf;
    }
    // Both texts go into one arg call, so a percent sign with a digit inside the template's XML is
    // not taken for a place marker. The count attribute is brought in line with the longer list.
    QString fontsNeu = QStringLiteral("<fonts%1>%2</fonts>").arg(QString(fm.captured(1)).replace(countRe, QStringLiteral("count=\"%1\"").arg(fonts.size())),
                                                             fonts.join(QString()));
    QString xfsNeu = QStringLiteral("<cellXfs%1>%2</cellXfs>").arg(QString(xm.captured(1)).replace(countRe, QStringLiteral("count=\"%1\"").arg(xfs.size())),
                                                                xfs.join(QString()));
    // The later match first, so that the earlier offsets stay right.
    if (fm.capturedStart() > xm.capturedStart()) {
        t.replace(fm.capturedStart(), fm.capturedLength(), fontsNeu);
        t.replace(xm.capturedStart(), xm.capturedLength(), xfsNeu);
    } else {
        t.replace(xm.capturedStart(), xm.capturedLength(), xfsNeu);
        t.replace(fm.capturedStart(), fm.capturedLength(), fontsNeu);
    }
    return t.toUtf8();
}

QByteArray druckbereich(const QByteArray& workbook, const QString& bereich) {
    QString t = QString::fromUtf8(workbook);
    // Finds the first sheet element, which is the one localSheetId 0 refers to. The name is taken
    // still escaped, so it can go back into the XML as it is.
    static const QRegularExpression blattRe(QStringLiteral(R"x(<sheet\b[^>]*\bname="([^"]*)")x"));
    static const QRegularExpression altRe(QStringLiteral(R"(<definedName\b[^>]*name="_xlnm\.Print_Area"[^>]*localSheetId="0"[^>]*>.*?</definedName>)"));
    const auto m = blattRe.match(t);
    if (!m.hasMatch())
        return workbook;
    QString name = m.captured(1);
    // The sheet name stands in single quotes, and a quote inside it has to be doubled, as in any
    // sheet reference.
    const QString def = QStringLiteral("<definedName name=\"_xlnm.Print_Area\" localSheetId=\"0\">'%1'!%2</definedName>")
                            .arg(name.replace(QLatin1String("'"), QLatin1String("''")), bereich);
    // The old print area goes first, so that the sheet does not end up with two.
    t.remove(altRe);
    // Three cases: a list to extend, an empty list element to open up, or no list at all, in which
    // case one is added right after the sheets.
    if (t.contains(QLatin1String("<definedNames>")))
        t.replace(QLatin1String("<definedNames>"), QStringLiteral("<definedNames>") + def);
    else if (t.contains(QLatin1String("<definedNames/>")))
        t.replace(QLatin1String("<definedNames/>"), QStringLiteral("<definedNames>") + def + QStringLiteral("</definedNames>"));
    else
        t.replace(QLatin1String("</sheets>"), QStringLiteral("</sheets><definedNames>") + def + QStringLiteral("</definedNames>"));
    return t.toUtf8();
}

}  // namespace

namespace {

// The merge against the line's values first, then the head's (`zeile` may be null).
std::optional<QString> einsetzen(const QString& text, const Platzhalter* zeile, const Platzhalter& kopf) {
    // Copies the text piece by piece with i as the end of the part already handled. With pos = 3
    // and menge = 5, a text of both placeholders joined by " / " becomes "3 / 5".
    QString out;
    qsizetype i = 0;
    while (true) {
        const qsizetype a = text.indexOf(QLatin1String("<<"), i);
        if (a < 0)
            break;
        const qsizetype e = text.indexOf(QLatin1String(">>"), a + 2);
        // An opening mark without its closing one is no placeholder; the rest stays as it stands.
        if (e < 0)
            break;
        // Names are looked up trimmed and in lower case, so the keys of both maps must be lower
        // case to be found.
        const QString name = text.mid(a + 2, e - a - 2).trimmed().toLower();
        const QString* wert = nullptr;
        if (zeile)
            if (const auto it = zeile->constFind(name); it != zeile->cend())
                wert = &*it;
        if (!wert)
            if (const auto it = kopf.constFind(name); it != kopf.cend())
                wert = &*it;
        // One unknown name rejects the whole text, even when others in it were found; the caller
        // then marks the cell.
        if (!wert)
            return std::nullopt;
        out += QStringView(text).mid(i, a - i);
        out += *wert;
        // Goes on behind the placeholder in the source text, so an inserted value that contains
        // such marks is not expanded again.
        i = e + 2;
    }
    out += QStringView(text).mid(i);
    return out;
}

}  // namespace

std::optional<QString> einsetzen(const QString& text, const Platzhalter& werte) { return einsetzen(text, nullptr, werte); }

Mappenergebnis vorlageFuellen(const QString& datei, const Vorlagenfuellung& f) {
    Mappenergebnis ergebnis;
    std::vector<std::pair<QString, QByteArray>> teile;
    {
        // Lives in its own block so that the archive is closed before the same path is opened for
        // writing at the end.
        QuaZip zip(datei);
        if (!zip.open(QuaZip::mdUnzip)) {
            ergebnis.fehler = QStringLiteral("Die Vorlage %1 kann nicht gelesen werden.").arg(datei);
            return ergebnis;
        }
        for (bool weiter = zip.goToFirstFile(); weiter; weiter = zip.goToNextFile()) {
            QuaZipFile teil(&zip);
            if (!teil.open(QIODevice::ReadOnly)) {
                ergebnis.fehler = QStringLiteral("Die Vorlage %1 kann nicht gelesen werden.").arg(datei);
                return ergebnis;
            }
            teile.emplace_back(zip.getCurrentFileName(), teil.readAll());
        }
    }
    // Gives a pointer into teile, or null when the archive has no such entry. What is assigned
    // through it is what gets written later, and teile must not grow while such a pointer is in
    // use.
    auto teil = [&](const QString& name) -> QByteArray* {
        for (auto& [n, b] : teile)
            if (n == name)
                return &b;
        return nullptr;
    };
    QByteArray* blatt = teil(QStringLiteral("xl/worksheets/sheet1.xml"));
    if (!blatt) {
        ergebnis.fehler = QStringLiteral("Die Vorlage %1 enthält kein Tabellenblatt.").arg(datei);
        return ergebnis;
    }
    const std::vector<QString> texte = teil(QStringLiteral("xl/sharedStrings.xml")) ? officefile::gemeinsameTexte(*teil(QStringLiteral("xl/sharedStrings.xml")), Textteile::NurTexte)
                                                                                    : std::vector<QString>{};

    // The sheet's rows; everything else of the sheet passes through.
    std::vector<Zeile> zeilen;
    {
        // This pass only collects the rows. The same bytes are read again further down for the
        // output, so blatt must stay unchanged until then.
        QXmlStreamReader r(*blatt);
        while (!r.atEnd()) {
            r.readNext();
            if (r.isStartElement() && r.name() == u"row")
                zeilen.push_back(zeileLesen(r, texte));
        }
        if (r.hasError()) {
            ergebnis.fehler = QStringLiteral("Die Vorlage %1 kann nicht gelesen werden.").arg(datei);
            return ergebnis;
        }
    }
    // The size of the list stands for "not found"; the loop condition ends the search at the first
    // row whose column A begins with the pos placeholder in any case.
    std::size_t vorlage = zeilen.size();
    for (std::size_t i = 0; i < zeilen.size() && vorlage == zeilen.size(); ++i)
        for (const Zelle& c : zeilen[i].zellen)
            if (c.spalte == 0 && c.text.toLower().startsWith(QLatin1String("<<pos>>")))
                vorlage = i;
    if (vorlage == zeilen.size()) {
        // Reported by a flag of its own, with fehler left empty, so the caller can tell this case
        // from a file that cannot be read.
        ergebnis.positionsbereichFehlt = true;
        return ergebnis;
    }

    std::vector<Zeile> neu;
    for (std::size_t i = 0; i < vorlage; ++i) {
        Zeile z = zeilen[i];
        for (Zelle& c : z.zellen)
            if (c.istText && c.text.startsWith(QLatin1String("<<"))) {
                const auto wert = einsetzen(c.text, f.kopf);
                textSetzen(c, wert ? QStringView(*wert).trimmed().toString() : c.text + QStringLiteral(" ist nicht bekannt"));
            }
        neu.push_back(std::move(z));
    }
    const int start = zeilen[vorlage].nummer;
    std::set<int> stile;
    std::vector<std::pair<std::size_t, std::size_t>> gestrichen;  // row, cell in `neu`
    for (std::size_t j = 0; j < f.zeilen.size(); ++j) {
        // Each line starts from a fresh copy of the template row, and the first takes that row's
        // own number. With start 12 and three lines, rows 12, 13 and 14 result. Cells without a
        // placeholder are repeated as they are.
        Zeile z = zeilen[vorlage];
        z.nummer = start + int(j);
        for (std::size_t k = 0; k < z.zellen.size(); ++k) {
            Zelle& c = z.zellen[k];
            if (c.spalte >= kMaxZellen || !c.istText || !c.text.startsWith(QLatin1String("<<")))
                continue;
            const auto wert = einsetzen(c.text, &f.zeilen[j].werte, f.kopf);
            textSetzen(c, wert ? QStringView(*wert).trimmed().toString() : c.text + QStringLiteral(" ist unbekannt"));
            // Only filled cells in columns A to C are struck through. The style is just noted
            // here, since the copies are made once for all lines; a cell without s counts as style
            // 0.
            if (f.zeilen[j].durchstreichen && c.spalte < 3) {
                stile.insert(c.attribute.value(QStringLiteral("s")).toInt());
                // Positions are kept and not pointers, because neu still grows. Its current size
                // is the place this row takes when it is added below.
                gestrichen.emplace_back(neu.size(), k);
            }
        }
        neu.push_back(std::move(z));
    }
    // The template row itself is used up, hence the minus 1: three lines move the rows below by 2,
    // so row 13 becomes 15. Without any line the value is -1 and row 13 moves up to 12.
    const int verschiebung = int(f.zeilen.size()) - 1;
    for (std::size_t i = vorlage + 1; i < zeilen.size(); ++i) {
        Zeile z = zeilen[i];
        z.nummer += verschiebung;
        neu.push_back(std::move(z));
    }
    if (!stile.empty()) {
        if (QByteArray* styles = teil(QStringLiteral("xl/styles.xml"))) {
            std::map<int, int> stilNeu;
            *styles = durchgestricheneStile(*styles, stile, stilNeu);
            for (const auto& [zi, ci] : gestrichen) {
                Zelle& c = neu[zi].zellen[ci];
                const int alt = c.attribute.value(QStringLiteral("s")).toInt();
                // Without an entry, as when the styles could not be extended, the cell keeps its
                // old style and is shown without the strike.
                if (stilNeu.count(alt)) {
                    c.attribute = ohne(c.attribute, {"s"});
                    c.attribute.append(QStringLiteral("s"), QString::number(stilNeu[alt]));
                }
            }
        }
    }
    // With start 12 and three lines this is 15, and the print area ends there. Without lines it is
    // 13, as if there were one.
    const int letzte = start + std::max<int>(int(f.zeilen.size()), 1);  // the row after the last filled one
    if (QByteArray* wb = teil(QStringLiteral("xl/workbook.xml")))
        *wb = druckbereich(*wb, QStringLiteral("$A$1:$%1$%2").arg(f.druckbereichBis).arg(letzte));

    // The sheet written anew: rows replaced, merged cells below the template row moved, zoom set.
    QByteArray ausgabe;
    {
        // Without namespace processing the parts that pass through keep their names and
        // declarations as written, and the rows written here stay in the sheet's namespace.
        QXmlStreamReader r(*blatt);
        r.setNamespaceProcessing(false);
        QXmlStreamWriter w(&ausgabe);
        static const QRegularExpression bereichRe(QStringLiteral(R"(([A-Z]+)(\d+))"));
        while (!r.atEnd()) {
            r.readNext();
            if (r.isStartElement() && r.name() == u"sheetData") {
                // Writes the element's start, then the new rows; the loop after them skips the old
                // rows up to the element's end, which is then written by hand.
                w.writeCurrentToken(r);
                for (const Zeile& z : neu)
                    zeileSchreiben(w, z);
                while (!r.atEnd() && !(r.readNext() == QXmlStreamReader::EndElement && r.name() == u"sheetData")) {
                }
                w.writeEndElement();
                continue;
            }
            if (r.isStartElement() && r.name() == u"sheetView") {
                w.writeStartElement(r.namespaceUri().toString(), r.name().toString());
                // The old zoom values are taken out first so that they do not appear twice.
                // Children and the end of the element pass through in later rounds.
                w.writeAttributes(ohne(r.attributes(), {"zoomScale", "zoomScaleNormal"}));
                w.writeAttribute(QStringLiteral("zoomScale"), QString::number(f.zoom));
                w.writeAttribute(QStringLiteral("zoomScaleNormal"), QString::number(f.zoom));
                continue;
            }
            if (r.isStartElement() && r.name() == u"mergeCell") {
                QString ref = r.attributes().value(QStringLiteral("ref")).toString();
                QString neuRef;
                qsizetype pos = 0;
                for (auto it = bereichRe.globalMatch(ref); it.hasNext();) {
                    const auto m = it.next();
                    int zeile = m.captured(2).toInt();
                    // Rows up to the template row stay put. With start 12 and a shift of 2,
                    // "A13:C13" becomes "A15:C15", while a merge in row 12 stays there and is not
                    // repeated for further lines.
                    if (zeile > start)
                        zeile += verschiebung;
                    // Carries over what stands between the cell references, such as the colon.
                    neuRef += ref.mid(pos, m.capturedStart() - pos) + m.captured(1) + QString::number(zeile);
                    pos = m.capturedEnd();
                }
                w.writeStartElement(r.namespaceUri().toString(), r.name().toString());
                QXmlStreamAttributes a = ohne(r.attributes(), {"ref"});
                a.append(QStringLiteral("ref"), neuRef + ref.mid(pos));
                w.writeAttributes(a);
                continue;
            }
            if (r.isStartElement() && r.name() == u"dimension")
                continue;  // the extent changed; the spreadsheet programs work it out
            // The end has to be skipped along with the start, or the writer would close the
            // surrounding element too early.
            if (r.isEndElement() && r.name() == u"dimension")
                continue;
            w.writeCurrentToken(r);
        }
        // Checked before anything is written, so a sheet that breaks off leaves the file on disk
        // unchanged.
        if (r.hasError()) {
            ergebnis.fehler = QStringLiteral("Die Vorlage %1 kann nicht gelesen werden.").arg(datei);
            return ergebnis;
        }
    }
    *blatt = ausgabe;

    // Creating the archive replaces the file, so everything to be kept must be in teile by now.
    // The entries go back under their names in the order they were read.
    QuaZip zip(datei);
    if (!zip.open(QuaZip::mdCreate)) {
        ergebnis.fehler = QStringLiteral("Die Datei %1 kann nicht geschrieben werden.").arg(datei);
        return ergebnis;
    }
    for (const auto& [name, daten] : teile) {
        QuaZipFile out(&zip);
        if (!out.open(QIODevice::WriteOnly, QuaZipNewInfo(name)) || out.write(daten) != daten.size()) {
            ergebnis.fehler = QStringLiteral("Die Datei %1 kann nicht geschrieben werden.").arg(datei);
            return ergebnis;
        }
        out.close();
    }
    zip.close();
    // Closing writes the archive's directory, so success can only be judged after it.
    ergebnis.ok = zip.getZipError() == 0;
    if (!ergebnis.ok)
        ergebnis.fehler = QStringLiteral("Die Datei %1 kann nicht geschrieben werden.").arg(datei);
    return ergebnis;
}

}  // namespace mivo::purchase::bomoutputs
