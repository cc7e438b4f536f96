#pragma once

#include "sales/outside/Ausschreibung.h"

#include <QString>
#include <QStringList>

namespace mivo::exchange::cad {

// What a GAEB reader gives the viewer: the tender for the take-over and its HTML page.
struct GaebLesung {
    sales::outside::Ausschreibung ausschreibung;
    QString seite;   // the whole page, one text
    QString fehler;  // a file that cannot be read (German, naming file and line); nothing read then
};

// The message for a file with a line that cannot be read: file, format, line and why, in German.
QString gaebUnlesbar(const QString& datei, const QString& format, qint64 zeile, const QString& grund);
// A character no text record holds: a control character other than tab (a binary, NUL-filled
// or UTF-16 file), or a byte the code page leaves unassigned.
bool gaebSteuerzeichen(QStringView zeile);

// Text from the file for the page: &, < and > as entities.
QString gaebHtml(const QString& text);
// The same appended to `ziel`: a part of a line needs no text of its own first.
void gaebHtmlAnhaengen(QString& ziel, QStringView text);

// Pieces of a page appended at once: the page grows once for them, not once per piece. Page
// text (`roh`) goes in as it is, text from the file (`text`) with &, < and > as entities. The
// texts must live until schreiben(), which the end of the object also does.
class GaebAnhang {
public:
    explicit GaebAnhang(QString& seite) : seite_(seite) {}
    GaebAnhang(const GaebAnhang&) = delete;
    GaebAnhang& operator=(const GaebAnhang&) = delete;
    ~GaebAnhang() { schreiben(); }
    GaebAnhang& roh(QLatin1StringView html) { return stueck({html.data(), html.size(), Art::Latin1, 0}); }
    GaebAnhang& roh(QStringView html) { return stueck({html.data(), html.size(), Art::Utf16, 0}); }
    GaebAnhang& text(QStringView text) { return stueck({text.data(), text.size(), Art::Html, 0}); }
    void schreiben();

private:
    enum class Art : quint8 { Latin1, Utf16, Html };
    struct Stueck {
        const void* daten;
        qsizetype laenge;
        Art art;
        qsizetype mehr;  // what the entities add, counted when written
    };
    GaebAnhang& stueck(const Stueck& s) {
        if (n_ == kPlatz)
            schreiben();
        stuecke_[n_++] = s;
        return *this;
    }
    static constexpr int kPlatz = 24;
    QString& seite_;
    Stueck stuecke_[kPlatz];
    int n_ = 0;
};

// The page of the GAEB 90 and GAEB 2000 readers: the style sheet, then tables of four cells
// (ordinal number, quantity with unit or a text, unit price, total).
class GaebSeite {
public:
    // `kopf` false: a part of a page (its tables only), to be put into the page later.
    explicit GaebSeite(bool kopf = true);
    void tabelle(const QString& ueberschrift = {}, int spalten = 1);
    void tabelleEnde();
    // A row of four cells; the texts are page text already (escaped, "<br>" for breaks).
    void zeile(const QString& a, const QString& b, const QString& c = {}, const QString& d = {});
    void roh(const QString& html) { html_ += html; }
    // Puts `html` at `stelle` (a length of the page so far): a part known only at the end.
    void einfuegen(qsizetype stelle, const QString& html) { html_.insert(stelle, html); }
    qsizetype laenge() const { return html_.size(); }
    // Room for a page of `zeichen`: a page that grows is copied again and again.
    void reservieren(qsizetype zeichen) { html_.reserve(zeichen); }
    const QString& teil() const { return html_; }
    // The whole page, handed over without a copy; the object is empty afterwards.
    QString fertig();

private:
    QString html_;
};

// Writes the page as gaeb.htm into the program's own temporary folder (replacing an earlier one);
// the path, or empty when it cannot be written.
QString gaebSeiteSchreiben(const QString& seite);

}  // namespace mivo::exchange::cad
