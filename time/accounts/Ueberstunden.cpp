/*
 * Works out a person's overtime for a month and lays it out as printable rows. Three functions
 * read the inputs from the database: the person's rules, the account balance and the overtime
 * already taken. ueberstundenRechnen combines these with the Monatskonto without touching the
 * database, and ueberstundenblock turns its result into cells and coloured areas. schichtstunden
 * builds a separate block from the working days and does not use that result. Nothing here writes
 * to the database.
 */
#include "time/accounts/Ueberstunden.h"

#include "frame/core/GlobalSettings.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"
#include "time/Zeittext.h"

#include <QLocale>
#include <QSqlQuery>

namespace mivo::time::accounts {

namespace per = fields::person;
namespace kos = fields::kostst;
namespace ist = fields::istzeit;
namespace azi = fields::arbeitszeitist;
namespace ztu = fields::zeituebertrag;

namespace {
// The labels contain umlauts, so the literals are decoded explicitly as UTF-8.
QString s(const char* text) { return QString::fromUtf8(text); }

Blockzelle z(int spalte, QVariant wert, bool fett = false) { return {spalte, std::move(wert), fett}; }
Blockzelle zahl(int spalte, double wert, bool fett = false) { return {spalte, QVariant(wert), fett}; }

// `ztu_<feld>` of the person's live record of the month, 0 when none.
double uebertragswert(db::Database& db, const char* feld, qint64 person, int monat, int jahr) {
    return db.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND {} = ? AND {} = ? AND \"row_deleted\" = %1", feld,
                                 ztu::kTable, ztu::ztu_nperid, ztu::ztu_nmonat, ztu::ztu_njahr)
                         .arg(db.falseLiteral()),
                     {person, monat, jahr})
        .toDouble();
}
}  // namespace

// Without a matching person the rules keep the defaults of Ueberstundenregeln.
Ueberstundenregeln ueberstundenregelnLesen(db::Database& db, qint64 person) {
    Ueberstundenregeln r;
    // The column order here fixes the indices 0 to 10 read below. A new column has to go after
    // these, or the indices must move with it.
    db.read(db::sqlText(u"SELECT {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {} FROM {} WHERE {} = ?", per::per_nstueber,
                        per::per_ltrenn, per::per_nuezusch, per::per_nuezusch2, per::per_nuezusch3, per::per_lsammel,
                        per::per_lsammel2, per::per_lsammel3, per::per_lsammel4, per::per_lsammel5, per::per_lsammel6,
                        per::per_nid, per::kTable, per::per_nid),
            {person}, [&](QSqlQuery& q) {
                if (q.next()) {
                    r.imVertrag = q.value(0).toDouble();
                    r.trennen = q.value(1).toBool();
                    r.zuschlag = q.value(2).toDouble();
                    r.zuschlagSamstag = q.value(3).toDouble();
                    r.zuschlagSonntag = q.value(4).toDouble();
                    r.sammeln = q.value(5).toBool();
                    r.zuschlaegeSammeln = q.value(6).toBool();
                    r.sonntagSammeln = q.value(7).toBool();
                    r.sonntagZuschlagSammeln = q.value(8).toBool();
                    r.samstagSammeln = q.value(9).toBool();
                    r.samstagZuschlagSammeln = q.value(10).toBool();
                }
                return 0;
            });
    return r;
}

Kontoeinstellungen Kontoeinstellungen::lesen() {
    Kontoeinstellungen e;
    // Just "1", with blanks around it allowed, switches a setting on. A missing key falls back to
    // "0", and a text such as "true" counts as off.
    const auto eins = [](const char* key) {
        return frame::getglobsetting(QString::fromUtf8(key), QStringLiteral("0")).trimmed() == QLatin1String("1");
    };
    e.buchungJahr = eins("buchung_jahr");
    e.abgegolteneZuerst = eins("Abgegoltene vor genommenen Überstunden");
    bool ok = false;
    // Read as a number, not as a switch: "3" turns the band supplements on, while "0" or text that
    // does not parse leaves them off.
    const double baender = frame::getglobsetting(QStringLiteral("anz_zusch"), QStringLiteral("0")).trimmed().toDouble(&ok);
    e.bandzuschlaege = ok && baender != 0;
    return e;
}

