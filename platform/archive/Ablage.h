#pragma once

#include "platform/archive/Beschreibung.h"

#include <QString>

#include <functional>
#include <optional>

namespace mivo::archive {

struct Ablage {
    QString kopie;         // path of the document copy
    QString beschreibung;  // path of its description
    QString stamm;         // their common name without folder and extension
};

// Files a copy of `quelle` into `ordner` with its description beside it. Attempt 1 keeps the
// source's name, attempt n the stem followed by "_n" and the extension; a name is taken when its
// description or its copy exists or another filing holds it. Several workstations may file into
// one folder at once, so a name is claimed exclusively (its temporary description, created only
// if absent) before anything is written; the copy is made first and the description appears
// last, by renaming, so an archive side collecting pairs never sees a description without its
// document. On failure nothing of this filing stays. `inhalt` gives the description for the
// chosen stem. nullopt with a German reason in `fehler`.
std::optional<Ablage> ablegen(const QString& quelle, const QString& ordner, const std::function<Beschreibung(const QString& stamm)>& inhalt,
                              QString* fehler);

}  // namespace mivo::archive
