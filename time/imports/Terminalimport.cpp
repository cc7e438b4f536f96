/*
 * Imports terminal stamps and work rows from two dbf tables into working days, bookings and day
 * plans. Terminallauf first reads both tables, then groups the rows by badge and day, assigns
 * persons, opens the rows of the period and withdraws what earlier runs wrote. After that it
 * builds each stamped day again and commits everything together. Herkunft links source keys to row
 * ids, which lets a repeated run bring back its former rows instead of adding new ones. The
 * cursors are shared by all steps, so each step moves to its row before it reads or writes.
 */
#include "time/imports/Terminalimport.h"

#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "platform/dbf/DbfTable.h"
#include "schema/Fields.h"
#include "time/Modellabfrage.h"
#include "time/Zeittext.h"
#include "time/imports/Herkunft.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QSqlQuery>

#include <algorithm>
#include <cmath>
#include <map>

namespace mivo::time::imports {

namespace A = mivo::fields::arbeitszeitist;
namespace I = mivo::fields::istzeit;
namespace T = mivo::fields::tagplan;
namespace P = mivo::fields::person;
namespace W = mivo::fields::arbeitsschritte;
namespace U = mivo::fields::auftrag;

namespace {

QString n(const char* feld) { return QString::fromUtf8(feld); }
const QString kQuelle = QStringLiteral("kaba");

// One stamp row. The day's start, end and break come from ang, the come and go bookings from gest.
struct Stempel {
    QDate datum;
    qint64 marke = 0;
    double nummer = 0;
    int art = 0;
    QTime ang, gest;
};

// One work row; it becomes one booking and adds its hours to one day plan.
struct Arbeit {
    QDate datum;
    qint64 marke = 0;
    QTime start, ende;
    double zeit = 0;
    QString auftrag;  // def_auknr as text
    qint64 schritt = 0;
};

// The reader gives a date field as its text yyyymmdd.
QDate datumAus(const QVariant& v) {
    if (v.typeId() == QMetaType::QDate)
        return v.toDate();
    return QDate::fromString(v.toString().trimmed(), QStringLiteral("yyyyMMdd"));
}

// Negative when bis lies before von, which is why the callers clamp the result at 0.
double stunden(const QTime& von, const QTime& bis) { return von.secsTo(bis) / 3600.0; }

// A whole number is written without decimals, so 123456.0 becomes "123456" and the later left(5)
// and left(6) cut digits only.
QString zahltext(const QVariant& v) {
    const double d = v.toDouble();
    if (std::floor(d) == d)
        return QString::number(qint64(d));
    return v.toString().trimmed();
}

// The table file of that name in the folder, in any case of its name.
QString tabellendatei(const QString& ordner, const QString& name) {
    const QStringList dateien = QDir(ordner).entryList({QStringLiteral("*.dbf")}, QDir::Files);
    for (const QString& d : dateien)
        if (d.compare(name + QStringLiteral(".dbf"), Qt::CaseInsensitive) == 0)
            return QDir(ordner).filePath(d);
    return {};
}

// Returns the table only when it exists, can be read and has all the columns named; otherwise the
// report holds the reason and its exit code is 1. Checking the columns here lets the collecting
// steps read them without further tests.
std::optional<dbf::DbfTable> lesen(const QString& ordner, const QString& name, const QStringList& spalten, Importbericht& b) {
    const QString pfad = tabellendatei(ordner, name);
    if (pfad.isEmpty()) {
        b.fehler(QStringLiteral("Die Terminaltabelle „%1“ fehlt im Ordner %2; es wurde nichts eingelesen.")
                     .arg(name, QDir::toNativeSeparators(ordner)));
        return std::nullopt;
    }
    QString fehler;
    auto t = dbf::DbfTable::read(pfad, &fehler);
    if (!t) {
        b.fehler(QStringLiteral("Die Terminaltabelle „%1“ kann nicht gelesen werden (%2); es wurde nichts eingelesen.").arg(name, fehler));
        return std::nullopt;
    }
    for (const QString& s : spalten)
        if (!t->hasColumn(s)) {
            b.fehler(QStringLiteral("Der Terminaltabelle „%1“ fehlt die Spalte „%2“; es wurde nichts eingelesen.").arg(name, s));
            return std::nullopt;
        }
    return t;
}

// Row positions of a cursor by a key the caller builds, over live and deleted rows.
template <class Key, class F>
QHash<Key, int> zeilenNach(db::Cursor& c, F schluessel) {
    // Walks the cursor to its last row, so the caller must move it before using it. Should two
    // rows give the same key, the later one is kept.
    QHash<Key, int> out;
    for (int r = 0; r < c.rowCount(); ++r) {
        c.go(r);
        out.insert(schluessel(c), r);
    }
    return out;
}

}  // namespace

// Reads a number of the form hours.minutes: 7.3 becomes 730 and so 07:30, while 7.75 is invalid
// because 75 is no minute. Negative values give an invalid time too.
QTime uhrzahl(double wert) {
    if (wert < 0)
        return {};
    // Rounding is needed because a product such as 4.35 * 100 lies just below 435 and would lose a
    // minute if cut off.
    const int hundertstel = int(std::lround(wert * 100));
    const int h = hundertstel / 100, m = hundertstel % 100;
    if (m > 59 || h > 24 || (h == 24 && m > 0))
        return {};
    // QTime has no 24:00, so the end of the day becomes 23:59:59 and stays on the same date.
    return h == 24 ? QTime(23, 59, 59) : QTime(h, m);
}

namespace {

using Planschluessel = std::tuple<qint64, QDate, qint64, qint64>;

// One `kaba` run: the terminal tables as read, the rows of the period it may touch, and what
// it looked up on the way.
class Terminallauf {
public:
    Terminallauf(db::DataSession& s, const Terminalauftrag& auftrag)
        : s_(s), db_(s.database()), auftrag_(auftrag), live_(QStringLiteral(" AND \"row_deleted\" = ") + db_.falseLiteral()),
          modelle_(db_) {}

