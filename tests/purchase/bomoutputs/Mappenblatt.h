#pragma once

#include "articles/import/Arbeitsblatt.h"

#include <QString>
#include <QStringList>
#include <map>

namespace mivo::test {

// The first sheet as rows of texts by the sheet's row number (from 1), columns from 0.
inline std::map<int, QStringList> lesen(const QString& datei) {
    const auto b = articles::leseXlsx(datei);
    std::map<int, QStringList> zeilen;
    if (!b.blatt)
        return zeilen;
    for (int i = 0; i < b.blatt->zeilenAnzahl(); ++i) {
        QStringList z;
        for (int c = 0; c < b.blatt->spaltenAnzahl(); ++c)
            z << b.blatt->text(i, c);
        zeilen[b.blatt->zeilenNummer(i) + 1] = z;
    }
    return zeilen;
}

}  // namespace mivo::test
