#include "purchase/Bestellbaum.h"

#include "platform/db/Database.h"
#include "platform/db/LiveRows.h"
#include "platform/db/SqlText.h"
#include "platform/db/Value.h"
#include "platform/expr/Functions.h"
#include "purchase/Betraege.h"
#include "schema/Fields.h"

#include <QHash>
#include <QRegularExpression>
#include <QSqlQuery>

#include <algorithm>

namespace mivo::purchase {

namespace B = mivo::fields::bestelldetails;
namespace G = mivo::fields::posgruppen;

namespace {

QString n(const char* name) { return QString::fromLatin1(name); }

struct Gruppe {
    QString cpos, cgrp;
    int sort = 0;
    db::Decimal summe;
};

struct Zeile {
    qint64 id = 0;
    qint64 gruppe = 0;
    QString npos;
    QStringList werte;  // the columns' fields
    std::vector<db::Decimal> zahlen;  // the numeric fields as numbers
    db::Decimal menge, preis;
    std::pair<int, int> sort;
};

QString sterne(const QString& text) { return QString(std::max<qsizetype>(text.size(), 1), QLatin1Char('*')); }

}  // namespace

Gruppenquelle gruppenquelle(const QString& caption) {
    const QString c = caption.trimmed();
    if (c == u"Pos")
        return Gruppenquelle::Nummer;
    if (c.startsWith(QStringLiteral("Artikel")))
        return Gruppenquelle::Name;
    if (c == u"GP")
        return Gruppenquelle::Summe;
    return Gruppenquelle::Keine;
}

QString baumZahl(const db::Decimal& wert, int dez) {
    // German marks: thousands separated by ".", decimals by ",".
    QString t = gerundet(wert, dez).toString();
    const bool minus = t.startsWith(QLatin1Char('-'));
    if (minus)
        t.remove(0, 1);
    const int punkt = int(t.indexOf(QLatin1Char('.')));
    QString ganz = punkt < 0 ? t : t.left(punkt);
    QString rest = punkt < 0 ? QString() : t.mid(punkt + 1);
    if (rest.size() < dez)
        rest += QString(dez - rest.size(), QLatin1Char('0'));
    QString aus;
    aus.reserve(ganz.size() + ganz.size() / 3 + dez + 2);
    for (int i = 0; i < ganz.size(); ++i) {
        if (i > 0 && (ganz.size() - i) % 3 == 0)
            aus += QLatin1Char('.');
        aus += ganz.at(i);
    }
    if (dez > 0)
        aus += QLatin1Char(',') + rest.left(dez);
    return minus && aus.contains(QRegularExpression(QStringLiteral("[1-9]"))) ? QLatin1Char('-') + aus : aus;
}

QString spaltenweiteSchluessel(const QString& caption) { return QStringLiteral("bestell") + caption.trimmed(); }

std::vector<BaumKnoten> bestellbaum(db::Database& database, qint64 besid, const std::vector<BaumSpalte>& eingabe,
                                    const BaumOptionen& o) {
    std::vector<BaumSpalte> spalten = eingabe;
    std::stable_sort(spalten.begin(), spalten.end(), [](const BaumSpalte& a, const BaumSpalte& b) { return a.sort < b.sort; });

    // The fields the cells read, once each, after the ones every row needs.
    QStringList felder{n(B::bdt_nid), n(B::bdt_npogid), n(B::bdt_npos), n(B::bdt_nmenge), n(B::bdt_npreis)};
    std::vector<int> spalteFeld;
    // Ids and the number text are read as they are; quantity and price as numbers.
    std::vector<bool> numerischesFeld{false, false, false, true, true};
    for (const BaumSpalte& s : spalten) {
        int i = s.feld.isEmpty() ? -1 : int(felder.indexOf(s.feld));
        if (!s.feld.isEmpty() && i < 0) {
            felder << s.feld;
            numerischesFeld.push_back(s.numerisch);
            i = int(felder.size()) - 1;
        }
        spalteFeld.push_back(i);
    }

    QHash<qint64, Gruppe> gruppen;
    QSqlQuery& g = database.execCached(db::sqlText(u"SELECT {}, {}, {}, {} FROM {} WHERE {} = ? AND ", G::pog_nid, G::pog_cpos, G::pog_cgrp,
                                            G::pog_nsort, G::kTable, G::pog_nbesid) +
                                    db::liveRows(database),
                                {besid});
    while (g.next())
        gruppen.insert(g.value(0).toLongLong(), {g.value(1).toString().trimmed(), g.value(2).toString().trimmed(), g.value(3).toInt(), {}});
    g.finish();

    QStringList spaltenSql;
    for (const QString& f : felder)
        spaltenSql << db::Database::quote(f);
    QSqlQuery& q = database.execCached(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? AND ")
                                        .arg(spaltenSql.join(QStringLiteral(", ")), n(B::kTable), n(B::bdt_nbesid)) +
                                    db::liveRows(database),
                                {besid}, db::Database::Fetch::Drained);
    std::vector<Zeile> zeilen;
    while (q.next()) {
        Zeile z;
        z.werte.reserve(felder.size());
        z.zahlen.resize(std::size_t(felder.size()));
        for (int i = 0; i < felder.size(); ++i) {
            if (numerischesFeld[std::size_t(i)]) {
                z.zahlen[std::size_t(i)] = db::fromVariant(q.value(i)).toDecimal();
                z.werte << z.zahlen[std::size_t(i)].toString();
            } else {
                z.werte << q.value(i).toString().trimmed();
            }
        }
        z.id = q.value(0).toLongLong();
        z.gruppe = q.value(1).toLongLong();
        z.npos = z.werte.at(2);
        z.menge = z.zahlen[3];
        z.preis = z.zahlen[4];
        z.sort = {0, 0};
        if (z.gruppe != 0) {
            auto it = gruppen.find(z.gruppe);
            z.sort = {1, it == gruppen.end() ? 0 : it->sort};
            if (it != gruppen.end())
                it->summe = plus(it->summe, mal(z.menge, z.preis));
        }
        zeilen.push_back(std::move(z));
    }
    q.finish();
    // Without group first, then by the group's sort number, then by position number.
    std::stable_sort(zeilen.begin(), zeilen.end(), [&](const Zeile& a, const Zeile& b) {
        if (a.sort != b.sort)
            return a.sort < b.sort;
        if (a.gruppe != b.gruppe)
            return a.gruppe < b.gruppe;
        return a.npos < b.npos;
    });

    std::vector<bool> preisSpalte;
    for (const BaumSpalte& s : spalten)
        preisSpalte.push_back(s.feld.contains(QStringLiteral("preis"), Qt::CaseInsensitive));
    const auto zelle = [&](const BaumSpalte& s, int feld, const Zeile& z) {
        QString t = s.text ? s.text(z.werte) : feld >= 0 ? z.werte.at(feld) : QString();
        const auto zahl = [&] { return feld >= 0 && !s.text ? z.zahlen[std::size_t(feld)] : expr::fn::val(t); };
        if (s.numerisch && s.gerundet)
            t = baumZahl(zahl(), 2);
        else if (s.numerisch && preisSpalte[&s - spalten.data()])
            t = baumZahl(zahl(), o.preisdez);
        if (o.preiseVerdeckt && s.preisVerdeckt)
            t = sterne(t);
        return t;
    };

    std::vector<BaumKnoten> knoten;
    if (zeilen.empty()) {
        BaumKnoten k;
        k.zellen << QStringLiteral("Keine Position");
        knoten.push_back(k);
        return knoten;
    }
    int zaehler = 0;
    std::vector<bool> gelesen(zeilen.size(), false);
    QHash<qint64, std::vector<std::size_t>> gruppenZeilen;
    for (std::size_t i = 0; i < zeilen.size(); ++i)
        if (zeilen[i].gruppe != 0)
            gruppenZeilen[zeilen[i].gruppe].push_back(i);
    const auto position = [&](const Zeile& z, int ebene) {
        BaumKnoten k;
        k.daten = z.id;
        k.ebene = ebene;
        for (std::size_t i = 0; i < spalten.size(); ++i)
            k.zellen << zelle(spalten[i], spalteFeld[i], z);
        k.grau = zaehler % 2 == 0;
        knoten.push_back(std::move(k));
    };
    for (std::size_t i = 0; i < zeilen.size(); ++i) {
        if (gelesen[i])
            continue;
        const Zeile& z = zeilen[i];
        ++zaehler;
        if (z.gruppe == 0) {
            position(z, 1);
            gelesen[i] = true;
            continue;
        }
        const auto it = gruppen.constFind(z.gruppe);
        const bool da = it != gruppen.cend();
        if (da) {
            BaumKnoten k;
            k.daten = -z.gruppe;
            k.ueberschrift = true;
            for (const BaumSpalte& s : spalten) {
                switch (gruppenquelle(s.caption)) {
                case Gruppenquelle::Nummer: k.zellen << it->cpos; break;
                case Gruppenquelle::Name: k.zellen << it->cgrp; break;
                case Gruppenquelle::Summe: {
                    const QString t = baumZahl(it->summe, 2);
                    k.zellen << (o.preiseVerdeckt ? sterne(t) : t);
                    break;
                }
                case Gruppenquelle::Keine: k.zellen << QString(); break;
                }
            }
            k.grau = zaehler % 2 == 0;
            knoten.push_back(std::move(k));
        }
        for (std::size_t j : gruppenZeilen.value(z.gruppe)) {
            if (gelesen[j])
                continue;
            ++zaehler;
            position(zeilen[j], da ? 2 : 1);
            gelesen[j] = true;
        }
    }
    return knoten;
}

}  // namespace mivo::purchase
