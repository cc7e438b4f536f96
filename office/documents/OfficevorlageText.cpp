/*
 * Replaces "<<name>>" in the XML of DOCX and ODT parts by plain text search, without building an
 * XML tree. The text pieces of a part are joined into one string, so a placeholder split over
 * several runs is found as a whole, and the pieces are then edited one by one. Only these pieces
 * are written anew; the markup around them is copied through, apart from a space attribute added
 * in DOCX. Each part is handled by itself, while the names filled are collected over the whole
 * package.
 */
#include "office/documents/OfficevorlageText.h"

#include <QRegularExpression>
#include <QSet>

namespace mivo::office::documents {

namespace {

QString unescape(QString t) {
    t.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
    t.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    t.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
    t.replace(QStringLiteral("&apos;"), QStringLiteral("'"));
    // The ampersand comes last: "&amp;lt;" has to end as the text "&lt;", and replacing it first
    // would turn that into "<".
    t.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    return t;
}

QString escape(const QString& t) { return t.toHtmlEscaped(); }

struct Knoten {
    qsizetype start = 0, laenge = 0;  // the escaped text in the part
    QString text;                     // unescaped
    // The "+ 4" used to compute this is the length of "<w:t", so an attribute can be inserted
    // right behind the element name.
    qsizetype oeffnerEnde = -1;       // DOCX: end of "<w:t" (for xml:space), -1 none
    bool bewahrt = false;
};

// The text nodes of a part: DOCX <w:t> contents, ODT character data inside the body.
std::vector<Knoten> knoten(const QString& xml, bool docx) {
    std::vector<Knoten> aus;
    if (docx) {
        // The name must be followed by white space or ">", which keeps elements such as <w:tab>
        // and <w:tbl> from matching.
        static const QRegularExpression re(QStringLiteral(R"re(<w:t(\s[^>]*)?>([^<]*)</w:t>)re"));
        for (QRegularExpressionMatchIterator it = re.globalMatch(xml); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            aus.push_back({m.capturedStart(2), m.capturedLength(2), unescape(m.captured(2)), m.capturedStart(0) + 4,
                           m.captured(1).contains(QStringLiteral("preserve"))});
        }
    } else {
        static const QRegularExpression re(QStringLiteral(R"re(>([^<]+)<)re"));
        for (QRegularExpressionMatchIterator it = re.globalMatch(xml); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            aus.push_back({m.capturedStart(1), m.capturedLength(1), unescape(m.captured(1)), -1, true});
        }
    }
    return aus;
}

QString teilFuellen(const QString& xml, bool docx, const Platzhalterwerte& werte, QSet<QString>& gefuellt) {
    std::vector<Knoten> k = knoten(xml, docx);
    if (k.empty())
        return xml;
    QString gesamt;
    std::vector<qsizetype> anfang;
    for (const Knoten& n : k) {
        anfang.push_back(gesamt.size());
        gesamt += n.text;
    }
    // Finds the node holding a position of the joined text. An empty node starts where its
    // successor does and is passed over: with starts 0, 3, 3, 10, position 3 gives node 2, not the
    // empty node 1.
    const auto knotenBei = [&](qsizetype pos) {
        return qsizetype(std::upper_bound(anfang.begin(), anfang.end(), pos) - anfang.begin()) - 1;
    };
    static const QRegularExpression platz(QStringLiteral(R"re(<<([^<>]{1,200})>>)re"));
    bool geaendert = false;
    // From the end, so earlier places stay valid.
    std::vector<QRegularExpressionMatch> treffer;
    // All matches are collected before anything is replaced, so a "<<...>>" inside an inserted
    // value is not expanded in turn.
    for (QRegularExpressionMatchIterator it = platz.globalMatch(gesamt); it.hasNext();)
        treffer.push_back(it.next());
    for (auto t = treffer.rbegin(); t != treffer.rend(); ++t) {
        const QString name = t->captured(1);
        if (!werte.hat(name))
            continue;
        const qsizetype von = t->capturedStart(), bis = t->capturedEnd();
        const qsizetype a = knotenBei(von), b = knotenBei(bis - 1);
        // The value goes into the node where the placeholder begins; the rest is cut from the others.
        for (qsizetype i = b; i >= a; --i) {
            Knoten& n = k[std::size_t(i)];
            // For "A <<na" and "me>> B" with the value "Max", von is 2 and bis is 10. The second
            // node starts at 6, so its first 4 characters are cut and " B" stays; the first keeps
            // "A " and gets the value, giving "A Max".
            const qsizetype lv = std::max<qsizetype>(von - anfang[std::size_t(i)], 0);
            const qsizetype lb = std::min<qsizetype>(bis - anfang[std::size_t(i)], n.text.size());
            n.text = n.text.left(lv) + (i == a ? werte.wert(name) : QString()) + n.text.mid(lb);
        }
        gefuellt.insert(name.toLower());
        geaendert = true;
        // Node starts after the changed ones move; recompute.
        anfang.clear();
        qsizetype p = 0;
        for (const Knoten& n : k) {
            anfang.push_back(p);
            p += n.text.size();
        }
    }
    if (!geaendert)
        return xml;
    QString aus;
    qsizetype pos = 0;
    for (const Knoten& n : k) {
        // Word drops spaces at the edges of a <w:t> without this attribute, and a cut or filled
        // node may now begin or end with one. Once a part has changed, the attribute goes to all
        // its nodes not marked as preserving.
        if (docx && !n.bewahrt && n.oeffnerEnde >= 0) {
            aus += xml.mid(pos, n.oeffnerEnde - pos) + QStringLiteral(" xml:space=\"preserve\"");
            pos = n.oeffnerEnde;
        }
        aus += xml.mid(pos, n.start - pos) + escape(n.text);
        pos = n.start + n.laenge;
    }
    return aus + xml.mid(pos);
}

bool istDocxTeil(const QString& name) {
    static const QRegularExpression re(QStringLiteral(R"re(^word/(document|header\d*|footer\d*|footnotes|endnotes)\.xml$)re"));
    return re.match(name).hasMatch();
}

}  // namespace

// The order of the calls is the order of precedence. An empty text also takes the name, so a later
// source cannot fill it.
void Platzhalterwerte::hinzu(const QString& name, const QString& text) {
    const QString n = name.toLower();
    if (!werte_.contains(n))
        werte_.insert(n, text);
}

bool istTextdokument(const officefile::Paket& paket) {
    if (paket.teil(QStringLiteral("word/document.xml")))
        return true;
    const QByteArray* mime = paket.teil(QStringLiteral("mimetype"));
    // The prefix test also accepts the MIME type of ODT templates, which continues with
    // "-template".
    return mime && mime->startsWith("application/vnd.oasis.opendocument.text") && paket.teil(QStringLiteral("content.xml"));
}

QStringList textPlatzhalterFuellen(officefile::Paket& paket, const Platzhalterwerte& werte) {
    QSet<QString> gefuellt;
    const bool docx = paket.teil(QStringLiteral("word/document.xml")) != nullptr;
    for (auto& [name, inhalt] : paket.teile) {
        if (docx ? !istDocxTeil(name) : (name != u"content.xml" && name != u"styles.xml"))
            continue;
        const QString alt = QString::fromUtf8(inhalt);
        const QString neu = teilFuellen(alt, docx, werte, gefuellt);
        if (neu != alt)
            inhalt = neu.toUtf8();
    }
    QStringList namen(gefuellt.begin(), gefuellt.end());
    namen.sort();
    return namen;
}

}  // namespace mivo::office::documents
