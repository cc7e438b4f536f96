/*
 * Selects article ids from a marked list, packs that list into a QVariant and back, and checks an
 * entered number.
 */
#include "articles/prices/Artikelliste.h"

#include "articles/import/ImportZahl.h"

#include <QSet>
#include <QVariantList>

namespace mivo::articles::prices {

std::vector<qint64> zuBearbeiten(const Artikelliste& liste, bool alle) {
    std::vector<qint64> ids;
    QSet<qint64> gesehen;
    for (const ListenEintrag& e : liste) {
        // An id of 0 and repeats are skipped, and the first occurrence sets the order: with alle,
        // ids 5, 0, 3, 5 give 5, 3.
        if ((alle || e.auswahl) && e.id != 0 && !gesehen.contains(e.id)) {
            gesehen.insert(e.id);
            ids.push_back(e.id);
        }
    }
    return ids;
}

QVariant alsArgument(const Artikelliste& liste) {
    QVariantList paare;
    paare.reserve(qsizetype(liste.size()));
    for (const ListenEintrag& e : liste)
        paare.push_back(QVariantList{e.auswahl, e.id});
    return paare;
}

Artikelliste ausArgument(const QVariant& argument) {
    Artikelliste liste;
    for (const QVariant& v : argument.toList()) {
        const QVariantList paar = v.toList();
        // Entries that are not a pair are dropped, and an argument that is no list gives an empty
        // result.
        if (paar.size() == 2)
            liste.push_back({paar.at(0).toBool(), paar.at(1).toLongLong()});
    }
    return liste;
}

std::optional<db::Decimal> wertLesen(const QString& text, QString& fehler) {
    const std::optional<db::Decimal> wert = zahlAusText(text);
    if (!wert) {
        fehler = QStringLiteral("Bitte geben Sie eine Zahl ein.");
        return std::nullopt;
    }
    const db::Decimal grenze = *db::Decimal::parse(u"99.99");
    // The limits themselves are allowed. The last test rejects a third decimal: 1.50 passes, while
    // 1.505 changes when rescaled to two places.
    if (*wert > grenze || *wert < -grenze || wert->rescaled(2) != *wert) {
        fehler = QStringLiteral("Der Wert muss zwischen -99,99 und 99,99 liegen (höchstens zwei Nachkommastellen).");
        return std::nullopt;
    }
    return wert;
}

QString angepasstMeldung(int anzahl) {
    return QStringLiteral("Es wurden ") + QString::number(anzahl).rightJustified(6, u' ') + QStringLiteral(" Artikel angepasst");
}

}  // namespace mivo::articles::prices
