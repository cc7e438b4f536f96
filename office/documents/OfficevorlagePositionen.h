#pragma once

#include "platform/office/Paket.h"

#include <QString>
#include <vector>

// The positions table of a word-processor letter: the worksheet embedded first in the document
// gets one block of rows per position (its text wrapped at 42 characters in column 1, quantity,
// unit price and line total in columns 2 to 4), then the VAT and gross rows.
namespace mivo::office::documents {

struct Briefposition {
    QString text;
    double menge = 0;
    double preis = 0;
};

// The text of a position as its lines in the table: at most 42 characters each, broken between words.
QStringList positionsZeilen(const QString& text);

// False with a German message when the embedded worksheet cannot be read; true without a
// worksheet (nothing to fill). Positions beyond row 13 push the VAT rows down instead of
// overwriting them.
bool positionenEintragen(officefile::Paket& dokument, const std::vector<Briefposition>& positionen, double mwstSatz,
                         QString& fehler);

}  // namespace mivo::office::documents
