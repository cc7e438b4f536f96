#include "production/papers/Fertigungslistenzeilen.h"

#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/LiveRows.h"
#include "platform/db/Row.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"

#include <QFileInfo>
#include <QSet>
#include <QSqlQuery>
#include <algorithm>
#include <set>

namespace mivo::production::papers {

namespace Art = mivo::fields::artikel;
namespace S = mivo::fields::stueckliste;
namespace Sol = mivo::fields::sollzeit;
namespace Ar = mivo::fields::arbeitsschritte;
namespace Fe = mivo::fields::fertigungsstufe;
namespace G = mivo::fields::stugrp;
namespace Kat = mivo::fields::kategorien;
namespace Kz = mivo::fields::katzuordnung;
namespace E = mivo::fields::mengeneinheit;

Decimal r2(const Decimal& x) { return Decimal::parse(x.toString(2)).value_or(Decimal()); }
Decimal plus(const Decimal& a, const Decimal& b) { return Decimal::add(a, b).value_or(a); }
Decimal mal(const Decimal& a, const Decimal& b) { return Decimal::mul(a, b).value_or(Decimal()); }
Decimal durch(const Decimal& a, const Decimal& b) { return b.isZero() ? Decimal() : Decimal::div(a, b).value_or(Decimal()); }

namespace {

QString n(const char* s) { return QString::fromUtf8(s); }
const QString kSonstiges = QStringLiteral("sonstiges");

// The masters the rows name, read once per list in reads of 500 ids.
struct Komponente {
    QString ckbez, nnr, werks, din, datei;
    Decimal bestand;
};

template <class Lesen>
void inTeilen(const std::set<qint64>& ids, Lesen&& lesen) {
    QVariantList teil;
    for (const qint64 id : ids) {
        teil << id;
        if (teil.size() == 500) {
            lesen(teil);
            teil.clear();
        }
    }
    if (!teil.isEmpty())
        lesen(teil);
}

QString anhang(const QString& liste, int zeile) {
    QString pfad = liste.section(QLatin1Char('\n'), zeile, zeile).trimmed();
    pfad.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (pfad.isEmpty())
        return {};
    const QString voll = QFileInfo(pfad).absoluteFilePath().left(80);
    return QFileInfo(voll).isFile() ? voll : QString();
}

}  // namespace

Listenzeilen listenzeilen(db::DataSession& session, bool mitStueckliste) {
    Listenzeilen out;
    db::Database& db = session.database();
    const db::Cursor* c = mitStueckliste ? session.cursor(QStringLiteral("curStckl")) : nullptr;
    const db::Cursor* t = mitStueckliste ? session.cursor(QStringLiteral("curSollzeit")) : nullptr;
    std::set<qint64> komponenten, gruppen, einheiten, schritte, stufen;
    bool mitKostenart = false;
    if (c) {
        const auto f = [&](const char* name) { return c->fieldIndex(n(name)); };
        const int iNid = f(S::stu_nid), iArt = f(S::stu_nartid), iSt2 = f(S::stu_nst2id), iStu2 = f(S::stu_nstuid2), iUart = f(S::stu_nuartid),
                  iMenge = f(S::stu_nmenge), iBez = f(S::stu_cartbez), iTeil = f(S::stu_cteil), iPos = f(S::stu_cpos), iText = f(S::stu_mtext),
                  iBem = f(S::stu_mbem), iB = f(S::stu_nbreit), iH = f(S::stu_nhoch), iT = f(S::stu_ntief), iD = f(S::stu_ndick), iDu = f(S::stu_ndu),
                  iDu2 = f(S::stu_ndu2), iK1 = f(S::stu_nkalk1), iK2 = f(S::stu_nkalk2), iK4 = f(S::stu_nkalk4), iPreis = f(S::stu_npreis),
                  iGew = f(S::stu_ngew), iBf = f(S::stu_nbfaktor), iBes = f(S::stu_nbeschichtung), iSort = f(S::stu_nsort),
                  iGrp = f(S::stu_ngrpid), iEin = f(S::stu_neinid), iStufe = c->fieldIndex(QStringLiteral("stufe")),
                  iParent = c->fieldIndex(QStringLiteral("parent"));
        std::set<std::pair<qint64, int>> gesehen;
        std::vector<qint64> grp;
        for (int r = 0; r < c->rowCount(); ++r) {
            const auto v = [&](int i) { return c->value(r, i); };
            Listenzeile z;
            z.stuid = v(iNid).toInt();
            z.stufe = int(v(iStufe).toInt());
            out.eltern.insert(z.stuid, v(iParent).toInt());
            // A line met several times at one level is listed once, with its first occurrence.
            if (!gesehen.insert({z.stuid, z.stufe}).second)
                continue;
            z.stuartid = v(iArt).toInt();
            z.st2id = v(iSt2).toInt();
            z.stuid2 = v(iStu2).toInt();
            z.uartid = v(iUart).toInt();
            z.menge = v(iMenge).toDecimal();
            z.cartbez = v(iBez).toString();
            z.cteil = v(iTeil).toString();
            z.cpos = v(iPos).toString();
            z.mtext = v(iText).toString();
            z.mbem = v(iBem).toString();
            z.breit = v(iB).toDecimal();
            z.hoch = v(iH).toDecimal();
            z.tief = v(iT).toDecimal();
            z.dick = v(iD).toDecimal();
            z.du = v(iDu).toDecimal();
            z.du2 = v(iDu2).toDecimal();
            z.kalk1 = v(iK1).toDecimal();
            z.sort = v(iSort).toInt();
            z.einid = v(iEin).toInt();
            const Decimal k4 = v(iK4).toDecimal();
            z.ekpreis = r2(mal(mal(v(iPreis).toDecimal(), z.menge), plus(Decimal(1), durch(k4, Decimal(100)))));
            z.vkpreis = r2(mal(z.ekpreis, z.kalk1));
            z.gewicht = r2(mal(v(iGew).toDecimal(), z.menge));
            z.gewpreis = r2(mal(z.gewicht, v(iK2).toDecimal()));
            z.beschichtung = r2(mal(mal(v(iBf).toDecimal(), v(iBes).toDecimal()), z.menge));
            z.gesamt = plus(z.vkpreis, z.beschichtung);
            z.lohnkosten = plus(z.gewpreis, -z.vkpreis);
            const qint64 g = v(iGrp).toInt();
            mitKostenart = mitKostenart || g > 0;
            grp.push_back(g);
            if (z.uartid > 0)
                komponenten.insert(z.uartid);
            if (g > 0)
                gruppen.insert(g);
            einheiten.insert(z.einid);
            out.material.push_back(std::move(z));
        }
        // Categories: the cost type's name, or without any cost type the component's folder.
        QHash<qint64, QString> namen;
        if (mitKostenart) {
            inTeilen(gruppen, [&](const QVariantList& ids) {
                QSqlQuery q = db.exec(db::sqlText(u"SELECT {}, {} FROM {} WHERE {} IN (", G::grp_nid, G::grp_cbez, G::kTable, G::grp_nid) +
                                          db::placeholders(ids.size()) + QLatin1Char(')'),
                                      ids);
                const db::Row row(q);
                while (q.next())
                    namen.insert(row.id(G::grp_nid), row.text(G::grp_cbez).trimmed());
            });
        } else {
            inTeilen(komponenten, [&](const QVariantList& ids) {
                QSqlQuery q = db.exec(db::sqlText(u"SELECT z.{}, k.{} FROM {} z JOIN {} k ON k.{} = z.{} WHERE z.{} = 2 AND z.{} IN (", Kz::akt_nzuord,
                                                  Kat::kat_ctext, Kz::kTable, Kat::kTable, Kat::kat_nid, Kz::akt_nkatid, Kz::akt_nstatus,
                                                  Kz::akt_nzuord) +
                                          db::placeholders(ids.size()) + QStringLiteral(") AND ") + db::liveRows(db, "z") +
                                          db::sqlText(u" ORDER BY z.{}", Kz::akt_nid),
                                      ids);
                const db::Row row(q);
                while (q.next())
                    if (!namen.contains(row.id(Kz::akt_nzuord)))
                        namen.insert(row.id(Kz::akt_nzuord), row.text(Kat::kat_ctext).trimmed());
            });
        }
        QHash<qint64, Komponente> art;
        inTeilen(komponenten, [&](const QVariantList& ids) {
            QSqlQuery q = db.exec(db::sqlText(u"SELECT {}, {}, {}, {}, {}, {}, {} FROM {} WHERE {} IN (", Art::art_nid, Art::art_ckbez, Art::art_nnr,
                                              Art::art_nbestand, Art::art_cwerks, Art::art_cdin, Art::art_cdatei, Art::kTable, Art::art_nid) +
                                      db::placeholders(ids.size()) + QLatin1Char(')'),
                                  ids);
            const db::Row row(q);
            while (q.next())
                art.insert(row.id(Art::art_nid), {row.text(Art::art_ckbez), row.text(Art::art_nnr), row.text(Art::art_cwerks),
                                                  row.text(Art::art_cdin), row.text(Art::art_cdatei),
                                                  db::fromVariant(row.value(Art::art_nbestand)).toDecimal()});
        });
        QHash<qint64, QString> einheit;
        inTeilen(einheiten, [&](const QVariantList& ids) {
            QSqlQuery q = db.exec(db::sqlText(u"SELECT {}, {} FROM {} WHERE {} IN (", E::ein_nid, E::ein_cbez, E::kTable, E::ein_nid) +
                                      db::placeholders(ids.size()) + QLatin1Char(')'),
                                  ids);
            const db::Row row(q);
            while (q.next())
                einheit.insert(row.id(E::ein_nid), row.text(E::ein_cbez).trimmed());
        });
        std::size_t k = 0;
        for (Listenzeile& z : out.material) {
            const qint64 g = grp[k++];
            z.kategorie = namen.value(mitKostenart ? g : z.uartid);
            if (z.kategorie.isEmpty())
                z.kategorie = kSonstiges;
            const Komponente& a = art[z.uartid];
            z.ckbez = a.ckbez;
            z.artnr = a.nnr;
            z.bestand = a.bestand;
            z.werkstoff = (a.werks.trimmed() + QLatin1Char(' ') + a.din.trimmed()).trimmed().left(80);
            for (int i = 0; i < 3; ++i)
                z.anhang[i] = anhang(a.datei, i);
            z.einheit = einheit.value(z.einid);
        }
    }
    if (t) {
        const auto f = [&](const char* name) { return t->fieldIndex(n(name)); };
        const int iNid = f(Sol::sol_nid), iStu = f(Sol::sol_nstuid), iFer = f(Sol::sol_nferid), iPos = f(Sol::sol_npos), iArb = f(Sol::sol_narbid),
                  iTe = f(Sol::sol_nte), iTr = f(Sol::sol_ntr), iSatz = f(Sol::sol_nstdsatz), iSatz2 = f(Sol::sol_nstdsatz2),
                  iMenge = f(Sol::sol_nmenge);
        for (int r = 0; r < t->rowCount(); ++r) {
            const auto v = [&](int i) { return t->value(r, i); };
            Listenzeile z;
            z.typ = 2;
            z.solid = v(iNid).toInt();
            z.solstuid = v(iStu).toInt();
            z.ferid = v(iFer).toInt();
            z.nsort = v(iPos).toInt();
            z.solpos = z.nsort;
            z.arbid = v(iArb).toInt();
            z.te = v(iTe).toDecimal();
            z.tr = v(iTr).toDecimal();
            z.satz = v(iSatz).toDecimal();
            z.satzIntern = v(iSatz2).toDecimal();
            z.anzahl = v(iMenge).toDecimal();
            if (z.anzahl.isZero())
                z.anzahl = Decimal(1);
            // Set-up once, the unit time for the exploded quantity, priced per hour.
            const Decimal stunden = durch(plus(z.tr, mal(z.anzahl, z.te)), Decimal(60));
            z.lohn = r2(mal(stunden, z.satz));
            z.lohnIntern = r2(mal(stunden, z.satzIntern));
            z.stuid = -z.solid;
            z.kategorie = QStringLiteral("Vorgabezeiten");
            if (z.arbid > 0)
                schritte.insert(z.arbid);
            if (z.ferid > 0)
                stufen.insert(z.ferid);
            out.zeiten.push_back(std::move(z));
        }
        struct Schritt {
            QString name;
            qint64 sort = 0;
        };
        QHash<qint64, Schritt> schritt;
        inTeilen(schritte, [&](const QVariantList& ids) {
            QSqlQuery q = db.exec(db::sqlText(u"SELECT {}, {}, {} FROM {} WHERE {} IN (", Ar::arb_nid, Ar::arb_ckbez, Ar::arb_nsort, Ar::kTable, Ar::arb_nid) +
                                      db::placeholders(ids.size()) + QLatin1Char(')'),
                                  ids);
            const db::Row row(q);
            while (q.next())
                schritt.insert(row.id(Ar::arb_nid), {row.text(Ar::arb_ckbez).trimmed(), row.id(Ar::arb_nsort)});
        });
        struct Stufe {
            QString name;
            qint64 art = 0;
        };
        QHash<qint64, Stufe> stufe;
        inTeilen(stufen, [&](const QVariantList& ids) {
            QSqlQuery q = db.exec(db::sqlText(u"SELECT {}, {}, {} FROM {} WHERE {} IN (", Fe::fer_nid, Fe::fer_cbez, Fe::fer_nart, Fe::kTable, Fe::fer_nid) +
                                      db::placeholders(ids.size()) + QLatin1Char(')'),
                                  ids);
            const db::Row row(q);
            while (q.next())
                stufe.insert(row.id(Fe::fer_nid), {row.text(Fe::fer_cbez).trimmed(), row.id(Fe::fer_nart)});
        });
        for (Listenzeile& z : out.zeiten) {
            const Schritt s = schritt.value(z.arbid);
            z.schritt = s.name;
            z.arbsort = s.sort;
            if (z.ferid > 0 && stufe.contains(z.ferid)) {
                z.kategorie = stufe.value(z.ferid).name;
                z.fernart = stufe.value(z.ferid).art;
            }
        }
    }
    return out;
}

const QStringList& listenspalten() {
    static const QStringList s = {
        QStringLiteral("typ"), QStringLiteral("pos"), n(S::stu_nid), n(S::stu_nartid), n(S::stu_nst2id), n(S::stu_nstuid2), n(S::stu_nuartid),
        QStringLiteral("kategorie"), n(S::stu_nmenge), n(Art::art_ckbez), QStringLiteral("artnr"), n(Art::art_nbestand), n(S::stu_cartbez),
        n(S::stu_cteil), n(S::stu_cpos), n(S::stu_mtext), n(S::stu_mbem), QStringLiteral("werkstoff"), n(S::stu_nbreit), n(S::stu_nhoch),
        n(S::stu_ntief), n(S::stu_ndick), n(S::stu_ndu), n(S::stu_ndu2), n(S::stu_nkalk1), QStringLiteral("ekpreis"), QStringLiteral("vkpreis"),
        QStringLiteral("gewicht"), QStringLiteral("gewpreis"), QStringLiteral("beschichtung"), QStringLiteral("gesamt"), QStringLiteral("lohnkosten"),
        n(S::stu_nsort), QStringLiteral("baugruppe"), QStringLiteral("stufe"), QStringLiteral("typ2"), QStringLiteral("canhang1"),
        QStringLiteral("canhang2"), QStringLiteral("canhang3"), QStringLiteral("einheit"),
        // time columns
        n(Sol::sol_nid), n(Sol::sol_nstuid), n(Sol::sol_nferid), QStringLiteral("nsort"), QStringLiteral("Arbeitsschritt"), n(Ar::arb_nsort),
        n(Ar::arb_nid), n(Fe::fer_nart), QStringLiteral("te"), QStringLiteral("tr"), QStringLiteral("satz"), QStringLiteral("satz_intern"),
        QStringLiteral("lohn"), QStringLiteral("lohn_intern"), QStringLiteral("anzahl"), n(Sol::sol_npos)};
    return s;
}

std::vector<expr::Value> listenwerte(const Listenzeile& z) {
    std::vector<expr::Value> w;
    w.reserve(std::size_t(listenspalten().size()));
    const bool m = z.typ == 1;
    const auto mat = [&](const expr::Value& v) { w.push_back(m ? v : expr::Value()); };
    const auto zeit = [&](const expr::Value& v) { w.push_back(m ? expr::Value() : v); };
    w.push_back(expr::Value(qint64(z.typ)));
    w.push_back(expr::Value(z.pos));
    w.push_back(expr::Value(z.stuid));  // on time rows the negative set-time id
    for (const qint64 v : {z.stuartid, z.st2id, z.stuid2, z.uartid})
        mat(expr::Value(v));
    w.push_back(expr::Value(z.kategorie));
    mat(expr::Value(z.menge));
    for (const QString* v : {&z.ckbez, &z.artnr})
        mat(expr::Value(*v));
    mat(expr::Value(z.bestand));
    for (const QString* v : {&z.cartbez, &z.cteil, &z.cpos, &z.mtext, &z.mbem, &z.werkstoff})
        mat(expr::Value(*v));
    for (const Decimal* v : {&z.breit, &z.hoch, &z.tief, &z.dick, &z.du, &z.du2, &z.kalk1, &z.ekpreis, &z.vkpreis, &z.gewicht, &z.gewpreis,
                             &z.beschichtung, &z.gesamt, &z.lohnkosten})
        mat(expr::Value(*v));
    w.push_back(expr::Value(z.sort));
    mat(expr::Value(z.sort));
    w.push_back(expr::Value(qint64(z.stufe)));
    mat(expr::Value(qint64(z.stufe + 1)));
    for (const QString& a : z.anhang)
        mat(expr::Value(a));
    mat(expr::Value(z.einheit));
    for (const qint64 v : {z.solid, z.solstuid, z.ferid, z.nsort})
        zeit(expr::Value(v));
    zeit(expr::Value(z.schritt));
    for (const qint64 v : {z.arbsort, z.arbid, z.fernart})
        zeit(expr::Value(v));
    for (const Decimal* v : {&z.te, &z.tr, &z.satz, &z.satzIntern, &z.lohn, &z.lohnIntern, &z.anzahl})
        zeit(expr::Value(*v));
    zeit(expr::Value(z.solpos));
    return w;
}

void leerwerteFuellen(std::vector<std::vector<expr::Value>>& zeilen, std::size_t spalten) {
    for (std::size_t c = 0; c < spalten; ++c) {
        expr::Value leer{QString()};
        for (const std::vector<expr::Value>& z : zeilen) {
            const expr::Value& v = z[c];
            if (v.isNull())
                continue;
            leer = v.isNumber() ? expr::Value(qint64(0)) : v.isLogical() ? expr::Value(false) : v.isDate() ? expr::Value::emptyDate()
                                                                     : v.isDateTime() ? expr::Value::emptyDateTime() : expr::Value(QString());
            break;
        }
        for (std::vector<expr::Value>& z : zeilen)
            if (z[c].isNull())
                z[c] = leer;
    }
}

namespace {

// Keys compared as the list sorts them: a material row has no `sol_npos`, so it stands first.
int vergleich(const Listenzeile& a, const Listenzeile& b, int sortierung) {
    const auto zahl = [](qint64 x, qint64 y) { return x < y ? -1 : x > y ? 1 : 0; };
    const auto dez = [](const Decimal& x, const Decimal& y) { return x < y ? -1 : y < x ? 1 : 0; };
    const auto text = [](const QString& x, const QString& y) { return QString::compare(x.trimmed(), y.trimmed()); };
    const auto typ2 = [](const Listenzeile& z) { return z.typ == 1 ? qint64(z.stufe + 1) : qint64(0); };
    int r = 0;
    const auto weiter = [&](int v) {
        if (r == 0)
            r = v;
    };
    switch (sortierung) {
    case 1:
        weiter(zahl(a.typ, b.typ));
        weiter(zahl(a.sort, b.sort));
        weiter(zahl(a.pos, b.pos));
        break;
    case 2:
        weiter(zahl(a.typ, b.typ));
        weiter(text(a.kategorie, b.kategorie));
        weiter(text(a.typ == 1 ? a.ckbez : QString(), b.typ == 1 ? b.ckbez : QString()));
        weiter(dez(a.dick, b.dick));
        weiter(zahl(a.sort, b.sort));
        weiter(zahl(a.pos, b.pos));
        weiter(zahl(a.stuid, b.stuid));
        weiter(zahl(typ2(a), typ2(b)));
        weiter(zahl(a.stufe, b.stufe));
        break;
    case 3:
        weiter(zahl(a.sort, b.sort));
        weiter(zahl(a.pos, b.pos));
        weiter(zahl(a.stufe, b.stufe));
        weiter(zahl(a.typ, b.typ));
        weiter(text(a.kategorie, b.kategorie));
        break;
    case 5:
        weiter(zahl(a.typ == 1 ? -1 : a.solpos, b.typ == 1 ? -1 : b.solpos));
        weiter(zahl(a.typ, b.typ));
        weiter(zahl(a.sort, b.sort));
        weiter(zahl(a.pos, b.pos));
        break;
    default: break;
    }
    return r;
}

}  // namespace

void sortieren(std::vector<Listenzeile>& zeilen, int sortierung) {
    std::stable_sort(zeilen.begin(), zeilen.end(), [sortierung](const Listenzeile& a, const Listenzeile& b) { return vergleich(a, b, sortierung) < 0; });
}

}  // namespace mivo::production::papers
