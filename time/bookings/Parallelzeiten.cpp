/*
 * Shares elapsed time among the finished bookings of a working day that run in parallel.
 * zeitchecken() reads them into a vector whose index equals the cursor row, works out net hours,
 * lets gruppen() find the overlapping sets and faktor() the share of each member, then writes the
 * differences back and commits them through zeilenSpeichern(). The hours before the split are kept
 * in ist_nte2, from which a booking that has become single gets them back. gruppen() and faktor()
 * work on memory alone and need no database.
 */
#include "time/bookings/Parallelzeiten.h"

#include "frame/core/AppEvents.h"
#include "frame/core/GlobalSettings.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"
#include "time/Modellabfrage.h"
#include "time/Zeittext.h"
#include "time/bookings/Buchungszugriff.h"

#include <QSqlQuery>
#include <algorithm>
#include <array>
#include <numeric>

namespace mivo::time::bookings {

namespace I = mivo::fields::istzeit;
namespace D = mivo::fields::auftragdetail;
namespace S = mivo::fields::stueckliste;
namespace A = mivo::fields::arbeitszeitist;

namespace {

constexpr qint64 kMinute = 60;

bool hatSpanne(const Teilbuchung& b) { return b.beginn.isValid() && b.ende.isValid() && b.beginn != b.ende; }

double wert(db::Database& db, const char* feld, const char* tabelle, const char* schluessel, qint64 id) {
    // 1 is the neutral factor: a booking without a position or parts list entry, or whose row is
    // gone, leaves the product of quantities unchanged.
    if (id <= 0)
        return 1;
    // Kept prepared: the split asks it for every booking of every day it runs over.
    return db.read(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", feld, tabelle, schluessel) + lebt(db), {id},
                   [](QSqlQuery& q) { return q.next() ? q.value(0).toDouble() : 1.0; });
}

}  // namespace

bool ueberlappen(const Teilbuchung& x, const Teilbuchung& y) {
    if (!hatSpanne(x) || !hatSpanne(y))
        return false;
    // Shortening one end by a minute keeps neighbours apart: 08:00-09:00 and 09:00-10:00 pass none
    // of the four tests, while 08:00-09:01 and 09:00-10:00 do, as 09:01 lies in 09:01-10:00.
    // Testing both directions also catches a booking that lies wholly inside the other.
    const auto in = [](const QDateTime& t, const QDateTime& von, const QDateTime& bis) { return von <= t && t <= bis; };
    return in(x.beginn, y.beginn, y.ende.addSecs(-kMinute)) || in(x.ende, y.beginn.addSecs(kMinute), y.ende) ||
           in(y.beginn, x.beginn, x.ende.addSecs(-kMinute)) || in(y.ende, x.beginn.addSecs(kMinute), x.ende);
}

std::vector<Gruppe> gruppen(const std::vector<Teilbuchung>& buchungen) {
    // Union of the overlap relation: a chain A-B-C is one group even when A and C do not meet.
    std::vector<int> wurzel(buchungen.size());
    std::iota(wurzel.begin(), wurzel.end(), 0);
    const auto finde = [&](int i) {
        // Follows the links to the root and shortens the path on the way.
        while (wurzel[std::size_t(i)] != i)
            i = wurzel[std::size_t(i)] = wurzel[std::size_t(wurzel[std::size_t(i)])];
        return i;
    };
    std::vector<bool> parallel(buchungen.size(), false);
    for (std::size_t i = 0; i < buchungen.size(); ++i)
        for (std::size_t j = i + 1; j < buchungen.size(); ++j)
            if (ueberlappen(buchungen[i], buchungen[j])) {
                // Needed besides the roots: a booking that meets nobody is its own root too, and
                // must not become a group.
                parallel[i] = parallel[j] = true;
                // Joins the two roots, not the two bookings, so that everything already attached
                // to either side comes along.
                wurzel[std::size_t(finde(int(i)))] = finde(int(j));
            }
    std::vector<Gruppe> ergebnis;
    // Group index for each root, -1 until its first member turns up. Walking the bookings in
    // ascending order keeps the members ascending as well.
    std::vector<int> gruppeDerWurzel(buchungen.size(), -1);
    for (std::size_t i = 0; i < buchungen.size(); ++i) {
        if (!parallel[i])
            continue;
        const int w = finde(int(i));
        int& g = gruppeDerWurzel[std::size_t(w)];
        if (g < 0) {
            g = int(ergebnis.size());
            ergebnis.push_back({buchungen[i].beginn, buchungen[i].ende, {}});
        }
        // Bound only after the push_back above, which may move the groups in memory.
        Gruppe& gr = ergebnis[std::size_t(g)];
        gr.beginn = std::min(gr.beginn, buchungen[i].beginn);
        gr.ende = std::max(gr.ende, buchungen[i].ende);
        gr.glieder.push_back(int(i));
    }
    return ergebnis;
}

double faktor(const std::vector<Teilbuchung>& buchungen, const Gruppe& g, int glied, double fensterStunden, bool nachMenge) {
    double summe = 0;
    // Members without hours are left out of the sum in both modes, as they take no part in the
    // split.
    for (int i : g.glieder)
        if (buchungen[std::size_t(i)].stunden != 0)
            summe += nachMenge ? buchungen[std::size_t(i)].menge : buchungen[std::size_t(i)].stunden;
    // Nothing to share; this also avoids a division by zero.
    if (summe == 0)
        return 1;
    // Example: 08:00-10:00 and 09:00-11:00 without breaks have a 3 hour window and 4 hours in sum,
    // so each gets 0.75 and 1.5 hours. By quantity, 30 and 10 pieces give 0.75 and 0.25 of each
    // member's own hours.
    const double f = nachMenge ? buchungen[std::size_t(glied)].menge / summe : fensterStunden / summe;
    return runden4(std::clamp(f, 0.0, 1.0));
}

Laufbericht zeitchecken(db::DataSession& session, qint64 tagId, bool ohneWartemeldung) {
    Laufbericht bericht;
    if (tagId <= 0 || frame::getglobsetting(QStringLiteral("zeit_parallel"), QStringLiteral("0")).trimmed() == QLatin1String("1")) {
        bericht.ergebnis = false;
        return bericht;
    }
    db::Database& db = session.database();
    const Tagsatz tag = tagsatz(db, tagId);
    if (tag.id == 0)
        return bericht;  // the person is gone: no bookings, nothing changes
    if (!ohneWartemeldung)
        frame::setStatusText(QStringLiteral("Überprüfe Parallelzeiten"));
    const bool nachMenge = frame::getglobsetting(QStringLiteral("para_menge"), QStringLiteral("0")).trimmed() == QLatin1String("1");

    const QString alias = QStringLiteral("zeitchecken_istzeit");
    db::OpenSpec spec;
    spec.where = db::sqlText(u"{} = ? AND {} = ? AND {} = 2", I::ist_naziid, I::ist_nperid, I::ist_nart);
    spec.params = {tagId, tag.person};
    spec.order = n(I::ist_nid);
    db::Cursor& c = session.openTable(n(I::kTable), alias, spec);

    // The day record's break windows, read once for every span of the run.
    std::array<QString, 4> eigene;
    {
        db.read(db::sqlText(u"SELECT {}, {}, {}, {} FROM {} WHERE {} = ?", A::azi_cpause1, A::azi_cpause2, A::azi_cpause3, A::azi_cpause4,
                            A::kTable, A::azi_nid),
                {tagId}, [&](QSqlQuery& p) {
                    // If no row is found, all four windows stay empty.
                    if (p.next())
                        for (int k = 0; k < 4; ++k)
                            eigene[std::size_t(k)] = p.value(k).toString();
                    return 0;
                });
    }
    const auto pause = [&](const QDateTime& von, const QDateTime& bis) {
        if (!von.isValid() || !bis.isValid() || bis <= von)
            return 0.0;
        // One set of break windows per calendar day, counted from the day record's date: an end at
        // 06:00 the next morning gives two.
        const qint64 tage = std::max<qint64>(0, tag.datum.daysTo(bis.date())) + 1;
        return Modellabfrage::pausenImZeitraum(von, bis, tag.datum, std::vector<std::array<QString, 4>>(std::size_t(tage), eigene));
    };
    std::vector<Teilbuchung> buchungen;
    for (bool ok = c.first(); ok; ok = c.next()) {
        Teilbuchung b;
        b.id = c.id();
        b.beginn = c.value(n(I::ist_tbeginn)).toDateTime();
        b.ende = c.value(n(I::ist_ddatum)).toDateTime();
        b.stunden = c.value(n(I::ist_nte)).toDouble();
        b.menge = wert(db, D::adt_nmenge, D::kTable, D::adt_nid, c.value(n(I::ist_nadtid)).toInt()) *
                  wert(db, S::stu_nbmenge, S::kTable, S::stu_nid, c.value(n(I::ist_nstuid)).toInt());
        if (hatSpanne(b) && b.beginn < b.ende) {
            const double brutto = runden2(stundenZwischen(b.beginn, b.ende));
            const double imSchritt = pause(b.beginn, b.ende);
            const double netto = std::max(0.0, runden2(brutto - imSchritt));
            // Only missing hours are filled in here. Stored hours that differ may be the result of
            // an earlier split and are dealt with below.
            if (b.stunden == 0 && netto != 0) {
                c.setValue(n(I::ist_nte), netto);
                c.setValue(n(I::ist_npause), imSchritt);
            }
            // The split starts from the full net hours, not the stored ones, so a repeated run
            // does not shrink them: 2 hours stored as 1.5 give 2 x 0.75 = 1.5 again and nothing is
            // written.
            b.stunden = netto;
        } else {
            b.beginn = b.ende = QDateTime();  // no span: keeps its hours, nobody's partner
        }
        buchungen.push_back(b);
    }

    // Desired split per booking: parallel ones by their group, the others back to the hours
    // they had before an earlier split.
    std::vector<bool> inGruppe(buchungen.size(), false);
    for (const Gruppe& g : gruppen(buchungen)) {
        // Breaks come off the window just as they came off each booking, so both sides of the
        // factor are net hours.
        const double fenster = runden2(stundenZwischen(g.beginn, g.ende)) - pause(g.beginn, g.ende);
        for (int i : g.glieder) {
            inGruppe[std::size_t(i)] = true;
            const Teilbuchung& b = buchungen[std::size_t(i)];
            if (b.stunden == 0)
                continue;
            const double f = faktor(buchungen, g, i, fenster, nachMenge);
            const double neu = std::max(0.0, runden2(b.stunden * f));
            // Vector index and cursor row agree because the loop above added one entry for every
            // row.
            c.go(i);
            // A share of zero does not overwrite the stored hours, and an unchanged value does not
            // make the row dirty.
            if (neu == 0 || neu == c.value(n(I::ist_nte)).toDouble())
                continue;
            // Filled only while it is zero, so a later split does not replace the hours saved by
            // the first.
            if (c.value(n(I::ist_nte2)).toDouble() == 0)
                c.setValue(n(I::ist_nte2), b.stunden);
            c.setValue(n(I::ist_nte), neu);
            c.setValue(n(I::ist_nteiler2), f);
        }
    }
    for (std::size_t i = 0; i < buchungen.size(); ++i) {
        if (inGruppe[i])
            continue;
        c.go(int(i));
        const double unverteilt = c.value(n(I::ist_nte2)).toDouble();
        // Zero means there was no earlier split to undo. ist_nte2 keeps its value after the
        // restore; the comparison stops the next run from writing the row again.
        if (unverteilt != 0 && c.value(n(I::ist_nte)).toDouble() != unverteilt) {
            c.setValue(n(I::ist_nte), unverteilt);
            c.setValue(n(I::ist_nteiler2), 1.0);
        }
    }
    // Until here the changes are only buffered in the cursor, so this has to come before the
    // close.
    zeilenSpeichern(c, bericht);
    session.close(alias);
    if (!ohneWartemeldung)
        frame::setStatusText({});
    return bericht;
}

}  // namespace mivo::time::bookings
