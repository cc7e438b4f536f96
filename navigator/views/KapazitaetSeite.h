#pragma once

#include "navigator/views/KapazitaetDaten.h"
#include "navigator/views/KapazitaetFalten.h"

#include <QHash>
#include <QString>
#include <optional>

namespace mivo::navigator::views {

// Fills `<<name>>` placeholders with the values of that name in one pass over the template:
// a value is never read as a template again, and a placeholder without a value stays as it
// stands; nothing in a template is run.
QString vorlageFuellen(const QString& vorlage, const QHash<QString, QString>& werte);

// The widths of a group's bar, in pixels: consumed (green), over capacity (red), planned rest
// (blue) and free capacity (grey).
struct Balken {
    int gruen = 0, rot = 0, blau = 0, grau = 0;
};
Balken balken(double soll, double ist, double geplant, double faktor);
QString balkenHtml(const Balken& b);

// The capacity overview of the week from the line template and the page template; none
// without a line template or without groups (no lines), none without a page template.
std::optional<QString> kapazitaetsseite(const Kapazitaetswoche& woche, const Kapazitaetsfalten& falten,
                                        const std::optional<QString>& zeilenVorlage, const std::optional<QString>& seitenVorlage);

// The shipped templates' folder: "html/kapazität" in the program folder.
QString kapazitaetsvorlagen(const QString& programmordner);
std::optional<QString> vorlageLesen(const QString& datei);
// Copies the template folder's files into the temporary folder (so that the pictures beside
// the templates are found) and writes the page there as the page template's name; the page's
// path, or none when it cannot be written.
std::optional<QString> seiteAblegen(const QString& vorlagenordner, const QString& tempordner, const QString& html);

}  // namespace mivo::navigator::views