    // The order of the steps is binding. The stamps set the period and the badges, persons must be
    // known before days are built, and the import's own rows must be open before they can be
    // withdrawn and withdrawn before they are written again.
    Importbericht laufen() {
        if (!tabellenLesen())
            return b_;
        stempelSammeln();
        arbeitenSammeln();
        // Without stamps von_ and bis_ are invalid and there is no period to open. This ends the
        // run before any change, with the exit code still 0.
        if (stempelJe_.empty()) {
            b_.meldungen << QStringLiteral("Die Terminaltabellen enthalten keine Stempel bis heute; es gab nichts einzulesen.");
            return b_;
        }
        personenZuordnen();
        zeilenOeffnen();
        eigeneZeilenEntfernen();
        // Only stamped days are visited; work rows of a badge and day without a stamp are never
        // booked.
        for (const auto& [k, liste] : stempelJe_)
            tagEinlesen(k.first, k.second, liste);
        speichern();
        return b_;
    }

private:
    // 1. The terminal folder and its tables, read whole before anything is written.
    bool tabellenLesen() {
        // An empty path is tested by itself, since QFileInfo and QDir could otherwise take it for
        // the current directory.
        if (auftrag_.ordner.trimmed().isEmpty() || !QFileInfo(auftrag_.ordner).isDir()) {
            b_.fehler(QStringLiteral("Der Ordner der Terminaldaten „%1“ fehlt (Einstellung kabapath); es wurde nichts eingelesen.")
                          .arg(QDir::toNativeSeparators(auftrag_.ordner)));
            return false;
        }
        mvs_ = lesen(auftrag_.ordner, QStringLiteral("mvs"),
                     {QStringLiteral("mvs_datum"), QStringLiteral("mvs_prsnr"), QStringLiteral("mvs_stpnr"), QStringLiteral("mvs_art"),
                      QStringLiteral("mvs_ang"), QStringLiteral("mvs_gest")},
                     b_);
        if (!mvs_)
            return false;
        def_ = lesen(auftrag_.ordner, QStringLiteral("def"),
                     {QStringLiteral("def_datum"), QStringLiteral("def_prsnr"), QStringLiteral("def_start"), QStringLiteral("def_ende"),
                      QStringLiteral("def_zeit"), QStringLiteral("def_auknr"), QStringLiteral("def_aupnr")},
                     b_);
        return def_.has_value();
    }

