#include "output/Tabellenmappe.h"

#include "platform/office/Arbeitsmappe.h"
#include "platform/office/XlsxPaket.h"
#include "platform/office/Blattxml.h"

#include <QFile>
#include <QXmlStreamWriter>

#include <algorithm>

namespace mivo::output {

namespace {

const QString kNs = QStringLiteral("http://schemas.openxmlformats.org/spreadsheetml/2006/main");
const QString kRelNs = QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships");

QString ref(int zeile, int spalte) { return officefile::spaltenname(spalte + 1) + QString::number(zeile + 1); }
QString zahlText(double x) { return QString::number(x, 'g', 15); }
QString farbe(quint32 rgb) { return QStringLiteral("FF%1").arg(rgb & 0xFFFFFF, 6, 16, QLatin1Char('0')).toUpper(); }

// The file's style tables, filled as the sheets' cells are written.
struct Stile {
    struct Schrift {
        bool fett;
        bool kursiv;
        bool unterstrichen;
        double groesse;
        bool operator==(const Schrift&) const = default;
    };
    struct Rand {
        Zellformat::Linie l, o, r, u;
        bool operator==(const Rand&) const = default;
    };
    std::vector<Zellformat> xfs{Zellformat{}};
    std::vector<Schrift> schriften{{false, false, false, 0}};
    std::vector<std::optional<quint32>> fuellungen{std::nullopt, std::nullopt};  // none, gray125
    std::vector<Rand> raender{{}};
    std::vector<QString> formate;  // custom number formats, ids from 164

    template <typename T>
    static int index(std::vector<T>& v, const T& x, std::size_t ab = 0) {
        for (std::size_t i = ab; i < v.size(); ++i)
            if (v[i] == x)
                return int(i);
        v.push_back(x);
        return int(v.size() - 1);
    }
    int xf(const Zellformat& f) { return index(xfs, f); }

