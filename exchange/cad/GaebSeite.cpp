#include "exchange/cad/GaebSeite.h"

#include "frame/core/AppContext.h"

#include <QDir>
#include <QSaveFile>
#include <QTemporaryDir>

#include <algorithm>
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

QString gaebHtml(const QString& text) {
    // Most texts need no entity: the same text, not a copy.
    if (std::none_of(text.cbegin(), text.cend(), [](QChar c) { return c == u'&' || c == u'<' || c == u'>'; }))
        return text;
    QString s = text;
    s.replace(QLatin1Char('&'), QStringLiteral("&amp;")).replace(QLatin1Char('<'), QStringLiteral("&lt;")).replace(QLatin1Char('>'), QStringLiteral("&gt;"));
    return s;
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
// A row of four cells appended to `html` piece by piece: a page has a row for nearly every
// record of its file.
void zeileAnhaengen(QString& html, const QString& a, const QString& b, const QString& c, const QString& d) {
    html += u"<tr><td class=\"td1\" width=\"110\">";
    html += a;
    html += u"</td><td class=\"td2\">";
    html += b;
    html += u"</td><td class=\"td3\" width=\"100\" align=\"right\">";
    html += c;
    html += u"</td><td class=\"td3\" width=\"100\" align=\"right\">";
    html += d;
    html += u"</td></tr>";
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