    // 2./3. Stamps up to today by badge and day; the period from the first to the last date.
    void stempelSammeln() {
        int ungueltig = 0;
        for (int r = 0; r < mvs_->count(); ++r) {
            if (mvs_->deleted(r))
                continue;
            Stempel st;
            st.datum = datumAus(mvs_->value(r, QStringLiteral("mvs_datum")));
            st.marke = qint64(mvs_->value(r, QStringLiteral("mvs_prsnr")).toDouble());
            st.nummer = mvs_->value(r, QStringLiteral("mvs_stpnr")).toDouble();
            st.art = int(mvs_->value(r, QStringLiteral("mvs_art")).toDouble());
            st.ang = uhrzahl(mvs_->value(r, QStringLiteral("mvs_ang")).toDouble());
            st.gest = uhrzahl(mvs_->value(r, QStringLiteral("mvs_gest")).toDouble());
            // One unusable field drops the whole stamp, and the drop is counted for the report.
            // Such a stamp must not reach the period below.
            if (!st.datum.isValid() || st.marke <= 0 || !st.ang.isValid() || !st.gest.isValid()) {
                ++ungueltig;
                continue;
            }
            // A stamp dated after today is passed over without being counted and does not widen
            // the period.
            if (st.datum > auftrag_.heute)
                continue;
            von_ = von_.isValid() ? std::min(von_, st.datum) : st.datum;
            bis_ = bis_.isValid() ? std::max(bis_, st.datum) : st.datum;
            stempelJe_[{st.marke, st.datum}].push_back(st);
        }
        if (ungueltig > 0)
            b_.meldungen << QStringLiteral("%1 Stempel ohne gültiges Datum, Ausweis oder Uhrzeit wurden übergangen.").arg(ungueltig);
    }

    // The work rows by badge and day, each day's in the order of their start.
    void arbeitenSammeln() {
        for (int r = 0; r < def_->count(); ++r) {
            if (def_->deleted(r))
                continue;
            Arbeit a;
            a.datum = datumAus(def_->value(r, QStringLiteral("def_datum")));
            a.marke = qint64(def_->value(r, QStringLiteral("def_prsnr")).toDouble());
            a.start = uhrzahl(def_->value(r, QStringLiteral("def_start")).toDouble());
            a.ende = uhrzahl(def_->value(r, QStringLiteral("def_ende")).toDouble());
            a.zeit = def_->value(r, QStringLiteral("def_zeit")).toDouble();
            a.auftrag = zahltext(def_->value(r, QStringLiteral("def_auknr")));
            a.schritt = qint64(def_->value(r, QStringLiteral("def_aupnr")).toDouble());
            // Work rows lacking a valid date or time are left out without a message.
            if (!a.datum.isValid() || !a.start.isValid() || !a.ende.isValid())
                continue;
            arbeiten_[{a.marke, a.datum}].push_back(a);
        }
        // Rows with the same start keep their order in the table, which the numbering of equal
        // starts in arbeitBuchen() relies on.
        for (auto& v : arbeiten_)
            std::stable_sort(v.begin(), v.end(), [](const Arbeit& x, const Arbeit& y) { return x.start < y.start; });
    }

    // 4. Persons by badge; badges nobody carries get a person "unbekannt <n>".
    void personenZuordnen() {
        {
            QSqlQuery q = db_.exec(db::sqlText(u"SELECT {}, {}, {} FROM {} WHERE 1 = 1", P::per_nid, P::per_cnummer, P::per_cname, P::kTable) +
                                   live_ + db::sqlText(u" ORDER BY {}", P::per_nid));
            while (q.next()) {
                bool ok = false;
                const qint64 nr = q.value(1).toString().trimmed().toLongLong(&ok);
                // If several persons carry the same number, the one with the lowest id gets the
                // badge. Numbers that are not plain positive integers are ignored.
                if (ok && nr > 0 && !personDer_.contains(nr)) {
                    personDer_.insert(nr, q.value(0).toLongLong());
                    namen_.insert(q.value(0).toLongLong(), q.value(2).toString().trimmed());
                }
            }
        }
        // Opened without rows because it serves only to append.
        db::Cursor& personen = s_.openTable(n(P::kTable), QStringLiteral("kaba_person"), db::OpenSpec::none());
        for (const auto& [k, v] : stempelJe_) {
            // stempelJe_ has one entry per day, so a badge turns up repeatedly. The insert below
            // makes this test skip it from the second day on, and one person is made for it.
            if (personDer_.contains(k.first))
                continue;
            const qint64 id = personen.appendWithDefaults();
            personen.setValue(n(P::per_cname), QStringLiteral("unbekannt ") + QString::number(k.first));
            personen.setValue(n(P::per_cnummer), QString::number(k.first));
            personDer_.insert(k.first, id);
            namen_.insert(id, QStringLiteral("unbekannt ") + QString::number(k.first));
            b_.meldungen << QStringLiteral("Ausweis %1 gehört keiner Person; die Person „unbekannt %1“ wurde angelegt.").arg(k.first);
        }
    }

