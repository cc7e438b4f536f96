#pragma once

#include <QString>

namespace mivo::purchase::orderbom {

// The navigator's type code of order bills of material.
inline constexpr int kTypStueckliste = 9500;
// The dispatch code of parts flame-cut in house: the row with id 8, code "S".
inline constexpr qint64 kDispoGebrannt = 8;
inline const QString kDispoBrennen = QStringLiteral("S");

// What `erstellen` makes: the purchase kinds 10 and 11 and the sales kinds of burn documents.
inline constexpr int kMaterialanforderung = 112;  // purchase kind 10
inline constexpr int kMaterialanfrage = 119;      // purchase kind 11
inline constexpr int kBrennanfrage = 665;         // sales kind 665
inline constexpr int kBrennauftrag = 666;         // sales kind 666

// The six pictures of the state columns; the value's number is the picture's ("image1" ...).
enum class Zustand { Leer = 1, Rot = 2, Orange = 3, Gruen = 4, RotOrange = 5, OrangeGruen = 6 };

inline QString bildname(Zustand z) { return QStringLiteral("image") + QString::number(int(z)); }

}  // namespace mivo::purchase::orderbom