Kontostand kontostandLesen(db::Database& db, qint64 person, const Zeitraum& zeitraum) {
    // The opening balance is always the month before the key month's: reading the key month's
    // own record (as a year-crossing period once did) would credit a re-run's result twice.
    const QDate vormonat = QDate(zeitraum.jahr, std::clamp(zeitraum.monat, 1, 12), 1).addMonths(-1);
    Kontostand k;
    // For January this reads December of the year before, as vormonat carries its own year. The
    // paid hours below come from the key month's record instead.
    k.saldo = uebertragswert(db, ztu::ztu_nueber, person, vormonat.month(), vormonat.year());
    k.bezahltImMonat = uebertragswert(db, ztu::ztu_nueberakt, person, zeitraum.monat, zeitraum.jahr);
    return k;
}

// Sums the hours booked on cost centres flagged by kos_lubstd. A booking counts only if it, its
// cost centre and its working time record are all not deleted.
double genommeneUeberstunden(db::Database& db, qint64 person, const QDate& von, const QDate& bis) {
    const QString sql =
        db::sqlText(u"SELECT COALESCE(SUM(i.{}), 0) FROM {} i JOIN {} k ON k.{} = i.{} WHERE i.{} = ? AND k.{} = %1 "
                    u"AND i.{} >= ? AND i.{} < ? AND i.\"row_deleted\" = %2 AND k.\"row_deleted\" = %2 "
                    u"AND EXISTS (SELECT 1 FROM {} a WHERE a.{} = i.{} AND a.\"row_deleted\" = %2)",
                    ist::ist_nte, ist::kTable, kos::kTable, kos::kos_nid, ist::ist_nkosid2, ist::ist_nperid, kos::kos_lubstd,
                    ist::ist_ddatum, ist::ist_ddatum, azi::kTable, azi::azi_nid, ist::ist_naziid)
            .arg(db.trueLiteral(), db.falseLiteral());
    // The upper bound is the start of the day after bis and is excluded, so entries with a time of
    // day on bis itself still count.
    return runden2(db.scalar(sql, {person, stempel(von), stempel(bis.addDays(1))}).toDouble());
}

// Splits the month's overtime into categories, each of which goes to the account or to payment.
// Amounts are rounded as they arise, so the totals add up from the rounded figures that the block
// prints.
Ueberstunden ueberstundenRechnen(const Monatskonto& konto, const Ueberstundenregeln& regeln, const Kontostand& stand,
                                 double genommen, const Optionen& optionen,
                                 const std::vector<time::Zuschlagszeile>& baender) {
    Ueberstunden u;
    u.konto = stand;
    u.genommen = genommen;
    // A non-zero sollzeit replaces the month's target summed in sollMonat.
    const double soll = konto.sollzeit != 0 ? konto.sollzeit : konto.sollMonat;
    u.monat = optionen.keineSollwerte ? 0 : runden2(konto.istMonat - soll);
    // Weekend hours leave the month's figure here and come back below as categories of their own,
    // so they are not counted twice.
    if (regeln.trennen)
        u.monat = runden2(u.monat - konto.ueberSonntag - konto.ueberSamstag);
    u.abgegolten = runden2(regeln.imVertrag + konto.stueberGedeckt);
    // Hours covered by the contract reduce positive overtime down to 0 at most and leave a deficit
    // as it is. With 5 covered, 12 becomes 7, 3 becomes 0 and -4 stays -4.
    if (u.monat > u.abgegolten)
        u.netto = u.monat - u.abgegolten;
    else if (u.monat > 0)
        u.netto = 0;
    else
        u.netto = u.monat;
    // Hours taken come off after that limit, so they can push the result below zero: 0 less 2
    // taken gives -2.
    u.netto = runden2(u.netto - genommen);
    // Monthly settlement pays the supplement on what is left after deductions, other kinds on the
    // base already held in the Monatskonto. A base of zero or less earns none.
    u.basis = konto.abrechnung == Abrechnung::Monat ? u.netto : konto.zuschlagsbasis;
    u.zuschlag = u.basis > 0 ? runden2(regeln.zuschlag * u.basis / 100) : 0;
    u.monatGesamt = runden2(u.netto + u.zuschlag);

    // Two running totals: summe takes every category, konto_ the share credited to the account.
    // Their difference is what gets paid out.
    double konto_ = 0, summe = 0;
    // A category goes to the account when collected or when it is negative (hours owed are
    // never paid out as a negative amount).
    const auto teil = [&](double betrag, bool sammeln) {
        summe += betrag;
        if (sammeln || betrag < 0)
            konto_ += betrag;
    };
    teil(u.netto, regeln.sammeln);
    teil(u.zuschlag, regeln.zuschlaegeSammeln);
    if (regeln.trennen) {
        u.samstag = runden2(konto.ueberSamstag);
        u.samstagZuschlag = regeln.zuschlagSamstag > 0 ? runden2(regeln.zuschlagSamstag * u.samstag / 100) : 0;
        u.sonntag = runden2(konto.ueberSonntag);
        u.sonntagZuschlag = regeln.zuschlagSonntag > 0 ? runden2(regeln.zuschlagSonntag * u.sonntag / 100) : 0;
        teil(u.samstag, regeln.samstagSammeln);
        teil(u.samstagZuschlag, regeln.samstagZuschlagSammeln);
        teil(u.sonntag, regeln.sonntagSammeln);
        teil(u.sonntagZuschlag, regeln.sonntagZuschlagSammeln);
    }
    // The break is rounded before it is subtracted, so the net hours match the printed break. With
    // 8 hours, a break of 0.5 and a rate of 20, net is 7.5 and the amount 1.5. Bands follow the
    // same collect flag as the general supplement.
    for (const time::Zuschlagszeile& zeile : baender) {
        Bandzuschlag b{zeile, runden2(zeile.nzeit - runden2(zeile.npause)), 0};
        b.betrag = runden2(b.netto * zeile.nsatz / 100);
        teil(b.betrag, regeln.zuschlaegeSammeln);
        u.baender.push_back(b);
    }
    // If 5 net hours are paid and a supplement of 1.25 is collected, gesamt is 6.25, angerechnet
    // 1.25 and ausbezahlt 5. An opening balance of 10 with 3 already paid this month then carries
    // 8.25 forward.
    u.gesamt = runden2(summe);
    u.angerechnet = runden2(konto_);
    u.ausbezahlt = runden2(u.gesamt - u.angerechnet);
    u.uebertrag = runden2(stand.saldo + u.angerechnet - stand.bezahltImMonat);
    return u;
}

