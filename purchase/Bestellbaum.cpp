#include "purchase/Bestellbaum.h"

#include "platform/db/Database.h"
#include "platform/db/LiveRows.h"
#include "platform/db/SqlText.h"
#include "platform/db/Value.h"
#include "platform/expr/Functions.h"
#include "purchase/Betraege.h"
#include "schema/Fields.h"

#include <QHash>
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
    db::Decimal menge, preis;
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
    QString bild = QStringLiteral("999,999,999,999");
    if (dez > 0)
        bild += QLatin1Char('.') + QString(dez, QLatin1Char('9'));
    return expr::fn::transformNumber(gerundet(wert, dez), bild).trimmed();
}

QString spaltenweiteSchluessel(const QString& caption) { return QStringLiteral("bestell") + caption.trimmed(); }

std::vector<BaumKnoten> bestellbaum(db::Database& database, qint64 besid, const std::vector<BaumSpalte>& eingabe,
                                    const BaumOptionen& o) {
    std::vector<BaumSpalte> spalten = eingabe;
    std::stable_sort(spalten.begin(), spalten.end(), [](const BaumSpalte& a, const BaumSpalte& b) { return a.sort < b.sort; });

    // The fields the cells read, once each, after the ones every row needs.
    QStringList felder{n(B::bdt_nid), n(B::bdt_npogid), n(B::bdt_npos), n(B::bdt_nmenge), n(B::bdt_npreis)};
    std::vector<int> spalteFeld;
    for (const BaumSpalte& s : spalten) {
        int i = s.feld.isEmpty() ? -1 : int(felder.indexOf(s.feld));
        if (!s.feld.isEmpty() && i < 0) {
            felder << s.feld;
            i = int(felder.size()) - 1;
        }
        spalteFeld.push_back(i);
    }

    QHash<qint64, Gruppe> gruppen;
    QSqlQuery g = database.exec(db::sqlText(u"SELECT {}, {}, {}, {} FROM {} WHERE {} = ? AND ", G::pog_nid, G::pog_cpos, G::pog_cgrp,
                                            G::pog_nsort, G::kTable, G::pog_nbesid) +
                                    db::liveRows(database),
                                {besid});
    while (g.next())
        gruppen.insert(g.value(0).toLongLong(), {g.value(1).toString().trimmed(), g.value(2).toString().trimmed(), g.value(3).toInt(), {}});

    QStringList spaltenSql;
    for (const QString& f : felder)
        spaltenSql << db::Database::quote(f);
    QSqlQuery q = database.exec(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? AND ")
                                        .arg(spaltenSql.join(QStringLiteral(", ")), n(B::kTable), n(B::bdt_nbesid)) +
                                    db::liveRows(database),
                                {besid});
    std::vector<Zeile> zeilen;
    while (q.next()) {
        Zeile z;
        z.id = q.value(0).toLongLong();
        z.gruppe = q.value(1).toLongLong();
        z.npos = q.value(2).toString();
        z.menge = db::fromVariant(q.value(3)).toDecimal();
        z.preis = db::fromVariant(q.value(4)).toDecimal();
        for (int i = 0; i < felder.size(); ++i)
            z.werte << db::fromVariant(q.value(i)).toString().trimmed();
        if (z.gruppe != 0) {
            auto it = gruppen.find(z.gruppe);
            if (it != gruppen.end())
                it->summe = plus(it->summe, mal(z.menge, z.preis));
        }
        zeilen.push_back(std::move(z));
    }
    // Without group first, then by the group's sort number, then by position number.
    const auto sortNr = [&](const Zeile& z) {
        if (z.gruppe == 0)
            return std::pair{0, 0};
        const auto it = gruppen.constFind(z.gruppe);
        return std::pair{1, it == gruppen.cend() ? 0 : it->sort};
    };
    std::stable_sort(zeilen.begin(), zeilen.end(), [&](const Zeile& a, const Zeile& b) {
        const auto sa = sortNr(a), sb = sortNr(b);
        if (sa != sb)
            return sa < sb;
        if (a.gruppe != b.gruppe)
            return a.gruppe < b.gruppe;
        return a.npos < b.npos;
    });

    const auto zelle = [&](const BaumSpalte& s, int feld, const Zeile& z) {
        QString t = s.text ? s.text(z.werte) : feld >= 0 ? z.werte.at(feld) : QString();
        if (s.numerisch && s.gerundet)
            t = baumZahl(expr::fn::val(t), 2);
        else if (s.numerisch && s.feld.contains(QStringLiteral("preis"), Qt::CaseInsensitive))
            t = baumZahl(expr::fn::val(t), o.preisdez);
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
        for (std::size_t j = i; j < zeilen.size(); ++j) {
            if (gelesen[j] || zeilen[j].gruppe != z.gruppe)
                continue;
            ++zaehler;
            position(zeilen[j], da ? 2 : 1);
            gelesen[j] = true;
        }
    }
    return knoten;
}

}  // namespace mivo::purchase