    QByteArray xml() {
        std::vector<int> schriftId, fuellId, randId, formatId;
        for (const Zellformat& f : xfs) {
            schriftId.push_back(index(schriften, Schrift{f.fett, f.kursiv, f.unterstrichen, f.groesse}));
            fuellId.push_back(f.fuellung ? index(fuellungen, f.fuellung, 2) : 0);
            randId.push_back(index(raender, Rand{f.links, f.oben, f.rechts, f.unten}));
            formatId.push_back(f.zahlformat.isEmpty() ? 0 : f.zahlformat == QLatin1String("0.00") ? 2 : 164 + index(formate, f.zahlformat));
        }
        QByteArray out;
        QXmlStreamWriter x(&out);
        x.writeStartDocument(QStringLiteral("1.0"), true);
        x.writeStartElement(QStringLiteral("styleSheet"));
        x.writeDefaultNamespace(kNs);
        if (!formate.empty()) {
            x.writeStartElement(QStringLiteral("numFmts"));
            x.writeAttribute(QStringLiteral("count"), QString::number(formate.size()));
            for (std::size_t i = 0; i < formate.size(); ++i) {
                x.writeEmptyElement(QStringLiteral("numFmt"));
                x.writeAttribute(QStringLiteral("numFmtId"), QString::number(164 + i));
                x.writeAttribute(QStringLiteral("formatCode"), formate[i]);
            }
            x.writeEndElement();
        }
        x.writeStartElement(QStringLiteral("fonts"));
        x.writeAttribute(QStringLiteral("count"), QString::number(schriften.size()));
        for (const Schrift& s : schriften) {
            x.writeStartElement(QStringLiteral("font"));
            if (s.fett)
                x.writeEmptyElement(QStringLiteral("b"));
            if (s.kursiv)
                x.writeEmptyElement(QStringLiteral("i"));
            if (s.unterstrichen)
                x.writeEmptyElement(QStringLiteral("u"));
            x.writeEmptyElement(QStringLiteral("sz"));
            x.writeAttribute(QStringLiteral("val"), QString::number(s.groesse > 0 ? s.groesse : 11));
            x.writeEmptyElement(QStringLiteral("name"));
            x.writeAttribute(QStringLiteral("val"), QStringLiteral("Calibri"));
            x.writeEndElement();
        }
        x.writeEndElement();
        x.writeStartElement(QStringLiteral("fills"));
        x.writeAttribute(QStringLiteral("count"), QString::number(fuellungen.size()));
        for (std::size_t i = 0; i < fuellungen.size(); ++i) {
            x.writeStartElement(QStringLiteral("fill"));
            x.writeStartElement(QStringLiteral("patternFill"));
            if (i < 2) {
                x.writeAttribute(QStringLiteral("patternType"), i == 0 ? QStringLiteral("none") : QStringLiteral("gray125"));
            } else {
                x.writeAttribute(QStringLiteral("patternType"), QStringLiteral("solid"));
                x.writeEmptyElement(QStringLiteral("fgColor"));
                x.writeAttribute(QStringLiteral("rgb"), farbe(*fuellungen[i]));
                x.writeEmptyElement(QStringLiteral("bgColor"));
                x.writeAttribute(QStringLiteral("indexed"), QStringLiteral("64"));
            }
            x.writeEndElement();
            x.writeEndElement();
        }
        x.writeEndElement();
        x.writeStartElement(QStringLiteral("borders"));
        x.writeAttribute(QStringLiteral("count"), QString::number(raender.size()));
        const auto linie = [&](const char* seite, Zellformat::Linie l) {
            x.writeStartElement(QString::fromLatin1(seite));
            if (l != Zellformat::Linie::Keine) {
                x.writeAttribute(QStringLiteral("style"), l == Zellformat::Linie::Dick      ? QStringLiteral("medium")
                                                          : l == Zellformat::Linie::Doppelt ? QStringLiteral("double")
                                                                                            : QStringLiteral("thin"));
                x.writeEmptyElement(QStringLiteral("color"));
                x.writeAttribute(QStringLiteral("auto"), QStringLiteral("1"));
            }
            x.writeEndElement();
        };
        for (const Rand& r : raender) {
            x.writeStartElement(QStringLiteral("border"));
            linie("left", r.l);
            linie("right", r.r);
            linie("top", r.o);
            linie("bottom", r.u);
            x.writeEmptyElement(QStringLiteral("diagonal"));
            x.writeEndElement();
        }
        x.writeEndElement();
        x.writeStartElement(QStringLiteral("cellStyleXfs"));
        x.writeAttribute(QStringLiteral("count"), QStringLiteral("1"));
        x.writeEmptyElement(QStringLiteral("xf"));
        for (const char* a : {"numFmtId", "fontId", "fillId", "borderId"})
            x.writeAttribute(QString::fromLatin1(a), QStringLiteral("0"));
        x.writeEndElement();
        x.writeStartElement(QStringLiteral("cellXfs"));
        x.writeAttribute(QStringLiteral("count"), QString::number(xfs.size()));
        for (std::size_t i = 0; i < xfs.size(); ++i) {
            const Zellformat& f = xfs[i];
            x.writeStartElement(QStringLiteral("xf"));
            x.writeAttribute(QStringLiteral("numFmtId"), QString::number(formatId[i]));
            x.writeAttribute(QStringLiteral("fontId"), QString::number(schriftId[i]));
            x.writeAttribute(QStringLiteral("fillId"), QString::number(fuellId[i]));
            x.writeAttribute(QStringLiteral("borderId"), QString::number(randId[i]));
            x.writeAttribute(QStringLiteral("xfId"), QStringLiteral("0"));
            if (i > 0)
                for (const char* a : {"applyNumberFormat", "applyFont", "applyFill", "applyBorder", "applyAlignment"})
                    x.writeAttribute(QString::fromLatin1(a), QStringLiteral("1"));
            if (f.ausrichtung != Zellformat::Ausrichtung::Standard) {
                x.writeEmptyElement(QStringLiteral("alignment"));
                x.writeAttribute(QStringLiteral("horizontal"), f.ausrichtung == Zellformat::Ausrichtung::Links ? QStringLiteral("left")
                                                               : f.ausrichtung == Zellformat::Ausrichtung::Mitte
                                                                   ? QStringLiteral("center")
                                                                   : QStringLiteral("right"));
            }
            x.writeEndElement();
        }
        x.writeEndElement();
        // The default look named, so that unstyled cells take the same font everywhere.
        x.writeStartElement(QStringLiteral("cellStyles"));
        x.writeAttribute(QStringLiteral("count"), QStringLiteral("1"));
        x.writeEmptyElement(QStringLiteral("cellStyle"));
        x.writeAttribute(QStringLiteral("name"), QStringLiteral("Normal"));
        x.writeAttribute(QStringLiteral("xfId"), QStringLiteral("0"));
        x.writeAttribute(QStringLiteral("builtinId"), QStringLiteral("0"));
        x.writeEndElement();
        x.writeEndElement();
        x.writeEndDocument();
        return out;
    }
};

QByteArray blattXml(const Tabellenblatt& b, const std::map<int, std::map<int, Tabellenblatt::Zelle>>& zellen,
                    const std::map<int, double>& breiten, const QString& kopf, bool quer, bool eineSeite, int fixZ, int fixS,
                    Stile& stile) {
    QByteArray out;
    QXmlStreamWriter x(&out);
    x.writeStartDocument(QStringLiteral("1.0"), true);
    x.writeStartElement(QStringLiteral("worksheet"));
    x.writeDefaultNamespace(kNs);
    if (eineSeite) {
        x.writeStartElement(QStringLiteral("sheetPr"));
        x.writeEmptyElement(QStringLiteral("pageSetUpPr"));
        x.writeAttribute(QStringLiteral("fitToPage"), QStringLiteral("1"));
        x.writeEndElement();
    }
    if (fixZ > 0 || fixS > 0) {
        x.writeStartElement(QStringLiteral("sheetViews"));
        x.writeStartElement(QStringLiteral("sheetView"));
        x.writeAttribute(QStringLiteral("workbookViewId"), QStringLiteral("0"));
        x.writeEmptyElement(QStringLiteral("pane"));
        if (fixS > 0)
            x.writeAttribute(QStringLiteral("xSplit"), QString::number(fixS));
        if (fixZ > 0)
            x.writeAttribute(QStringLiteral("ySplit"), QString::number(fixZ));
        x.writeAttribute(QStringLiteral("topLeftCell"), ref(fixZ, fixS));
        x.writeAttribute(QStringLiteral("state"), QStringLiteral("frozen"));
        x.writeEndElement();
        x.writeEndElement();
    }
    if (!breiten.empty()) {
        x.writeStartElement(QStringLiteral("cols"));
        for (const auto& [s, w] : breiten) {
            x.writeEmptyElement(QStringLiteral("col"));
            x.writeAttribute(QStringLiteral("min"), QString::number(s + 1));
            x.writeAttribute(QStringLiteral("max"), QString::number(s + 1));
            x.writeAttribute(QStringLiteral("width"), QString::number(w));
            x.writeAttribute(QStringLiteral("customWidth"), QStringLiteral("1"));
        }
        x.writeEndElement();
    }
    x.writeStartElement(QStringLiteral("sheetData"));
    for (const auto& [z, reihe] : zellen) {
        x.writeStartElement(QStringLiteral("row"));
        x.writeAttribute(QStringLiteral("r"), QString::number(z + 1));
        for (const auto& [s, c] : reihe) {
            Zellformat f = c.format;
            if (c.istDatum && f.zahlformat.isEmpty())
                f.zahlformat = QStringLiteral("dd.mm.yyyy");
            const int xf = stile.xf(f);
            if (c.art == Tabellenblatt::Zelle::Art::Leer && xf == 0)
                continue;
            x.writeStartElement(QStringLiteral("c"));
            x.writeAttribute(QStringLiteral("r"), ref(z, s));
            if (xf != 0)
                x.writeAttribute(QStringLiteral("s"), QString::number(xf));
            if (c.art == Tabellenblatt::Zelle::Art::Text) {
                officefile::textzelleSchreiben(x, c.text);
            } else if (c.art != Tabellenblatt::Zelle::Art::Leer) {
                if (c.art == Tabellenblatt::Zelle::Art::Formel)
                    x.writeTextElement(QStringLiteral("f"), c.text);
                x.writeTextElement(QStringLiteral("v"), zahlText(c.wert));
            }
            x.writeEndElement();
        }
        x.writeEndElement();
    }
    x.writeEndElement();
    x.writeEmptyElement(QStringLiteral("pageMargins"));
    for (const auto& [a, v] : {std::pair{"left", "0.7"}, {"right", "0.7"}, {"top", "0.79"}, {"bottom", "0.79"}, {"header", "0.3"},
                               {"footer", "0.3"}})
        x.writeAttribute(QString::fromLatin1(a), QString::fromLatin1(v));
    if (quer || eineSeite) {
        x.writeEmptyElement(QStringLiteral("pageSetup"));
        x.writeAttribute(QStringLiteral("paperSize"), QStringLiteral("9"));
        if (quer)
            x.writeAttribute(QStringLiteral("orientation"), QStringLiteral("landscape"));
        if (eineSeite) {
            x.writeAttribute(QStringLiteral("fitToWidth"), QStringLiteral("1"));
            x.writeAttribute(QStringLiteral("fitToHeight"), QStringLiteral("1"));
        }
    }
    if (!kopf.isEmpty()) {
        x.writeStartElement(QStringLiteral("headerFooter"));
        x.writeTextElement(QStringLiteral("oddHeader"), QStringLiteral("&R") + kopf);
        x.writeEndElement();
    }
    x.writeEndElement();
    x.writeEndDocument();
    Q_UNUSED(b);
    return out;
}


QString esc(const QString& s) { return s.toHtmlEscaped(); }
QString hex(quint32 rgb) { return QStringLiteral("%1").arg(rgb & 0xFFFFFF, 6, 16, QLatin1Char('0')).toUpper(); }

// A sheet reference as formulas write it: 'Name'!$A$1:$A$5.
QString absolut(const QString& blatt, const Bereich& b) {
    const QString name = QLatin1Char('\'') + QString(blatt).replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
    const auto zelle = [](int z, int s) { return QStringLiteral("$%1$%2").arg(officefile::spaltenname(s + 1)).arg(z + 1); };
    const QString erste = name + QLatin1Char('!') + zelle(b.zeile1, b.spalte1);
    return b.zeile1 == b.zeile2 && b.spalte1 == b.spalte2 ? erste : erste + QLatin1Char(':') + zelle(b.zeile2, b.spalte2);
}

QString titelXml(const QString& text) {
    return QStringLiteral("<c:title><c:tx><c:rich><a:bodyPr/><a:lstStyle/><a:p><a:r><a:t>%1</a:t></a:r></a:p></c:rich></c:tx>"
                          "<c:overlay val=\"0\"/></c:title>")
        .arg(esc(text));
}

QByteArray diagrammXml(const Saeulendiagramm& d) {
    QString cache;
    for (std::size_t i = 0; i < d.texte.size(); ++i)
        cache += QStringLiteral("<c:pt idx=\"%1\"><c:v>%2</c:v></c:pt>").arg(i).arg(esc(d.texte[i]));
    QString zahlen;
    for (std::size_t i = 0; i < d.zahlen.size(); ++i)
        zahlen += QStringLiteral("<c:pt idx=\"%1\"><c:v>%2</c:v></c:pt>").arg(i).arg(zahlText(d.zahlen[i]));
    QString x = QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
        "<c:chartSpace xmlns:c=\"http://schemas.openxmlformats.org/drawingml/2006/chart\" "
        "xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\" "
        "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
        "<c:roundedCorners val=\"0\"/><c:chart>");
    x += titelXml(d.titel);
    x += QStringLiteral("<c:autoTitleDeleted val=\"0\"/><c:plotArea><c:layout/><c:barChart><c:barDir val=\"col\"/>"
                        "<c:grouping val=\"clustered\"/><c:varyColors val=\"0\"/><c:ser><c:idx val=\"0\"/><c:order val=\"0\"/>");
    x += QStringLiteral("<c:tx><c:strRef><c:f>%1</c:f><c:strCache><c:ptCount val=\"1\"/><c:pt idx=\"0\"><c:v>%2</c:v></c:pt>"
                        "</c:strCache></c:strRef></c:tx>")
             .arg(esc(absolut(d.blatt, d.reihenname)), esc(d.name));
    x += QStringLiteral("<c:spPr><a:solidFill><a:srgbClr val=\"%1\"/></a:solidFill><a:effectLst/></c:spPr>"
                        "<c:invertIfNegative val=\"0\"/>")
             .arg(hex(d.saeulen));
    x += QStringLiteral("<c:cat><c:strRef><c:f>%1</c:f><c:strCache><c:ptCount val=\"%2\"/>%3</c:strCache></c:strRef></c:cat>")
             .arg(esc(absolut(d.blatt, d.kategorien)))
             .arg(d.texte.size())
             .arg(cache);
    x += QStringLiteral("<c:val><c:numRef><c:f>%1</c:f><c:numCache><c:formatCode>General</c:formatCode><c:ptCount val=\"%2\"/>%3"
                        "</c:numCache></c:numRef></c:val></c:ser>")
             .arg(esc(absolut(d.blatt, d.werte)))
             .arg(d.zahlen.size())
             .arg(zahlen);
    x += QStringLiteral("<c:gapWidth val=\"150\"/><c:axId val=\"1001\"/><c:axId val=\"1002\"/></c:barChart>"
                        "<c:catAx><c:axId val=\"1001\"/><c:scaling><c:orientation val=\"minMax\"/></c:scaling><c:delete val=\"0\"/>"
                        "<c:axPos val=\"b\"/><c:numFmt formatCode=\"General\" sourceLinked=\"0\"/><c:tickLblPos val=\"nextTo\"/>"
                        "<c:crossAx val=\"1002\"/><c:crosses val=\"autoZero\"/><c:auto val=\"1\"/><c:lblAlgn val=\"ctr\"/>"
                        "<c:lblOffset val=\"100\"/></c:catAx>"
                        "<c:valAx><c:axId val=\"1002\"/><c:scaling><c:orientation val=\"minMax\"/></c:scaling><c:delete val=\"0\"/>"
                        "<c:axPos val=\"l\"/><c:majorGridlines/>");
    x += titelXml(d.wertachse);
    x += QStringLiteral("<c:numFmt formatCode=\"General\" sourceLinked=\"1\"/><c:tickLblPos val=\"nextTo\"/><c:crossAx val=\"1001\"/>"
                        "<c:crosses val=\"autoZero\"/><c:crossBetween val=\"between\"/></c:valAx>");
    x += QStringLiteral("<c:spPr><a:gradFill rotWithShape=\"1\"><a:gsLst><a:gs pos=\"0\"><a:srgbClr val=\"%1\"/></a:gs>"
                        "<a:gs pos=\"100000\"><a:srgbClr val=\"%2\"/></a:gs></a:gsLst><a:lin ang=\"5400000\" scaled=\"1\"/></a:gradFill>"
                        "<a:ln w=\"9525\"><a:solidFill><a:srgbClr val=\"%3\"/></a:solidFill></a:ln></c:spPr></c:plotArea>")
             .arg(hex(d.verlaufVon), hex(d.verlaufBis), hex(d.rand));
    x += QStringLiteral("<c:plotVisOnly val=\"1\"/><c:dispBlanksAs val=\"gap\"/></c:chart></c:chartSpace>");
    return x.toUtf8();
}

QByteArray bezugXml(const QString& typ, const QString& ziel) {
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
                          "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                          "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/%1\" "
                          "Target=\"%2\"/></Relationships>")
        .arg(typ, ziel)
        .toUtf8();
}

