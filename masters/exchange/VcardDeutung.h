#pragma once

// What a card says about an address: its properties mapped onto the address fields and the
// kinds of its number list, without touching a database.
#include "masters/exchange/VcardLeser.h"

#include <QDate>
#include <QStringList>

#include <array>
#include <optional>
#include <utility>

namespace mivo::masters::exchange {

// The kinds of the address's number list (kom_nart).
enum VcardArt : int { ArtGeschaeftlich = 1, ArtPrivat = 2, ArtFax = 3, ArtMobil = 4, ArtEmail = 5, ArtWeb = 6 };

// The address fields taking the components of N (family, given, additional names, prefix,
// suffix) and of ORG (name, unit), in order; the writer writes them so too.
const std::array<const char*, 5>& vcardNameFelder();
const std::array<const char*, 2>& vcardFirmaFelder();
// ADR: post office box, extended address, street, locality, region, postal code, country;
// nullptr for a component the address has no field for.
const std::array<const char*, 7>& vcardAnschriftFelder();

// The kind a TEL, EMAIL or URL stands for, 0 for other properties. A fax is the fax, at work or
// at home; a cell phone or pager the mobile; a home phone the private one; any other phone
// (work, voice, none given: voice is the grammar's default) the business one.
int vcardArt(const VcardEigenschaft& e);

struct VcardNummer {
    int art = 0;
    QString wert;
};

struct VcardAnschrift {
    QString strasse, ort, plz, land;
    bool privat = false;  // HOME without WORK
    bool operator==(const VcardAnschrift& o) const {
        return strasse == o.strasse && ort == o.ort && plz == o.plz && land == o.land;
    }
};

struct VcardInhalt {
    std::vector<std::pair<const char*, QString>> felder;  // from N, FN, ORG, TITLE; a later line wins
    std::optional<QDate> geburtstag;
    std::vector<VcardNummer> nummern;          // per kind the preferred first, else in the card's order
    std::vector<VcardAnschrift> anschriften;  // the one the address takes first, then the other distinct ones
    std::optional<QString> notiz;
    std::optional<QByteArray> foto;
    QString fotoEndung = QStringLiteral("JPG");
    QString fehler;  // why the card is not taken (a photo that is not Base64)
};

VcardInhalt vcardDeuten(const VcardKarte& karte);

// A text value with its escapes undone (\\ \; \, and \n as a line break).
QString vcardOhneEscape(const QString& wert);
// The components of a structured value (N, ORG, ADR) at each ";" not escaped, each decoded,
// unescaped and trimmed.
QStringList vcardKomponenten(const VcardKarte& karte, const VcardEigenschaft& e);

}  // namespace mivo::masters::exchange
