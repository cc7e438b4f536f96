#pragma once

#include <QString>
#include <QtGlobal>

#include <functional>

namespace mivo::office::projects {

// What the opening of a project reaches above this library, registered once at start. An
// empty entry is "nicht verfügbar": the step it serves writes nothing.
struct ProjektDienste {
    // The navigator as picker of customers (addresses, type 1, customer folders) for a new
    // project whose number holds the customer number: the chosen address, 0 or less when none.
    std::function<qint64()> kundeWaehlen;
    // The navigator's key of projects (its registry row of kind 777); empty when not known.
    std::function<QString()> projektSchluessel;
};

void setProjektDienste(ProjektDienste dienste);
const ProjektDienste& projektDienste();

}  // namespace mivo::office::projects