    // The rows the run may touch, deleted ones included: bookings and day plans of the period,
    // the working days of the period; the planner's live plans and the live days by their keys.
    void zeilenOeffnen() {
        herkunft_.emplace(s_, kQuelle);
        {
            // Deleted rows must be loaded as well, or zeileFuer() could not restore those of an
            // earlier run. The scope closes before the working days are opened.
            db::DataSession::ShowDeletedScope mitGeloeschten(s_);
            db::OpenSpec spec;
            spec.where = db::sqlText(u"{} >= ? AND {} < ?", I::ist_ddatum2, I::ist_ddatum2);
            // The upper bound is the start of the day after bis_ and is excluded, so bookings at
            // any time of the last day are included. The plans hold plain dates and use an
            // inclusive bound.
            spec.params = {stempel(von_), stempel(bis_.addDays(1))};
            buchungen_ = &s_.openTable(n(I::kTable), QStringLiteral("kaba_istzeit"), spec);
            db::OpenSpec tp;
            tp.where = db::sqlText(u"{} >= ? AND {} <= ?", T::tag_dfert, T::tag_dfert);
            tp.params = {von_, bis_};
            plaene_ = &s_.openTable(n(T::kTable), QStringLiteral("kaba_tagplan"), tp);
        }
        db::OpenSpec tageSpec;
        tageSpec.where = db::sqlText(u"{} >= ? AND {} <= ?", A::azi_ddatum, A::azi_ddatum);
        tageSpec.params = {von_, bis_};
        tage_ = &s_.openTable(n(A::kTable), QStringLiteral("kaba_tage"), tageSpec);
        schritte_ = &s_.openTable(n(W::kTable), QStringLiteral("kaba_schritte"), db::OpenSpec::none());

        buchungZeile_ = zeilenNach<qint64>(*buchungen_, [](db::Cursor& c) { return c.id(); });
        planZeile_ = zeilenNach<qint64>(*plaene_, [](db::Cursor& c) { return c.id(); });
        for (int r = 0; r < plaene_->rowCount(); ++r) {
            plaene_->go(r);
            // Deleted plans and the import's own stay out of this index, so planFuer() adds hours
            // only to plans of the planner. With equal keys the first row is kept, as emplace()
            // does not overwrite.
            if (plaene_->isDeleted() || herkunft_->stammtVonHier(tTag_, plaene_->id()))
                continue;
            planerPlan_.emplace(Planschluessel{plaene_->value(n(T::tag_nperid1)).toInt(), plaene_->value(n(T::tag_dfert)).toDate(),
                                               plaene_->value(n(T::tag_narbid)).toInt(), plaene_->value(n(T::tag_naufid)).toInt()},
                                r);
        }
        for (int r = 0; r < tage_->rowCount(); ++r) {
            tage_->go(r);
            // Deleted days are not indexed, so arbeitstagFuer() makes a new day in their place.
            if (!tage_->isDeleted())
                tagZeile_.insert({tage_->value(n(A::azi_nperid)).toInt(), tage_->value(n(A::azi_ddatum)).toDate()}, r);
        }
    }

