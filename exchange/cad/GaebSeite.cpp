#include "exchange/cad/GaebSeite.h"

#include "frame/core/AppContext.h"

#include <QDir>
#include <QSaveFile>
#include <QTemporaryDir>

namespace mivo::exchange::cad {

QString gaebHtml(const QString& text) {
    QString s = text;
    s.replace(QLatin1Char('&'), QStringLiteral("&amp;")).replace(QLatin1Char('<'), QStringLiteral("&lt;")).replace(QLatin1Char('>'), QStringLiteral("&gt;"));
    return s;
}

GaebSeite::GaebSeite() {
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

void GaebSeite::zeile(const QString& a, const QString& b, const QString& c, const QString& d) {
    html_ += QStringLiteral("<tr><td class=\"td1\" width=\"110\">%1</td><td class=\"td2\">%2</td><td class=\"td3\" width=\"100\" align=\"right\">%3</td><td class=\"td3\" width=\"100\" align=\"right\">%4</td></tr>")
                 .arg(a, b, c, d);
}

QString GaebSeite::fertig() const { return html_ + QStringLiteral("</body></html>"); }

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
