/*
 * Reads the XML of a worksheet, lets cells and rows be changed and writes it back. lesen() cuts
 * the text at sheetData: what stands before and after stays as text in vorher_ and nachher_, while
 * rows and cells go into zeilen_. The setters mark a cell as neu, and schreiben() then builds its
 * content afresh; an unmarked cell gets back the inner XML that was read. lesen() needs the list
 * from gemeinsameTexte() to resolve cells that hold just an index.
 */
#include "platform/office/Arbeitsblatt.h"

#include "platform/office/Blattxml.h"

#include <QRegularExpression>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace mivo::officefile {

std::vector<QString> gemeinsameTexte(const QByteArray& xml, Textteile teile) {
    std::vector<QString> texte;
    QXmlStreamReader r(xml);
    while (!r.atEnd()) {
        r.readNext();
        // Each si adds an entry, even if its text is empty, because cells refer to these texts by
        // position.
        if (r.isStartElement() && r.name() == u"si")
            texte.push_back(texteIn(innerXml(r), teile));
    }
    return texte;
}

// Column letters have no zero, hence c - 1 in each step: 28 gives B and leaves 1, which gives A,
// so AB; 26 gives Z. Zero or less gives an empty name.
QString Arbeitsblatt::spaltenName(int spalte) {
    QString name;
    for (int c = spalte; c > 0; c = (c - 1) / 26)
        name.prepend(QChar(u'A' + (c - 1) % 26));
    return name;
}

// Reverse of spaltenName(): AB12 gives 1 * 26 + 2 = 28 and stops at the digit. Without a leading
// letter the result is 0.
int Arbeitsblatt::spalteAus(const QString& ref) {
    int c = 0;
    for (const QChar ch : ref) {
        if (!ch.isLetter())
            break;
        c = c * 26 + (ch.toUpper().unicode() - u'A' + 1);
    }
    return c;
}

