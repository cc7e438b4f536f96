#include "articles/import/Kopfzeile.h"

#include <QStringList>

namespace mivo::articles {

Spalte spalteFuer(const QString& roh) {
    const QString k = roh.trimmed();
    auto eins = [&k](std::initializer_list<const char16_t*> texte) {
        for (const char16_t* t : texte)
            if (k == QStringView(t))
                return true;
        return false;
    };
    auto enthaelt = [&k](const char16_t* t) { return k.contains(QStringView(t), Qt::CaseInsensitive); };
    if (eins({u"Matchcode"})) return Spalte::Matchcode;
    if (eins({u"Artikel", u"Artikelnummer", u"Artikel Nr.", u"Artikel-Nr"})) return Spalte::Nummer;
    if (eins({u"Bestell-Nr."})) return Spalte::BestellNummer;
    if (eins({u"Bezeichnung1"})) return Spalte::Bezeichnung1;
    if (eins({u"Beschreibung", u"Kurzbezeichnung"})) return Spalte::Bezeichnung1UndMatchcode;
    if (eins({u"Bezeichnung2"})) return Spalte::Bezeichnung2;
    if (eins({u"Dimensionstext"})) return Spalte::Bezeichnung3;
    if (enthaelt(u"Rabatt")) return Spalte::Rabatt;
    if (enthaelt(u"Werkstoff")) return Spalte::Werkstoff;
    if (eins({u"Länge"})) return Spalte::Laenge;
    if (eins({u"Breite"})) return Spalte::Breite;
    if (eins({u"Stärke"})) return Spalte::Staerke;
    if (eins({u"Außen"})) return Spalte::Aussen;
    if (eins({u"Din_gewicht"})) return Spalte::Handelsgewicht;
    if (eins({u"Erlöscode"})) return Spalte::Erloescode;
    if (eins({u"Verkaufspreis1", u"VerkaufsPreis"})) return Spalte::Verkaufspreis;
    if (eins({u"Verkaufspreis2"})) return Spalte::Verkaufspreis2;
    if (eins({u"LetzterEK", u"Händlerpreis", u"EK-Preis", u"Einkaufspreis", u"Preis 1"})) return Spalte::Einkaufspreis;
    if (eins({u"Verkaufspreis Lieferant"})) return Spalte::Listenpreis;
    if (eins({u"Gewicht", u"Gewicht kg", u"Handelsgewicht"})) return Spalte::Gewicht;
    if (eins({u"m²", u"qm"})) return Spalte::Flaeche;
    if (eins({u"Gewicht per"})) return Spalte::Gewichtsart;
    if (eins({u"Mengeneinheit2"})) return Spalte::Preiseinheit;
    if (eins({u"Einheit", u"Mengeneinheit"})) return Spalte::Mengeneinheit;
    if (enthaelt(u"Preisgruppe")) return Spalte::Preisgruppe;
    if (enthaelt(u"Zeichnung")) return Spalte::Zeichnung;
    return Spalte::Keine;
}

int gewichtsartAus(const QString& text) {
    static const QStringList arten{QStringLiteral("gewicht per stück"), QStringLiteral("gewicht per lfdm"),
                                   QStringLiteral("gewicht per qm"), QStringLiteral("spez. gewicht")};
    return int(arten.indexOf(text.trimmed().toLower())) + 1;
}

}  // namespace mivo::articles
