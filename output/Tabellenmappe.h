#pragma once

#include <QDate>
#include <QString>

#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace mivo::output {

// A cell range, rows and columns counted from 0, both ends inclusive.
struct Bereich {
    int zeile1 = 0, spalte1 = 0, zeile2 = 0, spalte2 = 0;
};

// How a cell looks; cells of equal look share one style of the file.
struct Zellformat {
    enum class Linie { Keine, Duenn, Dick, Doppelt };
    enum class Ausrichtung { Standard, Links, Mitte, Rechts };
    bool fett = false;
    bool kursiv = false;
    bool unterstrichen = false;
    double groesse = 0;              // points; 0: the default
    std::optional<quint32> fuellung; // RGB
    QString zahlformat;              // e.g. "0.00"; dates default to "dd.mm.yyyy"
    Ausrichtung ausrichtung = Ausrichtung::Standard;
    Linie links = Linie::Keine, oben = Linie::Keine, rechts = Linie::Keine, unten = Linie::Keine;
    bool operator==(const Zellformat&) const = default;
};

// One sheet of a several-sheet workbook with fills, borders, number formats, page setup and
// frozen panes.
class Tabellenblatt {
public:
    explicit Tabellenblatt(QString name) : name_(std::move(name)) {}
    const QString& name() const { return name_; }

    void text(int zeile, int spalte, const QString& text);
    void zahl(int zeile, int spalte, double wert);
    void datum(int zeile, int spalte, const QDate& datum);
    // `formel` in A1 notation without "="; `wert` stands until the spreadsheet recalculates.
    void formel(int zeile, int spalte, const QString& formel, double wert);

    void fett(const Bereich& b, bool an = true);
    void kursiv(const Bereich& b, bool an = true);
    void unterstrichen(const Bereich& b, bool an = true);
    void schriftgroesse(const Bereich& b, double punkte);
    void fuellen(const Bereich& b, quint32 rgb);
    void zahlformat(const Bereich& b, const QString& format);
    void ausrichten(const Bereich& b, Zellformat::Ausrichtung a);
    // Border styles: 5 the bottom line only; 1 the frame; 0 the frame and inner verticals; 4 the
    // frame and the whole grid; 2 the frame with a double bottom; 6 the left line only. Thin, or
    // thick when `dick`.
    void rahmen(const Bereich& b, int stil, bool dick = false);
    // Columns from..to as wide as their widest content.
    void breiteAnpassen(int von, int bis);
    // A column's width in characters.
    void breite(int spalte, double zeichen) { breiten_[spalte] = zeichen; }

    void kopfzeileRechts(const QString& text) { kopfRechts_ = text; }
    void querformat(bool an = true) { quer_ = an; }
    void aufEineSeite(bool an = true) { eineSeite_ = an; }
    void fixieren(int zeilen, int spalten) { fixZeilen_ = zeilen, fixSpalten_ = spalten; }

    // For callers and tests: the cell's text, number and look as written.
    struct Zelle {
        enum class Art { Leer, Text, Zahl, Formel } art = Art::Leer;
        QString text;
        double wert = 0;
        bool istDatum = false;
        Zellformat format;
    };
    const Zelle* zelle(int zeile, int spalte) const;

private:
    friend class Tabellenmappe;
    Zelle& an(int zeile, int spalte) { return zellen_[zeile][spalte]; }
    template <typename F>
    void jede(const Bereich& b, F&& f) {
        for (int z = b.zeile1; z <= b.zeile2; ++z)
            for (int s = b.spalte1; s <= b.spalte2; ++s)
                f(an(z, s), z, s);
    }
    QString name_;
    std::map<int, std::map<int, Zelle>> zellen_;
    std::map<int, double> breiten_;
    QString kopfRechts_;
    bool quer_ = false, eineSeite_ = false;
    int fixZeilen_ = 0, fixSpalten_ = 0;
};

// A chart sheet with one clustered column chart over cells of a worksheet of the same
// workbook: one series in a column, its name in the cell above, categories beside it; no
// legend. The values are cached as given, so the chart shows before the file recalculates.
struct Saeulendiagramm {
    QString titel;
    QString wertachse;      // title of the value axis; the category axis has none
    QString blatt;          // the worksheet the ranges lie on
    Bereich reihenname;     // one cell
    Bereich werte, kategorien;
    QString name;           // cached series name
    std::vector<double> zahlen;
    std::vector<QString> texte;
    quint32 saeulen = 0x4F81BD;           // one solid colour, no shadow
    quint32 rand = 0x808080;              // thin border of the plot area
    quint32 verlaufVon = 0xFFFFFF, verlaufBis = 0xDCE6F2;  // the plot area's two-colour gradient
};

// A workbook of several sheets written as XLSX. The file opens with automatic calculation,
// so formulas show their results in any spreadsheet program.
class Tabellenmappe {
public:
    // A new sheet in front of the others (as the spreadsheet inserts before the active one).
    // The name is cut to 31 characters and cleared of characters a sheet name cannot hold; a
    // name already taken gets " (2)", " (3)", ...
    Tabellenblatt& blattVorne(const QString& name);
    Tabellenblatt& blattHinten(const QString& name);
    // A chart sheet after the worksheets.
    void diagrammHinten(const QString& name, Saeulendiagramm diagramm);
    int blattanzahl() const { return int(blaetter_.size()); }
    Tabellenblatt& blatt(int i) { return *blaetter_[std::size_t(i)]; }

    // False with the German reason when the file cannot be written; nothing half-written is
    // left: the file is written beside and renamed into place.
    bool schreiben(const QString& datei, QString& fehler) const;

private:
    QString freierName(const QString& name) const;
    std::vector<std::unique_ptr<Tabellenblatt>> blaetter_;
    std::vector<std::pair<QString, Saeulendiagramm>> diagramme_;
};

}  // namespace mivo::output