const char* const kDiagrammblatt =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
    "<chartsheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
    "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
    "<sheetPr/><sheetViews><sheetView workbookViewId=\"0\" zoomToFit=\"1\"/></sheetViews>"
    "<pageMargins left=\"0.7\" right=\"0.7\" top=\"0.79\" bottom=\"0.79\" header=\"0.3\" footer=\"0.3\"/>"
    "<drawing r:id=\"rId1\"/></chartsheet>";

const char* const kZeichnung =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
    "<xdr:wsDr xmlns:xdr=\"http://schemas.openxmlformats.org/drawingml/2006/spreadsheetDrawing\" "
    "xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\">"
    "<xdr:absoluteAnchor><xdr:pos x=\"0\" y=\"0\"/><xdr:ext cx=\"9290000\" cy=\"6060000\"/>"
    "<xdr:graphicFrame macro=\"\"><xdr:nvGraphicFramePr><xdr:cNvPr id=\"2\" name=\"Diagramm 1\"/>"
    "<xdr:cNvGraphicFramePr><a:graphicFrameLocks noGrp=\"1\"/></xdr:cNvGraphicFramePr></xdr:nvGraphicFramePr>"
    "<xdr:xfrm><a:off x=\"0\" y=\"0\"/><a:ext cx=\"0\" cy=\"0\"/></xdr:xfrm><a:graphic>"
    "<a:graphicData uri=\"http://schemas.openxmlformats.org/drawingml/2006/chart\">"
    "<c:chart xmlns:c=\"http://schemas.openxmlformats.org/drawingml/2006/chart\" "
    "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\" r:id=\"rId1\"/>"
    "</a:graphicData></a:graphic></xdr:graphicFrame><xdr:clientData/></xdr:absoluteAnchor></xdr:wsDr>";

}  // namespace

