#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace mivo::articles::pages {

// A text with its caret and selection as a text box holds them.
struct Formelstand {
    QString text;
    int anfang = 0;  // caret, or the start of the selection
    int laenge = 0;  // selected characters, 0 without selection
};

// The symbol replaces the selection, or goes in at the caret; the caret stands after it.
Formelstand einfuegen(const Formelstand& stand, const QString& symbol);

// One row of the formula editor's symbol list: what it shows and what it inserts.
struct Formelsymbol {
    QString nr;        // the parameter number; empty for the fixed symbols
    QString anzeige;
    QString einfuegen;
};

// A parameter of the article as the symbol list offers it.
struct FormelParameter {
    int nr = 0;
    QString bez;
    QString kbez;
};

// The article's parameters when it has any (short name, else "MG(<nr>)"); otherwise width,
// height and depth and the captions of the six free parameters that are not empty ("P1".."P6").
std::vector<Formelsymbol> formelsymbole(const std::vector<FormelParameter>& parameter, const QStringList& paramCaptions);

// The five functions: shown name and inserted text.
const std::vector<Formelsymbol>& formelfunktionen();

// The legend of the area-formula editor.
const QStringList& flaechenLegende();

// What the area-formula editor hands back in place of a formula when it was left untouched.
inline const QString kUnveraendert = QStringLiteral("##");

}  // namespace mivo::articles::pages