// Rows are appended from top to bottom and their position is their index. Cells name their own
// column, so their order within a row does not matter.
Block ueberstundenblock(const Monatskonto& konto, const Ueberstundenregeln& regeln, const Ueberstunden& u,
                        const Optionen& optionen, const Kontoeinstellungen& e) {
    const QString monat = monatsname(konto.zeitraum.bis.month());
    Block b;
    auto& r = b.zeilen;
    // Unlike in the calculation, keineSollwerte shows a target of 0 here, but a non-zero sollzeit
    // still takes precedence.
    const double soll = konto.sollzeit != 0 ? konto.sollzeit : (optionen.keineSollwerte ? 0 : konto.sollMonat);
    r.push_back({{z(1, s("Geleistete Stunden (IST)/Zu leistende Stunden (Soll)")), zahl(6, konto.istMonat), zahl(7, soll)}});
    r.push_back({{z(1, s("Überstunden")), zahl(8, u.monat)}});
    const Blockzeile genommen{{z(0, s("./.")), z(1, s("genommene Überstunden ")), zahl(8, u.genommen)}};
    const Blockzeile abgegolten{{z(0, s("./.")), z(1, s("Lt. Vertrag abgegoltene Überstunden ")), zahl(8, u.abgegolten)}};
    // Just the order of the two deductions changes; the amounts are already fixed. If the contract
    // covers nothing, an empty row takes its place, so the rows below keep their position.
    if (e.abgegolteneZuerst && u.abgegolten > 0) {
        r.push_back(abgegolten);
        r.push_back(genommen);
    } else {
        r.push_back(genommen);
        r.push_back(u.abgegolten > 0 ? abgegolten : Blockzeile{});
    }
    Blockzeile m{{z(0, s("=")), z(1, s("Überstunden im ") + monat, true), zahl(8, u.monatGesamt, true)}};
    if (regeln.zuschlag > 0)
        m.zellen.insert(m.zellen.end(), {z(3, prozenttext(regeln.zuschlag)), zahl(7, u.zuschlag)});
    if (regeln.zuschlag != 0)
        m.zellen.push_back(zahl(6, u.basis));
    r.push_back(m);
    if (regeln.trennen) {
        // One row for each kind of weekend work. Column 8 holds hours plus supplement, while the
        // rate and the supplement appear only for a positive rate.
        const auto tag = [&](const char* art, double satz, double stunden, double zuschlag) {
            Blockzeile t{{z(1, s("Überstunden im ") + monat + s(art)), zahl(6, stunden), zahl(8, runden2(stunden + zuschlag))}};
            if (satz > 0)
                t.zellen.insert(t.zellen.end(), {z(3, prozenttext(satz)), zahl(7, zuschlag)});
            r.push_back(t);
        };
        tag(" (Samstagsarbeit)", regeln.zuschlagSamstag, u.samstag, u.samstagZuschlag);
        tag(" (Sonntagsarbeit)", regeln.zuschlagSonntag, u.sonntag, u.sonntagZuschlag);
    } else {
        r.push_back({});
    }
    for (const Bandzuschlag& band : u.baender) {
        const QString zeit = band.zeile.ctime.trimmed();
        // A band without a time shows its day text alone; "Nacht" with "22-6" becomes "Nacht von
        // 22-6 Uhr".
        const QString text = zeit.isEmpty() ? band.zeile.ctag.trimmed()
                                            : band.zeile.ctag.trimmed() + s(" von ") + zeit + s(" Uhr");
        // The amount sits in column 8 when supplements are collected and in column 7 when they are
        // paid, matching the columns of the payout row below.
        r.push_back({{z(1, text), z(3, prozenttext(band.zeile.nsatz)), zahl(4, band.zeile.nzeit),
                      z(5, s("Pause:") + QLocale(QLocale::German).toString(runden2(band.zeile.npause), 'f', 2)), zahl(6, band.netto),
                      zahl(regeln.zuschlaegeSammeln ? 8 : 7, band.betrag)}});
    }
    if (!u.baender.empty())
        r.push_back({});
    // Taken before the payout row is added, so it is that row's own index and the border between
    // the two coloured areas. Without bands or separate weekends it is 6: the first area covers
    // rows 0 to 6 and the account rows 7 to 10.
    const int auszahlung = b.zeilenzahl();
    r.push_back({{z(1, s("Überstunden ausbezahlen/aufs Überstundenkonto"), true), zahl(7, u.ausbezahlt),
                  zahl(8, u.angerechnet, true)}});
    r.push_back({{z(1, s("Überstundenkonto "), true), zahl(8, u.konto.saldo, true)}});
    r.push_back({{z(0, s("+")), z(1, s("neue Überstunden")), zahl(8, u.angerechnet)}});
    r.push_back({{z(0, s("./.")), z(1, s("Bezahlte Überstunden im ") + monat), zahl(8, u.konto.bezahltImMonat)}});
    r.push_back({{z(0, s("=")), z(1, s("Übertrag in Folgemonat"), true), zahl(8, u.uebertrag, true)}});
    b.flaechen.push_back({0, auszahlung, 0, 8, 0xFFFF80});
    b.flaechen.push_back({auszahlung + 1, b.zeilenzahl() - 1, 0, 8, 0xFFC080});
    return b;
}

