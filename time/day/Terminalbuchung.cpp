/*
 * Turns a terminal stamp into a saved working day. codeStempeln checks the code and finds the
 * person through personZumCode; stempeln then takes the person's day through Arbeitstag, sets its
 * begin or end and leaves the booking rows and the commit to the day's own save. Whether the stamp
 * is a come or a go follows from the day's bookings unless the caller fixes it. The person queries
 * leave out rows marked as deleted.
 */
#include "time/day/Terminalbuchung.h"

#include "frame/text/PersonName.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"
#include "time/ZeitDienste.h"
#include "time/day/Arbeitstag.h"

#include <QSqlQuery>

#include <algorithm>

namespace mivo::time::day {

namespace A = mivo::fields::arbeitszeitist;
namespace I = mivo::fields::istzeit;
namespace P = mivo::fields::person;

namespace {

QString q(const char* name) { return QString::fromUtf8(name); }

// Begins with AND, so it can only be appended to a statement that already has a WHERE condition.
QString lebend(db::Database& db) { return QStringLiteral(" AND \"row_deleted\" = %1").arg(db.falseLiteral()); }

QString anzeigename(const QString& nachname, const QString& vorname, const QString& login) {
    if (nachname.trimmed().isEmpty())
        return login.trimmed();
    return frame::nachnameVorname(nachname, vorname);
}

// An empty code is refused too, so a blank scan gets the message about digits and not the one for
// an unknown person.
bool nurZiffern(const QString& code) {
    if (code.isEmpty())
        return false;
    for (QChar c : code)
        if (!c.isDigit())
            return false;
    return true;
}

}  // namespace

QString personName(db::Database& db, qint64 person) {
    QSqlQuery r = db.exec(db::sqlText(u"SELECT {}, {}, {} FROM {} WHERE {} = ?", P::per_cnachname, P::per_cvorname, P::per_cname,
                                      P::kTable, P::per_nid) +
                              lebend(db),
                          {person});
    // An empty result has two meanings: no such person, or a person with neither surname nor login
    // name. stempeln tells them apart with a count.
    return r.next() ? anzeigename(r.value(0).toString(), r.value(1).toString(), r.value(2).toString()) : QString();
}

std::vector<Terminalperson> terminalPersonen(db::Database& db) {
    std::vector<Terminalperson> out;
    // The braces are filled by sqlText, the numbered places by arg afterwards. A NULL in
    // per_lerledigt counts as not left, hence the extra test.
    QSqlQuery r = db.exec(db::sqlText(u"SELECT {}, {}, {}, {}, {} FROM {} WHERE {} = %1 AND ({} IS NULL OR {} = %2)", P::per_nid,
                                      P::per_cnachname, P::per_cvorname, P::per_cname, P::per_cnummer, P::kTable, P::per_lterminal,
                                      P::per_lerledigt, P::per_lerledigt)
                              .arg(db.trueLiteral(), db.falseLiteral()) +
                          lebend(db));
    while (r.next())
        out.push_back({r.value(0).toLongLong(), anzeigename(r.value(1).toString(), r.value(2).toString(), r.value(3).toString()),
                       r.value(4).toString().trimmed()});
    // Sorted here and not in the query, because the shown name is put together from several
    // columns and falls back to the login name.
    std::sort(out.begin(), out.end(), [](const Terminalperson& a, const Terminalperson& b) {
        return QString::localeAwareCompare(a.name, b.name) < 0;
    });
    return out;
}

std::optional<qint64> personZumCode(db::Database& db, const QString& code) {
    const QString c = code.trimmed();
    if (c.isEmpty())
        return std::nullopt;
    // The current badge first, then the old card, then the personnel number.
    for (const char* feld : {P::per_ccardid, P::per_ccard2, P::per_cnummer}) {
        const QVariant v = db.scalar(
            db::sqlText(u"SELECT MIN({}) FROM {} WHERE TRIM({}) = ?", P::per_nid, P::kTable, feld) + lebend(db), {c});
        // MIN always returns a row, holding NULL when nobody matches, so the null test moves on to
        // the next column. Two persons with the same code resolve to the lower id.
        if (v.isValid() && !v.isNull() && v.toLongLong() != 0)
            return v.toLongLong();
    }
    return std::nullopt;
}

Terminalstempel stempeln(db::DataSession& session, qint64 person, const QDateTime& jetzt, std::optional<Stempel> art) {
    Terminalstempel st;
    st.person = person;
    st.name = personName(session.database(), person);
    if (st.name.isEmpty() && !session.database()
                                  .scalar(db::sqlText(u"SELECT COUNT(*) FROM {} WHERE {} = ?", P::kTable, P::per_nid) +
                                              lebend(session.database()),
                                          {person})
                                  .toInt()) {
        st.meldung = kNichtGefunden;
        return st;
    }
    Arbeitstag tag(session, modusLesen());
    tag.neuTag(jetzt.date(), person);
    bool hatKommen = false;
    for (int r : tag.zeilen(tag.istzeit()))
        if (tag.istzeit().value(r, tag.istzeit().fieldIndex(q(I::ist_nart))).toInt() == kKommen)
            hatKommen = true;
    // From here hatKommen no longer tells what the day holds but which branch runs: true books a
    // go, false a come. A fixed kind overrides the bookings found above.
    if (art)
        hatKommen = *art == Stempel::Gehen;
    const auto& runden = zeitDienste().rundzeit;
    const QString genau = jetzt.time().toString(QStringLiteral("HH:mm"));
    // Without a rounding rule the exact time is used. The rule is told the direction, so it can
    // treat come and go differently. The rounded time goes in the working field and the exact one
    // in the "original" field beside it.
    const QString gerundet = (runden ? runden(jetzt, hatKommen) : jetzt).time().toString(QStringLiteral("HH:mm"));
    db::Cursor& t = tag.tag();
    if (hatKommen) {
        st.art = kGehen;
        t.setValue(q(A::azi_cbis), gerundet);
        t.setValue(q(A::azi_cbisoriginal), genau);
        t.setValue(q(A::azi_ddatum2), jetzt.date());
        tag.verlauf(A::azi_cbis, jetzt);
    } else {
        st.art = kKommen;
        t.setValue(q(A::azi_cvon), gerundet);
        t.setValue(q(A::azi_cvonoriginal), genau);
        // A come empties the end as well, so a fixed come on a day that already has an end leaves
        // that day open again.
        t.setValue(q(A::azi_cbis), QString());
        t.setValue(q(A::azi_cbisoriginal), QString());
        t.setValue(q(A::azi_ddatum2), jetzt.date());  // no end yet, whatever the model's end date was
        tag.verlauf(A::azi_cvon, jetzt);
    }
    tag.zusammenfassungSpeichern();
    // A stamp answers every question of the save itself: the day is made, a holiday is worked,
    // running steps stay as they are and the shift is left alone.
    Speicherfragen fragen;
    fragen.tagAnlegen = [] { return true; };
    fragen.feiertagGearbeitet = [] { return true; };
    fragen.begonneneBeenden = [] { return false; };
    fragen.schichtFuerWoche = [] { return false; };
    const Speicherergebnis e = tag.speichern(fragen, true);
    if (!e) {
        // Drops every pending change of the session, not just this day's; otherwise a later commit
        // could still write the refused stamp. Person and name stay filled for the display, while
        // art goes back to 0.
        session.revertAll();
        st.art = 0;
        st.meldung = e.fehler.isEmpty() ? QStringLiteral("Die Buchung wurde nicht gespeichert.") : e.fehler;
        return st;
    }
    st.gebucht = true;
    st.zeit = jetzt;
    return st;
}

Terminalstempel codeStempeln(db::DataSession& session, const QString& code, const QDateTime& jetzt) {
    Terminalstempel st;
    const QString c = code.trimmed();
    // Checked before any query, so a code such as "A12" never reaches the database.
    if (!nurZiffern(c)) {
        st.meldung = QStringLiteral("Der Code „%1“ ist ungültig: er darf nur Ziffern enthalten.").arg(c);
        return st;
    }
    const auto person = personZumCode(session.database(), c);
    if (!person) {
        st.meldung = kNichtGefunden;
        return st;
    }
    return stempeln(session, *person, jetzt);
}

}  // namespace mivo::time::day
