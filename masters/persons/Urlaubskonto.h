#pragma once

#include <QDate>
#include <vector>

namespace mivo::db {
class DataSession;
}

namespace mivo::masters::persons {

// One line of the vacation grid: the December row of year Jahr - 1 of `zeitübertrag`.
struct Urlaubszeile {
    int jahr = 0;
    double resturlaub = 0;
    double anspruch = 0;
    double genommen = 0;
    double ausbezahlt = 0;
    qint64 ztuId = 0;
    double gesamt() const { return resturlaub + anspruch; }
    double rest() const { return resturlaub + anspruch - genommen - ausbezahlt; }
};

// Last year's December row in the buffered carry-overs (cursor kUebertraege, opened here).
void dezemberzeileSichern(db::DataSession& session, qint64 person, const QDate& heute);

// The grid from the buffered December rows, the paid-out days of every row and the vacation
// bookings counted by the model's normal hours of each day. An empty entitlement shows the
// person's default `per_njurlaub`.
std::vector<Urlaubszeile> urlaubskonto(db::DataSession& session, qint64 person, double vorgabe);

// The grid's lines into the buffered rows: Resturlaub, Anspruch and Jahr - 1.
void urlaubZurueckschreiben(db::DataSession& session, const std::vector<Urlaubszeile>& grid);

// "Neu": the December row of the year after the latest (this year without any), in the
// buffer; saved with the form. Returns the row's ztu_njahr.
int urlaubNeu(db::DataSession& session, qint64 person, const QDate& heute);
// "Löschen": the row marked deleted in the buffer; saved with the form.
void urlaubLoeschen(db::DataSession& session, qint64 ztuId);

}  // namespace mivo::masters::persons
