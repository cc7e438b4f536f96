#pragma once

#include <QByteArray>
#include <QString>
#include <QXmlStreamAttributes>

#include "platform/office/Blattxml.h"

#include <map>
#include <optional>
#include <utility>
#include <vector>

// One worksheet of an XLSX package as a sparse grid of cells that can be read, written and
// moved down, written back into the sheet's XML with everything outside the cells unchanged.
namespace mivo::officefile {

// The shared texts of a workbook (xl/sharedStrings.xml), in their order.
std::vector<QString> gemeinsameTexte(const QByteArray& xml, Textteile teile = Textteile::TexteUndWerte);

// One run of formatted text in a cell.
struct Textlauf {
    QString text;
    bool fett = false, kursiv = false, unterstrichen = false;
};

class Arbeitsblatt {
public:
    // Rows and columns count from 1. A sheet that is no worksheet XML gives none and a German message.
    static std::optional<Arbeitsblatt> lesen(const QByteArray& xml, const std::vector<QString>& texte, QString& fehler);

    QString text(int zeile, int spalte) const;  // numbers as stored, formulas' last values
    void setText(int zeile, int spalte, const QString& text);
    void setZahl(int zeile, int spalte, double zahl);
    void setReicherText(int zeile, int spalte, const std::vector<Textlauf>& laeufe);
    void leeren(int zeile, int spalte);
    // Rows from `vor` on move down by `anzahl`, with their merged areas.
    void zeilenEinfuegen(int vor, int anzahl);
    // The cells whose text contains `teil`, row by row.
    std::vector<std::pair<int, int>> zellenMit(const QString& teil) const;

    QByteArray schreiben() const;

    static QString spaltenName(int spalte);   // 1 -> "A"
    static int spalteAus(const QString& ref);  // "AB12" -> 28

private:
    struct Zelle {
        QXmlStreamAttributes attribute;  // without r and t
        QString typ;                     // t
        QString inhalt;                  // inner XML as read, kept while the cell is not written
        QString text;
        bool neu = false;
        bool zahl = false;
        std::vector<Textlauf> laeufe;  // formatted text, when set so
    };
    struct Zeile {
        QXmlStreamAttributes attribute;  // without r and spans
        std::map<int, Zelle> zellen;
    };
    QString vorher_, nachher_, ns_;
    std::map<int, Zeile> zeilen_;
};

}  // namespace mivo::officefile
