#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <optional>
#include <vector>

namespace mivo::db {
class Database;
}
namespace mivo::navigator::lists {
class ResultSet;
}

namespace mivo::navigator::views {

// One entry of a calendar day: a task or appointment of the list, or a birthday (negative id:
// the negated address id).
struct KalenderEintrag {
    qint64 id = 0;
    QString zeit;          // hh:mm
    QDate beginn;
    QDateTime ende;
    QString betreff;
    bool erledigt = false;
    bool ganztags = false;
    QString kurz, name;    // the person in charge
    qint64 besitzer = 0;   // the owner (user id)
    int art = 0;           // task kind; 2 is an absence entry
    std::optional<unsigned> farbe;  // the marking's RGB colour
    bool privat = false;
    qint64 privatNutzer = 0;
    // The pictures of the folders it is filed in: picture file and folder text.
    std::vector<std::pair<QString, QString>> bilder;
};

// Whether the list can be drawn: it needs the start-time column.
bool kalenderTauglich(const lists::ResultSet& rows);
// The list's entries; the private flags and the person in charge are read from the tasks by id
// (one query per 500 ids), missing rows give false, 0 and empty texts; the folder pictures
// from the filings of the list's folder type `ordnerTyp`.
std::vector<KalenderEintrag> listenEintraege(db::Database& db, const lists::ResultSet& rows, int ordnerTyp);

struct Geburtstag {
    qint64 adresse = 0;
    QString vorname, name;
    QDate datum;
};
// The birthdays of every address whose birthday is set, without persons marked as left.
std::vector<Geburtstag> geburtstage(db::Database& db);

// The entries of one day: the list's entries that touch it (spanning entries on each of their
// days) ordered by time, all-day entries first, then the birthdays of the day. A birthday on
// 29 February shows on the 28th in other years.
std::vector<KalenderEintrag> tagesEintraege(const std::vector<KalenderEintrag>& alle, const std::vector<Geburtstag>& geburtstage,
                                            const QDate& tag);

// The private rule: with private entries hidden another user's private entry is left out;
// shown, a private entry reads "Privat".
bool ausgeblendet(const KalenderEintrag& e, bool privateAusblenden, qint64 benutzer);
QString sichtbarerBetreff(const KalenderEintrag& e, bool privateAusblenden);

}  // namespace mivo::navigator::views