void Tabellenblatt::text(int zeile, int spalte, const QString& text) {
    Zelle& c = an(zeile, spalte);
    c.art = Zelle::Art::Text;
    c.text = text;
    c.istDatum = false;
}

void Tabellenblatt::zahl(int zeile, int spalte, double wert) {
    Zelle& c = an(zeile, spalte);
    c.art = Zelle::Art::Zahl;
    c.wert = wert;
    c.text.clear();
    c.istDatum = false;
}

void Tabellenblatt::datum(int zeile, int spalte, const QDate& datum) {
    if (!datum.isValid())
        return;
    zahl(zeile, spalte, double(QDate(1899, 12, 30).daysTo(datum)));
    an(zeile, spalte).istDatum = true;
}

void Tabellenblatt::formel(int zeile, int spalte, const QString& formel, double wert) {
    Zelle& c = an(zeile, spalte);
    c.art = Zelle::Art::Formel;
    c.text = formel;
    c.wert = wert;
    c.istDatum = false;
}

void Tabellenblatt::fett(const Bereich& b, bool ein) { jede(b, [&](Zelle& c, int, int) { c.format.fett = ein; }); }
void Tabellenblatt::kursiv(const Bereich& b, bool ein) { jede(b, [&](Zelle& c, int, int) { c.format.kursiv = ein; }); }
void Tabellenblatt::unterstrichen(const Bereich& b, bool ein) { jede(b, [&](Zelle& c, int, int) { c.format.unterstrichen = ein; }); }
void Tabellenblatt::schriftgroesse(const Bereich& b, double p) { jede(b, [&](Zelle& c, int, int) { c.format.groesse = p; }); }
void Tabellenblatt::fuellen(const Bereich& b, quint32 rgb) { jede(b, [&](Zelle& c, int, int) { c.format.fuellung = rgb; }); }
void Tabellenblatt::zahlformat(const Bereich& b, const QString& f) { jede(b, [&](Zelle& c, int, int) { c.format.zahlformat = f; }); }
void Tabellenblatt::ausrichten(const Bereich& b, Zellformat::Ausrichtung a) {
    jede(b, [&](Zelle& c, int, int) { c.format.ausrichtung = a; });
}

