#include "exchange/cad/GaebSeite.h"

#include "frame/core/AppContext.h"

#include <QDir>
#include <QSaveFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstring>
#include <utility>

namespace mivo::exchange::cad {

QString gaebUnlesbar(const QString& datei, const QString& format, qint64 zeile, const QString& grund) {
    return QStringLiteral("Die Datei %1 ist keine lesbare %2-Datei: Zeile %3 kann nicht gelesen werden (%4). Es wurde nichts übernommen.")
        .arg(QDir::toNativeSeparators(datei), format)
        .arg(zeile)
        .arg(grund);
}

bool gaebSteuerzeichen(QStringView zeile) {
    for (const QChar c : zeile) {
        const char16_t u = c.unicode();
        if ((u < 0x20 && u != u'\t') || (u >= 0x80 && u <= 0x9F) || u == 0xFFFD)
            return true;
    }
    return false;
}

namespace {
// One pass without a branch per character, which the compiler vectorises: most texts hold none.
bool mitEntitaet(QStringView text) {
    unsigned treffer = 0;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        treffer |= unsigned(u == u'&') | unsigned(u == u'<') | unsigned(u == u'>');
    }
    return treffer != 0;
}
}  // namespace

QString gaebHtml(const QString& text) {
    // Most texts need no entity: the same text, not a copy.
    if (!mitEntitaet(text))
        return text;
    QString s = text;
    s.replace(QLatin1Char('&'), QStringLiteral("&amp;")).replace(QLatin1Char('<'), QStringLiteral("&lt;")).replace(QLatin1Char('>'), QStringLiteral("&gt;"));
    return s;
}

void gaebHtmlAnhaengen(QString& ziel, QStringView text) { GaebAnhang(ziel).text(text); }

void GaebAnhang::schreiben() {
    if (n_ == 0)
        return;
    qsizetype laenge = 0;
    for (int i = 0; i < n_; ++i) {
        Stueck& s = stuecke_[i];
        if (s.art == Art::Html) {
            // "&amp;" is four longer than "&", "&lt;" and "&gt;" three: counted without a branch,
            // in a loop the compiler vectorises.
            const char16_t* t = static_cast<const char16_t*>(s.daten);
            unsigned und = 0, spitz = 0;
            for (qsizetype k = 0; k < s.laenge; ++k) {
                und += unsigned(t[k] == u'&');
                spitz += unsigned(t[k] == u'<') + unsigned(t[k] == u'>');
            }
            s.mehr = 4 * qsizetype(und) + 3 * qsizetype(spitz);
        }
        laenge += s.laenge + s.mehr;
    }
    if (laenge == 0) {
        n_ = 0;
        return;  // nothing to add: an empty page stays as it was
    }
    const qsizetype anfang = seite_.size();
    seite_.resize(anfang + laenge);
    char16_t* z = reinterpret_cast<char16_t*>(seite_.data()) + anfang;
    for (int i = 0; i < n_; ++i) {
        const Stueck& s = stuecke_[i];
        if (s.art == Art::Latin1) {
            const uchar* __restrict t = static_cast<const uchar*>(s.daten);
            char16_t* __restrict ziel = z;
            for (qsizetype k = 0; k < s.laenge; ++k)
                ziel[k] = t[k];
            z += s.laenge;
        } else if (s.mehr == 0) {
            if (s.laenge > 0)
                std::memcpy(z, s.daten, std::size_t(s.laenge) * sizeof(char16_t));
            z += s.laenge;
        } else {
            const char16_t* t = static_cast<const char16_t*>(s.daten);
            for (qsizetype k = 0; k < s.laenge; ++k) {
                const char16_t c = t[k];
                const char16_t* ersatz = c == u'&' ? u"&amp;" : c == u'<' ? u"&lt;" : c == u'>' ? u"&gt;" : nullptr;
                if (!ersatz) {
                    *z++ = c;
                    continue;
                }
                while (*ersatz)
                    *z++ = *ersatz++;
            }
        }
    }
    n_ = 0;
}

GaebSeite::GaebSeite(bool kopf) {
    if (kopf)
        html_ = QStringLiteral(
        "<html><head><meta charset=\"utf-8\"><style>"
        "table.TABLE { width: 100%; border: 1px solid black; border-collapse: collapse; }"
        "td.td1 { text-align: left; width: 100px; }"
        "td.td2 { text-align: left; border: 1px solid black; }"
        "td.td3 { text-align: right; width: 100px; border: 1px solid black; }"
        "</style></head><body>");
}

void GaebSeite::tabelle(const QString& ueberschrift, int spalten) {
    html_ += QStringLiteral("<table class=\"TABLE\" width=\"100%\" border=\"1\" cellspacing=\"0\" cellpadding=\"2\">");
    if (!ueberschrift.isEmpty())
        html_ += QStringLiteral("<tr><td colspan=\"%1\"><b>%2</b></td></tr>").arg(spalten).arg(ueberschrift);
}

void GaebSeite::tabelleEnde() { html_ += QStringLiteral("</table>"); }

namespace {
// A row of four cells appended to `html`: a page has a row for nearly every record of its file.
void zeileAnhaengen(QString& html, const QString& a, const QString& b, const QString& c, const QString& d) {
    GaebAnhang(html)
        .roh(QLatin1StringView("<tr><td class=\"td1\" width=\"110\">"))
        .roh(a)
        .roh(QLatin1StringView("</td><td class=\"td2\">"))
        .roh(b)
        .roh(QLatin1StringView("</td><td class=\"td3\" width=\"100\" align=\"right\">"))
        .roh(c)
        .roh(QLatin1StringView("</td><td class=\"td3\" width=\"100\" align=\"right\">"))
        .roh(d)
        .roh(QLatin1StringView("</td></tr>"));
}
}  // namespace

void GaebSeite::zeile(const QString& a, const QString& b, const QString& c, const QString& d) { zeileAnhaengen(html_, a, b, c, d); }

QString GaebSeite::fertig() {
    html_ += QStringLiteral("</body></html>");
    return std::exchange(html_, QString());
}

QString gaebSeiteSchreiben(const QString& seite) {
    // The program's own temporary folder (else one of this process): two runs on one workstation
    // never show each other's page.
    QString ordner = frame::appContext().paths.ctempdir;
    if (ordner.isEmpty() || !QDir(ordner).exists()) {
        static QTemporaryDir eigener;
        ordner = eigener.isValid() ? eigener.path() : QDir::tempPath();
    }
    const QString pfad = QDir(ordner).filePath(QStringLiteral("gaeb.htm"));
    QSaveFile f(pfad);
    if (!f.open(QIODevice::WriteOnly))
        return {};
    f.write(seite.toUtf8());
    return f.commit() ? pfad : QString();
}

}  // namespace mivo::exchange::cad