// Tries each of the 60 pairs of kind and band on the month's working days and adds a row for those
// that return a result, ordered by kind and then band.
Block schichtstunden(db::Database& db, time::Modellabfrage& abfrage, const Monatskonto& konto) {
    std::vector<time::Arbeitstag> tage;
    tage.reserve(konto.arbeitstage.size());
    for (const Arbeitstag& t : konto.arbeitstage)
        tage.push_back({t.datum, t.von, t.bis});
    Block b;
    b.zeilen.push_back({{z(0, s("Schichtstunden"), true)}});
    // Leaves two empty rows under the heading. The count below subtracts these three rows again.
    b.zeilen.resize(3);
    for (int art = 1; art <= 12; ++art)
        for (int band = 1; band <= 5; ++band)
            if (auto l = time::ueberstundenZuschlag(db, abfrage, band, konto.zeitraum.monat, konto.person, art, tage))
                b.zeilen.push_back({{z(0, l->text), z(3, l->satz), zahl(5, l->stunden),
                                     z(6, s("Pause:") + QLocale(QLocale::German).toString(l->pause, 'f', 2)), zahl(8, l->netto)}});
    // Adds one empty closing row inside the coloured area. Two results give 6 rows, coloured 0 to
    // 5; with none, the heading and three empty rows are still returned.
    const int zeilen = b.zeilenzahl() - 3;
    b.zeilen.resize(size_t(zeilen + 4));
    b.flaechen.push_back({0, zeilen + 3, 0, 8, 0x7F7FFF});
    return b;
}

}  // namespace mivo::time::accounts