void Tabellenblatt::rahmen(const Bereich& b, int stil, bool dick) {
    using L = Zellformat::Linie;
    const L l = dick ? L::Dick : L::Duenn;
    if (stil == 5) {
        jede({b.zeile2, b.spalte1, b.zeile2, b.spalte2}, [&](Zelle& c, int, int) { c.format.unten = l; });
        return;
    }
    if (stil == 6) {
        jede({b.zeile1, b.spalte1, b.zeile2, b.spalte1}, [&](Zelle& c, int, int) { c.format.links = l; });
        return;
    }
    jede(b, [&](Zelle& c, int z, int s) {
        if (s == b.spalte1)
            c.format.links = l;
        if (s == b.spalte2)
            c.format.rechts = l;
        if (z == b.zeile1)
            c.format.oben = l;
        if (z == b.zeile2)
            c.format.unten = stil == 2 ? L::Doppelt : l;
        if (stil == 0 || stil == 4) {
            c.format.links = c.format.links == L::Keine ? l : c.format.links;
            c.format.rechts = c.format.rechts == L::Keine ? l : c.format.rechts;
        }
        if (stil == 4) {
            c.format.oben = c.format.oben == L::Keine ? l : c.format.oben;
            c.format.unten = c.format.unten == L::Keine ? l : c.format.unten;
        }
    });
}