    // 5.2 The import's own bookings and plans of the period are taken away first; the planner's
    // plans give back the hours the import added to them.
    void eigeneZeilenEntfernen() {
        // Rows noted by runs over other periods are missing from buchungZeile_ and are therefore
        // left alone.
        const auto& eigeneBuchungen = herkunft_->alle(tIst_);
        for (auto it = eigeneBuchungen.begin(); it != eigeneBuchungen.end(); ++it)
            if (const auto z = buchungZeile_.find(it.value()); z != buchungZeile_.end()) {
                buchungen_->go(*z);
                if (!buchungen_->isDeleted())
                    buchungen_->markDeleted();
            }
        const auto& eigenePlaene = herkunft_->alle(tTag_);
        for (auto it = eigenePlaene.begin(); it != eigenePlaene.end(); ++it) {
            const auto z = planZeile_.find(it.value());
            if (z == planZeile_.end())
                continue;
            plaene_->go(*z);
            // A key starting with '#' stands for a planner's plan, which is not deleted but only
            // loses the imported share. With 6.50 hours and a share of 2.25, 4.25 remain.
            if (it.key().startsWith(u'#')) {
                const double anteil = herkunft_->anteil(tTag_, it.value());
                if (anteil != 0) {
                    plaene_->setValue(n(T::tag_tist), db::Value::numeric(runden2(plaene_->value(n(T::tag_tist)).toDouble() - anteil), 2));
                    // Setting the share to 0 keeps the same hours from being taken off again.
                    herkunft_->anteilSetzen(tTag_, it.value(), 0);
                }
            } else if (!plaene_->isDeleted()) {
                // Only marked here; if the same source key comes up again in this run, zeileFuer()
                // recalls the row.
                plaene_->markDeleted();
            }
        }
    }

    // Restores the row the key made, or appends one and notes it.
    void zeileFuer(db::Cursor& c, QHash<qint64, int>& zeilen, const QString& tabelle, const QString& schluessel) {
        // Leaves the cursor on the row, and the callers write to it straight away. A restored row
        // keeps its id but also its old values, so callers must set every field that matters.
        const qint64 id = herkunft_->ziel(tabelle, schluessel);
        if (id != 0)
            if (const auto z = zeilen.find(id); z != zeilen.end()) {
                c.go(*z);
                if (c.isDeleted())
                    c.recall();
                return;
            }
        // Also reached when the noted row lies outside the rows opened. The new row is entered in
        // the map and noted under its key, so a later call with that key can find it.
        const qint64 neu = c.appendWithDefaults();
        zeilen.insert(neu, c.position());
        herkunft_->merken(tabelle, schluessel, neu);
    }

    // The stamps of one day of one badge, in their order, with what they give for the day.
    struct Stempeltag {
        qint64 marke, person;
        QDate tag;
        QString basis;  // the source keys' common part
        QTime von, bis;
        double pause = 0, dauer = 0, soll = 0;
    };

    // 5. One stamped day of one badge.
    void tagEinlesen(qint64 marke, const QDate& tag, const std::vector<Stempel>& liste) {
        // The basis joins badge and ISO date, such as "17|" and the day. The row keys are built
        // from it, so a change of its form would cut the link to rows of earlier runs.
        Stempeltag t{marke, personDer_.value(marke), tag, QString::number(marke) + u'|' + tag.toString(Qt::ISODate), {}, {}};
        std::vector<Stempel> st = liste;
        // The stamp number decides the order, not the time; front() and back() below are the first
        // and last stamp in this order.
        std::stable_sort(st.begin(), st.end(), [](const Stempel& x, const Stempel& y) { return x.nummer < y.nummer; });
        // 5.1 Target hours from the model.
        const Tagesmodell m = modelle_.wotag(tag, {}, t.person);
        // Holidays and days of kind 0 have no target hours.
        t.soll = (m.art == 0 || istFeiertagsart(m.art)) ? 0 : m.zeile().stunden;
        // 5.4-5.6 Times, break, duration.
        t.von = st.front().ang;
        t.bis = st.back().ang;
        // A break is a stamp of kind 2 directly followed by one of kind 1. Stamps at 07:00 (1),
        // 12:00 (2), 12:30 (1) and 16:00 (2) give a break of 0.50 and a duration of 9.00.
        for (std::size_t i = 0; i + 1 < st.size(); ++i)
            if (st[i].art == 2 && st[i + 1].art == 1)
                t.pause += std::max(0.0, stunden(st[i].ang, st[i + 1].ang));
        t.pause = runden2(t.pause);
        t.dauer = runden2(std::max(0.0, stunden(t.von, t.bis)));

        const qint64 tagId = arbeitstagFuer(t);
        // 5.8/5.9 Come and go.
        const QDateTime kommt(tag, st.front().gest), geht(tag, st.back().gest);
        // With a single stamp, first and last are the same and only the come booking is written. A
        // go booking from an earlier run then stays deleted.
        stempelbuchung(t, QStringLiteral("kommt"), 7, kommt);
        if (geht > kommt)
            stempelbuchung(t, QStringLiteral("geht"), 8, geht);
        // 5.10 Work bookings and their day plans.
        QHash<QString, int> gleicherBeginn;
        // A day without work rows yields an empty list here and keeps just its stamp bookings. The
        // counter for equal starts begins anew with each day.
        for (const Arbeit& a : arbeiten_.value({marke, tag}))
            arbeitBuchen(t, tagId, a, gleicherBeginn);
    }

