#pragma once

#include <QSet>
#include <QString>
#include <optional>
#include <utility>

namespace mivo::navigator::views {

// Which lines of the capacity overview are open (`akapa`, `akapa2`): groups 1 to 100 and pairs
// of group and person, all closed at first, kept while the navigator lives. A group outside
// 1 to 100 cannot be opened and counts as closed.
class Kapazitaetsfalten {
public:
    void kapadetails(qint64 gruppe);
    void kapadetails2(qint64 gruppe, qint64 person);
    bool offen(qint64 gruppe) const;
    bool offen(qint64 gruppe, qint64 person) const;

private:
    QSet<qint64> gruppen_;
    QSet<std::pair<qint64, qint64>> paare_;
};

// A page link's action after "Tessavorn:" (leading blanks ignored): the method or form name
// and its decimal numbers in brackets, nothing else. The capacity page writes these three.
struct Seitenaktion {
    enum Art { Gruppe, Werker, Position } art = Gruppe;
    qint64 a = 0, b = 0;
};
QString gruppenLink(qint64 gruppe);
QString werkerLink(qint64 gruppe, qint64 person);
QString positionsLink(qint64 position);
std::optional<Seitenaktion> seitenaktion(const QString& ziel);

}  // namespace mivo::navigator::views