void Tabellenblatt::breiteAnpassen(int von, int bis) {
    for (int s = von; s <= bis; ++s) {
        double breit = 0;
        for (const auto& [z, reihe] : zellen_) {
            const auto it = reihe.find(s);
            if (it == reihe.end())
                continue;
            const Zelle& c = it->second;
            const double zeichen = c.art == Zelle::Art::Text ? c.text.size()
                                   : c.istDatum           ? 10
                                   : c.art == Zelle::Art::Leer ? 0
                                                               : QString::number(c.wert, 'f', 2).size();
            const double faktor = (c.format.groesse > 0 ? c.format.groesse / 11.0 : 1.0) * (c.format.fett ? 1.1 : 1.0);
            breit = std::max(breit, zeichen * faktor);
        }
        breiten_[s] = std::clamp(breit + 2, 4.0, 100.0);
    }
}

const Tabellenblatt::Zelle* Tabellenblatt::zelle(int zeile, int spalte) const {
    const auto r = zellen_.find(zeile);
    if (r == zellen_.end())
        return nullptr;
    const auto c = r->second.find(spalte);
    return c == r->second.end() ? nullptr : &c->second;
}

QString Tabellenmappe::freierName(const QString& wunsch) const {
    QString basis;
    for (QChar c : wunsch.trimmed())
        if (!QStringLiteral("[]:*?/\\").contains(c))
            basis += c;
    if (basis.isEmpty())
        basis = QStringLiteral("Tabelle");
    basis = basis.left(31);
    const auto belegt = [&](const QString& n) {
        return std::any_of(blaetter_.begin(), blaetter_.end(),
                           [&](const auto& b) { return b->name().compare(n, Qt::CaseInsensitive) == 0; });
    };
    QString name = basis;
    for (int i = 2; belegt(name); ++i) {
        const QString zusatz = QStringLiteral(" (%1)").arg(i);
        name = basis.left(31 - int(zusatz.size())) + zusatz;
    }
    return name;
}