    // 5.7 The working day: made when missing; a day entered here stays as it is.
    qint64 arbeitstagFuer(const Stempeltag& t) {
        if (const auto z = tagZeile_.find({t.person, t.tag}); z != tagZeile_.end()) {
            tage_->go(*z);
            const qint64 tagId = tage_->id();
            // The message is meant for days the import did not make. The day's row is left
            // unchanged in both cases, and only its id is used.
            if (!herkunft_->stammtVonHier(tAzi_, tagId))
                b_.meldungen << QStringLiteral("%1, %2: Der Arbeitstag ist bereits erfasst; Von, Bis und Stunden bleiben, die Terminalbuchungen "
                                               "werden ihm zugeordnet.")
                                    .arg(namen_.value(t.person), t.tag.toString(QStringLiteral("dd.MM.yyyy")));
            return tagId;
        }
        const qint64 tagId = tage_->appendWithDefaults();
        tage_->setValue(n(A::azi_ddatum), t.tag);
        tage_->setValue(n(A::azi_nperid), t.person);
        tage_->setValue(n(A::azi_cvon), t.von.toString(QStringLiteral("hh:mm")));
        tage_->setValue(n(A::azi_cbis), t.bis.toString(QStringLiteral("hh:mm")));
        tage_->setValue(n(A::azi_npause), db::Value::numeric(t.pause, 2));
        // Working time is the duration less the break: 9.00 and 0.50 give 8.50.
        tage_->setValue(n(A::azi_nstd), db::Value::numeric(runden2(t.dauer - t.pause), 2));
        tage_->setValue(n(A::azi_nstueber), db::Value::numeric(runden2(t.dauer - t.soll), 2));
        tagZeile_.insert({t.person, t.tag}, tage_->position());
        herkunft_->merken(tAzi_, QStringLiteral("tag|") + t.basis, tagId);
        ++b_.tage;
        return tagId;
    }

    // The key holds the kind and the day's basis, so a badge has at most one come and one go row
    // per day. ist_ddatum2 must be set, because zeilenOeffnen() finds the bookings of a period by
    // it.
    void stempelbuchung(const Stempeltag& t, const QString& art, int nart, const QDateTime& zeit) {
        zeileFuer(*buchungen_, buchungZeile_, tIst_, art + u'|' + t.basis);
        buchungen_->setValue(n(I::ist_nperid), t.person);
        buchungen_->setValue(n(I::ist_ddatum), zeit);
        buchungen_->setValue(n(I::ist_nart), nart);
        buchungen_->setValue(n(I::ist_ddatum2), zeit);
        ++b_.buchungen;
    }

