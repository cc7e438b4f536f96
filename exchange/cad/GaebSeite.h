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

// Text from the file for the page: &, < and > as entities.
QString gaebHtml(const QString& text);

// The page of the GAEB 90 and GAEB 2000 readers: the style sheet, then tables of four cells
// (ordinal number, quantity with unit or a text, unit price, total).
class GaebSeite {
public:
    GaebSeite();
    void tabelle(const QString& ueberschrift = {}, int spalten = 1);
    void tabelleEnde();
    // A row of four cells; the texts are page text already (escaped, "<br>" for breaks).
    void zeile(const QString& a, const QString& b, const QString& c = {}, const QString& d = {});
    void roh(const QString& html) { html_ += html; }
    QString fertig() const;

private:
    QString html_;
};

// Writes the page as gaeb.htm into the program's own temporary folder (replacing an earlier one);
// the path, or empty when it cannot be written.
QString gaebSeiteSchreiben(const QString& seite);

}  // namespace mivo::exchange::cad
