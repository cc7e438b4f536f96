#pragma once

#include <QString>
#include <vector>

// The rights catalogue `rechte` that ships with the program: which rights the rights page
// offers for a type code, under which caption.
namespace mivo::masters::properties {

struct KatalogRecht {
    int nid = 0;
    QString bez;
    int stat = 0, stat2 = 0, stat3 = 0;
    QString mstat;  // comma-separated type codes; empty = no restriction
};

class Rechtekatalog {
public:
    // `rechte.csv` in the folder of shipped tables (default `dbf::shippedDataFolder()`); an
    // unreadable file leaves the catalogue empty with `fehler()` set.
    static Rechtekatalog laden(const QString& ordner = {});
    static Rechtekatalog ausText(const QString& text, const QString& quelle);

    // The rights offered on a node of type code `typ`, in catalogue order.
    std::vector<KatalogRecht> angeboten(int typ) const;
    const std::vector<KatalogRecht>& alle() const { return rechte_; }
    const QString& fehler() const { return fehler_; }

private:
    std::vector<KatalogRecht> rechte_;
    QString fehler_;
};

// Loaded once per process from the shipped folder.
const Rechtekatalog& rechtekatalog();

}  // namespace mivo::masters::properties
