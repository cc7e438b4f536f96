#pragma once

#include <QString>
#include <QXmlStreamAttributes>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <initializer_list>

// Small readers of spreadsheet XML shared by everything that reads or rewrites a sheet.
namespace mivo::officefile {

// Which elements carry a cell's visible text.
enum class Textteile {
    NurTexte,       // only <t>; other elements inside a text leave it open
    TexteUndWerte,  // <t> and <v>; any other element ends the text
};

// The inner XML of the reader's current element, as it stands; the reader ends on its end tag.
QString innerXml(QXmlStreamReader& r);

// The text a piece of cell or shared-text XML shows.
QString texteIn(const QString& xml, Textteile teile);

// Into a cell's open start tag: the cell as an inline text, white space kept.
void textzelleSchreiben(QXmlStreamWriter& w, const QString& text);

// The attributes without those named.
QXmlStreamAttributes ohne(const QXmlStreamAttributes& a, std::initializer_list<const char*> namen);

}  // namespace mivo::officefile
