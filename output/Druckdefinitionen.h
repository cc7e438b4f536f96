#pragma once

#include <QString>
#include <vector>

namespace mivo::output {

// One row of the shipped table menu/ausdrucke.csv (format in its header).
struct Standarddefinition {
    qint64 nid = 0;
    int status = 0;
    QString text;
    QString befehl;
    int pos = 0;
    int status2 = 0;
    int status3 = 0;
    QString crep;     // one report file per line
    QString csystem;  // one character per edition, "1" = offered
    int nart = 0;
    bool lnowerid = false;

    // Offered in the edition `nsystem` (0..3).
    bool inEdition(int nsystem) const;
};

// Reads the table; a bad line throws std::runtime_error naming the source and the line.
std::vector<Standarddefinition> parseStandarddefinitionen(const QString& text, const QString& sourceName);
std::vector<Standarddefinition> ladeStandarddefinitionen(const QString& file);

// The file beside the program (menu/ausdrucke.csv under the program folder).
QString standarddefinitionenDatei();
// The definitions the list offers: set at start (or by a test); until then read once from
// standarddefinitionenDatei(), a bad table giving none.
const std::vector<Standarddefinition>& standarddefinitionen();
void setzeStandarddefinitionen(std::vector<Standarddefinition> rows);
const Standarddefinition* standarddefinition(qint64 nid);

}  // namespace mivo::output