    // One work booking on the order of the first five digits, joined to its day plan.
    void arbeitBuchen(const Stempeltag& t, qint64 tagId, const Arbeit& a, QHash<QString, int>& gleicherBeginn) {
        const QDateTime beginn(t.tag, a.start), ende(t.tag, a.ende);
        const qint64 aufid = auftragsId(a.auftrag.left(5));
        const qint64 kosid = schrittKostenstelle(a.schritt);
        const QString beginnText = a.start.toString(QStringLiteral("hh:mm"));
        // Two work rows starting at 08:00 get the key endings "08:00|0" and "08:00|1". Without
        // this number the second would overwrite the first.
        const int folge = gleicherBeginn[beginnText]++;
        zeileFuer(*buchungen_, buchungZeile_, tIst_, QStringLiteral("arbeit|%1|%2|%3").arg(t.basis, beginnText).arg(folge));
        buchungen_->setValue(n(I::ist_nperid), t.person);
        // For work bookings ist_ddatum holds the end and ist_ddatum2 the start, so it is the start
        // that places the booking in a period.
        buchungen_->setValue(n(I::ist_ddatum), ende);
        buchungen_->setValue(n(I::ist_nart), 2);
        buchungen_->setValue(n(I::ist_tbeginn), beginn);
        buchungen_->setValue(n(I::ist_naziid), tagId);
        buchungen_->setValue(n(I::ist_naufid), aufid);
        buchungen_->setValue(n(I::ist_nfarid), 0);
        buchungen_->setValue(n(I::ist_narbid), a.schritt);
        buchungen_->setValue(n(I::ist_nkosid), kosid);
        buchungen_->setValue(n(I::ist_cpos), a.auftrag.left(6));
        buchungen_->setValue(n(I::ist_ddatum2), beginn);
        buchungen_->setValue(n(I::ist_nte), db::Value::numeric(a.zeit, 4));
        // The plan's id is known only after planFuer(), so the booking's position is kept and gone
        // back to before the link is written.
        const int buchung = buchungen_->position();
        ++b_.buchungen;
        const qint64 planId = planFuer(t, a, aufid);
        buchungen_->go(buchung);
        buchungen_->setValue(n(I::ist_ntagid), planId);
    }

    // The planner's plan of person, day, step and order gains the booking's hours (the share
    // kept for the next run); else the import's own plan of them, made by the first booking.
    qint64 planFuer(const Stempeltag& t, const Arbeit& a, qint64 aufid) {
        if (const auto p = planerPlan_.find({t.person, t.tag, a.schritt, aufid}); p != planerPlan_.end()) {
            plaene_->go(p->second);
            const qint64 planId = plaene_->id();
            // The share is summed over the run because one plan can gain from several bookings.
            // Bookings of 1.50 and 2.00 on a plan with 3.00 hours leave 6.50 and a share of 3.50,
            // which the next run over the period takes off first.
            planerZuwachs_[planId] += a.zeit;
            plaene_->setValue(n(T::tag_tist), db::Value::numeric(runden2(plaene_->value(n(T::tag_tist)).toDouble() + a.zeit), 2));
            herkunft_->anteilSetzen(tTag_, planId, runden2(planerZuwachs_.value(planId)));
            return planId;
        }
        zeileFuer(*plaene_, planZeile_, tTag_, QStringLiteral("plan|%1|%2|%3").arg(t.basis).arg(a.schritt).arg(aufid));
        const qint64 planId = plaene_->id();
        // A restored plan still holds the hours of the earlier run, so the first booking starts
        // from 0 and later ones add. An old value of 4.00 with bookings of 1.50 and 2.00 becomes
        // 1.50 and then 3.50.
        const bool erster = !eigenePlaene_.contains(planId);
        eigenePlaene_.insert(planId);
        plaene_->setValue(n(T::tag_dfert), t.tag);
        plaene_->setValue(n(T::tag_nperid1), t.person);
        plaene_->setValue(n(T::tag_narbid), a.schritt);
        plaene_->setValue(n(T::tag_naufid), aufid);
        const double vorher = erster ? 0 : plaene_->value(n(T::tag_tist)).toDouble();
        plaene_->setValue(n(T::tag_tist), db::Value::numeric(runden2(vorher + a.zeit), 2));
        // Counted once per plan, however many bookings share it. Plans of the planner are not
        // counted.
        if (erster)
            ++b_.tagesplaene;
        return planId;
    }

    qint64 auftragsId(const QString& nr) {
        if (auto it = auftraege_.find(nr); it != auftraege_.end())
            return *it;
        // An order that is not found gives id 0. That answer is remembered too, so each number is
        // asked for only once per run.
        const qint64 id = db_.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", U::auf_nid, U::kTable, U::auf_cfaufnr) + live_, {nr})
                              .toLongLong();
        auftraege_.insert(nr, id);
        return id;
    }

