#include "time/project/Projekttag.h"

#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"
#include "time/Modellabfrage.h"
#include "time/Zeittext.h"
#include "time/bookings/Buchungszugriff.h"
#include "time/day/Tagesrechnung.h"
#include "time/project/Werte.h"

#include <QSqlQuery>
#include <cmath>

namespace mivo::time::project {

namespace A = mivo::fields::arbeitszeitist;
namespace I = mivo::fields::istzeit;
namespace P = mivo::fields::person;
namespace G = mivo::fields::stugrp;
namespace K = mivo::fields::kostst;
using bookings::lebt;
using bookings::n;

double tagesstunden(const QString& von, const QString& bis, double pause) {
    const auto v = uhrzeit(von), b = uhrzeit(bis);
    if (!v || !b)
        return 0;
    int sekunden = v->secsTo(*b);
    if (*b < *v)
        sekunden += 24 * 3600;
    return runden2(sekunden / 3600.0 - pause);
}

double zeilenstunden(const QDateTime& beginn, const QDateTime& ende, double pause) {
    if (!beginn.isValid() || !ende.isValid())
        return 0;
    const double minuten = std::round(beginn.secsTo(ende) / 60.0);
    return runden2(runden2(minuten / 60.0) - pause);
}

int artNachKostenart(int kosTyp, int bisher) {
    switch (kosTyp) {
    case 2: return 9;
    case 4: return 10;
    case 6: return 11;
    case 7: return 12;
    case 8: return 13;
    case 3: return 14;
    case 5: return 15;
    default: return bisher;
    }
}

Stempel stempelzeiten(db::Database& db, qint64 person, const QDate& tag) {
    Stempel st;
    const QString sql = db::sqlText(u"SELECT {}, {}, {} FROM {} WHERE {} = ? AND {} IN (7, 8) AND {} >= ? AND {} < ?", I::ist_nart,
                                    I::ist_ddatum, I::ist_derst, I::kTable, I::ist_nperid, I::ist_nart, I::ist_ddatum, I::ist_ddatum) +
                        lebt(db);
    QSqlQuery q = db.exec(sql, {person, stempel(tag), stempel(tag.addDays(2))});
    struct Buchung {
        int art;
        QDateTime zeit, erstellt;
    };
    std::vector<Buchung> alle;
    while (q.next())
        alle.push_back({q.value(0).toInt(), zeitpunkt(q.value(1)), zeitpunkt(q.value(2))});
    for (const Buchung& b : alle)
        if (b.art == 7 && b.zeit.date() == tag && b.erstellt.isValid() && (!st.kommt.isValid() || b.erstellt < st.kommt))
            st.kommt = b.erstellt;
    if (!st.kommt.isValid())
        return st;
    for (const QDate& d : {tag, tag.addDays(1)}) {
        for (const Buchung& b : alle)
            if (b.art == 8 && b.zeit.date() == d && b.erstellt.isValid() && (d != tag || b.zeit > st.kommt) &&
                (!st.geht.isValid() || b.erstellt > st.geht))
                st.geht = b.erstellt;
        if (st.geht.isValid())
            break;
    }
    return st;
}

Tagesvorgabe tagesvorgabe(db::Database& db, qint64 person, const QDate& tag) {
    Modellabfrage abfrage(db);
    const Tagesmodell m = abfrage.wotag(tag, {}, person);
    Tagesvorgabe v;
    if (m.art == 0)
        return v;
    const day::Modellvorgabe mv = day::modellvorgabe(m);
    v.arbeitstag = true;
    v.von = mv.von;
    v.bis = mv.bis;
    v.pause = mv.pause;
    v.soll = m.zeile().stunden;
    return v;
}

Projekttag::Projekttag(db::DataSession& session) : s_(session) {}

QString Projekttag::tagAlias() { return n(A::kTable); }
QString Projekttag::zeilenAlias() { return QStringLiteral("projektzeilen"); }

Projekttag::Oeffnung Projekttag::oeffnen(qint64 nid, const QDate& datumIn, qint64 person) {
    db::Database& db = s_.database();
    if (nid > 0) {
        tag_ = &s_.openTable(n(A::kTable), tagAlias(), db::OpenSpec::byKey(n(A::azi_nid), nid));
        if (!tag_->first())
            return Oeffnung::NichtGefunden;
        const Tagesvorgabe v = tagesvorgabe(db, this->person(), datum());
        soll_ = v.arbeitstag ? v.soll : 0;
    } else {
        const QDate d = datumIn.isValid() ? datumIn : QDate::currentDate();
        tag_ = &s_.openTable(n(A::kTable), tagAlias(), db::OpenSpec::none());
        const bool vorhanden =
            db.scalar(db::sqlText(u"SELECT COUNT(*) FROM {} WHERE {} = ? AND {} = ?", A::kTable, A::azi_nperid, A::azi_ddatum) + lebt(db),
                      {person, d})
                .toLongLong() > 0;
        tag_->appendWithDefaults();
        tag_->setValue(n(A::azi_nperid), person);
        if (!vorhanden) {
            const Tagesvorgabe v = tagesvorgabe(db, person, d);
            tag_->setValue(n(A::azi_ddatum), d);
            tag_->setValue(n(A::azi_cvon), v.von);
            tag_->setValue(n(A::azi_cbis), v.bis);
            tag_->setValue(n(A::azi_npause), v.pause);
            soll_ = v.soll;
        }
    }
    db::OpenSpec spec;
    spec.where = db::sqlText(u"{} = ? AND {} NOT IN (7, 8)", I::ist_naziid, I::ist_nart);
    spec.params = {tag_->id()};
    spec.order = n(I::ist_nid);
    zeilen_ = &s_.openTable(n(I::kTable), zeilenAlias(), spec);
    zeilen_->first();
    auffrischen();
    return Oeffnung::Geoeffnet;
}

qint64 Projekttag::person() const { return tag_->value(n(A::azi_nperid)).toInt(); }
QDate Projekttag::datum() const { return tag_->value(n(A::azi_ddatum)).toDate(); }

double Projekttag::stunden() const {
    return tagesstunden(tag_->value(n(A::azi_cvon)).toString(), tag_->value(n(A::azi_cbis)).toString(),
                        tag_->value(n(A::azi_npause)).toDouble());
}

std::vector<int> Projekttag::sichtbareZeilen() const {
    std::vector<int> out;
    for (int r = 0; r < zeilen_->rowCount(); ++r)
        if (zeilen_->isVisible(r))
            out.push_back(r);
    return out;
}

double Projekttag::ist() const {
    const int feld = zeilen_->fieldIndex(n(I::ist_nte));
    double summe = 0;
    for (int r : sichtbareZeilen())
        summe += zeilen_->value(r, feld).toDouble();
    return runden2(summe);
}

void Projekttag::auffrischen() {
    tag_->setValue(n(A::azi_nstd), stunden());
    tag_->setValue(n(A::azi_nstueber), runden2(ist() - soll_));
}

bool Projekttag::datumSetzen(const QDate& neu) {
    db::Database& db = s_.database();
    if (neu.isValid() &&
        db.scalar(db::sqlText(u"SELECT COUNT(*) FROM {} WHERE {} = ? AND {} = ? AND {} <> ?", A::kTable, A::azi_nperid, A::azi_ddatum,
                              A::azi_nid) +
                      lebt(db),
                  {person(), neu, tag_->id()})
                .toLongLong() > 0)
        return false;
    if (neu == datum())
        return true;
    tag_->setValue(n(A::azi_ddatum), neu);
    if (neu.isValid()) {
        const Tagesvorgabe v = tagesvorgabe(db, person(), neu);
        if (v.arbeitstag) {
            tag_->setValue(n(A::azi_cvon), v.von);
            tag_->setValue(n(A::azi_cbis), v.bis);
            tag_->setValue(n(A::azi_npause), v.pause);
            soll_ = v.soll;
        }
    }
    auffrischen();
    return true;
}

void Projekttag::hinzufuegen() {
    const int nte = zeilen_->fieldIndex(n(I::ist_nte)), kos = zeilen_->fieldIndex(n(I::ist_nkosid));
    for (int r : sichtbareZeilen())
        if (zeilen_->value(r, nte).toDouble() == 0 && zeilen_->value(r, kos).toInt() == 0) {
            zeilen_->go(r);
            return;
        }
    db::Database& db = s_.database();
    const qint64 gruppe =
        db.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", P::per_ngrpid, P::kTable, P::per_nid) + lebt(db), {person()}).toLongLong();
    QSqlQuery k = db.exec(db::sqlText(u"SELECT {} FROM {} WHERE {} = 1", K::kos_nid, K::kTable, K::kos_ntyp) + lebt(db));
    QList<qint64> kostenstellen;
    while (k.next() && kostenstellen.size() < 2)
        kostenstellen << k.value(0).toLongLong();
    const QDateTime tagBeginn(datum(), QTime(0, 0));
    zeilen_->appendWithDefaults();
    zeilen_->setValue(n(I::ist_naziid), tag_->id());
    zeilen_->setValue(n(I::ist_nperid), person());
    zeilen_->setValue(n(I::ist_nart), 0);
    zeilen_->setValue(n(I::ist_ddatum), tagBeginn);
    zeilen_->setValue(n(I::ist_tbeginn), tagBeginn);
    zeilen_->setValue(n(I::ist_derst), s_.serverTime());
    zeilen_->setValue(n(I::ist_ngrpid), gruppe);
    if (kostenstellen.size() == 1)
        zeilen_->setValue(n(I::ist_nkosid), kostenstellen.front());
}

void Projekttag::zeileLoeschen() {
    if (zeilen_->eof() || zeilen_->isDeleted())
        return;
    zeilen_->markDeleted();
    zeilen_->first();
    auffrischen();
}

void Projekttag::kostenartGewaehlt() {
    if (zeilen_->eof())
        return;
    db::Database& db = s_.database();
    QSqlQuery q = db.exec(db::sqlText(u"SELECT g.{}, k.{} FROM {} g LEFT JOIN {} k ON k.{} = g.{} WHERE g.{} = ? AND g.\"row_deleted\" = ",
                                      G::grp_nkosid, K::kos_ntyp, G::kTable, K::kTable, K::kos_nid, G::grp_nkosid, G::grp_nid) +
                              db.falseLiteral(),
                          {zeilen_->value(n(I::ist_ngrpid)).toInt()});
    if (!q.next())
        return;
    zeilen_->setValue(n(I::ist_nkosid), q.value(0).toLongLong());
    zeilen_->setValue(n(I::ist_nart), artNachKostenart(q.value(1).toInt(), int(zeilen_->value(n(I::ist_nart)).toInt())));
}

void Projekttag::zeilenzeitGeaendert() {
    if (zeilen_->eof())
        return;
    zeilen_->setValue(n(I::ist_nte), zeilenstunden(zeilen_->value(n(I::ist_tbeginn)).toDateTime(),
                                                   zeilen_->value(n(I::ist_ddatum)).toDateTime(),
                                                   zeilen_->value(n(I::ist_npause)).toDouble()));
    auffrischen();
}

bool Projekttag::vorSpeichern(const Projekttagfragen& fragen) {
    auffrischen();
    const QDate d = datum();
    if (d.isValid() && Modellabfrage(s_.database()).istFeiertag(d) && fragen.feiertag && !fragen.feiertag())
        return false;
    if (d.isValid() && d.dayOfWeek() >= 6 && fragen.wochenende && !fragen.wochenende())
        return false;
    if (std::abs(ist() - stunden()) > 0.001 && fragen.abweichung && !fragen.abweichung())
        return false;
    const int art = zeilen_->fieldIndex(n(I::ist_nart));
    const int zeit = zeilen_->fieldIndex(n(I::ist_ddatum));
    const int pers = zeilen_->fieldIndex(n(I::ist_nperid));
    for (int r : sichtbareZeilen()) {
        const int k = int(zeilen_->value(r, art).toInt());
        if (k != 0 && k != 9 && k != 10 && k != 11)
            continue;
        zeilen_->setValue(r, zeit, QDateTime(d, QTime(0, 0)));
        zeilen_->setValue(r, pers, person());
    }
    return true;
}

}  // namespace mivo::time::project
