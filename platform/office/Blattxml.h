#pragma once

#include <QString>
#include <QXmlStreamAttributes>
#include <QXmlStreamReader>

#include <initializer_list>

// Small readers of spreadsheet XML shared by everything that reads or rewrites a sheet.
namespace mivo::officedatei {

// Which elements carry a cell's visible text.
enum class Textteile {
    NurTexte,       // only <t>; other elements inside a text leave it open
    TexteUndWerte,  // <t> and <v>; any other element ends the text
};

// The inner XML of the reader's current element, as it stands; the reader ends on its end tag.
QString innerXml(QXmlStreamReader& r);

// The text a piece of cell or shared-text XML shows.
QString texteIn(const QString& xml, Textteile teile);

// The attributes without those named.
QXmlStreamAttributes ohne(const QXmlStreamAttributes& a, std::initializer_list<const char*> namen);

}  // namespace mivo::officedatei
