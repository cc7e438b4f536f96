#pragma once

#include <QString>
#include <functional>
#include <optional>

namespace mivo::articles::bom {

// The parts-list imports of three customer installations on the tree page, recognised by the
// beginning of the firm login. An installation registers its import; none is shipped.
struct Firmenimporte {
    std::function<void(const QString& datei)> stkwisbek;                    // the file's items into the bill
    std::function<void(const QString& datei, qint64 artikel)> pemdalnord;   // the file's items into the article's bill
    std::function<void(const QString& datei)> pemdalartikel;                // articles from the file
};
void setFirmenimporte(Firmenimporte importe);
const Firmenimporte& firmenimporte();

// Which of them a firm login asks for.
enum class Firmenimport { Wisbek, Pemdalnord, Pemdalartikel };
std::optional<Firmenimport> firmenimportFuer(const QString& firmalogin);

// Runs the customer import of the firm login, or says that it is not available and imports
// nothing. True when the page rebuilds the tree afterwards (the first two).
bool firmenimportAusfuehren(Firmenimport welcher, const QString& datei, qint64 artikel);

}  // namespace mivo::articles::bom