    // The work step's cost centre; a step missing from the masters is made as "NN".
    qint64 schrittKostenstelle(qint64 schritt) {
        // Step 0 means that no step was given; nothing is looked up or created for it.
        if (schritt == 0)
            return 0;
        if (auto it = kostenstelle_.find(schritt); it != kostenstelle_.end())
            return *it;
        const QVariant k = db_.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", W::arb_nkosid, W::kTable, W::arb_nid) + live_, {schritt});
        // An invalid value is taken as a missing step. The new row gets the terminal's step number
        // as its id, because bookings and plans store that number; its cost centre counts as 0 in
        // this run.
        if (!k.isValid() && !neueSchritte_.contains(schritt)) {
            schritte_->appendWithDefaults(false);
            schritte_->setValue(n(W::arb_nid), schritt);
            schritte_->setValue(n(W::arb_cbez), QStringLiteral("NN"));
            schritte_->setValue(n(W::arb_ckbez), QStringLiteral("NN"));
            neueSchritte_.insert(schritt);
            b_.meldungen << QStringLiteral("Arbeitsschritt %1 fehlte und wurde als „NN“ angelegt.").arg(schritt);
        }
        kostenstelle_.insert(schritt, k.toLongLong());
        return k.toLongLong();
    }

    // Everything in one commit; a failure keeps the tenant as it was.
    void speichern() {
        // The optional callback runs when all changes are prepared but none has been committed.
        if (auftrag_.vorDemSchreiben)
            auftrag_.vorDemSchreiben();
        // New persons, steps, days, bookings and plans go in together, so no booking can be stored
        // without the day or plan it refers to.
        const db::CommitResult r = s_.commitAll();
        if (!r.ok) {
            s_.revertAll();
            // The counters were raised while the rows were being prepared and must be cleared,
            // since none of those rows was kept.
            b_.tage = b_.buchungen = b_.tagesplaene = 0;
            b_.fehler(QStringLiteral("Der Terminalimport wurde nicht gespeichert, es wurde nichts geändert: %1")
                          .arg(r.conflicts.empty() ? r.error : r.conflictText()));
            return;
        }
        b_.meldungen << QStringLiteral("Terminalimport %1 bis %2: %3 Arbeitstage angelegt, %4 Buchungen und %5 Tagespläne geschrieben.")
                            .arg(von_.toString(QStringLiteral("dd.MM.yyyy")), bis_.toString(QStringLiteral("dd.MM.yyyy")))
                            .arg(b_.tage)
                            .arg(b_.buchungen)
                            .arg(b_.tagesplaene);
    }

    // Members are initialised in the order of their declaration: db_ must stand before live_ and
    // modelle_, which are built from it.
    db::DataSession& s_;
    db::Database& db_;
    const Terminalauftrag& auftrag_;
    const QString live_;
    const QString tIst_ = n(I::kTable), tTag_ = n(T::kTable), tAzi_ = n(A::kTable);
    Importbericht b_;
    std::optional<dbf::DbfTable> mvs_, def_;
    // Sorted by badge and then day, which fixes the order in which days are read in and messages
    // appear.
    std::map<std::pair<qint64, QDate>, std::vector<Stempel>> stempelJe_;
    QHash<QPair<qint64, QDate>, std::vector<Arbeit>> arbeiten_;
    QDate von_, bis_;
    QHash<qint64, qint64> personDer_;  // badge -> person
    QHash<qint64, QString> namen_;
    std::optional<Herkunft> herkunft_;
    // The cursors belong to the session. These pointers are set in zeilenOeffnen() and must not be
    // used before it.
    db::Cursor* buchungen_ = nullptr;
    db::Cursor* plaene_ = nullptr;
    db::Cursor* tage_ = nullptr;
    db::Cursor* schritte_ = nullptr;
    // Row id to position in the cursor; rows appended through zeileFuer() are entered as well.
    QHash<qint64, int> buchungZeile_, planZeile_;
    std::map<Planschluessel, int> planerPlan_;  // live plans made by the planner
    QHash<QPair<qint64, QDate>, int> tagZeile_;
    Modellabfrage modelle_;
    QHash<QString, qint64> auftraege_;
    QHash<qint64, qint64> kostenstelle_;  // work step -> its cost centre
    QSet<qint64> neueSchritte_;
    QHash<qint64, double> planerZuwachs_;  // planner's plan id -> hours the bookings add this run
    // Ids of the import's own plans already written in this run; planFuer() tells a plan's first
    // booking by it.
    QSet<qint64> eigenePlaene_;
};

}  // namespace

// The run holds both arguments by reference only, which suffices because it ends within this call.
Importbericht terminalImport(db::DataSession& s, const Terminalauftrag& auftrag) { return Terminallauf(s, auftrag).laufen(); }

}  // namespace mivo::time::imports