Tabellenblatt& Tabellenmappe::blattVorne(const QString& name) {
    blaetter_.insert(blaetter_.begin(), std::make_unique<Tabellenblatt>(freierName(name)));
    return *blaetter_.front();
}

Tabellenblatt& Tabellenmappe::blattHinten(const QString& name) {
    blaetter_.push_back(std::make_unique<Tabellenblatt>(freierName(name)));
    return *blaetter_.back();
}

void Tabellenmappe::diagrammHinten(const QString& name, Saeulendiagramm diagramm) {
    QString n = freierName(name);
    for (int i = 2; std::any_of(diagramme_.begin(), diagramme_.end(), [&](const auto& d) { return d.first == n; }); ++i)
        n = freierName(name + QStringLiteral(" (%1)").arg(i));
    diagramme_.emplace_back(n, std::move(diagramm));
}

bool Tabellenmappe::schreiben(const QString& datei, QString& fehler) const {
    Stile stile;
    std::vector<QByteArray> blaetter;
    for (const auto& b : blaetter_)
        blaetter.push_back(blattXml(*b, b->zellen_, b->breiten_, b->kopfRechts_, b->quer_, b->eineSeite_, b->fixZeilen_,
                                    b->fixSpalten_, stile));
    if (blaetter.empty()) {
        Tabellenmappe leer;
        leer.blattHinten(QStringLiteral("Tabelle1"));
        return leer.schreiben(datei, fehler);
    }
    QByteArray typen, mappe, bezug;
    {
        QXmlStreamWriter x(&typen);
        x.writeStartDocument(QStringLiteral("1.0"), true);
        x.writeStartElement(QStringLiteral("Types"));
        x.writeDefaultNamespace(QStringLiteral("http://schemas.openxmlformats.org/package/2006/content-types"));
        x.writeEmptyElement(QStringLiteral("Default"));
        x.writeAttribute(QStringLiteral("Extension"), QStringLiteral("rels"));
        x.writeAttribute(QStringLiteral("ContentType"), QStringLiteral("application/vnd.openxmlformats-package.relationships+xml"));
        x.writeEmptyElement(QStringLiteral("Default"));
        x.writeAttribute(QStringLiteral("Extension"), QStringLiteral("xml"));
        x.writeAttribute(QStringLiteral("ContentType"), QStringLiteral("application/xml"));
        const auto teil = [&](const QString& pfad, const char* typ) {
            x.writeEmptyElement(QStringLiteral("Override"));
            x.writeAttribute(QStringLiteral("PartName"), pfad);
            x.writeAttribute(QStringLiteral("ContentType"), QString::fromLatin1(typ));
        };
        teil(QStringLiteral("/xl/workbook.xml"), "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml");
        teil(QStringLiteral("/xl/styles.xml"), "application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml");
        for (std::size_t i = 0; i < blaetter.size(); ++i)
            teil(QStringLiteral("/xl/worksheets/sheet%1.xml").arg(i + 1),
                 "application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml");
        for (std::size_t i = 0; i < diagramme_.size(); ++i) {
            teil(QStringLiteral("/xl/chartsheets/sheet%1.xml").arg(i + 1),
                 "application/vnd.openxmlformats-officedocument.spreadsheetml.chartsheet+xml");
            teil(QStringLiteral("/xl/drawings/drawing%1.xml").arg(i + 1), "application/vnd.openxmlformats-officedocument.drawing+xml");
            teil(QStringLiteral("/xl/charts/chart%1.xml").arg(i + 1), "application/vnd.openxmlformats-officedocument.drawingml.chart+xml");
        }
        x.writeEndElement();
        x.writeEndDocument();
    }
    {
        QXmlStreamWriter x(&mappe);
        x.writeStartDocument(QStringLiteral("1.0"), true);
        x.writeStartElement(QStringLiteral("workbook"));
        x.writeDefaultNamespace(kNs);
        x.writeNamespace(kRelNs, QStringLiteral("r"));
        x.writeStartElement(QStringLiteral("sheets"));
        for (std::size_t i = 0; i < blaetter_.size(); ++i) {
            x.writeEmptyElement(QStringLiteral("sheet"));
            x.writeAttribute(QStringLiteral("name"), blaetter_[i]->name());
            x.writeAttribute(QStringLiteral("sheetId"), QString::number(i + 1));
            x.writeAttribute(kRelNs, QStringLiteral("id"), QStringLiteral("rId%1").arg(i + 1));
        }
        for (std::size_t i = 0; i < diagramme_.size(); ++i) {
            x.writeEmptyElement(QStringLiteral("sheet"));
            x.writeAttribute(QStringLiteral("name"), diagramme_[i].first);
            x.writeAttribute(QStringLiteral("sheetId"), QString::number(blaetter_.size() + i + 1));
            x.writeAttribute(kRelNs, QStringLiteral("id"), QStringLiteral("rId%1").arg(blaetter_.size() + i + 2));
        }
        x.writeEndElement();
        x.writeEmptyElement(QStringLiteral("calcPr"));
        x.writeAttribute(QStringLiteral("calcMode"), QStringLiteral("auto"));
        x.writeAttribute(QStringLiteral("fullCalcOnLoad"), QStringLiteral("1"));
        x.writeEndElement();
        x.writeEndDocument();
    }
    {
        QXmlStreamWriter x(&bezug);
        x.writeStartDocument(QStringLiteral("1.0"), true);
        x.writeStartElement(QStringLiteral("Relationships"));
        x.writeDefaultNamespace(QStringLiteral("http://schemas.openxmlformats.org/package/2006/relationships"));
        const auto rel = [&](int id, const char* typ, const QString& ziel) {
            x.writeEmptyElement(QStringLiteral("Relationship"));
            x.writeAttribute(QStringLiteral("Id"), QStringLiteral("rId%1").arg(id));
            x.writeAttribute(QStringLiteral("Type"), QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships/") +
                                                         QString::fromLatin1(typ));
            x.writeAttribute(QStringLiteral("Target"), ziel);
        };
        for (std::size_t i = 0; i < blaetter.size(); ++i)
            rel(int(i + 1), "worksheet", QStringLiteral("worksheets/sheet%1.xml").arg(i + 1));
        rel(int(blaetter.size() + 1), "styles", QStringLiteral("styles.xml"));
        for (std::size_t i = 0; i < diagramme_.size(); ++i)
            rel(int(blaetter.size() + i + 2), "chartsheet", QStringLiteral("chartsheets/sheet%1.xml").arg(i + 1));
        x.writeEndElement();
        x.writeEndDocument();
    }
    std::vector<std::pair<QString, QByteArray>> teile = {{QStringLiteral("[Content_Types].xml"), typen},
                                                         {QStringLiteral("_rels/.rels"), officefile::kXlsxPaketBezug},
                                                         {QStringLiteral("xl/workbook.xml"), mappe},
                                                         {QStringLiteral("xl/_rels/workbook.xml.rels"), bezug},
                                                         {QStringLiteral("xl/styles.xml"), stile.xml()}};
    for (std::size_t i = 0; i < blaetter.size(); ++i)
        teile.emplace_back(QStringLiteral("xl/worksheets/sheet%1.xml").arg(i + 1), blaetter[i]);
    for (std::size_t i = 0; i < diagramme_.size(); ++i) {
        const QString n = QString::number(i + 1);
        teile.emplace_back(QStringLiteral("xl/chartsheets/sheet%1.xml").arg(n), QByteArray(kDiagrammblatt));
        teile.emplace_back(QStringLiteral("xl/chartsheets/_rels/sheet%1.xml.rels").arg(n),
                           bezugXml(QStringLiteral("drawing"), QStringLiteral("../drawings/drawing%1.xml").arg(n)));
        teile.emplace_back(QStringLiteral("xl/drawings/drawing%1.xml").arg(n), QByteArray(kZeichnung));
        teile.emplace_back(QStringLiteral("xl/drawings/_rels/drawing%1.xml.rels").arg(n),
                           bezugXml(QStringLiteral("chart"), QStringLiteral("../charts/chart%1.xml").arg(n)));
        teile.emplace_back(QStringLiteral("xl/charts/chart%1.xml").arg(n), diagrammXml(diagramme_[i].second));
    }

    const QString temp = datei + QStringLiteral(".neu");
    const QString nichtGeschrieben = QStringLiteral("Die Datei \"%1\" konnte nicht geschrieben werden.").arg(datei);
    if (!officefile::xlsxPaketSchreiben(temp, datei, teile, fehler))
        return false;
    if (QFile::exists(datei) && !QFile::remove(datei)) {
        fehler = QStringLiteral("Datei befindet sich im Zugriff und konnte nicht gelöscht werden");
        QFile::remove(temp);
        return false;
    }
    if (!QFile::rename(temp, datei)) {
        fehler = nichtGeschrieben;
        QFile::remove(temp);
        return false;
    }
    return true;
}

}  // namespace mivo::output
