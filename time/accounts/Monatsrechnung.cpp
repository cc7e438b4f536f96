#include "frame/core/GlobalSettings.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"
#include "time/Modellabfrage.h"
#include "time/Zeittext.h"
#include "time/accounts/Monatskonto.h"

#include <QHash>
#include <QLocale>
#include <QSqlQuery>
#include <algorithm>
#include <cmath>

namespace mivo::zeit::konten {

namespace adr = fields::adresse;
namespace azi = fields::arbeitszeitist;
namespace ist = fields::istzeit;
namespace kos = fields::kostst;
namespace per = fields::person;

namespace {

constexpr int kKommt = 7;
constexpr int kGeht = 8;

QDate alsDatum(const QVariant& v) {
    const QDate d = v.toDate();
    const QDate r = d.isValid() ? d : QDate::fromString(v.toString().left(10), Qt::ISODate);
    return r.isValid() && r.year() > 1 ? r : QDate();
}

QDateTime alsZeitpunkt(const QVariant& v) {
    if (v.metaType().id() == QMetaType::QDateTime)
        return v.toDateTime();
    QString s = v.toString().trimmed();
    s.replace(QLatin1Char(' '), QLatin1Char('T'));
    QDateTime t = QDateTime::fromString(s.left(19), Qt::ISODate);
    if (!t.isValid())
        t = QDateTime(alsDatum(v), QTime(0, 0));
    return t;
}

// Hour and minute parts of an "hh:mm" text, 0 where the text holds none.
std::pair<int, int> stundeMinute(const QString& t) { return {t.left(2).toInt(), t.mid(3, 2).toInt()}; }

// Attendance span of a record: the to-time's hour below the from-time's means past midnight.
double spanne(const QString& von, const QString& bis) {
    auto [h2, m2] = stundeMinute(von);
    auto [h1, m1] = stundeMinute(bis);
    if (h1 < h2)
        h1 += 24;
    return runden2(double(h1 - h2) + double(m1 - m2) / 60.0);
}

struct Buchung {
    qint64 tagId = 0;
    QDateTime zeit;
    double stunden = 0;
    int art = 0;
    qint64 kostId = 0;  // absence cost centre
    int kostTyp = 0;
    QString kostBez;
    bool kostUnbezahlt = false;
};

// A day's sums of the bookings on a cost centre (`curzeit`).
struct Tagsumme {
    double stunden = 0;
    int typ = 0;
    bool unbezahlt = false;
    bool gefunden = false;
};

// One absence kind of a working day (`curfehlzeit`).
struct Fehlzeit {
    int typ = 0;
    qint64 tagId = 0;
    QDate datum;
    double stunden = 0;
    QString bez;
};

}  // namespace

struct Monatsrechnung::Impl {
    explicit Impl(db::Database& d) : db(d), modelle(d) {}
    db::Database& db;
    Modellabfrage modelle;
};

Monatsrechnung::Monatsrechnung(db::Database& db) : impl_(std::make_unique<Impl>(db)) {}
Monatsrechnung::~Monatsrechnung() = default;

std::optional<Monatskonto> Monatsrechnung::rechnen(qint64 person, const QDate& vonBox, const QDate& bisBox, const QDate& monat,
                                                   const Optionen& opt) {
    db::Database& db = impl_->db;
    const QString live = db.falseLiteral();
    Monatskonto k;
    k.person = person;
    qint64 adresse = 0;
    int ueart = 1;
    const bool gefunden = db.read(
        db::sqlText(u"SELECT {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {} FROM {} WHERE {} = ?", per::per_cname, per::per_cnachname,
                    per::per_cvorname, per::per_cnummer, per::per_nadrid, per::per_nschicht, per::per_nminstd, per::per_nminstd2,
                    per::per_nueart, per::per_laushilfe, per::per_nstueber2, per::kTable, per::per_nid),
        {person}, [&](QSqlQuery& q) {
            if (!q.next())
                return false;
            k.kurzname = q.value(0).toString().trimmed();
            k.nachname = q.value(1).toString().trimmed();
            k.vorname = q.value(2).toString().trimmed();
            k.personalNr = q.value(3).toString().trimmed();
            adresse = q.value(4).toLongLong();
            k.schicht = q.value(5).toInt();
            k.sollzeit = q.value(6).toDouble();
            k.sollzeitWoche = q.value(7).toDouble();
            ueart = q.value(8).toInt();
            k.aushilfe = q.value(9).toBool();
            k.stueberTaeglich = q.value(10).toDouble();
            return true;
        });
    if (!gefunden || !vonBox.isValid() || !bisBox.isValid() || vonBox > bisBox)
        return std::nullopt;
    if (frame::gettestsetting(QStringLiteral("per_nminstd_auf_Null")).trimmed() == QLatin1String("1"))
        k.sollzeit = 0;
    k.abrechnung = ueart == 2 ? Abrechnung::Woche : ueart == 3 ? Abrechnung::Tag : Abrechnung::Monat;

    const QString tageSql =
        db::sqlText(u"SELECT {}, {}, {}, {}, {}, {}, {}, {}, {} FROM {} WHERE {} = ? AND {} >= ? AND {} <= ? "
                    "AND \"row_deleted\" = %1 ORDER BY {}, {}",
                    azi::azi_nid, azi::azi_ddatum, azi::azi_cvon, azi::azi_cbis, azi::azi_npause, azi::azi_nstueber,
                    azi::azi_lunbezahlt, azi::azi_cvonoriginal, azi::azi_cbisoriginal, azi::kTable, azi::azi_nperid,
                    azi::azi_ddatum, azi::azi_ddatum, azi::azi_ddatum, azi::azi_nid)
            .arg(live);
    // The boxes' period decides whether the person is evaluated at all.
    const bool hatTage = db.read(db::sqlText(u"SELECT 1 FROM {} WHERE {} = ? AND {} >= ? AND {} <= ? AND \"row_deleted\" = %1",
                                             azi::kTable, azi::azi_nperid, azi::azi_ddatum, azi::azi_ddatum)
                                     .arg(live),
                                 {person, vonBox, bisBox}, [](QSqlQuery& q) { return q.next(); });
    if (!hatTage)
        return std::nullopt;

    QDate von = vonBox, bis = bisBox;
    if (k.abrechnung == Abrechnung::Woche) {
        von = von.addDays(1 - von.dayOfWeek());
        bis = bis.addDays(-(bis.dayOfWeek() % 7));
        if (bis < von)  // a box period inside one week keeps that week
            bis = von.addDays(6);
    }
    k.zeitraum.von = von;
    k.zeitraum.bis = bis;
    k.zeitraum.monat = monat.month();
    k.zeitraum.jahr = monat.year();
    if (frame::getglobsetting(QStringLiteral("buchung_jahr"), QStringLiteral("0")).trimmed() == QLatin1String("1") &&
        von.year() != bis.year())
        k.zeitraum.jahr = bis.year();

    k.eintritt = von;
    if (adresse != 0)
        k.eintritt = db.read(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", adr::adr_dekont, adr::kTable, adr::adr_nid),
                             {adresse}, [](QSqlQuery& q) { return q.next() ? alsDatum(q.value(0)) : QDate(); });

    // Every record of every date of the period, whatever year it falls in; several records
    // of one date are summed into one row rather than one of them being dropped.
    QHash<QDate, int> tagIndex;
    QHash<qint64, int> idIndex;
    std::vector<double> tagesspanne;  // per Arbeitstag: sum of each record's span less its break
    db.read(tageSql, {person, von, bis}, [&](QSqlQuery& q) {
        while (q.next()) {
            const QDate d = alsDatum(q.value(1));
            const double sp = runden2(spanne(q.value(2).toString(), q.value(3).toString()) - q.value(4).toDouble());
            const auto it = tagIndex.constFind(d);
            if (it != tagIndex.cend()) {
                Arbeitstag& a = k.arbeitstage[std::size_t(*it)];
                a.alleIds.append(q.value(0).toLongLong());
                a.pause = runden2(a.pause + q.value(4).toDouble());
                a.stueber = runden2(a.stueber + q.value(5).toDouble());
                a.unbezahlt = a.unbezahlt || q.value(6).toBool();
                tagesspanne[std::size_t(*it)] = runden2(tagesspanne[std::size_t(*it)] + sp);
                idIndex.insert(q.value(0).toLongLong(), *it);
                continue;
            }
            Arbeitstag a;
            a.id = q.value(0).toLongLong();
            a.alleIds = {a.id};
            a.datum = d;
            a.von = q.value(2).toString().trimmed();
            a.bis = q.value(3).toString().trimmed();
            a.pause = q.value(4).toDouble();
            a.stueber = q.value(5).toDouble();
            a.unbezahlt = q.value(6).toBool();
            a.vonOriginal = q.value(7).toString().trimmed();
            a.bisOriginal = q.value(8).toString().trimmed();
            tagIndex.insert(d, int(k.arbeitstage.size()));
            idIndex.insert(a.id, int(k.arbeitstage.size()));
            k.arbeitstage.push_back(std::move(a));
            tagesspanne.push_back(sp);
        }
        return 0;
    });
    for (const Arbeitstag& a : k.arbeitstage)
        if (a.alleIds.size() > 1)
            k.doppelt.push_back({a.datum, int(a.alleIds.size())});

    // The period's bookings and the next day's (a night shift's go stamp).
    std::vector<Buchung> buchungen;
    db.read(db::sqlText(u"SELECT i.{}, i.{}, i.{}, i.{}, i.{}, k.{}, k.{}, k.{} FROM {} i LEFT JOIN {} k ON k.{} = i.{} "
                        "WHERE i.{} = ? AND i.{} >= ? AND i.{} < ? AND i.\"row_deleted\" = %1 ORDER BY i.{}, i.{}",
                        ist::ist_naziid, ist::ist_ddatum, ist::ist_nte, ist::ist_nart, ist::ist_nkosid2, kos::kos_ntyp,
                        kos::kos_cbez, kos::kos_lubz, ist::kTable, kos::kTable, kos::kos_nid, ist::ist_nkosid2,
                        ist::ist_nperid, ist::ist_ddatum, ist::ist_ddatum, ist::ist_ddatum, ist::ist_nid)
                .arg(live),
            {person, stempel(von), stempel(bis.addDays(2))}, [&](QSqlQuery& q) {
                while (q.next()) {
                    Buchung b;
                    b.tagId = q.value(0).toLongLong();
                    b.zeit = alsZeitpunkt(q.value(1));
                    b.stunden = q.value(2).toDouble();
                    b.art = q.value(3).toInt();
                    b.kostId = q.value(5).isNull() ? 0 : q.value(4).toLongLong();
                    b.kostTyp = q.value(5).toInt();
                    b.kostBez = q.value(6).toString().trimmed();
                    b.kostUnbezahlt = q.value(7).toBool();
                    buchungen.push_back(std::move(b));
                }
                return 0;
            });

    // `curzeit` per working day and `curfehlzeit` per working day and absence kind.
    std::vector<Tagsumme> summen(k.arbeitstage.size());
    std::vector<std::vector<Fehlzeit>> fehlzeiten(k.arbeitstage.size());
    QHash<QDate, std::vector<const Buchung*>> stempelJeTag;
    for (const Buchung& b : buchungen) {
        if (b.art == kKommt || b.art == kGeht)
            stempelJeTag[b.zeit.date()].push_back(&b);
        const auto it = idIndex.constFind(b.tagId);
        if (it == idIndex.cend() || b.kostId == 0)
            continue;
        const std::size_t t = std::size_t(*it);
        if (b.zeit.date() >= von && b.zeit.date() <= bis) {
            Tagsumme& s = summen[t];
            s.stunden = runden2(s.stunden + b.stunden);
            if (!s.gefunden || b.kostTyp > s.typ) {
                s.typ = b.kostTyp;
                s.unbezahlt = b.kostUnbezahlt;
            }
            s.gefunden = true;
        }
        if (b.kostTyp > 1) {
            auto& fz = fehlzeiten[t];
            auto f = std::find_if(fz.begin(), fz.end(), [&](const Fehlzeit& x) { return x.typ == b.kostTyp; });
            if (f == fz.end()) {
                fz.push_back({b.kostTyp, b.tagId, b.zeit.date(), 0, b.kostBez});
                f = fz.end() - 1;
            }
            f->stunden = runden2(f->stunden + b.stunden);
        }
    }
    for (auto& fz : fehlzeiten)
        std::sort(fz.begin(), fz.end(), [](const Fehlzeit& a, const Fehlzeit& b) { return a.typ < b.typ; });

    static const QLocale de(QLocale::German, QLocale::Germany);
    const auto uhr = [](const QDateTime& t) { return t.time().toString(QStringLiteral("hh:mm")); };
    const auto stempelText = [&](const QDate& d, const Arbeitstag* a) {
        const std::vector<const Buchung*> leer;
        const auto& heute = stempelJeTag.contains(d) ? stempelJeTag[d] : leer;
        const Buchung *kommt = nullptr, *letztesKommt = nullptr, *geht = nullptr;
        for (const Buchung* b : heute)
            if (b->art == kKommt) {
                if (!kommt || b->zeit < kommt->zeit)
                    kommt = b;
                if (!letztesKommt || b->zeit > letztesKommt->zeit)
                    letztesKommt = b;
            }
        bool irgendeinGeht = false;
        for (const Buchung* b : heute)
            if (b->art == kGeht) {
                irgendeinGeht = true;
                if ((!kommt || b->zeit > kommt->zeit) && (!geht || b->zeit > geht->zeit))
                    geht = b;
            }
        if (irgendeinGeht && (!geht || (kommt && geht->zeit < kommt->zeit) ||
                              (letztesKommt && geht->zeit < letztesKommt->zeit))) {
            // The shift ended after midnight: the next day's first go before its first come.
            geht = nullptr;
            const QDate n = d.addDays(1);
            const auto& morgen = stempelJeTag.contains(n) ? stempelJeTag[n] : leer;
            const Buchung* ersteKommt = nullptr;
            for (const Buchung* b : morgen)
                if (b->art == kKommt && (!ersteKommt || b->zeit < ersteKommt->zeit))
                    ersteKommt = b;
            if (ersteKommt)
                for (const Buchung* b : morgen)
                    if (b->art == kGeht && b->zeit < ersteKommt->zeit && (!geht || b->zeit < geht->zeit))
                        geht = b;
        }
        const QString kA = QStringLiteral(" k.A.");
        const QString k1 = a && !a->vonOriginal.isEmpty() ? a->vonOriginal : kommt ? uhr(kommt->zeit) : kA;
        const QString g1 = a && !a->bisOriginal.isEmpty() ? a->bisOriginal : geht ? uhr(geht->zeit) : kA;
        return k1 + QLatin1Char('-') + g1;
    };

    double sumIst2 = 0, sumSoll = 0;
    int wocheArbeitstage = 0;  // Mon-Fri dates of the current week inside the period
    const int n = int(von.daysTo(bis)) + 1;
    k.tage.reserve(std::size_t(n));
    for (int i = 0; i < n; ++i) {
        const QDate d = von.addDays(i);
        Tageszeile z;
        z.datum = d;
        const Tagesmodell tm = impl_->modelle.wotag(d, {}, person);
        z.tagesart = std::abs(tm.art);
        z.modellName = tm.modell.bez.trimmed();
        double soll = tm.zeile().stunden;
        const Tagzeile* fehltage = tm.zeileDerArt(kFehltage);
        const double sollzeit2 = fehltage ? fehltage->stunden : soll;
        z.wochenlinie = d.dayOfWeek() == 5 || d.dayOfWeek() == 7;
        if (d.dayOfWeek() <= 5)
            ++wocheArbeitstage;
        double gutschrift = 0, unbezahltH = 0, gebucht = 0;
        QString text;
        const bool vorEintritt = k.eintritt.isValid() && d < k.eintritt;
        if (impl_->modelle.istFeiertag(d)) {
            z.feiertag = true;
            text = impl_->modelle.feiertagName(d).trimmed();
            if (!vorEintritt) {
                if (d.dayOfWeek() <= 5 && !k.aushilfe) {
                    soll = sollzeit2;
                    gutschrift = sollzeit2;
                }
            } else {
                soll = 0;
                gutschrift = 0;
            }
        }
        bool unbezahlt = vorEintritt;
        double spanneTag = 0;
        const auto ti = tagIndex.constFind(d);
        const Arbeitstag* a = ti != tagIndex.cend() ? &k.arbeitstage[std::size_t(*ti)] : nullptr;
        if (a) {
            const std::size_t t = std::size_t(*ti);
            z.eintraege = int(a->alleIds.size());
            unbezahlt = a->unbezahlt;
            gebucht = summen[t].stunden;
            if (text.isEmpty())
                text = (a->von + QStringLiteral(" - ") + a->bis + QStringLiteral("   ") + QString::number(a->pause, 'f', 2))
                           .trimmed();
            if (summen[t].typ > 1) {
                text.clear();
                for (const Fehlzeit& f : fehlzeiten[t]) {
                    if (f.datum != d)
                        continue;
                    if (f.stunden > 0) {
                        text += f.bez;
                        if (!opt.urlaubsstundenAusblenden)
                            text += QStringLiteral(" (") + de.toString(f.stunden, 'f', 1) + QStringLiteral(" Std)");
                        text += QStringLiteral("  ");
                    } else {
                        text = f.bez + QStringLiteral("  ");
                    }
                    if (summen[t].unbezahlt) {
                        // Every unpaid absence of the day counts, not only the last one.
                        sumSoll -= f.stunden;
                        unbezahltH = runden2(unbezahltH + f.stunden);
                        gebucht -= f.stunden;
                    }
                }
            }
            spanneTag = tagesspanne[t];
        }
        z.text = text.trimmed();
        double ist2 = runden2(spanneTag + gutschrift - unbezahltH);
        if (unbezahlt) {
            if (!opt.festeSollwerte && k.sollzeit != 0)
                k.sollzeit = runden2(k.sollzeit - soll);
            ist2 = gebucht = soll = gutschrift = 0;
        }
        z.unbezahlt = unbezahlt;
        z.ist = ist2;
        z.soll = soll;
        z.gutschrift = gutschrift;
        z.unbezahltStunden = unbezahltH;
        z.gebucht = runden2(gebucht);
        if (opt.projektIstzeiten)
            z.abweichung = std::abs(ist2 - z.gebucht) > 0.0049;
        else if (opt.stempelzeiten)
            z.stempel = stempelText(d, a);
        sumIst2 = runden2(sumIst2 + ist2);
        sumSoll = runden2(sumSoll + soll);
        z.ueber = runden2(ist2 - soll);
        if (k.stueberTaeglich > 0 && z.ueber > 0)
            k.stueberGedeckt = runden2(k.stueberGedeckt + std::min(z.ueber, k.stueberTaeglich));
        if (z.tagesart == 6)
            k.ueberSamstag = runden2(k.ueberSamstag + z.ueber);
        else if (z.tagesart == 0 || z.tagesart == 7 || z.tagesart == kFeiertag || z.tagesart == kHeiligabend ||
                 z.tagesart == kSilvester)
            k.ueberSonntag = runden2(k.ueberSonntag + z.ueber);
        if (k.abrechnung == Abrechnung::Tag && z.ueber > 0)
            k.zuschlagsbasis = runden2(k.zuschlagsbasis + z.ueber);
        k.tage.push_back(std::move(z));

        if (d.dayOfWeek() == 7 || d == bis) {
            if (k.sollzeitWoche != 0) {
                // A week cut by the period owes its share of the weekly minimum only.
                const int ganze = 5;
                sumSoll = runden2(k.sollzeitWoche * std::min(wocheArbeitstage, ganze) / double(ganze));
            }
            Wochenabschluss w;
            w.tagIndex = i;
            w.ist = sumIst2;
            w.soll = sumSoll;
            if (w.ueber() > 0)
                k.zuschlagsbasis = runden2(k.zuschlagsbasis + w.ueber());
            k.istMonat = runden2(k.istMonat + sumIst2);
            k.sollMonat = runden2(k.sollMonat + sumSoll);
            if (k.sollzeit != 0)
                k.istLaufend = runden2(k.istLaufend + sumIst2);
            w.sollGezeigt = k.sollzeit == 0 || k.sollzeitWoche != 0;
            w.laufendeSumme = k.sollzeit != 0;
            w.istSumme = k.istLaufend;
            if (k.abrechnung != Abrechnung::Tag)
                k.wochen.push_back(w);
            sumIst2 = sumSoll = 0;
            wocheArbeitstage = 0;
        }
    }
    return k;
}

}  // namespace mivo::zeit::konten
