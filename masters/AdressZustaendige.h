#pragma once

#include <QString>
#include <QStringList>

namespace mivo::masters {

// The responsible users' short codes as `adr_czuständig` holds them: comma-separated, at most
// `breite` characters. Only whole codes are kept, in the picker's order; the codes that no
// longer fit are left out and named.
struct Zustaendige {
    QString codes;
    QStringList weggelassen;
};
Zustaendige zustaendigeKuerzen(const QString& cseluser, int breite = 30);

}  // namespace mivo::masters