std::optional<Arbeitsblatt> Arbeitsblatt::lesen(const QByteArray& xml, const std::vector<QString>& texte, QString& fehler) {
    const QString s = QString::fromUtf8(xml);
    static const QRegularExpression daten(QStringLiteral(R"re(<sheetData\s*/>|<sheetData\b[^>]*>(.*?)</sheetData>)re"),
                                          QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch m = daten.match(s);
    if (!m.hasMatch()) {
        fehler = QStringLiteral("Das Tabellenblatt ist beschädigt (keine Zellen).");
        return std::nullopt;
    }
    Arbeitsblatt b;
    b.vorher_ = s.left(m.capturedStart());
    b.nachher_ = s.mid(m.capturedEnd());
    static const QRegularExpression nsRe(QStringLiteral(R"re(<worksheet\b[^>]*\bxmlns="([^"]*)")re"));
    b.ns_ = nsRe.match(b.vorher_).captured(1);
    // The piece cut out no longer has the worksheet element around it, so the default namespace is
    // put back by hand.
    QXmlStreamReader r(QStringLiteral("<sheetData xmlns=\"%1\">%2</sheetData>").arg(b.ns_, m.captured(1)));
    int zeileNr = 0;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement() && r.name() == u"row") {
            // A row without a number follows the one before it, the first being 1.
            zeileNr = r.attributes().hasAttribute(QStringLiteral("r")) ? r.attributes().value(QStringLiteral("r")).toInt() : zeileNr + 1;
            // Creates the row even if it has no cells, so that its attributes are kept. The number
            // itself is the map key, from which schreiben() writes r.
            b.zeilen_[zeileNr].attribute = ohne(r.attributes(), {"r", "spans"});
        } else if (r.isStartElement() && r.name() == u"c") {
            const QString ref = r.attributes().value(QStringLiteral("r")).toString();
            Zelle c;
            c.typ = r.attributes().value(QStringLiteral("t")).toString();
            c.attribute = ohne(r.attributes(), {"r", "t"});
            c.inhalt = innerXml(r);
            c.text = texteIn(c.inhalt, Textteile::TexteUndWerte);
            // The text is an index into texte here; one out of range gives an empty text. inhalt
            // still holds the index, so an untouched cell goes back as it was read.
            if (c.typ == u"s") {
                const int i = c.text.toInt();
                c.text = i >= 0 && i < int(texte.size()) ? texte[std::size_t(i)] : QString();
            }
            const int spalte = spalteAus(ref);
            if (spalte > 0)
                b.zeilen_[zeileNr].zellen[spalte] = std::move(c);
        }
    }
    if (r.hasError()) {
        fehler = QStringLiteral("Das Tabellenblatt ist beschädigt: %1").arg(r.errorString());
        return std::nullopt;
    }
    return b;
}

QString Arbeitsblatt::text(int zeile, int spalte) const {
    const auto z = zeilen_.find(zeile);
    if (z == zeilen_.end())
        return {};
    const auto c = z->second.zellen.find(spalte);
    return c == z->second.zellen.end() ? QString() : c->second.text;
}

// Creates row and cell if needed; an existing cell keeps its attributes and so its style. neu
// makes schreiben() ignore the typ and inhalt that were read.
void Arbeitsblatt::setText(int zeile, int spalte, const QString& text) {
    Zelle& c = zeilen_[zeile].zellen[spalte];
    c.text = text;
    c.neu = true;
    c.zahl = false;
}

void Arbeitsblatt::setZahl(int zeile, int spalte, double zahl) {
    Zelle& c = zeilen_[zeile].zellen[spalte];
    // Fifteen significant digits hide binary rounding: 0.1 + 0.2 is stored as 0.3. The decimal
    // sign is a point in any locale.
    c.text = QString::number(zahl, 'g', 15);
    c.neu = true;
    c.zahl = true;
}

void Arbeitsblatt::setReicherText(int zeile, int spalte, const std::vector<Textlauf>& laeufe) {
    Zelle& c = zeilen_[zeile].zellen[spalte];
    // The joined text lets text() and zellenMit() see the plain wording without the runs.
    c.text.clear();
    for (const Textlauf& l : laeufe)
        c.text += l.text;
    c.laeufe = laeufe;
    c.neu = true;
    c.zahl = false;
}

void Arbeitsblatt::leeren(int zeile, int spalte) {
    const auto z = zeilen_.find(zeile);
    if (z == zeilen_.end())
        return;
    const auto c = z->second.zellen.find(spalte);
    if (c != z->second.zellen.end())
        c->second = Zelle{c->second.attribute, {}, {}, {}, true, false, {}};  // keeps its style
}

// With vor 5 and anzahl 2, row 5 becomes 7 and row 4 stays; the new rows are just a gap in the
// numbers. The map is rebuilt because its keys can't be changed in place, and no two rows collide
// as long as anzahl is not negative.
void Arbeitsblatt::zeilenEinfuegen(int vor, int anzahl) {
    std::map<int, Zeile> neu;
    for (auto& [nr, z] : zeilen_)
        neu.emplace(nr >= vor ? nr + anzahl : nr, std::move(z));
    zeilen_ = std::move(neu);
    static const QRegularExpression merge(QStringLiteral(R"re((<mergeCell\b[^>]*\bref=")([A-Z]+)(\d+):([A-Z]+)(\d+)")re"));
    QString rest;
    qsizetype pos = 0;
    for (QRegularExpressionMatchIterator it = merge.globalMatch(nachher_); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        // Both ends move on their own, so a range that the new rows fall into grows: with vor 5
        // and anzahl 2, A4:C6 becomes A4:C8.
        const auto verschoben = [&](int n) { return QString::number(n >= vor ? n + anzahl : n); };
        rest += nachher_.mid(pos, m.capturedStart() - pos) + m.captured(1) + m.captured(2) + verschoben(m.captured(3).toInt()) + u':' +
                m.captured(4) + verschoben(m.captured(5).toInt()) + u'"';
        pos = m.capturedEnd();
    }
    nachher_ = rest + nachher_.mid(pos);
}

std::vector<std::pair<int, int>> Arbeitsblatt::zellenMit(const QString& teil) const {
    std::vector<std::pair<int, int>> aus;
    for (const auto& [nr, z] : zeilen_)
        for (const auto& [sp, c] : z.zellen)
            if (c.text.contains(teil))
                aus.emplace_back(nr, sp);
    return aus;
}

QByteArray Arbeitsblatt::schreiben() const {
    QString daten;
    QXmlStreamWriter w(&daten);
    // Needs no xmlns, since it goes back inside the worksheet element that declares it.
    w.writeStartElement(QStringLiteral("sheetData"));
    for (const auto& [nr, z] : zeilen_) {
        w.writeStartElement(QStringLiteral("row"));
        w.writeAttribute(QStringLiteral("r"), QString::number(nr));
        w.writeAttributes(z.attribute);
        for (const auto& [sp, c] : z.zellen) {
            w.writeStartElement(QStringLiteral("c"));
            w.writeAttribute(QStringLiteral("r"), spaltenName(sp) + QString::number(nr));
            w.writeAttributes(c.attribute);
            // typ and inner XML have to go back together: only t tells the index of a shared text
            // from a number.
            if (!c.neu) {
                if (!c.typ.isEmpty())
                    w.writeAttribute(QStringLiteral("t"), c.typ);
                // The inner XML as read, element by element, in the sheet's namespace.
                QXmlStreamReader r(QStringLiteral("<x xmlns=\"%1\">").arg(ns_) + c.inhalt + QStringLiteral("</x>"));
                while (!r.atEnd()) {
                    r.readNext();
                    // x is just a wrapper that gives the piece one root and the namespace, so it
                    // is not written.
                    if (r.isStartElement() && r.name() != u"x") {
                        w.writeStartElement(r.name().toString());
                        w.writeAttributes(r.attributes());
                    } else if (r.isEndElement() && r.name() != u"x") {
                        w.writeEndElement();
                    } else if (r.isCharacters()) {
                        w.writeCharacters(r.text().toString());
                    }
                }
            } else if (c.zahl) {
                w.writeTextElement(QStringLiteral("v"), c.text);
            } else if (!c.laeufe.empty()) {
                // An inline string keeps the rich text in this sheet, so the shared text list
                // needs no new entry.
                w.writeAttribute(QStringLiteral("t"), QStringLiteral("inlineStr"));
                w.writeStartElement(QStringLiteral("is"));
                for (const Textlauf& l : c.laeufe) {
                    w.writeStartElement(QStringLiteral("r"));
                    // rPr has to stand before t in a run, and is left out when no format applies.
                    if (l.fett || l.kursiv || l.unterstrichen) {
                        w.writeStartElement(QStringLiteral("rPr"));
                        if (l.fett)
                            w.writeEmptyElement(QStringLiteral("b"));
                        if (l.kursiv)
                            w.writeEmptyElement(QStringLiteral("i"));
                        if (l.unterstrichen)
                            w.writeEmptyElement(QStringLiteral("u"));
                        w.writeEndElement();
                    }
                    w.writeStartElement(QStringLiteral("t"));
                    // Without this, readers may drop blanks at the ends of a run, and the words of
                    // neighbouring runs would join.
                    w.writeAttribute(QStringLiteral("xml:space"), QStringLiteral("preserve"));
                    w.writeCharacters(l.text);
                    w.writeEndElement();
                    w.writeEndElement();
                }
                w.writeEndElement();
            } else if (!c.text.isEmpty()) {
                textzelleSchreiben(w, c.text);
            }
            w.writeEndElement();
        }
        w.writeEndElement();
    }
    w.writeEndElement();
    return (vorher_ + daten + nachher_).toUtf8();
}

}  // namespace mivo::officefile
